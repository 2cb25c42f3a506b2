/*
 * Checks the alias models behind the dictionary's field-alias and band-source pages. Each Fill
 * splits the given datasets into two groups: a tree of those with an entry in the source list, and
 * a sorted list of the rest. Every edit lands in the copy list passed to the model. The field
 * model asks its lister lambda for a dataset's fields only on first expansion, sorts them, and
 * marks a field excluded when its entry holds an empty value.
 */
#include <gtest/gtest.h>

#include "designer/dictionary/dict_aliases.h"
#include "engine/dictionary/data_dictionary.h"
#include "tests/designer/dictionary/dict_test_support.h"

using namespace vl;
using vl_test::Entries;

namespace {

class FieldAliasModelTest : public ::testing::Test {
protected:
    // The lister counts its calls in listings, so a test can tell whether expansion asked twice;
    // Table1 lists NAME before CITY, and every other dataset lists PRICE alone.
    FieldAliasModelTest()
        : model(copy, [this](const std::string &dataSet, rtl::TStringList &fields) {
              ++listings;
              for (const std::string &name : dataSet == "Table1" ? std::vector<std::string>{"NAME", "CITY"}
                                                                 : std::vector<std::string>{"PRICE"})
                  fields.Add(name);
          }) {
        source.SetValue("Table1", "Orders");
        source.SetValue(TvlDataDictionary::FieldKey("Table1", "NAME"), "Customer");
        // The empty value is stored under the bare, unquoted name rather than under FieldKey, and
        // the model still reads it as an exclusion.
        source.SetValue("Table1.CITY", "");
        // Table1 alone has entries, so it goes to the tree, and Table2 and Table3 go to the list.
        model.Fill(source, {"Table2", "Table1", "Table3"});
    }

    TvlVariables source;
    TvlVariables copy;
    int listings = 0;
    TvlFieldAliasModel model;
};

}  // namespace

// A node's text appends the alias in braces only when the alias is not empty; reading a text
// without braces back gives the name both as name and as alias.
TEST(AliasNodeTexts, NamesAndAliases) {
    EXPECT_EQ(AliasNodeText("Table1", "Orders"), "Table1 {Orders}");
    EXPECT_EQ(AliasNodeText("Table1", ""), "Table1");
    EXPECT_EQ(NameBeforeBrace(" Table1 {Orders}"), "Table1");
    EXPECT_EQ(NameBeforeBrace("Table1"), "Table1");
    EXPECT_EQ(AliasInBraces("Table1 {Orders}"), "Orders");
    EXPECT_EQ(AliasInBraces("Table1"), "Table1");
}

TEST_F(FieldAliasModelTest, FillSplitsTreeAndListAndFieldsComeOnFirstExpansion) {
    EXPECT_EQ(model.Available(), (std::vector<std::string>{"Table2", "Table3"}));
    ASSERT_EQ(model.Datasets().size(), 1u);
    EXPECT_EQ(model.Datasets()[0].Alias, "Orders");
    // Listed stays false until the first Expand; the second Expand below reuses the fields,
    // keeping listings at 1.
    EXPECT_FALSE(model.Datasets()[0].Listed);
    model.Expand(0);
    model.Expand(0);
    EXPECT_EQ(listings, 1);
    const std::vector<TvlAliasField> &fields = model.Datasets()[0].Fields;
    ASSERT_EQ(fields.size(), 2u);
    // CITY comes first although the lister gave NAME first, so the fields are sorted by name.
    EXPECT_EQ(fields[0].Name, "CITY");
    EXPECT_TRUE(fields[0].Excluded);
    EXPECT_EQ(fields[1].Alias, "Customer");
}

