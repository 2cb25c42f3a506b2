#include "platform/imaging/metafile_records.h"

#include <QFont>
#include <QGuiApplication>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

extern "C" {
#include <uemf.h>
#include <uemf_safe.h>
#include <uemf_utf.h>
#include <uwmf.h>
}

#include "platform/codepage.h"
#include "platform/imaging/graphic.h"

namespace rtl {

namespace {

constexpr uint32_t kEmrEofSize = 20;
constexpr uint32_t kEmrEofPaletteOffset = 16;
constexpr uint8_t kGb2312Charset = 134;
// More objects than this at once are not a drawing but a damaged table.
constexpr std::size_t kMaxObjects = 4096;
constexpr int kHundredthMmPerInch = 2540;

[[noreturn]] void Fail(const std::string &message) {
    throw EInvalidGraphic("Metafile: " + message);
}

template <typename T>
T Read(const char *p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Whether `count` bytes from `data` lie before `end`. The counts come from the file, so they
// are compared as sizes: a pointer moved past its record is undefined however far it goes.
bool Fits(const char *data, std::size_t count, const char *end) {
    return data != nullptr && data <= end && count <= static_cast<std::size_t>(end - data);
}

// An enhanced metafile assembled record by record from libuemf's record makers, which hand
// back memory of their own (malloc) that is copied and freed here.
class EmfWriter {
public:
    void Put(char *record) {
        if (!record) Fail("a record could not be made for drawing");
        const uint32_t size = Read<U_EMR>(record).nSize;
        bytes_.insert(bytes_.end(), record, record + size);
        std::free(record);
        ++records_;
    }
    void PutCopy(const char *record, uint32_t size) {
        bytes_.insert(bytes_.end(), record, record + size);
        ++records_;
    }
    // The converter keeps each brush's pattern as a copy of cbBits bytes from its header on,
    // and compares every later pattern with each kept copy over the later one's cbBits: past
    // the end of a shorter copy. Patterns of one size, the largest (the others' bits followed
    // by zeros, which their rows do not reach), are compared within both. Padding many small
    // patterns to one large one could take many times the file's size: a metafile that would
    // more than double is refused.
    void EvenPatternSizes() {
        uint64_t largest = 0;
        bool uneven = false;
        std::optional<uint32_t> first;
        ForEachRecord([&](const char *record, uint32_t) {
            if (!IsPattern(record)) return;
            const uint32_t size = Read<uint32_t>(record + offsetof(U_EMRCREATEMONOBRUSH, cbBits));
            uneven = uneven || (first && *first != size);
            if (!first) first = size;
            largest = std::max<uint64_t>(largest, size);
        });
        if (!uneven) return;
        std::vector<uint8_t> even;
        ForEachRecord([&](const char *record, uint32_t size) {
            const std::size_t at = even.size();
            even.insert(even.end(), record, record + size);
            if (!IsPattern(record)) return;
            const uint64_t reach =
                std::max(Read<uint32_t>(record + offsetof(U_EMRCREATEMONOBRUSH, offBmi)),
                         Read<uint32_t>(record + offsetof(U_EMRCREATEMONOBRUSH, offBits))) +
                largest;
            const uint64_t padded = std::max<uint64_t>(size, (reach + 3) / 4 * 4);
            if (even.size() + (padded - size) > 2 * bytes_.size())
                Fail("its pattern brushes differ too much in size to be drawn");
            even.resize(at + padded, 0);
            const uint32_t newSize = static_cast<uint32_t>(padded);
            const uint32_t bits = static_cast<uint32_t>(largest);
            std::memcpy(even.data() + at + offsetof(U_EMR, nSize), &newSize, 4);
            std::memcpy(even.data() + at + offsetof(U_EMRCREATEMONOBRUSH, cbBits), &bits, 4);
        });
        bytes_ = std::move(even);
    }
    // The end record, the counts in the header; the bytes are then the metafile.
    std::vector<uint8_t> Finish(uint32_t handles) {
        const uint32_t eof[5] = {U_EMR_EOF, kEmrEofSize, 0, kEmrEofPaletteOffset, kEmrEofSize};
        PutCopy(reinterpret_cast<const char *>(eof), kEmrEofSize);
        U_EMRHEADER header = Header();
        header.nBytes = static_cast<uint32_t>(bytes_.size());
        header.nRecords = records_;
        header.nHandles = static_cast<uint16_t>(std::min<uint32_t>(handles, 0xFFFF));
        // The converter reads the description at the file's offset unchecked: nDescription
        // characters (for a count of 0, up to a zero wherever one is), then, after the first
        // string's zero, nDescription characters more, past the description even when it lies
        // within the header. It throws the strings away and never reads the pixel format.
        // Neither is drawn, so the header it gets gives neither, whatever the file's header
        // says: that draws the same as passing them on, with nothing of them to check.
        header.nDescription = 0;
        header.offDescription = 0;
        header.cbPixelFormat = 0;
        header.offPixelFormat = 0;
        SetHeader(header);
        return std::move(bytes_);
    }
    // The first record as a header; an old header shorter than the structure leaves the rest
    // of it zero and unwritten.
    U_EMRHEADER Header() const {
        U_EMRHEADER header{};
        std::memcpy(&header, bytes_.data(), HeaderSize());
        return header;
    }
    void SetHeader(const U_EMRHEADER &header) { std::memcpy(bytes_.data(), &header, HeaderSize()); }

private:
    static bool IsPattern(const char *record) {
        const uint32_t type = Read<U_EMR>(record).iType;
        return type == U_EMR_CREATEMONOBRUSH || type == U_EMR_CREATEDIBPATTERNBRUSHPT;
    }
    // Each record put so far, whose sizes were checked when they were put.
    template <typename Visit>
    void ForEachRecord(Visit visit) const {
        for (std::size_t at = 0; at < bytes_.size();) {
            const char *record = reinterpret_cast<const char *>(bytes_.data()) + at;
            const uint32_t size = Read<U_EMR>(record).nSize;
            visit(record, size);
            at += size;
        }
    }
    std::size_t HeaderSize() const {
        return bytes_.empty()
                   ? 0
                   : std::min<std::size_t>(sizeof(U_EMRHEADER),
                                           Read<U_EMR>(reinterpret_cast<const char *>(bytes_.data())).nSize);
    }

    std::vector<uint8_t> bytes_;
    uint32_t records_ = 0;
};

char *ExtPenRecord(uint32_t handle, uint32_t style, uint32_t width, U_COLORREF color) {
    // A pen wider than one pixel is geometric; a pen of width 0 or 1 stays one pixel wide.
    const uint32_t kind = width > 1 ? U_PS_GEOMETRIC : U_PS_COSMETIC;
    PU_EXTLOGPEN pen = extlogpen_set(kind | (style & 0xFFFF), std::max<uint32_t>(width, 1), U_BS_SOLID, color,
                                     0, 0, nullptr);
    if (!pen) return nullptr;
    char *record = U_EMREXTCREATEPEN_set(handle, nullptr, 0, nullptr, pen);
    std::free(pen);
    return record;
}

// Whether count bytes from offset lie within a record of size bytes, counted in 64 bits so that
// no file's offset or count wraps round.
bool Within(uint32_t size, uint64_t offset, uint64_t count) {
    return offset <= size && count <= size - offset;
}

// The converter's largest bitmap side: it refuses larger ones before reading their pixels.
constexpr uint32_t kConverterMaxBitmapSide = 4096;

// What the converter reads of a device-independent bitmap of a record (an image, or a brush's
// pattern): the header at offBmi; then by the compression the bits as a whole (JPEG, PNG) or,
// uncompressed, the rows (each padded to four bytes) and, for up to 8 bits a pixel, the colour
// each pixel names in the table after the 40-byte header, which it indexes unchecked. libuemf's
// check of the record takes the colour count of the header and one row. Empty when every read
// lies within the record, otherwise why not, to follow the record's name.
std::string BitmapProblem(const char *record, uint32_t size, uint32_t offBmi, uint32_t offBits,
                          uint32_t cbBits) {
    if (!Within(size, offBmi, sizeof(U_BITMAPINFOHEADER)))
        return "is damaged: its bitmap's header lies outside it";
    const U_BITMAPINFOHEADER info = Read<U_BITMAPINFOHEADER>(record + offBmi);
    switch (info.biCompression) {
        case U_BI_RGB:
        case U_BI_BITFIELDS:
            break;
        case U_BI_JPEG:
        case U_BI_PNG:
            return Within(size, offBits, cbBits) ? "" : "is damaged: its bitmap's bits lie outside it";
        case U_BI_RLE8:
        case U_BI_RLE4:
            // The converter's decoders read past the bits, and it then refuses the picture.
            return "holds a run-length compressed bitmap, which cannot be drawn";
        default:
            return "";  // refused by the converter after the header
    }
    // The converter reads pixels only in these cases; in every other one it stops first.
    const uint32_t width = static_cast<uint32_t>(info.biWidth);
    const uint32_t height =
        info.biHeight < 0 ? 0u - static_cast<uint32_t>(info.biHeight) : static_cast<uint32_t>(info.biHeight);
    const uint32_t bitsPerPixel = info.biBitCount;
    const bool indexed = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8;
    const bool direct = bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
    const int colours =
        info.biCompression == U_BI_RGB ? get_real_color_count(reinterpret_cast<const char *>(&info)) : 0;
    if (width == 0 || height == 0 || width > kConverterMaxBitmapSide || height > kConverterMaxBitmapSide ||
        !((indexed && colours != 0) || (direct && colours == 0)))
        return "";
    if (!Within(size, offBits, cbBits)) return "is damaged: its bitmap's bits lie outside it";
    const uint64_t rowBytes = (uint64_t{width} * bitsPerPixel + 7) / 8;
    const uint64_t stride = (rowBytes + 3) / 4 * 4;
    if (stride * (height - 1) + rowBytes > cbBits) return "is damaged: its bitmap's rows run past its bits";
    if (!indexed) return "";
    const uint64_t table = uint64_t{offBmi} + sizeof(U_BITMAPINFOHEADER);
    const uint64_t entries = table <= size ? (size - table) / sizeof(U_RGBQUAD) : 0;
    if (entries >= (uint64_t{1} << bitsPerPixel)) return "";
    const auto *bits = reinterpret_cast<const uint8_t *>(record) + offBits;
    for (uint32_t row = 0; row < height; ++row) {
        const uint8_t *pixels = bits + row * stride;
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t bit = x * bitsPerPixel;
            const uint32_t index =
                (pixels[bit / 8] >> (8 - bitsPerPixel - bit % 8)) & ((1u << bitsPerPixel) - 1);
            if (index >= entries) return "is damaged: a pixel's colour lies outside it";
        }
    }
    return "";
}

// A record as the converter will read it: whether it is left out (it draws nothing there, and
// the converter would read outside it), and otherwise why it cannot be passed on (empty when
// it can). The converter checks each record's size, then trusts the counts and offsets in it,
// at most against the end of the whole metafile; libuemf's check of the record leaves some of
// them out and computes others in 32 bits. These are the ones the converter reads.
struct TConverterCheck {
    bool LeaveOut = false;
    std::string Problem;
};

uint32_t U32At(const char *record, std::size_t at) {
    return Read<uint32_t>(record + at);
}

// A count at countAt of points of pointSize bytes from `at` on.
TConverterCheck Points(const char *record, uint32_t size, std::size_t countAt, std::size_t at,
                       uint64_t pointSize) {
    if (Within(size, at, pointSize * U32At(record, countAt))) return {};
    return {false, "is damaged: its points lie outside it"};
}

// nPolys counts of four bytes, then cptl points of pointSize bytes (the 16-bit records have
// the same layout).
TConverterCheck PolyPoints(const char *record, uint32_t size, uint64_t pointSize) {
    const uint64_t polygons = U32At(record, offsetof(U_EMRPOLYPOLYLINE, nPolys));
    const uint64_t points = U32At(record, offsetof(U_EMRPOLYPOLYLINE, cptl));
    if (Within(size, offsetof(U_EMRPOLYPOLYLINE, aPolyCounts), 4 * polygons + pointSize * points)) return {};
    return {false, "is damaged: its points lie outside it"};
}

// A record that draws a bitmap (its source), the fields named as in BITBLT.
template <typename Record>
TConverterCheck SourceBitmap(const char *record, uint32_t size) {
    // Without a bitmap header the converter would take the bytes at its offset, in this record
    // or the next, for one; such a record (a fill with the brush) is not drawn by it.
    if (U32At(record, offsetof(Record, cbBmiSrc)) == 0) return {true, ""};
    return {false, BitmapProblem(record, size, U32At(record, offsetof(Record, offBmiSrc)),
                                 U32At(record, offsetof(Record, offBitsSrc)),
                                 U32At(record, offsetof(Record, cbBitsSrc)))};
}

TConverterCheck CheckForConverter(const char *record, uint32_t size) {
    const uint32_t type = Read<U_EMR>(record).iType;
    switch (type) {
        case U_EMR_POLYBEZIER:
        case U_EMR_POLYBEZIER16:
            // The converter moves to the first point of a Bezier before it counts the points:
            // one without points draws nothing.
            static_assert(offsetof(U_EMRPOLYBEZIER, cptl) == offsetof(U_EMRPOLYBEZIER16, cpts));
            if (U32At(record, offsetof(U_EMRPOLYBEZIER, cptl)) == 0) return {true, ""};
            break;
        default:
            break;
    }
    switch (type) {
        case U_EMR_POLYBEZIER:
        case U_EMR_POLYGON:
        case U_EMR_POLYLINE:
        case U_EMR_POLYBEZIERTO:
        case U_EMR_POLYLINETO:
            return Points(record, size, offsetof(U_EMRPOLYLINE, cptl), offsetof(U_EMRPOLYLINE, aptl),
                          sizeof(U_POINTL));
        case U_EMR_POLYBEZIER16:
        case U_EMR_POLYGON16:
        case U_EMR_POLYLINE16:
        case U_EMR_POLYBEZIERTO16:
        case U_EMR_POLYLINETO16:
            return Points(record, size, offsetof(U_EMRPOLYLINE16, cpts), offsetof(U_EMRPOLYLINE16, apts),
                          sizeof(U_POINT16));
        case U_EMR_POLYPOLYLINE:
        case U_EMR_POLYPOLYGON:
            return PolyPoints(record, size, sizeof(U_POINTL));
        case U_EMR_POLYPOLYLINE16:
        case U_EMR_POLYPOLYGON16:
            return PolyPoints(record, size, sizeof(U_POINT16));
        case U_EMR_EXTTEXTOUTA:
        case U_EMR_EXTTEXTOUTW: {
            constexpr std::size_t text = offsetof(U_EMREXTTEXTOUTW, emrtext);
            const uint32_t chars = U32At(record, text + offsetof(U_EMRTEXT, nChars));
            const uint32_t options = U32At(record, text + offsetof(U_EMRTEXT, fOptions));
            // Glyph indices are read two bytes each, whatever the record's kind.
            const uint64_t unit = type == U_EMR_EXTTEXTOUTW || (options & U_ETO_GLYPH_INDEX) ? 2 : 1;
            if (chars == 0 ||
                Within(size, U32At(record, text + offsetof(U_EMRTEXT, offString)), unit * chars))
                return {};
            return {false, "is damaged: its text lies outside it"};
        }
        case U_EMR_SMALLTEXTOUT: {
            const uint32_t chars = U32At(record, offsetof(U_EMRSMALLTEXTOUT, cChars));
            const uint32_t options = U32At(record, offsetof(U_EMRSMALLTEXTOUT, fuOptions));
            // Without a count the converter reads the text up to a zero, wherever that is.
            if (chars == 0) return {true, ""};
            const uint64_t at = sizeof(U_EMRSMALLTEXTOUT) + ((options & U_ETO_NO_RECT) ? 0 : sizeof(U_RECTL));
            const uint64_t unit = (options & U_ETO_SMALL_CHARS) ? 1 : 2;
            if (Within(size, at, unit * chars)) return {};
            return {false, "is damaged: its text lies outside it"};
        }
        case U_EMR_BITBLT:
            // Without bits it is a fill with the brush, which the converter draws as such.
            if (U32At(record, offsetof(U_EMRBITBLT, cbBitsSrc)) == 0) return {};
            return SourceBitmap<U_EMRBITBLT>(record, size);
        case U_EMR_STRETCHBLT:
            return SourceBitmap<U_EMRSTRETCHBLT>(record, size);
        case U_EMR_STRETCHDIBITS:
            return SourceBitmap<U_EMRSTRETCHDIBITS>(record, size);
        case U_EMR_ALPHABLEND:
            return SourceBitmap<U_EMRALPHABLEND>(record, size);
        case U_EMR_CREATEMONOBRUSH:
        case U_EMR_CREATEDIBPATTERNBRUSHPT: {
            const uint32_t offBmi = U32At(record, offsetof(U_EMRCREATEMONOBRUSH, offBmi));
            const uint32_t cbBits = U32At(record, offsetof(U_EMRCREATEMONOBRUSH, cbBits));
            // The converter keeps each pattern by copying cbBits bytes from its header on.
            if (!Within(size, offBmi, cbBits))
                return {false, "is damaged: its pattern, read from its header on, runs past it"};
            return {false, BitmapProblem(record, size, offBmi,
                                         U32At(record, offsetof(U_EMRCREATEMONOBRUSH, offBits)), cbBits)};
        }
        case U_EMR_COMMENT:
            // Comments draw nothing. The converter reads the EMF+ records some of them hold,
            // taking their sizes as given up to the metafile's end, and draws none of them.
            return {true, ""};
        default:
            return {};
    }
}

// Text given by glyph numbers (ETO_GLYPH_INDEX), turned into the characters those glyphs show
// in the font the drawing has selected. The converter would map the numbers itself: it finds
// the font through fontconfig and then shuts fontconfig down (FcFini) under the program's own
// use of it, which aborted the program at the second such text, and it indexes its table of
// the font's glyphs by the file's numbers unchecked. Qt finds the font the same way and gives
// the glyph of each character.
class TGlyphTexts {
public:
    // Follows the font objects, the selected font and the saved states as the converter does:
    // a selected font stays the drawing's when its object is deleted, and a state restored is
    // copied from the saved ones, which stay saved.
    void Follow(const char *record) {
        const uint32_t type = Read<U_EMR>(record).iType;
        const uint32_t handle = U32At(record, sizeof(U_EMR));  // the first field of each below
        switch (type) {
            case U_EMR_EXTCREATEFONTINDIRECTW: {
                const U_LOGFONT font =
                    Read<U_LOGFONT>(record + offsetof(U_EMREXTCREATEFONTINDIRECTW, elfw.elfLogFont));
                const auto *face = reinterpret_cast<const char16_t *>(font.lfFaceName);
                fonts_[handle] = {QString::fromUtf16(face, std::find(face, face + U_LF_FACESIZE, 0) - face),
                                  font.lfWeight, font.lfItalic != 0};
                break;
            }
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
                if (const auto found = fonts_.find(handle); found != fonts_.end()) selected_ = found->second;
                break;
            case U_EMR_SAVEDC:
                saved_.push_back(selected_);
                break;
            case U_EMR_RESTOREDC: {
                const int64_t back = -int64_t{static_cast<int32_t>(handle)};
                if (back >= 1 && back <= static_cast<int64_t>(saved_.size()))
                    selected_ = saved_[saved_.size() - back];
                break;
            }
            default:
                break;
        }
    }

