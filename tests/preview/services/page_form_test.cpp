#include "preview/services/page_form.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QPushButton>
#include <QTimer>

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
    EXPECT_EQ(form.pos(), screen.center() - QPoint(125, 75));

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

}  // namespace
}  // namespace vl_test
