/*
 * Holds the pure layout arithmetic of the preview, with no state between calls. ComputeZoom turns
 * a zoom mode into a zoom. PagesPerRow and LayOutPages place scaled page rectangles in rows and
 * derive the scroll maxima. PageAtViewTop, ScrollPositionOfPage and PageInView read that layout
 * back against a scroll position and the box height. The zoom menu tags and the text helpers
 * convert between menu items, zooms and captions.
 */
#include "preview/window/preview_layout.h"

#include <algorithm>

#include "platform/rtl_number.h"

namespace vl {

namespace {

// Converts a length in layout units to pixels, rounded through rtl::Round. For example, 595 units
// at zoom 0.75 give 446.25, which becomes 446.
int Scaled(int length_units, double zoom) {
    return static_cast<int>(rtl::Round(length_units * zoom));
}

}  // namespace

ZoomChoice ZoomChoiceOfTag(int tag) {
    switch (tag) {
        case kPageWidthTag:
            return {ZoomMode::PageWidth, 1.0};
        case kWholePageTag:
            return {ZoomMode::WholePage, 1.0};
        case kTwoPagesTag:
            return {ZoomMode::TwoPages, 1.0};
        default:
            // Any tag other than the three fitting tags is read as a percentage. For example, tag
            // 75 gives Percent mode with zoom 0.75.
            return {ZoomMode::Percent, tag / 100.0};
    }
}

int CheckedZoomTag(ZoomMode mode, double zoom) {
    switch (mode) {
        case ZoomMode::PageWidth:
            return kPageWidthTag;
        case ZoomMode::WholePage:
            return kWholePageTag;
        case ZoomMode::TwoPages:
            return kTwoPagesTag;
        case ZoomMode::Percent:
            break;
    }
    // The zoom is rounded to whole percent before the lookup. For example, 0.749 becomes 75 and
    // checks that item, while 0.8 becomes 80, which is not a listed tag, so the result is 0.
    const int percent = static_cast<int>(rtl::Round(zoom * 100));
    // Tags 1 to 3 are the fitting modes, never percentages.
    if (percent <= kTwoPagesTag) return 0;
    const bool listed = std::find(kZoomMenuTags.begin(), kZoomMenuTags.end(), percent) != kZoomMenuTags.end();
    return listed ? percent : 0;
}

double ComputeZoom(ZoomMode mode, double zoom, PageSize_units page, QSize box_px) {
    double fitted = zoom;
    switch (mode) {
        case ZoomMode::Percent:
            return zoom;
        case ZoomMode::PageWidth:
            if (page.width <= 0) return zoom;
            // Leaves one gap on each side of the page. For example, a box 800 wide and a page 595
            // wide give (800 - 20) / 595 ≈ 1.31.
            fitted = (box_px.width() - 2.0 * kPageGap_px) / page.width;
            break;
        case ZoomMode::WholePage:
            if (page.height <= 0) return zoom;
            fitted = (box_px.height() - 2.0 * kPageGap_px) / page.height;
            break;
        case ZoomMode::TwoPages:
            if (page.width <= 0) return zoom;
            // Two pages take three gaps: left, middle and right. For example, a box 800 wide and
            // pages 595 wide give 770 / 1190 ≈ 0.65.
            fitted = (box_px.width() - 3.0 * kPageGap_px) / (2.0 * page.width);
            break;
    }
    return std::max(fitted, kMinZoom);
}

std::string ZoomCaption(double zoom) {
    return rtl::IntToStr(rtl::Round(zoom * 100)) + "%";
}

// Trace with a box 500 wide and pages 200 wide at zoom 1. The first page ends at 220 and the
// second at 430; the third would end at 640, which closes the row at 2. The fourth page then
// starts a new count at 1, so the result is 2.
int PagesPerRow(const std::vector<PageSize_units> &pages, double zoom, ZoomMode mode, int boxWidth_px) {
    if (mode == ZoomMode::WholePage) return 1;
    if (mode == ZoomMode::TwoPages) return 2;
    int most = 0;
    int x = kPageGap_px;
    int count = 0;
    for (const PageSize_units &page : pages) {
        const int end = x + Scaled(page.width, zoom) + kPageGap_px;
        if (end > boxWidth_px) {
            // The row is full; the page that did not fit is not counted in the next one.
            most = std::max(most, count);
            x = kPageGap_px;
            count = 0;
        } else {
            x = end;
            ++count;
        }
    }
    most = std::max(most, count);
    return std::max(most, 1);
}

PreviewLayout LayOutPages(const std::vector<PageSize_units> &pages, double zoom, ZoomMode mode,
                          QSize box_px) {
    PreviewLayout layout;
    layout.pagesPerRow = PagesPerRow(pages, zoom, mode, box_px.width());
    layout.pages.reserve(pages.size());
    const int perRow = layout.pagesPerRow;
    int y = kPageGap_px;
    for (std::size_t rowStart = 0; rowStart < pages.size(); rowStart += perRow) {
        const std::size_t rowEnd = std::min(pages.size(), rowStart + perRow);
        int x = kPageGap_px;
        int rowHeight = 0;
        for (std::size_t i = rowStart; i < rowEnd; ++i) {
            const int w = Scaled(pages[i].width, zoom);
            const int h = Scaled(pages[i].height, zoom);
            // Only one-per-row layouts centre their page. For example, a box 800 wide and a page
            // 600 wide give left 100. Several pages per row keep the running x.
            const int left = (perRow == 1 && w < box_px.width()) ? (box_px.width() - w) / 2 : x;
            const QRect rect(left, y, w, h);
            layout.pages.push_back(rect);
            layout.right = std::max(layout.right, left + w);
            layout.bottom = std::max(layout.bottom, y + h);
            rowHeight = std::max(rowHeight, h);
            x += w + kPageGap_px;
        }
        // The next row starts one gap below the tallest page of this row, so pages of mixed
        // heights never overlap.
        y += rowHeight + kPageGap_px;
    }
    // A layout exactly as wide as the box still scrolls by the last gap.
    layout.horizontalMax =
        layout.right - box_px.width() < 0 ? 0 : layout.right - box_px.width() + kPageGap_px;
    layout.verticalMax =
        layout.bottom - box_px.height() < 0 ? 0 : layout.bottom - box_px.height() + kPageGap_px;
    return layout;
}

int PageAtViewTop(const std::vector<QRect> &pages, int verticalPos, int current) {
    // The probe line lies one pixel below the top gap. For example, at position 0 the line is at
    // 11, and a page at top 10 with height 842 holds it (10 < 11 < 852), so page 1 is returned.
    const int line = kPageGap_px + 1 + verticalPos;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QRect &page = pages[i];
        // QRect's bottom() is the last row inside; the page's bottom edge lies one below.
        if (page.top() < line && line < page.top() + page.height()) return static_cast<int>(i) + 1;
    }
    return current;
}

int ScrollPositionOfPage(const QRect &page, int verticalMax) {
    // Puts the page's top one gap below the view's top. For example, a page at top 872 gives 862,
    // which is then held within 0 and the maximum, with a negative maximum treated as 0.
    return std::clamp(page.top() - kPageGap_px, 0, std::max(verticalMax, 0));
}

bool PageInView(const QRect &shifted, int boxHeight_px) {
    // A page counts as visible when its top is not below the cut and its bottom is not above the
    // box. The cut is 2000 pixels, or the box height when the box is taller.
    const int cut = std::max(kVisibilityCut_px, boxHeight_px);
    return shifted.top() <= cut && shifted.top() + shifted.height() >= 0;
}

std::string PageCounterText(const std::string &pageWord, int current, int count) {
    // A count of zero or less gives an empty text, so the counter shows nothing without pages.
    if (count <= 0) return {};
    return pageWord + " " + rtl::IntToStr(current) + "/" + rtl::IntToStr(count);
}

}  // namespace vl
