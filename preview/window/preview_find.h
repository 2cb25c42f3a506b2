#pragma once

#include <string>

#include "platform/graphics/graphics_objects.h"

// Finding text on prepared pages. A page is drawn onto a recording canvas at zoom 1.0, the
// way the preview draws it, and the recorded text calls are searched in drawing order. The
// search goes on after the last match: a repeated search finds the next occurrence, on the
// same page or a later one.
namespace vl {

class TvlEMFPages;

struct TvlFindState {
    // Upper-cased (code-page aware) when the search is not case sensitive.
    std::string Text;
    bool CaseSensitive = false;
    bool TextFound = false;
    // The cell of the matching text, in page pixels at zoom 1.0.
    rtl::TRect FoundBounds;
    // The 0-based page the search goes on with.
    int PageIndex = 0;
    // The number of recorded calls up to and including the last match on that page; 0 from
    // the page's start. Two matches inside one call count once.
    int RecordIndex = 0;
};

// Searches page index from state.RecordIndex on. On a match: TextFound, FoundBounds and
// RecordIndex are set and true is returned; otherwise false, with the state unchanged.
bool FindTextOnPage(TvlEMFPages &pages, int index, TvlFindState &state);

// One page of a search from state.PageIndex to the last page: searches page state.PageIndex.
// True when the search goes on, at the next page (state.PageIndex moved on, RecordIndex 0);
// false when it has ended, with a match (TextFound, PageIndex the page of it) or past the last
// page. No match leaves PageIndex at the page count, so a repeated search finds nothing until
// the search is started again.
bool FindOnNextPage(TvlEMFPages &pages, TvlFindState &state);

}  // namespace vl
