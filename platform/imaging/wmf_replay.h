#pragma once

#include <QRectF>
#include <cstdint>
#include <vector>

// A placeable Windows metafile (the Windows 3 format after a placeable header) replayed record
// by record into an enhanced metafile, which the program's own player draws.
//
// Units: the enhanced metafile's device units are the old metafile's logical units of the
// window that frames the picture, the window in effect after the last record (or, where the
// metafile sets none, the placeable header's box). The window is mapped onto its frame the way
// round GDI draws it onto a target of positive extents, so a window of negative height turns
// the drawing upright. Records that move or scale the window or the viewport, or set the mapping
// mode, become the enhanced metafile's own (a viewport in the old metafile's device units mapped
// into the frame's units), so each part of the drawing keeps its place in the frame.
//
// Objects: the old metafile's object table, whose slots the records name by index (a new object
// takes the lowest free slot), becomes the enhanced metafile's handles, slot n being handle
// n + 1. Pens, brushes (pattern brushes as EMR_CREATEDIBPATTERNBRUSHPT, or EMR_CREATEMONOBRUSH for
// a monochrome pattern, whose colours the drawing's text and background colours give) and fonts
// are carried; palettes and regions take their slots and are left out.
//
// Text becomes EMR_EXTTEXTOUTW, decoded by the code page of its font's character set (GB2312 as
// CP936, others as Latin-1), with the record's options and its clipping or opaque rectangle. The
// advances an EXTTEXTOUT gives become one for each UTF-16 character (a double-byte character's
// two add into one). A TEXTOUT, or an EXTTEXTOUT without advances, gives the text record an
// offDx of 0: the player takes that to mean the font's own advances, as GDI does for a text
// drawn without lpDx.
//
// Bitmaps (DIBBITBLT, DIBSTRETCHBLT, STRETCHDIB) become EMR_STRETCHDIBITS with the bitmap as the
// record holds it, whatever its depth and compression; the player's decoder decides what it can
// draw. Blits without a bitmap and PATBLT fill with the brush (PATCOPY only), as rectangles
// without an outline. Palettes, regions, escapes, flood fills, old device-dependent bitmaps,
// SETDIBTODEV, character extra and justification are left out.
//
// Errors: every count, offset and size is checked against its record in 64 bits before it is
// used; a record whose fields do not fit raises EInvalidGraphic naming the record, its place and
// what does not fit, and so does a header that is not a placeable metafile's, a window that is
// empty, or more than 4096 objects or saved states at once.
namespace rtl {

struct TReplayedWmf {
    std::vector<uint8_t> Emf;
    // The picture's frame in the enhanced metafile's device units: the framing window the right
    // way round. The header's bounds give the same rectangle, inclusive.
    QRectF Frame;
};

TReplayedWmf EmfFromWmf(const std::vector<uint8_t> &wmf);

}  // namespace rtl
