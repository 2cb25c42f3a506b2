#include "designer/inspector/inspector_binding.h"

#include <algorithm>
#include <cmath>

#include "designer/base/designer_globals.h"
#include "designer/dialogs/page_options.h"
#include "designer/settings/designer_prefs.h"
#include "engine/page/page.h"
#include "engine/utils.h"
#include "engine/view/view.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"

namespace vl {

namespace {

// pfSize alone: a plain measure, typed as the display units allow.
constexpr TvlPropFlags kPlainSize = pfSize;

// Significant digits of a size as shown: enough for any size a page can hold.
constexpr int kPlainDigits = 15;

// Merges the object's value of one row into what the objects seen so far show. A row whose
// objects already differ stays empty whatever comes, so its value is not read again: on a
// large selection most rows differ after the first few objects.
void MergeValue(TvlObject &object, const std::string &name, const TvlPropRec *record,
                std::optional<std::string> &value) {
    const TvlPropFlags flags = record != nullptr ? record->PropFlags : 0;
    if ((flags & pfHasEditor) && !(flags & pfString)) {
        value = "(" + name + ")";
        return;
    }
    if (value && value->empty()) return;
    std::string text = rtl::VarToStr(object.GetProperty(name));
    if (!value || *value == text)
        value = std::move(text);
    else
        value = std::string();
}

bool NameLess(const std::string &a, const std::string &b) {
    return rtl::AnsiCompareText(a, b) < 0;
}

// The object's record for each of the sorted names, as FindProp finds it (the first of that
// name): null where it has none. One pass over the object's list, and none where the object
// lists the same records as an object matched before, as the objects of one kind do: a page
// of text objects and lines in turn matches two lists, not one per object. A lookup per name
// would cost the product of rows and records for every selected object.
class TvlRecordMatcher {
public:
    void Match(const TvlObject &object, const std::vector<std::string> &sortedNames,
               std::vector<const TvlPropRec *> &matched) {
        const std::vector<int> &recordOf = RecordsOf(object, sortedNames);
        matched.assign(sortedNames.size(), nullptr);
        for (std::size_t n = 0; n < sortedNames.size(); ++n)
            if (recordOf[n] >= 0) matched[n] = &object.Prop(recordOf[n]);
    }

private:
    // The names of one list of records and, per sorted name, the index of its record (-1 for
    // none).
    struct TvlMatchedList {
        std::vector<std::string> RecordNames;
        std::vector<int> RecordOf;
    };
    // A few kinds of object on one selection are usual; more lists than this are matched
    // afresh in place of the oldest.
    static constexpr std::size_t kKeptLists = 4;

    static bool SameRecords(const TvlObject &object, const TvlMatchedList &list) {
        if (static_cast<std::size_t>(object.PropCount()) != list.RecordNames.size()) return false;
        for (int r = 0; r < object.PropCount(); ++r)
            if (object.Prop(r).Name != list.RecordNames[static_cast<std::size_t>(r)]) return false;
        return true;
    }

    const std::vector<int> &RecordsOf(const TvlObject &object, const std::vector<std::string> &sortedNames) {
        if (last_ < lists_.size() && SameRecords(object, lists_[last_])) return lists_[last_].RecordOf;
        for (std::size_t i = 0; i < lists_.size(); ++i)
            if (i != last_ && SameRecords(object, lists_[i])) {
                last_ = i;
                return lists_[i].RecordOf;
            }
        if (lists_.size() < kKeptLists) {
            lists_.emplace_back();
            last_ = lists_.size() - 1;
        } else {
            last_ = next_;
            next_ = (next_ + 1) % kKeptLists;
        }
        MatchAfresh(object, sortedNames, lists_[last_]);
        return lists_[last_].RecordOf;
    }

    static void MatchAfresh(const TvlObject &object, const std::vector<std::string> &sortedNames,
                            TvlMatchedList &list) {
        list.RecordOf.assign(sortedNames.size(), -1);
        list.RecordNames.clear();
        for (int r = 0; r < object.PropCount(); ++r) {
            const std::string &name = object.Prop(r).Name;
            list.RecordNames.push_back(name);
            auto at = std::lower_bound(sortedNames.begin(), sortedNames.end(), name, NameLess);
            for (; at != sortedNames.end() && rtl::AnsiCompareText(*at, name) == 0; ++at) {
                const auto index = static_cast<std::size_t>(at - sortedNames.begin());
                if (list.RecordOf[index] < 0) list.RecordOf[index] = r;
            }
        }
    }

