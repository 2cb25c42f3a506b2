#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>
#include <string>

#include "designer/base/designer_dialogs.h"
#include "designer/canvas/designer_page.h"
#include "designer/canvas/page_layout.h"
#include "designer/dialogs/page_options.h"
#include "designer/dialogs/page_options_form.h"
#include "designer/editing/object_insertion.h"
#include "designer/settings/designer_prefs.h"
#include "engine/objects/band_types.h"
#include "engine/printer/global_printer.h"
#include "engine/printer/printer.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/rtl_number.h"
#include "preview/controls/placement.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/files/template_files_support.h"
#include "tests/designer/inspector/inspector_fixture.h"
#include "tests/designer/support/mouse_clicks.h"
#include "tests/designer/support/test_printers.h"

// The paper of a page as the designer shows it: the bands across the sheet, and a custom sheet
// laid as its orientation says, alike on the canvas, in the inspector and in the page options.
using namespace vl;

namespace {

// The name the platform's print system lists the custom sheet under: its upright size.
std::string CustomSheetName(int32_t width_mm10, int32_t length_mm10) {
    return "Custom (" + std::to_string(width_mm10 / 10) + "mm x " + std::to_string(length_mm10 / 10) + "mm)";
}

int32_t UnitsOf(int32_t length_mm10) {
    return static_cast<int32_t>(rtl::Round(length_mm10 / 10.0 * 18.0 / 5.0));
}

class PagePaperTest : public vl_test::InspectorFixture {
protected:
    PagePaperTest() {
        runModal = [this](QDialog &dialog) {
            if (const auto answer = vl_test::AnswerBandChooser(dialog, bandChoice)) return *answer;
            if (auto *options = dynamic_cast<TvlPgoptForm *>(&dialog); options != nullptr && onPageOptions)
                return onPageOptions(*options);
            return mrCancel;
        };
    }

    // A band of the given type inserted as the mouse does it: the band button pressed, the
    // chooser answered with the type, the canvas clicked.
    TvlView &InsertBand(int bandType, const rtl::TRect &clicked) {
        bandChoice = bandType;
        vl_test::LeftClick(*form_->Button("OB3"), QPoint(5, 5));
        TvlView *band = form_->InsertObjectAt(clicked);
        EXPECT_NE(band, nullptr);
        return *band;
    }

    // Runs the page options on the page shown: the paper and orientation as given, OK.
    void RunPageOptions(bool landscape, const std::string &width = {}, const std::string &height = {}) {
        onPageOptions = [&](TvlPgoptForm &options) {
            if (!width.empty()) {
                const int custom = GlobalPrinter->PaperIndex(kCustomPaperSize);
                options.PaperList()->setCurrentIndex(custom);
                emit options.PaperList()->activated(custom);
                options.Field(1)->setText(QString::fromStdString(width));
                options.Field(2)->setText(QString::fromStdString(height));
            }
            static_cast<QRadioButton *>(options.Control(landscape ? "RB2" : "RB1"))->setChecked(true);
            options.OkButton()->click();
            return options.result() == QDialog::Accepted ? mrOk : mrCancel;
        };
        form_->PgB3Click();
        onPageOptions = nullptr;
    }

    // What the page options show for the page shown, cancelled.
    struct DialogShows {
        std::string width, height, paper;
        bool landscape = false;
        bool landscapePicture = false;
    };
    DialogShows PageOptionsShow() {
        DialogShows shows;
        onPageOptions = [&shows](TvlPgoptForm &options) {
            shows.width = options.Field(1)->text().toStdString();
            shows.height = options.Field(2)->text().toStdString();
            shows.paper = options.PaperList()->currentText().toStdString();
            shows.landscape = static_cast<QRadioButton *>(options.Control("RB2"))->isChecked();
            shows.landscapePicture =
                !options.Control("imgLandScape")->isHidden() && options.Control("imgPortrait")->isHidden();
            return mrCancel;
        };
        form_->PgB3Click();
        onPageOptions = nullptr;
        return shows;
    }

