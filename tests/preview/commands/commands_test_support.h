#pragma once

#include <QDir>
#include <QLayout>
#include <QTemporaryDir>

#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/report/message_box.h"
#include "engine/report/report.h"
#include "engine/stream_helpers.h"
#include "preview/window/preview_dialogs.h"
#include "tests/engine/support/prepared_objects.h"
#include "tests/preview/window/window_test_support.h"

// A report whose prepared pages carry text objects, a preview window that takes them, and
// the seams the commands ask through: the message box records what it is asked and answers
// as told, the dialogs answer as the test says. Everything is put back after each test.
namespace vl_test {

class RecordingMessageBox : public vl::TvlMessageBox {
public:
    int Show(const std::string &text, const std::string &caption, uint32_t) override {
        shown.push_back(caption + ": " + text);
        return answer;
    }
    std::vector<std::string> shown;
    int answer = vl::idYes;
};

class CommandsTest : public WindowTest {
protected:
    CommandsTest() : previousExchange_(vl::ExchangeReportPages) {
        previousBox_ = vl::SetMessageBox(&box_);
        vl::ExchangeReportPages = [](vl::TvlReport &report, std::unique_ptr<vl::TvlEMFPages> pages) {
            return report.ExchangeEMFPages(std::move(pages));
        };
        report_.ShowProgress = false;
        EXPECT_TRUE(dir_.isValid());
    }
    ~CommandsTest() override {
        form_.reset();
        vl::MasterReport = vl::CurrentReport = nullptr;
        vl::ExchangeReportPages = previousExchange_;
        vl::SetMessageBox(previousBox_);
        vl::PreviewDialogs() = vl::StandardPreviewDialogs();
    }

    // Appends a page to the report with one text object per line, one under the other.
    void AddPage(const std::vector<std::string> &lines) {
        vl::TvlPage templatePage(9, 0, 0, vl::kDefaultBin, vl::kPortrait);
        vl::TvlEMFPages &pages = report_.EMFPages();
        pages.Insert(pages.Count(), templatePage);
        vl::PreparedPageRec &page = pages.PageRec(pages.Count() - 1);
        page.UseMargins = true;
        int top = 40;
        for (const std::string &line : lines) {
            AddObject(page, "Memo" + std::to_string(top), 40, top, 300, 30, line);
            top += 60;
        }
    }

    static void AddObject(vl::PreparedPageRec &page, const std::string &name, int left, int top, int width,
                          int height, const std::string &text, const std::string &tag = {}) {
        AppendPreparedText(page, name, left, top, width, height, text, tag);
    }

    // The preview window with the report's pages, laid out at a size and shown to no screen.
    vl::TvlPreviewForm &OpenWindow(int width = 900, int height = 700) {
        form_ = std::make_unique<vl::TvlPreviewForm>();
        form_->TakePages(report_);
        form_->setAttribute(Qt::WA_DontShowOnScreen);
        form_->show();
        form_->resize(width, height);
        form_->layout()->activate();
        form_->ApplyReportSettings();
        form_->ResetView(true);
        return *form_;
    }

    std::string TempPath(const char *name) const {
        return dir_.filePath(QString::fromLatin1(name)).toStdString();
    }

    vl::TvlReport report_;
    RecordingMessageBox box_;
    std::unique_ptr<vl::TvlPreviewForm> form_;
    QTemporaryDir dir_;

private:
    vl::ExchangePreparedPages previousExchange_;
    vl::TvlMessageBox *previousBox_ = nullptr;
};

}  // namespace vl_test
