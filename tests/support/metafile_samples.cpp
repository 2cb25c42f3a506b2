/*
 * Builds small metafiles in memory with libuemf and counts pixels near a colour in a rendered
 * image. The Emf and Wmf classes each hold a libuemf track, which collects records, and a handle
 * table, which numbers the pens, brushes and fonts that create records make and select records
 * pick. A sample is built by creating the writer, appending records with Put (the WMF placeable
 * header goes first, through Header), then calling Finish exactly once. Finish adds the
 * end-of-file record, copies the bytes out and frees the track and the table. SampleWmf and
 * SampleWmfCjk share MakeWmf and differ only in face, charset and text.
 */
#include "tests/support/metafile_samples.h"

#include <cstdlib>
#include <cstring>

extern "C" {
#include <uemf.h>
#include <uemf_utf.h>
#include <uwmf.h>
}

namespace vltest {

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr int kFontHeight = -24;

// Two magenta pixels a row, each row padded to four bytes (BGR order).
const char kBitmapBits[16] = {'\xFF', 0, '\xFF', '\xFF', 0, '\xFF', 0, 0,
                              '\xFF', 0, '\xFF', '\xFF', 0, '\xFF', 0, 0};

// Describes a 2 x 2 bitmap at 24 bits per pixel, uncompressed, whose image size is the length of
// kBitmapBits. Each call returns a new structure, and both samples free it once the stretch record
// has been built.
PU_BITMAPINFO SampleBitmapInfo() {
    return bitmapinfo_set(bitmapinfoheader_set(2, 2, 1, 24, U_BI_RGB, sizeof kBitmapBits, 3780, 3780, 0, 0),
                          nullptr);
}

// Put may run any number of times, but Finish only once, because Finish frees both the track and
// the handle table.
class Emf {
public:
    Emf() {
        emf_start("/dev/null", 4096, 4096, &track_);
        emf_htable_create(16, 16, &handles_);
    }
    void Put(char *record) { emf_append(reinterpret_cast<PU_ENHMETARECORD>(record), track_, 1); }
    EMFHANDLES *Handles() { return handles_; }
    // The end-of-file record is appended before emf_finish so the stream is closed off. Only the
    // track's used bytes are copied out, not its whole allocated buffer.
    std::vector<uint8_t> Finish() {
        Put(U_EMREOF_set(0, nullptr, track_));
        emf_finish(track_, handles_);
        std::vector<uint8_t> bytes(track_->buf, track_->buf + track_->used);
        emf_free(&track_);
        emf_htable_free(&handles_);
        return bytes;
    }

private:
    EMFTRACK *track_ = nullptr;
    EMFHANDLES *handles_ = nullptr;
};

// Works like Emf, except that the placeable header must be appended through Header before any Put.
class Wmf {
public:
    Wmf() {
        wmf_start("/dev/null", 4096, 4096, &track_);
        wmf_htable_create(16, 16, &handles_);
    }
    void Header(char *record) { wmf_header_append(reinterpret_cast<U_METARECORD *>(record), track_, 1); }
    void Put(char *record) { wmf_append(reinterpret_cast<U_METARECORD *>(record), track_, 1); }
    WMFHANDLES *Handles() { return handles_; }
    std::vector<uint8_t> Finish() {
        Put(U_WMREOF_set());
        wmf_finish(track_);
        std::vector<uint8_t> bytes(track_->buf, track_->buf + track_->used);
        std::free(track_->buf);
        std::free(track_);
        wmf_htable_free(&handles_);
        return bytes;
    }

private:
    WMFTRACK *track_ = nullptr;
    WMFHANDLES *handles_ = nullptr;
};

// The text goes into the record as raw bytes, so the caller must give it in the encoding that
// charset names.
std::vector<uint8_t> MakeWmf(const char *face, uint8_t charset, const std::string &text) {
    Wmf wmf;
    // The size is in inches at 96 units per inch: 200 / 96 ≈ 2.083 and 100 / 96 ≈ 1.042. The
    // window origin and extent set next map one unit to one of those pixels.
    U_PAIRF *size = U_PAIRF_set(kWidth / 96.0f, kHeight / 96.0f);
    wmf.Header(U_WMRHEADER_set(size, 96));
    std::free(size);
    wmf.Put(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
    wmf.Put(U_WMRSETWINDOWEXT_set(point16_set(kWidth, kHeight)));
    wmf.Put(U_WMRSETBKMODE_set(U_TRANSPARENT));
    // Each create record stores its handle-table index in the variable passed by address, and the
    // select record after it names the object by that index. Each select therefore has to follow
    // its create.
    uint32_t pen = 0, frame = 0, brush = 0, font = 0;
    wmf.Put(wcreatepenindirect_set(&pen, wmf.Handles(), U_PEN_set(U_PS_SOLID, 3, colorref3_set(255, 0, 0))));
    wmf.Put(wselectobject_set(pen, wmf.Handles()));
    wmf.Put(U_WMRMOVETO_set(point16_set(10, 10)));
    wmf.Put(U_WMRLINETO_set(point16_set(190, 10)));
    wmf.Put(wcreatepenindirect_set(&frame, wmf.Handles(), U_PEN_set(U_PS_SOLID, 1, colorref3_set(0, 0, 0))));
    wmf.Put(wselectobject_set(frame, wmf.Handles()));
    wmf.Put(wcreatebrushindirect_set(&brush, wmf.Handles(),
                                     U_WLOGBRUSH_set(U_BS_SOLID, colorref3_set(0, 0, 255), 0)));
    wmf.Put(wselectobject_set(brush, wmf.Handles()));
    wmf.Put(U_WMRRECTANGLE_set(U_RECT16_set(point16_set(10, 20), point16_set(90, 60))));
    // A negative height asks for a character height of 24 units, without internal leading, by the
    // usual GDI rule.
    U_FONT *logFont =
        U_FONT_set(kFontHeight, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, charset, U_OUT_DEFAULT_PRECIS,
                   U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, const_cast<char *>(face));
    wmf.Put(wcreatefontindirect_set(&font, wmf.Handles(), logFont));
    std::free(logFont);
    wmf.Put(wselectobject_set(font, wmf.Handles()));
    wmf.Put(U_WMRSETTEXTCOLOR_set(colorref3_set(0, 128, 0)));
    wmf.Put(U_WMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    // The length counts bytes, so the two-character CJK text, at two bytes a character, gives 4.
    const int16_t length = static_cast<int16_t>(text.size());
    int16_t *dx = dx16_set(kFontHeight, U_FW_NORMAL, static_cast<uint32_t>(length));
    wmf.Put(U_WMREXTTEXTOUT_set(point16_set(100, 20), length, 0, text.c_str(), dx,
                                U_RECT16_set(point16_set(0, 0), point16_set(0, 0))));
    std::free(dx);
    PU_BITMAPINFO info = SampleBitmapInfo();
    wmf.Put(U_WMRSTRETCHDIB_set(point16_set(150, 60), point16_set(40, 30), point16_set(0, 0),
                                point16_set(2, 2), U_DIB_RGB_COLORS, U_SRCCOPY, info, sizeof kBitmapBits,
                                kBitmapBits));
    std::free(info);
    return wmf.Finish();
}

}  // namespace

std::vector<uint8_t> SampleEmf() {
    Emf emf;
    // A reference device of 96 pixels per inch: 960 pixels on 254 millimetres.
    const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(kWidth - 1, kHeight - 1));
    // The frame is in hundredths of a millimetre, and integer division truncates: 200 * 2540 / 96
    // = 5291 and 100 * 2540 / 96 = 2645. The bounds are inclusive, ending at 199 and 99.
    const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set(kWidth * 2540 / 96, kHeight * 2540 / 96));
    emf.Put(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(960, 960), sizel_set(254, 254), 0));
    emf.Put(U_EMRSETMAPMODE_set(U_MM_TEXT));
    emf.Put(U_EMRSETBKMODE_set(U_TRANSPARENT));
    uint32_t pen = 0, frameInk = 0, brush = 0, font = 0;
    emf.Put(createpen_set(&pen, emf.Handles(),
                          logpen_set(U_PS_SOLID, point32_set(3, 3), colorref3_set(255, 0, 0))));
    emf.Put(selectobject_set(pen, emf.Handles()));
    emf.Put(U_EMRMOVETOEX_set(point32_set(10, 10)));
    emf.Put(U_EMRLINETO_set(point32_set(190, 10)));
    emf.Put(createpen_set(&frameInk, emf.Handles(),
                          logpen_set(U_PS_SOLID, point32_set(1, 1), colorref3_set(0, 0, 0))));
    emf.Put(selectobject_set(frameInk, emf.Handles()));
    emf.Put(createbrushindirect_set(&brush, emf.Handles(),
                                    logbrush_set(U_BS_SOLID, colorref3_set(0, 0, 255), 0)));
    emf.Put(selectobject_set(brush, emf.Handles()));
    emf.Put(U_EMRRECTANGLE_set(rectl_set(point32_set(10, 20), point32_set(90, 60))));
    // The face is allocated UTF-16 and is freed once logfont_set has filled the by-value logFont.
    uint16_t *face = U_Utf8ToUtf16le("Arial", 0, nullptr);
    U_LOGFONT logFont =
        logfont_set(kFontHeight, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS,
                    U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, face);
    std::free(face);
    emf.Put(
        extcreatefontindirectw_set(&font, emf.Handles(), reinterpret_cast<const char *>(&logFont), nullptr));
    emf.Put(selectobject_set(font, emf.Handles()));
    emf.Put(U_EMRSETTEXTCOLOR_set(colorref3_set(0, 128, 0)));
    emf.Put(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    size_t length = 0;
    // length receives the count of UTF-16 units, which is 4 for "HHHH". It serves as both the
    // character count and the size of the advance array.
    uint16_t *text = U_Utf8ToUtf16le("HHHH", 0, &length);
    uint32_t *dx = dx_set(kFontHeight, U_FW_NORMAL, static_cast<uint32_t>(length));
    char *emrText =
        emrtext_set(point32_set(100, 20), static_cast<U_NUM_STR>(length), 2, text, U_ETO_NONE, U_RCL_DEF, dx);
    emf.Put(
        U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(emrText)));
    std::free(emrText);
    std::free(dx);
    std::free(text);
    PU_BITMAPINFO info = SampleBitmapInfo();
    // The whole 2 x 2 source is stretched over 40 x 30 at (150, 60), so each source pixel covers
    // 20 x 15 pixels.
    emf.Put(U_EMRSTRETCHDIBITS_set(U_RCL_DEF, point32_set(150, 60), point32_set(40, 30), point32_set(0, 0),
                                   point32_set(2, 2), U_DIB_RGB_COLORS, U_SRCCOPY, info, sizeof kBitmapBits,
                                   const_cast<char *>(kBitmapBits)));
    std::free(info);
    return emf.Finish();
}

std::vector<uint8_t> SampleWmf() {
    return MakeWmf("Arial", U_ANSI_CHARSET, "HHHH");
}

std::vector<uint8_t> SampleWmfCjk() {
    // "宋体" and "中文" in CP936.
    return MakeWmf("\xCB\xCE\xCC\xE5", 134, "\xD6\xD0\xCE\xC4");
}

// The area is first clipped to the image, so a rectangle partly outside counts only the pixels
// that exist. For pure red, a pixel of (200, 30, 10) counts, since every channel is within 60, but
// (180, 0, 0) does not, since 75 exceeds 60.
int CountNear(const QImage &image, const QRect &area, QRgb colour) {
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (std::abs(qRed(pixel) - qRed(colour)) <= 60 &&
                std::abs(qGreen(pixel) - qGreen(colour)) <= 60 &&
                std::abs(qBlue(pixel) - qBlue(colour)) <= 60)
                ++count;
        }
    }
    return count;
}

}  // namespace vltest
