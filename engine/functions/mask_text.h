#pragma once

#include <string>

// Edit masks as the runtime library's masked edits read them, for FORMATTEXT: a mask is
// "pattern;save;blank", where the pattern's characters L l A a C c 0 9 # take one character
// of the text each, ! > < \ are directives (\ makes the next character a literal) and every
// other character is a literal; ":" and "/" stand for the locale's time and date separators.
namespace vl {

// Inserts the pattern's literals into a text that holds only the input characters (a mask
// whose save field is "0"), filling input positions past the text's end with blanks; with
// the "!" directive the text is aligned to the pattern's end instead. FormatMaskText(
// "000-000;0; ", "123456") gives "123-456"; characters beyond the pattern stay at the end.
std::string FormatMaskText(const std::string &editMask, const std::string &value);

}  // namespace vl
