/*
 * Paints the memo in client coordinates: background, gutter and footer panels, then each shown
 * line in runs of cells with the same attribute set, then the bookmark marks and the bottom strip,
 * and last the caret while the memo has focus. The per-column token classes of each line come from
 * the model. A column's set joins its class with whether the column lies in the selection, and a
 * run ends where the set changes. With a font other than Courier New, text is drawn one character
 * per cell so it keeps to the grid.
 */
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "designer/memo/syntax_memo.h"
#include "platform/graphics/font_metrics.h"

// Painting of the memo on its grid of character cells. Text is drawn in runs of equal
// attributes; with a font that is not monospaced each character is put on its own cell.
namespace vl {

namespace {

// Attribute sets: 1 shl class, plus this bit inside the selection.
constexpr int kSelectedBit = 4;

QColor ToQ(rtl::TColor color) {
    return rtl::ColorToQColor(color);
}

// A fixed small Tahoma font for the bookmark numbers and the bottom strip; it does not follow the
// memo's font.
rtl::TFont SmallFont(int points, bool bold, rtl::TColor color) {
    rtl::TFont font;
    font.SetName("Tahoma");
    font.SetSize(points);
    font.SetColor(color);
    rtl::TFontStyles style;
    style.Bold = bold;
    font.SetStyle(style);
    return font;
}

// The height of "|": the cell height of the font.
int BarTextHeight(const rtl::TFont &font) {
    return rtl::MeasureFontMetric(font).Height;
}

void DrawTextAt(QPainter &painter, const rtl::TFont &font, int x, int y, const QString &text) {
    const QFont qfont = rtl::ToQFont(font);
    painter.setFont(qfont);
    painter.setPen(ToQ(font.Color()));
    // y is the top of the text; adding the ascent puts the baseline below it.
    painter.drawText(x, y + QFontMetrics(qfont).ascent(), text);
}

}  // namespace

void TvlSyntaxMemo::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    drawFrame(&painter);
    // The frame is drawn before clipping. Everything after it is clipped to the client area and
    // drawn with its top-left corner at 0,0.
    const QRect client = ClientRect();
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    painter.fillRect(QRect(0, 0, client.width(), client.height()), ToQ(color_));
    PaintText(painter);
    PaintBottomStrip(painter);
    // CaretRect is in widget coordinates, so it is moved back by the translation.
    if (hasFocus()) painter.fillRect(CaretRect().translated(-client.topLeft()), ToQ(rtl::clWindowText));
}

