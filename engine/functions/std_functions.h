#pragma once

#include "platform/variant.h"

// The functions of the standard library, one per name, grouped by category in the files
// std_*_functions.cpp and std_aggregates.cpp. Each takes the argument texts of the call
// (string Variants, empty when absent) and evaluates those it needs.
namespace vl::stdfn {

using Args = const rtl::Variant &;

// Aggregates: register a total while bands are scanned, read it while they print.
rtl::Variant Avg(Args p1, Args p2, Args p3);
rtl::Variant Count(Args p1, Args p2, Args p3);
rtl::Variant Max(Args p1, Args p2, Args p3);
rtl::Variant Min(Args p1, Args p2, Args p3);
rtl::Variant Sum(Args p1, Args p2, Args p3);

// Dates.
rtl::Variant DayOf(Args p1, Args p2, Args p3);
rtl::Variant MonthOf(Args p1, Args p2, Args p3);
rtl::Variant YearOf(Args p1, Args p2, Args p3);

// Strings and formatting.
rtl::Variant FormatDateTime(Args p1, Args p2, Args p3);
rtl::Variant FormatFloat(Args p1, Args p2, Args p3);
rtl::Variant FormatText(Args p1, Args p2, Args p3);
rtl::Variant Length(Args p1, Args p2, Args p3);
rtl::Variant LowerCase(Args p1, Args p2, Args p3);
rtl::Variant NameCase(Args p1, Args p2, Args p3);
rtl::Variant Pos(Args p1, Args p2, Args p3);
rtl::Variant Trim(Args p1, Args p2, Args p3);
rtl::Variant UpperCase(Args p1, Args p2, Args p3);

// Dialogs and numbers.
rtl::Variant Input(Args p1, Args p2, Args p3);
rtl::Variant MessageBox(Args p1, Args p2, Args p3);
rtl::Variant MaxNum(Args p1, Args p2, Args p3);
rtl::Variant MinNum(Args p1, Args p2, Args p3);

}  // namespace vl::stdfn
