/*
 * Helpers for the memo tests. They convert lines between std::string and Qt strings, and provide a
 * clipboard the test owns. ParseKey turns a key written as text into a TMemoKey, and Press feeds
 * such keys in order to HandleMemoKey with that clipboard. Typed spells out text as keys, and
 * BookmarksOf snapshots every bookmark for comparison.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "designer/memo/memo_clipboard.h"
#include "designer/memo/memo_keys.h"
#include "designer/memo/memo_model.h"

namespace vl_test {

// A clipboard of the test's own, so tests never touch the desktop's.
class FakeClipboard : public vl::TvlMemoClipboard {
public:
    QString Text() const override { return text; }
    void SetText(const QString &value) override { text = value; }
    // Public, so a test can read what a copy stored or set up what a paste will get.
    QString text;
};

inline QStringList ToQt(const std::vector<std::string> &lines) {
    QStringList result;
    for (const std::string &line : lines) result.push_back(QString::fromStdString(line));
    return result;
}

// Lines come back as UTF-8 std::strings, to compare against the literal vectors the tests write.
inline std::vector<std::string> TextOf(const vl::TvlMemoModel &memo) {
    std::vector<std::string> result;
    for (const QString &line : memo.Text()) result.push_back(line.toStdString());
    return result;
}

// A key written as the user presses it: "Enter", "Shift+Right", "Ctrl+Shift+3", "F3", or one
// typed character such as "x".
inline vl::TMemoKey ParseKey(const std::string &spec) {
    vl::TMemoKey key;
    std::string rest = spec;
    for (;;) {
        // rfind at position 0 is a prefix test. Prefixes may stack in any order, as "Ctrl+Shift+3"
        // gives both modifiers and leaves "3". The length check keeps a bare "Ctrl+" whole, and it
        // is then read as its first character.
        if (rest.rfind("Ctrl+", 0) == 0 && rest.size() > 5) {
            key.Modifiers |= Qt::ControlModifier;
            rest = rest.substr(5);
        } else if (rest.rfind("Shift+", 0) == 0 && rest.size() > 6) {
            key.Modifiers |= Qt::ShiftModifier;
            rest = rest.substr(6);
        } else {
            break;
        }
    }
    // Names are matched exactly and case-sensitively against what remains after the modifiers.
    static const std::vector<std::pair<std::string, int>> names = {{"Enter", Qt::Key_Return},
                                                                   {"Tab", Qt::Key_Tab},
                                                                   {"Backspace", Qt::Key_Backspace},
                                                                   {"Delete", Qt::Key_Delete},
                                                                   {"Insert", Qt::Key_Insert},
                                                                   {"Home", Qt::Key_Home},
                                                                   {"End", Qt::Key_End},
                                                                   {"Left", Qt::Key_Left},
                                                                   {"Right", Qt::Key_Right},
                                                                   {"Up", Qt::Key_Up},
                                                                   {"Down", Qt::Key_Down},
                                                                   {"PageUp", Qt::Key_PageUp},
                                                                   {"PageDown", Qt::Key_PageDown},
                                                                   {"F3", Qt::Key_F3},
                                                                   {"Esc", Qt::Key_Escape},
                                                                   {"Space", Qt::Key_Space}};
    for (const auto &[name, code] : names)
        if (rest == name) {
            key.Key = code;
            // Space alone among the named keys carries text, so it types a blank; the other named
            // keys are pure commands.
            if (code == Qt::Key_Space) key.Text = QStringLiteral(" ");
            return key;
        }
    // Only the first character of an unnamed spec is used.
    const QChar c = QString::fromStdString(rest).at(0);
    // Letters of either case map to the same Qt::Key_A-based code ("x" and "X" both give Key_X).
    // Other characters use their Unicode value, which for ASCII digits and punctuation equals Qt's
    // key code.
    key.Key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - u'A') : c.unicode();
    // With Ctrl held the key has no text, so "Ctrl+C" reaches the model as a command rather than
    // typing a C; Shift alone keeps the text in its own case.
    if (!(key.Modifiers & Qt::ControlModifier)) key.Text = QString(c);
    return key;
}

// Keys share one clipboard and run in order, so a copy made by one key is what a later paste sees.
inline void Press(vl::TvlMemoModel &memo, FakeClipboard &clipboard, const std::vector<std::string> &keys) {
    for (const std::string &key : keys) vl::HandleMemoKey(memo, ParseKey(key), clipboard);
}

// "Type:" followed by text types each character.
inline std::vector<std::string> Typed(const std::string &text) {
    std::vector<std::string> keys;
    // A space becomes the named key "Space"; every other byte becomes a one-character spec.
    for (char c : text) keys.push_back(c == ' ' ? "Space" : std::string(1, c));
    return keys;
}

inline std::vector<int> BookmarksOf(const vl::TvlMemoModel &memo) {
    std::vector<int> result;
    // One entry per bookmark number from 0 up, so whole vectors can be compared in one check.
    for (int number = 0; number < vl::kMemoBookmarkCount; ++number) result.push_back(memo.Bookmark(number));
    return result;
}

}  // namespace vl_test
