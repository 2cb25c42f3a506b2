#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Hand-written dictionary sections for the reader's tests.
namespace vl_test {

// Little-endian byte builder for hand-written sections.
struct ByteWriter {
    std::vector<uint8_t> bytes;
    ByteWriter &U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    ByteWriter &I16(int16_t v) { return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8)); }
    ByteWriter &I32(int32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // 16-bit length, the bytes, 0.
    ByteWriter &Str(const std::string &s) {
        I16(static_cast<int16_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return U8(0);
    }
    // Byte length and the bytes.
    ByteWriter &Short(const std::string &s) {
        U8(static_cast<uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // A list of the current layout: the count, then name and value of each entry.
    ByteWriter &Pairs(const std::vector<std::pair<std::string, std::string>> &pairs) {
        I32(static_cast<int32_t>(pairs.size()));
        for (const auto &[name, value] : pairs) Str(name).Str(value);
        return *this;
    }
    ByteWriter &Raw(const std::string &s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
};

}  // namespace vl_test
