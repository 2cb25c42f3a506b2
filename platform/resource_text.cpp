#include "platform/resource_text.h"

#include <algorithm>

#include "platform/codepage.h"
#include "resources/string_table.h"

namespace rtl {

std::string ResourceString(int id) {
    // The generator sorts the table by id, so a binary search finds any entry.
    const res::StringEntry *first = res::kStringTable;
    const res::StringEntry *last = res::kStringTable + res::kStringTableSize;
    const res::StringEntry *found = std::lower_bound(
        first, last, id, [](const res::StringEntry &entry, int key) { return entry.id < key; });
    if (found == last || found->id != id) return {};
    return FromUtf8(std::string(found->text, found->length));
}

}  // namespace rtl
