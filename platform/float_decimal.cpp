#include "platform/float_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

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

// The digits of a whole number below 10^15 (exact in a double) that needs no rounding: at most
// `precision` digits and no places cut. Most numbers a report formats are counts and whole
// amounts; they skip the 18-digit conversion, which gives the same digits.
bool WholeNumberDigits(double value, int precision, int decimals, FloatDecimal &result) {
    constexpr double kExactLimit = 1e15;
    const double magnitude = std::fabs(value);
    if (!(magnitude < kExactLimit) || magnitude < 1 || decimals < 0 || std::trunc(magnitude) != magnitude)
        return false;
    auto whole = static_cast<uint64_t>(magnitude);
    char buffer[24];
    int length = 0;
    while (whole > 0) {
        buffer[length++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    }
    if (length > std::clamp(precision, 1, kMaxDigits)) return false;
    result.negative = std::signbit(value);
    result.exponent = length;
    int first = 0;  // buffer holds the digits last to first; trailing zeros are left out
    while (buffer[first] == '0') ++first;
    result.digits.assign(static_cast<std::size_t>(length - first), '0');
    for (int i = length - 1, k = 0; i >= first; --i, ++k)
        result.digits[static_cast<std::size_t>(k)] = buffer[i];
    return true;
}

// The number of significant digits below which a value's decimal form survives the trip
// through the nearest double: the double differs from the decimal by at most 1.2e-16 of it,
// well within half a unit of the 15th digit (5e-16 of the value at the least), so the
// 18-digit conversion rounded there gives the decimal's own digits back.
constexpr int kExactDecimalDigits = 15;

// The digits of a value that is the nearest double to a decimal of at most 15 significant
// digits and a few places ("0.125", "12.25", "1250.375"), when nothing of that decimal is cut:
// the same digits as the 18-digit conversion rounded to `precision` digits or `decimals`
// places, without printing it. A value needing a cut, or of more digits, is left to that
// conversion, which rounds at the cut the way the runtime library does.
bool ShortDecimalDigits(double value, int precision, int decimals, FloatDecimal &result) {
    constexpr int kMaxPlaces = 8;
    constexpr double kPowers[kMaxPlaces + 1] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    constexpr double kExactLimit = 1e15;
    const double magnitude = std::fabs(value);
    if (!(magnitude < kExactLimit / kPowers[1]) || magnitude < 1e-4) return false;
    for (int places = 1; places <= kMaxPlaces; ++places) {
        const double scaled = magnitude * kPowers[places];
        if (!(scaled < kExactLimit)) return false;
        if (std::trunc(scaled) != scaled || scaled / kPowers[places] != magnitude) continue;
        auto whole = static_cast<uint64_t>(scaled);
        char buffer[24];
        int length = 0;
        while (whole > 0) {
            buffer[length++] = static_cast<char>('0' + whole % 10);
            whole /= 10;
        }
        int last = 0;  // buffer holds the digits last to first; trailing zeros are left out
        while (last < length && buffer[last] == '0') ++last;
        const int significant = length - last;
        const int exponent = length - places;
        const int keep = decimals >= kNoDecimalLimit
                             ? std::clamp(precision, 1, kMaxDigits)
                             : std::min(std::clamp(precision, 1, kMaxDigits), exponent + decimals);
        if (keep > kExactDecimalDigits || significant > keep) return false;
        result.negative = std::signbit(value);
        result.exponent = exponent;
        result.digits.assign(static_cast<std::size_t>(significant), '0');
        for (int i = length - 1, k = 0; i >= last; --i, ++k)
            result.digits[static_cast<std::size_t>(k)] = buffer[i];
        return true;
    }
    return false;
}

}  // namespace

FloatDecimal ToFloatDecimalByPrinting(double value, int precision, int decimals) {
    FloatDecimal result;
    result.negative = std::signbit(value);
    // to_chars, unlike printf, writes "." whatever the C library's locale (the program runs
    // in the user's, where it may be ",").
    char buffer[64];
    const std::to_chars_result printed = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                                       std::chars_format::scientific, kMaxDigits - 1);
    // buffer: d.ddddddddddddddddde[+-]xx, not ended by a zero byte, so every scan stops at
    // the end of what was printed.
    const char *const end = printed.ec == std::errc() ? printed.ptr : buffer;
    std::string digits;
    const char *p = buffer;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') digits.push_back(*p);
    }
    int exponent = 0;
    if (p != end) {
        ++p;
        if (p != end && *p == '+') ++p;
        std::from_chars(p, end, exponent);
    }
    ++exponent;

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
    if (WholeNumberDigits(value, precision, decimals, result)) return result;
    if (ShortDecimalDigits(value, precision, decimals, result)) return result;
    return ToFloatDecimalByPrinting(value, precision, decimals);
}

}  // namespace rtl::detail
