#include <gtest/gtest.h>

#include <QApplication>
#include <iterator>
#include <memory>
#include <vector>

#include "designer/canvas/designer_page.h"
#include "designer/window/designer_form.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_types.h"
#include "tests/designer/canvas/canvas_fixture.h"

using namespace vl;

namespace {

// The designer shows Page1 while a second canvas draws Page2. Page1 has wide margins and a
// cross band over the spot where Page2's objects stand, so an object aligned to anything of
// Page1 lands elsewhere than one aligned to Page2.
class PageDrawnAlignmentTest : public vl_test::CanvasFixture {
protected:
    PageDrawnAlignmentTest() {
        TvlReport &report = MakeReport(2);
        shown_ = report.Pages().Page(0);
        drawn_ = report.Pages().Page(1);
        shown_->LeftMargin_units = 150;
        shown_->RightMargin_units = 150;
        AddBand(*shown_, btCrossData, "CrossBand1").SetBounds(250, 0, 200, 100);
        shown_->SpanBandsOverSheet();
        AddBand(*drawn_, btMasterData, "Band1").SetBounds(0, 100, 0, 60);
        drawn_->SpanBandsOverSheet();
    }

    TvlMemoView &AddAligned(uint8_t align) {
        auto &memo = Add<TvlMemoView>(*drawn_);
        memo.BandAlign = align;
        return memo;
    }

    TvlPage *shown_ = nullptr;
    TvlPage *drawn_ = nullptr;
};

}  // namespace

TEST_F(PageDrawnAlignmentTest, AnotherPageIsDrawnAlignedToItsOwnBandsAndLimits) {
    // Each object stands on a row of its own inside Band1 (100 to 160): the painter leaves out
    // an object that others cover.
    struct Case {
        const char *what;
        uint8_t align;
        int row;
        int left, top, width;
    };
    const int printLeft = drawn_->PrintLeft();
    const int printRight = drawn_->PrintRight();
    ASSERT_NE(printLeft, shown_->PrintLeft());
    ASSERT_NE(printRight, shown_->PrintRight());
    const int centred = printLeft + (printRight - printLeft - 50) / 2;
    const Case cases[] = {
        {"bottom of its band", baBottom, 102, 300, 100 + 60 - 10, 50},
        {"top of its band", baTop, 115, 300, 100, 50},
        {"across its print limits", baWidth, 128, printLeft, 128, printRight - printLeft},
        {"centred between its print limits", baCenter, 141, centred, 141, 50},
    };
    std::vector<TvlMemoView *> memos;
    for (const Case &c : cases) memos.push_back(&AddAligned(c.align));

    TvlDesignerForm form(vl::MasterReport, true);
    form.resize(900, 700);
    form.show();
    QApplication::processEvents();
    const vl_test::ActiveDesignerScope running(&form);
    ASSERT_EQ(ActiveDesigner->CurPage(), shown_);

    TvlDesignerPage canvas;
    TvlDesignerPrefs prefs;
    canvas.SetPrefs(&prefs);
    canvas.SetPage(drawn_);
    canvas.PlacePagePanel({QSize(900, 700)});
    // Measuring lays the objects out as the first drawing does, whatever page the run state
    // named before.
    for (const bool measure : {true, false}) {
        SCOPED_TRACE(measure ? "measured" : "drawn");
        CurrentPage = shown_;
        for (std::size_t i = 0; i < memos.size(); ++i) memos[i]->SetBounds(300, cases[i].row, 50, 10);
        if (measure)
            canvas.MeasureAllObjects();
        else
            canvas.DrawPage();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].what);
            EXPECT_EQ(memos[i]->Left, cases[i].left);
            EXPECT_EQ(memos[i]->Top, cases[i].top);
            EXPECT_EQ(memos[i]->Width, cases[i].width);
        }
    }
    EXPECT_EQ(form.CurPage(), shown_);
}
