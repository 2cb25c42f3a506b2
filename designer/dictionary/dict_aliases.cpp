/*
 * Keeps the field-alias and band data-source tabs as models over a borrowed TvlVariables copy,
 * holding two views of it in step: a sorted list of names still available, and a list of nodes
 * that have entries. Each mutator changes a node and the copy together, and Fill must run first
 * because it assigns the copy and builds both views. Field entries are read under FieldKey or
 * under a bare "Dataset.Field" key, but are written only under FieldKey; a bare entry is deleted
 * whenever its field is touched. Names are matched case-insensitively with SameText.
 */
#include "designer/dictionary/dict_aliases.h"

#include <algorithm>

#include "engine/dictionary/data_dictionary.h"
#include "platform/strings.h"
#include "platform/variant.h"

namespace vl {

namespace {

// A stable sort under case-insensitive comparison, so names that differ only in case keep their
// earlier order.
void SortNames(std::vector<std::string> &names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        return rtl::AnsiCompareText(a, b) < 0;
    });
}

// Removes every case-insensitive match, not only the first.
void RemoveName(std::vector<std::string> &names, const std::string &name) {
    std::erase_if(names, [&](const std::string &n) { return rtl::SameText(n, name); });
}

std::string ValueText(const TvlVariables &list, int index) {
    return rtl::VarToStr(list.ValueAt(index));
}

}  // namespace

std::string AliasNodeText(const std::string &name, const std::string &alias) {
    return alias.empty() ? name : name + " {" + alias + "}";
}

// For example, "Orders {Sales}" gives "Orders", and "Orders" comes back unchanged.
std::string NameBeforeBrace(const std::string &text) {
    const size_t brace = text.find('{');
    return brace == std::string::npos ? text : rtl::Trim(text.substr(0, brace));
}

