/*
 * Runs one parameterized suite of value and section checks against both the file-backed
 * TRegIniFile and the in-memory TMemorySettings. SetUp points each at a fresh temporary folder and
 * TearDown clears it again. Separate tests check how a registry-style path turns into an .ini path
 * under that folder, that a written value survives closing and reopening the file, and that Flush
 * reports a folder that cannot be made. The last test checks that OpenSettings goes through
 * whatever opener SetSettingsOpener last installed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/settings.h"

using namespace rtl;

// The same checks run against both stores, so the in-memory one that tests use cannot drift
// from the file the program writes.
class SettingsStores : public ::testing::TestWithParam<bool> {
protected:
    // The folder must be set before the TRegIniFile is built so that its file lands in this test's
    // own temporary folder; the parameter true picks the file store, false the memory store.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        SetSettingsFolder(dir_.path().toStdString());
        if (GetParam()) {
            settings_ = std::make_unique<TRegIniFile>("Software\\Vellora\\Envelopes");
        } else {
            settings_ = std::make_unique<TMemorySettings>();
        }
    }
    // Clears the folder set in SetUp so that no later test inherits a path to a folder that is
    // about to be removed.
    void TearDown() override { SetSettingsFolder(""); }

    // Declared before settings_, so settings_ is destroyed first and the store is gone before
    // QTemporaryDir deletes its folder.
    QTemporaryDir dir_;
    std::unique_ptr<TSettings> settings_;
};

// Booleans are stored as "1" and "0" and integers as decimal text, so ReadString sees them in that
// form.
TEST_P(SettingsStores, StoresEveryValueAsTextAndReadsDefaultsForBadOrMissingValues) {
    TSettings &s = *settings_;
    s.WriteInteger("Form\\TvlPreviewForm", "XPosition", -12);
    s.WriteBool("Form\\TvlPreviewForm", "Maximized", true);
    s.WriteBool("Form\\TvlPreviewForm", "Hidden", false);
    s.WriteString("Form\\TvlPreviewForm", "Font", "Arial,10");
    s.WriteString("Form\\TvlPreviewForm", "Width", "wide");

    EXPECT_EQ(s.ReadString("Form\\TvlPreviewForm", "XPosition", ""), "-12");
    EXPECT_EQ(s.ReadString("Form\\TvlPreviewForm", "Maximized", ""), "1");
    EXPECT_EQ(s.ReadString("Form\\TvlPreviewForm", "Hidden", ""), "0");
    EXPECT_EQ(s.ReadInteger("Form\\TvlPreviewForm", "XPosition", 5), -12);
    EXPECT_TRUE(s.ReadBool("Form\\TvlPreviewForm", "Maximized", false));
    EXPECT_FALSE(s.ReadBool("Form\\TvlPreviewForm", "Hidden", true));
    EXPECT_EQ(s.ReadString("Form\\TvlPreviewForm", "Font", ""), "Arial,10");

    // "wide" fails to parse, so the default comes back rather than 0 or an exception; the same
    // holds for a missing key or section.
    EXPECT_EQ(s.ReadInteger("Form\\TvlPreviewForm", "Width", 640), 640);   // not a number
    EXPECT_EQ(s.ReadInteger("Form\\TvlPreviewForm", "Height", 480), 480);  // missing value
    EXPECT_EQ(s.ReadInteger("Form\\Other", "Height", 480), 480);           // missing section
    EXPECT_TRUE(s.ReadBool("Form\\Other", "Maximized", true));
    s.WriteString("Form\\TvlPreviewForm", "Flag", "7");
    EXPECT_TRUE(s.ReadBool("Form\\TvlPreviewForm", "Flag", false));  // any non-zero number
}

// A section counts as existing when a section below it holds values, so "ToolBar" exists only
// through "ToolBar\\Standard" and "ToolBar\\Text".
TEST_P(SettingsStores, EraseSectionTakesTheSectionAndTheSectionsBelowIt) {
    TSettings &s = *settings_;
    s.WriteInteger("ToolBar\\Standard", "Width", 100);
    s.WriteInteger("ToolBar\\Text", "Width", 50);
    s.WriteInteger("Form\\TvlDesignerForm", "Width", 800);
    EXPECT_TRUE(s.SectionExists("ToolBar\\Standard"));
    EXPECT_TRUE(s.SectionExists("ToolBar"));
    EXPECT_FALSE(s.SectionExists("ToolBar\\Missing"));

    s.EraseSection("ToolBar\\Standard");
    EXPECT_FALSE(s.SectionExists("ToolBar\\Standard"));
    EXPECT_TRUE(s.SectionExists("ToolBar\\Text"));

    s.EraseSection("ToolBar");
    EXPECT_FALSE(s.SectionExists("ToolBar\\Text"));
    EXPECT_EQ(s.ReadInteger("Form\\TvlDesignerForm", "Width", 0), 800);
}

// The name generator labels the runs "Memory" and "IniFile" instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(, SettingsStores, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "IniFile" : "Memory"; });

TEST(RegIniFile, MapsRegistryPathsToFilesAndKeepsValuesAcrossOpenings) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    SetSettingsFolder(root);
    // The first part of the path is dropped, the next names the folder and the last the file; with
    // only two parts the second serves as both, as in "Vellora/Vellora.ini".
    EXPECT_EQ(SettingsFileForRegistryPath("Software\\Vellora\\Envelopes"), root + "/Vellora/Envelopes.ini");
    EXPECT_EQ(SettingsFileForRegistryPath("Software\\Vellora"), root + "/Vellora/Vellora.ini");
    EXPECT_EQ(SettingsFileForRegistryPath("\\Software\\Vellora\\MRUFont"), root + "/Vellora/MRUFont.ini");
    // A ".." part becomes "__x.ini" inside the same folder, so a path cannot climb out of the
    // settings folder.
    EXPECT_EQ(SettingsFileForRegistryPath("Software\\Vellora\\..\\x"), root + "/Vellora/__x.ini");

    {
        // The inner scope ends this object before "again" opens the same file, so reading 700
        // shows that the value outlived it.
        TRegIniFile file("Software\\Vellora\\Envelopes");
        file.WriteInteger("Form\\TvlPreviewForm", "Width", 700);
    }
    TRegIniFile again("Software\\Vellora\\Envelopes");
    EXPECT_EQ(again.ReadInteger("Form\\TvlPreviewForm", "Width", 0), 700);
    EXPECT_TRUE(again.Flush());

    // A folder that cannot be made (a file stands in its way) is reported, not hidden.
    QFile blocker(dir.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The settings folder is now an existing regular file, so the folder cannot be created and
    // Flush must return false.
    SetSettingsFolder(dir.path().toStdString() + "/blocker");
    TRegIniFile blocked("Software\\Vellora\\Envelopes");
    blocked.WriteInteger("Form\\TvlPreviewForm", "Width", 700);
    EXPECT_FALSE(blocked.Flush());
    SetSettingsFolder("");
}

// SetSettingsOpener returns the opener it replaced, which is put back at the end so that later
// tests open real stores.
TEST(OpenSettings, UsesTheSubstitutedOpenerUntilRestored) {
    std::string openedPath;
    SettingsOpener previous = SetSettingsOpener([&](const std::string &path) {
        openedPath = path;
        return std::make_unique<TMemorySettings>();
    });
    auto settings = OpenSettings("Software\\Vellora\\X");
    EXPECT_NE(dynamic_cast<TMemorySettings *>(settings.get()), nullptr);
    // OpenSettings hands the registry path to the opener unchanged.
    EXPECT_EQ(openedPath, "Software\\Vellora\\X");
    SetSettingsOpener(previous);
}
