/*
 * Exercises page options: the helpers that show and read millimetres, ReadPageOptions, which
 * checks a typed entry field by field and turns it into page options, RefusedPaperSide, which caps
 * a paper side, and the TvlPgoptForm dialog opened by the designer's PgB3Click. Margins are held
 * in units, 36 of them to 10 mm, and paper sides in tenths of a millimetre. The dialog tests drive
 * the form through runModal and then check the page. One test attaches a fake printer system so
 * the paper list has known rows and sizes.
 */
#include "designer/dialogs/page_options.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "designer/base/designer_globals.h"
#include "designer/dialogs/page_options_form.h"
#include "designer/settings/designer_prefs.h"
#include "designer/window/designer_form.h"
#include "engine/printer/global_printer.h"
#include "engine/printer/printer.h"
#include "platform/printing/fake_printer_system.h"
#include "preview/controls/speed_button.h"
#include "tests/designer/support/designer_fixture.h"
#include "tests/designer/support/test_printers.h"
#include "tests/support/user_locale.h"

using namespace vl;

namespace {

class PageOptionsTest : public vl_test::DesignerFixture {
protected:
    // DesignLockFlags is global; clearing it here keeps a lock set by one test from reaching later
    // tests.
    ~PageOptionsTest() override { DesignLockFlags = 0; }

    // Margins of 36 units (10 mm) and two columns give the dialog known starting values; modified
    // is cleared so that only the dialog can set it.
    TvlDesignerForm &ShowDesigner() {
        TvlReport &report = MakeReport();
        TvlPage &page = *report.Pages().Page(0);
        page.LeftMargin_units = page.TopMargin_units = page.RightMargin_units = page.BottomMargin_units = 36;
        page.ColumnCount = 2;
        form_ = std::make_unique<TvlDesignerForm>(vl::MasterReport, true);
        form_->show();
        form_->SetModified(false);
        return *form_;
    }

    TvlPage &Page() { return *report_->Pages().Page(0); }

    // Runs the button's handler directly, with no mouse event.
    static void Click(TvlSpeedButton *button) { button->OnClick(); }

    // Maps a paper code to its index in the global printer's paper list; tests compare this index
    // with the form's current one.
    int PaperRow(int code) const { return GlobalPrinter->PaperIndex(code); }

    std::unique_ptr<TvlDesignerForm> form_;
};

// A custom entry in which every field reads; each test changes one field from here.
TvlPageOptionsEntry GoodEntry() {
    TvlPageOptionsEntry entry;
    entry.PaperSize = kCustomPaperSize;
    entry.Landscape = true;  // the sheet lies on its long side, as typed
    entry.Width = "100";
    // A comma is read as the decimal point: 50,5 mm becomes 505 tenths.
    entry.Height = "50,5";
    for (std::string &margin : entry.Margins) margin = "12.5";
    entry.ColumnGap = "0";
    entry.ColumnCount = "3";
    return entry;
}

}  // namespace

TEST_F(PageOptionsTest, MillimetresShowAndReadInTheirUnits) {
    EXPECT_EQ(UnitsAsMillimetres(36), "10");
    // 45 units / 3.6 = 12.5 mm; 10 units gives 2.7777..., shown to three places as 2.778.
    EXPECT_EQ(UnitsAsMillimetres(45), "12.5");
    EXPECT_EQ(UnitsAsMillimetres(10), "2.778");
    // Tenths shown as millimetres drop trailing zeros: 2100 gives 210.
    EXPECT_EQ(TenthsAsMillimetres(2100), "210");
    EXPECT_EQ(TenthsAsMillimetres(1), "0.1");

    const TvlPageOptionsRead read = ReadPageOptions(GoodEntry());
    ASSERT_TRUE(read.Ok()) << read.Error;
    // 12.5 mm × 3.6 = 45 units for each margin; 100 mm becomes 1000 tenths.
    for (int32_t margin : read.Options.Margins_units) EXPECT_EQ(margin, 45);
    EXPECT_EQ(read.Options.PaperWidth_mm10, 1000);
    EXPECT_EQ(read.Options.PaperHeight_mm10, 505);
    EXPECT_EQ(read.Options.ColumnCount, 3);
    // Upright, the same sheet lies on its short side.
    TvlPageOptionsEntry upright = GoodEntry();
    upright.Landscape = false;
    // Upright, the shorter side comes first, so the same sides swap to 505 by 1000.
    const TvlPageOptionsRead turned = ReadPageOptions(upright);
    EXPECT_EQ(turned.Options.PaperWidth_mm10, 505);
    EXPECT_EQ(turned.Options.PaperHeight_mm10, 1000);

    // The count never goes below 0, and text that is no number counts as 0, so "x" stepped up
    // gives "1".
    EXPECT_EQ(StepColumnCount("0", -1), "0");
    EXPECT_EQ(StepColumnCount("2", -1), "1");
    EXPECT_EQ(StepColumnCount("2", 1), "3");
    EXPECT_EQ(StepColumnCount("x", 1), "1");
}

