#include <gtest/gtest.h>

#include <climits>

#include "engine/page/page.h"
#include "engine/page/page_columns.h"
#include "engine/printer/geometry_limits.h"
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

// Columns are formed and drawn only as many as fit at a layout unit each with their gaps; the
// stored count stays as it was read. A4 on the virtual printer is 722 units wide between its
// print limits (18 to 740).
TEST_F(PageLimits, ColumnsAreBoundedToWhatFitsThePage) {
    struct Case {
        const char *what;
        int32_t count, gap;
        int32_t fit, width;
    };
    const Case cases[] = {
        {"none", 0, 0, 1, 722},
        {"two", 2, 20, 2, 351},
        {"the reader's cap", vl::kMaxGeometry_units, 0, 722, 1},
        {"the reader's cap with the largest gap", vl::kMaxGeometry_units, vl::kMaxGeometry_units, 1, 722},
        {"the reader's cap with the most negative gap", vl::kMaxGeometry_units, -vl::kMaxGeometry_units, 722,
         int32_t((722 + int64_t(721) * vl::kMaxGeometry_units) / 722)},
        {"just fitting", 361, 1, 361, 1},
        {"one too many", 362, 1, 361, 1},
        {"int limits", INT_MAX, INT_MAX, 1, 722},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto page = vl_test::NewA4Page();
        page->ColumnCount = c.count;
        page->ColumnGap_units = c.gap;
        EXPECT_EQ(vl::ColumnsThatFit(*page), c.fit);
        EXPECT_EQ(vl::FittingColumnWidth(*page), c.width);
        EXPECT_EQ(page->ColumnCount, c.count);
    }
}

}  // namespace
