#include <fuzzer/FuzzedDataProvider.h>

#include <QImage>
#include <QtGlobal>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/graphics/painter_canvas.h"
#include "platform/imaging/metafile_graphic.h"
#include "platform/stream.h"
#include "tests/fuzz/fuzz_support.h"

// Metafiles for the program's own player. The first byte chooses how the rest is read: as a
// whole file (the seeds: real metafiles), or as a recipe for an enhanced or a placeable
// metafile built record by record. A built file is always framed right (every record's size
// fits, the header comes first), so the fuzzer spends its time inside the records.
//
// A record of a type the player draws is built from its layout: each field is a coordinate, a
// colour, a handle, a mode, a float, or a count, offset or size of one of the parts that follow
// the fixed fields (points, text, advances, a bitmap's header and bits, region data, dashes,
// gradient vertices). Counts, offsets and sizes are mostly right, so that the handler gets past
// them, and otherwise drawn towards the values readers get wrong: 0, one past, the record's own
// size, 32-bit wrap-round, the ends of int. Each metafile is drawn at a small size and stretched
// onto a larger box.
//
// With METAFILE_FUZZ_WRITE set to a folder, each built metafile is also written there, so that
// a finding can be kept as a plain .emf or .wmf file.
namespace {

using TBytes = std::vector<uint8_t>;

// Whether the record being built may break its own rules. A metafile with one damaged record is
// refused whole, so most records keep them: then the records after them are played too.
bool hostile = false;
// One record in this many breaks its rules, chosen for each metafile.
int hostility = 16;

void StartRecord(FuzzedDataProvider &in) {
    hostile = in.ConsumeIntegralInRange<int>(1, hostility) == 1;
}

// Whether a hostile record breaks a rule here, one time in oneIn.
bool Breaks(FuzzedDataProvider &in, int oneIn) {
    return hostile && in.ConsumeIntegralInRange<int>(1, oneIn) == 1;
}

void Put32(TBytes &bytes, uint32_t v) {
    bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}

void Put16(TBytes &bytes, uint16_t v) {
    bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)});
}

void PutBig16(TBytes &bytes, uint16_t v) {
    bytes.insert(bytes.end(), {uint8_t(v >> 8), uint8_t(v)});
}

