#pragma once

#include <string>
#include <vector>

// The links between template pages that the page commands keep in step: a subreport object
// names the page it prints by its index in the report's page list, so deleting or moving a
// page renumbers those indexes. Plain functions over the report's pages, without windows.
namespace vl {

class TvlPages;

// Whether a subreport object on any page prints page n.
bool IsSubreportPage(const TvlPages &pages, int n);
// Deletes every subreport object that prints page n and lowers the indexes above n by one:
// the page list is about to lose page n.
void RemovePageRefs(TvlPages &pages, int n);
// Every subreport object that prints page oldIndex prints page newIndex afterwards.
void RenumberSubReports(TvlPages &pages, int oldIndex, int newIndex);
// The subreport indexes after page from moves to position to (the pages in between shift by
// one towards from). Nothing changes when from equals to or either is outside the list.
void MovePageRefs(TvlPages &pages, int from, int to);
// Whether a tab dropped on target moves the page at current: a drop on no tab (target -1) or
// on the page's own tab changes nothing.
bool IsPageMoveDrop(int current, int target, int pageCount);

// The tab captions: the name of the first subreport object that prints the page (scanning the
// pages and their objects in order), else "Page" and the page's number from 1.
std::vector<std::string> PageTabCaptions(const TvlPages &pages);

}  // namespace vl
