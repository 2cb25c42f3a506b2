/*
 * Supplies the value lists of the variables tab: ValueKinds lists the dictionary's datasets sorted
 * and puts the system-values entry last, ValueList gives the entries of one kind with a
 * placeholder at row 0, ChosenValue turns a picked entry into stored text, and ShowVariableValue
 * works back from stored text to a kind and entry or to an expression.
 */
#include "designer/dictionary/dict_values.h"

#include "engine/dictionary/data_dictionary.h"
#include "engine/dictionary/system_values.h"
#include "engine/locale.h"
#include "platform/strings.h"

namespace vl {

namespace {

constexpr int kSystemVariablesTextId = 55075;
constexpr int kNoneTextId = 55076;
// "Page#", then (55111 being "Expression") "Date" .. "TotalPages".
constexpr int kSystemValueTextIds[kSystemValueCount] = {55110, 55112, 55113, 55114,
                                                        55115, 55116, 55117, 55118};

std::vector<std::string> ToVector(const rtl::TStringList &list) {
    std::vector<std::string> result;
    for (int i = 0; i < list.Count(); ++i) result.push_back(list[i]);
    return result;
}

}  // namespace

std::vector<std::string> ValueKinds(const TvlDataDictionary &dictionary) {
    rtl::TStringList datasets;
    dictionary.GetDataSetList(datasets);
    datasets.SetSorted(true);
    std::vector<std::string> kinds = ToVector(datasets);
    kinds.push_back(LoadResourceText(kSystemVariablesTextId));
    return kinds;
}

bool IsSystemKind(const std::vector<std::string> &kinds, int kind) {
    // The system kind is the last index; -1, or any kind when the list is empty, never matches.
    return kind >= 0 && kind == static_cast<int>(kinds.size()) - 1;
}

std::vector<std::string> ValueList(const TvlDataDictionary &dictionary, const std::vector<std::string> &kinds,
                                   int kind) {
    // Row 0 of every list is the placeholder, so real entries start at 1; an out-of-range kind
    // gives the placeholder alone.
    std::vector<std::string> values{LoadResourceText(kNoneTextId)};
    if (kind < 0 || kind >= static_cast<int>(kinds.size())) return values;
    if (IsSystemKind(kinds, kind)) {
        for (int id : kSystemValueTextIds) values.push_back(LoadResourceText(id));
        return values;
    }
    rtl::TStringList fields;
    try {
        dictionary.GetFieldList(kinds[kind], fields);
    } catch (const std::exception &) {
        // A dataset that cannot be reached lists no fields; the dialog shows no errors.
        fields.Clear();
    }
    for (int i = 0; i < fields.Count(); ++i) values.push_back(fields[i]);
    return values;
}

std::string SystemValueNameAt(int position) {
    if (position < 1 || position > kSystemValueCount) return {};
    // Position 1 maps to name 0 and any other position p to name p, so name 1 is never returned;
    // position 3 gives kSystemValueNames[3].
    return std::string(kSystemValueNames[position == 1 ? 0 : position]);
}

std::string ChosenValue(const TvlDataDictionary &dictionary, const std::vector<std::string> &kinds, int kind,
                        const std::string &entryText, int entry) {
    // Row 0 (the placeholder) or no row stores an empty value.
    if (entry <= 0 || kind < 0 || kind >= static_cast<int>(kinds.size())) return {};
    if (IsSystemKind(kinds, kind)) return SystemValueNameAt(entry);
    // A field is stored as the key built from the real names of the dataset and the field.
    return TvlDataDictionary::FieldKey(dictionary.RealNameOf(kinds[kind]),
                                       dictionary.RealFieldNameOf(entryText));
}

TvlValueDisplay ShowVariableValue(const TvlDataDictionary &dictionary, const std::vector<std::string> &kinds,
                                  const std::string &value, int currentKind) {
    if (value.find('.') != std::string::npos) {
        std::string dataSetPart;
        std::string fieldPart;
        TvlDataDictionary::SplitFieldReference(value, dataSetPart, fieldPart);
        // Only dataset kinds are searched, the last (system) kind left out, comparing real names
        // without case; if kind 2 matches the dataset part and its entry 4 the field part, the
        // result is kind 2, entry 4.
        for (int kind = 0; kind + 1 < static_cast<int>(kinds.size()); ++kind) {
            if (!rtl::SameText(dictionary.RealNameOf(kinds[kind]), dataSetPart)) continue;
            const std::vector<std::string> values = ValueList(dictionary, kinds, kind);
            for (int entry = 1; entry < static_cast<int>(values.size()); ++entry) {
                if (rtl::SameText(dictionary.RealFieldNameOf(values[entry]), fieldPart))
                    return {kind, entry, {}, false};
            }
        }
        // A dot that names no field of a listed dataset belongs to an expression ([Price] * 1.5).
        return {-1, 0, value, true};
    }
    const std::string trimmed = rtl::Trim(value);
    // Blank text keeps the current kind and selects the placeholder.
    if (trimmed.empty()) return {currentKind, 0, {}, false};
    for (int position = 1; position <= kSystemValueCount; ++position) {
        if (rtl::SameText(trimmed, SystemValueNameAt(position)))
            return {static_cast<int>(kinds.size()) - 1, position, {}, false};
    }
    return {-1, 0, value, true};
}

}  // namespace vl
