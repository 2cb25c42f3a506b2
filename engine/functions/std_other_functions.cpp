/*
 * Dialog and comparison functions; each evaluates its argument texts through the report's global
 * parser before using them.
 */
#include "engine/functions/function_hosts.h"
#include "engine/functions/function_library.h"
#include "engine/functions/std_functions.h"
#include "engine/report/message_box.h"

namespace vl::stdfn {

rtl::Variant Input(Args p1, Args p2, Args) {
    const std::string prompt = rtl::VarToStr(EvaluateArgument(p1));
    const std::string initialText = rtl::VarToStr(EvaluateArgument(p2));
    // The prompt comes from the first argument and the start text from the second; the caption is
    // always empty.
    return rtl::Variant(FunctionDialogs().InputBox(std::string(), prompt, initialText));
}

rtl::Variant MessageBox(Args p1, Args p2, Args p3) {
    const std::string text = rtl::VarToStr(EvaluateArgument(p1));
    const std::string title = rtl::VarToStr(EvaluateArgument(p2));
    // An absent third argument evaluates to 0, so the flags are then 0.
    const auto flags = static_cast<uint32_t>(rtl::VarToInt(EvaluateArgument(p3)));
    return rtl::Variant(ShowMessageBox(text, title, flags));
}

// Both return the value itself, unconverted; on a tie the second one.
rtl::Variant MaxNum(Args p1, Args p2, Args) {
    rtl::Variant a = EvaluateArgument(p1);
    rtl::Variant b = EvaluateArgument(p2);
    return a > b ? a : b;
}

rtl::Variant MinNum(Args p1, Args p2, Args) {
    rtl::Variant a = EvaluateArgument(p1);
    rtl::Variant b = EvaluateArgument(p2);
    // Example: MINNUM(4, 9) returns 4; MINNUM(4, 4) returns the second 4.
    return a < b ? a : b;
}

}  // namespace vl::stdfn
