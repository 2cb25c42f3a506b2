#include "designer/document/selection.h"

#include <algorithm>

#include "engine/objects/band_view.h"
#include "engine/page/page.h"

namespace vl {

int TopSelectedIndex(const TvlPage &page) {
    for (int i = page.Count() - 1; i >= 0; --i)
        if (page.Object(i)->SelectionMark) return i;
    return page.Count() - 1;
}

TvlBandView *FindSelectedBand(const TvlPage &page) {
    for (const auto &view : page.Objects)
        if (view->SelectionMark && view->TypeCode == otBand) return dynamic_cast<TvlBandView *>(view.get());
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

int CountSelected(const TvlPage &page) {
    int count = 0;
    for (const auto &view : page.Objects)
        if (view->SelectionMark) ++count;
    return count;
}

std::vector<TvlView *> SelectedObjects(const TvlPage &page) {
    std::vector<TvlView *> selected;
    for (const auto &view : page.Objects)
        if (view->SelectionMark) selected.push_back(view.get());
    return selected;
}

int ClearSelection(TvlPage &page) {
    for (const auto &view : page.Objects) view->SelectionMark = false;
    return 0;
}

int SelectAll(TvlPage &page) {
    for (const auto &view : page.Objects) view->SelectionMark = true;
    return page.Count();
}

int UnselectNonBands(TvlPage &page) {
    for (const auto &view : page.Objects)
        if (view->TypeCode != otBand) view->SelectionMark = false;
    return 0;
}

TvlSelectionBounds GetSelectionBounds(TvlPage &page, int selectedCount) {
    TvlSelectionBounds bounds;
    if (selectedCount < 2) return bounds;
    int32_t maxRight = 0;
    int32_t maxBottom = 0;
    for (int i = 0; i < page.Count(); ++i) {
        TvlView &view = *page.Object(i);
        if (!view.SelectionMark) continue;
        view.SavedBounds = {view.Left, view.Top, view.Width, view.Height};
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
