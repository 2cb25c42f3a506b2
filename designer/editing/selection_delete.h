#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Deleting the selection. Protected objects stay: restriction 0x40 keeps one object, lock 0x10
// keeps them all. The undo step of a delete covers only what is actually deleted, so undoing
// it never puts back a second copy of an object that stayed.
namespace vl {

class TvlSelection;
class TvlPage;
class TvlView;

// The selected objects that a delete removes, in list order.
std::vector<TvlView *> DeletableSelection(const TvlPage &page, const TvlSelection &selection,
                                          uint16_t lockFlags);
// Deletes the objects from the top down; references to a deleted child band are cleared
// first.
void DeleteObjects(TvlPage &page, const std::vector<TvlView *> &views);

}  // namespace vl
