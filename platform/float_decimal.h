#pragma once

#include <string>

// The decimal digits of a double, rounded the way the runtime library rounds before it
// formats: the value is first taken to at most 18 significant digits (what the library's
// 80-bit conversion yields), then cut at `precision` significant digits or `decimals`
// places after the point, whichever comes first, rounding the digit string half up.
// So 0.125 with two decimals gives "13" (0.13) while the double nearest 2.675, which is
// 2.67499999999999982, gives 2.67.
namespace rtl::detail {

struct FloatDecimal {
    bool negative = false;
    bool nan = false;
    bool infinite = false;
    int exponent = 0;    // value = 0.<digits> x 10^exponent
    std::string digits;  // no trailing zeros; empty for zero
};

constexpr int kNoDecimalLimit = 9999;

FloatDecimal ToFloatDecimal(double value, int precision, int decimals = kNoDecimalLimit);

// The same digits by printing the value with 18 significant digits and rounding that text:
// the conversion every value could take, kept apart so that the short ways can be checked
// against it. `value` is finite and not zero.
FloatDecimal ToFloatDecimalByPrinting(double value, int precision, int decimals = kNoDecimalLimit);

}  // namespace rtl::detail
