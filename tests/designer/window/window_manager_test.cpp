#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <optional>

#include "designer/window/designer_form.h"
#include "designer/window/dialog_page_window.h"
#include "engine/designer_interface.h"
#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "preview/services/page_form.h"
#include "preview/window/install_preview.h"
#include "tests/designer/support/designer_fixture.h"

// The designer run modal, as the engine runs it, under a real window manager: openbox on Xvfb
// (tests/smoke/designer_window_manager.sh starts them and sets VL_WINDOW_MANAGER_TESTS). Keys go
// through the X server (xdotool), and what the designer shows is read back from the X server.
// Every wait is for a condition, bounded generously; none is for a time.
using namespace vl;

namespace {

constexpr int kWaitMs = 30000;

bool UnderWindowManager() {
    return qEnvironmentVariableIsSet("VL_WINDOW_MANAGER_TESTS") && QGuiApplication::platformName() == "xcb";
}

bool Framed(const QWidget &window) {
    return window.isVisible() && window.frameGeometry() != window.geometry();
}

QRect GlobalRect(const QWidget &widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// The pixels of the designer as the X server holds them that differ from the designer painted
// afresh; the tool windows over it are left out. None while the two cannot be compared yet
// (no screen, or the grab not of the window's size).
std::optional<int> PixelsOffFreshPaint(TvlDesignerForm &form) {
    QScreen *screen = form.screen();
    if (screen == nullptr) return std::nullopt;
    const QImage shown = screen->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fresh = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != fresh.size()) return std::nullopt;
    QRegion covered;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != &form && window->isVisible())
            covered += window->frameGeometry().translated(-form.mapToGlobal(QPoint(0, 0)));
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != fresh.pixel(x, y) && !covered.contains(QPoint(x, y))) ++differing;
    return differing;
}

class DesignerUnderWindowManager : public vl_test::DesignerFixture {
protected:
    void SetUp() override {
        if (!UnderWindowManager()) GTEST_SKIP() << "runs under openbox on Xvfb (designer_window_manager.sh)";
        savedPreview_ = ReportLinks.ShowPreview;
        InstallPreviewWindow();
        MakeReportWithOneText();
    }
    void TearDown() override {
        if (UnderWindowManager()) ReportLinks.ShowPreview = savedPreview_;
    }

    // Runs the designer modal, with `body` once it is on the screen with its tool windows
    // framed; the designer closes after the body, also when a check in it failed.
    void RunDesigner(const std::function<void(TvlDesignerForm &form)> &body) {
        TvlDesignerForm form(MasterReport, true);
        QTimer::singleShot(0, &form, [&] {
            struct Close {
                TvlDesignerForm &form;
                ~Close() { form.done(mrOk); }
            } close{form};
            const bool shown = QTest::qWaitFor(
                [&] {
                    return form.isActiveWindow() && Framed(form) && form.InspForm() != nullptr &&
                           Framed(*form.Inspector()) && form.FieldsWindow() != nullptr &&
                           Framed(*form.FieldsWindow());
                },
                kWaitMs);
            ASSERT_TRUE(shown) << "the designer and its tool windows did not come up";
            body(form);
        });
        form.ShowModal();
    }

    std::function<void(TvlReport &)> savedPreview_;
};

}  // namespace

// A new user's tool windows open in the page area, clear of the page tabs, the toolbars and
// each other's title bar; the window manager has the last word on where they are.
TEST_F(DesignerUnderWindowManager, TheToolWindowsOpenClearOfThePageTabsAndOfEachOther) {
    RunDesigner([](TvlDesignerForm &form) {
        const QWidget &inspector = *form.Inspector();
        const QWidget &fields = *form.FieldsWindow();
        const QRect tabs = GlobalRect(*form.ComponentAs<QTabBar>("Tab1"));
        const QRect pageArea = GlobalRect(*form.ComponentAs<QScrollArea>("ScrollBox1"));
        const auto clear = [&] {
            const QRect inspectorFrame = inspector.frameGeometry();
            const QRect fieldsFrame = fields.frameGeometry();
            return !inspectorFrame.intersects(tabs) && !fieldsFrame.intersects(tabs) &&
                   !inspectorFrame.intersects(fieldsFrame) && pageArea.contains(inspectorFrame) &&
                   pageArea.contains(fieldsFrame);
        };
        static_cast<void>(QTest::qWaitFor(clear, kWaitMs));
        EXPECT_TRUE(clear()) << "tabs " << tabs.top() << ".." << tabs.bottom() << ", page area from "
                             << pageArea.top() << ", inspector " << inspector.frameGeometry().top() << ".."
                             << inspector.frameGeometry().bottom() << ", fields from "
                             << fields.frameGeometry().top();
    });
}

