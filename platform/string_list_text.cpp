/*
 * Turns the list into a single text and back in three forms (CR LF lines, Name=Value lines and
 * comma-separated items) and moves the line form through streams and files. Every reader clears
 * the list and calls Add per item, so on a sorted list the items are sorted and the duplicates
 * mode applies.
 */
#include <cstdint>

#include "platform/string_list.h"
#include "platform/strings.h"

// The string list as one text: lines, Name=Value pairs, comma text and files.
namespace rtl {

namespace {

bool IsBlankOrControl(char c) {
    // Every byte up to the space, compared unsigned so bytes of 0x80 and above, parts of multibyte
    // characters, are never blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

bool NeedsQuotes(const std::string &s) {
    for (const char c : s) {
        if (IsBlankOrControl(c) || c == '"' || c == ',') return true;
    }
    return false;
}

// Reads a quoted item at text[i] (which is '"'), doubled quotes standing for one, and
// leaves i after the closing quote. A missing closing quote ends the item at the end of
// the text, keeping every byte of it.
std::string ReadQuoted(const std::string &text, std::size_t &i) {
    std::string item;
    ++i;
    while (i < text.size()) {
        if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
                item += '"';
                i += 2;
                continue;
            }
            ++i;
            return item;
        }
        item += text[i++];
    }
    return item;
}

void SkipBlanks(const std::string &text, std::size_t &i) {
    while (i < text.size() && IsBlankOrControl(text[i])) ++i;
}

}  // namespace

std::string TStringList::Text() const {
    std::string text;
    std::size_t size = 0;
    for (const std::string &line : strings_) size += line.size() + 2;
    text.reserve(size);
    for (const std::string &line : strings_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TStringList::SetText(const std::string &text) {
    Clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
        Add(text.substr(start, i - start));
        // A CR LF pair is one break, but LF then CR is two: "a\n\rb" gives "a", "" and "b".
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
    }
}

std::string TStringList::Names(int i) const {
    const std::string &line = Strings(i);
    const std::size_t equals = line.find('=');
    return equals == std::string::npos ? std::string() : line.substr(0, equals);
}

int TStringList::IndexOfName(const std::string &name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string &line = strings_[static_cast<std::size_t>(i)];
        const std::size_t equals = line.find('=');
        // Lines without '=' never match; the part before the first '=' is compared without regard
        // to case, and the first match wins.
        if (equals != std::string::npos && AnsiCompareText(line.substr(0, equals), name) == 0) return i;
    }
    return -1;
}

std::string TStringList::Values(const std::string &name) const {
    const int i = IndexOfName(name);
    if (i < 0) return {};
    const std::string &line = strings_[static_cast<std::size_t>(i)];
    // The value is all after the first '=', so "a=b=c" gives "b=c"; an absent name and an empty
    // value both give "".
    return line.substr(line.find('=') + 1);
}

void TStringList::SetValue(const std::string &name, const std::string &value) {
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    std::string line = name + "=" + value;
    if (i < 0) {
        Add(std::move(line));
    } else if (sorted_) {
        // The new text may belong elsewhere in the order.
        void *object = objects_[static_cast<std::size_t>(i)];
        // Removing and adding again, with the line's object carried along, lets Add place it; Set
        // would refuse on a sorted list.
        Delete(i);
        AddObject(std::move(line), object);
    } else {
        strings_[static_cast<std::size_t>(i)] = std::move(line);
    }
}

std::string TStringList::CommaText() const {
    std::string text;
    bool first = true;
    for (const std::string &line : strings_) {
        if (!first) text += ',';
        first = false;
        // An empty line is quoted wherever it stands, so a list ending in one reads back
        // with it.
        text += line.empty() || NeedsQuotes(line) ? AnsiQuotedStr(line, '"') : line;
    }
    return text;
}

void TStringList::SetCommaText(const std::string &text) {
    Clear();
    std::size_t i = 0;
    SkipBlanks(text, i);
    while (i < text.size()) {
        if (text[i] == '"') {
            Add(ReadQuoted(text, i));
        } else {
            const std::size_t start = i;
            while (i < text.size() && !IsBlankOrControl(text[i]) && text[i] != ',') ++i;
            // An item that starts at a comma is empty, so "a,,b" gives "a", "" and "b"; a trailing
            // comma adds nothing, as the loop ends at the text's end.
            Add(text.substr(start, i - start));
        }
        SkipBlanks(text, i);
        if (i < text.size() && text[i] == ',') {
            ++i;
            SkipBlanks(text, i);
        }
    }
}

void TStringList::LoadFromStream(TStream &stream) {
    const int64_t remaining = stream.Remaining();
    // A stream with nothing left, or a negative remaining count, gives an empty text, which clears
    // the list.
    std::string text(static_cast<std::size_t>(remaining > 0 ? remaining : 0), '\0');
    if (!text.empty()) stream.ReadBuffer(text.data(), text.size());
    SetText(text);
}

void TStringList::SaveToStream(TStream &stream) const {
    const std::string text = Text();
    if (!text.empty()) stream.WriteBuffer(text.data(), text.size());
}

void TStringList::LoadFromFile(const std::string &fileName) {
    TFileStream stream(fileName, FileMode::OpenRead);
    LoadFromStream(stream);
}

void TStringList::SaveToFile(const std::string &fileName) const {
    const std::string text = Text();
    // The text's bytes pass unchanged, CR LF breaks included.
    WriteFileAtomically(fileName, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace rtl
