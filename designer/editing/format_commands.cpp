/*
 * Carries out the format toolbar's commands on a page's selected objects and remembers the values
 * used in the Last globals. ApplyFormatCommand walks the page in list order. For each selected
 * object that FormatMayChange allows, it runs the text actions on memos and then the frame actions
 * on every object. FitToGrid rounds one object's place and size to the grid. HighlightStart and
 * ApplyHighlight read and write the highlight settings of selected memos, and the Read functions
 * turn typed text into a font size or frame width or raise EConvertError.
 */
#include "designer/editing/format_commands.h"

#include <cmath>

#include "designer/base/designer_globals.h"
#include "designer/document/selection.h"
#include "designer/editing/highlight_values.h"
#include "engine/memo/memo_flags.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/line_view.h"
#include "engine/page/page.h"
#include "engine/stream_helpers.h"
#include "engine/utils.h"
#include "platform/exceptions.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"

namespace vl {

namespace {

// Restriction bits and design locks the format commands and the grid fit honour.
constexpr uint16_t kChangePropertiesLock = 0x2;
constexpr uint16_t kResizeLock = 0x4;
constexpr uint16_t kMoveLock = 0x8;

// Alignment bits a command replaces: the horizontal two, the rotation, the vertical two.
constexpr int kHorizontalMask = 0x3;
// command.VerticalPlace is added unshifted, so it is expected to lie within these bits already.
constexpr int kVerticalPlaceMask = 0x18;

// FontStyleBits of the style buttons.
int StyleBitOfTag(int tag) {
    // Any tag other than bold or italic gives the underline bit; only the three style tags reach
    // here.
    switch (tag) {
        case kTagBold:
            return kStyleBold;
        case kTagItalic:
            return kStyleItalic;
        default:
            return kStyleUnderline;
    }
}

void ApplyTextAction(TvlMemoView &text, const TvlFormatCommand &command) {
    const int tag = command.Tag;
    switch (tag) {
        case kTagFontName:
            text.Font.SetName(command.FontName);
            LastFontName = command.FontName;
            return;
        case kTagFontSize:
            text.Font.SetSize(command.FontSize);
            // Records the size as the font reports it after setting, not the requested value.
            LastFontSize = text.Font.Size();
            return;
        case kTagBold:
        case kTagItalic:
        case kTagUnderline: {
            int bits = FontStylesToInt(text.Font.Style());
            // Down sets the style's bit and up clears it, leaving the other style bits as they
            // were.
            bits = command.Down ? bits | StyleBitOfTag(tag) : bits & ~StyleBitOfTag(tag);
            text.Font.SetStyle(FontStylesFromInt(bits));
            LastFontStyle = bits;
            return;
        }
        case kTagAlignLeft:
        case kTagAlignRight:
        case kTagAlignCenter:
        case kTagAlignWidth:
            // Clears the two horizontal bits, keeps the rest within the low byte, then adds the
            // tag's offset from kTagAlignLeft, or 3 for full width. For example, Alignment 0x11
            // with kTagAlignWidth gives 0x10 + 3 = 0x13.
            text.Alignment = (text.Alignment & ~kHorizontalMask & 0xFF) +
                             (tag == kTagAlignWidth ? 3 : tag - kTagAlignLeft);
            LastAlignment = text.Alignment;
            return;
        case kTagVertical:
            text.Alignment = (text.Alignment & ~vltaVertical & 0xFF) + (command.Down ? vltaVertical : 0);
            LastAlignment = text.Alignment;
            return;
        case kTagVerticalPlace:
            text.Alignment = (text.Alignment & ~kVerticalPlaceMask & 0xFF) + command.VerticalPlace;
            LastAlignment = text.Alignment;
            return;
        case kTagFontColor:
            text.Font.SetColor(command.Color);
            LastFontColor = command.Color;
            return;
        default:
            return;
    }
}

// Also runs for memos after ApplyTextAction. A text tag matches no case here and reaches default,
// which changes nothing outside the line style range.
void ApplyFrameAction(TvlView &view, const TvlFormatCommand &command) {
    const int tag = command.Tag;
    switch (tag) {
        case kTagFrameTop:
            SetFlagBit(view.FrameTyp, command.Down, vlftTop);
            return;
        case kTagFrameLeft:
            SetFlagBit(view.FrameTyp, command.Down, vlftLeft);
            return;
        case kTagFrameBottom:
            SetFlagBit(view.FrameTyp, command.Down, vlftBottom);
            return;
        case kTagFrameRight:
            SetFlagBit(view.FrameTyp, command.Down, vlftRight);
            return;
        case kTagFillColor:
            view.FillColor = command.Color;
            LastFillColor = command.Color;
            return;
        case kTagFrameColor:
            view.FrameColor = command.Color;
            LastFrameColor = command.Color;
            return;
        case kTagFrameWidth:
            view.FrameWidth = static_cast<float>(command.FrameWidth);
            // Line objects keep a remembered width apart from other objects' frame width.
            if (dynamic_cast<const TvlLineView *>(&view) != nullptr)
                LastLineWidth = command.FrameWidth;
            else
                LastFrameWidth = command.FrameWidth;
            return;
        case kTagFrameAll:
            view.FrameTyp |= vlftAll;
            LastFrameLines = vlftAll;
            return;
        case kTagFrameNone:
            // Clears the low four bits and keeps the rest of FrameTyp.
            view.FrameTyp &= 0xFFF0;
            LastFrameLines = 0;
            return;
        default:
            // A line style has no default: new objects always start solid.
            if (tag >= kTagFirstLineStyle && tag <= kTagLastLineStyle)
                view.FrameStyle = static_cast<uint16_t>(tag - kTagFirstLineStyle);
            return;
    }
}

int RoundToStep(int value, int step) {
    // Rounds to the nearest multiple: 13 with step 5 gives 2.6, which rounds to 3, so 15.
    return static_cast<int>(rtl::Round(static_cast<double>(value) / step)) * step;
}

}  // namespace

int ReadFontSizeText(const std::string &text) {
    int32_t size = 0;
    // The text is trimmed before conversion, but the message quotes it as typed.
    if (!rtl::TryStrToInt(rtl::Trim(text), size) || size < 1 || size > kMaxFontSize)
        throw rtl::EConvertError("'" + text + "' is not a valid font size");
    return size;
}

double ReadFrameWidthText(const std::string &text) {
    double width = 0;
    try {
        width = TextToFloat(text);
    } catch (const rtl::EConvertError &) {
        // A conversion failure becomes -1, so it fails the range test below and raises the frame
        // width message.
        width = -1;
    }
    // Written as !(width >= 0) so that NaN, which fails every comparison, is rejected too;
    // isfinite rejects infinity.
    if (!(width >= 0) || !std::isfinite(width))
        throw rtl::EConvertError("'" + text + "' is not a valid frame width");
    return width;
}

bool IsFormatTag(int tag) {
    return (tag >= kTagFrameTop && tag <= kTagVerticalPlace) ||
           (tag >= kTagFontColor && tag <= kTagAlignWidth) ||
           (tag >= kTagFirstLineStyle && tag <= kTagLastLineStyle);
}

void SetFlagBit(uint16_t &word, bool on, uint16_t bit) {
    word = on ? word | bit : word & ~bit;
}

bool FormatMayChange(const TvlView &view, uint16_t designLockFlags) {
    // Bands are never formatted, whatever their locks.
    return (designLockFlags & kChangePropertiesLock) == 0 && (view.Restrictions & rfDontModify) == 0 &&
           view.TypeCode != otBand;
}

int ApplyFormatCommand(TvlPage &page, const TvlSelection &selection, const TvlFormatCommand &command,
                       uint16_t designLockFlags) {
    int changed = 0;
    for (int i = 0; i < page.Count(); ++i) {
        TvlView *view = page.Object(i);
        if (view == nullptr || !selection.Contains(view) || !FormatMayChange(*view, designLockFlags))
            continue;
        if (auto *text = dynamic_cast<TvlMemoView *>(view)) ApplyTextAction(*text, command);
        ApplyFrameAction(*view, command);
        // The count includes objects the command left as they were, such as a text tag on a
        // non-memo.
        ++changed;
    }
    return changed;
}

void FitToGrid(TvlView &view, int stepX, int stepY, uint16_t designLockFlags) {
    // A zero or negative step leaves the object unchanged and keeps RoundToStep from dividing by
    // zero.
    if (stepX <= 0 || stepY <= 0) return;
    if ((view.Restrictions & rfDontMove) == 0 && (designLockFlags & kMoveLock) == 0) {
        view.Left = RoundToStep(view.Left, stepX);
        view.Top = RoundToStep(view.Top, stepY);
    }
    if ((view.Restrictions & rfDontSize) == 0 && (designLockFlags & kResizeLock) == 0) {
        view.Width = RoundToStep(view.Width, stepX);
        view.Height = RoundToStep(view.Height, stepY);
        // A size that rounds to zero is raised to one step: width 2 with step 5 gives 0.4, which
        // rounds to 0, then becomes 5.
        if (view.Width == 0) view.Width = stepX;
        if (view.Height == 0) view.Height = stepY;
    }
}

bool HighlightStart(const TvlPage &page, const TvlSelection &selection, uint16_t designLockFlags,
                    TvlHighlightValues &values) {
    const TvlMemoView *top = nullptr;
    bool changeable = false;
    for (int i = 0; i < page.Count(); ++i) {
        const auto *text = dynamic_cast<const TvlMemoView *>(page.Object(i));
        if (text == nullptr || !selection.Contains(text)) continue;
        // Later memos in page order replace earlier ones, so top ends as the last selected memo.
        top = text;
        // The values come from top even when top is locked and only another selected memo may
        // change.
        changeable = changeable || FormatMayChange(*text, designLockFlags);
    }
    if (top == nullptr || !changeable) return false;
    values.Condition = top->HighlightCondition;
    values.FontStyle = top->HighlightFontStyle;
    values.FontColor = top->HighlightFontColor;
    values.FillColor = top->HighlightFillColor;
    return true;
}

int ApplyHighlight(TvlPage &page, const TvlSelection &selection, const TvlHighlightValues &values,
                   uint16_t designLockFlags) {
    constexpr int kStyleBits = kStyleBold | kStyleItalic | kStyleUnderline;
    int changed = 0;
    for (int i = 0; i < page.Count(); ++i) {
        auto *text = dynamic_cast<TvlMemoView *>(page.Object(i));
        if (text == nullptr || !selection.Contains(text) || !FormatMayChange(*text, designLockFlags))
            continue;
        text->HighlightCondition = values.Condition;
        text->HighlightFontColor = values.FontColor;
        text->HighlightFillColor = values.FillColor;
        // Keeps the old bits outside the four style bits and always clears strikeout. It takes
        // only the bold, italic and underline bits from values.
        text->HighlightFontStyle =
            (text->HighlightFontStyle & ~(kStyleBits | kStyleStrikeOut)) | (values.FontStyle & kStyleBits);
        ++changed;
    }
    return changed;
}

}  // namespace vl