    // Whether the text record gives glyph numbers.
    static bool ByGlyphs(const char *record) {
        const uint32_t type = Read<U_EMR>(record).iType;
        return (type == U_EMR_EXTTEXTOUTA || type == U_EMR_EXTTEXTOUTW) &&
               (U32At(record, kText + offsetof(U_EMRTEXT, fOptions)) & U_ETO_GLYPH_INDEX);
    }

    // The text record of glyph numbers (checked to lie within it) as the same record of the
    // characters they show, U+FFFD for a glyph that shows none; nothing when no font is
    // selected, which the converter draws as no text.
    std::optional<std::vector<char>> ToCharacters(const char *record, uint32_t size) {
        if (!selected_) return std::nullopt;
        const std::unordered_map<uint32_t, char16_t> &characters = CharactersOf(*selected_);
        std::vector<char> text(record, record + size);
        const uint32_t count = U32At(record, kText + offsetof(U_EMRTEXT, nChars));
        const uint32_t at = U32At(record, kText + offsetof(U_EMRTEXT, offString));
        for (uint32_t i = 0; i < count; ++i) {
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

private:
    static constexpr std::size_t kText = offsetof(U_EMREXTTEXTOUTW, emrtext);

    struct TFace {
        QString Family;
        int32_t Weight = 0;
        bool Italic = false;
        bool operator<(const TFace &other) const {
            return std::tie(Family, Weight, Italic) < std::tie(other.Family, other.Weight, other.Italic);
        }
    };

    // The character each glyph of the face shows, the first one in Unicode's order where
    // several show the same glyph (characters outside the basic plane are not looked at).
    const std::unordered_map<uint32_t, char16_t> &CharactersOf(const TFace &face) {
        const auto known = characters_.find(face);
        if (known != characters_.end()) return known->second;
        std::unordered_map<uint32_t, char16_t> &characters = characters_[face];
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return characters;  // no fonts
        QFont font(face.Family);
        font.setPixelSize(16);
        // A weight of 0 is the writer's default, a normal one.
        font.setWeight(
            static_cast<QFont::Weight>(face.Weight == 0 ? 400 : std::clamp(face.Weight, 100, 900)));
        font.setItalic(face.Italic);
        const QRawFont raw = QRawFont::fromFont(font);
        if (!raw.isValid()) return characters;
        std::u16string all;
        for (char32_t c = 1; c < 0x10000; ++c)
            if (c < 0xD800 || c > 0xDFFF) all.push_back(static_cast<char16_t>(c));
        std::vector<quint32> glyphs(all.size());
        int found = static_cast<int>(glyphs.size());
        if (!raw.glyphIndexesForChars(reinterpret_cast<const QChar *>(all.data()),
                                      static_cast<int>(all.size()), glyphs.data(), &found))
            return characters;
        for (std::size_t i = 0; i < std::min<std::size_t>(glyphs.size(), static_cast<std::size_t>(found));
             ++i)
            if (glyphs[i] != 0) characters.emplace(glyphs[i], all[i]);
        return characters;
    }

    std::map<uint32_t, TFace> fonts_;
    std::optional<TFace> selected_;
    std::vector<std::optional<TFace>> saved_;
    std::map<TFace, std::unordered_map<uint32_t, char16_t>> characters_;
};

}  // namespace

TDrawableMetafile DrawableFromEmf(const std::vector<uint8_t> &emf) {
    // libuemf's check of a record reads a few bytes past some records before it checks them
    // against their size (up to 20: the offset of a text's advances, a region header's count).
    // The records are read from a copy of the file with zeros after it, so that past the last
    // record the check reads zeros of the copy, not whatever follows the file's bytes.
    constexpr std::size_t kCheckSlack = 64;
    std::vector<uint8_t> padded(emf);
    padded.resize(padded.size() + kCheckSlack, 0);
    const char *begin = reinterpret_cast<const char *>(padded.data());
    const char *end = begin + emf.size();
    if (emf.size() < U_SIZE_EMRHEADER_MIN) Fail("the enhanced metafile's header is cut short");
    EmfWriter writer;
    U_EMRHEADER header{};
    std::memcpy(&header, begin, std::min({sizeof header, std::size_t(Read<U_EMR>(begin).nSize), emf.size()}));
    uint32_t handles = header.nHandles;
    TGlyphTexts glyphTexts;
    int number = 0;
    for (const char *p = begin; p < end; ++number) {
        const std::string where =
            "record " + std::to_string(number) + " at byte " + std::to_string(p - begin);
        if (end - p < 8) Fail(where + " is cut short");
        const U_EMR emr = Read<U_EMR>(p);
        if (emr.nSize < 8 || emr.nSize % 4 != 0 || emr.nSize > static_cast<std::size_t>(end - p))
            Fail(where + " gives a size of " + std::to_string(emr.nSize) + " bytes that does not fit");
        if (number == 0 && emr.iType != U_EMR_HEADER) Fail("the first record is not the header");
        // The safety check reads only within nSize, which was checked against the end above.
        if (!U_emf_record_safe(p)) Fail(where + " (type " + std::to_string(emr.iType) + ") is damaged");
        if (emr.iType == U_EMR_EOF) break;
        const TConverterCheck check = CheckForConverter(p, emr.nSize);
        if (!check.Problem.empty())
            Fail(where + " (type " + std::to_string(emr.iType) + ") " + check.Problem);
        glyphTexts.Follow(p);
        if (check.LeaveOut) {
            // left out: the converter would read past it, and it draws nothing
        } else if (TGlyphTexts::ByGlyphs(p)) {
            if (const auto text = glyphTexts.ToCharacters(p, emr.nSize))
                writer.PutCopy(text->data(), static_cast<uint32_t>(text->size()));
        } else if (emr.iType == U_EMR_CREATEPEN) {
            const U_EMRCREATEPEN pen = Read<U_EMRCREATEPEN>(p);
            writer.Put(ExtPenRecord(pen.ihPen, pen.lopn.lopnStyle,
                                    static_cast<uint32_t>(std::max(0, pen.lopn.lopnWidth.x)),
                                    pen.lopn.lopnColor));
        } else {
            writer.PutCopy(p, emr.nSize);
        }
        p += emr.nSize;
    }
    writer.EvenPatternSizes();
    TDrawableMetafile result;
    result.Emf = writer.Finish(handles);
    // The frame, from hundredths of a millimetre to device units of the reference device.
    const U_RECTL &frame = header.rclFrame;
    const U_RECTL &bounds = header.rclBounds;
    double pxPerMmX = 96.0 / 25.4;
    double pxPerMmY = 96.0 / 25.4;
    if (header.szlMillimeters.cx > 0 && header.szlMillimeters.cy > 0 && header.szlDevice.cx > 0 &&
        header.szlDevice.cy > 0) {
        pxPerMmX = double(header.szlDevice.cx) / header.szlMillimeters.cx;
        pxPerMmY = double(header.szlDevice.cy) / header.szlMillimeters.cy;
    }
    const QRectF framePx(frame.left / 100.0 * pxPerMmX, frame.top / 100.0 * pxPerMmY,
                         (double(frame.right) - frame.left) / 100.0 * pxPerMmX,
                         (double(frame.bottom) - frame.top) / 100.0 * pxPerMmY);
    // The bounds are any 32-bit values a file gives: negated as integers, the least of them
    // would overflow.
    if (framePx.width() > 0 && framePx.height() > 0)
        result.Frame = framePx.translated(-double(bounds.left), -double(bounds.top));
    else
        result.Frame =
            QRectF(0, 0, double(bounds.right) - bounds.left + 1, double(bounds.bottom) - bounds.top + 1);
    return result;
}

namespace {

// The replay of an old metafile's records: its object table, whose slots the records name
// by index (a new object takes the lowest free slot), becomes the enhanced metafile's
// handles, slot n being handle n + 1.
class WmfReplay {
public:
    explicit WmfReplay(EmfWriter &writer) : out_(writer) {}

