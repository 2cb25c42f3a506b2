#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

// The engine keeps text as 8-bit strings in one code page, as its files do. The code page
// is a setting: UTF-8 (the Linux system code page, the default) or CP936 (files made on
// Chinese Windows). Text becomes a QString only where it is drawn or shown.
namespace rtl {

enum class CodePage { Utf8, Cp936 };

void SetEngineCodePage(CodePage codePage);
CodePage EngineCodePage();

QString ToQString(const std::string &text);
std::string FromQString(const QString &text);
// Between the engine's code page and UTF-8 (file names, the string table).
std::string ToUtf8(const std::string &text);
std::string FromUtf8(const std::string &utf8);

// The two code pages regardless of the setting. A byte sequence that is invalid or has no
// counterpart becomes '?'; text of ASCII bytes only comes back unchanged without conversion.
std::string Cp936ToUtf8Text(const std::string &cp936);
std::string Utf8ToCp936Text(const std::string &utf8);
bool IsPureAscii(std::string_view text);

// Number of bytes of the character that starts at text[index] (1 for single-byte
// characters and for bytes that cannot start a character; never past the end, so 0 at
// or past the end). UTF-8: the length of a well-formed sequence, cut off at the end of
// the text. CP936: 2 for a lead byte (0x81-0xFE) followed by a trail byte (0x40-0xFE).
std::size_t CharLength(const std::string &text, std::size_t index);
// True when the byte starts a character of more than one byte in the engine's code page.
bool IsLeadByte(unsigned char byte);

}  // namespace rtl
