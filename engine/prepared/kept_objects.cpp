#include "engine/prepared/kept_objects.h"

#include <typeinfo>

#include "engine/memo/memo_view.h"
#include "engine/objects/line_view.h"
#include "engine/page/page.h"
#include "engine/view/view.h"

namespace vl {

namespace {

// A page of a long list holds a few hundred objects; a page of thousands keeps no more than this.
constexpr std::size_t kMaxKeptOfAKind = 4096;

}  // namespace

TvlKeptObjects::TvlKeptObjects() = default;
TvlKeptObjects::~TvlKeptObjects() = default;

int TvlKeptObjects::Slot(uint8_t typeCode) {
    switch (typeCode) {
        case otText:
            return 0;
        case otLine:
            return 1;
        default:
            return -1;
    }
}

std::unique_ptr<TvlView> TvlKeptObjects::Take(uint8_t typeCode, int streamVersion) {
    const int slot = Slot(typeCode);
    if (slot < 0 || streamVersion < kFirstWholeRecordVersion) return nullptr;
    std::vector<std::unique_ptr<TvlView>> &kept = kept_[static_cast<std::size_t>(slot)];
    if (kept.empty()) return nullptr;
    std::unique_ptr<TvlView> view = std::move(kept.back());
    kept.pop_back();
    // The one field a record of these versions may leave out (with record version 1).
    view->BandAlign = baNone;
    return view;
}

void TvlKeptObjects::GiveBack(TvlPage &page) {
    for (std::unique_ptr<TvlView> &view : page.Objects) {
        const int slot = Slot(view->TypeCode);
        // A class of an add-in derived from a kept kind reads records of its own.
        const TvlView &object = *view;
        const std::type_info &type = typeid(object);
        if (slot < 0 || (type != typeid(TvlMemoView) && type != typeid(TvlLineView))) continue;
        std::vector<std::unique_ptr<TvlView>> &kept = kept_[static_cast<std::size_t>(slot)];
        if (kept.size() < kMaxKeptOfAKind) kept.push_back(std::move(view));
    }
    page.Objects.clear();
}

void TvlKeptObjects::Clear() {
    for (auto &kept : kept_) kept.clear();
}

}  // namespace vl
