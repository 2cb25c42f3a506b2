#include <string>

#include "engine/script/compiler.h"
#include "engine/script/compiler_messages.h"
#include "platform/strings.h"

namespace vl {

ScriptCompiler::Nesting::Nesting(ScriptCompiler &compiler) : compiler_(compiler) {
    if (++compiler_.depth_ > kMaxNesting)
        compiler_.AddError(compiler_.pos_, script_message::kNestedTooDeeply);
}

void ScriptCompiler::SkipBlanks() {
    while (!AtEnd(pos_) && IsBlank(text_[pos_])) ++pos_;
}

// word -> { code > 32 }
// Only the first characters of a word matter to the checks (keywords, ":=", operators), so
// a longer word is returned cut, with a mark that no check accepts; this keeps a long line
// without blanks from being read again at every operand.
std::string ScriptCompiler::NextWord() {
    SkipBlanks();
    wordStart_ = pos_;
    if (AtEnd(pos_)) return " ";
    int p = pos_;
    while (!AtEnd(p) && !IsBlank(text_[p]) && p - wordStart_ <= kWordPrefixLength) ++p;
    pos_ = p;
    std::string word = rtl::UpperCase(text_.substr(wordStart_, p - wordStart_));
    if (!AtEnd(p) && !IsBlank(text_[p])) word.back() = kLongWordMark;
    return word;
}

// Comments are cut out of the text before compiling, and noted, so that error columns can
// count them back in; a comment thus stands wherever a blank may stand. A "{" runs to the next "}" inclusive
// (or the end), "//" to the end of its line (the line end stays). A comment mark inside a string literal or a
// double-quoted name is text: «s := 'http://x'» keeps its "//".
void ScriptCompiler::CutComments() {
    std::string kept;
    kept.reserve(text_.size());
    bool inApostrophes = false;
    bool inQuotes = false;
    for (std::size_t p = 0; p < text_.size();) {
        const char c = text_[p];
        if (!inApostrophes && !inQuotes) {
            std::size_t length = 0;
            if (c == '{') {
                const std::size_t close = text_.find('}', p);
                length = close == std::string::npos ? text_.size() - p : close - p + 1;
            } else if (c == '/' && p + 1 < text_.size() && text_[p + 1] == '/') {
                const std::size_t lineEnd = text_.find('\r', p);
                length = (lineEnd == std::string::npos ? text_.size() : lineEnd) - p;
            }
            if (c == '{') {
                // A blank stands for the braces, so that "begin{x}y := 1" keeps two words.
                kept += ' ';
                comments_.push_back({static_cast<int>(kept.size()), static_cast<int>(length) - 1});
                p += length;
                continue;
            }
            if (length > 0) {
                comments_.push_back({static_cast<int>(kept.size()), static_cast<int>(length)});
                p += length;
                continue;
            }
        }
        if (c == '\'' && !inQuotes) {
            inApostrophes = !inApostrophes;
        } else if (c == '"' && !inApostrophes) {
            inQuotes = !inQuotes;
        } else if (c == '\r') {
            // Literals and quoted names end with their line.
            inApostrophes = false;
            inQuotes = false;
        }
        kept += c;
        ++p;
    }
    text_ = std::move(kept);
}

std::string ScriptCompiler::Source(int from, int to) const {
    if (to <= from) return std::string();
    return text_.substr(from, to - from);
}

void ScriptCompiler::AddError(int position, const std::string &message) {
    if (error_) return;
    error_ = true;
    pos_ = position;
    errors_.push_back(Place(position) + ": " + message);
}

// "Line L/C" of a position of the text, as the script was written: blanks before the
// position are skipped and the comments cut out before it are counted back in.
std::string ScriptCompiler::Place(int position) const {
    int at = position;
    while (!AtEnd(at) && IsBlank(text_[at])) ++at;
    int written = at;
    for (const Comment &comment : comments_) {
        if (comment.start > at) break;
        written += comment.length;
    }
    const int oneBased = written + 1;
    int before = 0;  // characters of the lines above, one line end each
    for (std::size_t n = 0; n < sourceLines_.size(); ++n) {
        const int length = static_cast<int>(sourceLines_[n].size());
        if (length + before + 1 >= oneBased) {
            return "Line " + std::to_string(n + 1) + "/" + std::to_string(oneBased - before);
        }
        before += length + 1;
    }
    return "Line " + std::to_string(sourceLines_.size() + 1) + "/0";
}

}  // namespace vl
