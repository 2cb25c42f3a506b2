#include "designer/document/design_document.h"

#include <algorithm>
#include <unordered_set>

#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/strings.h"

namespace vl {

TvlPage *TvlDesignDocument::CurPage() const {
    if (report_ == nullptr || pageIndex_ < 0 || pageIndex_ >= report_->Pages().Count()) return nullptr;
    return report_->Pages().Page(pageIndex_);
}

std::vector<TvlView *> TvlDesignDocument::SelectedObjects() const {
    const TvlPage *page = CurPage();
    return page != nullptr ? selection_.Objects(*page) : std::vector<TvlView *>{};
}

void TvlDesignDocument::ShowPage(int index) {
    EndHeldChange();
    pageIndex_ = index;
    selection_.Clear();
    Tell(chPageShown);
}

TvlSelectionBounds TvlDesignDocument::SelectionBounds() const {
    const TvlPage *page = CurPage();
    return page != nullptr ? GetSelectionBounds(*page, selection_) : TvlSelectionBounds{};
}

void TvlDesignDocument::Select(const std::vector<TvlView *> &views, TvlView *current) {
    EndHeldChange();
    selection_.Select(views, current);
    SelectionChanged();
}

void TvlDesignDocument::AddToSelection(const std::vector<TvlView *> &views) {
    EndHeldChange();
    selection_.Add(views);
    SelectionChanged();
}

void TvlDesignDocument::ToggleSelected(TvlView *view) {
    EndHeldChange();
    selection_.Toggle(view);
    SelectionChanged();
}

void TvlDesignDocument::ClearSelection() {
    EndHeldChange();
    selection_.Clear();
    SelectionChanged();
}

void TvlDesignDocument::SelectAll() {
    EndHeldChange();
    if (const TvlPage *page = CurPage()) vl::SelectAll(*page, selection_);
    SelectionChanged();
}

void TvlDesignDocument::SelectionChanged() {
    Tell(chSelection);
}

void TvlDesignDocument::DropObjectsOffPage() {
    if (const TvlPage *page = CurPage())
        selection_.KeepOnly(*page);
    else
        selection_.Clear();
}

void TvlDesignDocument::ForgetObjects() {
    history_.ClearUndo();
    history_.ClearRedo();
    selection_.Clear();
    pending_.Objects.clear();
    Tell(chHistory);
}

TvlStepResult TvlDesignDocument::StepUndo(bool redo) {
    EndHeldChange();
    TvlPage *page = CurPage();
    if (page == nullptr) return TvlStepResult::Empty;
    const TvlStepResult result = history_.StepUndo(redo, *page, pageIndex_);
    TvlChangeNotice notice;
    notice.PageIndex = pageIndex_;
    notice.Parts = chHistory;
    if (result == TvlStepResult::Applied) {
        // A step recorded on another paper brings its bands back as they spanned that one.
        page->SpanBandsOverSheet();
        // An undone insertion frees its objects, and every step may put others in their place;
        // a subreport given back or taken away names its page's tab or leaves it.
        if (report_ != nullptr) report_->Modified = true;
        selection_.Clear();
        notice.Parts |= chObjects | chSelection | chModified | chDataSources | chPages;
    }
    Notify(notice);
    return result;
}

bool TvlDesignDocument::Modified() const {
    return report_ != nullptr && report_->Modified;
}

void TvlDesignDocument::SetModified(bool value) {
    if (report_ != nullptr) report_->Modified = value;
    // Inside a change the flag goes with the change's own notice.
    Tell(chModified);
}

bool TvlDesignDocument::Record(TvlUndoKind kind, const std::vector<TvlView *> &objects,
                               const TvlPageOrder *orderBefore) {
    TvlPage *page = CurPage();
    if (page == nullptr) return false;
    if (kind == ukInserted && orderBefore != nullptr)
        return history_.RecordInserted(*page, pageIndex_, objects, *orderBefore);
    // A reorder holds the whole page anyway, and an insertion changes no band's references.
    const std::vector<TvlView *> touched =
        kind == ukModified || kind == ukDeleted ? BandsNaming(*page, objects) : std::vector<TvlView *>{};
    return history_.RecordObjects(kind, *page, pageIndex_, objects, touched);
}

void TvlDesignDocument::EndHeldChange() {
    if (!heldEnd_) return;
    const std::function<void()> end = std::move(heldEnd_);
    heldEnd_ = nullptr;
    end();
}

void TvlDesignDocument::BeginChange(std::optional<TvlUndoKind> kind, const std::vector<TvlView *> &objects,
                                    const TvlPageOrder *orderBefore) {
    EndHeldChange();
    if (openChanges_ == 0) {
        pending_ = {};
        pendingParts_ = 0;
        pending_.PageIndex = pageIndex_;
        if (kind) Record(*kind, objects, orderBefore);
    }
    ++openChanges_;
    pendingParts_ |= kind ? chHistory : 0;
    removing_ = removing_ || kind == ukDeleted;
    pending_.Objects.insert(pending_.Objects.end(), objects.begin(), objects.end());
}

void TvlDesignDocument::BeginSelectionChange(std::optional<TvlUndoKind> kind) {
    TvlPage *page = CurPage();
    BeginChange(kind, page != nullptr ? selection_.Objects(*page) : std::vector<TvlView *>{});
}

void TvlDesignDocument::EndChange(const TvlChangeNotice &notice) {
    if (openChanges_ == 0) return;
    TvlChangeNotice said = notice;
    said.PageIndex = pageIndex_;
    pending_.Merge(said);
    if (--openChanges_ > 0) return;
    // A band moved or sized by the change still spans its sheet, as it is drawn.
    if (TvlPage *page = CurPage()) page->SpanBandsOverSheet();
    if (report_ != nullptr) report_->Modified = true;
    // The views hear of the change with a selection that names only objects still there.
    if (removing_) DropObjectsOffPage();
    removing_ = false;
    pending_.Parts |= pendingParts_ | chModified;
    TvlChangeNotice sent = std::move(pending_);
    pending_ = {};
    pendingParts_ = 0;
    Notify(sent);
}

void TvlDesignDocument::Changed(uint8_t parts) {
    BeginChange(std::nullopt, {});
    TvlChangeNotice notice;
    notice.Parts = parts;
    EndChange(notice);
}

void TvlDesignDocument::Notify(const TvlChangeNotice &notice) noexcept {
    // A listener added while this notice goes round hears the next one. A listener that raises
    // (an object that cannot draw itself) must not keep the others from hearing the change, nor
    // leave the closing change that sends the notice: its error is shown once all have heard.
    std::string error;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        try {
            listeners_[i](notice);
        } catch (const std::exception &raised) {
            if (error.empty()) error = raised.what();
        } catch (...) {
            // Not every error a listener's code can raise is a standard one.
            if (error.empty()) error = kUnknownErrorText;
        }
    }
    if (error.empty()) return;
    try {
        ShowErrorBox(error);
    } catch (...) {
        // A message box that fails has nowhere left to report to.
    }
}

