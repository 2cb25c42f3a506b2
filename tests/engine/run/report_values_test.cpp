/*
 * Tests how a report answers names and calls while it runs: system values, global variables,
 * expressions, object properties and a host event for names, and libraries, built-in procedures
 * and a host event for functions. The fixture points the global parser's callbacks at the report,
 * so whatever the parser meets inside an expression comes back through GetVariableValue and
 * CallFunction as it would during a run. Value and Call turn each result into text for comparison.
 * Later tests build their own pages and run PrepareReport to check script procedures, CalcWidth,
 * deep ShowBand recursion and cancelling from the progress window.
 */
#include <gtest/gtest.h>

#include "engine/dictionary/data_dictionary.h"
#include "engine/memo/memo_flags.h"
#include "engine/parser/parser.h"
#include "engine/parser/scanners.h"
#include "engine/prepare/run_state.h"
#include "engine/variables.h"
#include "platform/exceptions.h"
#include "platform/rtl_datetime.h"
#include "tests/engine/run/run_fixture.h"

using namespace vl;

namespace vl_test {
namespace {

// The report answers the global parser as it does during a run, outside any page.
class ReportValuesTest : public RunFixture {
protected:
    // MasterReport and CurrentReport must both be this report, and the parser callbacks must lead
    // to it, before any value is asked for; otherwise names met inside expressions such as "1 + 2"
    // or "Memo1.Left" would not reach the report at all.
    ReportValuesTest() {
        LinkReportRun();
        MasterReport = CurrentReport = report_;
        GlobalParser->OnGetValue = [this](const std::string &name, rtl::Variant &value) {
            report_->GetVariableValue(name, value);
        };
        GlobalParser->FunctionCallback = [this](const std::string &name, const rtl::Variant &p1,
                                                const rtl::Variant &p2, const rtl::Variant &p3,
                                                rtl::Variant &value) {
            report_->CallFunction(name, p1, p2, p3, value);
        };
        TvlPage &page = AddPage();
        // Memo1's left of 30 is what the "Memo1.Left" case reads back, and its text "Qty [Qty]" is
        // what ShowCalcError replaces with its own lines in that test.
        memo_ = &AddMemo(page, "Memo1", 30, 40, 200, 20, "Qty [Qty]");
    }

    std::string Value(const std::string &name) {
        rtl::Variant value;
        report_->GetVariableValue(name, value);
        return rtl::VarToStr(value);
    }

    // The arguments go in as raw text, not values: INC, SETARRAY and GETARRAY parse and trim them
    // themselves, so spaces and expressions such as "2 + 3" inside them are part of what the tests
    // check.
    std::string Call(const std::string &name, const std::string &p1 = "", const std::string &p2 = "",
                     const std::string &p3 = "") {
        rtl::Variant value;
        report_->CallFunction(name, p1, p2, p3, value);
        return rtl::VarToStr(value);
    }