// Ctrl+P opens the preview over the designer and Escape closes it, both through the X server;
// afterwards the X server shows the designer as it paints itself, not the preview's picture.
TEST_F(DesignerUnderWindowManager, AfterThePreviewClosesTheDesignerShowsItselfAgain) {
    RunDesigner([](TvlDesignerForm &form) {
        for (int run = 1; run <= 5; ++run) {
            SCOPED_TRACE("preview " + std::to_string(run));
            bool previewSeen = false;
            bool escapeSent = false;
            // Runs inside the preview's own event loop.
            QTimer closer;
            closer.setInterval(20);
            QObject::connect(&closer, &QTimer::timeout, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (modal == nullptr || modal == &form || escapeSent) return;
                previewSeen = true;
                if (!modal->isActiveWindow() || modal->windowHandle() == nullptr ||
                    !modal->windowHandle()->isExposed())
                    return;
                escapeSent = true;
                EXPECT_EQ(std::system("xdotool key Escape"), 0);
            });
            closer.start();
            ASSERT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }, kWaitMs));
            ASSERT_EQ(std::system("xdotool key ctrl+p"), 0);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return escapeSent && QApplication::activeModalWidget() == &form && form.isActiveWindow();
                },
                kWaitMs))
                << "the preview did not open and close";
            closer.stop();
            EXPECT_TRUE(previewSeen);
            // The last comparison made; none while no grab had the window's size.
            std::optional<int> differing;
            static_cast<void>(QTest::qWaitFor(
                [&] {
                    if (const std::optional<int> counted = PixelsOffFreshPaint(form)) differing = counted;
                    return differing == 0;
                },
                kWaitMs));
            ASSERT_TRUE(differing.has_value())
                << "no grab of the X server had the designer's size: nothing compared";
            EXPECT_EQ(*differing, 0) << "pixels of the designer the X server shows differ from its paint";
        }
    });
}

// A dialog page larger than the screen: once openbox has framed its window, the whole window,
// frame included, fills the screen and no more; showing it edits nothing. Resized where it was
// squeezed, it stays there when the page is shown again, also in a window made anew.
TEST_F(DesignerUnderWindowManager, ADialogPageLargerThanTheScreenKeepsItsFrameOnTheScreen) {
    TvlPage &dialog = *MasterReport->Pages().Add();
    dialog.Name = "Dialog";
    dialog.PageType = ptDialog;
    dialog.FormLeft_px = 220;
    dialog.FormTop_px = 120;
    dialog.FormWidth_px = 5000;
    dialog.FormHeight_px = 4000;
    const std::vector<uint8_t> bytes = TemplateBytes(*MasterReport);
    RunDesigner([&](TvlDesignerForm &form) {
        const QRect screen = form.screen()->availableGeometry();
        const auto windowAt = [&](const QRect &frame) {
            const TvlDialogPageWindow *window = form.DialogPageWindow();
            return window != nullptr && Framed(*window) && window->frameGeometry() == frame;
        };
        form.ShowPage(1);
        static_cast<void>(QTest::qWaitFor([&] { return windowAt(screen); }, kWaitMs));
        ASSERT_NE(form.DialogPageWindow(), nullptr);
        TvlDialogPageWindow &window = *form.DialogPageWindow();
        ASSERT_TRUE(windowAt(screen))
            << "frame " << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
            << window.frameGeometry().width() << "x" << window.frameGeometry().height();
        EXPECT_EQ(TemplateBytes(*MasterReport), bytes);
        EXPECT_FALSE(MasterReport->Modified);

        // Made narrower and lower through the X server, at the place it was squeezed to.
        const QMargins frame = FrameMargins(window);
        const std::string resize = "xdotool windowsize " + std::to_string(window.winId()) + " 600 400";
        ASSERT_EQ(std::system(resize.c_str()), 0);
        const QRect resized(screen.topLeft(), QSize(600, 400) + QSize(frame.left() + frame.right(),
                                                                      frame.top() + frame.bottom()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return windowAt(resized) && dialog.FormWidth_px == 600; }, kWaitMs))
            << "the window was not resized";
        EXPECT_EQ(QRect(dialog.FormLeft_px, dialog.FormTop_px, dialog.FormWidth_px, dialog.FormHeight_px),
                  QRect(screen.topLeft(), QSize(600, 400)));

        form.ShowPage(1);
        QApplication::processEvents();
        EXPECT_TRUE(windowAt(resized));
        form.ShowPage(0);
        form.ShowPage(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return windowAt(resized); }, kWaitMs)) << "made anew elsewhere";
    });
}

// A run's dialog form larger than the screen: once framed, the whole window fills the screen,
// placed at the form's place or centred.
TEST_F(DesignerUnderWindowManager, ARunsDialogFormLargerThanTheScreenKeepsItsFrameOnTheScreen) {
    for (const uint8_t position : {poDesigned, poScreenCenter}) {
        TvlDialogPageForm form;
        form.SetBorderStyle(bsDialog);
        form.SetPosition(position);
        form.SetBoundsPx(220, 120, 5000, 4000);
        QRect frame;
        QRect screen;
        QTimer::singleShot(0, &form, [&] {
            screen = form.screen()->availableGeometry();
            static_cast<void>(
                QTest::qWaitFor([&] { return Framed(form) && form.frameGeometry() == screen; }, kWaitMs));
            frame = form.frameGeometry();
            form.SetModalResult(mrOk);
        });
        form.ShowModal();
        EXPECT_EQ(frame, screen) << "position " << int{position};
    }
}
