#include "designer/document/selection.h"

#include <algorithm>

#include "engine/objects/band_view.h"
#include "engine/page/page.h"

namespace vl {

void TvlSelection::Add(TvlView *view) {
    if (view != nullptr) members_.insert(view);
}

void TvlSelection::Remove(const TvlView *view) {
    members_.erase(view);
    saved_.erase(view);
    if (Current == view) Current = nullptr;
}

void TvlSelection::Set(TvlView *view, bool selected) {
    if (selected)
        Add(view);
    else
        Remove(view);
}

void TvlSelection::Clear() {
    members_.clear();
    saved_.clear();
    Current = nullptr;
    Bounds = {};
}

void TvlSelection::KeepOnly(const TvlPage &page) {
    if (members_.empty() && saved_.empty() && Current == nullptr) return;
    std::unordered_set<const TvlView *> onPage;
    onPage.reserve(page.Objects.size());
    for (const auto &view : page.Objects) onPage.insert(view.get());
    std::erase_if(members_, [&onPage](const TvlView *view) { return onPage.count(view) == 0; });
    std::erase_if(saved_, [&onPage](const auto &entry) { return onPage.count(entry.first) == 0; });
    if (Current != nullptr && onPage.count(Current) == 0) Current = nullptr;
    const int designated = Bounds.DesignatedIndex;
    if (Bounds.Valid && (members_.size() < 2 || designated < 0 || designated >= page.Count() ||
                         !Contains(page.Object(designated))))
        Bounds = {};
}

std::vector<TvlView *> TvlSelection::Objects(const TvlPage &page) const {
    std::vector<TvlView *> selected;
    if (members_.empty()) return selected;
    selected.reserve(members_.size());
    for (const auto &view : page.Objects)
        if (Contains(view.get())) selected.push_back(view.get());
    return selected;
}

TvlSavedBounds TvlSelection::SavedBoundsOf(const TvlView *view) const {
    const auto found = saved_.find(view);
    return found != saved_.end() ? found->second : TvlSavedBounds{};
}

int TopSelectedIndex(const TvlPage &page, const TvlSelection &selection) {
    if (!selection.Empty())
        for (int i = page.Count() - 1; i >= 0; --i)
            if (selection.Contains(page.Object(i))) return i;
    return page.Count() - 1;
}

TvlBandView *FindSelectedBand(const TvlPage &page, const TvlSelection &selection) {
    if (selection.Empty()) return nullptr;
    for (const auto &view : page.Objects)
        if (view->TypeCode == otBand && selection.Contains(view.get()))
            return dynamic_cast<TvlBandView *>(view.get());
    return nullptr;
}

bool PageHasBandType(const TvlPage &page, int bandType) {
    for (const auto &view : page.Objects) {
        if (view->TypeCode != otBand) continue;
        const auto *band = dynamic_cast<const TvlBandView *>(view.get());
        if (band != nullptr && band->BandType() == bandType) return true;
    }
    return false;
}

std::vector<TvlView *> SelectedObjects(const TvlPage &page, const TvlSelection &selection) {
    return selection.Objects(page);
}

int ClearSelection(TvlSelection &selection) {
    selection.Clear();
    return 0;
}

int SelectAll(const TvlPage &page, TvlSelection &selection) {
    for (const auto &view : page.Objects) selection.Add(view.get());
    return selection.Count();
}

int UnselectNonBands(const TvlPage &page, TvlSelection &selection) {
    if (selection.Empty()) return 0;
    for (const auto &view : page.Objects)
        if (view->TypeCode != otBand) selection.Remove(view.get());
    return selection.Count();
}

TvlSelectionBounds GetSelectionBounds(const TvlPage &page, TvlSelection &selection) {
    TvlSelectionBounds bounds;
    if (selection.Count() < 2) return bounds;
    int32_t maxRight = 0;
    int32_t maxBottom = 0;
    for (int i = 0; i < page.Count(); ++i) {
        const TvlView &view = *page.Object(i);
        if (!selection.Contains(&view)) continue;
        selection.SaveBounds(&view, {view.Left, view.Top, view.Width, view.Height});
        bounds.OriginX = std::min(bounds.OriginX, view.Left);
        bounds.OriginY = std::min(bounds.OriginY, view.Top);
        const int32_t right = view.Left + view.Width;
        const int32_t bottom = view.Top + view.Height;
        if (right > maxRight || (right == maxRight && bottom > maxBottom)) {
            maxRight = right;
            maxBottom = bottom;
            bounds.DesignatedIndex = i;
        }
    }
    bounds.DragRect = {bounds.OriginX, bounds.OriginY, maxRight, maxBottom};
    bounds.OldDragRect = bounds.DragRect;
    bounds.Valid = true;
    return bounds;
}

}  // namespace vl