    // The geometry rows of a band as the inspector shows them, against the strip its drawing
    // fills (its frame one pixel beyond the band's right and bottom edge).
    void ExpectRowsShowTheDrawnPlace(TvlView &band) {
        Select({&band});
        rtl::TRecordingCanvas canvas;
        rtl::TCanvas *const drawnOn = band.DrawCanvas;
        band.Draw(canvas);
        band.DrawCanvas = drawnOn;
        const auto strip = std::find_if(
            canvas.Calls().begin(), canvas.Calls().end(),
            [](const rtl::TCanvasCall &call) { return call.Kind == rtl::TCanvasCallKind::FillRegion; });
        ASSERT_NE(strip, canvas.Calls().end());
        EXPECT_EQ(RowText("Left"), std::to_string(strip->Rect.Left));
        EXPECT_EQ(RowText("Top"), std::to_string(strip->Rect.Top));
        EXPECT_EQ(RowText("Width"), std::to_string(strip->Rect.Right - strip->Rect.Left - 1));
        EXPECT_EQ(RowText("Height"), std::to_string(strip->Rect.Bottom - strip->Rect.Top - 1));
    }

    static TvlLayoutRect BoundsOf(const TvlView &view) {
        return {view.Left, view.Top, view.Width, view.Height};
    }

    int bandChoice = btReportTitle;
    std::function<int(TvlPgoptForm &)> onPageOptions;
};

}  // namespace

// A band spans the sheet, across it or (a cross band) down it: its fields and rows give that
// place, not the point clicked or the canvas's width, from its insertion on and after every
// change of paper, also when an undo step gives it back as it was on the paper before.
TEST_F(PagePaperTest, ABandReadsThePlaceItIsDrawnIn) {
    TvlDesignerForm &form = OpenDesigner();
    TvlPage &page = *form.CurPage();

    TvlView &title = InsertBand(btReportTitle, {296, 40, 296, 40});
    EXPECT_EQ(title.Left, 0);
    EXPECT_EQ(title.Top, 40);
    EXPECT_EQ(title.Width, page.Info.paperWidth_units);
    ExpectRowsShowTheDrawnPlace(title);
    TvlView &cross = InsertBand(btCrossData, {300, 200, 300, 200});
    EXPECT_EQ(cross.Left, 300);
    EXPECT_EQ(cross.Top, 0);
    EXPECT_EQ(cross.Width, kNarrowCrossBandWidth_px);
    EXPECT_EQ(cross.Height, page.Info.paperHeight_units);
    ExpectRowsShowTheDrawnPlace(cross);

    const int32_t portraitWidth = page.Info.paperWidth_units;
    RunPageOptions(true);
    ASSERT_EQ(page.Orientation, kLandscape);
    ASSERT_GT(page.Info.paperWidth_units, portraitWidth);
    EXPECT_EQ(title.Width, page.Info.paperWidth_units);
    EXPECT_EQ(cross.Height, page.Info.paperHeight_units);
    ExpectRowsShowTheDrawnPlace(title);

    // The cross band comes back as it was inserted, on the upright sheet.
    form.UndoBClick();
    ASSERT_EQ(page.FindObject("CrossData1"), nullptr);
    form.RedoBClick();
    TvlView *back = page.FindObject("CrossData1");
    ASSERT_NE(back, nullptr);
    ExpectRowsShowTheDrawnPlace(*back);
    EXPECT_EQ(back->Height, page.Info.paperHeight_units);

    // The page's own rows change the paper too.
    Select({});
    Commit("Orientation", "poPortrait");
    ASSERT_EQ(page.Orientation, kPortrait);
    EXPECT_EQ(title.Width, portraitWidth);
    ExpectRowsShowTheDrawnPlace(title);
}

