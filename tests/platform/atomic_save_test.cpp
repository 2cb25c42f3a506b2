#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/exceptions.h"
#include "platform/stream.h"
#include "platform/stream_to_file.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/child_process.h"

// Saving a file through WriteFileAtomically: the bytes reach only the file they are meant
// for, with the permissions the old file had, and a failed save leaves the old file and no
// temporary file behind.
namespace {

namespace fs = std::filesystem;

using save_test::Bytes;
using save_test::Names;
using save_test::ReadAll;
using save_test::WriteText;

mode_t Mode(const fs::path &path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

class AtomicSave : public save_test::FolderTest {
protected:
    AtomicSave() : FolderTest("vl_save_") {}
};

}  // namespace

TEST_F(AtomicSave, LinksPlantedAtLikelyTemporaryNamesAreLeftAlone) {
    const fs::path victim = dir_ / "victim.txt";
    WriteText(victim, "not yours");
    const fs::path target = dir_ / "report.vlf";
    WriteText(target, "old");
    const std::vector<std::string> planted = {"report.vlf.tmp~", "report.vlf.tmp", "report.vlf~",
                                              ".report.vlf.tmp", "report.tmp",     ".report.vlf.swp"};
    for (const std::string &name : planted) fs::create_symlink(victim, dir_ / name);

    rtl::WriteFileAtomically(target.string(), Bytes("new"));

    EXPECT_EQ(ReadAll(victim), "not yours");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_TRUE(fs::is_regular_file(target));
    EXPECT_EQ(ReadAll(target), "new");
    for (const std::string &name : planted) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::is_symlink(dir_ / name));
        EXPECT_EQ(fs::read_symlink(dir_ / name), victim);
    }
    EXPECT_EQ(Names(dir_).size(), planted.size() + 2);  // nothing left over
}

TEST_F(AtomicSave, TheOldFilesPermissionsAreKept) {
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0644), mode_t(0755)}) {
        SCOPED_TRACE(mode);
        const fs::path target = dir_ / ("kept" + std::to_string(mode) + ".vlf");
        WriteText(target, "password inside");
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        rtl::WriteFileAtomically(target.string(), Bytes("saved again"));
        EXPECT_EQ(Mode(target), mode);
        EXPECT_EQ(ReadAll(target), "saved again");
    }
    // A new file gets what the process's mask allows, as any file it creates.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const fs::path fresh = dir_ / "fresh.vlf";
    rtl::WriteFileAtomically(fresh.string(), Bytes("x"));
    EXPECT_EQ(Mode(fresh), 0666 & ~mask);
}

TEST_F(AtomicSave, ASaveThroughASymbolicLinkReplacesItsFileAndKeepsTheLink) {
    fs::create_directories(dir_ / "real");
    const fs::path file = dir_ / "real" / "letter.vlf";
    WriteText(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    const fs::path link = dir_ / "letter.vlf";
    fs::create_symlink(fs::path("real") / "letter.vlf", link);  // relative, as users make them

    rtl::WriteFileAtomically(link.string(), Bytes("new"));

    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), fs::path("real") / "letter.vlf");
    EXPECT_EQ(ReadAll(file), "new");
    EXPECT_EQ(Mode(file), 0600);
    EXPECT_EQ(Names(dir_ / "real"), std::vector<std::string>{"letter.vlf"});
}

