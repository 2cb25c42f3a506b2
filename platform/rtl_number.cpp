/*
 * Converts numbers to and from text following the runtime library's rules. Output of doubles goes
 * through ToFloatDecimal, which yields a sign, a digit string and an exponent (value = 0.<digits>
 * x 10^exponent), and then one helper spells those digits in plain, exponent, general or currency
 * form using the separators of the given FormatSettings. Parsing of doubles scans the text by
 * hand, rewrites the settings' decimal separator as '.', and passes the result to strtod_l under a
 * cached C numeric locale. Integer parsing accepts decimal or hexadecimal and checks the 32-bit
 * range itself.
 */
#include "platform/rtl_number.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

#include "platform/exceptions.h"
#include "platform/float_decimal.h"

namespace rtl {

namespace {

using detail::FloatDecimal;
using detail::ToFloatDecimal;

// The C locale, whose numbers are written with "." whatever the user's locale says.
locale_t CNumbers() {
    // A function-local static, so the locale is created once on first use and shared by every
    // later parse.
    static const locale_t numbers = ::newlocale(LC_NUMERIC_MASK, "C", locale_t{});
    return numbers;
}

// NaN shows no sign; infinity takes its sign from d.negative.
std::string SpecialText(const FloatDecimal &d) {
    if (d.nan) return "NAN";
    return d.negative ? "-INF" : "INF";
}

// "d.ddd" followed by "E", the exponent's sign and at least `minExpDigits` digits. The
// general format leaves out a plus sign; the exponent format always shows one.
std::string ExponentText(const FloatDecimal &d, int mantissaDigits, int minExpDigits, bool plusSign,
                         const FormatSettings &fs) {
    std::string out = d.negative ? "-" : "";
    std::string digits = d.digits.empty() ? "0" : d.digits;
    // The exponent format pads to `precision` digits (digits "15" with 4 gives "1500", so
    // "1.500"); the general format passes 0 and pads nothing.
    if (static_cast<int>(digits.size()) < mantissaDigits) digits.resize(mantissaDigits, '0');
    out.push_back(digits[0]);
    if (digits.size() > 1) {
        out.push_back(fs.DecimalSeparator);
        out.append(digits, 1, std::string::npos);
    }
    // The point moves to after the first digit, hence minus one: digits "15" with exponent 21
    // (0.15 x 10^21) give "1.5E20"; digits "1" with exponent -4 give "1E-5". A zero value has no
    // digits and gets exponent 0.
    const int exponent = d.digits.empty() ? 0 : d.exponent - 1;
    out.push_back('E');
    if (exponent < 0) {
        out.push_back('-');
    } else if (plusSign) {
        out.push_back('+');
    }
    std::string expDigits = std::to_string(std::abs(exponent));
    // Zeros are added in front up to minExpDigits: exponent 5 with 3 digits gives "005".
    if (static_cast<int>(expDigits.size()) < minExpDigits)
        expDigits.insert(0, minExpDigits - expDigits.size(), '0');
    return out + expDigits;
}

// The digits of `d` in plain notation with exactly `decimals` places, no sign.
std::string PlainText(const FloatDecimal &d, int decimals, bool thousands, const FormatSettings &fs) {
    const std::string &digits = d.digits;
    const int size = static_cast<int>(digits.size());
    // The digit at `index` of value = 0.<digits> x 10^exponent; zeros around the digits.
    const auto digitAt = [&digits, size](int index) {
        return index >= 0 && index < size ? digits[index] : '0';
    };
    // A value below 1 still gets one integer digit, the "0" of "0.05".
    const int intDigits = d.exponent > 0 ? d.exponent : 1;
    std::string out;
    out.reserve(static_cast<std::size_t>(intDigits + intDigits / 3 * fs.ThousandSeparator.size() + 1 +
                                         std::max(decimals, 0)));
    for (int k = 0; k < intDigits; ++k) {
        out.push_back(d.exponent > 0 ? digitAt(k) : '0');
        const int right = intDigits - 1 - k;
        // A separator goes after a digit when the count of integer digits still to its right is a
        // positive multiple of 3: 1234567 becomes "1,234,567".
        if (thousands && right > 0 && right % 3 == 0) out += fs.ThousandSeparator;
    }
    if (decimals > 0) {
        out.push_back(fs.DecimalSeparator);
        // Decimal place j is digit index exponent + j, and digitAt fills with zeros on both sides:
        // digits "5", exponent -2 and 4 decimals read indices -2..1, giving "0.0050".
        for (int j = 0; j < decimals; ++j) out.push_back(digitAt(d.exponent + j));
    }
    return out;
}

// `digits` here is the minimum count of exponent digits, not decimal places.
std::string GeneralText(double value, int precision, int digits, const FormatSettings &fs) {
    // A whole number the precision holds exactly shows as its integer, as the long way
    // below would spell it (negative zero as "0"); numbers of records and sums mostly are.
    if (precision >= 15 && std::fabs(value) < 1e15 && value == std::trunc(value))
        return std::to_string(static_cast<int64_t>(value));
    const FloatDecimal d = ToFloatDecimal(value, precision);
    if (d.nan || d.infinite) return SpecialText(d);
    // No digits means the value is zero.
    if (d.digits.empty()) return "0";
    // Plain notation while the integer part fits the precision and the value is at
    // least 0.0001; otherwise "1.5E20", "1E-5".
    if (d.exponent > precision || d.exponent < -3) return ExponentText(d, 0, digits, false, fs);
    // Every significant digit after the point is shown: digits "125" with exponent 1 give two
    // decimals, "1.25"; when the exponent covers all digits there are none and digitAt supplies
    // the trailing zeros.
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
    return (d.negative ? "-" : "") + PlainText(d, decimals, false, fs);
}

// `number` carries no sign; the layout places sign, symbol and blank. CurrencyFormat 0 to 3
// chooses the positive layout and NegCurrFormat 0 to 15 the negative one; any other value takes
// the default branch. With symbol "$" and NegCurrFormat 8, "1,234.50" becomes "-1,234.50 $".
std::string CurrencyText(const std::string &number, bool negative, const FormatSettings &fs) {
    const std::string &c = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
            case 1:
                return number + c;
            case 2:
                return c + " " + number;
            case 3:
                return number + " " + c;
            default:
                return c + number;
        }
    }
    switch (fs.NegCurrFormat) {
        case 1:
            return "-" + c + number;
        case 2:
            return c + "-" + number;
        case 3:
            return c + number + "-";
        case 4:
            return "(" + number + c + ")";
        case 5:
            return "-" + number + c;
        case 6:
            return number + "-" + c;
        case 7:
            return number + c + "-";
        case 8:
            return "-" + number + " " + c;
        case 9:
            return "-" + c + " " + number;
        case 10:
            return number + " " + c + "-";
        case 11:
            return c + " " + number + "-";
        case 12:
            return c + " -" + number;
        case 13:
            return number + "- " + c;
        case 14:
            return "(" + c + " " + number + ")";
        case 15:
            return "(" + number + " " + c + ")";
        default:
            return "(" + c + number + ")";
    }
}

}  // namespace

