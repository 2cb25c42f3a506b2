/*
 * Tests grouped speed buttons at two levels: the SpeedButtonModel driven by direct mouse calls,
 * and the TvlSpeedButton widget driven by Qt events and checked through grabbed images. For the
 * model tests, a Group helper wires each model's broadcast to call ButtonPressed on every model,
 * including the sender, standing in for a parent that reaches all its children. The table tests
 * then click buttons and compare a string of down marks. The widget tests place sibling buttons
 * under one QWidget and send synthetic press, release, double-click and enter events. They then
 * check Down(), callback counts and pixel colours, and the last one routes Alt+G through Qt's
 * shortcut map to test the caption accelerator.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <memory>
#include <vector>

#include "preview/controls/speed_button.h"
#include "preview/controls/speed_button_model.h"

using namespace vl;

namespace {

// Buttons of one parent: each broadcast reaches all of them, as the parent's children.
struct Group {
    // Each model sits behind a unique_ptr, so it keeps its address while the vector grows. Every
    // broadcast captures this Group's this pointer, so a Group must stay where it was built.
    std::vector<std::unique_ptr<SpeedButtonModel>> buttons;
    explicit Group(int count, int groupIndex, bool allowAllUp = false) {
        for (int i = 0; i < count; ++i) {
            buttons.push_back(std::make_unique<SpeedButtonModel>());
            buttons.back()->broadcast = [this](SpeedButtonModel &sender) {
                for (auto &b : buttons) b->ButtonPressed(sender.GroupIndex(), sender);
            };
        }
        // These are set only after every broadcast is wired, so anything a setter passes on to
        // peers finds the whole group in place.
        for (auto &b : buttons) {
            b->SetGroupIndex(groupIndex);
            b->SetAllowAllUp(allowAllUp);
        }
    }
    SpeedButtonModel &operator[](int i) { return *buttons[static_cast<std::size_t>(i)]; }
    // Press, move, release at the same inside flag. The result is MouseUp's answer, which the
    // tests read as whether a click happened. With inside false the move drags off the button, so
    // no click follows.
    bool Click(int i, bool inside = true) {
        (*this)[i].MouseDown();
        (*this)[i].MouseMove(inside);
        return (*this)[i].MouseUp(inside);
    }
    // One character per button in vector order, for example "-D-" when only the middle of three is
    // down.
    std::string Downs() {
        std::string s;
        for (auto &b : buttons) s += b->Down() ? 'D' : '-';
        return s;
    }
};

// A left click at pos, delivered as press and release.
void Click(QWidget &widget, QPoint pos) {
    // The press carries LeftButton as the held button and the release carries NoButton, as Qt
    // reports the button state after each event.
    const QPointF local(pos), global(widget.mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(&widget, &release);
}

}  // namespace

// Without a group index set, SetDown(true) is ignored, and a click shows Down only while pressed
// before returning to Up.
TEST(SpeedButtonModel, AButtonWithoutGroupNeverStaysDown) {
    SpeedButtonModel b;
    b.SetDown(true);
    EXPECT_FALSE(b.Down());
    b.MouseDown();
    EXPECT_EQ(b.State(), ButtonState::Down);
    EXPECT_TRUE(b.MouseUp(true));
    EXPECT_FALSE(b.Down());
    EXPECT_EQ(b.State(), ButtonState::Up);
}

// Exclusive case: clicking the down button again keeps it down, and releasing button 1 outside
// gives no click and changes nothing. With AllowAllUp, a second click on button 0 raises it,
// giving "---".
TEST(SpeedButtonModel, GroupsKeepOneButtonDown) {
    struct Step {
        int button;
        bool inside;
        bool clicks;
        const char *downs;
    };
    struct Case {
        const char *name;
        bool allowAllUp;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"exclusive",
         false,
         {{0, true, true, "D--"},
          {0, true, true, "D--"},
          {2, true, true, "--D"},
          {1, false, false, "--D"},
          {1, true, true, "-D-"}}},
        {"all may be up",
         true,
         {{0, true, true, "D--"}, {0, true, true, "---"}, {1, true, true, "-D-"}, {2, true, true, "--D"}}},
    };
    for (const Case &c : cases) {
        Group group(3, 7, c.allowAllUp);
        int n = 0;
        for (const Step &s : c.steps) {
            // The case name and step number are streamed so a failure names the exact step.
            EXPECT_EQ(group.Click(s.button, s.inside), s.clicks) << c.name << " step " << n;
            EXPECT_EQ(group.Downs(), s.downs) << c.name << " step " << n;
            ++n;
        }
        for (int i = 0; i < 3; ++i) {
            // After each case, a button that is down in its group reports Exclusive as its state,
            // and every other button reports Up.
            EXPECT_EQ(group[i].State(), group[i].Down() ? ButtonState::Exclusive : ButtonState::Up)
                << c.name << " button " << i;
        }
    }
}

// Setting one button down raises the other. Without AllowAllUp, the only down button cannot be
// raised, and setting AllowAllUp on one button reaches its peers.
TEST(SpeedButtonModel, SetDownAndAllowAllUpReachTheWholeGroup) {
    Group group(2, 1);
    group[0].SetDown(true);
    group[1].SetDown(true);
    EXPECT_EQ(group.Downs(), "-D");
    group[1].SetDown(false);  // cannot be raised without AllowAllUp
    EXPECT_EQ(group.Downs(), "-D");
    group[0].SetAllowAllUp(true);  // the peers take it
    EXPECT_TRUE(group[1].AllowAllUp());
    group[1].SetDown(false);
    EXPECT_EQ(group.Downs(), "--");

    group[0].SetDown(true);
    // This group has index 2 against 1 above, so a ButtonPressed carrying 2 changes neither Down
    // nor AllowAllUp of group[0].
    Group other(1, 2);  // a press in another group leaves this one alone
    other[0].SetDown(true);
    group[0].ButtonPressed(2, other[0]);
    EXPECT_TRUE(group[0].Down());
    EXPECT_TRUE(group[0].AllowAllUp());
}

TEST(SpeedButtonModel, DraggingOffTheButtonReleasesWithoutClick) {
    SpeedButtonModel b;
    b.MouseDown();
    // Dragging off shows Up, coming back shows Down, and a release outside reports no click.
    b.MouseMove(false);
    EXPECT_EQ(b.State(), ButtonState::Up);
    b.MouseMove(true);
    EXPECT_EQ(b.State(), ButtonState::Down);
    EXPECT_FALSE(b.MouseUp(false));

    // In a group, a press released off the button without a move in between leaves no
    // pressed look behind.
    Group group(1, 4);
    group[0].MouseDown();
    EXPECT_FALSE(group[0].MouseUp(false));
    EXPECT_EQ(group[0].State(), ButtonState::Up);
    EXPECT_FALSE(group[0].Down());
    // With 22 and 22 as the last two arguments, a second coordinate of 22 counts as inside but a
    // first coordinate of 22 does not, and -1 is outside.
    EXPECT_TRUE(SpeedButtonModel::IsInside(0, 22, 22, 22));  // the bottom edge row clicks
    EXPECT_FALSE(SpeedButtonModel::IsInside(22, 0, 22, 22));
    EXPECT_FALSE(SpeedButtonModel::IsInside(0, -1, 22, 22));
}

// A flat grouped button that is not hot draws Grayed with no frame. MouseEnter returns true only
// when hot tracking changes, which is why the second call gives false.
TEST(SpeedButtonModel, FlatLookFollowsHotTracking) {
    SpeedButtonModel b;
    b.SetFlat(true);
    b.SetGroupIndex(1);
    EXPECT_EQ(b.DrawingState(), ButtonState::Grayed);
    EXPECT_EQ(b.FlatFrame(), SpeedButtonModel::Frame::None);
    EXPECT_TRUE(b.MouseEnter());
    EXPECT_FALSE(b.MouseEnter());
    EXPECT_EQ(b.DrawingState(), ButtonState::Up);
    EXPECT_EQ(b.FlatFrame(), SpeedButtonModel::Frame::Raised);
    EXPECT_TRUE(b.MouseLeave());

    // Down in a group and not hot, the button shows the exclusive pattern and a sunken frame, and
    // hovering removes the pattern.
    b.SetDown(true);  // down in its group: pattern and sunken frame while not hot
    EXPECT_TRUE(b.ShowsExclusivePattern());
    EXPECT_EQ(b.FlatFrame(), SpeedButtonModel::Frame::Sunken);
    b.MouseEnter();
    EXPECT_FALSE(b.ShowsExclusivePattern());

    // With grayed-inactive off, a down button draws as Exclusive. Disabling overrides that with
    // Disabled and stops MouseEnter from reporting a change.
    b.SetGrayedInactive(false);
    b.MouseLeave();
    EXPECT_EQ(b.DrawingState(), ButtonState::Exclusive);
    b.SetEnabled(false);
    EXPECT_EQ(b.DrawingState(), ButtonState::Disabled);
    EXPECT_FALSE(b.MouseEnter());  // a disabled button does not light up
}

// Buttons a and b share group 3 while lone has none. Each Click sends at the widget's own local
// (5, 5), so the moves do not change which button is hit.
TEST(SpeedButtonWidget, ClicksInAGroupMoveTheDownButton) {
    QWidget parent;
    TvlSpeedButton a(&parent), b(&parent), lone(&parent);
    b.move(30, 0);
    lone.move(60, 0);
    a.SetGroupIndex(3);
    b.SetGroupIndex(3);
    int clicks = 0;
    a.OnClick = [&] { ++clicks; };
    b.OnClick = [&] { ++clicks; };

    Click(a, QPoint(5, 5));
    EXPECT_TRUE(a.Down());
    Click(b, QPoint(5, 5));
    EXPECT_TRUE(b.Down());
    EXPECT_FALSE(a.Down());
    Click(b, QPoint(5, 5));
    EXPECT_TRUE(b.Down());
    // All three clicks fire OnClick, including the second one on b, which leaves b down as it was.
    EXPECT_EQ(clicks, 3);

    lone.SetDown(true);  // no group: never down, and not part of the group above
    EXPECT_FALSE(lone.Down());
    EXPECT_TRUE(b.Down());
}

TEST(SpeedButtonWidget, InactiveFlatButtonShowsItsGlyphInGray) {
    QWidget parent;
    TvlSpeedButton button(&parent);
    button.SetFlat(true);
    QImage glyph(16, 16, QImage::Format_RGB32);
    // A 2-pixel olive border around a 12 by 12 red square; the border shows the face colour on
    // screen, as the check at (4, 4) expects.
    glyph.fill(qRgb(128, 128, 0));
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x) glyph.setPixel(x, y, qRgb(255, 0, 0));
    button.SetGlyph(glyph);
    // The pixel coordinates below assume this 22 by 22 size.
    ASSERT_EQ(button.size(), QSize(22, 22));

    // The 16-pixel glyph sits at (3, 3); its centre pixel is at (11, 11).
    QImage inactive = button.grab().toImage();
    // Masking with 0xFFFFFF drops the alpha byte, so only the RGB values are compared.
    EXPECT_EQ(inactive.pixel(11, 11) & 0xFFFFFF, qRgb(76, 76, 76) & 0xFFFFFF);
    const QRgb face = GlyphColors::FromPalette().face;
    EXPECT_EQ(inactive.pixel(4, 4) & 0xFFFFFF, face & 0xFFFFFF);  // olive border left clear

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // After the enter event the button is hot: the glyph keeps its own colours and the raised
    // frame puts the highlight colour at (0, 0).
    QApplication::sendEvent(&button, &enter);
    ASSERT_TRUE(button.Hot());
    const QImage hot = button.grab().toImage();
    EXPECT_EQ(hot.pixel(11, 11) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(hot.pixel(0, 0) & 0xFFFFFF, GlyphColors::FromPalette().highlight & 0xFFFFFF);  // raised frame
}

// The pattern alternates white and face by pixel parity, the frame at (0, 0) is the shadow colour,
// and hovering replaces the pattern with plain face.
TEST(SpeedButtonWidget, ADownFlatGroupButtonShowsThePatternUntilTheMouseComes) {
    QWidget parent;
    TvlSpeedButton button(&parent);
    button.SetFlat(true);
    button.SetGroupIndex(2);
    button.SetDown(true);
    const QRgb face = GlyphColors::FromPalette().face & 0xFFFFFF;
    const QImage idle = button.grab().toImage();
    // Pixels whose coordinates are both even or both odd are white, the others face; the
    // sunken frame lies along the edges.
    EXPECT_EQ(idle.pixel(4, 4) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(idle.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(idle.pixel(5, 4) & 0xFFFFFF, face);
    EXPECT_EQ(idle.pixel(0, 0) & 0xFFFFFF, GlyphColors::FromPalette().shadow & 0xFFFFFF);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    const QImage hot = button.grab().toImage();
    EXPECT_EQ(hot.pixel(4, 4) & 0xFFFFFF, face);
}

TEST(SpeedButtonWidget, DoubleClickCountsOnlyWhileDown) {
    QWidget parent;
    TvlSpeedButton button(&parent);
    button.SetGroupIndex(1);
    button.SetAllowAllUp(true);
    int doubles = 0;
    button.OnDblClick = [&] { ++doubles; };
    // Only the DblClick event and its release are sent, as Qt delivers the second press of a
    // double click.
    auto doubleClick = [&] {
        const QPointF at(5, 5);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, button.mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, {});
        QApplication::sendEvent(&button, &dbl);
        QMouseEvent release(QEvent::MouseButtonRelease, at, button.mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, {});
        QApplication::sendEvent(&button, &release);
    };
    Click(button, QPoint(5, 5));  // goes down
    // The button is in group 1 with AllowAllUp, so this second press raises it. A double click on
    // a button that is up is not counted.
    doubleClick();                // counted, and its second press raises the button again
    EXPECT_EQ(doubles, 1);
    EXPECT_FALSE(button.Down());
    doubleClick();  // up: not counted
    EXPECT_EQ(doubles, 1);
}

// Qt's own entry to the shortcut map, the one its test library uses to press keys.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *receiver, ulong timestamp, int key,
                                               Qt::KeyboardModifiers modifiers, const QString &text,
                                               bool autorepeat, ushort count);

TEST(SpeedButtonWidget, TheCaptionAcceleratorClicksOnlyAnEnabledButton) {
    QWidget window;
    TvlSpeedButton button(&window);
    button.SetCaption(QStringLiteral("&Go"));
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &window);
    // A key press goes through the shortcut map first, as the platform delivers it.
    auto pressAltG = [&] {
        // Timestamp 0, key G with Alt, text "g", no autorepeat, count 1.
        qt_sendShortcutOverrideEvent(&window, 0, Qt::Key_G, Qt::AltModifier, QStringLiteral("g"), false, 1);
    };
    pressAltG();
    EXPECT_EQ(clicks, 1);
    button.setEnabled(false);
    pressAltG();
    EXPECT_EQ(clicks, 1);
}