void PutBig32(TBytes &bytes, uint32_t v) {
    bytes.insert(bytes.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

// ---- Values -------------------------------------------------------------------------------

// A coordinate: mostly within a page-sized picture, sometimes at the ends of 16 and 32 bits.
int32_t Coord(FuzzedDataProvider &in) {
    switch (in.ConsumeIntegralInRange<int>(0, 9)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            return in.ConsumeIntegralInRange<int32_t>(-100, 1100);
        case 6:
            return in.PickValueInArray<int32_t>({0, -1, 1, 32767, -32768, 65535, -65536});
        case 7:
            return in.PickValueInArray<int32_t>(
                {INT32_MIN, INT32_MAX, 0x40000001, -0x40000001, 0x7FFFFFF0, 1000000000, -1000000000});
        default:
            return in.ConsumeIntegral<int32_t>();
    }
}

int16_t Coord16(FuzzedDataProvider &in) {
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
            return in.ConsumeIntegralInRange<int16_t>(-100, 1100);
        case 5:
            return in.PickValueInArray<int16_t>({0, -1, 1, 32767, -32768, 16384, -16384});
        default:
            return in.ConsumeIntegral<int16_t>();
    }
}

// A count, offset or size whose right value is `exact`.
uint32_t Near(FuzzedDataProvider &in, uint32_t exact, uint32_t recordSize) {
    if (!hostile) return exact;
    switch (in.ConsumeIntegralInRange<int>(0, 11)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            return exact;
        case 7:
            return 0;
        case 8:
            return exact + in.ConsumeIntegralInRange<uint32_t>(1, 8);
        case 9:
            return exact - in.ConsumeIntegralInRange<uint32_t>(1, 4);
        case 10:
            return in.PickValueInArray<uint32_t>({recordSize, recordSize + 1, recordSize - 4});
        default:
            return in.PickValueInArray<uint32_t>(
                {0x40000001, 0x20000001, 0xFFFFFFF0, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 0x10000000});
    }
}

// A 32-bit value drawn towards the ones readers get wrong.
uint32_t Word(FuzzedDataProvider &in, uint32_t recordSize) {
    switch (in.ConsumeIntegralInRange<int>(0, 9)) {
        case 0:
            return 0;
        case 1:
            return in.ConsumeIntegralInRange<uint32_t>(1, 16);
        case 2:
            return recordSize;
        case 3:
            return in.PickValueInArray<uint32_t>({0x40000001, 0xFFFFFFF0, 0x80000000, 0x7FFFFFFF});
        case 4:
            return 0x80000000 | in.ConsumeIntegralInRange<uint32_t>(0, 19);  // stock objects
        case 5:
            return in.ConsumeIntegralInRange<uint32_t>(0, 0xFFFF);
        case 6:
            return static_cast<uint32_t>(in.ConsumeIntegralInRange<int32_t>(-2000, 2000));
        default:
            return in.ConsumeIntegral<uint32_t>();
    }
}

float Float(FuzzedDataProvider &in) {
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
        case 0:
        case 1:
            return in.PickValueInArray<float>({0.0f, 1.0f, -1.0f, 0.5f, 2.0f, 0.01f, 100.0f});
        case 2:
            return in.PickValueInArray<float>({1e-30f, -1e-30f, 1e30f, 3e38f, -3e38f, 1e9f, 1e8f});
        case 3: {
            uint32_t bits = in.PickValueInArray<uint32_t>({0x7FC00000, 0x7F800000, 0xFF800000, 0x00000001});
            float value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        case 4:
            return static_cast<float>(in.ConsumeIntegralInRange<int>(-720, 720));
        default:
            return in.ConsumeFloatingPointInRange<float>(-1000, 1000);
    }
}

uint32_t FloatBits(FuzzedDataProvider &in) {
    const float value = Float(in);
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Ternary raster operations the blits name, and some that name nothing.
uint32_t Rop(FuzzedDataProvider &in) {
    if (in.ConsumeIntegralInRange<int>(0, 5) == 0) return in.ConsumeIntegral<uint32_t>();
    return in.PickValueInArray<uint32_t>({0x00CC0020, 0x00EE0086, 0x008800C6, 0x00660046, 0x00330008,
                                          0x00F00021, 0x005A0049, 0x00550009, 0x00000042, 0x00FF0062,
                                          0x00AA0029, 0xAACC0020, 0x01FF0062});
}

// ---- Parts that follow a record's fixed fields ---------------------------------------------

struct TPart {
    uint32_t At = 0;  // from the start of the parts
    uint32_t Bytes = 0;
    uint32_t Count = 0;
};

// What a bitmap's header said, which its bits follow.
struct TDibShape {
    bool Known = false;
    int32_t Width = 0;
    int32_t Height = 0;
    uint16_t Depth = 0;
    uint32_t Compression = 0;
};

struct TParts {
    TBytes Bytes;
    std::vector<TPart> List;
    TDibShape Dib;
    uint32_t LastCount = 0;  // the item count of the part before, for advances and types

    void Begin() { List.push_back({static_cast<uint32_t>(Bytes.size()), 0, 0}); }
    void End(uint32_t count) {
        List.back().Bytes = static_cast<uint32_t>(Bytes.size()) - List.back().At;
        List.back().Count = count;
        LastCount = count;
    }
};

// A count of items, small mostly.
uint32_t ItemCount(FuzzedDataProvider &in, uint32_t most) {
    switch (in.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
            return 0;
        case 1:
            return in.ConsumeIntegralInRange<uint32_t>(1, 4);
        default:
            return in.ConsumeIntegralInRange<uint32_t>(0, most);
    }
}

void Points(FuzzedDataProvider &in, TParts &parts, bool small, uint32_t count) {
    for (uint32_t i = 0; i < 2 * count; ++i) {
        if (small)
            Put16(parts.Bytes, static_cast<uint16_t>(Coord16(in)));
        else
            Put32(parts.Bytes, static_cast<uint32_t>(Coord(in)));
    }
}

// Polygons' point counts (32 bits each in an enhanced metafile, 16 in an old one), then their
// points: two parts.
void PolyPoly(FuzzedDataProvider &in, TParts &parts, bool small, bool countsOf16) {
    const uint32_t figures = ItemCount(in, 8);
    std::vector<uint32_t> counts;
    uint32_t total = 0;
    for (uint32_t i = 0; i < figures; ++i) {
        counts.push_back(in.ConsumeBool() ? in.ConsumeIntegralInRange<uint32_t>(2, 12)
                                          : in.ConsumeIntegralInRange<uint32_t>(0, 3));
        total += counts.back();
    }
    parts.Begin();
    for (const uint32_t count : counts) {
        if (countsOf16)
            Put16(parts.Bytes, static_cast<uint16_t>(count));
        else
            Put32(parts.Bytes, count);
    }
    parts.End(figures);
    parts.Begin();
    Points(in, parts, small, total);
    parts.End(total);
}

void Text16(FuzzedDataProvider &in, TParts &parts) {
    const uint32_t count = ItemCount(in, 40);
    for (uint32_t i = 0; i < count; ++i) {
        switch (in.ConsumeIntegralInRange<int>(0, 7)) {
            case 0:
                Put16(parts.Bytes, in.ConsumeIntegralInRange<uint16_t>(0xD800, 0xDFFF));  // surrogates
                break;
            case 1:
                Put16(parts.Bytes, in.ConsumeIntegral<uint16_t>());
                break;
            default:
                Put16(parts.Bytes, in.ConsumeIntegralInRange<uint16_t>(0x20, 0x7E));
                break;
        }
    }
    parts.End(count);
}

void Text8(FuzzedDataProvider &in, TParts &parts) {
    const uint32_t count = ItemCount(in, 40);
    for (uint32_t i = 0; i < count; ++i)
        parts.Bytes.push_back(in.ConsumeBool() ? in.ConsumeIntegralInRange<uint8_t>(0x20, 0x7E)
                                               : in.ConsumeIntegral<uint8_t>());  // double-byte leads
    parts.End(count);
}

// Advances: one per character of the text before, or pairs of them, or a count of their own.
void Advances(FuzzedDataProvider &in, TParts &parts, bool wide) {
    uint32_t count = parts.LastCount;
    switch (in.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
            count *= 2;
            break;
        case 1:
            if (hostile) count = ItemCount(in, 40);
            break;
        default:
            break;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t advance =
            in.ConsumeIntegralInRange<int>(0, 4) == 0
                ? in.PickValueInArray<int32_t>({INT32_MIN, INT32_MAX, -1, 0, 32767, -32768})
                : in.ConsumeIntegralInRange<int32_t>(-5, 40);
        if (wide)
            Put32(parts.Bytes, static_cast<uint32_t>(advance));
        else
            Put16(parts.Bytes, static_cast<uint16_t>(advance));
    }
    parts.End(count);
}

// A BITMAPINFO: a header of any size the readers know (or none they know), any depth and
// compression, and a colour table or bit-field masks.
void BitmapInfo(FuzzedDataProvider &in, TParts &parts) {
    TDibShape &dib = parts.Dib;
    dib.Known = true;
    dib.Depth = Breaks(in, 3) ? in.PickValueInArray<uint16_t>({48, 64, 0, 2, 1, 4})
                              : in.PickValueInArray<uint16_t>({1, 4, 8, 16, 24, 32});
    // A sound bitmap's compression fits its depth; a hostile one's need not.
    const bool fitting = !Breaks(in, 2);
    switch (in.ConsumeIntegralInRange<int>(0, 9)) {
        case 0:
            dib.Compression = 1;  // RLE8
            if (fitting) dib.Depth = 8;
            break;
        case 1:
            dib.Compression = 2;  // RLE4
            if (fitting) dib.Depth = 4;
            break;
        case 2:
            dib.Compression = in.PickValueInArray<uint32_t>({3, 6});  // bit fields
            if (fitting) dib.Depth = in.PickValueInArray<uint16_t>({16, 32});
            break;
        case 3:
            dib.Compression = 5;  // PNG
            break;
        case 4:  // JPEG (whose start alone is built), or none known
            dib.Compression = hostile ? in.PickValueInArray<uint32_t>({4, 7, 11, 0x80000000}) : 0;
            break;
        default:
            dib.Compression = 0;
            break;
    }
    dib.Width = Breaks(in, 3)
                    ? in.PickValueInArray<int32_t>({0, -1, INT32_MIN, INT32_MAX, 0x10000, 40000, 0x40000001})
                    : in.ConsumeIntegralInRange<int32_t>(1, 70);
    dib.Height = Breaks(in, 3)
                     ? in.PickValueInArray<int32_t>({0, INT32_MIN, INT32_MAX, -INT32_MAX, 0x10000, -40000})
                     : in.ConsumeIntegralInRange<int32_t>(-70, 70);
    // Run-length bitmaps run bottom-up.
    if ((dib.Compression == 1 || dib.Compression == 2) && fitting && dib.Height < 0 &&
        dib.Height != INT32_MIN)
        dib.Height = -dib.Height;
    const uint32_t headerSize = Breaks(in, 3)
                                    ? in.PickValueInArray<uint32_t>({16, 64, 0, 41, 0xFFFFFFFF})
                                    : in.PickValueInArray<uint32_t>({40, 40, 40, 40, 12, 56, 108, 124});
    uint32_t colours = 0;
    if (Breaks(in, 2))
        colours = in.PickValueInArray<uint32_t>({1, 2, 16, 255, 256, 257, 0x40000001, 0xFFFFFFFF});
    if (headerSize == 12) {
        Put32(parts.Bytes, 12);
        Put16(parts.Bytes, static_cast<uint16_t>(dib.Width));
        Put16(parts.Bytes, static_cast<uint16_t>(dib.Height));
        Put16(parts.Bytes, 1);
        Put16(parts.Bytes, dib.Depth);
        dib.Compression = 0;
    } else {
        Put32(parts.Bytes, headerSize);
        Put32(parts.Bytes, static_cast<uint32_t>(dib.Width));
        Put32(parts.Bytes, static_cast<uint32_t>(dib.Height));
        Put16(parts.Bytes, Breaks(in, 4) ? in.ConsumeIntegral<uint16_t>() : 1);
        Put16(parts.Bytes, dib.Depth);
        Put32(parts.Bytes, dib.Compression);
        Put32(parts.Bytes, in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange<uint32_t>(0, 20000));
        Put32(parts.Bytes, 3780);
        Put32(parts.Bytes, 3780);
        Put32(parts.Bytes, colours);
        Put32(parts.Bytes, 0);
        for (uint32_t at = 40; at + 4 <= std::min<uint32_t>(headerSize, 124);
             at += 4)  // masks, colour space, gamma
            Put32(parts.Bytes, at < 56
                                   ? in.PickValueInArray<uint32_t>({0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0})
                                   : in.ConsumeIntegral<uint32_t>());
    }
    if (dib.Compression == 3 || dib.Compression == 6) {
        const int masks = dib.Compression == 6 ? 4 : 3;
        static constexpr uint32_t k565[] = {0xF800, 0x07E0, 0x001F, 0};
        static constexpr uint32_t k888[] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
        const bool sound = !Breaks(in, 2);
        for (int i = 0; i < masks; ++i)
            Put32(parts.Bytes, sound
                                   ? (dib.Depth == 16 ? k565[i] : k888[i])
                                   : in.PickValueInArray<uint32_t>({0, 0xFFFFFFFF, 0x1, 0x80000001, 0xF0F0}));
    }
    if (dib.Depth <= 8) {
        uint32_t entries =
            colours != 0 && colours <= 256 ? colours : (1u << std::min<uint16_t>(dib.Depth, 8));
        if (Breaks(in, 3)) entries = in.ConsumeIntegralInRange<uint32_t>(0, 4);
        const std::size_t entryBytes = headerSize == 12 ? 3 : 4;
        for (uint32_t i = 0; i < entries * entryBytes; ++i)
            parts.Bytes.push_back(in.ConsumeIntegral<uint8_t>());
    }
}

uint32_t Crc32(const uint8_t *data, std::size_t size) {
    uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

void PngChunk(TBytes &out, const char *type, const TBytes &data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    TBytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBig32(out, Crc32(typed.data(), typed.size()));
}

// A PNG of any size its header claims; a sound one has rows of its size, stored (uncompressed).
void Png(FuzzedDataProvider &in, TBytes &out) {
    out.insert(out.end(), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    // Bytes a pixel of each colour type at 8 bits (grey, -, RGB, -, grey and alpha, -, RGBA).
    static constexpr uint32_t kChannels[] = {1, 0, 3, 0, 2, 0, 4};
    const auto side = [&in] {
        return Breaks(in, 2) ? in.PickValueInArray<uint32_t>({0, 20000, 65535, 0x7FFFFFFF, 1000000})
                             : in.ConsumeIntegralInRange<uint32_t>(1, 16);
    };
    const uint32_t width = side();
    const uint32_t height = side();
    const uint8_t colourType = in.PickValueInArray<uint8_t>({0, 2, 4, 6});
    TBytes header;
    PutBig32(header, width);
    PutBig32(header, height);
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    PngChunk(out, "IHDR", header);
    const std::size_t row = 1 + std::size_t{width} * kChannels[colourType];
    const std::size_t sound = width <= 16 && height <= 16 ? row * height : 0;
    TBytes raw = in.ConsumeBytes<uint8_t>(hostile ? in.ConsumeIntegralInRange<std::size_t>(0, 200) : sound);
    if (!hostile) {
        raw.resize(sound, 0);
        for (std::size_t at = 0; at < raw.size(); at += row) raw[at] = 0;  // no filter
    }
    TBytes stored = {0x78,
                     0x01,
                     0x01,
                     uint8_t(raw.size()),
                     uint8_t(raw.size() >> 8),
                     uint8_t(~raw.size()),
                     uint8_t(~raw.size() >> 8)};
    stored.insert(stored.end(), raw.begin(), raw.end());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(stored, (b << 16) | a);
    PngChunk(out, "IDAT", stored);
    PngChunk(out, "IEND", {});
}

// The start of a baseline JPEG of any size, then bytes as they come.
void Jpeg(FuzzedDataProvider &in, TBytes &out) {
    out.insert(out.end(), {0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8});
    PutBig16(out,
             in.ConsumeBool() ? in.ConsumeIntegralInRange<uint16_t>(1, 64) : in.ConsumeIntegral<uint16_t>());
    PutBig16(out,
             in.ConsumeBool() ? in.ConsumeIntegralInRange<uint16_t>(1, 64) : in.ConsumeIntegral<uint16_t>());
    out.insert(out.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    const TBytes rest = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 300));
    out.insert(out.end(), rest.begin(), rest.end());
    out.insert(out.end(), {0xFF, 0xD9});
}

// Runs and escapes (end of line, end of bitmap, a move, absolute pixels) of RLE4 and RLE8.
void RunLengths(FuzzedDataProvider &in, TBytes &out) {
    const int ops = in.ConsumeIntegralInRange<int>(0, 60);
    for (int i = 0; i < ops; ++i) {
        switch (in.ConsumeIntegralInRange<int>(0, 6)) {
            case 0:
                out.insert(out.end(), {0, 0});
                break;
            case 1:
                out.insert(out.end(), {0, 1});
                break;
            case 2:
                out.insert(out.end(), {0, 2, in.ConsumeIntegral<uint8_t>(), in.ConsumeIntegral<uint8_t>()});
                break;
            case 3: {
                const uint8_t n = in.ConsumeIntegralInRange<uint8_t>(3, 255);
                out.insert(out.end(), {0, n});
                const TBytes pixels = in.ConsumeBytes<uint8_t>(n);
                out.insert(out.end(), pixels.begin(), pixels.end());
                if (in.ConsumeBool() && out.size() % 2) out.push_back(0);
                break;
            }
            default:
                out.insert(out.end(), {in.ConsumeIntegral<uint8_t>(), in.ConsumeIntegral<uint8_t>()});
                break;
        }
    }
}

// The bits of the bitmap whose header came before: rows of the right size, or one byte short,
// or a run-length stream, or an embedded image.
void BitmapBits(FuzzedDataProvider &in, TParts &parts) {
    const TDibShape &dib = parts.Dib;
    TBytes &out = parts.Bytes;
    if (dib.Known && dib.Compression == 5) return Png(in, out);
    if (dib.Known && dib.Compression == 4) return Jpeg(in, out);
    if (dib.Known && (dib.Compression == 1 || dib.Compression == 2)) return RunLengths(in, out);
    uint64_t bytes = in.ConsumeIntegralInRange<uint64_t>(0, 256);
    if (dib.Known && dib.Width > 0 && dib.Height != 0 && dib.Height != INT32_MIN) {
        const uint64_t rows = static_cast<uint64_t>(std::abs(int64_t{dib.Height}));
        const uint64_t stride = (uint64_t(dib.Width) * dib.Depth + 31) / 32 * 4;
        const uint64_t exact = stride * rows;
        bytes = exact;
        if (Breaks(in, 2))
            bytes = in.ConsumeBool() && exact > 0 ? exact - 1 : in.ConsumeIntegralInRange<uint64_t>(0, 256);
    }
    bytes = std::min<uint64_t>(bytes, 24000);
    const TBytes given = in.ConsumeBytes<uint8_t>(static_cast<std::size_t>(bytes));
    out.insert(out.end(), given.begin(), given.end());
    out.resize(out.size() + static_cast<std::size_t>(bytes) - given.size(), 0x5A);
}

// An old bitmap (BITMAP16): type, width, height, bytes a row, planes, bits a pixel, for the old
// pattern brush with its pointer and reserved bytes, then the rows.
void OldBitmap(FuzzedDataProvider &in, TParts &parts) {
    TBytes &out = parts.Bytes;
    const int16_t width =
        Breaks(in, 2) ? in.ConsumeIntegral<int16_t>() : in.ConsumeIntegralInRange<int16_t>(1, 40);
    const int16_t height =
        Breaks(in, 2) ? in.ConsumeIntegral<int16_t>() : in.ConsumeIntegralInRange<int16_t>(1, 40);
    const uint16_t rowBytes = Breaks(in, 2) ? in.ConsumeIntegral<uint16_t>()
                                            : static_cast<uint16_t>((std::max<int>(width, 0) + 15) / 16 * 2);
    Put16(out, 0);
    Put16(out, static_cast<uint16_t>(width));
    Put16(out, static_cast<uint16_t>(height));
    Put16(out, rowBytes);
    out.push_back(Breaks(in, 3) ? in.ConsumeIntegral<uint8_t>() : 1);  // planes
    out.push_back(Breaks(in, 3) ? in.ConsumeIntegral<uint8_t>() : 1);  // bits a pixel
    out.resize(out.size() + 22, 0);
    const std::size_t bytes =
        std::min<std::size_t>(Breaks(in, 2) ? in.ConsumeIntegralInRange<std::size_t>(0, 64)
                                            : std::size_t{rowBytes} * std::max<int>(height, 0),
                              8000);
    out.resize(out.size() + bytes, in.ConsumeIntegral<uint8_t>());
    parts.End(0);
}

// RGNDATA: its header (size, type, count, bytes of rectangles, bounds), then the rectangles.
void Region(FuzzedDataProvider &in, TParts &parts) {
    const uint32_t count = ItemCount(in, 24);
    Put32(parts.Bytes, Breaks(in, 4) ? in.ConsumeIntegral<uint32_t>() : 32);
    Put32(parts.Bytes, 1);
    Put32(parts.Bytes, Near(in, count, 0));
    Put32(parts.Bytes, in.ConsumeBool() ? count * 16 : in.ConsumeIntegral<uint32_t>());
    for (uint32_t i = 0; i < 4 + 4 * count; ++i) Put32(parts.Bytes, static_cast<uint32_t>(Coord(in)));
    parts.End(count);
}

void Dashes(FuzzedDataProvider &in, TParts &parts) {
    const uint32_t count = ItemCount(in, 16);
    for (uint32_t i = 0; i < count; ++i)
        Put32(parts.Bytes, in.ConsumeBool()
                               ? in.ConsumeIntegralInRange<uint32_t>(0, 12)
                               : in.PickValueInArray<uint32_t>({0, 1, 100, 0x7FFFFFFF, 0xFFFFFFFF}));
    parts.End(count);
}

// TRIVERTEX: x, y, then 16-bit red, green, blue and alpha.
void Vertices(FuzzedDataProvider &in, TParts &parts) {
    const uint32_t count = ItemCount(in, 12);
    for (uint32_t i = 0; i < count; ++i) {
        Put32(parts.Bytes, static_cast<uint32_t>(Coord(in)));
        Put32(parts.Bytes, static_cast<uint32_t>(Coord(in)));
        for (int c = 0; c < 4; ++c) Put16(parts.Bytes, in.ConsumeIntegral<uint16_t>());
    }
    parts.End(count);
}

// Gradient rectangles or triangles: vertex indices, mostly of the vertices before.
void Shapes(FuzzedDataProvider &in, TParts &parts) {
    const uint32_t vertices = parts.LastCount;
    const uint32_t count = ItemCount(in, 10);
    for (uint32_t i = 0; i < 3 * count; ++i)
        Put32(parts.Bytes, Breaks(in, 3) || vertices == 0
                               ? in.ConsumeIntegral<uint32_t>()
                               : in.ConsumeIntegralInRange<uint32_t>(0, vertices - 1));
    parts.End(count);
}

// POLYDRAW's point types for the points before: moves, lines, curves, figure ends.
void PointTypes(FuzzedDataProvider &in, TParts &parts) {
    const uint32_t count = parts.LastCount;
    for (uint32_t i = 0; i < count; ++i)
        parts.Bytes.push_back(in.ConsumeIntegralInRange<int>(0, 7) == 0
                                  ? in.ConsumeIntegral<uint8_t>()
                                  : in.PickValueInArray<uint8_t>({6, 2, 4, 4, 4, 3, 5}));
    parts.End(count);
}

// A face name of up to 32 characters, UTF-16 or 8-bit, ended by a zero or not.
void Face(FuzzedDataProvider &in, TParts &parts, bool wide) {
    std::string face = in.PickValueInArray<std::string>(
        {"Arial", "Courier New", "DejaVu Sans", "", "Symbol", "Times New Roman"});
    if (in.ConsumeIntegralInRange<int>(0, 3) == 0) face = in.ConsumeRandomLengthString(40);
    for (std::size_t i = 0; i < 32; ++i) {
        const uint8_t c = i < face.size() ? static_cast<uint8_t>(face[i]) : 0;
        if (wide)
            Put16(parts.Bytes, c);
        else
            parts.Bytes.push_back(c);
    }
    parts.End(static_cast<uint32_t>(face.size()));
}

// Builds the parts a layout names, one letter each:
//   P/p points of 32/16 bits, Q/q polygons' counts and points (two parts), T/t text of 16/8
//   bits, A/a advances of 32/16 bits, B a bitmap's header and colours, b its bits, D a bitmap
//   with its bits in one part (old metafiles), M an old bitmap, R region data, S dash entries,
//   V gradient vertices, G gradient shapes, Y point types, F/f a face name of 16/8 bits.
TParts BuildParts(FuzzedDataProvider &in, const char *kinds, bool oldMetafile) {
    TParts parts;
    for (const char *k = kinds; *k; ++k) {
        if (*k == 'Q' || *k == 'q') {
            PolyPoly(in, parts, *k == 'q', oldMetafile);
            continue;
        }
        parts.Begin();
        switch (*k) {
            case 'P':
            case 'p': {
                uint32_t count = ItemCount(in, 48);
                if (in.ConsumeBool()) count = count / 3 * 3 + in.ConsumeIntegralInRange<uint32_t>(0, 1);
                Points(in, parts, *k == 'p', count);
                parts.End(count);
                break;
            }
            case 'T':
                Text16(in, parts);
                break;
            case 't':
                Text8(in, parts);
                break;
            case 'A':
            case 'a':
                Advances(in, parts, *k == 'A');
                break;
            case 'B':
                BitmapInfo(in, parts);
                parts.End(1);
                break;
            case 'b':
                BitmapBits(in, parts);
                parts.End(1);
                break;
            case 'D':
                if (in.ConsumeIntegralInRange<int>(0, 5) == 0) {
                    // No bitmap, or only the reserved word of a blit without one.
                    if (in.ConsumeBool()) Put16(parts.Bytes, 0);
                } else {
                    BitmapInfo(in, parts);
                    BitmapBits(in, parts);
                }
                parts.End(1);
                break;
            case 'M':
                OldBitmap(in, parts);
                break;
            case 'R':
                Region(in, parts);
                break;
            case 'S':
                Dashes(in, parts);
                break;
            case 'V':
                Vertices(in, parts);
                break;
            case 'G':
                Shapes(in, parts);
                break;
            case 'Y':
                PointTypes(in, parts);
                break;
            case 'F':
            case 'f':
                Face(in, parts, *k == 'F');
                break;
            default:
                parts.End(0);
                break;
        }
    }
    return parts;
}

// ---- Enhanced metafiles ---------------------------------------------------------------------

// The layout of a record the player draws: its fixed fields after type and size, one letter a
// 32-bit field, a digit after it naming the part it counts, points at or sizes:
//   c coordinate, k colour, h object handle, m mode, x flags, f float, r raster operation,
//   n/o/z the count, offset (from the record's start) or size in bytes of a part,
//   N a small count of its own, w any value;
// then the kinds of its parts (see BuildParts), laid after the fields in that order. The
// drawing records are listed twice, so that they are picked more often.
struct TLayout {
    uint32_t Type;
    const char *Fields;
    const char *Parts;
};

constexpr TLayout kEmfLayouts[] = {
    {2, "cccc n0", "P"},     // POLYBEZIER
    {3, "cccc n0", "P"},     // POLYGON
    {4, "cccc n0", "P"},     // POLYLINE
    {5, "cccc n0", "P"},     // POLYBEZIERTO
    {6, "cccc n0", "P"},     // POLYLINETO
    {7, "cccc n0 n1", "Q"},  // POLYPOLYLINE
    {8, "cccc n0 n1", "Q"},  // POLYPOLYGON
    {9, "cc", ""},           // SETWINDOWEXTEX
    {10, "cc", ""},
    {11, "cc", ""},
    {12, "cc", ""},
    {13, "cc", ""},   // SETBRUSHORGEX
    {15, "cck", ""},  // SETPIXELV
    {17, "m", ""},    // SETMAPMODE
    {18, "m", ""},
    {19, "m", ""},
    {20, "m", ""},  // SETROP2
    {21, "m", ""},
    {22, "x", ""},  // SETTEXTALIGN
    {24, "k", ""},
    {25, "k", ""},
    {26, "cc", ""},    // OFFSETCLIPRGN
    {27, "cc", ""},    // MOVETOEX
    {29, "cccc", ""},  // EXCLUDECLIPRECT
    {30, "cccc", ""},  // INTERSECTCLIPRECT
    {31, "cccc", ""},  // SCALEVIEWPORTEXTEX
    {32, "cccc", ""},
    {33, "", ""},        // SAVEDC
    {34, "c", ""},       // RESTOREDC
    {35, "ffffff", ""},  // SETWORLDTRANSFORM
    {36, "ffffff m", ""},
    {37, "h", ""},           // SELECTOBJECT
    {38, "h x cc k", ""},    // CREATEPEN
    {39, "h m k m", ""},     // CREATEBRUSHINDIRECT
    {40, "h", ""},           // DELETEOBJECT
    {41, "cc c ff", ""},     // ANGLEARC
    {42, "cccc", ""},        // ELLIPSE
    {43, "cccc", ""},        // RECTANGLE
    {44, "cccc cc", ""},     // ROUNDRECT
    {45, "cccc cc cc", ""},  // ARC
    {46, "cccc cc cc", ""},  // CHORD
    {47, "cccc cc cc", ""},  // PIE
    {49, "h w", ""},         // CREATEPALETTE
    {54, "cc", ""},          // LINETO
    {55, "cccc cc cc", ""},  // ARCTO
    {56, "cccc n0", "PY"},   // POLYDRAW
    {57, "m", ""},           // SETARCDIRECTION
    {58, "w", ""},           // SETMITERLIMIT
    {59, "", ""},            // BEGINPATH
    {60, "", ""},
    {61, "", ""},
    {62, "cccc", ""},  // FILLPATH
    {63, "cccc", ""},
    {64, "cccc", ""},
    {65, "", ""},                                                              // FLATTENPATH
    {66, "", ""},                                                              // WIDENPATH
    {67, "m", ""},                                                             // SELECTCLIPPATH
    {68, "", ""},                                                              // ABORTPATH
    {70, "z0", "t"},                                                           // GDICOMMENT
    {71, "cccc z0 h", "R"},                                                    // FILLRGN
    {72, "cccc z0 h cc", "R"},                                                 // FRAMERGN
    {73, "cccc z0", "R"},                                                      // INVERTRGN
    {74, "cccc z0", "R"},                                                      // PAINTRGN
    {75, "z0 m", "R"},                                                         // EXTSELECTCLIPRGN
    {76, "cccc cccc r cc ffffff k m o0 z0 o1 z1", "Bb"},                       // BITBLT
    {77, "cccc cccc r cc ffffff k m o0 z0 o1 z1 cc", "Bb"},                    // STRETCHBLT
    {78, "cccc cccc r cc ffffff k m o0 z0 o1 z1 cc m o2 z2 o3 z3", "BbBb"},    // MASKBLT
    {79, "cccc cccccc cccc ffffff k m o0 z0 o1 z1 cc m o2 z2 o3 z3", "BbBb"},  // PLGBLT
    {80, "cccc cc cccc o0 z0 o1 z1 m cc", "Bb"},                               // SETDIBITSTODEVICE
    {81, "cccc cc cccc o0 z0 o1 z1 m r cc", "Bb"},                             // STRETCHDIBITS
    {82, "h ccccc ww", "F"},                                                   // EXTCREATEFONTINDIRECTW
    {83, "cccc m ff cc n0 o0 x cccc o1", "tA"},                                // EXTTEXTOUTA
    {84, "cccc m ff cc n0 o0 x cccc o1", "TA"},                                // EXTTEXTOUTW
    {85, "cccc n0", "p"},                                                      // POLYBEZIER16
    {86, "cccc n0", "p"},
    {87, "cccc n0", "p"},
    {88, "cccc n0", "p"},
    {89, "cccc n0", "p"},                                     // POLYLINETO16
    {90, "cccc n0 n1", "q"},                                  // POLYPOLYLINE16
    {91, "cccc n0 n1", "q"},                                  // POLYPOLYGON16
    {92, "cccc n0", "pY"},                                    // POLYDRAW16
    {93, "h m o0 z0 o1 z1", "Bb"},                            // CREATEMONOBRUSH
    {94, "h m o0 z0 o1 z1", "Bb"},                            // CREATEDIBPATTERNBRUSHPT
    {95, "h o1 z1 o2 z2 x c m k m n0", "SBb"},                // EXTCREATEPEN
    {96, "cccc m ff N cc n0 o0 x cccc o1", "tA"},             // POLYTEXTOUTA
    {97, "cccc m ff N cc n0 o0 x cccc o1", "TA"},             // POLYTEXTOUTW
    {108, "cc n0 x m ff cccc", "T"},                          // SMALLTEXTOUT
    {114, "cccc cccc x cc ffffff k m o0 z0 o1 z1 cc", "Bb"},  // ALPHABLEND
    {116, "cccc cccc k cc ffffff k m o0 z0 o1 z1 cc", "Bb"},  // TRANSPARENTBLT
    {118, "cccc n0 n1 m", "VG"},                              // GRADIENTFILL
    // The drawing ones again.
    {3, "cccc n0", "P"},
    {8, "cccc n0 n1", "Q"},
    {91, "cccc n0 n1", "q"},
    {38, "h x cc k", ""},
    {39, "h m k m", ""},
    {37, "h", ""},
    {43, "cccc", ""},
    {45, "cccc cc cc", ""},
    {77, "cccc cccc r cc ffffff k m o0 z0 o1 z1 cc", "Bb"},
    {81, "cccc cc cccc o0 z0 o1 z1 m r cc", "Bb"},
    {84, "cccc m ff cc n0 o0 x cccc o1", "TA"},
    {82, "h ccccc ww", "F"},
    {75, "z0 m", "R"},
    {95, "h o1 z1 o2 z2 x c m k m n0", "SBb"},
    {59, "", ""},
    {60, "", ""},
    {64, "cccc", ""},
    {66, "", ""},
    {67, "m", ""},
    {118, "cccc n0 n1 m", "VG"},
};

// One field of a layout, with the record's parts and its size at hand.
uint32_t Field(FuzzedDataProvider &in, char kind, int part, const TParts &parts, uint32_t partsAt,
               uint32_t recordSize) {
    const TPart given =
        part >= 0 && static_cast<std::size_t>(part) < parts.List.size() ? parts.List[part] : TPart{};
    switch (kind) {
        case 'c':
            return static_cast<uint32_t>(Coord(in));
        case 'k':
            return in.ConsumeIntegral<uint32_t>();
        case 'h':
            return in.ConsumeIntegralInRange<int>(0, 5) == 0 ? Word(in, recordSize)
                                                             : in.ConsumeIntegralInRange<uint32_t>(1, 6);
        case 'm':
            return in.ConsumeIntegralInRange<int>(0, 5) == 0 ? Word(in, recordSize)
                                                             : in.ConsumeIntegralInRange<uint32_t>(0, 10);
        case 'x':
            return in.ConsumeBool() ? in.ConsumeIntegral<uint32_t>() & 0x3F1F
                                    : in.ConsumeIntegralInRange<uint32_t>(0, 31);
        case 'f':
            return FloatBits(in);
        case 'r':
            return Rop(in);
        case 'n':
            return Near(in, given.Count, recordSize);
        case 'o':
            return Near(in, partsAt + given.At, recordSize);
        case 'z':
            return Near(in, given.Bytes, recordSize);
        case 'N':
            return Near(in, 1, recordSize);
        default:
            return Word(in, recordSize);
    }
}

// The fields of a layout as (letter, part) pairs.
std::vector<std::pair<char, int>> ParseFields(const char *fields) {
    std::vector<std::pair<char, int>> parsed;
    for (const char *f = fields; *f; ++f) {
        if (*f == ' ') continue;
        if (*f >= '0' && *f <= '9') {
            parsed.back().second = *f - '0';
            continue;
        }
        parsed.push_back({*f, -1});
    }
    return parsed;
}

// A record of a type the player has no layout for: words as they come, then loose bytes.
void LooseRecord(FuzzedDataProvider &in, TBytes &file, uint32_t type) {
    const int words = in.ConsumeIntegralInRange<int>(0, 36);
    const TBytes rest = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 96));
    const uint32_t size = static_cast<uint32_t>(8 + 4 * words + (rest.size() + 3) / 4 * 4);
    Put32(file, type);
    Put32(file, size);
    for (int i = 0; i < words; ++i) Put32(file, Word(in, size));
    file.insert(file.end(), rest.begin(), rest.end());
    file.resize((file.size() + 3) / 4 * 4, 0);
}

void LaidOutRecord(FuzzedDataProvider &in, TBytes &file, const TLayout &layout) {
    const std::vector<std::pair<char, int>> fields = ParseFields(layout.Fields);
    TParts parts = BuildParts(in, layout.Parts, false);
    if (in.ConsumeIntegralInRange<int>(0, 7) == 0) {  // loose bytes after the parts
        const TBytes rest = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<std::size_t>(1, 32));
        parts.Bytes.insert(parts.Bytes.end(), rest.begin(), rest.end());
    }
    // Some records are cut short: their fields end early.
    std::size_t kept = fields.size();
    if (Breaks(in, 4)) {
        kept = in.ConsumeIntegralInRange<std::size_t>(0, fields.size());
        parts.Bytes.clear();
    }
    const uint32_t partsAt = static_cast<uint32_t>(8 + 4 * kept);
    const uint32_t size = static_cast<uint32_t>(partsAt + (parts.Bytes.size() + 3) / 4 * 4);
    Put32(file, layout.Type);
    Put32(file, size);
    for (std::size_t i = 0; i < kept; ++i)
        Put32(file, Field(in, fields[i].first, fields[i].second, parts, partsAt, size));
    file.insert(file.end(), parts.Bytes.begin(), parts.Bytes.end());
    file.resize((file.size() + 3) / 4 * 4, 0);
}

