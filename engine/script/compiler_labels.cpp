#include <algorithm>
#include <string>

#include "engine/parser/postfix.h"
#include "engine/parser/scanners.h"
#include "engine/script/compiler.h"
#include "engine/script/compiler_messages.h"

// Compiled lines, labels and the final pass that turns a compiled script into the form the
// runner reads.
namespace vl {

int ScriptCompiler::AddLine(ScriptLine line, int position) {
    // Every target, the end of the script included, must fit the two target bytes.
    if (LineCount() >= kMaxScriptTarget) {
        AddError(position, script_message::kScriptTooLong);
        return -1;
    }
    lines_.push_back(std::move(line));
    linePositions_.push_back(position);
    return LineCount() - 1;
}

int ScriptCompiler::AddPendingLine(ScriptLine line, int position) {
    const int index = AddLine(std::move(line), position);
    if (index >= 0) pendingTargets_.push_back(index);
    return index;
}

void ScriptCompiler::PatchTarget(int line, int target) {
    if (line < 0) return;
    SetTarget(lines_[line], target);
    pendingTargets_.erase(std::remove(pendingTargets_.begin(), pendingTargets_.end(), line),
                          pendingTargets_.end());
}

// The first label of a text stays; the line it names is the next one to be compiled.
void ScriptCompiler::AddLabel(const std::string &text) {
    for (const Label &label : labels_) {
        if (label.text == text) return;
    }
    labels_.push_back({text, LineCount()});
}

void ScriptCompiler::FinishLines() {
    ResolveGotos();
    // Jumps that an error left without a target end the script rather than land anywhere.
    for (int line : std::vector<int>(pendingTargets_)) PatchTarget(line, LineCount());
    ConvertToPostfix();
}

void ScriptCompiler::ResolveGotos() {
    for (const GotoSite &site : gotos_) {
        const std::string digits = lines_[site.line].substr(1);
        const std::string text = digits + ":";
        const auto label = std::find_if(labels_.begin(), labels_.end(),
                                        [&](const Label &candidate) { return candidate.text == text; });
        if (label != labels_.end()) {
            lines_[site.line] = MakeJump(label->line);
        } else {
            AddError(site.position, script_message::kLabelNotDefinedPrefix + digits +
                                        script_message::kLabelNotDefinedSuffix);
            lines_[site.line] = MakeJump(LineCount());
        }
    }
}

void ScriptCompiler::ConvertToPostfix() {
    for (int i = 0; i < LineCount(); ++i) {
        ScriptLine &line = lines_[i];
        if (KindOf(line) == ScriptLineKind::Jump) continue;
        try {
            line = WithExpression(line, InfixToPostfix(ExpressionOf(line)));
        } catch (const EParserError &e) {
            // The line keeps its source text, which the evaluator refuses if it ever runs.
            AddError(linePositions_[i], e.Message());
        }
    }
}

}  // namespace vl
