/*
 * Zoom changes, window resizes and page commands all end in FormResize, which recomputes the zoom
 * for the current page, lays the held pages out, sets the scroll bar ranges and scrolls the
 * current page into view. The bars then drive the view: each change stores the negated position as
 * the paint offset and shifts the page box's pixels by the difference from the previous position.
 * Two flags shape the order. paintEnabled_ is off while the layout is rebuilt, and
 * keepCurrentPage_ tells a programmatic scroll apart from the user's, so only the user's scrolls
 * move the current page.
 */
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>

#include "engine/locale.h"
#include "engine/prepared/prepared_pages.h"
#include "platform/codepage.h"
#include "preview/controls/toolbar_items.h"
#include "preview/window/preview_form.h"

// The view of the preview window: zoom, the page layout, scrolling and the page counter.
// The arithmetic is in preview_layout.cpp; this wires it to the window's controls.
namespace vl {

// Returns null for a tag that has no menu item.
QAction *TvlPreviewForm::ZoomItem(int tag) const {
    const auto found = zoomItems_.find(tag);
    return found == zoomItems_.end() ? nullptr : found->second;
}

void TvlPreviewForm::CheckZoomItem(int tag) {
    if (QAction *item = ZoomItem(tag)) {
        item->setChecked(true);
        return;
    }
    // A zoom no item shows: none is checked.
    if (QAction *checked = zoomGroup_->checkedAction()) {
        // Exclusivity is lifted around the uncheck so the group can end up with no checked action;
        // it is restored straight after.
        zoomGroup_->setExclusive(false);
        checked->setChecked(false);
        zoomGroup_->setExclusive(true);
    }
}

// The zoom comes back from LastZoom and LastZoomMode, which ChooseZoom stores, so a prepared or
// reprinted report keeps the user's last zoom.
void TvlPreviewForm::ResetView(bool toFirstPage) {
    zoom_ = LastZoom;
    zoomMode_ = LastZoomMode;
    CheckZoomItem(CheckedZoomTag(zoomMode_, zoom_));
    if (toFirstPage) {
        currentPageNo_ = 1;
        offsetX_ = offsetY_ = prevHPos_ = prevVPos_ = 0;
        // The offsets and previous positions are already zeroed, so the bars are moved without
        // signals; a change handler here would scroll the box by a stale difference.
        const QSignalBlocker blockV(vScrollBar_), blockH(hScrollBar_);
        vScrollBar_->setValue(0);
        hScrollBar_->setValue(0);
    }
    // Keeps the page number within the new page count: 8 with 5 pages becomes 5, and with no pages
    // it becomes 1.
    if (heldPages_ && currentPageNo_ > heldPages_->Count()) currentPageNo_ = std::max(heldPages_->Count(), 1);
    UpdatePageCounter();
    FormResize();
    if (heldPages_) {
        // Every page is marked out of view and freed; PaintPages marks the pages it finds in view
        // again and draws only those.
        for (int i = 0; i < heldPages_->Count(); ++i) {
            heldPages_->PageRec(i).Visible = false;
            heldPages_->FreePage(i);
        }
        n7_->setEnabled(heldPages_->Count() > 1);
    }
    pageBox_->update();
}

// One paper size per held page, in page order; empty when no pages are held.
std::vector<PageSize_units> TvlPreviewForm::PageSizes() const {
    std::vector<PageSize_units> sizes;
    if (!heldPages_) return sizes;
    sizes.reserve(heldPages_->Count());
    for (int i = 0; i < heldPages_->Count(); ++i) {
        const PageInfo &info = heldPages_->PageRec(i).Info;
        sizes.push_back({info.paperWidth_units, info.paperHeight_units});
    }
    return sizes;
}

// A default size comes back when no pages are held or the current page number is out of range.
PageSize_units TvlPreviewForm::CurrentPageSize() const {
    if (!heldPages_ || currentPageNo_ < 1 || currentPageNo_ > heldPages_->Count()) return {};
    const PageInfo &info = heldPages_->PageRec(currentPageNo_ - 1).Info;
    return {info.paperWidth_units, info.paperHeight_units};
}

void TvlPreviewForm::FormResize() {
    if (!heldPages_) return;
    // Painting is off while the ranges and positions change, so nothing half laid out reaches the
    // screen and the change handlers skip their pixel scrolls; the update at the end repaints the
    // whole box.
    paintEnabled_ = false;
    const QSize box = pageBox_->size();
    zoom_ = ComputeZoom(zoomMode_, zoom_, CurrentPageSize(), box);
    CheckZoomItem(CheckedZoomTag(zoomMode_, zoom_));
    zoomBtn_->SetCaption(rtl::ToQString(ZoomCaption(zoom_)));

    const std::vector<PageSize_units> sizes = PageSizes();
    layout_ = LayOutPages(sizes, zoom_, zoomMode_, box);
    for (int i = 0; i < heldPages_->Count(); ++i) {
        heldPages_->PageRec(i).LayoutRect = rtl::TRect::FromQRect(layout_.pages[i]);
    }
    {
        // Narrowing a range can clamp a bar's value; with signals blocked, the horizontal handler
        // is called once below and the vertical position is set by ScrollToCurrentPage.
        const QSignalBlocker blockV(vScrollBar_), blockH(hScrollBar_);
        hScrollBar_->setRange(0, layout_.horizontalMax);
        vScrollBar_->setRange(0, layout_.verticalMax);
    }
    hScrollBar_->setEnabled(layout_.horizontalMax != 0);
    vScrollBar_->setEnabled(layout_.verticalMax != 0);
    // The bars may have clamped their positions to the new ranges.
    HScrollBarChange(hScrollBar_->value());
    if (isVisible()) scrollBox_->setFocus();
    ScrollToCurrentPage();
    paintEnabled_ = true;
    pageBox_->update();
}

void TvlPreviewForm::ScrollToCurrentPage() {
    if (!heldPages_ || currentPageNo_ < 1 || currentPageNo_ > static_cast<int>(layout_.pages.size())) return;
    // The position is worked out from the current page's layout rectangle and the vertical
    // maximum.
    ScrollKeepingCurrentPage(ScrollPositionOfPage(layout_.pages[currentPageNo_ - 1], vScrollBar_->maximum()));
}

// The page that was gone to stays current: the page at the top of the view may be another one
// (two pages in a row share a position; the last page's position is clamped to the end, where
// an earlier page is at the top).
void TvlPreviewForm::ScrollKeepingCurrentPage(int position) {
    // Sets the flag for the length of this scroll only; the destructor clears it even if a handler
    // throws.
    struct KeepPage {
        bool &flag;
        explicit KeepPage(bool &f) : flag(f) { flag = true; }
        ~KeepPage() { flag = false; }
    } keep(keepCurrentPage_);
    // A QScrollBar emits no change when it is given its current value, so the handler is called
    // directly to still refresh the offset and the counter.
    if (position == vScrollBar_->value())
        VScrollBarChange(position);
    else
        vScrollBar_->setValue(position);
}

void TvlPreviewForm::UpdatePageCounter() {
    if (!heldPages_) {
        label1_->clear();
        return;
    }
    // The hook runs on every counter update, even when the page number has not changed.
    if (PageChangedHook) PageChangedHook();
    label1_->setText(
        rtl::ToQString(PageCounterText(LoadResourceText(55004), currentPageNo_, heldPages_->Count())));
}

void TvlPreviewForm::VScrollBarChange(int position) {
    if (!heldPages_) return;
    offsetY_ = -position;
    // Going from 100 to 160 shifts the drawn pixels up by 60, and Qt repaints only the strip that
    // is uncovered.
    if (paintEnabled_) pageBox_->scroll(0, prevVPos_ - position);
    prevVPos_ = position;
    // A scroll of the user's makes the page at the top of the view current.
    if (!keepCurrentPage_) currentPageNo_ = PageAtViewTop(layout_.pages, position, currentPageNo_);
    UpdatePageCounter();
}

void TvlPreviewForm::HScrollBarChange(int position) {
    if (!heldPages_) return;
    offsetX_ = -position;
    if (paintEnabled_) pageBox_->scroll(prevHPos_ - position, 0);
    prevHPos_ = position;
}

void TvlPreviewForm::PgUpClick() {
    // On page 1 the number stays, but the view is still scrolled back to that page's top.
    if (currentPageNo_ > 1) --currentPageNo_;
    UpdatePageCounter();
    ScrollToCurrentPage();
}

void TvlPreviewForm::PgDownClick() {
    if (!heldPages_) return;
    if (currentPageNo_ < heldPages_->Count()) ++currentPageNo_;
    UpdatePageCounter();
    ScrollToCurrentPage();
}

void TvlPreviewForm::ZoomBtnClick() {
    n4_->setVisible(false);
    n5_->setVisible(false);
    n6_->setVisible(false);
    n7_->setVisible(false);
    // The menu opens at the zoom button's bottom-left corner, with those four items hidden.
    procMenu_->popup(zoomBtn_->mapToGlobal(QPoint(0, zoomBtn_->height())));
}

void TvlPreviewForm::ChooseZoom(int tag) {
    if (!heldPages_) return;
    offsetX_ = 0;
    const ZoomChoice choice = ZoomChoiceOfTag(tag);
    zoomMode_ = choice.mode;
    // Only a percent choice sets the zoom directly; the other modes leave it for FormResize to
    // compute from the box and the page size.
    if (choice.mode == ZoomMode::Percent) zoom_ = choice.zoom;
    CheckZoomItem(tag);
    // Returns the view to the left edge; the value change runs HScrollBarChange, which scrolls by
    // the old position.
    hScrollBar_->setValue(0);
    FormResize();
    // The zoom is stored after FormResize, so a fitted mode stores the zoom it computed.
    LastZoom = zoom_;
    LastZoomMode = zoomMode_;
    pageBox_->update();
}

}  // namespace vl
