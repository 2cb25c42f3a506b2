#include <gtest/gtest.h>

#include "designer/controls/combo_state.h"

using namespace vl;

namespace {

struct LookCase {
    const char *events;  // f focus in, F focus out, m mouse in, M mouse out, d dropped, c closed, x disabled
    bool active;
    ComboLook look;
};

ComboState Replay(const char *events) {
    ComboState state;
    for (const char *e = events; *e != '\0'; ++e) {
        switch (*e) {
            case 'f':
                state.FocusIn();
                break;
            case 'F':
                state.FocusOut();
                break;
            case 'm':
                state.MouseEnter();
                break;
            case 'M':
                state.MouseLeave();
                break;
            case 'd':
                state.DropDown();
                break;
            case 'c':
                state.CloseUp();
                break;
            case 'x':
                state.SetEnabled(false);
                break;
            case 'g':
                state.SetDesignMode(true);
                break;
        }
    }
    return state;
}

}  // namespace

TEST(ComboState, FrameAndButtonFollowFocusMouseAndTheOpenList) {
    const ComboLook flat{false, ComboButtonState::Flat};
    const ComboLook hot{true, ComboButtonState::Hot};
    const ComboLook pressed{true, ComboButtonState::Pressed};
    const LookCase cases[] = {
        {"", false, flat},     {"m", true, hot},     {"mM", false, flat},
        {"f", true, hot},      {"fmM", true, hot},  // the mouse leaving does not flatten a focused box
        {"fF", false, flat},   {"d", true, pressed}, {"dc", false, flat},
        {"mdc", true, hot},  // closing the list over the box leaves the button hot
        {"dM", true, pressed}, {"g", true, hot},     {"mx", true, {false, ComboButtonState::Disabled}},
    };
    for (const LookCase &c : cases) {
        const ComboState state = Replay(c.events);
        EXPECT_EQ(state.IsActive(), c.active) << c.events;
        EXPECT_EQ(state.Look(), c.look) << c.events;
    }
}

TEST(ComboState, ListHeightFollowsTheDropDownCountAndTheItems) {
    EXPECT_EQ(ComboListHeight(14, 8, 20), 14 * 8 + 4);
    EXPECT_EQ(ComboListHeight(14, 8, 3), 14 * 3 + 4);
    EXPECT_EQ(ComboListHeight(14, 8, 0), 14 + 4);
    EXPECT_EQ(ComboListHeight(14, 0, 5), 14 + 4);
}

TEST(ComboState, ArrowAndEditPlacesRoundHalvesToEven) {
    // 11 / 2 = 5.5 rounds to 6; (22 - 4) / 2 = 9; (21 - 4) / 2 = 8.5 rounds to 8.
    EXPECT_EQ(ComboArrowPosition({100, 22}, 11), QPoint(6 + 100 - 15, 10));
    EXPECT_EQ(ComboArrowPosition({100, 21}, 11), QPoint(91, 9));
    EXPECT_EQ(ComboEditRect({150, 22}, 11, 16), QRect(19, 3, 150 - 11 - 16 - 7, 16));
}

TEST(ComboState, ListAndFontSamplePlacement) {
    EXPECT_FALSE(ComboListOpensUpward(100, 14, 200, 768));
    EXPECT_TRUE(ComboListOpensUpward(600, 14, 200, 768));

    const QRect screen(0, 0, 1024, 768);
    const QSize sample(200, 50);
    EXPECT_EQ(FontPreviewPosition(QRect(100, 100, 150, 22), sample, screen, false), QPoint(250, 122));
    // No room on the right: the sample's right edge one pixel left of the box.
    EXPECT_EQ(FontPreviewPosition(QRect(850, 100, 150, 22), sample, screen, false), QPoint(649, 122));
    // The list opened upward: the sample's bottom at the box's top.
    EXPECT_EQ(FontPreviewPosition(QRect(100, 700, 150, 22), sample, screen, true), QPoint(250, 650));
}
