/*
 * Tests of the help button. HelpBtnClick turns on help mode and sets the what's-this override
 * cursor. The next left press on the window turns the mode off, restores the cursor and, if a
 * control with a help number lies under the press, passes that control and its number to the
 * ContextHelp hook. The fixture swaps that hook for a recorder and puts it back, together with
 * ApplicationHelpFile, when each test ends. Another test checks that the help file in force
 * changes with the active window.
 */
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>

#include "engine/report/report.h"
#include "preview/controls/toolbar_items.h"
#include "preview/services/context_help.h"
#include "tests/preview/commands/commands_test_support.h"

namespace vl_test {
namespace {

class HelpCommandTest : public CommandsTest {
protected:
    // The previous hook and file are saved before being replaced, and a page is added so that
    // OpenWindow has something to show.
    HelpCommandTest() : previousHelp_(vl::ContextHelp()), previousFile_(vl::ApplicationHelpFile) {
        AddPage({"A page"});
        // Each call is recorded as the control pointer and its help number, in the order the calls
        // arrive.
        vl::ContextHelp() = [this](QWidget &control, int number) { calls_.push_back({&control, number}); };
    }
    ~HelpCommandTest() override {
        vl::ContextHelp() = previousHelp_;
        vl::ApplicationHelpFile = previousFile_;
    }

    // A left press at the middle of a control, as the window (which holds the mouse) gets it.
    void PressOn(vl::TvlPreviewForm &form, QWidget &control) {
        // The centre is mapped into window coordinates because the event goes to the window, which
        // must find the control under the point itself.
        PressAt(form, control.mapTo(&form, control.rect().center()));
    }
    static void PressAt(vl::TvlPreviewForm &form, QPoint point) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), QPointF(form.mapToGlobal(point)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &press);
    }
    static bool HelpCursorShown() {
        // overrideCursor is null when no override is set, so it is checked before its shape is
        // read.
        return QApplication::overrideCursor() != nullptr &&
               QApplication::overrideCursor()->shape() == Qt::WhatsThisCursor;
    }

    std::vector<std::pair<QWidget *, int>> calls_;

private:
    vl::TvlContextHelp previousHelp_;
    std::string previousFile_;
};

TEST_F(HelpCommandTest, TheNextPressAfterTheHelpButtonShowsTheHelpOfTheControlUnderIt) {
    vl::TvlPreviewForm &form = OpenWindow();
    // Outside help mode, a press reaches no help.
    PressOn(form, *form.PrintBtn());
    EXPECT_TRUE(calls_.empty()) << "no help without the help button";

    form.HelpBtnClick();
    EXPECT_TRUE(form.HelpMode());
    EXPECT_TRUE(HelpCursorShown());
    PressOn(form, *form.PrintBtn());
    EXPECT_FALSE(form.HelpMode());
    EXPECT_FALSE(HelpCursorShown());
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].first, form.PrintBtn());
    // The number the print button carries is pinned exactly.
    EXPECT_EQ(calls_[0].second, 203);

    // The page box and the status line have their numbers too.
    form.HelpBtnClick();
    // Each press ends help mode, so the button is clicked again before each further press.
    PressOn(form, *form.PageBox());
    form.HelpBtnClick();
    PressOn(form, *form.PageCounterLabel());
    ASSERT_EQ(calls_.size(), 3u);
    EXPECT_EQ(calls_[1].second, 207);
    EXPECT_EQ(calls_[2].second, 206);
}

TEST_F(HelpCommandTest, APressOnTheHelpButtonOrOnNoControlEndsHelpModeAndShowsNothing) {
    vl::TvlPreviewForm &form = OpenWindow();
    form.HelpBtnClick();
    PressOn(form, *form.HelpBtn());
    EXPECT_FALSE(form.HelpMode());
    form.HelpBtnClick();
    // A point outside the window lies on no control, so the mode ends and no call is recorded.
    PressAt(form, QPoint(-5, -5));
    EXPECT_FALSE(form.HelpMode());
    EXPECT_FALSE(HelpCursorShown());
    EXPECT_TRUE(calls_.empty());
}

// While the preview is the active window its help file is the program's; the file in force
// before comes back when it is left.
TEST_F(HelpCommandTest, TheHelpFileIsThePreviewsWhileItIsActive) {
    vl::ApplicationHelpFile = "program.hlp";
    vl::TvlPreviewForm &form = OpenWindow();
    QWidget other;
    other.setAttribute(Qt::WA_DontShowOnScreen);
    other.show();
    // Activation is switched by hand because the windows are never shown on screen; leaving the
    // preview brings back "program.hlp".
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(vl::ApplicationHelpFile, vl::kDesignerHelpFile);
    QApplication::setActiveWindow(&other);
    EXPECT_EQ(vl::ApplicationHelpFile, "program.hlp");
}

}  // namespace
}  // namespace vl_test
