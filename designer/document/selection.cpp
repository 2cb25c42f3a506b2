/*
 * Keeps the designer's selection as a set of object addresses and answers questions about it in
 * page order. TvlObjectSet is an open-addressing hash table with linear probing over a
 * power-of-two vector of slots. An erased entry becomes a tombstone so that later probes pass over
 * it, and a rehash drops all tombstones. TvlSelection wraps the set with a current object, which
 * the calls that can remove members clear once it is no longer a member. The free functions walk
 * the page's objects and test each one against the selection, so their results follow page order,
 * not hash order, and cover only objects still on the page.
 */
#include "designer/document/selection.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/objects/band_view.h"
#include "engine/page/page.h"

namespace vl {

namespace {

// Fibonacci hashing of the address: objects lie 8 or 16 bytes apart at least, and the multiply
// spreads those steps over the high bits the index is taken from.
constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;
constexpr std::size_t kMinCapacity = 16;

}  // namespace

const TvlView *TvlObjectSet::Tombstone() {
    // A static byte's address is neither null nor the address of any view, so it marks an erased
    // slot apart from a free one.
    static const char tombstone = 0;
    return reinterpret_cast<const TvlView *>(&tombstone);
}

std::size_t TvlObjectSet::Home(const TvlView *view) const {
    const uint64_t hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(view)) * kGoldenRatio;
    // Keeps the high 32 bits of the product and masks them to the slot count, which needs a
    // non-empty slot vector whose size is a power of two; with 16 slots the mask is 15.
    return static_cast<std::size_t>(hash >> 32) & (slots_.size() - 1);
}

bool TvlObjectSet::Contains(const TvlView *view) const {
    if (size_ == 0 || view == nullptr) return false;
    const std::size_t mask = slots_.size() - 1;
    // A tombstone does not end the probe, since the object may lie beyond it; the load limit in
    // Insert guarantees a free slot that does.
    for (std::size_t i = Home(view);; i = (i + 1) & mask) {
        if (slots_[i] == view) return true;
        if (slots_[i] == nullptr) return false;
    }
}

bool TvlObjectSet::Insert(const TvlView *view) {
    if (view == nullptr || Contains(view)) return false;
    // At most three quarters of the slots in use, so that every probe ends at a free slot soon.
    if ((used_ + 1) * 4 > slots_.size() * 3) Rehash(std::max(kMinCapacity, std::bit_ceil((size_ + 1) * 2)));
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(view);; i = (i + 1) & mask) {
        // The first tombstone or free slot is reused; Contains has already ruled out a copy
        // further along.
        if (slots_[i] == nullptr || slots_[i] == Tombstone()) {
            if (slots_[i] == nullptr) ++used_;
            slots_[i] = view;
            ++size_;
            return true;
        }
    }
}

bool TvlObjectSet::Erase(const TvlView *view) {
    if (size_ == 0 || view == nullptr) return false;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(view);; i = (i + 1) & mask) {
        if (slots_[i] == view) {
            // used_ stays the same, because the slot is still not free for probing.
            slots_[i] = Tombstone();
            --size_;
            return true;
        }
        if (slots_[i] == nullptr) return false;
    }
}

void TvlObjectSet::Clear() {
    // Frees the slots; the next Insert rehashes to the minimum capacity.
    slots_.clear();
    size_ = 0;
    used_ = 0;
}

const TvlView *TvlObjectSet::Any() const {
    for (const TvlView *slot : slots_)
        if (IsMember(slot)) return slot;
    return nullptr;
}

void TvlObjectSet::Reserve(std::size_t count) {
    // Enough slots for count members within three quarters: 10 members give (40 + 2) / 3 = 14,
    // rounded up to 16. The table never shrinks here.
    const std::size_t capacity = std::max(kMinCapacity, std::bit_ceil((count * 4 + 2) / 3));
    if (capacity > slots_.size()) Rehash(capacity);
}

void TvlObjectSet::Rehash(std::size_t capacity) {
    // After the swap, slots_ is the new, empty table and old holds the previous slots; members are
    // reinserted without tombstones, so used_ ends equal to size_.
    std::vector<const TvlView *> old(capacity, nullptr);
    old.swap(slots_);
    size_ = 0;
    used_ = 0;
    const std::size_t mask = slots_.size() - 1;
    for (const TvlView *view : old) {
        if (!IsMember(view)) continue;
        std::size_t i = Home(view);
        while (slots_[i] != nullptr) i = (i + 1) & mask;
        slots_[i] = view;
        ++size_;
        ++used_;
    }
}

