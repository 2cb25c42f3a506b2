#include <algorithm>
#include <cctype>

#include "engine/format/format_value.h"

namespace vl {

namespace {

constexpr const char *kSuffixMark = " #";
constexpr int kMaxDecimals = 0xFF;  // the field's width in the FormatWord

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// "N10,2", "N2", "N#,##0.00" (the spec with its leading N).
void ApplyNumberSpec(std::string &spec, int32_t &formatWord) {
    const bool fixed = spec.size() > 1 && IsDigit(spec[1]);
    int decimals = 0;
    char separator = 0;
    for (std::size_t i = spec.size(); i-- > 1;) {
        const char c = spec[i];
        if (c != ',' && c != '-' && c != '.') continue;
        separator = c;
        spec[i] = '.';
        if (fixed) {
            // A separator with no digits after it means no decimals; a long run is cut to
            // what the FormatWord can hold.
            for (std::size_t d = i + 1; d < spec.size() && IsDigit(spec[d]); ++d)
                decimals = std::min(kMaxDecimals, decimals * 10 + (spec[d] - '0'));
        }
        break;
    }
    formatWord = MakeFormatWord(fcNumber, fixed ? 1 : kCustomFormatType, decimals, separator);
    if (!fixed) spec.erase(0, 1);
}

}  // namespace

std::string SplitFormatSuffix(const std::string &text, int32_t &formatWord, std::string &formatText) {
    const std::size_t mark = text.find(kSuffixMark);
    if (mark == std::string::npos) return text;
    std::string spec = text.substr(mark + 2);
    if (!spec.empty() && IsDigit(spec[0])) spec.insert(0, 1, 'N');
    const char kind = spec.empty() ? '\0' : spec[0];
    switch (kind) {
        case 'N':
        case 'n':
            ApplyNumberSpec(spec, formatWord);
            break;
        case 'B':
        case 'b':
            formatWord = MakeFormatWord(fcBoolean, kCustomFormatType, 0, 0);
            spec.erase(0, 1);
            break;
        case 'D':
        case 'd':
        case 'T':
        case 't':
            formatWord = MakeFormatWord(fcDate, kCustomFormatType, 0, 0);
            spec.erase(0, 1);
            break;
        default:
            break;
    }
    formatText = spec;
    return text.substr(0, mark);
}

}  // namespace vl