namespace {

// The ways a save's writing meets a full disk, with room for 4096 more bytes: a write larger
// than the stream's buffer fails at once, small writes the buffer holds fail when the save
// writes them out at its end, and a seek back fails as it writes them out first.
struct FullDiskWrite {
    const char *name;
    std::function<void(rtl::TStream &)> write;
};

const FullDiskWrite kFullDiskWrites[] = {
    {"one large write",
     [](rtl::TStream &file) {
         const std::vector<uint8_t> bytes(100000, 'x');
         file.WriteBuffer(bytes.data(), bytes.size());
     }},
    {"small writes",
     [](rtl::TStream &file) {
         const std::vector<uint8_t> line(100, 'x');
         for (int i = 0; i < 50; ++i) file.WriteBuffer(line.data(), line.size());
     }},
    {"small writes and a seek back",
     [](rtl::TStream &file) {
         const std::vector<uint8_t> line(100, 'x');
         for (int i = 0; i < 50; ++i) file.WriteBuffer(line.data(), line.size());
         file.SetPosition(0);
         file.WriteBuffer("HEAD", 4);
     }},
};

// What a save that is to fail tells and leaves: the error's text, then the target's bytes and
// the folder's names, a line each.
std::string FailedSave(const fs::path &target, const std::function<void(rtl::TStream &)> &write) {
    std::string answer;
    try {
        rtl::WriteFileAtomically(target.string(), write);
        answer = "saved";
    } catch (const rtl::Exception &error) {
        answer = error.what();
    } catch (const std::exception &error) {
        answer = std::string("another error: ") + error.what();
    }
    answer += "\n" + ReadAll(target);
    for (const std::string &name : Names(target.parent_path())) answer += "\n" + name;
    return answer;
}

std::string CannotWrite(const fs::path &target, int error) {
    return "Cannot write file \"" + target.string() + "\": " + std::generic_category().message(error);
}

std::string CannotCreate(const fs::path &target, int error) {
    return "Cannot create file \"" + target.string() + "\": " + std::generic_category().message(error);
}

// A child's exit status that tells the test to skip: the child could not mount a file system.
constexpr int kCannotMount = 77;

// Gives the calling process (a forked child) a small file system of its own at `disk`, seen by
// no other process, so nothing is left mounted whatever happens; ends it with kCannotMount
// where the process may not mount.
void MountOwnDisk(const fs::path &disk, const char *options) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", disk.c_str(), "tmpfs", 0, options) != 0)
        ::_exit(kCannotMount);
}

}  // namespace

// A save past the process's file-size limit (ulimit -f). The program ignores SIGXFSZ as it
// starts, so the write fails part way ("File too large") instead of killing the program with
// the temporary file half written. The error names the file and the cause; the old file stays
// whole, and no temporary file is left, of a new target either. In a child, which starts with
// the signal's default as a program does, so that the limit stays there.
TEST_F(AtomicSave, AWritePastTheFileSizeLimitKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const fs::path target = dir_ / "full.vlf";
    const fs::path fresh = dir_ / "fresh.vlf";
    WriteText(target, "old contents");
    const vl_test::ChildAnswer child = vl_test::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        rtl::IgnoreFileSizeLimitSignal();
        rlimit small{};
        if (::getrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(5);
        small.rlim_cur = 4096;
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(6);
        std::string text;
        for (const FullDiskWrite &how : kFullDiskWrites) text += FailedSave(target, how.write) + '\0';
        return text + FailedSave(fresh, kFullDiskWrites[0].write) + '\0';
    });
    ASSERT_FALSE(WIFSIGNALED(child.status)) << "killed by signal " << WTERMSIG(child.status);
    ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;

    const std::vector<std::string> answers = save_test::Split(child.text, '\0');
    ASSERT_EQ(answers.size(), std::size(kFullDiskWrites) + 1);
    for (std::size_t i = 0; i < std::size(kFullDiskWrites); ++i) {
        EXPECT_EQ(answers[i], CannotWrite(target, EFBIG) + "\nold contents\nfull.vlf")
            << kFullDiskWrites[i].name;
    }
    EXPECT_EQ(answers.back(), CannotWrite(fresh, EFBIG) + "\n\nfull.vlf");
}