void TvlSelection::Add(TvlView *view) {
    members_.Insert(view);
}

void TvlSelection::Remove(const TvlView *view) {
    members_.Erase(view);
    if (current_ == view) current_ = nullptr;
}

void TvlSelection::Set(TvlView *view, bool selected) {
    if (selected)
        Add(view);
    else
        Remove(view);
}

void TvlSelection::Clear() {
    members_.Clear();
    current_ = nullptr;
}

void TvlSelection::Select(const std::vector<TvlView *> &views, TvlView *current) {
    Clear();
    Add(views);
    // current is kept only if it is among views; otherwise DropStaleCurrent clears it.
    current_ = current;
    DropStaleCurrent();
}

void TvlSelection::Add(const std::vector<TvlView *> &views) {
    // Reserving first avoids repeated rehashes while the views go in.
    members_.Reserve(members_.Size() + views.size());
    for (TvlView *view : views) members_.Insert(view);
}

void TvlSelection::Toggle(TvlView *view) {
    // A failed Erase means the view was not selected, so it is added.
    if (!members_.Erase(view)) members_.Insert(view);
    DropStaleCurrent();
    // The one object left selected by a Shift-click is the alignment's reference, not the
    // object just unselected. The set keeps addresses for lookup only; every member came in
    // as an object to edit.
    if (members_.Size() == 1) current_ = const_cast<TvlView *>(members_.Any());
}

void TvlSelection::DropStaleCurrent() {
    if (current_ != nullptr && !Contains(current_)) current_ = nullptr;
}

void TvlSelection::KeepOnly(const TvlPage &page) {
    // With nothing selected there is nothing to drop, and building the page's set would be wasted.
    if (members_.Empty() && current_ == nullptr) return;
    TvlObjectSet onPage;
    onPage.Reserve(page.Objects.size());
    for (const auto &view : page.Objects) onPage.Insert(view.get());
    members_.KeepIf([&onPage](const TvlView *view) { return onPage.Contains(view); });
    DropStaleCurrent();
}

std::vector<TvlView *> TvlSelection::Objects(const TvlPage &page) const {
    std::vector<TvlView *> selected;
    if (members_.Empty()) return selected;
    selected.reserve(members_.Size());
    // Walks the page, not the set, so the result is in page order.
    for (const auto &view : page.Objects)
        if (Contains(view.get())) selected.push_back(view.get());
    return selected;
}

int TopmostSelectedIndex(const TvlPage &page, const TvlSelection &selection) {
    if (!selection.Empty())
        for (int i = page.Count() - 1; i >= 0; --i)
            if (selection.Contains(page.Object(i))) return i;
    return -1;
}

int TopSelectedIndex(const TvlPage &page, const TvlSelection &selection) {
    const int topmost = TopmostSelectedIndex(page, selection);
    // With nothing selected, the page's last index; on an empty page this gives -1.
    return topmost >= 0 ? topmost : page.Count() - 1;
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

int SelectAll(const TvlPage &page, TvlSelection &selection) {
    selection.Reserve(page.Objects.size());
    for (const auto &view : page.Objects) selection.Add(view.get());
    return selection.Count();
}

TvlSelectionBounds GetSelectionBounds(const TvlPage &page, const TvlSelection &selection) {
    TvlSelectionBounds bounds;
    // With fewer than two objects selected, the bounds are returned with Valid still clear.
    if (selection.Count() < 2) return bounds;
    int32_t maxRight = 0;
    int32_t maxBottom = 0;
    for (int i = 0; i < page.Count(); ++i) {
        const TvlView &view = *page.Object(i);
        if (!selection.Contains(&view)) continue;
        bounds.OriginX = std::min(bounds.OriginX, view.Left);
        bounds.OriginY = std::min(bounds.OriginY, view.Top);
        const int32_t right = view.Left + view.Width;
        const int32_t bottom = view.Top + view.Height;
        // The designated object reaches furthest right, and a tie goes to the lower bottom edge:
        // rights 100 and 100 with bottoms 40 and 60 pick the second. On a full tie the earlier
        // object keeps it.
        if (right > maxRight || (right == maxRight && bottom > maxBottom)) {
            maxRight = right;
            maxBottom = bottom;
            bounds.DesignatedIndex = i;
        }
    }
    // The third and fourth values are the right and bottom edges, not a width and a height.
    bounds.DragRect = {bounds.OriginX, bounds.OriginY, maxRight, maxBottom};
    bounds.OldDragRect = bounds.DragRect;
    bounds.Valid = true;
    return bounds;
}

}  // namespace vl
