#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "platform/codepage.h"
#include "tests/engine/dictionary/section_bytes.h"

// Names in a dictionary compare without regard to case, so a section that holds one name
// twice, or in two spellings, reads as one entry: the first spelling at the first place, with
// the value read last. Templates and ".vld" files made elsewhere hold such lists; whatever
// way the reader finds its names, it must come to these lists.
namespace vl {
namespace {

using EntryList = std::vector<std::pair<std::string, std::string>>;
using vl_test::ByteWriter;

EntryList ListedEntries(const TvlVariables &list) {
    EntryList result;
    for (int i = 0; i < list.Count(); ++i)
        result.emplace_back(list.NameAt(i), rtl::VarToStr(list.ValueAt(i)));
    return result;
}

struct Case {
    const char *what;
    rtl::CodePage codePage;
    std::vector<uint8_t> section;
    EntryList variables;
    EntryList fieldAliases;
    EntryList bandSources;
};

std::vector<uint8_t> CurrentLayout(const EntryList &variables, const EntryList &fieldAliases = {},
                                   const EntryList &bandSources = {}) {
    return ByteWriter().I16(-2).Pairs(variables).Pairs(fieldAliases).Pairs(bandSources).bytes;
}

// Two values, the second spelled in capitals, and an order list naming both spellings; the
// category is unmarked and the variables indented, as that layout has them.
std::vector<uint8_t> OldLayoutWithDuplicates() {
    return ByteWriter()
        .I32(3)
        .U8(2)
        .I32(1)
        .Short("")
        .Short("[A]")
        .Short("Total")
        .U8(2)
        .I32(1)
        .Short("")
        .Short("[B]")
        .Short("TOTAL")
        .U8(2)
        .I32(1)
        .Short("")
        .Short("[C]")
        .Short("Other")
        .Raw("Main\r Total\r total\rMAIN\r Other\r OTHER")
        .U8(0)
        .bytes;
}

TEST(DictionaryDuplicatesTest, OneEntryPerNameWithTheFirstSpellingAndTheLastValue) {
    const Case cases[] = {
        {"variables in three spellings, a category twice, an empty name twice",
         rtl::CodePage::Utf8,
         CurrentLayout({{" Cat", ""},
                        {"Total", "1"},
                        {"TOTAL", "2"},
                        {"", "e1"},
                        {"total", "3"},
                        {" CAT", "x"},
                        {"Total ", "blank"},
                        {"", "e2"}}),
         {{" Cat", "x"}, {"Total", "3"}, {"", "e2"}, {"Total ", "blank"}},
         {},
         {}},
        {"letters beyond ASCII fold too; other letters stay apart",
         rtl::CodePage::Utf8,
         CurrentLayout(
             {{" C", ""}, {"Émile", "a"}, {"éMILE", "b"}, {"Straße", "s"}, {"STRASSE", "t"}, {"ÉMILE", "c"}}),
         {{" C", ""}, {"Émile", "c"}, {"Straße", "s"}, {"STRASSE", "t"}},
         {},
         {}},
        // A character cut off by the end of the name compares by its first byte alone.
        {"names ending in a cut-off character",
         rtl::CodePage::Utf8,
         CurrentLayout({{" C", ""}, {"x\xE2\x82", "1"}, {"X\xE2\x83", "2"}, {"x\xE2", "3"}}),
         {{" C", ""}, {"x\xE2\x82", "3"}},
         {},
         {}},
        {"field aliases and band data sources",
         rtl::CodePage::Utf8,
         CurrentLayout({},
                       {{"Table1", "Orders"},
                        {"Table1.\"NAME\"", ""},
                        {"TABLE1", "Sales"},
                        {"table1.\"name\"", "Name"}},
                       {{"Source1", "A"}, {"Source2", "B"}, {"SOURCE1", "C"}}),
         {},
         {{"Table1", "Sales"}, {"Table1.\"NAME\"", "Name"}},
         {{"Source1", "C"}, {"Source2", "B"}}},
        {"a list in the old convention",
         rtl::CodePage::Utf8,
         CurrentLayout({{"Cat", ""}, {" V1", "1"}, {" v1", "2"}, {"CAT", "c"}, {" V2", "x"}}),
         {{" Cat", "c"}, {"V1", "2"}, {"V2", "x"}},
         {},
         {}},
        {"the old layout",
         rtl::CodePage::Utf8,
         OldLayoutWithDuplicates(),
         {{" Main", ""}, {"Total", "[B]"}, {"Other", "[C]"}},
         {},
         {}},
        // Under CP936 only ASCII letters fold; a double-byte character is its two bytes, also where
        // the second is an ASCII letter.
        {"double-byte names",
         rtl::CodePage::Cp936,
         CurrentLayout({{" C", ""},
                        {"\xB0\xA1x", "1"},
                        {"\xB0\xA1X", "2"},
                        {"\xB0\xA2x", "3"},
                        {"\xB0x", "4"},
                        {"\xB0X", "5"}}),
         {{" C", ""}, {"\xB0\xA1x", "2"}, {"\xB0\xA2x", "3"}, {"\xB0x", "4"}, {"\xB0X", "5"}},
         {},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        rtl::SetEngineCodePage(c.codePage);
        // The old layout's order list is a memo as the templates of its time wrote them.
        StreamFormatVersion = 21;
        TvlDataDictionary dictionary;
        rtl::TMemoryStream stream(c.section);
        dictionary.LoadFromStream(stream);
        rtl::SetEngineCodePage(rtl::CodePage::Utf8);
        StreamFormatVersion = kCurrentStreamVersion;
        EXPECT_EQ(stream.Position(), stream.Size());
        EXPECT_EQ(ListedEntries(dictionary.VariableList), c.variables);
        EXPECT_EQ(ListedEntries(dictionary.FieldAliasList), c.fieldAliases);
        EXPECT_EQ(ListedEntries(dictionary.BandSourceList), c.bandSources);
    }
}

}  // namespace
}  // namespace vl
