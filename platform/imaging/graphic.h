#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/stream.h"

namespace rtl {
class TCanvas;
}

// Graphics as the runtime library's picture classes know them: a bitmap, a JPEG image, an
// icon or a metafile, each read from and written to its standard file form. Pictures come
// out of templates and databases that other programs wrote, so every reader checks sizes
// against the bytes it was given and raises EInvalidGraphic (or EJPEGError) instead of
// reading past them.
namespace rtl {

// Data that is not a picture of the expected kind, or a picture that cannot be made.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

enum class TGraphicFormat : uint8_t { Bitmap, Metafile, Icon, JPEG };

// Pictures larger than 100 megapixels (more than an A3 page scanned at 600 dpi) are refused
// rather than allocated: a damaged header can claim any size, and four bytes a pixel of it
// would exhaust the memory.
inline constexpr int64_t kMaxGraphicPixels = 100'000'000;
// Raises EInvalidGraphic naming what when width x height is negative or above the limit.
void CheckGraphicSize(int64_t widthPx, int64_t heightPx, const char *what);

class TGraphic {
public:
    TGraphic() = default;
    virtual ~TGraphic() = default;
    TGraphic(const TGraphic &) = delete;
    TGraphic &operator=(const TGraphic &) = delete;

    virtual TGraphicFormat Format() const = 0;
    // True when there is nothing to draw: no data, or a width or height of 0.
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    // The natural size in pixels at 96 dpi.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Reads the graphic's file form from the stream's position to its end. No bytes give
    // an empty graphic. On an error the graphic is left empty and the error raised.
    virtual void LoadFromStream(TStream &stream) = 0;
    // Writes the file form at the stream's position; an empty graphic writes nothing.
    virtual void SaveToStream(TStream &stream) = 0;
    void LoadFromFile(const std::string &fileName);
    void SaveToFile(const std::string &fileName);

    // The picture as pixels (null for an empty graphic or one that has none, a metafile).
    virtual QImage ToImage() const = 0;
    // Draws the graphic stretched into target (device pixels, right and bottom exclusive).
    virtual void Draw(TCanvas &canvas, const TRect &target) const;

    virtual std::unique_ptr<TGraphic> Clone() const = 0;
};

// A new empty graphic of the format.
std::unique_ptr<TGraphic> NewGraphic(TGraphicFormat format);

// The bytes from the stream's position to its end.
std::vector<uint8_t> ReadRemainingBytes(TStream &stream);

}  // namespace rtl
