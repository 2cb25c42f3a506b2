#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <string>

#include "designer/inspector/popup_list.h"
#include "preview/controls/speed_button.h"
#include "tests/designer/inspector/inspector_fixture.h"

// The drop-down list of an inspector row inside the modal designer, driven as the user drives
// it: the mouse goes through the window system, where a window the modal designer does not
// own gets no click and no hover.
using namespace vl;

namespace {

class DropDownTest : public vl_test::InspectorFixture {
protected:
    // A data band that may break and has a child band to name, selected in a designer shown
    // modal, as the engine runs it.
    void SetUp() override {
        TvlDesignerForm &form = OpenDesigner();
        form.hide();
        form.setWindowModality(Qt::ApplicationModal);
        form.show();
        // The child band list names the bands of the running designer's page.
        ActiveDesigner = &form;
        Inspector().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Inspector()));
        band = &AddBand(*form.CurPage(), "MasterData1", btMasterData);
        AddBand(*form.CurPage(), "Child1", btChild);
        Select({band});
    }

    void TearDown() override { ActiveDesigner = nullptr; }

    TvlPopupListBox &OpenList(const std::string &row) {
        Inspector().SelectRow(Inspector().Rows().IndexOf(row));
        QTest::mouseClick(Inspector().ComboBtn(), Qt::LeftButton, {}, QPoint(4, 4));
        return *Inspector().DropDownList();
    }

    // Where the item lies in the list's own window.
    static QPoint ItemPoint(TvlPopupListBox &list, const std::string &text) {
        QListWidget *items = list.List();
        const QList<QListWidgetItem *> found =
            items->findItems(QString::fromStdString(text), Qt::MatchExactly);
        if (found.isEmpty()) return {};
        return items->viewport()->mapTo(&list, items->visualItemRect(found.front()).center());
    }

    // A key to whatever has the focus in the inspector's window, as the keyboard sends it.
    void KeyInEdit(Qt::Key key) { QTest::keyClick(Inspector().windowHandle(), key); }

    TvlBandView *band = nullptr;
};

}  // namespace

TEST_F(DropDownTest, TheMouseHighlightsAndPicksAnItem) {
    EXPECT_TRUE(Inspector().ComboBtn()->Caption().isEmpty());
    EXPECT_FALSE(Inspector().ComboBtn()->Glyph().isNull());

    TvlPopupListBox &list = OpenList("Breaked");
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.ItemText(list.Highlighted()), "False");
    QWindow *window = list.windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::mouseMove(window, ItemPoint(list, "True"));
    EXPECT_EQ(list.ItemText(list.Highlighted()), "True");
    QTest::mouseClick(window, Qt::LeftButton, {}, ItemPoint(list, "True"));

    EXPECT_FALSE(list.isVisible());
    EXPECT_NE(band->Flags & bfBreaked, 0);
    EXPECT_EQ(RowText("Breaked"), "True");
    EXPECT_EQ(form_->UndoCount(), 1);
}

TEST_F(DropDownTest, KeysMoveTheHighlightEnterPicksAndEscapeCloses) {
    TvlPopupListBox &list = OpenList("ChildBand");
    ASSERT_TRUE(list.isVisible());
    ASSERT_EQ(list.Highlighted(), -1);
    KeyInEdit(Qt::Key_Down);
    EXPECT_EQ(list.ItemText(list.Highlighted()), "Child1");
    // Past the end the highlight stays, and the current row stays too.
    KeyInEdit(Qt::Key_Down);
    EXPECT_EQ(list.ItemText(list.Highlighted()), "Child1");
    EXPECT_EQ(Inspector().Rows().Row(Inspector().ItemIndex()).Name, "ChildBand");
    KeyInEdit(Qt::Key_Return);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(band->ChildBand, "Child1");
    EXPECT_EQ(RowText("ChildBand"), "Child1");

    // Escape closes the list and keeps the value; the next Escape is the edit field's again.
    OpenList("Breaked");
    ASSERT_TRUE(list.isVisible());
    KeyInEdit(Qt::Key_Down);
    KeyInEdit(Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(band->Flags & bfBreaked, 0);
    EXPECT_EQ(RowText("Breaked"), "False");
    EXPECT_EQ(form_->UndoCount(), 1);
    // With the list closed, Down moves to the next row again.
    const int breaked = Inspector().ItemIndex();
    KeyInEdit(Qt::Key_Down);
    EXPECT_EQ(Inspector().ItemIndex(), breaked + 1);
}
