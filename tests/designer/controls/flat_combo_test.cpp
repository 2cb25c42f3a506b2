#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "designer/controls/flat_combo.h"
#include "designer/controls/font_combo.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

class FlatComboTest : public vl_test::DesignerFixture {};

void Type(QWidget *target, const QString &text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

QImage Grab(QWidget &widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    widget.render(&image);
    return image;
}

}  // namespace

TEST_F(FlatComboTest, ReadOnlyKeepsTheChoiceButRefusesTyping) {
    TvlComboBox box;
    box.addItems({"8", "10", "12"});
    box.SetReadOnly(true);
    box.SetItemIndex(1);
    box.show();
    box.lineEdit()->setFocus();
    Type(box.lineEdit(), "99");
    EXPECT_EQ(box.Text(), "10");
    box.SetReadOnly(false);
    box.lineEdit()->selectAll();
    Type(box.lineEdit(), "99");
    EXPECT_EQ(box.lineEdit()->text(), "99");
    EXPECT_EQ(box.ListHeight(), box.ItemHeight() * 3 + 4);
}

TEST_F(FlatComboTest, TheDisabledBoxAndTheDropButtonArePaintedFlat) {
    TvlComboBox box;
    box.resize(60, 22);
    box.addItem("1");
    box.show();
    const QImage idle = Grab(box);
    const QPoint arrow = ComboArrowPosition(box.size(), TvlCustomComboBox::kButtonWidth_px);
    EXPECT_EQ(idle.pixelColor(arrow), QColor(Qt::black));
    EXPECT_EQ(idle.pixelColor(arrow + QPoint(4, 0)), QColor(Qt::black));
    EXPECT_EQ(idle.pixelColor(arrow + QPoint(2, 2)), QColor(Qt::black));
    EXPECT_NE(idle.pixelColor(arrow + QPoint(0, 1)), QColor(Qt::black));

    box.setEnabled(false);
    EXPECT_EQ(box.Look().button, ComboButtonState::Disabled);
    const QImage disabled = Grab(box);
    EXPECT_EQ(disabled.pixelColor(arrow), QColor(Qt::black));
    EXPECT_EQ(disabled.pixelColor(2, 2), box.palette().color(QPalette::Base));
}

TEST_F(FlatComboTest, TheFontBoxListsTheFamiliesAndMarksScalableOnes) {
    TvlFontComboBox box;
    EXPECT_EQ(box.DropDownCount(), 12);
    EXPECT_EQ(box.EditOffset(), 16);
    EXPECT_TRUE(box.lineEdit()->isReadOnly());
    EXPECT_EQ(box.count(), static_cast<int>(box.Fonts().Items().size()));
    ASSERT_GT(box.count(), 0);
    EXPECT_EQ(box.MruCount(), -1);

    int scalable = box.findText("Liberation Sans");
    ASSERT_GE(scalable, 0);
    EXPECT_TRUE(box.IsScalable(scalable));
    box.SetItemIndex(scalable);
    box.resize(150, 22);
    box.show();
    // The mark sits at the left of the edit area, vertically centred: the bar of its gray T.
    const QImage image = Grab(box);
    const QImage mark = TrueTypeMark();
    const int top = (3 + 19 - mark.height()) / 2;
    EXPECT_EQ(mark.pixelColor(0, 1), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(3 + 0, top + 1), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(3 + 9, top + 8), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(3 + 14, top + 8), box.palette().color(QPalette::Base));
}

TEST_F(FlatComboTest, APickGoesToTheTopOfTheListAndIntoTheSettings) {
    TvlFontComboBox box;
    int clicks = 0;
    box.OnClick = [&clicks] { ++clicks; };
    const int index = box.findText("Liberation Serif");
    ASSERT_GT(index, 0);
    box.setCurrentIndex(index);
    emit box.activated(index);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_EQ(box.Text(), "Liberation Serif");
    EXPECT_EQ(box.MruCount(), 0);
    EXPECT_EQ(Settings(kRecentFontsKey).ReadString("", "Font0", ""), "Liberation Serif");

    // A new box reads the block back; reloading fires no click.
    TvlFontComboBox second;
    second.OnClick = [&clicks] { ++clicks; };
    second.Reload();
    EXPECT_EQ(second.MruCount(), 0);
    EXPECT_EQ(second.itemText(0), "Liberation Serif");
    EXPECT_EQ(clicks, 1);
}

TEST_F(FlatComboTest, TheSampleShowsTheHighlightedFamilyBesideTheBox) {
    TvlFontComboBox box;
    box.resize(150, 22);
    box.show();
    box.showPopup();
    TvlFontPreview *preview = box.Preview();
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->size(), QSize(200, 50));
    const int index = box.findText("Liberation Mono");
    ASSERT_GE(index, 0);
    emit box.highlighted(index);
    EXPECT_EQ(preview->Family(), "Liberation Mono");
    box.hidePopup();
    EXPECT_FALSE(preview->isVisible());
}