std::string AliasInBraces(const std::string &text) {
    const size_t open = text.find('{');
    if (open == std::string::npos) return text;
    const size_t close = text.find('}', open);
    // An unclosed brace takes everything after it, so "Orders {Sal" gives "Sal".
    return text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

void TvlFieldAliasModel::Fill(const TvlVariables &source, const std::vector<std::string> &dataSetNames) {
    copy_.Assign(source);
    available_.clear();
    datasets_.clear();
    std::vector<std::string> names = dataSetNames;
    SortNames(names);
    for (const std::string &name : names) {
        const int index = copy_.IndexOfName(name);
        // A name with an entry becomes a node carrying the entry's value as its alias; every other
        // given name becomes available.
        if (copy_.Count() > 0 && index >= 0) {
            datasets_.push_back({name, ValueText(copy_, index), false, {}});
        } else {
            available_.push_back(name);
        }
    }
}

void TvlFieldAliasModel::Expand(int dataSet) {
    // Out-of-range indexes and nodes already listed are ignored, so the lister runs at most once
    // for each node.
    if (dataSet < 0 || dataSet >= static_cast<int>(datasets_.size()) || datasets_[dataSet].Listed) return;
    TvlAliasDataset &node = datasets_[dataSet];
    node.Listed = true;
    rtl::TStringList names;
    if (lister_) lister_(node.Name, names);
    // Sorting after the lister has run puts the fields in name order, whatever order the lister
    // gave them in.
    names.SetSorted(true);
    for (int i = 0; i < names.Count(); ++i) {
        const int entry = copy_.IndexOfName(TvlDataDictionary::FieldKey(node.Name, names[i]));
        // The FieldKey entry wins, and a bare "Dataset.Field" entry is only the fallback.
        const int bare = entry >= 0 ? entry : copy_.IndexOfName(node.Name + "." + names[i]);
        if (bare < 0) {
            node.Fields.push_back({names[i], {}, false});
        } else {
            const std::string alias = ValueText(copy_, bare);
            // An entry with an empty value marks the field excluded, while a field with no entry
            // at all shows with no alias.
            node.Fields.push_back({names[i], alias, alias.empty()});
        }
    }
}

void TvlFieldAliasModel::Add(const std::vector<std::string> &names) {
    for (const std::string &name : names) {
        const auto it = std::find_if(available_.begin(), available_.end(),
                                     [&](const std::string &n) { return rtl::SameText(n, name); });
        // Names that are not available are skipped, so a name repeated in the request is added
        // once.
        if (it == available_.end()) continue;
        // The empty-alias entry is what makes this dataset a node again the next time Fill runs.
        copy_.SetValue(*it, rtl::Variant(std::string()));
        datasets_.push_back({*it, {}, false, {}});
        available_.erase(it);
    }
}

void TvlFieldAliasModel::AddAll() {
    // Passes a copy because Add erases from available_ while it walks the names.
    Add(std::vector<std::string>(available_));
}

void TvlFieldAliasModel::Remove(int dataSet) {
    if (dataSet < 0 || dataSet >= static_cast<int>(datasets_.size())) return;
    const TvlAliasDataset &node = datasets_[dataSet];
    // Only the fields listed under the node are known here; entries of fields never listed
    // stay, as they would if the dataset came back.
    for (const TvlAliasField &field : node.Fields) {
        for (const std::string &key :
             {TvlDataDictionary::FieldKey(node.Name, field.Name), node.Name + "." + field.Name}) {
            const int index = copy_.IndexOfName(key);
            if (index >= 0) copy_.DeleteAt(index);
        }
    }
    const int index = copy_.IndexOfName(node.Name);
    if (index >= 0) copy_.DeleteAt(index);
    available_.push_back(node.Name);
    SortNames(available_);
    datasets_.erase(datasets_.begin() + dataSet);
}

void TvlFieldAliasModel::RemoveAll() {
    // Dataset entries are told from field entries by the double quote that FieldKey puts in field
    // keys; only names without one return to the available list, and field entries vanish with the
    // copy.
    for (int i = 0; i < copy_.Count(); ++i) {
        const std::string name = copy_.NameAt(i);
        if (name.find('"') == std::string::npos) {
            // Removing the name first keeps it from appearing twice when it was already available.
            RemoveName(available_, name);
            available_.push_back(name);
        }
    }
    SortNames(available_);
    copy_.Clear();
    datasets_.clear();
}

void TvlFieldAliasModel::SetDataSetAlias(int dataSet, const std::string &alias) {
    if (dataSet < 0 || dataSet >= static_cast<int>(datasets_.size())) return;
    datasets_[dataSet].Alias = alias;
    // The node's alias and its dataset entry always change together.
    copy_.SetValue(datasets_[dataSet].Name, rtl::Variant(alias));
}

void TvlFieldAliasModel::SetFieldAlias(int dataSet, int field, const std::string &alias) {
    if (dataSet < 0 || dataSet >= static_cast<int>(datasets_.size())) return;
    TvlAliasDataset &node = datasets_[dataSet];
    // An excluded field refuses an alias, because its empty entry is what hides it.
    if (field < 0 || field >= static_cast<int>(node.Fields.size()) || node.Fields[field].Excluded) return;
    node.Fields[field].Alias = alias;
    const std::string key = TvlDataDictionary::FieldKey(node.Name, node.Fields[field].Name);
    const int bare = copy_.IndexOfName(node.Name + "." + node.Fields[field].Name);
    // Any bare-key entry is dropped first, so the field is left with at most its FieldKey entry.
    if (bare >= 0) copy_.DeleteAt(bare);
    if (alias.empty()) {
        // An empty field alias means "hidden" to every reader; a shown field has no entry.
        const int index = copy_.IndexOfName(key);
        if (index >= 0) copy_.DeleteAt(index);
    } else {
        copy_.SetValue(key, rtl::Variant(alias));
    }
}

void TvlFieldAliasModel::ToggleExcluded(int dataSet, int field) {
    if (dataSet < 0 || dataSet >= static_cast<int>(datasets_.size())) return;
    TvlAliasDataset &node = datasets_[dataSet];
    if (field < 0 || field >= static_cast<int>(node.Fields.size())) return;
    TvlAliasField &f = node.Fields[field];
    const std::string key = TvlDataDictionary::FieldKey(node.Name, f.Name);
    const int bare = copy_.IndexOfName(node.Name + "." + f.Name);
    if (bare >= 0) copy_.DeleteAt(bare);
    // Toggling clears the alias either way: an excluded field gets an empty entry, and a shown
    // field loses its entry and shows under its own name.
    f.Excluded = !f.Excluded;
    f.Alias.clear();
    if (f.Excluded) {
        copy_.SetValue(key, rtl::Variant(std::string()));
    } else {
        const int index = copy_.IndexOfName(key);
        if (index >= 0) copy_.DeleteAt(index);
    }
}

void TvlBandSourceModel::Fill(const TvlVariables &source, const std::vector<std::string> &sourceNames) {
    copy_.Assign(source);
    available_ = sourceNames;
    SortNames(available_);
    sources_.clear();
    // An empty copy leaves every name in the available list.
    if (copy_.Count() == 0) return;
    // Walks a copy because RemoveName shrinks available_ inside the loop.
    for (const std::string &name : std::vector<std::string>(available_)) {
        const int index = copy_.IndexOfName(name);
        if (index < 0) continue;
        sources_.push_back({name, ValueText(copy_, index)});
        RemoveName(available_, name);
    }
}

void TvlBandSourceModel::Add(const std::vector<std::string> &names) {
    for (const std::string &name : names) {
        const auto it = std::find_if(available_.begin(), available_.end(),
                                     [&](const std::string &n) { return rtl::SameText(n, name); });
        if (it == available_.end()) continue;
        copy_.SetValue(*it, rtl::Variant(std::string()));
        sources_.push_back({*it, {}});
        available_.erase(it);
    }
}

void TvlBandSourceModel::AddAll() {
    Add(std::vector<std::string>(available_));
}

void TvlBandSourceModel::Remove(int source) {
    if (source < 0 || source >= static_cast<int>(sources_.size())) return;
    const std::string name = sources_[source].Name;
    const int index = copy_.IndexOfName(name);
    if (index >= 0) copy_.DeleteAt(index);
    available_.push_back(name);
    SortNames(available_);
    sources_.erase(sources_.begin() + source);
}

void TvlBandSourceModel::RemoveAll() {
    for (int i = 0; i < copy_.Count(); ++i) {
        RemoveName(available_, copy_.NameAt(i));
        // Every entry's name becomes available exactly once; here there are no field entries to
        // tell apart.
        available_.push_back(copy_.NameAt(i));
    }
    SortNames(available_);
    copy_.Clear();
    sources_.clear();
}

void TvlBandSourceModel::SetAlias(int source, const std::string &alias) {
    if (source < 0 || source >= static_cast<int>(sources_.size())) return;
    sources_[source].Alias = alias;
    copy_.SetValue(sources_[source].Name, rtl::Variant(alias));
}

}  // namespace vl