    void Record(const char *p, std::size_t size);
    uint32_t Handles() const { return static_cast<uint32_t>(slots_.size()) + 1; }
    bool HasWindow() const { return windowSet_; }
    QRectF Window() const { return QRectF(windowOrg_.x, windowOrg_.y, windowExt_.x, windowExt_.y); }

private:
    enum class Kind : uint8_t { Free, Pen, Brush, Font, Other };
    struct Slot {
        Kind kind = Kind::Free;
        uint8_t charset = 0;
    };

    uint32_t NewSlot(Kind kind, uint8_t charset = 0) {
        auto free =
            std::find_if(slots_.begin(), slots_.end(), [](const Slot &s) { return s.kind == Kind::Free; });
        if (free == slots_.end()) {
            if (slots_.size() >= kMaxObjects)
                Fail("more than " + std::to_string(kMaxObjects) + " objects at once");
            free = slots_.insert(slots_.end(), Slot{});
        }
        *free = Slot{kind, charset};
        return static_cast<uint32_t>(free - slots_.begin());
    }
    QString Decode(const char *text, std::size_t length) const {
        const std::string bytes(text, strnlen(text, length));
        if (charset_ == kGb2312Charset) return QString::fromStdString(Cp936ToUtf8Text(bytes));
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    void Text(U_POINT16 at, const char *text, int16_t length, uint32_t options, U_RECT16 rect);
    void Bitmap(U_POINT16 dst, U_POINT16 cDst, U_POINT16 src, U_POINT16 cSrc, uint32_t rop, const char *dib,
                const char *recordEnd);
    void PatternFill(U_POINT16 dst, U_POINT16 size, uint32_t rop);

    EmfWriter &out_;
    std::vector<Slot> slots_;
    uint8_t charset_ = 0;
    uint32_t pen_ = 0;  // the selected pen's handle, 0 for the default pen
    bool windowSet_ = false;
    U_POINT16 windowOrg_{0, 0};
    U_POINT16 windowExt_{0, 0};
};

U_POINTL Pt(U_POINT16 p) {
    return point32_set(p.x, p.y);
}
U_RECTL Rc(U_RECT16 r) {
    return U_RECTL{r.left, r.top, r.right, r.bottom};
}
U_RECTL BoundsOf(const std::vector<U_POINT16> &points) {
    U_RECTL r{0, 0, -1, -1};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const U_POINT16 &p = points[i];
        if (i == 0) r = {p.x, p.y, p.x, p.y};
        r.left = std::min<int32_t>(r.left, p.x);
        r.top = std::min<int32_t>(r.top, p.y);
        r.right = std::max<int32_t>(r.right, p.x);
        r.bottom = std::max<int32_t>(r.bottom, p.y);
    }
    return r;
}
std::vector<U_POINT16> Points(const char *data, std::size_t count) {
    std::vector<U_POINT16> points(count);
    if (count) std::memcpy(points.data(), data, count * sizeof(U_POINT16));
    return points;
}

void WmfReplay::Text(U_POINT16 at, const char *text, int16_t length, uint32_t options, U_RECT16 rect) {
    if (length <= 0 || !text) return;
    const QString decoded = Decode(text, static_cast<std::size_t>(length));
    if (decoded.isEmpty()) return;
    std::u16string utf16(reinterpret_cast<const char16_t *>(decoded.utf16()), decoded.size());
    utf16.push_back(0);
    const uint32_t count = static_cast<uint32_t>(decoded.size());
    // The advances are not carried over: the SVG converter places the text as a whole.
    std::vector<uint32_t> dx(count, 0);
    char *emrText = emrtext_set(Pt(at), count, 2, utf16.data(), options & (U_ETO_CLIPPED | U_ETO_OPAQUE),
                                (options & (U_ETO_CLIPPED | U_ETO_OPAQUE)) ? Rc(rect) : U_RCL_DEF, dx.data());
    if (!emrText) Fail("a text record could not be made for drawing");
    char *record =
        U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(emrText));
    std::free(emrText);
    out_.Put(record);
}

void WmfReplay::Bitmap(U_POINT16 dst, U_POINT16 cDst, U_POINT16 src, U_POINT16 cSrc, uint32_t rop,
                       const char *dib, const char *recordEnd) {
    if (!dib) {
        PatternFill(dst, cDst, rop);
        return;
    }
    if (recordEnd - dib < static_cast<std::ptrdiff_t>(sizeof(U_BITMAPINFOHEADER)))
        Fail("a bitmap record is cut short");
    const U_BITMAPINFOHEADER info = Read<U_BITMAPINFOHEADER>(dib);
    if (info.biSize < sizeof(U_BITMAPINFOHEADER) || !bitmapinfo_safe(dib, recordEnd))
        Fail("a bitmap's header is damaged");
    // The colour count is the file's 32-bit value: counted in a size, so that adding the masks
    // cannot wrap a huge count round to a small table.
    std::size_t colors = info.biClrUsed;
    if (colors == 0 && info.biBitCount <= 8) colors = std::size_t{1} << info.biBitCount;
    if (info.biCompression == U_BI_BITFIELDS) colors += 3;
    const std::size_t bitsAt = std::size_t{info.biSize} + 4 * colors;
    if (bitsAt > static_cast<std::size_t>(recordEnd - dib)) Fail("a bitmap's colour table is cut short");
    const char *bits = dib + bitsAt;
    const uint32_t bitsSize = static_cast<uint32_t>(recordEnd - bits);
    char *record = U_EMRSTRETCHDIBITS_set(U_RCL_DEF, Pt(dst), Pt(cDst), Pt(src), Pt(cSrc), U_DIB_RGB_COLORS,
                                          rop, reinterpret_cast<PU_BITMAPINFO>(const_cast<char *>(dib)),
                                          bitsSize, const_cast<char *>(bits));
    if (record) {
        const std::string problem = CheckForConverter(record, Read<U_EMR>(record).nSize).Problem;
        if (!problem.empty()) {
            std::free(record);
            Fail("a bitmap record " + problem);
        }
    }
    out_.Put(record);
}

// A block of the brush (a filled rectangle without an outline), the way GDI records FillRect.
void WmfReplay::PatternFill(U_POINT16 dst, U_POINT16 size, uint32_t rop) {
    if (rop != U_PATCOPY) return;
    const U_RECTL box{dst.x, dst.y, dst.x + size.x + 1, dst.y + size.y + 1};
    out_.Put(U_EMRSELECTOBJECT_set(U_NULL_PEN));
    out_.Put(U_EMRRECTANGLE_set(box));
    if (pen_)
        out_.Put(U_EMRSELECTOBJECT_set(pen_));
    else
        out_.Put(U_EMRSELECTOBJECT_set(U_BLACK_PEN));
}

void WmfReplay::Record(const char *p, std::size_t size) {
    const char *end = p + size;
    U_POINT16 a{}, b{}, c{}, d{};
    U_RECT16 rect{};
    uint16_t u16 = 0;
    int16_t i16 = 0, j16 = 0;
    uint32_t u32 = 0;
    U_COLORREF color{};
    const char *data = nullptr;
    switch (U_WMRTYPE(p)) {
        case U_WMR_SETWINDOWORG:
            if (U_WMRSETWINDOWORG_get(p, &windowOrg_)) windowSet_ = true;
            break;
        case U_WMR_SETWINDOWEXT:
            if (U_WMRSETWINDOWEXT_get(p, &windowExt_)) windowSet_ = true;
            break;
        case U_WMR_SETBKCOLOR:
            if (U_WMRSETBKCOLOR_get(p, &color)) out_.Put(U_EMRSETBKCOLOR_set(color));
            break;
        case U_WMR_SETBKMODE:
            if (U_WMRSETBKMODE_get(p, &u16)) out_.Put(U_EMRSETBKMODE_set(u16));
            break;
        case U_WMR_SETPOLYFILLMODE:
            if (U_WMRSETPOLYFILLMODE_get(p, &u16)) out_.Put(U_EMRSETPOLYFILLMODE_set(u16));
            break;
        case U_WMR_SETROP2:
            if (U_WMRSETROP2_get(p, &u16)) out_.Put(U_EMRSETROP2_set(u16));
            break;
        case U_WMR_SETTEXTCOLOR:
            if (U_WMRSETTEXTCOLOR_get(p, &color)) out_.Put(U_EMRSETTEXTCOLOR_set(color));
            break;
        case U_WMR_SETTEXTALIGN:
            if (U_WMRSETTEXTALIGN_get(p, &u16)) out_.Put(U_EMRSETTEXTALIGN_set(u16));
            break;
        case U_WMR_MOVETO:
            if (U_WMRMOVETO_get(p, &a)) out_.Put(U_EMRMOVETOEX_set(Pt(a)));
            break;
        case U_WMR_LINETO:
            if (U_WMRLINETO_get(p, &a)) out_.Put(U_EMRLINETO_set(Pt(a)));
            break;
        case U_WMR_RECTANGLE:
            if (U_WMRRECTANGLE_get(p, &rect)) out_.Put(U_EMRRECTANGLE_set(Rc(rect)));
            break;
        case U_WMR_ELLIPSE:
            if (U_WMRELLIPSE_get(p, &rect)) out_.Put(U_EMRELLIPSE_set(Rc(rect)));
            break;
        case U_WMR_ROUNDRECT:
            if (U_WMRROUNDRECT_get(p, &i16, &j16, &rect))
                out_.Put(U_EMRROUNDRECT_set(Rc(rect), sizel_set(i16, j16)));
            break;
        case U_WMR_ARC:
            if (U_WMRARC_get(p, &a, &b, &rect)) out_.Put(U_EMRARC_set(Rc(rect), Pt(a), Pt(b)));
            break;
        case U_WMR_PIE:
            if (U_WMRPIE_get(p, &a, &b, &rect)) out_.Put(U_EMRPIE_set(Rc(rect), Pt(a), Pt(b)));
            break;
        case U_WMR_CHORD:
            if (U_WMRCHORD_get(p, &a, &b, &rect)) out_.Put(U_EMRCHORD_set(Rc(rect), Pt(a), Pt(b)));
            break;
        case U_WMR_SETPIXEL:
            if (U_WMRSETPIXEL_get(p, &color, &a)) out_.Put(U_EMRSETPIXELV_set(Pt(a), color));
            break;
        case U_WMR_POLYGON:
        case U_WMR_POLYLINE: {
            const bool polygon = U_WMRTYPE(p) == U_WMR_POLYGON;
            if (!(polygon ? U_WMRPOLYGON_get(p, &u16, &data) : U_WMRPOLYLINE_get(p, &u16, &data))) break;
            if (!Fits(data, std::size_t{u16} * sizeof(U_POINT16), end))
                Fail("a polygon's points are cut short");
            const std::vector<U_POINT16> points = Points(data, u16);
            out_.Put(polygon ? U_EMRPOLYGON16_set(BoundsOf(points), u16, points.data())
                             : U_EMRPOLYLINE16_set(BoundsOf(points), u16, points.data()));
            break;
        }
        case U_WMR_POLYPOLYGON: {
            const uint16_t *counts = nullptr;
            if (!U_WMRPOLYPOLYGON_get(p, &u16, &counts, &data)) break;
            std::vector<uint32_t> polyCounts(u16);
            std::size_t total = 0;
            for (uint16_t i = 0; i < u16; ++i) {
                polyCounts[i] = Read<uint16_t>(reinterpret_cast<const char *>(counts + i));
                total += polyCounts[i];
            }
            if (!Fits(data, total * sizeof(U_POINT16), end)) Fail("a polygon's points are cut short");
            const std::vector<U_POINT16> points = Points(data, total);
            out_.Put(U_EMRPOLYPOLYGON16_set(BoundsOf(points), u16, polyCounts.data(),
                                            static_cast<uint32_t>(total), points.data()));
            break;
        }
        case U_WMR_SAVEDC:
            out_.Put(U_EMRSAVEDC_set());
            break;
        case U_WMR_RESTOREDC:
            if (U_WMRRESTOREDC_get(p, &i16)) out_.Put(U_EMRRESTOREDC_set(i16));
            break;
        case U_WMR_INTERSECTCLIPRECT:
            if (U_WMRINTERSECTCLIPRECT_get(p, &rect)) out_.Put(U_EMRINTERSECTCLIPRECT_set(Rc(rect)));
            break;
        case U_WMR_EXCLUDECLIPRECT:
            if (U_WMREXCLUDECLIPRECT_get(p, &rect)) out_.Put(U_EMREXCLUDECLIPRECT_set(Rc(rect)));
            break;
        case U_WMR_CREATEPENINDIRECT: {
            U_PEN pen{};
            if (!U_WMRCREATEPENINDIRECT_get(p, &pen)) break;
            const uint32_t handle = NewSlot(Kind::Pen) + 1;
            out_.Put(ExtPenRecord(handle, pen.Style, pen.Widthw[0], pen.Color));
            break;
        }
        case U_WMR_CREATEBRUSHINDIRECT: {
            if (!U_WMRCREATEBRUSHINDIRECT_get(p, &data) || !Fits(data, sizeof(U_WLOGBRUSH), end)) break;
            const U_WLOGBRUSH brush = Read<U_WLOGBRUSH>(data);
            const uint32_t handle = NewSlot(Kind::Brush) + 1;
            out_.Put(
                U_EMRCREATEBRUSHINDIRECT_set(handle, logbrush_set(brush.Style, brush.Color, brush.Hatch)));
            break;
        }
        case U_WMR_CREATEFONTINDIRECT: {
            if (!U_WMRCREATEFONTINDIRECT_get(p, &data) || !Fits(data, offsetof(U_FONT, FaceName), end)) break;
            const U_FONT font = Read<U_FONT>(data);
            const char *face = data + offsetof(U_FONT, FaceName);
            const uint8_t saved = charset_;
            charset_ = font.CharSet;
            const QString faceName = Decode(face, std::min<std::size_t>(end - face, 32));
            charset_ = saved;
            std::u16string face16(reinterpret_cast<const char16_t *>(faceName.utf16()), faceName.size());
            face16.resize(32, 0);
            U_LOGFONT logFont = logfont_set(font.Height, font.Width, font.Escapement, font.Orientation,
                                            font.Weight, font.Italic, font.Underline, font.StrikeOut,
                                            font.CharSet, font.OutPrecision, font.ClipPrecision, font.Quality,
                                            font.PitchAndFamily, reinterpret_cast<uint16_t *>(face16.data()));
            const uint32_t handle = NewSlot(Kind::Font, font.CharSet) + 1;
            out_.Put(
                U_EMREXTCREATEFONTINDIRECTW_set(handle, reinterpret_cast<const char *>(&logFont), nullptr));
            break;
        }
        case U_WMR_CREATEPALETTE:
        case U_WMR_CREATEPATTERNBRUSH:
        case U_WMR_DIBCREATEPATTERNBRUSH:
        case U_WMR_CREATEREGION:
            NewSlot(Kind::Other);
            break;
        case U_WMR_SELECTOBJECT:
            if (!U_WMRSELECTOBJECT_get(p, &u16) || u16 >= slots_.size()) break;
            if (slots_[u16].kind == Kind::Other || slots_[u16].kind == Kind::Free) break;
            if (slots_[u16].kind == Kind::Font) charset_ = slots_[u16].charset;
            if (slots_[u16].kind == Kind::Pen) pen_ = u16 + 1u;
            out_.Put(U_EMRSELECTOBJECT_set(u16 + 1u));
            break;
        case U_WMR_DELETEOBJECT:
            if (!U_WMRDELETEOBJECT_get(p, &u16) || u16 >= slots_.size()) break;
            if (slots_[u16].kind != Kind::Other && slots_[u16].kind != Kind::Free)
                out_.Put(U_EMRDELETEOBJECT_set(u16 + 1u));
            if (pen_ == u16 + 1u) pen_ = 0;
            slots_[u16] = Slot{};
            break;
        case U_WMR_TEXTOUT: {
            if (U_WMRTEXTOUT_get(p, &a, &i16, &data) &&
                Fits(data, static_cast<std::size_t>(std::max<int16_t>(i16, 0)), end))
                Text(a, data, i16, 0, rect);
            break;
        }
        case U_WMR_EXTTEXTOUT: {
            const int16_t *dx = nullptr;
            if (U_WMREXTTEXTOUT_get(p, &a, &i16, &u16, &data, &dx, &rect) &&
                Fits(data, static_cast<std::size_t>(std::max<int16_t>(i16, 0)), end))
                Text(a, data, i16, u16, rect);
            break;
        }
        case U_WMR_STRETCHDIB:
            if (U_WMRSTRETCHDIB_get(p, &a, &b, &c, &d, &u16, &u32, &data)) Bitmap(a, b, c, d, u32, data, end);
            break;
        case U_WMR_DIBSTRETCHBLT:
            if (U_WMRDIBSTRETCHBLT_get(p, &a, &b, &c, &d, &u32, &data)) Bitmap(a, b, c, d, u32, data, end);
            break;
        case U_WMR_DIBBITBLT:
            if (U_WMRDIBBITBLT_get(p, &a, &b, &c, &u32, &data)) Bitmap(a, b, c, b, u32, data, end);
            break;
        case U_WMR_PATBLT:
            if (U_WMRPATBLT_get(p, &a, &b, &u32)) PatternFill(a, b, u32);
            break;
        default:
            break;  // mapping modes, palettes, escapes and regions draw nothing of their own here
    }
}

}  // namespace

TDrawableMetafile DrawableFromWmf(const std::vector<uint8_t> &wmf) {
    const char *begin = reinterpret_cast<const char *>(wmf.data());
    const char *end = begin + wmf.size();
    U_WMRPLACEABLE placeable{};
    U_WMRHEADER header{};
    const int headerSize = wmfheader_get(begin, end, &placeable, &header);
    if (headerSize <= 0 || placeable.Key != 0x9AC6CDD7) Fail("the placeable metafile's header is damaged");
    const U_RECT16 box = placeable.Dst;
    const int inch = placeable.Inch ? placeable.Inch : 1440;

    // The header comes first but its bounds are known only at the end: a provisional one is
    // written now and corrected when the window is known.
    EmfWriter writer;
    writer.Put(U_EMRHEADER_set(U_RECTL{0, 0, 0, 0}, U_RECTL{0, 0, 0, 0}, nullptr, 0, nullptr, sizel_set(1, 1),
                               sizel_set(1, 1), 0));
    WmfReplay replay(writer);
    int number = 0;
    for (const char *p = begin + headerSize; p < end; ++number) {
        const std::size_t size = U_WMRRECSAFE_get(p, end);
        if (size == 0)
            Fail("record " + std::to_string(number) + " at byte " + std::to_string(p - begin) +
                 " does not fit the file");
        if (U_WMRTYPE(p) == U_WMR_EOF) break;
        replay.Record(p, size);
        p += size;
    }
    QRectF window = replay.HasWindow()
                        ? replay.Window()
                        : QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top);
    window = window.normalized();
    if (window.width() <= 0 || window.height() <= 0) Fail("the metafile's window is empty");

    U_EMRHEADER emfHeader = writer.Header();
    emfHeader.rclBounds =
        U_RECTL{static_cast<int32_t>(window.left()), static_cast<int32_t>(window.top()),
                static_cast<int32_t>(window.right()), static_cast<int32_t>(window.bottom())};
    const int32_t widthMm100 = std::abs(box.right - box.left) * kHundredthMmPerInch / inch;
    const int32_t heightMm100 = std::abs(box.bottom - box.top) * kHundredthMmPerInch / inch;
    emfHeader.rclFrame = U_RECTL{0, 0, widthMm100, heightMm100};
    emfHeader.szlDevice = sizel_set(std::max(1, static_cast<int>(window.width())),
                                    std::max(1, static_cast<int>(window.height())));
    emfHeader.szlMillimeters = sizel_set(std::max(1, widthMm100 / 100), std::max(1, heightMm100 / 100));
    writer.SetHeader(emfHeader);
    TDrawableMetafile result;
    result.Emf = writer.Finish(replay.Handles());
    result.Frame = QRectF(0, 0, window.width(), window.height());
    return result;
}

}  // namespace rtl
