#include "tests/engine/prepare/prepare_fixture.h"

using namespace vl;

namespace vl_test {
namespace {

using Pages = std::vector<std::string>;

class PageFormingTest : public PrepareFixture {
protected:
    // A page header and footer of 40 and a master data band of 300 over `records` counted
    // records: three rows fit on the first page, three below the header on the others.
    void HeaderFooterTemplate(uint16_t headerFlags, uint16_t footerFlags, int records) {
        TvlPage &page = AddPage();
        AddBand(page, btPageHeader, "PageHeader1", 0, 40, headerFlags);
        AddMemo(page, "Hdr", 20, 5, 300, 20, "Header [PAGE#]");
        AddBand(page, btMasterData, "MasterData1", 100, 300, 0, std::to_string(records));
        AddMemo(page, "Row", 20, 110, 300, 20, "Row [LINE#]");
        AddBand(page, btPageFooter, "PageFooter1", 900, 40, footerFlags);
        AddMemo(page, "Ftr", 20, 905, 300, 20, "Footer [PAGE#]");
    }
};

TEST_F(PageFormingTest, PageHeaderAndFooterSkipTheFirstAndLastPageUnlessAsked) {
    HeaderFooterTemplate(0, 0, 7);
    Run();
    EXPECT_EQ(PageTexts(),
              (Pages{"Row 1@30, Row 2@330, Row 3@630",
                     "Header 2@25, Row 4@70, Row 5@370, Row 6@670, Footer 2@1016", "Header 3@25, Row 7@70"}));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PageFormingTest, PageHeaderAndFooterOnFirstAndLastPage) {
    HeaderFooterTemplate(bfOnFirstPage, bfOnFirstPage | bfOnLastPage, 7);
    Run();
    EXPECT_EQ(PageTexts(), (Pages{"Header 1@25, Row 1@70, Row 2@370, Row 3@670, Footer 1@1016",
                                  "Header 2@25, Row 4@70, Row 5@370, Row 6@670, Footer 2@1016",
                                  "Header 3@25, Row 7@70, Footer 3@1016"}));
}

}  // namespace
}  // namespace vl_test
