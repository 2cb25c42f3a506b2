#pragma once

#include <string>
#include <vector>

#include "engine/colors.h"
#include "engine/object.h"
#include "platform/variant.h"

// How the object inspector turns a property value into the text of its row and the text the
// user typed back into a value. The inspector knows nothing about report objects: a row is its
// text, its type flags and, for an enumeration, the names and the values behind them.
namespace vl {

// The names of an enumeration row and, index by index, their values; Codes is not an array
// when the names themselves are the values.
struct TvlInspEnum {
    std::vector<std::string> Names;
    rtl::Variant Codes;

    bool HasCodes() const { return Codes.IsArray(); }
};

// "$" and the value in at least six hexadecimal digits, or the colour's name when the value is
// one of the 42 named colours. A value wider than six digits keeps all of them, so reading
// the text back gives the same colour.
std::string InspColorText(TColorValue value);

// The text a row shows for a value; the first of pfFloat, pfBoolean, pfColor and pfEnum (with
// values) among the flags decides. A text none of the rules can read stays as it is.
std::string InspDisplayText(const rtl::Variant &value, TvlPropFlags flags, const TvlInspEnum &enumeration);

// The value of a row's text. Raises EConvertError when the text cannot be read for the row's
// type: a letter or nothing in an integer or float row, an unknown colour name.
rtl::Variant InspTextValue(const std::string &text, TvlPropFlags flags, const TvlInspEnum &enumeration);

// The text a double click gives: a Boolean toggles, an enumeration steps to its next name
// (after the last, and from a text that is none of them, to the first). Other rows keep it.
std::string InspNextText(const std::string &text, TvlPropFlags flags, const TvlInspEnum &enumeration);

// The items of a row's drop-down list: False and True, the 42 colour names, or the
// enumeration's names; none for any other row.
std::vector<std::string> InspDropDownItems(TvlPropFlags flags, const TvlInspEnum &enumeration);

}  // namespace vl