    TvlMemoView *memo_ = nullptr;
};

TEST_F(ReportValuesTest, SystemValuesComeBeforeGlobalVariablesAndTheEventBeforeAll) {
    // PAGE# is the counter plus one, so 2 reads as "3"; TotalPages 7 must win over the global
    // TOTALPAGES of 99, while COPIES, which has no system value, comes from the globals.
    PageCounter = 2;
    TotalPages = 7;
    report_->ReportInfo.Name = "Envelope";
    report_->ReportInfo.VersionMajor = "3";
    GlobalVariables->SetValue("TOTALPAGES", 99);
    GlobalVariables->SetValue("COPIES", 4);
    struct Case {
        const char *name;
        const char *expected;
    } cases[] = {
        {"PAGE#", "3"},        {"TOTALPAGES", "7"},  {"REPORTNAME", "Envelope"},
        {"VMAJOR", "3"},       {"LINE#", "0"},       {"CALCWIDTH", "0"},
        {"COPIES", "4"},       {"CLRED", "255"},     {"1 + 2", "3"},
        {"page#", "3"},        {"Memo1.Left", "30"}, {"PAGEWIDTH", "0"},
        {"FINALPASS", "True"},
    };
    // Names match without regard to case ("page#"), an expression is evaluated ("1 + 2" gives 3),
    // an object property is read ("Memo1.Left" gives 30), and LINE#, CALCWIDTH and PAGEWIDTH give
    // 0 outside any page.
    for (const Case &c : cases) EXPECT_EQ(Value(c.name), c.expected) << c.name;

    // The event is asked before anything else: it overrides PAGE#, and a name it leaves untouched
    // falls through to the usual lookup, so TOTALPAGES still reads 7.
    report_->OnGetValue = [](const std::string &name, rtl::Variant &value) {
        if (name == "PAGE#") value = "from the event";
    };
    EXPECT_EQ(Value("PAGE#"), "from the event");
    EXPECT_EQ(Value("TOTALPAGES"), "7");
}

TEST_F(ReportValuesTest, DateAndTimeAreThoseOfTheRunStart) {
    // DATE and TIME return the stored run-start values, so comparing them as doubles against
    // ReportDate and ReportTime shows no clock is read at lookup time.
    ReportDate = rtl::EncodeDate(2024, 2, 29);
    ReportTime = rtl::EncodeTime(13, 45, 0, 0);
    rtl::Variant date, time;
    report_->GetVariableValue("DATE", date);
    report_->GetVariableValue("TIME", time);
    EXPECT_DOUBLE_EQ(rtl::VarToDouble(date), ReportDate);
    EXPECT_DOUBLE_EQ(rtl::VarToDouble(time), ReportTime);
}

TEST_F(ReportValuesTest, AnUnknownNameIsAnUndefinedSymbolUnlessAggregatesAreScanned) {
    try {
        Value("NOSUCHNAME");
        FAIL() << "no error";
    } catch (const EParserError &error) {
        EXPECT_STREQ(error.what(), "Undefined symbol \"NOSUCHNAME\"");
    }
    // The failed lookup must not leave EvaluatingName set for the next one.
    EXPECT_EQ(EvaluatingName, "");
    // With aggregate scanning on, an unknown name gives an empty value instead of raising; the
    // flag is switched off again so it does not leak into the expectations that follow.
    AggregateScanMode = true;
    rtl::Variant value;
    report_->GetVariableValue("NOSUCHNAME", value);
    AggregateScanMode = false;
    EXPECT_TRUE(value.IsEmpty());
}

TEST_F(ReportValuesTest, FunctionsGoToTheLibrariesThenTheProceduresThenTheEvent) {
    EXPECT_EQ(Call("UPPERCASE", "'abc'"), "ABC");
    // An unknown function with no event set gives 0 rather than an error.
    EXPECT_EQ(Call("NOSUCHFUNCTION"), "0");
    std::vector<std::string> heard;
    report_->OnUserFunction = [&](const std::string &name, const rtl::Variant &p1, const rtl::Variant &,
                                  const rtl::Variant &, rtl::Variant &value) {
        heard.push_back(name + "(" + rtl::VarToStr(p1) + ") had " + rtl::VarToStr(value));
        value = "mine";
    };
    // The event receives the value the lookup left, 0, as "had 0" shows; UPPERCASE, found in a
    // library, never reaches the event, so heard holds only the MYFUNC call.
    EXPECT_EQ(Call("MYFUNC", "x"), "mine");
    EXPECT_EQ(Call("UPPERCASE", "'abc'"), "ABC");
    EXPECT_EQ(heard, (std::vector<std::string>{"MYFUNC(x) had 0"}));
}

TEST_F(ReportValuesTest, BuiltInProcedures) {
    GlobalVariables->SetValue("N", 5);
    Call("INC", " N ");
    Call("INC", "N");
    Call("DEC", "N ");
    // The name is trimmed from its raw text, so " N " and "N " both name N: 5 + 1 + 1 - 1 gives 6.
    EXPECT_EQ(rtl::VarToStr(GlobalVariables->GetValue("N")), "6");

    Call("SETARRAY", "Arr", "1", "2 + 3");
    // SETARRAY evaluates its index and value, so index 1 and "2 + 3" store 5 in the global
    // "Arr_Arr_1"; GETARRAY likewise evaluates "0 + 1" to 1 and trims " Arr".
    EXPECT_EQ(rtl::VarToStr(GlobalVariables->GetValue("Arr_Arr_1")), "5");
    EXPECT_EQ(Call("GETARRAY", " Arr", "0 + 1"), "5");
    Call("SETARRAY", "Arr", "'k'", "'text'");
    EXPECT_EQ(Call("GETARRAY", "Arr", "'k'"), "text");
    rtl::Variant absent;
    // A key that was never set gives a null value, which is distinct from the empty value an
    // unknown name gives under aggregate scanning.
    report_->CallFunction("GETARRAY", "Arr", "9", "", absent);
    EXPECT_TRUE(absent.IsNull());
    // The key comes from the raw argument text, quotes included.
    Call("SETARRAY", "'Arr'", "1", "7");
    EXPECT_EQ(rtl::VarToStr(GlobalVariables->GetValue("Arr_'Arr'_1")), "7");

    // An object method called by name reaches the object: Memo1 becomes invisible.
    Call("MEMO1.HIDE");
    EXPECT_FALSE(memo_->Visible);

    report_->StopRequested = false;
    Call("STOPREPORT");
    EXPECT_TRUE(report_->StopRequested);
}

TEST_F(ReportValuesTest, MemoValuesTakeTheFormatAndHideZeros) {
    // Memo formatting reads the flags of CurrentView, so the memo must be current before
    // GetMemoValue is asked.
    CurrentView = memo_;
    GlobalVariables->SetValue("QTY", 0);
    GlobalVariables->SetValue("ZEROTEXT", "0");
    GlobalVariables->SetValue("PI", 3.14159);
    EXPECT_EQ(report_->GetMemoValue("Qty"), "0");
    memo_->Flags |= flHideZeros;
    EXPECT_EQ(report_->GetMemoValue("Qty"), "");
    // Only a numeric zero is hidden; the string "0" prints as it stands.
    EXPECT_EQ(report_->GetMemoValue("ZeroText"), "0");
    // The character after the width picks the decimal separator: "#N12.3" gives 3.142 and "#N12,3"
    // gives 3,142, both rounded to three places.
    EXPECT_EQ(report_->GetMemoValue("Pi #N12.3"), "3.142");
    EXPECT_EQ(report_->GetMemoValue("Pi #N12,3"), "3,142");
    memo_->Flags &= ~flHideZeros;
    // The "#B" format takes its first word for a zero value and its second for any other, so QTY 0
    // gives "No" and PI gives "Yes".
    EXPECT_EQ(report_->GetMemoValue("Qty #BNo;Yes"), "No");
    EXPECT_EQ(report_->GetMemoValue("Pi #BNo;Yes"), "Yes");
    // CurrentValue keeps the last value unformatted, 3.14159, not the "Yes" that was printed.
    EXPECT_DOUBLE_EQ(rtl::VarToDouble(CurrentValue), 3.14159);
}

TEST_F(ReportValuesTest, CalcErrorMessageNamesTheObjectItsLinesAndTheReport) {
    memo_->Memo.SetText("First\r\nSecond");
    CurrentView = memo_;
    // Memo lines are joined by "\r", followed by the report name set in the fixture and the object
    // name; the call also raises ErrorFlag and StopRequested so the run ends.
    ShowCalcError(rtl::Exception("Undefined symbol \"X\""));
    EXPECT_TRUE(ErrorFlag);
    EXPECT_TRUE(report_->StopRequested);
    EXPECT_EQ(ErrorMessage,
              "An error occured during calculating\rFirst\rSecond\r\rReport: Envelopes\rObject: Memo1\r\r"
              "Undefined symbol \"X\"");

    CurrentView = nullptr;
    // Without a current view, the message has no memo lines and no "Object:" line.
    ShowCalcError(rtl::Exception("boom"));
    EXPECT_EQ(ErrorMessage, "An error occured during calculating\r\rReport: Envelopes\r\rboom");
}

TEST_F(ReportValuesTest, ScriptProceduresShowBandsAndBreakPagesThroughTheReport) {
    // The fixture's page is dropped so the run sees only the bands built here.
    report_->Pages().Clear();
    TvlPage &page = AddPage();
    // The shown band prints at once; the page break follows the script of the calling band.
    AddBand(page, btReportTitle, "Title", 30, 40).ScriptLines.SetText("begin ShowBand( Extra ); NewPage end");
    AddMemo(page, "TitleText", 20, 40, 300, 20, "Title");
    AddBand(page, btChild, "Extra", 100, 30);
    AddMemo(page, "ExtraText", 20, 100, 300, 20, "Extra");
    AddBand(page, btMasterData, "MasterData1", 200, 30, "1");
    AddMemo(page, "Row", 20, 200, 300, 20, "Row on [PAGE#]");
    EXPECT_TRUE(report_->PrepareReport());
    // Extra fills the first page on its own because it prints while Title's script runs; NewPage
    // then moves Title and the row to page 2, which is why the row reads "Row on 2".
    EXPECT_EQ(PageTexts(), (std::vector<std::string>{"Extra", "Title, Row on 2"}));
}

TEST_F(ReportValuesTest, ABandThatShowsItselfStopsTheRunWithAMessage) {
    report_->Pages().Clear();
    TvlPage &page = AddPage();
    AddBand(page, btReportTitle, "Title", 30, 40).ScriptLines.SetText("begin ShowBand(Title) end");
    // Title showing itself recurses until the 64-level limit; the run fails and shows exactly one
    // message naming the call.
    EXPECT_FALSE(report_->PrepareReport());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].text.find("SHOWBAND(Title): bands show each other more than 64 levels deep"),
              std::string::npos)
        << box.shown[0].text;
}

