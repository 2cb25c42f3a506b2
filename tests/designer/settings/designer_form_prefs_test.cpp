#include <gtest/gtest.h>

#include <QLabel>
#include <string>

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

const std::string kSection = "Form\\TvlDesignerForm";

class DesignerFormPrefsTest : public vl_test::DesignerFixture {
protected:
    DesignerFormPrefsTest()
        : savedTitles_(ShowBandTitles), savedNames_(CurrentLocale().LocalizedPropNames()) {}
    ~DesignerFormPrefsTest() override {
        ShowBandTitles = savedTitles_;
        CurrentLocale().SetLocalizedPropNames(savedNames_);
    }

    rtl::TMemorySettings &Stored() { return Settings(RegistryRootPath); }

    static QString UnitsPanelText(const TvlDesignerForm &form) {
        auto *statusBar = form.ComponentAs<QWidget>("StatusBar1");
        return statusBar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly).at(0)->text();
    }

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

TEST_F(DesignerFormPrefsTest, AFreshStoreShowsTheDefaultsAndLeavingWritesThem) {
    MakeReport();
    {
        TvlDesignerForm form(true);
        form.show();
        EXPECT_EQ(form.Prefs(), TvlDesignerPrefs{});
        EXPECT_EQ(form.GridStepX(), 4);
        EXPECT_TRUE(form.Button("GB1")->Down());
        EXPECT_TRUE(form.Button("GB2")->Down());
        EXPECT_EQ(UnitsPanelText(form), "Pixels");
        EXPECT_TRUE(AllButtonsGrayed(form, false));
        // The tools toolbar holds the insert-fields tool of the first instance.
        EXPECT_TRUE(form.ToolBar(6)->IsShown());
        EXPECT_GE(form.ToolBar(6)->width(), 26);
        EXPECT_GE(form.ToolBar(6)->height(), 26);
    }
    EXPECT_EQ(ReadDesignerPrefs(Stored()), TvlDesignerPrefs{});
    EXPECT_EQ(ReadToolWindowPrefs(Stored()), TvlToolWindowPrefs{});
    EXPECT_TRUE(Stored().SectionExists("ToolBar\\Panel1"));
    EXPECT_TRUE(Stored().ValueExists(kSection, "Width"));
}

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
    Stored().WriteBool("ToolBar\\Panel2", "isVisible", false);

    TvlDesignerForm form(true);
    form.show();
    EXPECT_EQ(form.Prefs(), stored);
    EXPECT_EQ(form.GridStepY(), 18);
    EXPECT_FALSE(form.Button("GB1")->Down());
    EXPECT_FALSE(form.Button("GB2")->Down());
    EXPECT_EQ(UnitsPanelText(form), "MM");
    EXPECT_TRUE(AllButtonsGrayed(form, true));
    EXPECT_EQ(ShowBandTitles, 0);
    EXPECT_TRUE(CurrentLocale().LocalizedPropNames());
    EXPECT_FALSE(form.ToolBar(2)->IsShown());
    EXPECT_TRUE(form.ToolBar(1)->IsShown());
}

TEST_F(DesignerFormPrefsTest, TheSettersChangeTheWindowAndLeavingStoresWhatTheyChose) {
    MakeReport();
    {
        TvlDesignerForm form(true);
        form.show();
        form.SetGridSize(8);
        form.SetShowGrid(false);
        form.SetGridAlign(false);
        form.SetUnits(duInches);
        form.SetButtonsGrayed(true);
        ShowBandTitles = 0;
        EXPECT_EQ(form.GridStepX(), 8);
        EXPECT_FALSE(form.Button("GB1")->Down());
        EXPECT_FALSE(form.Button("GB2")->Down());
        EXPECT_EQ(UnitsPanelText(form), "Inches");
        EXPECT_TRUE(AllButtonsGrayed(form, true));
        // A step the grid cannot draw, and units without a name, fall back as a stored one does.
        form.SetGridSize(5);
        EXPECT_EQ(form.GridStepX(), 4);
        form.SetUnits(7);
        EXPECT_EQ(UnitsPanelText(form), "Pixels");
        form.SetUnits(duInches);
        form.ToolBar(3)->SetShown(false);
    }
    const TvlDesignerPrefs read = ReadDesignerPrefs(Stored());
    EXPECT_EQ(read.GridSize, 4);
    EXPECT_FALSE(read.GridShow);
    EXPECT_FALSE(read.GridAlign);
    EXPECT_EQ(read.Units, duInches);
    EXPECT_TRUE(read.GrayButtons);
    EXPECT_FALSE(read.BandTitles);
    EXPECT_FALSE(Stored().ReadBool("ToolBar\\Panel3", "isVisible", true));

    // The next window starts as the last one was left.
    TvlDesignerForm next(true);
    next.show();
    EXPECT_FALSE(next.ToolBar(3)->IsShown());
    EXPECT_TRUE(AllButtonsGrayed(next, true));
}

TEST_F(DesignerFormPrefsTest, AWindowThatNeverShowedLeavesTheStoredValuesAlone) {
    MakeReport();
    TvlDesignerPrefs stored;
    stored.GridSize = 8;
    WriteDesignerPrefs(Stored(), stored);
    { TvlDesignerForm form(true); }
    EXPECT_EQ(ReadDesignerPrefs(Stored()).GridSize, 8);
    EXPECT_FALSE(Stored().SectionExists("ToolBar\\Panel1"));
}

TEST_F(DesignerFormPrefsTest, ARunOnAPreparedPageDoesNotStoreTheToolsToolbar) {
    MakeReport();
    Stored().WriteBool("ToolBar\\Panel6", "isVisible", true);
    {
        TvlDesignerForm inner(false);
        inner.show();
        // It has no tools: the toolbar stays hidden, whatever the placement says.
        EXPECT_FALSE(inner.ToolBar(6)->IsShown());
    }
    EXPECT_TRUE(Stored().SectionExists("ToolBar\\Panel5"));
    EXPECT_TRUE(Stored().ReadBool("ToolBar\\Panel6", "isVisible", false));
    EXPECT_FALSE(Stored().ValueExists("ToolBar\\Panel6", "isFloat"));
}

}  // namespace
