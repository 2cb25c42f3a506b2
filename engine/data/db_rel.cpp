#include "engine/data/db_rel.h"

namespace vl {

bool IsBlobField(const rtl::TField *field) {
    return field && rtl::IsBlobType(field->DataType());
}

void AssignBlobTo(const rtl::TField &field, rtl::TStream &target) {
    const std::string bytes = field.AsString();
    if (!bytes.empty()) target.WriteBuffer(bytes.data(), bytes.size());
    target.SetPosition(0);
}

void AssignBlobTo(const rtl::TField &field, rtl::TStringList &target) {
    target.SetText(field.AsString());
}

void GetDataSetFieldNames(rtl::TDataSet &dataSet, rtl::TStringList &list) {
    list.Clear();
    try {
        for (const std::string &name : dataSet.GetFieldNames()) list.Add(name);
    } catch (const std::exception &) {
        // A dataset that cannot tell its fields (no connection, a bad statement) lists none;
        // the dictionary and field lists show it empty rather than failing.
    }
}

rtl::TBookmark GetDataSetBookmark(rtl::TDataSet &dataSet) {
    return dataSet.GetBookmark();
}

void GotoDataSetBookmark(rtl::TDataSet &dataSet, const rtl::TBookmark &bookmark) {
    dataSet.GotoBookmark(bookmark);
}

void FreeDataSetBookmark(rtl::TDataSet &dataSet, rtl::TBookmark &bookmark) {
    dataSet.FreeBookmark(bookmark);
}

bool SameDataSetBookmark(rtl::TDataSet &dataSet, const rtl::TBookmark &a, const rtl::TBookmark &b) {
    return dataSet.CompareBookmarks(a, b) == 0;
}

}  // namespace vl