// A band moved or sized across its sheet is drawn spanning it, and its fields say so once the
// change ends: a nudge, or a Left or Width typed in its rows.
TEST_F(PagePaperTest, ABandMovedOrSizedStillSpansTheSheet) {
    TvlDesignerForm &form = OpenDesigner();
    TvlPage &page = *form.CurPage();
    TvlView &title = InsertBand(btReportTitle, {296, 40, 296, 40});
    Select({&title});
    form.NudgeSelection(5, 3, false);
    EXPECT_EQ(BoundsOf(title), (TvlLayoutRect{0, 43, page.Info.paperWidth_units, title.Height}));
    Commit("Left", "30");
    Commit("Width", "100");
    EXPECT_EQ(BoundsOf(title), (TvlLayoutRect{0, 43, page.Info.paperWidth_units, title.Height}));
    ExpectRowsShowTheDrawnPlace(title);
}

// An edit of a band undone on another paper gives back the band's own fields, not the span of
// the paper it was recorded on.
TEST_F(PagePaperTest, AnUndoneBandEditSpansTheSheetShownNow) {
    TvlDesignerForm &form = OpenDesigner();
    TvlPage &page = *form.CurPage();
    TvlView &title = InsertBand(btReportTitle, {296, 40, 296, 40});
    Select({&title});
    Commit("Top", "60");
    ASSERT_EQ(title.Top, 60);

    RunPageOptions(true);
    ASSERT_EQ(page.Orientation, kLandscape);
    form.UndoBClick();
    TvlView *back = page.FindObject("ReportTitle1");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Top, 40);
    EXPECT_EQ(back->Width, page.Info.paperWidth_units);
    form.RedoBClick();
    EXPECT_EQ(back->Top, 60);
    EXPECT_EQ(back->Width, page.Info.paperWidth_units);
}

// A template whose bands were saved off the sheet (on another paper, say) opens with them
// across it; opening it, showing its page and the band's rows mark nothing modified and record
// no step.
TEST_F(PagePaperTest, OpeningATemplateSpansItsBandsAndChangesNothing) {
    const vl_test::TemplateFolder folder("spanned_bands");
    const std::string file = folder.File("bands.vlf");
    {
        TvlReport saved;
        TvlPage &page = *saved.Pages().Add();
        // Put off the sheet once the page has them: it would not take them so.
        AddBand(page, "ReportTitle1", btReportTitle).SetBounds(30, 40, 10, 30);
        AddBand(page, "CrossData1", btCrossData).SetBounds(300, 7, 60, 9);
        saved.SaveToFile(file);
    }
    TvlDesignerForm &form = OpenDesigner();
    DesignerDialogs().OpenFile = [&file](QWidget *, TvlFileDialogRequest &request) {
        request.TypeIndex = 1;
        return file;
    };
    form.FileBtn2Click();
    ASSERT_EQ(form.DocumentName(), file);
    TvlPage &page = *form.CurPage();
    TvlView *title = page.FindObject("ReportTitle1");
    TvlView *cross = page.FindObject("CrossData1");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(BoundsOf(*title), (TvlLayoutRect{0, 40, page.Info.paperWidth_units, 30}));
    EXPECT_EQ(BoundsOf(*cross), (TvlLayoutRect{300, 0, 60, page.Info.paperHeight_units}));

    form.ShowPage(0);
    Select({title});
    EXPECT_EQ(RowText("Width"), std::to_string(page.Info.paperWidth_units));
    EXPECT_FALSE(form.GetModified());
    EXPECT_EQ(form.UndoCount(), 0);
}

// Showing a page and filling the rows read the bands as they are: a band set off the sheet in
// memory stays so, is drawn so and its rows say so, and nothing is marked modified.
TEST_F(PagePaperTest, ShowingAPageAndItsRowsWriteNothing) {
    TvlDesignerForm &form = OpenDesigner();
    TvlBandView &band = AddBand(*form.CurPage(), "MasterData1", btMasterData);
    form.ShowPage(0);
    form.SetModified(false);
    band.SetBounds(30, 40, 10, 30);

    Select({&band});
    form.ShowPage(0);
    EXPECT_EQ(BoundsOf(band), (TvlLayoutRect{30, 40, 10, 30}));
    ExpectRowsShowTheDrawnPlace(band);
    EXPECT_EQ(RowText("Left"), "30");
    EXPECT_EQ(RowText("Width"), "10");
    EXPECT_FALSE(form.GetModified());
    EXPECT_EQ(form.UndoCount(), 0);
}