TBytes BuiltEmf(FuzzedDataProvider &in) {
    TBytes file;
    hostility = in.PickValueInArray<int>({2, 8, 32, 256});
    Put32(file, 1);
    Put32(file, 108);
    const int32_t w = in.ConsumeIntegralInRange<int32_t>(-10, 2000),
                  h = in.ConsumeIntegralInRange<int32_t>(-10, 2000);
    for (int32_t v : {0, 0, w, h})  // bounds
        Put32(file, static_cast<uint32_t>(in.ConsumeIntegralInRange<int>(0, 7) ? v : Coord(in)));
    for (int32_t v : {0, 0, w * 26, h * 26})  // frame
        Put32(file, static_cast<uint32_t>(in.ConsumeIntegralInRange<int>(0, 5) ? v : Coord(in)));
    Put32(file, 0x464D4520);
    Put32(file, 0x10000);
    Put32(file, 0);
    Put32(file, 0);
    Put32(file, in.ConsumeIntegralInRange<uint32_t>(0, 0xFFFF));  // handles, reserved
    for (int i = 0; i < 3; ++i) Put32(file, in.ConsumeBool() ? 0 : in.ConsumeIntegral<uint32_t>());
    for (int32_t v : {960, 960, 254, 254})  // the reference device in pixels and millimetres
        Put32(file, static_cast<uint32_t>(in.ConsumeIntegralInRange<int>(0, 5) ? v : Coord(in)));
    for (int i = 0; i < 3; ++i) Put32(file, 0);
    for (int i = 0; i < 2; ++i)  // and in micrometres
        Put32(file, static_cast<uint32_t>(in.ConsumeIntegralInRange<int>(0, 5) ? 254000 : Coord(in)));
    while (in.remaining_bytes() > 0 && file.size() < 60000) {
        StartRecord(in);
        if (Breaks(in, 4))
            LooseRecord(in, file, in.ConsumeIntegralInRange<uint32_t>(1, 124));
        else
            LaidOutRecord(in, file, in.PickValueInArray(kEmfLayouts));
    }
    for (uint32_t v : {14u, 20u, 0u, 16u, 20u}) Put32(file, v);
    return file;
}