// A disk that is full indeed ("No space left on device"), mounted for a child process alone.
TEST_F(AtomicSave, AFullDiskNamesTheFileAndTheCause) {
    const fs::path disk = dir_ / "disk";
    fs::create_directories(disk);
    const fs::path target = disk / "full.vlf";
    const vl_test::ChildAnswer child = vl_test::RunInChild([&] {
        MountOwnDisk(disk, "size=64k");
        // Of the 16 pages, the old file takes one and a filler all but one of the rest.
        WriteText(target, "old contents");
        WriteText(disk / "filler", std::string(14 * 4096, 'f'));
        std::string text;
        for (const FullDiskWrite &how : kFullDiskWrites) text += FailedSave(target, how.write) + '\0';
        return text;
    });
    ASSERT_TRUE(WIFEXITED(child.status)) << child.status;
    if (WEXITSTATUS(child.status) == kCannotMount)
        GTEST_SKIP() << "mounting a file system of its own needs CAP_SYS_ADMIN";
    ASSERT_EQ(WEXITSTATUS(child.status), 0);

    const std::vector<std::string> answers = save_test::Split(child.text, '\0');
    ASSERT_EQ(answers.size(), std::size(kFullDiskWrites));
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i], CannotWrite(target, ENOSPC) + "\nold contents\nfiller\nfull.vlf")
            << kFullDiskWrites[i].name;
    }
}

// A read-only mount takes neither a new file nor a new version of an old one, even from root:
// the save names the cause before it writes, and the old file stays. Mounted for a child alone.
TEST_F(AtomicSave, AReadOnlyMountNamesTheCause) {
    const fs::path disk = dir_ / "disk";
    fs::create_directories(disk);
    const fs::path old = disk / "old.vlf";
    const fs::path fresh = disk / "new.vlf";
    const vl_test::ChildAnswer child = vl_test::RunInChild([&] {
        MountOwnDisk(disk, "size=64k");
        WriteText(old, "old contents");
        if (::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) ::_exit(5);
        const auto write = [](rtl::TStream &file) { file.WriteBuffer("new", 3); };
        return FailedSave(fresh, write) + '\0' + FailedSave(old, write) + '\0';
    });
    ASSERT_TRUE(WIFEXITED(child.status)) << child.status;
    if (WEXITSTATUS(child.status) == kCannotMount)
        GTEST_SKIP() << "mounting a file system of its own needs CAP_SYS_ADMIN";
    ASSERT_EQ(WEXITSTATUS(child.status), 0) << "the file system could not be made read-only";

    EXPECT_EQ(save_test::Split(child.text, '\0'),
              (std::vector<std::string>{CannotCreate(fresh, EROFS) + "\n\nold.vlf",
                                        CannotCreate(old, EROFS) + "\nold contents\nold.vlf"}));
}

// The stream of a save reads back what was written, wherever it was written: after a seek
// back, straight after a write, and past what the stream's buffer holds.
TEST_F(AtomicSave, TheStreamOfASaveReadsBackWhatItWrote) {
    const fs::path target = dir_ / "patched.bin";
    WriteText(target, "old");
    const std::string body(100000, 'b');  // more than the stream's buffer
    std::string afterWrite;
    std::string header;
    std::string tail;
    int64_t size = 0;
    rtl::WriteFileAtomically(target.string(), [&](rtl::TStream &file) {
        file.WriteBuffer("0000", 4);
        file.WriteBuffer(body.data(), body.size());
        file.WriteBuffer("end", 3);
        file.Seek(-3, rtl::SeekOrigin::Current);
        afterWrite.resize(3);
        afterWrite.resize(file.Read(afterWrite.data(), afterWrite.size()));
        file.WriteBuffer("END", 3);  // straight after a read, at the end
        file.SetPosition(0);
        header.resize(4);
        file.ReadBuffer(header.data(), header.size());
        file.SetPosition(0);
        file.WriteBuffer("1234", 4);
        file.Seek(-9, rtl::SeekOrigin::End);
        tail.resize(10);
        tail.resize(file.Read(tail.data(), tail.size()));
        size = file.Size();
    });
    EXPECT_EQ(afterWrite, "end");
    EXPECT_EQ(header, "0000");
    EXPECT_EQ(tail, "bbbendEND");  // the read stops at the end
    EXPECT_EQ(size, static_cast<int64_t>(4 + body.size() + 6));
    EXPECT_EQ(ReadAll(target), "1234" + body + "endEND");
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"patched.bin"});
}

