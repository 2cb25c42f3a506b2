#include "engine/format/format_value.h"

#include <exception>

#include "engine/engine_texts.h"
#include "platform/exceptions.h"
#include "platform/rtl_datetime.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"

namespace vl {

namespace {

// The number of significant digits of the fixed and thousands notations.
constexpr int kNumberPrecision = 15;

std::string FormatNumber(const rtl::Variant &value, int type, int decimals, char separator,
                         const std::string &formatText) {
    // The FormatWord's separator stands in for the locale's only for this value. A word
    // without one (a zero byte) keeps the locale's, so no NUL reaches the text.
    rtl::FormatSettings fs = rtl::DefaultFormatSettings();
    if (separator != '\0') fs.DecimalSeparator = separator;
    const double number = rtl::VarToDouble(value, fs);
    switch (type) {
        case 0:
            return rtl::FormatFloat("##0." + RepeatChar('#', decimals), number, fs);
        case 1:
            return rtl::FloatToStrF(number, rtl::FloatFormat::Fixed, kNumberPrecision, decimals, fs);
        case 2:
            return rtl::FormatFloat("#,##0." + RepeatChar('#', decimals), number, fs);
        case 3:
            return rtl::FloatToStrF(number, rtl::FloatFormat::Number, kNumberPrecision, decimals, fs);
        case kCustomFormatType:
            return rtl::FormatFloat(formatText, number, fs);
        default:
            return rtl::VarToStr(value);
    }
}

// A pattern from one of the tables of four, by type; the format text for the custom type.
const std::string *PatternOf(const TvlFormatTexts &table, int type, const std::string &formatText) {
    if (type == kCustomFormatType) return &formatText;
    if (type >= 0 && type < static_cast<int>(table.size())) return &table[static_cast<std::size_t>(type)];
    return nullptr;
}

std::string FormatDate(const rtl::Variant &value, int type, const std::string &formatText) {
    const rtl::TDateTime date = rtl::VarToDate(value);
    constexpr int kLongDateType = 3;
    if (type == kLongDateType) return LongDateText(date);
    const std::string *pattern = PatternOf(DateFormats(), type, formatText);
    return pattern ? rtl::FormatDateTime(*pattern, date) : rtl::VarToStr(value);
}

std::string FormatTime(const rtl::Variant &value, int type, const std::string &formatText) {
    const std::string *pattern = PatternOf(TimeFormats(), type, formatText);
    return pattern ? rtl::FormatDateTime(*pattern, rtl::VarToDate(value)) : rtl::VarToStr(value);
}

// "false text;true text": a true (non-zero) value shows the text after the ";". A pattern
// without ";" shows itself for true and nothing for false.
std::string FormatBoolean(const rtl::Variant &value, int type, const std::string &formatText) {
    const std::string *pattern = PatternOf(BooleanFormats(), type, formatText);
    if (!pattern) return rtl::VarToStr(value);
    const bool truth = rtl::VarToBool(value);
    const std::size_t semicolon = pattern->find(';');
    if (semicolon == std::string::npos) return truth ? *pattern : std::string();
    return truth ? pattern->substr(semicolon + 1) : pattern->substr(0, semicolon);
}

std::string PlainText(const rtl::Variant &value) {
    try {
        return rtl::VarToStr(value);
    } catch (const std::exception &) {
        return {};  // an array has no plain text
    }
}

}  // namespace

std::string FormatValue(const rtl::Variant &value, int32_t formatWord, const std::string &formatText) {
    if (value.IsEmpty() || value.IsNull()) return {};
    if (value.IsString() && rtl::Trim(value.AsString()).empty()) return {};
    const int type = FormatType(formatWord);
    try {
        switch (FormatCategory(formatWord)) {
            case fcNumber:
                return FormatNumber(value, type, FormatDecimals(formatWord), FormatSeparator(formatWord),
                                    formatText);
            case fcDate:
                return FormatDate(value, type, formatText);
            case fcTime:
                return FormatTime(value, type, formatText);
            case fcBoolean:
                return FormatBoolean(value, type, formatText);
            default:
                return rtl::VarToStr(value);
        }
    } catch (const std::exception &) {
        return PlainText(value);
    }
}

std::string LongDateText(rtl::TDateTime value) {
    return rtl::FormatDateTime(rtl::DefaultFormatSettings().LongDateFormat, value);
}

std::string RepeatChar(char c, int count) {
    return rtl::StringOfChar(c, count);
}

}  // namespace vl
