#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <string>
#include <vector>

#include "designer/memo/memo_types.h"

// Classifies the memo's text into token classes, one class character per text character.
// The classification is one forward pass over the text; the only tokens that run across a
// line break are brace and block comments, so the state at the start of a line is one of
// three values and a line can be classified again from the state stored for it.
namespace vl {

// Token classes as they stand in the attribute lines.
constexpr char kTokenText = 1;
constexpr char kTokenComment = 3;
constexpr char kTokenKeyword = 4;
constexpr char kTokenString = 5;

enum class TLineStart : uint8_t { Code, BraceComment, BlockComment, Unknown };

// Classifies line, which starts in state start, into attributes (one character per text
// character: the class, or the character itself for control characters below 32). Returns
// the state the next line starts in.
TLineStart HighlightLine(TSyntaxType type, QStringView line, TLineStart start, std::string &attributes);

class TvlMemoText;

// The state each line of a text starts in, kept up as the text changes. A line's classes
// are worked out from its state when they are asked for (the view asks for the lines it
// shows), so the memo holds one byte a line for its highlighting, whatever the text's size.
class TvlMemoAttributes {
public:
    // The classes of a 0-based line, one a character (see HighlightLine).
    std::string Line(TSyntaxType type, const TvlMemoText &text, int line) const;

    // One pass over the whole text.
    void Rebuild(TSyntaxType type, const TvlMemoText &text);
    // Lines [first, first + removed) of the old text became [first, first + inserted) of text.
    // Classifies those lines and those after them until the state at a line's start is the
    // one stored for it; the result is the same as Rebuild's.
    void Update(TSyntaxType type, const TvlMemoText &text, int first, int removed, int inserted);

    bool operator==(const TvlMemoAttributes &) const = default;
    size_t MemoryBytes() const { return starts_.capacity() * sizeof(TLineStart); }

private:
    void Classify(TSyntaxType type, const TvlMemoText &text, int first, int changedEnd, TLineStart state);

    // The state each line starts in, and last the state after the last line.
    std::vector<TLineStart> starts_{TLineStart::Code, TLineStart::Code};
};

}  // namespace vl
