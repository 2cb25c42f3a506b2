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

TvlBandView::TvlBandView() {
    TypeCode = otBand;
    NameStem = "Band";
    Flags = bfOnFirstPage | bfOnLastPage;
}

TvlRunBandAccess *TvlBandView::RunBandAccess() const {
    if (!RunBand || !BandObjectLinks.RunBandOf) return nullptr;
    return BandObjectLinks.RunBandOf(RunBand);
}

TvlRunBandAccess *TvlBandView::RunBandWhileRunning() const {
    return DocumentMode == dmPrinting ? RunBandAccess() : nullptr;
}

TvlBand *TvlBandView::RunBandNamed(const std::string &name) {
    TvlViewPage *page = ViewPageOf(CurrentPage);
    if (!page) return nullptr;
    for (int i = 0; i < page->ViewCount(); ++i) {
        TvlView *view = page->ViewAt(i);
        if (view && rtl::AnsiCompareText(view->Name, name) == 0) return view->RunBand;
    }
    return nullptr;
}

void TvlBandView::SetProperty(const std::string &name, const rtl::Variant &value) {
    TvlView::SetProperty(name, value);
    const std::string key = rtl::AnsiUpperCase(name);
    if (WritePropertyRow(*this, PropertyRows(), key, value)) return;
    // The run-time band takes the position, size and visibility the view has just stored.
    if (TvlRunBandAccess *run = RunBandWhileRunning()) {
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
    // During a run the run-time band's position, size and visibility count, not the view's.
    if (TvlRunBandAccess *run = RunBandWhileRunning()) {
        if (key == "LEFT") return run->LeftUnits();
        if (key == "TOP") return run->TopUnits();
        if (key == "WIDTH") return run->WidthUnits();
        if (key == "HEIGHT") return run->HeightUnits();
        if (key == "VISIBLE") return run->Visible();
    }
    if (!result.IsNull()) return result;
    return ReadPropertyRow(*this, PropertyRows(), key);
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
