/*
 * Turns text records that give glyph numbers into records of the characters those glyphs show.
 * Follow is fed every record in order and keeps a map from handle to font face, the selected face
 * and a stack of saved selections. ByGlyphs picks out the EXTTEXTOUT records that carry the
 * glyph-index option. ToCharacters then copies such a record and swaps each glyph number for its
 * character through a per-face table that CharactersOf builds once from Qt's font and caches.
 */
#include "platform/imaging/emf_glyph_texts.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QRawFont>
#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>

extern "C" {
#include <uemf.h>
}

#include "platform/imaging/emf_record_bytes.h"

namespace rtl {

namespace {

using emf::Read;
using emf::U32At;

// Where the EMRTEXT starts in an EXTTEXTOUT record; nChars, offString and fOptions are read
// relative to it for both the A and W records.
constexpr std::size_t kText = offsetof(U_EMREXTTEXTOUTW, emrtext);

}  // namespace

void TGlyphTexts::Follow(const char *record) {
    const uint32_t type = Read<U_EMR>(record).iType;
    const uint32_t handle = U32At(record, sizeof(U_EMR));  // the first field of each below
    switch (type) {
        case U_EMR_EXTCREATEFONTINDIRECTW: {
            const U_LOGFONT font =
                Read<U_LOGFONT>(record + offsetof(U_EMREXTCREATEFONTINDIRECTW, elfw.elfLogFont));
            const auto *face = reinterpret_cast<const char16_t *>(font.lfFaceName);
            // The name ends at its first 0; a name that fills all U_LF_FACESIZE characters has no
            // 0 and is taken whole.
            fonts_[handle] = {QString::fromUtf16(face, std::find(face, face + U_LF_FACESIZE, 0) - face),
                              font.lfWeight, font.lfItalic != 0};
            break;
        }
        // Any other object made under a handle replaces the font there. Deleting a handle drops
        // its font, while selected_ keeps its own copy.
        case U_EMR_CREATEPEN:
        case U_EMR_CREATEBRUSHINDIRECT:
        case U_EMR_CREATEPALETTE:
        case U_EMR_CREATEMONOBRUSH:
        case U_EMR_CREATEDIBPATTERNBRUSHPT:
        case U_EMR_EXTCREATEPEN:
        case U_EMR_DELETEOBJECT:
            fonts_.erase(handle);
            break;
        case U_EMR_SELECTOBJECT:
            // A handle that names no font, such as a pen, a brush or a stock object, leaves the
            // selection as it was.
            if (const auto found = fonts_.find(handle); found != fonts_.end()) selected_ = found->second;
            break;
        case U_EMR_SAVEDC:
            saved_.push_back(selected_);
            break;
        case U_EMR_RESTOREDC: {
            // A relative restore is negative, with -1 the latest save: with three saved, -2 gives
            // back 2 and so saved_[1]. Widening before the negation keeps INT32_MIN from
            // overflowing, and zero or positive values are ignored.
            const int64_t back = -int64_t{static_cast<int32_t>(handle)};
            if (back >= 1 && back <= static_cast<int64_t>(saved_.size()))
                selected_ = saved_[saved_.size() - back];
            break;
        }
        default:
            break;
    }
}

bool TGlyphTexts::ByGlyphs(const char *record) {
    const uint32_t type = Read<U_EMR>(record).iType;
    return (type == U_EMR_EXTTEXTOUTA || type == U_EMR_EXTTEXTOUTW) &&
           (U32At(record, kText + offsetof(U_EMRTEXT, fOptions)) & U_ETO_GLYPH_INDEX);
}

std::optional<std::vector<char>> TGlyphTexts::ToCharacters(const char *record, uint32_t size) {
    if (!selected_) return std::nullopt;
    const std::unordered_map<uint32_t, char16_t> &characters = CharactersOf(*selected_);
    // The copy keeps every byte of the record; only the string units, the type and the options are
    // overwritten below.
    std::vector<char> text(record, record + size);
    const uint32_t count = U32At(record, kText + offsetof(U_EMRTEXT, nChars));
    const uint32_t at = U32At(record, kText + offsetof(U_EMRTEXT, offString));
    for (uint32_t i = 0; i < count; ++i) {
        // Each glyph number is a 16-bit unit at offString + 2i and is replaced in place by one
        // UTF-16 unit, so the string keeps its length.
        const auto found = characters.find(Read<uint16_t>(record + at + 2 * std::size_t{i}));
        const char16_t character = found != characters.end() ? found->second : u'\uFFFD';
        std::memcpy(text.data() + at + 2 * std::size_t{i}, &character, 2);
    }
    const uint32_t type = U_EMR_EXTTEXTOUTW;  // two bytes a character, as the numbers were
    const uint32_t options =
        U32At(record, kText + offsetof(U_EMRTEXT, fOptions)) & ~uint32_t{U_ETO_GLYPH_INDEX};
    std::memcpy(text.data(), &type, 4);
    std::memcpy(text.data() + kText + offsetof(U_EMRTEXT, fOptions), &options, 4);
    return text;
}

bool TGlyphTexts::TFace::operator<(const TFace &other) const {
    return std::tie(Family, Weight, Italic) < std::tie(other.Family, other.Weight, other.Italic);
}

const std::unordered_map<uint32_t, char16_t> &TGlyphTexts::CharactersOf(const TFace &face) {
    const auto known = characters_.find(face);
    if (known != characters_.end()) return known->second;
    // The empty entry is made before the early returns, so a face with no usable font stays empty
    // and is not looked up again.
    std::unordered_map<uint32_t, char16_t> &characters = characters_[face];
    // Without a GUI application Qt has no fonts to consult.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return characters;  // no fonts
    QFont font(face.Family);
    font.setPixelSize(16);
    // A weight of 0 is the writer's default, a normal one.
    font.setWeight(static_cast<QFont::Weight>(face.Weight == 0 ? 400 : std::clamp(face.Weight, 100, 900)));
    font.setItalic(face.Italic);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) return characters;
    std::u16string all;
    // Every basic-plane code point from U+0001 except the surrogates, which cannot stand alone:
    // 63,487 characters.
    for (char32_t c = 1; c < 0x10000; ++c)
        if (c < 0xD800 || c > 0xDFFF) all.push_back(static_cast<char16_t>(c));
    std::vector<quint32> glyphs(all.size());
    int found = static_cast<int>(glyphs.size());
    if (!raw.glyphIndexesForChars(reinterpret_cast<const QChar *>(all.data()), static_cast<int>(all.size()),
                                  glyphs.data(), &found))
        return characters;
    // found may come back lower than the number asked for.
    for (std::size_t i = 0; i < std::min<std::size_t>(glyphs.size(), static_cast<std::size_t>(found)); ++i)
        if (glyphs[i] != 0) characters.emplace(glyphs[i], all[i]);
    return characters;
}

}  // namespace rtl
