/*
 * Builds and draws the state images of speed-button glyphs. A TButtonGlyph copies one source
 * bitmap and splits it into NumGlyphs columns of ImageSize. It builds each state's image on first
 * request: a plain column copy, an embossed or colour-mapped disabled image, or a grayed image.
 * The image's background colour is made alpha 0 and the result is stored in a slot of the
 * TGlyphList for that image size, held by the one TGlyphCache that glyph objects create on demand
 * and that a destructor frees once no list remains. Draw lays out glyph and caption with
 * CalcGlyphLayout and paints both.
 */
#include "preview/controls/glyph.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace vl {

namespace {

// The lightest pixel of a glyph that still counts as drawn in the embossed disabled image.
constexpr int kLightGray = 192;

// Null until a TButtonGlyph is constructed, and null again after a glyph's destructor finds no
// list left; Shared hands out the raw pointer.
std::unique_ptr<TGlyphCache> g_cache;

// Creates the cache on demand. CreateStateImage calls it as well, because a living glyph may find
// the cache reset when another glyph's destructor saw no lists.
TGlyphCache &EnsureCache() {
    if (!g_cache) g_cache = std::make_unique<TGlyphCache>();
    return *g_cache;
}

// Forces alpha to 255, so palette colours and RGB32 pixels compare and paint as fully opaque.
QRgb Opaque(QRgb color) {
    return color | 0xFF000000u;
}

}  // namespace

GlyphColors GlyphColors::FromPalette() {
    const QPalette palette = QApplication::palette();
    GlyphColors colors;
    colors.face = Opaque(palette.color(QPalette::Button).rgb());
    colors.highlight = Opaque(palette.color(QPalette::Light).rgb());
    colors.shadow = Opaque(palette.color(QPalette::Dark).rgb());
    return colors;
}

// Example: 64x16 gives 4 images; 96x16 gives 6, which is 5 or more and so counts as 1; 40x16 keeps
// previousCount because 40 is no multiple of 16; width 0 gives count 0 and also keeps
// previousCount.
int GlyphCountFor(int widthPx, int heightPx, int previousCount) {
    if (heightPx <= 0 || widthPx % heightPx != 0) return previousCount;
    const int count = widthPx / heightPx;
    if (count == 0) return previousCount;
    return count >= 5 ? 1 : count;
}

// Only the RGB parts are compared, so alpha never prevents a match. The weights 77, 150 and 29 sum
// to 256, so the shift by 8 divides by 256; pure red (255,0,0) gives 77*255>>8 = 76.
QRgb GrayColor(QRgb color, QRgb transparentColor, QRgb faceColor) {
    const QRgb rgb = color & 0xFFFFFFu;
    if (rgb == (transparentColor & 0xFFFFFFu) || rgb == (faceColor & 0xFFFFFFu)) return color;
    const int gray = (77 * qRed(color) + 150 * qGreen(color) + 29 * qBlue(color)) >> 8;
    return qRgb(gray, gray, gray);
}

