/*
 * Drives PrintPreparedPages against a fake printer system of two office printers. Each test checks
 * which pages print, using the page numbers that OnProgress records and the job calls in the
 * printer's log. It also checks how copies are made, when jobs begin, end or abort, and how errors
 * and cancels leave the printer. The fixture starts the printer layer before each test, then stops
 * it and clears the global report pointers afterwards.
 */
#include "engine/printing/print_job.h"

#include "engine/progress/progress_form.h"

#include <gtest/gtest.h>

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/global_printer.h"
#include "engine/report/report.h"
#include "platform/exceptions.h"
#include "platform/printing/fake_printer_system.h"

namespace vl {
namespace {

// A 300 dpi printer with A4 (code 9), Letter (1) and Envelope DL (27) papers; AddPages chooses
// among these codes.
rtl::FakePrinter OfficeLaser(const std::string &name) {
    rtl::FakePrinter printer;
    printer.name = name;
    printer.papers = {{9, "A4", 2100, 2970}, {1, "Letter", 2159, 2794}, {27, "Envelope DL", 1100, 2200}};
    printer.bins = {{1, "Upper tray"}};
    printer.dpi = 300;
    printer.marginX_px = printer.marginY_px = 50;
    return printer;
}

// A report of prepared pages on a fake office printer. The pages print directly (the report
// has an OnProgress handler), and the handler keeps the number of every page printed.
class PrintJobTest : public ::testing::Test {
protected:
    PrintJobTest() : system_({OfficeLaser("Laser"), OfficeLaser("Second")}) {
        StartPrinterLayer(&system_);
        // Appends in print order, so repeated copies show up as repeated page numbers.
        report_.OnProgress = [this](int pageNo) { printed_.push_back(pageNo); };
    }
    ~PrintJobTest() override {
        StopPrinterLayer();
        // Resets the global report pointers, which may still point at report_ once it is
        // destroyed.
        MasterReport = CurrentReport = nullptr;
    }

    // Appends count identical page records, all with the same paper code and orientation, after
    // the existing prepared pages.
    void AddPages(int count, int orientation = kPortrait, int paper = 9) {
        TvlPage page(paper, 0, 0, kDefaultBin, orientation);
        for (int i = 0; i < count; ++i) report_.EMFPages().Insert(report_.EMFPages().Count(), page);
    }

    // The job calls of the printer log: BeginDoc, NewPage, EndDoc, Abort.
    std::vector<std::string> JobLog() const {
        std::vector<std::string> calls;
        for (const std::string &line : system_.log)
            if (line.rfind("SetDeviceMode", 0) != 0 && line.rfind("SetPrinterIndex", 0) != 0)
                calls.push_back(line);
        return calls;
    }

