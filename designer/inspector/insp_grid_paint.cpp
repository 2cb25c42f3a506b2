/*
 * Draws the inspector's rows into an image with QPainter, either all of them or a range of rows
 * over an earlier full drawing. DrawRow draws one row's lines, its name and, except for the
 * current row, its value text. The current row is always drawn after the others, because its frame
 * takes the bottom two lines of the row above, and that row's own bottom line would otherwise
 * cover it.
 */
#include "designer/inspector/insp_grid_paint.h"

#include <QPainter>
#include <algorithm>

#include "platform/codepage.h"

namespace vl {

namespace {

void HLine(QPainter &painter, const QColor &color, int x1, int x2, int y) {
    painter.setPen(color);
    painter.drawLine(x1, y, x2, y);
}

void VLine(QPainter &painter, const QColor &color, int x, int y1, int y2) {
    painter.setPen(color);
    painter.drawLine(x, y1, x, y2);
}

// With inclusive corners the clip is splitX - 7 pixels wide, so at splitX 7 or less no name is
// drawn; save and restore keep the clip off later drawing.
void DrawName(QPainter &painter, const std::string &name, int y, int rowPitch, int splitX) {
    const QRect clip(QPoint(5, y + 1), QPoint(splitX - 3, y + rowPitch - 2));
    if (clip.width() <= 0) return;
    painter.save();
    painter.setClipRect(clip);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(5, y + 1 + painter.fontMetrics().ascent()), rtl::ToQString(name));
    painter.restore();
}

// Row `index` starts at y = index x rowPitch. A plain row's value text is not clipped and runs to
// the image's edge. The current row draws no value text, and its frame uses y - 2 and y - 1, which
// for row 0 fall outside the image.
void DrawRow(QPainter &painter, const TvlInspRow &row, int index, bool current, int rowPitch, int splitX,
             int width, const TvlDisplayName &displayName, const TvlInspGridLook &look) {
    const int y = index * rowPitch;
    const int right = width - 1;
    const std::string name = displayName ? displayName(row.Name) : row.Name;
    if (!current) {
        HLine(painter, look.Shadow, 0, right, y + rowPitch - 1);
        VLine(painter, look.Shadow, splitX - 1, y, y + rowPitch - 1);
        VLine(painter, look.Highlight, splitX, y, y + rowPitch - 1);
        DrawName(painter, name, y, rowPitch, splitX);
        painter.setPen(kInspValueColor);
        painter.drawText(QPoint(splitX + 2, y + 1 + painter.fontMetrics().ascent()),
                         rtl::ToQString(row.ValueText));
        return;
    }
    HLine(painter, look.Shadow, 0, right, y - 2);
    HLine(painter, Qt::black, 0, right, y - 1);
    VLine(painter, Qt::black, 0, y - 1, y + rowPitch - 1);
    VLine(painter, look.Shadow, splitX - 1, y, y + rowPitch - 1);
    HLine(painter, look.Highlight, 1, right, y + rowPitch - 1);
    HLine(painter, look.Highlight, splitX, right, y);
    VLine(painter, look.Highlight, splitX, y, y + rowPitch - 1);
    VLine(painter, look.Highlight, splitX + 1, y, y + rowPitch - 1);
    DrawName(painter, name, y, rowPitch, splitX);
}

}  // namespace

void PaintInspectorGrid(QImage &image, const TvlInspRows &rows, int current, int rowPitch, int splitX,
                        const TvlDisplayName &displayName, const TvlInspGridLook &look, bool rowsHidden) {
    // The fill comes before the rowsHidden check, so a hidden grid is a blank face.
    image.fill(look.Face);
    if (rowsHidden || image.isNull()) return;
    QPainter painter(&image);
    painter.setFont(look.Font);
    for (int i = 0; i < rows.Count(); ++i)
        if (i != current)
            DrawRow(painter, rows.Row(i), i, false, rowPitch, splitX, image.width(), displayName, look);
    if (current >= 0 && current < rows.Count())
        DrawRow(painter, rows.Row(current), current, true, rowPitch, splitX, image.width(), displayName,
                look);
}

void PaintInspectorGridRows(QImage &image, const TvlInspRows &rows, int current, int first, int last,
                            int rowPitch, int splitX, const TvlDisplayName &displayName,
                            const TvlInspGridLook &look, bool rowsHidden) {
    first = std::max(first, 0);
    last = std::min(last, rows.Count() - 1);
    if (rowsHidden || image.isNull() || first > last) return;
    // Example: first 2, last 4 and current 5 give last 5, so rows 2 to 5 are cleared and drawn
    // again with row 5 framed last.
    if (current == last + 1) last = current;
    QPainter painter(&image);
    painter.fillRect(0, first * rowPitch, image.width(), (last - first + 1) * rowPitch, look.Face);
    painter.setFont(look.Font);
    for (int i = first; i <= last; ++i)
        if (i != current)
            DrawRow(painter, rows.Row(i), i, false, rowPitch, splitX, image.width(), displayName, look);
    if (current >= first && current <= last)
        DrawRow(painter, rows.Row(current), current, true, rowPitch, splitX, image.width(), displayName,
                look);
}

}  // namespace vl