TEST_F(FieldAliasModelTest, ExclusionToggledTwiceAndEmptyAliasesUnderTheFieldKey) {
    model.Expand(0);
    // Excluding NAME drops its alias Customer and writes an empty value under the quoted field
    // key; including it again removes that entry.
    model.ToggleExcluded(0, 1);
    EXPECT_TRUE(model.Datasets()[0].Fields[1].Excluded);
    EXPECT_EQ(model.Datasets()[0].Fields[1].Alias, "");
    EXPECT_EQ(rtl::VarToStr(copy.GetValue("Table1.\"NAME\"")), "");
    EXPECT_GE(copy.IndexOfName("Table1.\"NAME\""), 0);
    model.ToggleExcluded(0, 1);
    EXPECT_FALSE(model.Datasets()[0].Fields[1].Excluded);
    EXPECT_LT(copy.IndexOfName("Table1.\"NAME\""), 0);

    // An exclusion stored under the bare name is written again under the field key.
    model.ToggleExcluded(0, 0);
    // Including CITY also removed the bare Table1.CITY entry, leaving only the dataset's alias.
    EXPECT_EQ(Entries(copy), (std::vector<std::string>{"Table1=Orders"}));
    model.ToggleExcluded(0, 0);
    EXPECT_EQ(Entries(copy), (std::vector<std::string>{"Table1=Orders", "Table1.\"CITY\"="}));

    // An alias is stored, an empty one removes the entry, and an excluded field takes none.
    model.SetFieldAlias(0, 1, "Client");
    EXPECT_EQ(rtl::VarToStr(copy.GetValue("Table1.\"NAME\"")), "Client");
    model.SetFieldAlias(0, 1, "");
    EXPECT_LT(copy.IndexOfName("Table1.\"NAME\""), 0);
    model.SetFieldAlias(0, 0, "Town");
    EXPECT_EQ(Entries(copy), (std::vector<std::string>{"Table1=Orders", "Table1.\"CITY\"="}));
}

TEST_F(FieldAliasModelTest, MovingDatasetsBetweenListAndTree) {
    // "<" on a dataset never expanded leaves its field entries.
    model.Remove(0);
    // Only Table1=Orders is removed; the field entries stay because the fields were never listed,
    // and Table1 returns to its sorted place in the list.
    EXPECT_EQ(Entries(copy), (std::vector<std::string>{"Table1.\"NAME\"=Customer", "Table1.CITY="}));
    EXPECT_EQ(model.Available(), (std::vector<std::string>{"Table1", "Table2", "Table3"}));

    // Added datasets are appended in the given order, so index 1 is Table1, and Table3 gets an
    // empty entry.
    model.Add({"Table3", "Table1"});
    EXPECT_EQ(model.Available(), (std::vector<std::string>{"Table2"}));
    model.Expand(1);
    // Removing Table1 after it was expanded takes its field entries with it, leaving Table3=
    // alone.
    model.Remove(1);
    EXPECT_EQ(Entries(copy), (std::vector<std::string>{"Table3="}));

    model.AddAll();
    EXPECT_TRUE(model.Available().empty());
    copy.SetValue(TvlDataDictionary::FieldKey("Table2", "PRICE"), "Cost");
    // "<<" returns only the datasets.
    model.RemoveAll();
    EXPECT_EQ(model.Available(), (std::vector<std::string>{"Table1", "Table2", "Table3"}));
    // Even the PRICE alias written straight into the copy is gone, since RemoveAll empties the
    // copy.
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_TRUE(model.Datasets().empty());
}

// The band-source model splits the same way but has no fields: DS2 has an entry, so it is the one
// source, Remove sends it back into the sorted list, and RemoveAll empties the copy.
TEST(BandSourceModel, FillMoveAndAlias) {
    TvlVariables source;
    source.SetValue("DS2", "Second");
    TvlVariables copy;
    TvlBandSourceModel model(copy);
    model.Fill(source, {"DS2", "DS1", "DS3"});
    EXPECT_EQ(model.Available(), (std::vector<std::string>{"DS1", "DS3"}));
    ASSERT_EQ(model.Sources().size(), 1u);
    EXPECT_EQ(model.Sources()[0].Alias, "Second");
    model.Add({"DS3"});
    // Index 1 is DS3, appended after DS2.
    model.SetAlias(1, "Third");
    EXPECT_EQ(Entries(copy), (std::vector<std::string>{"DS2=Second", "DS3=Third"}));
    model.Remove(0);
    EXPECT_EQ(model.Available(), (std::vector<std::string>{"DS1", "DS2"}));
    model.RemoveAll();
    EXPECT_EQ(model.Available(), (std::vector<std::string>{"DS1", "DS2", "DS3"}));
    EXPECT_EQ(copy.Count(), 0);
}