    std::vector<TvlMatchedList> lists_;
    std::size_t last_ = 0;  // the list the last object matched
    std::size_t next_ = 0;  // the list matched afresh next once all are kept
};

void SortNames(std::vector<std::string> &names) {
    std::stable_sort(names.begin(), names.end(), NameLess);
}

TvlInspEnum EnumOf(const TvlPropRec &record) {
    TvlInspEnum enumeration;
    if (record.Enum)
        for (int i = 0; i < record.Enum->Count(); ++i) enumeration.Names.push_back((*record.Enum)[i]);
    enumeration.Codes = record.EnumCodes;
    return enumeration;
}

// The rows themselves, with flags, editors and enumerations from the source object.
std::vector<TvlInspectorRowSpec> AddInspectorRows(TvlObject &source, const std::vector<std::string> &names,
                                                  const TvlCommonValues &values, int units, bool reportPage) {
    std::vector<TvlInspectorRowSpec> rows;
    rows.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const TvlPropRec *record = source.FindProp(names[i]);
        if (record == nullptr) continue;
        TvlInspectorRowSpec row;
        row.Name = names[i];
        row.ValueText = values[i].value_or(std::string());
        row.Flags = record->PropFlags;
        row.Editor = record->Editor;
        row.Enum = EnumOf(*record);
        if (row.Flags & pfSize) {
            if (!row.ValueText.empty()) row.ValueText = FormatSizeValue(row.ValueText, units, reportPage);
            if (row.Flags == kPlainSize) row.Flags |= units != duPixels && reportPage ? pfFloat : pfInteger;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

std::vector<std::string> CollectPropertyNames(const TvlObject &object) {
    std::vector<std::string> names;
    for (int i = 0; i < object.PropCount(); ++i)
        if (object.Prop(i).PropFlags != 0) names.push_back(object.Prop(i).Name);
    return names;
}

void IntersectPropertyNames(std::vector<std::string> &names, TvlObject &object) {
    std::erase_if(names, [&object](const std::string &name) {
        const TvlPropRec *record = object.FindProp(name);
        return record == nullptr || record->PropFlags == 0 || (record->PropFlags & pfSingleObject) != 0;
    });
}

void CommonPropertyValues(TvlObject &object, const std::vector<std::string> &names, TvlCommonValues &values) {
    values.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        MergeValue(object, names[i], object.FindProp(names[i]), values[i]);
}

std::string FormatSizeValue(const std::string &text, int units, bool reportPage) {
    double pixels = 0;
    try {
        pixels = TextToFloat(text);
    } catch (const std::exception &) {
        return text;
    }
    // Fifteen digits: with fewer, a large size would come out in exponent form ("3.6E5").
    if (units != duPixels && reportPage)
        return rtl::FloatToStrF(PixelsToUnits(pixels, units), rtl::FloatFormat::Fixed, kPlainDigits, 2);
    return rtl::FloatToStrF(pixels, rtl::FloatFormat::General, kPlainDigits, 0);
}

TvlInspectorContent BuildInspectorContent(TvlPage &page, int pageIndex,
                                          const std::vector<TvlView *> &selected, int units) {
    TvlInspectorContent content;
    const bool reportPage = page.PageType == ptReport;
    std::vector<std::string> names;
    TvlCommonValues values;
    if (selected.empty()) {
        page.FillPropList();
        names = CollectPropertyNames(page);
        SortNames(names);
        content.Inspected = &page;
        content.InspectedName = "Page" + std::to_string(pageIndex + 1);
        content.ClassName = "TvlPage";
        CommonPropertyValues(page, names, values);
        content.Rows = AddInspectorRows(page, names, values, units, reportPage);
        return content;
    }
    // One pass over the selection: each object's rows narrow the names (none of the rows meant
    // for one object alone once there are several) and merge into the shown values.
    TvlRecordMatcher matcher;
    std::vector<const TvlPropRec *> matched;
    std::vector<char> kept;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        TvlView &view = *selected[i];
        view.FillPropList();
        if (i == 0) {
            names = CollectPropertyNames(view);
            SortNames(names);
            values.resize(names.size());
            kept.assign(names.size(), 1);
        }
        matcher.Match(view, names, matched);
        for (std::size_t n = 0; n < names.size(); ++n) {
            if (!kept[n]) continue;
            const TvlPropRec *record = matched[n];
            if (i > 0 &&
                (record == nullptr || record->PropFlags == 0 || (record->PropFlags & pfSingleObject))) {
                kept[n] = 0;
                continue;
            }
            MergeValue(view, names[n], record, values[n]);
        }
        // The records go on to the next object: only the topmost keeps its list (the rows take
        // flags, editors and lists from it), and a large selection does not hold one list per
        // object.
        if (i + 1 < selected.size()) TvlObject::PassPropList(view, *selected[i + 1]);
    }
    if (selected.size() == 1) {
        content.Inspected = selected.front();
        content.InspectedName = selected.front()->Name;
        content.ClassName = selected.front()->ClassName();
    }
    std::size_t out = 0;
    for (std::size_t n = 0; n < names.size(); ++n) {
        if (!kept[n]) continue;
        if (out != n) {
            names[out] = std::move(names[n]);
            values[out] = std::move(values[n]);
        }
        ++out;
    }
    names.resize(out);
    values.resize(out);
    // The topmost selected object, the last in list order, gives flags, editors and lists.
    content.Rows = AddInspectorRows(*selected.back(), names, values, units, reportPage);
    return content;
}

bool IsSizeRow(const std::string &name) {
    return name == "Width" || name == "Height";
}

std::optional<std::string> RefusedObjectSize(const std::string &name, double layoutValue,
                                             const std::string &typedText) {
    if (!IsSizeRow(name)) return std::nullopt;
    if (layoutValue >= 0) return std::nullopt;
    return name + ": \"" + typedText + "\" must not be negative";
}

std::optional<std::string> RefusedPaperSize(const std::string &name, double layoutValue,
                                            const std::string &typedText, int units) {
    if (!IsSizeRow(name)) return std::nullopt;
    // The page takes whole layout units and keeps its paper in tenths of a millimetre, as the
    // printer layer takes it: the side is checked as it will be stored (0.1 mm typed is 0.36
    // units, a paper of no width).
    const double wholeUnits = std::isfinite(layoutValue) && std::fabs(layoutValue) < 1e15
                                  ? static_cast<double>(rtl::Round(layoutValue))
                                  : layoutValue;
    return RefusedPaperSide(name, typedText, wholeUnits * 10.0 * 5.0 / 18.0, units);
}

TvlInspectorRowChanges CompareInspectorRows(const TvlInspRows &shown,
                                            const std::vector<TvlInspectorRowSpec> &rows) {
    TvlInspectorRowChanges changes;
    if (static_cast<std::size_t>(shown.Count()) != rows.size()) return changes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TvlInspRow &row = shown.Row(static_cast<int>(i));
        if (row.Name != rows[i].Name || row.HasEditor() != static_cast<bool>(rows[i].Editor)) return changes;
    }
    changes.SameRows = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TvlInspRow &row = shown.Row(static_cast<int>(i));
        const TvlInspectorRowSpec &next = rows[i];
        // The text compared is the one the row would show, as the display rules turn a code
        // into its name.
        if (row.PropFlags != next.Flags || !SameInspEnum(row.Enum, next.Enum) ||
            row.ValueText != InspDisplayText(rtl::Variant(next.ValueText), next.Flags, next.Enum))
            changes.Changed.push_back(static_cast<int>(i));
    }
    return changes;
}

rtl::Variant LayoutValue(const rtl::Variant &value, TvlPropFlags flags, int units, bool reportPage) {
    if (!(flags & pfSize) || !reportPage) return value;
    return rtl::Variant(UnitsToPixels(rtl::VarToDouble(value), units));
}

void ApplyObjectEdit(const std::vector<TvlView *> &selected, const std::string &name,
                     const rtl::Variant &value, const TvlObjectEditRules &rules) {
    if (rules.Locks & dlChangeProperties) return;
    const bool position = name == "Left" || name == "Top";
    const bool size = name == "Width" || name == "Height";
    for (TvlView *view : selected) {
        if (name == "Name") {
            const std::string newName = rtl::VarToStr(value);
            if (newName.empty() || (view->Restrictions & rfDontModify)) continue;
            if (rules.NameIsFree && !rules.NameIsFree(*view, newName)) continue;
            const std::string oldName = view->Name;
            if (rules.RenameRefs) rules.RenameRefs(oldName, newName);
            view->SetProperty("Name", rtl::Variant(newName));
            continue;
        }
        if (position && ((view->Restrictions & rfDontMove) || (rules.Locks & dlMove))) continue;
        if (size && ((view->Restrictions & rfDontSize) || (rules.Locks & dlResize))) continue;
        // An object whose list was handed on while the inspector filled lists it again.
        if (view->PropCount() == 0) view->FillPropList();
        const TvlPropRec *record = view->FindProp(name);
        const TvlPropFlags flags = record != nullptr ? record->PropFlags : 0;
        view->SetProperty(name, LayoutValue(value, flags, rules.Units, rules.ReportPage));
    }
}

}  // namespace vl
