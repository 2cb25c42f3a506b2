/*
 * Tests how a dictionary section is read and written. The current layout is a 16-bit marker of -2
 * followed by three counted lists of name and value strings: variables, field aliases and band
 * data sources. The tests check golden bytes, a round trip, the older name convention, the older
 * layout chosen by the first word, the -1 marker that drops stale entries, truncated or negative
 * input raising read errors, and the file form. StreamFormatVersion is a global, so any test that
 * changes it sets it back after loading.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "platform/data/mem_dataset.h"
#include "platform/exceptions.h"
#include "tests/engine/dictionary/section_bytes.h"

namespace vl {
namespace {

using Bytes = std::vector<uint8_t>;
using vl_test::ByteWriter;

// Flattens a list into name and text pairs in list order, so a comparison checks both order and
// the converted values; VarToStr makes a stored 42 and "42" compare equal here.
std::vector<std::pair<std::string, std::string>> Entries(const TvlVariables &list) {
    std::vector<std::pair<std::string, std::string>> result;
    for (int i = 0; i < list.Count(); ++i)
        result.emplace_back(list.NameAt(i), rtl::VarToStr(list.ValueAt(i)));
    return result;
}

// Besides loading, checks that the reader stopped exactly at the end of the bytes, so a reader
// that skips a tail or reads too far fails here.
void Load(TvlDataDictionary &dictionary, const Bytes &bytes) {
    rtl::TMemoryStream stream(bytes);
    dictionary.LoadFromStream(stream);
    EXPECT_EQ(stream.Position(), stream.Size()) << "the whole section is read";
}

// A category with two variables, one dataset and one field alias, one band data source.
void Fill(TvlDataDictionary &dictionary) {
    // The leading space marks " Orders" as a category with an empty value; the two variables after
    // it belong to it.
    dictionary.VariableList.SetValue(" Orders", "");
    dictionary.VariableList.SetValue("Total", "[Price] * 2");
    dictionary.VariableList.SetValue("Customer", "Table1.\"NAME\"");
    dictionary.FieldAliasList.SetValue("Table1", "Customers");
    // An alias with an empty value for a field name is still written; the golden bytes below carry
    // it.
    dictionary.FieldAliasList.SetValue("Table1.\"NAME\"", "");
    dictionary.BandSourceList.SetValue("Source1", "Lines");
}

TEST(DictionarySectionTest, CurrentLayoutGoldenBytes) {
    TvlDataDictionary dictionary;
    Fill(dictionary);
    dictionary.HiddenDatasetList.Add("Tmp*");
    dictionary.AddCacheItem("Customer", nullptr, "NAME");
    rtl::TMemoryStream stream;
    dictionary.SaveToStream(stream);

    // Marker -2 as a 16-bit value, then each list as a 32-bit count followed by name and value
    // strings: 3 variables, 2 aliases, 1 band source.
    const Bytes expected = ByteWriter()
                               .I16(-2)
                               .I32(3)
                               .Str(" Orders")
                               .Str("")
                               .Str("Total")
                               .Str("[Price] * 2")
                               .Str("Customer")
                               .Str("Table1.\"NAME\"")
                               .I32(2)
                               .Str("Table1")
                               .Str("Customers")
                               .Str("Table1.\"NAME\"")
                               .Str("")
                               .I32(1)
                               .Str("Source1")
                               .Str("Lines")
                               .bytes;
    EXPECT_EQ(stream.Bytes(), expected);  // neither the hidden list nor the cache is stored
}

TEST(DictionarySectionTest, RoundTripKeepsListsAndOrderAndGivesTexts) {
    TvlDataDictionary source;
    Fill(source);
    source.VariableList.SetValue("Count", 42);
    rtl::TMemoryStream stream;
    source.SaveToStream(stream);

    TvlDataDictionary copy;
    // "Stale" must vanish after loading, since the compared lists must equal the source's; the
    // hidden list is not in the section, so its "Tmp*" entry survives the load.
    copy.VariableList.SetValue("Stale", "x");
    copy.HiddenDatasetList.Add("Tmp*");
    Load(copy, stream.Bytes());
    EXPECT_EQ(Entries(copy.VariableList), Entries(source.VariableList));
    EXPECT_EQ(Entries(copy.FieldAliasList), Entries(source.FieldAliasList));
    EXPECT_EQ(Entries(copy.BandSourceList), Entries(source.BandSourceList));
    EXPECT_TRUE(copy.VariableList.GetValue("Count").IsString());
    EXPECT_EQ(copy.HiddenDatasetList.Count(), 1);

    // Saving the loaded copy gives the same bytes, so the number 42 saved earlier and the text it
    // came back as are written alike.
    rtl::TMemoryStream again;
    copy.SaveToStream(again);
    EXPECT_EQ(again.Bytes(), stream.Bytes());
}

TEST(DictionarySectionTest, OldConventionNamesAreTurnedAround) {
    // Here categories are unmarked and variables indented; the reader flips them, so "Cat" becomes
    // " Cat" and " V1" becomes "V1", while the empty name stays empty. The two zero counts are the
    // empty alias and band source lists.
    const Bytes bytes = ByteWriter()
                            .I16(-2)
                            .I32(3)
                            .Str("Cat")
                            .Str("")
                            .Str(" V1")
                            .Str("DATE")
                            .Str("")
                            .Str("")
                            .I32(0)
                            .I32(0)
                            .bytes;
    TvlDataDictionary dictionary;
    Load(dictionary, bytes);
    EXPECT_EQ(Entries(dictionary.VariableList),
              (std::vector<std::pair<std::string, std::string>>{{" Cat", ""}, {"V1", "DATE"}, {"", ""}}));
}

// Kinds: a field, a system value by index, an expression (index 1), an index beyond the table
// and an unknown kind. Categories are unmarked, variables indented; the order list decides.
TEST(DictionarySectionTest, OldLayoutIsReadFromTheFirstWord) {
    StreamFormatVersion = 21;
    // No 16-bit marker: five entries follow, each a kind byte, an index, two short strings and a
    // name, then the order list with names separated by CR and a closing zero byte. Kind 1 gives
    // Table1."NAME"; kind 2 with index 2 gives DATE; index 1 keeps the expression text; index 18
    // and kind 7 give empty values.
    const Bytes bytes = ByteWriter()
                            .I32(5)
                            .U8(1)
                            .I32(0)
                            .Short("Table1")
                            .Short("NAME")
                            .Short("Customer")
                            .U8(2)
                            .I32(2)
                            .Short("")
                            .Short("")
                            .Short("Today")
                            .U8(2)
                            .I32(1)
                            .Short("")
                            .Short("[Price] * 2")
                            .Short("Total")
                            .U8(2)
                            .I32(18)
                            .Short("")
                            .Short("")
                            .Short("Broken")
                            .U8(7)
                            .I32(0)
                            .Short("x")
                            .Short("y")
                            .Short("Nothing")
                            .Raw("Main\r Customer\r Today\r Total\rMore\r Broken\r Nothing\r Unknown")
                            .U8(0)
                            .bytes;
    TvlDataDictionary dictionary;
    Load(dictionary, bytes);
    StreamFormatVersion = kCurrentStreamVersion;

    EXPECT_EQ(Entries(dictionary.VariableList), (std::vector<std::pair<std::string, std::string>>{
                                                    {" Main", ""},
                                                    {"Customer", "Table1.\"NAME\""},
                                                    {"Today", "DATE"},
                                                    {"Total", "[Price] * 2"},
                                                    {" More", ""},
                                                    {"Broken", ""},
                                                    {"Nothing", ""},
                                                    {"Unknown", ""},
                                                }));
    // "Unknown" is named only in the order list and has no entry, so its value is null rather than
    // empty text.
    EXPECT_TRUE(dictionary.VariableList.GetValue("Unknown").IsNull());
    EXPECT_EQ(dictionary.FieldAliasList.Count(), 0);
}

// Marker -1 came from a writer that left aliases behind: empty aliases of names that are not
// fields go, and so do band data sources without alias.
TEST(DictionarySectionTest, OlderMarkerDropsStaleEntries) {
    rtl::TComponent form;
    form.SetName("DictForm");
    rtl::Screen().RegisterForm(&form);
    auto *table = new rtl::TMemDataSet(&form);
    table->SetName("Table1");
    table->AddField("NAME", rtl::TFieldType::ftString);

    // Marker -1 with no variables. Trace: Table1."NAME" stays because the field exists; GONE and
    // Table2 go because their aliases are empty and they name no field; GONE2 stays because its
    // alias is not empty; Source1 goes because it has no alias.
    const Bytes bytes = ByteWriter()
                            .I16(-1)
                            .I32(0)
                            .I32(4)
                            .Str("Table1.\"NAME\"")
                            .Str("")
                            .Str("Table1.\"GONE\"")
                            .Str("")
                            .Str("Table2")
                            .Str("")
                            .Str("Table1.\"GONE2\"")
                            .Str("Kept")
                            .I32(2)
                            .Str("Source1")
                            .Str("")
                            .Str("Source2")
                            .Str("Lines")
                            .bytes;
    TvlDataDictionary dictionary;
    dictionary.OnGetHome = [&] { return &form; };
    Load(dictionary, bytes);
    EXPECT_EQ(Entries(dictionary.FieldAliasList),
              (std::vector<std::pair<std::string, std::string>>{{"Table1.\"NAME\"", ""},
                                                                {"Table1.\"GONE2\"", "Kept"}}));
    EXPECT_EQ(Entries(dictionary.BandSourceList),
              (std::vector<std::pair<std::string, std::string>>{{"Source2", "Lines"}}));

    // The current marker keeps them all.
    Bytes current = bytes;
    // Turns the first marker byte so the marker reads -2; reloading into the same dictionary
    // yields exactly 4 and 2 entries, so a load replaces the lists rather than adding to them.
    current[0] = 0xFE;
    Load(dictionary, current);
    EXPECT_EQ(dictionary.FieldAliasList.Count(), 4);
    EXPECT_EQ(dictionary.BandSourceList.Count(), 2);
    rtl::Screen().Forget(&form);
}

// Every cut of a valid section fails with the read error and leaves the dictionary as it was.
TEST(DictionarySectionTest, TruncatedSectionRaisesReadErrorAndKeepsTheDictionary) {
    TvlDataDictionary source;
    Fill(source);
    rtl::TMemoryStream stream;
    source.SaveToStream(stream);
    const Bytes whole = stream.Bytes();

    // Every prefix from the empty stream up to one byte short of the whole section.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        TvlDataDictionary target;
        target.VariableList.SetValue("Before", "1");
        // A fresh dictionary each time, holding "Before", so any partly applied load would show in
        // the comparison below.
        rtl::TMemoryStream cut(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
        EXPECT_THROW(target.LoadFromStream(cut), rtl::EReadError) << "cut at " << size;
        EXPECT_EQ(Entries(target.VariableList),
                  (std::vector<std::pair<std::string, std::string>>{{"Before", "1"}}));
    }
}

TEST(DictionarySectionTest, NegativeCountIsAReadError) {
    TvlDataDictionary dictionary;
    // A valid -2 marker followed by a count of -1; the error message must mention "negative".
    rtl::TMemoryStream stream(ByteWriter().I16(-2).I32(-1).bytes);
    try {
        dictionary.LoadFromStream(stream);
        FAIL() << "no error";
    } catch (const rtl::EReadError &error) {
        EXPECT_NE(std::string(error.what()).find("negative"), std::string::npos) << error.what();
    }
}

class DictionaryFileTest : public ::testing::Test {
protected:
    // Removes the file after each test; a test that never writes it leaves nothing to remove.
    void TearDown() override { std::remove(path.c_str()); }
    std::string path = ::testing::TempDir() + "dictionary_file_test.vld";
};

TEST_F(DictionaryFileTest, FileIsVersionByteAndSection) {
    TvlDataDictionary source;
    Fill(source);
    source.SaveToFile(path);

    rtl::TMemoryStream file;
    file.LoadFromFile(path);
    rtl::TMemoryStream section;
    source.SaveToStream(section);
    // The file is one leading version byte, 25 here, followed by exactly the bytes SaveToStream
    // writes.
    Bytes expected{25};
    expected.insert(expected.end(), section.Bytes().begin(), section.Bytes().end());
    EXPECT_EQ(file.Bytes(), expected);

    TvlDataDictionary copy;
    copy.LoadFromFile(path);
    EXPECT_EQ(Entries(copy.VariableList), Entries(source.VariableList));
    EXPECT_EQ(Entries(copy.FieldAliasList), Entries(source.FieldAliasList));
    EXPECT_EQ(Entries(copy.BandSourceList), Entries(source.BandSourceList));
}

TEST_F(DictionaryFileTest, MissingOrEmptyFileRaises) {
    TvlDataDictionary dictionary;
    // A missing file fails on opening; an empty file opens but holds no version byte, so it fails
    // as a read error.
    EXPECT_THROW(dictionary.LoadFromFile(path + ".missing"), rtl::EFOpenError);
    rtl::TMemoryStream().SaveToFile(path);
    EXPECT_THROW(dictionary.LoadFromFile(path), rtl::EReadError);
}

}  // namespace
}  // namespace vl