// ---- Placeable old metafiles ----------------------------------------------------------------

// As the enhanced layouts, one letter a 16-bit field: c coordinate, H a font's height, L a
// 32-bit value (colour or raster operation) in two fields, h object index, m mode, x flags,
// l a font's flag bytes, n the count of a part, w any value; '|' puts the parts there, before
// the fields after it. The function's high byte is its fixed size, which the blits read.
constexpr TLayout kWmfLayouts[] = {
    {0x0103, "m", ""},               // SETMAPMODE
    {0x0102, "m", ""},               // SETBKMODE
    {0x0104, "m", ""},               // SETROP2
    {0x0106, "m", ""},               // SETPOLYFILLMODE
    {0x0107, "m", ""},               // SETSTRETCHBLTMODE
    {0x012E, "x", ""},               // SETTEXTALIGN
    {0x0201, "L", ""},               // SETBKCOLOR
    {0x0209, "L", ""},               // SETTEXTCOLOR
    {0x020B, "cc", ""},              // SETWINDOWORG
    {0x020C, "cc", ""},              // SETWINDOWEXT
    {0x020D, "cc", ""},              // SETVIEWPORTORG
    {0x020E, "cc", ""},              // SETVIEWPORTEXT
    {0x020F, "cc", ""},              // OFFSETWINDOWORG
    {0x0211, "cc", ""},              // OFFSETVIEWPORTORG
    {0x0410, "cccc", ""},            // SCALEWINDOWEXT
    {0x0412, "cccc", ""},            // SCALEVIEWPORTEXT
    {0x0213, "cc", ""},              // LINETO
    {0x0214, "cc", ""},              // MOVETO
    {0x0415, "cccc", ""},            // EXCLUDECLIPRECT
    {0x0416, "cccc", ""},            // INTERSECTCLIPRECT
    {0x0220, "cc", ""},              // OFFSETCLIPRGN
    {0x0418, "cccc", ""},            // ELLIPSE
    {0x041B, "cccc", ""},            // RECTANGLE
    {0x061C, "cccccc", ""},          // ROUNDRECT
    {0x0817, "cccccccc", ""},        // ARC
    {0x081A, "cccccccc", ""},        // PIE
    {0x0830, "cccccccc", ""},        // CHORD
    {0x041F, "L cc", ""},            // SETPIXEL
    {0x0324, "n0", "p"},             // POLYGON
    {0x0325, "n0", "p"},             // POLYLINE
    {0x0538, "n0", "q"},             // POLYPOLYGON
    {0x02FA, "x c c L", ""},         // CREATEPENINDIRECT
    {0x02FC, "m L m", ""},           // CREATEBRUSHINDIRECT
    {0x02FB, "H cccc llll", "f"},    // CREATEFONTINDIRECT
    {0x0142, "m m", "D"},            // DIBCREATEPATTERNBRUSH
    {0x01F9, "", "M"},               // CREATEPATTERNBRUSH
    {0x00F7, "w w", ""},             // CREATEPALETTE
    {0x06FF, "wwwwwwwwww", ""},      // CREATEREGION
    {0x012D, "h", ""},               // SELECTOBJECT
    {0x01F0, "h", ""},               // DELETEOBJECT
    {0x001E, "", ""},                // SAVEDC
    {0x0127, "c", ""},               // RESTOREDC
    {0x0521, "n0 |cc", "t"},         // TEXTOUT
    {0x0A32, "cc n0 x cccc", "ta"},  // EXTTEXTOUT
    {0x0B41, "L cccc cccc", "D"},    // DIBSTRETCHBLT
    {0x0F43, "L m cccc cccc", "D"},  // STRETCHDIB
    {0x0940, "L cc cccc", "D"},      // DIBBITBLT
    {0x061D, "L cccc", ""},          // PATBLT
    // The drawing ones again.
    {0x0538, "n0", "q"},
    {0x0A32, "cc n0 x cccc", "ta"},
    {0x02FB, "H cccc llll", "f"},
    {0x0B41, "L cccc cccc", "D"},
    {0x0142, "m m", "D"},
    {0x012D, "h", ""},
    {0x020C, "cc", ""},
};

