#include <gtest/gtest.h>

#include <climits>

#include "engine/page/page.h"
#include "tests/engine/objects/objects_test_support.h"
#include "tests/engine/page/page_test_support.h"

// Margins out of all reason, as damaged files give them: the print limits stay within a
// billion units, so the width between two limits still fits an int.
namespace {

class PageLimits : public ::testing::Test, protected vl_test::VirtualPrinterFixture {};

TEST_F(PageLimits, ExtremeMarginsGiveLimitsInRange) {
    constexpr int kFarUnits = 1'000'000'000;
    for (const int margin : {INT_MAX, INT_MIN, INT_MIN + 30, -2000000000}) {
        auto page = vl_test::NewA4Page();
        page->UseMargins = true;
        page->LeftMargin_units = margin;
        page->TopMargin_units = margin;
        page->RightMargin_units = margin;
        page->BottomMargin_units = margin;
        for (const int limit :
             {page->PrintLeft(), page->PrintTop(), page->PrintRight(), page->PrintBottom()}) {
            EXPECT_LE(limit, kFarUnits) << margin;
            EXPECT_GE(limit, -kFarUnits) << margin;
        }
        // A negative margin pushes the right limit beyond the sheet, never round to the left.
        if (margin < 0) {
            EXPECT_GT(page->PrintRight(), 758) << margin;
        }
    }
}

}  // namespace
