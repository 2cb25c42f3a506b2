#pragma once

#include <string>

#include "engine/data/dataset.h"

namespace vl {

// The data source a band's data-source text names, started at once. A text beginning with
// a digit 1 to 9 is a record count: a new ownerless TvlUserDataset counting that many
// records, which the caller frees (`created` is set). Otherwise the text names a component
// from `home` (the report's container; "Form1.Name" and "Form1.Module1.Name" reach other
// containers); no such component gives a null dataset, one of another class raises
// rtl::EInvalidCast; `created` is left as it was. When starting raises, `dataSet` stays null.
void ResolveBandDataSet(const rtl::TComponent *home, const std::string &text, TvlDataset *&dataSet,
                        bool &created);

}  // namespace vl
