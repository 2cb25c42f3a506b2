#pragma once

#include <string>
#include <vector>

#include "platform/data/dataset.h"

// A dataset over rows held in memory: the columns are declared, then records appended.
// Tests and small lookups use it where a database would be a burden.
namespace rtl {

class TMemDataSet : public TDataSet {
public:
    explicit TMemDataSet(TComponent *owner = nullptr) : TDataSet(owner) {}
    ~TMemDataSet() override { Close(); }

    // Columns can be declared only while the dataset is closed (EDatabaseError otherwise).
    void AddField(const std::string &name, TFieldType type);
    // One value per column, typed as the column reads (a blob as a string of bytes); a
    // missing value at the end is Null. Raises EDatabaseError for too many values.
    void AppendRecord(std::vector<Variant> values);
    void ClearRecords();

protected:
    std::vector<TFieldDef> DoOpen() override { return defs_; }
    void DoClose() override {}
    std::vector<TFieldDef> DoReadFieldDefs() override { return defs_; }
    int DoRecordCount() const override { return static_cast<int>(rows_.size()); }
    Variant DoGetValue(int row, int column) const override;

private:
    std::vector<TFieldDef> defs_;
    std::vector<std::vector<Variant>> rows_;
};

}  // namespace rtl
