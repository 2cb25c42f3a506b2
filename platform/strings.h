#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "platform/format_settings.h"

// The runtime library's string routines on 8-bit text in the engine's code page. Positions
// are 1-based byte positions, as the engine's algorithms count them. Under CP936 a
// double-byte character is never split by a search or a case change: its second byte may
// look like an ASCII letter (0x40-0x7E) and must stay as it is.
namespace rtl {

// ASCII letters only (under CP936 the bytes of double-byte characters stay as they are).
std::string UpperCase(const std::string &s);
std::string LowerCase(const std::string &s);
// Every letter of the code page: Unicode case mapping for UTF-8, ASCII letters outside
// double-byte characters for CP936.
std::string AnsiUpperCase(const std::string &s);
std::string AnsiLowerCase(const std::string &s);

// Results are negative, zero or positive.
int CompareStr(const std::string &a, const std::string &b);   // byte order
int CompareText(const std::string &a, const std::string &b);  // ASCII case-insensitive
// Case-insensitive over the code page's letters; ASCII punctuation sorts before letters.
int AnsiCompareText(const std::string &a, const std::string &b);
bool SameText(const std::string &a, const std::string &b);
bool AnsiSameText(const std::string &a, const std::string &b);
// A key that two texts share exactly when AnsiSameText finds them equal, for hashed look-ups
// that must agree with it. Not a text to show: only for comparing with other keys.
std::string AnsiSameTextKey(const std::string &s);

// Remove bytes <= 32 (blanks and control characters).
std::string Trim(const std::string &s);
std::string TrimLeft(const std::string &s);
std::string TrimRight(const std::string &s);

// index < 1 counts as 1; an index past the end or a count < 0 gives ""; the count is cut
// at the end of s.
std::string Copy(const std::string &s, int index, int count);
// Position of sub in s, 0 when absent or when sub is empty. Under CP936 a match that
// starts on the second byte of a double-byte character does not count.
int Pos(const std::string &sub, const std::string &s);
// As Pos, searching from offset on; 0 when offset is outside 1..length.
int PosEx(const std::string &sub, const std::string &s, int offset);
// Nothing happens for an index outside 1..length or a count <= 0; the count is cut at the end.
void Delete(std::string &s, int index, int count);
// index < 1 inserts at the start, an index past the end appends.
void Insert(const std::string &sub, std::string &s, int index);
std::string StringOfChar(char c, int count);  // "" for count <= 0
// Every occurrence, left to right; an empty `from` leaves s as it is.
std::string StringReplaceAll(const std::string &s, const std::string &from, const std::string &to,
                             bool ignoreCase = false);
// s between quote characters, with each quote inside doubled ("it's" -> "'it''s'").
std::string AnsiQuotedStr(const std::string &s, char quote);
std::string QuotedStr(const std::string &s);

// One argument of Format: an integer, a floating-point number or a string.
class FormatArg {
public:
    enum class Kind { Integer, Unsigned, Float, Text };

    FormatArg(int value) : kind_(Kind::Integer), integer_(value) {}
    FormatArg(unsigned value) : kind_(Kind::Integer), integer_(value) {}
    FormatArg(long value) : kind_(Kind::Integer), integer_(value) {}
    FormatArg(unsigned long value) : kind_(Kind::Unsigned), integer_(static_cast<int64_t>(value)) {}
    FormatArg(long long value) : kind_(Kind::Integer), integer_(value) {}
    FormatArg(unsigned long long value) : kind_(Kind::Unsigned), integer_(static_cast<int64_t>(value)) {}
    FormatArg(double value) : kind_(Kind::Float), float_(value) {}
    FormatArg(char value) : kind_(Kind::Text), text_(1, value) {}
    FormatArg(const char *value) : kind_(Kind::Text), text_(value ? value : "") {}
    FormatArg(std::string value) : kind_(Kind::Text), text_(std::move(value)) {}

    Kind kind() const { return kind_; }
    bool IsInteger() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
    // Integer arguments; Unsigned ones keep their 64 bits.
    int64_t Integer() const { return integer_; }
    double Float() const { return float_; }
    const std::string &Text() const { return text_; }

private:
    Kind kind_;
    int64_t integer_ = 0;
    double float_ = 0;
    std::string text_;
};

// The runtime library's Format: "%" ["index:"] ["-"] [width] ["." precision] type, with
// width and precision as digits or '*' (taken from the next argument), and the types
//   d u x  integers (precision = minimum digits, padded with zeros; x in upper case)
//   s      strings (precision = maximum bytes)
//   e f g n m  floating-point numbers (see FloatToStrF; f, n, m default to 2 decimals,
//              e, g to 15 significant digits)
// and "%%" for a percent sign. An argument of the wrong kind or a bad specifier raises
// EConvertError "Format '<format>' invalid or incompatible with argument"; too few
// arguments raise EConvertError "No argument for format '<format>'".
std::string Format(const std::string &format, std::initializer_list<FormatArg> args);
std::string Format(const std::string &format, std::span<const FormatArg> args,
                   const FormatSettings &fs = DefaultFormatSettings());

}  // namespace rtl
