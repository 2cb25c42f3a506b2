/*
 * Builds, once, the table that says which string-table text goes to which designer component, as a
 * caption or a hint. BuildTable lays out runs of consecutive ids through AddRun and adds single
 * rows for ids outside a run. DesignerUiTexts keeps the result in a function-local static, so the
 * table is built on the first call and shared after that.
 */
#include "designer/window/ui_texts.h"

namespace vl {

namespace {

// Adds the components in order with consecutive text ids starting at firstId.
void AddRun(std::vector<TvlUiText> &table, int firstId, TvlUiTextKind kind,
            std::initializer_list<const char *> components) {
    // Ids rise by one per name, in list order: the run of six panels from 53081 takes ids 53081 to
    // 53086.
    int id = firstId;
    for (const char *component : components) table.push_back({component, id++, kind});
}

std::vector<TvlUiText> BuildTable() {
    using enum TvlUiTextKind;
    std::vector<TvlUiText> table;
    table.push_back({"", kBaseCaptionTextId, Caption});
    AddRun(table, 53081, Caption, {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "Panel6"});
    AddRun(table, 53087, Hint,
           {"FileBtn1", "FileBtn2", "FileBtn3", "FileBtn4", "CutB", "CopyB", "PstB", "UndoB", "RedoB", "ZB1",
            "ZB2", "SelAllB", "PgB1", "PgB2", "PgB3"});
    table.push_back({"PgB4", 53193, Hint});
    AddRun(table, 53102, Hint, {"GB1", "GB2", "GB3"});
    table.push_back({"HelpBtn", 53032, Hint});
    // ExitB has two rows, one for each kind, so a component may appear once as a caption and once
    // as a hint.
    table.push_back({"ExitB", 53105, Caption});
    table.push_back({"ExitB", 53106, Hint});
    AddRun(table, 53107, Hint,
           {"AlB1", "AlB2", "AlB3", "AlB4", "AlB5", "AlB6", "AlB7", "AlB8", "FnB1", "FnB2", "FnB3", "ClB2",
            "HlB1", "C3",   "C2",   "FrB1", "FrB2", "FrB3", "FrB4", "FrB5", "FrB6", "ClB1", "ClB3", "C4"});
    AddRun(table, 53132, Hint, {"OB1", "OB2", "OB3", "OB4", "OB5", "OB6"});
    AddRun(table, 53138, Hint,
           {"Align1", "Align2", "Align3", "Align4", "Align5", "Align6", "Align7", "Align8", "Align9",
            "Align10"});
    table.push_back({"StB1", 53191, Hint});
    return table;
}

}  // namespace

const std::vector<TvlUiText> &DesignerUiTexts() {
    static const std::vector<TvlUiText> table = BuildTable();
    return table;
}

}  // namespace vl
