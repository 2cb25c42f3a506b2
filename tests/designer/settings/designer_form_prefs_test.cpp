/*
 * Checks, through a shown designer window, how stored designer preferences reach the window and
 * the engine, and how leaving the window writes them back. Each test calls MakeReport, opens a
 * TvlDesignerForm over that report, and reads the in-memory settings at the registry root through
 * Stored(). A test can therefore seed values before the window exists and inspect what was written
 * after the window's scope ends. The fixture saves the engine's band-title flag and the locale's
 * property-name switch at construction and restores them afterwards, because windows and setters
 * change both process-wide.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <string>

#include "designer/inspector/insp_form.h"
#include "designer/window/designer_form.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "preview/controls/placement.h"
#include "preview/controls/speed_button.h"
#include "preview/controls/toolbar.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

// Section holding the designer window's own values, such as its Width.
const std::string kSection = "Form\\TvlDesignerForm";

class DesignerFormPrefsTest : public vl_test::DesignerFixture {
protected:
    // Captures both engine switches before any test body runs, while they still hold what the
    // previous test left.
    DesignerFormPrefsTest()
        : savedTitles_(ShowBandTitles), savedNames_(CurrentLocale().LocalizedPropNames()) {}
    // Without this restore, a test that stores BandTitles false would leave ShowBandTitles at 0
    // for every later test in the process.
    ~DesignerFormPrefsTest() override {
        ShowBandTitles = savedTitles_;
        CurrentLocale().SetLocalizedPropNames(savedNames_);
    }

    // The same store the fixture opens for RegistryRootPath, so writes made here are seen by the
    // window, and the window's writes are seen here.
    rtl::TMemorySettings &Stored() { return Settings(RegistryRootPath); }

    // The tests rely on the first direct QLabel of the status bar being the units panel: "Pixels",
    // "MM" or "Inches".
    static QString UnitsPanelText(const TvlDesignerForm &form) {
        auto *statusBar = form.ComponentAs<QWidget>("StatusBar1");
        return statusBar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly).at(0)->text();
    }

    // Walks the direct children of toolbars 1 to 6 and skips anything that is not a
    // TvlSpeedButton. It returns false at the first button whose GrayedInactive differs from
    // `grayed`. A toolbar with no buttons passes.
    static bool AllButtonsGrayed(const TvlDesignerForm &form, bool grayed) {
        for (int i = 1; i <= 6; ++i) {
            for (QWidget *child : form.ToolBar(i)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                auto *button = dynamic_cast<TvlSpeedButton *>(child);
                if (button != nullptr && button->GrayedInactive() != grayed) return false;
            }
        }
        return true;
    }

private:
    uint8_t savedTitles_;
    bool savedNames_;
};

// An empty store must give default preferences on screen, and the first exit must fill the store.
TEST_F(DesignerFormPrefsTest, AFreshStoreShowsTheDefaultsAndLeavingWritesThem) {
    MakeReport();
    {
        TvlDesignerForm form(vl::MasterReport, true);
        form.show();
        EXPECT_EQ(form.Prefs(), TvlDesignerPrefs{});
        EXPECT_EQ(form.Prefs().GridSize, 4);
        // The two grid buttons follow GridShow and GridAlign, and both are true by default.
        EXPECT_TRUE(form.Button("GB1")->Down());
        EXPECT_TRUE(form.Button("GB2")->Down());
        EXPECT_EQ(UnitsPanelText(form), "Pixels");
        EXPECT_TRUE(AllButtonsGrayed(form, false));
        // The tools toolbar holds the insert-fields tool of the first instance.
        EXPECT_TRUE(form.ToolBar(6)->IsShown());
        EXPECT_GE(form.ToolBar(6)->width(), 26);
        EXPECT_GE(form.ToolBar(6)->height(), 26);
    }
    // Destroying the form wrote the preferences; they equal a default-constructed struct.
    EXPECT_EQ(ReadDesignerPrefs(Stored()), TvlDesignerPrefs{});
    // An inspector never placed before was fitted to its names: its split is stored as fitted.
    TvlToolWindowPrefs expected;
    // Only SplitPos is copied from the store, so the comparison below checks that every other
    // tool-window value is at its default.
    expected.SplitPos = ReadToolWindowPrefs(Stored()).SplitPos;
    // The fitted split is wider than the default split.
    EXPECT_GT(expected.SplitPos, TvlToolWindowPrefs{}.SplitPos);
    EXPECT_EQ(ReadToolWindowPrefs(Stored()), expected);
    EXPECT_TRUE(Stored().SectionExists("ToolBar\\Panel1"));
    EXPECT_TRUE(Stored().ValueExists(kSection, "Width"));
}

// Each stored preference differs from its default, so the test catches one the window ignores.
TEST_F(DesignerFormPrefsTest, StoredValuesReachTheWindowAndTheEngine) {
    MakeReport();
    TvlDesignerPrefs stored;
    stored.GridSize = 18;
    stored.GridShow = false;
    stored.GridAlign = false;
    stored.Units = duMillimetres;
    stored.GrayButtons = true;
    stored.BandTitles = false;
    stored.LocalizedPropNames = true;
    stored.PagePosition = ppLeft;
    WriteDesignerPrefs(Stored(), stored);
    // Hides toolbar 2 through its placement only; toolbar 1 has no stored section and must stay
    // shown.
    Stored().WriteBool("ToolBar\\Panel2", "isVisible", false);

    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    EXPECT_EQ(form.Prefs(), stored);
    EXPECT_EQ(form.Prefs().GridSize, 18);
    EXPECT_FALSE(form.Button("GB1")->Down());
    EXPECT_FALSE(form.Button("GB2")->Down());
    EXPECT_EQ(UnitsPanelText(form), "MM");
    EXPECT_TRUE(AllButtonsGrayed(form, true));
    // BandTitles false reaches the engine global as 0, and LocalizedPropNames reaches the current
    // locale.
    EXPECT_EQ(ShowBandTitles, 0);
    EXPECT_TRUE(CurrentLocale().LocalizedPropNames());
    EXPECT_FALSE(form.ToolBar(2)->IsShown());
    EXPECT_TRUE(form.ToolBar(1)->IsShown());
}

// Setters change the window at once, and destroying the window stores the values they left.
TEST_F(DesignerFormPrefsTest, TheSettersChangeTheWindowAndLeavingStoresWhatTheyChose) {
    MakeReport();
    {
        TvlDesignerForm form(vl::MasterReport, true);
        form.show();
        form.SetGridSize(8);
        form.SetShowGrid(false);
        form.SetGridAlign(false);
        form.SetUnits(duInches);
        form.SetButtonsGrayed(true);
        // Set on the engine global, not through the form; read.BandTitles below shows that leaving
        // takes the value from the engine.
        ShowBandTitles = 0;
        EXPECT_EQ(form.Prefs().GridSize, 8);
        EXPECT_FALSE(form.Button("GB1")->Down());
        EXPECT_FALSE(form.Button("GB2")->Down());
        EXPECT_EQ(UnitsPanelText(form), "Inches");
        EXPECT_TRUE(AllButtonsGrayed(form, true));
        // A step the grid cannot draw, and units without a name, fall back as a stored one does.
        form.SetGridSize(5);
        // 5 is rejected and 4 is kept. This is the same fallback ReadDesignerPrefs applies to a
        // stored "5".
        EXPECT_EQ(form.Prefs().GridSize, 4);
        // 7 is not a named unit, so the panel shows the pixel label.
        form.SetUnits(7);
        EXPECT_EQ(UnitsPanelText(form), "Pixels");
        // Set back so that the stored Units is inches.
        form.SetUnits(duInches);
        form.ToolBar(3)->SetShown(false);
    }
    const TvlDesignerPrefs read = ReadDesignerPrefs(Stored());
    // 4, not 8: the fallback at SetGridSize(5) was the last grid step set.
    EXPECT_EQ(read.GridSize, 4);
    EXPECT_FALSE(read.GridShow);
    EXPECT_FALSE(read.GridAlign);
    EXPECT_EQ(read.Units, duInches);
    EXPECT_TRUE(read.GrayButtons);
    EXPECT_FALSE(read.BandTitles);
    EXPECT_FALSE(Stored().ReadBool("ToolBar\\Panel3", "isVisible", true));

    // The next window starts as the last one was left.
    TvlDesignerForm next(vl::MasterReport, true);
    next.show();
    EXPECT_FALSE(next.ToolBar(3)->IsShown());
    EXPECT_TRUE(AllButtonsGrayed(next, true));
}

// A form destroyed without ever being shown writes nothing: the seeded GridSize survives and no
// toolbar section appears.
TEST_F(DesignerFormPrefsTest, AWindowThatNeverShowedLeavesTheStoredValuesAlone) {
    MakeReport();
    TvlDesignerPrefs stored;
    stored.GridSize = 8;
    WriteDesignerPrefs(Stored(), stored);
    { TvlDesignerForm form(vl::MasterReport, true); }
    EXPECT_EQ(ReadDesignerPrefs(Stored()).GridSize, 8);
    EXPECT_FALSE(Stored().SectionExists("ToolBar\\Panel1"));
}

TEST_F(DesignerFormPrefsTest, ARunOnAPreparedPageDoesNotStoreTheToolsToolbar) {
    MakeReport();
    // Seeds Panel6 so the test can show this run leaves it exactly as seeded.
    Stored().WriteBool("ToolBar\\Panel6", "isVisible", true);
    {
        // Passing false gives a window without the tools of a first instance.
        TvlDesignerForm inner(vl::MasterReport, false);
        inner.show();
        // It has no tools: the toolbar stays hidden, whatever the placement says.
        EXPECT_FALSE(inner.ToolBar(6)->IsShown());
    }
    // The other toolbars are still stored; Panel5 shows that.
    EXPECT_TRUE(Stored().SectionExists("ToolBar\\Panel5"));
    EXPECT_TRUE(Stored().ReadBool("ToolBar\\Panel6", "isVisible", false));
    // No isFloat value means this run wrote nothing under Panel6.
    EXPECT_FALSE(Stored().ValueExists("ToolBar\\Panel6", "isFloat"));
}

TEST_F(DesignerFormPrefsTest, AClosedFieldsWindowStaysClosedInTheNextRun) {
    MakeReport();
    {
        TvlDesignerForm form(vl::MasterReport, true);
        form.show();
        ASSERT_NE(form.FieldsWindow(), nullptr);
        EXPECT_TRUE(form.FieldsWindow()->isVisible());
        // The user closes it: it frees itself.
        form.FieldsWindow()->close();
        // close() only schedules the deletion; flushing DeferredDelete events runs it, so
        // FieldsWindow() then returns null.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form.FieldsWindow(), nullptr);
    }
    EXPECT_FALSE(ReadToolWindowPrefs(Stored()).FieldsWindowVisible);
    {
        TvlDesignerForm form(vl::MasterReport, true);
        form.show();
        // The stored closed state means the next window creates no fields window.
        EXPECT_EQ(form.FieldsWindow(), nullptr);
    }
    // A run without the fields window keeps the stored value false.
    EXPECT_FALSE(ReadToolWindowPrefs(Stored()).FieldsWindowVisible);
}

TEST_F(DesignerFormPrefsTest, ClosingTheWindowTakesItsToolWindowsAlongAndKeepsThemOpenForNextTime) {
    MakeReport();
    {
        TvlDesignerForm form(vl::MasterReport, true);
        form.show();
        QWidget *inspector = form.Inspector();
        QWidget *fields = form.FieldsWindow();
        ASSERT_TRUE(inspector->isVisible());
        ASSERT_NE(fields, nullptr);
        // Every tool window is hidden before the window is.
        bool toolWindowsHiddenFirst = false;
        // Event filter that records, at the moment the designer receives its Hide event, whether
        // both tool windows were already hidden. It returns false, so the event is still
        // delivered.
        struct HideWatch : QObject {
            QWidget *designer;
            QWidget *inspector;
            QWidget *fields;
            bool *seen;
            bool eventFilter(QObject *watched, QEvent *event) override {
                if (watched == designer && event->type() == QEvent::Hide)
                    *seen = !inspector->isVisible() && !fields->isVisible();
                return false;
            }
        } watch;
        watch.designer = &form;
        watch.inspector = inspector;
        watch.fields = fields;
        watch.seen = &toolWindowsHiddenFirst;
        form.installEventFilter(&watch);
        form.done(mrOk);
        // Removed before the second show and close, so a later Hide cannot overwrite the result of
        // the first.
        form.removeEventFilter(&watch);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(toolWindowsHiddenFirst);
        EXPECT_FALSE(inspector->isVisible());
        EXPECT_FALSE(fields->isVisible());
        // Shown again, the window brings them back.
        form.show();
        EXPECT_TRUE(inspector->isVisible());
        EXPECT_TRUE(fields->isVisible());
        // Closed with both tool windows open, which is what the store must keep.
        form.done(mrOk);
    }
    // They were open when the window closed: the next run opens them.
    EXPECT_TRUE(ReadToolWindowPrefs(Stored()).InspectorVisible);
    EXPECT_TRUE(ReadToolWindowPrefs(Stored()).FieldsWindowVisible);
}

// A never-placed inspector is fitted to its content, but a stored placement is kept as stored.
TEST_F(DesignerFormPrefsTest, AFirstInspectorShowsItsLongestNameAndAColourInFull) {
    MakeReport();
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    TvlInspForm &inspector = *form.InspForm();
    const QFontMetrics metrics(inspector.font());
    // A long name of a text object, and a long colour name as the value.
    const int name_px = metrics.horizontalAdvance("DisplayFormat");
    const int value_px = metrics.horizontalAdvance("clTransparent");
    // The name column leaves 5 pixels beyond the widest name, the value column leaves 2 beyond the
    // colour name, and the height holds at least 15 rows.
    EXPECT_GE(inspector.SplitX(), 5 + name_px);
    EXPECT_GE(inspector.GridWidth() - inspector.SplitX(), 2 + value_px);
    EXPECT_GE(inspector.height(), 15 * inspector.RowPitch());

    // A stored place and split are the user's own: they stay.
    Stored().WriteInteger("Form\\TvlInspForm", "XPosition", 10);
    Stored().WriteInteger("Form\\TvlInspForm", "SplitPos", 60);
    TvlDesignerForm placed(vl::MasterReport, true);
    placed.show();
    EXPECT_EQ(placed.InspForm()->SplitX(), 60);
}

TEST_F(DesignerFormPrefsTest, TheObjectPanelHoldsALongObjectName) {
    MakeReport();
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    auto *statusBar = form.ComponentAs<QWidget>("StatusBar1");
    // Third direct label of the status bar, taken as the panel that names the selected object.
    QLabel *objectPanel = statusBar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly).at(2);
    EXPECT_GT(objectPanel->width(), objectPanel->fontMetrics().horizontalAdvance("AddresseeName"));
}

}  // namespace