void TvlDesignDocument::Tell(uint8_t parts) {
    if (InChange()) {
        pendingParts_ |= parts;
        return;
    }
    TvlChangeNotice notice;
    notice.PageIndex = pageIndex_;
    notice.Parts = parts;
    Notify(notice);
}

void TvlDesignDocument::Listen(TvlChangeListener listener) {
    listeners_.push_back(std::move(listener));
}

std::vector<TvlView *> BandsNaming(const TvlPage &page, const std::vector<TvlView *> &objects) {
    std::vector<const TvlBandView *> named;
    for (TvlView *view : objects)
        if (const auto *band = dynamic_cast<const TvlBandView *>(view);
            band != nullptr && !band->Name.empty())
            named.push_back(band);
    std::vector<TvlView *> naming;
    if (named.empty()) return naming;
    const std::unordered_set<const TvlView *> own(objects.begin(), objects.end());
    for (const auto &view : page.Objects) {
        const auto *band = dynamic_cast<const TvlBandView *>(view.get());
        if (band == nullptr || own.count(band) != 0) continue;
        const bool names = std::any_of(named.begin(), named.end(), [band](const TvlBandView *other) {
            return rtl::AnsiSameText(band->ChildBand, other->Name) ||
                   rtl::AnsiSameText(band->Master, other->Name);
        });
        if (names) naming.push_back(view.get());
    }
    return naming;
}

}  // namespace vl
