#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/imaging/emf_player.h"

// Enhanced metafiles written record by record for the player's tests, and their drawing onto a
// small white image. The header's reference device is 96 pixels per inch and its frame covers
// exactly the image, so a device unit is a pixel of the image unless a test maps otherwise.
namespace vltest {

// One record: its type, then fields appended in order; the size is filled in when it is put
// into a metafile (padded to a multiple of 4).
class TEmfRecord {
public:
    explicit TEmfRecord(uint32_t type) { U32(type).U32(0); }
    TEmfRecord &U8(uint8_t v) { return Raw(&v, 1); }
    TEmfRecord &U16(uint16_t v) { return Raw(&v, 2); }
    TEmfRecord &I16(int16_t v) { return Raw(&v, 2); }
    TEmfRecord &U32(uint32_t v) { return Raw(&v, 4); }
    TEmfRecord &I32(int32_t v) { return Raw(&v, 4); }
    TEmfRecord &F32(float v) { return Raw(&v, 4); }
    TEmfRecord &Point(int32_t x, int32_t y) { return I32(x).I32(y); }
    TEmfRecord &Point16(int16_t x, int16_t y) { return I16(x).I16(y); }
    TEmfRecord &Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return I32(l).I32(t).I32(r).I32(b); }
    TEmfRecord &Utf16(const std::u16string &text) {
        for (char16_t c : text) U16(c);
        return *this;
    }
    TEmfRecord &Bytes(const std::vector<uint8_t> &bytes) { return Raw(bytes.data(), bytes.size()); }
    TEmfRecord &Raw(const void *p, std::size_t n) {
        const auto *b = static_cast<const uint8_t *>(p);
        bytes_.insert(bytes_.end(), b, b + n);
        return *this;
    }
    // The size the record gives, when a test wants it to lie.
    TEmfRecord &SizeAs(uint32_t size) {
        sizeOverride_ = size;
        sized_ = true;
        return *this;
    }
    std::vector<uint8_t> Finished() const {
        std::vector<uint8_t> bytes = bytes_;
        bytes.resize((bytes.size() + 3) / 4 * 4, 0);
        const uint32_t size = sized_ ? sizeOverride_ : static_cast<uint32_t>(bytes.size());
        std::memcpy(bytes.data() + 4, &size, 4);
        return bytes;
    }
    std::size_t Length() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
    uint32_t sizeOverride_ = 0;
    bool sized_ = false;
};

// A metafile of the records between a header and an end record; its device is sizePx pixels
// at 96 dpi and its frame covers it.
inline std::vector<uint8_t> EmfOf(const std::vector<TEmfRecord> &records, QSize sizePx = {32, 32}) {
    const int32_t mmW = 254, mmH = 254;  // 96 px per inch: 254 mm for 960 px
    TEmfRecord header(1);
    header
        .Rect(0, 0, sizePx.width() - 1, sizePx.height() - 1)                  // bounds
        .Rect(0, 0, sizePx.width() * 2540 / 96, sizePx.height() * 2540 / 96)  // frame, 0.01 mm
        .U32(0x464D4520)
        .U32(0x10000)
        .U32(0)
        .U32(0)  // signature, version, bytes, records
        .U16(64)
        .U16(0)
        .U32(0)
        .U32(0)
        .U32(0)  // handles, reserved, description, palette
        .I32(960)
        .I32(960)
        .I32(mmW)
        .I32(mmH);  // device px and mm
    std::vector<uint8_t> bytes = header.Finished();
    for (const TEmfRecord &record : records) {
        const std::vector<uint8_t> r = record.Finished();
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    TEmfRecord end(14);
    end.U32(0).U32(16).U32(20);
    const std::vector<uint8_t> e = end.Finished();
    bytes.insert(bytes.end(), e.begin(), e.end());
    const uint32_t total = static_cast<uint32_t>(bytes.size());
    const uint32_t count = static_cast<uint32_t>(records.size() + 2);
    std::memcpy(bytes.data() + 48, &total, 4);
    std::memcpy(bytes.data() + 52, &count, 4);
    return bytes;
}

// The metafile played onto a white image of imageSize, its frame stretched over the whole
// image. Raises EInvalidGraphic as the player does.
inline QImage Played(const std::vector<uint8_t> &emf, QSize imageSize = {32, 32}) {
    const rtl::emf::TRecords records(emf);
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    rtl::emf::TPlayer player(records, records.Header().FrameInDeviceUnits(), painter,
                             QRectF(QPointF(0, 0), QSizeF(imageSize)));
    player.Play();
    return image;
}

// A pixel's colour as 0xRRGGBB, for readable expectations.
inline uint32_t Rgb(const QImage &image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

}  // namespace vltest
