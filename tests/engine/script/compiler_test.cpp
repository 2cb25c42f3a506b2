/*
 * Tests the script compiler, which turns begin/end, if, while, for, repeat, goto labels, procedure
 * calls and assignments into a flat list of lines whose jumps name line indexes. CompileOnly stops
 * after CompileStatements and shows the lines with expression text as written and unpatched
 * targets; CompileFinished runs the whole CompileScript, which also resolves labels, patches
 * targets and converts expressions to postfix. Readable spells each line so expectations read as
 * "jf 3| a > 1" or "j 4". Errors are collected as "Line L/C: message" text, and lines compiled
 * before an error are kept.
 */
#include "engine/script/compiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/script_line.h"
#include "platform/string_list.h"

namespace {

using namespace vl;
using Lines = std::vector<std::string>;

rtl::TStringList Source(const Lines &lines) {
    rtl::TStringList list;
    for (const std::string &line : lines) list.Add(line);
    return list;
}

// Spells a compiled line out: "jf 3| a > 1", "j 4", "goto 10", "call Inc(i)", or the
// assignment line as it stands. A target still unpatched shows as "??".
std::string Readable(const ScriptLine &line) {
    // Two blank bytes after the kind character mean the jump target has not been patched yet.
    const bool pending = line.size() >= 3 && line[1] == ' ' && line[2] == ' ';
    const std::string target = pending ? "??" : std::to_string(TargetOf(line, -1));
    switch (KindOf(line)) {
        case ScriptLineKind::JumpIfFalse:
            return "jf " + target + "|" + ExpressionOf(line);
        case ScriptLineKind::Jump:
            // A jump followed only by digits still carries its goto label, not a resolved line
            // index.
            if (line.size() > 1 && line.find_first_not_of("0123456789", 1) == std::string::npos) {
                return "goto " + line.substr(1);
            }
            return "j " + target;
        case ScriptLineKind::Call:
            return "call " + ExpressionOf(line);
        case ScriptLineKind::Assign:
            break;
    }
    // An assignment keeps the variable, a blank and the expression text with its blanks as
    // written, so "x := 1" reads "x  1" while "x:=1" reads "x 1".
    return line;
}

struct Compiled {
    Lines lines;
    Lines errors;
};

// The compiled lines before the final pass.
Compiled CompileOnly(const Lines &source) {
    ScriptCompiler compiler(Source(source));
    compiler.CompileStatements();
    Compiled result;
    for (const ScriptLine &line : compiler.Lines()) result.lines.push_back(Readable(line));
    result.errors = compiler.Errors();
    return result;
}

Compiled CompileFinished(const Lines &source) {
    rtl::TStringList compiled;
    rtl::TStringList errors;
    CompileScript(Source(source), compiled, errors);
    Compiled result;
    for (const std::string &line : compiled) result.lines.push_back(Readable(line));
    for (const std::string &error : errors) result.errors.push_back(error);
    return result;
}

TEST(ScriptCompiler, CompilesStatementsToLines) {
    struct Case {
        Lines source;
        Lines lines;
    } cases[] = {
        {{}, {}},
        {{""}, {}},
        {{"// only a comment", "{ and another }"}, {}},
        {{"begin end"}, {}},
        {{"begin x := 1; y := x + 1 end"}, {"x  1", "y  x + 1"}},
        {{"begin if a > 1 then b := 2 else b := 3 end"}, {"jf 3| a > 1", "b  2", "j 4", "b  3"}},
        {{"if a then if b then x := 1 else x := 2"}, {"jf 5| a", "jf 4| b", "x  1", "j 5", "x  2"}},
        {{"begin i := 0; while i < 3 do i := i + 1 end"}, {"i  0", "jf 4| i < 3", "i  i + 1", "j 1"}},
        {{"begin for i := 1 to 3 do s := s + i end"}, {"i  1", "jf 5|i <= 3", "s  s + i", "i  i +1", "j 1"}},
        {{"for k:=1 to n do Inc(t)"}, {"k 1", "jf 5|k<= n", "call Inc(t)", "k k+1", "j 1"}},
        {{"begin repeat i := i + 1 until i > 5 end"}, {"i  i + 1", "jf 0| i > 5"}},
        {{"repeat a := 1; b := 2; until b"}, {"a  1", "b  2", "jf 0| b"}},
        {{"begin 10: i := i + 1; if i < 5 then goto 10 end"}, {"i  i + 1", "jf 3| i < 5", "goto 10"}},
        {{"begin NewPage end"}, {"call NewPage(0)"}},
        {{"begin NewPage; end;"}, {"call NewPage(0)"}},
        {{"begin NewPage;NewPage end"}, {"call NewPage(0)", "call NewPage(0)"}},
        {{"repeat Tick until Done"}, {"call Tick(0)", "jf 0| Done"}},
        {{"begin x := 1; NewPage end;"}, {"x  1", "call NewPage(0)"}},
        {{"if a then NewPage else Memo1.Clear"},
         {"jf 3| a", "call NewPage(0)", "j 4", "call Memo1.Clear(0)"}},
        {{"begin x := 1; exit; x := 2 end"}, {"x  1", "call exit(0)", "x  2"}},
        {{"begin a[2] := 5 end"}, {"call SETARRAY(a, 2,  5)"}},
        {{"Memo1.Lines[i + 1] := 'x'"}, {"call SETARRAY(Memo1.Lines, i + 1,  'x')"}},
        {{"begin if a then begin x := 'the end' end else begin y := 2 end end"},
         {"jf 3| a", "x  'the end'", "j 4", "y  2"}},
        // A label before END names the end of the script.
        {{"begin goto 10; x := 1; 10: end"}, {"goto 10", "x  1"}},
        {{"begin Inc(i); ShowBand(Band2) end"}, {"call Inc(i)", "call ShowBand(Band2)"}},
        {{"Memo1.Font.Size := [Size] * 2"}, {"Memo1.Font.Size  [Size] * 2"}},
        {{"x := -(a + b) * not c"}, {"x  -(a + b) * not c"}},
        {{"x := f(1, 'a''b', g(y[1]), (2))"}, {"x  f(1, 'a''b', g(y[1]), (2))"}},
        {{"x := a or b and c mod 2"}, {"x  a or b and c mod 2"}},
        {{"x:=1"}, {"x 1"}},
        {{"begin { set } x := 1; // first", "y := 2 end"}, {"x  1", "y  2"}},
        {{"begin", "\tx := 1;\t// tab", "end"}, {"x  1"}},
        {{"begin{set}x := 1{one};y{two}:= 2 end"}, {"x  1", "y  2"}},
        // Comment marks inside string literals are text.
        {{"begin s := 'a {b} // c'; t:='http://x'; u := 'x'{c} end"},
         {"s  'a {b} // c'", "t 'http://x'", "u  'x'"}},
        {{"x := [Data.\"Field{1}\"]"}, {"x  [Data.\"Field{1}\"]"}},
    };
    // Each source must also compile without error; the first source line names a failing case.
    for (const Case &c : cases) {
        const Compiled result = CompileOnly(c.source);
        const std::string name = c.source.empty() ? "<empty>" : c.source[0];
        EXPECT_EQ(result.lines, c.lines) << name;
        EXPECT_TRUE(result.errors.empty()) << name << ": " << (result.errors.empty() ? "" : result.errors[0]);
    }
}

TEST(ScriptCompiler, ReportsTheFirstErrorWithLineAndColumn) {
    struct Case {
        Lines source;
        std::string error;
    } cases[] = {
        {{"begin x := (1 + 2 end"}, "Line 1/19: Need \")\" here"},
        {{"begin x := 1 y := 2 end"}, "Line 1/14: Need \";\" or \"end\" here"},
        {{"begin x := 1"}, "Line 2/0: Need \";\" or \"end\" here"},
        {{"begin x := 1;"}, "Line 2/0: Need \";\" or \"end\" here"},
        {{"begin { a comment } x := 1 y := 2 end"}, "Line 1/28: Need \";\" or \"end\" here"},
        {{"begin{a}{b}x := 1 y := 2 end"}, "Line 1/19: Need \";\" or \"end\" here"},
        // The comment after "1" stands before the error and is counted too.
        {{"begin // start", "  x := 1 { one }", "  y := 2", "end"}, "Line 3/3: Need \";\" or \"end\" here"},
        {{"begin", "\tx := 1", "\ty := 2", "end"}, "Line 3/2: Need \";\" or \"end\" here"},
        {{"if x then;"}, "Line 1/6: Need \"then\" here"},
        {{"while x x := 1"}, "Line 1/9: Need \"do\" here"},
        {{"repeat x := 1 y := 2 until x"}, "Line 1/15: Need \";\" or \"until\" here"},
        {{"for i := 1 do x := 1"}, "Line 1/12: Need \"to\" here"},
        {{"for i := 1 to 3 x := 1"}, "Line 1/17: Need \"do\" here"},
        {{"for 1 to 3 do x := 1"}, "Line 1/5: Need a variable here"},
        {{"for a[1] := 1 to 3 do x := 1"}, "Line 1/6: Need \":=\" here"},
        {{"goto x"}, "Line 1/6: \"goto\" label must be a number"},
        {{"begin x 1 end"}, "Line 1/9: Need \":=\" here"},
        {{"begin Inc (i) end"}, "Line 1/11: Need \":=\" here"},
        {{"x := ((1"}, "Line 2/0: Need \")\" here"},
        {{"x := a[1"}, "Line 2/0: Need \"]\" here"},
        {{"x := a[1 ]"}, "Line 1/10: Need \"]\" here"},
        {{"x := [abc"}, "Line 1/6: Need \"]\" here"},
        {{"x := f(1 2)"}, "Line 1/10: Need \",\" or \")\" here"},
        // Input none of the checks names: an error line, never a silent stop.
        {{"begin ; x := 1 end"}, "Line 1/7: Need a statement here"},
        {{"x := ;"}, "Line 1/6: Need an expression here"},
        {{"x := 1 +"}, "Line 2/0: Need an expression here"},
        {{"x := 'abc"}, "Line 1/6: String not closed"},
        {{"x := 1; y := 2"}, "Line 1/9: Text after the end of the script"},
        {{"begin x := 1 end.", ""}, "Line 1/14: Need \";\" or \"end\" here"},
    };
    for (const Case &c : cases) {
        const Compiled result = CompileFinished(c.source);
        EXPECT_EQ(result.errors, Lines{c.error}) << c.source[0];
    }
}

TEST(ScriptCompiler, KeepsTheLinesCompiledBeforeAnError) {
    const Compiled result = CompileOnly({"begin x := 1; if y then z := (2 end"});
    EXPECT_EQ(result.lines, (Lines{"x  1", "jf ??| y"}));
    // The final pass sends the jump that the error left open to the end of the script.
    EXPECT_EQ(CompileFinished({"begin x := 1; if y then z := (2 end"}).lines, (Lines{"x 1 ", "jf 2|y "}));
}

TEST(ScriptCompiler, FinalPassResolvesLabelsAndConvertsToPostfix) {
    const Compiled result = CompileFinished({"begin", "  10: i := i + 1;", "  if i < 5 then goto 10;",
                                             "  goto 20; x := 1;", "  20: Inc(i)", "end"});
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(result.lines, (Lines{"i i 1 +", "jf 3|i 5 <", "j 0", "j 5", "x 1 ", "call Inc(i)"}));

    // The first of two equal labels is the one a GOTO finds.
    EXPECT_EQ(CompileFinished({"begin 7: a := 1; 7: b := 2; goto 7 end"}).lines,
              (Lines{"a 1 ", "b 2 ", "j 0"}));
    // A label before END resolves to 2, one past the last of the two lines.
    EXPECT_EQ(CompileFinished({"begin goto 10; x := 1; 10: end"}).lines, (Lines{"j 2", "x 1 "}));
}

TEST(ScriptCompiler, GotoToAnUndefinedLabelIsAnError) {
    const Compiled result = CompileFinished({"begin", "  x := 1;", "  goto 20", "end"});
    // The column, 8, is where the label 20 stands in "  goto 20"; the unresolved jump is still
    // patched to 2, the end of the script.
    EXPECT_EQ(result.errors, Lines{"Line 3/8: Label 20 is not defined"});
    // Should the caller run it anyway, the jump ends the script.
    EXPECT_EQ(result.lines, (Lines{"x 1 ", "j 2"}));
}

TEST(ScriptCompiler, ReportsAnExpressionThePostfixConversionRefuses) {
    const Compiled result = CompileFinished({"begin", "  x := Format('%s', a, b, c, d)", "end"});
    ASSERT_EQ(result.errors.size(), 1u);
    // Column 8 is where the expression starts in "  x := Format(...)"; only the prefix is checked
    // because the message text comes from the postfix conversion.
    EXPECT_EQ(result.errors[0].rfind("Line 2/8: ", 0), 0u) << result.errors[0];
}

TEST(ScriptCompiler, CompilesInPlaceWhenSourceAndTargetAreOneList) {
    rtl::TStringList script = Source({"begin x := 1; Inc(x) end"});
    rtl::TStringList errors;
    errors.Add("stale");
    // Errors left from before are cleared, and compiling into the source list itself must not read
    // lines it has already overwritten.
    CompileScript(script, script, errors);
    EXPECT_EQ(errors.Count(), 0);
    ASSERT_EQ(script.Count(), 2);
    EXPECT_EQ(script[0], "x 1 ");
    // A call line is stored in its own encoding, so it is compared against MakeCall rather than
    // plain text.
    EXPECT_EQ(script[1], MakeCall("Inc(x)"));
}

// Neither the length of the text nor the number or length of labels is bounded by a table.
TEST(ScriptCompiler, LargeScriptsAndManyLongLabels) {
    Lines source{"begin"};
    const int kLabels = 300;
    for (int i = 0; i < kLabels; ++i) {
        source.push_back("  12345678901234567890" + std::to_string(i) + ": x := x + 1;");
    }
    for (int i = 0; i < 3000; ++i)
        source.push_back("  LongVariableName" + std::to_string(i) + " := 'some text';");
    source.push_back("  goto 12345678901234567890" + std::to_string(kLabels - 1));
    source.push_back("end");
    const Compiled result = CompileFinished(source);
    EXPECT_TRUE(result.errors.empty()) << result.errors[0];
    // Every labelled statement and every assignment gives one line, plus one for the goto.
    ASSERT_EQ(result.lines.size(), static_cast<std::size_t>(kLabels + 3000 + 1));
    // Label i stands on line i, so the goto to the last label jumps to kLabels - 1.
    EXPECT_EQ(result.lines.back(), "j " + std::to_string(kLabels - 1));
}

// Two target bytes name at most 65535 lines; a longer script is refused, not wrapped around.
TEST(ScriptCompiler, MoreLinesThanATargetCanNameIsAnError) {
    Lines source{"begin"};
    for (int i = 0; i < 70000; ++i) source.push_back("x := 1;");
    source.push_back("end");
    const Compiled result = CompileFinished(source);
    EXPECT_EQ(result.errors, Lines{"Line 65537/6: Script too long"});
    EXPECT_EQ(result.lines.size(), static_cast<std::size_t>(kMaxScriptTarget));
}

TEST(ScriptCompiler, LongLineWithoutBlanks) {
    std::string sum = "x:=1";
    for (int i = 0; i < 50000; ++i) sum += "+1";
    const Compiled result = CompileOnly({sum});
    EXPECT_TRUE(result.errors.empty());
    // The 100001-character expression survives whole: substr(3) drops "x:=", giving "x 1+1+...".
    EXPECT_EQ(result.lines, Lines{"x " + sum.substr(3)});
}

TEST(ScriptCompiler, DeepNestingIsAnErrorNotACrash) {
    // A hundred thousand nested parentheses must give one "Nested too deeply" error instead of
    // exhausting the stack.
    const std::string deep = "x := " + std::string(100000, '(') + "1" + std::string(100000, ')');
    const Compiled result = CompileFinished({deep});
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("Nested too deeply"), std::string::npos);

    std::string blocks;
    for (int i = 0; i < 50000; ++i) blocks += "begin ";
    // Fifty thousand nested begins, never closed, give exactly one error as well.
    EXPECT_EQ(CompileFinished({blocks}).errors.size(), 1u);
}

}  // namespace