// A page shown after a page with other scroll bars stands where a fresh placement (the one a
// preview's end gives) puts it: A4, which the page area shows with a vertical scroll bar, and a DL
// envelope across, which needs none, one after the other through their tabs, and a DL template
// opened over the empty A4 page.
TEST_F(PagePaperTest, APageShownAfterAnotherStandsWhereAFreshPlacementPutsIt) {
    const vl_test::TemplateFolder folder("placed_pages");
    const std::string envelopeFile = folder.File("envelope.vlf");
    {
        TvlReport saved;
        saved.Pages().Add()->SetPaper(27, 1100, 2200, kDefaultBin, kLandscape);
        saved.SaveToFile(envelopeFile);
    }
    const auto settle = [] {
        // The scroll area shows and hides its bars a moment after the content's size changed.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    for (const int position : {int(ppCentre), int(ppRight)}) {
        SCOPED_TRACE(position == ppCentre ? "centred" : "on the right");
        // The window before saves its preferences as it goes.
        form_.reset();
        Settings(RegistryRootPath).WriteInteger(DesignerPrefsSection(), "PagePosition", position);
        TvlDesignerForm &form = OpenDesigner(2);
        form.resize(1000, 700);
        report_->Pages().Page(1)->SetPaper(27, 1100, 2200, kDefaultBin, kLandscape);
        settle();
        auto &box = *form.ComponentAs<QScrollArea>("ScrollBox1");
        auto &tabs = *form.ComponentAs<QTabBar>("Tab1");
        const auto expectPlacedAfresh = [&](bool verticalBar) {
            settle();
            ASSERT_EQ(box.verticalScrollBar()->isVisible(), verticalBar);
            const QRect shown = form.PageCanvas()->geometry();
            const QSize content = box.widget()->size();
            form.PlacePagePanel();
            settle();
            EXPECT_EQ(form.PageCanvas()->geometry(), shown);
            EXPECT_EQ(box.widget()->size(), content);
            if (position == ppCentre)
                EXPECT_EQ(shown.left(), (box.viewport()->width() - shown.width()) / 2);
            else
                EXPECT_EQ(shown.right(), box.viewport()->width() - kRightPageGap_px - 1);
        };
        for (const int index : {0, 1, 0, 1}) {
            SCOPED_TRACE("tab " + std::to_string(index));
            vl_test::LeftClick(tabs, tabs.tabRect(index).center());
            ASSERT_EQ(form.CurPage(), report_->Pages().Page(index));
            expectPlacedAfresh(index == 0);
        }

        vl_test::LeftClick(tabs, tabs.tabRect(0).center());
        settle();
        ASSERT_TRUE(box.verticalScrollBar()->isVisible());
        DesignerDialogs().OpenFile = [&envelopeFile](QWidget *, TvlFileDialogRequest &request) {
            request.TypeIndex = 1;
            return envelopeFile;
        };
        form.FileBtn2Click();
        ASSERT_EQ(form.DocumentName(), envelopeFile);
        SCOPED_TRACE("the envelope opened");
        expectPlacedAfresh(false);
    }
}

