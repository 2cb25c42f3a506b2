/*
 * Resolves dictionary names in both directions and keeps a cache of names that resolved to dataset
 * fields. Forward look-ups read an entry's alias; reverse look-ups scan the aliases without regard
 * to case and fall back to the text itself. Each cache item drops its dataset pointer when that
 * dataset is freed, and every clear or addition of the cache is reported as a name-table change.
 * Category look-ups walk VariableList in order: a category runs to the next category or the next
 * empty name.
 */
#include "engine/dictionary/data_dictionary.h"

#include "platform/name_table.h"
#include "platform/strings.h"

namespace vl {

namespace {

// A leading blank marks a category, so " Customers" is the category "Customers".
bool IsCategoryName(const std::string &name) {
    return !name.empty() && name[0] == ' ';
}

std::string TextOf(const rtl::Variant &value) {
    return rtl::VarToStr(value);
}

// The name of the first entry whose value equals the text without regard to case.
std::string FirstNameWithValue(const TvlVariables &list, const std::string &text) {
    // Returning at once keeps an empty text from matching the first entry that has an empty alias.
    if (text.empty()) return text;
    for (int i = 0; i < list.Count(); ++i)
        if (rtl::AnsiSameText(TextOf(list.ValueAt(i)), text)) return list.NameAt(i);
    return text;
}

// The alias of the name's entry; empty when there is no entry or its alias is empty.
std::string AliasIn(const TvlVariables &list, const std::string &name) {
    const int index = list.IndexOfName(name);
    return index < 0 ? std::string() : TextOf(list.ValueAt(index));
}

}  // namespace

TvlCacheItem::TvlCacheItem(rtl::TDataSet *dataSet, std::string fieldName)
    : dataSet_(dataSet), fieldName_(std::move(fieldName)) {
    // Registering for free notification lets Notification clear the pointer when the dataset is
    // freed; the destructor removes the registration again.
    if (dataSet_) dataSet_->FreeNotification(this);
}

TvlCacheItem::~TvlCacheItem() {
    if (dataSet_) dataSet_->RemoveFreeNotification(this);
}

void TvlCacheItem::Notification(rtl::TComponent *component, rtl::TOperation operation) {
    rtl::TComponent::Notification(component, operation);
    // Only the removal of this item's own dataset clears the pointer, after which GetValue yields
    // Empty for the cached name.
    if (operation == rtl::TOperation::Remove && component == dataSet_) dataSet_ = nullptr;
}

bool TvlDataDictionary::CaseInsensitiveLess::operator()(const std::string &a, const std::string &b) const {
    return rtl::AnsiCompareText(a, b) < 0;
}

TvlDataDictionary::TvlDataDictionary() = default;

TvlDataDictionary::~TvlDataDictionary() {
    // ClearCache also reports a name-table change while the dictionary is destroyed.
    ClearCache();
}

void TvlDataDictionary::Clear() {
    VariableList.Clear();
    FieldAliasList.Clear();
    BandSourceList.Clear();
}

// The cache holds what names stand for: its changes are changes of the name table.
void TvlDataDictionary::ClearCache() {
    cache_.clear();
    rtl::NoteNameTableChange();
}

void TvlDataDictionary::AddCacheItem(const std::string &name, rtl::TDataSet *dataSet,
                                     const std::string &fieldName) {
    // A duplicate name keeps the first item, and no name-table change is reported because nothing
    // was added.
    if (cache_.find(name) != cache_.end()) return;
    cache_.emplace(name, std::make_unique<TvlCacheItem>(dataSet, fieldName));
    rtl::NoteNameTableChange();
}

const TvlCacheItem *TvlDataDictionary::FindCacheItem(const std::string &name) const {
    const auto found = cache_.find(name);
    return found == cache_.end() ? nullptr : found->second.get();
}

bool TvlDataDictionary::IsShown(const std::string &dataSetName) const {
    for (const std::string &entry : HiddenDatasetList) {
        std::string plain = entry;
        // An entry ending in "*" is a case-sensitive prefix: "Temp*" hides "TempOrders". The
        // stripped text is also compared whole without regard to case, so it hides "temp" too. A
        // lone "*" hides every dataset.
        if (!plain.empty() && plain.back() == '*') {
            plain.pop_back();
            if (dataSetName.compare(0, plain.size(), plain) == 0) return false;
        }
        if (rtl::AnsiSameText(dataSetName, plain)) return false;
    }
    return true;
}

std::string TvlDataDictionary::FieldKey(const std::string &dataSetName, const std::string &fieldName) {
    // FieldKey("Table1", "NAME") gives Table1."NAME".
    return dataSetName + ".\"" + fieldName + "\"";
}

std::string TvlDataDictionary::RealNameOf(const std::string &alias) const {
    return FirstNameWithValue(FieldAliasList, alias);
}

std::string TvlDataDictionary::RealDataSourceOf(const std::string &alias) const {
    return FirstNameWithValue(BandSourceList, alias);
}

std::string TvlDataDictionary::RealFieldNameOf(const std::string &alias) const {
    const std::string name = RealNameOf(alias);
    std::string dataSetPart;
    // Presetting the field part to the whole name returns a name without a "." unchanged.
    std::string fieldPart = name;
    SplitFieldReference(name, dataSetPart, fieldPart);
    return fieldPart;
}

std::string TvlDataDictionary::AliasOf(const std::string &name) const {
    std::string alias = AliasIn(FieldAliasList, name);
    if (alias.empty()) alias = AliasIn(BandSourceList, name);
    return alias.empty() ? name : alias;
}

int TvlDataDictionary::FindFieldEntry(const std::string &dataSetName, const std::string &fieldName) const {
    const int quoted = FieldAliasList.IndexOfName(FieldKey(dataSetName, fieldName));
    // The quoted key is tried first, then the plain form Table1.NAME.
    return quoted >= 0 ? quoted : FieldAliasList.IndexOfName(dataSetName + "." + fieldName);
}

void TvlDataDictionary::GetCategoryList(rtl::TStringList &list) const {
    list.Clear();
    for (int i = 0; i < VariableList.Count(); ++i) {
        const std::string name = VariableList.NameAt(i);
        if (IsCategoryName(name)) list.Add(name.substr(1));
    }
}

void TvlDataDictionary::GetCategoryVariables(const std::string &category, rtl::TStringList &list) const {
    list.Clear();
    // The first loop stops just past the matching category. When no category matches, i ends at
    // Count and nothing is listed.
    int i = 0;
    while (i < VariableList.Count()) {
        const std::string name = VariableList.NameAt(i++);
        if (IsCategoryName(name) && rtl::AnsiSameText(name.substr(1), category)) break;
    }
    for (; i < VariableList.Count(); ++i) {
        const std::string name = VariableList.NameAt(i);
        // An empty name or the next category ends this category's variables.
        if (name.empty() || IsCategoryName(name)) break;
        list.Add(name);
    }
}

void TvlDataDictionary::SplitFieldReference(const std::string &reference, std::string &dataSetPart,
                                            std::string &fieldPart) {
    bool inQuotes = false;
    std::size_t lastDot = std::string::npos;
    // Dots inside quotes are skipped, so Table1."A.B" splits into Table1 and A.B, and DB.Table1.F
    // splits into DB.Table1 and F.
    for (std::size_t i = 0; i < reference.size(); ++i) {
        if (reference[i] == '"')
            inQuotes = !inQuotes;
        else if (reference[i] == '.' && !inQuotes)
            lastDot = i;
    }
    if (lastDot == std::string::npos) return;
    dataSetPart = reference.substr(0, lastDot);
    fieldPart = reference.substr(lastDot + 1);
    // Quotes are stripped only when they enclose the whole field part.
    if (fieldPart.size() >= 2 && fieldPart.front() == '"' && fieldPart.back() == '"')
        fieldPart = fieldPart.substr(1, fieldPart.size() - 2);
}

}  // namespace vl
