#pragma once

#include <cstdint>

// Counts the changes to what a name can stand for: a component added, removed or renamed, a
// container registered with the screen or forgotten, a dataset opened or closed (its fields
// come and go), a list of named values gaining or losing a name. Look-ups that keep what a
// name resolved to compare the count and resolve again once it has moved on.
namespace rtl {

uint64_t NameTableVersion();
void NoteNameTableChange();

}  // namespace rtl
