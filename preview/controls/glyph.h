#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <memory>
#include <vector>

class QPainter;

// Glyphs of the speed buttons: one bitmap holds up to four images side by side (up,
// disabled, down, exclusive); the images of each state are built once from it and shared
// among all buttons through a cache of image lists, one list per image size.
namespace vl {

// Paint states of a speed button, also the indexes of its state images.
enum class ButtonState { Up = 0, Disabled = 1, Down = 2, Exclusive = 3, Grayed = 4 };
constexpr int kButtonStateCount = 5;

enum class ButtonLayout { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };

// The system colours a glyph is built with.
struct GlyphColors {
    QRgb face = qRgb(192, 192, 192);
    QRgb highlight = qRgb(255, 255, 255);
    QRgb shadow = qRgb(128, 128, 128);
    // From the application palette (button, light and dark roles).
    static GlyphColors FromPalette();
};

// Number of images in a glyph bitmap of that size: width / height when the width is a
// whole multiple of the height, 1 when that ratio is 5 or more; otherwise (and for an
// empty bitmap) the previous count stays.
int GlyphCountFor(int widthPx, int heightPx, int previousCount);

// The gray that an inactive flat button shows for a glyph pixel. The transparent colour and
// the button face colour stay as they are, so the background of the image stays clear.
QRgb GrayColor(QRgb color, QRgb transparentColor, QRgb faceColor);

struct GlyphLayoutResult {
    QPoint glyphPos;
    QRect textRect;
};

// Places glyph and caption in the client rectangle. margin -1 centres the pair; spacing -1
// centres the caption in the room left after the glyph.
GlyphLayoutResult CalcGlyphLayout(const QRect &client, QSize glyphSizePx, QSize textSizePx,
                                  ButtonLayout layout, int margin, int spacing);

// Images of one size in numbered slots; a freed slot is taken again by the next image.
class TGlyphList {
public:
    TGlyphList(int widthPx, int heightPx) : size_(widthPx, heightPx) {}

    QSize ImageSize() const { return size_; }
    // Adds the image with every pixel of maskColor made transparent; returns its slot.
    int AddMasked(const QImage &image, QRgb maskColor);
    void Delete(int index);
    const QImage &Image(int index) const { return images_.at(static_cast<std::size_t>(index)); }
    int Count() const { return count_; }

private:
    QSize size_;
    std::vector<QImage> images_;
    std::vector<bool> used_;
    int count_ = 0;
};

// The image lists shared by all buttons; a list exists while one of its slots is used.
class TGlyphCache {
public:
    TGlyphList *GetList(int widthPx, int heightPx);
    void ReturnList(TGlyphList *list);
    int ListCount() const { return static_cast<int>(lists_.size()); }

    // The one cache of the program (nullptr while no glyph object lives).
    static TGlyphCache *Shared();

private:
    std::vector<std::unique_ptr<TGlyphList>> lists_;
};

class TButtonGlyph {
public:
    TButtonGlyph();
    ~TButtonGlyph();
    TButtonGlyph(const TButtonGlyph &) = delete;
    TButtonGlyph &operator=(const TButtonGlyph &) = delete;

    // Takes a copy of the bitmap; its bottom-left pixel is the transparent colour, and its
    // proportions may set the number of images (GlyphCountFor).
    void SetGlyph(const QImage &bitmap);
    const QImage &Glyph() const { return source_; }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count);
    QRgb TransparentColor() const { return transparentColor_; }
    void SetColors(const GlyphColors &colors);
    const GlyphColors &Colors() const { return colors_; }
    QSize ImageSize() const;

    // Slot of the state's image in the shared list, built on first use; -1 without an image.
    int CreateStateImage(ButtonState state);
    // The state's image (transparent pixels with alpha 0); a null image without a glyph.
    QImage StateImage(ButtonState state);
    void ReleaseStates();

    void DrawGlyph(QPainter &painter, QPoint pos, ButtonState state, bool transparent);
    void DrawCaption(QPainter &painter, const QString &text, ButtonState state, const QRect &rect);
    // Lays out, draws glyph and caption; returns the caption's rectangle.
    QRect Draw(QPainter &painter, const QRect &client, const QString &caption, ButtonLayout layout,
               int margin, int spacing, ButtonState state, bool transparent);

private:
    QImage BuildStateImage(ButtonState state, QRgb *maskColor) const;

    QImage source_;
    TGlyphList *list_ = nullptr;
    int indexes_[kButtonStateCount] = {-1, -1, -1, -1, -1};
    QRgb transparentColor_ = qRgb(128, 128, 0);
    int numGlyphs_ = 1;
    GlyphColors colors_;
};

}  // namespace vl
