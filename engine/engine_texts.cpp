/*
 * Keeps the texts loaded at start-up in file-level arrays and hands them out by const reference.
 * LoadEngineTexts reads each table from consecutive resource ids and sets DefaultCharset; until it
 * runs, every accessor returns empty strings.
 */
#include "engine/engine_texts.h"

#include <charconv>

#include "engine/globals.h"
#include "engine/locale.h"

namespace vl {

namespace {

TvlBandNames g_bandNames;
TvlFormatTexts g_booleanFormats;
TvlFormatTexts g_dateFormats;
TvlFormatTexts g_timeFormats;

template <std::size_t N>
void LoadTexts(std::array<std::string, N> &texts, int firstId) {
    // Element i comes from id firstId + i, so band name 3 is text 55080.
    for (std::size_t i = 0; i < N; ++i) texts[i] = LoadResourceText(firstId + static_cast<int>(i));
}

// A translated table with a wrong charset text must not stop the program from starting.
uint8_t CharsetFromText(const std::string &text) {
    int value = -1;
    const char *end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // An empty text, trailing characters ("12a") or a number outside 0 to 255 ("300") all give
    // kFallbackCharset.
    if (error != std::errc() || last != end || value < 0 || value > 255) return kFallbackCharset;
    return static_cast<uint8_t>(value);
}

}  // namespace

void LoadEngineTexts() {
    DefaultCharset = CharsetFromText(LoadResourceText(kDefaultCharsetTextId));
    LoadTexts(g_bandNames, kBandNameTextId);
    LoadTexts(g_booleanFormats, kBooleanFormatTextId);
    LoadTexts(g_dateFormats, kDateFormatTextId);
    LoadTexts(g_timeFormats, kTimeFormatTextId);
}

const TvlBandNames &BandNames() {
    return g_bandNames;
}

const std::string &BandName(int bandType) {
    static const std::string none;
    // A static empty string, so the returned reference stays valid for the program's life.
    if (bandType < 0 || bandType >= kBandTypeCount) return none;
    return g_bandNames[static_cast<std::size_t>(bandType)];
}

const TvlFormatTexts &BooleanFormats() {
    return g_booleanFormats;
}
const TvlFormatTexts &DateFormats() {
    return g_dateFormats;
}
const TvlFormatTexts &TimeFormats() {
    return g_timeFormats;
}

}  // namespace vl
