#include "platform/string_case.h"

#include <QChar>
#include <algorithm>

#include "platform/codepage.h"

namespace rtl::detail {

namespace {

// Code points above Unicode's range stand for bytes that are not part of a valid UTF-8
// sequence, so such bytes still compare in a fixed order.
constexpr char32_t kInvalidByteBase = 0x110000;

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char AsciiMap(char c, CaseMap map) {
    return map == CaseMap::Upper ? AsciiUpper(c) : AsciiLower(c);
}

unsigned char Byte(const std::string &s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// The code point of the well-formed UTF-8 sequence of `length` bytes at s[i], or the
// invalid-byte stand-in when the sequence is cut off or a lone byte.
char32_t DecodeUtf8(const std::string &s, std::size_t i, std::size_t length) {
    const unsigned char lead = Byte(s, i);
    if (lead < 0x80) return lead;
    const std::size_t announced = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length < 2 || length != announced) return kInvalidByteBase + lead;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (Byte(s, i + k) & 0x3F);
    return code;
}

void AppendUtf8(std::string &out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The sort key of the character at s[i] and its length in bytes. Under CP936 a single byte
// b keys as b << 8 and a double-byte character as lead << 8 | trail, so keys keep the byte
// order of the text.
struct CharKey {
    char32_t key;
    std::size_t length;
};

CharKey AsciiFoldedKey(const std::string &s, std::size_t i, bool doubleByte) {
    const std::size_t length = doubleByte ? CharLength(s, i) : 1;
    if (length == 2) return {static_cast<char32_t>(Byte(s, i) << 8 | Byte(s, i + 1)), 2};
    const auto folded = static_cast<unsigned char>(AsciiUpper(s[i]));
    return {doubleByte ? static_cast<char32_t>(folded) << 8 : folded, 1};
}

CharKey AnsiFoldedKey(const std::string &s, std::size_t i, bool doubleByte) {
    const std::size_t length = CharLength(s, i);
    if (doubleByte) {
        if (length == 2) return {static_cast<char32_t>(Byte(s, i) << 8 | Byte(s, i + 1)), 2};
        return {static_cast<char32_t>(static_cast<unsigned char>(AsciiLower(s[i]))) << 8, 1};
    }
    const char32_t code = DecodeUtf8(s, i, length);
    return {code < kInvalidByteBase ? QChar::toLower(code) : code, length};
}

// Compares from position `start`, which both strings reach with equal keys so far.
template <typename KeyOf>
int CompareByKeys(const std::string &a, const std::string &b, KeyOf keyOf, std::size_t start = 0) {
    const bool doubleByte = EngineCodePage() == CodePage::Cp936;
    std::size_t i = start;
    std::size_t j = start;
    while (i < a.size() && j < b.size()) {
        const CharKey ka = keyOf(a, i, doubleByte);
        const CharKey kb = keyOf(b, j, doubleByte);
        if (ka.key != kb.key) return ka.key < kb.key ? -1 : 1;
        i += ka.length;
        j += kb.length;
    }
    if (i < a.size()) return 1;
    return j < b.size() ? -1 : 0;
}

}  // namespace

std::string MapAsciiCase(const std::string &s, CaseMap map) {
    std::string result = s;
    const bool doubleByte = EngineCodePage() == CodePage::Cp936;
    for (std::size_t i = 0; i < result.size();) {
        if (doubleByte && CharLength(result, i) == 2) {
            i += 2;
            continue;
        }
        result[i] = AsciiMap(result[i], map);
        ++i;
    }
    return result;
}

std::string MapAnsiCase(const std::string &s, CaseMap map) {
    if (EngineCodePage() == CodePage::Cp936 || IsPureAscii(s)) return MapAsciiCase(s, map);
    std::string result;
    result.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = CharLength(s, i);
        const char32_t code = DecodeUtf8(s, i, length);
        const char32_t mapped = code >= kInvalidByteBase ? code
                                : map == CaseMap::Upper  ? QChar::toUpper(code)
                                                         : QChar::toLower(code);
        if (mapped == code) {
            result.append(s, i, length);
        } else {
            AppendUtf8(result, mapped);
        }
        i += length;
    }
    return result;
}

int CompareAsciiFolded(const std::string &a, const std::string &b) {
    return CompareByKeys(a, b, AsciiFoldedKey);
}

int CompareAnsiFolded(const std::string &a, const std::string &b) {
    // Sorted lists compare mostly ASCII names: run over the common ASCII part byte by byte
    // and decode characters only from the first non-ASCII byte on.
    std::size_t i = 0;
    const std::size_t common = std::min(a.size(), b.size());
    while (i < common) {
        const auto ca = static_cast<unsigned char>(AsciiLower(a[i]));
        const auto cb = static_cast<unsigned char>(AsciiLower(b[i]));
        if (ca >= 0x80 || cb >= 0x80) break;
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
    }
    if (i == common) return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    return CompareByKeys(a, b, AnsiFoldedKey, i);
}

std::string AnsiFoldedKeyText(const std::string &s) {
    const bool doubleByte = EngineCodePage() == CodePage::Cp936;
    // A key that an ASCII byte gives (in either code page) becomes that byte in lower case;
    // every other key becomes the byte 0x80 and three bytes of the key, so no two sequences of
    // keys give the same text. An ASCII byte keys the same wherever it stands, as in the
    // comparison's fast path.
    const char32_t asciiLimit = doubleByte ? 0x80 << 8 : 0x80;
    std::string text;
    text.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (Byte(s, i) < 0x80) {
            text += AsciiLower(s[i]);
            ++i;
            continue;
        }
        const CharKey k = AnsiFoldedKey(s, i, doubleByte);
        if (k.key < asciiLimit) {
            text += static_cast<char>(doubleByte ? k.key >> 8 : k.key);
        } else {
            text += static_cast<char>(0x80);
            text += static_cast<char>((k.key >> 16) & 0xFF);
            text += static_cast<char>((k.key >> 8) & 0xFF);
            text += static_cast<char>(k.key & 0xFF);
        }
        i += k.length;
    }
    return text;
}

std::size_t MatchAt(const std::string &s, std::size_t pos, const std::string &pattern, bool ignoreCase) {
    if (!ignoreCase) return s.compare(pos, pattern.size(), pattern) == 0 ? pattern.size() : 0;
    const bool doubleByte = EngineCodePage() == CodePage::Cp936;
    std::size_t i = pos;
    std::size_t j = 0;
    while (j < pattern.size()) {
        if (i >= s.size()) return 0;
        const CharKey ks = AnsiFoldedKey(s, i, doubleByte);
        const CharKey kp = AnsiFoldedKey(pattern, j, doubleByte);
        if (ks.key != kp.key) return 0;
        i += ks.length;
        j += kp.length;
    }
    return i - pos;
}

}  // namespace rtl::detail
