#include "preview/services/control_utils.h"

#include <gtest/gtest.h>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "platform/graphics/colors.h"

namespace vl_test {
namespace {

QColor Color(rtl::TColor color) {
    return rtl::ColorToQColor(color);
}

TEST(EnableControlGroup, GreysLabelsAndFieldsAndSetsTheEnabledState) {
    QWidget dialog;
    auto *label = new QLabel(QStringLiteral("Name"), &dialog);
    auto *edit = new QLineEdit(&dialog);
    auto *untouched = new QLineEdit(&dialog);

    vl::EnableControlGroup({label, edit, nullptr}, false);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(untouched->isEnabled());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
        EXPECT_EQ(label->palette().color(group, QPalette::WindowText), Color(rtl::clGrayText));
        EXPECT_EQ(edit->palette().color(group, QPalette::Base), Color(rtl::clBtnFace));
    }

    vl::EnableControlGroup({label, edit}, true);
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Color(rtl::clWindowText));
    EXPECT_EQ(edit->palette().color(QPalette::Base), Color(rtl::clWindow));
}

// A dialog 300 x 200 with, from the bottom of the stacking order up: a panel at (10,10)
// 150 x 100 holding an edit at (20,20) 50 x 20, a label overlapping the panel's right part,
// and a hidden edit over everything at the top left.
class ControlAtPointTest : public ::testing::Test {
protected:
    ControlAtPointTest() {
        dialog.resize(300, 200);
        panel = new QFrame(&dialog);
        panel->setGeometry(10, 10, 150, 100);
        inner = new QLineEdit(panel);
        inner->setGeometry(20, 20, 50, 20);
        label = new QLabel(QStringLiteral("Over"), &dialog);
        label->setGeometry(120, 50, 100, 30);
        hidden = new QLineEdit(&dialog);
        hidden->setGeometry(0, 0, 300, 40);
        hidden->hide();
    }

    QWidget dialog;
    QFrame *panel = nullptr;
    QLineEdit *inner = nullptr;
    QLabel *label = nullptr;
    QLineEdit *hidden = nullptr;
};

TEST_F(ControlAtPointTest, FindsTheTopmostVisibleControlInsideContainers) {
    const std::pair<QPoint, QWidget *> cases[] = {
        {{35, 35}, inner},      // through the panel, under the hidden edit
        {{30, 30}, inner},      // the inner edit's top left, in panel coordinates (20,20)
        {{29, 30}, nullptr},    // the panel's empty part: the panel itself is not the answer
        {{130, 60}, label},     // the label lies above the panel
        {{250, 150}, nullptr},  // nothing there
        {{-1, -1}, nullptr},
    };
    for (const auto &[point, expected] : cases)
        EXPECT_EQ(vl::ControlAtPoint(&dialog, point), expected) << point.x() << "," << point.y();

    hidden->show();
    EXPECT_EQ(vl::ControlAtPoint(&dialog, {35, 35}), hidden);
    // Raising the panel puts it above the label.
    hidden->hide();
    panel->raise();
    EXPECT_EQ(vl::ControlAtPoint(&dialog, {130, 60}), label);  // the panel has nothing there
    label->lower();
    inner->setGeometry(110, 40, 40, 20);
    EXPECT_EQ(vl::ControlAtPoint(&dialog, {130, 60}), inner);
    EXPECT_EQ(vl::ControlAtPoint(nullptr, {0, 0}), nullptr);

    // A spin box is one control, though it is built of an edit and buttons.
    auto *spin = new QSpinBox(&dialog);
    spin->setGeometry(200, 150, 80, 24);
    EXPECT_EQ(vl::ControlAtPoint(&dialog, {210, 160}), spin);
    // A widget of its own kind holds controls when it says so.
    auto *custom = new QLabel(&dialog);
    custom->setGeometry(0, 120, 100, 60);
    auto *onCustom = new QLabel(custom);
    onCustom->setGeometry(10, 10, 20, 20);
    EXPECT_EQ(vl::ControlAtPoint(&dialog, {15, 135}), custom);
    custom->setProperty(vl::kAcceptsControlsProperty, true);
    EXPECT_EQ(vl::ControlAtPoint(&dialog, {15, 135}), onCustom);
}

}  // namespace
}  // namespace vl_test
