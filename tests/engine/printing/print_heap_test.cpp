#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ on glibc systems
#include <vector>

#include "engine/printer/global_printer.h"
#include "engine/printing/print_job.h"
#include "tests/engine/run/run_fixture.h"
#include "tests/engine/support/pdf_printer_system.h"
#include "tests/engine/support/sample_reports.h"

#if defined(__GLIBC__) && defined(__linux__)
#include <unistd.h>
#endif

// A print job writes every page through the PDF writer's fresh page buffers. The heap the
// first pages grew into must serve the pages after them: a heap that gives the buffers back to
// the system after each page and takes them again for the next one costs two system calls and
// tens of megabytes of page faults a page, most of a small page's printing time.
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
#if defined(__GLIBC__) && defined(__linux__)
    // About 55 records a page: 24 pages.
    vl_samples::FillListReport(*report_, 1300);
    report_->ShowProgress = false;
    ASSERT_TRUE(report_->PrepareReport());
    // Where the heap ended after each printed page.
    std::vector<uintptr_t> heapEnds;
    report_->OnProgress = [&heapEnds](int) { heapEnds.push_back(reinterpret_cast<uintptr_t>(sbrk(0))); };
    const bool printed = vl::PrintPreparedPages(*report_, {});
    report_->OnProgress = nullptr;
    ASSERT_TRUE(printed);
    ASSERT_GE(heapEnds.size(), 20u);
    // The first pages may still grow the heap; after them it stays where it is, give or take
    // a page now and then.
    constexpr std::size_t kSettlingPages = 3;
    std::size_t moves = 0;
    for (std::size_t i = kSettlingPages + 1; i < heapEnds.size(); ++i)
        moves += heapEnds[i] != heapEnds[i - 1];
    EXPECT_LE(moves, (heapEnds.size() - kSettlingPages) / 4)
        << "the heap grew or shrank after " << moves << " of " << heapEnds.size() - kSettlingPages
        << " pages";
#else
    GTEST_SKIP() << "the heap's end is told only by glibc on Linux";
#endif
}

}  // namespace
}  // namespace vl_test
