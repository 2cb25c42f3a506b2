/*
 * Tests the print dialog and the find dialog against the fake printers installed by the fixture.
 * It checks the starting state, reading the fields back, the copies arrows, and the collate
 * label's mnemonic and arrow drawing. It also checks that a printer choice reaches GlobalPrinter
 * at once and that only accept keeps it. The find dialog's defaults and read-back are tested here
 * as well.
 */
#include "preview/window/print_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

#include "platform/exceptions.h"
#include "preview/controls/speed_button.h"
#include "preview/window/find_form.h"
#include "tests/preview/window/window_test_support.h"

namespace vl_test {
namespace {

using vl::TvlPrintForm;

// Sends a left press and a release at (2, 2) straight to widget, without going through the event
// queue.
void Click(QWidget *widget) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

using PrintFormTest = WindowTest;

TEST_F(PrintFormTest, StartsWithThePrintersAndTheDefaults) {
    TvlPrintForm form;
    EXPECT_EQ(form.windowTitle(), "Print");
    ASSERT_EQ(form.PrinterBox()->count(), 3);
    EXPECT_EQ(form.PrinterBox()->itemText(0), "Laser");
    EXPECT_EQ(form.PrinterBox()->itemText(1), "Inkjet");
    EXPECT_EQ(form.PrinterBox()->itemText(2), "Virtual printer");
    // The list starts on the printer GlobalPrinter already has selected.
    EXPECT_EQ(form.PrinterBox()->currentIndex(), vl::GlobalPrinter->PrinterIndex());
    EXPECT_TRUE(form.AllPagesButton()->isChecked());
    // With all pages chosen, the page list is empty; the argument is the current page number.
    EXPECT_EQ(form.PageListText(4), "");
    EXPECT_EQ(form.Copies(), 1);
    EXPECT_TRUE(form.Collate());
    EXPECT_EQ(form.Parity(), vl::PrintParity::AllPages);
    ASSERT_EQ(form.ParityBox()->count(), 3);
    EXPECT_EQ(form.ParityBox()->itemText(2), "Even pages");
}

TEST_F(PrintFormTest, FieldsReadBack) {
    TvlPrintForm form;
    form.CurrentPageButton()->setChecked(true);
    // With the current-page button chosen, the list is the given page number.
    EXPECT_EQ(form.PageListText(4), "4");

    // Entering the page-list edit chooses the list.
    form.PageListEdit()->setText("1,3,5-12");
    // Focus entering the edit switches the choice to the page list.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(form.PageListEdit(), &focusIn);
    EXPECT_TRUE(form.PageListButton()->isChecked());
    EXPECT_EQ(form.PageListText(4), "1,3,5-12");

    form.SetCopies(3);
    form.SetCollate(false);
    // Parity index 1 is odd pages.
    form.ParityBox()->setCurrentIndex(1);
    EXPECT_EQ(form.Copies(), 3);
    EXPECT_FALSE(form.Collate());
    EXPECT_EQ(form.Parity(), vl::PrintParity::OddPages);

    // Clicking the label toggles its buddy check box back on.
    Click(form.CollateLabel());
    EXPECT_TRUE(form.Collate());
}

TEST_F(PrintFormTest, CopiesArrowsStopAtOneAndRefuseText) {
    TvlPrintForm form;
    // Copies never go below 1.
    form.CopiesDown();
    EXPECT_EQ(form.CopiesEdit()->text(), "1");
    form.CopiesUp();
    form.CopiesUp();
    EXPECT_EQ(form.CopiesEdit()->text(), "3");
    form.CopiesEdit()->setText("two");
    // Non-numeric text makes the arrow throw and leaves the text as it was.
    EXPECT_THROW(form.CopiesUp(), rtl::EConvertError);
    EXPECT_EQ(form.CopiesEdit()->text(), "two");
    EXPECT_THROW(form.Copies(), rtl::EConvertError);
}

// The collate label shows its mnemonic, not the "&" of its text; both copies arrows are black
// triangles with no trace of the olive the glyphs are drawn on.
TEST_F(PrintFormTest, TheCollateLabelHasAMnemonicAndTheArrowsAreBlackTriangles) {
    TvlPrintForm form;
    EXPECT_EQ(form.CollateLabel()->text(), "Co&llate");
    EXPECT_EQ(form.CollateLabel()->buddy(), form.CollateBox());
    form.show();
    // Each arrow is grabbed and its black and olive pixels are counted.
    for (vl::TvlSpeedButton *button : {form.CopiesUpButton(), form.CopiesDownButton()}) {
        const QImage image = button->grab().toImage();
        int black = 0;
        int olive = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c == QColor(Qt::black)) ++black;
                if (c == QColor(128, 128, 0)) ++olive;
            }
        }
        EXPECT_EQ(olive, 0) << (button == form.CopiesUpButton() ? "up" : "down");
        EXPECT_GE(black, 16) << (button == form.CopiesUpButton() ? "up" : "down");
    }
}

TEST_F(PrintFormTest, ChoosingAPrinterTakesEffectAtOnceAndOnlyOkKeepsIt) {
    const int before = vl::GlobalPrinter->PrinterIndex();
    // Picks an index that differs from the one in use.
    const int other = before == 1 ? 0 : 1;
    {
        TvlPrintForm form;
        form.PrinterBox()->setCurrentIndex(other);
        EXPECT_EQ(vl::GlobalPrinter->PrinterIndex(), other);
        // Another window taking the focus (the properties dialog) keeps the choice.
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&form, &deactivate);
        EXPECT_EQ(vl::GlobalPrinter->PrinterIndex(), other);
        // Reject puts the printer back to the one selected before the dialog opened.
        form.reject();
        EXPECT_EQ(vl::GlobalPrinter->PrinterIndex(), before);
    }
    {
        TvlPrintForm form;
        form.PrinterBox()->setCurrentIndex(other);
        form.accept();
        EXPECT_EQ(vl::GlobalPrinter->PrinterIndex(), other);
        // Accept keeps the new printer and remembers the previous index.
        EXPECT_EQ(form.PreviousPrinterIndex(), before);
    }
}

TEST_F(PrintFormTest, TheFindDialogStartsEmptyCaseInsensitiveFromTheFirstPage) {
    vl::TvlPreviewSearchForm form;
    EXPECT_EQ(form.windowTitle(), "Find text");
    EXPECT_EQ(form.FindText(), "");
    EXPECT_FALSE(form.CaseSensitive());
    EXPECT_TRUE(form.FromFirstPage());

    // Changing each field shows up in its getter.
    form.TextEdit()->setText("Total");
    form.CaseSensitiveBox()->setChecked(true);
    form.CurrentPageButton()->setChecked(true);
    EXPECT_EQ(form.FindText(), "Total");
    EXPECT_TRUE(form.CaseSensitive());
    EXPECT_FALSE(form.FromFirstPage());
}

}  // namespace
}  // namespace vl_test