// Every field is checked before anything is applied; the first bad one is named.
TEST_F(PageOptionsTest, ABadFieldIsNamed) {
    const struct {
        void (*change)(TvlPageOptionsEntry &);
        const char *error;
    } cases[] = {
        {[](TvlPageOptionsEntry &e) { e.Width = "wide"; }, "Width, mm: \"wide\" is not a number"},
        {[](TvlPageOptionsEntry &e) { e.Height = "0"; }, "Height, mm: \"0\" must be greater than 0"},
        {[](TvlPageOptionsEntry &e) { e.Width = "-5"; }, "Width, mm: \"-5\" must not be negative"},
        // No printer takes a paper longer than the longest of the printer layer's table.
        {[](TvlPageOptionsEntry &e) { e.Width = "99999"; },
         "Width, mm: \"99999\" must not be more than 1117.6 mm"},
        {[](TvlPageOptionsEntry &e) { e.Height = "1117.7"; },
         "Height, mm: \"1117.7\" must not be more than 1117.6 mm"},
        {[](TvlPageOptionsEntry &e) { e.Margins[0] = ""; }, "Left, mm: \"\" is not a number"},
        {[](TvlPageOptionsEntry &e) { e.Margins[3] = "-1"; }, "Bottom, mm: \"-1\" must not be negative"},
        {[](TvlPageOptionsEntry &e) { e.ColumnGap = "1e30"; }, "Column gap, mm: \"1e30\" is too large"},
        {[](TvlPageOptionsEntry &e) { e.ColumnCount = "2.5"; }, "Columns: \"2.5\" is not a whole number"},
        {[](TvlPageOptionsEntry &e) { e.ColumnCount = "$10"; }, "Columns: \"$10\" is not a whole number"},
        {[](TvlPageOptionsEntry &e) { e.ColumnCount = "-1"; }, "Columns: \"-1\" must not be negative"},
    };
    // Each case changes one field of the good entry, so the named field is the only bad one.
    for (const auto &c : cases) {
        TvlPageOptionsEntry entry = GoodEntry();
        c.change(entry);
        EXPECT_EQ(ReadPageOptions(entry).Error, c.error);
    }
    // A named paper ignores the size fields.
    TvlPageOptionsEntry named = GoodEntry();
    // Code 9 is a named paper, whose size later comes out as 2100 by 2970 tenths. With it the
    // width is not read, and 0 is returned for it.
    named.PaperSize = 9;
    named.Width = "wide";
    const TvlPageOptionsRead read = ReadPageOptions(named);
    EXPECT_TRUE(read.Ok()) << read.Error;
    EXPECT_EQ(read.Options.PaperWidth_mm10, 0);
}

