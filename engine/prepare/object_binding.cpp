#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/memo/memo_flags.h"
#include "engine/page/page.h"
#include "engine/prepare/aggregates.h"
#include "engine/prepare/band_setup.h"
#include "engine/prepare/run_state.h"
#include "engine/report/report.h"
#include "engine/utils.h"

// Objects whose whole text is one "[Dataset.Field]" reference are bound to that field, so
// that a picture or text object can load a blob field's content when it prints.
namespace vl {

namespace {

// The reference inside "[...]": from the second character to the one before the last "]".
bool DataReference(const TvlView &view, std::string &reference) {
    const std::string text = view.Memo.Text();
    if (text.size() <= 2 || text[0] != '[') return false;
    if (view.TypeCode == otText && (view.Flags & flTextOnly)) return false;
    const std::size_t close = text.rfind(']');
    reference = close == std::string::npos || close < 1 ? std::string() : text.substr(1, close - 1);
    return true;
}

void BindObject(TvlReport &report, TvlView &view) {
    view.DataSet = nullptr;
    view.DataField.clear();
    std::string reference;
    if (!DataReference(view, reference)) return;
    CurrentBand = view.RunBand;
    TvlDataDictionary &dictionary = report.Dictionary();
    if (dictionary.IsVariable(reference)) {
        if (const TvlCacheItem *item = dictionary.FindCacheItem(reference)) {
            view.DataSet = item->DataSet();
            view.DataField = item->FieldName();
            return;
        }
    }
    rtl::TDataSet *dataSet = report.UseDefaultDataSetName ? BandDataSet() : nullptr;
    std::string field;
    ResolveFieldReference(report.Owner(), reference, dataSet, field);
    if (field.empty()) return;
    view.DataSet = dataSet;
    view.DataField = field;
}

}  // namespace

void PrepareObjects(TvlPage &page) {
    TvlReport *report = RunReport();
    if (report && report->TwoPass != 0 && report->IsFinalPass) return;
    CurrentPage = &page;
    if (report) {
        for (auto &view : page.Objects) {
            try {
                BindObject(*report, *view);
            } catch (const std::exception &error) {
                CurrentView = view.get();
                ReportCalcError(error);
            }
        }
    }
    RegisterPageAggregates(page);
}

}  // namespace vl
