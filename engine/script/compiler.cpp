#include "engine/script/compiler.h"

namespace vl {

// Each source line is followed by a carriage return and its tabs become blanks, so that
// columns of the text and of the lines as written agree.
ScriptCompiler::ScriptCompiler(const rtl::TStringList &source) {
    for (const std::string &line : source) {
        sourceLines_.push_back(line);
        std::string copy = line;
        for (char &c : copy) {
            if (c == '\t') c = ' ';
        }
        text_ += copy;
        text_ += '\r';
    }
    CutComments();
}

void CompileScript(const rtl::TStringList &source, rtl::TStringList &compiled, rtl::TStringList &errors) {
    ScriptCompiler compiler(source);
    compiler.CompileStatements();
    compiler.FinishLines();
    compiled.Clear();
    for (const ScriptLine &line : compiler.Lines()) compiled.Add(line);
    errors.Clear();
    for (const std::string &error : compiler.Errors()) errors.Add(error);
}

}  // namespace vl
