/*
 * Converts a property value into its row text and typed text back into a value, and gives the
 * texts for a double click and the drop-down list. The type flags choose the rule, tested in a
 * fixed order that differs between the two directions: display tries float, Boolean, colour, then
 * enumeration; parsing tries string, integer, float, Boolean, colour, then enumeration. Colours go
 * through kColorTable by name or value, and enumerations through a TvlInspEnum's names and the
 * codes at the same indexes.
 */
#include "designer/inspector/insp_values.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/utils.h"
#include "platform/exceptions.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"

namespace vl {

namespace {

constexpr int kMaxHexDigits = 8;

// A colour written "$" and up to eight hexadecimal digits, read as the 32-bit value those
// digits spell (so "$FF000050" is the system colour, not an overflow).
bool TryReadHexColor(const std::string &text, TColorValue &value) {
    // Two to nine characters: "$" and one to eight digits, so eight shifts of four bits fill the
    // 32 bits without loss; "$1F" gives 31.
    if (text.size() < 2 || text.size() > 1 + kMaxHexDigits || text[0] != '$') return false;
    uint32_t bits = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        const uint32_t digit =
            std::isdigit(static_cast<unsigned char>(c))
                ? static_cast<uint32_t>(c - '0')
                : static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
        bits = (bits << 4) | digit;
    }
    value = static_cast<TColorValue>(bits);
    return true;
}

// Puts True and False in that spelling and turns an integer into True when it is not 0, e.g. "2"
// into True; any other text stays.
std::string BooleanText(const std::string &text) {
    if (rtl::SameText(text, "True")) return "True";
    if (rtl::SameText(text, "False")) return "False";
    int32_t number = 0;
    if (rtl::TryStrToInt(text, number)) return number != 0 ? "True" : "False";
    return text;
}

std::string EnumText(const std::string &text, const TvlInspEnum &enumeration) {
    int32_t number = 0;
    if (!rtl::TryStrToInt(text, number)) return text;
    // Only indexes present in both Names and Codes are searched; a code whose text is not an
    // integer never matches.
    const int last =
        std::min(enumeration.Codes.ArrayHighBound(), static_cast<int>(enumeration.Names.size()) - 1);
    // Several names may share a value; the last of them is shown.
    for (int i = last; i >= 0; --i) {
        int32_t code = 0;
        if (rtl::TryStrToInt(rtl::VarToStr(enumeration.Codes.Item(i)), code) && code == number)
            return enumeration.Names[static_cast<std::size_t>(i)];
    }
    return text;
}

int EnumIndex(const std::string &text, const TvlInspEnum &enumeration) {
    for (std::size_t i = 0; i < enumeration.Names.size(); ++i)
        if (rtl::SameText(enumeration.Names[i], text)) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::string InspColorText(TColorValue value) {
    const int index = ColorIndexByValue(value);
    // A named colour wins over the hexadecimal form.
    if (index >= 0) return kColorTable[static_cast<std::size_t>(index)].Name;
    return "$" + rtl::IntToHex(static_cast<uint32_t>(value), 6);
}

std::string InspDisplayText(const rtl::Variant &value, TvlPropFlags flags, const TvlInspEnum &enumeration) {
    const std::string text = rtl::VarToStr(value);
    if (text.empty()) return text;
    if (flags & pfFloat) {
        double number = 0;
        if (!rtl::TryStrToFloat(text, number)) return text;
        // Fifteen digits keep large numbers plain; fewer would show 99999 as "1E05".
        return rtl::FloatToStrF(number, rtl::FloatFormat::Fixed, 15, 2);
    }
    if (flags & pfBoolean) return BooleanText(text);
    if (flags & pfColor) {
        int32_t number = 0;
        if (!rtl::TryStrToInt(text, number)) return text;
        return InspColorText(number);
    }
    if ((flags & pfEnum) && enumeration.HasCodes()) return EnumText(text, enumeration);
    return text;
}

rtl::Variant InspTextValue(const std::string &text, TvlPropFlags flags, const TvlInspEnum &enumeration) {
    if ((flags & pfString) || ((flags & pfEnum) && !enumeration.HasCodes())) return rtl::Variant(text);
    if (flags & pfInteger) return rtl::Variant(rtl::StrToInt(text));
    if (flags & pfFloat) {
        if (text.empty()) throw rtl::EConvertError("'' is not a valid floating point value");
        return rtl::Variant(TextToFloat(text));
    }
    // Only text SameText matches to FALSE, "0" and the empty text are false; any other text, "no"
    // included, is true.
    if (flags & pfBoolean)
        return rtl::Variant(!(rtl::SameText(text, "FALSE") || text == "0" || text.empty()));
    if (flags & pfColor) {
        const int index = ColorIndexByName(text);
        if (index >= 0) return rtl::Variant(kColorTable[static_cast<std::size_t>(index)].Value);
        TColorValue color = 0;
        if (TryReadHexColor(text, color)) return rtl::Variant(color);
        // Neither a colour name nor "$" and hex digits: StrToInt either reads a decimal number or
        // raises EConvertError.
        return rtl::Variant(rtl::StrToInt(text));
    }
    if (flags & pfEnum) {
        const int index = EnumIndex(text, enumeration);
        // A name without a code at its index falls through like an unknown text, so a numeric text
        // is taken as the code itself.
        if (index >= 0 && index <= enumeration.Codes.ArrayHighBound()) return enumeration.Codes.Item(index);
        return rtl::Variant(rtl::StrToInt(text));
    }
    // A row with none of the tested type flags gives an empty Variant.
    return rtl::Variant();
}

std::string InspNextText(const std::string &text, TvlPropFlags flags, const TvlInspEnum &enumeration) {
    if (flags & pfBoolean) return BooleanText(text) == "True" ? "False" : "True";
    if ((flags & pfEnum) && !enumeration.Names.empty()) {
        const int index = EnumIndex(text, enumeration);
        // Example with three names: from the third the step wraps to the first, index 0, as it
        // does from a text that is none of them.
        const std::size_t next =
            index < 0 ? 0 : (static_cast<std::size_t>(index) + 1) % enumeration.Names.size();
        return enumeration.Names[next];
    }
    return text;
}

std::vector<std::string> InspDropDownItems(TvlPropFlags flags, const TvlInspEnum &enumeration) {
    if (flags & pfBoolean) return {"False", "True"};
    if (flags & pfColor) {
        std::vector<std::string> names;
        for (const TvlColorEntry &entry : kColorTable) names.emplace_back(entry.Name);
        return names;
    }
    if (flags & pfEnum) return enumeration.Names;
    return {};
}

}  // namespace vl
