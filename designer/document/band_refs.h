#pragma once

#include <string>

// Bands name other bands: a band its child band, a group header the data band it belongs to.
// A band that is renamed or deleted takes those references with it.
namespace vl {

class TvlPage;

// Every band of the page whose ChildBand or Master is oldName (without regard to case) gets
// newName; an empty newName clears the reference.
void RenameBandRefs(TvlPage &page, const std::string &oldName, const std::string &newName);

}  // namespace vl
