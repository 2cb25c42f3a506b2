#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/engine_startup.h"
#include "engine/functions/function_hosts.h"
#include "engine/functions/standard_libraries.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/memo/text_wrap.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/page/page_links.h"
#include "engine/prepare/run_state.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/report/report_values.h"
#include "engine/view/view_links.h"
#include "platform/printing/fake_printer_system.h"

// The part every report-run fixture shares: the engine started over the virtual printer
// (A4, 758 x 1071 layout units) with the standard libraries, the engine's links saved and
// put back, the run state reset afterwards, pages built in code and a reader of what
// the prepared pages hold.
namespace vl_test {

class EngineFixture : public ::testing::Test {
protected:
    // Page margins 20 on every side: printing runs from x 20 to 738 and y 20 to 1051.
    static constexpr int kMargin = 20;

    EngineFixture()
        : viewLinks_(vl::ViewLinks),
          pageLinks_(vl::PageLinks),
          memoLinks_(vl::MemoLinks),
          bandLinks_(vl::BandObjectLinks),
          reportLinks_(vl::ReportLinks) {
        vl::StartEngine(&printers_);
        vl::RegisterStandardLibraries();
    }

    ~EngineFixture() override {
        vl::SetFunctionReport(nullptr);
        vl::ViewLinks = viewLinks_;
        vl::PageLinks = pageLinks_;
        vl::MemoLinks = memoLinks_;
        vl::BandObjectLinks = bandLinks_;
        vl::ReportLinks = reportLinks_;
        vl::RunState = vl::TvlRunState{};
        vl::UnregisterStandardLibraries();
        vl::StopEngine();
    }

    // The report under test, owned by home_, with no pages yet.
    void CreateReport() {
        report_ = new vl::TvlReport(&home_);
        report_->Pages().Clear();
    }

    vl::TvlPage &AddPage() {
        vl::TvlPage &page = *report_->Pages().Add();
        page.LeftMargin_units = page.TopMargin_units = kMargin;
        page.RightMargin_units = page.BottomMargin_units = kMargin;
        page.Name = "Page" + std::to_string(report_->Pages().Count());
        return page;
    }

    static vl::TvlBandView &AddBand(vl::TvlPage &page, int type, const std::string &name, int y, int height,
                                    uint16_t flags = 0, const std::string &dataSource = "") {
        auto band = std::make_unique<vl::TvlBandView>();
        band->SetBandType(type);
        band->Name = name;
        band->SetBounds(0, y, 700, height);
        band->Flags = flags;
        band->FormatText = dataSource;
        return static_cast<vl::TvlBandView &>(*page.Add(std::move(band)));
    }

    static vl::TvlMemoView &AddMemo(vl::TvlPage &page, const std::string &name, int x, int y, int width,
                                    int height, const std::string &text) {
        auto memo = std::make_unique<vl::TvlMemoView>();
        memo->Name = name;
        memo->SetBounds(x, y, width, height);
        memo->Memo.SetText(text);
        return static_cast<vl::TvlMemoView &>(*page.Add(std::move(memo)));
    }

    // Calls visit(page index, object, its evaluated lines joined by "|") for every object of
    // every prepared page, in writing order; a page that cannot be read fails the test.
    void ForEachPreparedObject(
        const std::function<void(int, const vl::TvlView &, const std::string &)> &visit) const {
        vl::TvlEMFPages &pages = report_->EMFPages();
        for (int i = 0; i < pages.Count(); ++i) {
            rtl::TMemoryStream &stream = pages.PageRec(i).Objects;
            stream.SetPosition(0);
            const std::string error = vl::ReadPreparedObjects(stream, [&](std::unique_ptr<vl::TvlView> view) {
                // Lines wrapped by their band carry the paragraph marks of the text layout.
                std::string text;
                for (int line = 0; line < view->Memo.Count(); ++line) {
                    std::string part = view->Memo[line];
                    if (!part.empty() && part.back() == vl::kParagraphMark) part.pop_back();
                    text += (line > 0 ? "|" : "") + part;
                }
                visit(i, *view, text);
            });
            EXPECT_EQ(error, "") << "page " << i + 1;
        }
    }

    rtl::TComponent home_;
    vl::TvlReport *report_ = nullptr;  // owned by home_

private:
    rtl::FakePrinterSystem printers_;
    vl::TvlViewLinks viewLinks_;
    vl::TvlPageLinks pageLinks_;
    vl::TvlMemoLinks memoLinks_;
    vl::TvlBandObjectLinks bandLinks_;
    vl::TvlReportLinks reportLinks_;
};

}  // namespace vl_test