TEST_F(AtomicSave, ATargetThatCannotBeReplacedLeavesNoTemporaryFile) {
    fs::create_directories(dir_ / "taken.vlf" / "inside");
    EXPECT_THROW(rtl::WriteFileAtomically((dir_ / "taken.vlf").string(), Bytes("x")), rtl::EFOpenError);
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"taken.vlf"});
    EXPECT_THROW(rtl::WriteFileAtomically((dir_ / "no" / "folder.vlf").string(), Bytes("x")),
                 rtl::EFOpenError);
}

// Files named like a save's temporary files: only those of this target that no process holds
// are taken away by its next save.
TEST_F(AtomicSave, TheNextSaveRemovesOnlyAbandonedTemporaryFilesOfItsTarget) {
    const fs::path target = dir_ / "report.vlp";
    WriteText(target, "old");
    const std::vector<std::string> abandoned = {".report.vlp.a1B2c3", ".report.vlp.XXXXXX"};
    const std::vector<std::string> others = {".report.vlp.abc",   ".report.vlp.abcdefg", "report.vlp.a1B2c3",
                                             ".other.vlp.a1B2c3", ".report.vlp.a1B2-3",  ".report.vlp.held00",
                                             ".report.vlp.link00"};
    for (const std::string &name : abandoned) WriteText(dir_ / name, "left by a killed save");
    for (const std::string &name : others) WriteText(dir_ / name, "not a leftover");
    fs::remove(dir_ / ".report.vlp.link00");
    fs::create_symlink(target, dir_ / ".report.vlp.link00");
    // A save still running holds its temporary file locked.
    const int held = ::open((dir_ / ".report.vlp.held00").c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    rtl::WriteFileAtomically(target.string(), Bytes("new"));
    ::close(held);

    EXPECT_EQ(ReadAll(target), "new");
    std::vector<std::string> expected = others;
    expected.push_back("report.vlp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir_), expected);
    EXPECT_EQ(ReadAll(dir_ / ".report.vlp.held00"), "not a leftover");
}

// Saves killed at random points of their writing: the file is always whole, old or new, and
// the next save leaves no temporary file behind. The last save is killed for certain while it
// writes, once it has told the test through a pipe that it has begun.
TEST_F(AtomicSave, KilledSavesLeaveTheFileWholeAndTheNextSaveSweepsUp) {
    const fs::path target = dir_ / "report.vlp";
    const std::string old(4096, 'o');
    WriteText(target, old);
    constexpr std::size_t kChunk = 1 << 16;
    constexpr int kChunks = 256;  // 16 MB a save
    constexpr int kRuns = 6;
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    for (int run = 0; run < kRuns; ++run) {
        int begun[2];
        ASSERT_EQ(::pipe(begun), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(begun[0]);
            try {
                rtl::WriteFileAtomically(target.string(), [&](rtl::TStream &file) {
                    const std::vector<uint8_t> chunk(kChunk, 'n');
                    for (int i = 0; i < kChunks; ++i) {
                        file.WriteBuffer(chunk.data(), chunk.size());
                        if (i == 0 && ::write(begun[1], "w", 1) != 1) ::_exit(3);
                    }
                });
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(begun[1]);
        if (run == kRuns - 1) {
            char c = 0;
            ASSERT_EQ(::read(begun[0], &c, 1), 1);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        }
        ::kill(child, SIGKILL);
        ::close(begun[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (!WIFSIGNALED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        const std::string now = ReadAll(target);
        EXPECT_TRUE(now == old || now == std::string(kChunk * kChunks, 'n'))
            << "run " << run << ": " << now.size();
    }
    EXPECT_GT(Names(dir_).size(), 1u);  // the last killed save's temporary file

    rtl::WriteFileAtomically(target.string(), Bytes("last"));
    EXPECT_EQ(ReadAll(target), "last");
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"report.vlp"});
}
