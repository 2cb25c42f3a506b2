/*
 * Resolves text references to components and dataset fields, and reads field values for reports.
 * Lookup walks a dotted path either from the owner (a plain name) or from a registered form or
 * data module, and FindComponentByPath turns any exception during that walk into EClassNotFound.
 * ResolveFieldReference splits a reference with SplitReference, rebuilds its dataset part with
 * JoinParts and checks the field with FieldNameIfExists. FieldIsNull builds on it.
 * CollectComponents lists matching components across every form and data module of the screen.
 */
#include "engine/utils.h"

#include <vector>

#include "engine/globals.h"
#include "engine/report/report.h"
#include "platform/strings.h"

namespace vl {

namespace {

// A plain name is searched only in `owner`, so a null owner gives null. Otherwise the first part
// names a form or data module, and with a second dot the middle part is a component of it that
// holds the target.
rtl::TComponent *Lookup(const rtl::TComponent *owner, const std::string &path) {
    const std::size_t dot = path.find('.');
    if (dot == std::string::npos) return owner ? owner->FindComponent(path) : nullptr;
    rtl::TComponent *container = rtl::FindGlobalComponent(path.substr(0, dot));
    if (!container) return nullptr;
    const std::string rest = path.substr(dot + 1);
    const std::size_t second = rest.find('.');
    if (second == std::string::npos) return container->FindComponent(rest);
    rtl::TComponent *inner = container->FindComponent(rest.substr(0, second));
    return inner ? inner->FindComponent(rest.substr(second + 1)) : nullptr;
}

// The parts of a reference between dots; a double quote ends the splitting, so the last part
// runs from the quote to the end ("Table1."Unit.Price"" is two parts).
std::vector<std::string> SplitReference(const std::string &reference) {
    // Starts with one empty part, so an empty reference gives one part and no dots.
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const char c = reference[i];
        if (c == '"') {
            // The quote and everything behind it go to the current part, so dots inside quotes
            // never split: "Table1."Unit.Price"" gives Table1 and "Unit.Price" with its quotes.
            parts.back() += reference.substr(i);
            break;
        }
        if (c == '.')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string JoinParts(const std::vector<std::string> &parts, std::size_t count) {
    std::string path;
    // Rebuilds the first `count` parts: parts Form1, Table1, Field with count 2 give
    // "Form1.Table1".
    for (std::size_t i = 0; i < count; ++i) path += (i ? "." : "") + parts[i];
    return path;
}

}  // namespace

rtl::TComponent *FindComponentByPath(const rtl::TComponent *owner, const std::string &path) {
    try {
        return Lookup(owner, path);
    } catch (const std::exception &) {
        // A null result is returned as it is; only an exception becomes the "Missing" error.
        throw rtl::EClassNotFound("Missing " + path);
    }
}

rtl::TComponent *FindReportComponent(const std::string &path) {
    return FindComponentByPath(MasterReport ? MasterReport->Owner() : nullptr, path);
}

std::string FieldNameIfExists(rtl::TDataSet *dataSet, const std::string &name) {
    if (!dataSet) return "";
    for (const std::string &fieldName : dataSet->GetFieldNames())
        if (rtl::AnsiSameText(fieldName, name)) return name;
    return "";
}

void ResolveFieldReference(const rtl::TComponent *home, const std::string &reference, rtl::TDataSet *&dataSet,
                           std::string &fieldName) {
    fieldName.clear();
    const std::vector<std::string> parts = SplitReference(reference);
    const std::size_t dots = parts.size() - 1;
    // No dot: `dataSet` stays as it came in, and a null default leaves `fieldName` empty.
    if (dots == 0) {
        if (dataSet) fieldName = FieldNameIfExists(dataSet, Unquote(reference));
        return;
    }
    // More than three dots leave `dataSet` as it came in and `fieldName` empty.
    if (dots > 3) return;
    // One dot names a dataset of the report's container, two or three a dataset reached
    // through a form and optionally a data module on it.
    dataSet = dynamic_cast<rtl::TDataSet *>(FindComponentByPath(home, JoinParts(parts, dots)));
    // A component that exists but is no dataset was made null by the cast, so `fieldName` stays
    // empty. "Form1.Table1.Price" gives dots 2 and path "Form1.Table1", which is Table1 on Form1.
    fieldName = FieldNameIfExists(dataSet, Unquote(parts.back()));
}

void FieldValue(rtl::TField &field, rtl::Variant &value) {
    if (!field.DataSet()->Active()) field.DataSet()->Open();
    // Such a field is read as its display text, a string Variant, instead of its raw value.
    if (field.OnGetText || field.DataType() == rtl::TFieldType::ftLargeint)
        value = rtl::Variant(field.DisplayText());
    else
        value = field.Value();
    if (!value.IsNull()) return;
    switch (field.DataType()) {
        case rtl::TFieldType::ftString:
        case rtl::TFieldType::ftFixedChar:
        case rtl::TFieldType::ftWideString:
            value = rtl::Variant(std::string());
            break;
        case rtl::TFieldType::ftBoolean:
            value = rtl::Variant(false);
            break;
        // Every other type, numbers and dates included, gets the integer 0.
        default:
            value = rtl::Variant(0);
    }
}

bool FieldIsNull(const rtl::TComponent *home, const std::string &reference, rtl::TDataSet *defaultDataSet) {
    rtl::TDataSet *dataSet = defaultDataSet;
    std::string fieldName;
    ResolveFieldReference(home, reference, dataSet, fieldName);
    // Null here means a plain name without a default dataset, or a named dataset that is missing
    // or no dataset.
    if (!dataSet) return true;
    if (!dataSet->Active()) dataSet->Open();
    // A field the dataset lacks is reported under its own name, not as an empty one.
    if (fieldName.empty()) fieldName = Unquote(SplitReference(reference).back());
    // FieldByName raises for a name the dataset lacks.
    return dataSet->FieldByName(fieldName).IsNull();
}

void CollectComponents(const rtl::TComponent *home,
                       const std::function<bool(const rtl::TComponent *)> &isOfClass, rtl::TStringList &list,
                       const rtl::TComponent *excluded) {
    list.Clear();
    auto collect = [&](const rtl::TComponent *container) {
        for (int i = 0; i < container->ComponentCount(); ++i) {
            const rtl::TComponent *component = container->Components(i);
            if (component == excluded || !isOfClass(component)) continue;
            // Only components of `home` itself get a bare name.
            list.Add(container == home ? component->Name() : container->Name() + "." + component->Name());
        }
    };
    // Forms are listed before data modules, each in the screen's order.
    for (const rtl::TComponent *form : rtl::Screen().Forms()) collect(form);
    for (const rtl::TComponent *module : rtl::Screen().DataModules()) collect(module);
}

}  // namespace vl
