#pragma once

#include <string>

#include "engine/memo/text_measure.h"
#include "platform/codepage.h"

// Widths that tests can work out by hand: every character of one or two bytes (ASCII,
// Cyrillic in UTF-8) is 10 pixels, every wider character (CJK) 20 pixels.
namespace memo_test {

class FixedMeasure : public vl::TvlTextMeasure {
public:
    int TextWidthPx(const std::string &text) const override {
        int width = 0;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t length = std::max<std::size_t>(1, rtl::CharLength(text, i));
            width += length >= 3 ? 20 : 10;
            i += length;
        }
        ++calls;
        measuredBytes += text.size();
        return width;
    }
    mutable int calls = 0;
    mutable std::size_t measuredBytes = 0;
};

}  // namespace memo_test
