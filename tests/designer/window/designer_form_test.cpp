/*
 * Drives a designer window built on a fixture report and checks what it shows and does: its named
 * components and texts, how design locks and the designer component's settings show on buttons and
 * menu items, save following the modified flag, add-in object buttons, selection by name, the
 * editor hooks the window installs, and runs where a prepared page is edited. Tests that need the
 * modal run register a callback with WhenDesignerRuns; the callback inspects the window and closes
 * it with ExitBClick so that RunDesigner or EditPreparedPage returns. DesignLockFlags is global
 * state that the fixture resets after every test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTabBar>
#include <memory>

#include "designer/base/component_tag.h"
#include "designer/base/designer_globals.h"
#include "designer/controls/color_selector.h"
#include "designer/controls/flat_combo.h"
#include "designer/controls/font_combo.h"
#include "designer/window/designer_component.h"
#include "designer/window/designer_form.h"
#include "designer/window/ui_texts.h"
#include "engine/memo/memo_view.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/registration.h"
#include "platform/exceptions.h"
#include "preview/controls/dock.h"
#include "preview/controls/placement.h"
#include "preview/controls/toolbar.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

class DesignerFormTest : public vl_test::DesignerFixture {
protected:
    // A lock set by one test would otherwise hide or disable buttons in the next.
    ~DesignerFormTest() override { DesignLockFlags = 0; }

    static vl::TvlMemoView &AddMemo(TvlPage &page, const std::string &name) {
        auto memo = std::make_unique<TvlMemoView>();
        memo->Name = name;
        memo->SetBounds(10, 10, 100, 20);
        // The cast relies on Add returning the object it was given; every memo gets the same
        // bounds, since the tests find memos only by name.
        return static_cast<TvlMemoView &>(*page.Add(std::move(memo)));
    }
};

}  // namespace

TEST_F(DesignerFormTest, TheWindowHoldsEveryNamedComponentWithItsText) {
    MakeReport();
    TvlDesignerForm form(vl::MasterReport, true);
    // Texts with an empty Component are tied to no control and are skipped.
    for (const TvlUiText &text : DesignerUiTexts()) {
        if (*text.Component != '\0') {
            EXPECT_NE(form.Component(text.Component), nullptr) << text.Component;
        }
    }
    for (const char *name :
         {"MainMenu1", "StatusBar1", "Panel7", "PBox1", "Tab1", "ScrollBox1", "Popup1", "Popup2", "LinePanel",
          "ColorPicker", "HelpMenu", "N41", "N43", "N44", "N45", "N10"})
        EXPECT_NE(form.Component(name), nullptr) << name;
    // The docks vlDock1 to vlDock4 and, below, Panel1 to Panel6 with one speed button each are
    // looked up by their built names.
    for (int i = 1; i <= 4; ++i)
        EXPECT_NE(form.ComponentAs<TvlDock>(QStringLiteral("vlDock%1").arg(i)), nullptr);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_NE(form.ComponentAs<TvlToolBar>(QStringLiteral("Panel%1").arg(i)), nullptr);
        EXPECT_NE(form.ComponentAs<TvlSpeedButton>(QStringLiteral("vlSpeedButton%1").arg(i)), nullptr);
    }
    EXPECT_NE(form.ComponentAs<TvlFontComboBox>("C2"), nullptr);
    EXPECT_NE(form.ComponentAs<TvlComboBox>("C3"), nullptr);
    EXPECT_NE(form.ComponentAs<TvlComboBox>("C4"), nullptr);
    EXPECT_NE(form.ComponentAs<TColorSelector>("ColorPicker"), nullptr);

    EXPECT_EQ(form.BaseCaption(), "Designer");
    EXPECT_EQ(form.ToolBar(1)->Caption(), "Rectangle");
    EXPECT_EQ(form.ToolBar(6)->Caption(), "Tools");
    EXPECT_EQ(form.Button("FileBtn1")->toolTip(), "New report");
    EXPECT_EQ(form.Button("PgB4")->toolTip(), "Add dialog form");
    EXPECT_EQ(form.Button("ExitB")->Caption(), "Close");
    EXPECT_EQ(form.ComponentAs<QWidget>("C4")->toolTip(), "Frame width");
    EXPECT_EQ(form.ComponentAs<QMenu>("FileMenu")->title(), "&File");
    EXPECT_EQ(form.Item("N10")->text(), "E&xit");
    EXPECT_EQ(form.Item("Pan8")->text(), "Insert data field");
    EXPECT_EQ(form.Item("N15")->text(), "Add dialog &form");
    EXPECT_EQ(form.Item("N45")->text(), form.Item("N15")->text());
    EXPECT_EQ(form.Item("N44")->text(), "&Page options...");
    EXPECT_EQ(Tag(form.Button("FrB5")), 20);
    EXPECT_EQ(Tag(form.Button("HlB1")), 59);

    // The toolbars lie in their docks: standard, text and frame on top, objects left,
    // alignment right.
    EXPECT_EQ(form.ToolBar(2)->parentWidget(), form.Component("vlDock1"));
    EXPECT_EQ(form.ToolBar(3)->parentWidget(), form.Component("vlDock1"));
    EXPECT_EQ(form.ToolBar(1)->parentWidget(), form.Component("vlDock1"));
    EXPECT_EQ(form.ToolBar(4)->parentWidget(), form.Component("vlDock2"));
    EXPECT_EQ(form.ToolBar(5)->parentWidget(), form.Component("vlDock4"));
    EXPECT_EQ(form.ToolBar(4)->DockSide(), 3);
    EXPECT_GE(form.ToolBar(5)->height(), 10 * 22 + TvlToolBar::kGripSizePx);  // every alignment button shows

    // The status bar's panels.
    QList<QLabel *> panels =
        form.ComponentAs<QWidget>("StatusBar1")->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    // FindDirectChildrenOnly counts only the bar's own panels, not labels nested deeper.
    ASSERT_EQ(panels.size(), 3);
    EXPECT_EQ(panels[0]->width(), 75);
    EXPECT_EQ(panels[1]->width(), 230);
    // The object panel runs to the bar's end and holds a long object name (50 at the least).
    EXPECT_GE(panels[2]->width(), 50);
    // The third panel must be wider than the sample name as drawn in that panel's own font.
    EXPECT_GT(panels[2]->width(), panels[2]->fontMetrics().horizontalAdvance("AddresseeName"));

    // The first instance has the insert-fields tool.
    EXPECT_TRUE(form.ComponentAs<QMenu>("MastMenu")->isEnabled());
    ASSERT_EQ(form.ComponentAs<QMenu>("MastMenu")->actions().size(), 1);
    EXPECT_EQ(form.ComponentAs<QMenu>("MastMenu")->actions()[0]->text(), "Insert DB fields");
}

// The component registers itself in DesignerComponent; a second one must throw rtl::Exception and
// leave the pointer on the first, so ADD_FAILURE is reached only if no exception is thrown.
TEST_F(DesignerFormTest, ASecondDesignerComponentIsRefusedAndTheFirstStays) {
    TvlDesigner first;
    EXPECT_EQ(DesignerComponent, &first);
    try {
        TvlDesigner second;
        ADD_FAILURE() << "a second component was made";
    } catch (const rtl::Exception &error) {
        EXPECT_STREQ(error.what(), "You already have one TvlDesigner component");
    }
    EXPECT_EQ(DesignerComponent, &first);
    EXPECT_TRUE(first.CloseQuery);
    EXPECT_TRUE(first.HideDisabledButtons);
}

// With dlOpen and dlSave set, each pass builds a new component with HideDisabledButtons on or off
// and checks how the locked commands show.
TEST_F(DesignerFormTest, ALockHidesTheButtonWhileTheComponentHidesDisabledButtons) {
    MakeReport();
    DesignLockFlags = dlOpen | dlSave;
    for (const bool hide : {true, false}) {
        TvlDesigner component;
        component.HideDisabledButtons = hide;
        int shows = 0;
        // OnShow must fire exactly once for one show.
        component.OnShow = [&shows](QWidget &) { ++shows; };
        TvlDesignerForm form(vl::MasterReport, true);
        form.show();
        EXPECT_EQ(shows, 1);
        // A locked button is hidden only when the component hides disabled buttons; otherwise it
        // stays visible but disabled.
        EXPECT_EQ(form.Button("FileBtn2")->isHidden(), hide) << hide;
        if (!hide) {
            EXPECT_FALSE(form.Button("FileBtn2")->isEnabled());
        }
        EXPECT_FALSE(form.Item("N19")->isEnabled());
        // FileBtn1 and N23 fall under dlNewReport, which is not set, so they stay usable.
        EXPECT_FALSE(form.Button("FileBtn1")->isHidden());
        EXPECT_TRUE(form.Item("N23")->isEnabled());
        // Save: locked, and a change does not turn it on.
        form.SetModified(true);
        EXPECT_FALSE(form.Button("FileBtn3")->isEnabled());
        EXPECT_FALSE(form.Item("N20")->isEnabled());
    }
    // No component at all: locked buttons stay visible and are disabled.
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    EXPECT_FALSE(form.Button("FileBtn2")->isHidden());
    EXPECT_FALSE(form.Button("FileBtn2")->isEnabled());
}

// SetModified writes through to the report's own flag and turns on both save controls.
TEST_F(DesignerFormTest, SaveFollowsTheModifiedFlag) {
    TvlReport &report = MakeReport();
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    EXPECT_FALSE(form.GetModified());
    EXPECT_FALSE(form.Button("FileBtn3")->isEnabled());
    form.SetModified(true);
    EXPECT_TRUE(report.Modified);
    EXPECT_TRUE(form.GetModified());
    EXPECT_TRUE(form.Button("FileBtn3")->isEnabled());
    EXPECT_TRUE(form.Item("N20")->isEnabled());
}

TEST_F(DesignerFormTest, ARegisteredAddInGetsAnObjectButtonWithItsTag) {
    MakeReport();
    TvlAddInObjectInfo row;
    row.ClassName = "TvlCheckBoxView";
    row.ButtonHint = "53133";
    // The add-in row is added before the window is built and removed right after, so only
    // construction sees it and the global list is left as it was.
    AddInObjects.Add(row);
    TvlDesignerForm form(vl::MasterReport, true);
    AddInObjects.Delete(AddInObjects.Count() - 1);
    TvlTBButton *button = nullptr;
    // The button is found by tag 10 on toolbar 4; if several match, the last one wins.
    for (QObject *child : form.ToolBar(4)->children()) {
        auto *candidate = dynamic_cast<TvlTBButton *>(child);
        if (candidate != nullptr && Tag(candidate) == 10) button = candidate;
    }
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Insert text object");
    EXPECT_EQ(button->GroupIndex(), 1);
    EXPECT_FALSE(button->isHidden());
    EXPECT_LT(button->x(), 1000);  // placed by the toolbar
}

TEST_F(DesignerFormTest, SelectByNamePrefersAnObjectAndIgnoresBadPageNames) {
    TvlReport &report = MakeReport(3);
    AddMemo(*report.Pages().Page(0), "Memo1");
    // A memo named like a page checks that an object match wins over a page name.
    AddMemo(*report.Pages().Page(0), "Page3");
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    ASSERT_EQ(form.CurPage(), report.Pages().Page(0));

    form.SelectByName("Memo1");
    ASSERT_EQ(form.SelectedCount(), 1);
    EXPECT_EQ(form.SelectedObjects().front()->Name, "Memo1");
    // Selecting by name does not make the object current; only a click does.
    EXPECT_EQ(form.CurrentObject(), nullptr) << "no click designated it";

    form.SelectByName("Page3");  // an object of that name comes first
    EXPECT_EQ(form.CurPageIndex(), 0);
    ASSERT_EQ(form.SelectedCount(), 1);
    EXPECT_EQ(form.SelectedObjects().front()->Name, "Page3");

    // Names that are not PageN, or whose number is 0 or beyond the three pages, leave the page
    // unchanged.
    for (const char *name : {"PageX", "Page", "Page0", "Page9", "Nothing"}) {
        form.SelectByName(name);
        EXPECT_EQ(form.CurPageIndex(), 0) << name;
    }

    // Page2 maps to index 1 and also moves the global CurrentPage.
    form.SelectByName("Page2");
    EXPECT_EQ(form.CurPageIndex(), 1);
    EXPECT_EQ(form.CurPage(), report.Pages().Page(1));
    EXPECT_EQ(CurrentPage, report.Pages().Page(1));
    EXPECT_EQ(form.CurrentObject(), nullptr);
}

// With no picker dialogs available, both pickers answer an empty string.
TEST_F(DesignerFormTest, PickersAnswerNothingWithoutTheirDialogs) {
    MakeReport();
    TvlDesignerForm form(vl::MasterReport, true);
    EXPECT_EQ(form.PickDBField(), "");
    EXPECT_EQ(form.PickExpression(), "");
}

TEST_F(DesignerFormTest, TheDesignerRunsOnTheTemplateAndCloseReturnsOk) {
    TvlReport &report = MakeReport();
    // The caption shows only the part after the last backslash, which gives "Designer - 2.vlf".
    report.TemplateFileName = "Vlf\\2.vlf";
    TvlDesigner component;
    std::string caption;
    bool firstInstance = false;
    bool saveVisible = false;
    // The callback runs while the designer is up, since RunDesigner does not return until
    // ExitBClick closes the window.
    WhenDesignerRuns([&](TvlReportDesigner &designer) {
        auto &form = dynamic_cast<TvlDesignerForm &>(designer);
        caption = form.windowTitle().toStdString();
        firstInstance = form.FirstInstance;
        saveVisible = !form.Button("FileBtn1")->isHidden() && !form.Button("FileBtn3")->isHidden();
        EXPECT_TRUE(form.isMaximized());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&form, &escape);
        EXPECT_TRUE(form.isVisible());  // Escape does not close the designer
        form.ExitBClick();
    });
    EXPECT_EQ(report.RunDesigner(), mrOk);
    EXPECT_EQ(caption, "Designer - 2.vlf");
    EXPECT_TRUE(firstInstance);
    EXPECT_TRUE(saveVisible);
    EXPECT_EQ(report.TemplateFileName, "Vlf\\2.vlf");
    // Ending the designer clears the global CurrentPage.
    EXPECT_EQ(CurrentPage, nullptr);
}

// The preview's page editing: the designer on one prepared page, inside the designer on the
// template when the preview was opened from there.
TEST_F(DesignerFormTest, APreparedPageRunsTheSecondInstanceWithTheTemplateCommandsOff) {
    TvlReport &report = MakeReport();
    report.TemplateFileName = "Vlf\\1.vlf";
    AddMemo(*report.Pages().Page(0), "Memo1");
    // Page 0 is put into the prepared pages at index 0 so EditPreparedPage(0) has a page to open.
    report.EMFPages().Insert(0, *report.Pages().Page(0));
    TvlDesigner component;

    // first and toolsMenu start true so that the later EXPECT_FALSE checks fail if the callback
    // never runs.
    struct Seen {
        bool first = true;
        std::string caption;
        std::map<std::string, bool> hidden;
        std::map<std::string, bool> enabled;
        bool toolsMenu = true;
    } seen;
    WhenDesignerRuns([&](TvlReportDesigner &designer) {
        auto &form = dynamic_cast<TvlDesignerForm &>(designer);
        seen.first = form.FirstInstance;
        seen.caption = form.windowTitle().toStdString();
        for (const char *name : {"FileBtn1", "FileBtn2", "FileBtn3", "FileBtn4", "PgB1", "PgB2", "PgB3",
                                 "PgB4", "OB3", "OB5", "OB2"})
            seen.hidden[name] = form.Button(name)->isHidden();
        for (const char *name : {"N23", "N19", "N17", "N39", "N29", "N42", "N8", "N41"})
            seen.enabled[name] = form.Item(name)->isEnabled();
        seen.toolsMenu = form.ComponentAs<QMenu>("MastMenu")->isEnabled();
        form.SetModified(false);
        form.ExitBClick();
    });
    report.EditPreparedPage(0);

    EXPECT_FALSE(seen.first);
    // The page run shows "Untitled" rather than the template's file name.
    EXPECT_EQ(seen.caption, "Designer - Untitled");
    for (const char *name :
         {"FileBtn1", "FileBtn2", "FileBtn4", "PgB1", "PgB2", "PgB3", "PgB4", "OB3", "OB5"})
        EXPECT_TRUE(seen.hidden[name]) << name;
    // FileBtn3 and N17 are not first-instance-only commands, so the second instance keeps them.
    EXPECT_FALSE(seen.hidden["FileBtn3"]);
    EXPECT_FALSE(seen.hidden["OB2"]);
    for (const char *name : {"N23", "N19", "N39", "N29", "N42", "N8", "N41"})
        EXPECT_FALSE(seen.enabled[name]) << name;
    EXPECT_TRUE(seen.enabled["N17"]);
    EXPECT_FALSE(seen.toolsMenu);
    // The run on the page does not make the report forget its template file.
    EXPECT_EQ(report.TemplateFileName, "Vlf\\1.vlf");
    EXPECT_TRUE(box.shown.empty());
}

// The outer hook is set before the window exists; the window replaces it while alive and must put
// it back on destruction, even after being shown, hidden and shown again.
TEST_F(DesignerFormTest, TheWindowPutsBackTheEditorHooksItReplaced) {
    MakeReport();
    int outerCalls = 0;
    DesignerEditorHooks.MemoEditorHook = [&outerCalls](TvlObject *) { ++outerCalls; };
    {
        TvlDesignerForm inner(vl::MasterReport, false);
        inner.show();
        inner.hide();
        inner.show();
        // The window's own routine: with nothing selected it edits nothing.
        ASSERT_TRUE(DesignerEditorHooks.MemoEditorHook);
        // Called with nullptr, the window's hook must not pass the call on to the outer one.
        DesignerEditorHooks.MemoEditorHook(nullptr);
        EXPECT_EQ(outerCalls, 0);
    }
    ASSERT_TRUE(DesignerEditorHooks.MemoEditorHook);
    DesignerEditorHooks.MemoEditorHook(nullptr);
    EXPECT_EQ(outerCalls, 1);
    // The hooks are global, so they are cleared for the tests that follow.
    DesignerEditorHooks = {};
}

TEST_F(DesignerFormTest, InstallSetsTheDefaultsAndTheSettingsRoot) {
    EXPECT_TRUE(DesignerFormClass);
    ASSERT_NE(ObjectClipboard, nullptr);
    EXPECT_EQ(LastFillColor, clTransparent);
    EXPECT_EQ(LastFrameWidth, 1.0);
    EXPECT_EQ(LastLineWidth, 2.0);
    // rfind from position 0 matches only at the start, so this checks a prefix.
    EXPECT_EQ(RegistryRootPath.rfind("Software\\Vellora\\", 0), 0u);
    MakeReport();
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    // The font name is filled in only once a window is shown.
    EXPECT_FALSE(LastFontName.empty());
    EXPECT_EQ(LastFontSize, 10);
    EXPECT_TRUE(form.Button("OB1")->Down());
    EXPECT_EQ(form.Button("ClB1")->NumGlyphs(), 2);
    EXPECT_TRUE(form.ColorPicker()->isHidden());
}

// Preview from the designer, then page editing: the designer on the page runs inside the one
// on the template, and the outer one gets its page, its hooks and its caption back.
TEST_F(DesignerFormTest, APageEditedFromInsideTheDesignerLeavesTheOuterOneItsState) {
    TvlReport &report = MakeReport();
    report.TemplateFileName = "Vlf\\3.vlf";
    AddMemo(*report.Pages().Page(0), "Memo1");
    report.EMFPages().Insert(0, *report.Pages().Page(0));
    TvlDesigner component;
    bool innerWasSecond = false;
    bool outerBack = false;
    std::string outerCaption;
    WhenDesignerRuns([&](TvlReportDesigner &designer) {
        auto &outer = dynamic_cast<TvlDesignerForm &>(designer);
        outer.SelectByName("Memo1");
        EXPECT_EQ(outer.SelectedCount(), 1);
        // Registered inside the outer callback, the inner callback applies to the nested run that
        // EditPreparedPage starts.
        WhenDesignerRuns([&](TvlReportDesigner &inner) {
            innerWasSecond = &inner != &outer && !inner.FirstInstance;
            auto &innerForm = dynamic_cast<TvlDesignerForm &>(inner);
            EXPECT_EQ(innerForm.SelectedCount(), 0);
            innerForm.ExitBClick();
        });
        report.EditPreparedPage(0);
        // After the inner run, ActiveDesigner and the current page must both be the outer window's
        // again.
        outerBack = ActiveDesigner == &outer && outer.CurPage() == report.Pages().Page(0);
        outerCaption = outer.windowTitle().toStdString();
        // The template was reloaded: the outer selection named objects that are gone.
        EXPECT_EQ(outer.SelectedCount(), 0);
        EXPECT_EQ(outer.CurrentObject(), nullptr);
        outer.ExitBClick();
    });
    EXPECT_EQ(report.RunDesigner(), mrOk);
    EXPECT_TRUE(innerWasSecond);
    EXPECT_TRUE(outerBack);
    EXPECT_EQ(outerCaption, "Designer - 3.vlf");
    EXPECT_EQ(report.TemplateFileName, "Vlf\\3.vlf");
    EXPECT_EQ(CurrentPage, nullptr);
}

TEST_F(DesignerFormTest, TheWindowEditsTheReportItWasBuiltOnNotTheGlobalOne) {
    TvlReport &report = MakeReport(2);
    TvlReport elsewhere;
    elsewhere.Pages().Clear();
    elsewhere.Pages().Add()->Name = "Page1";
    // MasterReport is pointed at a one-page report, so two tabs and a move to Page2 can only come
    // from the report given to the constructor.
    MasterReport = &elsewhere;
    {
        TvlDesignerForm form(&report, true);
        form.show();
        EXPECT_EQ(form.Document().Report(), &report);
        EXPECT_EQ(form.ComponentAs<QTabBar>("Tab1")->count(), 2) << "the tabs of the given report";
        form.SelectByName("Page2");
        EXPECT_EQ(form.CurPageIndex(), 1);
        EXPECT_EQ(form.CurPage(), report.Pages().Page(1));
    }
    // MasterReport is restored for the fixture and later tests.
    MasterReport = &report;
}
