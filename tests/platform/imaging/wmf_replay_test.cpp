#include <gtest/gtest.h>

#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

extern "C" {
#include <uemf.h>
#include <uemf_safe.h>
}

#include "platform/imaging/graphic.h"
#include "platform/imaging/wmf_replay.h"
#include "tests/platform/imaging/imaging_test_support.h"
#include "tests/support/metafile_samples.h"

// Old metafiles come from templates and prepared reports of any origin. Their replay into an
// enhanced metafile reads every count, offset and size of a record within the record, and hands
// the player a well-formed metafile whose records keep what the old ones draw.
namespace rtl::wmf_replay_test {
namespace {

using imaging_test::Bytes;

// The old records' functions.
enum : uint16_t {
    kSetMapMode = 0x0103,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kScaleWindowExt = 0x0410,
    kLineTo = 0x0213,
    kSaveDc = 0x001E,
    kRestoreDc = 0x0127,
    kTextOut = 0x0521,
    kPolygon = 0x0324,
    kPolyPolygon = 0x0538,
    kExtTextOut = 0x0A32,
    kSelectObject = 0x012D,
    kDeleteObject = 0x01F0,
    kCreatePen = 0x02FA,
    kCreateBrush = 0x02FC,
    kCreateFont = 0x02FB,
    kCreatePatternBrush = 0x01F9,
    kDibCreatePatternBrush = 0x0142,
    kCreatePalette = 0x00F7,
    kDibBitBlt = 0x0940,
    kDibStretchBlt = 0x0B41,
    kStretchDib = 0x0F43,
    kPatBlt = 0x061D,
};

constexpr uint32_t kSrcCopy = 0x00CC0020;
constexpr uint32_t kPatCopy = 0x00F00021;
constexpr uint16_t kOpaque = 0x0002, kClipped = 0x0004, kPdy = 0x2000;
// Where the records start: after the placeable header (22 bytes) and the metafile header (18).
constexpr std::size_t kFirstRecord = 40;

struct Box16 {
    int16_t left, top, right, bottom;
};

// A record of the function and the fields in bytes (padded to whole words).
Bytes Record(uint16_t function, Bytes fields = {}) {
    if (fields.size() % 2) fields.u8(0);
    Bytes b;
    b.u32(static_cast<uint32_t>(3 + fields.size() / 2)).u16(function);
    return b.raw(fields.data);
}

// A record of 16-bit fields.
Bytes Record(uint16_t function, std::initializer_list<int> words) {
    Bytes fields;
    for (const int w : words) fields.u16(static_cast<uint16_t>(w));
    return Record(function, fields);
}

// A placeable metafile of the box at the units per inch, the records and the end record.
std::vector<uint8_t> Wmf(const Bytes &records, Box16 box = {0, 0, 1440, 720}, uint16_t inch = 1440,
                         bool withEnd = true) {
    Bytes b;
    b.u32(0x9AC6CDD7).u16(0).u16(static_cast<uint16_t>(box.left)).u16(static_cast<uint16_t>(box.top));
    b.u16(static_cast<uint16_t>(box.right)).u16(static_cast<uint16_t>(box.bottom)).u16(inch).u32(0);
    uint16_t sum = 0;
    for (std::size_t i = 0; i < 20; i += 2) sum ^= static_cast<uint16_t>(b.data[i] | (b.data[i + 1] << 8));
    b.u16(sum);
    const uint32_t words = static_cast<uint32_t>((18 + records.size()) / 2 + (withEnd ? 3 : 0));
    b.u16(1).u16(9).u16(0x300).u32(words).u16(0).u32(0).u16(0);
    b.raw(records.data);
    if (withEnd) b.u32(3).u16(0);
    // A copy holds exactly the file's bytes: the sanitizer build reports a read past the last one.
    const std::vector<uint8_t> wmf = b.data;
    return wmf;
}

std::string ErrorOf(const std::vector<uint8_t> &wmf) {
    try {
        EmfFromWmf(wmf);
    } catch (const EInvalidGraphic &error) {
        return error.what();
    }
    return "";
}

// A record of the enhanced metafile, its fields read by their offset in it.
struct EmfRecord {
    uint32_t type = 0;
    std::vector<uint8_t> bytes;

