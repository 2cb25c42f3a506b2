#include "platform/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace rtl {

namespace {

CodePage g_codePage = CodePage::Utf8;

// Lead and trail byte ranges of the double-byte characters of code page 936.
bool IsCp936Lead(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}
bool IsCp936Trail(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFE;
}
bool IsUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length a UTF-8 lead byte announces; 0 for bytes that cannot start a sequence
// (continuation bytes, the overlong leads 0xC0/0xC1 and everything above U+10FFFF).
std::size_t Utf8SequenceLength(unsigned char byte) {
    if (byte < 0x80) return 1;
    if (byte >= 0xC2 && byte <= 0xDF) return 2;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xF0 && byte <= 0xF4) return 4;
    return 0;
}

// One iconv descriptor per direction and thread, opened on first use and kept: the
// converters are asked for every string drawn, so opening them each time would be wasteful,
// and a descriptor holds conversion state that two threads must not share.
class Converter {
public:
    Converter(const char *to, const char *from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts text; a byte sequence that is invalid or has no counterpart becomes one '?'
    // and the conversion goes on after it (skipLength tells how far), so a damaged file
    // never stops the text from being shown.
    template <typename SkipLength>
    std::string Convert(const std::string &text, SkipLength skipLength) {
        std::string result;
        result.reserve(text.size() * 3 / 2 + 4);
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(text.data());
        std::size_t inLeft = text.size();
        char buffer[1024];
        while (inLeft > 0) {
            char *out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = iconv(handle_, &in, &inLeft, &out, &outLeft);
            const int error = errno;
            result.append(buffer, static_cast<std::size_t>(out - buffer));
            if (rc != static_cast<std::size_t>(-1) || error == E2BIG) continue;
            // EILSEQ or EINVAL (a sequence cut off by the end of the text).
            const std::size_t offset = text.size() - inLeft;
            const std::size_t skip = std::min(inLeft, std::max<std::size_t>(1, skipLength(text, offset)));
            result.push_back('?');
            in += skip;
            inLeft -= skip;
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        return result;
    }

private:
    iconv_t handle_;
};

Converter &Cp936ToUtf8() {
    thread_local Converter converter("UTF-8", "CP936");
    return converter;
}

Converter &Utf8ToCp936() {
    thread_local Converter converter("CP936", "UTF-8");
    return converter;
}

// The second byte of a sequence has a narrower range after some lead bytes, which rules
// out overlong forms, UTF-16 surrogates and code points above U+10FFFF.
bool ValidSecondByte(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0 && second <= 0xBF;
        case 0xED:
            return second >= 0x80 && second <= 0x9F;
        case 0xF0:
            return second >= 0x90 && second <= 0xBF;
        case 0xF4:
            return second >= 0x80 && second <= 0x8F;
        default:
            return IsUtf8Continuation(second);
    }
}

std::size_t Utf8CharLength(const std::string &text, std::size_t index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    const std::size_t announced = Utf8SequenceLength(lead);
    if (announced == 0) return 1;
    const std::size_t available = std::min(announced, text.size() - index);
    if (available > 1 && !ValidSecondByte(lead, static_cast<unsigned char>(text[index + 1]))) return 1;
    for (std::size_t i = 2; i < available; ++i) {
        if (!IsUtf8Continuation(static_cast<unsigned char>(text[index + i]))) return 1;
    }
    return available;
}

std::size_t Cp936CharLength(const std::string &text, std::size_t index) {
    if (index + 1 < text.size() && IsCp936Lead(static_cast<unsigned char>(text[index])) &&
        IsCp936Trail(static_cast<unsigned char>(text[index + 1]))) {
        return 2;
    }
    return 1;
}

}  // namespace

void SetEngineCodePage(CodePage codePage) {
    g_codePage = codePage;
}
CodePage EngineCodePage() {
    return g_codePage;
}

bool IsPureAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

std::string Cp936ToUtf8Text(const std::string &cp936) {
    if (IsPureAscii(cp936)) return cp936;
    Converter &converter = Cp936ToUtf8();
    if (!converter.Valid()) return cp936;
    return converter.Convert(cp936, Cp936CharLength);
}

std::string Utf8ToCp936Text(const std::string &utf8) {
    if (IsPureAscii(utf8)) return utf8;
    Converter &converter = Utf8ToCp936();
    if (!converter.Valid()) return utf8;
    return converter.Convert(utf8, Utf8CharLength);
}

QString ToQString(const std::string &text) {
    const std::string utf8 = ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQString(const QString &text) {
    return FromUtf8(text.toStdString());
}

std::string ToUtf8(const std::string &text) {
    return g_codePage == CodePage::Cp936 ? Cp936ToUtf8Text(text) : text;
}

std::string FromUtf8(const std::string &utf8) {
    return g_codePage == CodePage::Cp936 ? Utf8ToCp936Text(utf8) : utf8;
}

std::size_t CharLength(const std::string &text, std::size_t index) {
    if (index >= text.size()) return 0;
    return g_codePage == CodePage::Cp936 ? Cp936CharLength(text, index) : Utf8CharLength(text, index);
}

bool IsLeadByte(unsigned char byte) {
    if (g_codePage == CodePage::Cp936) return IsCp936Lead(byte);
    return Utf8SequenceLength(byte) > 1;
}

}  // namespace rtl
