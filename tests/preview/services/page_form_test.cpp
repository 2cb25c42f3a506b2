#include "preview/services/page_form.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <climits>
#include <string>

#include "engine/designer_interface.h"
#include "platform/graphics/colors.h"

namespace vl_test {
namespace {

TEST(DialogPageForm, TakesThePageSettings) {
    vl::TvlDialogPageForm form;
    form.SetCaption("Choose a client");
    form.SetColor(rtl::clRed);
    form.SetBorderStyle(vl::bsDialog);
    form.SetPosition(vl::poDesigned);
    form.SetBoundsPx(30, 40, 250, 150);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Choose a client"));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(form.size(), QSize(250, 150));
    EXPECT_EQ(form.pos(), QPoint(30, 40));
    // A dialog border keeps the designed size; a sizeable one lets it change.
    EXPECT_EQ(form.minimumSize(), QSize(250, 150));
    EXPECT_EQ(form.maximumSize(), QSize(250, 150));
    form.SetBorderStyle(vl::bsSizeable);
    EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    // Centred on the screen whatever the stored place.
    form.SetPosition(vl::poScreenCenter);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(form.pos(), screen.topLeft() + QPoint((screen.width() - 250) / 2, (screen.height() - 150) / 2));

    // An absurd stored size still gives a window.
    form.SetBoundsPx(0, 0, 0, -5);
    EXPECT_EQ(form.size(), QSize(1, 1));
}

TEST(DialogPageForm, HasComponentSeesTheControlsPlacedOnIt) {
    vl::TvlDialogPageForm form;
    auto *edit = new QLineEdit(&form);
    edit->setObjectName(QStringLiteral("EditName"));
    auto *button = new QPushButton(edit);  // nested controls count too
    button->setObjectName(QStringLiteral("Button1"));
    EXPECT_TRUE(form.HasComponent("EditName"));
    EXPECT_TRUE(form.HasComponent("editname"));
    EXPECT_TRUE(form.HasComponent("BUTTON1"));
    EXPECT_FALSE(form.HasComponent("Edit"));
    EXPECT_FALSE(form.HasComponent(""));
}

TEST(DialogPageForm, ShowModalAnswersWithTheResultThatClosedIt) {
    struct Case {
        const char *how;
        int expected;
    };
    const Case cases[] = {{"ok", vl::mrOk},
                          {"cancel", vl::mrCancel},
                          {"close", vl::mrCancel},
                          {"reject", vl::mrCancel},
                          {"result 6", 6}};
    for (const Case &c : cases) {
        vl::TvlDialogPageForm form;
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.SetBoundsPx(0, 0, 200, 100);
        const std::string how = c.how;
        QTimer::singleShot(0, &form, [&form, how] {
            ASSERT_TRUE(form.IsVisible());
            if (how == "ok") form.SetModalResult(vl::mrOk);
            if (how == "cancel") form.SetModalResult(vl::mrCancel);
            if (how == "close") form.close();
            if (how == "reject") form.reject();
            if (how == "result 6") form.SetModalResult(6);
        });
        EXPECT_EQ(form.ShowModal(), c.expected) << c.how;
        EXPECT_EQ(form.ModalResult(), c.expected) << c.how;
        EXPECT_FALSE(form.IsVisible());
    }
}

TEST(DialogPageForm, AResultSetBeforeShowingIsKeptUntilShown) {
    vl::TvlDialogPageForm form;
    form.SetModalResult(vl::mrOk);  // a page script answered; the form is not shown
    EXPECT_EQ(form.ModalResult(), vl::mrOk);
    EXPECT_FALSE(form.IsVisible());
}

// A run's dialog form keeps to the screen whatever its page claims: no window larger than the
// screen (its backing store would be as large), none where no screen is, and no place plus
// size that overflows.
TEST(DialogPageForm, KeepsToTheScreenWhateverThePageClaims) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        int left, top, width, height;
        QRect designed;  // where a form of designed position stands
    };
    const Case cases[] = {
        {220, 120, 20000, 20000, screen},
        {0, 0, 16777216, 16777216, screen},  // past the largest widget
        {screen.right() - 99, 5, 100, 100, {screen.right() - 99, 5, 100, 100}},
        {screen.right() - 98, 5, 100, 100, {screen.right() - 99, 5, 100, 100}},  // one past the edge
        {INT_MAX - 10, 5, 100, 100, {screen.right() - 99, 5, 100, 100}},         // left + width overflows
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, screen},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, {screen.topLeft(), QSize(1, 1)}},
    };
    for (const uint8_t border : {vl::bsDialog, vl::bsSizeable}) {
        for (const Case &c : cases) {
            vl::TvlDialogPageForm form;
            form.SetBorderStyle(border);
            form.SetPosition(vl::poDesigned);
            form.SetBoundsPx(c.left, c.top, c.width, c.height);
            EXPECT_EQ(QRect(form.pos(), form.size()), c.designed) << c.left << "," << c.top;
            form.SetPosition(vl::poScreenCenter);
            EXPECT_TRUE(screen.contains(QRect(form.pos(), form.size()))) << c.left << "," << c.top;
            EXPECT_EQ(form.size(), c.designed.size()) << c.left << "," << c.top;
        }
    }
}

// Once shown, the form is placed again with the frame the window system drew round it: the
// whole window keeps to the screen, and a form at the screen's edge has its frame there. The
// offscreen platform draws 2 pixels a side.
TEST(DialogPageForm, OnceFramedTheWholeWindowKeepsToTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int side = 2;
    const QSize framed100(100 + 2 * side, 100 + 2 * side);
    struct Case {
        uint8_t position;
        int left, top, width, height;
        QRect frame;
    };
    const Case cases[] = {
        {vl::poDesigned, 220, 120, 20000, 20000, screen},
        {vl::poDesigned, screen.right() - 99, 5, 100, 100, {{screen.right() - 103, 5}, framed100}},
        {vl::poDesigned, INT_MAX, INT_MAX, INT_MAX, INT_MAX, screen},
        {vl::poScreenCenter, 220, 120, 20000, 20000, screen},
        {vl::poScreenCenter,
         0,
         0,
         100,
         100,
         {screen.topLeft() +
              QPoint((screen.width() - framed100.width()) / 2, (screen.height() - framed100.height()) / 2),
          framed100}},
    };
    for (const uint8_t border : {vl::bsDialog, vl::bsSizeable}) {
        for (const Case &c : cases) {
            const std::string what = std::to_string(c.position) + " " + std::to_string(c.left) + "," +
                                     std::to_string(c.top) + " " + std::to_string(c.width) + "x" +
                                     std::to_string(c.height) + " border " + std::to_string(border);
            vl::TvlDialogPageForm form;
            form.SetBorderStyle(border);
            form.SetPosition(c.position);
            form.SetBoundsPx(c.left, c.top, c.width, c.height);
            QRect frame;
            QRect client;
            QTimer::singleShot(0, &form, [&] {
                static_cast<void>(QTest::qWaitFor([&] { return form.frameGeometry() == c.frame; }));
                frame = form.frameGeometry();
                client = form.geometry();
                form.SetModalResult(vl::mrOk);
            });
            form.ShowModal();
            EXPECT_EQ(frame, c.frame) << what;
            EXPECT_EQ(client, c.frame.marginsRemoved(QMargins(side, side, side, side))) << what;
        }
    }
}

}  // namespace
}  // namespace vl_test
