/*
 * Tests of TvlVariables, a list of named Variant values whose names match regardless of case. The
 * list either keeps the order of addition or, once sorted, keeps names in case-insensitive order
 * and finds them by binary search. The tests cover misses, renaming, insertion, copying and bulk
 * setting under both rules, the last by comparing against one SetValue at a time.
 */
#include "engine/variables.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/exceptions.h"

namespace {

using rtl::Variant;
using vl::TvlVariables;

// Names in list order, so a test can compare the whole order at once.
std::vector<std::string> Names(const TvlVariables &list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list.NameAt(i));
    return names;
}

// Misses differ by access: a missing name reads as a null Variant, while an index outside
// 0..Count-1 reads as integer 0 with an empty name, and setting, renaming or deleting at such an
// index changes nothing.
TEST(TvlVariables, MissingNameReadsNullButIndexOutsideReadsZero) {
    TvlVariables list;
    list.SetValue("Total", 5);
    EXPECT_TRUE(list.GetValue("Missing").IsNull());
    EXPECT_EQ(list.IndexOfName("Missing"), -1);
    for (int index : {-1, 1, 100}) {
        EXPECT_EQ(list.ValueAt(index).VType(), Variant::Type::Integer) << index;
        EXPECT_EQ(list.ValueAt(index).AsInteger(), 0) << index;
        EXPECT_EQ(list.NameAt(index), "") << index;
        list.SetValueAt(index, 9);
        list.RenameAt(index, "Other");
        list.DeleteAt(index);
    }
    EXPECT_EQ(Names(list), std::vector<std::string>{"Total"});
    EXPECT_EQ(list.ValueAt(0).AsInteger(), 5);
}

// Setting a name again in another case replaces the value but keeps the spelling stored first,
// under both order rules.
TEST(TvlVariables, NamesDifferingInCaseAreOneEntryKeepingTheFirstSpelling) {
    for (bool sorted : {false, true}) {
        TvlVariables list;
        list.SetSorted(sorted);
        list.SetValue("Total", 1);
        list.SetValue("TOTAL", "second");
        EXPECT_EQ(Names(list), std::vector<std::string>{"Total"}) << sorted;
        EXPECT_EQ(list.GetValue("total").AsString(), "second") << sorted;
        EXPECT_EQ(list.IndexOfName("tOtAl"), 0) << sorted;
    }
}

TEST(TvlVariables, UnsortedListKeepsTheOrderOfAddition) {
    TvlVariables list;
    for (const char *name : {"Zeta", "alpha", "Mid"}) list.SetValue(name, name);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Zeta", "alpha", "Mid"}));
    EXPECT_EQ(list.IndexOfName("MID"), 2);
    list.DeleteAt(0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"alpha", "Mid"}));
    EXPECT_EQ(list.GetValue("mid").AsString(), "Mid");
}

// Sorting ignores case, giving a, b, C, D; adding a ahead of b and D moves D from index 1 to 2. A
// name that only starts like an entry (bb) is not found.
TEST(TvlVariables, SortedListPlacesEachAdditionAndFindsByBinarySearch) {
    TvlVariables list;
    list.SetSorted(true);
    list.SetValue("b", 2);
    list.SetValue("D", 4);
    EXPECT_EQ(list.IndexOfName("d"), 1);
    list.SetValue("a", 1);  // every later entry moves by one
    EXPECT_EQ(list.IndexOfName("d"), 2);
    list.SetValue("C", 3);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "C", "D"}));
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.IndexOfName(list.NameAt(i)), i);
    EXPECT_EQ(list.IndexOfName("bb"), -1);
    EXPECT_EQ(list.GetValue("c").AsInteger(), 3);
}

