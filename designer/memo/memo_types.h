#pragma once

#include <compare>

// Positions and limits shared by the syntax memo's text model, highlighter and view.
namespace vl {

// Keyword list and comment and string rules of the memo; the values are stored by callers.
enum class TSyntaxType { stPascal = 0, stCpp = 1, stSQL = 2, stText = 3 };

// The cursor never passes this column; lines themselves may grow longer.
constexpr int kMemoMaxColumn = 1024;
constexpr int kMemoUndoDepth = 32;
constexpr int kMemoBookmarkCount = 10;

// A place in the text: column and line both count from 1. The column may lie beyond the end
// of its line (virtual space); text typed there pads the line with spaces.
struct TMemoPos {
    int Column = 1;
    int Line = 1;

    // Positions order by line, then by column. Compared as a pair, not as one number made of
    // both: a text of millions of lines would overflow it, and a column in virtual space may
    // lie beyond any column limit.
    bool operator==(const TMemoPos &) const = default;
    std::strong_ordering operator<=>(const TMemoPos &other) const {
        if (const std::strong_ordering byLine = Line <=> other.Line; byLine != 0) return byLine;
        return Column <=> other.Column;
    }
};

}  // namespace vl
