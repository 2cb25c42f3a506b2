#pragma once

#include <QImage>
#include <memory>

#include "platform/graphics/painter_canvas.h"

// An off-screen picture with a canvas, like the runtime library's bitmap: the engine's
// measuring and pattern bitmaps, pictures drawn off screen. A new bitmap is white.
namespace rtl {

class TBitmap {
public:
    TBitmap();
    TBitmap(int widthPx, int heightPx);
    ~TBitmap();
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // Keeps the picture at the top left; new area is white.
    void SetSize(int widthPx, int heightPx);
    void SetWidth(int widthPx) { SetSize(widthPx, Height()); }
    void SetHeight(int heightPx) { SetSize(Width(), heightPx); }

    TCanvas &Canvas();
    // The picture as drawn so far (ends the canvas's painting, which restarts on next use).
    const QImage &Image();
    void Assign(const QImage &image);
    TColor Pixel(int x, int y);

private:
    QImage image_;
    std::unique_ptr<TPainterCanvas> canvas_;
};

}  // namespace rtl
