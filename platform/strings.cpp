/*
 * Implements the runtime library's 8-bit string routines over std::string with 1-based positions,
 * mostly by clamping arguments and passing them to standard string members. Case mapping and
 * case-insensitive comparison go to the detail helpers from string_case.h. Searches and
 * replacement check EngineCodePage, and under CP936 they accept a match only at a character start,
 * found by walking with CharLength. Positions are turned into 0-based offsets before any
 * std::string call, so arguments out of range are clamped or give an empty result, 0 or no change.
 */
#include "platform/strings.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/string_case.h"

namespace rtl {

namespace {

bool IsBlank(char c) {
    // Casting to unsigned char keeps bytes 128-255, such as CP936 lead bytes, from reading as
    // negative and counting as blank.
    return static_cast<unsigned char>(c) <= 32;
}

int Sign(int value) {
    // Collapses any compare result to -1, 0 or 1; e.g. 5 gives (1) - (0) = 1.
    return (value > 0) - (value < 0);
}

// Under CP936, whether position pos starts a character (and so is not the second byte of a
// double-byte one). `cursor` carries the walk between calls made with growing positions.
bool AtCharStart(const std::string &s, std::size_t pos, std::size_t &cursor) {
    while (cursor < pos) cursor += CharLength(s, cursor);
    // If the walk steps over pos, pos lies inside a double-byte character; e.g. cursor 3,
    // CharLength 2, pos 4 moves cursor to 5 and gives false.
    return cursor == pos;
}

int FindFrom(const std::string &sub, const std::string &s, std::size_t from) {
    if (sub.empty()) return 0;
    const bool doubleByte = EngineCodePage() == CodePage::Cp936;
    // One cursor serves the whole search because found only grows, so s is walked once rather than
    // from 0 for each candidate.
    std::size_t cursor = 0;
    std::size_t found = s.find(sub, from);
    while (found != std::string::npos) {
        if (!doubleByte || AtCharStart(s, found, cursor)) return static_cast<int>(found) + 1;
        // Retrying from found + 1, not past the whole match, lets a valid match begin inside a
        // rejected one.
        found = s.find(sub, found + 1);
    }
    return 0;
}

}  // namespace

std::string UpperCase(const std::string &s) {
    return detail::MapAsciiCase(s, detail::CaseMap::Upper);
}
std::string LowerCase(const std::string &s) {
    return detail::MapAsciiCase(s, detail::CaseMap::Lower);
}
std::string AnsiUpperCase(const std::string &s) {
    return detail::MapAnsiCase(s, detail::CaseMap::Upper);
}
std::string AnsiLowerCase(const std::string &s) {
    return detail::MapAnsiCase(s, detail::CaseMap::Lower);
}

int CompareStr(const std::string &a, const std::string &b) {
    return Sign(a.compare(b));
}

int CompareText(const std::string &a, const std::string &b) {
    return detail::CompareAsciiFolded(a, b);
}

int AnsiCompareText(const std::string &a, const std::string &b) {
    return detail::CompareAnsiFolded(a, b);
}

bool SameText(const std::string &a, const std::string &b) {
    return CompareText(a, b) == 0;
}
bool AnsiSameText(const std::string &a, const std::string &b) {
    return AnsiCompareText(a, b) == 0;
}
std::string AnsiSameTextKey(const std::string &s) {
    return detail::AnsiFoldedKeyText(s);
}

std::string Trim(const std::string &s) {
    return TrimRight(TrimLeft(s));
}

std::string TrimLeft(const std::string &s) {
    const auto first = std::find_if_not(s.begin(), s.end(), IsBlank);
    return std::string(first, s.end());
}

std::string TrimRight(const std::string &s) {
    const auto last = std::find_if_not(s.rbegin(), s.rend(), IsBlank);
    return std::string(s.begin(), last.base());
}

std::string Copy(const std::string &s, int index, int count) {
    const int length = static_cast<int>(s.size());
    if (index < 1) index = 1;
    if (index > length || count <= 0) return {};
    // The bytes from index to the end; e.g. length 5 and index 4 give 2, so Copy(s, 4, 10) takes 2
    // bytes.
    const int available = length - index + 1;
    return s.substr(static_cast<std::size_t>(index - 1),
                    static_cast<std::size_t>(std::min(count, available)));
}

int Pos(const std::string &sub, const std::string &s) {
    return FindFrom(sub, s, 0);
}

int PosEx(const std::string &sub, const std::string &s, int offset) {
    if (offset < 1 || offset > static_cast<int>(s.size())) return 0;
    return FindFrom(sub, s, static_cast<std::size_t>(offset - 1));
}

void Delete(std::string &s, int index, int count) {
    const int length = static_cast<int>(s.size());
    if (index < 1 || index > length || count <= 0) return;
    const int available = length - index + 1;
    s.erase(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(std::min(count, available)));
}

void Insert(const std::string &sub, std::string &s, int index) {
    const int length = static_cast<int>(s.size());
    // Clamping maps index 0 or below to 0 and anything past length + 1 to length, so insert never
    // gets an out-of-range position.
    const int at = std::clamp(index - 1, 0, length);
    s.insert(static_cast<std::size_t>(at), sub);
}

std::string StringOfChar(char c, int count) {
    return count > 0 ? std::string(static_cast<std::size_t>(count), c) : std::string();
}

std::string StringReplaceAll(const std::string &s, const std::string &from, const std::string &to,
                             bool ignoreCase) {
    if (from.empty()) return s;
    std::string result;
    result.reserve(s.size());
    if (!ignoreCase && EngineCodePage() == CodePage::Utf8) {
        // A UTF-8 pattern can only match at the start of a character.
        std::size_t start = 0;
        for (std::size_t found = s.find(from); found != std::string::npos; found = s.find(from, start)) {
            result.append(s, start, found - start);
            result += to;
            // The search resumes after the replaced text, so matches never overlap and text taken
            // from `to` is not searched again; "aaa" with from "aa" replaces once.
            start = found + from.size();
        }
        result.append(s, start);
        return result;
    }
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t matched = detail::MatchAt(s, i, from, ignoreCase);
        if (matched > 0) {
            result += to;
            i += matched;
        } else {
            // Copying a whole character keeps the next MatchAt attempt on a character start, so a
            // CP936 second byte is never matched on its own.
            const std::size_t length = CharLength(s, i);
            result.append(s, i, length);
            i += length;
        }
    }
    return result;
}

std::string AnsiQuotedStr(const std::string &s, char quote) {
    std::string result;
    result.reserve(s.size() + 2);
    result += quote;
    for (const char c : s) {
        result += c;
        if (c == quote) result += quote;
    }
    result += quote;
    return result;
}

std::string QuotedStr(const std::string &s) {
    return AnsiQuotedStr(s, '\'');
}

}  // namespace rtl
