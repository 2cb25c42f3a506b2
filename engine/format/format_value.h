#pragma once

#include <cstdint>
#include <string>

#include "platform/variant.h"

// Display formats of text-object values. A FormatWord packs four fields:
//   bits 24-27 category (text, number, date, time, Boolean)
//   bits 16-23 type within the category (kCustomFormatType: the format text is the pattern)
//   bits 8-15  number of decimals
//   bits 0-7   the decimal-separator character
// and goes with a format text holding the custom pattern. A bracketed expression may carry
// its own format after " #": "[Price #N10,2]".
namespace vl {

inline constexpr int fcText = 0;
inline constexpr int fcNumber = 1;
inline constexpr int fcDate = 2;
inline constexpr int fcTime = 3;
inline constexpr int fcBoolean = 4;
inline constexpr int kCustomFormatType = 4;

constexpr int FormatCategory(int32_t formatWord) {
    return (static_cast<uint32_t>(formatWord) >> 24) & 0x0F;
}
constexpr int FormatType(int32_t formatWord) {
    return (static_cast<uint32_t>(formatWord) >> 16) & 0xFF;
}
constexpr int FormatDecimals(int32_t formatWord) {
    return (static_cast<uint32_t>(formatWord) >> 8) & 0xFF;
}
constexpr char FormatSeparator(int32_t formatWord) {
    return static_cast<char>(formatWord & 0xFF);
}

constexpr int32_t MakeFormatWord(int category, int type, int decimals, char separator) {
    return static_cast<int32_t>((static_cast<uint32_t>(category & 0x0F) << 24) |
                                (static_cast<uint32_t>(type & 0xFF) << 16) |
                                (static_cast<uint32_t>(decimals & 0xFF) << 8) |
                                static_cast<uint32_t>(static_cast<unsigned char>(separator)));
}

// Splits "expression #spec". Without " #" the text is the expression and the format stays
// as it is. Otherwise the spec replaces the format text and, by its first character:
//   a digit       as "N" followed by the spec;
//   N n           number: type 1 (fixed, "N10,2" = 2 decimals with ",") when a digit follows
//                 the N, else custom with the pattern after the N ("N#,##0.00"); the last
//                 of "," "-" "." becomes the separator and reads as "." in the pattern;
//   B b           Boolean, custom: "BNo;Yes";
//   D d T t       date, custom (the pattern may hold time parts): "Ddd.mm.yyyy";
//   anything else the FormatWord stays.
// Returns the expression, the text before the first " #".
std::string SplitFormatSuffix(const std::string &text, int32_t &formatWord, std::string &formatText);

// The value as the display format shows it; "" for Empty, Null and blank texts. A value the
// format cannot take (a text under a number format) shows as plain text.
std::string FormatValue(const rtl::Variant &value, int32_t formatWord, const std::string &formatText);

// The date in the locale's long date format (DefaultFormatSettings().LongDateFormat).
std::string LongDateText(rtl::TDateTime value);

// `count` copies of `c`; "" for a count below 1.
std::string RepeatChar(char c, int count);

}  // namespace vl
