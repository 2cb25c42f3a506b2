#include "preview/services/printer_properties_form.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <string>

#include "engine/printer/global_printer.h"
#include "engine/printer/printer.h"
#include "platform/printing/fake_printer_system.h"
#include "preview/controls/title_width.h"
#include "tests/support/user_locale.h"

namespace vl_test {
namespace {

rtl::FakePrinter EnvelopePrinter() {
    rtl::FakePrinter printer;
    printer.name = "Envelopes";
    printer.papers = {{9, "A4", 2100, 2970},
                      {27, "Envelope DL", 1100, 2200},
                      {28, "Envelope C5", 1620, 2290},
                      {rtl::kCustomPaperCode, "Custom size", 0, 0}};
    printer.bins = {{1, "Upper tray"}, {4, "Manual feed"}};
    printer.dpi = 300;
    return printer;
}

class PrinterPropertiesTest : public ::testing::Test {
protected:
    PrinterPropertiesTest() : system_({EnvelopePrinter()}), saved_(vl::PrinterPropertiesDialogHook) {
        vl::StartPrinterLayer(&system_);
    }
    ~PrinterPropertiesTest() override {
        vl::PrinterPropertiesDialogHook = saved_;
        vl::StopPrinterLayer();
    }

    // Answers the properties form once it is up: picks the paper, tray and orientation given
    // and presses OK, or Cancel.
    void AnswerForm(int paperIndex, int binIndex, bool landscape, bool ok) {
        QTimer::singleShot(0, [=] {
            auto *form = dynamic_cast<vl::TvlPrinterPropertiesForm *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            form->PaperBox()->setCurrentIndex(paperIndex);
            form->BinBox()->setCurrentIndex(binIndex);
            (landscape ? form->LandscapeButton() : form->PortraitButton())->setChecked(true);
            ok ? form->accept() : form->reject();
        });
    }

