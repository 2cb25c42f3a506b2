#include "platform/float_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rtl::detail {

namespace {

constexpr int kMaxDigits = 18;

// Rounds `digits` (exponent `exponent`) to `count` leading digits, half up; count may be
// zero or negative, when the result is 0 or a single carried "1".
void RoundDigits(std::string &digits, int &exponent, int count) {
    if (count >= static_cast<int>(digits.size())) return;
    if (count < 0) {
        digits.clear();
        return;
    }
    const bool up = digits[count] >= '5';
    digits.resize(count);
    if (!up) return;
    int i = count - 1;
    while (i >= 0 && digits[i] == '9') {
        digits[i] = '0';
        --i;
    }
    if (i >= 0) {
        ++digits[i];
    } else {
        digits.insert(digits.begin(), '1');
        ++exponent;
        digits.resize(std::max(count, 1));
    }
}

}  // namespace

FloatDecimal ToFloatDecimal(double value, int precision, int decimals) {
    FloatDecimal result;
    if (std::isnan(value)) {
        result.nan = true;
        return result;
    }
    result.negative = std::signbit(value);
    if (std::isinf(value)) {
        result.infinite = true;
        return result;
    }
    if (value == 0) {
        result.negative = false;
        return result;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", kMaxDigits - 1, std::fabs(value));
    // buffer: d.ddddddddddddddddde[+-]xx
    std::string digits;
    const char *p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') digits.push_back(*p);
    }
    int exponent = std::atoi(p + 1) + 1;

    precision = std::clamp(precision, 1, kMaxDigits);
    const int keep = decimals >= kNoDecimalLimit ? precision : std::min(precision, exponent + decimals);
    RoundDigits(digits, exponent, keep);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) {
        result.negative = false;
        result.exponent = 0;
        return result;
    }
    result.exponent = exponent;
    result.digits = std::move(digits);
    return result;
}

}  // namespace rtl::detail
