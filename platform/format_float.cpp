#include <algorithm>
#include <string>
#include <vector>

#include "platform/float_decimal.h"
#include "platform/rtl_number.h"

// FormatFloat: a pattern has up to three sections "positive;negative;zero". A missing or
// empty section falls back to the first, which then shows a minus sign for negative
// values. In a section, '0' is a digit that is always shown, '#' a digit shown only when
// significant, the first '.' places the decimal separator, any ',' turns on thousand
// separators, "E+00"/"E-00" (either case) gives scientific notation with at least as many
// exponent digits as zeros (up to 4; '+' shows the sign always, '-' only when negative),
// and text between double quotes or apostrophes is copied as it stands.
namespace rtl {

namespace {

using detail::FloatDecimal;
using detail::ToFloatDecimal;

// Splits the pattern at the semicolons outside quotes.
std::vector<std::string> SplitSections(const std::string &format) {
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : format) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back().push_back(c);
    }
    return sections;
}

struct SectionLayout {
    int placeholders = 0;   // '0' and '#' before any exponent
    int decimalIndex = -1;  // placeholders before the first '.'
    int firstZero = -1;     // index of the first '0', -1 when none
    int lastZero = -1;      // index of the last '0', -1 when none
    bool thousands = false;
    bool scientific = false;
};

// The exponent part "E+00" starting at `i`: returns its length (0 when it is not one) and
// the number of zeros it asks for.
size_t ExponentLength(const std::string &s, size_t i, int &zeros) {
    if ((s[i] != 'E' && s[i] != 'e') || i + 1 >= s.size() || (s[i + 1] != '+' && s[i + 1] != '-')) return 0;
    size_t j = i + 2;
    zeros = 0;
    while (j < s.size() && s[j] == '0') {
        ++zeros;
        ++j;
    }
    return j - i;
}

SectionLayout Analyze(const std::string &section) {
    SectionLayout layout;
    char quote = 0;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        int zeros = 0;
        if (size_t n = ExponentLength(section, i, zeros)) {
            layout.scientific = true;
            i += n - 1;
            continue;
        }
        switch (c) {
            case '"':
            case '\'':
                quote = c;
                break;
            case '0':
                if (layout.firstZero < 0) layout.firstZero = layout.placeholders;
                layout.lastZero = layout.placeholders;
                ++layout.placeholders;
                break;
            case '#':
                ++layout.placeholders;
                break;
            case '.':
                if (layout.decimalIndex < 0) layout.decimalIndex = layout.placeholders;
                break;
            case ',':
                layout.thousands = true;
                break;
            default:
                break;
        }
    }
    if (layout.decimalIndex < 0) layout.decimalIndex = layout.placeholders;
    return layout;
}

std::string FormatSection(const std::string &section, const SectionLayout &layout, const FloatDecimal &d,
                          bool minus, const FormatSettings &fs) {
    const int intPlaces = layout.decimalIndex;
    const int minInt =
        layout.firstZero >= 0 && layout.firstZero < intPlaces ? intPlaces - layout.firstZero : 0;
    const int minFrac = layout.lastZero >= intPlaces ? layout.lastZero - intPlaces + 1 : 0;

    std::string intDigits;
    std::string fracDigits;
    int shownExponent = 0;
    if (layout.scientific) {
        intDigits = d.digits.substr(0, std::min<size_t>(intPlaces, d.digits.size()));
        intDigits.resize(intPlaces, '0');
        if (static_cast<int>(d.digits.size()) > intPlaces) fracDigits = d.digits.substr(intPlaces);
        if (!d.digits.empty()) shownExponent = d.exponent - intPlaces;
    } else {
        const int len = static_cast<int>(d.digits.size());
        if (d.exponent > 0) {
            intDigits = d.digits.substr(0, std::min(len, d.exponent));
            intDigits.resize(d.exponent, '0');
            if (len > d.exponent) fracDigits = d.digits.substr(d.exponent);
        } else if (len > 0) {
            fracDigits = std::string(-d.exponent, '0') + d.digits;
        }
    }
    if (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
    if (static_cast<int>(fracDigits.size()) < minFrac) fracDigits.resize(minFrac, '0');

    std::string out;
    if (minus) out.push_back('-');
    const int intCount = static_cast<int>(intDigits.size());
    auto emitInt = [&](int from, int to) {  // digits [from, to) of intDigits
        for (int k = from; k < to; ++k) {
            out.push_back(intDigits[k]);
            const int right = intCount - 1 - k;
            if (layout.thousands && right > 0 && right % 3 == 0) out += fs.ThousandSeparator;
        }
    };
    int placeholder = 0;
    int emittedFrac = 0;
    char quote = 0;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else {
                out.push_back(c);
            }
            continue;
        }
        int zeros = 0;
        if (size_t n = ExponentLength(section, i, zeros)) {
            out.push_back(c);
            const bool negative = shownExponent < 0;
            if (negative) {
                out.push_back('-');
            } else if (section[i + 1] == '+') {
                out.push_back('+');
            }
            std::string digits = std::to_string(negative ? -shownExponent : shownExponent);
            const int minDigits = std::min(zeros, 4);
            if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
            out += digits;
            i += n - 1;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '0' || c == '#') {
            if (placeholder < intPlaces) {
                // The first integer place takes every digit the pattern has no place for.
                const int right = intPlaces - 1 - placeholder;
                if (placeholder == 0) {
                    emitInt(0, std::max(0, intCount - right));
                } else if (right < intCount) {
                    emitInt(intCount - 1 - right, intCount - right);
                }
            } else {
                if (placeholder == intPlaces && intPlaces == 0) emitInt(0, intCount);
                const int k = placeholder - intPlaces;
                if (k < static_cast<int>(fracDigits.size())) {
                    if (emittedFrac == 0) out.push_back(fs.DecimalSeparator);
                    out.push_back(fracDigits[k]);
                    ++emittedFrac;
                }
            }
            ++placeholder;
        } else if (c != '.' && c != ',') {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string FormatFloat(const std::string &format, double value, const FormatSettings &fs) {
    const std::vector<std::string> sections = SplitSections(format);
    size_t index = value > 0 ? 0 : value < 0 ? 1 : 2;
    if (index >= sections.size() || sections[index].empty()) index = 0;
    const std::string &section = sections[index];
    if (section.empty()) return FloatToStr(value, fs);

    const SectionLayout layout = Analyze(section);
    const FloatDecimal d = layout.scientific
                               ? ToFloatDecimal(value, std::max(layout.placeholders, 1))
                               : ToFloatDecimal(value, 18, layout.placeholders - layout.decimalIndex);
    // Values the 18-digit conversion cannot place fall back to the general format.
    if (d.nan || d.infinite || (!layout.scientific && d.exponent >= 18)) return FloatToStr(value, fs);
    return FormatSection(section, layout, d, d.negative && index == 0, fs);
}

}  // namespace rtl
