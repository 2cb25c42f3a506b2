#pragma once

#include <string>
#include <vector>

#include "engine/script/script_line.h"
#include "platform/string_list.h"

// The compiler of the Pascal-like script language of pages, bands and objects. A script is
// one statement, as a rule "begin ... end":
//   stmt     -> BEGIN stmt { ";" stmt } END | IF expr THEN stmt [ ELSE stmt ]
//             | WHILE expr DO stmt | REPEAT stmt { ";" stmt } UNTIL expr
//             | FOR name ":=" expr TO expr DO stmt | GOTO digits | digits ":" stmt
//             | reference ":=" expr | reference | expr | <empty>
// The compiler checks the expressions but keeps their source text; the final pass converts
// each to the expression parser's postfix text and resolves GOTO targets, so running a
// script never parses infix text. Errors become lines "Line L/C: message" (1-based line
// and column of the script as written, comments counted); compilation stops at the first.
namespace vl {

class ScriptCompiler {
public:
    explicit ScriptCompiler(const rtl::TStringList &source);

    // Compiles the script's statement. Lines hold source text; GOTO lines hold the digits
    // of their label; jumps not yet patched hold two blanks.
    void CompileStatements();
    // Resolves GOTO lines to their labels (an undefined label is an error), sends the
    // jumps an error left unpatched to the end of the script, and converts every
    // expression to postfix text.
    void FinishLines();

    const std::vector<ScriptLine> &Lines() const { return lines_; }
    const std::vector<std::string> &Errors() const { return errors_; }

private:
    struct Comment {
        int start;  // in the text without comments
        int length;
    };
    struct Label {
        std::string text;  // "10:"
        int line;
    };
    struct GotoSite {
        int line;
        int position;  // of the label digits, for the error line
    };
    // A variable reference as the checks read it: "name" or "name[index]".
    struct Reference {
        int nameEnd = 0;
        std::string name;
        bool indexed = false;
        std::string index;
    };

    // Counts one open statement or expression while it lives; past kMaxNesting it adds
    // an error line, so that a deeply nested script cannot exhaust the stack.
    class Nesting {
    public:
        explicit Nesting(ScriptCompiler &compiler);
        ~Nesting() { --compiler_.depth_; }
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;

    private:
        ScriptCompiler &compiler_;
    };
    static constexpr int kMaxNesting = 1000;

    // Text, words and comments (compiler_text.cpp).
    bool AtEnd(int position) const { return position >= static_cast<int>(text_.size()); }
    char At(int position) const { return AtEnd(position) ? '\0' : text_[position]; }
    static bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
    void SkipBlanks();
    // The next word in upper case, or " " at the end of the text. wordStart_ is where the
    // word begins, pos_ just after it (after its first characters for a long word).
    std::string NextWord();
    static constexpr int kWordPrefixLength = 8;
    static constexpr char kLongWordMark = '\x7F';
    void CutComments();
    std::string Source(int from, int to) const;
    void AddError(int position, const std::string &message);
    std::string Place(int position) const;

    // Compiled lines (compiler_labels.cpp).
    // Both return the new line's index, or -1 (with an error line) when the script has
    // more lines than a jump target can name. `position` is where the line's source begins.
    int AddLine(ScriptLine line, int position);
    int AddPendingLine(ScriptLine line, int position);
    void PatchTarget(int line, int target);
    int LineCount() const { return static_cast<int>(lines_.size()); }
    void AddLabel(const std::string &text);
    void ResolveGotos();
    void ConvertToPostfix();

    // Statements (compiler_statements.cpp).
    void Statement();
    void Compound();
    void IfStatement();
    void WhileStatement();
    int GuardedStatement(int conditionStart, const char *word, const char *message);
    void RepeatStatement();
    void ForStatement();
    void GotoStatement();
    void SimpleStatement(int start);
    bool LabelPrefix(int start);
    void Assignment(const Reference &target, int assignAt);
    void RequireWord(const char *word, const char *message);
    void CheckEndOfText();

    // Expressions (compiler_expressions.cpp).
    void Expression();
    void SimpleExpression();
    void Term();
    void Factor();
    void BracketGroup(int start);
    bool ReadReference(Reference &reference);
    bool Constant();
    void Call();
    void Arguments();
    static bool IsLetter(char c);
    static bool IsNameChar(char c);

    std::vector<std::string> sourceLines_;
    std::string text_;
    int pos_ = 0;
    int wordStart_ = 0;
    int statementStart_ = -1;  // where a statement that is no keyword or name begins
    bool error_ = false;
    int depth_ = 0;  // statements and expressions now open, against stack exhaustion
    std::vector<Comment> comments_;
    std::vector<Label> labels_;
    std::vector<GotoSite> gotos_;
    std::vector<int> pendingTargets_;
    std::vector<int> linePositions_;  // where each line's statement begins, for errors
    std::vector<ScriptLine> lines_;
    std::vector<std::string> errors_;
};

// Compiles `source` into `compiled` (finished lines) and `errors` (error lines); both are
// cleared first. The source is read before `compiled` is cleared, so one list may be both.
void CompileScript(const rtl::TStringList &source, rtl::TStringList &compiled, rtl::TStringList &errors);

}  // namespace vl
