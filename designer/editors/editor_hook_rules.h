#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/graphics_objects.h"

// The decisions of the designer's editor routines, apart from the window: which object they
// act on, whether the design lock and the object's restrictions let them, what "Edit..."
// opens for an object, and how the font dialog's changes reach several text objects.
namespace vl {

class TvlSelection;
class TvlPage;
class TvlView;

// The topmost selected object (the last selected one in the page's list); null when nothing
// is selected, so that a routine never acts on an object nobody chose.
TvlView *TopSelectedView(const TvlPage *page, const TvlSelection &selection);

// True when the edit-objects lock (0x1) is clear and the object exists and is not restricted
// against contents editing (0x4).
bool CanEditView(const TvlView *view, uint16_t designLockFlags);

// What "Edit..." does with the topmost selected object.
enum class TvlEditAction {
    Refused,          // no object, the edit lock, or restriction 0x4: nothing at all
    SubreportPage,    // a subreport: the page it shows becomes current
    BandEditor,       // master, detail and subdetail data bands: the data-source editor
    GroupEditor,      // a group header: the group condition
    CrossBandEditor,  // a cross data band: its data source
    NoEditor,         // any other band
    ObjectEditor,     // any other object: its own editor
};
TvlEditAction ChooseEditAction(const TvlView *view, uint16_t designLockFlags);

// Band types with an editor.
inline constexpr int kMasterDataBand = 5;
inline constexpr int kDetailDataBand = 8;
inline constexpr int kSubdetailDataBand = 11;
inline constexpr int kGroupHeaderBand = 16;
inline constexpr int kCrossDataBand = 19;

// Copies into target each attribute (name, size, colour, style, charset) in which chosen
// differs from start, the font the dialog opened with; the others keep target's own value.
void MergeFontChanges(const rtl::TFont &start, const rtl::TFont &chosen, rtl::TFont &target);

}  // namespace vl
