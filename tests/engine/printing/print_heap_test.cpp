#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <vector>

#include "engine/printer/global_printer.h"
#include "engine/printing/print_job.h"
#include "tests/engine/run/run_fixture.h"
#include "tests/engine/support/pdf_printer_system.h"
#include "tests/engine/support/sample_reports.h"

#if defined(__linux__)
#include <sys/resource.h>
#endif

// A print job writes every page through the PDF writer's fresh page buffers. The heap the
// first pages grew into must serve the pages after them. A heap that hands the buffers back
// to the system at the end of a page (brk down) and takes them again for the next one (brk
// up) gets fresh, unmapped memory each time, and the process faults it in again: a page
// fault or more on every page, two system calls and the zeroing of what it touches, most of
// a small page's printing time. The system's count of minor page faults tells it.
namespace vl_test {
namespace {

class PrintHeapTest : public RunFixture {
protected:
    PrintHeapTest() : pdf_(QDir(dir_.path()).filePath("job.pdf").toStdString()) {
        vl::StartPrinterLayer(&pdf_);
    }
    ~PrintHeapTest() override { vl::StopPrinterLayer(); }

    QTemporaryDir dir_;
    PdfPrinterSystem pdf_;
};

TEST_F(PrintHeapTest, PrintedPagesKeepTheHeapTheyGrewInto) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator keeps freed memory in quarantine instead of handing it out
    // again, so every page takes fresh memory whatever the program's heap would do.
    GTEST_SKIP() << "the address sanitizer's allocator never reuses memory at once";
#elif defined(__linux__)
    // About 55 records a page: 24 pages.
    vl_samples::FillListReport(*report_, 1300);
    report_->ShowProgress = false;
    ASSERT_TRUE(report_->PrepareReport());
    // The printing thread's minor page faults after each printed page.
    std::vector<long> faults;
    report_->OnProgress = [&faults](int) {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        faults.push_back(usage.ru_minflt);
    };
    const bool printed = vl::PrintPreparedPages(*report_, {});
    report_->OnProgress = nullptr;
    ASSERT_TRUE(printed);
    ASSERT_GE(faults.size(), 20u);
    // The first pages may still grow the heap; after them a page faults in new memory now and
    // then at most (the spool file's own buffer grows, and a busy machine's kernel moves a few
    // pages: up to a third of the pages fault a little there), never page after page as a heap
    // that is trimmed every page does.
    constexpr std::size_t kSettlingPages = 3;
    std::size_t faulting = 0;
    for (std::size_t i = kSettlingPages + 1; i < faults.size(); ++i) faulting += faults[i] > faults[i - 1];
    EXPECT_LE(faulting, (faults.size() - kSettlingPages) / 2)
        << faulting << " of " << faults.size() - kSettlingPages << " pages faulted in new memory";
#else
    GTEST_SKIP() << "page faults are counted on Linux";
#endif
}

}  // namespace
}  // namespace vl_test
