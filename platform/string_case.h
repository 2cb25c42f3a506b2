#pragma once

#include <cstddef>
#include <string>

// Case mapping and case-insensitive comparison character by character in the engine's
// code page; the public routines in strings.h are built on these.
namespace rtl::detail {

enum class CaseMap { Upper, Lower };

// ASCII letters only; under CP936 the bytes of double-byte characters are left alone.
std::string MapAsciiCase(const std::string &s, CaseMap map);
// Unicode letters under UTF-8 (bytes of invalid sequences are left alone); as
// MapAsciiCase under CP936.
std::string MapAnsiCase(const std::string &s, CaseMap map);

// Negative, zero or positive. CompareAsciiFolded compares ASCII letters in upper case
// (so "_" sorts after letters); CompareAnsiFolded compares every letter in lower case.
int CompareAsciiFolded(const std::string &a, const std::string &b);
int CompareAnsiFolded(const std::string &a, const std::string &b);
// The characters' keys as CompareAnsiFolded compares them, one after the other: equal for two
// strings exactly when CompareAnsiFolded gives 0.
std::string AnsiFoldedKeyText(const std::string &s);

// Number of bytes of s from pos on that match pattern (0 when they do not); with
// ignoreCase the letters compare as in CompareAnsiFolded, so the length may differ from
// the pattern's.
std::size_t MatchAt(const std::string &s, std::size_t pos, const std::string &pattern, bool ignoreCase);

}  // namespace rtl::detail
