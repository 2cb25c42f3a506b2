/*
 * Tests RecentFonts, which sorts families case-insensitively and, when its block is on, puts
 * recently chosen families ahead of the full sorted list, stored in settings as FontN and
 * FontTypeN. MruCount is the index of the last block item, -1 with no block, so the sorted list
 * starts at MruCount + 1. ListClosed takes the chosen index and the settings, moves a pick to the
 * top of the block and returns the index that ends up selected. Helpers list item names, read
 * every stored slot and make a pick from the sorted part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/controls/recent_fonts.h"

using namespace vl;

namespace {

// Unsorted, in mixed case and with two type values, so both the sort and the stored types show up.
const std::vector<TvlFontItem> kFamilies = {
    {"Times", 4}, {"arial", 4}, {"Courier", 0}, {"Liberation Sans", 4},
    {"Noto", 4},  {"Zapf", 0},  {"Gothic", 4},
};

std::vector<std::string> Names(const RecentFonts &fonts) {
    std::vector<std::string> names;
    for (const TvlFontItem &item : fonts.Items()) names.push_back(item.Family);
    return names;
}

std::vector<std::string> Slots(const rtl::TSettings &settings) {
    std::vector<std::string> stored;
    // The default "?" tells a missing slot apart from one stored as an empty string.
    for (int i = 0; i < kRecentFontSlots; ++i)
        stored.push_back(settings.ReadString("", RecentFontIdent(i), "?"));
    return stored;
}

void Choose(RecentFonts &fonts, const std::string &family, rtl::TSettings &settings) {
    // Always from the alphabetical part, as a user scrolling down would.
    int index = -1;
    // Skips the block; with MruCount -1 the scan starts at 0.
    for (int i = fonts.MruCount() + 1; i < static_cast<int>(fonts.Items().size()); ++i) {
        if (fonts.Items()[static_cast<std::size_t>(i)].Family == family) index = i;
    }
    ASSERT_GE(index, 0) << family;
    EXPECT_EQ(fonts.ListClosed(index, &settings), 0);
}

}  // namespace

TEST(RecentFonts, WithoutABlockTheListIsAlphabeticalAndTheFirstChoiceIsRecorded) {
    rtl::TMemorySettings settings;
    RecentFonts fonts;
    fonts.FillFontList(kFamilies, &settings);
    EXPECT_EQ(Names(fonts), (std::vector<std::string>{"arial", "Courier", "Gothic", "Liberation Sans", "Noto",
                                                      "Times", "Zapf"}));
    EXPECT_EQ(fonts.MruCount(), -1);

    // The top item is the first family of the alphabet; with no block yet it is recorded.
    EXPECT_EQ(fonts.ListClosed(0, &settings), 0);
    EXPECT_EQ(fonts.MruCount(), 0);
    EXPECT_EQ(Names(fonts)[0], "arial");
    EXPECT_EQ(Names(fonts)[1], "arial");
    // Every slot gets written, the unused ones as empty strings, and the family's type goes into
    // FontType0.
    EXPECT_EQ(Slots(settings), (std::vector<std::string>{"arial", "", "", "", ""}));
    EXPECT_EQ(settings.ReadInteger("", "FontType0", -1), 4);
}

TEST(RecentFonts, ASixthFontDropsTheOldestAndTheTopItemChangesNothing) {
    rtl::TMemorySettings settings;
    RecentFonts fonts;
    fonts.FillFontList(kFamilies, &settings);
    // Five picks fill all five slots, newest first; the sixth pick pushes out the oldest, Times,
    // and the list then has the families plus five block entries.
    for (const char *family : {"Times", "Courier", "Noto", "Zapf", "Gothic"}) Choose(fonts, family, settings);
    EXPECT_EQ(fonts.MruCount(), 4);
    EXPECT_EQ(Slots(settings), (std::vector<std::string>{"Gothic", "Zapf", "Noto", "Courier", "Times"}));

    Choose(fonts, "arial", settings);
    EXPECT_EQ(fonts.MruCount(), 4);
    EXPECT_EQ(Slots(settings), (std::vector<std::string>{"arial", "Gothic", "Zapf", "Noto", "Courier"}));
    EXPECT_EQ(fonts.Items().size(), kFamilies.size() + 5);

    // A family of the block moves to its top.
    EXPECT_EQ(fonts.ListClosed(3, &settings), 0);
    EXPECT_EQ(Slots(settings), (std::vector<std::string>{"Noto", "arial", "Gothic", "Zapf", "Courier"}));

    rtl::TMemorySettings untouched;
    const std::vector<std::string> before = Names(fonts);
    // Choosing the item already on top leaves the list alone and writes nothing, even to separate
    // settings.
    EXPECT_EQ(fonts.ListClosed(0, &untouched), 0);
    EXPECT_EQ(Names(fonts), before);
    EXPECT_FALSE(untouched.ValueExists("", "Font0"));
}

TEST(RecentFonts, StoredSlotsAreReadBackAndCleanedUp) {
    rtl::TMemorySettings settings;
    settings.WriteString("", "Font0", "Noto");
    settings.WriteInteger("", "FontType0", 4);
    // Loading drops the missing family, the lowercase duplicate of Noto and its slot, leaving Noto
    // and Courier as a two-item block, MruCount 1.
    settings.WriteString("", "Font1", "Vanished Sans");  // no longer installed
    settings.WriteInteger("", "FontType1", 4);
    settings.WriteString("", "Font2", "noto");  // the same family a second time
    settings.WriteString("", "Font3", "Courier");
    settings.WriteString("", "FontType3", "not a number");
    RecentFonts fonts;
    fonts.FillFontList(kFamilies, &settings);

    EXPECT_EQ(fonts.MruCount(), 1);
    ASSERT_GE(fonts.Items().size(), 2u);
    EXPECT_EQ(fonts.Items()[0], (TvlFontItem{"Noto", 4}));
    EXPECT_EQ(fonts.Items()[1], (TvlFontItem{"Courier", 0}));
    // The slots are not packed together: Courier stays in slot 3, and cleared slots are stored
    // empty with type 0.
    EXPECT_EQ(Slots(settings), (std::vector<std::string>{"Noto", "", "", "Courier", ""}));
    EXPECT_EQ(settings.ReadInteger("", "FontType1", -1), 0);
}

TEST(RecentFonts, WithoutTheBlockTheSettingsAreNeverTouched) {
    rtl::TMemorySettings settings;
    settings.WriteString("", "Font0", "Vanished Sans");
    // With the block turned off, MruCount stays -1, ListClosed returns the index unchanged, and
    // the settings are neither read nor written.
    RecentFonts fonts(false);
    fonts.FillFontList(kFamilies, &settings);
    EXPECT_EQ(fonts.MruCount(), -1);
    EXPECT_EQ(Names(fonts).front(), "arial");
    EXPECT_EQ(fonts.ListClosed(3, &settings), 3);
    EXPECT_EQ(Names(fonts).size(), kFamilies.size());
    EXPECT_EQ(settings.ReadString("", "Font0", ""), "Vanished Sans");
    EXPECT_FALSE(settings.ValueExists("", "Font1"));
}
