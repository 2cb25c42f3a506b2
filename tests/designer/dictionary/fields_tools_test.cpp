/*
 * Exercises the designer's field tools over the SQLite fixture. It covers the floating fields
 * window with its dataset and field lists, its drag data and its stored splitter position. It also
 * covers the insert-fields dialog that builds captions, data texts and bands on the page, and the
 * lookup of data-source names across the forms of the screen. The open window and the last chosen
 * dataset are kept in the globals FieldsWindow and LastDataset. The fixture clears LastDataset on
 * teardown so it cannot carry over to the next test.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QMimeData>
#include <QRadioButton>
#include <QSplitter>
#include <memory>

#include "designer/dictionary/dataset_names.h"
#include "designer/dictionary/fields_window.h"
#include "designer/dictionary/insert_fields_form.h"
#include "designer/editing/object_insertion.h"
#include "designer/settings/designer_prefs.h"
#include "designer/window/designer_form.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_types.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "platform/codepage.h"
#include "preview/controls/placement.h"
#include "tests/designer/dictionary/dict_widgets_support.h"

using namespace vl;

namespace {

class FieldsToolsTest : public vl_test::DictionaryFormFixture {
protected:
    FieldsToolsTest() {
        // Both tables get an entry, so both are listed, and Table2's empty alias shows it under
        // its own name.
        Dictionary().FieldAliasList.SetValue("Table1", "Customers");
        Dictionary().FieldAliasList.SetValue("Table2", "");
    }
    ~FieldsToolsTest() override { LastDataset.clear(); }

    static TvlInsFieldsForm &Window(TvlDesignerForm &designer) {
        // Opens the fields window through the designer and casts it to the concrete form.
        designer.ShowFieldsWindow(true);
        auto *window = dynamic_cast<TvlInsFieldsForm *>(designer.FieldsWindow());
        EXPECT_NE(window, nullptr);
        return *window;
    }

    static std::string Text(const QListWidgetItem *item) {
        // A null item reads as (none), so a missing selection fails the comparison instead of
        // crashing.
        return item != nullptr ? rtl::FromQString(item->text()) : std::string("(none)");
    }

    // Answers the insert-fields dialog: the first `count` fields of Table1, horizontal or not.
    void AnswerInsertFields(int count, bool horizontal) {
        // The answer chooses the dataset by its alias, selects the first count fields in list
        // order and sets one of the two orientation buttons. Any other dialog is cancelled.
        runModal = [count, horizontal](QDialog &dialog) {
            auto *form = dynamic_cast<TvlInsertFieldsForm *>(&dialog);
            if (form == nullptr) return mrCancel;
            form->DatasetCB()->setCurrentIndex(form->DatasetCB()->findText("Customers"));
            for (int i = 0; i < count; ++i) form->FieldsL()->item(i)->setSelected(true);
            form->VertRB()->setChecked(!horizontal);
            form->HorzRB()->setChecked(horizontal);
            return mrOk;
        };
    }
};

}  // namespace

TEST(FieldsWindowRules, SplitterPositionsStayInsideTheWindow) {
    // Each row is a (position, limit) pair and the expected position: values are clamped into
    // 0..limit, and a negative limit gives 0.
    const std::pair<int, int> cases[][2] = {
        {{120, 200}, {120, 0}}, {{500, 200}, {200, 0}}, {{-40, 200}, {0, 0}}, {{50, -3}, {0, 0}}};
    for (const auto &c : cases)
        EXPECT_EQ(ClampSplitterPos(c[0].first, c[0].second), c[1].first) << c[0].first;
    // The picked field joins the shown dataset name with the quoted field name.
    EXPECT_EQ(PickedFieldText("Customers", "name"), "Customers.\"name\"");
}

TEST_F(FieldsToolsTest, TheWindowChoosesTheLastDatasetAgainAndDragsItsField) {
    TvlDesignerForm designer(vl::MasterReport, true);
    TvlInsFieldsForm &window = Window(designer);
    EXPECT_EQ(FieldsWindow.data(), &window);
    ASSERT_EQ(window.DatasetsLB()->count(), 2);
    // With LastDataset cleared, the first dataset, Customers, is current.
    EXPECT_EQ(Text(window.DatasetsLB()->currentItem()), "Customers");
    window.DatasetsLB()->setCurrentRow(1);
    EXPECT_EQ(Text(window.DatasetsLB()->currentItem()), "Table2");
    ASSERT_EQ(window.FieldsLB()->count(), 2);
    window.FieldsLB()->setCurrentRow(1);
    // The test takes ownership of the returned drag data through the unique_ptr.
    const std::unique_ptr<QMimeData> drag(window.FieldDragData());
    // The plain text carries the field in brackets.
    EXPECT_EQ(drag->text(), "[Table2.\"total\"]");
    // The page canvas takes the bare field from the designer's own type.
    EXPECT_EQ(drag->data(QString::fromLatin1(kFieldMimeType)), QByteArray("Table2.\"total\""));

    // Hiding the window clears FieldsWindow and records the current dataset in LastDataset.
    window.hide();
    EXPECT_EQ(FieldsWindow.data(), nullptr);
    EXPECT_EQ(LastDataset, "Table2");
    // The row changed while hidden is overridden on showing: the same window comes back with
    // Table2, the last dataset.
    window.DatasetsLB()->setCurrentRow(0);
    TvlInsFieldsForm &again = Window(designer);
    EXPECT_EQ(&again, &window);
    EXPECT_EQ(Text(again.DatasetsLB()->currentItem()), "Table2");

    // A change of the dictionary shows in the lists and keeps the chosen dataset.
    Dictionary().FieldAliasList.SetValue("Table2", "Orders");
    designer.RefreshFieldLists();
    EXPECT_EQ(Text(again.DatasetsLB()->currentItem()), "Customers");
    designer.ShowFieldsWindow(false);
    EXPECT_EQ(designer.FieldsWindow(), nullptr);
}

TEST_F(FieldsToolsTest, AStoredSplitterBeyondTheWindowIsClamped) {
    // 5000 lies far beyond the window's height, so the restored splitter has to be clamped.
    Settings(RegistryRootPath).WriteInteger(FieldsWindowPrefsSection(), "SplitterPos", 5000);
    TvlDesignerForm designer(vl::MasterReport, true);
    TvlInsFieldsForm &window = Window(designer);
    const QList<int> sizes = window.Splitter()->sizes();
    ASSERT_EQ(sizes.size(), 2);
    // The second pane keeps a non-negative size and the first fits within the window.
    EXPECT_GE(sizes[1], 0);
    EXPECT_LE(sizes[0], window.height());
}

TEST_F(FieldsToolsTest, InsertingFieldsBuildsTextsAndBandsAsOneSelection) {
    TvlDesignerForm designer(vl::MasterReport, true);
    // Inserting needs a current page, so page 0 is shown first.
    designer.ShowPage(0);
    AnswerInsertFields(2, true);
    // Two fields laid out horizontally give a page header band, a master data band and two texts
    // for each field: six objects.
    designer.InsertDbFields();
    TvlPage &page = *report->Pages().Page(0);
    ASSERT_EQ(page.Count(), 6);
    std::vector<std::string> memos;
    std::vector<int> bandTypes;
    for (int i = 0; i < page.Count(); ++i) {
        TvlView *view = page.Object(i);
        EXPECT_TRUE(designer.Document().Selection().Contains(view));
        if (auto *band = dynamic_cast<TvlBandView *>(view)) {
            bandTypes.push_back(band->BandType());
            // The master data band names DS1, the data source found over Table1, rather than the
            // table.
            if (band->BandType() == btMasterData) {
                EXPECT_EQ(band->FormatText, "DS1");
            }
        } else {
            // Texts are read in page order, the caption before the data text for each field.
            memos.push_back(view->Memo.Count() > 0 ? view->Memo[0] : "");
            EXPECT_GT(view->Width, 0);
        }
    }
    EXPECT_EQ(memos, (std::vector<std::string>{"id", "[Customers.\"id\"]", "name", "[Customers.\"name\"]"}));
    EXPECT_EQ(bandTypes, (std::vector<int>{btPageHeader, btMasterData}));
    EXPECT_EQ(designer.SelectedCount(), 6);
    // The bands lie below the texts they hold, and the new selection has its bounds (the resize
    // corner on the master data band, the right- and bottom-most object) and position box at once.
    EXPECT_EQ(page.Object(0)->TypeCode, otBand);
    EXPECT_EQ(page.Object(1)->TypeCode, otBand);
    const TvlSelectionBounds bounds = designer.Document().SelectionBounds();
    ASSERT_TRUE(bounds.Valid);
    EXPECT_EQ(bounds.DesignatedIndex, 1);
    EXPECT_EQ(bounds.DragRect.Right, page.Object(1)->Left + page.Object(1)->Width);
    EXPECT_FALSE(designer.PositionBox().Position.empty());
    // The whole insertion is one undo step, so a single undo removes all six objects.
    EXPECT_EQ(designer.UndoCount(), 1);
    designer.UndoBClick();
    EXPECT_EQ(page.Count(), 0);

    // Cancel, and a dialog page, add nothing.
    runModal = [](QDialog &) { return mrCancel; };
    designer.InsertDbFields();
    EXPECT_EQ(page.Count(), 0);
    // A dialog page takes no inserted fields, even when the dialog is answered with OK.
    page.PageType = ptDialog;
    AnswerInsertFields(1, false);
    designer.InsertDbFields();
    EXPECT_EQ(page.Count(), 0);
}

// No click designated any of the new objects: "Align tops" lines them up on the topmost
// selected object, the last data text, not on a band.
TEST_F(FieldsToolsTest, InsertedFieldsAlignOnTheLastDataText) {
    TvlDesignerForm designer(vl::MasterReport, true);
    designer.show();
    designer.ShowPage(0);
    AnswerInsertFields(2, false);  // a column, with headers and one master data band
    designer.InsertDbFields();
    TvlPage &page = *report->Pages().Page(0);
    ASSERT_EQ(page.Count(), 5);
    ASSERT_EQ(page.Object(0)->TypeCode, otBand);
    EXPECT_EQ(designer.CurrentObject(), nullptr);
    const TvlView &last = *page.Object(page.Count() - 1);
    ASSERT_EQ(last.TypeCode, otText);
    EXPECT_EQ(last.Memo[0], "[Customers.\"name\"]");
    const int top = last.Top;
    // The band's top differs from the text's, so the alignment has to move the band as well.
    ASSERT_NE(top, page.Object(0)->Top) << "the master data band stands elsewhere";

    // Every selected object, the band included, takes the top of the last data text.
    designer.AlignSelection(6);
    for (int i = 0; i < page.Count(); ++i) EXPECT_EQ(page.Object(i)->Top, top) << page.Object(i)->Name;
}

TEST_F(FieldsToolsTest, DataSourceNamesComeFromTheFormsOfTheScreen) {
    // DS1 wraps the customers table; nothing wraps orders, which gives an empty name.
    EXPECT_EQ(FindDataSetName(customers, report), "DS1");
    EXPECT_EQ(FindDataSetName(orders, report), "");
    // Seen from a report on another form, the name carries its form.
    rtl::TComponent other;
    TvlReport elsewhere(&other);
    EXPECT_EQ(DataSetDisplayName(*form, customers, &elsewhere), "Form1.DS1");
    EXPECT_EQ(FindDataSetName(customers, &elsewhere), "Form1.DS1");
}
