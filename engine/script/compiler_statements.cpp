#include <string>

#include "engine/script/compiler.h"
#include "engine/script/compiler_messages.h"
#include "platform/strings.h"

namespace vl {

namespace {

bool StartsWith(const std::string &word, const char *prefix) {
    return word.rfind(prefix, 0) == 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// script -> [ stmt { ";" } ]
void ScriptCompiler::CompileStatements() {
    pos_ = 0;
    // A script of blanks and comments compiles to nothing.
    if (NextWord() == " ") return;
    pos_ = 0;
    Statement();
    if (error_) return;
    CheckEndOfText();
}

// Only ";" may follow the script's statement: anything else would never run, and a caller
// checking the script must hear of it.
void ScriptCompiler::CheckEndOfText() {
    for (;;) {
        SkipBlanks();
        if (AtEnd(pos_)) return;
        if (text_[pos_] != ';') {
            AddError(pos_, script_message::kTextAfterEnd);
            return;
        }
        ++pos_;
    }
}

// stmt -> BEGIN ... | IF ... | WHILE ... | REPEAT ... | FOR ... | GOTO ... | simple | <empty>
void ScriptCompiler::Statement() {
    Nesting nesting(*this);
    if (error_) return;
    const int start = pos_;
    const std::string word = NextWord();
    if (word == "BEGIN") {
        Compound();
    } else if (word == "IF") {
        IfStatement();
    } else if (word == "WHILE") {
        WhileStatement();
    } else if (word == "REPEAT") {
        RepeatStatement();
    } else if (word == "FOR") {
        ForStatement();
    } else if (word == "GOTO") {
        GotoStatement();
    } else if (word == "END" || word == "END;" || word == "UNTIL" || word == " ") {
        // The empty statement: the closing word is left for the enclosing statement.
        pos_ = start;
    } else {
        SimpleStatement(start);
    }
}

// compound -> BEGIN stmt { ";" stmt } END
void ScriptCompiler::Compound() {
    for (;;) {
        Statement();
        if (error_) return;
        const int before = pos_;
        const std::string word = NextWord();
        if (word[0] == ';') {
            pos_ = wordStart_ + 1;
        } else if (word == "END" || word == "END;") {
            // A ";" right after END belongs to the enclosing statement list.
            pos_ = wordStart_ + 3;
            return;
        } else {
            AddError(before, script_message::kNeedSemicolonOrEnd);
            return;
        }
    }
}

// condition word stmt, the common head of IF and WHILE: compiles the condition at
// conditionStart into a jump past the statement, whose target the caller patches, then the
// word and the statement. Returns the jump's line; after an error the value is of no use.
int ScriptCompiler::GuardedStatement(int conditionStart, const char *word, const char *message) {
    Expression();
    if (error_) return -1;
    const int test = AddPendingLine(MakeJumpIfFalsePending(Source(conditionStart, pos_)), conditionStart);
    if (error_) return -1;
    RequireWord(word, message);
    if (error_) return -1;
    Statement();
    return test;
}

// stmt -> IF expr THEN stmt [ ELSE stmt ]
void ScriptCompiler::IfStatement() {
    const int test = GuardedStatement(pos_, "THEN", script_message::kNeedThen);
    if (error_) return;
    const int before = pos_;
    if (NextWord() == "ELSE") {
        const int skipElse = AddPendingLine(MakeJumpPending(), wordStart_);
        if (error_) return;
        PatchTarget(test, LineCount());
        Statement();
        if (error_) return;
        PatchTarget(skipElse, LineCount());
    } else {
        PatchTarget(test, LineCount());
        pos_ = before;
    }
}

// stmt -> WHILE expr DO stmt
void ScriptCompiler::WhileStatement() {
    const int conditionStart = pos_;
    const int test = GuardedStatement(conditionStart, "DO", script_message::kNeedDo);
    if (error_) return;
    AddLine(MakeJump(test), conditionStart);
    if (error_) return;
    PatchTarget(test, LineCount());
}

// stmt -> REPEAT stmt { ";" stmt } UNTIL expr
void ScriptCompiler::RepeatStatement() {
    const int loopStart = LineCount();
    for (;;) {
        Statement();
        if (error_) return;
        const int before = pos_;
        const std::string word = NextWord();
        if (word[0] == ';') {
            pos_ = wordStart_ + 1;
        } else if (word == "UNTIL") {
            break;
        } else {
            AddError(before, script_message::kNeedSemicolonOrUntil);
            return;
        }
    }
    const int conditionStart = pos_;
    Expression();
    if (error_) return;
    AddLine(MakeJumpIfFalse(loopStart, Source(conditionStart, pos_)), conditionStart);
}

// stmt -> FOR name ":=" expr TO expr DO stmt
// Counts upward by 1; the end expression is evaluated before every pass, and after at least
// one pass the variable holds the end value + 1.
void ScriptCompiler::ForStatement() {
    SkipBlanks();
    const int variableStart = pos_;
    Reference counter;
    if (!ReadReference(counter)) {
        AddError(variableStart, script_message::kNeedVariable);
        return;
    }
    if (error_) return;
    const int before = pos_;
    const std::string word = NextWord();
    if (counter.indexed || !StartsWith(word, ":=")) {
        AddError(counter.indexed ? counter.nameEnd : before, script_message::kNeedAssign);
        return;
    }
    const int assignAt = wordStart_;
    // The counter as written up to ":=", a blank before it included: "i " in "for i := 1".
    const std::string variable = Source(variableStart, assignAt);
    Assignment(counter, assignAt);
    if (error_) return;
    RequireWord("TO", script_message::kNeedTo);
    if (error_) return;
    const int endStart = pos_;
    Expression();
    if (error_) return;
    const std::string endText = Source(endStart, pos_);
    const int test = AddPendingLine(MakeJumpIfFalsePending(variable + "<=" + endText), endStart);
    if (error_) return;
    RequireWord("DO", script_message::kNeedDo);
    if (error_) return;
    Statement();
    if (error_) return;
    AddLine(variable + " " + variable + "+1", variableStart);
    if (error_) return;
    AddLine(MakeJump(test), variableStart);
    if (error_) return;
    PatchTarget(test, LineCount());
}

// stmt -> GOTO digits
void ScriptCompiler::GotoStatement() {
    SkipBlanks();
    const int start = pos_;
    while (IsDigit(At(pos_))) ++pos_;
    if (pos_ == start) {
        AddError(start, script_message::kGotoLabelNotNumber);
        return;
    }
    // The target is the label's digits until the final pass finds the label.
    const int line = AddLine(std::string(1, script_code::kJump) + Source(start, pos_), start);
    if (error_) return;
    gotos_.push_back({line, start});
}

// simple -> digits ":" stmt | reference ":=" expr | reference | expr
void ScriptCompiler::SimpleStatement(int start) {
    pos_ = start;
    if (LabelPrefix(start)) {
        Statement();
        return;
    }
    pos_ = start;
    SkipBlanks();
    const int at = pos_;
    Reference target;
    if (ReadReference(target)) {
        if (error_) return;
        const int before = pos_;
        const std::string word = NextWord();
        if (StartsWith(word, ":=")) {
            Assignment(target, wordStart_);
            return;
        }
        // A bare name is a procedure call: "NewPage" runs NEWPAGE(0), "Exit" ends the script.
        const bool closes = word[0] == ';' || word == "END" || word == "END;" || word == "ELSE" ||
                            word == "UNTIL" || word == " ";
        if (closes && !target.indexed) {
            AddLine(MakeCall(target.name + "(0)"), at);
            if (!error_) pos_ = target.nameEnd;
            return;
        }
        AddError(before, script_message::kNeedAssign);
        return;
    }
    pos_ = at;
    statementStart_ = at;
    Expression();
    statementStart_ = -1;
    if (error_) return;
    AddLine(MakeCall(rtl::Trim(Source(at, pos_))), at);
}

// label -> { blank } digits ":"
bool ScriptCompiler::LabelPrefix(int start) {
    int p = start;
    while (!AtEnd(p) && IsBlank(text_[p])) ++p;
    const int digits = p;
    while (IsDigit(At(p))) ++p;
    if (p == digits || At(p) != ':') return false;
    AddLabel(Source(digits, p + 1));
    pos_ = p + 1;
    return true;
}

// assignment -> reference ":=" expr
void ScriptCompiler::Assignment(const Reference &target, int assignAt) {
    pos_ = assignAt + 2;
    const int expressionStart = pos_;
    Expression();
    if (error_) return;
    const std::string expression = Source(expressionStart, pos_);
    if (target.indexed) {
        AddLine(MakeCall("SETARRAY(" + target.name + ", " + target.index + ", " + expression + ")"),
                expressionStart);
    } else {
        AddLine(target.name + " " + expression, expressionStart);
    }
}

void ScriptCompiler::RequireWord(const char *word, const char *message) {
    const int before = pos_;
    if (NextWord() != word) AddError(before, message);
}

}  // namespace vl
