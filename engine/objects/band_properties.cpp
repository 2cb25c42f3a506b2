/*
 * Builds the band object's inspector rows and popup-menu flag items from bit sets of band types,
 * so each setting appears only for the band types that use it. PropertyRows holds one static table
 * whose rows read and write the object's fields or Flags bits. While a report is being prepared, a
 * write is also passed on to the run-time band through RunBandWhileRunning. FillPropList appends
 * these rows after the view's own, and AddMenuItems turns kFlagItems into checkable items whose
 * click toggles one bit. OtherBandNames fills the choice lists of ChildBand and Master from the
 * current designer page.
 */
#include "engine/data/dataset.h"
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

// Bits 0 to 22 with bit 3 cleared, so a page footer is never offered ChildBand or
// PrintChildIfInvisible, in the inspector or in the menu.
constexpr TvlBandTypeSet kChildBandTypes = kAllBandTypes & ~BandTypes({btPageFooter});
// BandTypeRange(btMasterHeader, btSubDetailFooter) adds types 4 through 12. AddMenuItems also uses
// this set to decide whether the view's own menu items come first.
constexpr TvlBandTypeSet kStretchedTypes = BandTypes({btReportTitle, btReportSummary, btPageHeader,
                                                      btGroupHeader, btGroupFooter, btCrossHeader, btChild}) |
                                           BandTypeRange(btMasterHeader, btSubDetailFooter);
constexpr TvlBandTypeSet kFormNewPageTypes =
    BandTypes({btReportTitle, btReportSummary, btMasterData, btMasterFooter, btDetailData, btDetailFooter,
               btSubDetailData, btSubDetailFooter, btGroupHeader});
constexpr TvlBandTypeSet kPrintIfSubsetEmptyTypes = BandTypes({btMasterData, btDetailData});
// The same types as kStretchedTypes except the page header and the cross header.
constexpr TvlBandTypeSet kBreakedTypes =
    BandTypes({btReportTitle, btReportSummary, btGroupHeader, btGroupFooter, btChild}) |
    BandTypeRange(btMasterHeader, btSubDetailFooter);
// Both page header and page footer offer OnFirstPage, but only the footer offers OnLastPage.
constexpr TvlBandTypeSet kOnFirstPageTypes = BandTypes({btPageHeader, btPageFooter});
constexpr TvlBandTypeSet kOnLastPageTypes = BandTypes({btPageFooter});
constexpr TvlBandTypeSet kRepeatHeaderTypes =
    BandTypes({btMasterHeader, btDetailHeader, btSubDetailHeader, btGroupHeader, btCrossHeader});
constexpr TvlBandTypeSet kCrossDataTypes = BandTypes({btCrossData});
constexpr TvlBandTypeSet kGroupHeaderTypes = BandTypes({btGroupHeader});

// Menu items that act on one flag. The first three change every selected object, the others
// only the band the menu was opened on.
struct FlagItem {
    // Resource number passed to LoadResourceText for the item's caption.
    int TextId;
    // The single bit of the Flags word that the item reads and toggles.
    uint16_t Bit;
    // Band types whose menu shows this item.
    TvlBandTypeSet Types;
    // True: a click changes every object in the selection. False: it changes only this band.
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

// Binds a type set fixed at compile time into a plain function, so each row's Listed test needs no
// captured state.
template <TvlBandTypeSet Types>
bool OfTypes(const TvlBandView &band) {
    return InBandTypes(Types, band.BandType());
}

// An object restricted with rfDontModify keeps its flags even when it is part of the selection.
// Only the given bit changes.
void SetFlag(TvlView &view, uint16_t bit, bool on) {
    if (view.Restrictions & rfDontModify) return;
    view.Flags = on ? (view.Flags | bit) : (view.Flags & ~bit);
}

}  // namespace

// Walks the views of the active designer's current page and keeps bands of the given types other
// than this one. For example, two child bands named C1 and C2 give "C1;C2".
std::string TvlBandView::OtherBandNames(TvlBandTypeSet types) const {
    if (DocumentMode == dmPrinting) return {};
    TvlViewPage *page = ActiveDesigner ? ViewPageOf(ActiveDesigner->CurPage()) : nullptr;
    if (!page) return {};
    std::string names;
    for (int i = 0; i < page->ViewCount(); ++i) {
        const TvlView *view = page->ViewAt(i);
        if (!view || view == this || view->TypeCode != otBand) continue;
        // Every band object keeps its type in the low byte of FrameTyp.
        if (!InBandTypes(types, view->FrameTyp & 0xFF)) continue;
        // The separator goes only between names, so the result has no leading or trailing ';'.
        if (!names.empty()) names += ';';
        names += view->Name;
    }
    return names;
}

