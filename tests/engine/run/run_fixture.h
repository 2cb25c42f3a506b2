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
#include "tests/engine/report/report_test_support.h"
#include "tests/engine/support/engine_fixture.h"

// A report prepared by its own run: the engine fixture's report (A4, margins 20 on every
// side), a message box that records what it shows and a headless progress window that
// a test can script to press Cancel.
namespace vl_test {

class RunFixture : public EngineFixture {
protected:
    RunFixture() {
        previousBox_ = vl::SetMessageBox(&box);
        vl::SetProgressWindowFactory([this] {
            auto window = std::make_unique<vl::TvlHeadlessProgressWindow>();
            window->CancelOnEvent = cancelOnEvent_;
            progressWindow_ = window.get();
            return window;
        });
        CreateReport();
        report_->SetName("Envelopes");
    }

    ~RunFixture() override {
        vl::SetMessageBox(previousBox_);
        vl::SetProgressWindowFactory({});
    }

    static vl::TvlBandView &AddBand(vl::TvlPage &page, int type, const std::string &name, int y, int height,
                                    const std::string &dataSource = "") {
        return EngineFixture::AddBand(page, type, name, y, height, 0, dataSource);
    }

    // Per prepared page: the texts of its objects (lines joined by "|"), joined by ", ".
    std::vector<std::string> PageTexts() const {
        std::vector<std::string> texts(static_cast<std::size_t>(report_->EMFPages().Count()));
        ForEachPreparedObject([&](int page, const vl::TvlView &, const std::string &text) {
            std::string &line = texts[static_cast<std::size_t>(page)];
            line += (line.empty() ? "" : ", ") + text;
        });
        return texts;
    }

    // The texts of the error messages shown, in their order.
    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> texts;
        for (const ShownMessage &message : box.shown)
            if (message.caption == "Error") texts.push_back(message.text);
        return texts;
    }
    int ErrorBoxes() const { return static_cast<int>(ErrorTexts().size()); }

    // The headless progress window presses Cancel during its n-th event (0: never).
    void CancelProgressOnEvent(int n) { cancelOnEvent_ = n; }

    RecordingMessageBox box;
    vl::TvlHeadlessProgressWindow *progressWindow_ = nullptr;  // owned by the progress form

private:
    vl::TvlMessageBox *previousBox_ = nullptr;
    int cancelOnEvent_ = 0;
};

}  // namespace vl_test
