/*
 * Builds the small button pictures of the preview window from text tables compiled into the
 * program. Each glyph is sixteen strings of sixteen characters, one character per pixel; RowsOf
 * picks the table of a PreviewGlyph and PreviewGlyphImage turns each character into a colour
 * through ColorOf. A compile-time check proves that every table is square and that its bottom-left
 * pixel is a '.', which ColorOf paints in the olive background colour the buttons take as
 * transparent. No state is kept, so each call builds a fresh image.
 */
#include "preview/window/preview_glyphs.h"

#include <array>
#include <string_view>

namespace vl {

namespace {

// The side of every glyph in pixels. RowsAreSquare, the loops of PreviewGlyphImage and the
// GlyphRows array all use it, so a table of any other size fails to compile.
constexpr int kGlyphSize_px = 16;
using GlyphRows = std::array<std::string_view, kGlyphSize_px>;

// Pixel art keeps the small pictures crisp: an antialiased edge would blend into the olive
// background and leave a fringe once the olive is cut away.
constexpr bool RowsAreSquare(const GlyphRows &rows) {
    // Every row must be exactly sixteen characters: PreviewGlyphImage indexes rows[y][x] with no
    // bounds check, so a short row would read past its string_view.
    for (std::string_view row : rows) {
        if (row.size() != kGlyphSize_px) return false;
    }
    // The bottom-left character must be '.', which falls through to ColorOf's default colour,
    // because the buttons read that pixel as the transparent colour.
    return rows[kGlyphSize_px - 1][0] == '.';
}

// Maps one table character to an opaque RGB value. Letters pick the drawing colours; any character
// not listed, '.' included, gets the default.
QRgb ColorOf(char code) {
    switch (code) {
        case 'k':
            return qRgb(0, 0, 0);
        case 'w':
            return qRgb(255, 255, 255);
        case 'g':
            return qRgb(128, 128, 128);
        case 's':
            return qRgb(192, 192, 192);
        case 'c':
            return qRgb(176, 216, 255);
        case 'n':
            return qRgb(120, 60, 0);
        case 'N':
            return qRgb(176, 112, 48);
        case 'y':
            return qRgb(255, 224, 96);
        case 'Y':
            return qRgb(216, 160, 32);
        case 'b':
            return qRgb(0, 0, 128);
        case 'u':
            return qRgb(0, 64, 192);
        case 'G':
            return qRgb(0, 192, 0);
        // The default is the olive background. A mistyped letter in a table therefore turns
        // transparent on the button instead of showing a wrong colour.
        default:
            return qRgb(128, 128, 0);
    }
}

// clang-format off
constexpr GlyphRows kZoom = {
    "................",
    "....kkkkk.......",
    "..kkwwccckk.....",
    "..kwwccccck.....",
    ".kwcccccccck....",
    ".kwcccccccck....",
    ".kccccccccck....",
    ".kccccccccck....",
    ".kccccccccck....",
    "..kccccccck.....",
    "..kkccccckknn...",
    "....kkkkkknnn...",
    "..........nnnn..",
    "...........nnnn.",
    "............nnnn",
    ".............nn.",
};

constexpr GlyphRows kOpen = {
    "................",
    "................",
    "................",
    ".kkkk...........",
    "kYYYYk..........",
    "kYYYYYkkkkkkk...",
    "kYYYYYYYYYYYk...",
    "kYYYkkkkkkkkkkkk",
    "kYYkwyyyyyyyyyk.",
    "kYkwyyyyyyyyyk..",
    "kkwyyyyyyyyyk...",
    "kwyyyyyyyyyk....",
    "kkkkkkkkkkk.....",
    "................",
    "................",
    "................",
};

constexpr GlyphRows kSave = {
    ".kkkkkkkkkkkkkk.",
    ".kbkwwwwwwwwkbk.",
    ".kbkwwwwwwwwkbk.",
    ".kbkwggggggwkbk.",
    ".kbkwwwwwwwwkbk.",
    ".kbkwggggggwkbk.",
    ".kbkwwwwwwwwkbk.",
    ".kbbkkkkkkkkbbk.",
    ".kbbbbbbbbbbbbk.",
    ".kbbssssssssbbk.",
    ".kbbsbbsssssbbk.",
    ".kbbsbbsssssbbk.",
    ".kbbsbbsssssbbk.",
    ".kbbssssssssbbk.",
    ".kkkkkkkkkkkkkk.",
    "................",
};

constexpr GlyphRows kPrint = {
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwggggwk....",
    "....kwwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".kssssssssssssk.",
    ".ksssssssssgGsk.",
    ".kssssssssssssk.",
    ".kggggggggggggk.",
    ".kgkkkkkkkkkkgk.",
    ".kggkwwwwwwkggk.",
    ".kkkkwwwwwwkkkk.",
    "....kwggggwk....",
    "....kwwwwwwk....",
    "....kkkkkkkk....",
};

constexpr GlyphRows kPageSetup = {
    "..kkkkkkkkkkkk..",
    "..kwwwwwwwwwwk..",
    "..kwuuuuuuuuwk..",
    "..kwuwwwwwwuwk..",
    "..kwuwggggwuwk..",
    "..kwuwwwwwwuwk..",
    "..kwuwggggwuwk..",
    "..kwuwwwwwwuwk..",
    "..kwuwgggwwuwk..",
    "..kwuwwwwwwuwk..",
    "..kwuwggggwuwk..",
    "..kwuwwwwwwuwk..",
    "..kwuuuuuuuuwk..",
    "..kwwwwwwwwwwk..",
    "..kkkkkkkkkkkk..",
    "................",
};

constexpr GlyphRows kFind = {
    "................",
    "..kkkk....kkkk..",
    "..kggk....kggk..",
    "..kggk....kggk..",
    ".kkkkkk..kkkkkk.",
    ".kgggsk..kgggsk.",
    ".kgggskkkkgggsk.",
    ".kgggskggkgggsk.",
    "kgggggskkgggggsk",
    "kgggggskkgggggsk",
    "kgggggskkgggggsk",
    "kgggggskkgggggsk",
    "kuuuuuukkuuuuuuk",
    "kkkkkkkkkkkkkkkk",
    "................",
    "................",
};

constexpr GlyphRows kHelp = {
    "................",
    ".....uuuuuu.....",
    "....uuuuuuuu....",
    "...uuu....uuu...",
    "...uuu....uuu...",
    "..........uuu...",
    ".........uuu....",
    "........uuu.....",
    ".......uuu......",
    ".......uuu......",
    ".......uuu......",
    "................",
    ".......uuu......",
    ".......uuu......",
    "................",
    "................",
};

constexpr GlyphRows kClose = {
    "................",
    "...kkkkkkkkkk...",
    "...knnnnnnnnk...",
    "...knNNNNNNnk...",
    "...knNnnnnNnk...",
    "...knNnnnnNnk...",
    "...knNNNNNNnk...",
    "...knnnnnnyyk...",
    "...knnnnnnnnk...",
    "...knNNNNNNnk...",
    "...knNnnnnNnk...",
    "...knNnnnnNnk...",
    "...knNNNNNNnk...",
    "...knnnnnnnnk...",
    "..kkkkkkkkkkkk..",
    "................",
};

constexpr GlyphRows kPageUp = {
    "................",
    "................",
    "................",
    "................",
    "................",
    ".......k........",
    "......kkk.......",
    ".....kkkkk......",
    "....kkkkkkk.....",
    "...kkkkkkkkk....",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
};

constexpr GlyphRows kPageDown = {
    "................",
    "................",
    "................",
    "................",
    "................",
    "...kkkkkkkkk....",
    "....kkkkkkk.....",
    ".....kkkkk......",
    "......kkk.......",
    ".......k........",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
};
// clang-format on

static_assert(RowsAreSquare(kZoom) && RowsAreSquare(kOpen) && RowsAreSquare(kSave) && RowsAreSquare(kPrint) &&
              RowsAreSquare(kPageSetup) && RowsAreSquare(kFind) && RowsAreSquare(kHelp) &&
              RowsAreSquare(kClose) && RowsAreSquare(kPageUp) && RowsAreSquare(kPageDown));

// Picks the table for a glyph. The tables are constexpr and live for the whole program, so the
// returned reference stays valid.
const GlyphRows &RowsOf(PreviewGlyph glyph) {
    switch (glyph) {
        case PreviewGlyph::Zoom:
            return kZoom;
        case PreviewGlyph::Open:
            return kOpen;
        case PreviewGlyph::Save:
            return kSave;
        case PreviewGlyph::Print:
            return kPrint;
        case PreviewGlyph::PageSetup:
            return kPageSetup;
        case PreviewGlyph::Find:
            return kFind;
        case PreviewGlyph::Help:
            return kHelp;
        case PreviewGlyph::Close:
            return kClose;
        case PreviewGlyph::PageUp:
            return kPageUp;
        case PreviewGlyph::PageDown:
            return kPageDown;
    }
    // Reached only by a PreviewGlyph value outside the listed enumerators, for example one cast
    // from an integer. Such a value gets the help table, so the function always returns a valid
    // reference.
    return kHelp;
}

}  // namespace

// Builds a new 16 x 16 image for each call and fills it pixel by pixel from the glyph's rows.
// Format_RGB32 has no alpha channel, so transparency is left to the button, which cuts away the
// olive colour of the bottom-left pixel.
QImage PreviewGlyphImage(PreviewGlyph glyph) {
    const GlyphRows &rows = RowsOf(glyph);
    QImage image(kGlyphSize_px, kGlyphSize_px, QImage::Format_RGB32);
    for (int y = 0; y < kGlyphSize_px; ++y) {
        for (int x = 0; x < kGlyphSize_px; ++x) image.setPixel(x, y, ColorOf(rows[y][x]));
    }
    return image;
}

}  // namespace vl
