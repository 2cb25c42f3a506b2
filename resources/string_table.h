#pragma once

#include <cstddef>
#include <cstdint>

// The program's string table, generated at build time from resources/strings.txt.
// Entries are sorted by id; texts are UTF-8 and may hold any byte but NUL.
namespace res {

struct StringEntry {
    int32_t id;
    const char *text;
    std::size_t length;
};

extern const StringEntry kStringTable[];
extern const std::size_t kStringTableSize;

}  // namespace res
