/*
 * TCanvas keeps all drawing state (pen, brush, font, pen position, background mode, spacing,
 * justification, clip) and turns each public call into the Do* primitives of a target. Calls are
 * first brought into one form: reversed rectangle corners are swapped, and empty rectangles,
 * regions and images are skipped. Each clip change updates clip_ and then calls ClipChanged, so a
 * target can apply the new region. Text is passed on both as a QString and as the engine's own
 * string. Targets use LayoutLine to split a line for justification.
 */
#include "platform/graphics/canvas.h"

#include <QPainter>

#include <cstdlib>

#include "platform/codepage.h"

namespace rtl {

namespace {

bool IsBreakCharacter(QChar c) {
    return c == QChar(0x20) || c == QChar(0xA0);
}

}  // namespace

// A non-positive resolution falls back to 96; the font is told it so that its point size refers to
// the target.
TCanvas::TCanvas(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : 96) {
    font_.SetPixelsPerInch(pixelsPerInch_);
}

TCanvas::~TCanvas() = default;

TBkMode TCanvas::BkMode() const {
    // brushChangesAtBkMode_ starts at uint32_t(-1), so before any SetBkMode the mode follows the
    // brush. A brush change after SetBkMode makes the counts differ, so the mode follows the brush
    // again.
    if (brush_.ChangeCount() == brushChangesAtBkMode_) return explicitBkMode_;
    return brush_.Style() == TBrushStyle::Solid ? TBkMode::Opaque : TBkMode::Transparent;
}

void TCanvas::SetBkMode(TBkMode mode) {
    explicitBkMode_ = mode;
    brushChangesAtBkMode_ = brush_.ChangeCount();
}

void TCanvas::SetTextJustification(int breakExtraPx, int breakCount) {
    // A non-positive count turns justification off, whatever the extra.
    justifyExtraPx_ = breakCount > 0 ? breakExtraPx : 0;
    justifyCount_ = breakCount > 0 ? breakCount : 0;
}

void TCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    // A clear pen draws nothing, yet the pen still moves.
    if (pen_.Style() != TPenStyle::Clear) DoLine(penPos_, to);
    penPos_ = to;
}

void TCanvas::Lines(std::span<const QLine> lines) {
    if (lines.empty()) return;
    if (pen_.Style() != TPenStyle::Clear) DoLines(lines);
    penPos_ = lines.back().p2();
}

void TCanvas::DoLines(std::span<const QLine> lines) {
    for (const QLine &line : lines) DoLine(line.p1(), line.p2());
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    // Corners are swapped so targets always get left <= right: Rectangle(10, 5, 2, 1) draws {2, 1,
    // 10, 5}.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    DoRectangle({left, top, right, bottom});
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    DoEllipse({left, top, right, bottom});
}

void TCanvas::FillRect(const TRect &r) {
    if (!r.IsEmpty()) DoFillRegion(QRegion(r.ToQRect()));
}

void TCanvas::FillRegion(const QRegion &region) {
    if (!region.isEmpty()) DoFillRegion(region);
}

void TCanvas::FrameRect(const TRect &r) {
    if (!r.IsEmpty()) DoFrameRect(r);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    DoSetPixel(x, y, color);
}

void TCanvas::Draw(int x, int y, const QImage &image) {
    // The target is the image's own size at (x, y): a 20x10 image at (5, 5) goes to {5, 5, 25,
    // 15}.
    if (!image.isNull()) DoDrawImage({x, y, x + image.width(), y + image.height()}, image);
}

void TCanvas::StretchDraw(const TRect &target, const QImage &image) {
    if (!image.isNull() && !target.IsEmpty()) DoDrawImage(target, image);
}

void TCanvas::StretchDrawVector(const TRect &target, const TVectorDrawing &drawing) {
    if (drawing && !target.IsEmpty()) DoDrawVector(target, drawing);
}

