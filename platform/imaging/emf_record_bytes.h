#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Fields of a metafile's records, read from bytes that need not be aligned.
namespace rtl::emf {

template <typename T>
T Read(const char *p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

inline uint32_t U32At(const char *record, std::size_t at) {
    return Read<uint32_t>(record + at);
}

}  // namespace rtl::emf
