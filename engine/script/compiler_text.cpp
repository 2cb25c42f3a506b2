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

// word -> { code > 32 }, comments cut out where they stand outside quotes
std::string ScriptCompiler::NextWord() {
    for (;;) {
        SkipBlanks();
        wordStart_ = pos_;
        if (AtEnd(pos_)) return " ";
        // A comment mark inside a string literal is text, so the word tracks its quotes:
        // «s:='http://x'» is one word and keeps its "//".
        bool inApostrophes = false;
        bool inQuotes = false;
        int p = pos_;
        bool commentAtStart = false;
        while (!AtEnd(p) && !IsBlank(text_[p])) {
            const char c = text_[p];
            if (!inApostrophes && !inQuotes && CutComment(p)) {
                if (p == wordStart_) {
                    commentAtStart = true;
                    break;
                }
                continue;
            }
            if (c == '\'' && !inQuotes) {
                inApostrophes = !inApostrophes;
            } else if (c == '"' && !inApostrophes) {
                inQuotes = !inQuotes;
            }
            ++p;
        }
        if (commentAtStart) continue;
        pos_ = p;
        return rtl::UpperCase(text_.substr(wordStart_, p - wordStart_));
    }
}

bool ScriptCompiler::CutComment(int position) {
    std::size_t length = 0;
    if (At(position) == '{') {
        const std::size_t close = text_.find('}', position);
        length = close == std::string::npos ? text_.size() - position : close - position + 1;
    } else if (At(position) == '/' && At(position + 1) == '/') {
        // The line end stays: it separates what stood before the comment from the next line.
        const std::size_t lineEnd = text_.find('\r', position);
        length = (lineEnd == std::string::npos ? text_.size() : lineEnd) - position;
    } else {
        return false;
    }
    comments_.push_back({position, static_cast<int>(length)});
    text_.erase(position, length);
    return true;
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
        if (comment.start <= at) written += comment.length;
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
