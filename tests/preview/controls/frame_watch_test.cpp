#include "preview/controls/frame_watch.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "preview/controls/placement.h"

namespace {

// The offscreen platform frames a top-level window with 2 pixels on each side, as a window
// manager would, once the window is shown.
TEST(FrameWatch, TellsWhenTheFrameDrawnDiffersFromTheOneHandedOut) {
    QWidget other;
    other.setGeometry(100, 100, 200, 100);
    QWidget window;
    int told = 0;
    QMargins frameWhenTold;
    vl::TvlFrameWatch watch(window, [&] {
        ++told;
        frameWhenTold = watch.Frame(nullptr);
    });

    // Not shown: no frame known, and another window's stands in only once that one is shown.
    EXPECT_EQ(watch.Frame(nullptr), QMargins());
    EXPECT_EQ(watch.Frame(&other), QMargins());
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    EXPECT_NE(vl::FrameMargins(other), QMargins());
    EXPECT_EQ(watch.Frame(&other), vl::FrameMargins(other));

    // Placed with no frame, framed with one.
    EXPECT_EQ(watch.Frame(nullptr), QMargins());
    window.setGeometry(300, 300, 200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return told > 0; }));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(frameWhenTold, vl::FrameMargins(window));
    EXPECT_EQ(watch.Frame(nullptr), vl::FrameMargins(window));

    // Moved and resized in the same frame: nothing to tell.
    window.move(320, 320);
    window.resize(220, 110);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(told, 1);

    // Shown again after hiding, it keeps the frame it had.
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    EXPECT_EQ(told, 1);
}

// Placed with the frame it then gets, the window is left where it is, also when it was moved
// before the frame came.
TEST(FrameWatch, StaysQuietForAWindowPlacedWithTheFrameItGets) {
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QWidget window;
    int told = 0;
    vl::TvlFrameWatch watch(window, [&] { ++told; });
    static_cast<void>(watch.Frame(&other));
    window.show();
    window.move(40, 50);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(watch.Frame(nullptr), vl::FrameMargins(window));
}

// The watch may go before its window, and a window may go with a check still to run.
TEST(FrameWatch, NeverTellsOnceGone) {
    int told = 0;
    {
        QWidget window;
        auto watch = std::make_unique<vl::TvlFrameWatch>(window, [&] { ++told; });
        window.show();
        watch.reset();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }
    {
        auto window = std::make_unique<QWidget>();
        vl::TvlFrameWatch watch(*window, [&] { ++told; });
        window->show();
        window.reset();
        QApplication::processEvents();
    }
    EXPECT_EQ(told, 0);
}

}  // namespace
