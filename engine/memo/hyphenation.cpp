/*
 * Finds hyphenation points by giving each character of the word a letter class and testing each
 * inner position against its own class and the classes of the next two characters. ClassifyWord
 * steps through the word one code-page character at a time, upper-cases it through QString and
 * classifies its first UTF-16 unit. BreakWordByteOffsets reruns BreakWordPositions and walks the
 * bytes again to turn character positions into byte counts.
 */
#include "engine/memo/hyphenation.h"

#include <QString>

#include "platform/codepage.h"

namespace vl {

namespace {

enum class LetterClass { Vowel, Sign, Delimiter, Consonant };

// Upper-case Cyrillic letters: the vowels Ё А Е И О У Ы Э Ю Я and the hard and soft signs.
LetterClass Classify(char32_t upper) {
    switch (upper) {
        case U'\u0401':
        case U'\u0410':
        case U'\u0415':
        case U'\u0418':
        case U'\u041E':
        case U'\u0423':
        case U'\u042B':
        case U'\u042D':
        case U'\u042E':
        case U'\u042F':
            return LetterClass::Vowel;
        case U'\u042A':
        case U'\u042C':
            return LetterClass::Sign;
        case U' ':
        case U',':
        case U'-':
        case U'.':
            return LetterClass::Delimiter;
        default:
            return LetterClass::Consonant;
    }
}

// The word's characters upper-cased, one entry per character of the engine's code page.
std::vector<LetterClass> ClassifyWord(const std::string &word) {
    std::vector<LetterClass> classes;
    std::size_t index = 0;
    while (index < word.size()) {
        // A length of at least one byte keeps a zero answer from stalling the loop.
        const std::size_t length = std::max<std::size_t>(1, rtl::CharLength(word, index));
        const QString character = rtl::ToQString(word.substr(index, length)).toUpper();
        // A character that converts to nothing counts as '?', that is, as a consonant.
        const char32_t code = character.isEmpty() ? U'?' : char32_t(character.at(0).unicode());
        classes.push_back(Classify(code));
        index += length;
    }
    return classes;
}

}  // namespace

bool IsWordDelimiter(char c) {
    return c == ' ' || c == ',' || c == '-' || c == '.';
}

std::vector<int> BreakWordPositions(const std::string &word) {
    const std::vector<LetterClass> w = ClassifyWord(word);
    const int n = static_cast<int>(w.size());
    std::vector<int> positions;
    if (n < 4) return positions;
    // 1-based as the rules are stated: w(i) is the i-th character.
    auto at = [&w](int i) { return w[static_cast<std::size_t>(i - 1)]; };
    // i stops at n - 2 so that afterNext (i + 2) stays inside the word; positions 1 and n - 1
    // never qualify.
    for (int i = 2; i <= n - 2; ++i) {
        const LetterClass here = at(i);
        const LetterClass next = at(i + 1);
        const LetterClass afterNext = at(i + 2);
        bool breaks;
        // A vowel breaks when the next or the one after is a vowel; a sign breaks unless a
        // delimiter follows two on; anything else breaks before a non-vowel, non-sign followed by
        // a vowel. For classes C V C C V C, only i = 3 breaks.
        if (here == LetterClass::Vowel) {
            breaks = next == LetterClass::Vowel || afterNext == LetterClass::Vowel;
        } else if (here == LetterClass::Sign && afterNext != LetterClass::Delimiter) {
            breaks = true;
        } else {
            breaks =
                next != LetterClass::Vowel && next != LetterClass::Sign && afterNext == LetterClass::Vowel;
        }
        if (breaks) positions.push_back(i);
    }
    return positions;
}

std::vector<std::size_t> BreakWordByteOffsets(const std::string &word) {
    const std::vector<int> positions = BreakWordPositions(word);
    std::vector<std::size_t> offsets;
    offsets.reserve(positions.size());
    std::size_t index = 0;
    int characters = 0;
    for (int position : positions) {
        // Positions ascend, so the bytes are walked only once; the size check stops the walk at
        // the word's end.
        while (characters < position && index < word.size()) {
            index += std::max<std::size_t>(1, rtl::CharLength(word, index));
            ++characters;
        }
        offsets.push_back(index);
    }
    return offsets;
}

}  // namespace vl
