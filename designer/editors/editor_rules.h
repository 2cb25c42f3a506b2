#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/graphics/graphics_objects.h"
#include "platform/settings.h"
#include "platform/string_list.h"

// The rules of the text and script editors that need no window: what counts as the default
// script, where a compile error points, and the editor's stored settings.
namespace vl {

class TvlView;

// The script a new object opens with: "begin", a line of two blanks, "end".
inline constexpr const char *kDefaultScriptText = "begin\r\n  \r\nend";

// How an editor recognises the default script. The syntax-memo editor drops every character
// of code 32 or below and compares the rest with "beginend" without regard to case, so
// "BEGIN END" typed on one line is the default too. The plain editor takes only the three
// lines "begin", blank and "end" (each trimmed, case-sensitive).
enum class TvlDefaultScriptRule { Loose, ExactLines };

// True for an empty script and for the default script under the rule.
bool IsDefaultScript(const rtl::TStringList &script, TvlDefaultScriptRule rule);

// Where a compile error line "Line L/C: message" points: 1-based line and column as the
// compiler writes them. A line without "/" gives line 0 and column 1; a number that does not
// read gives 0, which the editors clamp into the text.
struct TvlScriptErrorPlace {
    int Line = 0;
    int Column = 1;
    bool operator==(const TvlScriptErrorPlace &) const = default;
};
TvlScriptErrorPlace ParseScriptErrorPlace(const std::string &errorLine);

// True for objects edited in both panes; dialog controls and bands have a script only.
bool HasMemoPane(const TvlView &view);

// The editor's values in the designer's settings section.
struct TvlEditorSettings {
    std::string TextFontName = "Arial";
    int TextFontSize = 10;
    std::string ScriptFontName = "Courier New";
    int ScriptFontSize = 10;
    // A text object's memo shows in the object's own font, at size 10.
    bool UseDefaultFont = true;
    // Top of the splitter in the editor's client area, in pixels.
    int SplitterPos = 100;
    bool operator==(const TvlEditorSettings &) const = default;
};

inline constexpr int kMinEditorFontSize = 1;
inline constexpr int kMaxEditorFontSize = 200;

// A font size outside 1..200 or a splitter position below 0 reads as its default: the stored
// values come from a file anyone can edit.
TvlEditorSettings ReadEditorSettings(const rtl::TSettings &settings, const std::string &section);
void WriteSplitterPos(rtl::TSettings &settings, const std::string &section, int splitterPos);

// The splitter's top (client coordinates) kept inside the window, so that neither pane gets
// a negative height: no higher than the bottom of the toolbar strip, no lower than the client
// height less the splitter.
int ClampSplitterPos(int splitterPos, int toolbarHeight_px, int clientHeight_px, int splitterHeight_px);

}  // namespace vl
