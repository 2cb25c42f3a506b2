#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "platform/imaging/graphic.h"

// An icon in the ICO file form. A file may hold several images; the one nearest to 32 x 32
// pixels (the desktop's icon size) is drawn, the one with more colours among equals. The
// bytes are written back unchanged, so every image of the file is kept.
namespace rtl {

class TIconGraphic : public TGraphic {
public:
    TGraphicFormat Format() const override { return TGraphicFormat::Icon; }
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void LoadFromStream(TStream &stream) override;
    void SaveToStream(TStream &stream) override;
    QImage ToImage() const override { return image_; }
    std::unique_ptr<TGraphic> Clone() const override;

private:
    QImage image_;
    std::vector<uint8_t> data_;
};

// The chosen image of an ICO file; EInvalidGraphic for data that is not one.
QImage DecodeIcoFile(const uint8_t *data, std::size_t size);

}  // namespace rtl