void TvlSyntaxMemo::PaintText(QPainter &painter) const {
    const int width = ClientRect().width();
    const int height = ClientRect().height();
    const int gutter = GutterWidth();
    const int footer = FooterHeight();
    const QColor buttonFace = ToQ(rtl::clBtnFace);
    painter.fillRect(QRect(0, 0, gutter - 2, height - footer), buttonFace);
    painter.fillRect(QRect(0, height - footer, width, footer), buttonFace);
    painter.setPen(ToQ(rtl::clBtnHighlight));
    painter.drawLine(gutter - 4, 0, gutter - 4, height - footer + 1);
    if (footer > 0) painter.drawLine(gutter - 4, height - footer + 1, width, height - footer + 1);

    const int left = model_.LeftOffset();
    const int columns = model_.WindowColumns();
    // Slots 0 to 3 hold the text, comment, keyword and string fonts; drawRun picks the slot from
    // the attribute set.
    const QFont fonts[] = {rtl::ToQFont(textAttr_), rtl::ToQFont(commentAttr_), rtl::ToQFont(keywordAttr_),
                           rtl::ToQFont(stringAttr_)};
    const rtl::TFont *attrs[] = {&textAttr_, &commentAttr_, &keywordAttr_, &stringAttr_};
    // Every run shares the baseline of the text font.
    const int ascent = QFontMetrics(fonts[0]).ascent();
    painter.save();
    // Cuts runs at the right edge and keeps text out of the gutter and the footer.
    painter.setClipRect(QRect(gutter, 0, width - gutter, height - footer), Qt::IntersectClip);
    for (int row = 0; row < model_.WindowLines(); ++row) {
        const int index = model_.TopOffset() + row;
        if (index >= model_.LineCount()) break;
        // Only the rows shown are classified, from the state kept for each line's start.
        const QStringView line = model_.LineView(index + 1);
        const std::string attributes = model_.LineAttributes(index);
        const int y = row * cellHeight_;
        int x = gutter;
        auto setOf = [&](int column) {
            const char tokenClass =
                size_t(column - 1) < attributes.size() ? attributes[size_t(column - 1)] : kTokenText;
            const bool selected = model_.InSelection(TMemoPos{column, index + 1});
            return (1 << (tokenClass >= 1 && tokenClass <= 5 ? tokenClass : 1)) |
                   (selected ? kSelectedBit : 0);
        };
        auto drawRun = [&](int from, int to, int set) {
            const int length = to - from;
            const int slot = set & (1 << kTokenComment)   ? 1
                             : set & (1 << kTokenKeyword) ? 2
                             : set & (1 << kTokenString)  ? 3
                                                          : 0;
            const bool selected = set & kSelectedBit;
            painter.fillRect(QRect(x, y, length * cellWidth_, cellHeight_),
                             ToQ(selected ? blockColor_ : color_));
            painter.setFont(fonts[slot]);
            painter.setPen(ToQ(selected ? blockFontColor_ : attrs[slot]->Color()));
            if (monospace_) {
                // line is the whole line, so the run of columns from to to-1 is the slice starting
                // at from-1.
                painter.drawText(x, y + ascent, line.mid(from - 1, length).toString());
            } else {
                // Each character starts on its own cell, so proportional glyphs keep to the grid.
                for (int i = 0; i < length; ++i)
                    painter.drawText(x + i * cellWidth_, y + ascent, QString(line.at(from - 1 + i)));
            }
            x += length * cellWidth_;
        };
        // Example: a 3-character line with left offset 0 and 80 window columns draws columns 1 to
        // 3. An empty line, or one that ends left of the window, draws no run.
        const int last = std::min(int(line.size()), left + columns);
        int runStart = left + 1;
        int runSet = runStart <= last ? setOf(runStart) : 0;
        // Neighbouring columns with equal sets join one run; a change of class or of selection
        // ends it.
        for (int column = left + 2; column <= last; ++column) {
            const int set = setOf(column);
            if (set == runSet) continue;
            drawRun(runStart, column, runSet);
            runStart = column;
            runSet = set;
        }
        if (runStart <= last) drawRun(runStart, last + 1, runSet);
        // A selection that runs on past the line's end shows up to the right edge.
        if (model_.InSelection(TMemoPos{int(line.size()) + 1, index + 1}))
            painter.fillRect(QRect(std::max(x, gutter), y, width, cellHeight_), ToQ(blockColor_));
    }
    painter.restore();
    // Marks are drawn after restore, outside the text clip, one for each shown line.
    if (showGutter_)
        for (int row = 0; row < model_.WindowLines() && model_.TopOffset() + row < model_.LineCount(); ++row)
            PaintGutterMark(painter, model_.TopOffset() + row, row * cellHeight_);
}

void TvlSyntaxMemo::PaintGutterMark(QPainter &painter, int lineIndex, int y) const {
    const int number = model_.LineBookmark(lineIndex);
    // A negative number means no bookmark, and the mark's box is cleared to the panel colour.
    if (number < 0) {
        painter.fillRect(QRect(QPoint(2, y + 2), QPoint(12, y + 12)), ToQ(rtl::clBtnFace));
        return;
    }
    // A black box one pixel down and right of the green one gives the mark its shadow.
    painter.fillRect(QRect(QPoint(3, y + 1), QPoint(12, y + 11)), ToQ(rtl::clBlack));
    painter.fillRect(QRect(QPoint(2, y + 2), QPoint(11, y + 12)), ToQ(rtl::clGreen));
    DrawTextAt(painter, SmallFont(7, true, rtl::clWhite), 4, y + 2, QString::number(number));
}

void TvlSyntaxMemo::PaintBottomStrip(QPainter &painter) const {
    const int width = ClientRect().width();
    const int height = ClientRect().height();
    // A message takes the place of the footer and shows even when the footer is hidden.
    if (!model_.Message().isEmpty()) {
        const rtl::TFont font = SmallFont(8, true, rtl::clWhite);
        const int h = BarTextHeight(font);
        // The bar is the text height plus 6 pixels tall and sits on the client area's bottom edge.
        painter.fillRect(QRect(0, height - h - 6, width, h + 6), ToQ(rtl::clMaroon));
        DrawTextAt(painter, font, 6, height - h - 5, model_.Message());
        return;
    }
    if (FooterHeight() == 0) return;
    const rtl::TFont font = SmallFont(8, false, rtl::clBlack);
    const int h = BarTextHeight(font);
    // Line comes before column; the trailing spaces widen the box filled behind the text.
    const QString text = QStringLiteral("%1 : %2    ").arg(model_.Cursor().Line).arg(model_.Cursor().Column);
    const QFont qfont = rtl::ToQFont(font);
    const int x = GutterWidth() + 4;
    painter.fillRect(QRect(x, height - h - 5, QFontMetrics(qfont).horizontalAdvance(text), h),
                     ToQ(rtl::clBtnFace));
    DrawTextAt(painter, font, x, height - h - 5, text);
}

}  // namespace vl
