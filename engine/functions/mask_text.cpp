#include "engine/functions/mask_text.h"

#include <algorithm>
#include <vector>

#include "platform/codepage.h"
#include "platform/format_settings.h"

namespace vl {

namespace {

enum class MaskChar { Literal, IntlLiteral, Directive, Mask, MaskOpt, FieldSeparator, Field };

constexpr char kFieldSeparator = ';';
constexpr char kEscape = '\\';
// The save and blank fields sit in the last four characters of a mask ("...;0; ").
constexpr int kFieldZoneLength = 4;

// Marks the bytes that belong to characters of more than one byte: they are literals
// whatever their values, since a trail byte may look like a mask character.
std::vector<bool> MultiByteMarks(const std::string &mask) {
    std::vector<bool> marks(mask.size(), false);
    for (std::size_t at = 0; at < mask.size();) {
        const std::size_t length = std::max<std::size_t>(rtl::CharLength(mask, at), 1);
        if (length > 1)
            for (std::size_t i = at; i < at + length && i < mask.size(); ++i) marks[i] = true;
        at += length;
    }
    return marks;
}

// The kind of every character of the mask, by 0-based byte index.
std::vector<MaskChar> ClassifyMask(const std::string &mask) {
    const std::vector<bool> multiByte = MultiByteMarks(mask);
    const int length = static_cast<int>(mask.size());
    auto escapeAt = [&](int i) {
        return i >= 0 && !multiByte[static_cast<std::size_t>(i)] &&
               mask[static_cast<std::size_t>(i)] == kEscape;
    };
    std::vector<MaskChar> types(mask.size(), MaskChar::Literal);
    for (int i = 0; i < length; ++i) {
        const char c = mask[static_cast<std::size_t>(i)];
        MaskChar &type = types[static_cast<std::size_t>(i)];
        if (multiByte[static_cast<std::size_t>(i)]) continue;
        // A character after an escape is a literal, unless that escape is itself escaped.
        if (escapeAt(i - 1) && !escapeAt(i - 2)) continue;
        const bool inFieldZone = length >= kFieldZoneLength && i >= length - kFieldZoneLength;
        if (inFieldZone && c == kFieldSeparator) {
            type = MaskChar::FieldSeparator;
        } else if (inFieldZone && i > 0 && mask[static_cast<std::size_t>(i - 1)] == kFieldSeparator &&
                   !escapeAt(i - 2)) {
            type = MaskChar::Field;
        } else if (c == ':' || c == '/') {
            type = MaskChar::IntlLiteral;
        } else if (c == '!' || c == '>' || c == '<' || c == kEscape) {
            type = MaskChar::Directive;
        } else if (c == 'l' || c == 'a' || c == 'c' || c == '9' || c == '#') {
            type = MaskChar::MaskOpt;
        } else if (c == 'L' || c == 'A' || c == 'C' || c == '0') {
            type = MaskChar::Mask;
        }
    }
    return types;
}

char LiteralChar(char c) {
    const rtl::FormatSettings &fs = rtl::DefaultFormatSettings();
    if (c == ':') return fs.TimeSeparator;
    if (c == '/') return fs.DateSeparator;
    return c;
}

bool IsInputPosition(MaskChar type) {
    return type == MaskChar::Mask || type == MaskChar::MaskOpt;
}
bool IsLiteral(MaskChar type) {
    return type == MaskChar::Literal || type == MaskChar::IntlLiteral;
}

bool Reversed(const std::string &mask, const std::vector<MaskChar> &types) {
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i] == '!' && types[i] == MaskChar::Directive) return true;
    return false;
}

}  // namespace

std::string FormatMaskText(const std::string &editMask, const std::string &value) {
    constexpr char kBlank = ' ';
    std::string result = value;
    const std::vector<MaskChar> types = ClassifyMask(editMask);
    const std::size_t maskLength = editMask.size();
    if (!Reversed(editMask, types)) {
        // From the start: literals go in at their places, missing input becomes blanks.
        std::size_t at = 0;
        for (std::size_t i = 0; i < maskLength; ++i) {
            const MaskChar type = types[i];
            if (IsLiteral(type)) {
                result.insert(at, 1, LiteralChar(editMask[i]));
                ++at;
            } else if (IsInputPosition(type)) {
                if (at >= result.size()) result.push_back(kBlank);
                ++at;
            }
        }
        return result;
    }
    // From the end: the text is aligned to the pattern's last input position.
    std::size_t remaining = result.size();  // input characters not yet matched, from the start
    for (std::size_t i = maskLength; i-- > 0;) {
        const MaskChar type = types[i];
        if (IsLiteral(type)) {
            result.insert(remaining, 1, LiteralChar(editMask[i]));
        } else if (IsInputPosition(type)) {
            if (remaining == 0)
                result.insert(0, 1, kBlank);
            else
                --remaining;
        }
    }
    return result;
}

}  // namespace vl
