#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/exceptions.h"
#include "platform/link_rule.h"
#include "platform/stream.h"
#include "platform/stream_to_file.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/ordinary_user.h"

// Saves the atomic save refuses before it writes anything: through another user's link in a
// shared sticky folder, and over a file the user may not write.
namespace {

namespace fs = std::filesystem;

constexpr uid_t kUser = 1000;
constexpr uid_t kFolderOwner = 0;
constexpr uid_t kOther = 2000;

using save_test::Bytes;
using save_test::Names;
using save_test::ReadAll;
using save_test::WriteText;

class SaveRefusal : public save_test::FolderTest {
protected:
    SaveRefusal() : FolderTest("vl_refusal_") {}
};

// What a save of "new" answered: "written", or the refusal's text.
std::string Save(const fs::path &target) {
    try {
        rtl::WriteFileAtomically(target.string(), Bytes("new"));
        return "written";
    } catch (const rtl::EFOpenError &error) {
        return error.what();
    } catch (const std::exception &error) {
        return std::string("another error: ") + error.what();
    }
}

std::vector<std::string> Lines(const std::string &text) {
    return save_test::Split(text, '\n');
}

std::string CannotCreate(const fs::path &target, int error) {
    return "Cannot create file \"" + target.string() + "\": " + std::generic_category().message(error);
}

}  // namespace

// One rule for a link the save would follow and a file whose owner and permissions it would
// take over: in a sticky folder that its group or everyone may write, only the user's own entry
// and the folder owner's are trusted.
TEST(LinkRule, AnEntryInAStickySharedFolderIsTrustedOnlyFromItsUserOrTheFoldersOwner) {
    struct Case {
        mode_t folderMode;
        bool othersTrusted;  // an entry of another user
    };
    const Case cases[] = {
        {01777, false},                  // open to all, as /tmp
        {01773, false},                  // not readable by all, still shared
        {01770, false},                  // writable by the group only
        {01730, false},                  // the group may write but not list
        {01720, false}, {01703, false},  // the others may write, the group not
        {01711, true},                   // sticky, but only its owner writes
        {01755, true},  {00777, true},   // not sticky: no name is safe there anyway
        {00770, true},  {00755, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.folderMode));
        const mode_t mode = S_IFDIR | c.folderMode;
        EXPECT_EQ(rtl::MayTrustEntry({mode, kFolderOwner, kOther, kUser}), c.othersTrusted);
        EXPECT_TRUE(rtl::MayTrustEntry({mode, kFolderOwner, kUser, kUser}));
        EXPECT_TRUE(rtl::MayTrustEntry({mode, kFolderOwner, kFolderOwner, kUser}));
    }
    // The folder's owner is trusted, whoever that is; the user owning the folder is not enough.
    EXPECT_TRUE(rtl::MayTrustEntry({S_IFDIR | 01770, kOther, kOther, kUser}));
    EXPECT_FALSE(rtl::MayTrustEntry({S_IFDIR | 01770, kUser, kOther, kUser}));
}

// Another user plants report.vlf -> the user's own file in a folder such as /tmp. Making a
// link owned by someone else takes root; as root the save is refused all the same, as the
// kernel's rule applies to root too.
TEST_F(SaveRefusal, AnotherUsersLinkInASharedStickyFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
    const fs::path shared = dir_ / "shared";
    fs::create_directories(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const fs::path victim = dir_ / "victim.txt";
    WriteText(victim, "the user's own file");
    const fs::path planted = shared / "report.vlf";
    fs::create_symlink(victim, planted);
    ASSERT_EQ(::lchown(planted.c_str(), kOther, kOther), 0);

    try {
        rtl::WriteFileAtomically(planted.string(), Bytes("new"));
        FAIL() << "the link was followed";
    } catch (const rtl::EFOpenError &error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + planted.string() + "\"");
    }
    EXPECT_EQ(ReadAll(victim), "the user's own file");
    EXPECT_EQ(fs::read_symlink(planted), victim);
    EXPECT_EQ(Names(shared), std::vector<std::string>{"report.vlf"});

    // Links of the user's own, and of the folder's owner, are followed as before.
    for (const uid_t owner : {::geteuid(), uid_t(3000)}) {
        SCOPED_TRACE(owner);
        ASSERT_EQ(::chown(shared.c_str(), owner == 3000 ? 3000 : 0, 0), 0);
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        ASSERT_EQ(::lchown(planted.c_str(), owner, owner), 0);
        rtl::WriteFileAtomically(planted.string(), Bytes("saved by " + std::to_string(owner)));
        EXPECT_EQ(ReadAll(victim), "saved by " + std::to_string(owner));
        EXPECT_TRUE(fs::is_symlink(planted));
    }
}

