#pragma once

#include <optional>
#include <string>

// Small rules of the designer window, kept out of the widget so tables can test them.
namespace vl {

// The window caption for a document: the base caption, " - " and the name without its
// folder ("Vlf\1.vlf" gives "Designer - 1.vlf"; both "\" and "/" separate folders).
std::string DesignerCaption(const std::string &baseCaption, const std::string &documentName);

// An expression as the text of an object holds it: wrapped in brackets unless it is one
// bracketed expression already ("[A]" stays, "A" and "[A] + [B]" are wrapped); "" stays "".
std::string BracketExpression(const std::string &expression);

// The page a name such as "Page2" stands for, as a 0-based index; nothing when the name does
// not begin with "Page", the rest is not a whole number, or no page has that number.
std::optional<int> PageIndexFromName(const std::string &name, int pageCount);

}  // namespace vl
