/*
 * Keeps declared columns and appended rows in memory. AddField widens rows already held with Null,
 * AppendRecord pads short records, and DoGetValue turns Empty cells into Null.
 */
#include "platform/data/mem_dataset.h"

namespace rtl {

void TMemDataSet::AddField(const std::string &name, TFieldType type) {
    if (Active()) throw Error("Cannot perform this operation on an open dataset");
    defs_.push_back(TFieldDef{name, type});
    // Rows appended before this column was added gain Null in it, so every row stays as wide as
    // defs_.
    for (auto &row : rows_) row.resize(defs_.size(), Variant::MakeNull());
}

void TMemDataSet::AppendRecord(std::vector<Variant> values) {
    if (values.size() > defs_.size())
        throw Error("Record has " + std::to_string(values.size()) + " values for " +
                    std::to_string(defs_.size()) + " fields");
    values.resize(defs_.size(), Variant::MakeNull());
    rows_.push_back(std::move(values));
}

void TMemDataSet::ClearRecords() {
    rows_.clear();
    if (Active()) First();
}

Variant TMemDataSet::DoGetValue(int row, int column) const {
    const Variant &value = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    return value.IsEmpty() ? Variant::MakeNull() : value;
}

}  // namespace rtl
