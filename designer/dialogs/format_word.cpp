/*
 * Packs and unpacks the four fields of a display-format word, and checks the dialog's decimal and
 * separator entries before they are packed.
 */
#include "designer/dialogs/format_word.h"

#include "platform/rtl_number.h"

namespace vl {

namespace {

constexpr int kMaxDecimals = 255;

}  // namespace

TvlFormatParts UnpackFormatWord(int32_t formatWord) {
    // Unsigned so the shifts are defined when the top bit is set; bits 28..31 are dropped.
    // Example: 0x01040200 gives category 1, type 4, 2 decimals and separator byte 0.
    const auto word = static_cast<uint32_t>(formatWord);
    TvlFormatParts parts;
    parts.Category = static_cast<int>((word >> 24) & 0x0F);
    parts.Type = static_cast<int>((word >> 16) & 0xFF);
    parts.Decimals = static_cast<int>((word >> 8) & 0xFF);
    parts.Separator = static_cast<unsigned char>(word & 0xFF);
    return parts;
}

int32_t PackFormatWord(const TvlFormatParts &parts) {
    // Masking truncates out-of-range values instead of letting them spill into the next field.
    const uint32_t word = (static_cast<uint32_t>(parts.Category & 0x0F) << 24) |
                          (static_cast<uint32_t>(parts.Type & 0xFF) << 16) |
                          (static_cast<uint32_t>(parts.Decimals & 0xFF) << 8) | parts.Separator;
    return static_cast<int32_t>(word);
}

std::string ReadNumberEntries(const std::string &decimalsText, const std::string &separatorText,
                              TvlFormatParts &parts) {
    int32_t decimals = 0;
    if (!rtl::TryStrToInt(decimalsText, decimals)) decimals = 0;
    // Checked before parts is touched, so a refused entry leaves parts unchanged.
    if (decimals < 0 || decimals > kMaxDecimals)
        return "The number of decimal digits must be between 0 and " + std::to_string(kMaxDecimals) + ".";
    // size() counts the bytes of the converted text, not characters.
    if (separatorText.size() > 1) return "The decimal separator must be a single-byte character.";
    parts.Decimals = decimals;
    parts.Separator = separatorText.empty() ? ',' : static_cast<unsigned char>(separatorText[0]);
    return {};
}

}  // namespace vl
