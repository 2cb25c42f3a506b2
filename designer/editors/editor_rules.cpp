/*
 * Applies the editors' window-free rules: it recognises the default script, reads the place out of
 * a compile error line, tells which objects have a memo pane, and reads and clamps stored
 * settings. Values from the settings file pass range checks before use. TvlTextEditorBase reads
 * these settings when an editor opens and writes back only the splitter position when it closes.
 */
#include "designer/editors/editor_rules.h"

#include <algorithm>
#include <cctype>

#include "engine/objects/band_view.h"
#include "engine/objects/control.h"
#include "platform/strings.h"

namespace vl {

namespace {

constexpr const char *kTextFontName = "TextFontName";
constexpr const char *kTextFontSize = "TextFontSize";
constexpr const char *kScriptFontName = "ScriptFontName";
constexpr const char *kScriptFontSize = "ScriptFontSize";
constexpr const char *kUseDefaultFont = "UseDefaultFont";
constexpr const char *kSplitterPos = "SplitterPos";

// A whole decimal number and nothing else; std::nullopt for anything else.
std::optional<int> WholeNumber(const std::string &text) {
    // At most nine digits, so std::stoi cannot overflow an int. Signs, blanks or any other
    // character give std::nullopt.
    if (text.empty() || text.size() > 9) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    return std::stoi(text);
}

int FontSizeOrDefault(int size, int defaultSize) {
    return size >= kMinEditorFontSize && size <= kMaxEditorFontSize ? size : defaultSize;
}

}  // namespace

bool IsDefaultScript(const rtl::TStringList &script, TvlDefaultScriptRule rule) {
    if (script.Count() == 0) return true;
    if (rule == TvlDefaultScriptRule::ExactLines) {
        // Under ExactLines, "Begin" or a fourth line makes the script non-default.
        return script.Count() == 3 && rtl::Trim(script[0]) == "begin" && rtl::Trim(script[1]).empty() &&
               rtl::Trim(script[2]) == "end";
    }
    std::string visible;
    // Line breaks fall under code 32 as well, so "BEGIN\r\nEND" reads as "beginend". A script of
    // blanks only also counts as the default.
    for (unsigned char c : script.Text()) {
        if (c > ' ') visible += static_cast<char>(std::tolower(c));
    }
    return visible.empty() || visible == "beginend";
}

TvlScriptErrorPlace ParseScriptErrorPlace(const std::string &errorLine) {
    const std::size_t slash = errorLine.find('/');
    if (slash == std::string::npos) return {};
    // "Line " is five characters: the number starts at the sixth.
    constexpr std::size_t kNumberStart = 5;
    TvlScriptErrorPlace place;
    place.Line =
        slash > kNumberStart
            ? WholeNumber(rtl::Trim(errorLine.substr(kNumberStart, slash - kNumberStart))).value_or(0)
            : 0;
    const std::size_t colon = errorLine.find(':', slash);
    // Without a colon, the column text runs to the end of the line.
    const std::size_t columnEnd = colon == std::string::npos ? errorLine.size() : colon;
    place.Column = WholeNumber(rtl::Trim(errorLine.substr(slash + 1, columnEnd - slash - 1))).value_or(0);
    return place;
}

bool HasMemoPane(const TvlView &view) {
    return dynamic_cast<const TvlControl *>(&view) == nullptr &&
           dynamic_cast<const TvlBandView *>(&view) == nullptr;
}

TvlEditorSettings ReadEditorSettings(const rtl::TSettings &settings, const std::string &section) {
    const TvlEditorSettings defaults;
    TvlEditorSettings read;
    read.TextFontName = settings.ReadString(section, kTextFontName, defaults.TextFontName);
    read.TextFontSize = FontSizeOrDefault(settings.ReadInteger(section, kTextFontSize, defaults.TextFontSize),
                                          defaults.TextFontSize);
    read.ScriptFontName = settings.ReadString(section, kScriptFontName, defaults.ScriptFontName);
    read.ScriptFontSize = FontSizeOrDefault(
        settings.ReadInteger(section, kScriptFontSize, defaults.ScriptFontSize), defaults.ScriptFontSize);
    read.UseDefaultFont = settings.ReadBool(section, kUseDefaultFont, defaults.UseDefaultFont);
    read.SplitterPos = settings.ReadInteger(section, kSplitterPos, defaults.SplitterPos);
    if (read.SplitterPos < 0) read.SplitterPos = defaults.SplitterPos;
    // A key that is present but blank also falls back to the default name.
    if (read.TextFontName.empty()) read.TextFontName = defaults.TextFontName;
    if (read.ScriptFontName.empty()) read.ScriptFontName = defaults.ScriptFontName;
    return read;
}

void WriteSplitterPos(rtl::TSettings &settings, const std::string &section, int splitterPos) {
    settings.WriteInteger(section, kSplitterPos, splitterPos);
}

int ClampSplitterPos(int splitterPos, int toolbarHeight_px, int clientHeight_px, int splitterHeight_px) {
    // lowest is never below the toolbar height, so std::clamp's bounds stay ordered even in a very
    // short window. For example, with toolbar 30, client 450 and splitter 5, lowest is 445: a
    // position of 500 becomes 445 and 10 becomes 30.
    const int lowest = std::max(toolbarHeight_px, clientHeight_px - splitterHeight_px);
    return std::clamp(splitterPos, toolbarHeight_px, lowest);
}

}  // namespace vl
