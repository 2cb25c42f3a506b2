#pragma once

#include <cstdint>
#include <vector>

#include "platform/imaging/graphic.h"

// A Windows metafile: an enhanced metafile (EMF) or a placeable old-style metafile (WMF). There
// is no metafile player on this platform, so the records are never interpreted: the bytes
// travel unchanged through every load and save, the size comes from the file's header, and
// drawing shows a framed placeholder of that size.
namespace rtl {

class TMetafileGraphic : public TGraphic {
public:
    TGraphicFormat Format() const override { return TGraphicFormat::Metafile; }
    int Width() const override { return widthPx_; }
    int Height() const override { return heightPx_; }
    void LoadFromStream(TStream &stream) override;
    void SaveToStream(TStream &stream) override;
    QImage ToImage() const override { return {}; }
    // A frame with both diagonals in grey, inside target.
    void Draw(TCanvas &canvas, const TRect &target) const override;
    std::unique_ptr<TGraphic> Clone() const override;

    // True for an enhanced metafile.
    bool Enhanced() const { return enhanced_; }
    // The picture's size in hundredths of a millimetre.
    int MMWidth() const { return mmWidth_; }
    int MMHeight() const { return mmHeight_; }
    const std::vector<uint8_t> &Data() const { return data_; }

private:
    void Reset();

    std::vector<uint8_t> data_;
    bool enhanced_ = false;
    int mmWidth_ = 0;
    int mmHeight_ = 0;
    int widthPx_ = 0;
    int heightPx_ = 0;
};

}  // namespace rtl
