#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/run/run_fixture.h"
#include "tests/support/user_locale.h"

using namespace vl;

namespace vl_test {
namespace {

class MemoNumbersLocaleTest : public RunFixture {};

// The decimals written in a text object's expressions are read the same in every locale; the
// results are printed with the locale's own separator.
TEST_F(MemoNumbersLocaleTest, DecimalsInExpressionsPrintRightUnderEveryLocale) {
    struct Case {
        const char *locale;
        const char *printed;
    } cases[] = {
        {"de_DE.UTF-8", "A 3 B 2,5 C 0,75 D 3 E 1.234,50"},
        {"C.UTF-8", "A 3 B 2.5 C 0.75 D 3 E 1,234.50"},
    };
    TvlPage &page = AddPage();
    AddBand(page, btReportTitle, "ReportTitle1", 30, 40);
    AddMemo(page, "Sums", 20, 40, 500, 20,
            "A [1.5 * 2] B [10 / 4] C [0.5 + 0.25] D [1,5 * 2] E [FORMATFLOAT('#,##0.00', 1234.5)]");
    for (const Case &c : cases) {
        const UserLocaleScope scope(c.locale);
        ASSERT_TRUE(report_->PrepareReport()) << c.locale;
        EXPECT_EQ(PageTexts(), std::vector<std::string>{c.printed}) << c.locale;
        EXPECT_TRUE(box.shown.empty()) << c.locale;
    }
}

}  // namespace
}  // namespace vl_test
