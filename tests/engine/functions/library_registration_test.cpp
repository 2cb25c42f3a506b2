/*
 * Checks the global registry of function libraries and the shared table of function descriptions.
 * Registration puts the standard library first and the database library second and ignores repeats
 * of a class already present. Removal by class name shifts later libraries down and drops their
 * descriptions. Calls go to the libraries in order, and the first that knows the name answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/functions/db_library.h"
#include "engine/functions/installed_functions.h"
#include "engine/functions/standard_libraries.h"
#include "engine/functions/std_library.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/registration.h"
#include "platform/exceptions.h"
#include "platform/strings.h"

namespace {

using vl::FunctionLibraries;
using vl::InstalledFunctions;

std::vector<std::string> Lines(const rtl::TStringList &list) {
    return {list.begin(), list.end()};
}

// A library that counts its calls and documents one name.
class CountingLibrary : public vl::TvlFunctionLibrary {
public:
    static constexpr const char *kClassName = "CountingLibrary";
    // A name's position in NameList is the index later passed to CallByIndex; its description
    // files it under "Math".
    CountingLibrary() {
        NameList().Add("TWICE");
        AddFunctionDesc("TWICE", "Math", "TWICE(<X>)/Doubles <X>.");
    }
    std::string ClassName() const override { return kClassName; }
    void CallByIndex(int index, const rtl::Variant &p1, const rtl::Variant &, const rtl::Variant &,
                     rtl::Variant &value) override {
        // The result encodes index and argument length, e.g. TWICE at index 0 with "ab" gives
        // 0*100 + 2 = 2.
        value = rtl::Variant(index * 100 + static_cast<int>(rtl::VarToStr(p1).size()));
    }
};

class LibraryRegistration : public ::testing::Test {
protected:
    void SetUp() override { vl::RegisterStandardLibraries(); }
    // Removing CountingLibrary first keeps a test that added it from leaking it into the next;
    // removing an absent class does nothing.
    void TearDown() override {
        vl::RemoveFunctionLibrary<CountingLibrary>();
        vl::UnregisterStandardLibraries();
    }
};

TEST_F(LibraryRegistration, StandardThenDatabaseLibraryOnceEach) {
    // A second RegisterStandardLibraries on top of SetUp, and a direct add of the standard class,
    // both leave the count at two.
    vl::RegisterStandardLibraries();
    vl::AddFunctionLibrary<vl::TvlStdFunctionLibrary>();
    ASSERT_EQ(FunctionLibraries.Count(), 2);
    EXPECT_EQ(FunctionLibraries[0]->ClassName(), "TvlStdFunctionLibrary");
    EXPECT_EQ(FunctionLibraries[1]->ClassName(), "TDatabaseFunctionLibrary");
    EXPECT_EQ(FunctionLibraries[0]->List().Count(), 21);
    // MESSAGEBOX sits at 11, and YearOf, in that mixed case, at 20, the last of 21 names.
    EXPECT_EQ(FunctionLibraries[0]->List().IndexOf("MESSAGEBOX"), 11);
    EXPECT_EQ(FunctionLibraries[0]->List().IndexOf("YearOf"), 20);
    EXPECT_EQ(FunctionLibraries[1]->List().IndexOf("FIELDISNULL"), 0);
}

TEST_F(LibraryRegistration, TryCallAnswersOnlyForItsNames) {
    vl::AddFunctionLibrary<CountingLibrary>();
    // Index 2 is CountingLibrary, after the two standard ones.
    vl::TvlFunctionLibrary &library = *FunctionLibraries[2];
    rtl::Variant value = rtl::Variant::MakeNull();
    EXPECT_FALSE(library.TryCall("FOO", rtl::Variant("x"), rtl::Variant(""), rtl::Variant(""), value));
    EXPECT_TRUE(value.IsNull());
    // Name lookup ignores case, so "twice" finds TWICE at index 0 and "abc" gives 0*100 + 3.
    EXPECT_TRUE(library.TryCall("twice", rtl::Variant("abc"), rtl::Variant(""), rtl::Variant(""), value));
    EXPECT_EQ(rtl::VarToInt(value), 3);

    // The first library that knows a name computes it; none knowing it leaves the value.
    value = rtl::Variant("0");
    EXPECT_TRUE(
        vl::CallLibraryFunction("TWICE", rtl::Variant("ab"), rtl::Variant(""), rtl::Variant(""), value));
    EXPECT_EQ(rtl::VarToInt(value), 2);
    value = rtl::Variant("0");
    EXPECT_FALSE(
        vl::CallLibraryFunction("FOO", rtl::Variant("1"), rtl::Variant(""), rtl::Variant(""), value));
    EXPECT_EQ(rtl::VarToStr(value), "0");
}

TEST_F(LibraryRegistration, RemovingALibraryClosesTheGapAndDropsItsDescriptions) {
    vl::AddFunctionLibrary<CountingLibrary>();
    // The 67 standard descriptions plus TWICE.
    ASSERT_EQ(InstalledFunctions->Count(), 68);
    vl::RemoveFunctionLibrary<vl::TvlStdFunctionLibrary>();
    ASSERT_EQ(FunctionLibraries.Count(), 2);
    EXPECT_EQ(FunctionLibraries[0]->ClassName(), "TDatabaseFunctionLibrary");
    EXPECT_EQ(FunctionLibraries[1]->ClassName(), "CountingLibrary");
    rtl::TStringList names;
    InstalledFunctions->GetFunctions("", names);
    // Only the names of the remaining libraries are listed.
    EXPECT_EQ(Lines(names), (std::vector<std::string>{"FIELDISNULL", "TWICE"}));
    vl::RemoveFunctionLibrary("NoSuchLibrary");  // nothing happens
    EXPECT_EQ(FunctionLibraries.Count(), 2);
}

TEST_F(LibraryRegistration, ASixtyFifthLibraryIsRefusedBeforeItIsMade) {
    std::vector<std::string> added;
    // Fills up to kMaxRegisteredRows, counting the two standard libraries already present.
    for (int i = FunctionLibraries.Count(); i < vl::kMaxRegisteredRows; ++i) {
        const std::string name = "Filler" + std::to_string(i);
        vl::AddFunctionLibrary(name, [] { return std::make_unique<CountingLibrary>(); });
        added.push_back(name);
    }
    bool made = false;
    EXPECT_THROW(vl::AddFunctionLibrary("OneTooMany",
                                        [&] {
                                            made = true;
                                            return std::make_unique<CountingLibrary>();
                                        }),
                 rtl::EInvalidOperation);
    // The limit is checked before the factory runs, so no library is built only to be thrown away.
    EXPECT_FALSE(made);
    // The fillers all report the class name CountingLibrary, so each removal takes the first.
    for (std::size_t i = 0; i < added.size(); ++i) vl::RemoveFunctionLibrary<CountingLibrary>();
    EXPECT_EQ(FunctionLibraries.Count(), 2);
}

TEST_F(LibraryRegistration, DescriptionsListEveryDocumentedName) {
    ASSERT_NE(InstalledFunctions, nullptr);
    rtl::TStringList names;
    names.Add("stale");
    // GetFunctions clears the list first, as the lost "stale" entry shows, then, given the
    // all-functions text, fills it with every documented name in ascending case-insensitive order.
    InstalledFunctions->GetFunctions(vl::LoadResourceText(vl::kAllFunctionsTextId), names);
    ASSERT_EQ(names.Count(), 67);
    for (int i = 1; i < names.Count(); ++i) EXPECT_LT(rtl::AnsiCompareText(names[i - 1], names[i]), 0);
    EXPECT_EQ(names.IndexOf("stale"), -1);
    for (const char *name : {"STRTODATE", "PAGE#", "REPORTLASTCHANGE", "DEC", "FIELDISNULL", "MESSAGEBOX"})
        EXPECT_GE(names.IndexOf(name), 0) << name;

    rtl::TStringList categories;
    InstalledFunctions->GetCategories(categories);
    EXPECT_EQ(Lines(categories),
              (std::vector<std::string>{"Aggregate", "Boolean", "Database", "Date and time", "Interpreter",
                                        "Math", "Other", "Report info", "String"}));

    // The category name matches regardless of case.
    InstalledFunctions->GetFunctions("math", names);
    EXPECT_EQ(Lines(names), (std::vector<std::string>{"FRAC", "INT", "MAXNUM", "MINNUM", "MOD", "ROUND"}));
    InstalledFunctions->GetFunctions("Aggregate", names);
    EXPECT_EQ(Lines(names), (std::vector<std::string>{"AVG", "COUNT", "MAX", "MIN", "SUM"}));

    // Descriptions are found by name regardless of case.
    EXPECT_EQ(
        InstalledFunctions->GetDescription("cury"),
        "CURY/Returns 'Y' position (in pixels) where current band will be shown. You can also assign value "
        "to CurY.");
    EXPECT_EQ(InstalledFunctions->GetDescription("SHOWBAND"),
              "SHOWBAND(<BandName>)/Shows band with name <BandName> given.");
    EXPECT_EQ(InstalledFunctions->GetDescription("NOSUCH"), "");
    // The table is indexed directly; the database library's entry, added last, sits at 66.
    EXPECT_EQ((*InstalledFunctions)[0].Name, "AVG");
    EXPECT_EQ((*InstalledFunctions)[23].Name, "IF");
    EXPECT_EQ((*InstalledFunctions)[66].Category, "Database");
}

TEST(InstalledFunctions, IgnoresDescriptionsWithoutCategoryAndSecondOnesOfAName) {
    vl::TvlInstalledFunctions functions;
    // An empty category drops the entry.
    functions.Add(nullptr, "A", "", "no category");
    functions.Add(nullptr, "B", "Cat", "first");
    // A repeated name keeps its first description.
    functions.Add(nullptr, "B", "Other", "second");
    // The duplicate check compares case, so "b" is kept as a separate entry at index 1.
    functions.Add(nullptr, "b", "Other", "another case is another name");
    ASSERT_EQ(functions.Count(), 2);
    EXPECT_EQ(functions.GetDescription("B"), "first");
    EXPECT_EQ(functions[1].Description, "another case is another name");
}

}  // namespace
