#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>

#include "designer/dialogs/page_options.h"
#include "designer/inspector/inspector_binding.h"
#include "engine/printer/geometry_limits.h"
#include "tests/designer/inspector/inspector_fixture.h"

// What the inspector refuses: a text that is no number, an object turned inside out, a paper
// no printer takes. Each is one message, changes nothing and leaves no undo step.
using namespace vl;

namespace {

// An error box takes the activation from the inspector while it shows, as a real one does
// (once: it keeps the activation until it closes).
class DeactivatingMessageBox : public vl_test::RecordingMessageBox {
public:
    int Show(const std::string &text, const std::string &caption, uint32_t flags) override {
        if (inspector != nullptr && !deactivated) {
            deactivated = true;
            QEvent change(QEvent::ActivationChange);
            QApplication::sendEvent(inspector, &change);
        }
        const int answer = RecordingMessageBox::Show(text, caption, flags);
        deactivated = false;
        return answer;
    }
    QWidget *inspector = nullptr;
    bool deactivated = false;
};

class InspectorRefusalsTest : public vl_test::InspectorFixture {
protected:
    InspectorRefusalsTest() { previous_ = SetMessageBox(&deactivating); }
    ~InspectorRefusalsTest() override { SetMessageBox(previous_); }

    // Types the text into the row's edit field and presses Enter, as the user does.
    void TypeAndEnter(const std::string &row, const std::string &text) {
        const int index = Inspector().Rows().IndexOf(row);
        ASSERT_GE(index, 0) << row;
        Inspector().SelectRow(index);
        QLineEdit *edit = Inspector().Edit1();
        edit->setText(QString::fromStdString(text));
        edit->setModified(true);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
    }

    DeactivatingMessageBox deactivating;

private:
    TvlMessageBox *previous_ = nullptr;
};

}  // namespace

TEST_F(InspectorRefusalsTest, LettersInANumberRowGiveOneMessage) {
    TvlDesignerForm &form = OpenDesigner();
    deactivating.inspector = &Inspector();
    TvlMemoView &memo = AddMemo(*form.CurPage(), "Memo1", 10);
    Select({&memo});
    TypeAndEnter("Left", "abc");
    ASSERT_EQ(deactivating.shown.size(), 1u);
    EXPECT_NE(deactivating.shown[0].find("abc"), std::string::npos);
    EXPECT_EQ(memo.Left, 10);
    EXPECT_EQ(RowText("Left"), "10");
    EXPECT_EQ(form.UndoCount(), 0);
    EXPECT_FALSE(form.GetModified());
}

TEST_F(InspectorRefusalsTest, ANegativeSizeIsRefusedWithoutAStep) {
    TvlDesignerForm &form = OpenDesigner();
    deactivating.inspector = &Inspector();
    TvlMemoView &memo = AddMemo(*form.CurPage(), "Memo1", 10);
    Select({&memo});
    struct Case {
        const char *row;
        const char *text;
    };
    for (const Case c : {Case{"Width", "-100"}, Case{"Height", "-1"}}) {
        deactivating.shown.clear();
        TypeAndEnter(c.row, c.text);
        ASSERT_EQ(deactivating.shown.size(), 1u) << c.row;
        EXPECT_NE(
            deactivating.shown[0].find(std::string(c.row) + ": \"" + c.text + "\" must not be negative"),
            std::string::npos)
            << deactivating.shown[0];
    }
    EXPECT_EQ(memo.Width, 100);
    EXPECT_EQ(memo.Height, 20);
    EXPECT_EQ(form.UndoCount(), 0);
    EXPECT_FALSE(form.GetModified());
    // Zero is a size still: a line is as thin as that.
    TypeAndEnter("Height", "0");
    EXPECT_EQ(memo.Height, 0);
    EXPECT_EQ(form.UndoCount(), 1);
}

