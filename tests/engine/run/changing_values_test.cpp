#include <gtest/gtest.h>

#include "engine/variables.h"
#include "tests/engine/run/run_fixture.h"

using namespace vl;

// A text's expressions are worked out once a run, but every record reads the values anew: a
// variable a script changes between records, and a name that a script turns into a variable
// half-way through the run, print what they hold at that record.
namespace vl_test {
namespace {

using Pages = std::vector<std::string>;

class ChangingValuesTest : public RunFixture {
protected:
    TvlMemoView &Rows(int records, const std::string &text) {
        TvlPage &page = AddPage();
        AddBand(page, btMasterData, "MasterData1", 100, 20, std::to_string(records));
        return AddMemo(page, "Row", 20, 100, 400, 20, text);
    }
};

TEST_F(ChangingValuesTest, AVariableAScriptChangesIsReadAtEveryRecord) {
    Rows(4, "[Count * 10] [Count]").ScriptLines.SetText("Inc(Count)");
    GlobalVariables->SetValue("COUNT", 0);
    report_->ShowProgress = false;
    EXPECT_TRUE(report_->PrepareReport());
    EXPECT_EQ(PageTexts(), (Pages{"10 1, 20 2, 30 3, 40 4"}));
    EXPECT_TRUE(box.shown.empty());
}

// clRed names a colour constant until the script assigns it, which makes a variable of that
// name; variables come before constants from then on.
TEST_F(ChangingValuesTest, ANameAScriptMakesAVariableLaterInTheRunTakesItsValue) {
    Rows(3, "[clRed + 1]").ScriptLines.SetText("if [LINE#] > 1 then clRed := [LINE#]");
    report_->ShowProgress = false;
    EXPECT_TRUE(report_->PrepareReport());
    EXPECT_EQ(PageTexts(), (Pages{"256, 3, 4"}));
    EXPECT_TRUE(box.shown.empty()) << (box.shown.empty() ? "" : box.shown[0].text);
}

// FINALPASS is a value of the run until the script assigns it, which makes a script variable
// of that name; script variables come before the run's values from then on.
TEST_F(ChangingValuesTest, AScriptVariableTakesOverAValueOfTheRunHalfWay) {
    Rows(3, "[FinalPass]").ScriptLines.SetText("if [LINE#] > 1 then FinalPass := [LINE#] * 10");
    report_->ShowProgress = false;
    EXPECT_TRUE(report_->PrepareReport());
    EXPECT_EQ(PageTexts(), (Pages{"True, 20, 30"}));
    EXPECT_TRUE(box.shown.empty()) << (box.shown.empty() ? "" : box.shown[0].text);
}

}  // namespace
}  // namespace vl_test
