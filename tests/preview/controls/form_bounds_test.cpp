#include <gtest/gtest.h>

#include <QMargins>
#include <QRect>
#include <algorithm>
#include <climits>
#include <string>

#include "preview/controls/placement.h"

// Named, as a unity build puts neighbours' helpers into one file.
namespace form_bounds_test {

using vl::TvlFormBounds;

std::string Text(const QRect &r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

std::string Text(const TvlFormBounds &b) {
    return std::to_string(b.Left_px) + "," + std::to_string(b.Top_px) + " " + std::to_string(b.Width_px) +
           "x" + std::to_string(b.Height_px);
}

std::string Text(const QMargins &m) {
    return "frame " + std::to_string(m.left()) + "," + std::to_string(m.top()) + "," +
           std::to_string(m.right()) + "," + std::to_string(m.bottom());
}

const QRect kScreen(0, 0, 1024, 768);
const QRect kSecond(1024, -200, 1280, 1024);  // a screen right of the first, reaching higher
// What openbox puts round a window: a border of 1 and a title bar of 19, and a handle of 4 below.
const QMargins kOpenbox(1, 20, 1, 5);

// The window shown for a dialog form keeps to the screen, its frame included: a template
// claiming a form larger than any screen, or placed where none is, asks for no more than the
// screen holds, and no place plus size overflows. Shown places are pos(): the frame's corner.
TEST(FormBoundsOnScreen, TheWholeWindowKeepsToTheScreen) {
    struct Case {
        TvlFormBounds stored;
        QMargins frame;
        QRect area;
        QRect shown;
    };
    const Case cases[] = {
        // No frame (none drawn, or not known yet): the client area is the window.
        {{220, 120, 380, 300}, {}, kScreen, {220, 120, 380, 300}},  // as designed
        {{0, 0, 1024, 768}, {}, kScreen, {0, 0, 1024, 768}},        // at the bound
        {{0, 0, 1025, 769}, {}, kScreen, {0, 0, 1024, 768}},        // just past it
        {{220, 120, 20000, 20000}, {}, kScreen, {0, 0, 1024, 768}},
        {{0, 0, 16777216, 16777216}, {}, kScreen, {0, 0, 1024, 768}},  // past the largest widget
        {{0, 0, INT_MAX, INT_MAX}, {}, kScreen, {0, 0, 1024, 768}},
        {{644, 468, 380, 300}, {}, kScreen, {644, 468, 380, 300}},  // touching the right and bottom edges
        {{645, 469, 380, 300}, {}, kScreen, {644, 468, 380, 300}},  // one pixel past them
        {{-1, -1, 380, 300}, {}, kScreen, {0, 0, 380, 300}},
        {{50000, -50000, 380, 300}, {}, kScreen, {644, 0, 380, 300}},
        {{INT_MAX, INT_MAX, 380, 300}, {}, kScreen, {644, 468, 380, 300}},
        {{INT_MAX - 10, 5, 100, 100}, {}, kScreen, {924, 5, 100, 100}},  // left + width would overflow
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {}, kScreen, {0, 0, 1024, 768}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {}, kScreen, {0, 0, 1024, 768}},
        {{10, 20, 0, -5}, {}, kScreen, {10, 20, 1, 1}},  // a stored zero or negative size still shows
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {}, kScreen, {0, 0, 1, 1}},
        {{1500, 100, 380, 300}, {}, kSecond, {1500, 100, 380, 300}},
        {{0, -300, 380, 300}, {}, kSecond, {1024, -200, 380, 300}},
        {{1100, 0, 3000, 3000}, {}, kSecond, {1024, -200, 1280, 1024}},
        {{220, 120, 20000, 20000}, {}, QRect(), {0, 0, vl::kNoScreenWidth_px, vl::kNoScreenHeight_px}},

        // Framed: the client is smaller by the frame, and the frame's corner is the place.
        {{220, 120, 380, 300}, kOpenbox, kScreen, {220, 120, 380, 300}},
        {{0, 0, 1022, 743}, kOpenbox, kScreen, {0, 0, 1022, 743}},  // at the bound
        {{0, 0, 1023, 744}, kOpenbox, kScreen, {0, 0, 1022, 743}},  // just past it
        {{220, 120, 20000, 20000}, kOpenbox, kScreen, {0, 0, 1022, 743}},
        {{0, 0, 16777216, 16777216}, kOpenbox, kScreen, {0, 0, 1022, 743}},
        {{642, 443, 380, 300}, kOpenbox, kScreen, {642, 443, 380, 300}},  // frame touching the edges
        {{643, 444, 380, 300}, kOpenbox, kScreen, {642, 443, 380, 300}},  // one pixel past them
        {{-1, -1, 380, 300}, kOpenbox, kScreen, {0, 0, 380, 300}},
        {{INT_MAX, INT_MAX, 380, 300}, kOpenbox, kScreen, {642, 443, 380, 300}},
        {{INT_MAX - 10, 5, 100, 100}, kOpenbox, kScreen, {922, 5, 100, 100}},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, kOpenbox, kScreen, {0, 0, 1022, 743}},
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, kOpenbox, kScreen, {0, 0, 1, 1}},
        {{1100, 0, 3000, 3000}, kOpenbox, kSecond, {1024, -200, 1278, 999}},
        {{220, 120, 20000, 20000}, kOpenbox, QRect(), {0, 0, 1022, 743}},
        // A maximized designer has no frame at its sides; a tool window has one.
        {{220, 120, 20000, 20000}, QMargins(0, 19, 0, 0), kScreen, {0, 0, 1024, 749}},
        // A frame that leaves no room still shows a client, at the screen's corner.
        {{220, 120, 380, 300}, QMargins(600, 400, 600, 400), kScreen, {0, 0, 1, 1}},
        {{220, 120, 380, 300}, QMargins(INT_MAX, INT_MAX, INT_MAX, INT_MAX), kScreen, {0, 0, 1, 1}},
        // A side below zero is no side.
        {{0, 0, 1025, 769}, QMargins(-5, -5, -5, -5), kScreen, {0, 0, 1024, 768}},
        {{INT_MAX, INT_MAX, 380, 300},
         QMargins(INT_MIN, INT_MIN, INT_MIN, INT_MIN),
         kScreen,
         {644, 468, 380, 300}},
    };
    for (const Case &c : cases) {
        const QRect shown = vl::ShownFormBounds(c.stored, c.frame, c.area);
        EXPECT_EQ(Text(shown), Text(c.shown))
            << Text(c.stored) << " " << Text(c.frame) << " on " << Text(c.area);
        // The whole window within the area, whenever the frame leaves a client room.
        const QRect window = shown.adjusted(0, 0, std::max(c.frame.left(), 0) + std::max(c.frame.right(), 0),
                                            std::max(c.frame.top(), 0) + std::max(c.frame.bottom(), 0));
        const QRect area = c.area.isEmpty() ? QRect(0, 0, 1024, 768) : c.area;
        if (c.frame.left() < 500) {
            EXPECT_TRUE(area.contains(window)) << Text(c.stored) << " " << Text(c.frame);
        }
    }
}

