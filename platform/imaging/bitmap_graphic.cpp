/*
 * Keeps a bitmap as decoded pixels plus the bytes it came from. Loading keeps the bytes and
 * decodes them with the BMP codec. Saving writes the kept bytes back unchanged. A bitmap given
 * only pixels is encoded as a new BMP file the first time it is saved. A blob's optional 8-byte
 * header is stripped before loading.
 */
#include "platform/imaging/bitmap_graphic.h"

#include "platform/imaging/bmp_codec.h"

namespace rtl {

namespace {

constexpr std::size_t kGraphicHeaderSize = 8;
constexpr uint16_t kGraphicHeaderCount = 1;
constexpr uint16_t kGraphicHeaderType = 0x0100;

bool HasGraphicHeader(const std::vector<uint8_t> &bytes) {
    if (bytes.size() < kGraphicHeaderSize) return false;
    const uint16_t count = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    const uint16_t type = static_cast<uint16_t>(bytes[2] | (bytes[3] << 8));
    const uint32_t size = uint32_t(bytes[4]) | (uint32_t(bytes[5]) << 8) | (uint32_t(bytes[6]) << 16) |
                          (uint32_t(bytes[7]) << 24);
    // The size field must count exactly the bytes after the header: a 1000-byte blob needs 992, or
    // the whole blob is read as a bare BMP file.
    return count == kGraphicHeaderCount && type == kGraphicHeaderType &&
           size == bytes.size() - kGraphicHeaderSize;
}

}  // namespace

void TBitmapGraphic::LoadFromBytes(std::vector<uint8_t> bytes) {
    // Both members are cleared before decoding, so a decode that throws leaves an empty bitmap,
    // not old pixels beside new bytes.
    image_ = QImage();
    data_.clear();
    if (bytes.empty()) return;
    image_ = DecodeBmpFile(bytes.data(), bytes.size());
    data_ = std::move(bytes);
}

void TBitmapGraphic::LoadFromStream(TStream &stream) {
    LoadFromBytes(ReadRemainingBytes(stream));
}

void TBitmapGraphic::LoadFromBlobBytes(const std::vector<uint8_t> &bytes) {
    if (HasGraphicHeader(bytes))
        LoadFromBytes(std::vector<uint8_t>(bytes.begin() + kGraphicHeaderSize, bytes.end()));
    else
        LoadFromBytes(bytes);
}

void TBitmapGraphic::SaveToStream(TStream &stream) {
    // The encoded bytes are cached in data_, so later saves write the same file without encoding
    // again.
    if (data_.empty() && !image_.isNull()) data_ = EncodeBmpFile(image_);
    if (!data_.empty()) stream.WriteBuffer(data_.data(), data_.size());
}

void TBitmapGraphic::Assign(const QImage &image) {
    image_ = image;
    data_.clear();
}

std::unique_ptr<TGraphic> TBitmapGraphic::Clone() const {
    auto copy = std::make_unique<TBitmapGraphic>();
    copy->image_ = image_;
    copy->data_ = data_;
    return copy;
}

}  // namespace rtl
