#pragma once

#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/data/dataset.h"
#include "platform/format_settings.h"
#include "platform/string_list.h"
#include "platform/variant.h"

// Small routines shared by the engine, the preview and the designer: component and field
// references written as text ("Form1.Table1.Name"), field values, component lists across
// forms and data modules, numbers typed with either decimal separator, ";"-lists and XML text.
namespace vl {

// "Table1" is a component of `owner`; "Form2.Table1" a component of the form or data module
// Form2; "Form2.DataModule1.Table1" a component of a component of Form2. Null when a part
// names nothing. Any failure during the lookup raises rtl::EClassNotFound "Missing <path>".
rtl::TComponent *FindComponentByPath(const rtl::TComponent *owner, const std::string &path);

// FindComponentByPath from the owner of MasterReport (its form), so that a plain name is a
// component beside the report; with no master report only "Form.Name" paths are found.
rtl::TComponent *FindReportComponent(const std::string &path);

// Resolves "Field", "Table1.Field", "Form1.Table1.Field" or "Form1.Module1.Table1.Field"
// (a field name in double quotes may hold blanks and dots). `home` is the container of the
// report, which names datasets without a form; `dataSet` comes in as the default dataset (or
// null) and is used for a plain field name. On return `fieldName` is the field's name when
// the dataset has such a field, else empty; `dataSet` is null when the named one is missing.
void ResolveFieldReference(const rtl::TComponent *home, const std::string &reference, rtl::TDataSet *&dataSet,
                           std::string &fieldName);

// The name when the dataset has a field of that name (compared without regard to case),
// else empty; empty for a null dataset.
std::string FieldNameIfExists(rtl::TDataSet *dataSet, const std::string &name);

// The value a report shows for a field, opening its dataset first when it is closed. A
// field with a display-text handler, and a large-integer field, give their display text;
// Null becomes "" for string fields, False for Boolean fields and 0 for all others.
void FieldValue(rtl::TField &field, rtl::Variant &value);

// True when the reference names no dataset, otherwise the field's null state; a field the
// dataset lacks raises its "Field '<name>' not found" error.
bool FieldIsNull(const rtl::TComponent *home, const std::string &reference, rtl::TDataSet *defaultDataSet);

// Fills `list` with the components of every registered form and data module for which
// `isOfClass` holds, except `excluded`: plain names for those of `home`, "Container.Name"
// for the others.
void CollectComponents(const rtl::TComponent *home,
                       const std::function<bool(const rtl::TComponent *)> &isOfClass, rtl::TStringList &list,
                       const rtl::TComponent *excluded);

template <class T>
void CollectComponents(const rtl::TComponent *home, rtl::TStringList &list, const rtl::TComponent *excluded) {
    CollectComponents(
        home, [](const rtl::TComponent *c) { return dynamic_cast<const T *>(c) != nullptr; }, list, excluded);
}

// Windows platform families, for the version text the designer's menus show.
enum class WindowsPlatform { None, Win32s, Windows95, NT };

// "32s", "95", "98" (above version 4.9) or "NT"; `text` is unchanged for other platforms.
void WindowsVersionText(std::string &text, WindowsPlatform platform, int major, int minor);
// The version text of the running system; unchanged here, since this is not Windows.
void WindowsVersionText(std::string &text);

// A number typed with "," or "." as decimal separator, blanks around allowed; raises
// rtl::EConvertError for a text that is not a number.
double TextToFloat(const std::string &text, const rtl::FormatSettings &fs = rtl::DefaultFormatSettings());

// The text without its enclosing double quotes when it is longer than two characters and
// begins and ends with one; otherwise unchanged.
std::string Unquote(const std::string &text);

// Reads the item starting at `position` (1-based) up to the next ";" or the end, and moves
// `position` behind that ";".
void NextListItem(const std::string &text, int &position, std::string &item);
// "a;;b" gives a, "" and b; a ";" at the end adds no empty item.
void SplitList(const std::string &text, rtl::TStringList &list);

// CR, LF, '"', '&', '<' and '>' as numeric character references ("a<b" gives "a&#60;b").
std::string EscapeXmlText(const std::string &text);

}  // namespace vl