GlyphLayoutResult CalcGlyphLayout(const QRect &client, QSize glyphSizePx, QSize textSizePx,
                                  ButtonLayout layout, int margin, int spacing) {
    const bool horizontal = layout == ButtonLayout::GlyphLeft || layout == ButtonLayout::GlyphRight;
    QPoint glyph;
    QPoint text;
    if (horizontal) {
        // Cross-axis centring; the +1 puts an odd spare pixel before the image, e.g. client 20 and
        // glyph 15 give (5+1)/2 = 3 above and 2 below.
        glyph.setY((client.height() - glyphSizePx.height() + 1) / 2);
        text.setY((client.height() - textSizePx.height() + 1) / 2);
    } else {
        glyph.setX((client.width() - glyphSizePx.width() + 1) / 2);
        text.setX((client.width() - textSizePx.width() + 1) / 2);
    }
    // A missing glyph or caption needs no gap between the two.
    if (textSizePx.width() == 0 || glyphSizePx.width() == 0) spacing = 0;

    const int clientLength = horizontal ? client.width() : client.height();
    const int glyphLength = horizontal ? glyphSizePx.width() : glyphSizePx.height();
    const int textLength = horizontal ? textSizePx.width() : textSizePx.height();
    // Example with margin and spacing both -1, a 100-wide client, glyph 16 and text 40: margin =
    // spacing = (100-16-40)/3 = 14, so the glyph starts at 14 and the text at 14+16+14 = 44,
    // leaving 16 after it.
    if (margin == -1) {
        if (spacing == -1) {
            margin = (clientLength - glyphLength - textLength) / 3;
            spacing = margin;
        } else {
            // The pair is centred with the given spacing; the +1 puts an odd spare pixel before
            // the glyph.
            margin = (clientLength - glyphLength - spacing - textLength + 1) / 2;
        }
    } else if (spacing == -1) {
        spacing = (clientLength - margin - glyphLength - textLength) / 2;
    }

    switch (layout) {
        case ButtonLayout::GlyphLeft:
            glyph.setX(margin);
            text.setX(glyph.x() + glyphLength + spacing);
            break;
        case ButtonLayout::GlyphRight:
            // GlyphRight and GlyphBottom measure the margin from the far edge and place the
            // caption before the glyph.
            glyph.setX(client.width() - margin - glyphLength);
            text.setX(glyph.x() - spacing - textLength);
            break;
        case ButtonLayout::GlyphTop:
            glyph.setY(margin);
            text.setY(glyph.y() + glyphLength + spacing);
            break;
        case ButtonLayout::GlyphBottom:
            glyph.setY(client.height() - margin - glyphLength);
            text.setY(glyph.y() - spacing - textLength);
            break;
    }
    // Positions so far are relative to the client; adding its corner moves them into the painter's
    // coordinates.
    const QPoint origin = client.topLeft();
    return {glyph + origin, QRect(text + origin, textSizePx)};
}

// Masking compares RGB only and clears a matching pixel to 0, fully transparent. The image takes
// the lowest slot freed by Delete before both vectors grow, so they always stay the same length;
// when appending, index equals the old size, which is exactly the new slot.
int TGlyphList::AddMasked(const QImage &image, QRgb maskColor) {
    QImage masked = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = maskColor & 0xFFFFFFu;
    for (int y = 0; y < masked.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            if ((line[x] & 0xFFFFFFu) == key) line[x] = 0;
        }
    }
    const auto free = std::find(used_.begin(), used_.end(), false);
    const auto index = static_cast<std::size_t>(free - used_.begin());
    if (free == used_.end()) {
        images_.push_back(masked);
        used_.push_back(true);
    } else {
        images_[index] = masked;
        used_[index] = true;
    }
    ++count_;
    return static_cast<int>(index);
}

// An out-of-range or already freed slot is ignored, so a second Delete cannot lower count_ again.
// The slot itself stays in place, so the indexes of other images keep their meaning.
void TGlyphList::Delete(int index) {
    const auto slot = static_cast<std::size_t>(index);
    if (index < 0 || slot >= used_.size() || !used_[slot]) return;
    used_[slot] = false;
    images_[slot] = QImage();
    --count_;
}

// Searches newest first for a list of exactly this size and creates one otherwise. The returned
// pointer stays valid while the list is owned, because the vector holds unique_ptrs and growing it
// moves only the pointers.
TGlyphList *TGlyphCache::GetList(int widthPx, int heightPx) {
    for (auto it = lists_.rbegin(); it != lists_.rend(); ++it) {
        if ((*it)->ImageSize() == QSize(widthPx, heightPx)) return it->get();
    }
    lists_.push_back(std::make_unique<TGlyphList>(widthPx, heightPx));
    return lists_.back().get();
}

// Only an empty list is destroyed; a list that still holds another glyph's slots stays, so every
// glyph may return its list whenever it frees its own slots.
void TGlyphCache::ReturnList(TGlyphList *list) {
    if (list == nullptr || list->Count() != 0) return;
    std::erase_if(lists_, [list](const auto &owned) { return owned.get() == list; });
}

TGlyphCache *TGlyphCache::Shared() {
    return g_cache.get();
}

TButtonGlyph::TButtonGlyph() {
    EnsureCache();
}

// Frees this glyph's slots first, so the cache is destroyed when the last list is gone, whichever
// glyph object goes last.
TButtonGlyph::~TButtonGlyph() {
    ReleaseStates();
    if (g_cache && g_cache->ListCount() == 0) g_cache.reset();
}

