#include "platform/imaging/metafile_records.h"

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

extern "C" {
#include <uemf.h>
#include <uemf_safe.h>
#include <uemf_utf.h>
#include <uwmf.h>
}

#include "platform/codepage.h"
#include "platform/imaging/emf_converter_checks.h"
#include "platform/imaging/emf_glyph_texts.h"
#include "platform/imaging/emf_record_bytes.h"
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

using emf::Read;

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
