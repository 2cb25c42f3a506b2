/*
 * Derives toolbar and menu state from the selection on a page. Selection finds the topmost
 * selected object and the count, and SelectionKind folds these and the clipboard into sk bits.
 * CommandGroupEnabled tests those bits per row of the CommandGroups table, and CommandStates
 * spreads each row's result over its controls. SelectionFormat reads the frame, colours, font and
 * alignment of the topmost object into what the format controls show.
 */
#include "designer/editing/toolbar_state.h"

#include "designer/document/selection.h"
#include "engine/memo/memo_flags.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "platform/rtl_number.h"

namespace vl {

namespace {

// The topmost selected object and how many are selected.
std::pair<TvlView *, int> Selection(const TvlPage *page, const TvlSelection &selection) {
    // The topmost object is the one with the highest index in the page list. The count comes from
    // selection.Count(). If no object on the page is selected, the result is null and 0.
    if (page == nullptr || selection.Empty()) return {nullptr, 0};
    for (int i = page->Count() - 1; i >= 0; --i)
        if (selection.Contains(page->Object(i))) return {page->Object(i), selection.Count()};
    return {nullptr, 0};
}

// Vertical placement buttons by the bits 0x18 of Alignment, horizontal ones by the two low bits.
constexpr const char *kVerticalButtons[] = {"AlB6", "AlB5", "AlB7"};
constexpr const char *kHorizontalButtons[] = {"AlB1", "AlB2", "AlB3", "AlB8"};

}  // namespace

int SelectionKind(const TvlPage *page, const TvlSelection &selection, bool clipboardFilled) {
    const auto [top, count] = Selection(page, selection);
    // Example: one text object with the clipboard filled gives skText | skClipboard, which is
    // 0x12. Two or more objects give skMany plus the clipboard bit, whatever their types.
    int kind = clipboardFilled ? skClipboard : 0;
    if (count >= 2) return kind | skMany;
    if (count == 1) {
        if (top->TypeCode == otBand) return kind | skBand;
        return kind | (dynamic_cast<const TvlMemoView *>(top) != nullptr ? skText : skOther);
    }
    return kind;
}

const std::vector<TvlCommandGroupRow> &CommandGroups() {
    // The table is built once, on the first call. The row order, and each row's control order, are
    // the order CommandStates returns.
    static const std::vector<TvlCommandGroupRow> groups = {
        {TvlCommandGroup::Frame,
         {"FrB1", "FrB2", "FrB3", "FrB4", "FrB5", "FrB6", "ClB1", "ClB3", "C4", "StB1"}},
        {TvlCommandGroup::Text,
         {"ClB2", "C2", "C3", "FnB1", "FnB2", "FnB3", "AlB1", "AlB2", "AlB3", "AlB4", "AlB5", "AlB6", "AlB7",
          "AlB8", "HlB1"}},
        {TvlCommandGroup::OrderAndSnap, {"ZB1", "ZB2", "N32", "N33", "GB3"}},
        {TvlCommandGroup::Cut, {"CutB", "N11", "N2"}},
        {TvlCommandGroup::Copy, {"CopyB", "N12", "N1"}},
        {TvlCommandGroup::Paste, {"PstB", "N13", "N3"}},
        {TvlCommandGroup::Delete, {"N27", "N5"}},
        {TvlCommandGroup::Edit, {"N36", "N6"}},
    };
    return groups;
}

bool CommandGroupEnabled(TvlCommandGroup group, int selectionKind, int curPageType) {
    switch (group) {
        case TvlCommandGroup::Frame:
            // Frame controls stay off on a dialog page even with objects selected, and a single
            // band never enables them.
            return (selectionKind & (skText | skOther | skMany)) != 0 && curPageType != kDialogPageType;
        case TvlCommandGroup::Text:
            return (selectionKind & (skText | skMany)) != 0;
        case TvlCommandGroup::OrderAndSnap:
        case TvlCommandGroup::Cut:
        case TvlCommandGroup::Copy:
        case TvlCommandGroup::Delete:
            return (selectionKind & skAnySelection) != 0;
        case TvlCommandGroup::Paste:
            return (selectionKind & skClipboard) != 0;
        // Edit needs exactly one object, so a multi-selection leaves it disabled.
        case TvlCommandGroup::Edit:
            return (selectionKind & (skBand | skText | skOther)) != 0;
    }
    return false;
}

std::vector<std::pair<const char *, bool>> CommandStates(int selectionKind, int curPageType) {
    std::vector<std::pair<const char *, bool>> states;
    for (const TvlCommandGroupRow &row : CommandGroups()) {
        // Every control in a row gets the row's state. Example: skText outside a dialog page
        // enables Frame, Text, OrderAndSnap, Cut, Copy, Delete and Edit; Paste is enabled only if
        // skClipboard is also set.
        const bool enabled = CommandGroupEnabled(row.Group, selectionKind, curPageType);
        for (const char *control : row.Controls) states.emplace_back(control, enabled);
    }
    return states;
}

TvlToolbarFormat SelectionFormat(const TvlPage *page, const TvlSelection &selection,
                                 const rtl::FormatSettings &settings) {
    const auto [top, count] = Selection(page, selection);
    TvlToolbarFormat format;
    // A multi-selection shows fixed values rather than any one object's. The frame and font
    // buttons, AlB4 and AlB5 go up and AlB1 goes down. The fill colour is 0 and the frame width
    // "1". The font name and size are set to empty strings so those boxes clear, while the frame
    // and font colours stay unset.
    if (count >= 2) {
        for (const char *button : {"FrB1", "FrB2", "FrB3", "FrB4", "FnB1", "FnB2", "FnB3", "AlB4", "AlB5"})
            format.Down.emplace_back(button, false);
        format.Down.emplace_back("AlB1", true);
        format.FillColor = 0;
        format.FrameWidthText = "1";
        format.FontName = "";
        format.FontSizeText = "";
        return format;
    }
    // With nothing on the page selected, or a single band, every optional stays unset and Down is
    // empty.
    if (count == 0 || top->TypeCode == otBand) return format;

    format.Down = {{"FrB1", (top->FrameTyp & vlftTop) != 0},
                   {"FrB2", (top->FrameTyp & vlftLeft) != 0},
                   {"FrB3", (top->FrameTyp & vlftBottom) != 0},
                   {"FrB4", (top->FrameTyp & vlftRight) != 0}};
    format.FrameWidthText = rtl::FloatToStrF(top->FrameWidth, rtl::FloatFormat::General, 2, 2, settings);
    format.FillColor = top->FillColor;
    format.FrameColor = top->FrameColor;
    const auto *text = dynamic_cast<const TvlMemoView *>(top);
    // A non-text object sets only the frame buttons, the frame width and the fill and frame
    // colours; the font controls keep their state.
    if (text == nullptr) return format;
    format.FontColor = text->Font.Color();
    format.FontName = text->Font.Name();
    format.FontSizeText = std::to_string(text->Font.Size());
    const rtl::TFontStyles &style = text->Font.Style();
    format.Down.insert(format.Down.end(),
                       {{"FnB1", style.Bold}, {"FnB2", style.Italic}, {"FnB3", style.Underline}});
    format.Down.emplace_back("AlB4", (text->Alignment & vltaVertical) != 0);
    // Both bits set (0x18) is none of top, middle and bottom: all three buttons go up.
    const int vertical = (text->Alignment & (vltaMiddle | vltaDown)) >> 3;
    for (int i = 0; i < 3; ++i) format.Down.emplace_back(kVerticalButtons[i], vertical == i);
    const int horizontal = text->Alignment & 0x3;
    for (int i = 0; i < 4; ++i) format.Down.emplace_back(kHorizontalButtons[i], horizontal == i);
    return format;
}

}  // namespace vl
