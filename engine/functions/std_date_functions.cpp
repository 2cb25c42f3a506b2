/*
 * Date part functions: each evaluates its first argument, reads the result as a day count and
 * splits it into year, month and day.
 */
#include "engine/functions/function_library.h"
#include "engine/functions/std_functions.h"
#include "platform/rtl_datetime.h"

namespace vl::stdfn {

namespace {

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};

// The argument's value read as a number of days, as a date-time.
DateParts DatePartsOf(const rtl::Variant &argumentText) {
    // An empty argument evaluates to 0, which is then decoded as day zero.
    const rtl::TDateTime value = rtl::VarToDouble(EvaluateArgument(argumentText));
    DateParts parts;
    rtl::DecodeDate(value, parts.year, parts.month, parts.day);
    return parts;
}

}  // namespace

rtl::Variant DayOf(Args p1, Args, Args) {
    return rtl::Variant(DatePartsOf(p1).day);
}
rtl::Variant MonthOf(Args p1, Args, Args) {
    return rtl::Variant(DatePartsOf(p1).month);
}
rtl::Variant YearOf(Args p1, Args, Args) {
    return rtl::Variant(DatePartsOf(p1).year);
}

}  // namespace vl::stdfn
