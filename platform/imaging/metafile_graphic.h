#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/imaging/graphic.h"

// A Windows metafile: an enhanced metafile (EMF) or a placeable old-style metafile (WMF). The
// bytes travel unchanged through every load and save, and the size comes from the file's
// header. Drawing goes through TMetafileDrawing (made on the first draw); a metafile it cannot
// take is drawn as a framed placeholder of its size.
namespace rtl {

class TMetafileDrawing;

class TMetafileGraphic : public TGraphic {
public:
    TGraphicFormat Format() const override { return TGraphicFormat::Metafile; }
    int Width() const override { return widthPx_; }
    int Height() const override { return heightPx_; }
    void LoadFromStream(TStream &stream) override;
    void SaveToStream(TStream &stream) override;
    // The picture at its natural size on white (null when it cannot be drawn).
    QImage ToImage() const override;
    // The picture stretched into target and clipped to it; a frame with both diagonals in
    // grey when it cannot be drawn.
    void Draw(TCanvas &canvas, const TRect &target) const override;
    std::unique_ptr<TGraphic> Clone() const override;

    // True for an enhanced metafile.
    bool Enhanced() const { return enhanced_; }
    // The picture's size in hundredths of a millimetre.
    int MMWidth() const { return mmWidth_; }
    int MMHeight() const { return mmHeight_; }
    const std::vector<uint8_t> &Data() const { return data_; }
    // Why the metafile cannot be drawn; empty when it can (or holds nothing).
    std::string DrawError() const;

private:
    void Reset();
    const TMetafileDrawing *Drawing() const;
    void DrawPlaceholder(TCanvas &canvas, const TRect &target) const;

    std::vector<uint8_t> data_;
    bool enhanced_ = false;
    int mmWidth_ = 0;
    int mmHeight_ = 0;
    int widthPx_ = 0;
    int heightPx_ = 0;
    mutable std::shared_ptr<const TMetafileDrawing> drawing_;
};

}  // namespace rtl
