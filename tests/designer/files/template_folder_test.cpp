/*
 * Checks how a template folder is listed, how an empty folder setting is resolved, and how a
 * template's head is read. Each test builds its own temporary folder from the shared support
 * header. FillMixed writes two templates whose extensions differ in case, a folder named like a
 * template, a text file and a one-byte template.
 */
#include "designer/files/template_folder.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

#include "platform/codepage.h"
#include "tests/designer/files/template_files_support.h"
#include "tests/designer/support/designer_fixture.h"

namespace {

using TemplateFolderTest = vl_test::DesignerFixture;

TEST_F(TemplateFolderTest, ListsTemplatesOfAnyCaseUnderTheirOwnNames) {
    vl_test::TemplateFolder folder("listing");
    folder.FillMixed();
    const std::vector<vl::TvlTemplateEntry> entries = vl::ListTemplateFiles(folder.Path());
    // Only the three files with a template extension are listed; the folder x.vlt and note.txt are
    // left out. The unreadable broken.vlt still appears. The expected order a, B, broken is not
    // byte order, in which "B" would sort before "a".
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Caption, "a");
    EXPECT_EQ(entries[0].FileName, folder.File("a.vlt"));
    EXPECT_EQ(entries[1].Caption, "B");
    EXPECT_EQ(entries[1].FileName, folder.File("B.VLT"));  // not rebuilt as "B.vlt"
    EXPECT_EQ(entries[2].Caption, "broken");
}

TEST_F(TemplateFolderTest, AnEmptyOrMissingFolderListsNothing) {
    vl_test::TemplateFolder folder("empty");
    EXPECT_TRUE(vl::ListTemplateFiles(folder.Path()).empty());
    EXPECT_TRUE(vl::ListTemplateFiles(folder.File("missing")).empty());
}

TEST_F(TemplateFolderTest, TheFolderSettingFallsBackToTheProgramsFolder) {
    // An empty setting resolves to the program's folder, and backslashes in a set folder become
    // slashes.
    EXPECT_EQ(vl::ResolveTemplateFolder(""), rtl::FromQString(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(vl::ResolveTemplateFolder("Vlf\\Mine"), "Vlf/Mine");
}

TEST_F(TemplateFolderTest, ReadsTheHeadOrSaysWhyNot) {
    vl_test::TemplateFolder folder("heads");
    folder.FillMixed();
    const vl::TvlTemplateHead good = vl::ReadTemplateHead(folder.File("B.VLT"));
    ASSERT_TRUE(good.Read) << good.Error;
    // The description comes back with a CRLF line end, as the string list joins its lines that
    // way.
    EXPECT_EQ(good.Description.Text(), "Envelope B\r\n");
    EXPECT_EQ(good.Picture.size(), QSize(4, 3));

    // The three cases are a one-byte file, a directory and a path that does not exist. Each one
    // must give no description, a null picture and a non-empty reason.
    for (const char *name : {"broken.vlt", "x.vlt", "missing.vlt"}) {
        const vl::TvlTemplateHead bad = vl::ReadTemplateHead(folder.File(name));
        EXPECT_FALSE(bad.Read) << name;
        EXPECT_FALSE(bad.Error.empty()) << name;
        EXPECT_EQ(bad.Description.Count(), 0) << name;
        EXPECT_TRUE(bad.Picture.isNull()) << name;
    }
}

}  // namespace
