/*
 * TBitmap keeps a QImage and a TPainterCanvas that draws on it. The canvas's painting is ended
 * before the image is replaced or handed out, so every read sees the drawing so far.
 */
#include "platform/graphics/bitmap.h"

#include <QPainter>

namespace rtl {

namespace {

// 96 dots per inch divided by 0.0254 metres per inch is 3779.5, rounded.
constexpr int kDotsPerMeterAt96Dpi = 3780;

QImage WhiteImage(int widthPx, int heightPx) {
    // Negative sizes clamp to 0, which gives a null image.
    QImage image(std::max(0, widthPx), std::max(0, heightPx), QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
    image.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
    image.fill(Qt::white);
    return image;
}

}  // namespace

TBitmap::TBitmap() : TBitmap(0, 0) {}

TBitmap::TBitmap(int widthPx, int heightPx)
    : image_(WhiteImage(widthPx, heightPx)), canvas_(std::make_unique<TPainterCanvas>(image_)) {}

TBitmap::~TBitmap() {
    canvas_.reset();
}

void TBitmap::SetSize(int widthPx, int heightPx) {
    // An unchanged size keeps the canvas painting and copies nothing.
    if (widthPx == Width() && heightPx == Height()) return;
    // The canvas still paints on image_, so its painting ends before image_ is read and replaced.
    canvas_->EndPainting();
    QImage resized = WhiteImage(widthPx, heightPx);
    // A null image cannot take a painter, so a bitmap grown from or shrunk to zero size stays
    // white.
    if (!image_.isNull() && !resized.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, image_);
    }
    image_ = resized;
}

TCanvas &TBitmap::Canvas() {
    return *canvas_;
}

const QImage &TBitmap::Image() {
    canvas_->EndPainting();
    return image_;
}

void TBitmap::Assign(const QImage &image) {
    canvas_->EndPainting();
    // Transparent parts become white, the colour of a new bitmap.
    image_ = WhiteImage(image.width(), image.height());
    if (!image.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, image);
    }
}

TColor TBitmap::Pixel(int x, int y) {
    const QImage &image = Image();
    // Coordinates outside the picture give black rather than failing.
    if (!image.valid(x, y)) return clBlack;
    return QColorToColor(image.pixelColor(x, y));
}

}  // namespace rtl