// Built state images come from the old bitmap, so they are released first. RGB32 makes pixel()
// return opaque colours. An empty bitmap keeps the previous transparent colour and image count.
void TButtonGlyph::SetGlyph(const QImage &bitmap) {
    ReleaseStates();
    source_ = bitmap.isNull() ? QImage() : bitmap.convertToFormat(QImage::Format_RGB32);
    if (source_.height() > 0) {
        transparentColor_ = Opaque(source_.pixel(0, source_.height() - 1));
        SetNumGlyphs(GlyphCountFor(source_.width(), source_.height(), numGlyphs_));
    }
}

// Counts of zero or less are ignored; a new count changes the column width, so the built images
// are dropped.
void TButtonGlyph::SetNumGlyphs(int count) {
    if (count <= 0 || count == numGlyphs_) return;
    ReleaseStates();
    numGlyphs_ = count;
}

// Identical colours keep the built images; any change drops them, because the disabled and grayed
// images bake the colours in.
void TButtonGlyph::SetColors(const GlyphColors &colors) {
    if (colors.face == colors_.face && colors.highlight == colors_.highlight &&
        colors.shadow == colors_.shadow)
        return;
    ReleaseStates();
    colors_ = colors;
}

// Integer division: a 50-wide bitmap with 3 images gives 16-wide images, and its last 2 pixel
// columns are never shown.
QSize TButtonGlyph::ImageSize() const {
    if (source_.isNull()) return {0, 0};
    return {source_.width() / numGlyphs_, source_.height()};
}

// -1 marks a state that has no slot. After the slots are freed the list is offered back, and the
// cache drops it only if no other glyph still uses it.
void TButtonGlyph::ReleaseStates() {
    for (int &index : indexes_) {
        if (index != -1 && list_ != nullptr) list_->Delete(index);
        index = -1;
    }
    if (list_ != nullptr && g_cache) g_cache->ReturnList(list_);
    list_ = nullptr;
}

int TButtonGlyph::CreateStateImage(ButtonState state) {
    // Without a down image (fewer than 3) Down uses Up's image and slot.
    if (state == ButtonState::Down && numGlyphs_ < 3) state = ButtonState::Up;
    int &index = indexes_[static_cast<int>(state)];
    if (index != -1) return index;
    const QSize size = ImageSize();
    // A bitmap narrower than its image count has no whole image to show.
    if (size.width() <= 0 || size.height() <= 0) return -1;
    // The list is fetched once per image size and kept until ReleaseStates; BuildStateImage may
    // replace the mask colour with the face colour.
    if (list_ == nullptr) list_ = EnsureCache().GetList(size.width(), size.height());
    QRgb maskColor = transparentColor_;
    const QImage image = BuildStateImage(state, &maskColor);
    index = list_->AddMasked(image, maskColor);
    return index;
}

QImage TButtonGlyph::StateImage(ButtonState state) {
    const int index = CreateStateImage(state);
    // -1 becomes a null image, which DrawGlyph checks before drawing.
    return index == -1 ? QImage() : list_->Image(index);
}

