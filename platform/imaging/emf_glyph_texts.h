#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

// Text given by glyph numbers (ETO_GLYPH_INDEX), turned into the characters those glyphs show
// in the font the drawing has selected. The converter would map the numbers itself: it finds
// the font through fontconfig and then shuts fontconfig down (FcFini) under the program's own
// use of it, which aborted the program at the second such text, and it indexes its table of
// the font's glyphs by the file's numbers unchecked. Qt finds the font the same way and gives
// the glyph of each character.
namespace rtl {

class TGlyphTexts {
public:
    // Follows the font objects, the selected font and the saved states as the converter does:
    // a selected font stays the drawing's when its object is deleted, and a state restored is
    // copied from the saved ones, which stay saved.
    void Follow(const char *record);

    // Whether the text record gives glyph numbers.
    static bool ByGlyphs(const char *record);

    // The text record of glyph numbers (checked to lie within it) as the same record of the
    // characters they show, U+FFFD for a glyph that shows none; nothing when no font is
    // selected, which the converter draws as no text.
    std::optional<std::vector<char>> ToCharacters(const char *record, uint32_t size);

private:
    struct TFace {
        QString Family;
        int32_t Weight = 0;
        bool Italic = false;
        bool operator<(const TFace &other) const;
    };

    // The character each glyph of the face shows, the first one in Unicode's order where
    // several show the same glyph (characters outside the basic plane are not looked at).
    const std::unordered_map<uint32_t, char16_t> &CharactersOf(const TFace &face);

    std::map<uint32_t, TFace> fonts_;
    std::optional<TFace> selected_;
    std::vector<std::optional<TFace>> saved_;
    std::map<TFace, std::unordered_map<uint32_t, char16_t>> characters_;
};

}  // namespace rtl