// The table is built once, on the first call, and shared by every band object. The Listed tests
// pick the rows per band.
const TvlPropertyTable<TvlBandView> &TvlBandView::PropertyRows() {
    using B = TvlBandView;
    // The data source is set by the band editors in the designer; in a run a script hands
    // the run-time band a new one.
    constexpr auto writeDataSource = [](B &band, const rtl::Variant &value) {
        // Outside a run this write stores nothing. In a run, the band's old datasets are released
        // before the named source is taken.
        if (TvlRunBandAccess *run = band.RunBandWhileRunning()) {
            run->FreeDataSets();
            run->SetDataSet(rtl::VarToStr(value));
        }
    };
    static const TvlPropertyTable<B> rows = {
        {.Name = "ChildBand",
         .Flags = pfEnum,
         .Access = {[](B &band) -> rtl::Variant { return band.ChildBand; },
                    [](B &band, const rtl::Variant &value) {
                        // The name is stored first, so RunBandNamed looks up the new name. A name
                        // with no match on the page hands SetChild a null band.
                        band.ChildBand = rtl::VarToStr(value);
                        if (TvlRunBandAccess *run = band.RunBandWhileRunning())
                            run->SetChild(band.RunBandNamed(band.ChildBand));
                    }},
         .Enum =
             [](const B &band) {
                 // The choices are the page's other child bands.
                 return TvlEnumValues{band.OtherBandNames(BandTypes({btChild})), rtl::Variant::MakeNull()};
             },
         .Listed = OfTypes<kChildBandTypes>},
        {.Name = "PrintChildIfInvisible",
         .Flags = pfBoolean,
         .Access = FlagBit<B, bfPrintChildIfInvisible>(),
         .Listed = OfTypes<kChildBandTypes>},
        // The view answers for Stretched.
        {.Name = "Stretched", .Flags = pfBoolean, .Listed = OfTypes<kStretchedTypes>},
        {.Name = "FormNewPage",
         .Flags = pfBoolean,
         .Access = FlagBit<B, bfFormNewPage>(),
         .Listed = OfTypes<kFormNewPageTypes>},
        {.Name = "PrintIfSubsetEmpty",
         .Flags = pfBoolean,
         .Access = FlagBit<B, bfPrintIfSubsetEmpty>(),
         .Listed = OfTypes<kPrintIfSubsetEmptyTypes>},
        // A script's page break goes to the run-time band, which reads it while it prints.
        {.Name = "Breaked",
         .Flags = pfBoolean,
         .Access = {[](B &band) -> rtl::Variant {
                        // In a run the run-time band's value counts, since a script may have
                        // changed it there.
                        if (TvlRunBandAccess *run = band.RunBandWhileRunning()) return run->PageBreak();
                        return (band.Flags & bfBreaked) != 0;
                    },
                    [](B &band, const rtl::Variant &value) {
                        // The flag is written on the object as well as on the run-time band, so a
                        // later read outside a run sees the same value.
                        FlagBit<B, bfBreaked>().Write(band, value);
                        if (TvlRunBandAccess *run = band.RunBandWhileRunning())
                            run->SetPageBreak(rtl::VarToBool(value));
                    }},
         .Listed = OfTypes<kBreakedTypes>},
        {.Name = "OnFirstPage",
         .Flags = pfBoolean,
         .Access = FlagBit<B, bfOnFirstPage>(),
         .Listed = OfTypes<kOnFirstPageTypes>},
        {.Name = "OnLastPage",
         .Flags = pfBoolean,
         .Access = FlagBit<B, bfOnLastPage>(),
         .Listed = OfTypes<kOnLastPageTypes>},
        {.Name = "RepeatHeader",
         .Flags = pfBoolean,
         .Access = FlagBit<B, bfRepeatHeader>(),
         .Listed = OfTypes<kRepeatHeaderTypes>},
        {.Name = "DataSource",
         .Flags = pfHasEditor,
         .Access = {.Write = writeDataSource},
         .Hook = &TvlDesignerEditorHooks::CrossBandEditorHook,
         .Listed = OfTypes<kCrossDataTypes>},
        {.Name = "Columns",
         .Flags = pfInteger,
         .Access = IntField<B, &B::Columns>(),
         .Listed = OfTypes<kDataBandTypes>},
        {.Name = "ColumnWidth",
         .Flags = pfSize,
         .Access = IntField<B, &B::ColumnWidth>(),
         .Listed = OfTypes<kDataBandTypes>},
        {.Name = "ColumnGap",
         .Flags = pfSize,
         .Access = IntField<B, &B::ColumnGap>(),
         .Listed = OfTypes<kDataBandTypes>},
        {.Name = "DataSource",
         .Flags = pfHasEditor,
         .Access = {.Write = writeDataSource},
         .Hook = &TvlDesignerEditorHooks::BandEditorHook,
         .Listed = OfTypes<kDataBandTypes>},
        // A band object keeps its group condition in FormatText.
        {.Name = "Condition",
         .Flags = pfString,
         .Access = {[](B &band) -> rtl::Variant { return band.FormatText; },
                    [](B &band, const rtl::Variant &value) {
                        // The condition lives in FormatText, so the object record carries it with
                        // no field of its own.
                        band.FormatText = rtl::VarToStr(value);
                        if (TvlRunBandAccess *run = band.RunBandWhileRunning())
                            run->SetGroupCondition(band.FormatText);
                    }},
         .Listed = OfTypes<kGroupHeaderTypes>},
        {.Name = "Master",
         .Flags = pfEnum,
         .Access = TextField<B, &B::Master>(),
         .Enum =
             [](const B &band) {
                 // The choices are the page's master, detail and subdetail data bands other than
                 // this one.
                 return TvlEnumValues{band.OtherBandNames(kDataBandTypes), rtl::Variant::MakeNull()};
             },
         .Listed = OfTypes<kGroupHeaderTypes>},
        // Without a dataset there is no record to read: the band is at its end.
        {.Name = "EOF", .Access = {[](B &band) -> rtl::Variant {
                            TvlRunBandAccess *run = band.RunBandWhileRunning();
                            TvlDataset *dataset = run ? run->DataSet() : nullptr;
                            // Outside a run RunBandWhileRunning is null, so EOF also reads true in
                            // the designer.
                            return dataset ? dataset->Eof() : true;
                        }}},
        {.Name = "NewColumnAfter", .Access = IntField<B, &B::NewColumnAfter>(), .Listed = Unlisted<B>},
    };
    return rows;
}

