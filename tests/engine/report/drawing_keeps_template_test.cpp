/*
 * Checks that drawing report objects leaves the saved template bytes unchanged, at several zooms,
 * in designing and printing mode, and when the canvas throws part-way. The fixture fills one page
 * with a band, two memos (one wrapped and underlined, one vertical), a line, a subreport and a
 * small picture, with fractional frame widths, and makes its fake designer the active one.
 * Template bytes are always taken back in designing mode. FailingCanvas counts its five drawing
 * operations and throws on a chosen one, so every point at which a draw can stop is tried.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/line_view.h"
#include "engine/objects/subreport_view.h"
#include "platform/graphics/recording_canvas.h"
#include "tests/engine/report/report_test_support.h"

// Drawing works in device pixels of its own: at any zoom, in the designer or in a run, and
// when the canvas fails half-way, the template saves the same bytes afterwards.
namespace {

// A canvas that fails at its n-th drawing call, as a printer that went away does.
class FailingCanvas : public rtl::TRecordingCanvas {
public:
    explicit FailingCanvas(int failAt) : failAt_(failAt) {}

protected:
    // Count runs before the recording call, so the call that throws is not recorded.
    void DoLine(QPoint from, QPoint to) override {
        Count();
        rtl::TRecordingCanvas::DoLine(from, to);
    }
    void DoRectangle(const rtl::TRect &r) override {
        Count();
        rtl::TRecordingCanvas::DoRectangle(r);
    }
    void DoFillRegion(const QRegion &region) override {
        Count();
        rtl::TRecordingCanvas::DoFillRegion(region);
    }
    void DoDrawImage(const rtl::TRect &target, const QImage &image) override {
        Count();
        rtl::TRecordingCanvas::DoDrawImage(target, image);
    }
    void DoText(int x, int y, const rtl::TTextOutOptions &options, const rtl::TRect &r, const QString &text,
                const std::string &engineText) override {
        Count();
        rtl::TRecordingCanvas::DoText(x, y, options, r, text, engineText);
    }

private:
    void Count() {
        // One counter serves all five operations; a failAt of 1 fails the first drawing call, and
        // a failAt above the number of calls never throws.
        if (++calls_ == failAt_) throw std::runtime_error("the canvas failed");
    }
    int failAt_;
    int calls_ = 0;
};

class DrawingKeepsTemplate : public vl_test::ReportFixture, public ::testing::Test {
protected:
    DrawingKeepsTemplate() {
        page = report.Pages().Add();
        designer.Page = page;
        vl::ActiveDesigner = &designer;

        auto band = std::make_unique<vl::TvlBandView>();
        band->SetBandType(vl::btMasterData);
        band->SetBounds(30, 100, 10, 60);  // drawn across the sheet
        band->FrameWidth = 3;              // drawn with a one-pixel frame
        page->Add(std::move(band));

        auto text = std::make_unique<vl::TvlMemoView>();
        text->SetBounds(13, 107, 181, 47);
        text->FrameTyp = vl::vlftAll;
        text->FrameWidth = 2.5f;
        text->GapX = 3;
        text->Flags |= vl::flUnderlines;
        text->Memo.SetText("A text long enough to wrap into several lines of the object");
        page->Add(std::move(text));

        auto turned = std::make_unique<vl::TvlMemoView>();
        turned->SetBounds(300, 120, 30, 150);
        turned->Alignment = vl::vltaVertical;
        turned->CharSpacing = 1;
        turned->Memo.SetText("Upward");
        page->Add(std::move(turned));

        auto line = std::make_unique<vl::TvlLineView>();
        line->SetBounds(10, 200, 300, 5);  // drawn as a horizontal line
        page->Add(std::move(line));

        auto sub = std::make_unique<vl::TvlSubReportView>();
        sub->SetBounds(400, 300, 120, 40);
        sub->FrameWidth = 4;
        page->Add(std::move(sub));

        vl_test::AddSmallBitmapPicture(*page);
        // Object(Count() - 1) is the last object on the page after the helper's call; it gets a
        // full frame of fractional width.
        page->Object(page->Count() - 1)->FrameTyp = vl::vlftAll;
        page->Object(page->Count() - 1)->FrameWidth = 1.5f;
    }

    void DrawAll(rtl::TCanvas &canvas, double zoom) {
        for (int i = 0; i < page->Count(); ++i) {
            vl::TvlView &view = *page->Object(i);
            // Zoom and shift are left set on each view; the tests still expect the saved bytes to
            // match those taken before any drawing.
            view.ZoomX = view.ZoomY = zoom;
            view.ShiftX = 7;
            view.ShiftY = 11;
            view.Draw(canvas);
        }
    }

    vl::TvlReport report;
    vl_test::FakeDesigner designer;
    vl::TvlPage *page = nullptr;
};

TEST_F(DrawingKeepsTemplate, AtEveryZoomInTheDesignerAndInARun) {
    const std::vector<uint8_t> before = vl_test::TemplateBytes(report);
    for (const uint8_t mode : {vl::dmDesigning, vl::dmPrinting}) {
        for (const double zoom : {0.25, 1.0, 3.33}) {
            // The global mode is set only around the draw and put back to designing before the
            // bytes are taken.
            vl::DocumentMode = mode;
            rtl::TRecordingCanvas canvas;
            DrawAll(canvas, zoom);
            EXPECT_FALSE(canvas.Calls().empty());
            vl::DocumentMode = vl::dmDesigning;
            EXPECT_EQ(vl_test::TemplateBytes(report), before) << "mode " << int(mode) << " zoom " << zoom;
        }
    }
}

TEST_F(DrawingKeepsTemplate, WhenTheCanvasFailsHalfWay) {
    const std::vector<uint8_t> before = vl_test::TemplateBytes(report);
    vl::DocumentMode = vl::dmPrinting;
    rtl::TRecordingCanvas counting;
    DrawAll(counting, 3.33);
    // One full draw at the largest zoom gives the number of failure points; more than 10 are
    // required so the loop covers a real spread of them.
    const int calls = static_cast<int>(counting.Calls().size());
    ASSERT_GT(calls, 10);
    for (int failAt = 1; failAt <= calls; ++failAt) {
        vl::DocumentMode = vl::dmPrinting;
        for (int i = 0; i < page->Count(); ++i) {
            // A new canvas per view restarts the counter, so failAt picks the n-th call within
            // each view; views with fewer calls draw completely.
            FailingCanvas canvas(failAt);
            vl::TvlView &view = *page->Object(i);
            view.ZoomX = view.ZoomY = 3.33;
            try {
                view.Draw(canvas);
            } catch (const std::runtime_error &) {
                // The failure itself is the caller's to report; the template must not keep it.
            }
        }
        vl::DocumentMode = vl::dmDesigning;
        ASSERT_EQ(vl_test::TemplateBytes(report), before) << "failing at call " << failAt;
    }
}

}  // namespace