std::string FloatToStrF(double value, FloatFormat format, int precision, int digits,
                        const FormatSettings &fs) {
    // Precision is clamped to the 1 to 18 significant digits the decimal conversion works with.
    precision = std::clamp(precision, 1, 18);
    switch (format) {
        case FloatFormat::General:
            return GeneralText(value, precision, std::clamp(digits, 0, 4), fs);
        case FloatFormat::Exponent: {
            const FloatDecimal d = ToFloatDecimal(value, precision);
            if (d.nan || d.infinite) return SpecialText(d);
            return ExponentText(d, precision, std::clamp(digits, 0, 4), true, fs);
        }
        case FloatFormat::Fixed:
        case FloatFormat::Number:
        case FloatFormat::Currency: {
            digits = std::clamp(digits, 0, 18);
            // The decimal count is passed as well, so the digits come back rounded to those
            // places.
            const FloatDecimal d = ToFloatDecimal(value, precision, digits);
            if (d.nan || d.infinite) return SpecialText(d);
            // More integer digits than the precision holds: the general format shows them.
            if (d.exponent > precision) return GeneralText(value, precision, std::clamp(digits, 0, 4), fs);
            // Number and Currency group thousands; Fixed does not.
            const std::string number = PlainText(d, digits, format != FloatFormat::Fixed, fs);
            if (format == FloatFormat::Currency) return CurrencyText(number, d.negative, fs);
            return (d.negative ? "-" : "") + number;
        }
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

std::string FloatToStr(double value, const FormatSettings &fs) {
    // Precision 15 takes GeneralText's whole-number shortcut, so 42.0 gives "42".
    return FloatToStrF(value, FloatFormat::General, 15, 0, fs);
}

// Accepts blanks, an optional sign, digits with at most one decimal separator (at least one digit
// in all, so ".5" and "5." pass), an optional exponent with at least one digit, then blanks. Only
// ' ' counts as a blank, and thousands separators are refused.
bool TryStrToFloat(const std::string &text, double &value, const FormatSettings &fs) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    std::string plain;  // the number with '.' as its separator, for strtod
    if (i < n && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
    size_t mantissaDigits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        plain.push_back(text[i++]);
        ++mantissaDigits;
    }
    if (i < n && text[i] == fs.DecimalSeparator) {
        plain.push_back('.');
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            plain.push_back(text[i++]);
            ++mantissaDigits;
        }
    }
    // Rejects "", "+" and "." alone.
    if (mantissaDigits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
        size_t expDigits = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            plain.push_back(text[i++]);
            ++expDigits;
        }
        // "1e" and "1e+" are refused.
        if (expDigits == 0) return false;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return false;
    // Read with the C locale's numbers: the program runs in the user's, whose separator may
    // be ",". Too small for a double is zero; too large is no number.
    errno = 0;
    char *end = nullptr;
    const double result = ::strtod_l(plain.c_str(), &end, CNumbers());
    // Overflow sets ERANGE with an infinite result and fails; underflow also sets ERANGE but
    // returns a small or zero finite value, which is accepted. On failure `value` is left as it
    // was.
    if (errno == ERANGE && std::isinf(result)) return false;
    value = result;
    return true;
}