    uint32_t U32(std::size_t at) const {
        uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    }
    int32_t I32(std::size_t at) const { return static_cast<int32_t>(U32(at)); }
    std::vector<uint8_t> Slice(std::size_t at, std::size_t count) const {
        return {bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + count)};
    }
    std::u16string Text() const {  // of EMR_EXTTEXTOUTW
        std::u16string text(U32(44), 0);
        std::memcpy(text.data(), bytes.data() + U32(48), 2 * text.size());
        return text;
    }
    std::vector<int32_t> Advances() const {  // of EMR_EXTTEXTOUTW
        std::vector<int32_t> advances;
        if (U32(72) == 0) return advances;
        for (uint32_t i = 0; i < U32(44); ++i) advances.push_back(I32(U32(72) + 4 * i));
        return advances;
    }
};

// What is wrong with the enhanced metafile's form, empty when nothing: the header first with its
// counts, every record of a size of whole 32-bit words that libuemf's record check passes, the
// end record last, every handle below the header's count, and the offsets of text and bitmaps
// within their records.
std::string FormProblem(const std::vector<uint8_t> &emf) {
    if (emf.size() < sizeof(U_EMRHEADER)) return "shorter than a header";
    U_EMRHEADER header;
    std::memcpy(&header, emf.data(), sizeof header);
    if (header.emr.iType != U_EMR_HEADER || header.emr.nSize != sizeof header) return "no header first";
    if (header.dSignature != U_ENHMETA_SIGNATURE) return "no signature";
    if (header.nBytes != emf.size()) return "nBytes is " + std::to_string(header.nBytes);
    uint32_t records = 0, lastType = 0;
    for (std::size_t at = 0; at < emf.size(); ++records) {
        EmfRecord r;
        if (emf.size() - at < 8) return "a record cut short";
        std::memcpy(&r.type, emf.data() + at, 4);
        uint32_t size = 0;
        std::memcpy(&size, emf.data() + at + 4, 4);
        if (size < 8 || size % 4 || size > emf.size() - at)
            return "a record of " + std::to_string(size) + " bytes";
        // libuemf's check of a bitmap's record also checks its pixels against its header, which
        // the player's decoder does: here only the bitmap's place is checked.
        const bool bitmap = r.type == U_EMR_STRETCHDIBITS || r.type == U_EMR_CREATEMONOBRUSH ||
                            r.type == U_EMR_CREATEDIBPATTERNBRUSHPT;
        if (!bitmap && !U_emf_record_safe(reinterpret_cast<const char *>(emf.data() + at)))
            return "record " + std::to_string(records) + " (type " + std::to_string(r.type) +
                   ") fails libuemf";
        r.bytes.assign(emf.begin() + static_cast<std::ptrdiff_t>(at),
                       emf.begin() + static_cast<std::ptrdiff_t>(at + size));
        const bool pastHandles =
            size >= 12 && r.U32(8) < 0x80000000u && r.U32(8) >= header.nHandles;  // not stock
        switch (r.type) {
            case U_EMR_CREATEPEN:
            case U_EMR_CREATEBRUSHINDIRECT:
            case U_EMR_EXTCREATEFONTINDIRECTW:
            case U_EMR_CREATEMONOBRUSH:
            case U_EMR_CREATEDIBPATTERNBRUSHPT:
            case U_EMR_SELECTOBJECT:
            case U_EMR_DELETEOBJECT:
                if (pastHandles) return "handle " + std::to_string(r.U32(8)) + " past nHandles";
                break;
            case U_EMR_EXTTEXTOUTW:
                if (uint64_t{r.U32(48)} + 2 * uint64_t{r.U32(44)} > size) return "text outside its record";
                if (r.U32(72) != 0 && uint64_t{r.U32(72)} + 4 * uint64_t{r.U32(44)} > size)
                    return "advances outside their record";
                break;
            default:
                break;
        }
        switch (r.type) {
            case U_EMR_CREATEMONOBRUSH:
            case U_EMR_CREATEDIBPATTERNBRUSHPT:
                if (uint64_t{r.U32(16)} + r.U32(20) > size || uint64_t{r.U32(24)} + r.U32(28) > size)
                    return "pattern outside its record";
                break;
            case U_EMR_STRETCHDIBITS:
                if (uint64_t{r.U32(48)} + r.U32(52) > size || uint64_t{r.U32(56)} + r.U32(60) > size)
                    return "bitmap outside its record";
                break;
            default:
                break;
        }
        lastType = r.type;
        at += size;
    }
    if (lastType != U_EMR_EOF) return "no end record last";
    if (header.nRecords != records) return "nRecords is " + std::to_string(header.nRecords);
    return "";
}

std::vector<EmfRecord> RecordsOf(const std::vector<uint8_t> &emf) {
    std::vector<EmfRecord> records;
    for (std::size_t at = 0; at + 8 <= emf.size();) {
        EmfRecord r;
        uint32_t size = 0;
        std::memcpy(&r.type, emf.data() + at, 4);
        std::memcpy(&size, emf.data() + at + 4, 4);
        if (size < 8 || size > emf.size() - at) break;
        r.bytes.assign(emf.begin() + static_cast<std::ptrdiff_t>(at),
                       emf.begin() + static_cast<std::ptrdiff_t>(at + size));
        records.push_back(r);
        at += size;
    }
    return records;
}

std::vector<EmfRecord> RecordsOfType(const std::vector<uint8_t> &emf, uint32_t type) {
    std::vector<EmfRecord> found;
    for (const EmfRecord &r : RecordsOf(emf))
        if (r.type == type) found.push_back(r);
    return found;
}

// The records the replay writes for the old records, after the header and the playing program's
// mapping (a mapping mode and the window's and viewport's origin and extent) and before the end.
std::vector<EmfRecord> DrawingRecords(const std::vector<uint8_t> &emf) {
    std::vector<EmfRecord> records = RecordsOf(emf);
    if (records.size() < 7) return {};
    return {records.begin() + 6, records.end() - 1};
}

std::vector<EmfRecord> Replayed(const Bytes &records) {
    const TReplayedWmf replayed = EmfFromWmf(Wmf(records));
    EXPECT_EQ(FormProblem(replayed.Emf), "");
    return DrawingRecords(replayed.Emf);
}

TEST(WmfReplay, TheSamplesBecomeWellFormedMetafilesOfTheWindowsSize) {
    for (const auto &[name, wmf] :
         {std::pair{"Latin", vltest::SampleWmf()}, std::pair{"CJK", vltest::SampleWmfCjk()}}) {
        SCOPED_TRACE(name);
        const TReplayedWmf replayed = EmfFromWmf(wmf);
        ASSERT_EQ(FormProblem(replayed.Emf), "");
        EXPECT_EQ(replayed.Frame, QRectF(0, 0, 200, 100));
        U_EMRHEADER header;
        std::memcpy(&header, replayed.Emf.data(), sizeof header);
        // 200 x 100 units at 96 an inch: 52.92 x 26.46 mm.
        const auto rect = [](const U_RECTL &r) {
            return std::vector<int32_t>{r.left, r.top, r.right, r.bottom};
        };
        EXPECT_EQ(rect(header.rclBounds), (std::vector<int32_t>{0, 0, 199, 99}));
        EXPECT_EQ(rect(header.rclFrame), (std::vector<int32_t>{0, 0, 5292, 2646}));
        EXPECT_EQ(header.szlDevice.cx, 200);
        EXPECT_EQ(header.szlDevice.cy, 100);
        EXPECT_EQ(header.szlMillimeters.cx, 53);
        EXPECT_EQ(header.szlMillimeters.cy, 26);
        EXPECT_EQ(header.szlMicrometers.cx, 52917);
        EXPECT_EQ(header.szlMicrometers.cy, 26458);
        EXPECT_EQ(header.nHandles, 5) << "two pens, a brush and a font";
        EXPECT_EQ(RecordsOfType(replayed.Emf, U_EMR_STRETCHDIBITS).size(), 1u);
        EXPECT_EQ(RecordsOfType(replayed.Emf, U_EMR_RECTANGLE).size(), 1u);
    }
}

// The sample's text in CP936, its advances from libuemf's estimate for a font of 24: each of its
// two characters is two bytes, whose advances add into one.
TEST(WmfReplay, ADoubleByteCharactersTwoAdvancesAddIntoOne) {
    const std::vector<uint8_t> emf = EmfFromWmf(vltest::SampleWmfCjk()).Emf;
    const std::vector<EmfRecord> texts = RecordsOfType(emf, U_EMR_EXTTEXTOUTW);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text(), u"中文");
    const std::vector<int32_t> advances = texts[0].Advances();
    ASSERT_EQ(advances.size(), 2u);
    EXPECT_EQ(advances[0], advances[1]);
    EXPECT_GT(advances[0], 24) << "two bytes' advances of about 14 each";
    const std::vector<EmfRecord> fonts = RecordsOfType(emf, U_EMR_EXTCREATEFONTINDIRECTW);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].Slice(40, 6), (std::vector<uint8_t>{0x8B, 0x5B, 0x53, 0x4F, 0, 0})) << "宋体";
}

