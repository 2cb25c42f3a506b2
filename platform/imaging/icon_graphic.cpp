/*
 * Decodes an ICO directory, picks one image from it and keeps both the decoded pixels and the raw
 * file bytes. DecodeIcoFile checks the six-byte header and walks the sixteen-byte entries. It
 * skips any entry whose data range falls outside the buffer, ranks the rest with Better, then
 * hands the chosen image to Qt's PNG reader or to DecodeDib. LoadFromStream keeps the bytes only
 * after decoding succeeds, and SaveToStream writes them back unchanged.
 */
#include "platform/imaging/icon_graphic.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/imaging/bmp_codec.h"

namespace rtl {

namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr int kPreferredSizePx = 32;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Little-endian reads, as the ICO form stores them: bytes 0x34 0x12 give 0x1234.
uint16_t U16(const uint8_t *p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t *p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

[[noreturn]] void Fail(const std::string &message) {
    throw EInvalidGraphic("Icon: " + message);
}

struct Entry {
    int WidthPx = 0;
    int HeightPx = 0;
    int BitCount = 0;
    uint32_t Size = 0;
    uint32_t Offset = 0;
};

// Distance from the preferred size, then more colours first.
bool Better(const Entry &a, const Entry &b) {
    // Sum of both axis distances: 48 x 48 and 16 x 16 both score 32 and so fall to the bit count,
    // while 32 x 32 scores 0 and wins.
    const int da = std::abs(a.WidthPx - kPreferredSizePx) + std::abs(a.HeightPx - kPreferredSizePx);
    const int db = std::abs(b.WidthPx - kPreferredSizePx) + std::abs(b.HeightPx - kPreferredSizePx);
    if (da != db) return da < db;
    return a.BitCount > b.BitCount;
}

}  // namespace

QImage DecodeIcoFile(const uint8_t *data, std::size_t size) {
    // The first word must be 0, and the type word 1 or 2 (icon or cursor).
    if (size < kDirectorySize || U16(data) != 0 || (U16(data + 2) != 1 && U16(data + 2) != 2))
        Fail("not an icon file");
    const int count = U16(data + 4);
    if (count == 0) Fail("the file holds no image");
    if (kDirectorySize + std::size_t(count) * kEntrySize > size) Fail("the image directory is cut short");
    Entry best;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const uint8_t *e = data + kDirectorySize + std::size_t(i) * kEntrySize;
        Entry entry;
        // A byte of 0 stands for 256 in the ICO form, which puts such an entry 448 from the
        // preferred size.
        entry.WidthPx = e[0] == 0 ? 256 : e[0];
        entry.HeightPx = e[1] == 0 ? 256 : e[1];
        entry.BitCount = U16(e + 6);
        entry.Size = U32(e + 8);
        entry.Offset = U32(e + 12);
        // Offset is tested against size before size - Offset is taken, so the unsigned subtraction
        // cannot wrap.
        if (std::size_t(entry.Offset) > size || size - entry.Offset < entry.Size || entry.Size == 0) continue;
        // The first usable entry is taken as is; later ones replace it only when Better ranks them
        // higher.
        if (!found || Better(entry, best)) best = entry;
        found = true;
    }
    if (!found) Fail("every image lies outside the file");
    const uint8_t *image = data + best.Offset;
    if (best.Size >= sizeof kPngSignature && std::memcmp(image, kPngSignature, sizeof kPngSignature) == 0) {
        // The size in the PNG header is checked before any pixel is decoded.
        QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(image), best.Size);
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "PNG");
        const QSize claimed = reader.size();
        if (!claimed.isValid()) Fail("the PNG image cannot be read");
        CheckGraphicSize(claimed.width(), claimed.height(), "Icon");
        const QImage png = reader.read();
        if (png.isNull()) Fail("the PNG image cannot be read");
        return png.convertToFormat(QImage::Format_ARGB32);
    }
    return DecodeDib(image, best.Size, 0, true);
}

void TIconGraphic::LoadFromStream(TStream &stream) {
    // Both members are cleared first and data_ is set only after decoding returns, so a failed
    // load leaves the graphic empty.
    image_ = QImage();
    data_.clear();
    std::vector<uint8_t> bytes = ReadRemainingBytes(stream);
    if (bytes.empty()) return;
    image_ = DecodeIcoFile(bytes.data(), bytes.size());
    data_ = std::move(bytes);
}

void TIconGraphic::SaveToStream(TStream &stream) {
    if (!data_.empty()) stream.WriteBuffer(data_.data(), data_.size());
}

std::unique_ptr<TGraphic> TIconGraphic::Clone() const {
    auto copy = std::make_unique<TIconGraphic>();
    copy->image_ = image_;
    copy->data_ = data_;
    return copy;
}

}  // namespace rtl