// A side too long for any printer is refused naming the longest side in the units it was typed
// in, written with the locale's decimal separator.
TEST(PaperSideRefusalTest, NamesTheLongestSideInTheUnitsTyped) {
    struct Case {
        int units;
        char separator;
        const char *limit;
    };
    const Case cases[] = {
        {duPixels, '.', "4023 pixels"}, {duMillimetres, '.', "1117.6 mm"}, {duInches, '.', "44 inches"},
        {duPixels, ',', "4023 pixels"}, {duMillimetres, ',', "1117,6 mm"}, {duInches, ',', "44 inches"},
    };
    // Restores the global format settings when the scope ends, since each case changes the decimal
    // separator.
    const FormatSettingsScope restored;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.units) + " " + c.separator);
        rtl::DefaultFormatSettings().DecimalSeparator = c.separator;
        // The typed text appears only in the message; the limit check uses the tenths. 11177 is
        // one over the 11176 limit; 11176 tenths is 1117.6 mm, which is 44 inches at 25.4 mm each,
        // and 1117.6 × 3.6 = 4023.36, shown as 4023 pixels.
        const std::optional<std::string> refused = RefusedPaperSide("Width", "99999", 11177, c.units);
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(*refused, std::string("Width: \"99999\" must not be more than ") + c.limit);
        // A side of exactly the limit passes.
        EXPECT_FALSE(RefusedPaperSide("Width", "44", 11176, c.units).has_value());
    }
}

TEST_F(PageOptionsTest, TheDialogShowsThePageAndAppliesOnOk) {
    TvlDesignerForm &designer = ShowDesigner();
    runModal = [this](QDialog &dialog) {
        auto &form = dynamic_cast<TvlPgoptForm &>(dialog);
        // Field(3) is the left margin, and its 36 units show as 10.
        EXPECT_EQ(form.Field(3)->text(), "10");
        EXPECT_EQ(form.ColumnCount()->text(), "2");
        EXPECT_EQ(form.PaperList()->currentIndex(), PaperRow(Page().PaperSize));
        // The custom size takes a width and a height; a named paper disables and empties them.
        EXPECT_FALSE(form.Field(1)->isEnabled());
        EXPECT_EQ(form.Field(1)->text(), "");
        form.PaperList()->setCurrentIndex(PaperRow(kCustomPaperSize));
        // QComboBox emits activated only for user choices, not for setCurrentIndex, so the test
        // emits it to reach the form's reaction.
        emit form.PaperList()->activated(PaperRow(kCustomPaperSize));
        EXPECT_TRUE(form.Field(1)->isEnabled());
        EXPECT_EQ(form.Field(1)->text(), "");
        form.Field(1)->setText("120");
        form.Field(2)->setText("240");
        form.Field(3)->setText("12.5");
        dynamic_cast<QRadioButton *>(form.Control("RB2"))->setChecked(true);
        dynamic_cast<QCheckBox *>(form.Control("CB2"))->setChecked(true);
        auto *sb2 = dynamic_cast<TvlSpeedButton *>(form.Control("SB2"));
        // Three steps down from 2 stop at 0, since the count never goes negative.
        for (int i = 0; i < 3; ++i) sb2->OnClick();
        EXPECT_EQ(form.ColumnCount()->text(), "0");
        form.OkButton()->click();
        // The form's own OK button checks the fields, and its result is passed back; a refused OK
        // would therefore count as Cancel.
        return form.result() == QDialog::Accepted ? mrOk : mrCancel;
    };
    designer.PgB3Click();
    EXPECT_TRUE(designer.CommandSucceeded);
    EXPECT_TRUE(designer.GetModified());
    EXPECT_EQ(Page().LeftMargin_units, 45);
    EXPECT_EQ(Page().TopMargin_units, 36);
    EXPECT_EQ(Page().ColumnCount, 0);
    EXPECT_EQ(Page().Orientation, kLandscape);
    EXPECT_EQ(Page().PaperSize, kCustomPaperSize);
    EXPECT_TRUE(designer.Prefs().UnlimitedHeight);
    // The designer shows the same page again after applying.
    EXPECT_EQ(designer.CurPage(), &Page());
    EXPECT_TRUE(box.shown.empty());

    // A named paper empties the sides and greys them; the custom size enables them again, empty,
    // and OK with the named paper gives the page that paper's own size.
    const auto choose = [this](TvlPgoptForm &form, int code) {
        form.PaperList()->setCurrentIndex(PaperRow(code));
        emit form.PaperList()->activated(PaperRow(code));
    };
    const auto sides = [](TvlPgoptForm &form) {
        return form.Field(1)->text().toStdString() + " x " + form.Field(2)->text().toStdString();
    };
    runModal = [&](QDialog &dialog) {
        auto &form = dynamic_cast<TvlPgoptForm &>(dialog);
        // Landscape puts the longer side first, so the 120 by 240 typed earlier comes back as 240
        // x 120.
        EXPECT_EQ(sides(form), "240 x 120");
        for (const int code : {1, 9}) {
            choose(form, code);
            EXPECT_FALSE(form.Field(1)->isEnabled());
            EXPECT_FALSE(form.Field(2)->isEnabled());
            EXPECT_EQ(sides(form), " x ") << code;
        }
        // Changing the orientation on a named paper leaves the sides empty.
        dynamic_cast<QRadioButton *>(form.Control("RB1"))->setChecked(true);
        EXPECT_EQ(sides(form), " x ");
        dynamic_cast<QRadioButton *>(form.Control("RB2"))->setChecked(true);
        // Back on custom, the fields are enabled again but stay empty instead of showing the
        // earlier sides.
        choose(form, kCustomPaperSize);
        EXPECT_TRUE(form.Field(1)->isEnabled());
        EXPECT_EQ(sides(form), " x ");
        return mrCancel;
    };
    designer.PgB3Click();
    // Cancel reports no success and keeps the custom paper.
    EXPECT_FALSE(designer.CommandSucceeded);
    EXPECT_EQ(Page().PaperSize, kCustomPaperSize);

    runModal = [&](QDialog &dialog) {
        auto &form = dynamic_cast<TvlPgoptForm &>(dialog);
        choose(form, 9);
        form.OkButton()->click();
        return form.result() == QDialog::Accepted ? mrOk : mrCancel;
    };
    designer.PgB3Click();
    EXPECT_TRUE(designer.CommandSucceeded);
    EXPECT_EQ(Page().PaperSize, 9);
    EXPECT_EQ(Page().PaperWidth_mm10, 2970);  // A4 on its side
    EXPECT_EQ(Page().PaperHeight_mm10, 2100);
    EXPECT_EQ(Page().Orientation, kLandscape);
}