// Centred, the whole window stands in the middle of the area, or fills it.
TEST(FormBoundsOnScreen, TheCentredWindowFramesAndAllStandsInTheMiddle) {
    struct Case {
        TvlFormBounds stored;
        QMargins frame;
        QRect area;
        QRect shown;
    };
    const Case cases[] = {
        {{220, 120, 380, 300}, {}, kScreen, {322, 234, 380, 300}},
        {{220, 120, 380, 300}, kOpenbox, kScreen, {321, 221, 380, 300}},
        {{220, 120, 20000, 20000}, {}, kScreen, {0, 0, 1024, 768}},
        {{220, 120, 20000, 20000}, kOpenbox, kScreen, {0, 0, 1022, 743}},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, kOpenbox, kSecond, {1024, -200, 1278, 999}},
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, kOpenbox, kScreen, {510, 371, 1, 1}},
        {{220, 120, 380, 300}, QMargins(600, 400, 600, 400), kScreen, {0, 0, 1, 1}},
        {{220, 120, 380, 300}, kOpenbox, QRect(), {321, 221, 380, 300}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Text(vl::CentredFormBounds(c.stored, c.frame, c.area)), Text(c.shown))
            << Text(c.stored) << " " << Text(c.frame) << " on " << Text(c.area);
}

TEST(FormBoundsOnScreen, TheCentreThatPicksTheScreenNeverOverflows) {
    struct Case {
        TvlFormBounds stored;
        QPoint centre;
    };
    const Case cases[] = {
        {{220, 120, 380, 300}, {410, 270}},
        {{-100, -100, 50, 50}, {-75, -75}},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}},
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}},
        {{INT_MAX - 10, 0, 100, 0}, {INT_MAX, 0}},
    };
    for (const Case &c : cases) EXPECT_EQ(vl::FormCentre(c.stored), c.centre) << Text(c.stored);
}

}  // namespace form_bounds_test
