/*
 * Tests of searching in the preview, of the table that maps keys to preview commands, and of how
 * those keys scroll and move between pages, including a layout with two pages in a row. PressKey
 * sends a key press straight to the window and reports whether the window accepted it. AnswerFind
 * replaces the find dialog with one that fills in its controls and returns. The window keeps the
 * last search in FindState, so F3 goes on from the last match. The expected scroll values depend
 * on the window sizes passed to OpenWindow.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>

#include "preview/controls/toolbar_items.h"
#include "preview/window/find_form.h"
#include "preview/window/preview_keys.h"
#include "tests/preview/commands/commands_test_support.h"

namespace vl_test {
namespace {

using FindCommandTest = CommandsTest;

// sendEvent delivers the event at once, so isAccepted shows whether the window took the key, even
// where taking it does nothing.
bool PressKey(vl::TvlPreviewForm &form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&form, &event);
    return event.isAccepted();
}

// The find dialog answers with this text, from the first page or the current one.
void AnswerFind(const std::string &text, bool fromFirstPage, bool caseSensitive = false) {
    // Captures by copy because the runner is called after AnswerFind has returned. Returning true
    // lets the search run.
    vl::PreviewDialogs().RunFindForm = [=](vl::TvlPreviewSearchForm &form) {
        form.TextEdit()->setText(QString::fromStdString(text));
        form.CaseSensitiveBox()->setChecked(caseSensitive);
        (fromFirstPage ? form.FirstPageButton() : form.CurrentPageButton())->setChecked(true);
        return true;
    };
}

// With three objects, pages 2 and 4 hold the case-insensitive matches. Page 2 has two of them, on
// its first and third objects.
TEST_F(FindCommandTest, FindGoesFromMatchToMatchAcrossPages) {
    AddPage({"Alpha"});
    AddPage({"Beta gamma", "nothing", "second beta"});
    AddPage({"Delta"});
    AddPage({"beta again"});
    vl::TvlPreviewForm &form = OpenWindow();
    AnswerFind("beta", true);
    form.FindBtnClick();
    EXPECT_EQ(form.CurrentPageNo(), 2);
    // The search text is kept upper-cased.
    EXPECT_EQ(form.FindState().Text, "BETA");
    ASSERT_NE(form.FoundMark(), nullptr);
    EXPECT_TRUE(form.FoundMark()->isVisible());
    const QRect first = form.FoundMark()->geometry();
    // The mark lies on the found text inside page 2 as the box shows it.
    const QRect page2 = form.Layout().pages[1].translated(form.OffsetX(), form.OffsetY());
    EXPECT_TRUE(page2.contains(first)) << first.x() << "," << first.y();
    EXPECT_EQ(first.top(), page2.top() + form.FindState().FoundBounds.Top);

    EXPECT_TRUE(PressKey(form, Qt::Key_F3));
    EXPECT_EQ(form.CurrentPageNo(), 2);
    const QRect second = form.FoundMark()->geometry();
    // AddPage puts objects 60 apart (tops 40, 100, 160), so the third object is 160 - 40 = 120
    // below the first.
    EXPECT_EQ(second.top() - first.top(), 120);  // two objects further down the same page

    PressKey(form, Qt::Key_F3);
    EXPECT_EQ(form.CurrentPageNo(), 4);
    // Nothing more: no message, the view stays.
    PressKey(form, Qt::Key_F3);
    EXPECT_EQ(form.CurrentPageNo(), 4);
    EXPECT_TRUE(box_.shown.empty());

    // From another page F3 starts at the top of that page.
    form.PgUpClick();
    form.PgUpClick();
    ASSERT_EQ(form.CurrentPageNo(), 2);
    // Once the page has changed, F3 restarts at the top of page 2 and finds the first object there
    // again.
    PressKey(form, Qt::Key_F3);
    EXPECT_EQ(form.CurrentPageNo(), 2);
    EXPECT_EQ(form.FoundMark()->geometry().top(),
              form.Layout().pages[1].top() + form.OffsetY() + form.FindState().FoundBounds.Top);
}

TEST_F(FindCommandTest, CaseSensitiveSearchAndTheCurrentPageOrigin) {
    AddPage({"beta"});
    AddPage({"Beta"});
    AddPage({"beta"});
    vl::TvlPreviewForm &form = OpenWindow();
    // Case-sensitive from the first page: page 1 matches, then F3 skips page 2's "Beta" and goes
    // on to page 3.
    AnswerFind("beta", true, true);
    form.FindBtnClick();
    EXPECT_EQ(form.CurrentPageNo(), 1);
    PressKey(form, Qt::Key_F3);
    EXPECT_EQ(form.CurrentPageNo(), 3);

    // This time the search starts from the current page, page 1 after the two PgUp steps, and
    // finds the "Beta" on page 2.
    AnswerFind("Beta", false, true);
    form.PgUpClick();
    form.PgUpClick();
    form.FindBtnClick();
    EXPECT_EQ(form.CurrentPageNo(), 2);
}

using KeysTest = CommandsTest;

TEST(PreviewKeyTableTest, KeysWithAndWithoutCtrl) {
    using C = vl::TvlPreviewKeyCommand;
    struct Case {
        int key;
        bool ctrl;
        C command;
    };
    // PageDown and PageUp scroll a screen without Ctrl and change page with it. Home and End act
    // only with Ctrl. Ctrl+F3 and Ctrl+X are Consumed: taken, but with no command.
    const Case cases[] = {
        {Qt::Key_Up, false, C::LineUp},
        {Qt::Key_Up, true, C::LineUp},
        {Qt::Key_PageDown, false, C::ScreenDown},
        {Qt::Key_PageDown, true, C::NextPage},
        {Qt::Key_PageUp, true, C::PreviousPage},
        {Qt::Key_Home, false, C::NotHandled},
        {Qt::Key_Home, true, C::Top},
        {Qt::Key_End, true, C::LastPage},
        {Qt::Key_End, false, C::NotHandled},
        {Qt::Key_Space, false, C::ZoomMenu},
        {Qt::Key_Escape, true, C::Close},
        {Qt::Key_F3, false, C::FindNext},
        {Qt::Key_F3, true, C::Consumed},
        {Qt::Key_O, false, C::NotHandled},
        {Qt::Key_O, true, C::Open},
        {Qt::Key_S, true, C::Save},
        {Qt::Key_F, true, C::Find},
        {Qt::Key_P, true, C::Print},
        {Qt::Key_E, true, C::EditPage},
        {Qt::Key_X, true, C::Consumed},
        {Qt::Key_X, false, C::NotHandled},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vl::PreviewKeyCommand(c.key, c.ctrl), c.command) << c.key << " " << c.ctrl;
}

TEST_F(KeysTest, KeysScrollAndMoveBetweenPages) {
    for (int i = 0; i < 4; ++i) AddPage({"Page"});
    // At 600 pixels high the four pages overflow, so the vertical bar has a range to scroll in.
    vl::TvlPreviewForm &form = OpenWindow(900, 600);
    QScrollBar &v = *form.VScrollBar();
    ASSERT_GT(v.maximum(), 0);
    EXPECT_TRUE(PressKey(form, Qt::Key_Down));
    // Down scrolls 10. PageDown then adds 200, reaching 210 at this window height.
    EXPECT_EQ(v.value(), 10);
    PressKey(form, Qt::Key_PageDown);
    EXPECT_EQ(v.value(), 210);

    PressKey(form, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(form.CurrentPageNo(), 4);
    PressKey(form, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(form.CurrentPageNo(), 3);
    // Ctrl+Home scrolls to the top; the scroll makes page 1 current.
    PressKey(form, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(v.value(), 0);
    EXPECT_EQ(form.CurrentPageNo(), 1);

    // Space drops the zoom menu; a zoom chosen there lays the pages out again.
    PressKey(form, Qt::Key_Space);
    EXPECT_TRUE(form.ProcMenu()->isVisible());
    // The menu is hidden before the zoom item is triggered, so the trigger acts as the chosen
    // item.
    form.ProcMenu()->hide();
    form.ZoomItem(50)->trigger();
    EXPECT_DOUBLE_EQ(form.Zoom(), 0.5);
    EXPECT_EQ(form.ZoomBtn()->Caption(), "50%");

    // F3 without a search, Ctrl with another letter: taken, nothing happens.
    EXPECT_TRUE(PressKey(form, Qt::Key_F3));
    EXPECT_TRUE(PressKey(form, Qt::Key_X, Qt::ControlModifier));
    EXPECT_FALSE(
        form.FormKeyDown(std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier).get()));
}

// With two pages in a row both share one scroll position, and the last row's position may be
// clamped: the page that was gone to stays current and the counter shows it.
TEST_F(KeysTest, PagesSideBySideAreGoneToAndCounted) {
    for (int i = 0; i < 3; ++i) AddPage({"Page"});
    AddPage({"Target"});
    // At 1800 pixels wide two pages fit side by side. PgDown then moves to page 2 on the same row,
    // so the current page cannot follow from the scroll position alone.
    vl::TvlPreviewForm &form = OpenWindow(1800, 700);
    ASSERT_EQ(form.Layout().pagesPerRow, 2);
    form.PgDownClick();
    EXPECT_EQ(form.CurrentPageNo(), 2);
    EXPECT_EQ(form.PageCounterLabel()->text(), "Page 2/4");
    PressKey(form, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(form.CurrentPageNo(), 3);
    PressKey(form, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(form.CurrentPageNo(), 1);
    PressKey(form, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(form.CurrentPageNo(), 4);
    EXPECT_EQ(form.PageCounterLabel()->text(), "Page 4/4");
    PressKey(form, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(form.CurrentPageNo(), 3);

    PressKey(form, Qt::Key_Home, Qt::ControlModifier);
    AnswerFind("target", true);
    form.FindBtnClick();
    EXPECT_EQ(form.CurrentPageNo(), 4);
    EXPECT_EQ(form.PageCounterLabel()->text(), "Page 4/4");
    // A scroll of the user's still makes the page at the top current.
    form.VScrollBar()->setValue(0);
    EXPECT_EQ(form.CurrentPageNo(), 1);
}

TEST_F(KeysTest, CtrlOpenRunsEvenWithItsButtonHidden) {
    AddPage({"Page"});
    // Only the zoom button is enabled, so the Load button is hidden.
    report_.PreviewButtons = vl::PreviewButtonBit(vl::pbZoom);
    vl::TvlPreviewForm &form = OpenWindow();
    ASSERT_TRUE(form.LoadBtn()->isHidden());
    int asked = 0;
    vl::PreviewDialogs().OpenFile = [&](QWidget *, const std::vector<vl::TvlFileType> &types) {
        ++asked;
        EXPECT_EQ(types.front().Mask, "*.vlp");
        // No path comes back, and the test expects the single page to be kept.
        return std::string();
    };
    PressKey(form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form.HeldPages()->Count(), 1);
}

}  // namespace
}  // namespace vl_test