double StrToFloat(const std::string &text, const FormatSettings &fs) {
    double value = 0;
    if (!TryStrToFloat(text, value, fs))
        throw EConvertError("'" + text + "' is not a valid floating point value");
    return value;
}

// The sign comes before any hex prefix, as in "-$1F". Any character after the digits, including a
// trailing blank, makes the text invalid.
bool TryStrToInt(const std::string &text, int32_t &value) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool hex = false;
    if (i < n && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    } else if (i < n && (text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    }
    // Rejects empty text and a sign or prefix with no digits after it.
    if (i == n) return false;
    uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        magnitude = magnitude * (hex ? 16 : 10) + digit;
        // Stopping at 32 bits after each digit keeps the 64-bit accumulator from ever overflowing;
        // leading zeros cost nothing.
        if (magnitude > 0xFFFFFFFFull) return false;
    }
    if (hex) {
        // Eight hex digits cover the whole 32-bit pattern: "$FFFFFFFF" is -1.
        const auto bits = static_cast<uint32_t>(magnitude);
        // Negation is done on the 32-bit pattern: "-$1" gives 0xFFFFFFFF, that is -1, and
        // "$80000000" gives the lowest Integer.
        value = static_cast<int32_t>(negative ? 0u - bits : bits);
        return true;
    }
    // The negative limit is one larger, so "-2147483648" passes while "2147483648" fails.
    if (magnitude > (negative ? 2147483648ull : 2147483647ull)) return false;
    value =
        static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
    return true;
}

int32_t StrToInt(const std::string &text) {
    int32_t value = 0;
    if (!TryStrToInt(text, value)) throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

// Out-of-range text also yields the fallback.
int32_t StrToIntDef(const std::string &text, int32_t fallback) {
    int32_t value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

std::string IntToStr(int64_t value) {
    return std::to_string(value);
}

std::string IntToHex(int64_t value, int digits) {
    // A negative value that fits 32 bits shows its 32-bit pattern, as for an Integer.
    uint64_t bits = static_cast<uint64_t>(value);
    // -1 gives "FFFFFFFF"; a value below the 32-bit range keeps all 64 bits and gives 16 digits.
    if (value < 0 && value >= std::numeric_limits<int32_t>::min()) bits &= 0xFFFFFFFFull;
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The loop runs at least once, so zero gives "0".
    do {
        out.insert(out.begin(), kHex[bits & 15]);
        bits >>= 4;
    } while (bits != 0);
    // `digits` only pads: IntToHex(255, 4) gives "00FF", IntToHex(0x12345, 2) gives "12345".
    if (static_cast<int>(out.size()) < digits) out.insert(0, digits - out.size(), '0');
    return out;
}

int64_t Round(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 9.2233720368547758e18)
        throw EInvalidOperation("Invalid floating point operation");
    // The default rounding mode rounds halves to even; drawing rounds many coordinates per object.
    return static_cast<int64_t>(std::nearbyint(value));
}

int64_t Trunc(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 9.2233720368547758e18)
        throw EInvalidOperation("Invalid floating point operation");
    // The cast truncates toward zero: -2.7 gives -2.
    return static_cast<int64_t>(value);
}

double Frac(double value) {
    // The sign is kept: Frac(-2.75) is -0.75, and Int(-2.75) is -2.
    return value - std::trunc(value);
}

double Int(double value) {
    return std::trunc(value);
}

}  // namespace rtl
