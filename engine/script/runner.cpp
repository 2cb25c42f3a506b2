/*
 * Runs compiled lines with an index as the program counter. Conditional and plain jumps set the
 * index, call lines evaluate and drop their value, and assignment lines hand their value to
 * SetVariable. Expressions are evaluated by the owned parser, whose callbacks, wired in the
 * constructor, send name reads and function calls back to the virtual operations. That way a
 * descendant's overrides act during evaluation.
 */
#include "engine/script/runner.h"

#include "engine/parser/function_splitter.h"
#include "engine/script/script_line.h"
#include "platform/strings.h"

namespace vl {

namespace {

// "exit" and "Exit(0)" compile to this call; any other argument makes EXIT a function.
constexpr char kExitCall[] = "EXIT(0)";

}  // namespace

TvlInterpretator::TvlInterpretator() {
    // The callbacks capture `this`. Copying is deleted (which also suppresses the implicit move),
    // so no copy can end up with a parser that calls back into another object.
    parser_.OnGetValue = [this](const std::string &name, rtl::Variant &value) { GetVariable(name, value); };
    parser_.FunctionCallback = [this](const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                                      const rtl::Variant &p3,
                                      rtl::Variant &value) { CallFunction(name, p1, p2, p3, value); };
}

void TvlInterpretator::GetVariable(const std::string &, rtl::Variant &) {}

void TvlInterpretator::SetVariable(const std::string &, const rtl::Variant &) {}

void TvlInterpretator::CallFunction(const std::string &, const rtl::Variant &, const rtl::Variant &,
                                    const rtl::Variant &, rtl::Variant &) {}

ScriptRunEnd TvlInterpretator::RunScript(const rtl::TStringList &compiled) {
    const int count = compiled.Count();
    int linesRun = 0;
    int i = 0;
    // Any index outside 0..count-1 leaves the loop, and the run counts as Completed. For example,
    // a jump to `count` runs past the last line and ends the run.
    while (i >= 0 && i < count) {
        // The counter reaches kStopPollLines on the 1024th line run, then the 2048th, and so on. A
        // run of fewer lines never polls the stop flag.
        if (++linesRun == kStopPollLines) {
            linesRun = 0;
            if (StopRequested()) return ScriptRunEnd::Stopped;
        }
        const ScriptLine &line = compiled[i];
        switch (KindOf(line)) {
            case ScriptLineKind::JumpIfFalse: {
                // Variant equality: the Boolean false, 0 and 0.0 all jump.
                const rtl::Variant condition = parser_.CalcPostfix(ExpressionOf(line));
                // `count` is the fallback target, so a conditional jump too short to hold a target
                // ends the run.
                i = condition == rtl::Variant(0) ? TargetOf(line, count) : i + 1;
                break;
            }
            case ScriptLineKind::Jump:
                i = TargetOf(line, count);
                break;
            case ScriptLineKind::Call: {
                const std::string expression = ExpressionOf(line);
                // The comparison is upper-cased, so "exit(0)" also ends the run, and it does so
                // without evaluating anything.
                if (rtl::UpperCase(expression) == kExitCall) return ScriptRunEnd::Exited;
                parser_.CalcPostfix(expression);
                ++i;
                break;
            }
            case ScriptLineKind::Assign: {
                std::string name;
                std::string expression;
                SplitAssignment(line, name, expression);
                // A line of blanks splits to an empty name and is skipped without evaluating its
                // expression.
                if (!name.empty()) SetVariable(name, parser_.CalcPostfix(expression));
                ++i;
                break;
            }
        }
    }
    return ScriptRunEnd::Completed;
}

void TvlInterpretator::SplitExpressions(const rtl::TStringList &compiled,
                                        const rtl::TStringList &functionNames, const TvlVariables *variables,
                                        rtl::TStringList &output) {
    TvlFunctionSplitter splitter(functionNames, variables, output);
    for (const ScriptLine &line : compiled) {
        // Only plain jumps carry no text. Conditional jumps pass their condition and other lines
        // their expression, in line order.
        if (KindOf(line) == ScriptLineKind::Jump) continue;
        splitter.Split(ExpressionOf(line));
    }
}

}  // namespace vl