uint16_t Field16(FuzzedDataProvider &in, char kind, int part, const TParts &parts) {
    const uint32_t count =
        part >= 0 && static_cast<std::size_t>(part) < parts.List.size() ? parts.List[part].Count : 0;
    switch (kind) {
        case 'c':
            return static_cast<uint16_t>(Coord16(in));
        case 'H':
            return in.PickValueInArray<uint16_t>({0, 1, 0xFFFF, 0x8000, 0x7FFF, 0xFFF0, 12, 40, 200});
        case 'h':
            return in.ConsumeIntegralInRange<int>(0, 5) == 0 ? in.ConsumeIntegral<uint16_t>()
                                                             : in.ConsumeIntegralInRange<uint16_t>(0, 6);
        case 'm':
            return in.ConsumeIntegralInRange<int>(0, 5) == 0 ? in.ConsumeIntegral<uint16_t>()
                                                             : in.ConsumeIntegralInRange<uint16_t>(0, 10);
        case 'l':  // italic and underline, strike-out and character set, ...
            return static_cast<uint16_t>(in.ConsumeIntegralInRange<int>(0, 1) |
                                         (in.PickValueInArray<int>({0, 0, 134, 2, 255, 128}) << 8));
        case 'n':
            return static_cast<uint16_t>(Near(in, count, 0));
        default:
            return in.ConsumeIntegral<uint16_t>();
    }
}

