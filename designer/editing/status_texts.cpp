#include "designer/editing/status_texts.h"

#include <algorithm>

#include "designer/document/selection.h"
#include "designer/settings/designer_prefs.h"
#include "engine/engine_texts.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/picture/picture_view.h"
#include "engine/printer/geometry_limits.h"
#include "engine/printer/page_info.h"
#include "platform/rtl_number.h"

namespace vl {

namespace {

constexpr int kNoPosition = 10000;
// From the size symbol to the size text, as in the narrowest layout.
constexpr int kSizeSymbolToText_px = 18;
// Between the end of the widest text and what is drawn after it.
constexpr int kTextGap_px = 4;

std::string UnitsText(int value_px, int units, const rtl::FormatSettings &settings) {
    return rtl::FloatToStrF(PixelsToUnits(value_px, units), rtl::FloatFormat::Fixed, 4, 2, settings);
}

// Start to now over the start, in per cent; 0 when the start has no extent.
int ScalePercent(int extent, int startExtent) {
    if (startExtent == 0) return 0;
    return static_cast<int>(rtl::Round(static_cast<double>(extent) / startExtent * 100.0));
}

// The only selected object; null unless exactly one is selected.
const TvlView *SingleSelected(const TvlPage *page, const TvlSelection &selection) {
    if (page == nullptr) return nullptr;
    if (selection.Count() != 1) return nullptr;
    const std::vector<TvlView *> selected = selection.Objects(*page);
    return selected.size() == 1 ? selected.front() : nullptr;
}

int SelectedCount(const TvlPage *page, const TvlSelection &selection) {
    return page != nullptr ? selection.Count() : 0;
}

// The widest form of a text whose digits may be any: each digit of it replaced by the same
// one, for a font whose digits differ in width.
int WidestDigitsWidth(const std::string &text, const TvlTextWidth &textWidth_px) {
    int widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        std::string sample = text;
        for (char &c : sample)
            if (c >= '0' && c <= '9') c = digit;
        widest = std::max(widest, textWidth_px(sample));
    }
    return widest;
}

}  // namespace

std::string PositionText(int x_px, int y_px, int units, const rtl::FormatSettings &settings) {
    if (units == duPixels) return std::to_string(x_px) + ";" + std::to_string(y_px);
    return UnitsText(x_px, units, settings) + "; " + UnitsText(y_px, units, settings);
}

std::string PictureScaleText(int width_px, int height_px, int pictureWidth_px, int pictureHeight_px) {
    if (pictureWidth_px <= 0 || pictureHeight_px <= 0) return {};
    return "% " + std::to_string(width_px * 100 / pictureWidth_px) + "," +
           std::to_string(height_px * 100 / pictureHeight_px);
}

std::string SelectionScaleText(const rtl::TRect &bounds, const rtl::TRect &startBounds) {
    return "% " + std::to_string(ScalePercent(bounds.Width(), startBounds.Width())) + "," +
           std::to_string(ScalePercent(bounds.Height(), startBounds.Height()));
}

void StatusPosition(const TvlPage *page, const TvlSelection &selection, int &x_px, int &y_px) {
    x_px = kNoPosition;
    y_px = kNoPosition;
    if (page == nullptr) return;
    for (const TvlView *view : selection.Objects(*page)) {
        x_px = std::min(x_px, view->Left);
        y_px = std::min(y_px, view->Top);
    }
}

std::string ObjectStatusText(const TvlPage *page, const TvlSelection &selection) {
    const TvlView *view = SingleSelected(page, selection);
    if (view == nullptr) return {};
    if (const auto *band = dynamic_cast<const TvlBandView *>(view))
        return view->Name + ": " + BandName(band->BandType() & 0x7F);
    if (view->Memo.Count() > 0) return view->Name + ": " + view->Memo[0];
    return view->Name;
}

TvlPositionBoxTexts PositionBoxTexts(const TvlPage *page, const TvlSelection &selection,
                                     const TvlPositionBoxState &state, const rtl::FormatSettings &settings) {
    TvlPositionBoxTexts texts;
    const int count = SelectedCount(page, selection);
    texts.SizeSymbol = !(count == 0 && state.PointerMode);
    const TvlView *single = count == 1 ? SingleSelected(page, selection) : nullptr;
    if (single != nullptr || state.ShowDragRect) {
        const rtl::TRect rect = state.ShowDragRect
                                    ? state.DragRect
                                    : rtl::TRect{single->Left, single->Top, single->Left + single->Width,
                                                 single->Top + single->Height};
        texts.Position = PositionText(rect.Left, rect.Top, state.Units, settings);
        texts.Size = PositionText(rect.Width(), rect.Height(), state.Units, settings);
        const auto *picture = dynamic_cast<const TvlPictureView *>(single);
        if (!state.ShowDragRect && picture != nullptr && !picture->Picture.Empty())
            texts.Scale = PictureScaleText(rect.Width(), rect.Height(), picture->Picture.Width(),
                                           picture->Picture.Height());
    } else if (count >= 2 && state.SelectionBoundsValid) {
        int x = 0;
        int y = 0;
        StatusPosition(page, selection, x, y);
        texts.Position = PositionText(x, y, state.Units, settings);
        texts.Scale = SelectionScaleText(state.SelectionRect, state.OldSelectionRect);
    } else if (count == 0 && state.PointerMode) {
        texts.Position = PositionText(state.DragRect.Left, state.DragRect.Top, state.Units, settings);
    }
    return texts;
}

TvlPositionBoxLayout PositionBoxLayout(int units, const TvlTextWidth &textWidth_px,
                                       const rtl::FormatSettings &settings) {
    // A position or a size on the page is at most its longest side either way; in millimetres
    // the longest paper needs four digits before the decimal separator.
    const int longest_px = LayoutUnitsFromTenthsOfMillimetre(LongestPaperSide_mm10());
    const int widest_px =
        WidestDigitsWidth(PositionText(longest_px, longest_px, units, settings), textWidth_px);
    TvlPositionBoxLayout layout;
    const TvlPositionBoxLayout narrowest;
    layout.SizeSymbolX_px = std::max(narrowest.SizeSymbolX_px, kPositionTextX_px + widest_px + kTextGap_px);
    layout.SizeTextX_px = layout.SizeSymbolX_px + kSizeSymbolToText_px;
    layout.ScaleTextX_px = std::max(narrowest.ScaleTextX_px, layout.SizeTextX_px + widest_px + kTextGap_px);
    // The scale text keeps the room it has in the narrowest layout.
    layout.PanelWidth_px = narrowest.PanelWidth_px + layout.ScaleTextX_px - narrowest.ScaleTextX_px;
    return layout;
}

}  // namespace vl
