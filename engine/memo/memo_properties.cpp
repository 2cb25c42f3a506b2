/*
 * Describes the text object's properties as one static table of rows, which the inspector list,
 * the script setter and the script getter all read after the stretchable base has had its turn.
 * The designer's popup menu adds display-format, font and clear commands and one toggle per flag.
 * These act on the designer's selection through ForSelectedTextObjects, which skips objects whose
 * Restrictions forbid the change, inside a TvlEditScope.
 */
#include "engine/designer_interface.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/memo/memo_view.h"
#include "engine/view/view_links.h"
#include "platform/strings.h"

// The text object's property rows, the names scripts read and write, its list methods and
// its items of the designer's popup menu.
namespace vl {

namespace {

// The text objects the designer's menu acts on: those of the selection it passes, less those
// that may not be modified.
template <typename Action>
void ForSelectedTextObjects(const TvlViewList &selection, uint16_t forbidden, Action action) {
    for (TvlView *view : selection) {
        auto *memo = dynamic_cast<TvlMemoView *>(view);
        // The dynamic_cast drops views that are not text objects, so a mixed selection changes
        // only its text objects.
        if (memo && !(memo->Restrictions & forbidden)) action(*memo);
    }
}

// The inspector's editor button has only the inspected object: the designer names the rest.
TvlViewList DesignerSelection() {
    // With no active designer the list is empty, and the format editor then changes nothing.
    return ActiveDesigner ? ActiveDesigner->SelectedObjects() : TvlViewList{};
}

// The four font parts, read and written through the object base's font routines.
constexpr const char *kFontPartKeys[] = {"FONT.NAME", "FONT.SIZE", "FONT.STYLE", "FONT.COLOR"};

// Part indexes kFontPartKeys: FontPart<1>() reads and writes through "FONT.SIZE" with the base's
// font routines.
template <int Part>
constexpr TvlPropertyAccess<TvlMemoView> FontPart() {
    return {[](TvlMemoView &memo) {
                rtl::Variant result;
                TvlObject::GetFontProp(memo.Font, kFontPartKeys[Part], result);
                return result;
            },
            [](TvlMemoView &memo, const rtl::Variant &value) {
                TvlObject::SetFontProp(memo.Font, kFontPartKeys[Part], value);
            }};
}

}  // namespace

const TvlPropertyTable<TvlMemoView> &TvlMemoView::PropertyRows() {
    using M = TvlMemoView;
    // Made on the first call and shared by every text object. A row's Access holds its reader and
    // writer; Lines.Count has a reader only.
    static const TvlPropertyTable<M> rows = {
        {.Name = "Font.Name", .Access = FontPart<0>()},
        {.Name = "Font.Size", .Access = FontPart<1>()},
        {.Name = "Font.Style", .Access = FontPart<2>()},
        {.Name = "Font.Color", .Access = FontPart<3>()},
        {.Name = "Font", .Flags = pfHasEditor, .Hook = &TvlDesignerEditorHooks::FontEditorHook},
        {.Name = "Alignment", .Access = IntField<M, &M::Alignment>()},
        {.Name = "DisplayFormat",
         .Flags = pfHasEditor,
         .OwnEditor = [](M &memo) { memo.EditDisplayFormat(DesignerSelection()); }},
        {.Name = "Highlight", .Flags = pfHasEditor, .Hook = &TvlDesignerEditorHooks::HighlightEditorHook},
        {.Name = "LineSpacing", .Flags = pfInteger, .Access = IntField<M, &M::LineSpacing>()},
        {.Name = "CharSpacing", .Flags = pfInteger, .Access = IntField<M, &M::CharSpacing>()},
        // The view answers for the gaps and Stretched; the text object lists them.
        {.Name = "GapX", .Flags = pfInteger},
        {.Name = "GapY", .Flags = pfInteger},
        {.Name = "Stretched", .Flags = pfBoolean},
        {.Name = "WordWrap", .Flags = pfBoolean, .Access = FlagBit<M, flWordWrap>()},
        {.Name = "WordBreak", .Flags = pfBoolean, .Access = FlagBit<M, flWordBreak>()},
        {.Name = "AutoWidth", .Flags = pfBoolean, .Access = FlagBit<M, flAutoWidth>()},
        {.Name = "TextOnly", .Flags = pfBoolean, .Access = FlagBit<M, flTextOnly>()},
        {.Name = "Suppress", .Flags = pfBoolean, .Access = FlagBit<M, flSuppress>()},
        {.Name = "HideZeros", .Flags = pfBoolean, .Access = FlagBit<M, flHideZeros>()},
        {.Name = "Lines.Count", .Access = {[](M &memo) -> rtl::Variant { return memo.Memo.Count(); }}},
        {.Name = "Underlines", .Flags = pfBoolean, .Access = FlagBit<M, flUnderlines>()},
        {.Name = "RTLReading", .Flags = pfBoolean, .Access = FlagBit<M, flRTLReading>()},
    };
    return rows;
}

void TvlMemoView::FillPropList() {
    TvlStretcheable::FillPropList();
    AddPropertyRows(*this, PropertyRows());
}

void TvlMemoView::SetProperty(const std::string &name, const rtl::Variant &value) {
    // Every name goes first to the base and then to the row table, looked up in upper case.
    TvlStretcheable::SetProperty(name, value);
    WritePropertyRow(*this, PropertyRows(), rtl::AnsiUpperCase(name), value);
}

rtl::Variant TvlMemoView::GetProperty(const std::string &name) {
    // A non-null answer from the base wins; only a null one lets the table answer.
    rtl::Variant result = TvlStretcheable::GetProperty(name);
    if (!result.IsNull()) return result;
    return ReadPropertyRow(*this, PropertyRows(), rtl::AnsiUpperCase(name));
}

rtl::Variant TvlMemoView::CallMethod(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                                     const rtl::Variant &p3) {
    rtl::Variant result = TvlStretcheable::CallMethod(name, p1, p2, p3);
    // Method names the base leaves unanswered are tried as list methods of Memo, with "LINES" as
    // the list's name.
    if (result.IsNull()) DoIndexMethods(Memo, name, p1, p2, p3, result, "LINES");
    return result;
}

void TvlMemoView::EditDisplayFormat(const TvlViewList &targets) {
    if (!MemoLinks.EditDisplayFormat) return;
    // The dialog edits copies of this object's format. These go to every selected text object that
    // may be modified, and to this object only if it is in the selection.
    int32_t formatWord = FormatWord;
    std::string formatText = FormatText;
    // The dialog comes first, so that a cancelled dialog is no change at all.
    if (!MemoLinks.EditDisplayFormat(formatWord, formatText)) return;
    TvlEditScope change;
    ForSelectedTextObjects(targets, rfDontModify, [&](TvlMemoView &memo) {
        memo.FormatWord = formatWord;
        memo.FormatText = formatText;
    });
}

void TvlMemoView::ToggleFlagOfSelection(uint16_t bit, bool on, const TvlViewList &selection) {
    TvlEditScope change;
    ForSelectedTextObjects(selection, rfDontModify, [&](TvlMemoView &memo) {
        // Every object gets the same state, so a mixed selection ends with the bit set, or
        // cleared, on all of them rather than each being flipped.
        memo.Flags = on ? (memo.Flags | bit) : (memo.Flags & ~bit);
    });
}

void TvlMemoView::AddMenuItems(TvlMenuItems &items, const TvlViewList &selection) {
    items.push_back(
        {LoadResourceText(55191), false, true, [this, selection]() { EditDisplayFormat(selection); }});
    items.push_back({LoadResourceText(55334), false, true, []() {
                         // The hook is called with no object and is skipped when unset.
                         if (DesignerEditorHooks.FontEditorHook) DesignerEditorHooks.FontEditorHook(nullptr);
                     }});
    items.push_back({LoadResourceText(55347), false, true, [selection]() {
                         TvlEditScope change;
                         // Clearing checks rfDontEditContents rather than rfDontModify, and
                         // empties both the text and ScriptLines.
                         ForSelectedTextObjects(selection, rfDontEditContents, [](TvlMemoView &memo) {
                             memo.Memo.Clear();
                             memo.ScriptLines.Clear();
                         });
                     }});
    TvlStretcheable::AddMenuItems(items, selection);

    auto addToggle = [&](int textId, uint16_t bit, bool enabled) {
        // checked is taken from this object's flags when the menu is built, and choosing the item
        // sets the opposite state on the whole selection: with WordWrap on here, it is turned off
        // on every selected text object.
        const bool checked = (Flags & bit) != 0;
        items.push_back({LoadResourceText(textId), checked, enabled, [this, bit, checked, selection]() {
                             ToggleFlagOfSelection(bit, !checked, selection);
                         }});
    };
    addToggle(55192, flWordWrap, true);
    // The word-break item exists only where the string table names it.
    if (!LoadResourceText(55193).empty()) addToggle(55193, flWordBreak, (Flags & flWordWrap) != 0);
    addToggle(55335, flAutoWidth, true);
    addToggle(55433, flTextOnly, true);
    addToggle(55434, flSuppress, true);
    addToggle(55438, flHideZeros, true);
    addToggle(55441, flUnderlines, true);
}

}  // namespace vl
