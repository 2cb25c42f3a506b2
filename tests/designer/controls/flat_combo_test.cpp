/*
 * Tests the flat combo boxes: read-only typing and list height of TvlComboBox, how its arrow and
 * disabled frame are painted, and the font box's family list, scalable mark, recent-font block and
 * sample preview. Type and Grab send key presses straight to a widget and render a widget into an
 * image, so painting can be checked pixel by pixel. ComboClickTest places each box in its own host
 * window and sends presses, waits and releases through that window, so Qt routes them to the open
 * popup list as it would for a real mouse.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

#include "designer/controls/flat_combo.h"
#include "designer/controls/font_combo.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

class FlatComboTest : public vl_test::DesignerFixture {};

// Sends one KeyPress per character, with key code 0 and the character as its text, directly to
// target whatever has focus; no KeyRelease follows.
void Type(QWidget *target, const QString &text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

QImage Grab(QWidget &widget) {
    // RGB32 has no alpha, so pixelColor returns the opaque colours the checks compare against.
    QImage image(widget.size(), QImage::Format_RGB32);
    widget.render(&image);
    return image;
}

}  // namespace

TEST_F(FlatComboTest, ReadOnlyKeepsTheChoiceButRefusesTyping) {
    TvlComboBox box;
    box.addItems({"8", "10", "12"});
    // Read-only is set before the index is chosen, and typing then leaves Text at the chosen item
    // "10".
    box.SetReadOnly(true);
    box.SetItemIndex(1);
    box.show();
    box.lineEdit()->setFocus();
    Type(box.lineEdit(), "99");
    EXPECT_EQ(box.Text(), "10");
    box.SetReadOnly(false);
    // Selecting all first makes the typed "99" replace the text rather than join it.
    box.lineEdit()->selectAll();
    Type(box.lineEdit(), "99");
    EXPECT_EQ(box.lineEdit()->text(), "99");
    // Three items are fewer than the drop-down count, so the list is three rows high plus the
    // 4-pixel frame, as ComboListHeight gives.
    EXPECT_EQ(box.ListHeight(), box.ItemHeight() * 3 + 4);
}

TEST_F(FlatComboTest, TheDisabledBoxAndTheDropButtonArePaintedFlat) {
    TvlComboBox box;
    box.resize(60, 22);
    box.addItem("1");
    box.show();
    const QImage idle = Grab(box);
    // ComboArrowPosition gives the arrow's top-left pixel; black at +0 and +4 on the top row and
    // at (+2, +2), with (0, +1) not black, is a triangle narrowing downward.
    const QPoint arrow = ComboArrowPosition(box.size(), TvlCustomComboBox::kButtonWidth_px);
    EXPECT_EQ(idle.pixelColor(arrow), QColor(Qt::black));
    EXPECT_EQ(idle.pixelColor(arrow + QPoint(4, 0)), QColor(Qt::black));
    EXPECT_EQ(idle.pixelColor(arrow + QPoint(2, 2)), QColor(Qt::black));
    EXPECT_NE(idle.pixelColor(arrow + QPoint(0, 1)), QColor(Qt::black));

    // Disabling switches the button look to Disabled, yet the arrow stays black and the inside
    // stays the Base colour rather than being greyed.
    box.setEnabled(false);
    EXPECT_EQ(box.Look().button, ComboButtonState::Disabled);
    const QImage disabled = Grab(box);
    EXPECT_EQ(disabled.pixelColor(arrow), QColor(Qt::black));
    EXPECT_EQ(disabled.pixelColor(2, 2), box.palette().color(QPalette::Base));
}

TEST_F(FlatComboTest, TheFontBoxListsTheFamiliesAndMarksScalableOnes) {
    TvlFontComboBox box;
    // The font box shows twelve rows, offsets its edit by 16 pixels to leave room for the mark,
    // and takes no typing; MruCount -1 means the list has no recent block.
    EXPECT_EQ(box.DropDownCount(), 12);
    EXPECT_EQ(box.EditOffset(), 16);
    EXPECT_TRUE(box.lineEdit()->isReadOnly());
    EXPECT_EQ(box.count(), static_cast<int>(box.Fonts().Items().size()));
    ASSERT_GT(box.count(), 0);
    EXPECT_EQ(box.MruCount(), -1);

    // Needs Liberation Sans installed; the ASSERT stops the test if it is not found.
    int scalable = box.findText("Liberation Sans");
    ASSERT_GE(scalable, 0);
    EXPECT_TRUE(box.IsScalable(scalable));
    box.SetItemIndex(scalable);
    box.resize(150, 22);
    box.show();
    // The mark sits at the left of the edit area, vertically centred: the bar of its gray T.
    const QImage image = Grab(box);
    const QImage mark = TrueTypeMark();
    // Centres the mark between the edit area's top at 3 and its bottom at 19; a mark 12 pixels
    // high would give top = (22 - 12) / 2 = 5. The mark is drawn from x = 3.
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
    // An index above 0 ensures the pick really moves the family to a new place.
    ASSERT_GT(index, 0);
    box.setCurrentIndex(index);
    // setCurrentIndex followed by the activated signal stands for the user's pick, which fires
    // OnClick once.
    emit box.activated(index);
    EXPECT_EQ(clicks, 1);
    // The pick now heads a one-item recent block at index 0, and is written to the Font0 slot of
    // the recent-fonts settings.
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_EQ(box.Text(), "Liberation Serif");
    EXPECT_EQ(box.MruCount(), 0);
    EXPECT_EQ(Settings(kRecentFontsKey).ReadString("", "Font0", ""), "Liberation Serif");

    // A new box reads the block back; reloading fires no click.
    TvlFontComboBox second;
    second.OnClick = [&clicks] { ++clicks; };
    // Reload rebuilds the list from the stored block without calling OnClick, so clicks stays at
    // 1.
    second.Reload();
    EXPECT_EQ(second.MruCount(), 0);
    EXPECT_EQ(second.itemText(0), "Liberation Serif");
    EXPECT_EQ(clicks, 1);
}

TEST_F(FlatComboTest, TheSampleShowsTheHighlightedFamilyBesideTheBox) {
    TvlFontComboBox box;
    box.resize(150, 22);
    box.show();
    // Opening the list shows the 200 x 50 sample, highlighting a row sets its family, and closing
    // the list hides it.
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

// The flat boxes driven by the mouse as a hand drives it: a press, about 120 ms, a release, all
// through the window system, so Qt hands the release to the list the press has opened, as it
// does on screen.
namespace {

// The pause between press and release of a click made by hand.
constexpr int kHandClick_ms = 120;

struct BoxKind {
    const char *name;
    // Builds a box parented to the given host, so the host owns it.
    std::function<TvlCustomComboBox *(QWidget *)> make;
};

// The size box starts at index 2, so rows 3 and 4, which the later tests pick, each change its
// text.
const BoxKind kBoxes[] = {
    {"size box",
     [](QWidget *parent) {
         auto *box = new TvlComboBox(parent);
         box->addItems({"8", "9", "10", "11", "12", "14", "16", "18"});
         box->SetItemIndex(2);
         return box;
     }},
    {"font box", [](QWidget *parent) { return new TvlFontComboBox(parent); }},
};

// Where a press reaches the box itself rather than its edit: the drop button, and the frame
// left of the edit.
struct Spot {
    const char *name;
    std::function<QPoint(const QWidget &)> at;
};

// The drop button is hit 8 pixels in from the right edge and the frame at x = 1, both at
// mid-height, so the press reaches the box and not its line edit.
const Spot kSpots[] = {
    {"drop button", [](const QWidget &box) { return QPoint(box.width() - 8, box.height() / 2); }},
    {"left frame", [](const QWidget &box) { return QPoint(1, box.height() / 2); }},
};

class ComboClickTest : public vl_test::DesignerFixture {
protected:
    // The box in a window with room below it for the list.
    TvlCustomComboBox &Show(const BoxKind &kind) {
        // Replacing host_ destroys the previous window and its box, so each case starts fresh; the
        // returned reference is valid only until the next Show.
        host_ = std::make_unique<QWidget>();
        host_->resize(400, 400);
        TvlCustomComboBox *box = kind.make(host_.get());
        box->setGeometry(20, 20, 150, 22);
        host_->show();
        // Waits until the window is exposed, so window-system mouse events can reach it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host_.get()));
        return *box;
    }

    QWindow *Window() const { return host_->windowHandle(); }
    QPoint InWindow(const QWidget &widget, QPoint at) const { return widget.mapTo(host_.get(), at); }

    void Press(const QWidget &box, QPoint at) {
        // Events go to the QWindow in host coordinates, not to the widget, so Qt delivers them as
        // real input, including handing them to an open popup.
        QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(box, at));
    }
    void Release(const QWidget &box, QPoint at) {
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(box, at));
    }
    void Click(const QWidget &box, QPoint at) {
        Press(box, at);
        QTest::qWait(kHandClick_ms);
        Release(box, at);
        // Lets the queued release and any popup changes finish before the checks run.
        QApplication::processEvents();
    }

    // The centre of a row of the open list, in the host window's pixels (left of or below
    // the window is fine: the window system hands the mouse to the open list).
    QPoint RowInWindow(TvlCustomComboBox &box, int row) const {
        QAbstractItemView *view = box.view();
        const QRect item = view->visualRect(box.model()->index(row, 0));
        // Goes through global coordinates, because the list is a separate popup window, not a
        // child of the host.
        return host_->mapFromGlobal(view->viewport()->mapToGlobal(item.center()));
    }

    // A box whose list has never been built has no view, and then the list counts as closed.
    static bool ListOpen(TvlCustomComboBox &box) { return box.view() != nullptr && box.view()->isVisible(); }

    std::unique_ptr<QWidget> host_;
};

}  // namespace

TEST_F(ComboClickTest, AClickOpensTheListAndLeavesItOpen) {
    for (const BoxKind &kind : kBoxes) {
        for (const Spot &spot : kSpots) {
            SCOPED_TRACE(std::string(kind.name) + ", " + spot.name);
            TvlCustomComboBox &box = Show(kind);
            Click(box, spot.at(box));
            EXPECT_TRUE(ListOpen(box));
            EXPECT_TRUE(box.State().DroppedDown());
            EXPECT_EQ(box.Look().button, ComboButtonState::Pressed);
            if (auto *fonts = dynamic_cast<TvlFontComboBox *>(&box)) {
                EXPECT_TRUE(fonts->Preview()->isVisible());
            }
            // Closes the list before the next Show, so no popup is left over.
            box.hidePopup();
        }
    }
}

// Qt hands the press to the open list, which closes; the press must not then reach the box
// again and open the list anew.
TEST_F(ComboClickTest, AClickOnTheBoxOfAnOpenListClosesIt) {
    for (const BoxKind &kind : kBoxes) {
        for (const Spot &spot : kSpots) {
            SCOPED_TRACE(std::string(kind.name) + ", " + spot.name);
            TvlCustomComboBox &box = Show(kind);
            int clicks = 0;
            box.OnClick = [&clicks] { ++clicks; };
            // Records the index before the clicks to show later that closing the list chose
            // nothing.
            const int index = box.ItemIndex();
            Click(box, spot.at(box));
            ASSERT_TRUE(ListOpen(box));

            // The second click has to close the list and not reopen it, fire no OnClick and leave
            // the index unchanged.
            Click(box, spot.at(box));
            EXPECT_FALSE(ListOpen(box));
            EXPECT_FALSE(box.State().DroppedDown());
            if (auto *fonts = dynamic_cast<TvlFontComboBox *>(&box)) {
                EXPECT_FALSE(fonts->Preview()->isVisible());
            }
            EXPECT_EQ(clicks, 0);
            EXPECT_EQ(box.ItemIndex(), index);
        }
    }
}

// Press on the button, drag into the list and let go over a row: that row is picked, also
// when the whole gesture is quicker than a double click.
TEST_F(ComboClickTest, PressDragReleasePicksTheRowUnderTheMouse) {
    // A hold of 0 makes the whole gesture quicker than a double click; 600 ms is a long press.
    const int holds_ms[] = {0, kHandClick_ms, 600};
    for (const BoxKind &kind : kBoxes) {
        for (const int hold_ms : holds_ms) {
            SCOPED_TRACE(std::string(kind.name) + ", held " + std::to_string(hold_ms) + " ms");
            TvlCustomComboBox &box = Show(kind);
            int clicks = 0;
            box.OnClick = [&clicks] { ++clicks; };
            const QPoint button(box.width() - 8, box.height() / 2);
            Press(box, button);
            ASSERT_TRUE(ListOpen(box));
            const int row = 4;
            const QString text = box.itemText(row);
            const QPoint target = RowInWindow(box, row);
            // The first move, 12 pixels below the button, starts a drag before the mouse reaches
            // the row.
            QTest::mouseMove(Window(), InWindow(box, button) + QPoint(0, 12));
            QTest::mouseMove(Window(), target);
            if (hold_ms > 0) QTest::qWait(hold_ms);
            // Only a release is sent at the row, with no press there, so the pick must come from
            // the drag begun on the button.
            QTest::mouseRelease(Window(), Qt::LeftButton, {}, target);
            QApplication::processEvents();

            EXPECT_FALSE(ListOpen(box));
            // Exactly one OnClick fires, and the box shows row 4's text.
            EXPECT_EQ(clicks, 1);
            EXPECT_EQ(box.Text().toStdString(), text.toStdString());
        }
    }
}

TEST_F(ComboClickTest, AClickOnARowOfTheListOpenedByAClickPicksIt) {
    for (const BoxKind &kind : kBoxes) {
        SCOPED_TRACE(kind.name);
        TvlCustomComboBox &box = Show(kind);
        int clicks = 0;
        box.OnClick = [&clicks] { ++clicks; };
        Click(box, QPoint(box.width() - 8, box.height() / 2));
        ASSERT_TRUE(ListOpen(box));
        const int row = 3;
        const QString text = box.itemText(row);
        const QPoint target = RowInWindow(box, row);
        QTest::mouseMove(Window(), target);
        // A full press and release on row 3 of a list opened by a complete click should pick that
        // row once.
        QTest::mousePress(Window(), Qt::LeftButton, {}, target);
        QTest::qWait(kHandClick_ms);
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, target);
        QApplication::processEvents();

        EXPECT_FALSE(ListOpen(box));
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(box.Text().toStdString(), text.toStdString());
    }
}
