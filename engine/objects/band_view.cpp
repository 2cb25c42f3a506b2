#include "engine/objects/band_view.h"

#include "engine/data/dataset.h"
#include "engine/globals.h"
#include "engine/view/view_links.h"
#include "platform/strings.h"

// What scripts and the inspector read and write on a band object. In the designer the values
// live in the object alone; during a run the settings the band engine works from are also
// handed to the run-time band, so that a band's script can steer its own printing.
namespace vl {

TvlBandObjectLinks BandObjectLinks;

namespace {

struct FlagName {
    const char *Name;
    uint16_t Bit;
};

// The seven flags scripts reach by name; "Stretched" is the view's own.
constexpr FlagName kFlagNames[] = {
    {"FORMNEWPAGE", bfFormNewPage},
    {"PRINTIFSUBSETEMPTY", bfPrintIfSubsetEmpty},
    {"BREAKED", bfBreaked},
    {"ONFIRSTPAGE", bfOnFirstPage},
    {"ONLASTPAGE", bfOnLastPage},
    {"REPEATHEADER", bfRepeatHeader},
    {"PRINTCHILDIFINVISIBLE", bfPrintChildIfInvisible},
};

const FlagName *FindFlagName(const std::string &key) {
    for (const FlagName &flag : kFlagNames) {
        if (key == flag.Name) return &flag;
    }
    return nullptr;
}

bool InRun() {
    return DocumentMode == dmPrinting;
}

}  // namespace

TvlBandView::TvlBandView() {
    TypeCode = otBand;
    NameStem = "Band";
    Flags = bfOnFirstPage | bfOnLastPage;
}

TvlRunBandAccess *TvlBandView::RunBandAccess() const {
    if (!RunBand || !BandObjectLinks.RunBandOf) return nullptr;
    return BandObjectLinks.RunBandOf(RunBand);
}

void TvlBandView::SetProperty(const std::string &name, const rtl::Variant &value) {
    TvlView::SetProperty(name, value);
    const std::string key = rtl::AnsiUpperCase(name);
    TvlRunBandAccess *run = InRun() ? RunBandAccess() : nullptr;

    if (key == "CHILDBAND") {
        ChildBand = rtl::VarToStr(value);
        if (run) {
            TvlBand *child = nullptr;
            if (TvlViewPage *page = ViewPageOf(CurrentPage)) {
                for (int i = 0; i < page->ViewCount(); ++i) {
                    TvlView *view = page->ViewAt(i);
                    if (view && rtl::AnsiCompareText(view->Name, ChildBand) == 0) {
                        child = view->RunBand;
                        break;
                    }
                }
            }
            run->SetChild(child);
        }
    } else if (key == "MASTER") {
        Master = rtl::VarToStr(value);
    } else if (const FlagName *flag = FindFlagName(key)) {
        Flags = rtl::VarToBool(value) ? (Flags | flag->Bit) : (Flags & ~flag->Bit);
        if (run && flag->Bit == bfBreaked) run->SetPageBreak(rtl::VarToBool(value));
    } else if (key == "CONDITION") {
        FormatText = rtl::VarToStr(value);
        if (run) run->SetGroupCondition(FormatText);
    } else if (key == "COLUMNS") {
        Columns = rtl::VarToInt(value);
    } else if (key == "COLUMNGAP") {
        ColumnGap = rtl::VarToInt(value);
    } else if (key == "COLUMNWIDTH") {
        ColumnWidth = rtl::VarToInt(value);
    } else if (key == "NEWCOLUMNAFTER") {
        NewColumnAfter = rtl::VarToInt(value);
    } else if (key == "DATASOURCE") {
        // In the designer the data source is set by the band editors only.
        if (run) {
            run->FreeDataSets();
            run->SetDataSet(rtl::VarToStr(value));
        }
    } else if (run) {
        if (key == "LEFT") run->SetLeftUnits(Left);
        if (key == "TOP") run->SetTopUnits(Top);
        if (key == "WIDTH") run->SetWidthUnits(Width);
        if (key == "HEIGHT") run->SetHeightUnits(Height);
        if (key == "VISIBLE") run->SetVisible(Visible);
    }
}

rtl::Variant TvlBandView::GetProperty(const std::string &name) {
    rtl::Variant result = TvlView::GetProperty(name);
    const std::string key = rtl::AnsiUpperCase(name);
    TvlRunBandAccess *run = InRun() ? RunBandAccess() : nullptr;
    if (run) {
        if (key == "LEFT") return run->LeftUnits();
        if (key == "TOP") return run->TopUnits();
        if (key == "WIDTH") return run->WidthUnits();
        if (key == "HEIGHT") return run->HeightUnits();
        if (key == "VISIBLE") return run->Visible();
    }
    if (!result.IsNull()) return result;

    if (key == "CHILDBAND") return ChildBand;
    if (key == "MASTER") return Master;
    if (key == "EOF") {
        // Without a dataset there is no record to read: the band is at its end.
        TvlDataset *dataset = run ? run->DataSet() : nullptr;
        return dataset ? dataset->Eof() : true;
    }
    if (const FlagName *flag = FindFlagName(key)) {
        if (run && flag->Bit == bfBreaked) return run->PageBreak();
        return (Flags & flag->Bit) != 0;
    }
    if (key == "CONDITION") return FormatText;
    if (key == "COLUMNS") return Columns;
    if (key == "COLUMNGAP") return ColumnGap;
    if (key == "NEWCOLUMNAFTER") return NewColumnAfter;
    if (key == "COLUMNWIDTH") return ColumnWidth;
    return result;
}

rtl::Variant TvlBandView::CallMethod(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                                     const rtl::Variant &p3) {
    rtl::Variant result = TvlView::CallMethod(name, p1, p2, p3);
    TvlRunBandAccess *run = RunBandAccess();
    TvlDataset *dataset = run ? run->DataSet() : nullptr;
    if (!dataset) return result;
    if (name == "NEXT") dataset->Next();
    if (name == "PRIOR") dataset->Prior();
    if (name == "FIRST") dataset->First();
    return result;
}

}  // namespace vl
