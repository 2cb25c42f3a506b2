/*
 * Builds the drop-down palette: eighteen speed buttons placed by ColorSelectorButtonBounds,
 * sixteen showing swatches of kColorTable and two with captions. Each click goes to ColorClick
 * with the button's tag; it sets color_, hides the widget and calls OnColorSelected. SetColor
 * works the other way, from a colour to the buttons' state, and leaves color_ as it is.
 */
#include "designer/controls/color_selector.h"

#include <QPainter>

#include "designer/base/component_tag.h"
#include "designer/base/designer_dialogs.h"
#include "engine/locale.h"
#include "platform/codepage.h"
#include "platform/graphics/colors.h"
#include "preview/controls/glyph.h"
#include "preview/controls/speed_button.h"

namespace vl {

namespace {

constexpr int kTransparentTextId = 55229;
constexpr int kOtherTextId = 55230;
constexpr int kSwatchStep_px = 22;

}  // namespace

int ColorSelectorIndex(TColorValue color) {
    // Runs through index kTransparentTag inclusive, so kColorTable must hold at least 17 entries;
    // with duplicate values the lowest index wins.
    for (int i = 0; i <= kTransparentTag; ++i) {
        if (kColorTable[static_cast<std::size_t>(i)].Value == color) return i;
    }
    return -1;
}

QRect ColorSelectorButtonBounds(int tag) {
    if (tag < kColorSwatchCount) {
        // Worked: tag 5 is row 1, column 1, giving (26,26,22,22). Four rows end at y 92, where
        // Transparent starts; Other sits at 110..127, inside the 132-pixel height.
        const int row = tag / 4;
        const int column = tag % 4;
        return {column * kSwatchStep_px + 4, row * kSwatchStep_px + 4, kSwatchStep_px, kSwatchStep_px};
    }
    return tag == kTransparentTag ? QRect(4, 92, 88, 18) : QRect(4, 110, 88, 18);
}

QImage ColorSwatchGlyph(QSize size_px, QSize swatch_px, TColorValue color) {
    const GlyphColors colors = GlyphColors::FromPalette();
    QImage image(size_px, QImage::Format_RGB32);
    image.fill(colors.face);
    QPainter painter(&image);
    painter.setPen(QColor::fromRgb(colors.shadow));
    painter.setBrush(rtl::ColorToQColor(rtl::ColorToRGB(color)));
    // The outline is drawn to width-1 and height-1, so it stays inside the swatch size; the rest
    // of the image keeps the face colour.
    painter.drawRect(0, 0, swatch_px.width() - 1, swatch_px.height() - 1);
    return image;
}

TColorSelector::TColorSelector(QWidget *owner) : QWidget(owner) {
    setObjectName("ColorPicker");
    setFixedSize(kWidth_px, kHeight_px);
    setAutoFillBackground(true);
    for (int tag = 0; tag <= kOtherColorTag; ++tag) {
        auto *button = new TvlSpeedButton(this);
        button->setGeometry(ColorSelectorButtonBounds(tag));
        button->SetFlat(true);
        button->SetGroupIndex(1);
        button->SetGrayedInactive(false);
        SetTag(button, tag);
        if (tag < kColorSwatchCount) {
            button->SetGlyph(
                ColorSwatchGlyph({16, 17}, {16, 16}, kColorTable[static_cast<std::size_t>(tag)].Value));
        } else {
            button->SetCaption(
                rtl::ToQString(LoadResourceText(tag == kTransparentTag ? kTransparentTextId : kOtherTextId)));
        }
        // The tag is captured by value, so each button reports its own tag.
        button->OnClick = [this, tag] { ColorClick(tag); };
        buttons_[static_cast<std::size_t>(tag)] = button;
    }
    hide();
}

int TColorSelector::DownTag() const {
    for (int tag = 0; tag <= kOtherColorTag; ++tag) {
        if (buttons_[static_cast<std::size_t>(tag)]->Down()) return tag;
    }
    return -1;
}

void TColorSelector::SetColor(TColorValue color) {
    const int index = ColorSelectorIndex(color);
    if (index >= 0) {
        // Index 16 puts Transparent down; any palette colour clears the swatch shown on Other.
        Button(index)->SetDown(true);
        OtherButton()->SetGlyph(QImage());
        return;
    }
    OtherButton()->SetGlyph(ColorSwatchGlyph({12, 13}, {12, 12}, color));
}

void TColorSelector::ColorClick(int tag) {
    if (tag < kColorSwatchCount) {
        color_ = kColorTable[static_cast<std::size_t>(tag)].Value;
    } else if (tag == kTransparentTag) {
        color_ = clTransparent;
    } else {
        // The palette is hidden before the dialog opens, and the dialog starts from the current
        // colour. With no dialog set, or when the dialog is cancelled, color_ is left unchanged
        // and OnColorSelected is not called.
        hide();
        TColorValue chosen = color_;
        const auto &choose = DesignerDialogs().ChooseColor;
        if (!choose || !choose(this, chosen)) return;
        color_ = chosen;
    }
    hide();
    if (OnColorSelected) OnColorSelected(*this);
}

}  // namespace vl
