/*
 * Writes a report template as an XML document. It emits a declaration, then a TvlReport element
 * whose attributes carry the script, the dictionary blob and the report information. One element
 * follows per template page, holding one line per object. Each element is built attribute by
 * attribute and then either opened, leaving its end tag to the caller, or closed as empty.
 */
#include "engine/xml/xml_export.h"

#include "engine/dictionary/data_dictionary.h"
#include "engine/page/page.h"
#include "engine/printer/printer.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/xml/xml_dictionary.h"
#include "engine/xml/xml_objects.h"
#include "engine/xml/xml_script.h"
#include "engine/xml/xml_writer.h"
#include "platform/codepage.h"
#include "platform/rtl_number.h"

namespace vl {

namespace {

// Without an encoding declaration a parser reads UTF-8; text in the Chinese code page must
// say so to stay readable.
std::string XmlDeclaration() {
    if (rtl::EngineCodePage() == rtl::CodePage::Cp936) return "<?xml version=\"1.0\" encoding=\"GBK\"?>";
    return "<?xml version=\"1.0\"?>";
}

void WriteReportElement(rtl::TStream &stream, TvlReport &report) {
    const TvlReportInfo &info = report.ReportInfo;
    TvlXmlElement element(stream, "TvlReport");
    // Raw values go out as they are and Text values are escaped; the two dates are formatted as
    // numbers and then escaped.
    element.Raw("ScriptLanguage", "PascalScript")
        .Text("ScriptText.text", XmlScriptText(report.Pages()))
        .Raw("Propdata", HexBytes(XmlDictionaryBlob(report.Dictionary())))
        .Text("ReportOptions.Name", info.Name)
        .Text("ReportOptions.Author", info.Author)
        .Text("ReportOptions.Description.text", info.Comment)
        .Raw("ReportOptions.CreateDate", XmlAttributeText(rtl::FloatToStr(info.CreateDate)))
        .Raw("ReportOptions.LastChange", XmlAttributeText(rtl::FloatToStr(info.LastChange)))
        .Text("ReportOptions.VersionMajor", info.VersionMajor)
        .Text("ReportOptions.VersionMinor", info.VersionMinor)
        .Text("ReportOptions.VersionRelease", info.VersionRelease)
        .Text("ReportOptions.VersionBuild", info.VersionBuild)
        .Raw("ReportOptions.Password", XmlPasswordText(info.Password));
    // Opened, not closed, because the pages follow inside it; ExportXmlTemplate writes the
    // matching end tag after the last page.
    element.Open();
}

void WriteReportPageElement(TvlXmlElement &element, const TvlPage &page, int pageIndex) {
    const int32_t paperWidth_units = page.Info.paperWidth_units;
    const int32_t paperHeight_units = page.Info.paperHeight_units;
    // Right and bottom margins are measured from the print limit to the paper's edge. With a paper
    // width of 5000 units and a right print limit of 4700, RightMargin is those 300 units in whole
    // millimetres.
    element.Raw("Name", XmlPageName(pageIndex))
        .Raw("Orientation", page.Orientation == kLandscape ? "poLandscape" : "poPortrait")
        .Int("PaperWidth", MillimetresFromLayoutUnits(paperWidth_units))
        .Int("PaperHeight", MillimetresFromLayoutUnits(paperHeight_units))
        .Int("PaperSize", page.PaperSize)
        .Int("LeftMargin", MillimetresFromLayoutUnits(page.PrintLeft()))
        .Int("RightMargin", MillimetresFromLayoutUnits(paperWidth_units - page.PrintRight()))
        .Int("TopMargin", MillimetresFromLayoutUnits(page.PrintTop()))
        .Int("BottomMargin", MillimetresFromLayoutUnits(paperHeight_units - page.PrintBottom()))
        .Int("Columns", page.ColumnCount)
        .Int("ColumnWidth", page.ColumnWidth_units);
    if (page.PrintToPrevPage) element.Raw("PrintOnPreviousPage", "True");
    // The handler name is built from the page name, so each page that has script gets its own
    // handler.
    if (page.Script.Count() > 0) element.Raw("OnBeforePrint", XmlEventHandlerName(XmlPageName(pageIndex)));
}

void WriteDialogPageElement(TvlXmlElement &element, const TvlPage &page, int pageIndex) {
    element.Raw("Name", XmlPageName(pageIndex))
        .Int("Height", page.FormHeight_px)
        .Int("Left", page.FormLeft_px)
        .Int("Top", page.FormTop_px)
        .Int("Width", page.FormWidth_px)
        .Int("BorderStyle", page.BorderStyle)
        .Text("Caption", page.Caption)
        .Int("Color", page.Color)
        .Int("Position", page.Position);
    if (page.Script.Count() > 0) element.Raw("OnActivate", XmlEventHandlerName(XmlPageName(pageIndex)));
}

void WritePage(rtl::TStream &stream, const TvlPage &page, int pageIndex, const rtl::TComponent *home) {
    const bool dialog = page.PageType == ptDialog;
    const char *elementName = dialog ? "TvlDialogPage" : "TvlReportPage";
    TvlXmlElement element(stream, elementName);
    if (dialog)
        WriteDialogPageElement(element, page, pageIndex);
    else
        WriteReportPageElement(element, page, pageIndex);
    // A page without objects is written as an empty element and takes no end tag, so this returns
    // before the closing line below.
    if (page.Objects.empty()) {
        element.Close();
        return;
    }
    element.Open();
    // The exported format places report page objects from the left print limit; dialog
    // controls keep their form positions.
    const int32_t leftShift_units = dialog ? 0 : page.PrintLeft();
    for (const auto &view : page.Objects) WriteXmlObject(stream, *view, leftShift_units, home);
    // Appended rather than summed: GCC 12 takes the summed temporaries for an overflow
    // (-Warray-bounds) when it inlines them here.
    std::string closing = "</";
    closing.append(elementName).append(">");
    WriteXmlLine(stream, closing);
}

}  // namespace

std::string XmlPasswordText(const std::string &password) {
    std::string text;
    for (char c : password) {
        // The byte arithmetic wraps modulo 256, so 0x10 becomes 0x90 and 0xC1 becomes 0x41.
        const auto shifted = static_cast<uint8_t>(static_cast<uint8_t>(c) - kXmlPasswordShift);
        // Results of 128 and above become decimal character references, which read the same in any
        // code page; the rest are escaped like any attribute text.
        if (shifted >= 0x80)
            text += "&#" + std::to_string(shifted) + ";";
        else
            text += XmlAttributeText(std::string(1, static_cast<char>(shifted)));
    }
    return text;
}

void ExportXmlTemplate(TvlReport &report, rtl::TStream &stream) {
    WriteXmlLine(stream, XmlDeclaration());
    WriteReportElement(stream, report);
    const TvlPages &pages = report.Pages();
    // Pages are written in template order, and each one's index gives its name.
    for (int i = 0; i < pages.Count(); ++i) WritePage(stream, *pages.Page(i), i, report.Owner());
    WriteXmlLine(stream, "</TvlReport>");
}

void LinkXmlExport() {
    ReportLinks.WriteXmlTemplate = ExportXmlTemplate;
}

}  // namespace vl
