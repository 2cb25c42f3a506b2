#include "engine/data/dataset.h"
#include "engine/data/db_rel.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/utils.h"

// The lists the designer's pickers show: datasets, their fields and band data sources, under
// their aliases when the dictionary gives them and without the ones it hides.
namespace vl {

namespace {

// With entries in `aliases`, only the names that have one stay, each under its alias when
// that is not empty; without entries every name stays as it is.
void ApplyAliases(const TvlVariables &aliases, rtl::TStringList &names) {
    if (aliases.Count() == 0) return;
    for (int i = names.Count() - 1; i >= 0; --i) {
        const int entry = aliases.IndexOfName(names[i]);
        if (entry < 0) {
            names.Delete(i);
            continue;
        }
        const std::string alias = rtl::VarToStr(aliases.ValueAt(entry));
        if (!alias.empty()) names.Set(i, alias);
    }
}

}  // namespace

void TvlDataDictionary::GetDataSetList(rtl::TStringList &list) const {
    list.Clear();
    const rtl::TComponent *home = Home();
    if (!home) return;
    CollectComponents<rtl::TDataSet>(home, list, nullptr);
    for (int i = list.Count() - 1; i >= 0; --i)
        if (!IsShown(list[i])) list.Delete(i);
    ApplyAliases(FieldAliasList, list);
    list.Sort();
}

void TvlDataDictionary::GetFieldList(const std::string &dataSetName, rtl::TStringList &list) const {
    list.Clear();
    std::string realName = dataSetName;
    auto *dataSet = dynamic_cast<rtl::TDataSet *>(FindComponentByPath(Home(), realName));
    if (!dataSet) {
        realName = RealNameOf(dataSetName);
        dataSet = dynamic_cast<rtl::TDataSet *>(FindComponentByPath(Home(), realName));
    }
    if (!dataSet) return;
    GetDataSetFieldNames(*dataSet, list);
    for (int i = list.Count() - 1; i >= 0; --i) {
        const int entry = FindFieldEntry(realName, list[i]);
        if (entry < 0) continue;
        const std::string alias = rtl::VarToStr(FieldAliasList.ValueAt(entry));
        if (alias.empty())
            list.Delete(i);
        else
            list.Set(i, alias);
    }
}

void TvlDataDictionary::GetBandDataSourceList(rtl::TStringList &list) const {
    list.Clear();
    const rtl::TComponent *home = Home();
    if (!home) return;
    CollectComponents<TvlDataset>(home, list, nullptr);
    ApplyAliases(BandSourceList, list);
    list.Sort();
}

}  // namespace vl
