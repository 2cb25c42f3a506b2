#pragma once

#include <QImage>
#include <cstdint>

#include "platform/imaging/emf_record.h"

// The device-independent bitmaps records carry: a BITMAPINFO (header and colour table) and
// the bits, each at an offset and of a size the record gives, both within the record.
namespace rtl::emf {

class TPlayer;

struct TDibOptions {
    uint32_t Usage = 0;  // DIB_RGB_COLORS; palette indices are not drawn
    // A 32-bit bitmap's fourth bytes are a premultiplied alpha (ALPHABLEND's AC_SRC_ALPHA).
    bool Alpha = false;
};

// The bitmap in colour: 1, 4 and 8 bits with a colour table (also run-length encoded), 16 and
// 32 bits with or without bit fields, 24 bits, and a JPEG or PNG image as the bits. Raises
// (naming the record) for a bitmap the record does not hold or a form that is not drawn, such
// as 48 or 64 bits a pixel. A record without a bitmap (a size of 0) gives a null image.
QImage DibOfRecord(TPlayer &player, const TRecord &record, uint64_t offBmi, uint64_t cbBmi, uint64_t offBits,
                   uint64_t cbBits, const TDibOptions &options = {});

// A one-bit bitmap as its bits (Format_Mono, index 0 and 1 as in the file, top row first),
// for monochrome brushes, which draw in the text and background colours.
QImage MonoDibOfRecord(TPlayer &player, const TRecord &record, uint64_t offBmi, uint64_t cbBmi,
                       uint64_t offBits, uint64_t cbBits);

}  // namespace rtl::emf
