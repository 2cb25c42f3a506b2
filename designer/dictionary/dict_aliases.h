#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/variables.h"
#include "platform/string_list.h"

// The field-alias and band data-source tabs of the dictionary dialog as plain models over the
// copies of the dictionary's lists. A dataset is either in the list of available datasets or
// in the tree (it has an entry); its fields are listed when its node is first expanded.
//
// Every field entry is written under TvlDataDictionary::FieldKey (Table1."NAME"), the one form
// every reader finds; "<<" tells field entries from dataset entries by that double quote.
namespace vl {

// "Name" or "Name {Alias}".
std::string AliasNodeText(const std::string &name, const std::string &alias);
// The text before the first "{", trimmed; the whole text without "{".
std::string NameBeforeBrace(const std::string &text);
// The text between "{" and "}"; the whole text without "{".
std::string AliasInBraces(const std::string &text);

struct TvlAliasField {
    std::string Name;
    std::string Alias;
    bool Excluded = false;
};

struct TvlAliasDataset {
    std::string Name;
    std::string Alias;
    bool Listed = false;  // its fields have been read
    std::vector<TvlAliasField> Fields;
};

class TvlFieldAliasModel {
public:
    // Reads a dataset's field names; errors of the data access are the lister's to swallow.
    using FieldLister = std::function<void(const std::string &dataSet, rtl::TStringList &fields)>;

    TvlFieldAliasModel(TvlVariables &copy, FieldLister lister) : copy_(copy), lister_(std::move(lister)) {}

    // The copy becomes the source; each dataset goes into the tree when the copy has its entry,
    // otherwise into the available list.
    void Fill(const TvlVariables &source, const std::vector<std::string> &dataSetNames);

    const std::vector<std::string> &Available() const { return available_; }
    const std::vector<TvlAliasDataset> &Datasets() const { return datasets_; }

    // Lists the dataset's fields once: an entry with an alias names the field, one with an
    // empty alias excludes it.
    void Expand(int dataSet);
    // ">": the datasets leave the available list as nodes with an empty alias.
    void Add(const std::vector<std::string> &names);
    void AddAll();
    // "<": the node's listed field entries go, then the dataset's own; it becomes available.
    void Remove(int dataSet);
    // "<<": every dataset entry becomes available and the copy is emptied.
    void RemoveAll();

    void SetDataSetAlias(int dataSet, const std::string &alias);
    // An empty alias on a shown field removes its entry, so the field shows under its own name;
    // an excluded field takes no alias (only the exclusion box hides a field).
    void SetFieldAlias(int dataSet, int field, const std::string &alias);
    void ToggleExcluded(int dataSet, int field);

private:
    TvlVariables &copy_;
    FieldLister lister_;
    std::vector<std::string> available_;
    std::vector<TvlAliasDataset> datasets_;
};

struct TvlBandSource {
    std::string Name;
    std::string Alias;
};

class TvlBandSourceModel {
public:
    explicit TvlBandSourceModel(TvlVariables &copy) : copy_(copy) {}

    void Fill(const TvlVariables &source, const std::vector<std::string> &sourceNames);
    const std::vector<std::string> &Available() const { return available_; }
    const std::vector<TvlBandSource> &Sources() const { return sources_; }

    void Add(const std::vector<std::string> &names);
    void AddAll();
    void Remove(int source);
    void RemoveAll();
    void SetAlias(int source, const std::string &alias);

private:
    TvlVariables &copy_;
    std::vector<std::string> available_;
    std::vector<TvlBandSource> sources_;
};

}  // namespace vl
