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
    for (std::size_t i = 1; i < res::kStringTableSize; ++i)
        EXPECT_LT(res::kStringTable[i - 1].id, res::kStringTable[i].id) << "at entry " << i;
}

TEST(ResourceText, EveryIdOfTheTableIsFound) {
    for (std::size_t i = 0; i < res::kStringTableSize; ++i) {
        const auto &entry = res::kStringTable[i];
        EXPECT_EQ(rtl::ResourceString(entry.id), rtl::FromUtf8(std::string(entry.text, entry.length)))
            << entry.id;
    }
}

}  // namespace