// An EXTTEXTOUT at (5, 7) of the text bytes, the options and rectangle, and the advances.
Bytes ExtTextOut(const std::string &text, uint16_t options, std::vector<int16_t> advances = {},
                 std::initializer_list<int> rect = {}) {
    Bytes f;
    f.u16(7).u16(5).u16(static_cast<uint16_t>(text.size())).u16(options);
    for (const int v : rect) f.u16(static_cast<uint16_t>(v));
    for (const char c : text) f.u8(static_cast<uint8_t>(c));
    if (text.size() % 2) f.u8(0);
    for (const int16_t a : advances) f.u16(static_cast<uint16_t>(a));
    return Record(kExtTextOut, f);
}

// A font of the character set, selected.
Bytes SelectedFont(uint8_t charset, int16_t height = -20, const std::string &face = "Arial") {
    Bytes f;
    f.u16(static_cast<uint16_t>(height)).u16(0).u16(0).u16(0).u16(400);
    f.u8(0).u8(0).u8(0).u8(charset).u8(0).u8(0).u8(0).u8(0);
    for (const char c : face) f.u8(static_cast<uint8_t>(c));
    f.u8(0);
    return Record(kCreateFont, f).raw(Record(kSelectObject, {0}).data);
}

// The text record the old records make: its characters, advances (none: offDx is 0, for the
// font's own), options and rectangle.
TEST(WmfReplay, TextKeepsItsCharactersAdvancesOptionsAndRectangle) {
    struct Case {
        const char *name;
        Bytes records;
        std::u16string text;
        std::vector<int32_t> advances;
        uint32_t options;
        std::vector<int32_t> rect;
    };
    const std::vector<int32_t> noRect{0, 0, -1, -1};
    Bytes textOut = Record(kTextOut, Bytes().u16(3).u8('A').u8('b').u8('c').u8(0).u16(7).u16(5));
    const std::string chineseAndLatin = std::string("\xD6\xD0") + "a\xCE\xC4";  // CP936: 中, a, 文
    Bytes gb = SelectedFont(134);
    gb.raw(ExtTextOut(chineseAndLatin, 0, {7, 8, 9, 10, 11}).data);
    Bytes gbWithoutAdvances = SelectedFont(134);
    gbWithoutAdvances.raw(ExtTextOut("\xD6\xD0", 0).data);
    Bytes latin1 = SelectedFont(0);
    latin1.raw(ExtTextOut("\xD6\xD0", 0, {3, 4}).data);
    const Case cases[] = {
        {"TEXTOUT", textOut, u"Abc", {}, 0, noRect},
        {"EXTTEXTOUT with advances",
         ExtTextOut("Ab\xE9", 0, {10, 11, 12}),
         u"Ab\u00E9",
         {10, 11, 12},
         0,
         noRect},
        {"EXTTEXTOUT without advances", ExtTextOut("Ab", 0), u"Ab", {}, 0, noRect},
        {"GB2312 with advances", gb, u"中a文", {15, 9, 21}, 0, noRect},
        {"GB2312 without advances", gbWithoutAdvances, u"中", {}, 0, noRect},
        {"the same bytes in Latin-1", latin1, u"\u00D6\u00D0", {3, 4}, 0, noRect},
        {"cut at a zero", ExtTextOut(std::string("AB\0C", 4), 0, {1, 2, 3, 4}), u"AB", {1, 2}, 0, noRect},
        {"clipped and opaque",
         ExtTextOut("Ab", kOpaque | kClipped, {6, 6}, {1, 2, 30, 40}),
         u"Ab",
         {6, 6},
         kOpaque | kClipped,
         {1, 2, 30, 40}},
        {"vertical advances are not the old records'",
         ExtTextOut("A", kPdy | kClipped, {}, {1, 2, 3, 4}),
         u"A",
         {},
         kClipped,
         {1, 2, 3, 4}},
        {"a rectangle the options do not name",
         ExtTextOut("Ab", 0, {}, {1, 2, 3, 4}),
         u"Ab",
         {},
         0,
         {1, 2, 3, 4}},
        {"options naming a rectangle that is not there",
         ExtTextOut("Ab", kOpaque | kClipped, {5, 6}),
         u"Ab",
         {5, 6},
         0,
         noRect},
        {"no characters fill the opaque rectangle",
         ExtTextOut("", kOpaque, {}, {1, 2, 30, 40}),
         u"",
         {},
         kOpaque,
         {1, 2, 30, 40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<EmfRecord> records = Replayed(c.records);
        ASSERT_FALSE(records.empty());
        const EmfRecord &text = records.back();
        ASSERT_EQ(text.type, uint32_t{U_EMR_EXTTEXTOUTW});
        EXPECT_EQ(text.I32(36), 5) << "x";
        EXPECT_EQ(text.I32(40), 7) << "y";
        EXPECT_EQ(text.Text(), c.text);
        EXPECT_EQ(text.Advances(), c.advances);
        EXPECT_EQ(text.U32(52), c.options);
        EXPECT_EQ((std::vector<int32_t>{text.I32(56), text.I32(60), text.I32(64), text.I32(68)}), c.rect);
    }
    EXPECT_TRUE(Replayed(ExtTextOut("", kClipped, {}, {1, 2, 3, 4})).empty()) << "nothing to draw";
}

// A font's fields reach the enhanced metafile's font as they are, the least height too, and
// nothing works with them on the way (the sanitizer build reports any arithmetic that overflows).
TEST(WmfReplay, AFontOfTheLeastHeightIsCarriedAsItIs) {
    const std::vector<EmfRecord> records = Replayed(SelectedFont(0, INT16_MIN, "Courier New"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].type, uint32_t{U_EMR_EXTCREATEFONTINDIRECTW});
    EXPECT_EQ(records[0].I32(12), INT16_MIN);
    EXPECT_EQ(records[0].I32(28), 400) << "weight";
    std::u16string face(reinterpret_cast<const char16_t *>(records[0].bytes.data() + 40), 11);
    EXPECT_EQ(face, u"Courier New");
    EXPECT_EQ(records[1].type, uint32_t{U_EMR_SELECTOBJECT});
}

// Where the records put a point on the device: following the mapping the enhanced metafile sets
// as GDI does (the window onto the viewport, or in the text mode one unit for one), with saved
// states, for the end point of each LINETO.
std::vector<QPointF> LineEndsOnTheDevice(const std::vector<uint8_t> &emf) {
    struct Mapping {
        uint32_t mode = 1;
        QPointF windowOrg, viewportOrg, windowExt{1, 1}, viewportExt{1, 1};
    };
    Mapping m;
    std::vector<Mapping> saved;
    std::vector<QPointF> ends;
    for (const EmfRecord &r : RecordsOf(emf)) {
        const QPointF p(r.bytes.size() >= 16 ? r.I32(8) : 0, r.bytes.size() >= 16 ? r.I32(12) : 0);
        switch (r.type) {
            case U_EMR_SETMAPMODE:
                m.mode = r.U32(8);
                break;
            case U_EMR_SETWINDOWORGEX:
                m.windowOrg = p;
                break;
            case U_EMR_SETWINDOWEXTEX:
                m.windowExt = p;
                break;
            case U_EMR_SETVIEWPORTORGEX:
                m.viewportOrg = p;
                break;
            case U_EMR_SETVIEWPORTEXTEX:
                m.viewportExt = p;
                break;
            case U_EMR_SAVEDC:
                saved.push_back(m);
                break;
            case U_EMR_RESTOREDC:
                m = saved[saved.size() + r.I32(8)];
                saved.resize(saved.size() + r.I32(8));
                break;
            case U_EMR_LINETO: {
                const QPointF scale = m.mode == U_MM_TEXT ? QPointF(1, 1)
                                                          : QPointF(m.viewportExt.x() / m.windowExt.x(),
                                                                    m.viewportExt.y() / m.windowExt.y());
                const QPointF d = p - m.windowOrg;
                ends.push_back(QPointF(d.x() * scale.x(), d.y() * scale.y()) + m.viewportOrg);
                break;
            }
            default:
                break;
        }
    }
    return ends;
}

// The window framing the picture is the one in effect after the last record (or the placeable
// box of 1440 x 720), the right way round; each part of the drawing is mapped through the window
// and viewport it was drawn in onto that frame, as GDI draws the metafile onto a target.
TEST(WmfReplay, EachPartOfTheDrawingKeepsItsPlaceInTheFrame) {
    const auto line = [](int x, int y) { return Record(kLineTo, {y, x}); };
    struct Case {
        const char *name;
        Bytes records;
        QRectF frame;
        std::vector<QPointF> ends;
    };
    const Case cases[] = {
        {"the box without a window", line(720, 360), {0, 0, 1440, 720}, {{720, 360}}},
        {"a window of its own",
         Record(kSetWindowOrg, {200, 100})
             .raw(Record(kSetWindowExt, {500, 1000}).data)
             .raw(line(600, 700).data),
         {100, 200, 1000, 500},
         {{600, 700}}},
        {"a window of negative height turns the drawing upright",
         Record(kSetWindowOrg, {1000, 0})
             .raw(Record(kSetWindowExt, {-1000, 2000}).data)
             .raw(line(0, 1000).data)
             .raw(line(2000, 0).data),
         {0, 0, 2000, 1000},
         {{0, 0}, {2000, 1000}}},
        {"a window changed on the way maps onto the same frame",
         Record(kSetWindowExt, {1000, 1000})
             .raw(line(1000, 1000).data)
             .raw(Record(kSetWindowExt, {500, 500}).data)
             .raw(line(250, 250).data),
         {0, 0, 500, 500},
         {{500, 500}, {250, 250}}},
        {"a window saved and restored around a part",
         Record(kSaveDc)
             .raw(Record(kSetWindowExt, {100, 100}).data)
             .raw(line(50, 50).data)
             .raw(Record(kRestoreDc, {-1}).data)
             .raw(line(1440, 0).data),
         {0, 0, 1440, 720},
         {{720, 360}, {1440, 0}}},
        {"a window scaled and moved",
         Record(kSetWindowExt, {100, 100})
             .raw(Record(kScaleWindowExt, {1, 2, 1, 3}).data)
             .raw(Record(kOffsetWindowOrg, {10, 10}).data)
             .raw(line(310, 210).data),
         {10, 10, 300, 200},
         {{310, 210}}},
        {"a viewport of its own cancels out",
         Record(kSetWindowExt, {1000, 1000})
             .raw(Record(kSetViewportExt, {100, 100}).data)
             .raw(line(500, 500).data),
         {0, 0, 1000, 1000},
         {{500, 500}}},
        {"a viewport moved for a part moves that part",
         Record(kSetWindowExt, {1000, 1000})
             .raw(Record(kSetViewportExt, {100, 100}).data)
             .raw(Record(kSetViewportOrg, {0, 10}).data)
             .raw(line(0, 0).data)
             .raw(Record(kSetViewportOrg, {0, 0}).data),
         {0, 0, 1000, 1000},
         {{100, 0}}},
        {"the text mode: one logical unit for one",
         Record(kSetMapMode, {1}).raw(Record(kSetWindowOrg, {100, 100}).data).raw(line(150, 160).data),
         {100, 100, 1440, 720},
         {{150, 160}}},
        {"an extent of 0 is refused, as GDI refuses it",
         Record(kSetWindowExt, {0, 500}).raw(line(720, 360).data),
         {0, 0, 1440, 720},
         {{720, 360}}},
        {"a restore of no saved state is refused",
         Record(kRestoreDc, {-1}).raw(line(720, 360).data),
         {0, 0, 1440, 720},
         {{720, 360}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TReplayedWmf replayed = EmfFromWmf(Wmf(c.records));
        ASSERT_EQ(FormProblem(replayed.Emf), "");
        EXPECT_EQ(replayed.Frame, c.frame);
        U_EMRHEADER header;
        std::memcpy(&header, replayed.Emf.data(), sizeof header);
        EXPECT_EQ(QRectF(QPointF(header.rclBounds.left, header.rclBounds.top),
                         QPointF(header.rclBounds.right + 1, header.rclBounds.bottom + 1)),
                  c.frame);
        EXPECT_EQ(LineEndsOnTheDevice(replayed.Emf), c.ends);
    }
}

// The frame in hundredths of a millimetre is the box at its units per inch, at the place the
// reference device puts the bounds.
TEST(WmfReplay, TheHeadersFrameIsTheBoxInHundredthsOfAMillimetre) {
    const TReplayedWmf replayed =
        EmfFromWmf(Wmf(Record(kSetWindowOrg, {100, 200}).raw(Record(kSetWindowExt, {500, 1000}).data),
                       {0, 0, 2000, 1000}, 1000));
    U_EMRHEADER header;
    std::memcpy(&header, replayed.Emf.data(), sizeof header);
    // 2 x 1 inches over 1000 x 500 units: 5.08 hundredths of a millimetre a unit.
    EXPECT_EQ(header.rclFrame.left, 1016);
    EXPECT_EQ(header.rclFrame.top, 508);
    EXPECT_EQ(header.rclFrame.right, 1016 + 5080);
    EXPECT_EQ(header.rclFrame.bottom, 508 + 2540);
    EXPECT_EQ(header.szlDevice.cx, 1000);
    EXPECT_EQ(header.szlMillimeters.cx, 51);
    EXPECT_EQ(header.szlMicrometers.cy, 25400);
}

// New objects take the lowest free slot, slot n being handle n + 1; palettes take their slot
// without an object of the enhanced metafile, and selecting them changes nothing.
TEST(WmfReplay, ObjectsTakeTheLowestFreeSlot) {
    Bytes records;
    records.raw(Record(kCreatePen, {0, 1, 0, 0, 0}).data);      // slot 0
    records.raw(Record(kCreatePalette, {0x300, 0}).data);       // slot 1
    records.raw(Record(kCreateBrush, {0, 0x00FF, 0, 0}).data);  // slot 2
    records.raw(Record(kDeleteObject, {0}).data);               // slot 0 free
    records.raw(Record(kCreatePen, {0, 3, 0, 0xFF, 0}).data);   // slot 0 again, red
    records.raw(Record(kSelectObject, {0}).data).raw(Record(kSelectObject, {1}).data);
    records.raw(Record(kSelectObject, {9}).data).raw(Record(kDeleteObject, {9}).data);
    const TReplayedWmf replayed = EmfFromWmf(Wmf(records));
    ASSERT_EQ(FormProblem(replayed.Emf), "");
    U_EMRHEADER header;
    std::memcpy(&header, replayed.Emf.data(), sizeof header);
    EXPECT_EQ(header.nHandles, 4);
    std::vector<std::pair<uint32_t, uint32_t>> typeAndHandle;
    for (const EmfRecord &r : DrawingRecords(replayed.Emf)) typeAndHandle.emplace_back(r.type, r.U32(8));
    const std::vector<std::pair<uint32_t, uint32_t>> expected{{U_EMR_CREATEPEN, 1},
                                                              {U_EMR_CREATEBRUSHINDIRECT, 3},
                                                              {U_EMR_DELETEOBJECT, 1},
                                                              {U_EMR_CREATEPEN, 1},
                                                              {U_EMR_SELECTOBJECT, 1}};
    EXPECT_EQ(typeAndHandle, expected);
    const EmfRecord pen = DrawingRecords(replayed.Emf)[3];
    EXPECT_EQ(pen.U32(16), 3u) << "width";
    EXPECT_EQ(pen.U32(24), 0x000000FFu) << "colour";
}

// A packed bitmap of the header (40 bytes) and the table and bits after it.
Bytes Dib(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression, uint32_t colorsUsed,
          const Bytes &tableAndBits) {
    return imaging_test::InfoHeader(width, height, bitCount, compression, colorsUsed).raw(tableAndBits.data);
}

Bytes Repeated(std::size_t count, uint8_t value) {
    Bytes b;
    for (std::size_t i = 0; i < count; ++i) b.u8(value);
    return b;
}

// A STRETCHDIB of the bitmap onto (10, 20) at 30 x 40 from (1, 2) at 3 x 4.
Bytes StretchDib(const Bytes &dib, uint16_t usage = 0) {
    Bytes f;
    f.u32(kSrcCopy).u16(usage).u16(4).u16(3).u16(2).u16(1).u16(40).u16(30).u16(20).u16(10);
    return Record(kStretchDib, f.raw(dib.data));
}

// The bitmaps of the blits reach EMR_STRETCHDIBITS as they are, of any depth and compression:
// the header with its masks and colour table, then the bits.
TEST(WmfReplay, BitmapsArePassedOnAsTheyAre) {
    struct Case {
        const char *name;
        Bytes dib;
        std::size_t infoBytes;
    };
    const Case cases[] = {
        {"24 bits", Dib(2, 2, 24, 0, 0, Repeated(16, 0x80)), 40},
        {"8 bits, a table of 2", Dib(2, 2, 8, 0, 2, Repeated(8 + 8, 1)), 48},
        {"4 bits, a whole table", Dib(2, 1, 4, 0, 0, Repeated(64 + 4, 0x11)), 104},
        {"8 bits run-length",
         Dib(2, 2, 8, 1, 2, Bytes().u32(0xFF).u32(0xFF00).u8(2).u8(1).u8(0).u8(0).u8(0).u8(1)), 48},
        {"32 bits with masks", Dib(1, 1, 32, 3, 0, Bytes().u32(0xFF0000).u32(0xFF00).u32(0xFF).u32(0x123456)),
         52},
        {"a JPEG", Dib(8, 8, 0, 4, 0, Bytes().u8(0xFF).u8(0xD8).u8(0xFF).u8(0xD9)), 40},
        {"a core header", Bytes().u32(12).u16(1).u16(1).u16(1).u16(1).raw(Repeated(6 + 4, 0xFF).data), 18},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<EmfRecord> records = Replayed(StretchDib(c.dib, 1));
        ASSERT_EQ(records.size(), 1u);
        const EmfRecord &r = records[0];
        EXPECT_EQ(r.type, uint32_t{U_EMR_STRETCHDIBITS});
        EXPECT_EQ((std::vector<int32_t>{r.I32(24), r.I32(28), r.I32(32), r.I32(36), r.I32(40), r.I32(44)}),
                  (std::vector<int32_t>{10, 20, 1, 2, 3, 4}));
        EXPECT_EQ((std::vector<int32_t>{r.I32(72), r.I32(76)}), (std::vector<int32_t>{30, 40}));
        EXPECT_EQ(r.U32(64), 1u) << "usage";
        EXPECT_EQ(r.U32(68), kSrcCopy);
        const std::size_t dibBytes = c.dib.size() + c.dib.size() % 2;  // the record's padding too
        ASSERT_EQ(r.U32(52), c.infoBytes);
        ASSERT_EQ(r.U32(60), dibBytes - c.infoBytes);
        EXPECT_EQ(r.Slice(r.U32(48), c.infoBytes),
                  std::vector<uint8_t>(c.dib.data.begin(), c.dib.data.begin() + c.infoBytes));
        std::vector<uint8_t> bits(c.dib.data.begin() + c.infoBytes, c.dib.data.end());
        bits.resize(dibBytes - c.infoBytes, 0);
        EXPECT_EQ(r.Slice(r.U32(56), r.U32(60)), bits);
    }
}

// DIBBITBLT gives one size for source and destination, DIBSTRETCHBLT two; without a bitmap
// they, and PATBLT, fill with the brush.
TEST(WmfReplay, BlitsGiveTheirRectanglesAndFillWithoutABitmap) {
    const Bytes dib = Dib(1, 1, 24, 0, 0, Repeated(4, 0x40));
    Bytes bitBlt;
    bitBlt.u32(kSrcCopy).u16(2).u16(1).u16(6).u16(5).u16(20).u16(10).raw(dib.data);
    Bytes stretchBlt;
    stretchBlt.u32(kSrcCopy).u16(4).u16(3).u16(2).u16(1).u16(40).u16(30).u16(20).u16(10).raw(dib.data);
    for (const auto &[name, record, expected] :
         {std::tuple{"DIBBITBLT", Record(kDibBitBlt, bitBlt), std::vector<int32_t>{10, 20, 1, 2, 5, 6, 5, 6}},
          std::tuple{"DIBSTRETCHBLT", Record(kDibStretchBlt, stretchBlt),
                     std::vector<int32_t>{10, 20, 1, 2, 3, 4, 30, 40}}}) {
        SCOPED_TRACE(name);
        const std::vector<EmfRecord> records = Replayed(record);
        ASSERT_EQ(records.size(), 1u);
        const EmfRecord &r = records[0];
        EXPECT_EQ((std::vector<int32_t>{r.I32(24), r.I32(28), r.I32(32), r.I32(36), r.I32(40), r.I32(44),
                                        r.I32(72), r.I32(76)}),
                  expected);
    }
    Bytes pen = Record(kCreatePen, {0, 1, 0, 0, 0}).raw(Record(kSelectObject, {0}).data);
    for (const auto &[name, record, endPen] : {
             std::tuple{"PATBLT", Record(kPatBlt, Bytes().u32(kPatCopy).u16(4).u16(3).u16(2).u16(1)),
                        0x80000007u},
             std::tuple{
                 "DIBBITBLT without a bitmap",
                 Bytes(pen).raw(Record(kDibBitBlt,
                                       Bytes().u32(kPatCopy).u16(0).u16(0).u16(0).u16(4).u16(3).u16(2).u16(1))
                                    .data),
                 1u},
             std::tuple{"DIBSTRETCHBLT without a bitmap",
                        Bytes(pen)
                            .raw(
                                Record(
                                    kDibStretchBlt, Bytes()
                                                        .u32(kPatCopy)
                                                        .u16(9)
                                                        .u16(9)
                                                        .u16(0)
                                                        .u16(0)
                                                        .u16(0)
                                                        .u16(4)
                                                        .u16(3)
                                                        .u16(2)
                                                        .u16(1))
                                    .data)
                            .raw(Record(kDeleteObject, {0}).data)
                            .raw(Record(kPatBlt, Bytes().u32(kPatCopy).u16(4).u16(3).u16(2).u16(1)).data),
                        0x80000007u},
         }) {
        SCOPED_TRACE(name);
        std::vector<EmfRecord> records = Replayed(record);
        ASSERT_GE(records.size(), 3u);
        records.erase(records.begin(), records.end() - 3);
        EXPECT_EQ(records[0].type, uint32_t{U_EMR_SELECTOBJECT});
        EXPECT_EQ(records[0].U32(8), 0x80000008u) << "the null pen";
        EXPECT_EQ(records[1].type, uint32_t{U_EMR_RECTANGLE});
        EXPECT_EQ((std::vector<int32_t>{records[1].I32(8), records[1].I32(12), records[1].I32(16),
                                        records[1].I32(20)}),
                  (std::vector<int32_t>{1, 2, 5, 7}));
        EXPECT_EQ(records[2].U32(8), endPen) << "the pen put back";
    }
}

// DIBCREATEPATTERNBRUSH's bitmap becomes a pattern brush's as it is, monochrome for the pattern
// style of one bit a pixel; CREATEPATTERNBRUSH's old monochrome bitmap becomes a bitmap of the
// same rows, bottom row first; an old bitmap of more colours has no colours to draw with.
TEST(WmfReplay, PatternBrushesKeepTheirBitmaps) {
    const Bytes colour = Dib(1, 1, 24, 0, 0, Repeated(4, 0x40));
    const Bytes mono = Dib(8, 1, 1, 0, 2, Bytes().u32(0).u32(0xFFFFFF).u32(0xAA));
    // An old 8 x 2 monochrome bitmap of rows 0x0F and 0xF0, each padded to a word.
    Bytes oldBitmap;
    oldBitmap.u16(0).u16(8).u16(2).u16(2).u8(1).u8(1);
    const Bytes oldRows = Bytes().u8(0x0F).u8(0).u8(0xF0).u8(0);
    Bytes expectedRows;
    expectedRows.u8(0xF0).u8(0).u8(0).u8(0).u8(0x0F).u8(0).u8(0).u8(0);
    Bytes oldColourBitmap;
    oldColourBitmap.u16(0).u16(1).u16(1).u16(2).u8(1).u8(8).u32(0).raw(Repeated(18, 0).data).u8(7).u8(0);
    struct Case {
        const char *name;
        Bytes record;
        uint32_t type;  // 0: no brush
        uint32_t usage;
        std::vector<uint8_t> bits;
    };
    const Case cases[] = {
        {"DIB pattern", Record(kDibCreatePatternBrush, Bytes().u16(6).u16(1).raw(colour.data)),
         U_EMR_CREATEDIBPATTERNBRUSHPT, 1, Repeated(4, 0x40).data},
        {"pattern of one bit a pixel", Record(kDibCreatePatternBrush, Bytes().u16(3).u16(1).raw(mono.data)),
         U_EMR_CREATEMONOBRUSH, 0, Bytes().u32(0xAA).data},
        {"pattern of more bits", Record(kDibCreatePatternBrush, Bytes().u16(3).u16(1).raw(colour.data)),
         U_EMR_CREATEDIBPATTERNBRUSHPT, 0, Repeated(4, 0x40).data},
        {"pattern of an old bitmap",
         Record(kDibCreatePatternBrush, Bytes().u16(3).u16(0).raw(oldBitmap.data).raw(oldRows.data)),
         U_EMR_CREATEMONOBRUSH, 0, expectedRows.data},
        {"old pattern brush",
         Record(kCreatePatternBrush, Bytes(oldBitmap).u32(0).raw(Repeated(18, 0).data).raw(oldRows.data)),
         U_EMR_CREATEMONOBRUSH, 0, expectedRows.data},
        {"old pattern brush of 8 bits", Record(kCreatePatternBrush, oldColourBitmap), 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<EmfRecord> records = Replayed(Bytes(c.record)
                                                            .raw(Record(kSelectObject, {0}).data)
                                                            .raw(Record(kCreatePen, {0, 1, 0, 0, 0}).data));
        if (c.type == 0) {
            ASSERT_EQ(records.size(), 1u) << "nothing selected";
            EXPECT_EQ(records[0].type, uint32_t{U_EMR_CREATEPEN});
            EXPECT_EQ(records[0].U32(8), 2u) << "the slot is taken";
            continue;
        }
        ASSERT_EQ(records.size(), 3u);
        const EmfRecord &brush = records[0];
        EXPECT_EQ(brush.type, c.type);
        EXPECT_EQ(brush.U32(8), 1u) << "handle";
        EXPECT_EQ(brush.U32(12), c.usage);
        EXPECT_EQ(brush.Slice(brush.U32(24), brush.U32(28)), c.bits);
        EXPECT_EQ(records[1].type, uint32_t{U_EMR_SELECTOBJECT});
    }
}

// A record whose counts, lengths or offsets reach past its end is refused with its name and
// place before anything of it is read (the sanitizer build reports any read past the file, whose
// bytes end exactly at its last record).
TEST(WmfReplay, FieldsOutsideTheirRecordAreRefusedBeforeTheyAreRead) {
    const std::string first = "Metafile: record 0 at byte " + std::to_string(kFirstRecord) + " ";
    Bytes polyPolygon;  // 65,535 polygons promised, two counts there
    polyPolygon.u16(0xFFFF).u16(3).u16(3);
    Bytes polyPoints;  // one polygon of 500 points, one there
    polyPoints.u16(1).u16(500).u16(1).u16(1);
    const Bytes cutHeader = Bytes().u32(40).i32(2).i32(2).u16(1).u16(24).u32(0);  // 20 of 40 bytes
    struct Case {
        const char *name;
        Bytes records;
        std::string error;
    };
    const Case cases[] = {
        {"poly-polygon counts", Record(kPolyPolygon, polyPolygon),
         first + "(POLYPOLYGON) is damaged: its polygon counts lie outside it"},
        {"poly-polygon points", Record(kPolyPolygon, polyPoints),
         first + "(POLYPOLYGON) is damaged: its points lie outside it"},
        {"polygon points", Record(kPolygon, {1000, 1, 1}),
         first + "(POLYGON) is damaged: its points lie outside it"},
        {"TEXTOUT running past", Record(kTextOut, Bytes().u16(200).u8('A').u8('B')),
         first + "(TEXTOUT) is damaged: its characters lie outside it"},
        {"TEXTOUT without its place", Record(kTextOut, Bytes().u16(2).u8('A').u8('B').u16(7)),
         first + "(TEXTOUT) is cut short"},
        {"EXTTEXTOUT running past",
         Record(kExtTextOut, Bytes().u16(7).u16(5).u16(300).u16(0).u8('A').u8('B')),
         first + "(EXTTEXTOUT) is damaged: its characters lie outside it"},
        {"EXTTEXTOUT without its rectangle",
         Record(kExtTextOut, Bytes().u16(7).u16(5).u16(0).u16(kOpaque).u16(1)),
         first + "(EXTTEXTOUT) is cut short"},
        {"bitmap header cut to 20 bytes", StretchDib(cutHeader),
         first + "(STRETCHDIB) is damaged: its bitmap's header lies outside it"},
        {"bitmap header of no known size", StretchDib(Bytes().u32(20).raw(Repeated(20, 0).data)),
         first + "(STRETCHDIB) is damaged: its bitmap's header has no known size"},
        {"bitmap colour table past", StretchDib(Dib(2, 2, 8, 0, 0, Repeated(12, 0))),
         first + "(STRETCHDIB) is damaged: its bitmap's colour table lies outside it"},
        {"bitmap colour count past 32 bits", StretchDib(Dib(2, 2, 8, 0, 0xFFFFFFFF, Repeated(12, 0))),
         first + "(STRETCHDIB) is damaged: its bitmap's colour table lies outside it"},
        {"STRETCHDIB without a bitmap",
         Record(kStretchDib,
                Bytes().u32(kSrcCopy).u16(0).u16(1).u16(1).u16(0).u16(0).u16(1).u16(1).u16(0).u16(0)),
         first + "(STRETCHDIB) is damaged: its bitmap's header lies outside it"},
        {"pattern brush bitmap", Record(kDibCreatePatternBrush, Bytes().u16(6).u16(0).raw(cutHeader.data)),
         first + "(DIBCREATEPATTERNBRUSH) is damaged: its bitmap's header lies outside it"},
        {"old pattern brush rows",
         Record(kCreatePatternBrush,
                Bytes().u16(0).u16(8).u16(100).u16(2).u8(1).u8(1).u32(0).raw(Repeated(18, 0).data).u16(0)),
         first + "(CREATEPATTERNBRUSH) is damaged: its bitmap's rows lie outside it"},
        {"font", Record(kCreateFont, {-20, 0, 0}), first + "(CREATEFONTINDIRECT) is cut short"},
        {"window", Record(kSetWindowExt, {100}), first + "(SETWINDOWEXT) is cut short"},
        {"record past the file", Bytes().u32(100).u16(kLineTo).u16(0).u16(0),
         first + "gives a size of 200 bytes that does not fit"},
        {"record of no size", Bytes().u32(0).u16(kLineTo),
         first + "gives a size of 0 bytes that does not fit"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(Wmf(c.records)), c.error);
    }
}

// Headers, windows and tables that cannot make a picture.
TEST(WmfReplay, MetafilesThatMakeNoPictureAreRefused) {
    Bytes objects, states;
    for (int i = 0; i <= 4096; ++i) objects.raw(Record(kCreatePen, {0, 1, 0, 0, 0}).data);
    for (int i = 0; i <= 4096; ++i) states.raw(Record(kSaveDc).data);
    // A window 2^31 - 2^16 wide to the left of an origin 98,304 to the left of 0.
    Bytes farWindow = Record(kSetWindowExt, {100, -32768});
    farWindow.raw(Record(kScaleWindowExt, {1, 1, 1, 32767}).data)
        .raw(Record(kScaleWindowExt, {1, 1, 1, 2}).data);
    for (int i = 0; i < 3; ++i) farWindow.raw(Record(kOffsetWindowOrg, {0, -32768}).data);
    std::vector<uint8_t> wrongKey = Wmf({});
    wrongKey[0] ^= 1;
    std::vector<uint8_t> shortHeader = Wmf({});
    shortHeader[24] = 2;  // the metafile header's size in words
    std::vector<uint8_t> trailing = Wmf(Record(kSaveDc), {0, 0, 1440, 720}, 1440, false);
    trailing.insert(trailing.end(), {1, 0, 0});
    struct Case {
        const char *name;
        std::vector<uint8_t> wmf;
        std::string error;
    };
    const Case cases[] = {
        {"no header", std::vector<uint8_t>(39, 0), "Metafile: the placeable metafile's header is damaged"},
        {"wrong key", wrongKey, "Metafile: the placeable metafile's header is damaged"},
        {"metafile header too short", shortHeader, "Metafile: the placeable metafile's header is damaged"},
        {"a record cut short at the end", trailing, "Metafile: record 1 at byte 46 is cut short"},
        {"an empty box without a window", Wmf({}, {10, 10, 10, 500}),
         "Metafile: the metafile's window is empty"},
        {"a window beyond 32-bit coordinates", Wmf(farWindow),
         "Metafile: the metafile's window lies outside the coordinates of an enhanced metafile"},
        {"4097 objects", Wmf(objects),
         "Metafile: record 4096 at byte 65576 (CREATEPENINDIRECT) makes more than 4096 objects at once"},
        {"4097 saved states", Wmf(states),
         "Metafile: record 4096 at byte 24616 (SAVEDC) saves more than 4096 drawing states at once"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.wmf), c.error);
    }
    EXPECT_EQ(ErrorOf(Wmf(Record(kSaveDc), {0, 0, 1440, 720}, 1440, false)), "")
        << "the end record may be left out";
}

// Whatever a byte of a metafile holds, the replay refuses the metafile or makes a well-formed
// one, reading nothing outside the file: every byte of the samples changed in turn, and the
// samples cut at every length.
TEST(WmfReplay, AnyByteChangedGivesAnErrorOrAWellFormedMetafile) {
    for (const std::vector<uint8_t> &sample : {vltest::SampleWmf(), vltest::SampleWmfCjk()}) {
        for (std::size_t at = 0; at < sample.size(); ++at) {
            for (const uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                std::vector<uint8_t> changed = sample;
                changed[at] = value;
                try {
                    const TReplayedWmf replayed = EmfFromWmf(changed);
                    ASSERT_EQ(FormProblem(replayed.Emf), "") << "byte " << at << " = " << int(value);
                } catch (const EInvalidGraphic &) {
                }
            }
        }
        for (std::size_t length = 0; length < sample.size(); ++length) {
            std::vector<uint8_t> cut(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(length));
            try {
                ASSERT_EQ(FormProblem(EmfFromWmf(cut).Emf), "") << "cut at " << length;
            } catch (const EInvalidGraphic &) {
            }
        }
    }
}

}  // namespace
}  // namespace rtl::wmf_replay_test
