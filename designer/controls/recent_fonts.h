#pragma once

#include <string>
#include <vector>

#include "platform/settings.h"

// The font list of the designer's font box: every family in alphabetical order, with a block
// of the five most recently chosen families on top. The block is kept in the settings below
// the key "Software\Vellora\MRUFont" as the values "Font0".."Font4" (the family) and
// "FontType0".."FontType4" (its font type); slot 0 is the newest.
namespace vl {

// A family of the list and its font type (bit 4: scalable).
struct TvlFontItem {
    std::string Family;
    int FontType = 0;

    friend bool operator==(const TvlFontItem &, const TvlFontItem &) = default;
};

inline constexpr int kRecentFontSlots = 5;
inline constexpr int kScalableFontType = 4;
inline constexpr const char *kRecentFontsKey = "\\Software\\Vellora\\MRUFont";

class RecentFonts {
public:
    // Without the block the list is the families alone and the settings are never touched.
    explicit RecentFonts(bool showMRU = true) : showMRU_(showMRU) {}

    bool ShowMRU() const { return showMRU_; }
    void SetShowMRU(bool value) { showMRU_ = value; }

    // The families in alphabetical order (without regard to case), each once, with the block
    // read from the settings on top. A slot naming a family that is not installed, or one
    // already in the block, is cleared in the settings.
    void FillFontList(const std::vector<TvlFontItem> &families, rtl::TSettings *settings);
    // The user picked the item at `index`: the item moves to the top of the block (the
    // oldest of five drops out) and the settings get the block again. Returns the index the
    // box shows afterwards.
    int ListClosed(int index, rtl::TSettings *settings);

    const std::vector<TvlFontItem> &Items() const { return items_; }
    // Index of the last item of the block; -1 when there is none.
    int MruCount() const { return mruCount_; }
    // The first item of that family, from the top; -1 when absent.
    int IndexOf(const std::string &family) const;

private:
    void WriteSlots(rtl::TSettings &settings) const;

    bool showMRU_;
    std::vector<TvlFontItem> items_;
    int mruCount_ = -1;
};

std::string RecentFontIdent(int slot);
std::string RecentFontTypeIdent(int slot);

}  // namespace vl
