/*
 * Exercises the band source editor, the cross band editor and the group condition editor over the
 * dialog fixture. Each test queues one step per dialog with Then and then calls the editing
 * function. The fixture's runModal hands the shown dialog to the step, which sets its controls and
 * answers OK or cancel. The checks then read what was written back to the band's FormatText and
 * how many BeforeChange calls the recording designer counted. A step must be queued before the
 * call that shows its dialog, and any step left unused fails the test.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "designer/dialogs/band_editors.h"
#include "designer/dialogs/cross_band_editor.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "preview/controls/combo_edit.h"
#include "tests/designer/dialogs/dialogs_fixture.h"

using namespace vl;

namespace {

class BandEditorsTest : public vl_test::DialogsFixture {
protected:
    // The page takes ownership of the new band; the returned reference points at the object the
    // page now holds, so it stays usable for the rest of the test.
    TvlBandView &AddBand(const char *name, int type) {
        auto band = std::make_unique<TvlBandView>();
        band->Name = name;
        band->SetBandType(type);
        return static_cast<TvlBandView &>(*designer.CurPage()->Add(std::move(band)));
    }
    // Dereferences the current item unchecked, so call it only while LB1 has a selected row.
    static QString CurrentSource(const TvlBandEditorForm &form) { return form.LB1()->currentItem()->text(); }
};

TEST_F(BandEditorsTest, DataBandSourcesReadAndWritten) {
    // Type 5 opens the single-source editor rather than the cross band one.
    TvlBandView &band = AddBand("MasterData1", 5);
    // A new band opens on "[None]"; OK stores the text "[None]".
    Then<TvlBandEditorForm>([](TvlBandEditorForm &form) {
        // Two fixed rows, "[None]" and "Virtual Dataset", come first; the other two are the data
        // sources the dictionary finds on the fixture's form.
        ASSERT_EQ(form.LB1()->count(), 4);
        EXPECT_EQ(form.LB1()->item(1)->text(), "Virtual Dataset");
        EXPECT_EQ(CurrentSource(form), "[None]");
        // The record count box is enabled while "Virtual Dataset" is chosen and disabled on the
        // other rows seen here.
        EXPECT_FALSE(form.Edit1()->isEnabled());
    });
    EXPECT_TRUE(EditBandSource(band, &MasterReport->Dictionary()));
    EXPECT_EQ(band.FormatText, "[None]");

    // A numeric source text reads as a virtual dataset with that many records, so the dialog opens
    // on row 1 with 25 in Edit1.
    band.FormatText = "25";
    // Orders gets the alias "All orders", which its list row shows in place of the dataset name.
    MasterReport->Dictionary().BandSourceList.SetValue("Orders", "All orders");
    MasterReport->Dictionary().BandSourceList.SetValue("Lines", "");
    Then<TvlBandEditorForm>([](TvlBandEditorForm &form) {
        EXPECT_EQ(CurrentSource(form), "Virtual Dataset");
        EXPECT_EQ(form.Edit1()->text(), "25");
        EXPECT_TRUE(form.Edit1()->isEnabled());
        // Row 2 is Orders under its alias; leaving the virtual row disables the count again.
        form.LB1()->setCurrentRow(2);
        EXPECT_FALSE(form.Edit1()->isEnabled());
        EXPECT_EQ(CurrentSource(form), "All orders");
    });
    EXPECT_TRUE(EditBandSource(band, &MasterReport->Dictionary()));
    EXPECT_EQ(band.FormatText, "Orders");  // stored by dataset name, shown by alias

    // A cancelled dialog still opens on the stored name shown by its alias, and nothing is
    // written.
    Then<TvlBandEditorForm>([](TvlBandEditorForm &form) { EXPECT_EQ(CurrentSource(form), "All orders"); },
                            mrCancel);
    EXPECT_FALSE(EditBandSource(band, &MasterReport->Dictionary()));
    // The two accepted dialogs each reported a change; the cancel reported none.
    EXPECT_EQ(designer.beforeChanges, 2);
}

TEST_F(BandEditorsTest, ARecordCountThatIsNoWholeNumberAboveZeroIsRefused) {
    TvlBandView &band = AddBand("MasterData1", 5);
    band.FormatText = "Orders";
    // Built directly, not through runModal, so accept() runs the dialog's own validation.
    TvlBandEditorForm form(&MasterReport->Dictionary());
    form.LB1()->setCurrentRow(1);
    // Zero, a word and an empty box are each refused; every refusal leaves the dialog unaccepted
    // and records one message, giving three in box.shown.
    for (const char *bad : {"0", "ten", ""}) {
        form.Edit1()->setText(bad);
        form.accept();
        EXPECT_EQ(form.result(), QDialog::Rejected) << bad;
    }
    EXPECT_EQ(box.shown.size(), 3u);
    form.Edit1()->setText("12");
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // An answer that got past the dialog changes nothing.
    Then<TvlBandEditorForm>([](TvlBandEditorForm &dialog) {
        dialog.LB1()->setCurrentRow(1);
        dialog.Edit1()->setText("0");
    });
    EXPECT_FALSE(EditBandSource(band, &MasterReport->Dictionary()));
    EXPECT_EQ(band.FormatText, "Orders");
    EXPECT_EQ(designer.beforeChanges, 0);
}

TEST_F(BandEditorsTest, CrossBandKeepsOneEntryPerHorizontalBand) {
    AddBand("PageHeader1", 2);
    AddBand("MasterData1", 5);
    AddBand("Data1", 8);
    // Of the four bands only MasterData1 and Data1 are listed; the page header and the cross band
    // itself are left out.
    TvlBandView &cross = AddBand("CrossData1", 19);
    cross.FormatText = "Lines";  // an older single source
    Then<TvlVBandEditorForm>([](TvlVBandEditorForm &form) {
        // Each row shows a band's name and type caption; a source text without "=" applies to
        // every band, so both rows start on "Lines".
        ASSERT_EQ(form.LB1()->count(), 2);
        EXPECT_EQ(form.LB1()->item(0)->text(), "MasterData1: Master data");
        EXPECT_EQ(form.CB1()->currentText(), "Lines");
        form.LB1()->setCurrentRow(1);
        EXPECT_EQ(form.CB1()->currentText(), "Lines");
        form.CB1()->setCurrentIndex(1);
        // The click handler reacts to the new choice at index 1, the virtual source, and enables
        // the count box.
        form.CB1Click();
        EXPECT_TRUE(form.Edit1()->isEnabled());
        form.Edit1()->setText("5");
    });
    EXPECT_TRUE(EditCrossBandSources(cross, &MasterReport->Dictionary()));
    // One "name=source;" entry per listed band, in list order; Data1's virtual source is stored as
    // its record count.
    EXPECT_EQ(cross.FormatText, "MasterData1=Lines;Data1=5;");

    // Data1 finds its own entry, not MasterData1's.
    cross.FormatText = "MASTERDATA1=Orders;DATA1=7;";
    // Upper-case names still match the bands, so row 1 opens on the virtual source with its count
    // 7.
    Then<TvlVBandEditorForm>(
        [](TvlVBandEditorForm &form) {
            form.LB1()->setCurrentRow(1);
            EXPECT_EQ(form.CB1()->currentText(), "Virtual Dataset");
            EXPECT_EQ(form.Edit1()->text(), "7");
            form.Edit1()->setText("x");
            // The non-numeric count is refused with one message and the dialog stays unaccepted;
            // the step then answers cancel.
            form.accept();
            EXPECT_EQ(form.result(), QDialog::Rejected);
        },
        mrCancel);
    EXPECT_FALSE(EditCrossBandSources(cross, &MasterReport->Dictionary()));
    EXPECT_EQ(cross.FormatText, "MASTERDATA1=Orders;DATA1=7;");
    EXPECT_EQ(box.shown.size(), 1u);
    // The single change counted comes from the first, accepted dialog.
    EXPECT_EQ(designer.beforeChanges, 1);
}

TEST_F(BandEditorsTest, CrossBandOnAPageWithoutHorizontalBandsShowsNothing) {
    AddBand("PageHeader1", 2);
    TvlBandView &cross = AddBand("CrossData1", 19);
    cross.FormatText = "5";
    // With no horizontal data band to list, the editor returns false without showing any dialog
    // and leaves the text alone.
    EXPECT_FALSE(EditCrossBandSources(cross, &MasterReport->Dictionary()));
    EXPECT_EQ(shownDialogs, 0);
    EXPECT_EQ(cross.FormatText, "5");
}

TEST_F(BandEditorsTest, GroupConditionFromThePicker) {
    TvlBandView &group = AddBand("GroupHeader1", 16);
    group.FormatText = "[Old]";
    // RecordingDesigner::PickExpression returns this text, so the picker button receives it.
    designer.pickedExpression = "[Customers.\"City\"]";
    Then<TvlGroupEditorForm>([this](TvlGroupEditorForm &form) {
        EXPECT_EQ(form.Edit1()->currentText(), "[Old]");
        // The first press copies the picked expression into the combo's text.
        form.vlSpeedButton1Click();
        designer.pickedExpression.clear();  // a cancelled pick leaves the text
        form.vlSpeedButton1Click();
    });
    EXPECT_TRUE(EditGroupCondition(group));
    EXPECT_EQ(group.FormatText, "[Customers.\"City\"]");
    Then<TvlGroupEditorForm>([](TvlGroupEditorForm &form) { form.Edit1()->setEditText("x"); }, mrCancel);
    EXPECT_FALSE(EditGroupCondition(group));
    EXPECT_EQ(group.FormatText, "[Customers.\"City\"]");
    // The cancelled second dialog added nothing to the one change from the first.
    EXPECT_EQ(designer.beforeChanges, 1);
}

}  // namespace
