/*
 * Drives the launcher's template buttons, designer entry and web links against a fake report that
 * records its calls. The URL opener and the error reporter are lambdas that only collect what they
 * are given. A template run loads the numbered file, prepares it and previews it; the tests check
 * where that chain stops on a failed load, a cancelled preparation or a thrown error, and which
 * message is given.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/settings.h"
#include "shell/launcher.h"

namespace {

using vl::TvlLauncher;

// Records the calls in order; each answer can be set, and a call can be made to throw.
class FakeReport : public vl::TvlLauncherReport {
public:
    // Each override appends its name to calls, so a test can compare the whole order of calls; the
    // load result comes from loads, not from the file.
    bool LoadFromFile(const std::string &fileName) override {
        calls.push_back("Load " + fileName);
        return loads;
    }
    void ResetToUntitled() override { calls.push_back("ResetToUntitled"); }
    bool PrepareReport() override {
        calls.push_back("Prepare");
        // This throws before prepares is read, with a message in the engine's form, so a test can
        // check that the message reaches the error reporter unchanged.
        if (prepareThrows) throw rtl::EInvalidOperation("Report \"vlReport1\": Undefined symbol: X");
        return prepares;
    }
    void PrepareAndPreview() override { calls.push_back("PrepareAndPreview"); }
    int RunDesigner() override {
        calls.push_back("RunDesigner");
        return 1;
    }

    std::vector<std::string> calls;
    bool loads = true;
    bool prepares = true;
    bool prepareThrows = false;
};

class LauncherTest : public ::testing::Test {
protected:
    LauncherTest()
        : launcher(
              report,
              [this](const QUrl &url) {
                  opened.push_back(url.toString().toStdString());
                  return true;
              },
              [this](const std::string &message) { errors.push_back(message); }) {}

    // Members are built in the order declared, so report, opened and errors exist before launcher
    // takes a reference to report and lambdas that push into the other two.
    FakeReport report;
    std::vector<std::string> opened;
    std::vector<std::string> errors;
    TvlLauncher launcher;
};

TEST_F(LauncherTest, TemplateButtonLoadsPreparesThenPreviews) {
    for (int number = 1; number <= vl::kLauncherTemplateCount; ++number) {
        report.calls.clear();
        launcher.RunTemplate(number);
        // The expected name uses a backslash and a relative folder, as the launcher passes it to
        // the report.
        const std::string file = "Vlf\\" + std::to_string(number) + ".vlf";
        EXPECT_EQ(report.calls, (std::vector<std::string>{"Load " + file, "Prepare", "PrepareAndPreview"}));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(LauncherTest, CancelledPreparationOpensNoPreview) {
    report.prepares = false;
    launcher.RunTemplate(2);
    // A false answer from preparation stops the run before the preview, and no error is reported.
    EXPECT_EQ(report.calls, (std::vector<std::string>{"Load Vlf\\2.vlf", "Prepare"}));
    EXPECT_TRUE(errors.empty());
}

// The envelope loaded by an earlier button must not come up in place of a missing one; the
// message names the file that was looked for.
TEST_F(LauncherTest, MissingTemplateGivesNoPreviewAndAMessageNamingIt) {
    // A successful run comes first, so the later failed load has an earlier template it could
    // wrongly show.
    launcher.RunTemplate(1);
    report.calls.clear();
    report.loads = false;
    launcher.RunTemplate(3);
    EXPECT_EQ(report.calls, (std::vector<std::string>{"Load Vlf\\3.vlf"}));
    ASSERT_EQ(errors.size(), 1u);
    // The message gives the full path under the current folder, with forward slashes, not the name
    // passed to the report.
    const std::string where = QDir::current().filePath("Vlf/3.vlf").toStdString();
    EXPECT_EQ(errors[0], "The envelope template “" + where + "” cannot be found.");
}

// A file that is there but was not read has had the engine's message; the launcher previews one
// empty page in place of whatever the read left. An empty file, of which the engine says
// nothing, gets the launcher's message and no preview.
TEST_F(LauncherTest, AFileThatIsThereButNotReadPreviewsAnEmptyPageUnlessItIsEmpty) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir("Vlf"));
    struct CurrentFolder {
        explicit CurrentFolder(const QString &path) { QDir::setCurrent(path); }
        ~CurrentFolder() { QDir::setCurrent(previous); }
        // This is set by its initializer before the constructor body changes folder, so the
        // destructor restores the starting folder even when an assertion returns early.
        QString previous = QDir::currentPath();
    } current(folder.path());
    struct Case {
        QByteArray bytes;
        std::vector<std::string> calls;
        std::string error;
    };
    const Case cases[] = {
        {QByteArray("\x19\xff", 2),
         {"Load Vlf\\5.vlf", "ResetToUntitled", "Prepare", "PrepareAndPreview"},
         ""},
        {QByteArray(),
         {"Load Vlf\\5.vlf"},
         "The envelope template “" + QDir::current().filePath("Vlf/5.vlf").toStdString() + "” is empty."},
    };
    // Every load fails here, so the file's size decides what happens: the two-byte file previews a
    // reset report, and the empty one gets the launcher's own message.
    report.loads = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.size());
        QFile file("Vlf/5.vlf");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        report.calls.clear();
        errors.clear();
        launcher.RunTemplate(5);
        EXPECT_EQ(report.calls, c.calls);
        EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    }
}

TEST_F(LauncherTest, AnErrorEndsTheCommandWithItsMessage) {
    report.prepareThrows = true;
    launcher.RunTemplate(4);
    EXPECT_EQ(report.calls, (std::vector<std::string>{"Load Vlf\\4.vlf", "Prepare"}));
    ASSERT_EQ(errors.size(), 1u);
    // The exception's text is passed on as it stands, and the preview is never reached.
    EXPECT_EQ(errors[0], "Report \"vlReport1\": Undefined symbol: X");
}

TEST_F(LauncherTest, DesignEntryRunsTheDesigner) {
    launcher.RunDesigner();
    EXPECT_EQ(report.calls, (std::vector<std::string>{"RunDesigner"}));
}

TEST(LauncherTemplateFile, NamesTheSixFilesAndRefusesOthers) {
    EXPECT_EQ(vl::LauncherTemplateFile(1), "Vlf\\1.vlf");
    EXPECT_EQ(vl::LauncherTemplateFile(6), "Vlf\\6.vlf");
    EXPECT_THROW(vl::LauncherTemplateFile(0), std::out_of_range);
    EXPECT_THROW(vl::LauncherTemplateFile(7), std::out_of_range);
}

TEST_F(LauncherTest, OnlyWebAddressesReachTheBrowser) {
    struct Case {
        const char *address;
        bool opens;
    };
    // Only http and https open, with the scheme in any case, and a bare scheme is refused; each
    // refused address gives one error and no call to the opener.
    const Case cases[] = {
        {"https://www.example.com/", true},
        {"http://www.example.com/products/?a=1", true},
        {"HTTPS://www.example.com/", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"ftp://www.example.com/", false},
        {"https://", false},
        {"", false},
    };
    for (const Case &c : cases) {
        opened.clear();
        errors.clear();
        launcher.OpenWebPage(c.address);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.address;
        EXPECT_EQ(errors.size(), c.opens ? 0u : 1u) << c.address;
    }
    errors.clear();
    launcher.OpenWebPage("file:///etc/passwd");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"file:///etc/passwd\""), std::string::npos);
}

TEST(LauncherWebPages, ComeFromTheSettingsWithDefaults) {
    rtl::TMemorySettings settings;
    // Empty settings give the default pages, which are web addresses themselves; values under the
    // Launcher section replace them.
    vl::TvlLauncherWebPages pages = vl::ReadLauncherWebPages(settings);
    EXPECT_EQ(pages.HomePage, vl::kDefaultHomePage);
    EXPECT_EQ(pages.RelatePage, vl::kDefaultRelatePage);
    EXPECT_TRUE(vl::IsWebAddress(pages.HomePage));
    EXPECT_TRUE(vl::IsWebAddress(pages.RelatePage));

    settings.WriteString("Launcher", "HomePage", "https://home.example.org/");
    settings.WriteString("Launcher", "RelatePage", "https://home.example.org/more");
    pages = vl::ReadLauncherWebPages(settings);
    EXPECT_EQ(pages.HomePage, "https://home.example.org/");
    EXPECT_EQ(pages.RelatePage, "https://home.example.org/more");
}

}  // namespace
