/*
 * Exercises the designer form's menus, toolbars, help tool, status bar and wheel through real Qt
 * actions and events. The fixture swaps the global ContextHelp hook for one that records each
 * control and help number asked for, and restores the saved hook on destruction, so help requests
 * are counted without opening help. Each test builds a report and opens a TvlDesignerForm over it.
 * It then triggers actions by name or sends mouse and wheel events, and checks page counts, action
 * state, toolbar visibility, preferences and popup contents.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "designer/settings/designer_prefs.h"
#include "designer/window/designer_form.h"
#include "engine/locale.h"
#include "engine/memo/memo_view.h"
#include "engine/picture/picture_view.h"
#include "platform/codepage.h"
#include "preview/controls/dock.h"
#include "preview/controls/float_window.h"
#include "preview/controls/speed_button.h"
#include "preview/controls/toolbar.h"
#include "preview/controls/toolbar_items.h"
#include "preview/services/context_help.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

// Resource text id of the caption searched for among the picture's popup items; the loaded text,
// not a literal, is what is compared.
constexpr int kStretchedTextId = 55190;

class MenuWindowTest : public vl_test::DesignerFixture {
protected:
    // The previous hook is copied before it is replaced, so the destructor can put it back even
    // when a test stops at a failed assertion.
    MenuWindowTest() : savedHelp_(ContextHelp()) {
        ContextHelp() = [this](QWidget &control, int number) { asked.emplace_back(&control, number); };
    }
    ~MenuWindowTest() override { ContextHelp() = savedHelp_; }

    template <typename T>
    static T &Add(TvlPage &page, const std::string &name, int left) {
        auto view = std::make_unique<T>();
        view->Name = name;
        view->SetBounds(left, 10, 60, 20);
        // The view is placed at x = left, y 10, size 60 by 20. The cast is back to the T the page
        // now owns.
        return static_cast<T &>(*page.Add(std::move(view)));
    }

    // The point is in widget's coordinates; the global position is worked out from it, and the
    // button is always the left one.
    static void Press(QWidget &widget, QPoint at, QEvent::Type type = QEvent::MouseButtonPress) {
        QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    // The help tool picks what lies at the middle of control.
    void PointHelpAt(TvlDesignerForm &form, const QWidget &control) {
        // N35 is the Help tool item. The press that follows is given in the form's coordinates and
        // must end help mode.
        form.Item("N35")->trigger();
        ASSERT_TRUE(form.HelpMode());
        Press(form, control.mapTo(&form, control.rect().center()));
        EXPECT_FALSE(form.HelpMode());
    }

    std::vector<std::pair<QWidget *, int>> asked;

private:
    TvlContextHelp savedHelp_;
};

// Paints the button glyph into a transparent 16 by 16 pixmap in the enabled or disabled look, for
// a pixel comparison with the menu icon.
QImage Glyph(TvlSpeedButton &button, bool enabled) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawButtonGlyph(button, painter, 0, 0, enabled);
    painter.end();
    return pixmap.toImage();
}

}  // namespace

TEST_F(MenuWindowTest, EveryItemRunsItsCommandOnceAndShowsItsShortcut) {
    TvlReport &report = MakeReport();
    // Every dialog answers mrOk at once, so adding a page does not wait on its options dialog.
    runModal = [](QDialog &) { return mrOk; };  // the new page's options
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    // The page tabs' popup runs the page command itself, once.
    form.Item("N41")->trigger();
    EXPECT_EQ(report.Pages().Count(), 2);
    form.Item("N29")->trigger();
    EXPECT_EQ(report.Pages().Count(), 3);

    EXPECT_EQ(form.Item("N23")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(form.Item("N35")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    EXPECT_EQ(form.Item("N5")->shortcut(), QKeySequence(Qt::Key_Delete));
    // The popup shows the Edit menu's shortcuts without binding them a second time.
    EXPECT_EQ(form.Item("N2")->shortcutContext(), Qt::WidgetShortcut);
    EXPECT_EQ(form.Item("N11")->shortcutContext(), Qt::WindowShortcut);
    EXPECT_EQ(form.Item("N44")->text(), "&Page options...");
    EXPECT_EQ(form.ComponentAs<QMenu>("HelpMenu")->title(), "?");
    EXPECT_EQ(form.ComponentAs<QMenu>("N37")->title(), "&Toolbars");
}

TEST_F(MenuWindowTest, PairedItemsShowTheButtonGlyphInTheEnabledAndDisabledLook) {
    MakeReport();
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    QAction *cut = form.Item("N11");
    cut->setEnabled(false);
    TvlTBButton &button = *form.Button("CutB");
    // Both sides are converted to ARGB32 so that the comparison is pixel by pixel in one format.
    const QImage disabled =
        cut->icon().pixmap(16, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage enabled =
        cut->icon().pixmap(16, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(disabled, Glyph(button, false).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(enabled, Glyph(button, true).convertToFormat(QImage::Format_ARGB32));
    EXPECT_NE(disabled, enabled);
    // Items without a button have no icon; the popup's copies have their button's.
    EXPECT_TRUE(form.Item("N10")->icon().isNull());
    EXPECT_FALSE(form.Item("N44")->icon().isNull());
    // The extra tools' items take the glyph of their tools toolbar button when the menu opens.
    auto *tools = form.ComponentAs<QMenu>("MastMenu");
    // Emitting aboutToShow by hand runs the code that fills or refreshes the menu without opening
    // a popup; the same is done for N37 below.
    emit tools->aboutToShow();
    ASSERT_FALSE(tools->actions().isEmpty());
    EXPECT_FALSE(tools->actions()[0]->icon().isNull());
}

TEST_F(MenuWindowTest, TheToolbarsSubmenuChecksWhatIsShownAndShowsOrHidesIt) {
    MakeReport();
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    auto *submenu = form.ComponentAs<QMenu>("N37");
    emit submenu->aboutToShow();
    // Right after the form opens, the five toolbars listed are checked. The Pan5 and Pan8 checks
    // follow whether the inspector is visible and whether the fields window exists.
    for (const char *name : {"Pan1", "Pan2", "Pan3", "Pan4", "Pan6"})
        EXPECT_TRUE(form.Item(name)->isChecked()) << name;
    EXPECT_EQ(form.Item("Pan5")->isChecked(), form.Inspector() != nullptr && form.Inspector()->isVisible());
    EXPECT_EQ(form.Item("Pan8")->isChecked(), form.FieldsWindow() != nullptr);

    // A docked toolbar: hidden, then shown again in a row of its own at the inner end of its dock.
    TvlToolBar &standard = *form.ToolBar(2);
    TvlDock *top = standard.Dock();
    ASSERT_NE(top, nullptr);
    // The first trigger hides toolbar 2, and the second shows it again on the same dock it left.
    form.Item("Pan2")->trigger();
    EXPECT_FALSE(standard.IsShown());
    emit submenu->aboutToShow();
    EXPECT_FALSE(form.Item("Pan2")->isChecked());
    form.Item("Pan2")->trigger();
    EXPECT_TRUE(standard.IsShown());
    EXPECT_EQ(standard.Dock(), top);
    // Toolbars 1 and 3 are checked only when they share that dock; the re-shown bar must then lie
    // at or below their bottom edge.
    for (int number : {1, 3}) {
        if (form.ToolBar(number)->Dock() == top) {
            EXPECT_GE(standard.y(), form.ToolBar(number)->y() + form.ToolBar(number)->height()) << number;
        }
    }

    // A floating toolbar: its window hides and shows.
    TvlToolBar &alignment = *form.ToolBar(5);
    // Its float window is shown so that hiding it through Pan6 can be seen; the bar stays floating
    // while its window is hidden.
    alignment.FloatAt(200, 200);
    ASSERT_TRUE(alignment.IsFloating());
    ASSERT_NE(alignment.FloatWindow(), nullptr);
    alignment.FloatWindow()->show();
    emit submenu->aboutToShow();
    ASSERT_TRUE(form.Item("Pan6")->isChecked());
    form.Item("Pan6")->trigger();
    EXPECT_TRUE(alignment.FloatWindow()->isHidden());
    EXPECT_TRUE(alignment.IsFloating());
    form.Item("Pan6")->trigger();
    EXPECT_FALSE(alignment.FloatWindow()->isHidden());

    // The inspector (Tag 5).
    form.ShowToolbarByTag(5, false);
    emit submenu->aboutToShow();
    EXPECT_FALSE(form.Item("Pan5")->isChecked());
}

TEST_F(MenuWindowTest, TheHelpToolAsksForTheHelpNumberOfTheControlClicked) {
    MakeReport();
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    const struct {
        const char *control;
        int number;
    } cases[] = {{"Align7", 460}, {"OB2", 430}, {"OB1", 429}, {"FileBtn1", 440}, {"PgB4", 470}};
    for (const auto &c : cases) {
        asked.clear();
        PointHelpAt(form, *form.Button(c.control));
        ASSERT_EQ(asked.size(), 1U) << c.control;
        EXPECT_EQ(asked[0].first, form.Button(c.control));
        EXPECT_EQ(asked[0].second, c.number) << c.control;
        // The help button is up again once the click has ended help mode.
        EXPECT_FALSE(form.Button("HelpBtn")->Down());
    }
    // The help button itself, and a press outside help mode, ask nothing.
    asked.clear();
    // Clicking the help button in help mode ends the mode with no request. The press on Align7
    // after it happens outside help mode, so asked stays empty.
    PointHelpAt(form, *form.Button("HelpBtn"));
    Press(form, form.Button("Align7")->mapTo(&form, QPoint(5, 5)));
    EXPECT_TRUE(asked.empty());
    // The help button starts the mode too, and stays down while it lasts.
    form.Button("HelpBtn")->OnClick();
    EXPECT_TRUE(form.HelpMode());
    EXPECT_TRUE(form.Button("HelpBtn")->Down());
    Press(form, form.Button("OB2")->mapTo(&form, QPoint(5, 5)));
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].second, 430);

    // Closing the window ends the mode without asking.
    asked.clear();
    form.Item("N35")->trigger();
    // Hiding the form ends help mode with nothing asked; the form is shown again for the steps
    // below.
    form.hide();
    EXPECT_FALSE(form.HelpMode());
    EXPECT_TRUE(asked.empty());
    form.show();

    // Help contents ask for the general topic.
    asked.clear();
    form.Item("N22")->trigger();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].second, 0);
}

TEST_F(MenuWindowTest, TheWheelMovesThePageEightPixelsPerNotch) {
    MakeReport();
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    form.resize(500, 400);
    QApplication::processEvents();
    auto *box = form.ComponentAs<QScrollArea>("ScrollBox1");
    QScrollBar *bar = box->verticalScrollBar();
    // At 500 by 400 the page scrolls by more than 100, so 50 plus or minus 16 stays inside the
    // range.
    ASSERT_GT(bar->maximum(), 100);
    bar->setValue(50);
    const auto turn = [&](int delta) {
        QWheelEvent wheel(QPointF(20, 20), QPointF(box->viewport()->mapToGlobal(QPoint(20, 20))), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box->viewport(), &wheel);
    };
    // -120 is one notch down: 50 + 8 = 58. Then 240 is two notches up: 58 - 16 = 42.
    turn(-120);
    EXPECT_EQ(bar->value(), 58);
    turn(240);
    EXPECT_EQ(bar->value(), 42);
}

TEST_F(MenuWindowTest, ADoubleClickOnTheUnitsPanelCyclesTheUnitsAndElsewhereNot) {
    MakeReport();
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    form.SetUnits(duPixels);
    auto *status = form.ComponentAs<QWidget>("StatusBar1");
    const auto doubleClick = [&](int x) {
        // The press comes first, as it does in a real double-click, before the MouseButtonDblClick
        // event.
        Press(*status, QPoint(x, 8));
        Press(*status, QPoint(x, 8), QEvent::MouseButtonDblClick);
    };
    // Starting from pixels, the three double-clicks at x 10, 40 and 74 go to millimetres, inches
    // and back to pixels. The test takes 74 as the last x of the units panel and 75 as the first
    // outside it.
    doubleClick(10);
    EXPECT_EQ(form.Prefs().Units, duMillimetres);
    doubleClick(40);
    EXPECT_EQ(form.Prefs().Units, duInches);
    doubleClick(74);
    EXPECT_EQ(form.Prefs().Units, duPixels);
    // The position box and the panels right of the units panel.
    doubleClick(75);
    doubleClick(150);
    EXPECT_EQ(form.Prefs().Units, duPixels);
}

TEST_F(MenuWindowTest, TheObjectPopupAddsTheItemsOfOneKindOfObjectOnce) {
    TvlReport &report = MakeReport();
    TvlPage &page = *report.Pages().Page(0);
    auto &text1 = Add<TvlMemoView>(page, "Memo1", 10);
    auto &text2 = Add<TvlMemoView>(page, "Memo2", 100);
    auto &picture = Add<TvlPictureView>(page, "Picture1", 200);
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    QMenu *popup = form.Popup1();
    TvlMenuItems textItems;
    // The items a text object and a picture add for themselves are collected directly, to compare
    // with the popup.
    text2.AddMenuItems(textItems, {});
    TvlMenuItems pictureItems;
    picture.AddMenuItems(pictureItems, {});

    const auto select = [&](std::vector<TvlView *> views) {
        form.Document().Select(views);
        form.Popup1Popup();
    };
    select({&text1, &picture});
    // A selection that mixes kinds adds nothing beyond the seven fixed items.
    EXPECT_EQ(popup->actions().size(), 7);
    select({&text1, &text2});
    // Opening the popup twice with the same selection must not add the text items a second time.
    // The count stays 7 plus their number, and the first added item comes right after the seventh.
    select({&text1, &text2});
    EXPECT_EQ(popup->actions().size(), 7 + static_cast<int>(textItems.size()));
    EXPECT_EQ(popup->actions()[7]->text().toStdString(), textItems[0].Caption);

    // A picture's own items, among them "Stretched", which sets the flag.
    select({&picture});
    ASSERT_EQ(popup->actions().size(), 7 + static_cast<int>(pictureItems.size()));
    const QString stretched = rtl::ToQString(LoadResourceText(kStretchedTextId));
    QAction *item = nullptr;
    for (QAction *action : popup->actions())
        if (action->text() == stretched) item = action;
    ASSERT_NE(item, nullptr);
    // The check state of the Stretched item mirrors flStretched, and triggering the item flips the
    // flag. The popup is rebuilt by selecting again before its new state is read.
    const bool wasStretched = (picture.Flags & flStretched) != 0;
    EXPECT_EQ(item->isChecked(), wasStretched);
    item->trigger();
    EXPECT_EQ((picture.Flags & flStretched) != 0, !wasStretched);
    select({&picture});
    for (QAction *action : popup->actions()) {
        if (action->text() == stretched) {
            EXPECT_EQ(action->isChecked(), !wasStretched);
        }
    }
    // The first seven stay as they are.
    EXPECT_EQ(popup->actions()[0], form.Item("N2"));
    EXPECT_EQ(popup->actions()[6], form.Item("N6"));
}