// The page's Width and Height are its paper's: refused as the page options dialog refuses a
// custom size, in the same words with the longest side in the units the side is typed in, and
// checked as the page stores them (whole layout units, then tenths of a millimetre; 18 units
// are 5 mm, so 4021 units are 1116.9 mm and 4023, the most a page takes, 1117.5 mm).
TEST_F(InspectorRefusalsTest, APaperNoPrinterTakesIsRefusedAsThePageDialogRefusesIt) {
    TvlDesignerForm &form = OpenDesigner();
    deactivating.inspector = &Inspector();
    // The longest paper of the printer layer's table is 44 inches.
    ASSERT_EQ(LongestPaperSide_mm10(), 11176);
    struct Case {
        int units;
        const char *row;
        const char *text;
        const char *refusal;      // the message's end; empty when the value is taken
        int32_t stored_mm10 = 0;  // the paper side taken
    };
    const Case cases[] = {
        {duMillimetres, "Width", "99999", "must not be more than 1117.6 mm"},
        {duMillimetres, "Height", "1118", "must not be more than 1117.6 mm"},
        {duPixels, "Width", "99999", "must not be more than 4023 pixels"},
        {duPixels, "Height", "4024", "must not be more than 4023 pixels"},
        {duInches, "Height", "44.1", "must not be more than 44 inches"},
        {duInches, "Width", "100", "must not be more than 44 inches"},
        {duPixels, "Width", "4023", "", 11175},
        {duMillimetres, "Height", "1117.6", "", 11175},
        {duInches, "Height", "44", "", 11175},
        {duMillimetres, "Height", "0", "must be greater than 0"},
        // A tenth of a millimetre is a third of a layout unit: the page would keep no width.
        {duMillimetres, "Width", "0.1", "must be greater than 0"},
        {duMillimetres, "Width", "-5", "must not be negative"},
        {duMillimetres, "Height", "1E30", "is too large"},
        {duPixels, "Width", "4021", "", 11169},
        {duMillimetres, "Height", "1116.9", "", 11169},
        {duMillimetres, "Width", "12.5", "", 125},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.text + " in units " + std::to_string(c.units));
        form.SetUnits(c.units);
        TvlPage &page = *form.CurPage();
        // A custom paper: a named one takes its sides from the printer layer's table.
        page.SetPaper(kCustomPaperSize, 2200, 1100, 0, 0);
        Select({});
        const int32_t width_mm10 = page.PaperWidth_mm10;
        const int32_t height_mm10 = page.PaperHeight_mm10;
        const std::string shown = RowText(c.row);
        const int undoBefore = form.UndoCount();
        form.SetModified(false);
        deactivating.shown.clear();
        TypeAndEnter(c.row, c.text);
        if (*c.refusal != 0) {
            ASSERT_EQ(deactivating.shown.size(), 1u);
            const std::string message = std::string(c.row) + ": \"" + c.text + "\" " + c.refusal;
            EXPECT_NE(deactivating.shown[0].find(message), std::string::npos)
                << deactivating.shown[0] << " | " << message;
            EXPECT_EQ(page.PaperWidth_mm10, width_mm10);
            EXPECT_EQ(page.PaperHeight_mm10, height_mm10);
            EXPECT_EQ(RowText(c.row), shown);
            EXPECT_FALSE(form.GetModified());
        } else {
            EXPECT_TRUE(deactivating.shown.empty()) << deactivating.shown[0];
            EXPECT_EQ(std::string(c.row) == "Width" ? page.PaperWidth_mm10 : page.PaperHeight_mm10,
                      c.stored_mm10);
        }
        EXPECT_EQ(form.UndoCount(), undoBefore);
    }
}

TEST_F(InspectorRefusalsTest, LargeSizesShowAsPlainNumbers) {
    EXPECT_EQ(FormatSizeValue("360000", duMillimetres, true), "100000.00");
    EXPECT_EQ(FormatSizeValue("360000", duPixels, true), "360000");
    EXPECT_EQ(InspDisplayText(rtl::Variant(99999.0), pfFloat, {}), "99999.00");
}