void WmfRecord(FuzzedDataProvider &in, TBytes &file, const TLayout &layout) {
    const std::vector<std::pair<char, int>> fields = ParseFields(layout.Fields);
    TParts parts = BuildParts(in, layout.Parts, true);
    if (parts.Bytes.size() % 2) parts.Bytes.push_back(0);
    std::vector<uint16_t> words;
    std::size_t partsAfter = SIZE_MAX;  // in words
    for (const auto &[kind, part] : fields) {
        if (kind == '|') {
            partsAfter = words.size();
            continue;
        }
        if (kind == 'L') {
            const uint32_t v =
                layout.Type >= 0x0900 || layout.Type == 0x061D ? Rop(in) : in.ConsumeIntegral<uint32_t>();
            words.push_back(static_cast<uint16_t>(v));
            words.push_back(static_cast<uint16_t>(v >> 16));
            continue;
        }
        words.push_back(Field16(in, kind, part, parts));
    }
    if (partsAfter == SIZE_MAX) partsAfter = words.size();
    uint32_t sizeWords = static_cast<uint32_t>(3 + words.size() + parts.Bytes.size() / 2);
    if (Breaks(in, 4)) sizeWords = in.ConsumeIntegralInRange<uint32_t>(3, sizeWords);
    const std::size_t start = file.size();
    Put32(file, sizeWords);
    Put16(file, static_cast<uint16_t>(layout.Type));
    for (std::size_t i = 0; i < partsAfter; ++i) Put16(file, words[i]);
    file.insert(file.end(), parts.Bytes.begin(), parts.Bytes.end());
    for (std::size_t i = partsAfter; i < words.size(); ++i) Put16(file, words[i]);
    file.resize(start + 2 * std::size_t{sizeWords});
}

