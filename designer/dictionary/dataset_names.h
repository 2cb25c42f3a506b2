#pragma once

#include <string>

#include "platform/data/field.h"

namespace rtl {
class TComponent;
class TDataSet;
}  // namespace rtl

// How a band names the data-access dataset it walks: through the data source over it, found
// among the application's forms and data modules.
namespace vl {

class TvlReport;

// The name of the first TvlDBDataSet of the container that reads `dataSet`, as `report` sees
// it: its plain name beside the report, else "Owner.Name"; empty when the container has none.
std::string DataSetDisplayName(const rtl::TComponent &container, const rtl::TDataSet *dataSet,
                               const TvlReport *report);
// DataSetDisplayName over every form in screen order, then every data module; empty when
// none gives a name.
std::string FindDataSetName(const rtl::TDataSet *dataSet, const TvlReport *report);

// The width in characters a field of that type shows with; 0 for types whose width follows
// their contents (strings, blobs), which the insert-fields tool then gives a default.
int FieldDisplayWidth(rtl::TFieldType type);

}  // namespace vl
