#include "engine/globals.h"
#include "engine/page/page.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"

// The page's rows for scripts and the inspector. A report page shows its paper size in layout
// units, of which 18 make 5 millimetres, while it stores tenths of a millimetre; a dialog page
// shows the bounds of its form in pixels.
namespace vl {

namespace {

int32_t UnitsFromTenthsOfMillimetre(int32_t length_mm10) {
    return static_cast<int32_t>(rtl::Round(length_mm10 / 10.0 * 18.0 / 5.0));
}

int32_t TenthsOfMillimetreFromUnits(int32_t length_units) {
    return static_cast<int32_t>(rtl::Round(length_units * 10.0 * 5.0 / 18.0));
}

}  // namespace

void TvlPage::FillPropList() {
    ClearPropList();
    AddEnumProperty("Type", "ptReport;ptDialog", {rtl::Variant(int(ptReport)), rtl::Variant(int(ptDialog))});
    AddProperty("Visible", 0);
    const TvlPropEditor scriptEditor = [this](TvlObject *) { EditScript(); };
    if (PageType == ptDialog) {
        AddEnumProperty("BorderStyle", "bsDialog;bsSizeable",
                        {rtl::Variant(int(bsDialog)), rtl::Variant(int(bsSizeable))});
        AddProperty("Caption", pfString);
        AddProperty("Color", pfColor);
        AddProperty("Left", pfSize);
        AddProperty("Top", pfSize);
        AddProperty("Width", pfInteger);
        AddProperty("Height", pfInteger);
        AddEnumProperty("Position", "poDesigned;poScreenCenter",
                        {rtl::Variant(int(poDesigned)), rtl::Variant(int(poScreenCenter))});
        AddProperty("OnActivate", pfHasEditor | pfSingleObject, scriptEditor);
        return;
    }
    AddEnumProperty("Size", PaperNamesText(), PaperSizesArray());
    AddProperty("Width", pfSize);
    AddProperty("Height", pfSize);
    AddProperty("LeftMargin", pfSize);
    AddProperty("TopMargin", pfSize);
    AddProperty("RightMargin", pfSize);
    AddProperty("BottomMargin", pfSize);
    AddEnumProperty("Orientation", "poPortrait;poLandscape", {rtl::Variant(0), rtl::Variant(1)});
    AddProperty("PrintToPrevPage", pfBoolean);
    AddProperty("StretchToPrintable", pfBoolean);
    AddProperty("Columns", pfInteger);
    AddProperty("ColumnWidth", 0);
    AddProperty("ColumnGap", pfSize);
    AddProperty("OnBeforePrint", pfHasEditor | pfSingleObject, scriptEditor);
}

void TvlPage::SetProperty(const std::string &name, const rtl::Variant &value) {
    const std::string key = rtl::AnsiUpperCase(name);
    const bool dialog = PageType == ptDialog;
    if (key == "LEFT") {
        FormLeft_px = rtl::VarToInt(value);
    } else if (key == "TOP") {
        FormTop_px = rtl::VarToInt(value);
    } else if (key == "TYPE") {
        PageType = static_cast<uint8_t>(rtl::VarToInt(value));
    } else if (key == "BORDERSTYLE") {
        BorderStyle = static_cast<uint8_t>(rtl::VarToInt(value));
    } else if (key == "CAPTION") {
        Caption = rtl::VarToStr(value);
    } else if (key == "NAME") {
        Name = rtl::VarToStr(value);
    } else if (key == "COLOR") {
        Color = rtl::VarToInt(value);
    } else if (key == "POSITION") {
        Position = static_cast<uint8_t>(rtl::VarToInt(value));
    } else if (key == "SIZE") {
        PaperSize = rtl::VarToInt(value);
    } else if (key == "ORIENTATION") {
        Orientation = static_cast<uint8_t>(rtl::VarToInt(value));
    } else if (key == "PRINTTOPREVPAGE") {
        PrintToPrevPage = rtl::VarToBool(value);
    } else if (key == "COLUMNS") {
        ColumnCount = rtl::VarToInt(value);
    } else if (key == "COLUMNGAP") {
        ColumnGap_units = rtl::VarToInt(value);
    } else if (key == "VISIBLE") {
        Visible = rtl::VarToBool(value);
    } else if (key == "WIDTH") {
        if (dialog)
            FormWidth_px = rtl::VarToInt(value);
        else
            PaperWidth_mm10 = TenthsOfMillimetreFromUnits(rtl::VarToInt(value));
    } else if (key == "HEIGHT") {
        if (dialog)
            FormHeight_px = rtl::VarToInt(value);
        else
            PaperHeight_mm10 = TenthsOfMillimetreFromUnits(rtl::VarToInt(value));
    } else if (key == "LEFTMARGIN") {
        LeftMargin_units = rtl::VarToInt(value);
    } else if (key == "TOPMARGIN") {
        TopMargin_units = rtl::VarToInt(value);
    } else if (key == "RIGHTMARGIN") {
        RightMargin_units = rtl::VarToInt(value);
    } else if (key == "BOTTOMMARGIN") {
        BottomMargin_units = rtl::VarToInt(value);
    } else if (key == "STRETCHTOPRINTABLE") {
        UseMargins = !rtl::VarToBool(value);
    } else if (key == "COLUMNWIDTH") {
        ColumnWidth_units = rtl::VarToInt(value);
    }
}

rtl::Variant TvlPage::GetProperty(const std::string &name) {
    const std::string key = rtl::AnsiUpperCase(name);
    const bool dialog = PageType == ptDialog;
    // In a run the margins read as the limits they give, so scripts can place by them.
    const bool run = DocumentMode == dmPrinting;
    if (key == "LEFT") return rtl::Variant(FormLeft_px);
    if (key == "TOP") return rtl::Variant(FormTop_px);
    if (key == "TYPE") return rtl::Variant::FromByte(PageType);
    if (key == "BORDERSTYLE") return rtl::Variant::FromByte(BorderStyle);
    if (key == "CAPTION") return rtl::Variant(Caption);
    if (key == "NAME") return rtl::Variant(Name);
    if (key == "COLOR") return rtl::Variant(Color);
    if (key == "POSITION") return rtl::Variant::FromByte(Position);
    if (key == "SIZE") return rtl::Variant(PaperSize);
    if (key == "ORIENTATION") return rtl::Variant::FromByte(Orientation);
    if (key == "PRINTTOPREVPAGE") return rtl::Variant(PrintToPrevPage);
    if (key == "COLUMNS") return rtl::Variant(ColumnCount);
    if (key == "COLUMNGAP") return rtl::Variant(ColumnGap_units);
    if (key == "VISIBLE") return rtl::Variant(Visible);
    if (key == "WIDTH")
        return rtl::Variant(dialog ? FormWidth_px : UnitsFromTenthsOfMillimetre(PaperWidth_mm10));
    if (key == "HEIGHT")
        return rtl::Variant(dialog ? FormHeight_px : UnitsFromTenthsOfMillimetre(PaperHeight_mm10));
    if (key == "LEFTMARGIN") return rtl::Variant(run ? PrintLeft() : LeftMargin_units);
    if (key == "TOPMARGIN") return rtl::Variant(run ? PrintTop() : TopMargin_units);
    if (key == "RIGHTMARGIN") return rtl::Variant(run ? PrintRight() : RightMargin_units);
    if (key == "BOTTOMMARGIN") return rtl::Variant(run ? PrintBottom() : BottomMargin_units);
    if (key == "STRETCHTOPRINTABLE") return rtl::Variant(!UseMargins);
    return rtl::Variant::MakeNull();
}

}  // namespace vl
