#pragma once

#include "platform/data/sql_dataset.h"

namespace vl_test {

// The SQL dataset with the bounds that tests lower: a result past a few rows is read as the
// cursor comes to it, and the size bounds show on small values.
class TestSqlDataSet : public rtl::TSqlDataSet {
public:
    using TSqlDataSet::SetReadAtOpen;
    using TSqlDataSet::SetSizeBounds;
    using TSqlDataSet::TSqlDataSet;
};

}  // namespace vl_test
