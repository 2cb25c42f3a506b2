#pragma once

#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The arithmetic of the preview window, kept out of the window so it can be tested with
// tables: the zoom of each zoom mode, the arrangement of the pages in rows on the gray area,
// the scroll ranges, which page the view shows and the texts of the zoom button and the page
// counter. Page sizes are layout units; at zoom 1.0 one layout unit is one screen pixel, so
// every rectangle here is in pixels of the page box.
namespace vl {

enum class ZoomMode : uint8_t { Percent = 0, PageWidth = 1, WholePage = 2, TwoPages = 3 };

// The gap around and between pages, in pixels.
inline constexpr int kPageGap_px = 10;
// The smallest zoom a fitting mode gives. A box narrower than its margins would otherwise
// ask for a negative or zero zoom, which draws nothing and turns page rectangles inside out.
inline constexpr double kMinZoom = 0.01;
// Pages whose top lies further below the box's top than this (or than the box's height when
// the box is taller) are not drawn: the cut keeps huge layouts cheap without hiding pages of
// a tall window.
inline constexpr int kVisibilityCut_px = 2000;

// The tags of the zoom menu in its order: percentages, then the three fitting modes.
inline constexpr std::array<int, 10> kZoomMenuTags = {200, 150, 100, 75, 50, 25, 10, 1, 2, 3};
inline constexpr int kPageWidthTag = 1;
inline constexpr int kWholePageTag = 2;
inline constexpr int kTwoPagesTag = 3;

struct PageSize_units {
    int width = 0;
    int height = 0;
};

// What a zoom menu item chooses: a fitting mode for tags 1 to 3, else a percentage.
struct ZoomChoice {
    ZoomMode mode = ZoomMode::Percent;
    double zoom = 1.0;  // only for ZoomMode::Percent
};
ZoomChoice ZoomChoiceOfTag(int tag);
// The zoom menu tag to check for a mode and zoom; 0 when no item matches the zoom.
int CheckedZoomTag(ZoomMode mode, double zoom);

// The zoom of a mode for the current page in a box of the given size. Percent keeps the
// zoom it is given. A page without width or height keeps the zoom too, and a fitting zoom
// never falls below kMinZoom.
double ComputeZoom(ZoomMode mode, double zoom, PageSize_units currentPage, QSize box_px);

// "100%": the zoom rounded to whole percent.
std::string ZoomCaption(double zoom);

// How many pages fit side by side: the largest row a running left-to-right fill gives (a
// page that overflows a row starts the next one and is not counted there); whole page
// forces 1, two pages forces 2, and at least 1.
int PagesPerRow(const std::vector<PageSize_units> &pages, double zoom, ZoomMode mode, int boxWidth_px);

struct PreviewLayout {
    std::vector<QRect> pages;  // one per page, in layout coordinates (before scrolling)
    int pagesPerRow = 1;
    int right = 0;   // the largest right edge
    int bottom = 0;  // the largest bottom edge
    int horizontalMax = 0;
    int verticalMax = 0;
};

// Lays the pages out in rows of PagesPerRow, 10 pixels from the edges and from each other;
// a single page per row narrower than the box is centred. The scroll maxima leave 10 pixels
// after the last page; a layout that fits the box has a maximum of 0.
PreviewLayout LayOutPages(const std::vector<PageSize_units> &pages, double zoom, ZoomMode mode, QSize box_px);

// The 1-based page crossing the line 11 pixels below the top of the view scrolled to
// verticalPos; current when the line falls in a gap between rows.
int PageAtViewTop(const std::vector<QRect> &pages, int verticalPos, int current);

// The vertical scroll position that shows the page 10 pixels below the top, within 0..max.
int ScrollPositionOfPage(const QRect &page, int verticalMax);

// Whether a page, shifted into the box, can be seen in a box of that height.
bool PageInView(const QRect &shifted, int boxHeight_px);

// "Page 3/12"; "" without pages. pageWord is the engine's text for "Page".
std::string PageCounterText(const std::string &pageWord, int current, int count);

}  // namespace vl