// The ZL envelope (230 x 120 mm, landscape) given other sides in the page options: the sheet lies
// as the orientation chosen says, whichever of the two sides was typed first. The canvas, the
// page rows and the page options opened again all show the same sheet.
TEST_F(PagePaperTest, ACustomSheetLiesAsItsOrientationSays) {
    struct Case {
        bool landscape;
        const char *width;
        const char *height;
        int32_t width_mm10, height_mm10;  // the page's sheet as it lies
    };
    const Case cases[] = {
        {true, "123", "234", 2340, 1230},
        {true, "234", "123", 2340, 1230},
        {false, "123", "234", 1230, 2340},
        {false, "234", "123", 1230, 2340},
    };
    vl_test::CustomSheetPrinters platformPrinters({{9, "A4", 2100, 2970}}, CustomSheetName);
    for (rtl::PrinterSystem *printers :
         {static_cast<rtl::PrinterSystem *>(nullptr), static_cast<rtl::PrinterSystem *>(&platformPrinters)}) {
        const vl_test::PrintersScope scope(printers);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(printers != nullptr ? "platform printer" : "virtual printer") + ", " +
                         c.width + " x " + c.height + (c.landscape ? " landscape" : " portrait"));
            TvlDesignerForm &form = OpenDesigner();
            TvlPage &page = *form.CurPage();
            page.SetPaper(kCustomPaperSize, 2300, 1200, kDefaultBin, kLandscape);
            form.ShowPage(0);

            RunPageOptions(c.landscape, c.width, c.height);
            ASSERT_TRUE(form.CommandSucceeded);
            EXPECT_EQ(page.PaperSize, kCustomPaperSize);
            EXPECT_EQ(page.PaperWidth_mm10, c.width_mm10);
            EXPECT_EQ(page.PaperHeight_mm10, c.height_mm10);
            EXPECT_EQ(page.Orientation, c.landscape ? kLandscape : kPortrait);
            // Drawn: the sheet lies on its long side exactly when landscape.
            EXPECT_EQ(page.Info.paperWidth_units > page.Info.paperHeight_units, c.landscape);

            Select({});
            EXPECT_EQ(RowText("Width"), std::to_string(UnitsOf(c.width_mm10)));
            EXPECT_EQ(RowText("Height"), std::to_string(UnitsOf(c.height_mm10)));
            EXPECT_EQ(RowText("Orientation"), c.landscape ? "poLandscape" : "poPortrait");
            // The sheet is named upright, its shorter side first, as every paper is.
            const std::string sheetName = printers != nullptr ? CustomSheetName(1230, 2340) : "Custom";
            EXPECT_EQ(RowText("Size"), sheetName);

            const DialogShows shows = PageOptionsShow();
            EXPECT_EQ(shows.width, c.landscape ? "234" : "123");
            EXPECT_EQ(shows.height, c.landscape ? "123" : "234");
            EXPECT_EQ(shows.landscape, c.landscape);
            EXPECT_EQ(shows.landscapePicture, c.landscape);
            EXPECT_EQ(shows.paper, sheetName);
        }
    }
}

// The page rows of a custom sheet keep it lying as its orientation says: a side typed stays as
// typed and the orientation follows the new shape; a new orientation turns the sheet.
TEST_F(PagePaperTest, ThePageRowsKeepACustomSheetLyingAsItsOrientationSays) {
    TvlDesignerForm &form = OpenDesigner();
    form.SetUnits(duMillimetres);
    TvlPage &page = *form.CurPage();
    page.SetPaper(kCustomPaperSize, 2300, 1200, kDefaultBin, kLandscape);
    form.ShowPage(0);
    Select({});

    Commit("Width", "100");
    EXPECT_EQ(page.PaperWidth_mm10, 1000);
    EXPECT_EQ(page.PaperHeight_mm10, 1200);
    EXPECT_EQ(page.Orientation, kPortrait);
    EXPECT_EQ(RowText("Orientation"), "poPortrait");

    Commit("Orientation", "poLandscape");
    EXPECT_EQ(page.PaperWidth_mm10, 1200);
    EXPECT_EQ(page.PaperHeight_mm10, 1000);
    EXPECT_EQ(page.Orientation, kLandscape);
    EXPECT_GT(page.Info.paperWidth_units, page.Info.paperHeight_units);

    // A square sheet keeps its orientation.
    Commit("Height", "120");
    EXPECT_EQ(page.PaperHeight_mm10, 1200);
    EXPECT_EQ(page.Orientation, kLandscape);
}
