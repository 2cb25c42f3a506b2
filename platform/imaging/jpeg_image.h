#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "platform/imaging/graphic.h"
#include "platform/imaging/jpeg_codec.h"

// A JPEG picture. It keeps the compressed bytes it was loaded from and writes exactly those
// back, so a JPEG image passes through templates and prepared pages without losing quality
// to a second compression. A picture made from pixels is compressed when it is first saved,
// with CompressionQuality, ProgressiveEncoding and Grayscale.
namespace rtl {

class TJPEGImage : public TGraphic {
public:
    TGraphicFormat Format() const override { return TGraphicFormat::JPEG; }
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    // Takes the bytes to the stream's end and decodes them; EJPEGError for data that does not
    // decode (the image is then empty).
    void LoadFromStream(TStream &stream) override;
    void SaveToStream(TStream &stream) override;
    QImage ToImage() const override { return image_; }
    std::unique_ptr<TGraphic> Clone() const override;

    // Takes the pixels; the compressed bytes are made again on the next save.
    void Assign(const QImage &image);
    // Compresses the pixels now with the current settings.
    void Compress();
    // The compressed bytes (empty until loaded or compressed).
    const std::vector<uint8_t> &Data() const { return data_; }

    int CompressionQuality() const { return quality_; }
    void SetCompressionQuality(int quality);
    bool ProgressiveEncoding() const { return progressive_; }
    void SetProgressiveEncoding(bool progressive) { progressive_ = progressive; }
    // Decode (and compress) in grey; changing it decodes the kept bytes again.
    bool Grayscale() const { return grayscale_; }
    void SetGrayscale(bool grayscale);

private:
    void Decode();

    QImage image_;
    std::vector<uint8_t> data_;
    int quality_ = 90;
    bool progressive_ = false;
    bool grayscale_ = false;
};

}  // namespace rtl
