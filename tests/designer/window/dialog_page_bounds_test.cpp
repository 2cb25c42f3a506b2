#include "designer/window/dialog_page_bounds.h"

#include <gtest/gtest.h>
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

// What the user does to the window shown is written back, side by side: a form larger than
// the screen keeps its size when only moved, and a window the user left alone changes nothing.
TEST(DialogPageBounds, TheUserChangesOnlyTheSidesMoved) {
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
        {"huge, resized", huge, hugeShown, {0, 0, 800, 600}, {220, 120, 800, 600}},
        {"huge, left edge dragged", huge, hugeShown, {100, 0, 924, 768}, {100, 120, 924, 20000}},
        {"far off, moved down",
         {INT_MAX, INT_MAX, 380, 300},
         {644, 468, 380, 300},
         {644, 400, 380, 300},
         {INT_MAX, 400, 380, 300}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Text(vl::FormBoundsAfterUserChange(c.stored, c.shown, c.now)), Text(c.written)) << c.what;
}

}  // namespace dialog_page_bounds_test
