/*
 * Builds the lines of the XML template export. Attribute text is first cleaned of what XML 1.0
 * cannot carry and then escaped. A TvlXmlElement collects the start tag and its attributes in one
 * string, which goes to the stream in a single write when Open or Close ends it, so nothing is
 * written before that call.
 */
#include "engine/xml/xml_writer.h"

#include "engine/utils.h"
#include "platform/codepage.h"
#include "platform/rtl_number.h"

namespace vl {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Control characters XML 1.0 allows: tab, line feed and carriage return.
bool IsAllowedControl(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r';
}

// Length of the well-formed UTF-8 character at text[index] that XML may carry, 0 when the
// bytes there form none (a stray continuation byte, an overlong or cut-off sequence, a
// surrogate, U+FFFE or U+FFFF, or a code point above U+10FFFF).
std::size_t XmlUtf8CharLength(std::string_view text, std::size_t index) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    std::size_t length = 0;
    uint32_t codePoint = 0;
    // Only bytes that can lead a sequence pass; 0x80 to 0xC1 and 0xF5 upward give 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (index + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(index + i);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800 for a three-byte
    // sequence, so it gives 0.
    static constexpr uint32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallestOfLength[length] || codePoint > 0x10FFFF) return 0;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    if (codePoint == 0xFFFE || codePoint == 0xFFFF) return 0;
    return length;
}

// Drops the control characters XML cannot hold and, in UTF-8, replaces each byte that
// starts no well-formed character by '?'.
std::string MendForXml(std::string_view text) {
    // Outside UTF-8 each byte at or above 0x80 is copied unchecked. In UTF-8, "A\x01\xC3" becomes
    // "A?": the control byte is dropped and the cut-off lead byte becomes '?'.
    const bool utf8 = rtl::EngineCodePage() == rtl::CodePage::Utf8;
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20) {
            if (IsAllowedControl(c)) result += static_cast<char>(c);
            ++i;
        } else if (c < 0x80 || !utf8) {
            result += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = XmlUtf8CharLength(text, i); length > 0) {
            result.append(text.substr(i, length));
            i += length;
        } else {
            result += '?';
            ++i;
        }
    }
    return result;
}

}  // namespace

std::string XmlAttributeText(std::string_view text) {
    // Tabs are replaced after escaping, so the '&' of "&#9;" is not escaped a second time.
    const std::string escaped = EscapeXmlText(MendForXml(text));
    std::string result;
    result.reserve(escaped.size());
    for (char c : escaped) {
        if (c == '\t')
            result += "&#9;";
        else
            result += c;
    }
    return result;
}

std::string HexBytes(const std::vector<uint8_t> &bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High nibble first: the bytes 0x0A and 0xFF give "0AFF".
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

int64_t MillimetresFromLayoutUnits(double length_units) {
    // For 378 units: 378 / 3.77953 is about 100.012, times 1.04774 is about 104.79, which rounds
    // to 105.
    return rtl::Round(length_units / 3.77953 * 1.0477419354838709677);
}

void WriteXmlLine(rtl::TStream &stream, std::string_view line) {
    std::string text(line);
    text.append(kLineEnd);
    stream.WriteBuffer(text.data(), text.size());
}

// Only "<name" is built here; an element that is never opened or closed writes nothing.
TvlXmlElement::TvlXmlElement(rtl::TStream &stream, std::string_view name) : stream_(stream), line_(1, '<') {
    line_.append(name.data(), name.size());
}

TvlXmlElement &TvlXmlElement::Raw(std::string_view name, std::string_view value) {
    line_ += ' ';
    line_.append(name);
    line_ += "=\"";
    line_.append(value);
    line_ += '"';
    return *this;
}

TvlXmlElement &TvlXmlElement::Int(std::string_view name, int64_t value) {
    return Raw(name, std::to_string(value));
}

TvlXmlElement &TvlXmlElement::Text(std::string_view name, std::string_view text) {
    return Raw(name, XmlAttributeText(text));
}

void TvlXmlElement::Open() {
    Finish(">");
}

void TvlXmlElement::Close() {
    Finish("/>");
}

void TvlXmlElement::Finish(std::string_view end) {
    line_.append(end);
    WriteXmlLine(stream_, line_);
    line_.clear();
}

}  // namespace vl
