/*
 * Pure string rules for the designer window: the caption for a document path, the bracketing of an
 * expression, and the page index that a "PageN" name gives.
 */
#include "designer/window/designer_rules.h"

#include <charconv>

namespace vl {

std::string DesignerCaption(const std::string &baseCaption, const std::string &documentName) {
    // With no separator the whole name is used. A name that ends in a separator gives an empty
    // short name.
    const std::size_t slash = documentName.find_last_of("\\/");
    const std::string shortName = slash == std::string::npos ? documentName : documentName.substr(slash + 1);
    return baseCaption + " - " + shortName;
}

std::string BracketExpression(const std::string &expression) {
    if (expression.empty()) return expression;
    // Searching for '[' from position 1 makes "[A][B]" count as two expressions, so it is wrapped.
    const bool single = expression.size() >= 2 && expression.front() == '[' && expression.back() == ']' &&
                        expression.find('[', 1) == std::string::npos;
    return single ? expression : "[" + expression + "]";
}

std::optional<int> PageIndexFromName(const std::string &name, int pageCount) {
    if (name.rfind("Page", 0) != 0) return std::nullopt;
    const std::string rest = name.substr(4);
    int number = 0;
    const char *end = rest.data() + rest.size();
    const auto [stop, error] = std::from_chars(rest.data(), end, number);
    if (rest.empty() || error != std::errc() || stop != end) return std::nullopt;
    // For example, "Page3" with 3 pages gives index 2, while "Page0" and "Page4" give nothing.
    if (number < 1 || number > pageCount) return std::nullopt;
    return number - 1;
}

}  // namespace vl
