#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "designer/inspector/insp_rows.h"
#include "designer/inspector/insp_values.h"
#include "engine/object.h"

// The designer's side of the object inspector without its windows: which rows the page, one
// object or several objects show, with which values, and how a committed value is written
// back into the objects with the rules that protect names, positions and sizes.
namespace vl {

class TvlPage;
class TvlView;

// One row as the designer hands it to the inspector.
struct TvlInspectorRowSpec {
    std::string Name;
    std::string ValueText;
    TvlPropFlags Flags = 0;
    TvlRowEditor Editor;
    TvlInspEnum Enum;
};

struct TvlInspectorContent {
    std::vector<TvlInspectorRowSpec> Rows;
    TvlObject *Inspected = nullptr;  // the page or the one object; null for several
    std::string InspectedName;       // as listed in the object combo
    std::string ClassName;
};

// The names of the shown properties of the object (flags not 0), in property-list order; the
// caller rebuilds the list first.
std::vector<std::string> CollectPropertyNames(const TvlObject &object);
// Removes each name the object does not have, and each row meant for one object alone.
void IntersectPropertyNames(std::vector<std::string> &names, TvlObject &object);

// The value each row shows for the objects seen so far: none yet (nullopt), the text all of
// them share, or "" where they differ. "No value yet" is a state of its own, so an object
// whose real value is "-" still shows a differing value as empty.
using TvlCommonValues = std::vector<std::optional<std::string>>;
void CommonPropertyValues(TvlObject &object, const std::vector<std::string> &names, TvlCommonValues &values);

// A size in layout pixels as the inspector shows it: in the display units with two decimals
// on a report page, in pixels everywhere else.
std::string FormatSizeValue(const std::string &text, int units, bool reportPage);

// The rows for the current page (nothing selected) or the selected objects, in page-list
// order. Names sort without regard to case.
TvlInspectorContent BuildInspectorContent(TvlPage &page, int pageIndex,
                                          const std::vector<TvlView *> &selected, int units);

// How new rows compare with the rows shown. The same row set (the same names in the same
// order, each with an editor where it had one) keeps its rows and takes the new values into the
// rows whose text, list or flags differ; any other set is laid out afresh.
struct TvlInspectorRowChanges {
    bool SameRows = false;
    std::vector<int> Changed;  // ascending row indexes; only for the same row set
};
TvlInspectorRowChanges CompareInspectorRows(const TvlInspRows &shown,
                                            const std::vector<TvlInspectorRowSpec> &rows);

// A value typed for a pfSize row in the display units, as layout pixels; other rows and other
// pages keep the value.
rtl::Variant LayoutValue(const rtl::Variant &value, TvlPropFlags flags, int units, bool reportPage);

// Width and Height, the rows a size is typed into.
bool IsSizeRow(const std::string &name);
// The message refusing a value typed for a size row, or nothing when the value may be
// written. An object's width or height below 0 would turn it inside out; a report page's
// paper must have sides the printer layer can take, refused as the page options dialog
// refuses a custom size (RefusedPaperSide), naming the longest side in the display units the
// side was typed in. layoutValue is in layout pixels, typedText as the user typed it.
std::optional<std::string> RefusedObjectSize(const std::string &name, double layoutValue,
                                             const std::string &typedText);
std::optional<std::string> RefusedPaperSize(const std::string &name, double layoutValue,
                                            const std::string &typedText, int units);

// What an edit of object rows may do.
struct TvlObjectEditRules {
    int Units = 0;
    bool ReportPage = true;
    uint16_t Locks = 0;  // DesignLockFlags
    // True when the name is free for the object throughout the report.
    std::function<bool(TvlView &view, const std::string &name)> NameIsFree;
    // Carries a band's new name into the references of the other bands.
    std::function<void(const std::string &oldName, const std::string &newName)> RenameRefs;
};

// Writes the row's value into every selected object the rules allow, in list order.
void ApplyObjectEdit(const std::vector<TvlView *> &selected, const std::string &name,
                     const rtl::Variant &value, const TvlObjectEditRules &rules);

}  // namespace vl
