/*
 * Plays metafiles of figure records and checks chosen pixels: the area and outline each shape
 * paints, how the current position links line records, the direction of arcs, how mappings and
 * world transforms place figures, pen widths and styles, the polygon fill modes, and the messages
 * for counts that run past a record. Most tests list TDrawCase values, each naming a case, giving
 * its records and the pixels expected, and pass each to ExpectDrawn; the error test compares the
 * text PlayError returns. In the cases red marks an outline and blue a fill.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/imaging/emf_shape_support.h"

// The shape records drawn onto a 32 x 32 image, one device unit a pixel: which pixels each
// figure paints, in which colour, under the mappings, pens and modes that change it. Pixels are
// read away from edges, which the player draws antialiased.
namespace vltest {
namespace {

// Degenerate input is covered too: a rectangle of no width, polygons and polylines of one point, a
// poly-polygon with a one-point figure and a Bezier of 5 points, not 1 plus a multiple of 3, all
// leave the image white, while a rectangle given corner last is drawn as the same box.
TEST(EmfShapeRecords, FiguresPaintTheirAreaAndOutline) {
    // Points down to the bottom corners from a top at (16, 4), so (16, 20) lies inside and (6, 8)
    // and (26, 8) beside it.
    const std::vector<QPoint> triangle{{4, 28}, {16, 4}, {28, 28}};
    // The round rectangle's added point sizes its corner ellipse at 16 by 16, so the corner pixel
    // (5, 5) stays white while the edge middles are blue; SETPIXELV paints one pixel and leaves
    // its neighbours white.
    const TDrawCase cases[] = {
        {"rectangle: filled, outlined on its edge",
         Joined({RedPenBlueBrush(2), {Boxed(U_EMR_RECTANGLE, 4, 4, 28, 28)}}),
         {{16, 16, kBlue}, {4, 16, kRed}, {28, 16, kRed}, {16, 4, kRed}, {1, 16, kWhite}, {30, 30, kWhite}}},
        {"rectangle given from its bottom right corner",
         Joined({RedPenBlueBrush(2), {Boxed(U_EMR_RECTANGLE, 28, 28, 4, 4)}}),
         {{16, 16, kBlue}, {4, 16, kRed}, {1, 16, kWhite}}},
        {"rectangle of no width draws nothing",
         Joined({RedPenBlueBrush(2), {Boxed(U_EMR_RECTANGLE, 16, 4, 16, 28)}}),
         {{16, 16, kWhite}}},
        {"ellipse: its box's corners stay out",
         Joined({BlueArea(), {Boxed(U_EMR_ELLIPSE, 4, 4, 28, 28)}}),
         {{16, 16, kBlue}, {16, 6, kBlue}, {6, 16, kBlue}, {6, 6, kWhite}, {26, 26, kWhite}}},
        {"round rectangle: corners rounded by the ellipse given",
         Joined({BlueArea(), {Boxed(U_EMR_ROUNDRECT, 4, 4, 28, 28).Point(16, 16)}}),
         {{16, 5, kBlue}, {5, 16, kBlue}, {5, 5, kWhite}, {27, 27, kWhite}}},
        {"polygon",
         Joined({BlueArea(), {Poly(U_EMR_POLYGON, triangle)}}),
         {{16, 20, kBlue}, {6, 8, kWhite}, {26, 8, kWhite}}},
        {"polygon of 16-bit points",
         Joined({BlueArea(), {Poly(U_EMR_POLYGON16, triangle)}}),
         {{16, 20, kBlue}, {6, 8, kWhite}}},
        {"polygon of one point draws nothing",
         Joined({RedPenBlueBrush(4), {Poly(U_EMR_POLYGON, {{16, 16}})}}),
         {{16, 16, kWhite}}},
        {"polyline: lines only, not closed",
         Joined({RedPenBlueBrush(3), {Poly(U_EMR_POLYLINE, {{4, 4}, {4, 28}, {28, 28}})}}),
         {{4, 16, kRed}, {16, 28, kRed}, {16, 16, kWhite}, {12, 20, kWhite}}},
        {"polyline of one point draws nothing",
         Joined({RedPenBlueBrush(4), {Poly(U_EMR_POLYLINE16, {{16, 16}})}}),
         {{16, 16, kWhite}}},
        {"poly-polygon: each figure filled",
         Joined({BlueArea(),
                 {PolyPoly(U_EMR_POLYPOLYGON, {{{4, 4}, {12, 4}, {12, 12}, {4, 12}},
                                               {{20, 20}, {28, 20}, {28, 28}, {20, 28}}})}}),
         {{8, 8, kBlue}, {24, 24, kBlue}, {16, 16, kWhite}}},
        {"poly-polygon with a figure of one point draws none",
         Joined(
             {BlueArea(), {PolyPoly(U_EMR_POLYPOLYGON, {{{4, 4}, {12, 4}, {12, 12}, {4, 12}}, {{20, 20}}})}}),
         {{8, 8, kWhite}}},
        {"poly-polyline: each figure a line of its own",
         Joined(
             {RedPenBlueBrush(3), {PolyPoly(U_EMR_POLYPOLYLINE, {{{4, 8}, {28, 8}}, {{4, 24}, {28, 24}}})}}),
         {{16, 8, kRed}, {16, 24, kRed}, {16, 16, kWhite}, {28, 16, kWhite}}},
        {"bezier",
         Joined({RedPenBlueBrush(3), {Poly(U_EMR_POLYBEZIER, {{4, 16}, {12, 4}, {20, 4}, {28, 16}})}}),
         {{16, 7, kRed}, {16, 16, kWhite}, {16, 3, kWhite}}},
        {"bezier of a count that does not fit draws nothing",
         Joined({RedPenBlueBrush(3),
                 {Poly(U_EMR_POLYBEZIER16, {{4, 16}, {12, 16}, {20, 16}, {28, 16}, {28, 20}})}}),
         {{16, 16, kWhite}}},
        {"pixel",
         {TEmfRecord(U_EMR_SETPIXELV).Point(5, 7).U32(kGreenRef)},
         {{5, 7, kGreen}, {6, 7, kWhite}, {5, 8, kWhite}}},
    };
    for (const TDrawCase &c : cases) ExpectDrawn(c);
}

// MOVETOEX and LINETO set the position, POLYLINETO16 and POLYBEZIERTO start at it and leave it at
// their last point, and POLYLINE ignores it, so the LINETO after it starts from (4, 28) and not
// from (28, 4).
TEST(EmfShapeRecords, TheCurrentPositionLinksLinesAndIsLeftAtTheirEnd) {
    // The POLYDRAW types follow its points: move (4, 4), line to (28, 4), move (4, 16), line to
    // (28, 16), line to (28, 28) and close back to (4, 16), which crosses (16, 22). Two BEZIERTO
    // types after a line need a third point, so the second POLYDRAW draws nothing.
    const TDrawCase cases[] = {
        {"move then line",
         Joined({RedPenBlueBrush(3), {WithPoint(U_EMR_MOVETOEX, 4, 16), WithPoint(U_EMR_LINETO, 28, 16)}}),
         {{16, 16, kRed}, {16, 10, kWhite}, {1, 16, kWhite}}},
        {"a line goes on from the last line's end",
         Joined({RedPenBlueBrush(3),
                 {WithPoint(U_EMR_MOVETOEX, 4, 4), WithPoint(U_EMR_LINETO, 28, 4),
                  WithPoint(U_EMR_LINETO, 28, 28)}}),
         {{16, 4, kRed}, {28, 16, kRed}, {16, 16, kWhite}}},
        {"polyline-to from the position, then a line from its last point",
         Joined({RedPenBlueBrush(3),
                 {WithPoint(U_EMR_MOVETOEX, 4, 4), Poly(U_EMR_POLYLINETO16, {{28, 4}, {28, 28}}),
                  WithPoint(U_EMR_LINETO, 4, 28)}}),
         {{16, 4, kRed}, {28, 16, kRed}, {16, 28, kRed}, {4, 16, kWhite}}},
        {"bezier-to from the position",
         Joined({RedPenBlueBrush(3),
                 {WithPoint(U_EMR_MOVETOEX, 4, 16), Poly(U_EMR_POLYBEZIERTO, {{12, 4}, {20, 4}, {28, 16}}),
                  WithPoint(U_EMR_LINETO, 28, 28)}}),
         {{16, 7, kRed}, {28, 22, kRed}, {16, 16, kWhite}}},
        {"a polyline neither uses nor moves the position",
         Joined({RedPenBlueBrush(3),
                 {WithPoint(U_EMR_MOVETOEX, 4, 28), Poly(U_EMR_POLYLINE, {{4, 4}, {28, 4}}),
                  WithPoint(U_EMR_LINETO, 28, 28)}}),
         {{16, 4, kRed}, {16, 28, kRed}, {28, 16, kWhite}}},
        {"poly-draw: a line, a move, a closed figure",
         Joined({RedPenBlueBrush(3),
                 {Poly(U_EMR_POLYDRAW, {{4, 4}, {28, 4}, {4, 16}, {28, 16}, {28, 28}})
                      .U8(U_PT_MOVETO)
                      .U8(U_PT_LINETO)
                      .U8(U_PT_MOVETO)
                      .U8(U_PT_LINETO)
                      .U8(U_PT_LINETO | U_PT_CLOSEFIGURE)}}),
         {{16, 4, kRed}, {16, 16, kRed}, {28, 22, kRed}, {16, 22, kRed}, {4, 10, kWhite}, {10, 26, kWhite}}},
        {"poly-draw with a curve cut short draws nothing",
         Joined({RedPenBlueBrush(3),
                 {Poly(U_EMR_POLYDRAW16, {{4, 16}, {28, 16}, {16, 4}, {16, 28}})
                      .U8(U_PT_MOVETO)
                      .U8(U_PT_LINETO)
                      .U8(U_PT_BEZIERTO)
                      .U8(U_PT_BEZIERTO)}}),
         {{16, 16, kWhite}}},
    };
    for (const TDrawCase &c : cases) ExpectDrawn(c);
}

// Arcs run counter-clockwise as the picture is seen, unless SETARCDIRECTION says otherwise;
// the start (3 o'clock) and end (9 o'clock) of these leave the top half or the bottom half.
TEST(EmfShapeRecords, ArcsRunInTheArcDirectionAsSeenOnTheDevice) {
    // A QRect built from two corners includes both, so the box runs 4..28 each way around the
    // centre (16, 16); halfArc starts at 3 o'clock and ends at 9 o'clock.
    const QRect box(QPoint(4, 4), QPoint(28, 28));
    const TEmfRecord halfArc = ArcLike(U_EMR_ARC, box, {28, 16}, {4, 16});
    const std::vector<TPixel> top{{16, 4, kRed}, {16, 28, kWhite}};
    const std::vector<TPixel> bottom{{16, 28, kRed}, {16, 4, kWhite}};
    // Logical y up: (x, y) is drawn at (x, 32 - y), so the same records draw a mirrored picture.
    const std::vector<TEmfRecord> yUp = Anisotropic({0, 0}, {32, 32}, {0, 32}, {32, -32});
    // The pie from (28, 16) to (16, 4) counter-clockwise takes the top right quarter, so only (21,
    // 11) is blue. ARCTO draws a line from (4, 28) to the start (28, 16), crossing (16, 22), then
    // the top half, and the next LINETO starts at (4, 16). The angle arc of radius 12 first draws
    // a line from the centre to (28, 16), then runs to (16, 4) through (24, 7), 12.04 from the
    // centre; with a NaN sweep not even that line appears.
    const TDrawCase cases[] = {
        {"counter-clockwise by default", Joined({RedPenBlueBrush(3), {halfArc}}), top},
        {"clockwise",
         Joined({RedPenBlueBrush(3), {WithValue(U_EMR_SETARCDIRECTION, U_AD_CLOCKWISE), halfArc}}), bottom},
        {"counter-clockwise on the device with y up", Joined({yUp, RedPenBlueBrush(3), {halfArc}}), top},
        {"clockwise on the device with y up",
         Joined({yUp, RedPenBlueBrush(3), {WithValue(U_EMR_SETARCDIRECTION, U_AD_CLOCKWISE), halfArc}}),
         bottom},
        {"the same start and end draw the whole ellipse",
         Joined({RedPenBlueBrush(3), {ArcLike(U_EMR_ARC, box, {28, 16}, {28, 16})}}),
         {{16, 4, kRed}, {16, 28, kRed}, {4, 16, kRed}, {16, 16, kWhite}}},
        {"chord: the arc closed by a line, filled",
         Joined({BlueArea(), {ArcLike(U_EMR_CHORD, box, {28, 16}, {4, 16})}}),
         {{16, 8, kBlue}, {8, 14, kBlue}, {16, 22, kWhite}}},
        {"pie: the quarter from 3 to 12 o'clock",
         Joined({BlueArea(), {ArcLike(U_EMR_PIE, box, {28, 16}, {16, 4})}}),
         {{21, 11, kBlue}, {11, 11, kWhite}, {21, 21, kWhite}, {11, 21, kWhite}}},
        {"arc-to: a line from the position to the start, the position left at the end",
         Joined({RedPenBlueBrush(3),
                 {WithPoint(U_EMR_MOVETOEX, 4, 28), ArcLike(U_EMR_ARCTO, box, {28, 16}, {4, 16}),
                  WithPoint(U_EMR_LINETO, 4, 28)}}),
         {{16, 22, kRed}, {16, 4, kRed}, {4, 22, kRed}, {16, 28, kWhite}}},
        {"angle arc: 0 to 90 degrees from the position at the centre",
         Joined({RedPenBlueBrush(3),
                 {WithPoint(U_EMR_MOVETOEX, 16, 16),
                  TEmfRecord(U_EMR_ANGLEARC).Point(16, 16).U32(12).F32(0).F32(90),
                  WithPoint(U_EMR_LINETO, 16, 16)}}),
         {{22, 16, kRed}, {16, 10, kRed}, {24, 7, kRed}, {16, 28, kWhite}, {8, 8, kWhite}}},
        {"angle arc with a sweep that is not a number draws nothing",
         Joined({RedPenBlueBrush(3),
                 {WithPoint(U_EMR_MOVETOEX, 16, 16),
                  TEmfRecord(U_EMR_ANGLEARC).Point(16, 16).U32(12).F32(0).F32(std::nanf(""))}}),
         {{22, 16, kWhite}}},
    };
    for (const TDrawCase &c : cases) ExpectDrawn(c);
}

TEST(EmfShapeRecords, MappingsAndWorldTransformsPlaceFigures) {
    // The world transform's terms are cos, sin, -sin, cos and a shift of (16, 16): a 45-degree
    // turn moving logical (x, 0) to (16 + 0.707x, 16 + 0.707x), so the bar's point at x = 8.5
    // lands near (22, 22).
    constexpr float kCos45 = 0.70710678f;
    // The anisotropic window of 16 by 32 spans 32 pixels each way, doubling x only: the rectangle
    // 2..6 by 4..12 covers pixels 4..12 both ways. Under HIMETRIC a pixel is about 26.46 units, so
    // 265 and 529 map to about 10 and 20 pixels, and negative y lies below the top.
    const TDrawCase cases[] = {
        {"anisotropic: logical units of two pixels across, one down",
         Joined({Anisotropic({0, 0}, {16, 32}, {0, 0}, {32, 32}),
                 BlueArea(),
                 {Boxed(U_EMR_RECTANGLE, 2, 4, 6, 12)}}),
         {{8, 8, kBlue}, {10, 8, kBlue}, {3, 8, kWhite}, {13, 8, kWhite}, {8, 13, kWhite}}},
        {"anisotropic with y up: the rectangle is drawn mirrored",
         Joined({Anisotropic({0, 0}, {32, 32}, {0, 32}, {32, -32}),
                 BlueArea(),
                 {Boxed(U_EMR_RECTANGLE, 4, 4, 12, 12)}}),
         {{8, 24, kBlue}, {8, 8, kWhite}}},
        // 96 pixels an inch: a pixel is 2540 / 96 hundredths of a millimetre, and y goes up.
        {"high metric",
         Joined({{WithValue(U_EMR_SETMAPMODE, U_MM_HIMETRIC)},
                 BlueArea(),
                 {Boxed(U_EMR_RECTANGLE, 265, -265, 529, -529)}}),
         {{15, 15, kBlue}, {5, 5, kWhite}, {25, 25, kWhite}, {15, 5, kWhite}}},
        {"a world transform turns a bar by 45 degrees about the centre",
         Joined({{WorldTransform(kCos45, kCos45, -kCos45, kCos45, 16, 16)},
                 BlueArea(),
                 {Boxed(U_EMR_RECTANGLE, -12, -2, 12, 2)}}),
         {{16, 16, kBlue}, {22, 22, kBlue}, {10, 10, kBlue}, {22, 16, kWhite}, {22, 10, kWhite}}},
        {"a world transform turns an ellipse",
         Joined({{WorldTransform(kCos45, kCos45, -kCos45, kCos45, 16, 16)},
                 BlueArea(),
                 {Boxed(U_EMR_ELLIPSE, -14, -4, 14, 4)}}),
         {{23, 23, kBlue}, {9, 9, kBlue}, {23, 9, kWhite}, {9, 23, kWhite}}},
    };
    for (const TDrawCase &c : cases) ExpectDrawn(c);
}

TEST(EmfShapeRecords, PensDrawTheirWidthAndStyle) {
    // The polyline runs the full width at y = 16 to show pen widths; hollow selects the stock null
    // brush, so the square 6..26 shows its outline alone.
    const TEmfRecord across = Poly(U_EMR_POLYLINE, {{0, 16}, {32, 16}});
    const TEmfRecord square = Boxed(U_EMR_RECTANGLE, 6, 6, 26, 26);
    const TEmfRecord hollow = WithValue(U_EMR_SELECTOBJECT, U_NULL_BRUSH);
    // A geometric pen 6 wide centred on y = 16 covers about 13..19, so 14 and 18 are red and 11
    // and 21 white; under the doubling mapping a pen 3 wide on logical y = 8 gives the same
    // pixels. On the square's edge at 6 the solid pen covers 3..9, while the inside-frame pen
    // moves inward to cover 6..12.
    const TDrawCase cases[] = {
        // Half a pixel down, the line runs along the middle of a row of pixels.
        {"a cosmetic pen is one pixel",
         Joined({{WorldTransform(1, 0, 0, 1, 0, 0.5f)}, RedPenBlueBrush(0), {across}}),
         {{16, 16, kRed}, {16, 15, kWhite}, {16, 17, kWhite}}},
        {"a geometric pen has its width",
         Joined({RedPenBlueBrush(6), {across}}),
         {{16, 14, kRed}, {16, 18, kRed}, {16, 11, kWhite}, {16, 21, kWhite}}},
        {"a geometric pen's width goes through the mapping",
         Joined({Anisotropic({0, 0}, {16, 16}, {0, 0}, {32, 32}),
                 RedPenBlueBrush(3),
                 {Poly(U_EMR_POLYLINE, {{0, 8}, {16, 8}})}}),
         {{16, 14, kRed}, {16, 18, kRed}, {16, 11, kWhite}, {16, 21, kWhite}}},
        {"a null pen draws no outline", Joined({BlueArea(), {square}}), {{6, 16, kBlue}, {4, 16, kWhite}}},
        {"a solid pen is centred on the edge",
         Joined({RedPenBlueBrush(6), {hollow, square}}),
         {{4, 16, kRed}, {8, 16, kRed}, {16, 16, kWhite}}},
        {"an inside-frame pen stays within the box",
         Joined({RedPenBlueBrush(6, U_PS_INSIDEFRAME), {hollow, square}}),
         {{4, 16, kWhite}, {7, 16, kRed}, {10, 16, kRed}, {16, 16, kWhite}}},
    };
    for (const TDrawCase &c : cases) ExpectDrawn(c);
}

// A star crosses itself: its middle is inside under the winding mode only.
TEST(EmfShapeRecords, PolygonsFillByThePolygonFillMode) {
    // The two squares overlap at 12..20 and wind the same way, so their shared area has a winding
    // count of 2: filled under the winding mode, left empty under alternate.
    const TDrawCase cases[] = {
        {"alternate (the default)",
         Joined({BlueArea(), {Poly(U_EMR_POLYGON, Star())}}),
         {{16, 16, kWhite}, {16, 6, kBlue}}},
        {"winding",
         Joined({BlueArea(), {WithValue(U_EMR_SETPOLYFILLMODE, U_WINDING), Poly(U_EMR_POLYGON, Star())}}),
         {{16, 16, kBlue}, {16, 6, kBlue}}},
        {"winding across the figures of a poly-polygon",
         Joined({BlueArea(),
                 {WithValue(U_EMR_SETPOLYFILLMODE, U_WINDING),
                  PolyPoly(U_EMR_POLYPOLYGON16, {{{4, 4}, {20, 4}, {20, 20}, {4, 20}},
                                                 {{12, 12}, {28, 12}, {28, 28}, {12, 28}}})}}),
         {{16, 16, kBlue}, {8, 8, kBlue}, {24, 24, kBlue}}},
        {"alternate across the figures of a poly-polygon",
         Joined({BlueArea(),
                 {PolyPoly(U_EMR_POLYPOLYGON, {{{4, 4}, {20, 4}, {20, 20}, {4, 20}},
                                               {{12, 12}, {28, 12}, {28, 28}, {12, 28}}})}}),
         {{16, 16, kWhite}, {8, 8, kBlue}, {24, 24, kBlue}}},
    };
    for (const TDrawCase &c : cases) ExpectDrawn(c);
}

TEST(EmfShapeRecords, CountsThatRunPastTheRecordNameIt) {
    // The header takes 88 bytes, so the first record after it is record 1 at byte 88.
    struct Case {
        const char *name;
        TEmfRecord record;
        std::string error;
    };
    // POLYLINE has 8 bytes of type and size, 16 of bounds and 4 of count, so points start at 28
    // and two points end it at 44. 0xFFFFFFFF points of 4 bytes need more than 32 bits of bytes;
    // the poly-polygon's counts 4 and 6 total 10 against the 4 given; 0x40000000 counts of 4 bytes
    // make exactly 2 to the 32; POLYDRAW's 2 type bytes would start at 44, its end; the rectangle
    // stops 4 bytes short of its last edge.
    const Case cases[] = {
        {"polyline claiming more points than it has",
         TEmfRecord(U_EMR_POLYLINE).Rect(0, 0, 0, 0).U32(1000).Point(1, 1).Point(2, 2),
         "Metafile: record 1 at byte 88 (type 4) is damaged: 1000 x 8 bytes at its byte 28 run past its 44 "
         "bytes"},
        {"polygon16 with a count past 32 bits of bytes",
         TEmfRecord(U_EMR_POLYGON16).Rect(0, 0, 0, 0).U32(0xFFFFFFFF).Point16(1, 1),
         "Metafile: record 1 at byte 88 (type 86) is damaged: 4294967295 x 4 bytes at its byte 28 run past "
         "its "
         "32 bytes"},
        {"poly-polygon whose counts claim more points than it gives",
         TEmfRecord(U_EMR_POLYPOLYGON)
             .Rect(0, 0, 0, 0)
             .U32(2)
             .U32(4)
             .U32(4)
             .U32(6)
             .Point(0, 0)
             .Point(9, 0)
             .Point(9, 9)
             .Point(0, 9),
         "Metafile: record 1 at byte 88 (type 8) is damaged: its 2 figures claim 10 points of the 4 it "
         "gives"},
        {"poly-polygon with more figures than counts",
         TEmfRecord(U_EMR_POLYPOLYGON16).Rect(0, 0, 0, 0).U32(0x40000000).U32(0).U32(3),
         "Metafile: record 1 at byte 88 (type 91) is damaged: 1073741824 x 4 bytes at its byte 32 run past "
         "its "
         "36 bytes"},
        {"poly-draw without its types",
         TEmfRecord(U_EMR_POLYDRAW).Rect(0, 0, 0, 0).U32(2).Point(1, 1).Point(2, 2),
         "Metafile: record 1 at byte 88 (type 56) is damaged: 2 x 1 bytes at its byte 44 run past its 44 "
         "bytes"},
        {"rectangle cut short", TEmfRecord(U_EMR_RECTANGLE).I32(0).I32(0).I32(9),
         "Metafile: record 1 at byte 88 (type 43) is damaged: 4 x 1 bytes at its byte 20 run past its 20 "
         "bytes"},
    };
    // Each message is compared in full, so its wording and every number must match.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayError({c.record}), c.error);
    }
}

}  // namespace
}  // namespace vltest
