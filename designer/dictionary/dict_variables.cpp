/*
 * Keeps the dialog's variables tree as a view computed from a flat list of entries, where a name
 * starting with one blank is a category and each later plain name belongs to it. Every edit goes
 * straight to the list through copy_. Nodes are found again by walking the list with the same
 * counting Tree uses, so a TvlVarNodeRef only holds until the next change. Key handling and the
 * conversion to and from the "Variables list" text sit beside the class and share the blank rule.
 */
#include "designer/dictionary/dict_variables.h"

#include <Qt>

#include "platform/strings.h"
#include "platform/variant.h"

namespace vl {

namespace {

// Exactly one leading blank decides a category; an empty name is not a category.
bool IsCategoryEntry(const std::string &name) {
    return !name.empty() && name[0] == ' ';
}

}  // namespace

// Entries before the first category are dropped, since there is no node to hold them yet; "a", "
// A", "x" yields one node A holding x.
std::vector<TvlVarCategoryNode> TvlDictVariables::Tree() const {
    std::vector<TvlVarCategoryNode> tree;
    for (int i = 0; i < copy_.Count(); ++i) {
        const std::string name = copy_.NameAt(i);
        if (IsCategoryEntry(name)) {
            tree.push_back({name.substr(1), {}});
        } else if (!tree.empty()) {
            tree.back().Variables.push_back(name);
        }
    }
    return tree;
}

std::string TvlDictVariables::UniqueCategoryName() const {
    // Counting stops only at a free number: a fixed upper bound would hand out a taken name
    // and give two nodes one entry.
    for (int n = 1;; ++n) {
        const std::string name = "Category" + std::to_string(n);
        // The taken check uses the entry form with the blank, so a variable called "Category1"
        // does not block this category name.
        if (copy_.IndexOfName(" " + name) < 0) return name;
    }
}

std::string TvlDictVariables::UniqueVariableName() const {
    for (int n = 1;; ++n) {
        const std::string name = "Variable" + std::to_string(n);
        if (copy_.IndexOfName(name) < 0) return name;
    }
}

TvlVarNodeRef TvlDictVariables::NewCategory() {
    const std::string name = UniqueCategoryName();
    copy_.SetValue(" " + name, rtl::Variant(std::string()));
    return Find(" " + name);
}

TvlVarNodeRef TvlDictVariables::NewVariable(TvlVarNodeRef at) {
    // Without a selected category (Category -1) there is no place for a variable, so a category is
    // made instead.
    if (at.Category < 0 || EmptyState()) return NewCategory();
    const std::string name = UniqueVariableName();
    // next starts past the category's entry and walks over its variables to the following category
    // or the list end; with " A", "x", " B" and category 0 it stops at 2, the place of " B".
    int next = EntryIndex({at.Category, -1}) + 1;
    while (next < copy_.Count() && !IsCategoryEntry(copy_.NameAt(next))) ++next;
    copy_.SetValue(name, rtl::Variant(std::string()));
    if (next < copy_.Count()) {
        // InsertAt gives the entry the integer 0; a new variable starts empty wherever it goes.
        copy_.InsertAt(next, name);
        copy_.SetValueAt(next, rtl::Variant(std::string()));
    }
    return Find(name);
}

bool TvlDictVariables::Rename(TvlVarNodeRef node, const std::string &newText) {
    const int index = EntryIndex(node);
    if (index < 0) return false;
    const std::string oldName = copy_.NameAt(index);
    // The name is compared in entry form, blank included, so a category and a variable with the
    // same text do not clash.
    const std::string newName = node.IsCategory() ? " " + newText : newText;
    // Text of blanks only is refused, and the entry keeps its name.
    if (rtl::Trim(newText).empty()) return false;
    // The clash test is skipped when SameText matches the old name, so an entry never clashes with
    // itself.
    if (!rtl::SameText(oldName, newName) && copy_.IndexOfName(newName) >= 0) return false;
    copy_.RenameAt(index, newName);
    return true;
}

TvlVarNodeRef TvlDictVariables::Delete(TvlVarNodeRef node) {
    const int index = EntryIndex(node);
    if (index < 0) return {};
    copy_.DeleteAt(index);
    if (node.IsCategory()) {
        while (index < copy_.Count() && !IsCategoryEntry(copy_.NameAt(index))) copy_.DeleteAt(index);
    }
    const std::vector<TvlVarCategoryNode> tree = Tree();
    if (tree.empty()) return {};
    // Deleting a variable leaves the category indexes as they were, so tree[node.Category] exists.
    // Deleting variable 2 of 3 selects min(2, 1) = 1, and deleting the only one selects its
    // category.
    if (node.IsVariable()) {
        const int count = static_cast<int>(tree[node.Category].Variables.size());
        if (count == 0) return {node.Category, -1};
        return {node.Category, std::min(node.Variable, count - 1)};
    }
    // A deleted category selects the one that moved into its place, or the last; deleting category
    // 2 of 0..2 selects 1.
    return {std::min(node.Category, static_cast<int>(tree.size()) - 1), -1};
}

std::string TvlDictVariables::EntryName(TvlVarNodeRef node) const {
    return copy_.NameAt(EntryIndex(node));
}

std::string TvlDictVariables::ValueText(TvlVarNodeRef node) const {
    const int index = EntryIndex(node);
    // A node with no entry gives empty text.
    return index >= 0 ? rtl::VarToStr(copy_.ValueAt(index)) : std::string();
}

void TvlDictVariables::SetValue(TvlVarNodeRef node, const std::string &value) {
    copy_.SetValueAt(EntryIndex(node), rtl::Variant(value));
}

TvlVarNodeRef TvlDictVariables::Find(const std::string &entryName) const {
    TvlVarNodeRef ref;
    for (int i = 0; i < copy_.Count(); ++i) {
        const std::string name = copy_.NameAt(i);
        if (IsCategoryEntry(name)) {
            // Each category starts a new ref with Variable -1, and each variable after it counts
            // up from there, giving 0, 1, ...; entries before any category are skipped and are
            // never found.
            ref = {ref.Category + 1, -1};
        } else if (ref.Category >= 0) {
            ++ref.Variable;
        } else {
            continue;
        }
        if (rtl::SameText(name, entryName)) return ref;
    }
    return {};
}

// Uses the same counting as Find; gives -1 at once for Category -1 and for a node past the list.
int TvlDictVariables::EntryIndex(TvlVarNodeRef node) const {
    if (node.Category < 0) return -1;
    TvlVarNodeRef ref;
    for (int i = 0; i < copy_.Count(); ++i) {
        if (IsCategoryEntry(copy_.NameAt(i))) {
            ref = {ref.Category + 1, -1};
        } else if (ref.Category >= 0) {
            ++ref.Variable;
        } else {
            continue;
        }
        if (ref == node) return i;
    }
    return -1;
}

TvlVarTreeKeyAction VarTreeKeyAction(int key, bool ctrl, bool hasNode, bool emptyState, bool editing) {
    switch (key) {
        case Qt::Key_Insert:
            // Insert makes a variable only without Ctrl, with a node, and outside the empty state;
            // every other case makes a category.
            return !ctrl && hasNode && !emptyState ? TvlVarTreeKeyAction::NewVariable
                                                   : TvlVarTreeKeyAction::NewCategory;
        case Qt::Key_Delete:
            return editing || !hasNode || emptyState ? TvlVarTreeKeyAction::None
                                                     : TvlVarTreeKeyAction::Delete;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return editing || !hasNode || emptyState ? TvlVarTreeKeyAction::None : TvlVarTreeKeyAction::Edit;
        case Qt::Key_Escape:
            // While an editor is open Escape gives no action here.
            return editing ? TvlVarTreeKeyAction::None : TvlVarTreeKeyAction::Cancel;
        default:
            return TvlVarTreeKeyAction::None;
    }
}

std::vector<std::string> VariablesToLines(const TvlVariables &list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string name = list.NameAt(i);
        // Category and variable swap their blank: entry " Totals" becomes line "Totals", entry
        // "Sum" becomes line " Sum".
        lines.push_back(IsCategoryEntry(name) ? name.substr(1) : " " + name);
    }
    return lines;
}

void LinesToVariables(const std::vector<std::string> &lines, TvlVariables &list) {
    // The new list is built separately so old values can still be read from list by name before it
    // is cleared.
    TvlVariables result;
    for (const std::string &line : lines) {
        if (rtl::Trim(line).empty()) continue;
        // line is not empty here, since lines of blanks were skipped. Only one blank goes: "  x"
        // yields " x", which Tree reads as a category.
        const std::string name = line[0] == ' ' ? line.substr(1) : " " + line;
        // A repeated name is skipped, so its first line keeps the place and the value.
        if (result.IndexOfName(name) >= 0) continue;
        const int old = list.IndexOfName(name);
        result.SetValue(name, old >= 0 ? list.ValueAt(old) : rtl::Variant(std::string()));
    }
    list.Clear();
    for (int i = 0; i < result.Count(); ++i) list.SetValue(result.NameAt(i), result.ValueAt(i));
}

}  // namespace vl
