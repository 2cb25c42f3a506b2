/*
 * Checks the designer's file-name helpers against expected values: how a save-as type index picks
 * the extension that replaces a file's own, where a template file is placed in a template folder,
 * and the filter lists, question text and untitled name taken from the text table. It also checks
 * how a save-changes answer maps to the next step.
 */
#include "designer/files/file_names.h"

#include <gtest/gtest.h>

#include "engine/report/message_box.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

class FileNamesTest : public vl_test::DesignerFixture {};

}  // namespace

TEST_F(FileNamesTest, TheExtensionFollowsTheChosenType) {
    // Only the last dot of the file part counts: "a.b.txt" becomes "a.b.vld", and a dot in a
    // folder such as "t.d" or "x.y" after a backslash leaves the name with no extension, so one is
    // appended; index 9 gives the same ".vlf" as index 1.
    const struct {
        const char *name;
        int typeIndex;
        const char *expected;
    } cases[] = {
        {"/t/a.vlf", 1, "/t/a.vlf"},         {"/t/a.vlf", 2, "/t/a.vl3"}, {"/t/a", 3, "/t/a.vlt"},
        {"/t/a.b.txt", 4, "/t/a.b.vld"},     {"/t.d/a", 1, "/t.d/a.vlf"}, {"/t/a.vlf", 9, "/t/a.vlf"},
        {"C:\\x.y\\a", 2, "C:\\x.y\\a.vl3"},
    };
    for (const auto &c : cases) {
        // The name and index are streamed so a failing row can be told apart from the others.
        EXPECT_EQ(ChangeFileExtension(c.name, SaveAsExtension(SaveAsKindOf(c.typeIndex))), c.expected)
            << c.name << " " << c.typeIndex;
    }
}

TEST_F(FileNamesTest, TemplatesGoIntoTheTemplateFolder) {
    // A trailing slash on the folder makes no difference, and backslashes in it come out as
    // slashes. An empty folder leaves the file where it already is.
    EXPECT_EQ(TemplateFileTarget("/home/u/forms/a.vlt", "/srv/templates"), "/srv/templates/a.vlt");
    EXPECT_EQ(TemplateFileTarget("/home/u/forms/a.vlt", "/srv/templates/"), "/srv/templates/a.vlt");
    EXPECT_EQ(TemplateFileTarget("/home/u/forms/a.vlt", "Vlf\\Templates"), "Vlf/Templates/a.vlt");
    EXPECT_EQ(TemplateFileTarget("/home/u/forms/a.vlt", ""), "/home/u/forms/a.vlt");
}

TEST_F(FileNamesTest, FiltersAndTheQuestionComeFromTheTextTable) {
    const std::vector<TvlFileType> open = OpenFileTypes();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].Description, "Vellora form");
    EXPECT_EQ(open[0].Mask, "*.vlf");
    EXPECT_EQ(open[1].Description, "Vellora dictionary");
    const std::vector<TvlFileType> save = SaveAsFileTypes();
    ASSERT_EQ(save.size(), 4u);
    EXPECT_EQ(save[1].Mask, "*.vl3");
    EXPECT_EQ(save[2].Description, "Vellora template");
    EXPECT_EQ(save[3].Mask, "*.vld");
    EXPECT_EQ(SaveChangesQuestion("/home/u/Letters/a.vlf"), "Save changes to a.vlf?");
    EXPECT_EQ(UntitledName(), "Untitled");
    // Any answer other than yes or no, including 0, stops rather than proceeds.
    EXPECT_EQ(SaveChangesStepFor(idYes), TvlSaveChangesStep::SaveFirst);
    EXPECT_EQ(SaveChangesStepFor(idNo), TvlSaveChangesStep::Proceed);
    EXPECT_EQ(SaveChangesStepFor(idCancel), TvlSaveChangesStep::Stop);
    EXPECT_EQ(SaveChangesStepFor(0), TvlSaveChangesStep::Stop);
}
