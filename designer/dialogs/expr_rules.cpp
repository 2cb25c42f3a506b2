/*
 * Pure string rules of the expression builder, with no widgets, used by the picker and function
 * dialogs. Names are bracketed unless plain, and the system-variable table is built once and
 * indexed by list row. Function calls are assembled from three argument slots. Descriptions are
 * split at "/", with the help text capped by characters rather than bytes.
 */
#include "designer/dialogs/expr_rules.h"

#include <algorithm>

#include "platform/codepage.h"

namespace vl {

namespace {

constexpr std::size_t kMaxDescriptionChars = 1000;

// Only ASCII letters are upper-cased; any other byte, including each byte of a multi-byte
// character, means brackets. Example: "Order Total" gives "[Order Total]", "Orders.Total" stays as
// is.
bool IsPlainNameChar(char c) {
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9') || upper == '_' || upper == '.';
}

}  // namespace

std::string BracketIfNeeded(const std::string &text) {
    if (std::all_of(text.begin(), text.end(), IsPlainNameChar)) return text;
    return "[" + text + "]";
}

// Built on the first call and kept; the entry order is the row order of the system category.
const std::vector<TvlSystemVariable> &SystemVariables() {
    // The special-variable list has an empty entry after "PAGE#", which is not offered.
    static const std::vector<TvlSystemVariable> variables = {
        {55110, "PAGE#"},        {55112, "DATE"},    {55113, "TIME"},     {55114, "LINE#"},
        {55115, "LINETHROUGH#"}, {55116, "COLUMN#"}, {55117, "CURRENT#"}, {55118, "TOTALPAGES"},
    };
    return variables;
}

std::string PickedVariableName(bool systemCategory, int selected, const std::string &selectedText) {
    if (!systemCategory) return selected >= 0 ? selectedText : std::string();
    const std::vector<TvlSystemVariable> &variables = SystemVariables();
    // A missing or out-of-range row falls back to the first entry instead of failing.
    if (selected < 0 || selected >= static_cast<int>(variables.size())) return variables.front().Name;
    return variables[static_cast<std::size_t>(selected)].Name;
}

int EnabledArgumentRows(const std::string &syntax) {
    const auto commas = std::count(syntax.begin(), syntax.end(), ',');
    // Commas are capped at two because the argument form has three rows: "IF(c, a, b)" gives 3, a
    // syntax with no comma gives 1.
    return 1 + static_cast<int>(std::min<std::ptrdiff_t>(commas, 2));
}

std::string ComposeFunctionText(const std::string &name, const std::array<std::string, 3> &arguments) {
    std::size_t last = 0;
    // last ends as the highest index from 1 up that has text, else 0; for {"x", "", "c"} it is 2,
    // and the empty middle is written as ", ".
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (!arguments[i].empty()) last = i;
    std::string text = name + "(" + arguments[0];
    for (std::size_t i = 1; i <= last; ++i) text += ", " + arguments[i];
    return text + ")";
}

TvlFunctionHelp SplitFunctionDescription(const std::string &description) {
    const std::size_t slash = description.find('/');
    if (slash == std::string::npos) return {description, {}};
    std::string text = description.substr(slash + 1);
    // Cut by characters, so a double-byte character is never split.
    std::size_t bytes = 0;
    // Steps through whole characters until 1000 are counted or the text ends; the last step can
    // land past the end, hence the min below.
    for (std::size_t chars = 0; bytes < text.size() && chars < kMaxDescriptionChars; ++chars)
        bytes += rtl::CharLength(text, bytes);
    text.resize(std::min(bytes, text.size()));
    return {description.substr(0, slash), text};
}

}  // namespace vl
