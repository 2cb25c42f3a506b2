#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <functional>
#include <string>

#include "designer/inspector/insp_rows.h"

// Drawing the inspector's rows into its off-screen image: names on the left, values in navy
// on the right, the current row framed as if sunk into the grid (its value is covered by the
// edit field).
namespace vl {

struct TvlInspGridLook {
    QColor Face;
    QColor Shadow;
    QColor Highlight;
    QFont Font;
};

// The text a row's name shows as: its alias while aliases are on.
using TvlDisplayName = std::function<std::string(const std::string &name)>;

// Fills the image with the face colour and, unless rowsHidden, draws every row, the current
// one last. y of row i is i x rowPitch.
void PaintInspectorGrid(QImage &image, const TvlInspRows &rows, int current, int rowPitch, int splitX,
                        const TvlDisplayName &displayName, const TvlInspGridLook &look, bool rowsHidden);

// Draws rows first..last again into an image PaintInspectorGrid drew with the same current row
// and look, so that it equals a full drawing of the rows as they are now. The current row just
// below the range is drawn again too, as its frame reaches into the last row of the range.
void PaintInspectorGridRows(QImage &image, const TvlInspRows &rows, int current, int first, int last,
                            int rowPitch, int splitX, const TvlDisplayName &displayName,
                            const TvlInspGridLook &look, bool rowsHidden);

// The row text colour: navy.
inline const QColor kInspValueColor = QColor(0, 0, 128);

}  // namespace vl
