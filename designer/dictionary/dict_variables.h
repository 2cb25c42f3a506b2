#pragma once

#include <string>
#include <vector>

#include "engine/variables.h"
#include "platform/string_list.h"

// The variables of the data dictionary as the dictionary dialog edits them: categories (entries
// whose name begins with one blank) and the variables that follow each, in a copy of the
// report's list. The tree the dialog shows is made from the copy after every operation, so the
// two cannot drift apart.
namespace vl {

struct TvlVarCategoryNode {
    std::string Name;  // without its leading blank
    std::vector<std::string> Variables;
};

// A node of the variables tree: a category, or variable `Variable` of it; Category -1 is none.
struct TvlVarNodeRef {
    int Category = -1;
    int Variable = -1;
    bool IsCategory() const { return Category >= 0 && Variable < 0; }
    bool IsVariable() const { return Category >= 0 && Variable >= 0; }
    bool operator==(const TvlVarNodeRef &) const = default;
};

// What a key pressed in the variables tree does.
enum class TvlVarTreeKeyAction { None, NewVariable, NewCategory, Delete, Edit, Cancel };

class TvlDictVariables {
public:
    explicit TvlDictVariables(TvlVariables &copy) : copy_(copy) {}

    // Categories with their variables, in list order; variables before the first category
    // get no node. No categories is the empty state, shown as one "[None]" node.
    std::vector<TvlVarCategoryNode> Tree() const;
    bool EmptyState() const { return Tree().empty(); }

    // "Category" and "Variable" with the smallest free number, counting on past any taken.
    std::string UniqueCategoryName() const;
    std::string UniqueVariableName() const;

    // Appends an empty category and gives its node.
    TvlVarNodeRef NewCategory();
    // An empty variable at the end of the node's category (the node's own for a variable);
    // in the empty state or without a node, a new category instead.
    TvlVarNodeRef NewVariable(TvlVarNodeRef at);
    // False (and nothing changes) when another entry has the new name already; an unchanged
    // name, or one differing only in case, is taken.
    bool Rename(TvlVarNodeRef node, const std::string &newText);
    // A category goes with its variables. Gives the node to select next (none when empty).
    TvlVarNodeRef Delete(TvlVarNodeRef node);

    // The entry name of a node (" Name" for a category) and its value as text.
    std::string EntryName(TvlVarNodeRef node) const;
    std::string ValueText(TvlVarNodeRef node) const;
    void SetValue(TvlVarNodeRef node, const std::string &value);
    TvlVarNodeRef Find(const std::string &entryName) const;

private:
    int EntryIndex(TvlVarNodeRef node) const;

    TvlVariables &copy_;
};

// Key handling of the variables tree: Insert makes a variable (a category with Ctrl, without
// a node or in the empty state); Delete and Escape act only while no text is edited.
TvlVarTreeKeyAction VarTreeKeyAction(int key, bool ctrl, bool hasNode, bool emptyState, bool editing);

// The "Variables list" text: one line per entry, a category's name without its blank, a
// variable's name with one blank in front.
std::vector<std::string> VariablesToLines(const TvlVariables &list);
// Reads the lines back into the list: blank lines are skipped; a line beginning with a blank
// is a variable (one blank removed), any other a category; names keep their old values, new
// ones are empty, and a repeated name keeps its first place.
void LinesToVariables(const std::vector<std::string> &lines, TvlVariables &list);

}  // namespace vl