    rtl::FakePrinterSystem system_;
    vl::PrinterPropertiesHook saved_;
};

TEST_F(PrinterPropertiesTest, TheFormOffersThePrintersListsWithTheModesChoice) {
    rtl::DeviceMode mode;
    mode.paperCode = 27;
    mode.orientation = rtl::kDeviceLandscape;
    mode.defaultSource = 4;
    vl::TvlPrinterPropertiesForm form("Envelopes", *vl::GlobalPrinter, mode);
    ASSERT_EQ(form.PaperBox()->count(), 4);
    EXPECT_EQ(form.PaperBox()->currentText(), QStringLiteral("Envelope DL"));
    ASSERT_EQ(form.BinBox()->count(), 3);
    EXPECT_EQ(form.BinBox()->itemText(0), QStringLiteral("Default"));
    EXPECT_EQ(form.BinBox()->currentText(), QStringLiteral("Manual feed"));
    EXPECT_TRUE(form.LandscapeButton()->isChecked());

    // Back to the default tray: the mode names no tray.
    form.BinBox()->setCurrentIndex(0);
    form.PaperBox()->setCurrentIndex(2);
    form.PortraitButton()->setChecked(true);
    form.ApplyTo(mode);
    EXPECT_EQ(mode.paperCode, 28);
    EXPECT_EQ(mode.orientation, rtl::kDevicePortrait);
    EXPECT_FALSE(mode.defaultSource.has_value());

    // A custom paper without a size in the mode takes the sheet the printer has now (A4).
    form.PaperBox()->setCurrentIndex(3);
    form.ApplyTo(mode);
    EXPECT_EQ(mode.paperCode, rtl::kCustomPaperCode);
    EXPECT_TRUE(mode.customSizeSet);
    EXPECT_EQ(mode.paperWidth_mm10, 2100);
    EXPECT_EQ(mode.paperLength_mm10, 2970);
}

// Papers the driver has no Windows code for share the custom code, so the code alone would
// show the first of them ("11x14") for a custom envelope. The custom paper is found by its
// size, or shown by its size when the driver does not list it, and OK keeps that size; a
// driver paper of the custom code brings its own size.
TEST_F(PrinterPropertiesTest, ACustomPaperIsShownByItsSizeAndOkKeepsIt) {
    rtl::FakePrinter cups = EnvelopePrinter();
    cups.papers = {{rtl::kCustomPaperCode, "11x14", 2794, 3556},
                   {9, "A4", 2100, 2970},
                   {27, "Envelope DL", 1101, 2201},
                   {rtl::kCustomPaperCode, "Envelope PRC5", 1100, 2200}};
    rtl::FakePrinterSystem system({cups});
    vl::TvlPrinter printer;
    printer.AttachPrinter(&system);
    rtl::DeviceMode zl;
    zl.paperCode = rtl::kCustomPaperCode;
    zl.customSizeSet = true;
    zl.paperWidth_mm10 = 1200;  // upright: the ZL envelope, 230 x 120 mm, fed sideways
    zl.paperLength_mm10 = 2300;
    zl.orientation = rtl::kDeviceLandscape;

    vl::TvlPrinterPropertiesForm form("Envelopes", printer, zl);
    EXPECT_EQ(form.PaperBox()->count(), 5);
    EXPECT_EQ(form.PaperBox()->currentText(), QStringLiteral("Custom 120 × 230 mm"));
    rtl::DeviceMode mode = zl;
    form.ApplyTo(mode);
    EXPECT_EQ(mode, zl);

    form.PaperBox()->setCurrentIndex(0);
    form.ApplyTo(mode);
    EXPECT_EQ(mode.paperCode, rtl::kCustomPaperCode);
    EXPECT_EQ(mode.paperWidth_mm10, 2794);
    EXPECT_EQ(mode.paperLength_mm10, 3556);

    // A size of a part millimetre is shown with the user's decimal separator.
    rtl::DeviceMode fraction = zl;
    fraction.paperWidth_mm10 = 1205;
    {
        UserLocaleScope german("de_DE.UTF-8");
        vl::TvlPrinterPropertiesForm shown("Envelopes", printer, fraction);
        EXPECT_EQ(shown.PaperBox()->currentText(), QStringLiteral("Custom 120,5 × 230 mm"));
    }

    // A custom size the driver lists under a name of its own is shown under that name.
    rtl::DeviceMode prc5 = zl;
    prc5.paperWidth_mm10 = 1100;
    prc5.paperLength_mm10 = 2200;
    vl::TvlPrinterPropertiesForm listed("Envelopes", printer, prc5);
    EXPECT_EQ(listed.PaperBox()->count(), 4);
    EXPECT_EQ(listed.PaperBox()->currentText(), QStringLiteral("Envelope PRC5"));
}

TEST_F(PrinterPropertiesTest, OkAppliesThePaperThroughThePrinterLayerCancelChangesNothing) {
    vl::PrinterPropertiesDialogHook = vl::RunPrinterPropertiesDialog;
    ASSERT_EQ(vl::GlobalPrinter->PaperCode(), 9);
    const rtl::DeviceMode before = *system_.GetDeviceMode();

    AnswerForm(1, 2, true, false);
    vl::GlobalPrinter->PrinterPropertiesDialog();
    EXPECT_EQ(*system_.GetDeviceMode(), before);
    EXPECT_EQ(vl::GlobalPrinter->PaperCode(), 9);

    AnswerForm(1, 2, true, true);
    vl::GlobalPrinter->PrinterPropertiesDialog();
    const rtl::DeviceMode after = *system_.GetDeviceMode();
    EXPECT_EQ(after.paperCode, 27);
    EXPECT_EQ(after.orientation, rtl::kDeviceLandscape);
    EXPECT_EQ(after.defaultSource, std::optional<int16_t>(4));
    // The printer layer follows, so a page on the old paper is set again when printed.
    EXPECT_EQ(vl::GlobalPrinter->PaperCode(), 27);
    EXPECT_EQ(vl::GlobalPrinter->Orientation(), vl::kLandscape);
    EXPECT_EQ(vl::GlobalPrinter->Bin(), 4);
    EXPECT_EQ(vl::GlobalPrinter->PaperWidth(), 2200);  // the DL envelope fed sideways
    EXPECT_FALSE(vl::GlobalPrinter->SamePaper(9, 2100, 2970, vl::kDefaultBin, vl::kPortrait));
}

// A window manager may cut a title that does not fit beside its buttons ("Propertie...
// VellPDF"): the form is as wide as its controls ask, and wider only as far as its title needs.
TEST_F(PrinterPropertiesTest, TheFormIsWideEnoughForItsTitle) {
    const rtl::DeviceMode mode = *system_.GetDeviceMode();
    for (const std::string &name : {std::string("VellPDF"), std::string(40, 'W')}) {
        vl::TvlPrinterPropertiesForm form(name, *vl::GlobalPrinter, mode);
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.show();
        const int titleNeeds = vl::WidthForTitle(vl::TitleTextWidthPx(form.windowTitle()), 0);
        EXPECT_TRUE(form.windowTitle().endsWith(QString::fromStdString(name)));
        EXPECT_EQ(form.width(), std::max(form.sizeHint().width(), titleNeeds)) << name;
        EXPECT_GE(form.height(), form.sizeHint().height()) << name;
    }
}

}  // namespace
}  // namespace vl_test
