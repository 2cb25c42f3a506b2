/*
 * Checks that WidthForTitle keeps the given width while the title plus the room for the window
 * buttons fits, and otherwise returns the title width plus that room.
 */
#include "preview/controls/title_width.h"

#include <gtest/gtest.h>

namespace vl_test {
namespace {

TEST(WidthForTitle, WidensOnlyForATitleThatDoesNotFit) {
    // A zero title and zero width yield just the buttons' room, which the boundary cases below are
    // built from.
    const int buttons = vl::WidthForTitle(0, 0);
    ASSERT_GT(buttons, 0);  // the window manager's buttons beside the title
    struct Case {
        int title_px;
        int width;
        int expected;
    };
    // A title of 184 - buttons fits exactly and keeps 184; one pixel more gives 185.
    const Case cases[] = {
        {0, 184, 184},
        {184 - buttons - 1, 184, 184},
        {184 - buttons, 184, 184},  // just fits
        {184 - buttons + 1, 184, 185},
        {400, 184, 400 + buttons},
    };
    for (const Case &c : cases) EXPECT_EQ(vl::WidthForTitle(c.title_px, c.width), c.expected) << c.title_px;
}

}  // namespace
}  // namespace vl_test
