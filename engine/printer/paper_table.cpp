/*
 * Checks at compile time that the paper table lines up with its name texts and is sorted by code,
 * ending in the custom paper. It also finds a table row by its paper code.
 */
#include "engine/printer/paper_table.h"

#include "platform/printing/printer_types.h"

namespace vl {

static_assert(kFirstPaperNameText + kPaperTableSize - 1 == 55074, "paper names are texts 55008 to 55074");

namespace {
// Codes must rise strictly, so no code repeats and PaperTableRow's first match is the only one.
constexpr bool CodesAscendToCustom() {
    for (int i = 1; i < kPaperTableSize; ++i)
        if (kPaperTable[i].code <= kPaperTable[i - 1].code) return false;
    return kPaperTable[kPaperTableSize - 1].code == rtl::kCustomPaperCode;
}
}  // namespace
static_assert(CodesAscendToCustom(), "paper codes ascend, and the last row is the custom paper");

// A linear scan; a code with no row gives -1.
int PaperTableRow(int code) {
    for (int row = 0; row < kPaperTableSize; ++row)
        if (kPaperTable[row].code == code) return row;
    return -1;
}

}  // namespace vl
