#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/progress/progress_form.h"
#include "preview/progress/install_dialogs.h"
#include "preview/progress/password_dialog.h"
#include "preview/progress/progress_dialog.h"

namespace vl {
namespace {

class ProgressDialogTest : public ::testing::Test {
protected:
    ProgressDialogTest() {
        auto owned = std::make_unique<TvlWidgetProgressWindow>();
        window = owned.get();
        form = std::make_unique<TvlProgressForm>(std::move(owned));
        form->SetCaption("Preparing");
        form->StageText = "Processing page:";
    }

    // Pages as a preparation run makes them; `duringPage` acts like the person at the screen,
    // once, on the first page. The page limit keeps a missed Cancel from running on for long.
    void PagesWork(int pageCount, std::function<void(TvlProgressDialog &)> duringPage = nullptr) {
        form->OnWork = [=, this](TvlProgressForm &f) {
            for (int page = 1; page <= pageCount && !stop; ++page) {
                ++pagesDone;
                visibleDuringWork = window->Dialog().isVisible();
                modalDuringWork = QApplication::activeModalWidget() == &window->Dialog();
                f.SetLabel1(f.StageText + "  " + std::to_string(page));
                if (page == 1 && duringPage) duringPage(window->Dialog());
                f.ProcessMessages();
                openAfterPageOne = openAfterPageOne || (page == 1 && window->Dialog().isVisible());
            }
            f.SetModalResult(stop ? kProgressCancelled : kProgressDone);
        };
    }

    TvlWidgetProgressWindow *window = nullptr;
    std::unique_ptr<TvlProgressForm> form;
    bool stop = false;
    int pagesDone = 0;
    bool visibleDuringWork = false;
    bool modalDuringWork = false;
    bool openAfterPageOne = false;
};

TEST_F(ProgressDialogTest, RunsTheWorkInsideTheModalWindowAndClosesByItself) {
    PagesWork(1);
    EXPECT_EQ(form->Show(nullptr, stop), kProgressDone);
    EXPECT_EQ(pagesDone, 1);
    EXPECT_TRUE(visibleDuringWork);
    EXPECT_TRUE(modalDuringWork);
    TvlProgressDialog &dialog = window->Dialog();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Preparing");
    EXPECT_EQ(dialog.Label1()->text(), "Processing page:  1");
    EXPECT_EQ(dialog.Label2()->text(), "");
    EXPECT_EQ(dialog.CancelButton()->text(), "Cancel");
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog.size(), QSize(TvlProgressDialog::kClientWidthPx, TvlProgressDialog::kClientHeightPx));

