/*
 * Checks that renaming a data band, or deleting the child band it names, records one undo step
 * that also holds the other bands' changed Master and ChildBand values. Each edit runs on a fresh
 * designer with MasterData1, a group header naming it as Master, and Child1 named as its
 * ChildBand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/designer/document/document_fixture.h"

using namespace vl;

namespace {

// Bands name other bands: renaming or deleting one changes the bands that name it, and the undo
// step of the edit must hold those too, or Undo leaves them pointing at a name that is gone.
class BandRefsUndoTest : public vl_test::DocumentFixture {};

struct BandEdit {
    const char *what;
    std::function<void(BandRefsUndoTest &, TvlDesignerForm &, TvlBandView &data, TvlBandView &child)> edit;
};

TEST_F(BandRefsUndoTest, UndoPutsBackTheReferencesARenameOrADeletionChanged) {
    const BandEdit edits[] = {
        {"rename the data band",
         [](BandRefsUndoTest &test, TvlDesignerForm &, TvlBandView &data, TvlBandView &) {
             test.Select({&data});
             test.Commit("Name", "Orders");
         }},
        {"delete the child band",
         [](BandRefsUndoTest &test, TvlDesignerForm &form, TvlBandView &, TvlBandView &child) {
             test.Select({&child});
             form.DeleteSelection();
         }},
    };
    for (const BandEdit &edit : edits) {
        SCOPED_TRACE(edit.what);
        TvlDesignerForm &form = OpenDesigner();
        TvlBandView &data = AddBand(*form.CurPage(), "MasterData1", btMasterData);
        TvlBandView &group = AddBand(*form.CurPage(), "GroupHeader1", btGroupHeader);
        TvlBandView &child = AddBand(*form.CurPage(), "Child1", btChild);
        group.Master = "MasterData1";
        data.ChildBand = "Child1";
        // Undo and Redo can rebuild the page's objects, so the bands are looked up again by ID
        // rather than through the references held here.
        const int32_t dataId = data.ID, groupId = group.ID;
        // Returns null when no object on the current page has the ID.
        const auto band = [&form](int32_t id) {
            const int index = form.CurPage()->FindObjectByID(id);
            return index >= 0 ? dynamic_cast<TvlBandView *>(form.CurPage()->Object(index)) : nullptr;
        };

        edit.edit(*this, form, data, child);
        // The values after the edit are kept only so they can be compared after Redo.
        const std::string masterAfter = band(groupId)->Master;
        const std::string childAfter = band(dataId)->ChildBand;
        // A single step must hold both the edit and the reference changes it caused.
        ASSERT_EQ(form.UndoCount(), 1);

        form.UndoBClick();
        ASSERT_NE(band(dataId), nullptr);
        ASSERT_NE(band(groupId), nullptr);
        EXPECT_EQ(band(dataId)->Name, "MasterData1");
        EXPECT_EQ(band(groupId)->Master, "MasterData1");
        EXPECT_EQ(band(dataId)->ChildBand, "Child1");
        ASSERT_NE(form.CurPage()->FindObject("Child1"), nullptr);

        // Redo takes the whole step again, references included.
        form.RedoBClick();
        EXPECT_EQ(band(groupId)->Master, masterAfter);
        EXPECT_EQ(band(dataId)->ChildBand, childAfter);
        EXPECT_EQ(form.UndoCount(), 1);
        EXPECT_EQ(form.RedoCount(), 0);
        // Closing the designer lets the next edit start from a new one.
        form_.reset();
    }
}

}  // namespace
