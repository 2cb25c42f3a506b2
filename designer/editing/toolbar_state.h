#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/colors.h"
#include "platform/format_settings.h"

// What the toolbars, the Edit menu and the object popup show for a selection, worked out
// without the window: the kind of selection, which command groups it enables, and the state
// the format buttons and combo boxes take from the selected object. The window only writes
// these into its controls.
namespace vl {

class TvlSelection;
class TvlPage;

// Bits of SelectionKind. At most one of the first four is set.
inline constexpr int skBand = 0x01;       // one band
inline constexpr int skText = 0x02;       // one text object
inline constexpr int skOther = 0x04;      // one other object
inline constexpr int skMany = 0x08;       // two or more objects
inline constexpr int skClipboard = 0x10;  // the object clipboard holds something
inline constexpr int skAnySelection = skBand | skText | skOther | skMany;

// CurPageType of a dialog page.
inline constexpr int kDialogPageType = 1;

int SelectionKind(const TvlPage *page, const TvlSelection &selection, bool clipboardFilled);

enum class TvlCommandGroup { Frame, Text, OrderAndSnap, Cut, Copy, Paste, Delete, Edit };

// One group of controls and menu items that is enabled or disabled as one.
struct TvlCommandGroupRow {
    TvlCommandGroup Group;
    std::vector<const char *> Controls;
};
const std::vector<TvlCommandGroupRow> &CommandGroups();

bool CommandGroupEnabled(TvlCommandGroup group, int selectionKind, int curPageType);

// Every control of the groups with the state the selection gives it, in table order.
std::vector<std::pair<const char *, bool>> CommandStates(int selectionKind, int curPageType);

// The format a selection shows on the text and frame toolbars. Nothing selected, or a single
// band: every field stays empty and the controls keep their state.
struct TvlToolbarFormat {
    // Speed buttons to put down (true) or up (false).
    std::vector<std::pair<const char *, bool>> Down;
    std::optional<std::string> FrameWidthText;  // C4
    std::optional<std::string> FontName;        // C2
    std::optional<std::string> FontSizeText;    // C3
    std::optional<TColorValue> FillColor;       // ClB1
    std::optional<TColorValue> FrameColor;      // ClB3
    std::optional<TColorValue> FontColor;       // ClB2
};
TvlToolbarFormat SelectionFormat(const TvlPage *page, const TvlSelection &selection,
                                 const rtl::FormatSettings &settings = rtl::DefaultFormatSettings());

}  // namespace vl
