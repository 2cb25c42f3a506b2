#include "designer/window/ui_texts.h"

namespace vl {

namespace {

// Adds the components in order with consecutive text ids starting at firstId.
void AddRun(std::vector<TvlUiText> &table, int firstId, TvlUiTextKind kind,
            std::initializer_list<const char *> components) {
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
    AddRun(table, 53148, Caption, {"N2", "N1", "N3", "N5", "N16", "N6"});
    AddRun(
        table, 53154, Caption,
        {"FileMenu", "N23", "N19",      "N20", "N42",  "N8",   "N25",  "N39",  "N10",  "EditMenu", "N46",
         "N48",      "N11", "N12",      "N13", "N27",  "N28",  "N36",  "N29",  "N30",  "N32",      "N33",
         "ToolMenu", "N37", "MastMenu", "N14", "Pan1", "Pan2", "Pan3", "Pan4", "Pan5", "Pan6",     "Pan7"});
    table.push_back({"Pan8", 53450, Caption});
    table.push_back({"N34", 53187, Caption});
    table.push_back({"N17", 53188, Caption});
    table.push_back({"N22", 53189, Caption});
    table.push_back({"N35", 53190, Caption});
    table.push_back({"N15", 53192, Caption});
    return table;
}

}  // namespace

const std::vector<TvlUiText> &DesignerUiTexts() {
    static const std::vector<TvlUiText> table = BuildTable();
    return table;
}

const std::vector<TvlMenuCopy> &TabMenuCopies() {
    static const std::vector<TvlMenuCopy> copies = {
        {"N41", "N29"}, {"N43", "N30"}, {"N44", "N25"}, {"N45", "N15"}};
    return copies;
}

}  // namespace vl
