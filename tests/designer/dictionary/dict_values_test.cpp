/*
 * Checks the functions that turn the dictionary into the value chooser and back. They build the
 * list of kinds, the entries of each kind, and the value stored for a chosen entry. For a stored
 * value, they give the kind and entry to show, or say to show it as an expression. The fixture
 * registers two in-memory tables on a screen form, so the dictionary finds them by name.
 */
#include <gtest/gtest.h>

#include "designer/dictionary/dict_values.h"
#include "engine/engine_startup.h"
#include "tests/designer/dictionary/dict_test_support.h"

using namespace vl;

namespace {

// Table1 with the alias "Orders" and its field CUST_NAME with the alias "Name"; Table2 plain.
class DictValuesTest : public ::testing::Test {
protected:
    DictValuesTest() {
        home.AddTable("Table1", {"CUST_NAME", "CITY"});
        home.AddTable("Table2", {"PRICE"});
        // With aliases set, the dictionary lists only the datasets it has entries for.
        home.Dictionary().FieldAliasList.SetValue("Table1", "Orders");
        // An empty alias still counts as an entry, so Table2 is listed under its own name.
        home.Dictionary().FieldAliasList.SetValue("Table2", "");
        home.Dictionary().FieldAliasList.SetValue(TvlDataDictionary::FieldKey("Table1", "CUST_NAME"), "Name");
        kinds = ValueKinds(home.Dictionary());
    }

    vl_test::DictionaryHome home;
    std::vector<std::string> kinds;
};

}  // namespace

TEST_F(DictValuesTest, KindsAreTheDatasetsThenTheSystemValues) {
    EXPECT_EQ(kinds, (std::vector<std::string>{"Orders", "Table2", "System variables"}));
    // Entries begin with [None], followed by the fields in table order, each under its alias where
    // it has one.
    EXPECT_EQ(ValueList(home.Dictionary(), kinds, 0), (std::vector<std::string>{"[None]", "Name", "CITY"}));
    const std::vector<std::string> system = ValueList(home.Dictionary(), kinds, 2);
    EXPECT_EQ(system.size(), 9u);
    EXPECT_EQ(system[5], "Line through#");
}

TEST_F(DictValuesTest, ChoicesStoreTheirValues) {
    struct Case {
        int kind;
        std::string entryText;
        int entry;
        std::string value;
    };
    // Each case gives kind, entry text, entry index and the expected stored value. Fields store
    // the real dataset and the quoted field name, not the aliases, and [None] stores an empty
    // value.
    const Case cases[] = {
        {2, "Line through#", 5, "LINETHROUGH#"}, {2, "Page#", 1, "PAGE#"},
        {2, "TotalPages", 8, "TOTALPAGES"},      {2, "[None]", 0, ""},
        {0, "Name", 1, "Table1.\"CUST_NAME\""},  {1, "PRICE", 1, "Table2.\"PRICE\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChosenValue(home.Dictionary(), kinds, c.kind, c.entryText, c.entry), c.value)
            << c.entryText;
}

TEST_F(DictValuesTest, StoredValuesSelectTheirEntriesOrShowAsExpressions) {
    struct Case {
        std::string value;
        TvlValueDisplay shown;
    };
    const Case cases[] = {
        {"Table1.\"CUST_NAME\"", {0, 1, "", false}},
        {"table1.CITY", {0, 2, "", false}},
        {"PAGE#", {2, 1, "", false}},
        {"date", {2, 2, "", false}},
        {"[Price] * 2", {-1, 0, "[Price] * 2", true}},
        // A dot that names no field is part of an expression, not an empty value.
        {"[Price] * 1.5", {-1, 0, "[Price] * 1.5", true}},
        {"Table1.\"GONE\"", {-1, 0, "Table1.\"GONE\"", true}},
        {"", {1, 0, "", false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShowVariableValue(home.Dictionary(), kinds, c.value, 1), c.shown) << c.value;
}
