#pragma once

#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "designer/canvas/page_layout.h"
#include "platform/graphics/canvas.h"

// Painting of a template page in the designer, on any engine canvas: the objects from the
// topmost down with clip regions, the background with its grid, the margins and columns,
// and the feedback drawn with the Xor and Not pen modes while the mouse edits. No widget is
// involved, so the canvas widget and the tests draw the same pixels. Coordinates are the
// page's layout pixels.
namespace vl {

class TvlSelection;
class TvlPage;
class TvlView;

// Colours of the canvas: the page of a report page, a dialog page's face, the margins.
inline constexpr rtl::TColor kMarginColor = rtl::clGray;
inline constexpr rtl::TColor kFeedbackColor = rtl::clSilver;
inline constexpr rtl::TColor kHandleColor = rtl::clWhite;
inline constexpr rtl::TColor kDesignatedHandleColor = rtl::clTeal;
inline constexpr int kHandlePenWidth_px = 5;

struct TvlPagePaintLook {
    bool GridShow = true;
    int GridSize = 4;  // 4, 8 or 18; anything else draws as 4
    rtl::TColor PageColor = rtl::clWhite;
    bool ReportPage = true;
    // The page's own size: margins and columns are drawn for one page height.
    int PageHeight_px = 0;
};

// Draws the objects with an index up to limit (all of them from kDrawAllObjects) where they
// meet the update region, each clipped to what the objects above it leave free, then the
// background in the rest of the update region and the margins. canvasRect is the whole
// canvas (the page, three pages tall with unlimited height). Handles are drawn separately.
inline constexpr int kDrawAllObjects = 10000;
void DrawPageObjects(rtl::TCanvas &canvas, TvlPage &page, int limit, const QRegion &updateRegion,
                     const QRect &canvasRect, const TvlPagePaintLook &look);
// One object with its script and highlight markers.
void DrawObjectWithMarkers(rtl::TCanvas &canvas, TvlView &view);
// Fills the region: the 4 and 8 grids as a brush pattern, the 18 grid as single dots, which
// are set only inside visibleRect.
void DrawPageBackground(rtl::TCanvas &canvas, const QRegion &region, const QRect &visibleRect,
                        const TvlPagePaintLook &look);
// The margins' rectangle and, with two columns or more, each column dotted: as many as fit on
// the page, and of those only the ones that meet area (all of them for a null area). Stores
// the column width the page's margins and gap leave.
void DrawPageMargins(rtl::TCanvas &canvas, TvlPage &page, int pageHeight_px, const QRect &area = QRect());

// The columns [First, Last) of count, starting at left, each width wide and gap apart, whose
// outline (one pixel wider) meets area horizontally; all of them for a null area. Worked out in
// 64 bits, so any count and gap a page holds give exact columns.
struct TvlColumnSpan {
    int64_t First = 0;
    int64_t Last = 0;
};
TvlColumnSpan ColumnsMeeting(int64_t left, int64_t width, int64_t gap, int64_t count, const QRect &area);

// Feedback: each drawn twice leaves the canvas as it was.
void DrawXorRect(rtl::TCanvas &canvas, const rtl::TRect &rect);
void DrawObjectOutline(rtl::TCanvas &canvas, const TvlView &view, const TvlSelection &selection);
void DrawLinePreview(rtl::TCanvas &canvas, const rtl::TRect &rect, int lineWidth_px);
void DrawSplitLine(rtl::TCanvas &canvas, const rtl::TRect &rect);
void DrawObjectHandles(rtl::TCanvas &canvas, const TvlView &view, const TvlSelection &selection,
                       bool designated);
// Handle dots as ObjectHandleDots gives them: drawing the same dots again erases them.
void DrawHandleDots(rtl::TCanvas &canvas, const std::vector<TvlHandleDot> &dots);
// The handles of every selected object of the page.
void DrawPageHandles(rtl::TCanvas &canvas, const TvlPage &page, const TvlSelection &selection,
                     const TvlView *designated);

}  // namespace vl
