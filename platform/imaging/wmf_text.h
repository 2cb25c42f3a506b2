#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The 8-bit text of an old metafile's records as UTF-16, for the enhanced metafile's text
// records, which give UTF-16 characters and one advance for each.
namespace rtl::wmf {

inline constexpr uint8_t kGb2312Charset = 134;

struct TDecodedText {
    std::u16string Characters;
    // One for each of Characters, in logical units; empty when the record gave none.
    std::vector<int32_t> Advances;
};

// The text bytes of a record up to the first zero, decoded by the code page of the font's
// character set: GB2312 as CP936, every other as Latin-1 (a byte that has no character there
// becomes '?'). advances are the record's, one for each byte, or empty. A character of two bytes
// becomes one UTF-16 character whose advance is the sum of both bytes' advances, so the text
// keeps its width.
//
// Glyph numbers (ETO_GLYPH_INDEX) are no characters of any code page: each byte is taken as the
// number of a glyph, with its own advance.
TDecodedText DecodeText(std::string_view bytes, const std::vector<int16_t> &advances, uint8_t charset,
                        bool glyphNumbers = false);

}  // namespace rtl::wmf
