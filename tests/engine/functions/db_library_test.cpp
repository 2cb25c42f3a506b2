/*
 * Tests FIELDISNULL of the database library. A "Dataset.Field" reference is resolved among the
 * components of the report's field home, and a plain field name only through the report's default
 * dataset.
 */
#include "engine/functions/function_hosts.h"
#include "engine/registration.h"
#include "fake_function_hosts.h"
#include "library_fixture.h"
#include "platform/component.h"
#include "platform/data/mem_dataset.h"
#include "platform/exceptions.h"

namespace {

// A report on a form with the dataset Table1; plain field names go to the default dataset.
class DatabaseLibrary : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        table = new rtl::TMemDataSet(&form);
        table->SetName("Table1");
        table->AddField("Name", rtl::TFieldType::ftString);
        table->AddField("Price", rtl::TFieldType::ftFloat);
        // The one record has Null in Name and 2.5 in Price, so the two fields give opposite
        // answers.
        table->AppendRecord({rtl::Variant::MakeNull(), 2.5});
        report.scanMode = false;
        // Dataset names such as "Table1" are looked up under this component.
        report.home = &form;
        vl::SetFunctionReport(&report);
    }
    void TearDown() override {
        vl::SetFunctionReport(nullptr);
        LibraryFixture::TearDown();
    }

    rtl::TComponent form;
    rtl::TMemDataSet *table = nullptr;
    FakeReport report;
};

TEST_F(DatabaseLibrary, FieldIsNullFollowsTheReference) {
    values["FIELD"] = rtl::Variant("Table1.Price");
    const struct {
        const char *expression;
        const char *printed;
    } cases[] = {
        {"FIELDISNULL('Table1.Name')", "True"},   {"FIELDISNULL('Table1.Price')", "False"},
        {"FIELDISNULL([Field])", "False"},       // the argument is evaluated
        {"FIELDISNULL('Table9.Name')", "True"},  // no such dataset
        {"FIELDISNULL('Price')", "True"},        // no default dataset
        {"fieldisnull('Table1.Price')", "False"},
    };
    // An unresolved dataset, or a plain name with no default dataset, reports True rather than
    // raising.
    for (const auto &c : cases) EXPECT_EQ(Print(c.expression), c.printed) << c.expression;
    // Once a default dataset is set, names without a dataset prefix resolve against it.
    report.defaultDataSet = table;
    EXPECT_EQ(Print("FIELDISNULL('Price')"), "False");
    EXPECT_EQ(Print("FIELDISNULL('Name')"), "True");
}

// Unlike an unknown dataset, a known dataset lacking the field raises; the message names both
// dataset and field.
TEST_F(DatabaseLibrary, AFieldTheDatasetLacksRaisesItsError) {
    try {
        Print("FIELDISNULL('Table1.Phone')");
        FAIL() << "no error";
    } catch (const rtl::EDatabaseError &e) {
        EXPECT_STREQ(e.what(), "Table1: Field 'Phone' not found");
    }
}

TEST_F(DatabaseLibrary, OtherNumbersLeaveTheIntegerZero) {
    // Index 1 is the database library, registered after the standard one; index 5 is outside its
    // names, yet the call still overwrites "x" with the integer 0.
    vl::TvlFunctionLibrary &library = *vl::FunctionLibraries[1];
    rtl::Variant value("x");
    library.CallByIndex(5, rtl::Variant(""), rtl::Variant(""), rtl::Variant(""), value);
    EXPECT_EQ(value.VType(), rtl::Variant::Type::Integer);
    EXPECT_EQ(rtl::VarToInt(value), 0);
}

}  // namespace
