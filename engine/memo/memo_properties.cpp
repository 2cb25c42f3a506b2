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

// The Boolean names scripts use for the text object's flag bits, in the inspector's order.
struct FlagName {
    const char *Name;
    uint16_t Bit;
};
constexpr FlagName kFlagNames[] = {
    {"WORDWRAP", flWordWrap},     {"WORDBREAK", flWordBreak},   {"AUTOWIDTH", flAutoWidth},
    {"TEXTONLY", flTextOnly},     {"SUPPRESS", flSuppress},     {"HIDEZEROS", flHideZeros},
    {"UNDERLINES", flUnderlines}, {"RTLREADING", flRTLReading},
};

const FlagName *FindFlagName(const std::string &key) {
    for (const FlagName &flag : kFlagNames)
        if (key == flag.Name) return &flag;
    return nullptr;
}

bool IsFontName(const std::string &key) {
    return key == "FONT.NAME" || key == "FONT.SIZE" || key == "FONT.STYLE" || key == "FONT.COLOR";
}

// The text objects the designer's menu acts on: the selection of its current page, less
// those that may not be modified.
template <typename Action>
void ForSelectedTextObjects(uint16_t forbidden, Action action) {
    TvlViewPage *page = ActiveDesigner ? ViewPageOf(ActiveDesigner->Page) : nullptr;
    if (!page) return;
    for (int i = 0; i < page->ViewCount(); ++i) {
        auto *memo = dynamic_cast<TvlMemoView *>(page->ViewAt(i));
        if (memo && memo->SelectionMark && !(memo->Restrictions & forbidden)) action(*memo);
    }
}

}  // namespace

void TvlMemoView::FillPropList() {
    TvlStretcheable::FillPropList();
    AddProperty("Font.Name", 0);
    AddProperty("Font.Size", 0);
    AddProperty("Font.Style", 0);
    AddProperty("Font.Color", 0);
    AddProperty("Font", pfHasEditor, DesignerEditorHooks.FontEditorHook);
    AddProperty("Alignment", 0);
    AddProperty("DisplayFormat", pfHasEditor, [this](TvlObject *) { EditDisplayFormat(); });
    AddProperty("Highlight", pfHasEditor, DesignerEditorHooks.HighlightEditorHook);
    for (const char *name : {"LineSpacing", "CharSpacing", "GapX", "GapY"}) AddProperty(name, pfInteger);
    for (const char *name :
         {"Stretched", "WordWrap", "WordBreak", "AutoWidth", "TextOnly", "Suppress", "HideZeros"})
        AddProperty(name, pfBoolean);
    AddProperty("Lines.Count", 0);
    AddProperty("Underlines", pfBoolean);
    AddProperty("RTLReading", pfBoolean);
}

void TvlMemoView::SetProperty(const std::string &name, const rtl::Variant &value) {
    TvlStretcheable::SetProperty(name, value);
    const std::string key = rtl::AnsiUpperCase(name);
    if (IsFontName(key)) {
        SetFontProp(Font, key, value);
    } else if (key == "ALIGNMENT") {
        Alignment = rtl::VarToInt(value);
    } else if (key == "LINESPACING") {
        LineSpacing = rtl::VarToInt(value);
    } else if (key == "CHARSPACING") {
        CharSpacing = rtl::VarToInt(value);
    } else if (const FlagName *flag = FindFlagName(key)) {
        Flags = rtl::VarToBool(value) ? (Flags | flag->Bit) : (Flags & ~flag->Bit);
    }
}

rtl::Variant TvlMemoView::GetProperty(const std::string &name) {
    rtl::Variant result = TvlStretcheable::GetProperty(name);
    if (!result.IsNull()) return result;
    const std::string key = rtl::AnsiUpperCase(name);
    if (IsFontName(key)) {
        GetFontProp(Font, key, result);
        return result;
    }
    if (key == "ALIGNMENT") return Alignment;
    if (key == "LINESPACING") return LineSpacing;
    if (key == "CHARSPACING") return CharSpacing;
    if (key == "LINES.COUNT") return Memo.Count();
    if (const FlagName *flag = FindFlagName(key)) return (Flags & flag->Bit) != 0;
    return result;
}

rtl::Variant TvlMemoView::CallMethod(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                                     const rtl::Variant &p3) {
    rtl::Variant result = TvlStretcheable::CallMethod(name, p1, p2, p3);
    if (result.IsNull()) DoIndexMethods(Memo, name, p1, p2, p3, result, "LINES");
    return result;
}

void TvlMemoView::EditDisplayFormat() {
    NotifyBeforeChange();
    if (!MemoLinks.EditDisplayFormat) return;
    int32_t formatWord = FormatWord;
    std::string formatText = FormatText;
    if (!MemoLinks.EditDisplayFormat(formatWord, formatText)) return;
    ForSelectedTextObjects(rfDontModify, [&](TvlMemoView &memo) {
        memo.FormatWord = formatWord;
        memo.FormatText = formatText;
    });
}

void TvlMemoView::ToggleFlagOfSelection(uint16_t bit, bool on) {
    NotifyBeforeChange();
    ForSelectedTextObjects(
        rfDontModify, [&](TvlMemoView &memo) { memo.Flags = on ? (memo.Flags | bit) : (memo.Flags & ~bit); });
    NotifyAfterChange();
}

void TvlMemoView::AddMenuItems(TvlMenuItems &items) {
    items.push_back({LoadResourceText(55191), false, true, [this]() { EditDisplayFormat(); }});
    items.push_back({LoadResourceText(55334), false, true, []() {
                         if (DesignerEditorHooks.FontEditorHook) DesignerEditorHooks.FontEditorHook(nullptr);
                     }});
    items.push_back({LoadResourceText(55347), false, true, []() {
                         NotifyBeforeChange();
                         ForSelectedTextObjects(rfDontEditContents, [](TvlMemoView &memo) {
                             memo.Memo.Clear();
                             memo.ScriptLines.Clear();
                         });
                         NotifyAfterChange();
                     }});
    TvlStretcheable::AddMenuItems(items);

    auto addToggle = [&](int textId, uint16_t bit, bool enabled) {
        const bool checked = (Flags & bit) != 0;
        items.push_back({LoadResourceText(textId), checked, enabled,
                         [this, bit, checked]() { ToggleFlagOfSelection(bit, !checked); }});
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
