#include "designer/window/dialog_page_bounds.h"

#include <gtest/gtest.h>
#include <QMargins>
#include <climits>
#include <string>

#include "preview/controls/placement.h"

// Named, as a unity build puts neighbours' helpers into one file.
namespace dialog_page_bounds_test {

using vl::TvlFormBounds;

std::string Text(const QRect &r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

std::string Text(const TvlFormBounds &b) {
    return std::to_string(b.Left_px) + "," + std::to_string(b.Top_px) + " " + std::to_string(b.Width_px) +
           "x" + std::to_string(b.Height_px);
}

// What the user does to the window shown is written back by axis: a form larger than the
// screen keeps its size when only moved, a resize takes the place the window stood at, and a
// window the user left alone changes nothing.
TEST(DialogPageBounds, TheUserChangesOnlyTheAxesMovedOrResized) {
    const TvlFormBounds designed{220, 120, 380, 300};
    const TvlFormBounds huge{220, 120, 20000, 20000};
    const QRect hugeShown(0, 0, 1024, 768);
    struct Case {
        const char *what;
        TvlFormBounds stored;
        QRect shown;
        QRect now;
        TvlFormBounds written;
    };
    const Case cases[] = {
        {"moved", designed, {220, 120, 380, 300}, {200, 150, 380, 300}, {200, 150, 380, 300}},
        {"resized", designed, {220, 120, 380, 300}, {220, 120, 400, 320}, {220, 120, 400, 320}},
        {"left alone", designed, {220, 120, 380, 300}, {220, 120, 380, 300}, designed},
        {"huge, left alone", huge, hugeShown, hugeShown, huge},
        {"huge, moved", huge, hugeShown, {10, 20, 1024, 768}, {10, 20, 20000, 20000}},
        {"huge, resized", huge, hugeShown, {0, 0, 800, 600}, {0, 0, 800, 600}},
        {"huge, right edge dragged", huge, hugeShown, {0, 0, 900, 768}, {0, 120, 900, 20000}},
        {"huge, left edge dragged", huge, hugeShown, {100, 0, 924, 768}, {100, 120, 924, 20000}},
        {"far off, moved down",
         {INT_MAX, INT_MAX, 380, 300},
         {644, 468, 380, 300},
         {644, 400, 380, 300},
         {INT_MAX, 400, 380, 300}},
        {"far off, narrowed",
         {INT_MAX, INT_MAX, 380, 300},
         {644, 468, 380, 300},
         {644, 468, 350, 300},
         {644, INT_MAX, 350, 300}},
        {"no size, resized",
         {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
         {0, 0, 1, 1},
         {0, 0, 200, 1},
         {0, INT_MIN, 200, INT_MIN}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Text(vl::FormBoundsAfterUserChange(c.stored, c.shown, c.now)), Text(c.written)) << c.what;
}

// A window squeezed onto the screen stays where it was shown until the user moves it: whatever
// the user leaves within the screen, frame and all, is where a later showing of the bounds
// written puts the window again, not back at the stored place.
TEST(DialogPageBounds, ALaterShowingPutsTheWindowWhereTheUserLeftIt) {
    const QRect screen(0, 0, 1024, 768);
    const QMargins openbox(1, 20, 1, 5);
    struct Case {
        const char *what;
        TvlFormBounds stored;
        QMargins frame;
        QRect now;  // within the screen with the frame
    };
    const Case cases[] = {
        {"huge, left alone", {220, 120, 5000, 4000}, openbox, {0, 0, 1022, 743}},
        {"huge, right edge dragged", {220, 120, 5000, 4000}, openbox, {0, 0, 900, 743}},
        {"huge, bottom edge dragged", {220, 120, 5000, 4000}, openbox, {0, 0, 1022, 600}},
        {"huge, corner dragged", {220, 120, 5000, 4000}, openbox, {0, 0, 800, 600}},
        {"huge, left edge dragged", {220, 120, 5000, 4000}, openbox, {100, 0, 922, 743}},
        {"huge, unframed, corner dragged", {220, 120, 5000, 4000}, {}, {0, 0, 800, 600}},
        {"far off, narrowed", {3000, 120, 380, 300}, openbox, {642, 120, 350, 300}},
        {"far off, moved down", {3000, 120, 380, 300}, openbox, {642, 200, 380, 300}},
        {"far off, moved in", {3000, 120, 380, 300}, openbox, {300, 120, 380, 300}},
        {"left of the screen, widened", {-500, 50, 380, 300}, openbox, {0, 50, 400, 300}},
        {"overflowing, resized", {INT_MAX - 10, INT_MAX, INT_MAX, 100}, openbox, {0, 643, 500, 80}},
        {"no size, resized", {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, openbox, {0, 0, 200, 100}},
        {"designed, moved", {220, 120, 380, 300}, openbox, {200, 150, 380, 300}},
        {"designed, resized", {220, 120, 380, 300}, openbox, {220, 120, 400, 320}},
    };
    for (const Case &c : cases) {
        const QRect shown = vl::ShownFormBounds(c.stored, c.frame, screen);
        const TvlFormBounds written = vl::FormBoundsAfterUserChange(c.stored, shown, c.now);
        EXPECT_EQ(Text(vl::ShownFormBounds(written, c.frame, screen)), Text(c.now))
            << c.what << ": shown at " << Text(shown) << ", written " << Text(written);
    }
}

}  // namespace dialog_page_bounds_test
