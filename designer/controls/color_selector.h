#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "engine/colors.h"

// The small palette that drops down under the colour buttons of the designer's toolbars:
// sixteen swatches, "Transparent" and "Other..." (the colour dialog).
namespace vl {

class TvlSpeedButton;

inline constexpr int kColorSwatchCount = 16;
inline constexpr int kTransparentTag = 16;
inline constexpr int kOtherColorTag = 17;

// The index of a colour among the swatches and clTransparent (0..16); -1 for any other.
int ColorSelectorIndex(TColorValue color);
// Bounds of the button with that tag (0..17) in the selector.
QRect ColorSelectorButtonBounds(int tag);

class TColorSelector : public QWidget {
public:
    static constexpr int kWidth_px = 96;
    static constexpr int kHeight_px = 132;

    // Made with the owner as its parent, hidden.
    explicit TColorSelector(QWidget *owner);

    TColorValue Color() const { return color_; }
    // Shows a colour as the current one: its swatch (or "Transparent") goes down, or, for a
    // colour off the palette, "Other..." shows it and the other buttons stay as they are.
    void SetColor(TColorValue color);
    // The click of the button with that tag.
    void ColorClick(int tag);

    TvlSpeedButton *Button(int tag) const { return buttons_.at(static_cast<std::size_t>(tag)); }
    TvlSpeedButton *OtherButton() const { return Button(kOtherColorTag); }
    // The tag of the button that is down; -1 when none is.
    int DownTag() const;

    std::function<void(TColorSelector &sender)> OnColorSelected;

private:
    std::array<TvlSpeedButton *, kOtherColorTag + 1> buttons_{};
    TColorValue color_ = 0;
};

// A swatch glyph: the colour in a rectangle outlined in the shadow colour on the face colour.
QImage ColorSwatchGlyph(QSize size_px, QSize swatch_px, TColorValue color);

}  // namespace vl