TEST_F(ReportValuesTest, CalcWidthMeasuresTheObjectButNotFromInsideItsOwnText) {
    report_->Pages().Clear();
    TvlPage &page = AddPage();
    AddBand(page, btReportTitle, "Title", 30, 40);
    // CalcWidth read from the memo's own script measures its text "Some text" and stores a
    // positive width in W.
    AddMemo(page, "Measured", 20, 40, 300, 20, "Some text").ScriptLines.SetText("W := CalcWidth");
    GlobalVariables->SetValue("W", 0);
    EXPECT_TRUE(report_->PrepareReport());
    EXPECT_GT(rtl::VarToInt(GlobalVariables->GetValue("W")), 0);

    report_->Pages().Clear();
    TvlPage &selfMeasured = AddPage();
    AddBand(selfMeasured, btReportTitle, "Title", 30, 40);
    AddMemo(selfMeasured, "Width", 20, 40, 300, 20, "[CALCWIDTH]");
    // The same name in the memo's text is refused, since measuring that text would evaluate it
    // again; the run fails with one message.
    EXPECT_FALSE(report_->PrepareReport());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].text.find("CALCWIDTH cannot be used in the text of Width, which it measures"),
              std::string::npos)
        << box.shown[0].text;
}

// The script never looks at the progress window itself; the runner lets its events through.
// A run of this one page processes four events of its own, so the sixth can only come from
// the running script.
TEST_F(ReportValuesTest, ALongScriptHearsTheProgressWindowsCancel) {
    constexpr int kLoops = 10000000;
    report_->Pages().Clear();
    TvlPage &page = AddPage();
    AddBand(page, btReportTitle, "Title", 30, 40)
        .ScriptLines.SetText("begin i := 0; while i < " + std::to_string(kLoops) + " do i := i + 1 end");
    GlobalVariables->SetValue("I", 0);
    report_->ShowProgress = true;
    // The count of 6 is chosen so that, as the comment above says, the cancel can only come while
    // the script is running.
    CancelProgressOnEvent(6);
    EXPECT_FALSE(report_->PrepareReport());
    const int count = rtl::VarToInt(GlobalVariables->GetValue("I"));
    EXPECT_GT(count, 0);
    EXPECT_LT(count, kLoops);
}

}  // namespace
}  // namespace vl_test
