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

// While the list is open the keys are the edit field's: Up and Down change the row (a typed
// text is committed first), which closes the list; Enter commits the typing; Escape undoes it.
TEST_F(DropDownTest, KeysWhileTheListIsOpenAreTheEditFieldsKeys) {
    struct KeyCase {
        const char *typed;
        Qt::Key key;
        int rowStep;
        bool listOpen;
        const char *rowValue;  // the boolean row afterwards
        const char *editText;  // empty: the text of the row that is current afterwards
    };
    const KeyCase cases[] = {
        {"", Qt::Key_Down, 1, false, "False", ""},       {"", Qt::Key_Up, -1, false, "False", ""},
        {"True", Qt::Key_Down, 1, false, "True", ""},    {"True", Qt::Key_Return, 0, false, "True", "True"},
        {"", Qt::Key_Return, 0, true, "False", "False"}, {"True", Qt::Key_Escape, 0, true, "False", "False"},
    };
    // A boolean row with rows above and below it.
    std::string name;
    for (int i = 1; i + 1 < Inspector().Rows().Count() && name.empty(); ++i)
        if (Inspector().Rows().Row(i).PropFlags & pfBoolean) name = Inspector().Rows().Row(i).Name;
    ASSERT_FALSE(name.empty());
    for (const KeyCase &test : cases) {
        SCOPED_TRACE(name + ": " + test.typed + " then key " + std::to_string(test.key));
        Commit(name, "False");
        TvlPopupListBox &list = OpenList(name);
        const int row = Inspector().ItemIndex();
        ASSERT_TRUE(list.isVisible());
        if (*test.typed != 0) QTest::keyClicks(Inspector().Edit1(), test.typed);

        KeyInEdit(test.key);

        EXPECT_EQ(Inspector().ItemIndex(), row + test.rowStep);
        EXPECT_EQ(list.isVisible(), test.listOpen);
        // The rows are refilled from the band after a commit: the row shows what the band holds.
        EXPECT_EQ(RowText(name), test.rowValue);
        const std::string current = Inspector().Rows().Row(Inspector().ItemIndex()).ValueText;
        EXPECT_EQ(Inspector().Edit1()->text().toStdString(), *test.editText != 0 ? test.editText : current);
        EXPECT_FALSE(Inspector().Edit1()->isModified());
        list.hide();
    }
}