QImage TButtonGlyph::BuildStateImage(ButtonState state, QRgb *maskColor) const {
    const QSize size = ImageSize();
    // States beyond the bitmap's images use the first column, e.g. Exclusive in a two-image bitmap
    // shows the up image.
    const int column = static_cast<int>(state) < numGlyphs_ ? static_cast<int>(state) : 0;
    const QRgb transparent = transparentColor_ & 0xFFFFFFu;
    switch (state) {
        case ButtonState::Up:
        case ButtonState::Down:
        case ButtonState::Exclusive:
            return source_.copy(column * size.width(), 0, size.width(), size.height());
        case ButtonState::Disabled: {
            QImage image(size, QImage::Format_RGB32);
            if (numGlyphs_ == 1) {
                // Embossed: the glyph's dark pixels in highlight one pixel down-right, then in
                // shadow at their place. Light pixels (silver and lighter) go with the
                // background, as in a monochrome mask, so a filled glyph keeps its outline
                // instead of turning into one gray blot.
                image.fill(colors_.face);
                const QImage first = source_.copy(0, 0, size.width(), size.height());
                const auto inMask = [transparent](QRgb pixel) {
                    const QRgb rgb = pixel & 0xFFFFFFu;
                    const int gray = (77 * qRed(rgb) + 150 * qGreen(rgb) + 29 * qBlue(rgb)) >> 8;
                    return rgb != transparent && gray < kLightGray;
                };
                // The highlight pass runs first at offset 1 and the shadow pass then at offset 0,
                // so the shadow wins where they overlap; pixels shifted past the right or bottom
                // edge are dropped.
                for (const auto &[offset, color] : {std::pair{1, colors_.highlight}, {0, colors_.shadow}}) {
                    for (int y = 0; y < size.height(); ++y) {
                        for (int x = 0; x < size.width(); ++x) {
                            if (!inMask(first.pixel(x, y))) continue;
                            if (x + offset < size.width() && y + offset < size.height())
                                image.setPixel(x + offset, y + offset, color);
                        }
                    }
                }
            } else {
                // With two or more images the second column is the disabled image: white becomes
                // highlight, 0x808080 gray becomes shadow, the transparent colour becomes face,
                // and other pixels stay.
                image = source_.copy(size.width(), 0, size.width(), size.height());
                for (int y = 0; y < size.height(); ++y) {
                    for (int x = 0; x < size.width(); ++x) {
                        const QRgb rgb = image.pixel(x, y) & 0xFFFFFFu;
                        if (rgb == 0xFFFFFFu) {
                            image.setPixel(x, y, colors_.highlight);
                        } else if (rgb == 0x808080u) {
                            image.setPixel(x, y, colors_.shadow);
                        } else if (rgb == transparent) {
                            image.setPixel(x, y, colors_.face);
                        }
                    }
                }
            }
            // Both forms have the face colour wherever the glyph is clear.
            *maskColor = colors_.face;
            return image;
        }
        case ButtonState::Grayed: {
            // The transparent colour is first replaced by face, which GrayColor leaves as it is,
            // so those pixels match the face mask colour and become clear.
            QImage image = source_.copy(0, 0, size.width(), size.height());
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    QRgb pixel = image.pixel(x, y);
                    if ((pixel & 0xFFFFFFu) == transparent) pixel = colors_.face;
                    image.setPixel(x, y, Opaque(GrayColor(pixel, transparentColor_, colors_.face)));
                }
            }
            *maskColor = colors_.face;
            return image;
        }
    }
    return {};
}

// Without transparency the image's rectangle is filled with face first, so the masked pixels show
// the face colour instead of what lay underneath.
void TButtonGlyph::DrawGlyph(QPainter &painter, QPoint pos, ButtonState state, bool transparent) {
    if (source_.isNull()) return;
    const QImage image = StateImage(state);
    if (image.isNull()) return;
    if (!transparent) painter.fillRect(QRect(pos, image.size()), QColor::fromRgb(colors_.face));
    painter.drawImage(pos, image);
}

void TButtonGlyph::DrawCaption(QPainter &painter, const QString &text, ButtonState state, const QRect &rect) {
    if (text.isEmpty()) return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // Disabled text is drawn white one pixel down-right, then gray on top, aligned top-left in
    // rect; enabled text is centred; save and restore keep the caller's pen and brush.
    if (state == ButtonState::Disabled) {
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
        painter.setPen(QColor(Qt::white));
        painter.drawText(rect.translated(1, 1), flags, text);
        painter.setPen(QColor(128, 128, 128));
        painter.drawText(rect, flags, text);
    } else {
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text);
    }
    painter.restore();
}

QRect TButtonGlyph::Draw(QPainter &painter, const QRect &client, const QString &caption, ButtonLayout layout,
                         int margin, int spacing, ButtonState state, bool transparent) {
    QSize textSize(0, 0);
    // The caption is measured on one line with the painter's current font; an empty caption
    // measures 0x0, so CalcGlyphLayout drops the spacing.
    if (!caption.isEmpty()) {
        const QFontMetrics metrics(painter.font());
        textSize = metrics
                       .boundingRect(QRect(0, 0, client.width(), 0),
                                     Qt::TextSingleLine | Qt::TextShowMnemonic, caption)
                       .size();
    }
    const GlyphLayoutResult placed = CalcGlyphLayout(client, ImageSize(), textSize, layout, margin, spacing);
    DrawGlyph(painter, placed.glyphPos, state, transparent);
    DrawCaption(painter, caption, state, placed.textRect);
    return placed.textRect;
}

}  // namespace vl
