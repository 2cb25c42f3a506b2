#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>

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

TEST_F(InspectorRefusalsTest, APaperNoPrinterTakesIsRefusedAndSizesShowAsPlainNumbers) {
    TvlDesignerForm &form = OpenDesigner();
    deactivating.inspector = &Inspector();
    form.SetUnits(duMillimetres);
    Select({});
    const int32_t width_mm10 = form.CurPage()->PaperWidth_mm10;
    const int32_t height_mm10 = form.CurPage()->PaperHeight_mm10;
    const std::string shownWidth = RowText("Width");
    const std::string longest = std::to_string(LongestPaperSide_mm10() / 10);
    struct Case {
        const char *row;
        const char *text;
    };
    for (const Case c : {Case{"Width", "99999"}, Case{"Height", "0"}, Case{"Width", "-5"}}) {
        deactivating.shown.clear();
        TypeAndEnter(c.row, c.text);
        ASSERT_EQ(deactivating.shown.size(), 1u) << c.row << " " << c.text;
        EXPECT_NE(deactivating.shown[0].find(std::string(c.row) + ": \"" + c.text +
                                             "\" must be from 0.1 to " + longest + " mm"),
                  std::string::npos)
            << deactivating.shown[0];
        EXPECT_EQ(form.CurPage()->PaperWidth_mm10, width_mm10);
        EXPECT_EQ(form.CurPage()->PaperHeight_mm10, height_mm10);
        EXPECT_EQ(RowText("Width"), shownWidth);
    }
    EXPECT_FALSE(form.GetModified());
    EXPECT_EQ(form.UndoCount(), 0);

    // Large sizes show as numbers, never in exponent form.
    EXPECT_EQ(FormatSizeValue("360000", duMillimetres, true), "100000.00");
    EXPECT_EQ(FormatSizeValue("360000", duPixels, true), "360000");
    EXPECT_EQ(InspDisplayText(rtl::Variant(99999.0), pfFloat, {}), "99999.00");
}
