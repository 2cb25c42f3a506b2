/*
 * Compiles script lines with TInterpretator and runs them against FakeScriptReport, whose parser
 * and global list stand in for the engine's globals while each test runs. Each test sets the
 * fake's globals, dictionary or flags first, runs a script, and then reads the results back from
 * the fake: its globals, its log of binding calls, its arrays, and its counters for ticks and stop
 * polls. Compiled output can also be built by hand, which lets a test check how the runner treats
 * malformed lines. The last test uses the base interpreter with no report, to check compiling and
 * expression splitting on their own.
 */
#include "engine/script/runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/report_interpreter.h"
#include "engine/script/script_line.h"
#include "fake_script_report.h"
#include "platform/exceptions.h"
#include "platform/string_list.h"

namespace {

using namespace vl;
using Log = std::vector<std::string>;

// report is declared before interpreter, so it is built first, with its parser and globals already
// installed, and it is destroyed after the interpreter, which puts back the previous globals.
class ScriptRunner : public ::testing::Test {
protected:
    // Compiles and runs a script of one or more lines; a compile error fails the test.
    ScriptRunEnd Run(const std::vector<std::string> &lines) {
        rtl::TStringList source;
        for (const std::string &line : lines) source.Add(line);
        rtl::TStringList compiled;
        rtl::TStringList errors;
        interpreter.CompileScript(source, compiled, errors);
        EXPECT_EQ(errors.Count(), 0) << (errors.Count() > 0 ? errors[0] : "");
        return interpreter.RunScript(compiled);
    }
    ScriptRunEnd Run(const std::string &line) { return Run(std::vector<std::string>{line}); }

    // The scripts assign in lower case and the tests read in upper case, or the other way round,
    // so this lookup relies on names matching regardless of case.
    rtl::Variant Global(const std::string &name) const { return report.globals.GetValue(name); }

