#include "designer/canvas/page_paint_clip.h"

#include <algorithm>

namespace vl {

namespace {

// The rectangle a pen of the given width can reach around the points: a thin line stays on
// its pixels, a wider one reaches half its width further (the square cap included).
QRect PenReach(QPoint from, QPoint to, int penWidthPx) {
    const int margin = penWidthPx <= 1 ? 0 : (penWidthPx + 1) / 2;
    return QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                 QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())))
        .adjusted(-margin, -margin, margin, margin);
}

void CopyTools(const rtl::TCanvas &from, rtl::TCanvas &to) {
    to.Pen() = from.Pen();
    rtl::TBrush &brush = to.Brush();
    if (brush.Style() != from.Brush().Style()) brush.SetStyle(from.Brush().Style());
    if (brush.Color() != from.Brush().Color()) brush.SetColor(from.Brush().Color());
    if (brush.Pattern().cacheKey() != from.Brush().Pattern().cacheKey())
        brush.SetPattern(from.Brush().Pattern());
    to.SetBkMode(from.BkMode());
    if (!(to.Font() == from.Font())) to.SetFont(from.Font());
    to.SetTextCharacterExtra(from.TextCharacterExtra());
    to.SetTextJustification(from.JustificationExtra(), from.JustificationCount());
}

}  // namespace

TvlObjectClipCanvas::TvlObjectClipCanvas(rtl::TCanvas &target)
    : rtl::TCanvas(target.PixelsPerInch()), target_(target) {
    CopyTools(target, *this);
    MoveTo(target.PenPos().x(), target.PenPos().y());
}

void TvlObjectClipCanvas::SetObjectClip(const QRegion &clip, const QRect &frame) {
    SetClipRegion(clip);
    objectClip_ = true;
    frame_ = frame;
    holes_ = frame.isEmpty() ? QRegion() : QRegion(frame).subtracted(clip);
    targetClip_ = TargetClip::Unknown;
}

void TvlObjectClipCanvas::CopyToolsToTarget() {
    CopyTools(*this, target_);
}

void TvlObjectClipCanvas::SelectClip(bool holesReached) {
    // A clip the object set itself goes to the target as it stands.
    if (!objectClip_) {
        if (ClipRegion())
            target_.SetClipRegion(*ClipRegion());
        else
            target_.RemoveClip();
        targetClip_ = TargetClip::Unknown;
        return;
    }
    const TargetClip wanted = frame_.isEmpty() || holesReached ? TargetClip::Region : TargetClip::Frame;
    if (wanted == targetClip_) return;
    if (wanted == TargetClip::Frame)
        target_.SetClipRegion(QRegion(frame_));
    else
        target_.SetClipRegion(*ClipRegion());
    targetClip_ = wanted;
}

void TvlObjectClipCanvas::Prepare(const QRect &reach) {
    CopyTools(*this, target_);
    SelectClip(holes_.intersects(reach));
}

void TvlObjectClipCanvas::PrepareAnywhere() {
    CopyTools(*this, target_);
    SelectClip(!holes_.isEmpty());
}

void TvlObjectClipCanvas::DoLine(QPoint from, QPoint to) {
    Prepare(PenReach(from, to, Pen().Width()));
    target_.MoveTo(from.x(), from.y());
    target_.LineTo(to.x(), to.y());
}

void TvlObjectClipCanvas::DoRectangle(const rtl::TRect &r) {
    Prepare(PenReach({r.Left, r.Top}, {r.Right, r.Bottom}, Pen().Width()));
    target_.Rectangle(r);
}

void TvlObjectClipCanvas::DoEllipse(const rtl::TRect &r) {
    Prepare(PenReach({r.Left, r.Top}, {r.Right, r.Bottom}, Pen().Width()));
    target_.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
}

void TvlObjectClipCanvas::DoFillRegion(const QRegion &region) {
    CopyTools(*this, target_);
    SelectClip(holes_.intersects(region));
    target_.FillRegion(region);
}

void TvlObjectClipCanvas::DoFrameRect(const rtl::TRect &r) {
    Prepare(r.ToQRect());
    target_.FrameRect(r);
}

void TvlObjectClipCanvas::DoSetPixel(int x, int y, rtl::TColor color) {
    Prepare(QRect(x, y, 1, 1));
    target_.SetPixel(x, y, color);
}

void TvlObjectClipCanvas::DoDrawImage(const rtl::TRect &target, const QImage &image) {
    Prepare(target.ToQRect());
    target_.StretchDraw(target, image);
}

void TvlObjectClipCanvas::DoDrawVector(const rtl::TRect &target, const rtl::TVectorDrawing &drawing) {
    Prepare(target.ToQRect());
    target_.StretchDrawVector(target, drawing);
}

void TvlObjectClipCanvas::DoText(int x, int y, const rtl::TTextOutOptions &options, const rtl::TRect &r,
                                 const QString &, const std::string &engineText) {
    // Clipped text stays in its rectangle; other text can run anywhere.
    if (options.Clipped)
        Prepare(r.ToQRect());
    else
        PrepareAnywhere();
    target_.ExtTextOut(x, y, options, r, engineText);
}

}  // namespace vl
