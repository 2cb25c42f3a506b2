/*
 * Tests of the engine's helper routines: finding components by dotted paths over registered forms
 * and data modules, turning field references into a dataset and a field name, reading field values
 * with their null rules, and text routines for numbers, quoting, list splitting, XML escaping and
 * platform version names. The component tests share a fixture that registers two forms and a data
 * module with the screen and gives each its own tables, so every path case runs against the same
 * tree. FindReportComponent also reads the global MasterReport, which its test sets and clears
 * itself.
 */
#include "engine/utils.h"

#include <gtest/gtest.h>

#include "engine/globals.h"
#include "engine/report/report.h"
#include "platform/data/mem_dataset.h"

namespace vl {
namespace {

// Builds an in-memory table owned by owner with two fields; one field name holds a space, so
// references to it must be quoted.
rtl::TMemDataSet *MakeTable(rtl::TComponent *owner, const std::string &name) {
    auto *table = new rtl::TMemDataSet(owner);
    table->SetName(name);
    table->AddField("Name", rtl::TFieldType::ftString);
    table->AddField("Unit Price", rtl::TFieldType::ftFloat);
    return table;
}

// The report's form Form1 with Table1, a second form Form2 with its own Table1 and a
// component Module1 holding Table2, and a data module DataModule1 with Table1.
class ComponentRegistryTest : public ::testing::Test {
protected:
    // Button1 is a component that is not a dataset, so the field-reference case Button1.Name shows
    // that a path landing on it yields no dataset.
    void SetUp() override {
        form1.SetName("Form1");
        form2.SetName("Form2");
        module.SetName("DataModule1");
        rtl::Screen().RegisterForm(&form1);
        rtl::Screen().RegisterForm(&form2);
        rtl::Screen().RegisterDataModule(&module);
        table1 = MakeTable(&form1, "Table1");
        form2Table = MakeTable(&form2, "Table1");
        auto *inner = new rtl::TComponent(&form2);
        inner->SetName("Module1");
        innerTable = MakeTable(inner, "Table2");
        moduleTable = MakeTable(&module, "Table1");
        (new rtl::TComponent(&form1))->SetName("Button1");
    }