// What an ordinary user may write: the mode bits for the file's owner, its group and the
// rest. Root may write any of these files, as a plain write of its would, so a test that
// starts as root runs the saves in a child that has become another user.
TEST_F(SaveRefusal, AFileTheUserMayNotWriteIsRefusedAndKeptByteForByte) {
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? vl_test::kOrdinaryUser : ::geteuid();
    const gid_t group = root ? vl_test::kOrdinaryGroup : ::getegid();
    struct Case {
        const char *name;
        mode_t mode;
        bool owned;     // by the user, else by root (only when the test runs as root)
        bool ownGroup;  // the user's group, else root's
        bool replaced;
    };
    const Case cases[] = {
        {"own444.vlf", 0444, true, true, false},     {"own644.vlf", 0644, true, true, true},
        {"own464.vlf", 0464, true, true, false},  // the owner's bits decide for the owner
        {"other644.vlf", 0644, false, false, false}, {"other666.vlf", 0666, false, false, true},
        {"group664.vlf", 0664, false, true, true},   {"group646.vlf", 0646, false, true, false},
    };
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);  // the folder allows every rename
    const std::string old = std::string("old bytes\0\xFF", 11);
    std::vector<const Case *> run;
    for (const Case &c : cases) {
        if (!c.owned && !root) continue;  // files of others cannot be made without root
        const fs::path file = dir_ / c.name;
        WriteText(file, old);
        if (root) {
            ASSERT_EQ(::chown(file.c_str(), c.owned ? user : 0, c.ownGroup ? group : 0), 0);
        }
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        run.push_back(&c);
    }

    // A line a save: "written", or the refusal's text.
    const auto saves = [&] {
        std::string answers;
        for (const Case *c : run) answers += Save(dir_ / c->name) + '\n';
        return answers;
    };
    const std::vector<std::string> answers = Lines(root ? vl_test::RunAsUser(user, group, saves) : saves());
    ASSERT_EQ(answers.size(), run.size());

    std::vector<std::string> expectedNames;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const Case &c = *run[i];
        SCOPED_TRACE(c.name);
        expectedNames.push_back(c.name);
        // The kernel's answer to a write of the file, as the user sees it from any program.
        EXPECT_EQ(answers[i], c.replaced ? "written" : CannotCreate(dir_ / c.name, EACCES));
        EXPECT_EQ(ReadAll(dir_ / c.name), c.replaced ? "new" : old);
        struct stat info {};
        ASSERT_EQ(::stat((dir_ / c.name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode);
    }
    std::sort(expectedNames.begin(), expectedNames.end());
    EXPECT_EQ(Names(dir_), expectedNames);  // no temporary file left behind
}

// A folder the user may not write takes no temporary file, whether the target is new or a file
// the user may write: the save names the cause, and the folder and the file stay as they were.
TEST_F(SaveRefusal, AFolderTheUserMayNotWriteNamesTheCause) {
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? vl_test::kOrdinaryUser : ::geteuid();
    const gid_t group = root ? vl_test::kOrdinaryGroup : ::getegid();
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    const fs::path closed = dir_ / "closed";
    fs::create_directories(closed);
    const fs::path old = closed / "old.vlf";
    const fs::path fresh = closed / "new.vlf";
    WriteText(old, "old bytes");
    if (root) {
        ASSERT_EQ(::chown(old.c_str(), user, group), 0);
    }
    ASSERT_EQ(::chmod(old.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(closed.c_str(), 0555), 0);  // root's own folder when the test runs as root

    const auto saves = [&] { return Save(fresh) + '\n' + Save(old) + '\n'; };
    const std::vector<std::string> answers = Lines(root ? vl_test::RunAsUser(user, group, saves) : saves());
    ASSERT_EQ(::chmod(closed.c_str(), 0755), 0);

    EXPECT_EQ(answers, (std::vector<std::string>{CannotCreate(fresh, EACCES), CannotCreate(old, EACCES)}));
    EXPECT_EQ(ReadAll(old), "old bytes");
    EXPECT_EQ(Names(closed), std::vector<std::string>{"old.vlf"});
}

// Root's saves replace what root's plain writes may: a protected file of its own included.
TEST_F(SaveRefusal, RootKeepsItsOverride) {
    if (::geteuid() != 0) GTEST_SKIP() << "runs as root only";
    const fs::path file = dir_ / "readonly.vlf";
    WriteText(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    rtl::WriteFileAtomically(file.string(), Bytes("new"));
    EXPECT_EQ(ReadAll(file), "new");
}
