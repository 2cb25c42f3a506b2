#pragma once

#include <cstdint>
#include <string>

#include "engine/colors.h"

// The format commands of the text and frame toolbars, apart from the window: what a command
// reads from its control, which selected objects it may change, the change itself with the
// new-object defaults it sets, fitting objects to the grid, and the highlight settings of
// text objects. The window gathers the controls' states and repaints afterwards.
namespace vl {

class TvlSelection;
class TvlPage;
class TvlView;
struct TvlHighlightValues;

// Tags of the format controls.
inline constexpr int kTagFrameTop = 1;
inline constexpr int kTagFrameLeft = 2;
inline constexpr int kTagFrameBottom = 3;
inline constexpr int kTagFrameRight = 4;
inline constexpr int kTagFillColor = 5;
inline constexpr int kTagFrameWidth = 6;
inline constexpr int kTagFontName = 7;
inline constexpr int kTagFontSize = 8;
inline constexpr int kTagBold = 9;
inline constexpr int kTagItalic = 10;
inline constexpr int kTagAlignLeft = 11;
inline constexpr int kTagAlignRight = 12;
inline constexpr int kTagAlignCenter = 13;
inline constexpr int kTagVertical = 14;
inline constexpr int kTagVerticalPlace = 15;
inline constexpr int kTagFontColor = 17;
inline constexpr int kTagUnderline = 18;
inline constexpr int kTagFrameColor = 19;
inline constexpr int kTagFrameAll = 20;
inline constexpr int kTagFrameNone = 21;
inline constexpr int kTagAlignWidth = 22;
inline constexpr int kTagFirstLineStyle = 25;  // psSolid; 30 is psDouble
inline constexpr int kTagLastLineStyle = 30;

// Sizes a font can take from C3.
inline constexpr int kMaxFontSize = 1638;

// One command with what it reads from the controls.
struct TvlFormatCommand {
    int Tag = 0;
    // The sender's state: a frame-line, style or vertical-text button down.
    bool Down = false;
    // Tag 15: 0 top, 8 middle (AlB5 down), 16 bottom (AlB7 down).
    int VerticalPlace = 0;
    std::string FontName;   // tag 7
    int FontSize = 0;       // tag 8
    double FrameWidth = 0;  // tag 6
    TColorValue Color = 0;  // tags 5, 17, 19: the colour chosen in the drop-down
};

// The size typed in C3: a whole number from 1 to kMaxFontSize. Raises rtl::EConvertError with
// the text otherwise, before anything is recorded or changed.
int ReadFontSizeText(const std::string &text);
// The width typed in C4: a number with "," or "." as decimal separator, not negative. Raises
// rtl::EConvertError otherwise.
double ReadFrameWidthText(const std::string &text);

// True for the tags DoClick tells apart: 1 to 15, 17 to 22 and 25 to 30.
bool IsFormatTag(int tag);

// Sets the bit of word when on, else clears it.
void SetFlagBit(uint16_t &word, bool on, uint16_t bit);

// Bands are never changed by a format command; neither is an object restricted against
// modification (0x8), nor any object while the change-properties lock (0x2) is set.
bool FormatMayChange(const TvlView &view, uint16_t designLockFlags);

// Applies the command to the selected objects of the page in list order and sets the
// new-object defaults it stands for. Returns how many objects it changed.
int ApplyFormatCommand(TvlPage &page, const TvlSelection &selection, const TvlFormatCommand &command,
                       uint16_t designLockFlags);

// Fits the object's position and size to the grid: each rounded to the nearest step, halves
// to the even one; a size that becomes 0 takes one step. The position stays under restriction
// 0x20 or the move lock (0x8), the size under restriction 0x10 or the resize lock (0x4).
void FitToGrid(TvlView &view, int stepX, int stepY, uint16_t designLockFlags);

// Fills values with the highlight of the topmost selected text object, which the dialog starts
// from. False when no selected text object may be changed: the command then does nothing.
bool HighlightStart(const TvlPage &page, const TvlSelection &selection, uint16_t designLockFlags,
                    TvlHighlightValues &values);
// Gives every selected text object that may be changed the condition, the colours and the
// bold, italic and underline bits of the highlight (strike-out cleared). Returns how many.
int ApplyHighlight(TvlPage &page, const TvlSelection &selection, const TvlHighlightValues &values,
                   uint16_t designLockFlags);

}  // namespace vl
