#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/exceptions.h"
#include "platform/stream.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/ordinary_user.h"

// Saves that decide from the file they replace: another user changing the name while the
// save looks at it gets neither the saved bytes nor the saved file, and a chain of links the
// kernel would not follow is refused.
namespace {

namespace fs = std::filesystem;

using save_test::Bytes;
using save_test::Names;
using save_test::ReadAll;
using save_test::WriteText;

// The other user of the tests that start as root.
using vl_test::kOrdinaryGroup;
using vl_test::kOrdinaryUser;

// The process's file-mode mask for one test, so that a new file's permissions differ from a
// planted 0666 file's.
class MaskFor {
public:
    explicit MaskFor(mode_t mask) : saved_(::umask(mask)) {}
    ~MaskFor() { ::umask(saved_); }

private:
    mode_t saved_;
};

// A child process that has become another user and runs `work` until the test tells it to
// stop (by closing the pipe it polls) or `work` says it is done. It stops by itself in any
// case after a bounded time, so a failing test never leaves it behind.
class OtherUser {
public:
    OtherUser(uid_t user, gid_t group, const std::function<bool(long round)> &work) {
        int stop[2];
        if (::pipe(stop) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(stop[1]);
            if (!vl_test::BecomeUser(user, group)) ::_exit(3);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            pollfd told{stop[0], POLLIN, 0};
            for (long round = 0; ::poll(&told, 1, 0) == 0 && std::chrono::steady_clock::now() < end;
                 ++round) {
                if (!work(round)) break;
            }
            ::_exit(0);
        }
        ::close(stop[0]);
        stop_ = stop[1];
    }
    ~OtherUser() { Stop(); }
    OtherUser(const OtherUser &) = delete;
    OtherUser &operator=(const OtherUser &) = delete;

