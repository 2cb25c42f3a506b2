/*
 * Exercises the designer form's page commands on reports built by DesignerFixture: switching
 * pages, dialog pages shown in their own window whose geometry writes back to the page, tab drags
 * that reorder pages and renumber subreport references, tab captions that follow renames, adding
 * and removing pages, the page limit, the canvas backing image, and the single change notice that
 * each command sends. Dialogs and message boxes are answered through the fixture's runModal and
 * box, and notices are counted by listening on form.Document(). The globals DesignLockFlags,
 * CurrentPage, ActiveDesigner and MasterReport are shared with the designer.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <climits>

#include "designer/base/designer_globals.h"
#include "designer/canvas/designer_page.h"
#include "designer/inspector/insp_form.h"
#include "designer/window/designer_form.h"
#include "designer/window/dialog_page_window.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/subreport_view.h"
#include "engine/printer/printer.h"
#include "preview/controls/placement.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/support/designer_fixture.h"
#include "tests/designer/support/test_printers.h"

using namespace vl;

namespace {

class PageCommandsTest : public vl_test::DesignerFixture {
protected:
    // DesignLockFlags is global; it is reset so that the dlAddPage lock one test sets does not
    // reach the next test.
    ~PageCommandsTest() override { DesignLockFlags = 0; }

    // A memo at 10,10, 100 by 20, owned by the page. The returned reference lives as long as the
    // page.
    static TvlView &AddMemo(TvlPage &page, const std::string &name) {
        auto memo = std::make_unique<TvlMemoView>();
        memo->Name = name;
        memo->SetBounds(10, 10, 100, 20);
        return *page.Add(std::move(memo));
    }

    // PageIndex is the 0-based page that the subreport shows. That page's tab takes the
    // subreport's name instead of "PageN".
    static TvlSubReportView &AddSub(TvlPage &page, int shows, const std::string &name) {
        auto sub = std::make_unique<TvlSubReportView>();
        sub->Name = name;
        sub->PageIndex = shows;
        return static_cast<TvlSubReportView &>(*page.Add(std::move(sub)));
    }

    static std::vector<std::string> PageNames(const TvlReport &report) {
        std::vector<std::string> names;
        for (int i = 0; i < report.Pages().Count(); ++i) names.push_back(report.Pages().Page(i)->Name);
        return names;
    }

    static std::vector<std::string> Tabs(const TvlDesignerForm &form) {
        auto *tabs = form.ComponentAs<QTabBar>("Tab1");
        std::vector<std::string> captions;
        for (int i = 0; i < tabs->count(); ++i) captions.push_back(tabs->tabText(i).toStdString());
        return captions;
    }

    // Press and release report LeftButton and a move reports NoButton; buttons is the held state,
    // so a release passes Qt::NoButton.
    static void Mouse(QWidget &widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
};

// The paper the page options dialog shows for the page shown.
std::string PaperShownInPageOptions(TvlDesignerForm &form, std::function<int(QDialog &)> &runModal) {
    std::string shown;
    // The hook reads the paper combo "ComB1" and answers Cancel, so opening the page options
    // through PgB3Click changes nothing.
    runModal = [&shown](QDialog &dialog) {
        shown = dialog.findChild<QComboBox *>("ComB1")->currentText().toStdString();
        return mrCancel;
    };
    form.PgB3Click();
    return shown;
}

// The paper the inspector's Size row shows for the page shown.
std::string PaperShownInInspector(TvlDesignerForm &form) {
    const TvlInspRows &rows = form.InspForm()->Rows();
    const int index = rows.IndexOf("Size");
    // A missing Size row yields "<no row>", so the comparison fails instead of indexing past the
    // rows.
    return index >= 0 ? rows.Row(index).ValueText : "<no row>";
}

}  // namespace

TEST_F(PageCommandsTest, SwitchingPagesClearsTheSelectionAndFollowsThePage) {
    TvlReport &report = MakeReport(2);
    TvlView &memo = AddMemo(*report.Pages().Page(0), "Memo1");
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    // Selects the memo on page 0; showing page 1 has to clear it.
    form.Document().Select({&memo}, &memo);  // as a click selects it
    ASSERT_EQ(form.CurrentObject(), &memo);

    form.ShowPage(1);
    EXPECT_EQ(form.CurPageIndex(), 1);
    EXPECT_EQ(form.CurPage(), report.Pages().Page(1));
    // The global CurrentPage follows the form, as do the canvas and the tab.
    EXPECT_EQ(CurrentPage, report.Pages().Page(1));
    EXPECT_EQ(form.PageCanvas()->Page(), report.Pages().Page(1));
    EXPECT_EQ(form.ComponentAs<QTabBar>("Tab1")->currentIndex(), 1);
    EXPECT_EQ(form.CurrentObject(), nullptr);
    EXPECT_EQ(form.SelectedCount(), 0);
    EXPECT_FALSE(form.Document().Selection().Contains(&memo));
}

TEST_F(PageCommandsTest, ADialogPageHasItsOwnWindowThatEditsTheFormBounds) {
    TvlReport &report = MakeReport(2);
    TvlPage &dialog = *report.Pages().Page(1);
    dialog.PageType = ptDialog;
    dialog.Caption = "Ask";
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    // OB2 is visible for a band page and hidden while a dialog page is shown, while OB1 stays
    // visible.
    EXPECT_FALSE(form.Button("OB2")->isHidden());

    form.ShowPage(1);
    QApplication::processEvents();
    TvlDialogPageWindow *window = form.DialogPageWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Ask");
    // The canvas is moved into the dialog window and sized to it; merely showing the window must
    // not mark the report modified.
    EXPECT_EQ(form.PageCanvas()->parentWidget(), window);
    EXPECT_EQ(form.PageCanvas()->size(), window->size());
    EXPECT_TRUE(form.Button("OB2")->isHidden());
    EXPECT_FALSE(form.Button("OB1")->isHidden());
    EXPECT_FALSE(report.Modified);

    // The place is the frame's corner, as a run places the form.
    window->move(200, 150);
    window->resize(400, 320);
    QApplication::processEvents();
    // Moving and resizing write the window's place and size into the page's Form fields and set
    // Modified.
    EXPECT_EQ(dialog.FormLeft_px, 200);
    EXPECT_EQ(dialog.FormTop_px, 150);
    EXPECT_EQ(dialog.FormWidth_px, 400);
    EXPECT_EQ(dialog.FormHeight_px, 320);
    EXPECT_TRUE(report.Modified);

    QCloseEvent close;
    QApplication::sendEvent(window, &close);
    // Closing the window is refused: it stays until another page is shown.
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(window->isVisible());

    // Showing a band page drops the dialog window and returns the canvas to the scroll area.
    form.ShowPage(0);
    EXPECT_EQ(form.DialogPageWindow(), nullptr);
    EXPECT_FALSE(form.Button("OB2")->isHidden());
    EXPECT_EQ(form.PageCanvas()->parentWidget(), form.ComponentAs<QScrollArea>("ScrollBox1")->widget());
}

// A template may claim a form of any size and place. The window shown for it, and the canvas
// drawn into it, keep to the screen, so a few bytes of file never ask for gigabytes; the page
// keeps the values as read, and the template saves back as it was.
TEST_F(PageCommandsTest, ADialogPageWindowKeepsToTheScreenWhateverTheTemplateClaims) {
    TvlReport &report = MakeReport(2);
    TvlPage &dialog = *report.Pages().Page(1);
    dialog.PageType = ptDialog;
    // The available geometry excludes areas reserved by the desktop, so the frame has to fit
    // inside it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const TvlFormBounds claims[] = {
        {220, 120, 20000, 20000},
        {0, 0, 16777216, 16777216},   // past the largest widget
        {INT_MAX - 10, 5, 100, 100},  // left + width would overflow
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, -1, 0},
    };
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    for (const TvlFormBounds &claim : claims) {
        const std::string what = std::to_string(claim.Left_px) + "," + std::to_string(claim.Top_px) + " " +
                                 std::to_string(claim.Width_px) + "x" + std::to_string(claim.Height_px);
        dialog.FormLeft_px = claim.Left_px;
        dialog.FormTop_px = claim.Top_px;
        dialog.FormWidth_px = claim.Width_px;
        dialog.FormHeight_px = claim.Height_px;
        // The template is serialised before the page is shown. Showing and repainting must leave
        // the same bytes and an unmodified report, even when the window had to be shrunk or moved.
        const std::vector<uint8_t> bytes = TemplateBytes(report);
        form.ShowPage(1);
        QApplication::processEvents();
        TvlDialogPageWindow *window = form.DialogPageWindow();
        ASSERT_NE(window, nullptr) << what;
        // The frame too: a window the window system moved on screen would edit the page.
        EXPECT_TRUE(screen.contains(window->frameGeometry())) << what;
        EXPECT_EQ(form.PageCanvas()->size(), window->size()) << what;
        form.PageCanvas()->repaint();
        EXPECT_EQ(TemplateBytes(report), bytes) << what;
        EXPECT_FALSE(report.Modified) << what;
        // Back to page 0, so the next claim shows the page anew.
        form.ShowPage(0);
    }
}

// The user moves or resizes the window shown: what changed is written back, and a form
// larger than the screen keeps its size when it is only moved.
TEST_F(PageCommandsTest, MovingADialogPageLargerThanTheScreenKeepsItsSize) {
    TvlReport &report = MakeReport(2);
    TvlPage &dialog = *report.Pages().Page(1);
    dialog.PageType = ptDialog;
    dialog.FormWidth_px = 20000;
    dialog.FormHeight_px = 20000;
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    form.ShowPage(1);
    QApplication::processEvents();
    TvlDialogPageWindow *window = form.DialogPageWindow();
    ASSERT_NE(window, nullptr);
    // The position and size as shown, already squeezed onto the screen.
    const QRect shown(window->pos(), window->size());

    window->move(shown.topLeft() + QPoint(10, 20));
    QApplication::processEvents();
    // Only moved: the stored place is the shown place plus (10,20), while the size stays 20000 by
    // 20000 as read.
    EXPECT_EQ(QRect(dialog.FormLeft_px, dialog.FormTop_px, dialog.FormWidth_px, dialog.FormHeight_px),
              QRect(shown.x() + 10, shown.y() + 20, 20000, 20000));
    EXPECT_TRUE(report.Modified);

    window->resize(300, 200);
    QApplication::processEvents();
    // A real resize stores the new 300 by 200 together with the moved place.
    EXPECT_EQ(QRect(dialog.FormLeft_px, dialog.FormTop_px, dialog.FormWidth_px, dialog.FormHeight_px),
              QRect(shown.x() + 10, shown.y() + 20, 300, 200));
}

// A window squeezed onto the screen stays where it was shown: resized there, it is shown there
// again by a later showing of the page, not back at the place the template gave.
TEST_F(PageCommandsTest, AResizedDialogPageWindowStaysWhereItWasShown) {
    TvlReport &report = MakeReport(2);
    TvlPage &dialog = *report.Pages().Page(1);
    dialog.PageType = ptDialog;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Off the right of the screen: shown at the screen's right edge.
    dialog.FormLeft_px = screen.right() + 500;
    dialog.FormTop_px = screen.top() + 10;
    dialog.FormWidth_px = 300;
    dialog.FormHeight_px = 200;
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    form.ShowPage(1);
    QApplication::processEvents();
    TvlDialogPageWindow *window = form.DialogPageWindow();
    ASSERT_NE(window, nullptr);
    const QRect shown(window->pos(), window->size());
    // At the screen's right edge, frame and all.
    ASSERT_EQ(window->frameGeometry().right(), screen.right());
    ASSERT_EQ(shown.size(), QSize(300, 200));

    window->resize(250, 200);
    QApplication::processEvents();
    // The resize stores the place where the window was shown, not the off-screen left from the
    // template.
    EXPECT_EQ(QRect(dialog.FormLeft_px, dialog.FormTop_px, dialog.FormWidth_px, dialog.FormHeight_px),
              QRect(shown.topLeft(), QSize(250, 200)));
    // Showing the page again while its window is open keeps it there. Leaving for page 0 and
    // coming back builds the window anew from the stored values.
    form.ShowPage(1);
    QApplication::processEvents();
    EXPECT_EQ(QRect(window->pos(), window->size()), QRect(shown.topLeft(), QSize(250, 200)));
    form.ShowPage(0);
    form.ShowPage(1);
    QApplication::processEvents();
    ASSERT_NE(form.DialogPageWindow(), nullptr);
    EXPECT_EQ(QRect(form.DialogPageWindow()->pos(), form.DialogPageWindow()->size()),
              QRect(shown.topLeft(), QSize(250, 200)));
}

TEST_F(PageCommandsTest, DraggingATabMovesThePageAndItsSubreports) {
    TvlReport &report = MakeReport(3);
    // "Third" on page 0 shows page 2 and "Second" on page 2 shows page 1, so the tabs read Page1,
    // Second, Third.
    AddSub(*report.Pages().Page(0), 2, "Third");
    TvlSubReportView &toSecond = AddSub(*report.Pages().Page(2), 1, "Second");
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    auto *tabs = form.ComponentAs<QTabBar>("Tab1");
    ASSERT_EQ(Tabs(form), (std::vector<std::string>{"Page1", "Second", "Third"}));

    // A press and release without moving selects the page and moves nothing.
    Mouse(*tabs, QEvent::MouseButtonPress, tabs->tabRect(2).center(), Qt::LeftButton);
    Mouse(*tabs, QEvent::MouseButtonRelease, tabs->tabRect(2).center(), Qt::NoButton);
    EXPECT_EQ(form.CurPageIndex(), 2);
    EXPECT_FALSE(report.Modified);

    // Dragging the third tab over the second onto the first moves Page3 to index 0. Page1 and
    // Page2 shift to 1 and 2, and "Second", which showed Page2, now holds 2.
    Mouse(*tabs, QEvent::MouseButtonPress, tabs->tabRect(2).center(), Qt::LeftButton);
    Mouse(*tabs, QEvent::MouseMove, tabs->tabRect(1).center(), Qt::LeftButton);
    Mouse(*tabs, QEvent::MouseMove, tabs->tabRect(0).center(), Qt::LeftButton);
    Mouse(*tabs, QEvent::MouseButtonRelease, tabs->tabRect(0).center(), Qt::NoButton);
    EXPECT_EQ(PageNames(report), (std::vector<std::string>{"Page3", "Page1", "Page2"}));
    EXPECT_EQ(toSecond.PageIndex, 2);
    // Page1, which no subreport shows, is now second and its tab reads "Page2": unnamed tabs count
    // positions, not page names.
    EXPECT_EQ(Tabs(form), (std::vector<std::string>{"Third", "Page2", "Second"}));
    EXPECT_EQ(form.CurPageIndex(), 0);
    EXPECT_EQ(form.CurPage(), report.Pages().Page(0));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(report.Modified);

    // A drop on its own tab or where no tab lies changes nothing.
    report.Modified = false;
    // Tab 0 is the page already there and -1 is no tab; neither moves a page nor marks the report
    // modified.
    form.DropPageTab(0);
    form.DropPageTab(-1);
    EXPECT_EQ(PageNames(report), (std::vector<std::string>{"Page3", "Page1", "Page2"}));
    EXPECT_FALSE(report.Modified);
}

TEST_F(PageCommandsTest, ThePageTabsFollowTheChangesThatNameThePages) {
    TvlReport &report = MakeReport(2);
    TvlSubReportView &sub = AddSub(*report.Pages().Page(0), 1, "Detail");
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    ASSERT_EQ(Tabs(form), (std::vector<std::string>{"Page1", "Detail"}));

    // A rename in the inspector.
    form.SelectByName("Detail");
    TvlInspForm &inspector = *form.InspForm();
    const int nameRow = inspector.Rows().IndexOf("Name");
    ASSERT_GE(nameRow, 0);
    // Commits "Totals" in the inspector's Name row for the subreport, as typing would.
    inspector.SelectRow(nameRow);
    inspector.CommitRowText("Totals");
    ASSERT_EQ(sub.Name, "Totals");
    EXPECT_EQ(Tabs(form), (std::vector<std::string>{"Page1", "Totals"}));

    // The page options, and a page added, then removed.
    runModal = [](QDialog &) { return mrOk; };
    form.PgB3Click();
    EXPECT_TRUE(form.CommandSucceeded);
    EXPECT_EQ(Tabs(form), (std::vector<std::string>{"Page1", "Totals"}));
    form.PgB4Click();
    EXPECT_EQ(Tabs(form), (std::vector<std::string>{"Page1", "Totals", "Page3"}));
    form.RemoveCurrentPage(form.CurPageIndex());
    EXPECT_EQ(Tabs(form), (std::vector<std::string>{"Page1", "Totals"}));
}

TEST_F(PageCommandsTest, TheTabMenuRunsThePageCommands) {
    TvlReport &report = MakeReport(1);
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    // Each tab menu item must carry the same, non-empty caption as the item it copies.
    const std::pair<const char *, const char *> copies[] = {
        {"N41", "N29"}, {"N45", "N15"}, {"N43", "N30"}, {"N44", "N25"}};
    for (const auto &[copy, original] : copies) {
        EXPECT_EQ(form.Item(copy)->text(), form.Item(original)->text()) << copy;
        EXPECT_FALSE(form.Item(copy)->text().isEmpty()) << copy;
    }
    // N45 adds a dialog page after the last one and shows it in its own window.
    form.Item("N45")->trigger();
    ASSERT_EQ(report.Pages().Count(), 2);
    EXPECT_EQ(report.Pages().Page(1)->PageType, ptDialog);
    EXPECT_EQ(report.Pages().Page(1)->Name, "Page2");
    EXPECT_EQ(form.CurPageIndex(), 1);
    EXPECT_NE(form.DialogPageWindow(), nullptr);
    EXPECT_TRUE(report.Modified);

    // idYes answers the confirmation that box records; removing the shown dialog page also drops
    // its window.
    box.answer = idYes;
    form.Item("N43")->trigger();
    EXPECT_EQ(box.shown, (std::vector<std::string>{"Confirm: Remove this page?"}));
    EXPECT_EQ(report.Pages().Count(), 1);
    EXPECT_EQ(form.DialogPageWindow(), nullptr);
}

TEST_F(PageCommandsTest, AddingAPageWhoseOptionsAreCancelledLeavesTheReport) {
    TvlReport &report = MakeReport(2);
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    form.ShowPage(1);
    // With Cancel in the options, the new page is not kept: names, page shown and tabs stay as
    // before.
    form.Item("N29")->trigger();  // the page options answer Cancel
    EXPECT_EQ(PageNames(report), (std::vector<std::string>{"Page1", "Page2"}));
    EXPECT_EQ(form.CurPageIndex(), 1);
    EXPECT_EQ(form.CurPage(), report.Pages().Page(1));
    EXPECT_EQ(Tabs(form).size(), 2u);
    EXPECT_FALSE(report.Modified);

    // With dlAddPage set, PgB4Click adds no page.
    DesignLockFlags = dlAddPage;
    form.PgB4Click();
    EXPECT_EQ(report.Pages().Count(), 2);
}

TEST_F(PageCommandsTest, DeletingAPageAsksAndKeepsTheReferencesInStep) {
    TvlReport &report = MakeReport(3);
    AddSub(*report.Pages().Page(0), 1, "ShowsTwo");
    TvlSubReportView &showsThree = AddSub(*report.Pages().Page(0), 2, "ShowsThree");
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    form.ShowPage(1);

    // idNo keeps all three pages; idYes then removes the shown Page2.
    box.answer = idNo;
    form.PgB2Click();
    EXPECT_EQ(report.Pages().Count(), 3);

    box.answer = idYes;
    form.PgB2Click();
    EXPECT_EQ(PageNames(report), (std::vector<std::string>{"Page1", "Page3"}));
    // The subreport that showed the removed page goes with it, and ShowsThree's PageIndex drops
    // from 2 to 1, so its tab follows its page.
    EXPECT_EQ(report.Pages().Page(0)->Count(), 1);
    EXPECT_EQ(showsThree.PageIndex, 1);
    EXPECT_EQ(Tabs(form), (std::vector<std::string>{"Page1", "ShowsThree"}));
    EXPECT_EQ(form.CurPageIndex(), 0);
    EXPECT_TRUE(report.Modified);
}

TEST_F(PageCommandsTest, RemovingTheOnlyPageEmptiesItAndForgetsTheSelection) {
    TvlReport &report = MakeReport(1);
    TvlView &memo = AddMemo(*report.Pages().Page(0), "Memo1");
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    form.Document().Select({&memo}, &memo);  // as a click selects it
    ASSERT_NE(form.CurrentObject(), nullptr);

    // With a single page, PgB2Click neither asks nor removes.
    form.PgB2Click();  // one page: no question, nothing removed
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(report.Pages().Page(0)->Count(), 1);

    // Removing the only page keeps the page but empties it, and clears the selection that pointed
    // into it.
    form.RemoveCurrentPage(0);
    EXPECT_EQ(report.Pages().Count(), 1);
    EXPECT_EQ(report.Pages().Page(0)->Count(), 0);
    EXPECT_EQ(form.CurrentObject(), nullptr);
    EXPECT_EQ(form.SelectedCount(), 0);
    EXPECT_TRUE(report.Modified);
}

TEST_F(PageCommandsTest, NoCommandMakesMorePagesThanATemplateHolds) {
    TvlReport &report = MakeReport(kMaxTemplatePages);
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    // At kMaxTemplatePages, both the add-page and the add-dialog commands refuse with a message
    // each and leave the count as it was.
    form.Item("N15")->trigger();
    form.Item("N29")->trigger();
    EXPECT_EQ(report.Pages().Count(), kMaxTemplatePages);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_NE(box.shown[0].find("at most 256"), std::string::npos) << box.shown[0];
}

TEST_F(PageCommandsTest, TheBackingImageCoversOnlyTheVisiblePartOfATallPage) {
    TvlReport &report = MakeReport(1);
    AddMemo(*report.Pages().Page(0), "Memo1");
    // UnlimitedHeight makes the canvas three paper heights tall; PlacePagePanel is called again
    // because the preference is read only after the first placement.
    Settings(RegistryRootPath).WriteString(DesignerPrefsSection(), "UnlimitedHeight", "1");
    TvlDesignerForm form(vl::MasterReport, true);
    form.resize(800, 600);
    form.show();
    QApplication::processEvents();
    TvlDesignerPage *canvas = form.PageCanvas();
    QWidget *viewport = form.ComponentAs<QScrollArea>("ScrollBox1")->viewport();
    form.PlacePagePanel();  // the preferences are read after the first placement
    EXPECT_EQ(canvas->height(), 3 * report.Pages().Page(0)->Info.paperHeight_units);
    form.RepaintPage();
    // The backing image is no larger than the viewport and sits exactly on the canvas's visible
    // rectangle, so a tall page does not need an image of its full height.
    EXPECT_LE(canvas->BackingImage().width(), viewport->width());
    EXPECT_LE(canvas->BackingImage().height(), viewport->height());
    EXPECT_FALSE(canvas->BackingImage().isNull());
    EXPECT_EQ(QRect(canvas->BackingOrigin(), canvas->BackingImage().size()), canvas->VisibleRect());
}

// Delete, Cut and Shift+Del of a subreport: the tab of the page it showed loses its name in the
// same notice that removes the object, and Undo gives the name back with the object.
TEST_F(PageCommandsTest, ADeletedSubreportTakesItsNameOffItsPageTabAtOnce) {
    const struct {
        const char *name;
        std::function<void(TvlDesignerForm &)> command;
    } rows[] = {
        {"Delete", [](TvlDesignerForm &form) { form.FormKeyDown(Qt::Key_Delete, Qt::NoModifier); }},
        {"Cut", [](TvlDesignerForm &form) { form.CutBClick(); }},
        {"Shift+Del", [](TvlDesignerForm &form) { form.FormKeyDown(Qt::Key_Delete, Qt::ShiftModifier); }},
    };
    // Each command runs on a fresh report: "Detail" on page 0 shows page 1.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TvlReport &report = MakeReport(2);
        AddSub(*report.Pages().Page(0), 1, "Detail");
        TvlDesignerForm form(vl::MasterReport, true);
        form.show();
        ASSERT_EQ(Tabs(form), (std::vector<std::string>{"Page1", "Detail"}));
        form.SelectByName("Detail");
        int notices = 0;
        form.Document().Listen([&notices](const TvlChangeNotice &) { ++notices; });

        row.command(form);
        EXPECT_EQ(report.Pages().Page(0)->Count(), 0);
        // The object leaves page 0 and the tab loses its name within a single notice; Undo
        // restores the name and Redo takes it off again.
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(Tabs(form), (std::vector<std::string>{"Page1", "Page2"}));

        form.UndoBClick();
        EXPECT_EQ(Tabs(form), (std::vector<std::string>{"Page1", "Detail"}));
        form.RedoBClick();
        EXPECT_EQ(Tabs(form), (std::vector<std::string>{"Page1", "Page2"}));
    }
}

// Add page runs its options on the new page while the page shown stays the document's; OK shows
// the new page, its tab and its canvas in one notice, and the engine asks the window for it.
TEST_F(PageCommandsTest, AddPageShowsTheNewPageInOneNoticeOnceItsOptionsAreTaken) {
    TvlReport &report = MakeReport(1);
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    // ActiveDesignerScope makes this form the global ActiveDesigner for the test's lifetime.
    const vl_test::ActiveDesignerScope running(&form);
    TvlPage *shownDuringOptions = nullptr;
    runModal = [&](QDialog &) {
        shownDuringOptions = form.CurPage();
        return mrOk;
    };
    std::vector<TvlChangeNotice> notices;
    form.Document().Listen([&notices](const TvlChangeNotice &notice) { notices.push_back(notice); });

    form.PgB1Click();
    // While the options run, the page shown is still the first. The new page becomes the shown
    // page only after OK, and in the same notice that adds it.
    EXPECT_EQ(shownDuringOptions, report.Pages().Page(0));
    ASSERT_EQ(report.Pages().Count(), 2);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].Has(chPages));
    EXPECT_TRUE(notices[0].Has(chPageShown));
    EXPECT_EQ(form.CurPageIndex(), 1);
    // The engine-side ActiveDesigner, the canvas and the global CurrentPage all agree on the new
    // page.
    EXPECT_EQ(ActiveDesigner->CurPage(), report.Pages().Page(1));
    EXPECT_EQ(form.PageCanvas()->Page(), report.Pages().Page(1));
    EXPECT_EQ(CurrentPage, report.Pages().Page(1));
    EXPECT_EQ(Tabs(form), (std::vector<std::string>{"Page1", "Page2"}));
    EXPECT_EQ(form.ComponentAs<QTabBar>("Tab1")->currentIndex(), 1);
    EXPECT_TRUE(report.Modified);
}

// A platform printer names only the custom sheet it is set to: each page shown sets it to its
// own paper, so an envelope page is not named after another page's paper after Add page.
TEST_F(PageCommandsTest, EachPageShownNamesItsOwnPaper) {
    // The printer lists the custom sheet it is set to under the driver's name for that size, and
    // no other. Its other papers without a Windows code are custom papers too.
    vl_test::CustomSheetPrinters printers(
        {{9, "A4", 2100, 2970}, {rtl::kCustomPaperCode, "SRA4", 2250, 3200}},
        [](int32_t, int32_t) { return std::string("DL"); });
    // The scope attaches these printers for the test's lifetime; their custom sheet is named "DL"
    // whatever its size.
    const vl_test::PrintersScope attached(&printers);
    TvlReport &report = MakeReport(1);
    // Page 0 uses a custom landscape sheet of 2200 by 1100, which the printer reports as "DL".
    report.Pages().Page(0)->SetPaper(kCustomPaperSize, 2200, 1100, kDefaultBin, kLandscape);
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    EXPECT_EQ(PaperShownInInspector(form), "DL");
    EXPECT_EQ(PaperShownInPageOptions(form, runModal), "DL");

    // The added page keeps A4, and its options name A4, not the envelope's "DL".
    runModal = [](QDialog &) { return mrOk; };  // the new page keeps A4
    form.PgB1Click();
    ASSERT_EQ(report.Pages().Count(), 2);
    EXPECT_EQ(PaperShownInPageOptions(form, runModal), "A4");

    // Back on the envelope page, both views name "DL" again, and the page's stored size and paper
    // code are unchanged.
    form.ShowPage(0);
    EXPECT_EQ(PaperShownInInspector(form), "DL");
    EXPECT_EQ(PaperShownInPageOptions(form, runModal), "DL");
    const TvlPage &envelope = *report.Pages().Page(0);
    EXPECT_EQ(envelope.PaperSize, kCustomPaperSize);
    EXPECT_EQ(envelope.PaperWidth_mm10, 2200);
    EXPECT_EQ(envelope.PaperHeight_mm10, 1100);
}

// Each page command is one notice, in which the views find all they show anew: the tabs, the
// page shown, the undo commands.
TEST_F(PageCommandsTest, EachPageCommandIsOneNotice) {
    const struct {
        const char *name;
        std::function<void(TvlDesignerForm &)> command;
        // parts holds the notice bits the command must at least send; shownAfter is the page index
        // shown afterwards.
        uint8_t parts;
        int shownAfter;
    } rows[] = {
        {"add page", [](TvlDesignerForm &form) { form.PgB1Click(); }, chPages | chPageShown, 3},
        {"add dialog form", [](TvlDesignerForm &form) { form.PgB4Click(); }, chPages | chPageShown, 3},
        {"page options", [](TvlDesignerForm &form) { form.PgB3Click(); }, chPage | chPages | chPageShown, 1},
        {"delete page", [](TvlDesignerForm &form) { form.RemoveCurrentPage(1); },
         chPages | chPageShown | chHistory, 0},
        {"page moved by its tab", [](TvlDesignerForm &form) { form.DropPageTab(0); },
         chPages | chPageShown | chHistory, 0},
    };
    runModal = [](QDialog &) { return mrOk; };
    box.answer = idYes;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a fresh three-page report with page 1 shown. Adding shows the new
        // page at 3, the options keep 1, and removing page 1 or dropping its tab on 0 shows 0.
        MakeReport(3);
        TvlDesignerForm form(vl::MasterReport, true);
        form.show();
        form.ShowPage(1);
        std::vector<TvlChangeNotice> notices;
        form.Document().Listen([&notices](const TvlChangeNotice &notice) { notices.push_back(notice); });

        row.command(form);
        ASSERT_EQ(notices.size(), 1u);
        // Extra bits are allowed; only the listed parts must be present.
        EXPECT_EQ(notices[0].Parts & row.parts, row.parts);
        EXPECT_EQ(form.CurPageIndex(), row.shownAfter);
        EXPECT_EQ(form.ComponentAs<QTabBar>("Tab1")->currentIndex(), row.shownAfter);
        EXPECT_EQ(form.PageCanvas()->Page(), vl::MasterReport->Pages().Page(row.shownAfter));
    }
}
