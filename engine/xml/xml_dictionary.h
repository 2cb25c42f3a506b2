#pragma once

#include <cstdint>
#include <vector>

// The dictionary of the XML template export: the exported format keeps a report's variables
// as a property blob (written as hexadecimal text), laid out as below.
//
//   short string "Datasets", 14 (list start), 0 (list end)
//   short string "Variables", 14, then per VariableList entry, categories included:
//     1, "Name", tagged name, "Value", tagged value text, 0
//   0
//
// A short string is a length byte and the bytes. A tagged string is 6, a length byte and the
// bytes (at most 255 bytes), 12 and a 4-byte length for longer ASCII text, or 20, a 4-byte
// length and UTF-8 for text with any byte outside 7-bit ASCII.
namespace vl {

class TvlDataDictionary;

std::vector<uint8_t> XmlDictionaryBlob(const TvlDataDictionary &dictionary);

}  // namespace vl
