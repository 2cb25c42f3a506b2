#include "preview/window/preview_find.h"

#include <algorithm>

#include "engine/prepared/prepared_pages.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/strings.h"

namespace vl {

namespace {

// Where the preview draws a page's objects at zoom 1.0: the whole sheet for a page laid out
// on the paper, else the printable area inside the page's margins. The search draws into the
// same place, so the found cell is where the text is seen.
rtl::TRect PageDrawingRect(const PreparedPageRec &page) {
    const PageInfo &info = page.Info;
    if (page.UseMargins) return {0, 0, info.paperWidth_units, info.paperHeight_units};
    const int left = info.offsetX_units + page.LeftMargin_units;
    const int top = info.offsetY_units + page.TopMargin_units;
    const int width = std::max(0, info.printableWidth_units - page.LeftMargin_units - page.RightMargin_units);
    const int height =
        std::max(0, info.printableHeight_units - page.TopMargin_units - page.BottomMargin_units);
    return {left, top, left + width, top + height};
}

}  // namespace

bool FindTextOnPage(TvlEMFPages &pages, int index, TvlFindState &state) {
    PreparedPageRec &page = pages.PageRec(index);
    rtl::TRecordingCanvas canvas(std::max(page.Info.paperWidth_units, 1),
                                 std::max(page.Info.paperHeight_units, 1));
    page.Visible = true;
    bool found = false;
    try {
        pages.Draw(index, canvas, PageDrawingRect(page));
        const std::vector<rtl::TCanvasCall> &calls = canvas.Calls();
        for (int record = state.RecordIndex; record < static_cast<int>(calls.size()) && !found; ++record) {
            const rtl::TCanvasCall &call = calls[static_cast<std::size_t>(record)];
            if (call.Kind != rtl::TCanvasCallKind::Text) continue;
            const std::string text = state.CaseSensitive ? call.Text : rtl::AnsiUpperCase(call.Text);
            if (state.Text.empty() || text.find(state.Text) == std::string::npos) continue;
            state.TextFound = true;
            state.FoundBounds = rtl::TextCallBounds(call);
            state.RecordIndex = record + 1;
            found = true;
        }
    } catch (...) {
        page.Visible = false;
        pages.Draw(index, canvas, rtl::TRect{});
        throw;
    }
    // Drawn while not visible, the page gives its rebuilt objects back.
    page.Visible = false;
    pages.Draw(index, canvas, rtl::TRect{});
    return found;
}

bool FindOnNextPage(TvlEMFPages &pages, TvlFindState &state) {
    if (state.PageIndex >= pages.Count()) return false;
    if (FindTextOnPage(pages, state.PageIndex, state)) return false;
    state.RecordIndex = 0;
    ++state.PageIndex;
    return true;
}

}  // namespace vl
