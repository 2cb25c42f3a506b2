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

void TvlView::FillPropList() {
    ClearPropList();
    AddProperty("Name", pfString | pfSingleObject);
    AddProperty("Left", pfSize);
    AddProperty("Top", pfSize);
    AddProperty("Width", pfSize);
    AddProperty("Height", pfSize);
    AddProperty("Flags", 0);
    if (HasFrameRows()) {
        AddProperty("FrameTyp", pfInteger);
        AddProperty("FrameWidth", pfFloat | pfSize);
        AddProperty("FrameColor", pfColor);
        AddEnumProperty("FrameStyle", "psSolid;psDash;psDot;psDashDot;psDashDotDot;psDouble",
                        {0, 1, 2, 3, 4, 5});
        AddProperty("FillColor", pfColor);
        AddProperty("Tag", pfHasEditor | pfSingleObject, DesignerEditorHooks.AttributesEditorHook);
        AddEnumProperty("BandAlign", "baNone;baLeft;baRight;baCenter;baWidth;baBottom;baTop;baRest",
                        {0, 1, 2, 3, 4, 5, 6, 7});
    }
    AddProperty("Visible", pfBoolean);
    AddProperty("Memo", pfHasEditor | pfSingleObject, DesignerEditorHooks.MemoEditorHook);
    AddProperty("Memo.Count", 0);
    AddProperty("Restrictions", pfHasEditor, DesignerEditorHooks.RestrictionsEditorHook);
}

void TvlView::SetProperty(const std::string &name, const rtl::Variant &value) {
    const std::string key = rtl::AnsiUpperCase(name);
    if (key == "NAME") {
        Name = rtl::VarToStr(value);
    } else if (key == "LEFT") {
        Left = rtl::VarToInt(value);
    } else if (key == "TOP") {
        Top = rtl::VarToInt(value);
    } else if (key == "WIDTH") {
        Width = rtl::VarToInt(value);
    } else if (key == "HEIGHT") {
        Height = rtl::VarToInt(value);
    } else if (key == "FLAGS") {
        Flags = static_cast<uint16_t>(rtl::VarToInt(value));
    } else if (key == "FRAMETYP") {
        FrameTyp = static_cast<uint16_t>(rtl::VarToInt(value));
    } else if (key == "FRAMEWIDTH") {
        FrameWidth = static_cast<float>(rtl::VarToDouble(value));
    } else if (key == "FRAMECOLOR") {
        FrameColor = rtl::VarToInt(value);
    } else if (key == "FRAMESTYLE") {
        FrameStyle = static_cast<uint16_t>(rtl::VarToInt(value));
    } else if (key == "FILLCOLOR") {
        FillColor = rtl::VarToInt(value);
    } else if (key == "GAPX") {
        GapX = rtl::VarToInt(value);
    } else if (key == "GAPY") {
        GapY = rtl::VarToInt(value);
    } else if (key == "BANDALIGN") {
        BandAlign = static_cast<uint8_t>(rtl::VarToInt(value));
    } else if (key == "VISIBLE") {
        Visible = rtl::VarToBool(value);
    } else if (key == "MEMO" || key == "DATAFIELD") {
        Memo.SetText(rtl::VarToStr(value));
    } else if (key == "STRETCHED") {
        Flags = rtl::VarToBool(value) ? (Flags | flStretched) : (Flags & ~flStretched);
    } else if (key == "TAG") {
        Tag = rtl::VarToStr(value);
    }
}

rtl::Variant TvlView::GetProperty(const std::string &name) {
    const std::string key = rtl::AnsiUpperCase(name);
    if (key == "NAME") return Name;
    if (key == "LEFT") return Left;
    if (key == "TOP") return Top;
    if (key == "WIDTH") return Width;
    if (key == "HEIGHT") return Height;
    if (key == "FLAGS") return static_cast<int>(Flags);
    if (key == "FRAMETYP") return static_cast<int>(FrameTyp);
    if (key == "FRAMEWIDTH") return static_cast<double>(FrameWidth);
    if (key == "FRAMECOLOR") return FrameColor;
    if (key == "FRAMESTYLE") return static_cast<int>(FrameStyle);
    if (key == "FILLCOLOR") return FillColor;
    if (key == "GAPX") return GapX;
    if (key == "GAPY") return GapY;
    if (key == "BANDALIGN") return rtl::Variant::FromByte(BandAlign);
    if (key == "VISIBLE") return Visible;
    if (key == "MEMO") return Memo.Text();
    if (key == "DATAFIELD") return Memo.Count() > 0 ? Memo[0] : std::string();
    if (key == "STRETCHED") return (Flags & flStretched) != 0;
    if (key == "TAG") return Tag;
    if (key == "MEMO.COUNT") return Memo.Count();
    return rtl::Variant::MakeNull();
}

rtl::Variant TvlView::CallMethod(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                                 const rtl::Variant &p3) {
    rtl::Variant result = TvlObject::CallMethod(name, p1, p2, p3);
    if (result.IsNull()) DoIndexMethods(Memo, name, p1, p2, p3, result, "MEMO");
    // Through the virtual setter, so that derived classes see the change.
    if (name == "HIDE") SetProperty("Visible", false);
    if (name == "SHOW") SetProperty("Visible", true);
    return result;
}

}  // namespace vl