// Sorting a filled list reorders it at once. Assign replaces the copy's own entries with the
// source's in their current order but leaves the copy unsorted, so later additions are appended.
TEST(TvlVariables, SwitchingToSortedResortsAndAssignKeepsTheSourceOrder) {
    TvlVariables source;
    for (const char *name : {"pear", "Apple", "fig"}) source.SetValue(name, name);
    source.SetSorted(true);
    EXPECT_EQ(Names(source), (std::vector<std::string>{"Apple", "fig", "pear"}));

    TvlVariables copy;
    copy.SetValue("stale", 0);
    copy.Assign(source);
    EXPECT_FALSE(copy.Sorted());
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"Apple", "fig", "pear"}));
    copy.SetValue("banana", 1);  // unsorted: appended
    EXPECT_EQ(copy.NameAt(3), "banana");
    EXPECT_EQ(source.Count(), 3);
}

// A new name inserted at an index gets integer 0 there. An existing name, in any case, keeps its
// spelling, loses its value and moves to the index: Var1 goes from 1 to 0 and its text becomes 0.
TEST(TvlVariables, InsertAtResetsAnExistingEntryAndMovesIt) {
    TvlVariables list;
    list.SetValue(" Category", "");
    list.SetValue("Var1", "Table.Field");
    list.SetValue(" Next", "");
    list.InsertAt(2, "Var2");  // a new entry lands just before " Next"
    EXPECT_EQ(Names(list), (std::vector<std::string>{" Category", "Var1", "Var2", " Next"}));
    EXPECT_EQ(list.ValueAt(2).AsInteger(), 0);

    list.InsertAt(0, "var1");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Var1", " Category", "Var2", " Next"}));
    EXPECT_EQ(list.ValueAt(0).VType(), Variant::Type::Integer);
    EXPECT_EQ(list.ValueAt(0).AsInteger(), 0);
}

// Renaming to a name another entry holds throws EListError and leaves the list as it was. On a
// sorted list a rename moves the entry: One becomes Zero and goes after Two.
TEST(TvlVariables, RenameRefusesANameInUseAndKeepsASortedListInOrder) {
    TvlVariables list;
    list.SetValue("One", 1);
    list.SetValue("Two", 2);
    EXPECT_THROW(list.RenameAt(0, "TWO"), rtl::EListError);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"One", "Two"}));
    list.RenameAt(0, "ONE");  // its own name in another case is allowed
    EXPECT_EQ(list.NameAt(0), "ONE");

    list.SetSorted(true);
    list.RenameAt(0, "Zero");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Two", "Zero"}));
    EXPECT_EQ(list.GetValue("zero").AsInteger(), 1);
}

}  // namespace

// SetValues is SetValue of each pair in turn, into an empty list or one that already holds
// some of the names, in either order rule.
TEST(TvlVariables, SetValuesGivesWhatSetValueOneByOneGives) {
    // The pairs repeat names in other cases (TOTAL against Total, new and NEW) and give an empty
    // name twice, so SetValues must merge them as single calls would.
    const std::vector<std::pair<std::string, Variant>> pairs = {
        {"TOTAL", 3}, {"new", 4}, {"NEW", 5}, {"mid", 6}, {"", 7}, {"Zed", 8}, {"", 9}};
    for (bool sorted : {false, true}) {
        for (bool filled : {false, true}) {
            SCOPED_TRACE(std::to_string(sorted) + std::to_string(filled));
            TvlVariables expected;
            expected.SetSorted(sorted);
            if (filled) {
                expected.SetValue("Total", 1);
                expected.SetValue("Mid", 2);
            }
            // The copy is made before the expected values are set, so both start from the same
            // entries and the same order rule.
            TvlVariables list = expected;
            for (const auto &[name, value] : pairs) expected.SetValue(name, value);
            list.SetValues(pairs);
            // Values are compared by index, which only makes sense once the name orders match, so
            // a mismatch here stops this case.
            ASSERT_EQ(Names(list), Names(expected));
            for (int i = 0; i < list.Count(); ++i)
                EXPECT_EQ(list.ValueAt(i).AsInteger(), expected.ValueAt(i).AsInteger());
        }
    }
}
