#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "engine/prepared/prepared_pages.h"
#include "platform/graphics/recording_canvas.h"
#include "tests/engine/run/run_fixture.h"
#include "tests/engine/support/sample_reports.h"

// A page drawn once (printed, searched) is read into the objects kept from the page drawn
// before it. Nothing one page leaves in them may reach the next: every page draws the same
// calls in any order of pages, and the same as from its page object rebuilt for the preview.
namespace vl_test {
namespace {

std::string Describe(const rtl::TCanvasCall &call) {
    const rtl::TFont &font = call.Font;
    return std::to_string(static_cast<int>(call.Kind)) + " " + std::to_string(call.From.x()) + "," +
           std::to_string(call.From.y()) + " " + std::to_string(call.To.x()) + "," +
           std::to_string(call.To.y()) + " [" + std::to_string(call.Rect.Left) + "," +
           std::to_string(call.Rect.Top) + "," + std::to_string(call.Rect.Right) + "," +
           std::to_string(call.Rect.Bottom) + "] " + std::to_string(call.Color) + " " + font.Name() + "/" +
           std::to_string(font.Height()) + "/" + std::to_string(font.Color()) + " " +
           std::to_string(call.CharacterExtraPx) + " " + std::to_string(call.Options.Clipped) + " '" +
           call.Text + "'";
}

class DrawnOnceTest : public RunFixture {
protected:
    // The calls of page index drawn as the print job draws it, one line each.
    std::vector<std::string> DrawOnce(int index) {
        vl::TvlEMFPages &pages = report_->EMFPages();
        vl::PreparedPageRec &page = pages.PageRec(index);
        rtl::TRecordingCanvas canvas(page.Info.paperWidth_units, page.Info.paperHeight_units);
        page.Visible = true;
        pages.Draw(index, canvas, {0, 0, page.Info.paperWidth_units, page.Info.paperHeight_units});
        page.Visible = false;
        pages.Draw(index, canvas, rtl::TRect{});
        std::vector<std::string> calls;
        for (const rtl::TCanvasCall &call : canvas.Calls()) calls.push_back(Describe(call));
        return calls;
    }

    // The same from the page object the preview rebuilds and keeps.
    std::vector<std::string> DrawBuilt(int index) {
        report_->EMFPages().BuildPage(index);
        std::vector<std::string> calls = DrawOnce(index);
        EXPECT_EQ(report_->EMFPages().PageRec(index).Page, nullptr);
        return calls;
    }

    void ExpectSameInAnyOrder() {
        report_->ShowProgress = false;
        ASSERT_TRUE(report_->PrepareReport());
        const int count = report_->EMFPages().Count();
        ASSERT_GE(count, 3);
        std::vector<std::vector<std::string>> forward;
        for (int i = 0; i < count; ++i) forward.push_back(DrawOnce(i));
        for (int i = count - 1; i >= 0; --i) {
            SCOPED_TRACE("page " + std::to_string(i + 1));
            ASSERT_FALSE(forward[static_cast<std::size_t>(i)].empty());
            EXPECT_EQ(DrawOnce(i), forward[static_cast<std::size_t>(i)]);
            EXPECT_EQ(DrawBuilt(i), forward[static_cast<std::size_t>(i)]);
        }
    }

    QTemporaryDir dir_;
};

TEST_F(DrawnOnceTest, GroupedPagesDrawTheSameInAnyOrder) {
    vl_samples::FillGroupedReport(*report_, 140);
    ExpectSameInAnyOrder();
}

TEST_F(DrawnOnceTest, EnvelopesDrawTheSameInAnyOrder) {
    const std::string connection = "drawn_once_test";
    ASSERT_TRUE(vl_samples::WriteAddressTable(connection, dir_.filePath("addresses.db").toStdString(), 4));
    vl_samples::FillEnvelopeReport(*report_, home_, connection);
    ExpectSameInAnyOrder();
}

}  // namespace
}  // namespace vl_test
