/*
 * Tests how form and toolbar placement is stored in settings and restored. Values go to sections
 * named "Form\\<name>" and "ToolBar\\<name>" as text. Reads fall back to a current placement for
 * any missing or bad value. Bounds are clamped to a screen, and a stored placement is applied to a
 * widget, including maximized state and dock membership. The last test writes through the
 * process-wide settings folder and RegistryRootPath into an INI file and then restores both
 * globals.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/settings.h"
#include "preview/controls/dock.h"
#include "preview/controls/float_window.h"
#include "preview/controls/placement.h"
#include "preview/controls/toolbar.h"
#include "preview/controls/toolbar_items.h"

using namespace vl;

TEST(FormPlacementStore, WritesTextValuesAndReadsDefaultsForMissingOrBadOnes) {
    rtl::TMemorySettings settings;
    const FormPlacement current{QRect(10, 20, 300, 200), false};

    // With no section stored, the read returns the current bounds and reports maximized. The
    // form's own state therefore stands until a placement is saved.
    const FormPlacement none = ReadFormPlacement(settings, "TvlPreviewForm", current);
    EXPECT_EQ(none.bounds, current.bounds);
    EXPECT_TRUE(none.maximized);  // a missing entry reads as maximized: the form keeps its state

    // Values are written as text: a negative x as "-5" and false as "0".
    WriteFormPlacement(settings, "TvlPreviewForm", {QRect(-5, 40, 640, 480), false});
    EXPECT_EQ(settings.ReadString("Form\\TvlPreviewForm", "XPosition", ""), "-5");
    EXPECT_EQ(settings.ReadString("Form\\TvlPreviewForm", "Maximized", ""), "0");
    const FormPlacement back = ReadFormPlacement(settings, "TvlPreviewForm", current);
    EXPECT_EQ(back.bounds, QRect(-5, 40, 640, 480));
    EXPECT_FALSE(back.maximized);

    struct Bad {
        const char *ident;
        const char *text;
    };
    // Each value here is bad: it is not a whole number, uses an exponent, is negative, is zero, is
    // empty, or is too large for an int. The Width and Height lines each overwrite the one before,
    // so Height ends as "99999999999". All four bounds are expected to fall back together, not one
    // by one.
    for (const Bad &bad : {Bad{"XPosition", "left"}, Bad{"YPosition", "1e3"}, Bad{"Width", "-640"},
                           Bad{"Height", "0"}, Bad{"Width", ""}, Bad{"Height", "99999999999"}})
        settings.WriteString("Form\\TvlPreviewForm", bad.ident, bad.text);
    // "yes" is not taken as false, so the flag keeps the maximized default.
    settings.WriteString("Form\\TvlPreviewForm", "Maximized", "yes");
    const FormPlacement bad = ReadFormPlacement(settings, "TvlPreviewForm", current);
    EXPECT_EQ(bad.bounds, current.bounds);
    EXPECT_TRUE(bad.maximized);

    // Whole numbers far beyond any screen would overflow the window's edges.
    settings.WriteString("Form\\TvlPreviewForm", "XPosition", "2147483647");
    settings.WriteString("Form\\TvlPreviewForm", "YPosition", "-2147483648");
    settings.WriteString("Form\\TvlPreviewForm", "Width", "2147483647");
    // Height still holds the too-large value from above, and the whole bounds fall back to the
    // current ones.
    EXPECT_EQ(ReadFormPlacement(settings, "TvlPreviewForm", current).bounds, current.bounds);
    // An x of 2000000000 fits an int, yet the toolbar read is expected to keep the current x of 3.
    settings.WriteString("ToolBar\\tbText", "XPosition", "2000000000");
    const ToolBarPlacement toolBar =
        ReadToolBarPlacement(settings, "tbText", {false, true, QPoint(3, 4), QSize(50, 26), ""});
    EXPECT_EQ(toolBar.pos.x(), 3);
}

TEST(ToolBarPlacementStore, WritesTheDockNameOnlyWhenDocked) {
    rtl::TMemorySettings settings;
    // The fields are ordered isFloat, isVisible, pos, size, dockName; here the toolbar is floating
    // and hidden.
    WriteToolBarPlacement(settings, "tbText", {true, false, QPoint(400, 300), QSize(90, 26), ""});
    EXPECT_FALSE(settings.ValueExists("ToolBar\\tbText", "DockName"));
    EXPECT_EQ(settings.ReadString("ToolBar\\tbText", "isFloat", ""), "1");
    EXPECT_EQ(settings.ReadString("ToolBar\\tbText", "isVisible", ""), "0");

    const ToolBarPlacement current{false, true, QPoint(3, 4), QSize(50, 26), "DockTop"};
    const ToolBarPlacement back = ReadToolBarPlacement(settings, "tbText", current);
    EXPECT_TRUE(back.isFloat);
    EXPECT_FALSE(back.isVisible);
    EXPECT_EQ(back.pos, QPoint(400, 300));
    EXPECT_EQ(back.size, QSize(90, 26));
    // DockName was never written for a floating toolbar, so the current dock's name is kept.
    EXPECT_EQ(back.dockName, "DockTop");  // the current dock stands in

    const ToolBarPlacement none = ReadToolBarPlacement(settings, "tbOther", current);
    EXPECT_FALSE(none.isFloat);
    EXPECT_TRUE(none.isVisible);
    EXPECT_EQ(none.pos, current.pos);
    EXPECT_EQ(none.size, current.size);
}

TEST(ClampToScreen, KeepsWindowsReachable) {
    const QRect screen(0, 0, 1024, 768);
    struct Case {
        QRect in, expected;
    };
    const Case cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},
        {{-50, 10, 400, 300}, {0, 10, 400, 300}},
        {{900, 700, 400, 300}, {624, 468, 400, 300}},
        {{3000, 2000, 400, 300}, {624, 468, 400, 300}},  // saved on a screen that is gone
        {{10, 10, 2000, 1000}, {0, 0, 1024, 768}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClampToScreen(c.in, screen), c.expected) << c.in.x() << "," << c.in.y();
    // For a screen that starts at x 1024, x 5 is pushed to 1024, while y 5 already fits the
    // screen's y range of 0 to 600.
    EXPECT_EQ(ClampToScreen(QRect(5, 5, 10, 10), QRect(1024, 0, 800, 600)), QRect(1024, 5, 10, 10));
}

TEST(FormPlacementWidget, RestoresStateAndBounds) {
    rtl::TMemorySettings settings;
    QWidget form;
    form.setGeometry(50, 60, 300, 200);
    // No section exists yet, so both position and size must stay as they are.
    RestoreFormPlacement(form, "TvlPreviewForm", settings);  // no section: nothing changes
    EXPECT_EQ(form.pos(), QPoint(50, 60));
    EXPECT_EQ(form.size(), QSize(300, 200));

    QWidget designedMaximized;
    designedMaximized.setWindowState(Qt::WindowMaximized);
    // Only the Maximized flag is stored, with no bounds, and the window stays maximized.
    settings.WriteBool("Form\\TvlPreviewForm", "Maximized", true);
    RestoreFormPlacement(designedMaximized, "TvlPreviewForm", settings);
    EXPECT_TRUE(designedMaximized.windowState().testFlag(Qt::WindowMaximized));

    // A full placement with maximized false takes the window out of maximized state and then
    // applies the stored bounds.
    WriteFormPlacement(settings, "TvlPreviewForm", {QRect(40, 30, 320, 240), false});
    RestoreFormPlacement(designedMaximized, "TvlPreviewForm", settings);
    EXPECT_FALSE(designedMaximized.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(designedMaximized.size(), QSize(320, 240));
    EXPECT_EQ(designedMaximized.pos(), QPoint(40, 30));
}

namespace {

class ToolBarPlacementForm : public ::testing::Test {
protected:
    // Object names matter in this fixture: the stored DockName is looked up by them. "Panel1" is a
    // child of the form but not a dock.
    void SetUp() override {
        form.resize(600, 400);
        top = new TvlDock(TAlign::Top, &form);
        top->setObjectName("DockTop");
        top->setGeometry(0, 0, 600, 1);
        left = new TvlDock(TAlign::Left, &form);
        left->setObjectName("DockLeft");
        left->setGeometry(0, 100, 1, 300);
        notADock = new QWidget(&form);
        notADock->setObjectName("Panel1");
        toolBar = new TvlToolBar(&form);
        toolBar->setObjectName("tbStandard");
        new TvlTBButton(toolBar);
        new TvlTBButton(toolBar);
        toolBar->FitToContent();
        // The toolbar starts docked at the top, so each test moves it from there.
        toolBar->DockTo(top, 0, 0);
    }

    QWidget form;
    TvlDock *top = nullptr;
    TvlDock *left = nullptr;
    QWidget *notADock = nullptr;
    TvlToolBar *toolBar = nullptr;
    rtl::TMemorySettings settings;
};

}  // namespace

TEST_F(ToolBarPlacementForm, AFloatingToolbarComesBackFloatingAndHidden) {
    toolBar->FloatAt(120, 140);
    toolBar->FloatWindow()->close();
    // A floating toolbar is saved without a DockName.
    SaveToolBarPlacement(*toolBar, settings);
    EXPECT_FALSE(settings.ValueExists("ToolBar\\tbStandard", "DockName"));

    toolBar->DockTo(top, 0, 0);
    // Restoring undocks the toolbar from the top and floats it hidden at the stored place, which
    // closes the top dock's row.
    RestoreToolBarPlacement(*toolBar, settings);
    EXPECT_TRUE(toolBar->IsFloating());
    ASSERT_NE(toolBar->FloatWindow(), nullptr);
    EXPECT_EQ(toolBar->FloatWindow()->pos(), QPoint(120, 140));
    EXPECT_FALSE(toolBar->IsShown());
    EXPECT_EQ(top->height(), 1);
}

TEST_F(ToolBarPlacementForm, ADockedToolbarComesBackInItsDock) {
    toolBar->DockAtEnd(left);
    // A docked toolbar stores its dock's object name.
    SaveToolBarPlacement(*toolBar, settings);
    EXPECT_EQ(settings.ReadString("ToolBar\\tbStandard", "DockName", ""), "DockLeft");

    toolBar->DockTo(top, 10, 0);
    EXPECT_EQ(left->width(), 1);
    // The restore re-parents the toolbar into the named dock. Both docks are re-laid, so the left
    // dock grows and the top dock shrinks back to one pixel.
    RestoreToolBarPlacement(*toolBar, settings);
    EXPECT_EQ(toolBar->parentWidget(), left);
    EXPECT_EQ(left->width(), 27);
    EXPECT_EQ(top->height(), 1);  // the rows of the dock it left closed
    EXPECT_TRUE(toolBar->IsShown());

    // A name that is not a dock of the form leaves the toolbar where it is.
    settings.WriteString("ToolBar\\tbStandard", "DockName", "Panel1");
    // A stored name that matches a non-dock widget, or no widget at all, leaves the toolbar in its
    // current dock.
    RestoreToolBarPlacement(*toolBar, settings);
    EXPECT_EQ(toolBar->parentWidget(), left);
    settings.WriteString("ToolBar\\tbStandard", "DockName", "NoSuchDock");
    RestoreToolBarPlacement(*toolBar, settings);
    EXPECT_EQ(toolBar->parentWidget(), left);
}

TEST(PlacementRegistry, SavesBelowTheRegistryRootInTheSettingsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The settings folder and RegistryRootPath are process-wide. Both are set here and reset at
    // the end of the test, so later tests see the defaults again.
    rtl::SetSettingsFolder(dir.path().toStdString());
    const std::string savedRoot = RegistryRootPath;
    EXPECT_EQ(savedRoot, "Software\\Vellora");
    RegistryRootPath = "Software\\Vellora\\Envelopes";
    {
        QWidget form;
        form.setGeometry(30, 40, 200, 100);
        // The form is destroyed at the end of this block, before the file is read back.
        SaveFormPlacement(form, "TvlPreviewForm");
    }
    // Under the root "Software\\Vellora\\Envelopes", the test expects the file
    // Vellora/Envelopes.ini in the folder. The section "Form\\TvlPreviewForm" is read back as the
    // QSettings key path "Form/TvlPreviewForm".
    QSettings file(dir.path() + "/Vellora/Envelopes.ini", QSettings::IniFormat);
    EXPECT_EQ(file.value("Form/TvlPreviewForm/Width").toString(), "200");
    EXPECT_EQ(file.value("Form/TvlPreviewForm/Maximized").toString(), "0");
    RegistryRootPath = savedRoot;
    rtl::SetSettingsFolder("");
}