TBytes BuiltWmf(FuzzedDataProvider &in) {
    TBytes file;
    hostility = in.PickValueInArray<int>({2, 8, 32, 256});
    Put32(file, 0x9AC6CDD7);
    int16_t box[4] = {0, 0, in.ConsumeIntegralInRange<int16_t>(1, 2000),
                      in.ConsumeIntegralInRange<int16_t>(1, 2000)};
    if (in.ConsumeIntegralInRange<int>(0, 5) == 0)
        for (int16_t &edge : box) edge = Coord16(in);
    const uint16_t inch = in.ConsumeIntegralInRange<int>(0, 3) ? 1440 : in.ConsumeIntegral<uint16_t>();
    for (uint16_t v : {uint16_t{0}, uint16_t(box[0]), uint16_t(box[1]), uint16_t(box[2]), uint16_t(box[3]),
                       inch, uint16_t{0}, uint16_t{0}})
        Put16(file, v);
    uint16_t sum = 0;
    for (std::size_t i = 0; i < 20; i += 2) sum ^= static_cast<uint16_t>(file[i] | (file[i + 1] << 8));
    Put16(file, sum);
    // The metafile's own header: type, its size in words, version, the file's size, objects,
    // largest record, parameters.
    const uint16_t headerWords = in.ConsumeIntegralInRange<int>(0, 15) ? 9 : in.ConsumeIntegral<uint16_t>();
    for (uint16_t v : {uint16_t{1}, headerWords, uint16_t{0x300}, uint16_t{0}, uint16_t{0}, uint16_t{0},
                       uint16_t{0}, uint16_t{0}, uint16_t{0}})
        Put16(file, v);
    while (in.remaining_bytes() > 0 && file.size() < 60000) {
        StartRecord(in);
        if (Breaks(in, 4)) {
            // A function of any number, with words as they come.
            const uint16_t function = in.ConsumeIntegral<uint16_t>();
            const int words = in.ConsumeIntegralInRange<int>(0, 24);
            Put32(file, static_cast<uint32_t>(3 + words));
            Put16(file, function);
            for (int i = 0; i < words; ++i) Put16(file, static_cast<uint16_t>(Word(in, 0)));
        } else {
            WmfRecord(in, file, in.PickValueInArray(kWmfLayouts));
        }
    }
    for (uint16_t v : {3, 0, 0}) Put16(file, v);
    const uint32_t words = static_cast<uint32_t>((file.size() - 22) / 2);
    std::memcpy(file.data() + 22 + 6, &words, 4);
    std::memcpy(file.data() + 22 + 12, &words, 4);
    return file;
}

