/*
 * Tests how the data dictionary resolves names against the datasets of a registered form. It
 * covers field references through dataset and field aliases, variables through field references,
 * parser expressions and global values, and hidden-dataset patterns. It also covers the dataset,
 * field, band-source and category lists the dictionary fills. The fixture puts its own parser and
 * variables into the global pointers for each test and restores the previous ones in TearDown, so
 * expressions evaluated by the dictionary reach the parser whose OnGetValue a test sets. Field
 * lookups that succeed leave an entry in the dictionary's cache, which several tests count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/dataset.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/parser/parser.h"
#include "engine/variables.h"
#include "platform/data/mem_dataset.h"

namespace vl {
namespace {

// Copies the string list into a vector so that whole lists can be compared with EXPECT_EQ and
// printed on failure.
std::vector<std::string> Lines(const rtl::TStringList &list) {
    return {list.begin(), list.end()};
}

// The report's form with Table1 (CUST_NAME, PRICE; two records), Table2 and Tmp1, two band
// data sources, and a dictionary whose report lives on that form.
class DictionaryValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetName("ReportForm1");
        // TearDown forgets the form again, so the registration never outlives the fixture.
        rtl::Screen().RegisterForm(&form);
        table1 = AddTable("Table1");
        table1->AddField("CUST_NAME", rtl::TFieldType::ftString);
        table1->AddField("PRICE", rtl::TFieldType::ftInteger);
        // The records are Smith/7 then Jones/9; value tests read the first and, after Next, the
        // second.
        table1->AppendRecord({"Smith", 7});
        table1->AppendRecord({"Jones", 9});
        AddTable("Table2")->AddField("ID", rtl::TFieldType::ftInteger);
        // TmpOrders has no fields; it is the dataset that the "Tmp*" hidden pattern removes from
        // the dataset list.
        AddTable("TmpOrders");
        (new TvlUserDataset(&form))->SetName("Source1");
        (new TvlUserDataset(&form))->SetName("Source2");

        // The dictionary reaches datasets only through these callbacks. bandDataSet starts null,
        // so bare field names resolve to nothing until a test sets it.
        dictionary.OnGetHome = [this] { return &form; };
        dictionary.OnGetBandDataSet = [this] { return bandDataSet; };
        // The previous globals are saved before being replaced so that TearDown can put them back;
        // otherwise later code would use pointers to this fixture's destroyed members.
        oldParser = GlobalParser;
        oldVariables = GlobalVariables;
        GlobalParser = &parser;
        GlobalVariables = &globals;
    }
    void TearDown() override {
        GlobalParser = oldParser;
        GlobalVariables = oldVariables;
        rtl::Screen().Forget(&form);
    }

    rtl::TMemDataSet *AddTable(const std::string &name) {
        // Created with the form as owner, the table joins the form's components, where the
        // dictionary looks datasets up by name.
        auto *table = new rtl::TMemDataSet(&form);
        table->SetName(name);
        return table;
    }

    rtl::TComponent form;
    rtl::TMemDataSet *table1 = nullptr;
    rtl::TDataSet *bandDataSet = nullptr;
    TvlDataDictionary dictionary;
    TvlParser parser;
    TvlVariables globals;
    TvlParser *oldParser = nullptr;
    TvlVariables *oldVariables = nullptr;
};

TEST_F(DictionaryValuesTest, AliasedAndPlainFieldReferencesAreFoundAndCached) {
    dictionary.FieldAliasList.SetValue("Table1", "Customers");
    dictionary.FieldAliasList.SetValue("Table1.\"CUST_NAME\"", "Name");
    dictionary.FieldAliasList.SetValue("Table10.\"OTHER\"", "Price");

    EXPECT_TRUE(dictionary.IsVariable("Customers.Name"));
    EXPECT_TRUE(dictionary.IsVariable("Table1.CUST_NAME"));
    EXPECT_TRUE(dictionary.IsVariable("Customers.PRICE"));  // an entry of Table10 is no alias of Table1's
    EXPECT_FALSE(dictionary.IsVariable("Customers.Nothing"));
    EXPECT_FALSE(dictionary.IsVariable("CUST_NAME"));  // no band dataset to take it from
    // Only the three lookups that succeeded were cached; the two failures add nothing.
    EXPECT_EQ(dictionary.CacheCount(), 3);

    // The cache key is found without regard to case, and the item holds the real dataset and field
    // name rather than the aliases.
    const TvlCacheItem *item = dictionary.FindCacheItem("customers.name");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->DataSet(), table1);
    EXPECT_EQ(item->FieldName(), "CUST_NAME");
    ASSERT_FALSE(table1->Active());
    EXPECT_EQ(rtl::VarToStr(dictionary.GetValue("Customers.Name")), "Smith");  // opened on demand
    table1->Next();
    EXPECT_EQ(rtl::VarToStr(dictionary.GetValue("Customers.Name")), "Jones");

    // Once a band dataset is given, a bare field name resolves against it, also without regard to
    // case.
    bandDataSet = table1;
    EXPECT_TRUE(dictionary.IsVariable("cust_name"));
    dictionary.ClearCache();
    EXPECT_EQ(dictionary.CacheCount(), 0);
}

TEST_F(DictionaryValuesTest, VariableValuesComeFromFieldExpressionOrGlobals) {
    // A name with a leading blank is a category heading, not a variable.
    dictionary.VariableList.SetValue(" Orders", "");
    dictionary.VariableList.SetValue("Customer", "Table1.\"CUST_NAME\"");
    dictionary.VariableList.SetValue("Double", "[Price] * 2");
    dictionary.VariableList.SetValue("Ratio", "Price * 1.5");
    dictionary.VariableList.SetValue("Empty", "");
    dictionary.VariableList.SetValue("Shared", "1");
    globals.SetValue("Shared", "from script");
    int price = 3;
    int asked = 0;
    // The parser asks this callback for the value of an identifier; asked counts those calls.
    parser.OnGetValue = [&](const std::string &, rtl::Variant &value) {
        ++asked;
        value = price;
    };

    EXPECT_TRUE(dictionary.IsVariable("Customer"));
    EXPECT_TRUE(dictionary.IsVariable("Ratio"));  // a dotted expression is still a variable
    // Of the variables checked, only Customer's field reference entered the cache; an expression
    // such as Ratio is not cached.
    EXPECT_EQ(dictionary.CacheCount(), 1);
    EXPECT_EQ(rtl::VarToStr(dictionary.GetValue("Customer")), "Smith");

    // With price 3, [Price] * 2 gives 6.
    EXPECT_EQ(rtl::VarToInt(dictionary.GetValue("Double")), 6);
    price = 5;
    EXPECT_EQ(rtl::VarToInt(dictionary.GetValue("Double")), 10);  // evaluated on every call
    EXPECT_EQ(asked, 2);
    // Price still yields 5 here, so 5 * 1.5 gives 7.5.
    EXPECT_EQ(rtl::VarToDouble(dictionary.GetValue("Ratio")), 7.5);
    // A global of the same name wins over the dictionary's own "1".
    EXPECT_EQ(rtl::VarToStr(dictionary.GetValue("Shared")), "from script");
    // An empty expression gives an empty string, while an unknown name gives an empty variant.
    EXPECT_EQ(dictionary.GetValue("Empty"), rtl::Variant(""));
    EXPECT_TRUE(dictionary.GetValue("Unknown").IsEmpty());
}

TEST_F(DictionaryValuesTest, CachedItemOutlivingItsDatasetGivesNoValue) {
    auto *table = AddTable("Scratch");
    table->AddField("A", rtl::TFieldType::ftString);
    ASSERT_TRUE(dictionary.IsVariable("Scratch.A"));
    // Deleting the table clears the cached item's dataset pointer but leaves the item in the
    // cache. GetValue therefore finds the item and returns an empty variant without reading the
    // deleted table.
    delete table;
    ASSERT_NE(dictionary.FindCacheItem("Scratch.A"), nullptr);
    EXPECT_EQ(dictionary.FindCacheItem("Scratch.A")->DataSet(), nullptr);
    EXPECT_TRUE(dictionary.GetValue("Scratch.A").IsEmpty());
}

TEST_F(DictionaryValuesTest, FirstCachedItemOfANameStays) {
    dictionary.AddCacheItem("X", table1, "CUST_NAME");
    // Keys match without case, so "x" is the same name as "X" and the second add is ignored.
    dictionary.AddCacheItem("x", table1, "PRICE");
    EXPECT_EQ(dictionary.CacheCount(), 1);
    EXPECT_EQ(dictionary.FindCacheItem("X")->FieldName(), "CUST_NAME");
}

TEST_F(DictionaryValuesTest, HiddenEntriesMatchPrefixCaseSensitivelyAndWholeNamesWithoutCase) {
    dictionary.HiddenDatasetList.Add("Tmp*");
    dictionary.HiddenDatasetList.Add("Orders");
    const struct {
        const char *name;
        bool shown;
    } cases[] = {{"TmpOrders", false}, {"tmpOrders", true}, {"Tmp", false},  {"tmp", false},
                 {"ORDERS", false},    {"Orders2", true},   {"Table1", true}};
    // "Tmp*" hides TmpOrders and Tmp but not tmpOrders, since its prefix test keeps case; tmp is
    // still hidden because it matches the stem as a whole name without case. "Orders" has no star,
    // so it hides ORDERS but not Orders2.
    for (const auto &c : cases) EXPECT_EQ(dictionary.IsShown(c.name), c.shown) << c.name;
}

TEST_F(DictionaryValuesTest, DataSetListFollowsAliasesAndHiddenList) {
    rtl::TStringList list;
    list.Add("old");
    dictionary.HiddenDatasetList.Add("Tmp*");
    // The list is cleared first, so "old" is gone; TmpOrders is hidden, and Source1 and Source2
    // are not listed.
    dictionary.GetDataSetList(list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Table1", "Table2"}));

    // Once one dataset has an alias entry, only datasets with entries are listed, under their
    // aliases, so Table2 drops out.
    dictionary.FieldAliasList.SetValue("Table1", "Orders");
    dictionary.GetDataSetList(list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Orders"}));

    // An entry with an empty alias lists the dataset under its real name.
    dictionary.FieldAliasList.SetValue("Table2", "");
    dictionary.GetDataSetList(list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Orders", "Table2"}));

    // Without a home form there is nothing to list, and the list is still cleared.
    dictionary.OnGetHome = nullptr;
    dictionary.GetDataSetList(list);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(DictionaryValuesTest, FieldListHidesAndRenamesInDatasetOrder) {
    dictionary.FieldAliasList.SetValue("Table1", "Orders");
    dictionary.FieldAliasList.SetValue("Table1.CUST_NAME", "");  // the unquoted key works too
    dictionary.FieldAliasList.SetValue("Table1.\"PRICE\"", "Amount");
    rtl::TStringList list;
    // The dataset may be named by its alias. A field whose alias is empty is left out, unlike a
    // dataset with an empty alias.
    dictionary.GetFieldList("Orders", list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Amount"}));

    dictionary.FieldAliasList.SetValue("Table1.CUST_NAME", "Customer");
    // The real dataset name works as well, and fields keep the dataset's order, CUST_NAME before
    // PRICE.
    dictionary.GetFieldList("Table1", list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Customer", "Amount"}));
    // An unknown dataset clears the list rather than leaving the previous fields in it.
    dictionary.GetFieldList("Nothing", list);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(DictionaryValuesTest, BandDataSourceListFollowsItsAliases) {
    rtl::TStringList list;
    dictionary.GetBandDataSourceList(list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Source1", "Source2"}));
    // As with datasets, once one source has an alias, only aliased sources are listed.
    dictionary.BandSourceList.SetValue("Source2", "Lines");
    dictionary.GetBandDataSourceList(list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Lines"}));
}

TEST(DataDictionaryNamesTest, AliasLookUps) {
    TvlDataDictionary dictionary;
    dictionary.FieldAliasList.SetValue("Table1", "Orders");
    dictionary.FieldAliasList.SetValue("Table1.\"CUST_NAME\"", "Customer");
    dictionary.FieldAliasList.SetValue("Source1", "");
    dictionary.BandSourceList.SetValue("Source1", "Lines");

    EXPECT_EQ(dictionary.RealNameOf("orders"), "Table1");
    EXPECT_EQ(dictionary.RealNameOf("Unknown"), "Unknown");
    EXPECT_EQ(dictionary.RealNameOf(""), "");  // not the name of an entry without alias
    // A field entry's key gives back its field part, while a dataset entry's key is returned
    // whole.
    EXPECT_EQ(dictionary.RealFieldNameOf("CUSTOMER"), "CUST_NAME");
    EXPECT_EQ(dictionary.RealFieldNameOf("Orders"), "Table1");
    EXPECT_EQ(dictionary.RealDataSourceOf("lines"), "Source1");
    EXPECT_EQ(dictionary.AliasOf("Table1"), "Orders");
    // Source1's empty field alias does not hide its band-source alias.
    EXPECT_EQ(dictionary.AliasOf("Source1"), "Lines");
    EXPECT_EQ(dictionary.AliasOf("Other"), "Other");
    // The field part is quoted so that names with blanks or dots survive splitting.
    EXPECT_EQ(TvlDataDictionary::FieldKey("Table1", "Unit Price"), "Table1.\"Unit Price\"");
}

TEST(DataDictionaryNamesTest, SplitFieldReference) {
    const struct {
        const char *reference, *dataSet, *field;
    } cases[] = {
        {"Table1.NAME", "Table1", "NAME"},
        {"Table1.\"NAME\"", "Table1", "NAME"},
        {"Form1.Table1.\"Unit.Price\"", "Form1.Table1", "Unit.Price"},
        {"Table1.\"\"", "Table1", ""},
        {"NAME", "keep", "keep"},
        {"\"A.B\"", "keep", "keep"},
    };
    // The split is made at the last dot outside quotes, and the quotes are stripped. With no such
    // dot, both outputs are left as they were, which is why they start as "keep".
    for (const auto &c : cases) {
        std::string dataSet = "keep";
        std::string field = "keep";
        TvlDataDictionary::SplitFieldReference(c.reference, dataSet, field);
        EXPECT_EQ(dataSet, c.dataSet) << c.reference;
        EXPECT_EQ(field, c.field) << c.reference;
    }
}

TEST(DataDictionaryNamesTest, CategoriesAndTheirVariables) {
    TvlDataDictionary dictionary;
    for (const char *name : {" Orders", "Total", "Customer", " Empty", " Dates", "Today", "", "After"})
        dictionary.VariableList.SetValue(name, "");
    rtl::TStringList list;
    dictionary.GetCategoryList(list);
    // Headings are listed without their leading blank.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Orders", "Empty", "Dates"}));
    dictionary.GetCategoryVariables("orders", list);
    // A category's variables run from its heading to the next heading, and the heading is found
    // without regard to case.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Total", "Customer"}));
    dictionary.GetCategoryVariables("Empty", list);
    EXPECT_EQ(list.Count(), 0);
    dictionary.GetCategoryVariables("Dates", list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Today"}));  // an empty name ends it
    dictionary.GetCategoryVariables("Missing", list);
    EXPECT_EQ(list.Count(), 0);

    dictionary.Clear();
    EXPECT_EQ(dictionary.VariableList.Count(), 0);
}

}  // namespace
}  // namespace vl
