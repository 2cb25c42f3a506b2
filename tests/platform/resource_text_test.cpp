/*
 * Checks the lookup of resource texts by numeric id against the built-in string table. Unknown,
 * zero and negative ids give an empty text. The table must be strictly sorted by id, and each
 * entry must be found again with its UTF-8 bytes converted. Runs of ids that callers read in loops
 * must have no gaps. The property aliases from 58001 on must each be a name=value pair.
 */
#include "platform/resource_text.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "resources/string_table.h"

namespace {

TEST(ResourceText, FindsTextsByIdAndGivesEmptyForUnknownIds) {
    EXPECT_EQ(rtl::ResourceString(55207), "Preview");
    EXPECT_EQ(rtl::ResourceString(55000), "OK");
    EXPECT_EQ(rtl::ResourceString(55337), "1");
    EXPECT_EQ(rtl::ResourceString(55170), "0;1");
    EXPECT_EQ(rtl::ResourceString(55027), "#10 Envelope, 4 1/8  x 9 1/2\"");
    EXPECT_EQ(rtl::ResourceString(0), "");
    EXPECT_EQ(rtl::ResourceString(-1), "");
    EXPECT_EQ(rtl::ResourceString(55193), "");  // word break: deliberately absent
    EXPECT_EQ(rtl::ResourceString(99999), "");
}

TEST(ResourceText, TableIsSortedWithoutDuplicateIds) {
    ASSERT_GT(res::kStringTableSize, 0u);
    // Strictly increasing ids rule out both a wrong order and a repeated id in one check.
    for (std::size_t i = 1; i < res::kStringTableSize; ++i)
        EXPECT_LT(res::kStringTable[i - 1].id, res::kStringTable[i].id) << "at entry " << i;
}

TEST(ResourceText, EveryIdOfTheTableIsFound) {
    for (std::size_t i = 0; i < res::kStringTableSize; ++i) {
        const auto &entry = res::kStringTable[i];
        // The text is built from the entry's stored length rather than stopping at the first zero
        // byte.
        EXPECT_EQ(rtl::ResourceString(entry.id), rtl::FromUtf8(std::string(entry.text, entry.length)))
            << entry.id;
    }
}

// Texts read in loops over a run of numbers: a gap would show as an empty name or caption.
TEST(ResourceText, NumberedRunsAreComplete) {
    struct Run {
        const char *what;
        int first;
        int last;
    };
    for (const Run &run :
         {Run{"paper names", 55008, 55074}, Run{"band names", 55077, 55099},
          Run{"display-format categories", 55130, 55134}, Run{"Boolean formats", 55170, 55174},
          Run{"date and time formats", 55175, 55182}, Run{"function categories", 55348, 55355},
          Run{"function descriptions", 55360, 55416}, Run{"report information", 55620, 55631},
          Run{"designer menus", 53148, 53193}, Run{"system variable captions", 55110, 55118}}) {
        for (int id = run.first; id <= run.last; ++id)
            EXPECT_NE(rtl::ResourceString(id), "") << run.what << ": " << id;
    }
}

TEST(ResourceText, PropertyAliasesArePairs) {
    int id = 58001;
    // The run ends at the first empty text, so a gap would cut the alias list short.
    for (; !rtl::ResourceString(id).empty(); ++id) {
        const std::string text = rtl::ResourceString(id);
        const std::size_t equals = text.find('=');
        ASSERT_NE(equals, std::string::npos) << id;
        // The '=' must be neither first nor last, so both sides of the pair are non-empty.
        EXPECT_GT(equals, 0u) << id;
        EXPECT_LT(equals + 1, text.size()) << id;
    }
    // The loop must have passed more than 70 ids, so 58001 through 58071 all exist.
    EXPECT_GT(id, 58001 + 70);
}

}  // namespace
