#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPrintEngine>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <memory>
#include <set>

#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/printer.h"
#include "engine/printing/print_job.h"
#include "engine/progress/dialog_seams.h"
#include "engine/progress/headless_dialogs.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/printing/qt_printer_system.h"
#include "tools/envelopes/envelope_layout.h"

// Cancel during a print that went out as many jobs: a report of six pages on six papers,
// printed with collated copies, sends one job for each page. The jobs are held on the private
// server ("job-hold-until=indefinite"), so none is printed before Cancel; Cancel must leave
// none of them waiting there.
namespace vl {
namespace {

const auto kCupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The jobs the server has not finished, by number ("VellPDF-12 user ...").
std::set<int> PendingJobs() {
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"),
                 {QStringLiteral("-h"), qEnvironmentVariable("CUPS_SERVER"), QStringLiteral("-W"),
                  QStringLiteral("not-completed"), QStringLiteral("-o")});
    lpstat.waitForFinished(30000);
    std::set<int> jobs;
    const QRegularExpression job(QStringLiteral(R"(^\S+-(\d+)\s)"), QRegularExpression::MultilineOption);
    for (auto match = job.globalMatch(QString::fromUtf8(lpstat.readAllStandardOutput())); match.hasNext();)
        jobs.insert(match.next().captured(1).toInt());
    return jobs;
}

class CancelledPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            GTEST_SKIP() << "CUPS_SERVER is not set; start tools/cups-test-server.sh to run this test";
        StartEngine(&rtl::SystemPrinters());
        started_ = true;
        system_ = dynamic_cast<rtl::QtPrinterSystem *>(&rtl::SystemPrinters());
        if (system_ == nullptr || system_->CurrentQPrinter() == nullptr) GTEST_SKIP() << "no printer";
        Hold(true);
    }
    void TearDown() override {
        if (!started_) return;
        if (system_ != nullptr && system_->CurrentQPrinter() != nullptr) Hold(false);
        // A job this test left behind would wait on the server for good.
        for (const int job : system_ != nullptr ? system_->PrintJobs() : std::vector<int>{})
            rtl::CancelCupsJob(QStringLiteral("VellPDF"), job);
        SetProgressWindowFactory({});
        MasterReport = CurrentReport = nullptr;
        StopEngine();
    }

    // The printer object outlives the test: the hold goes with it.
    void Hold(bool hold) {
        QPrintEngine *engine = system_->CurrentQPrinter()->printEngine();
        QStringList options = engine->property(kCupsOptionsProperty).toStringList();
        const qsizetype at = options.indexOf(QStringLiteral("job-hold-until"));
        if (at >= 0 && at % 2 == 0) options.remove(at, 2);
        if (hold) options << QStringLiteral("job-hold-until") << QStringLiteral("indefinite");
        engine->setProperty(kCupsOptionsProperty, options);
    }

    rtl::QtPrinterSystem *system_ = nullptr;
    bool started_ = false;
};

TEST_F(CancelledPrintTest, CancelLeavesNoneOfThePrintsJobsPending) {
    TvlHeadlessProgressWindow *window = nullptr;
    SetProgressWindowFactory([&window] {
        auto made = std::make_unique<TvlHeadlessProgressWindow>();
        made->CancelOnEvent = 20;
        window = made.get();
        return made;
    });
    // Six pages, each on the paper of one of the six envelopes.
    TvlReport report;
    for (const vl_envelopes::EnvelopeSize &size : vl_envelopes::kEnvelopeSizes) {
        auto page = std::make_unique<TvlPage>(kCustomPaperSize, size.LongSide_mm * 10, size.ShortSide_mm * 10,
                                              kDefaultBin, kLandscape);
        auto text = std::make_unique<TvlMemoView>();
        text->SetBounds(20, 20, 200, 30);
        text->Memo.Add(size.Code);
        page->Add(std::move(text));
        report.Pages().Add(std::move(page));
    }
    report.ShowProgress = false;
    ASSERT_TRUE(report.PrepareReport());
    ASSERT_EQ(report.EMFPages().Count(), 6);
    report.ShowProgress = true;
    report.Title = QStringLiteral("SixPapers%1").arg(QCoreApplication::applicationPid()).toStdString();

    EXPECT_FALSE(PrintPreparedPages(report, {"", 20000, true, ppAllPages}));
    ASSERT_NE(window, nullptr);
    const std::vector<int> sent = system_->PrintJobs();
    ASSERT_GE(sent.size(), 6u) << "one job for each change of paper";
    const std::set<int> pending = PendingJobs();
    for (const int job : sent) EXPECT_EQ(pending.count(job), 0u) << "job " << job << " is still pending";
}

}  // namespace
}  // namespace vl