    rtl::FakePrinterSystem system_;
    TvlReport report_;
    std::vector<int> printed_;
};

using Log = std::vector<std::string>;

TEST_F(PrintJobTest, CollatedCopiesGoThroughThePagesOncePerCopyInOneJob) {
    AddPages(3);
    EXPECT_TRUE(PrintPreparedPages(report_, {"", 3, true, ppAllPages}));
    // Collated copies repeat the whole page run per copy: 3 pages times 3 copies give nine printed
    // pages in one job.
    EXPECT_EQ(printed_, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
    const Log log = JobLog();
    ASSERT_EQ(log.size(), 10u);  // BeginDoc, eight NewPage, EndDoc
    EXPECT_EQ(log.front(), "BeginDoc Untitled");
    EXPECT_EQ(log.back(), "EndDoc");
    // The engine makes the collated copies itself, so the device is left asking for one copy.
    EXPECT_EQ(system_.Printer(0).mode.copies, 1);
}

TEST_F(PrintJobTest, UncollatedCopiesAreMadeByThePrinter) {
    AddPages(3);
    report_.Title = "Envelopes";
    // Without collation each page prints once and the device mode carries copies = 3; three pages
    // give two NewPage calls.
    EXPECT_TRUE(PrintPreparedPages(report_, {"", 3, false, ppAllPages}));
    EXPECT_EQ(printed_, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(JobLog(), (Log{"BeginDoc Envelopes", "NewPage", "NewPage", "EndDoc"}));
    EXPECT_EQ(system_.Printer(0).mode.copies, 3);
}

TEST_F(PrintJobTest, PageListsAndParityChooseThePages) {
    struct Case {
        const char *list;
        int parity;
        std::vector<int> pages;
    };
    // Parity filters the listed pages: "1-4" with even pages gives 2,4, and "7,1" prints in page
    // order 1,7. A parity value of 3 selects no page.
    const Case cases[] = {
        {"3-", ppAllPages, {3, 4, 5, 6, 7}},
        {" 1 , 2 ", ppAllPages, {1, 2}},
        {"1-4", ppEvenPages, {2, 4}},
        {"", ppOddPages, {1, 3, 5, 7}},
        {"7,1", ppAllPages, {1, 7}},
        {"1-999999999", ppEvenPages, {2, 4, 6}},
        {"", 3, {}},
        {"5-3", ppAllPages, {}},
    };
    AddPages(7);
    for (const Case &c : cases) {
        printed_.clear();
        system_.log.clear();
        const bool done = PrintPreparedPages(report_, {c.list, 1, true, c.parity});
        EXPECT_EQ(printed_, c.pages) << c.list;
        // The call reports success only when at least one page was printed.
        EXPECT_EQ(done, !c.pages.empty()) << c.list;
        // Nothing chosen, no job: an empty job would feed a blank sheet on some printers.
        if (c.pages.empty()) {
            EXPECT_TRUE(JobLog().empty()) << c.list;
        }
    }
}

TEST_F(PrintJobTest, AListThatIsNotUnderstoodPrintsNothing) {
    AddPages(3);
    // The list is parsed before any job begins, so the conversion error leaves the printer log
    // empty.
    EXPECT_THROW(PrintPreparedPages(report_, {"$A", 1, true, ppAllPages}), rtl::EConvertError);
    EXPECT_TRUE(printed_.empty());
    EXPECT_TRUE(JobLog().empty());
}

TEST_F(PrintJobTest, AChangeOfPaperStartsANewJob) {
    AddPages(1, kPortrait);
    AddPages(1, kLandscape);
    AddPages(1, kPortrait);
    // Orientation changes between pages 1, 2 and 3, and page 4 uses Envelope DL. Each change ends
    // one job and begins another, giving four single-page jobs.
    AddPages(1, kPortrait, 27);
    EXPECT_TRUE(PrintPreparedPages(report_, {"", 2, false, ppAllPages}));
    EXPECT_EQ(printed_, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(JobLog(), (Log{"BeginDoc Untitled", "EndDoc", "BeginDoc Untitled", "EndDoc",
                             "BeginDoc Untitled", "EndDoc", "BeginDoc Untitled", "EndDoc"}));
    // Every job keeps the copies asked for, also after the paper was set again.
    EXPECT_EQ(system_.Printer(0).mode.copies, 2);
    // The last page's envelope paper is what the device is left set to.
    EXPECT_EQ(system_.Printer(0).mode.paperCode, 27);
    // Each page took the paper it was printed on.
    EXPECT_GT(report_.EMFPages().PageRec(1).Info.devicePaperWidth_px,
              report_.EMFPages().PageRec(1).Info.devicePaperHeight_px);
}

TEST_F(PrintJobTest, CancelAbortsTheJobAfterThePageBeingPrinted) {
    AddPages(4);
    report_.OnProgress = [this](int pageNo) {
        printed_.push_back(pageNo);
        // A stop requested while page 2 is reported aborts the job after that page instead of
        // ending it with EndDoc.
        if (pageNo == 2) report_.StopRequested = true;
    };
    EXPECT_FALSE(PrintPreparedPages(report_, {"", 1, true, ppAllPages}));
    EXPECT_EQ(printed_, (std::vector<int>{1, 2}));
    EXPECT_EQ(JobLog(), (Log{"BeginDoc Untitled", "NewPage", "Abort"}));
    EXPECT_FALSE(system_.Printing());
}

TEST_F(PrintJobTest, AnErrorWhilePrintingEndsTheJobCleanly) {
    AddPages(3);
    report_.OnProgress = [this](int pageNo) {
        printed_.push_back(pageNo);
        // A throw from the handler on page 2 aborts the job and propagates; Printing() false means
        // the printer is out of the job.
        if (pageNo == 2) throw rtl::EPrinter("Out of paper");
    };
    EXPECT_THROW(PrintPreparedPages(report_, {"", 1, true, ppAllPages}), rtl::EPrinter);
    EXPECT_EQ(JobLog(), (Log{"BeginDoc Untitled", "NewPage", "Abort"}));
    EXPECT_FALSE(system_.Printing());
    // The next job starts as if nothing happened.
    report_.OnProgress = [this](int pageNo) { printed_.push_back(pageNo); };
    // Printing page 3 alone shows that the failed job left nothing blocking the next one.
    EXPECT_TRUE(PrintPreparedPages(report_, {"3", 1, true, ppAllPages}));
}

TEST_F(PrintJobTest, NoPagesOrTheVirtualPrinterSendNothing) {
    // With no prepared pages the call returns false without opening a job.
    EXPECT_FALSE(PrintPreparedPages(report_, {"", 1, true, ppAllPages}));
    EXPECT_TRUE(JobLog().empty());

    AddPages(2);
    // The virtual printer is refused with an EPrinter before any job call reaches the system.
    GlobalPrinter->SelectPrinter(GlobalPrinter->VirtualPrinterIndex());
    try {
        PrintPreparedPages(report_, {"", 1, true, ppAllPages});
        ADD_FAILURE() << "the virtual printer printed";
    } catch (const rtl::EPrinter &error) {
        EXPECT_STREQ(error.what(), "Printer selected is not valid");
    }
    EXPECT_TRUE(JobLog().empty());
}

TEST_F(PrintJobTest, TheReportsPrintPreparedPrintsThroughTheJob) {
    AddPages(3);
    // PrintPrepared prints through the job and keeps the page list in PrintPageList.
    report_.PrintPrepared("2-", 1, true, ppAllPages);
    EXPECT_EQ(printed_, (std::vector<int>{2, 3}));
    EXPECT_EQ(report_.PrintPageList, "2-");
}

TEST_F(PrintJobTest, ThePrinterChosenOnThePlatformIsUsed) {
    AddPages(1);
    // The printer chosen on GlobalPrinter is the index the job selects on the fake system.
    GlobalPrinter->SelectPrinter(1);
    EXPECT_TRUE(PrintPreparedPages(report_, {"", 1, true, ppAllPages}));
    EXPECT_EQ(system_.PrinterIndex(), 1);
    EXPECT_EQ(GlobalPrinter->Device(), "Second");
}

TEST_F(PrintJobTest, InTheProgressWindowAnErrorClosesItAndTheJob) {
    TvlProgressForm progress;
    TvlProgressForm *previous = ProgressForm;
    // The global ProgressForm is swapped for a local one and OnProgress is cleared, so the job
    // reports through the window.
    ProgressForm = &progress;
    AddPages(2);
    report_.OnProgress = nullptr;
    report_.Title = "Letters";
    EXPECT_TRUE(PrintPreparedPages(report_, {"", 1, true, ppAllPages}));
    EXPECT_EQ(progress.Caption(), "Preparing report - Letters");
    // The label shows the last page printed, with two spaces before the number.
    EXPECT_EQ(progress.Label1(), "Printing page:  2");
    EXPECT_EQ(JobLog(), (Log{"BeginDoc Letters", "NewPage", "EndDoc"}));

    system_.log.clear();
    // OnPrintReport throws before BeginDoc, so the log stays empty, yet the progress window is
    // closed.
    report_.OnPrintReport = [] { throw rtl::EPrinter("The spooler is not running"); };
    EXPECT_THROW(PrintPreparedPages(report_, {"", 1, true, ppAllPages}), rtl::EPrinter);
    EXPECT_FALSE(progress.Running());
    EXPECT_FALSE(system_.Printing());
    EXPECT_TRUE(JobLog().empty());
    ProgressForm = previous;
}

}  // namespace
}  // namespace vl
