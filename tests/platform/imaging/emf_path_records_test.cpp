/*
 * Plays hand-built metafiles through the player and checks chosen pixels, covering how paths are
 * built and drawn, clipping by rectangles, paths and regions, the records that paint regions, the
 * messages for damaged region data, and bounds on the memory that repeated work on large paths and
 * clips may use. Most tests list TDrawCase values and pass each to ExpectDrawn. Each value holds a
 * name, the records to play and the pixels expected with their colours. Joined strings groups of
 * records together. Records play in order, so a mapping, clip or fill mode holds only for the
 * records after it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/platform/imaging/emf_shape_support.h"

// The path, clip and region records drawn onto a 32 x 32 image, one device unit a pixel. A
// "whole" rectangle paints every pixel the clip lets through.
namespace vltest {
namespace {

// Opens a path: the records up to ENDPATH add figures to it instead of painting, as the open-path
// cases below show.
const TEmfRecord kBegin = Bare(U_EMR_BEGINPATH);
const TEmfRecord kEnd = Bare(U_EMR_ENDPATH);
const TEmfRecord kWhole = Boxed(U_EMR_RECTANGLE, 0, 0, 32, 32);

// An L from the top left down to the bottom left and on to the bottom right.
std::vector<TEmfRecord> LPath() {
    // No CLOSEFIGURE ends it, so the edge from (28, 28) back to (4, 4) appears only when a record
    // closes or fills the figure; pixels such as (16, 16) on that diagonal and (8, 22) inside tell
    // the cases apart.
    return {kBegin, WithPoint(U_EMR_MOVETOEX, 4, 4), WithPoint(U_EMR_LINETO, 4, 28),
            WithPoint(U_EMR_LINETO, 28, 28), kEnd};
}

// The region's byte count and the combining mode come first, then the region that AddRegion
// appends; the mode decides how the region meets the current clip, as RegionModesCombineTheClip
// checks mode by mode.
TEmfRecord ClipRegion(uint32_t mode, const std::vector<QRect> &rects) {
    TEmfRecord record(U_EMR_EXTSELECTCLIPRGN);
    record.U32(RegionSize(rects)).U32(mode);
    return AddRegion(record, rects);
}

// FILLRGN, PAINTRGN, INVERTRGN and FRAMERGN: the bounds and the region's size, then what the
// type puts before the region.
TEmfRecord RegionRecord(uint32_t type, const std::vector<QRect> &rects,
                        const std::vector<uint32_t> &before = {}) {
    // The bounds are written as all zeros; the region's size follows, then the values the type
    // needs: the FILLRGN cases pass the brush handle, the FRAMERGN case the handle, frame width
    // and frame height, and PAINTRGN and INVERTRGN nothing.
    TEmfRecord record(type);
    record.Rect(0, 0, 0, 0).U32(RegionSize(rects));
    for (const uint32_t value : before) record.U32(value);
    return AddRegion(record, rects);
}

// A path is painted only by a drawing record after ENDPATH, and that record empties it; these
// cases also cover open figures, where figures start, the fill mode, device units and the
// FLATTENPATH and WIDENPATH conversions.
TEST(EmfPathRecords, PathsAreDrawnWhenFinishedAndUsedUp) {
    // Several cases hinge on what stays unpainted: in "the path is used up" the green second fill
    // leaves (16, 16) blue because the first fill consumed the path, and in "device units" the
    // later mapping doubles logical units, yet the fill still covers only 4..12, so (20, 20) stays
    // white.
    const TDrawCase cases[] = {
        {"fill: the inside without an outline",
         Joined({RedPenBlueBrush(3),
                 {kBegin, WithPoint(U_EMR_MOVETOEX, 4, 28), WithPoint(U_EMR_LINETO, 16, 4),
                  WithPoint(U_EMR_LINETO, 28, 28), kEnd, Bare(U_EMR_FILLPATH)}}),
         {{16, 20, kBlue}, {16, 26, kBlue}, {16, 28, kWhite}, {6, 8, kWhite}}},
        {"records in an open path draw nothing",
         Joined({RedPenBlueBrush(3), {kBegin, Boxed(U_EMR_RECTANGLE, 4, 4, 28, 28)}}),
         {{16, 16, kWhite}, {4, 16, kWhite}}},
        {"a path still open is not drawn",
         Joined({RedPenBlueBrush(3),
                 {kBegin, Boxed(U_EMR_RECTANGLE, 4, 4, 28, 28), Bare(U_EMR_STROKEANDFILLPATH)}}),
         {{16, 16, kWhite}, {4, 16, kWhite}}},
        {"stroke: open figures stay open and unfilled",
         Joined({RedPenBlueBrush(3), LPath(), {Bare(U_EMR_STROKEPATH)}}),
         {{4, 16, kRed}, {16, 28, kRed}, {16, 16, kWhite}, {8, 22, kWhite}}},
        {"stroke and fill: figures closed, outlined and filled",
         Joined({RedPenBlueBrush(3), LPath(), {Bare(U_EMR_STROKEANDFILLPATH)}}),
         {{4, 16, kRed}, {16, 16, kRed}, {8, 22, kBlue}, {22, 8, kWhite}}},
        {"close figure draws the line back to the start",
         Joined({RedPenBlueBrush(3),
                 {kBegin, WithPoint(U_EMR_MOVETOEX, 4, 4), WithPoint(U_EMR_LINETO, 4, 28),
                  WithPoint(U_EMR_LINETO, 28, 28), Bare(U_EMR_CLOSEFIGURE), kEnd, Bare(U_EMR_STROKEPATH)}}),
         {{16, 16, kRed}, {8, 22, kWhite}}},
        {"a move starts a new figure",
         Joined({RedPenBlueBrush(2),
                 {kBegin, WithPoint(U_EMR_MOVETOEX, 4, 4), WithPoint(U_EMR_LINETO, 28, 4),
                  WithPoint(U_EMR_MOVETOEX, 4, 28), WithPoint(U_EMR_LINETO, 28, 28), kEnd,
                  Bare(U_EMR_STROKEANDFILLPATH)}}),
         {{16, 4, kRed}, {16, 28, kRed}, {16, 10, kWhite}, {16, 22, kWhite}}},
        {"closed shapes are figures of their own",
         Joined({BlueArea(),
                 {kBegin, Boxed(U_EMR_RECTANGLE, 4, 4, 14, 14), Boxed(U_EMR_ELLIPSE, 18, 18, 28, 28), kEnd,
                  Bare(U_EMR_FILLPATH)}}),
         {{9, 9, kBlue}, {23, 23, kBlue}, {16, 16, kWhite}}},
        {"the path is used up when drawn",
         Joined({BlueArea(),
                 {kBegin, Boxed(U_EMR_RECTANGLE, 4, 4, 28, 28), kEnd, Bare(U_EMR_FILLPATH),
                  Brush(3, kGreenRef), WithValue(U_EMR_SELECTOBJECT, 3), Bare(U_EMR_FILLPATH)}}),
         {{16, 16, kBlue}}},
        {"abort discards the path",
         Joined(
             {BlueArea(),
              {kBegin, Boxed(U_EMR_RECTANGLE, 4, 4, 28, 28), Bare(U_EMR_ABORTPATH), Bare(U_EMR_FILLPATH)}}),
         {{16, 16, kWhite}}},
        {"a new path discards the one before",
         Joined({BlueArea(),
                 {kBegin, Boxed(U_EMR_RECTANGLE, 4, 4, 12, 12), kBegin,
                  Boxed(U_EMR_RECTANGLE, 20, 20, 28, 28), kEnd, Bare(U_EMR_FILLPATH)}}),
         {{8, 8, kWhite}, {24, 24, kBlue}}},
        {"a path fills by the polygon fill mode when it is drawn",
         Joined({BlueArea(),
                 {kBegin, Poly(U_EMR_POLYGON, Star()), kEnd, WithValue(U_EMR_SETPOLYFILLMODE, U_WINDING),
                  Bare(U_EMR_FILLPATH)}}),
         {{16, 16, kBlue}, {16, 6, kBlue}}},
        {"a path built under the winding mode and drawn under the alternate one",
         Joined({BlueArea(),
                 {WithValue(U_EMR_SETPOLYFILLMODE, U_WINDING), kBegin, Poly(U_EMR_POLYGON, Star()), kEnd,
                  WithValue(U_EMR_SETPOLYFILLMODE, U_ALTERNATE), Bare(U_EMR_FILLPATH)}}),
         {{16, 16, kWhite}, {16, 6, kBlue}}},
        {"the path holds device units: a later mapping does not move it",
         Joined({BlueArea(),
                 {kBegin, Boxed(U_EMR_RECTANGLE, 4, 4, 12, 12), kEnd},
                 Anisotropic({0, 0}, {16, 16}, {0, 0}, {32, 32}),
                 {Bare(U_EMR_FILLPATH)}}),
         {{8, 8, kBlue}, {20, 20, kWhite}}},
        {"a path built with y up",
         Joined({Anisotropic({0, 0}, {32, 32}, {0, 32}, {32, -32}),
                 BlueArea(),
                 {kBegin, Boxed(U_EMR_RECTANGLE, 4, 4, 12, 12), kEnd, Bare(U_EMR_FILLPATH)}}),
         {{8, 24, kBlue}, {8, 8, kWhite}}},
        {"flatten keeps the figure in its place",
         Joined({BlueArea(),
                 {kBegin, Boxed(U_EMR_ELLIPSE, 4, 4, 28, 28), kEnd, Bare(U_EMR_FLATTENPATH),
                  Bare(U_EMR_FILLPATH)}}),
         {{16, 16, kBlue}, {16, 6, kBlue}, {6, 6, kWhite}}},
        {"widen with a geometric pen: the area its stroke paints",
         Joined({RedPenBlueBrush(6),
                 {kBegin, WithPoint(U_EMR_MOVETOEX, 4, 16), WithPoint(U_EMR_LINETO, 28, 16), kEnd,
                  Bare(U_EMR_WIDENPATH), Bare(U_EMR_FILLPATH)}}),
         {{16, 14, kBlue}, {16, 18, kBlue}, {16, 11, kWhite}, {16, 21, kWhite}}},
        {"widen: a sharp join is filled whole by the alternate mode too",
         Joined({RedPenBlueBrush(8),
                 {kBegin, WithPoint(U_EMR_MOVETOEX, 4, 28), WithPoint(U_EMR_LINETO, 16, 8),
                  WithPoint(U_EMR_LINETO, 28, 28), kEnd, Bare(U_EMR_WIDENPATH), Bare(U_EMR_FILLPATH)}}),
         {{16, 8, kBlue},
          {16, 11, kBlue},
          {16, 13, kBlue},
          {15, 9, kBlue},
          {17, 9, kBlue},
          {16, 20, kWhite}}},
        // Half a pixel down, the cosmetic line runs along the middle of a row of pixels.
        {"widen with a cosmetic pen leaves the path",
         Joined({{WorldTransform(1, 0, 0, 1, 0, 0.5f)},
                 RedPenBlueBrush(0),
                 {kBegin, WithPoint(U_EMR_MOVETOEX, 4, 16), WithPoint(U_EMR_LINETO, 28, 16), kEnd,
                  Bare(U_EMR_WIDENPATH), Bare(U_EMR_STROKEPATH)}}),
         {{16, 16, kRed}, {16, 14, kWhite}}},
    };
    for (const TDrawCase &c : cases) ExpectDrawn(c);
}

// The L stroked with a dashed pen: a closed or filled figure would paint the diagonal or
// the inside, and a solid pen would leave no gaps along the upright. Half a pixel down and
// right, the lines run along the middle of a row and a column of pixels.
TEST(EmfPathRecords, ADashedOpenPathStaysOpenAndHasGaps) {
    // Both pens are made as handle 1, the handle the record below selects: a cosmetic dashed pen,
    // and a geometric dashed pen two units wide whose flat ends stop each dash at its own length.
    const TEmfRecord pens[] = {Pen(1, U_PS_DASH, 0, kRedRef),
                               GeometricPen(1, U_PS_DASH | U_PS_ENDCAP_FLAT, 2, kRedRef)};
    for (const TEmfRecord &pen : pens) {
        // The trace names the pen by comparing its address with the array's first element.
        SCOPED_TRACE(&pen == &pens[0] ? "cosmetic" : "geometric");
        // EmfOf and Played both default to 32 x 32, so a device unit is one pixel of the image.
        const QImage image = Played(
            EmfOf(Joined({{WorldTransform(1, 0, 0, 1, 0.5f, 0.5f), pen, WithValue(U_EMR_SELECTOBJECT, 1)},
                          LPath(),
                          {Bare(U_EMR_STROKEPATH)}})));
        // Tallies the L's upright at x = 4 from y = 5 through 27, away from its corners;
        // antialiased pixels of other colours count towards neither tally, so more than 4 red and
        // more than 1 white shows dashes with gaps.
        int red = 0;
        int white = 0;
        for (int y = 5; y < 28; ++y) {
            const uint32_t rgb = Rgb(image, 4, y);
            red += rgb == kRed;
            white += rgb == kWhite;
        }
        EXPECT_GT(red, 4);
        EXPECT_GT(white, 1);
        // (16, 16) lies on the diagonal a closing line would draw, and (10, 20) inside the
        // triangle a fill would paint.
        EXPECT_EQ(Rgb(image, 16, 16), kWhite);
        EXPECT_EQ(Rgb(image, 10, 20), kWhite);
    }
}

// Each case sets a clip and then paints kWhole blue, so the blue pixels are exactly those the clip
// admits.
TEST(EmfPathRecords, ClipsNarrowWhatIsDrawn) {
    // Maps logical (0, 0)..(32, 32) onto the device with y flipped, so logical y = 0 is the
    // image's bottom row and a clip rectangle at 0..8 lands in the bottom left.
    const std::vector<TEmfRecord> yUp = Anisotropic({0, 0}, {32, 32}, {0, 32}, {32, -32});
    // In "offset in logical units" the 16-unit window spans 32 pixels, so the clip 0..4 moved by
    // (8, 8) covers logical 8..12, device 16..24: (20, 20) blue, (26, 26) white. RESTOREDC with -1
    // returns to the most recent SAVEDC. A SELECTCLIPPATH while the path is still open leaves the
    // clip alone and the path intact, so the later FILLPATH paints its 8..24 square green.
    const TDrawCase cases[] = {
        {"intersect: right and bottom edges outside",
         Joined({{Boxed(U_EMR_INTERSECTCLIPRECT, 8, 8, 24, 24)}, BlueArea(), {kWhole}}),
         {{16, 16, kBlue},
          {8, 8, kBlue},
          {23, 23, kBlue},
          {24, 16, kWhite},
          {16, 24, kWhite},
          {4, 4, kWhite}}},
        {"exclude",
         Joined({{Boxed(U_EMR_EXCLUDECLIPRECT, 8, 8, 24, 24)}, BlueArea(), {kWhole}}),
         {{16, 16, kWhite}, {4, 4, kBlue}, {28, 28, kBlue}}},
        {"intersect twice",
         Joined(
             {{Boxed(U_EMR_INTERSECTCLIPRECT, 0, 0, 20, 20), Boxed(U_EMR_INTERSECTCLIPRECT, 12, 12, 32, 32)},
              BlueArea(),
              {kWhole}}),
         {{16, 16, kBlue}, {4, 4, kWhite}, {28, 28, kWhite}}},
        {"intersect in logical units with y up",
         Joined({yUp, {Boxed(U_EMR_INTERSECTCLIPRECT, 0, 0, 8, 8)}, BlueArea(), {kWhole}}),
         {{4, 28, kBlue}, {4, 4, kWhite}}},
        {"offset",
         Joined({{Boxed(U_EMR_INTERSECTCLIPRECT, 0, 0, 8, 8), WithPoint(U_EMR_OFFSETCLIPRGN, 16, 16)},
                 BlueArea(),
                 {kWhole}}),
         {{20, 20, kBlue}, {4, 4, kWhite}}},
        {"offset in logical units",
         Joined({Anisotropic({0, 0}, {16, 16}, {0, 0}, {32, 32}),
                 {Boxed(U_EMR_INTERSECTCLIPRECT, 0, 0, 4, 4), WithPoint(U_EMR_OFFSETCLIPRGN, 8, 8)},
                 BlueArea(),
                 {Boxed(U_EMR_RECTANGLE, 0, 0, 16, 16)}}),
         {{20, 20, kBlue}, {4, 4, kWhite}, {26, 26, kWhite}}},
        {"offset without a clip",
         Joined({{WithPoint(U_EMR_OFFSETCLIPRGN, 16, 16)}, BlueArea(), {kWhole}}),
         {{4, 4, kBlue}, {20, 20, kBlue}}},
        {"restore brings back no clip",
         Joined({{Bare(U_EMR_SAVEDC), Boxed(U_EMR_INTERSECTCLIPRECT, 0, 0, 8, 8),
                  WithValue(U_EMR_RESTOREDC, static_cast<uint32_t>(-1))},
                 BlueArea(),
                 {kWhole}}),
         {{4, 4, kBlue}, {20, 20, kBlue}}},
        {"restore brings back the clip saved",
         Joined({{Boxed(U_EMR_INTERSECTCLIPRECT, 0, 0, 16, 16), Bare(U_EMR_SAVEDC),
                  Boxed(U_EMR_EXCLUDECLIPRECT, 0, 0, 8, 8),
                  WithValue(U_EMR_RESTOREDC, static_cast<uint32_t>(-1))},
                 BlueArea(),
                 {kWhole}}),
         {{4, 4, kBlue}, {12, 12, kBlue}, {20, 20, kWhite}}},
        {"a clip path",
         Joined(
             {{kBegin, Boxed(U_EMR_ELLIPSE, 4, 4, 28, 28), kEnd, WithValue(U_EMR_SELECTCLIPPATH, U_RGN_COPY)},
              BlueArea(),
              {kWhole}}),
         {{16, 16, kBlue}, {16, 6, kBlue}, {5, 5, kWhite}, {27, 27, kWhite}}},
        {"a clip path intersected with the clip",
         Joined({{Boxed(U_EMR_INTERSECTCLIPRECT, 0, 0, 16, 32), kBegin, Boxed(U_EMR_ELLIPSE, 4, 4, 28, 28),
                  kEnd, WithValue(U_EMR_SELECTCLIPPATH, U_RGN_AND)},
                 BlueArea(),
                 {kWhole}}),
         {{10, 16, kBlue}, {22, 16, kWhite}, {2, 2, kWhite}}},
        {"a path still open is not made the clip, and is kept",
         Joined({{kBegin, Boxed(U_EMR_RECTANGLE, 8, 8, 24, 24), WithValue(U_EMR_SELECTCLIPPATH, U_RGN_COPY),
                  kEnd},
                 BlueArea(),
                 {kWhole, Brush(3, kGreenRef), WithValue(U_EMR_SELECTOBJECT, 3), Bare(U_EMR_FILLPATH)}}),
         {{4, 4, kBlue}, {16, 16, kGreen}}},
        {"copy without a region lets everything through",
         Joined({{Boxed(U_EMR_INTERSECTCLIPRECT, 0, 0, 8, 8),
                  TEmfRecord(U_EMR_EXTSELECTCLIPRGN).U32(0).U32(U_RGN_COPY)},
                 BlueArea(),
                 {kWhole}}),
         {{4, 4, kBlue}, {20, 20, kBlue}}},
        {"an empty region clips everything away",
         Joined({{ClipRegion(U_RGN_COPY, {})}, BlueArea(), {kWhole}}),
         {{4, 4, kWhite}, {20, 20, kWhite}}},
    };
    for (const TDrawCase &c : cases) ExpectDrawn(c);
}

// The clip A (0..20 each way) combined with the region B (12..32) by each mode, read where
// only A lies, where both do, where only B does and where neither does.
TEST(EmfPathRecords, RegionModesCombineTheClip) {
    // One mode with the colours expected at four points; clipBefore says whether clip A is set
    // first, so the cases without it show how each mode treats the absence of a clip.
    struct Case {
        const char *name;
        uint32_t mode;
        bool clipBefore;
        uint32_t onlyA, both, onlyB, neither;
    };
    // Without a clip the whole image acts as A: AND leaves B, OR lets everything through, and XOR
    // and DIFF both leave everything but B, so the point in neither area turns blue. Mode 9, one
    // GDI does not define, leaves A unchanged.
    const Case cases[] = {
        {"and", U_RGN_AND, true, kWhite, kBlue, kWhite, kWhite},
        {"or", U_RGN_OR, true, kBlue, kBlue, kBlue, kWhite},
        {"xor", U_RGN_XOR, true, kBlue, kWhite, kBlue, kWhite},
        {"diff", U_RGN_DIFF, true, kBlue, kWhite, kWhite, kWhite},
        {"copy", U_RGN_COPY, true, kWhite, kBlue, kBlue, kWhite},
        {"a mode GDI does not know keeps the clip", 9, true, kBlue, kBlue, kWhite, kWhite},
        {"and without a clip", U_RGN_AND, false, kWhite, kBlue, kBlue, kWhite},
        {"or without a clip", U_RGN_OR, false, kBlue, kBlue, kBlue, kBlue},
        {"xor without a clip", U_RGN_XOR, false, kBlue, kWhite, kWhite, kBlue},
        {"diff without a clip", U_RGN_DIFF, false, kBlue, kWhite, kWhite, kBlue},
    };
    for (const Case &c : cases) {
        std::vector<TEmfRecord> records;
        if (c.clipBefore) records.push_back(Boxed(U_EMR_INTERSECTCLIPRECT, 0, 0, 20, 20));
        // QRect takes a width and a height, so B covers 12 through 31 each way: (16, 16) is in
        // both, (28, 28) in B only.
        records.push_back(ClipRegion(c.mode, {QRect(12, 12, 20, 20)}));
        ExpectDrawn({c.name,
                     Joined({records, BlueArea(), {kWhole}}),
                     {{4, 4, c.onlyA}, {16, 16, c.both}, {28, 28, c.onlyB}, {4, 28, c.neither}}});
    }
}

// FILLRGN paints with a brush named by handle, PAINTRGN with the selected brush, FRAMERGN a border
// inside the region's edge and INVERTRGN flips colours; with QRect's width and height, two covers
// 4..11 and 20..27 and square 8..23.
TEST(EmfPathRecords, RegionsArePainted) {
    const std::vector<QRect> two{QRect(4, 4, 8, 8), QRect(20, 20, 8, 8)};
    const std::vector<QRect> square{QRect(8, 8, 16, 16)};
    // A green brush made as handle 3, the handle the FILLRGN and FRAMERGN records name; handle 7
    // names no brush and paints nothing.
    const TEmfRecord green = Brush(3, kGreenRef);
    // In the invert case every channel flips: white 0xFFFFFF becomes 0x000000 and the blue half
    // 0x0000FF becomes 0xFFFF00, while pixels outside 8..23 keep their colour.
    const TDrawCase cases[] = {
        {"fill with a brush by handle",
         {green, RegionRecord(U_EMR_FILLRGN, two, {3})},
         {{8, 8, kGreen}, {24, 24, kGreen}, {16, 16, kWhite}, {12, 8, kWhite}}},
        {"fill with a handle that names no brush",
         {green, RegionRecord(U_EMR_FILLRGN, two, {7})},
         {{8, 8, kWhite}}},
        {"paint with the selected brush",
         Joined({BlueArea(), {RegionRecord(U_EMR_PAINTRGN, two)}}),
         {{8, 8, kBlue}, {24, 24, kBlue}, {16, 16, kWhite}}},
        {"frame two units wide and high",
         {green, RegionRecord(U_EMR_FRAMERGN, square, {3, 2, 2})},
         {{9, 16, kGreen},
          {16, 9, kGreen},
          {22, 16, kGreen},
          {16, 22, kGreen},
          {16, 16, kWhite},
          {6, 16, kWhite},
          {11, 16, kWhite}}},
        {"invert: white turns black and blue yellow",
         Joined(
             {BlueArea(),
              {Boxed(U_EMR_RECTANGLE, 16, 0, 32, 32), RegionRecord(U_EMR_INVERTRGN, {QRect(8, 8, 16, 16)})}}),
         {{12, 16, kBlack}, {20, 16, 0xFFFF00}, {4, 16, kWhite}, {28, 16, kBlue}}},
    };
    for (const TDrawCase &c : cases) ExpectDrawn(c);
}

// Region data whose counts do not fit make the play fail with a message naming the record's
// number, byte offset and type; the header takes 88 bytes, so the lone record is record 1 at byte
// 88.
TEST(EmfPathRecords, DamagedRegionsNameTheirRecord) {
    struct Case {
        const char *name;
        TEmfRecord record;
        std::string error;
    };
    // The region's 32-byte header is followed by one 16-byte rectangle, 48 bytes in all, which
    // leaves 16 bytes for the 1000 rectangles its header claims.
    TEmfRecord tooMany(U_EMR_EXTSELECTCLIPRGN);
    tooMany.U32(48).U32(U_RGN_COPY).U32(32).U32(1).U32(1000).U32(16000).Rect(0, 0, 0, 0).Rect(0, 0, 8, 8);
    // The record is 64 bytes: type, size and bounds take 24, the region size 4096 and the brush
    // handle bring it to 32, where the region starts, and the region's header adds 32; 4096 bytes
    // from byte 32 run past the end.
    TEmfRecord pastTheRecord(U_EMR_FILLRGN);
    pastTheRecord.Rect(0, 0, 0, 0).U32(4096).U32(0x80000000).U32(32).U32(1).U32(0).U32(0).Rect(0, 0, 0, 0);
    // The region size says 16, and only those 16 bytes follow at byte 28, half of the 32-byte
    // region header.
    TEmfRecord short_(U_EMR_PAINTRGN);
    short_.Rect(0, 0, 0, 0).U32(16).U32(32).U32(1).U32(0).U32(0);
    const Case cases[] = {
        {"more rectangles than its bytes", tooMany,
         "Metafile: record 1 at byte 88 (type 75) is damaged: its region claims 1000 rectangles in 16 bytes"},
        {"region data past the record", pastTheRecord,
         "Metafile: record 1 at byte 88 (type 71) is damaged: 4096 x 1 bytes at its byte 32 run past its 64 "
         "bytes"},
        {"region smaller than its header", short_,
         "Metafile: record 1 at byte 88 (type 74) is damaged: its region has 16 bytes, fewer than a region's "
         "header"},
    };
    // PlayError plays a metafile made of the one record, and its text must match in full.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayError({c.record}), c.error);
    }
}

// Kilobytes of this process's memory as /proc tells them ("VmRSS", "VmHWM"); -1 when unknown.
long MemoryKb(const std::string &field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

// A polygon of thousands of points, far enough apart to stay points of their own (a path
// drops a point that repeats the one before it).
TEmfRecord LargePolygon() {
    // 7000 points on a circle of radius 10000 lie about 9 units apart (2 pi x 10000 / 7000), so
    // rounding cannot merge neighbours, and every coordinate fits POLYGON16's 16-bit points; at 4
    // bytes a point the record takes about 28000 bytes.
    constexpr int kPoints = 7000;
    std::vector<QPoint> outline;
    for (int i = 0; i < kPoints; ++i) {
        const double angle = i * 2 * std::numbers::pi / kPoints;
        outline.emplace_back(static_cast<int>(std::lround(10000 * std::cos(angle))),
                             static_cast<int>(std::lround(10000 * std::sin(angle))));
    }
    return Poly(U_EMR_POLYGON16, outline);
}

// 1400 strips one unit thick and 2800 long, two units apart: rows when across is true, columns
// otherwise. One region's 1400 rectangles cross the other's at 1400 x 1400 = 1960000 places.
std::vector<QRect> Strips(bool across) {
    std::vector<QRect> strips;
    for (int i = 0; i < 1400; ++i)
        strips.push_back(across ? QRect(0, 2 * i, 2800, 1) : QRect(2 * i, 0, 1, 2800));
    return strips;
}

// Files of under 64 KB whose records each ask for little, but whose work or memory would grow
// with the square of their size: each must end, drawn or refused naming a record, in little
// memory (its time is bounded by the player's work limit and measured in the benchmarks, not
// here).
TEST(EmfPathRecords, RepeatedWorkOnLargePathsAndClipsStaysBounded) {
    struct Case {
        const char *name;
        std::vector<TEmfRecord> records;
    };
    std::vector<Case> cases;
    // Every saved state keeps the clip as it was, so each move would leave a copy behind.
    cases.push_back({"a large clip saved and moved again and again",
                     {kBegin, LargePolygon(), kEnd, WithValue(U_EMR_SELECTCLIPPATH, U_RGN_COPY)}});
    for (int i = 0; i < 1300; ++i) {
        cases.back().records.push_back(Bare(U_EMR_SAVEDC));
        // The offset alternates -1 and +1, so the clip shifts back and forth instead of drifting
        // away.
        cases.back().records.push_back(WithPoint(U_EMR_OFFSETCLIPRGN, i % 2 ? 1 : -1, 0));
    }
    // The same with the path under construction, which each line changes.
    cases.push_back({"a large path saved and drawn on again and again", {kBegin, LargePolygon()}});
    for (int i = 0; i < 1300; ++i) {
        cases.back().records.push_back(Bare(U_EMR_SAVEDC));
        // x cycles through 0..31, adding one line to the path after each save.
        cases.back().records.push_back(WithPoint(U_EMR_LINETO, i % 32, 0));
    }
    // Every strip of one region crosses every strip of the other.
    cases.push_back({"two regions of crossing strips intersected",
                     {ClipRegion(U_RGN_COPY, Strips(true)), ClipRegion(U_RGN_AND, Strips(false))}});

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> emf = EmfOf(c.records);
        // The limit keeps each case a small file, so any large memory use comes from the player's
        // repeated work and not from the input's size.
        ASSERT_LT(emf.size(), 64u * 1024);
        const long before = MemoryKb("VmRSS");
        // Resets the high-water mark of the resident memory to what is resident now.
        const bool measured = std::ofstream("/proc/self/clear_refs") << "5" && before > 0;
        std::string error;
        try {
            // Played raises EInvalidGraphic when the player refuses the file; a refusal passes
            // only if its message starts by naming a record.
            Played(emf);
        } catch (const rtl::EInvalidGraphic &e) {
            error = e.what();
        }
        if (!error.empty()) {
            EXPECT_EQ(error.rfind("Metafile: record ", 0), 0u) << error;
        }
        if (measured) {
            // VmHWM is the peak since the reset, so the difference is what playing added at its
            // highest; the limit is 64 MB.
            EXPECT_LT(MemoryKb("VmHWM") - before, 64 * 1024) << "kilobytes more at the peak";
        }
    }
}

}  // namespace
}  // namespace vltest
