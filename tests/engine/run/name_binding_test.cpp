#include <gtest/gtest.h>

#include <string>

#include "engine/dictionary/data_dictionary.h"
#include "engine/parser/parser.h"
#include "engine/parser/scanners.h"
#include "engine/variables.h"
#include "tests/engine/run/run_fixture.h"

using namespace vl;

// What a name stands for is found once and kept, but every change that gives the name another
// meaning shows at the next look-up: a script variable or a dictionary entry of that name
// appearing or going, an object taking the name, another object being written.
namespace vl_test {
namespace {

class NameBindingTest : public RunFixture {
protected:
    NameBindingTest() {
        LinkReportRun();
        MasterReport = CurrentReport = report_;
        GlobalParser->OnGetValue = [this](const std::string &name, rtl::Variant &value) {
            report_->GetVariableValue(name, value);
        };
        TvlPage &page = AddPage();
        memo_ = &AddMemo(page, "Memo1", 30, 40, 200, 20, "text");
    }

    // The value as text, or the error's message.
    std::string Value(const std::string &name) {
        try {
            rtl::Variant value;
            report_->GetVariableValue(name, value);
            return rtl::VarToStr(value);
        } catch (const EParserError &error) {
            return error.what();
        }
    }

    TvlMemoView *memo_ = nullptr;
};

TEST_F(NameBindingTest, ANameTakesItsNewMeaningAtTheNextLookUp) {
    PageCounter = 2;
    struct Step {
        const char *what;
        std::function<void()> change;
        const char *name;
        const char *before;
        const char *after;
    };
    const Step steps[] = {
        {"a script variable appears", [] { GlobalVariables->SetValue("COPIES", 4); }, "COPIES",
         "Undefined symbol \"COPIES\"", "4"},
        {"the script variable goes",
         [] { GlobalVariables->DeleteAt(GlobalVariables->IndexOfName("COPIES")); }, "COPIES", "4",
         "Undefined symbol \"COPIES\""},
        {"a script variable shadows a position value", [] { GlobalVariables->SetValue("PAGEWIDTH", 12); },
         "PAGEWIDTH", "0", "12"},
        {"the script variables are cleared", [] { GlobalVariables->Clear(); }, "PAGEWIDTH", "12", "0"},
        {"a dictionary variable shadows the page number",
         [this] { report_->Dictionary().VariableList.SetValue("PAGE#", "40 + 2"); }, "PAGE#", "3", "42"},
        {"an object takes the name before the dot", [this] { memo_->Name = "Memo9"; }, "Memo9.Left",
         "Undefined symbol \"MEMO9.LEFT\"", "30"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(Value(step.name), step.before);
        EXPECT_EQ(Value(step.name), step.before);  // the kept meaning
        step.change();
        EXPECT_EQ(Value(step.name), step.after);
        EXPECT_EQ(Value(step.name), step.after);
    }
}

// A plain name may be a property of the object being written; with another object current
// (or none) the same name means something else.
TEST_F(NameBindingTest, APropertyNameFollowsTheObjectBeingWritten) {
    const char *undefined = "Undefined symbol \"LEFT\"";
    CurrentView = memo_;
    EXPECT_EQ(Value("LEFT"), "30");
    CurrentView = nullptr;
    EXPECT_EQ(Value("LEFT"), undefined);
    EXPECT_EQ(Value("LEFT"), undefined);
    CurrentView = memo_;
    EXPECT_EQ(Value("LEFT"), "30");
    CurrentView = nullptr;
}

}  // namespace
}  // namespace vl_test