void TCanvas::DoDrawVector(const TRect &target, const TVectorDrawing &drawing) {
    // The image is null when the target has no area or is too large to allocate; then nothing is
    // drawn.
    QImage image(target.Width(), target.Height(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return;
    image.fill(Qt::transparent);
    {
        // The painter is scoped so that it ends before the image is handed to DoDrawImage.
        QPainter painter(&image);
        drawing(painter, QRectF(0, 0, target.Width(), target.Height()));
    }
    DoDrawImage(target, image);
}

void TCanvas::TextOut(int x, int y, const std::string &text) {
    DoText(x, y, TTextOutOptions{}, TRect{}, ToQString(text), text);
}

void TCanvas::TextRect(const TRect &r, int x, int y, const std::string &text) {
    TTextOutOptions options;
    options.Clipped = true;
    options.Opaque = brush_.Style() != TBrushStyle::Clear;
    DoText(x, y, options, r, ToQString(text), text);
}

void TCanvas::ExtTextOut(int x, int y, const TTextOutOptions &options, const TRect &r,
                         const std::string &text) {
    DoText(x, y, options, r, ToQString(text), text);
}

int TCanvas::TextWidth(const std::string &text) const {
    return MeasureTextWidth(font_, characterExtraPx_, ToQString(text));
}

// The height comes from the font's cell and does not depend on the text.
int TCanvas::TextHeight(const std::string &) const {
    return MeasureFontMetric(font_).Height;
}

QSize TCanvas::TextExtent(const std::string &text) const {
    return QSize(TextWidth(text), TextHeight(text));
}

TTextMetric TCanvas::TextMetric() const {
    return MeasureFontMetric(font_);
}

std::vector<TCanvas::TextPiece> TCanvas::LayoutLine(const QString &text) const {
    std::vector<TextPiece> pieces;
    if (justifyCount_ <= 0 || justifyExtraPx_ == 0) {
        pieces.push_back({text, 0});
        return pieces;
    }
    // For example, 7 extra pixels over 3 breaks give 3, 2, 2. For -7, truncating division gives a
    // share of -2 and a remainder of 1 with sign -1, so the breaks get -3, -2, -2.
    const int share = justifyExtraPx_ / justifyCount_;
    const int remainder = std::abs(justifyExtraPx_ % justifyCount_);
    const int remainderSign = justifyExtraPx_ < 0 ? -1 : 1;
    // Each piece starts where it would in the unjustified line plus the extra pixels of the
    // breaks before it, so justification never moves a character by a rounding error.
    int extraSoFarPx = 0;
    int breaksSeen = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Breaks past justifyCount_ do not split the line; they stay inside the last piece.
        if (!IsBreakCharacter(text[i]) || breaksSeen >= justifyCount_) continue;
        // Each piece keeps its break character. With 7 over 3 breaks, "a b c" gives "a " at 0, "b
        // " at advance("a ") + 3 and "c" at advance("a b ") + 5.
        pieces.push_back({text.mid(start, i + 1 - start),
                          MeasureTextAdvance(font_, characterExtraPx_, text.left(start)) + extraSoFarPx});
        extraSoFarPx += share + (breaksSeen < remainder ? remainderSign : 0);
        ++breaksSeen;
        start = i + 1;
    }
    // A line that ends in a break gets no empty last piece.
    if (start < text.size())
        pieces.push_back(
            {text.mid(start), MeasureTextAdvance(font_, characterExtraPx_, text.left(start)) + extraSoFarPx});
    return pieces;
}

void TCanvas::SetClipRect(const TRect &r) {
    SetClipRegion(QRegion(r.ToQRect()));
}

void TCanvas::SetClipRegion(const QRegion &region) {
    clip_ = region;
    ClipChanged();
}

void TCanvas::IntersectClipRect(const TRect &r) {
    const QRegion rect(r.ToQRect());
    // With no clip (the whole target), the intersection is just the rectangle.
    clip_ = clip_ ? clip_->intersected(rect) : rect;
    ClipChanged();
}

void TCanvas::ExcludeClipRect(const TRect &r) {
    // Excluding from no clip starts from the whole device, so the result is a real region.
    const QRegion base = clip_ ? *clip_ : QRegion(DeviceBounds().ToQRect());
    clip_ = base.subtracted(QRegion(r.ToQRect()));
    ClipChanged();
}

void TCanvas::RemoveClip() {
    clip_.reset();
    ClipChanged();
}

TRect TCanvas::ClipBox() const {
    if (!clip_) return DeviceBounds();
    return TRect::FromQRect(clip_->boundingRect());
}

}  // namespace rtl
