/*
 * Decides, without any window, what the designer's editor routines act on and whether they may. It
 * finds the topmost selected object, checks the edit lock and the object's restrictions, picks the
 * editor "Edit..." opens for each kind of object, and merges font-dialog changes. ChooseEditAction
 * builds on CanEditView, so a refused object never reaches the type checks.
 */
#include "designer/editors/editor_hook_rules.h"

#include "designer/base/designer_globals.h"
#include "designer/document/selection.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/view/view.h"

namespace vl {

TvlView *TopSelectedView(const TvlPage *page, const TvlSelection &selection) {
    // A null page counts as nothing selected and gives a null view.
    const int index = page != nullptr ? TopmostSelectedIndex(*page, selection) : -1;
    return index >= 0 ? page->Object(index) : nullptr;
}

bool CanEditView(const TvlView *view, uint16_t designLockFlags) {
    return view != nullptr && (designLockFlags & dlEditObject) == 0 &&
           (view->Restrictions & rfDontEditContents) == 0;
}

TvlEditAction ChooseEditAction(const TvlView *view, uint16_t designLockFlags) {
    if (!CanEditView(view, designLockFlags)) return TvlEditAction::Refused;
    // The subreport check comes before the band cast, so a subreport always opens its page.
    if (view->TypeCode == otSubReport) return TvlEditAction::SubreportPage;
    const auto *band = dynamic_cast<const TvlBandView *>(view);
    if (band == nullptr) return TvlEditAction::ObjectEditor;
    switch (band->BandType()) {
        case kMasterDataBand:
        case kDetailDataBand:
        case kSubdetailDataBand:
            return TvlEditAction::BandEditor;
        case kGroupHeaderBand:
            return TvlEditAction::GroupEditor;
        case kCrossDataBand:
            return TvlEditAction::CrossBandEditor;
        default:
            return TvlEditAction::NoEditor;
    }
}

void MergeFontChanges(const rtl::TFont &start, const rtl::TFont &chosen, rtl::TFont &target) {
    // Each attribute is compared and copied on its own. For example, if only the size changed from
    // 10 to 12, every target gets size 12 and keeps its own name, colour, style and charset.
    if (chosen.Name() != start.Name()) target.SetName(chosen.Name());
    if (chosen.Size() != start.Size()) target.SetSize(chosen.Size());
    if (chosen.Color() != start.Color()) target.SetColor(chosen.Color());
    if (!(chosen.Style() == start.Style())) target.SetStyle(chosen.Style());
    if (chosen.Charset() != start.Charset()) target.SetCharset(chosen.Charset());
}

}  // namespace vl