// The view's rows are added first, so the band rows follow them, and the rename runs only once
// both sets are in the list.
void TvlBandView::FillPropList() {
    TvlView::FillPropList();
    AddPropertyRows(*this, PropertyRows());
    // A band's text is its script, so the inspector offers it as the event it runs on.
    if (TvlPropRec *memo = FindProp("Memo")) memo->Name = "OnBeforePrint";
}

// Stretched types get the view's items first, and a page footer gets a separator. Types such as
// overlay or cross data start directly with their flag items.
void TvlBandView::AddMenuItems(TvlMenuItems &items, const TvlViewList &selection) {
    const int type = BandType();
    if (InBandTypes(kStretchedTypes, type))
        TvlView::AddMenuItems(items, selection);
    else if (type == btPageFooter)
        items.push_back({"-", false, true, {}});

    for (const FlagItem &flag : kFlagItems) {
        if (!InBandTypes(flag.Types, type)) continue;
        TvlMenuItem item;
        item.Caption = LoadResourceText(flag.TextId);
        // Checked shows this band's bit only. The click sets every target to the opposite, so a
        // mixed selection ends with one value. For example, if this band has bfBreaked set,
        // clicking clears it on each selected object.
        item.Checked = (Flags & flag.Bit) != 0;
        const bool on = !item.Checked;
        const uint16_t bit = flag.Bit;
        if (flag.AllSelected) {
            // The selection is captured by value, so the click acts on the objects selected when
            // the menu was built.
            item.OnClick = [bit, on, selection]() {
                TvlEditScope change;
                for (TvlView *view : selection)
                    if (view) SetFlag(*view, bit, on);
            };
        } else {
            item.OnClick = [this, bit, on]() {
                TvlEditScope change;
                SetFlag(*this, bit, on);
            };
        }
        items.push_back(std::move(item));
    }
}

}  // namespace vl
