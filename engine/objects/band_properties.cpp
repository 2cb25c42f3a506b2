#include "engine/designer_interface.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/objects/band_view.h"
#include "engine/view/view_links.h"

// Which settings a band offers depends on its type: a page footer has no child band, only
// data bands have columns and a data source, only group headers a condition and a master.
// The inspector rows and the popup menu read the same type sets, so the two always agree.
namespace vl {

namespace {

constexpr TvlBandTypeSet kChildBandTypes = kAllBandTypes & ~BandTypes({btPageFooter});
constexpr TvlBandTypeSet kStretchedTypes = BandTypes({btReportTitle, btReportSummary, btPageHeader,
                                                      btGroupHeader, btGroupFooter, btCrossHeader, btChild}) |
                                           BandTypeRange(btMasterHeader, btSubDetailFooter);
constexpr TvlBandTypeSet kFormNewPageTypes =
    BandTypes({btReportTitle, btReportSummary, btMasterData, btMasterFooter, btDetailData, btDetailFooter,
               btSubDetailData, btSubDetailFooter, btGroupHeader});
constexpr TvlBandTypeSet kPrintIfSubsetEmptyTypes = BandTypes({btMasterData, btDetailData});
constexpr TvlBandTypeSet kBreakedTypes =
    BandTypes({btReportTitle, btReportSummary, btGroupHeader, btGroupFooter, btChild}) |
    BandTypeRange(btMasterHeader, btSubDetailFooter);
constexpr TvlBandTypeSet kOnFirstPageTypes = BandTypes({btPageHeader, btPageFooter});
constexpr TvlBandTypeSet kOnLastPageTypes = BandTypes({btPageFooter});
constexpr TvlBandTypeSet kRepeatHeaderTypes =
    BandTypes({btMasterHeader, btDetailHeader, btSubDetailHeader, btGroupHeader, btCrossHeader});
constexpr TvlBandTypeSet kCrossDataTypes = BandTypes({btCrossData});
constexpr TvlBandTypeSet kGroupHeaderTypes = BandTypes({btGroupHeader});

// The Boolean rows, in the order the inspector lists them.
struct FlagRow {
    const char *Name;
    TvlBandTypeSet Types;
};
constexpr FlagRow kFlagRows[] = {
    {"Stretched", kStretchedTypes},
    {"FormNewPage", kFormNewPageTypes},
    {"PrintIfSubsetEmpty", kPrintIfSubsetEmptyTypes},
    {"Breaked", kBreakedTypes},
    {"OnFirstPage", kOnFirstPageTypes},
    {"OnLastPage", kOnLastPageTypes},
    {"RepeatHeader", kRepeatHeaderTypes},
};

// Menu items that act on one flag. The first three change every selected object, the others
// only the band the menu was opened on.
struct FlagItem {
    int TextId;
    uint16_t Bit;
    TvlBandTypeSet Types;
    bool AllSelected;
};
constexpr FlagItem kFlagItems[] = {
    {55194, bfFormNewPage, kFormNewPageTypes, true},
    {55195, bfPrintIfSubsetEmpty, kPrintIfSubsetEmptyTypes, true},
    {55196, bfBreaked, kBreakedTypes, true},
    {55231, bfOnFirstPage, kOnFirstPageTypes, false},
    {55232, bfOnLastPage, kOnLastPageTypes, false},
    {55233, bfRepeatHeader, kRepeatHeaderTypes, false},
    {55440, bfPrintChildIfInvisible, kChildBandTypes, false},
};

void SetFlag(TvlView &view, uint16_t bit, bool on) {
    if (view.Restrictions & rfDontModify) return;
    view.Flags = on ? (view.Flags | bit) : (view.Flags & ~bit);
}

}  // namespace

std::string TvlBandView::OtherBandNames(TvlBandTypeSet types) const {
    if (DocumentMode == dmPrinting) return {};
    TvlViewPage *page = ActiveDesigner ? ViewPageOf(ActiveDesigner->Page) : nullptr;
    if (!page) return {};
    std::string names;
    for (int i = 0; i < page->ViewCount(); ++i) {
        const TvlView *view = page->ViewAt(i);
        if (!view || view == this || view->TypeCode != otBand) continue;
        // Every band object keeps its type in the low byte of FrameTyp.
        if (!InBandTypes(types, view->FrameTyp & 0xFF)) continue;
        if (!names.empty()) names += ';';
        names += view->Name;
    }
    return names;
}

void TvlBandView::FillPropList() {
    TvlView::FillPropList();
    const int type = BandType();
    if (InBandTypes(kChildBandTypes, type)) {
        AddEnumProperty("ChildBand", OtherBandNames(BandTypes({btChild})), rtl::Variant::MakeNull());
        AddProperty("PrintChildIfInvisible", pfBoolean);
    }
    for (const FlagRow &row : kFlagRows) {
        if (InBandTypes(row.Types, type)) AddProperty(row.Name, pfBoolean);
    }
    if (InBandTypes(kCrossDataTypes, type))
        AddProperty("DataSource", pfHasEditor, DesignerEditorHooks.CrossBandEditorHook);
    if (InBandTypes(kDataBandTypes, type)) {
        AddProperty("Columns", pfInteger);
        AddProperty("ColumnWidth", pfSize);
        AddProperty("ColumnGap", pfSize);
        AddProperty("DataSource", pfHasEditor, DesignerEditorHooks.BandEditorHook);
    }
    if (InBandTypes(kGroupHeaderTypes, type)) {
        AddProperty("Condition", pfString);
        AddEnumProperty("Master", OtherBandNames(kDataBandTypes), rtl::Variant::MakeNull());
    }
    AddProperty("EOF", 0);
    // A band's text is its script, so the inspector offers it as the event it runs on.
    if (TvlPropRec *memo = FindProp("Memo")) memo->Name = "OnBeforePrint";
}

void TvlBandView::AddMenuItems(TvlMenuItems &items) {
    const int type = BandType();
    if (InBandTypes(kStretchedTypes, type))
        TvlView::AddMenuItems(items);
    else if (type == btPageFooter)
        items.push_back({"-", false, true, {}});

    for (const FlagItem &flag : kFlagItems) {
        if (!InBandTypes(flag.Types, type)) continue;
        TvlMenuItem item;
        item.Caption = LoadResourceText(flag.TextId);
        item.Checked = (Flags & flag.Bit) != 0;
        const bool on = !item.Checked;
        const uint16_t bit = flag.Bit;
        if (flag.AllSelected) {
            item.OnClick = [bit, on]() {
                NotifyBeforeChange();
                if (TvlViewPage *page = ActiveDesigner ? ViewPageOf(ActiveDesigner->Page) : nullptr) {
                    for (int i = 0; i < page->ViewCount(); ++i) {
                        TvlView *view = page->ViewAt(i);
                        if (view && view->SelectionMark) SetFlag(*view, bit, on);
                    }
                }
                NotifyAfterChange();
            };
        } else {
            item.OnClick = [this, bit, on]() {
                NotifyBeforeChange();
                SetFlag(*this, bit, on);
                NotifyAfterChange();
            };
        }
        items.push_back(std::move(item));
    }
}

}  // namespace vl
