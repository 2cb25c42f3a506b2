#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stream.h"

// The small XML writer of the template export. Output is 8-bit text in the engine's code page
// and every line ends with CR LF. An element is written whole: "<", the name, its attributes
// (one blank, name="value"), then ">" or "/>" and the line end.
namespace vl {

// The text as an attribute value: EscapeXmlText's references for CR, LF, '"', '&', '<' and
// '>', a tab as "&#9;" (a literal tab would be read back as a blank), and nothing else that
// breaks a parser: other control characters cannot appear in XML 1.0 even as references, so
// they are left out, and in the UTF-8 code page a byte that is no part of a well-formed
// character becomes '?'.
std::string XmlAttributeText(std::string_view text);

// Upper-case hexadecimal, two digits per byte.
std::string HexBytes(const std::vector<uint8_t> &bytes);

// A length in layout units as whole millimetres, round(L / 3.77953 * 1.0477...), halves to
// even: the page sizes and margins of the exported format are millimetres.
int64_t MillimetresFromLayoutUnits(double length_units);

// Writes one line ended by CR LF.
void WriteXmlLine(rtl::TStream &stream, std::string_view line);

class TvlXmlElement {
public:
    TvlXmlElement(rtl::TStream &stream, std::string_view name);
    TvlXmlElement(const TvlXmlElement &) = delete;
    TvlXmlElement &operator=(const TvlXmlElement &) = delete;

    // A value written as it is: numbers and the format's fixed words.
    TvlXmlElement &Raw(std::string_view name, std::string_view value);
    TvlXmlElement &Int(std::string_view name, int64_t value);
    // Any text that comes from the template: names, captions, lines, conditions.
    TvlXmlElement &Text(std::string_view name, std::string_view text);

    // Ends the element with ">" (children follow) or "/>" and writes it out.
    void Open();
    void Close();

private:
    void Finish(std::string_view end);

    rtl::TStream &stream_;
    std::string line_;
};

}  // namespace vl
