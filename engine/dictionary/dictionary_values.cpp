#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/parser/parser.h"
#include "engine/utils.h"
#include "platform/data/field.h"
#include "platform/exceptions.h"
#include "platform/strings.h"

// Value resolution while a report prepares: a name is looked up once per pass and, when it
// stands for a dataset field, kept in the cache so that later look-ups read the field at once.
namespace vl {

bool TvlDataDictionary::CacheFieldReference(const std::string &name, const std::string &reference) {
    rtl::TDataSet *dataSet = BandDataSet();
    std::string fieldName;
    ResolveFieldReference(Home(), reference, dataSet, fieldName);
    if (!dataSet || fieldName.empty()) return false;
    AddCacheItem(name, dataSet, fieldName);
    return true;
}

// "Customers.Name", where Customers is the alias of Table1 and Name that of its field
// CUST_NAME, stands for Table1."CUST_NAME". Parts that are no aliases stay as written, so a
// plain Table1.CUST_NAME works too; a name without "." is its own reference.
std::string TvlDataDictionary::RealFieldReference(const std::string &name) const {
    if (name.find('.') == std::string::npos) return name;
    std::string dataSetPart;
    std::string fieldPart;
    SplitFieldReference(name, dataSetPart, fieldPart);
    const std::string dataSetName = RealNameOf(dataSetPart);
    for (int i = 0; i < FieldAliasList.Count(); ++i) {
        if (!rtl::AnsiSameText(rtl::VarToStr(FieldAliasList.ValueAt(i)), fieldPart)) continue;
        std::string entryDataSet;
        std::string entryField;
        SplitFieldReference(FieldAliasList.NameAt(i), entryDataSet, entryField);
        // Only a field entry of this very dataset: a bare dataset entry, or one of Table10
        // while Table1 is meant, is not the field's alias.
        if (entryDataSet != dataSetName) continue;
        fieldPart = entryField;
        break;
    }
    return dataSetName + ".\"" + fieldPart + "\"";
}

bool TvlDataDictionary::IsVariable(const std::string &name) {
    if (FindCacheItem(name)) return true;
    const int index = VariableList.IndexOfName(name);
    if (index >= 0) {
        const std::string value = rtl::VarToStr(VariableList.ValueAt(index));
        if (!value.empty() && value.find('.') != std::string::npos) {
            // The value may be an expression that merely contains a dot ("Price * 1.5"); a
            // reference that names nothing leaves it an ordinary variable.
            try {
                CacheFieldReference(name, value);
            } catch (const rtl::Exception &) {
            }
        }
        return true;
    }
    return CacheFieldReference(name, RealFieldReference(name));
}

rtl::Variant TvlDataDictionary::GetValue(const std::string &name) {
    rtl::Variant result;
    if (const TvlCacheItem *item = FindCacheItem(name)) {
        rtl::TDataSet *dataSet = item->DataSet();
        if (!dataSet) return result;
        if (!dataSet->Active()) dataSet->Open();
        FieldValue(dataSet->FieldByName(item->FieldName()), result);
        return result;
    }
    const int index = VariableList.IndexOfName(name);
    if (index < 0) return result;
    if (GlobalVariables && GlobalVariables->IndexOfName(name) >= 0) return GlobalVariables->GetValue(name);
    result = VariableList.ValueAt(index);
    if (result.IsString() && !result.AsString().empty() && GlobalParser)
        result = GlobalParser->Evaluate(result.AsString());
    return result;
}

}  // namespace vl
