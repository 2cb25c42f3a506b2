/*
 * Holds each syntax type's keyword list and comment and string delimiters, and answers whether a
 * word is a keyword. SyntaxKeywords hands out the lists in their written order. IsSyntaxKeyword
 * folds a short ASCII word to lower case in a stack buffer and binary-searches a copy of the
 * type's list, sorted once on first use. stText has no keywords and no delimiters.
 */
#include "designer/memo/memo_syntax.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vl {

namespace {

// The array size must equal the number of words: with fewer words, the remaining slots would be
// empty views.
constexpr std::array<std::string_view, 37> kPascalKeywords = {
    "and",    "array",   "begin",     "case",     "const",  "div",  "do",  "downto", "else", "end",
    "except", "finally", "for",       "function", "if",     "in",   "is",  "mod",    "nil",  "not",
    "of",     "or",      "procedure", "program",  "repeat", "shl",  "shr", "string", "then", "to",
    "try",    "until",   "uses",      "var",      "while",  "with", "xor"};

constexpr std::array<std::string_view, 27> kCppKeywords = {
    "bool",   "break", "case",   "char",    "continue", "define", "default", "delete",  "do",
    "double", "else",  "except", "finally", "float",    "for",    "if",      "include", "int",
    "is",     "new",   "return", "string",  "switch",   "try",    "variant", "void",    "while"};

constexpr std::array<std::string_view, 126> kSqlKeywords = {
    "active",     "after",       "all",         "alter",      "and",        "any",      "as",
    "asc",        "ascending",   "at",          "auto",       "base_name",  "before",   "begin",
    "between",    "by",          "cache",       "cast",       "check",      "column",   "commit",
    "committed",  "computed",    "conditional", "constraint", "containing", "count",    "create",
    "current",    "cursor",      "database",    "debug",      "declare",    "default",  "delete",
    "desc",       "descending",  "distinct",    "do",         "domain",     "drop",     "else",
    "end",        "entry_point", "escape",      "exception",  "execute",    "exists",   "exit",
    "external",   "extract",     "filter",      "for",        "foreign",    "from",     "full",
    "function",   "generator",   "grant",       "group",      "having",     "if",       "in",
    "inactive",   "index",       "inner",       "insert",     "into",       "is",       "isolation",
    "join",       "key",         "left",        "level",      "like",       "merge",    "names",
    "no",         "not",         "null",        "of",         "on",         "only",     "or",
    "order",      "outer",       "parameter",   "password",   "plan",       "position", "primary",
    "privileges", "procedure",   "protected",   "read",       "retain",     "returns",  "revoke",
    "right",      "rollback",    "schema",      "select",     "set",        "shadow",   "shared",
    "snapshot",   "some",        "suspend",     "table",      "then",       "to",       "transaction",
    "trigger",    "uncommitted", "union",       "unique",     "update",     "user",     "using",
    "view",       "wait",        "when",        "where",      "while",      "with",     "work"};

// The longest keyword of all lists; a longer word is never looked up.
constexpr size_t kLongestKeyword = 11;

// Checked at compile time, so a keyword longer than kLongestKeyword fails the build rather than
// never matching. IsSyntaxKeyword rejects longer words before any lookup. The longest words now,
// such as "transaction" and "entry_point", have 11 characters.
constexpr bool AllFit(std::span<const std::string_view> words) {
    for (std::string_view word : words)
        if (word.size() > kLongestKeyword) return false;
    return true;
}
static_assert(AllFit(kPascalKeywords) && AllFit(kCppKeywords) && AllFit(kSqlKeywords));

// The list sorted once, for a binary search; the stored order stays for SyntaxKeywords.
const std::vector<std::string_view> &SortedKeywords(TSyntaxType type) {
    // Built on the first call and kept; C++ runs this initialiser once, even across threads. The
    // loop fills only the three keyword types, so any other slot stays an empty list.
    static const auto sorted = [] {
        std::array<std::vector<std::string_view>, 4> lists;
        for (TSyntaxType t : {TSyntaxType::stPascal, TSyntaxType::stCpp, TSyntaxType::stSQL}) {
            const std::span<const std::string_view> words = SyntaxKeywords(t);
            auto &list = lists[static_cast<size_t>(t)];
            list.assign(words.begin(), words.end());
            // Sorted with string_view's own ordering, the same ordering binary_search uses at
            // lookup.
            std::sort(list.begin(), list.end());
        }
        return lists;
    }();
    return sorted[static_cast<size_t>(type)];
}

}  // namespace

TSyntaxDelimiters SyntaxDelimiters(TSyntaxType type) {
    switch (type) {
        case TSyntaxType::stPascal:
            return {u'/', true, u'(', u')', u'\''};
        case TSyntaxType::stCpp:
            return {u'/', false, u'/', u'/', u'"'};
        case TSyntaxType::stSQL:
            return {u'-', false, u'/', u'/', u'"'};
        case TSyntaxType::stText:
            break;
    }
    // All zero means "none" for every delimiter, so no comment or string is recognised.
    return {0, false, 0, 0, 0};
}

std::span<const std::string_view> SyntaxKeywords(TSyntaxType type) {
    switch (type) {
        case TSyntaxType::stPascal:
            return kPascalKeywords;
        case TSyntaxType::stCpp:
            return kCppKeywords;
        case TSyntaxType::stSQL:
            return kSqlKeywords;
        case TSyntaxType::stText:
            break;
    }
    return {};
}

bool IsSyntaxKeyword(TSyntaxType type, QStringView word) {
    // This length test comes before any write to lower, which keeps the buffer from overflowing.
    if (type == TSyntaxType::stText || word.isEmpty() || size_t(word.size()) > kLongestKeyword) return false;
    // The buffer is left uninitialised; only the first word.size() bytes are written and read.
    char lower[kLongestKeyword];
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = word.at(i).unicode();
        // Only A–Z are folded, so "BeGin" becomes "begin" and matches Pascal. Any character
        // outside ASCII ends the search with false, because every keyword is ASCII.
        if (c >= u'A' && c <= u'Z')
            lower[i] = char(c - u'A' + 'a');
        else if (c < 0x80)
            lower[i] = char(c);
        else
            return false;
    }
    const std::vector<std::string_view> &sorted = SortedKeywords(type);
    // The view covers just the written bytes, so no terminating zero is needed.
    return std::binary_search(sorted.begin(), sorted.end(), std::string_view(lower, size_t(word.size())));
}

}  // namespace vl