    // The tables below are owned by these components and are not freed by the test itself.
    rtl::TComponent form1, form2, module;
    rtl::TMemDataSet *table1 = nullptr, *form2Table = nullptr, *innerTable = nullptr, *moduleTable = nullptr;
};

// A bare name is searched only among the given owner's components. A dotted prefix names a
// registered form or data module, matched regardless of case as form2.module1.TABLE2 shows, and
// then walks nested components. An unknown container, a broken middle link or a null owner each
// give null.
TEST_F(ComponentRegistryTest, FindComponentByPathSearchesOwnerOrNamedContainer) {
    EXPECT_EQ(FindComponentByPath(&form1, "Table1"), table1);
    EXPECT_EQ(FindComponentByPath(&form2, "Table1"), form2Table);
    EXPECT_EQ(FindComponentByPath(&form1, "Form2.Table1"), form2Table);
    EXPECT_EQ(FindComponentByPath(&form1, "form2.module1.TABLE2"), innerTable);
    EXPECT_EQ(FindComponentByPath(&form1, "DataModule1.Table1"), moduleTable);
    EXPECT_EQ(FindComponentByPath(&form1, "Table2"), nullptr);  // only the owner's own
    EXPECT_EQ(FindComponentByPath(&form1, "Form9.Table1"), nullptr);
    EXPECT_EQ(FindComponentByPath(&form1, "Form2.Nothing.Table2"), nullptr);
    EXPECT_EQ(FindComponentByPath(nullptr, "Table1"), nullptr);
}

// With no master report only a path through a registered container resolves; once MasterReport
// points at a report owned by Form1, a bare name is searched in Form1. It is put back to null
// because the report is freed with form1 after the test.
TEST_F(ComponentRegistryTest, FindReportComponentSearchesBesideTheMasterReport) {
    EXPECT_EQ(FindReportComponent("Table1"), nullptr);  // no master report: no home form
    EXPECT_EQ(FindReportComponent("Form2.Table1"), form2Table);
    auto *report = new TvlReport(&form1);
    MasterReport = report;
    EXPECT_EQ(FindReportComponent("Table1"), table1);
    EXPECT_EQ(FindReportComponent("DataModule1.Table1"), moduleTable);
    MasterReport = nullptr;
}

// Each case starts dataSet at defaultDataSet and fieldName at "stale". A bare name uses the
// default dataset, one dot names a dataset of form1, and two or three dots pass through a form,
// data module or nested component. An unresolved dataset part sets dataSet to null even over a
// default (Table9.Name), while a missing field only empties fieldName (Phone). Quotes are removed,
// and the field keeps the reference's spelling (Table1.name gives name).
TEST_F(ComponentRegistryTest, ResolveFieldReferenceWithZeroToThreeDots) {
    struct Case {
        std::string reference;
        rtl::TDataSet *defaultDataSet;
        rtl::TDataSet *dataSet;
        std::string fieldName;
    };
    const std::vector<Case> cases = {
        {"Name", table1, table1, "Name"},
        {"\"Unit Price\"", table1, table1, "Unit Price"},
        {"Name", nullptr, nullptr, ""},
        {"Phone", table1, table1, ""},
        {"Table1.name", nullptr, table1, "name"},
        {"Table1.\"Unit Price\"", nullptr, table1, "Unit Price"},
        {"Table1.Phone", nullptr, table1, ""},
        {"Table9.Name", table1, nullptr, ""},
        {"Button1.Name", nullptr, nullptr, ""},
        {"Form2.Table1.Name", nullptr, form2Table, "Name"},
        {"DataModule1.Table1.Name", nullptr, moduleTable, "Name"},
        {"Form2.Module1.Table2.\"Unit Price\"", nullptr, innerTable, "Unit Price"},
        {"Form2.Module1.Table9.Name", nullptr, nullptr, ""},
        {"A.B.C.D.Name", nullptr, nullptr, ""},
    };
    for (const Case &c : cases) {
        rtl::TDataSet *dataSet = c.defaultDataSet;
        std::string fieldName = "stale";
        ResolveFieldReference(&form1, c.reference, dataSet, fieldName);
        EXPECT_EQ(dataSet, c.dataSet) << c.reference;
        EXPECT_EQ(fieldName, c.fieldName) << c.reference;
    }
}

// The list's earlier item "old" is cleared. The owner's datasets keep their bare name, a data
// module's get its name as prefix, and nothing of Form2 appears in this result.
TEST_F(ComponentRegistryTest, CollectComponentsNamesOtherContainersWithTheirName) {
    rtl::TStringList list;
    list.Add("old");
    CollectComponents<rtl::TDataSet>(&form1, list, form2Table);
    std::vector<std::string> names(list.begin(), list.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Table1", "DataModule1.Table1"}));
}

// Name is null and Unit Price is 2.5 in the one appended record. A reference whose dataset cannot
// be found (a bare name without default, or Table9) reads as null, but a found dataset with an
// unknown field throws EDatabaseError naming both.
TEST_F(ComponentRegistryTest, FieldIsNullFollowsTheReference) {
    table1->AppendRecord({rtl::Variant::MakeNull(), 2.5});
    EXPECT_TRUE(FieldIsNull(&form1, "Table1.Name", nullptr));  // opens the dataset
    EXPECT_FALSE(FieldIsNull(&form1, "\"Unit Price\"", table1));
    EXPECT_TRUE(FieldIsNull(&form1, "Name", nullptr));
    EXPECT_TRUE(FieldIsNull(&form1, "Table9.Name", nullptr));
    try {
        FieldIsNull(&form1, "Table1.Phone", nullptr);
        FAIL() << "no error";
    } catch (const rtl::EDatabaseError &e) {
        EXPECT_STREQ(e.what(), "Table1: Field 'Phone' not found");
    }
}

// Nulls read as their type's empty value: an empty string, false, and integer 0 for a float field.
// FieldValue reopens a closed dataset before reading.
TEST(FieldValueTest, NullsBecomeTheFieldTypesEmptyValue) {
    rtl::TMemDataSet table;
    table.AddField("S", rtl::TFieldType::ftString);
    table.AddField("B", rtl::TFieldType::ftBoolean);
    table.AddField("F", rtl::TFieldType::ftFloat);
    table.AddField("L", rtl::TFieldType::ftLargeint);
    table.AppendRecord({});
    table.AppendRecord({"x", true, 1.5, 12});
    table.Open();
    rtl::TField &s = table.FieldByName("S");
    table.Close();
    rtl::Variant value;
    FieldValue(s, value);  // opens the dataset again
    ASSERT_TRUE(table.Active());
    EXPECT_EQ(value.VType(), rtl::Variant::Type::String);
    EXPECT_EQ(value.AsString(), "");
    FieldValue(table.FieldByName("B"), value);
    EXPECT_EQ(value.VType(), rtl::Variant::Type::Boolean);
    EXPECT_FALSE(value.AsBoolean());
    FieldValue(table.FieldByName("F"), value);
    EXPECT_EQ(value.VType(), rtl::Variant::Type::Integer);
    EXPECT_EQ(value.AsInteger(), 0);

    // On the second record the values are not null: a large integer comes back as text, and once
    // an OnGetText handler is set, its text replaces the float value.
    table.Next();
    FieldValue(table.FieldByName("L"), value);  // large integers give their text
    EXPECT_EQ(value.VType(), rtl::Variant::Type::String);
    EXPECT_EQ(value.AsString(), "12");
    table.FieldByName("F").OnGetText = [](const rtl::TField &, std::string &text, bool) {
        text = "one and a half";
    };
    FieldValue(table.FieldByName("F"), value);
    EXPECT_EQ(value.AsString(), "one and a half");
    FieldValue(table.FieldByName("B"), value);
    EXPECT_TRUE(value.AsBoolean());
}

// Either separator and surrounding spaces are accepted under both the comma and the point
// settings, so the result does not depend on DecimalSeparator; a text holding both separators is
// rejected.
TEST(TextRoutinesTest, TextToFloatTakesEitherSeparator) {
    rtl::FormatSettings comma;
    comma.DecimalSeparator = ',';
    rtl::FormatSettings point;
    for (const rtl::FormatSettings *fs : {&comma, &point}) {
        EXPECT_DOUBLE_EQ(TextToFloat(" 3,5 ", *fs), 3.5);
        EXPECT_DOUBLE_EQ(TextToFloat("3.5", *fs), 3.5);
        EXPECT_DOUBLE_EQ(TextToFloat("-12", *fs), -12.0);
        EXPECT_THROW(TextToFloat("abc", *fs), rtl::EConvertError);
        EXPECT_THROW(TextToFloat("1.000,5", *fs), rtl::EConvertError);
    }
}

// Quotes are stripped only from a text that starts and ends with one and has something between; an
// empty quoted pair and a lone leading quote come back unchanged.
TEST(TextRoutinesTest, Unquote) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\"Unit Price\"", "Unit Price"},
        {"\"\"", "\"\""},
        {"\"a\"", "a"},
        {"\"a", "\"a"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto &[text, expected] : cases) EXPECT_EQ(Unquote(text), expected) << text;
}

// Any earlier items are cleared. An empty text gives no items and a lone separator one empty item,
// while a separator at the end adds nothing.
TEST(TextRoutinesTest, SplitListKeepsEmptyItemsButNotATrailingOne) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"a;;b", {"a", "", "b"}}, {"a;", {"a"}},          {"", {}}, {";", {""}},
        {"one", {"one"}},         {";;x", {"", "", "x"}},
    };
    for (const auto &[text, expected] : cases) {
        rtl::TStringList list;
        list.Add("old");
        SplitList(text, list);
        EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), expected) << text;
    }
    // Positions count from 1: in ab;cd; position 3 is the first separator, so the item is empty
    // and the position moves to 4; the next call reads cd and moves past its separator to 7, one
    // past the end.
    int position = 3;
    std::string item;
    NextListItem("ab;cd;", position, item);
    EXPECT_EQ(item, "");
    EXPECT_EQ(position, 4);
    NextListItem("ab;cd;", position, item);
    EXPECT_EQ(item, "cd");
    EXPECT_EQ(position, 7);
}

