/*
 * Finds the name a band shows for a dataset by looking for the TvlDBDataSet that reads it.
 * FindDataSetName walks the screen's forms and then its data modules, and asks DataSetDisplayName
 * of each one. DataSetDisplayName scans that container's components for a source whose dataset is
 * the one sought. The first hit wins, and its name is qualified by the source's owner only when
 * that owner is neither absent nor the report's owner. FieldDisplayWidth is a separate lookup of
 * character widths by field type.
 */
#include "designer/dictionary/dataset_names.h"

#include "engine/data/db_dataset.h"
#include "engine/globals.h"
#include "engine/report/report.h"
#include "platform/component.h"

namespace vl {

namespace {

// A source whose GetDataSet throws counts as reading no dataset, so the scan skips it instead of
// ending the whole search.
const rtl::TDataSet *DataSetOf(const TvlDBDataSet &source) {
    try {
        return &source.GetDataSet();
    } catch (const std::exception &) {
        return nullptr;
    }
}

}  // namespace

std::string DataSetDisplayName(const rtl::TComponent &container, const rtl::TDataSet *dataSet,
                               const TvlReport *report) {
    // A null dataset is never matched, not even by a source whose lookup failed and gave null.
    if (dataSet == nullptr) return {};
    // With no report, home is null, so only sources without an owner keep their plain name.
    const rtl::TComponent *home = report != nullptr ? report->Owner() : nullptr;
    for (int i = 0; i < container.ComponentCount(); ++i) {
        const auto *source = dynamic_cast<const TvlDBDataSet *>(container.Components(i));
        if (source == nullptr || DataSetOf(*source) != dataSet) continue;
        if (source->Owner() == home || source->Owner() == nullptr) return source->Name();
        // For example, source Orders owned by form Form2 while the report sits on Form1 gives
        // "Form2.Orders".
        return source->Owner()->Name() + "." + source->Name();
    }
    return {};
}

std::string FindDataSetName(const rtl::TDataSet *dataSet, const TvlReport *report) {
    for (const rtl::TComponent *form : rtl::Screen().Forms()) {
        if (std::string name = DataSetDisplayName(*form, dataSet, report); !name.empty()) return name;
    }
    for (const rtl::TComponent *module : rtl::Screen().DataModules()) {
        if (std::string name = DataSetDisplayName(*module, dataSet, report); !name.empty()) return name;
    }
    return {};
}

int FieldDisplayWidth(rtl::TFieldType type) {
    using rtl::TFieldType;
    switch (type) {
        case TFieldType::ftSmallint:
            return 6;
        case TFieldType::ftInteger:
        case TFieldType::ftAutoInc:
            return 11;
        case TFieldType::ftWord:
            return 5;
        case TFieldType::ftBoolean:
            return 5;
        case TFieldType::ftFloat:
        case TFieldType::ftCurrency:
        case TFieldType::ftBCD:
            return 10;
        case TFieldType::ftDate:
        case TFieldType::ftTime:
            return 10;
        case TFieldType::ftDateTime:
            return 18;
        case TFieldType::ftLargeint:
            return 15;
        // Every other type gives 0, strings and blobs among them.
        default:
            return 0;
    }
}

}  // namespace vl
