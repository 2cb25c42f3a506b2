/*
 * Publishes the property rows every object shares as one static table, which the inspector list,
 * script reads and writes and script method calls all go through. Each row pairs a name and flags
 * with getter and setter closures. An optional Listed predicate keeps a row out of the list for
 * objects that must not offer it. FillPropList rebuilds the inspector list from the table,
 * GetProperty and SetProperty find a row by its upper-cased name, and CallMethod falls back to the
 * memo's indexed methods.
 */
#include "engine/designer_interface.h"
#include "engine/view/view.h"
#include "platform/strings.h"

// The property rows every object publishes, and the names scripts and the inspector use to
// read and write them. Names arrive in any case; they are compared upper-cased.
namespace vl {

bool TvlView::HasFrameRows() const {
    // Bands keep their band type in FrameTyp and subreports draw no frame: neither offers
    // the frame, fill, tag and alignment rows.
    const std::string className = ClassName();
    return className != "TvlBandView" && className != "TvlSubReportView";
}

const TvlPropertyTable<TvlView> &TvlView::PropertyRows() {
    using V = TvlView;
    // Passed as Listed to each frame, fill, tag and alignment row below, so bands and subreports
    // do not list those rows.
    constexpr auto frameRows = [](const V &view) { return view.HasFrameRows(); };
    // Built on the first call and shared by every object; each closure receives the object as a
    // parameter, so the table holds no per-object state.
    static const TvlPropertyTable<V> rows = {
        {.Name = "Name", .Flags = pfString | pfSingleObject, .Access = TextField<V, &V::Name>()},
        {.Name = "Left", .Flags = pfSize, .Access = IntField<V, &V::Left>()},
        {.Name = "Top", .Flags = pfSize, .Access = IntField<V, &V::Top>()},
        {.Name = "Width", .Flags = pfSize, .Access = IntField<V, &V::Width>()},
        {.Name = "Height", .Flags = pfSize, .Access = IntField<V, &V::Height>()},
        {.Name = "Flags", .Access = IntField<V, &V::Flags>()},
        {.Name = "FrameTyp", .Flags = pfInteger, .Access = IntField<V, &V::FrameTyp>(), .Listed = frameRows},
        {.Name = "FrameWidth",
         .Flags = pfFloat | pfSize,
         .Access = {[](V &view) -> rtl::Variant { return static_cast<double>(view.FrameWidth); },
                    [](V &view, const rtl::Variant &value) {
                        // The row carries a double while the field is a float, so a written value
                        // is narrowed: 0.1 reads back as about 0.100000001490116.
                        view.FrameWidth = static_cast<float>(rtl::VarToDouble(value));
                    }},
         .Listed = frameRows},
        {.Name = "FrameColor",
         .Flags = pfColor,
         .Access = IntField<V, &V::FrameColor>(),
         .Listed = frameRows},
        {.Name = "FrameStyle",
         .Flags = pfEnum,
         .Access = IntField<V, &V::FrameStyle>(),
         .Enum =
             [](const V &) {
                 // Names and values pair by position, so psDouble, the sixth name, stands for 5.
                 return FixedEnum("psSolid;psDash;psDot;psDashDot;psDashDotDot;psDouble", {0, 1, 2, 3, 4, 5});
             },
         .Listed = frameRows},
        {.Name = "FillColor", .Flags = pfColor, .Access = IntField<V, &V::FillColor>(), .Listed = frameRows},
        {.Name = "Tag",
         .Flags = pfHasEditor | pfSingleObject,
         .Access = TextField<V, &V::Tag>(),
         .Hook = &TvlDesignerEditorHooks::AttributesEditorHook,
         .Listed = frameRows},
        {.Name = "BandAlign",
         .Flags = pfEnum,
         .Access = ByteField<V, &V::BandAlign>(),
         .Enum =
             [](const V &) {
                 return FixedEnum("baNone;baLeft;baRight;baCenter;baWidth;baBottom;baTop;baRest",
                                  {0, 1, 2, 3, 4, 5, 6, 7});
             },
         .Listed = frameRows},
        {.Name = "Visible", .Flags = pfBoolean, .Access = BoolField<V, &V::Visible>()},
        {.Name = "Memo",
         .Flags = pfHasEditor | pfSingleObject,
         .Access = {[](V &view) -> rtl::Variant { return view.Memo.Text(); },
                    [](V &view, const rtl::Variant &value) { view.Memo.SetText(rtl::VarToStr(value)); }},
         .Hook = &TvlDesignerEditorHooks::MemoEditorHook},
        {.Name = "Memo.Count", .Access = {[](V &view) -> rtl::Variant { return view.Memo.Count(); }}},
        {.Name = "Restrictions",
         .Flags = pfHasEditor,
         .Hook = &TvlDesignerEditorHooks::RestrictionsEditorHook},
        // Reached by name, listed by the classes that show them.
        {.Name = "GapX", .Access = IntField<V, &V::GapX>(), .Listed = Unlisted<V>},
        {.Name = "GapY", .Access = IntField<V, &V::GapY>(), .Listed = Unlisted<V>},
        {.Name = "Stretched", .Access = FlagBit<V, flStretched>(), .Listed = Unlisted<V>},
        // A data field is the object's first line.
        {.Name = "DataField",
         .Access = {
             [](V &view) -> rtl::Variant { return view.Memo.Count() > 0 ? view.Memo[0] : std::string(); },
             [](V &view, const rtl::Variant &value) { view.Memo.SetText(rtl::VarToStr(value)); }},
         .Listed = Unlisted<V>},
    };
    return rows;
}

void TvlView::FillPropList() {
    // Cleared first so that a repeated call does not list every row twice.
    ClearPropList();
    AddPropertyRows(*this, PropertyRows());
}

void TvlView::SetProperty(const std::string &name, const rtl::Variant &value) {
    // Upper-casing here lets "visible" and "Visible" reach the same row.
    WritePropertyRow(*this, PropertyRows(), rtl::AnsiUpperCase(name), value);
}

rtl::Variant TvlView::GetProperty(const std::string &name) {
    return ReadPropertyRow(*this, PropertyRows(), rtl::AnsiUpperCase(name));
}

rtl::Variant TvlView::CallMethod(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                                 const rtl::Variant &p3) {
    // The base class answers first; only when it returns null are the memo's indexed methods
    // tried, under the MEMO prefix.
    rtl::Variant result = TvlObject::CallMethod(name, p1, p2, p3);
    if (result.IsNull()) DoIndexMethods(Memo, name, p1, p2, p3, result, "MEMO");
    // Through the virtual setter, so that derived classes see the change.
    if (name == "HIDE") SetProperty("Visible", false);
    if (name == "SHOW") SetProperty("Visible", true);
    // HIDE and SHOW only change Visible; the value returned is still the one from the base class
    // or the memo methods.
    return result;
}

}  // namespace vl
