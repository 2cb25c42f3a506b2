/*
 * Holds a JPEG both as its compressed bytes and as the pixels decoded from them. Loading reads the
 * bytes and decodes them. Saving writes the kept bytes unchanged, and compresses the pixels only
 * when no bytes are kept, as after Assign.
 */
#include "platform/imaging/jpeg_image.h"

#include <algorithm>

namespace rtl {

void TJPEGImage::Decode() {
    // Cleared first, so a decode that throws leaves no stale pixels behind.
    image_ = QImage();
    if (data_.empty()) return;
    TMemoryStream stream(data_);
    TJpegDecodeOptions options;
    options.Grayscale = grayscale_;
    image_ = DecodeJpeg(stream, options);
}

void TJPEGImage::LoadFromStream(TStream &stream) {
    image_ = QImage();
    data_ = ReadRemainingBytes(stream);
    try {
        Decode();
    } catch (...) {
        // Bytes that do not decode are dropped too, so the picture is empty when the error goes on
        // to the caller.
        data_.clear();
        throw;
    }
}

void TJPEGImage::SaveToStream(TStream &stream) {
    if (data_.empty() && !image_.isNull()) Compress();
    if (!data_.empty()) stream.WriteBuffer(data_.data(), data_.size());
}

void TJPEGImage::Assign(const QImage &image) {
    image_ = image;
    data_.clear();
}

void TJPEGImage::Compress() {
    TMemoryStream stream;
    TJpegEncodeOptions options;
    options.Quality = quality_;
    options.Progressive = progressive_;
    options.Grayscale = grayscale_;
    EncodeJpeg(image_, stream, options);
    data_ = std::move(stream.Bytes());
}

void TJPEGImage::SetCompressionQuality(int quality) {
    // Out-of-range values are pulled in: 0 gives 1 and 150 gives 100.
    quality_ = std::clamp(quality, 1, 100);
}

void TJPEGImage::SetGrayscale(bool grayscale) {
    if (grayscale == grayscale_) return;
    grayscale_ = grayscale;
    if (!data_.empty()) Decode();
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
    auto copy = std::make_unique<TJPEGImage>();
    copy->image_ = image_;
    copy->data_ = data_;
    copy->quality_ = quality_;
    copy->progressive_ = progressive_;
    copy->grayscale_ = grayscale_;
    return copy;
}

}  // namespace rtl
