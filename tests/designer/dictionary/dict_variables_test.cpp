/*
 * Checks the variables model, which edits a copied list where a name with a leading blank is a
 * category and the names after it are its variables. It also checks the tree's key mapping and the
 * text form used by the list editor. Nodes are addressed by TvlVarNodeRef pairs of category index
 * and variable index, with -1 standing for the category itself. Each result is checked by reading
 * the list back.
 */
#include <gtest/gtest.h>

#include <Qt>

#include "designer/dictionary/dict_variables.h"
#include "tests/designer/dictionary/dict_test_support.h"

using namespace vl;
using vl_test::Entries;
using vl_test::EntryNames;

namespace {

// Entries keep the order given, which is the order the model reads as the tree.
TvlVariables List(const std::vector<std::pair<std::string, rtl::Variant>> &entries) {
    TvlVariables list;
    for (const auto &[name, value] : entries) list.SetValue(name, value);
    return list;
}

}  // namespace

TEST(DictVariables, EmptyStateMakesACategoryForNewVariableAndInsert) {
    // A variable with no category before it forms no node, so the model is in the empty state.
    TvlVariables copy = List({{"Orphan", "x"}});
    TvlDictVariables model(copy);
    EXPECT_TRUE(model.EmptyState());
    // The arguments are the key, Ctrl, whether a node is current, the empty state, and whether a
    // name is being edited.
    EXPECT_EQ(VarTreeKeyAction(Qt::Key_Insert, false, true, true, false), TvlVarTreeKeyAction::NewCategory);
    // In the empty state NewVariable makes a category instead, appended after the orphan.
    const TvlVarNodeRef node = model.NewVariable({});
    EXPECT_TRUE(node.IsCategory());
    EXPECT_EQ(EntryNames(copy), (std::vector<std::string>{"Orphan", " Category1"}));
    EXPECT_FALSE(model.EmptyState());
}

TEST(DictVariables, InsertAddsAnEmptyVariableAtTheEndOfItsCategory) {
    TvlVariables copy = List({{" Cat", ""}, {"Variable1", "a"}, {" Next", ""}, {"Other", "b"}});
    TvlDictVariables model(copy);
    EXPECT_EQ(VarTreeKeyAction(Qt::Key_Insert, false, true, false, false), TvlVarTreeKeyAction::NewVariable);
    EXPECT_EQ(VarTreeKeyAction(Qt::Key_Insert, true, true, false, false), TvlVarTreeKeyAction::NewCategory);

    // Variable1 is taken, so the new one is Variable2, placed right after the current variable and
    // before the next category.
    const TvlVarNodeRef added = model.NewVariable({0, 0});
    EXPECT_EQ(added, (TvlVarNodeRef{0, 1}));
    // Inserted before the next category, it starts empty like one appended at the end.
    const TvlVarNodeRef last = model.NewVariable({1, -1});
    EXPECT_EQ(last, (TvlVarNodeRef{1, 1}));
    EXPECT_EQ(Entries(copy), (std::vector<std::string>{" Cat=", "Variable1=a",
                                                       "Variable2=", " Next=", "Other=b", "Variable3="}));
    // The new category is appended after the last variable.
    model.NewCategory();
    EXPECT_EQ(copy.NameAt(copy.Count() - 1), " Category1");
}

TEST(DictVariables, UniqueNamesCountPastAThousand) {
    TvlVariables copy;
    // Names up to 1000 are taken for both kinds, so the counter has to run past them.
    for (int n = 1; n <= 1000; ++n) {
        copy.SetValue(" Category" + std::to_string(n), "");
        copy.SetValue("Variable" + std::to_string(n), "");
    }
    TvlDictVariables model(copy);
    EXPECT_EQ(model.UniqueCategoryName(), "Category1001");
    EXPECT_EQ(model.UniqueVariableName(), "Variable1001");
}

TEST(DictVariables, RenameRefusesAnExistingName) {
    TvlVariables copy = List({{" Cat", ""}, {"A", "1"}, {"B", "2"}, {" Dog", ""}});
    TvlDictVariables model(copy);
    // Names compare without case, so b clashes with B, and DOG clashes with the category Dog,
    // whose blank does not count.
    EXPECT_FALSE(model.Rename({0, 0}, "b"));
    EXPECT_FALSE(model.Rename({0, -1}, "DOG"));
    // A node may take its own name in another case.
    EXPECT_TRUE(model.Rename({0, 0}, "a"));
    EXPECT_TRUE(model.Rename({0, -1}, "Cats"));
    EXPECT_EQ(Entries(copy), (std::vector<std::string>{" Cats=", "a=1", "B=2", " Dog="}));
}

TEST(DictVariables, DeletingACategoryTakesItsVariablesAndTheLastNodeLeavesTheEmptyState) {
    TvlVariables copy = List({{" Cat", ""}, {"A", "1"}, {"B", "2"}, {" Dog", ""}, {"C", "3"}});
    TvlDictVariables model(copy);
    // Deleting a category removes its variables too; the returned ref {0, -1} is now Dog, the next
    // category.
    EXPECT_EQ(model.Delete({0, -1}), (TvlVarNodeRef{0, -1}));
    EXPECT_EQ(EntryNames(copy), (std::vector<std::string>{" Dog", "C"}));
    // Deleting C, the only variable, returns its category.
    EXPECT_EQ(model.Delete({0, 0}), (TvlVarNodeRef{0, -1}));
    // Deleting the last node returns an empty ref and restores the empty state.
    EXPECT_EQ(model.Delete({0, -1}), TvlVarNodeRef{});
    EXPECT_TRUE(model.EmptyState());
}

TEST(DictVariables, KeysOfTheTree) {
    struct Case {
        int key;
        bool ctrl, hasNode, empty, editing;
        TvlVarTreeKeyAction action;
    };
    const Case cases[] = {
        {Qt::Key_Insert, false, false, false, false, TvlVarTreeKeyAction::NewCategory},
        {Qt::Key_Delete, false, true, false, false, TvlVarTreeKeyAction::Delete},
        {Qt::Key_Delete, false, true, false, true, TvlVarTreeKeyAction::None},
        {Qt::Key_Delete, false, true, true, false, TvlVarTreeKeyAction::None},
        {Qt::Key_Return, false, true, false, false, TvlVarTreeKeyAction::Edit},
        {Qt::Key_Escape, false, true, false, false, TvlVarTreeKeyAction::Cancel},
        {Qt::Key_Escape, false, true, false, true, TvlVarTreeKeyAction::None},
        {Qt::Key_A, false, true, false, false, TvlVarTreeKeyAction::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VarTreeKeyAction(c.key, c.ctrl, c.hasNode, c.empty, c.editing), c.action) << c.key;
}

TEST(DictVariables, TheListTextReadsBackWithOneBlankRemoved) {
    TvlVariables list = List({{" Cat", ""}, {"A", "[Price]"}});
    // Categories lose their blank and variables gain one.
    EXPECT_EQ(VariablesToLines(list), (std::vector<std::string>{"Cat", " A"}));
    // A line without a leading blank gains one and becomes a category; otherwise one blank is
    // removed, so "  B" also ends as the category B. Blank lines and the repeated A are dropped,
    // and A keeps its value.
    LinesToVariables({"Cat", " A", "  B", "", "   ", " A", "New"}, list);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{" Cat=", "A=[Price]", " B=", " New="}));
}