    bool Started() const { return pid_ > 0; }
    // Tells the child to stop and waits for it; its exit status.
    int Stop() {
        if (stop_ >= 0) ::close(stop_);
        stop_ = -1;
        int status = -1;
        if (pid_ > 0) ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int stop_ = -1;
};

struct stat Lstat(const fs::path &path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// The contents of a regular file, read without following a link.
std::string ReadNoFollow(const fs::path &path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return "(cannot open: " + std::to_string(errno) + ")";
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

class SaveRace : public save_test::FolderTest {
protected:
    SaveRace() : FolderTest("vl_race_") {}
};

}  // namespace

// Another user flips shared/r.vlf between nothing and, in turn, a link to their own 0666 file,
// a link to a file of root's, and a 0666 file of their own, while root saves r.vlf thousands of
// times. Each save either is refused or leaves root's own file with the permissions of a new
// file; the files the links lead to are never written. The folder is open to all, as /tmp, or
// to its group, of which the other user is a member. Bounded by a count and a time, and
// nothing is asserted about how often the flips met the saves.
class SaveRaceInFolder : public SaveRace, public ::testing::WithParamInterface<mode_t> {};

INSTANTIATE_TEST_SUITE_P(SharedSticky, SaveRaceInFolder, ::testing::Values(01777, 01770),
                         [](const ::testing::TestParamInfo<mode_t> &info) {
                             return info.param == 01777 ? std::string("OpenToAll")
                                                        : std::string("OpenToGroup");
                         });

TEST_P(SaveRaceInFolder, AnotherUserFlippingTheNameGetsNeitherTheBytesNorTheFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "racing another user needs root";
    const MaskFor mask(022);
    const fs::path shared = dir_ / "shared";
    fs::create_directories(shared);
    ASSERT_EQ(::chown(shared.c_str(), 0, kOrdinaryGroup), 0);
    ASSERT_EQ(::chmod(shared.c_str(), GetParam()), 0);
    const fs::path victim = dir_ / "victim.txt";
    WriteText(victim, "root's own file");
    ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
    const fs::path theirs = shared / "theirs.vlf";
    WriteText(theirs, "their own file");
    ASSERT_EQ(::chown(theirs.c_str(), kOrdinaryUser, kOrdinaryGroup), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
    const struct stat theirsBefore = Lstat(theirs);
    const fs::path target = shared / "r.vlf";

    const std::string name = target.string();
    const std::string victimName = victim.string();
    OtherUser flipper(kOrdinaryUser, kOrdinaryGroup, [&](long round) {
        switch (round % 3) {
            case 0:
                if (::symlink("theirs.vlf", name.c_str()) == 0) ::unlink(name.c_str());
                break;
            case 1:
                if (::symlink(victimName.c_str(), name.c_str()) == 0) ::unlink(name.c_str());
                break;
            default: {
                const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (fd >= 0) {
                    const bool planted = ::fchmod(fd, 0666) == 0 && ::write(fd, "planted", 7) == 7;
                    ::close(fd);
                    ::unlink(name.c_str());
                    if (!planted) return false;
                }
            }
        }
        return true;
    });
    ASSERT_TRUE(flipper.Started());

    constexpr int kSaves = 3000;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int saved = 0;
    int refused = 0;
    for (int i = 0; i < kSaves && std::chrono::steady_clock::now() < end; ++i) {
        const std::string bytes = "saved " + std::to_string(i);
        try {
            rtl::WriteFileAtomically(name, Bytes(bytes));
        } catch (const rtl::EFOpenError &error) {
            ASSERT_EQ(std::string(error.what()), "Cannot create file \"" + name + "\"");
            ++refused;
            continue;
        }
        ++saved;
        // Root's file in a sticky folder: the other user can no longer take it away.
        const struct stat info = Lstat(target);
        ASSERT_TRUE(S_ISREG(info.st_mode)) << "save " << i << ": mode " << std::oct << info.st_mode;
        ASSERT_EQ(info.st_uid, 0u) << "save " << i;
        ASSERT_EQ(info.st_gid, 0u) << "save " << i;
        ASSERT_EQ(info.st_mode & 07777, 0644u) << "save " << i;
        ASSERT_EQ(ReadNoFollow(target), bytes) << "save " << i;
        ASSERT_EQ(::unlink(target.c_str()), 0);
    }
    const int status = flipper.Stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    RecordProperty("saved", saved);
    RecordProperty("refused", refused);

    EXPECT_EQ(ReadAll(victim), "root's own file");
    EXPECT_EQ(ReadAll(theirs), "their own file");
    const struct stat theirsAfter = Lstat(theirs);
    EXPECT_EQ(theirsAfter.st_ino, theirsBefore.st_ino);
    EXPECT_EQ(theirsAfter.st_uid, kOrdinaryUser);
    EXPECT_EQ(Names(shared), std::vector<std::string>{"theirs.vlf"});  // no temporary file left
}

// Root saves r.vlf over a file (mode 0660), and l.vlf through a link to a 0600 file of root's
// elsewhere, that root, another user or the folder's owner put there; the other user is a
// member of the folder's group. In a sticky folder that its group or everyone may write, the
// other user's entries may have been planted for the save. Their file gives the saved file
// neither its owner nor its permissions, as the kernel's protected_regular (level 2) would
// refuse root an open of it for creating; their link is not followed, so the file it names
// keeps its bytes. Elsewhere, and for the folder owner's entries, an existing file keeps both
// and a link leads the save to its file, as root's edit of a user's file should.
TEST_F(SaveRace, APlantedFileOrLinkInAStickySharedFolderGetsNothingOfTheSave) {
    if (::geteuid() != 0) GTEST_SKIP() << "files of another user need root";
    const MaskFor mask(022);
    constexpr uid_t kFolderOwner = 3000;
    struct Owner {
        const char *name;
        uid_t user;
        gid_t group;
    };
    const Owner owners[] = {{"root", 0, 0},
                            {"other", kOrdinaryUser, kOrdinaryGroup},
                            {"folder_owner", kFolderOwner, kFolderOwner}};
    struct Case {
        mode_t folderMode;
        bool trusted[3];  // by owner, as listed above: the file keeps its owner and permissions
                          // (else it is root's own with those of a new file), the link is
                          // followed (else the save is refused)
    };
    const Case cases[] = {
        {01777, {true, false, true}},  // open to all, as /tmp
        {01770, {true, false, true}},  // writable by the group only
        {01730, {true, false, true}},  // the group may write but not list
        {01703, {true, false, true}},  // the others may write, the group not
        {00770, {true, true, true}},   // not sticky: no name is safe there anyway
        {00777, {true, true, true}},  {01755, {true, true, true}},  // sticky, but only its owner writes
        {00755, {true, true, true}},
    };
    for (const Case &c : cases) {
        for (std::size_t o = 0; o < std::size(owners); ++o) {
            const Owner &owner = owners[o];
            const fs::path folder = dir_ / (std::to_string(c.folderMode) + "_" + owner.name);
            SCOPED_TRACE(folder.filename().string());
            fs::create_directories(folder);
            ASSERT_EQ(::chown(folder.c_str(), kFolderOwner, kOrdinaryGroup), 0);
            ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
            const fs::path file = folder / "r.vlf";
            WriteText(file, "planted");
            ASSERT_EQ(::chown(file.c_str(), owner.user, owner.group), 0);
            ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
            const fs::path victim = dir_ / (folder.filename().string() + "_victim.txt");
            WriteText(victim, "root's own file");
            ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
            const fs::path link = folder / "l.vlf";
            fs::create_symlink(victim, link);
            ASSERT_EQ(::lchown(link.c_str(), owner.user, owner.group), 0);

            rtl::WriteFileAtomically(file.string(), Bytes("the saved report"));
            std::string linkAnswer = "saved";
            try {
                rtl::WriteFileAtomically(link.string(), Bytes("the saved report"));
            } catch (const rtl::EFOpenError &error) {
                linkAnswer = error.what();
            }

            const bool trusted = c.trusted[o];
            const struct stat info = Lstat(file);
            EXPECT_EQ(ReadAll(file), "the saved report");
            EXPECT_EQ(info.st_uid, trusted ? owner.user : 0);
            EXPECT_EQ(info.st_gid, trusted ? owner.group : 0);
            EXPECT_EQ(info.st_mode & 07777, trusted ? 0660u : 0644u);
            // The refusal of a link the save itself will not follow has no cause of the system's.
            EXPECT_EQ(linkAnswer, trusted ? "saved" : "Cannot create file \"" + link.string() + "\"");
            EXPECT_EQ(ReadAll(victim), trusted ? "the saved report" : "root's own file");
            EXPECT_EQ(Lstat(victim).st_mode & 07777, 0600u);
            EXPECT_EQ(Lstat(link).st_uid, owner.user);
            EXPECT_EQ(fs::read_symlink(link), victim);
            EXPECT_EQ(Names(folder), (std::vector<std::string>{"l.vlf", "r.vlf"}));
        }
    }
}

// The kernel follows 40 links in a row and no more; a save follows as many. A longer chain and
// a loop are refused, and neither the links nor the file at the end change.
TEST_F(SaveRace, AChainOfLinksIsFollowedAsFarAsTheKernelFollowsIt) {
    struct Case {
        const char *name;
        int links;
        bool loop;  // the last link leads back to the first
        bool saved;
    };
    const Case cases[] = {
        {"forty", 40, false, true},
        {"forty_one", 41, false, false},
        {"loop", 2, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        fs::create_directories(folder);
        WriteText(folder / "letter.vlf", "old");
        std::vector<std::string> expected{"letter.vlf"};
        for (int i = 1; i <= c.links; ++i) {
            const std::string next = i < c.links ? "link" + std::to_string(i + 1)
                                     : c.loop    ? "link1"
                                                 : "letter.vlf";
            fs::create_symlink(next, folder / ("link" + std::to_string(i)));
            expected.push_back("link" + std::to_string(i));
        }
        std::sort(expected.begin(), expected.end());
        const fs::path first = folder / "link1";
        const int opened = ::open(first.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_EQ(opened >= 0, c.saved) << "the kernel's own limit";
        if (opened >= 0) ::close(opened);

        if (c.saved) {
            rtl::WriteFileAtomically(first.string(), Bytes("new"));
        } else {
            try {
                rtl::WriteFileAtomically(first.string(), Bytes("new"));
                ADD_FAILURE() << "the chain was saved through";
            } catch (const rtl::EFOpenError &error) {
                // The kernel's own answer for such a path.
                EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + first.string() +
                                                         "\": " + std::generic_category().message(ELOOP));
            }
        }
        EXPECT_EQ(ReadAll(folder / "letter.vlf"), c.saved ? "new" : "old");
        for (int i = 1; i <= c.links; ++i) {
            const fs::path link = folder / ("link" + std::to_string(i));
            ASSERT_TRUE(fs::is_symlink(link)) << link;
        }
        EXPECT_EQ(fs::read_symlink(folder / ("link" + std::to_string(c.links))),
                  c.loop ? "link1" : "letter.vlf");
        EXPECT_EQ(Names(folder), expected);
    }
}

// Two saves of one file at the same time: the name changes under each of them (the other
// save's file takes it), which is no reason to refuse. Each looks again and saves; the file
// keeps its permissions and is always one save's whole.
TEST_F(SaveRace, SavesOfOneFileAtTheSameTimeAllSucceed) {
    const fs::path target = dir_ / "report.vlf";
    WriteText(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    constexpr int kSaves = 50;
    const std::string a(10000, 'a');
    const std::string b(20000, 'b');
    std::vector<pid_t> savers;
    for (const std::string *bytes : {&a, &b}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failures = 0;
            for (int i = 0; i < kSaves; ++i) {
                try {
                    rtl::WriteFileAtomically(target.string(), Bytes(*bytes));
                } catch (...) {
                    ++failures;
                }
            }
            ::_exit(failures);
        }
        savers.push_back(child);
    }
    for (const pid_t saver : savers) {
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed saves: " << WEXITSTATUS(status);
    }
    const std::string now = ReadAll(target);
    EXPECT_TRUE(now == a || now == b) << now.size();
    EXPECT_EQ(Lstat(target).st_mode & 07777, 0600u);
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"report.vlf"});
}
