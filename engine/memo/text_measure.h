#pragma once

#include <string>

#include "platform/graphics/graphics_objects.h"

namespace rtl {
class TCanvas;
}

// Text layout asks only for the width of a piece of text, so the same wrapping and
// positioning code runs against a canvas (96-dpi measuring with the canvas's font and
// character spacing) and against fixed widths in tests.
namespace vl {

// The end-of-paragraph mark: ends a wrapped line that closes a paragraph (the end of an
// evaluated line or a forced line break), so justification knows which lines not to spread
// and a text that carries it is never wrapped a second time.
inline constexpr char kParagraphMark = '\x01';

class TvlTextMeasure {
public:
    virtual ~TvlTextMeasure() = default;
    // Width in pixels of text in the engine's code page, character spacing included.
    virtual int TextWidthPx(const std::string &text) const = 0;
    // Whether text is at most widthPx wide; a measure may know it without measuring.
    virtual bool FitsWithin(const std::string &text, int widthPx) const {
        return TextWidthPx(text) <= widthPx;
    }
};

// Measures with the canvas's current font and character extra spacing, as TCanvas::TextWidth
// does (through the same memo of widths, so a line measured for its alignment is not shaped
// again when the canvas draws it).
class TvlCanvasMeasure : public TvlTextMeasure {
public:
    explicit TvlCanvasMeasure(const rtl::TCanvas &canvas);
    ~TvlCanvasMeasure() override;
    int TextWidthPx(const std::string &text) const override;
    bool FitsWithin(const std::string &text, int widthPx) const override;

private:
    rtl::TFont font_;
    int characterExtraPx_;
};

// True when the text holds the mark anywhere.
bool HasParagraphMark(const std::string &text);
// True when the text holds a carriage return or a line feed.
bool HasLineBreak(const std::string &text);
// The text without any mark.
std::string RemoveParagraphMarks(const std::string &text);

}  // namespace vl