    PagesWork(2);  // the window is reused
    EXPECT_EQ(form->Show(nullptr, stop), kProgressDone);
    EXPECT_EQ(dialog.Label1()->text(), "Processing page:  2");
}

// Escape, the Cancel button and the close button all stop the run at the next page; the page
// under way is finished with the window still open.
TEST_F(ProgressDialogTest, EscapeCancelAndCloseSetTheStopFlag) {
    const struct {
        const char *how;
        std::function<void(TvlProgressDialog &)> press;
    } ways[] = {
        {"Escape",
         [](TvlProgressDialog &d) {
             QCoreApplication::postEvent(&d, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
         }},
        {"Cancel button", [](TvlProgressDialog &d) { d.CancelButton()->click(); }},
        {"close button", [](TvlProgressDialog &d) { d.close(); }},
    };
    for (const auto &way : ways) {
        stop = false;
        pagesDone = 0;
        openAfterPageOne = false;
        PagesWork(1000, way.press);
        EXPECT_EQ(form->Show(nullptr, stop), kProgressCancelled) << way.how;
        EXPECT_TRUE(stop) << way.how;
        EXPECT_EQ(pagesDone, 1) << way.how;
        EXPECT_TRUE(openAfterPageOne) << way.how;
        EXPECT_FALSE(window->Dialog().isVisible()) << way.how;
    }
}

// Runs `person` once the next modal dialog is up.
void WhenModalShows(std::function<void(TvlPasswordDialog &)> person) {
    QTimer::singleShot(0, [person] {
        auto *dialog = dynamic_cast<TvlPasswordDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        person(*dialog);
    });
}

void Type(QWidget *widget, const QString &text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// The progress window stands centred over the window it works for (a modal one, such as a
// preview, in front of the others), above it as its transient window, and never outside the
// screen; the owner does not own it, so closing the owner leaves it to be shown again.
TEST_F(ProgressDialogTest, StandsCentredOverItsOwner) {
    QDialog owner;
    owner.setGeometry(100, 80, 500, 400);
    owner.open();  // modal, as a preview shown from a program
    ASSERT_EQ(QApplication::activeModalWidget(), &owner);
    QRect placed;
    QWindow *transientParent = nullptr;
    form->OnWork = [&](TvlProgressForm &f) {
        placed = window->Dialog().frameGeometry();
        transientParent = window->Dialog().windowHandle()->transientParent();
        f.SetModalResult(kProgressDone);
    };
    EXPECT_EQ(form->Show(nullptr, stop), kProgressDone);
    EXPECT_EQ(placed.center(), owner.frameGeometry().center())
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height() << " owner "
        << owner.frameGeometry().x() << "," << owner.frameGeometry().y() << " "
        << owner.frameGeometry().width();
    EXPECT_EQ(transientParent, owner.windowHandle());
    EXPECT_EQ(window->Dialog().parentWidget(), nullptr);
    owner.close();
}

TEST(ProgressPlaceTest, CentresOverTheOwnerInsideTheScreen) {
    const QRect screen(0, 0, 1024, 768);
    const QSize size(278, 106);
    struct Case {
        QRect owner;
        QPoint expected;
    };
    const Case cases[] = {
        {{0, 0, 1024, 768}, {373, 331}},
        {{300, 200, 800, 600}, {561, 447}},
        {{-500, -400, 600, 500}, {0, 0}},  // mostly off the screen: kept on it
        {{900, 700, 400, 300}, {746, 662}},
    };
    for (const Case &c : cases) EXPECT_EQ(CentredOver(c.owner, size, screen), c.expected) << c.owner.x();
}

TEST(PasswordDialogTest, ReturnsTheTypedTextMaskedOnOk) {
    TvlPasswordTexts texts{"Password", "Enter password for opening report", "OK", "Cancel"};
    bool masked = false;
    bool focused = false;
    WhenModalShows([&](TvlPasswordDialog &dialog) {
        focused = dialog.focusWidget() == dialog.Entry();
        masked = dialog.Entry()->echoMode() == QLineEdit::Password &&
                 dialog.Entry()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter) == '*';
        EXPECT_EQ(dialog.windowTitle(), "Password");
        EXPECT_EQ(dialog.PromptLabel()->text(), "Enter password for opening report");
        Type(dialog.Entry(), QString::fromUtf8("s\xC3\xA9 cret"));
        dialog.OkButton()->click();
    });
    TvlWidgetPasswordPrompt prompt;
    std::string typed = "stale";
    EXPECT_TRUE(prompt.Ask(texts, typed));
    EXPECT_EQ(typed, "s\xC3\xA9 cret");
    EXPECT_TRUE(masked);
    EXPECT_TRUE(focused);
}

// Each prompt shows one line above the entry: a new password's second prompt asks to retype
// it where the first asked to enter it, with nothing stacked above.
TEST(PasswordDialogTest, ShowsOneLineAboveTheEntry) {
    for (const char *line : {"Enter password for opening report", "Retype password for validate"}) {
        TvlPasswordDialog dialog;
        dialog.setAttribute(Qt::WA_DontShowOnScreen);
        dialog.SetTexts({"Password", line, "OK", "Cancel"});
        dialog.show();
        std::vector<const QLabel *> shown;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            if (label->isVisible()) shown.push_back(label);
        ASSERT_EQ(shown.size(), 1u) << line;
        EXPECT_EQ(shown[0]->text(), line);
        EXPECT_EQ(shown[0]->pos(), QPoint(4, 12));
        EXPECT_LE(shown[0]->geometry().bottom(), dialog.Entry()->geometry().top()) << line;
        EXPECT_LE(shown[0]->geometry().right(), dialog.width()) << line;
        EXPECT_EQ(dialog.size(),
                  QSize(TvlPasswordDialog::kClientWidthPx, TvlPasswordDialog::kClientHeightPx));
    }
}

TEST(PasswordDialogTest, EscapeIsACancelWithNoText) {
    WhenModalShows([](TvlPasswordDialog &dialog) {
        Type(dialog.Entry(), "secret");
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog.Entry(), &escape);
    });
    TvlWidgetPasswordPrompt prompt;
    std::string typed = "stale";
    EXPECT_FALSE(prompt.Ask({}, typed));
    EXPECT_EQ(typed, "");
}

TEST(InstallWidgetDialogsTest, EngineGetsTheOnScreenWindows) {
    InstallWidgetDialogs();
    EXPECT_NE(dynamic_cast<TvlWidgetProgressWindow *>(CreateProgressWindow().get()), nullptr);
    EXPECT_NE(dynamic_cast<TvlWidgetPasswordPrompt *>(CreatePasswordPrompt().get()), nullptr);
    SetProgressWindowFactory(nullptr);
    SetPasswordPromptFactory(nullptr);
}

}  // namespace
}  // namespace vl
