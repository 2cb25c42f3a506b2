/*
 * String and format functions: each evaluates its argument texts with EvaluateArgument and
 * converts the results to text or numbers. It then hands them to the runtime's string, number and
 * date formatting, or to FormatMaskText for masks.
 */
#include "engine/functions/function_library.h"
#include "engine/functions/mask_text.h"
#include "engine/functions/std_functions.h"
#include "platform/codepage.h"
#include "platform/rtl_datetime.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"

namespace vl::stdfn {

namespace {

std::string TextOf(const rtl::Variant &argumentText) {
    return rtl::VarToStr(EvaluateArgument(argumentText));
}

// FORMATTEXT gives only the mask's pattern; the text holds no literals and missing
// characters show as blanks.
constexpr const char *kFormatTextMaskFields = ";0; ";

}  // namespace

rtl::Variant FormatDateTime(Args p1, Args p2, Args) {
    const std::string format = TextOf(p1);
    const double value = rtl::VarToDouble(EvaluateArgument(p2));
    return rtl::Variant(rtl::FormatDateTime(format, value));
}

rtl::Variant FormatFloat(Args p1, Args p2, Args) {
    const std::string format = TextOf(p1);
    const double value = rtl::VarToDouble(EvaluateArgument(p2));
    return rtl::Variant(rtl::FormatFloat(format, value));
}

rtl::Variant FormatText(Args p1, Args p2, Args) {
    // Appending the fixed fields makes them the mask's last four characters, where FormatMaskText
    // looks for them: pattern "000-000" becomes "000-000;0; ".
    const std::string mask = TextOf(p1) + kFormatTextMaskFields;
    return rtl::Variant(FormatMaskText(mask, TextOf(p2)));
}

rtl::Variant Length(Args p1, Args, Args) {
    // This is the size in bytes, so a character of more than one byte counts more than once.
    return rtl::Variant(static_cast<int>(TextOf(p1).size()));
}

rtl::Variant LowerCase(Args p1, Args, Args) {
    return rtl::Variant(rtl::AnsiLowerCase(TextOf(p1)));
}

rtl::Variant UpperCase(Args p1, Args, Args) {
    return rtl::Variant(rtl::AnsiUpperCase(TextOf(p1)));
}

rtl::Variant NameCase(Args p1, Args, Args) {
    // Lowercasing first means only the first character ends up upper case: "jOHN smith" gives
    // "John smith".
    const std::string lower = rtl::AnsiLowerCase(TextOf(p1));
    if (lower.empty()) return rtl::Variant(std::string());
    // The whole first character, which may take more than one byte in the code page.
    const std::size_t firstLength = rtl::CharLength(lower, 0);
    return rtl::Variant(rtl::AnsiUpperCase(lower.substr(0, firstLength)) + lower.substr(firstLength));
}

rtl::Variant Pos(Args p1, Args p2, Args) {
    const std::string sub = TextOf(p1);
    // The first argument is the text searched for, the second the text searched in.
    return rtl::Variant(rtl::Pos(sub, TextOf(p2)));
}

rtl::Variant Trim(Args p1, Args, Args) {
    return rtl::Variant(rtl::Trim(TextOf(p1)));
}

}  // namespace vl::stdfn
