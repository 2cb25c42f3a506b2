#pragma once

#include <cstdint>
#include <string>

// The packed display format of a text object, as the display-format dialog reads and writes it:
//   bits 24..27 category (0 Text, 1 Number, 2 Date, 3 Time, 4 Boolean)
//   bits 16..23 type within the category (4 is "Custom" where a category has it)
//   bits  8..15 decimal digits
//   bits  0..7  the decimal separator, one byte of the engine's code page
namespace vl {

inline constexpr int kFormatCategoryCount = 5;
inline constexpr int kFormatNumberCategory = 1;
inline constexpr int kFormatCustomType = 4;
// The category names are texts 55130.. and the types of category c texts 55150 + 5 * c + i.
inline constexpr int kFormatCategoryTextId = 55130;
inline constexpr int kFormatTypeTextId = 55150;
inline constexpr int kFormatTypesPerCategory = 5;

struct TvlFormatParts {
    int Category = 0;
    int Type = 0;
    int Decimals = 0;
    unsigned char Separator = ',';

    bool operator==(const TvlFormatParts &) const = default;
};

TvlFormatParts UnpackFormatWord(int32_t formatWord);
// The parts must be in range: category 0..15, type and decimals 0..255.
int32_t PackFormatWord(const TvlFormatParts &parts);

// Reads the dialog's decimal-digit and separator entries into parts (engine code page):
// empty or non-numeric digits count 0 and an empty separator is ",". Returns the message that
// refuses them, "" when they fit: digits outside 0..255 would run into the type byte, and a
// separator of more than one byte would be stored cut in half.
std::string ReadNumberEntries(const std::string &decimalsText, const std::string &separatorText,
                              TvlFormatParts &parts);

}  // namespace vl