// An envelope page on a printer whose driver lists the DL envelope a tenth of a millimetre off
// (sizes it rounds from points) and the custom envelope under the same name: the custom page
// shows its own size; choosing "Envelope DL", once or again, empties and greys the width and
// height, whatever the orientation; a custom sheet of the list chosen shows its size as the sheet
// lies, and sides typed stay as typed.
TEST_F(PageOptionsTest, ANamedPaperEmptiesTheSidesAndACustomSheetShowsItsOwn) {
    rtl::FakePrinter cups;
    cups.name = "Office";
    // Rows 0 to 3 in this order. "Envelope DL" appears twice: as paper 27 at 1101 by 2201 tenths,
    // and under the custom code at 1100 by 2200.
    cups.papers = {{rtl::kCustomPaperCode, "11x14", 2794, 3556},
                   {9, "A4", 2100, 2970},
                   {27, "Envelope DL", 1101, 2201},
                   {rtl::kCustomPaperCode, "Envelope DL", 1100, 2200}};
    rtl::FakePrinterSystem system({cups});
    // Attaches the fake system only for the lifetime of this scope.
    const vl_test::PrintersScope attached(&system);

    TvlPgoptForm form(PrinterPaperChoices());
    TvlPageOptions envelope;
    envelope.PaperSize = kCustomPaperSize;
    envelope.PaperWidth_mm10 = 2200;
    envelope.PaperHeight_mm10 = 1100;
    envelope.Orientation = kLandscape;
    form.Fill(envelope, false);
    // Row 3 is selected: the custom entry whose 1100 by 2200 matches the page exactly, rather than
    // row 2, a tenth of a millimetre off.
    EXPECT_EQ(form.PaperList()->currentIndex(), 3);
    EXPECT_TRUE(form.Field(1)->isEnabled());
    const auto shown = [&form] { return form.Field(1)->text() + " x " + form.Field(2)->text(); };
    const auto choose = [&form](int row) {
        form.PaperList()->setCurrentIndex(row);
        emit form.PaperList()->activated(row);
    };
    EXPECT_EQ(shown(), "220 x 110");

    // Choosing the same row twice checks that a repeated choice also empties the sides.
    for (int time = 0; time < 2; ++time) {
        choose(2);
        EXPECT_FALSE(form.Field(1)->isEnabled());
        EXPECT_FALSE(form.Field(2)->isEnabled());
        EXPECT_EQ(shown(), " x ") << time;
    }
    dynamic_cast<QRadioButton *>(form.Control("RB1"))->setChecked(true);
    EXPECT_EQ(shown(), " x ");
    // What OK reads: the named paper, its size left to the printer layer.
    const TvlPageOptionsRead named = ReadPageOptions(form.Entry());
    ASSERT_TRUE(named.Ok()) << named.Error;
    EXPECT_EQ(named.Options.PaperSize, 27);
    EXPECT_EQ(named.Options.PaperWidth_mm10, 0);

    // The custom envelope fills in its own sides; with RB1 now checked, the short side comes
    // first.
    choose(3);
    EXPECT_TRUE(form.Field(1)->isEnabled());
    EXPECT_EQ(shown(), "110 x 220");  // upright now
    choose(0);
    // Row 0 is 2794 by 3556 tenths, shown in upright order as 279.4 x 355.6.
    EXPECT_EQ(shown(), "279.4 x 355.6");
    form.Field(1)->setText("100");
    // Switching to landscape now does not swap the typed text.
    dynamic_cast<QRadioButton *>(form.Control("RB2"))->setChecked(true);
    EXPECT_EQ(shown(), "100 x 355.6");  // typed sizes stay as typed
}

