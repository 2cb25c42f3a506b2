/*
 * Keeps the font box's item list: the families deduplicated and sorted without regard to case,
 * topped by a block of recently picked families that is stored in settings slots. FillFontList
 * builds the list and reads the slots, clearing any that are invalid. ListClosed moves a pick to
 * the top and writes all slots through WriteSlots. mruCount_ is the index of the block's last
 * item, -1 when there is no block.
 */
#include "designer/controls/recent_fonts.h"

#include <QString>
#include <algorithm>

namespace vl {

namespace {

// The values lie in the key itself, not in a section of it.
constexpr const char *kNoSection = "";

bool SameFamily(const std::string &a, const std::string &b) {
    // Family names are compared case-insensitively through QString, so names that differ only in
    // case count as one.
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::string RecentFontIdent(int slot) {
    return "Font" + std::to_string(slot);
}

std::string RecentFontTypeIdent(int slot) {
    return "FontType" + std::to_string(slot);
}

int RecentFonts::IndexOf(const std::string &family) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (SameFamily(items_[i].Family, family)) return static_cast<int>(i);
    }
    return -1;
}

void RecentFonts::FillFontList(const std::vector<TvlFontItem> &families, rtl::TSettings *settings) {
    items_.clear();
    mruCount_ = -1;
    for (const TvlFontItem &family : families) {
        // The first spelling of a family wins, and later case variants are dropped.
        if (IndexOf(family.Family) < 0) items_.push_back(family);
    }
    std::stable_sort(items_.begin(), items_.end(), [](const TvlFontItem &a, const TvlFontItem &b) {
        return QString::fromUtf8(a.Family).compare(QString::fromUtf8(b.Family), Qt::CaseInsensitive) < 0;
    });
    if (!showMRU_ || settings == nullptr) return;

    std::vector<TvlFontItem> block;
    for (int slot = 0; slot < kRecentFontSlots; ++slot) {
        const std::string family = settings->ReadString(kNoSection, RecentFontIdent(slot), "");
        // A slot is kept only when its family is installed and not already in the block. Any other
        // slot is cleared in settings at once.
        const bool installed = !family.empty() && IndexOf(family) >= 0;
        const bool repeated = std::any_of(block.begin(), block.end(), [&](const TvlFontItem &item) {
            return SameFamily(item.Family, family);
        });
        if (installed && !repeated) {
            // A type that is missing or does not read as a number counts as 0.
            block.push_back({items_[static_cast<std::size_t>(IndexOf(family))].Family,
                             settings->ReadInteger(kNoSection, RecentFontTypeIdent(slot), 0)});
        } else {
            settings->WriteString(kNoSection, RecentFontIdent(slot), "");
            settings->WriteInteger(kNoSection, RecentFontTypeIdent(slot), 0);
        }
    }
    items_.insert(items_.begin(), block.begin(), block.end());
    // The block goes in front of the sorted list, which still holds each of its families a second
    // time.
    mruCount_ = static_cast<int>(block.size()) - 1;
}

int RecentFonts::ListClosed(int index, rtl::TSettings *settings) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return index;
    if (!showMRU_) return index;
    // Once there is a block its top item is the newest already. Without one the top item is
    // the first family of the alphabet, which is recorded like any other.
    if (index == 0 && mruCount_ >= 0) return index;

    const TvlFontItem chosen = items_[static_cast<std::size_t>(index)];
    const int first = IndexOf(chosen.Family);
    // Example: block [A, B] with mruCount_ 1, pick row 5 "M": first is 5 > 1, so M goes on top and
    // mruCount_ becomes 2. Picking the sorted copy of A finds first = 0 and moves the block entry
    // instead.
    if (first > mruCount_) {
        items_.insert(items_.begin(), chosen);
        if (mruCount_ >= kRecentFontSlots - 1) {
            // With the block full, the old last recent entry is now at kRecentFontSlots and is
            // dropped.
            items_.erase(items_.begin() + kRecentFontSlots);
        } else {
            ++mruCount_;
        }
    } else {
        items_.erase(items_.begin() + first);
        items_.insert(items_.begin(), chosen);
    }
    if (settings != nullptr) WriteSlots(*settings);
    return 0;
}

void RecentFonts::WriteSlots(rtl::TSettings &settings) const {
    for (int slot = 0; slot < kRecentFontSlots; ++slot) {
        const bool used = slot <= mruCount_;
        // Slots past the block get a default item, which clears them in settings.
        const TvlFontItem &item = used ? items_[static_cast<std::size_t>(slot)] : TvlFontItem{};
        settings.WriteString(kNoSection, RecentFontIdent(slot), item.Family);
        settings.WriteInteger(kNoSection, RecentFontTypeIdent(slot), item.FontType);
    }
}

}  // namespace vl
