/*
 * Tests the Qt message box installed as the engine's box. The fixture saves the previous box by
 * passing nullptr to SetMessageBox and installs the widget box. On teardown it restores the saved
 * box and clears the function dialogs. BoxAnswer arms a zero-delay timer that answers the modal
 * box once its loop runs and records its text, title and icon.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "engine/functions/function_hosts.h"
#include "engine/report/message_box.h"
#include "preview/dialogs/message_box.h"

namespace {

// Answers the next modal message box with a button (or closes it with Escape when there is
// none) and keeps what it showed.
struct BoxAnswer {
    // NoButton means the box is rejected, as Escape would do.
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

    void Arm() {
        // The timer fires only after ShowMessageBox has entered the box's modal loop, so Arm must
        // come before the call that shows the box.
        QTimer::singleShot(0, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // An ASSERT inside this lambda ends only the lambda, not the test.
            ASSERT_NE(box, nullptr);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            if (button == QMessageBox::NoButton)
                box->reject();
            else
                box->button(button)->click();
        });
    }
};

class WidgetMessageBoxTest : public ::testing::Test {
protected:
    // SetMessageBox returns the box it replaces, which is kept in previous_ for the destructor.
    WidgetMessageBoxTest() : previous_(vl::SetMessageBox(nullptr)) { vl::InstallMessageBox(); }
    ~WidgetMessageBoxTest() override {
        vl::SetMessageBox(previous_);
        vl::SetFunctionDialogs(nullptr);
    }

private:
    vl::TvlMessageBox *previous_;
};

TEST_F(WidgetMessageBoxTest, ButtonsIconAndLinesFollowTheFlags) {
    BoxAnswer answer;
    answer.button = QMessageBox::Yes;
    answer.Arm();
    EXPECT_EQ(vl::ShowMessageBox("One\rTwo\r\nThree", "Question", vl::mbYesNo | vl::mbIconQuestion),
              vl::idYes);
    EXPECT_EQ(answer.text, QStringLiteral("One\nTwo\nThree"));
    EXPECT_EQ(answer.title, QStringLiteral("Question"));
    EXPECT_EQ(answer.icon, QMessageBox::Question);

    struct Case {
        uint32_t flags;
        QMessageBox::StandardButton button;
        int expected;
    } cases[] = {
        {vl::mbOk, QMessageBox::Ok, vl::idOk},
        {vl::mbOkCancel, QMessageBox::Cancel, vl::idCancel},
        {vl::mbYesNoCancel, QMessageBox::No, vl::idNo},
        {vl::mbYesNo, QMessageBox::NoButton, vl::idNo},
        {vl::mbYesNoCancel, QMessageBox::NoButton, vl::idCancel},
    };
    for (const Case &c : cases) {
        BoxAnswer caseAnswer;
        caseAnswer.button = c.button;
        caseAnswer.Arm();
        EXPECT_EQ(vl::ShowMessageBox("Text", "Caption", c.flags), c.expected) << c.flags;
    }
}

TEST_F(WidgetMessageBoxTest, ErrorBoxShowsTheErrorIcon) {
    BoxAnswer answer;
    answer.button = QMessageBox::Ok;
    answer.Arm();
    vl::ShowErrorBox("Broken");
    EXPECT_EQ(answer.icon, QMessageBox::Critical);
    EXPECT_EQ(answer.text, QStringLiteral("Broken"));
}

}  // namespace
