#pragma once

#include <cstdint>
#include <optional>

#include "engine/view/view.h"
#include "platform/imaging/picture.h"

// TvlPictureView: the picture object. It holds one graphic (bitmap, JPEG image, icon or
// metafile), draws it stretched, stretched with its aspect ratio kept, centred or at its
// natural size, takes it from a blob field or from a file a script names, and carries the
// graphic's own file data inside template and prepared-page streams.
namespace vl {

// ViewFlags of a picture (with flStretched).
inline constexpr uint16_t flPictureCenter = 0x2;
inline constexpr uint16_t flPictureKeepAspect = 0x4;

// BlobType: the kind of graphic a bound blob field holds.
inline constexpr uint8_t btBMP = 0;
inline constexpr uint8_t btJPG = 1;
inline constexpr uint8_t btICO = 2;
inline constexpr uint8_t btWMF = 3;

// GraphicKind: the byte that names the kind of graphic in a stream. (Its order differs from
// BlobType's.)
inline constexpr uint8_t gkNone = 0;
inline constexpr uint8_t gkBitmap = 1;
inline constexpr uint8_t gkMetafile = 2;
inline constexpr uint8_t gkIcon = 3;
inline constexpr uint8_t gkJPEG = 4;

// The graphic format a kind byte or a BlobType names; none for 0 and unknown values.
std::optional<rtl::TGraphicFormat> GraphicFormatOfKind(uint8_t graphicKind);
std::optional<rtl::TGraphicFormat> GraphicFormatOfBlobType(uint8_t blobType);
// The kind byte of a graphic; gkNone for none.
uint8_t GraphicKindOf(const rtl::TGraphic *graphic);

// Where a picture of pw x ph pixels goes in drawRect (device pixels) for the picture flags;
// dx and dy are the object's scaled width and height, zoomX and zoomY the drawing scale.
rtl::TRect PictureTargetRect(const rtl::TRect &drawRect, int pw, int ph, uint16_t flags, int dx, int dy,
                             double zoomX, double zoomY);

class TvlPictureView : public TvlView {
public:
    TvlPictureView();
    ~TvlPictureView() override;

    std::string ClassName() const override { return "TvlPictureView"; }

    void FillPropList() override;
    void SetProperty(const std::string &name, const rtl::Variant &value) override;
    rtl::Variant GetProperty(const std::string &name) override;
    rtl::Variant CallMethod(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                            const rtl::Variant &p3) override;
    // The graphic of the BlobType kind from the field; a null field clears the picture.
    void GetBlob(rtl::TField *field) override;
    void Draw(rtl::TCanvas &canvas) override;
    // The object record, then the graphic kind, BlobType, the end position and the graphic's
    // file data. The reader raises EReadError for an end position outside the stream, and
    // the graphic's error (with the object's name) for data that does not decode; in both
    // cases the picture is left empty.
    void LoadFromStream(rtl::TStream &stream) override;
    void SaveToStream(rtl::TStream &stream) override;
    // "Center picture" and "Keep aspect ratio" after the base items.
    void AddMenuItems(TvlMenuItems &items, const TvlViewList &selection) override;
    void OpenEditor() override;

    // Loads the picture from a file by its extension; an empty name or a missing file clears
    // it. Errors of a file that exists but does not load reach the caller.
    void LoadPictureFromFile(const std::string &fileName);

    rtl::TPicture Picture;
    uint8_t BlobType = btBMP;

private:
    // The picture object's own rows, after the view's.
    static const TvlPropertyTable<TvlPictureView> &PropertyRows();
    void DrawPlaceholder(const TvlDeviceBox &box);
    void DrawGraphic(const rtl::TRect &target);

    int32_t pictureRef_ = 0;  // the handle scripts see as "PICTURE"
};

}  // namespace vl
