/*
 * Measures text widths with a canvas's font and character spacing, both copied when the measure is
 * built, so later changes to the canvas do not reach it; also finds and strips paragraph marks and
 * line breaks.
 */
#include "engine/memo/text_measure.h"

#include <algorithm>
#include <cmath>

#include "platform/codepage.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/font_metrics.h"

namespace vl {

TvlCanvasMeasure::TvlCanvasMeasure(const rtl::TCanvas &canvas)
    : font_(canvas.Font()), characterExtraPx_(canvas.TextCharacterExtra()) {}

TvlCanvasMeasure::~TvlCanvasMeasure() = default;

int TvlCanvasMeasure::TextWidthPx(const std::string &text) const {
    if (text.empty()) return 0;
    return rtl::MeasureTextWidth(font_, characterExtraPx_, rtl::ToQString(text));
}

bool TvlCanvasMeasure::FitsWithin(const std::string &text, int widthPx) const {
    // Empty text has no width, so it fits any width of zero or more.
    if (text.empty()) return widthPx >= 0;
    const QString line = rtl::ToQString(text);
    // The whole-pixel width rounds the advance half up, so a bound that rounds within the
    // width settles it.
    if (std::floor(rtl::TextAdvanceBound(font_, characterExtraPx_, line) + 0.5) <= widthPx) return true;
    // The rounded bound did not settle it, so the exact width decides.
    return rtl::MeasureTextWidth(font_, characterExtraPx_, line) <= widthPx;
}

bool HasParagraphMark(const std::string &text) {
    return text.find(kParagraphMark) != std::string::npos;
}

bool HasLineBreak(const std::string &text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

std::string RemoveParagraphMarks(const std::string &text) {
    std::string result = text;
    // Erase-remove drops every mark in the text, not only a trailing one.
    result.erase(std::remove(result.begin(), result.end(), kParagraphMark), result.end());
    return result;
}

}  // namespace vl