// Angle brackets, double quotes, ampersand, CR and LF become decimal character references; the
// apostrophe and bytes above 127 are left as they are.
TEST(TextRoutinesTest, EscapeXmlTextUsesNumericReferences) {
    EXPECT_EQ(EscapeXmlText("a<b"), "a&#60;b");
    EXPECT_EQ(EscapeXmlText("\"x\" & y>\r\n'"), "&#34;x&#34; &#38; y&#62;&#13;&#10;'");
    EXPECT_EQ(EscapeXmlText("plain \xC3\xA9"), "plain \xC3\xA9");
}

// Each case starts text at "keep". Windows95 gives 95 for 4.0 and 4.9 but 98 for 4.10 and 5.0,
// while the platform None leaves the text unchanged.
TEST(TextRoutinesTest, WindowsVersionText) {
    struct Case {
        WindowsPlatform platform;
        int major, minor;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {WindowsPlatform::Win32s, 3, 1, "32s"},   {WindowsPlatform::Windows95, 4, 0, "95"},
        {WindowsPlatform::Windows95, 4, 9, "95"}, {WindowsPlatform::Windows95, 4, 10, "98"},
        {WindowsPlatform::Windows95, 5, 0, "98"}, {WindowsPlatform::NT, 5, 1, "NT"},
        {WindowsPlatform::None, 5, 1, "keep"},
    };
    for (const Case &c : cases) {
        std::string text = "keep";
        WindowsVersionText(text, c.platform, c.major, c.minor);
        EXPECT_EQ(text, c.expected);
    }
}

}  // namespace
}  // namespace vl
