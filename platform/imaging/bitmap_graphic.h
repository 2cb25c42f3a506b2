#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "platform/imaging/graphic.h"

// A bitmap picture in the BMP file form. The bytes it was loaded from are written back
// unchanged; a bitmap made from pixels is written as a 24-bit BMP file.
namespace rtl {

class TBitmapGraphic : public TGraphic {
public:
    TGraphicFormat Format() const override { return TGraphicFormat::Bitmap; }
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void LoadFromStream(TStream &stream) override;
    void SaveToStream(TStream &stream) override;
    QImage ToImage() const override { return image_; }
    std::unique_ptr<TGraphic> Clone() const override;

    // A bitmap as a database's graphic field holds it: a BMP file, possibly after the 8-byte
    // graphic header (count 1, type 0x0100, size of the rest) that some databases put first.
    void LoadFromBlobBytes(const std::vector<uint8_t> &bytes);
    // Takes the pixels; the bitmap is written as a new BMP file from now on.
    void Assign(const QImage &image);

private:
    void LoadFromBytes(std::vector<uint8_t> bytes);

    QImage image_;
    std::vector<uint8_t> data_;
};

}  // namespace rtl
