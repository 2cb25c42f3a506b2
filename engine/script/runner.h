#pragma once

#include <string>

#include "engine/parser/parser.h"
#include "platform/string_list.h"
#include "platform/variant.h"

// The script interpreter: compiles script source into ScriptLines (script_line.h) and runs
// them. This base knows no names: reading a name, calling a function and assigning to a
// name do nothing here, and a descendant binds them to a report (report_interpreter.h).
// Each interpreter owns a parser whose value and function callbacks lead back to these
// operations; compiled scripts hold postfix text, so a run never parses infix text.
namespace vl {

class TvlVariables;

// How a run ended.
enum class ScriptRunEnd {
    Completed,  // the last line ran, or a jump left the script
    Exited,     // EXIT ran
    Stopped,    // the stop flag was seen between lines
};

class TvlInterpretator {
public:
    // A run asks StopRequested() after every this many lines, so that a script that never
    // ends can still be cancelled from the progress window.
    static constexpr int kStopPollLines = 1024;

    TvlInterpretator();
    virtual ~TvlInterpretator() = default;
    TvlInterpretator(const TvlInterpretator &) = delete;
    TvlInterpretator &operator=(const TvlInterpretator &) = delete;

    // The value of a name or a bracket group's text; `value` arrives as Null.
    virtual void GetVariable(const std::string &name, rtl::Variant &value);
    // The target of every assignment line.
    virtual void SetVariable(const std::string &name, const rtl::Variant &value);
    // A function the parser does not compute; p1..p3 are the unevaluated argument texts.
    virtual void CallFunction(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                              const rtl::Variant &p3, rtl::Variant &value);
    // Fills `compiled` with the script's lines and `errors` with "Line L/C: message" lines;
    // both are cleared first and one list may be both source and target. Syntax errors
    // raise nothing: a caller treats a non-empty error list as failure.
    virtual void CompileScript(const rtl::TStringList &source, rtl::TStringList &compiled,
                               rtl::TStringList &errors);
    // Runs compiled lines. Errors raised while evaluating stop the run and pass to the caller.
    virtual ScriptRunEnd RunScript(const rtl::TStringList &compiled);
    // Polled during a run; true ends it.
    virtual bool StopRequested() { return false; }

    // Adds to `output` the calls of the listed functions in the expressions of a compiled
    // script (the aggregate functions of a band's script). `variables` may be null.
    void SplitExpressions(const rtl::TStringList &compiled, const rtl::TStringList &functionNames,
                          const TvlVariables *variables, rtl::TStringList &output);

    TvlParser &Parser() { return parser_; }

private:
    TvlParser parser_;
};

}  // namespace vl
