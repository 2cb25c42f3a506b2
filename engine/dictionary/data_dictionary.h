#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/variables.h"
#include "platform/component.h"
#include "platform/data/dataset.h"
#include "platform/stream.h"
#include "platform/string_list.h"
#include "platform/variant.h"

// A report's data dictionary: names for report designers that do not depend on the
// data-access components.
//
//   VariableList     categories and variables in display order. A name beginning with one
//                    blank is a category (" Customers"); the entries after it, up to the next
//                    category, are its variables. A variable's value is a text: empty, a field
//                    reference (Table1."NAME"), a system value name ("PAGE#") or an expression.
//   FieldAliasList   dataset name -> alias, and field key (see FieldKey) -> alias. A dataset
//                    entry with an empty alias shows the dataset under its own name; a field
//                    entry with an empty alias hides the field.
//   BandSourceList   band data-source component name -> alias.
//
// The three lists are what the template and ".vld" files store. HiddenDatasetList (entries
// ending in "*" are prefixes) and the value cache live only while the program runs.
namespace vl {

// A name the dictionary resolved to a field: its dataset and the field's name. The item drops
// its dataset reference when the dataset is freed, so a stale cache never reaches freed memory.
class TvlCacheItem : public rtl::TComponent {
public:
    TvlCacheItem(rtl::TDataSet *dataSet, std::string fieldName);
    ~TvlCacheItem() override;

    rtl::TDataSet *DataSet() const { return dataSet_; }
    const std::string &FieldName() const { return fieldName_; }

protected:
    void Notification(rtl::TComponent *component, rtl::TOperation operation) override;

private:
    rtl::TDataSet *dataSet_;
    std::string fieldName_;
};

class TvlDataDictionary {
public:
    TvlDataDictionary();
    ~TvlDataDictionary();
    TvlDataDictionary(const TvlDataDictionary &) = delete;
    TvlDataDictionary &operator=(const TvlDataDictionary &) = delete;

    TvlVariables VariableList;
    TvlVariables FieldAliasList;
    TvlVariables BandSourceList;
    rtl::TStringList HiddenDatasetList;

    // What the dictionary asks of its report: the container whose components (and those of
    // the registered forms and data modules) it names, and the dataset of the band being
    // printed, which plain field names belong to. Unset, there is no container and no dataset.
    std::function<const rtl::TComponent *()> OnGetHome;
    std::function<rtl::TDataSet *()> OnGetBandDataSet;

    // Empties the three stored lists; the hidden list and the cache stay.
    void Clear();
    void ClearCache();
    // The first item cached for a name is kept; a second one for the same name is dropped.
    void AddCacheItem(const std::string &name, rtl::TDataSet *dataSet, const std::string &fieldName);
    // The cached item for the name (compared without regard to case), or null.
    const TvlCacheItem *FindCacheItem(const std::string &name) const;
    int CacheCount() const { return static_cast<int>(cache_.size()); }

    // The dictionary section. Reading replaces the three lists only once the whole section has
    // been read; a broken section raises rtl::EReadError and leaves the dictionary as it was.
    void LoadFromStream(rtl::TStream &stream);
    void SaveToStream(rtl::TStream &stream) const;
    // A ".vld" file: one version byte (not looked at when reading), then the section. Missing
    // or unwritable files raise the platform's file errors.
    void LoadFromFile(const std::string &fileName);
    void SaveToFile(const std::string &fileName) const;

    // Whether a name used in an expression is a dictionary variable or an aliased field
    // reference ("Customers.Name" for field CUST_NAME of Table1); field references found are
    // cached for GetValue.
    bool IsVariable(const std::string &name);
    // The value of such a name; Empty for anything else.
    rtl::Variant GetValue(const std::string &name);
    // False when an entry of HiddenDatasetList matches the dataset name.
    bool IsShown(const std::string &dataSetName) const;

    // The key a field's alias entry is stored under: Table1."NAME". The quotes keep field names
    // with dots or blanks apart from the dataset part; look-ups also accept Table1.NAME.
    static std::string FieldKey(const std::string &dataSetName, const std::string &fieldName);

    // The name whose field alias equals the text (without regard to case); the text itself when
    // none has (or when the text is empty: an empty alias stands for no alias).
    std::string RealNameOf(const std::string &alias) const;
    std::string RealDataSourceOf(const std::string &alias) const;
    // RealNameOf, reduced to its field part when it is a field key ("NAME" for Table1."NAME").
    std::string RealFieldNameOf(const std::string &alias) const;
    // The non-empty field alias of the name, else its non-empty band data-source alias, else
    // the name.
    std::string AliasOf(const std::string &name) const;

    // Picker lists (the target is cleared first). Datasets and band data sources come sorted,
    // by alias where the dictionary lists them; fields keep their dataset's order.
    void GetDataSetList(rtl::TStringList &list) const;
    void GetFieldList(const std::string &dataSetName, rtl::TStringList &list) const;
    void GetBandDataSourceList(rtl::TStringList &list) const;
    void GetCategoryList(rtl::TStringList &list) const;
    void GetCategoryVariables(const std::string &category, rtl::TStringList &list) const;

    // Splits at the last "." outside double quotes; the field part loses its enclosing quotes.
    // Without such a "." both outputs are left as they were.
    static void SplitFieldReference(const std::string &reference, std::string &dataSetPart,
                                    std::string &fieldPart);

private:
    struct CaseInsensitiveLess {
        bool operator()(const std::string &a, const std::string &b) const;
    };

    const rtl::TComponent *Home() const { return OnGetHome ? OnGetHome() : nullptr; }
    rtl::TDataSet *BandDataSet() const { return OnGetBandDataSet ? OnGetBandDataSet() : nullptr; }
    // Resolves a reference with the band's dataset as default; caches the name on success.
    bool CacheFieldReference(const std::string &name, const std::string &reference);
    // The reference text an aliased name stands for (Customers.Name -> Table1."CUST_NAME").
    std::string RealFieldReference(const std::string &name) const;
    // -1 when the dataset's field has no alias entry, in either written form.
    int FindFieldEntry(const std::string &dataSetName, const std::string &fieldName) const;

    std::map<std::string, std::unique_ptr<TvlCacheItem>, CaseInsensitiveLess> cache_;
};

}  // namespace vl