// ---- Drawing --------------------------------------------------------------------------------

void Draw(const rtl::TMetafileGraphic &metafile, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    rtl::TPainterCanvas canvas(image);
    metafile.Draw(canvas, {0, 0, size.width(), size.height()});
}

// Keeps a built metafile for a finding (see METAFILE_FUZZ_WRITE above).
void WriteBuilt(const TBytes &file, bool enhanced) {
    const char *folder = std::getenv("METAFILE_FUZZ_WRITE");
    if (!folder || !*folder) return;
    static int written = 0;
    const std::string path =
        std::string(folder) + "/built_" + std::to_string(written++) + (enhanced ? ".emf" : ".wmf");
    if (std::FILE *out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    vl_fuzz::StartEngineOnce("metafile_fuzz");
    // Each refused metafile is logged; the target reads DrawError() instead.
    static const QtMessageHandler quiet =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    (void)quiet;
    FuzzedDataProvider in(data, size);
    TBytes file;
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            file = in.ConsumeRemainingBytes<uint8_t>();
            break;
        case 1:
            file = BuiltEmf(in);
            WriteBuilt(file, true);
            break;
        default:
            file = BuiltWmf(in);
            WriteBuilt(file, false);
            break;
    }
    rtl::TMetafileGraphic metafile;
    try {
        rtl::TMemoryStream stream(std::move(file));
        metafile.LoadFromStream(stream);
    } catch (const std::exception &) {
        return 0;
    }
    Draw(metafile, QSize(64, 48));
    Draw(metafile, QSize(300, 200));
    (void)metafile.DrawError();
    return 0;
}
