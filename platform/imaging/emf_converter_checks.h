#pragma once

#include <cstdint>
#include <string>

namespace rtl {

// A record as the converter will read it: whether it is left out (it draws nothing there, and
// the converter would read outside it), and otherwise why it cannot be passed on (empty when
// it can). The converter checks each record's size, then trusts the counts and offsets in it,
// at most against the end of the whole metafile; libuemf's check of the record leaves some of
// them out and computes others in 32 bits. These are the ones the converter reads.
struct TConverterCheck {
    bool LeaveOut = false;
    std::string Problem;
};

// The check of one enhanced-metafile record of `size` bytes (its size checked against the
// bytes there, and libuemf's check of the record passed) before it goes to the converter.
TConverterCheck CheckForConverter(const char *record, uint32_t size);

}  // namespace rtl
