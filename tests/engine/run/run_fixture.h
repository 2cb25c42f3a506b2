#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine_startup.h"
#include "engine/functions/function_hosts.h"
#include "engine/functions/standard_libraries.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/memo/text_wrap.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/page/page_links.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/progress/dialog_seams.h"
#include "engine/progress/headless_dialogs.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/report/report_values.h"
#include "engine/view/view_links.h"
#include "platform/printing/fake_printer_system.h"
#include "tests/engine/report/report_test_support.h"

// A report prepared by its own run: the engine over the virtual printer (A4, margins 20 on
// every side), a message box that records what it shows and a headless progress window that
// a test can script to press Cancel.
namespace vl_test {

class RunFixture : public ::testing::Test {
protected:
    static constexpr int kMargin = 20;

    RunFixture()
        : viewLinks_(vl::ViewLinks),
          pageLinks_(vl::PageLinks),
          memoLinks_(vl::MemoLinks),
          bandLinks_(vl::BandObjectLinks),
          reportLinks_(vl::ReportLinks) {
        vl::StartEngine(&printers_);
        vl::RegisterStandardLibraries();
        previousBox_ = vl::SetMessageBox(&box);
        vl::SetProgressWindowFactory([this] {
            auto window = std::make_unique<vl::TvlHeadlessProgressWindow>();
            window->CancelOnEvent = cancelOnEvent_;
            progressWindow_ = window.get();
            return window;
        });
        report_ = new vl::TvlReport(&home_);
        report_->SetName("Envelopes");
        report_->Pages().Clear();
    }

    ~RunFixture() override {
        vl::SetMessageBox(previousBox_);
        vl::SetProgressWindowFactory({});
        vl::SetFunctionReport(nullptr);
        vl::ViewLinks = viewLinks_;
        vl::PageLinks = pageLinks_;
        vl::MemoLinks = memoLinks_;
        vl::BandObjectLinks = bandLinks_;
        vl::ReportLinks = reportLinks_;
        vl::MasterReport = vl::CurrentReport = nullptr;
        vl::CurrentPage = nullptr;
        vl::CurrentBand = nullptr;
        vl::CurrentView = nullptr;
        vl::DocumentMode = vl::dmDesigning;
        vl::PageCounter = 0;
        vl::TotalPages = 0;
        vl::ErrorFlag = false;
        vl::ErrorMessage.clear();
        vl::UnregisterStandardLibraries();
        vl::StopEngine();
    }

    vl::TvlPage &AddPage() {
        vl::TvlPage &page = *report_->Pages().Add();
        page.LeftMargin_units = page.TopMargin_units = kMargin;
        page.RightMargin_units = page.BottomMargin_units = kMargin;
        page.Name = "Page" + std::to_string(report_->Pages().Count());
        return page;
    }

    static vl::TvlBandView &AddBand(vl::TvlPage &page, int type, const std::string &name, int y, int height,
                                    const std::string &dataSource = "") {
        auto band = std::make_unique<vl::TvlBandView>();
        band->SetBandType(type);
        band->Name = name;
        band->SetBounds(0, y, 700, height);
        band->Flags = 0;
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

    // Per prepared page: the texts of its objects (lines joined by "|"), joined by ", ".
    std::vector<std::string> PageTexts() const {
        std::vector<std::string> texts;
        vl::TvlEMFPages &pages = report_->EMFPages();
        for (int i = 0; i < pages.Count(); ++i) {
            std::string page;
            rtl::TMemoryStream &stream = pages.PageRec(i).Objects;
            stream.SetPosition(0);
            const std::string error = vl::ReadPreparedObjects(stream, [&](std::unique_ptr<vl::TvlView> view) {
                std::string text;
                for (int line = 0; line < view->Memo.Count(); ++line) {
                    std::string part = view->Memo[line];
                    if (!part.empty() && part.back() == vl::kParagraphMark) part.pop_back();
                    text += (line > 0 ? "|" : "") + part;
                }
                page += (page.empty() ? "" : ", ") + text;
            });
            EXPECT_EQ(error, "") << "page " << i + 1;
            texts.push_back(page);
        }
        return texts;
    }

    // The headless progress window presses Cancel during its n-th event (0: never).
    void CancelProgressOnEvent(int n) { cancelOnEvent_ = n; }

    rtl::TComponent home_;
    vl::TvlReport *report_ = nullptr;  // owned by home_
    RecordingMessageBox box;
    vl::TvlHeadlessProgressWindow *progressWindow_ = nullptr;  // owned by the progress form

private:
    rtl::FakePrinterSystem printers_;
    vl::TvlViewLinks viewLinks_;
    vl::TvlPageLinks pageLinks_;
    vl::TvlMemoLinks memoLinks_;
    vl::TvlBandObjectLinks bandLinks_;
    vl::TvlReportLinks reportLinks_;
    vl::TvlMessageBox *previousBox_ = nullptr;
    int cancelOnEvent_ = 0;
};

}  // namespace vl_test
