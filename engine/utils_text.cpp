/*
 * Small text conversions: a version label for Windows platform families, numbers with either
 * decimal separator, quote removal, 1-based ";" list scanning that SplitList drives through
 * NextListItem, and XML escaping.
 */
#include "engine/utils.h"

#include "platform/rtl_number.h"
#include "platform/strings.h"

namespace vl {

void WindowsVersionText(std::string &text, WindowsPlatform platform, int major, int minor) {
    switch (platform) {
        case WindowsPlatform::Win32s:
            text = "32s";
            break;
        case WindowsPlatform::Windows95:
            // Version 4.10 or 5.0 gives "98"; version 4.0 gives "95".
            text = (major > 4 || (major == 4 && minor > 9)) ? "98" : "95";
            break;
        case WindowsPlatform::NT:
            text = "NT";
            break;
        case WindowsPlatform::None:
            break;
    }
}

void WindowsVersionText(std::string &text) {
    WindowsVersionText(text, WindowsPlatform::None, 0, 0);
}

double TextToFloat(const std::string &text, const rtl::FormatSettings &fs) {
    std::string number = text;
    for (char &c : number)
        if (c == ',' || c == '.') c = fs.DecimalSeparator;
    return rtl::StrToFloat(rtl::Trim(number), fs);
}

std::string Unquote(const std::string &text) {
    // Size above two leaves a lone quote or two quotes ("""") unchanged.
    if (text.size() > 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

void NextListItem(const std::string &text, int &position, std::string &item) {
    // Position is 1-based; zero or negative counts as 1.
    const std::size_t start = position > 0 ? static_cast<std::size_t>(position - 1) : 0;
    if (start >= text.size()) {
        item.clear();
        // A position past the end tells the caller that no item is left.
        position = static_cast<int>(text.size()) + 1;
        return;
    }
    const std::size_t end = text.find(';', start);
    if (end == std::string::npos) {
        item = text.substr(start);
        position = static_cast<int>(text.size()) + 1;
    } else {
        item = text.substr(start, end - start);
        // `end` is the ";" as a 0-based index, so end+2 is the 1-based place after it: "a;b" from
        // 1 gives "a" and position 3, then "b" and position 4.
        position = static_cast<int>(end) + 2;
    }
}

void SplitList(const std::string &text, rtl::TStringList &list) {
    list.Clear();
    int position = 1;
    std::string item;
    // "a;" stops after "a" because position 3 exceeds the size 2; an empty text gives an empty
    // list.
    while (position <= static_cast<int>(text.size())) {
        NextListItem(text, position, item);
        list.Add(item);
    }
}

std::string EscapeXmlText(const std::string &text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\r':
            case '\n':
            case '"':
            case '&':
            case '<':
            case '>':
                // The character code in decimal: '<' gives "&#60;".
                result += "&#" + std::to_string(static_cast<int>(c)) + ";";
                break;
            default:
                result += c;
        }
    }
    return result;
}

}  // namespace vl