    FakeScriptReport report;
    TInterpretator interpreter{&report};
};

// Only values equal to zero take the else branch: false, 0 and 0.0 give 2, while any non-zero
// value, including -1 and 0.5, gives 1.
TEST_F(ScriptRunner, JumpsWhenTheConditionEqualsZero) {
    struct Case {
        rtl::Variant condition;
        int branch;
    } cases[] = {
        {rtl::Variant(false), 2}, {rtl::Variant(0), 2},  {rtl::Variant(0.0), 2}, {rtl::Variant(true), 1},
        {rtl::Variant(1), 1},     {rtl::Variant(-1), 1}, {rtl::Variant(0.5), 1}, {rtl::Variant(2.0), 1},
    };
    for (const Case &c : cases) {
        report.globals.SetValue("C", c.condition);
        EXPECT_EQ(Run("if c then r := 1 else r := 2"), ScriptRunEnd::Completed);
        EXPECT_EQ(Global("R"), rtl::Variant(c.branch)) << rtl::VarToStr(c.condition);
    }
}

TEST_F(ScriptRunner, LoopsCountAsTheirLinesSay) {
    Run({"begin", "  s := 0; for i := 1 to 4 do s := s + i;", "  j := 0; while j < 3 do j := j + 1;",
         "  k := 0; repeat k := k + 2 until k >= 6;", "  n := 0; 10: n := n + 1; if n < 5 then goto 10;",
         "  for m := 3 to 1 do Tick", "end"});
    // s becomes 1+2+3+4 = 10, and k runs 2, 4, 6 before the until test holds. The goto loop stops
    // at n = 5.
    EXPECT_EQ(Global("s"), rtl::Variant(10));
    EXPECT_EQ(Global("i"), rtl::Variant(5));  // the end value + 1 after the last pass
    EXPECT_EQ(Global("j"), rtl::Variant(3));
    EXPECT_EQ(Global("k"), rtl::Variant(6));
    EXPECT_EQ(Global("n"), rtl::Variant(5));
    // A for loop counting from 3 to 1 never runs its body, so m stays at its start value of 3 and
    // Tick is never called.
    EXPECT_EQ(Global("m"), rtl::Variant(3));
    EXPECT_EQ(report.ticks, 0);
}

TEST_F(ScriptRunner, ExitEndsTheScriptButExitWithAnArgumentIsAFunction) {
    EXPECT_EQ(Run("begin x := 1; exit; x := 2 end"), ScriptRunEnd::Exited);
    EXPECT_EQ(Global("X"), rtl::Variant(1));

    // Only Exit(1) reaches the fake's function handler, which falls through to its "call" log
    // entry with the name in upper case. y stays 2, so the run ended at EXIT(0).
    EXPECT_EQ(Run("begin Exit(1); y := 2; EXIT(0); y := 3 end"), ScriptRunEnd::Exited);
    EXPECT_EQ(report.log, Log{"call EXIT(1)"});
    EXPECT_EQ(Global("Y"), rtl::Variant(2));
}

// NewPage sets pendingBreaks in the fake. A CurY assignment made while breaks are pending calls
// KeepCurYAfterBreaks before it sets the value.
TEST_F(ScriptRunner, CurYSetAfterNewPageIsKeptAcrossTheBreak) {
    Run("begin NewPage; CurY := 100 end");
    EXPECT_EQ(report.log, (Log{"newpage", "keep y", "cury 100"}));

    report.log.clear();
    // The run before left pendingBreaks set, so it is cleared here to keep it from producing a
    // "keep y" entry.
    report.pendingBreaks = false;
    Run("begin CurY := 100.5; NewPage end");
    EXPECT_EQ(report.log, (Log{"cury 100", "newpage"}));  // halves round to even
}

// When the current page is not a dialog, the assignment is dropped: nothing is logged and no
// global named MODALRESULT is made.
TEST_F(ScriptRunner, ModalResultClosesOnlyADialogPage) {
    Run("ModalResult := 1");
    EXPECT_TRUE(report.log.empty());
    EXPECT_EQ(report.globals.IndexOfName("MODALRESULT"), -1);

    report.dialogPage = true;
    Run("modalresult := 2");
    EXPECT_EQ(report.log, Log{"modal 2"});
}

// Both exists in globals and in the dictionary, and only the global copy changes. Total exists
// only in the dictionary, so it goes through SetDictionaryVariable.
TEST_F(ScriptRunner, AssignmentsGoToGlobalsDictionaryObjectsInThatOrder) {
    report.globals.SetValue("Both", 1);
    report.dictionary.SetValue("Both", 1);
    report.dictionary.SetValue("Total", 0);
    Run({"begin", "  Both := 2; Total := 7; Memo1.Visible := False;", "  Memo1.NoSuchProp := 3; Foo := 5;",
         "  Progress := 'page ' + '3'", "end"});
    EXPECT_EQ(Global("Both"), rtl::Variant(2));
    EXPECT_EQ(report.dictionary.GetValue("Both"), rtl::Variant(1));
    EXPECT_EQ(report.dictionary.GetValue("Total"), rtl::Variant(7));
    EXPECT_EQ(report.globals.IndexOfName("Total"), -1);
    // Memo1.Visible resolves through ResolveObjectProp to memo1, whose property list has Visible.
    // Memo1.NoSuchProp finds the object but not the property, so it becomes a global with the
    // dotted name.
    EXPECT_EQ(report.memo1.set, std::vector<std::string>{"Visible=False"});
    EXPECT_EQ(Global("Memo1.NoSuchProp"), rtl::Variant(3));
    EXPECT_EQ(report.log, Log{"progress page 3"});

    // A global made by one script is there for the next, of any report.
    TInterpretator other(nullptr);
    rtl::TStringList source;
    source.Add("Bar := Foo * 2");
    rtl::TStringList errors;
    // The script is compiled in place, with one list used as both source and output. Foo is read
    // from the GlobalVariables the fake installed, giving 5 * 2 = 10.
    other.CompileScript(source, source, errors);
    other.RunScript(source);
    EXPECT_EQ(Global("BAR"), rtl::Variant(10));
}

TEST_F(ScriptRunner, ArraysGoThroughSetArrayAndGetArray) {
    // Each a[i] is routed to SETARRAY or GETARRAY, and the fake evaluates the index and value
    // texts itself: a[3] becomes 5 * 10 = 50, so x = 50 + 5 = 55.
    Run("begin a[2] := 5; a[1 + 2] := a[2] * 10; x := a[3] + a[2] end");
    EXPECT_EQ(report.arrays["a"][2], rtl::Variant(5));
    EXPECT_EQ(report.arrays["a"][3], rtl::Variant(50));
    EXPECT_EQ(Global("x"), rtl::Variant(55));
}

TEST_F(ScriptRunner, TheStopFlagEndsAScriptThatNeverEnds) {
    // StopRequested returns true on its third call, and the interpreter polls it once every
    // kStopPollLines lines, which sets the upper bound on ticks.
    report.stopAtPoll = 3;
    EXPECT_EQ(Run("while 1 do Tick"), ScriptRunEnd::Stopped);
    EXPECT_EQ(report.stopPolls, 3);
    EXPECT_LE(report.ticks, 3 * TvlInterpretator::kStopPollLines);

    // stopAtPoll is still 3. A goto loop that calls no functions must be polled too.
    report.stopPolls = 0;
    EXPECT_EQ(Run("begin 10: goto 10 end"), ScriptRunEnd::Stopped);
    EXPECT_EQ(report.stopPolls, 3);
}

TEST_F(ScriptRunner, ErrorsStopTheRunAndReachTheCaller) {
    // The fake's FAIL handler throws, and the exception leaves RunScript after x := 1 has run but
    // before x := 2.
    EXPECT_THROW(Run("begin x := 1; Fail(1); x := 2 end"), rtl::Exception);
    EXPECT_EQ(Global("x"), rtl::Variant(1));
}

TEST_F(ScriptRunner, MalformedLinesEndTheRunInsteadOfJumpingAnywhere) {
    rtl::TStringList compiled;
    // A jump line holding only its code and no target ends the run as Completed, and the line
    // after it is not executed.
    compiled.Add(std::string(1, script_code::kJump));
    compiled.Add("x 1 ");
    EXPECT_EQ(interpreter.RunScript(compiled), ScriptRunEnd::Completed);
    EXPECT_EQ(report.globals.IndexOfName("x"), -1);

    compiled.Clear();
    compiled.Add("");
    compiled.Add("   ");
    // Empty and blank lines are passed over. A jump target of 40000 lies past the end of the list,
    // so the run ends without running the next line.
    compiled.Add(MakeJump(40000));
    compiled.Add("x 1 ");
    EXPECT_EQ(interpreter.RunScript(compiled), ScriptRunEnd::Completed);
    EXPECT_EQ(report.globals.IndexOfName("x"), -1);
}

TEST(ScriptInterpreterBase, KnowsNoNamesAndSplitsExpressions) {
    // The base interpreter has no report, yet it compiles and runs calls to unknown names without
    // an error.
    TvlInterpretator base;
    rtl::TStringList script;
    script.Add("begin x := SUM([Amount]) + 1; if MAX(SUM([a])) > 0 then Inc(i) end");
    rtl::TStringList errors;
    base.CompileScript(script, script, errors);
    ASSERT_EQ(errors.Count(), 0);
    EXPECT_EQ(base.RunScript(script), ScriptRunEnd::Completed);

    rtl::TStringList names;
    for (const char *name : {"AVG", "COUNT", "MAX", "MIN", "SUM"}) names.Add(name);
    rtl::TStringList found;
    // Calls to the listed names are reported with the inner call before the call that encloses it:
    // SUM([a]) comes before MAX(SUM([a])).
    base.SplitExpressions(script, names, nullptr, found);
    ASSERT_EQ(found.Count(), 3);
    EXPECT_EQ(found[0], "SUM([Amount])");
    EXPECT_EQ(found[1], "SUM([a])");
    EXPECT_EQ(found[2], "MAX(SUM([a]))");
}

}  // namespace
