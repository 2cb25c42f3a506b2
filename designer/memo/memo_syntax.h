#pragma once

#include <QStringView>
#include <span>
#include <string_view>

#include "designer/memo/memo_types.h"

// What each syntax type of the memo recognises: its keywords and the characters that open
// comments and strings.
namespace vl {

// 0 stands for "none". A line comment is the character twice; a block comment is the opening
// character followed by '*' and ends with '*' followed by the closing character.
struct TSyntaxDelimiters {
    char16_t LineComment;
    bool BraceComment;  // "{" to "}"
    char16_t BlockOpen;
    char16_t BlockClose;
    char16_t Quote;
};

TSyntaxDelimiters SyntaxDelimiters(TSyntaxType type);

// The keywords in lower case, in their stored order.
std::span<const std::string_view> SyntaxKeywords(TSyntaxType type);

// True when word is one of the type's keywords, compared without regard to case.
bool IsSyntaxKeyword(TSyntaxType type, QStringView word);

}  // namespace vl
