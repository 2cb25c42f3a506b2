#pragma once

#include <string>
#include <vector>

// Hyphenation of Cyrillic words for word wrapping: a few letter-class rules that find where a
// word may be split with a hyphen. The rules are written for the Russian alphabet; they are
// applied to Cyrillic letters in whatever code page the engine uses, and every other letter
// counts as a consonant, so words without Cyrillic vowels never get a break position.
namespace vl {

// Space, comma, hyphen and full stop end a word.
bool IsWordDelimiter(char c);

// The 1-based character positions after which the word may be split, ascending: position i
// splits the word into its first i characters plus "-" and the rest. Only positions 2 to
// n - 2 of a word of n >= 4 characters qualify.
std::vector<int> BreakWordPositions(const std::string &word);

// The same positions as byte counts of the word's first part, for cutting the text.
std::vector<std::size_t> BreakWordByteOffsets(const std::string &word);

}  // namespace vl
