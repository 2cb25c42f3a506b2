#include "platform/imaging/wmf_text.h"

#include <QString>

#include "platform/codepage.h"

namespace rtl::wmf {

namespace {

// The bytes of one character of code page 936 at the start of text: two for a lead byte with a
// trail byte after it, otherwise one.
std::size_t Cp936CharacterBytes(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (text.size() < 2 || lead < 0x81 || lead > 0xFE) return 1;
    const auto trail = static_cast<unsigned char>(text[1]);
    return trail >= 0x40 && trail <= 0xFE ? 2 : 1;
}

std::u16string Cp936Character(std::string_view bytes) {
    if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) < 0x80) return std::u16string(1, bytes[0]);
    const QString decoded = QString::fromStdString(Cp936ToUtf8Text(std::string(bytes)));
    return std::u16string(reinterpret_cast<const char16_t *>(decoded.utf16()),
                          static_cast<std::size_t>(decoded.size()));
}

}  // namespace

TDecodedText DecodeText(std::string_view bytes, const std::vector<int16_t> &advances, uint8_t charset,
                        bool glyphNumbers) {
    bytes = bytes.substr(0, bytes.find('\0'));
    const bool withAdvances = advances.size() >= bytes.size() && !advances.empty();
    const bool cp936 = charset == kGb2312Charset && !glyphNumbers;
    TDecodedText text;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = cp936 ? Cp936CharacterBytes(bytes.substr(at)) : 1;
        const std::u16string character = cp936 ? Cp936Character(bytes.substr(at, length))
                                               : std::u16string(1, static_cast<unsigned char>(bytes[at]));
        text.Characters += character;
        if (withAdvances) {
            int32_t advance = 0;
            for (std::size_t i = at; i < at + length; ++i) advance += advances[i];
            // Should a character come out as more than one UTF-16 unit, the advance goes with
            // the first, and the others move no further.
            text.Advances.push_back(advance);
            text.Advances.resize(text.Characters.size(), 0);
        }
        at += length;
    }
    return text;
}

}  // namespace rtl::wmf
