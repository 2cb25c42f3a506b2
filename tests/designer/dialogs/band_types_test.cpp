/*
 * Checks the band type rules and the band chooser. EnabledBandTypes turns the bands already on a
 * page into one switch per chooser type, turning off more types when the page is a subreport's
 * page. FirstEnabledBandType picks the type the chooser checks first, and IsSubreportPage finds
 * pages named by a subreport's PageIndex. ChooseBandType shows the chooser through runModal and
 * returns the clicked type, or nothing on cancel.
 */
#include "designer/dialogs/band_types.h"
#include "designer/editing/page_refs.h"
#include "designer/document/selection.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "designer/dialogs/band_types_form.h"
#include "engine/objects/band_view.h"
#include "engine/objects/subreport_view.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

class BandTypesTest : public vl_test::DesignerFixture {
protected:
    static void AddBand(TvlPage &page, int type) {
        auto band = std::make_unique<TvlBandView>();
        band->SetBandType(type);
        page.Add(std::move(band));
    }
};

// Lists the switched-off types in ascending order so a result compares directly with a literal
// vector.
std::vector<int> Disabled(const TvlBandTypeSwitches &enabled) {
    std::vector<int> types;
    for (int type = 0; type < kChooserBandTypeCount; ++type)
        if (!enabled[type]) types.push_back(type);
    return types;
}

}  // namespace

TEST_F(BandTypesTest, UniqueTypesAndASubreportsPageDisableTypes) {
    TvlReport &report = MakeReport(2);
    TvlPage &page = *report.Pages().Page(0);
    EXPECT_EQ(Disabled(EnabledBandTypes(page, false)), std::vector<int>{});
    AddBand(page, 2);  // page header
    AddBand(page, 5);  // master data, repeatable
    AddBand(page, 19);
    EXPECT_TRUE(PageHasBandType(page, 2));
    EXPECT_FALSE(PageHasBandType(page, 3));
    // The repeatable master data type stays enabled after one is added, while 2 and 19 come back
    // disabled once the page holds one of each.
    EXPECT_EQ(Disabled(EnabledBandTypes(page, false)), (std::vector<int>{2, 19}));
    // Passing true also turns off 0, 1, 3 and 14 through 17.
    EXPECT_EQ(Disabled(EnabledBandTypes(page, true)), (std::vector<int>{0, 1, 2, 3, 14, 15, 16, 17, 19}));

    TvlBandTypeSwitches everyType{};
    everyType.fill(true);
    // With every type marked present, types 0 through 3 come back disabled, so 4 is the first
    // enabled one.
    const TvlBandTypeSwitches enabled = EnabledBandTypes(everyType, false);
    EXPECT_EQ(FirstEnabledBandType(enabled), 4);
    // An all-off table has no first type and yields -1.
    EXPECT_EQ(FirstEnabledBandType(TvlBandTypeSwitches{}), -1);

    EXPECT_FALSE(IsSubreportPage(report.Pages(), 1));
    auto subreport = std::make_unique<TvlSubReportView>();
    // Page 1 counts as a subreport page once a subreport on page 0 names it; page 0, which holds
    // the subreport, does not.
    subreport->PageIndex = 1;
    page.Add(std::move(subreport));
    EXPECT_TRUE(IsSubreportPage(report.Pages(), 1));
    EXPECT_FALSE(IsSubreportPage(report.Pages(), 0));
}

TEST_F(BandTypesTest, TheChooserChecksTheFirstEnabledType) {
    TvlReport &report = MakeReport();
    TvlPage &page = *report.Pages().Page(0);
    // A band of type 0 turns that type off, so the chooser opens with type 1 checked.
    AddBand(page, 0);
    runModal = [](QDialog &dialog) {
        auto &form = dynamic_cast<TvlBandTypesForm &>(dialog);
        EXPECT_EQ(form.windowTitle(), "Insert new band");
        EXPECT_EQ(form.Group()->title(), "Band type");
        EXPECT_EQ(form.TypeButton(0)->text(), "Report title");
        EXPECT_EQ(form.TypeButton(21)->text(), "Child");
        EXPECT_FALSE(form.TypeButton(0)->isEnabled());
        EXPECT_TRUE(form.TypeButton(1)->isChecked());
        EXPECT_EQ(form.ChosenBandType(), 1);
        // The second column starts at type 11, level with the first.
        EXPECT_EQ(form.TypeButton(11)->y(), form.TypeButton(0)->y());
        // The second column sits to the right of the first, allowing up to 20 pixels of overlap
        // with type 10's button.
        EXPECT_GT(form.TypeButton(11)->x(), form.TypeButton(10)->x() + form.TypeButton(10)->width() - 20);
        form.TypeButton(16)->click();
        return mrOk;
    };
    EXPECT_EQ(ChooseBandType(nullptr, page, false), 16);

    runModal = [](QDialog &) { return mrCancel; };
    EXPECT_EQ(ChooseBandType(nullptr, page, false), std::nullopt);
}