TEST_F(PageOptionsTest, CancelLockAndBadFieldsChangeNothing) {
    TvlDesignerForm &designer = ShowDesigner();
    const TvlPageOptions before = PageOptionsOf(Page());
    const auto change = [](TvlPgoptForm &form) {
        form.Field(3)->setText("20");
        dynamic_cast<QCheckBox *>(form.Control("CB2"))->setChecked(true);
        dynamic_cast<QCheckBox *>(form.Control("CB5"))->setChecked(true);
    };

    runModal = [&](QDialog &dialog) {
        change(dynamic_cast<TvlPgoptForm &>(dialog));
        return mrCancel;
    };
    // First run: Cancel.
    designer.PgB3Click();

    // Second run: with the page-options lock set, even OK changes nothing.
    DesignLockFlags = dlPageOptions;
    runModal = [&](QDialog &dialog) {
        change(dynamic_cast<TvlPgoptForm &>(dialog));
        return mrOk;
    };
    designer.PgB3Click();
    DesignLockFlags = 0;

    // A column count that is no number keeps the dialog open with the error; Cancel then.
    runModal = [&](QDialog &dialog) {
        auto &form = dynamic_cast<TvlPgoptForm &>(dialog);
        change(form);
        form.ColumnCount()->setText("two");
        form.OkButton()->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(box.shown.size(), 1u);
        return mrCancel;
    };
    designer.PgB3Click();
    ASSERT_EQ(box.shown.size(), 1u);
    // The message box adds "Error: " in front of the ReadPageOptions message.
    EXPECT_EQ(box.shown[0], "Error: Columns: \"two\" is not a whole number");

    // None of the three runs changed the page, the unlimited-height pref or the modified flag, and
    // none reported success.
    EXPECT_EQ(PageOptionsOf(Page()), before);
    EXPECT_FALSE(designer.Prefs().UnlimitedHeight);
    EXPECT_FALSE(designer.GetModified());
    EXPECT_FALSE(designer.CommandSucceeded);
}
