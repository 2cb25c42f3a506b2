#pragma once

#include <array>
#include <string>

// The texts the engine loads once at start-up: the band-type names and the Boolean, date and
// time formats that the display-format types choose from. They are read through the locale,
// so an embedding program's OnTextRequest can replace them before LoadEngineTexts runs.
namespace vl {

inline constexpr int kBandTypeCount = 23;  // band types 0 to 22, the last being "None"
inline constexpr int kFormatTextCount = 4;

inline constexpr int kBandNameTextId = 55077;       // band types 0 to 22: 55077 to 55099
inline constexpr int kBooleanFormatTextId = 55170;  // 55170 to 55173
inline constexpr int kDateFormatTextId = 55175;     // 55175 to 55178
inline constexpr int kTimeFormatTextId = 55179;     // 55179 to 55182
inline constexpr int kDefaultCharsetTextId = 55337;

// The character set fonts get when the charset text is not a number from 0 to 255.
inline constexpr int kFallbackCharset = 1;

using TvlBandNames = std::array<std::string, kBandTypeCount>;
using TvlFormatTexts = std::array<std::string, kFormatTextCount>;

// Sets DefaultCharset from its text and loads the band names and the format texts.
void LoadEngineTexts();

const TvlBandNames &BandNames();
// The name of a band type; "" for a type outside 0 to 22.
const std::string &BandName(int bandType);
const TvlFormatTexts &BooleanFormats();
const TvlFormatTexts &DateFormats();
const TvlFormatTexts &TimeFormats();

}  // namespace vl
