#include "designer/inspector/inspector_binding.h"

#include <algorithm>
#include <cmath>

#include "designer/settings/designer_prefs.h"
#include "designer/base/designer_globals.h"
#include "engine/page/page.h"
#include "engine/printer/geometry_limits.h"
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

void SortNames(std::vector<std::string> &names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        return rtl::AnsiCompareText(a, b) < 0;
    });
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
    for (std::size_t i = 0; i < names.size(); ++i) {
        const TvlPropRec *record = object.FindProp(names[i]);
        const TvlPropFlags flags = record != nullptr ? record->PropFlags : 0;
        if ((flags & pfHasEditor) && !(flags & pfString)) {
            values[i] = "(" + names[i] + ")";
            continue;
        }
        const std::string text = rtl::VarToStr(object.GetProperty(names[i]));
        values[i] = !values[i] || *values[i] == text ? text : std::string();
    }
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
    for (std::size_t i = 0; i < selected.size(); ++i) {
        selected[i]->FillPropList();
        if (i == 0)
            names = CollectPropertyNames(*selected[i]);
        else
            IntersectPropertyNames(names, *selected[i]);
    }
    if (selected.size() == 1) {
        content.Inspected = selected.front();
        content.InspectedName = selected.front()->Name;
        content.ClassName = selected.front()->ClassName();
    }
    SortNames(names);
    for (TvlView *view : selected) CommonPropertyValues(*view, names, values);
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
                                            const std::string &typedText) {
    if (!IsSizeRow(name)) return std::nullopt;
    // The page keeps its paper in tenths of a millimetre, as the printer layer takes it.
    const double length_mm10 = layoutValue * 10.0 * 5.0 / 18.0;
    const int32_t longest_mm10 = LongestPaperSide_mm10();
    if (std::isfinite(length_mm10) && std::round(length_mm10) >= 1 && std::round(length_mm10) <= longest_mm10)
        return std::nullopt;
    return name + ": \"" + typedText + "\" must be from 0.1 to " + std::to_string(longest_mm10 / 10) + " mm";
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
        const TvlPropRec *record = view->FindProp(name);
        const TvlPropFlags flags = record != nullptr ? record->PropFlags : 0;
        view->SetProperty(name, LayoutValue(value, flags, rules.Units, rules.ReportPage));
    }
}

}  // namespace vl
