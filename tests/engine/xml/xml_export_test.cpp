/*
 * Exports reports to XML text and checks the result three ways: against stored expected files
 * through ExpectedXml, by parsing it with ParseXml and reading element names and attributes, and
 * by looking at the model afterwards. The report belongs to a form component named Form1.
 * BuildEveryObjectTemplate fills it with every kind of object for the golden test, while the other
 * tests add one page and a few views. Cases cover Left relative to the page's left margin,
 * escaping and dropping of control characters, invalid UTF-8, the .vl3 save hook and the encoding
 * declaration for a double-byte code page.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "engine/dictionary/data_dictionary.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/control.h"
#include "engine/objects/line_view.h"
#include "engine/objects/subreport_view.h"
#include "engine/picture/picture_view.h"
#include "platform/codepage.h"
#include "platform/data/mem_dataset.h"
#include "platform/imaging/bitmap_graphic.h"
#include "tests/engine/report/report_test_support.h"
#include "tests/engine/xml/xml_test_support.h"

namespace {

using vl_test::ExpectedXml;
using vl_test::ExportedXml;
using vl_test::ParseXml;

class XmlExport : public ::testing::Test, protected vl_test::ReportFixture {
protected:
    // The form owns the report. The report info gets fixed values, so they are the same in every
    // export.
    XmlExport() : form(std::make_unique<rtl::TComponent>()) {
        form->SetName("Form1");
        report = new vl::TvlReport(form.get());
        report->ReportInfo.CreateDate = 46000.5;
        report->ReportInfo.LastChange = 46001.25;
    }

    template <class View>
    View *AddView(vl::TvlPage &page, const std::string &name, int left, int top, int width, int height) {
        // The page takes ownership through Add; the base pointer it returns points to the object
        // just created, so the static_cast lands on that exact type.
        auto view = std::make_unique<View>();
        view->Name = name;
        view->SetBounds(left, top, width, height);
        return static_cast<View *>(page.Add(std::move(view)));
    }

    vl::TvlBandView *AddBand(vl::TvlPage &page, const std::string &name, int type, int top) {
        auto *band = AddView<vl::TvlBandView>(page, name, 0, top, 700, 40);
        // Every band is 700 units wide and 40 high; only the top and the type differ.
        band->SetBandType(type);
        return band;
    }

    // Every kind of object on a report page with a left print limit of 18, a dialog page with
    // a control, and an empty landscape page printed on the previous one; scripts in both
    // block forms, report options with markup, and a dictionary with long and non-ASCII text.
    void BuildEveryObjectTemplate() {
        // The form owns the dataset. Its graphic field Photo is what Picture1's memo names as
        // [Table1.Photo].
        auto *table = new rtl::TMemDataSet(form.get());
        table->SetName("Table1");
        table->AddField("Photo", rtl::TFieldType::ftGraphic);

        vl::TvlReportInfo &info = report->ReportInfo;
        // Ampersand, angle brackets, quotes and a line break all need escaping in attributes.
        info.Name = "Envelopes & Labels";
        info.Author = "A. <Writer>";
        info.Comment = "First line\r\nSecond \"line\"";
        info.VersionMajor = "1";
        info.VersionMinor = "2";
        info.VersionRelease = "3";
        info.VersionBuild = "4";
        info.Password = "pw";

        vl::TvlVariables &variables = report->Dictionary().VariableList;
        // A name with a leading space, quotes inside a value, a two-byte UTF-8 character and a
        // 300-character value exercise the dictionary's export.
        variables.SetValue(" Customers", "");
        variables.SetValue("CustName", "Table1.\"NAME\"");
        variables.SetValue("Town", "Z\xC3\xBCrich");
        variables.SetValue("Long", std::string(300, 'x'));

        vl::TvlPage &page = *report->Pages().Add();
        // Memo2 and Line1 are placed at 18, exactly on this left margin.
        page.LeftMargin_units = 18;
        page.ColumnCount = 2;
        page.ColumnWidth_units = 300;
        page.Script.SetText("begin\r\n  Page1.Visible := True;\r\nend");

        auto *header = AddBand(page, "PageHeader1", vl::btPageHeader, 20);
        header->BandAlign = vl::baWidth;
        auto *data = AddBand(page, "MasterData1", vl::btMasterData, 80);
        // Four flags on the data band and four on the group band, and the group band is hidden.
        data->Flags = vl::bfStretched | vl::bfBreaked | vl::bfOnLastPage | vl::bfPrintChildIfInvisible;
        data->FormatText = "Table1";
        data->Columns = 3;
        data->ColumnWidth = 150;
        data->ColumnGap = 10;
        data->ScriptLines.SetText("Height := 20;");
        auto *group = AddBand(page, "GroupHeader1", vl::btGroupHeader, 140);
        group->Visible = false;
        group->Flags = vl::bfFormNewPage | vl::bfPrintIfSubsetEmpty | vl::bfRepeatHeader | vl::bfOnFirstPage;
        group->FormatText = "[Table1.\"CITY\"] <> ''";
        AddBand(page, "Overlay1", vl::btOverlay, 200);
        AddBand(page, "CrossData1", vl::btCrossData, 200);

        auto *memo = AddView<vl::TvlMemoView>(page, "Memo1", 100, 82, 200, 30);
        memo->Memo.SetText("Dear [CustName],\r\nA & B <c>");
        memo->Font.SetStyle({true, true, false, false});
        memo->Font.SetColor(0x0000FF);
        memo->HighlightCondition = "[Value] > 0";
        memo->Alignment = vl::vltaRight | vl::vltaMiddle | vl::vltaVertical;
        memo->Flags = vl::flStretched;
        memo->FrameTyp = vl::vlftLeft | vl::vlftTop;
        memo->FrameWidth = 1.5f;
        memo->FrameColor = 0x808080;
        memo->FrameStyle = vl::psDash;
        memo->FillColor = 0xFFFFFF;
        memo->Restrictions = vl::rfDontSize | vl::rfDontEditScript;
        memo->BandAlign = vl::baRest;
        memo->Tag = "T<1>";
        memo->ScriptLines.SetText("Begin\r\n  Memo1.Visible := True;\r\nend");

        auto *memo2 = AddView<vl::TvlMemoView>(page, "Memo2", 18, 150, 100, 20);
        memo2->Flags = vl::flWordWrap | vl::flTextOnly | vl::flAutoWidth | vl::flSuppress | vl::flHideZeros |
                       vl::flUnderlines | vl::flRTLReading;
        memo2->Alignment = vl::vltaJustify | vl::vltaDown;
        memo2->BandAlign = vl::baTop;
        memo2->Visible = false;
        memo2->Restrictions = vl::rfDontMove | vl::rfDontDelete;
        memo2->FrameTyp = vl::vlftRight | vl::vlftBottom;

        auto *picture = AddView<vl::TvlPictureView>(page, "Picture1", 300, 82, 40, 40);
        // A two-pixel image, one red and one blue, keeps the embedded picture small.
        QImage pixels(2, 1, QImage::Format_RGB32);
        pixels.setPixel(0, 0, qRgb(255, 0, 0));
        pixels.setPixel(1, 0, qRgb(0, 0, 255));
        auto bitmap = std::make_unique<rtl::TBitmapGraphic>();
        bitmap->Assign(pixels);
        picture->Picture.SetGraphic(std::move(bitmap));
        picture->Memo.SetText("[Table1.Photo]");
        picture->Flags = vl::flPictureCenter;

        auto *line = AddView<vl::TvlLineView>(page, "Line1", 18, 130, 500, 0);
        line->Flags = 0;
        // PageIndex 2 is the third page added, the landscape page.
        AddView<vl::TvlSubReportView>(page, "SubReport1", 400, 82, 100, 30)->PageIndex = 2;
        // A TestView, whose class name is not one of the built-in objects, stands for an add-in
        // object.
        auto *addIn = AddView<vl_test::TestView>(page, "Custom1", 500, 82, 10, 10);
        addIn->ScriptLines.SetText("Custom1.Tag := 'x';\r\nStop;");

        auto dialog = std::make_unique<vl::TvlPage>(9, 2100, 2970, vl::kDefaultBin, vl::kPortrait);
        dialog->PageType = vl::ptDialog;
        dialog->Caption = "Ask for \"name\"";
        dialog->Script.SetText("begin\r\nend");
        AddView<vl::TvlControl>(*dialog, "Control1", 30, 40, 80, 24);
        report->Pages().Add(std::move(dialog));

        auto last = std::make_unique<vl::TvlPage>(9, 2100, 2970, vl::kDefaultBin, vl::kLandscape);
        last->PrintToPrevPage = true;
        report->Pages().Add(std::move(last));
    }

    std::unique_ptr<rtl::TComponent> form;
    vl::TvlReport *report = nullptr;  // owned by form
};

TEST_F(XmlExport, EmptyReportPage) {
    report->Pages().Add();
    const std::string xml = ExportedXml(*report);
    // ExpectedXml also receives the actual text; the comparison is plain string equality.
    EXPECT_EQ(xml, ExpectedXml("empty_report.vl3", xml));
    std::string error;
    ParseXml(xml, error);
    EXPECT_EQ(error, "");
}

TEST_F(XmlExport, EveryObjectKind) {
    BuildEveryObjectTemplate();
    const std::string xml = ExportedXml(*report);
    EXPECT_EQ(xml, ExpectedXml("every_object.vl3", xml));
    std::string error;
    const auto elements = ParseXml(xml, error);
    EXPECT_EQ(error, "");
    // The overlay and the cross band have no element in the exported format.
    for (const auto &element : elements) {
        // Elements without a Name attribute are skipped.
        const auto name = element.attributes.find("Name");
        if (name == element.attributes.end()) continue;
        EXPECT_NE(name->second, "Overlay1");
        EXPECT_NE(name->second, "CrossData1");
    }
}

TEST_F(XmlExport, LeftPositionFromPrintLimitLeavesObjectInPlace) {
    vl::TvlPage &page = *report->Pages().Add();
    page.LeftMargin_units = 18;
    auto *memo = AddView<vl::TvlMemoView>(page, "Memo1", 100, 10, 50, 20);
    std::string error;
    const auto elements = ParseXml(ExportedXml(*report), error);
    ASSERT_EQ(error, "");
    // One element each for the report, the page and the memo, in that order.
    ASSERT_EQ(elements.size(), 3u);
    // Left is exported relative to the left margin, 100 - 18 = 82, while the model keeps 100.
    EXPECT_EQ(elements[2].attributes.at("Left"), "82");
    EXPECT_EQ(memo->Left, 100);
}

// Markup and control characters in every kind of text stay well-formed and read back as
// written, without the control characters XML cannot carry.
TEST_F(XmlExport, MarkupAndControlCharactersStayWellFormed) {
    // The length is given explicitly. The 18 bytes hold markup characters, the control bytes 0x01
    // and 0x1F, a tab, CR LF and 0x7F.
    const std::string nasty = std::string("a<b>&\"c\"\x01\x1F\tz\r\nend\x7F", 18);
    report->ReportInfo.Name = nasty;
    report->ReportInfo.Password = std::string("\x01 x<\x9F", 5);
    report->Dictionary().VariableList.SetValue(nasty, nasty);
    vl::TvlPage &page = *report->Pages().Add();
    page.Script.SetText(nasty);
    auto *memo = AddView<vl::TvlMemoView>(page, "Memo<1>\x02", 100, 10, 50, 20);
    memo->Memo.Add(nasty);
    memo->Tag = nasty;
    memo->Font.SetName("Courier & \x03New");
    memo->HighlightCondition = nasty;
    auto *band = AddView<vl::TvlBandView>(page, "Data&1", 0, 40, 700, 20);
    band->SetBandType(vl::btMasterData);
    band->FormatText = "Table\x04<1>";
    auto dialog = std::make_unique<vl::TvlPage>(9, 2100, 2970, vl::kDefaultBin, vl::kPortrait);
    dialog->PageType = vl::ptDialog;
    dialog->Caption = nasty;
    report->Pages().Add(std::move(dialog));

    std::string error;
    const auto elements = ParseXml(ExportedXml(*report), error);
    ASSERT_EQ(error, "");
    // Report, page, memo, band, then the dialog page.
    ASSERT_EQ(elements.size(), 5u);
    // This is nasty with only 0x01 and 0x1F removed; tab, CR, LF and 0x7F remain.
    const QString readable = QString::fromUtf8("a<b>&\"c\"\tz\r\nend\x7F");
    EXPECT_EQ(elements[0].attributes.at("ReportOptions.Name"), readable);
    EXPECT_TRUE(elements[0].attributes.at("ScriptText.text").contains(readable));
    EXPECT_EQ(elements[2].name, "TvlMemoView");
    // Control bytes vanish from names too (0x02 from the memo name, 0x03 from the font name),
    // while the escaped & and < read back as written.
    EXPECT_EQ(elements[2].attributes.at("Name"), "Memo<1>");
    EXPECT_EQ(elements[2].attributes.at("Memo.text"), readable);
    EXPECT_EQ(elements[2].attributes.at("TagStr"), readable);
    EXPECT_EQ(elements[2].attributes.at("Font.Name"), "Courier & New");
    EXPECT_EQ(elements[2].attributes.at("Highlight.Condition"), readable);
    EXPECT_EQ(elements[3].attributes.at("Name"), "Data&1");
    EXPECT_EQ(elements[3].attributes.at("DataSet"), "Table<1>");
    EXPECT_EQ(elements[4].attributes.at("Caption"), readable);
}

// A byte that starts no UTF-8 character would stop a parser at the first such text.
TEST_F(XmlExport, BrokenUtf8BecomesQuestionMark) {
    vl::TvlPage &page = *report->Pages().Add();
    // Each byte of an invalid or incomplete sequence becomes one '?': the lone E9 gives one, and
    // the three-byte group and the cut four-byte group give three each. The valid C3 A9 pair
    // passes through.
    AddView<vl::TvlMemoView>(page, "Memo1", 0, 0, 10, 10)
        ->Memo.Add("caf\xE9 \xC3\xA9 \xED\xA0\x80 \xF0\x9F\x98");
    std::string error;
    const auto elements = ParseXml(ExportedXml(*report), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(elements[2].attributes.at("Memo.text"), QString::fromUtf8("caf? \xC3\xA9 ??? ???"));
}

// The hook the start-up installs: saving a ".vl3" file writes the document under the file name
// with its extension replaced, and leaves the report out of export mode.
TEST_F(XmlExport, SaveToVl3FileWritesTheDocument) {
    report->Pages().Add();
    // The links are saved before LinkXmlExport changes them and are put back right after the save,
    // so later tests see the original links.
    const vl::TvlReportLinks saved = vl::ReportLinks;
    vl::LinkXmlExport();
    QTemporaryDir folder;
    // The name ends in .vlf, and the document appears beside it as envelope.vl3.
    const std::string fileName = folder.path().toStdString() + "/envelope.vlf";
    report->SaveToVl3File(fileName);
    vl::ReportLinks = saved;
    EXPECT_FALSE(report->XmlExportMode);
    std::ifstream file(folder.path().toStdString() + "/envelope.vl3", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The file holds exactly what ExportedXml gives for the same report.
    EXPECT_EQ(written, ExportedXml(*report));
}

// Text in the Chinese code page is not UTF-8: the declaration names its encoding, and its
// double-byte characters pass through unchanged.
TEST_F(XmlExport, ChineseCodePageDeclaresItsEncoding) {
    report->Pages().Add();
    report->ReportInfo.Name = "\xD6\xD0\xCE\xC4";
    const rtl::CodePage previous = rtl::EngineCodePage();
    // The code page is global, so it is put back right after the export, before the expectations
    // run.
    rtl::SetEngineCodePage(rtl::CodePage::Cp936);
    const std::string xml = ExportedXml(*report);
    rtl::SetEngineCodePage(previous);
    // The declaration is the first line, up to the first CR.
    EXPECT_EQ(xml.substr(0, xml.find('\r')), "<?xml version=\"1.0\" encoding=\"GBK\"?>");
    // The name's bytes appear in the attribute byte for byte, not converted to UTF-8.
    EXPECT_NE(xml.find("ReportOptions.Name=\"\xD6\xD0\xCE\xC4\""), std::string::npos);
}

}  // namespace
