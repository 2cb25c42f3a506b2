#include "platform/imaging/emf_converter_checks.h"

#include <cstddef>

extern "C" {
#include <uemf.h>
#include <uemf_safe.h>
}

#include "platform/imaging/emf_record_bytes.h"

namespace rtl {

namespace {

using emf::Read;
using emf::U32At;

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

}  // namespace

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

}  // namespace rtl
