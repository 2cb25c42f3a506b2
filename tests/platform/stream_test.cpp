#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/exceptions.h"
#include "platform/stream.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/fifo_guard.h"

using namespace rtl;

namespace {

std::string ReadText(TStream &s, std::size_t count) {
    std::string text(count, '\0');
    s.ReadBuffer(text.data(), count);
    return text;
}

// A folder of the process's and the test's own: CTest runs this executable once per locale, at
// the same time and with the same seed.
class FileStreamTest : public save_test::FolderTest {
protected:
    FileStreamTest() : FolderTest("vl_stream_") {}
    std::string Path(const std::string &name) const { return (dir_ / name).string(); }
};

}  // namespace

TEST(MemoryStream, WritesReadsAndRaisesOnShortRead) {
    TMemoryStream s;
    const char text[] = "abcdef";
    s.WriteBuffer(text, 6);
    EXPECT_EQ(s.Size(), 6);
    EXPECT_EQ(s.Position(), 6);
    s.SetPosition(2);
    EXPECT_EQ(ReadText(s, 3), "cde");
    // A short read raises and a plain Read reports what it got.
    char buf[4] = {};
    EXPECT_THROW(s.ReadBuffer(buf, 2), EReadError);
    s.SetPosition(5);
    EXPECT_EQ(s.Read(buf, 4), 1u);
    EXPECT_EQ(s.Read(buf, 4), 0u);
    EXPECT_TRUE(s.IsMemoryStream());
}

TEST(MemoryStream, SeekPastTheEndThenWriteFillsTheGapWithZeros) {
    TMemoryStream s;
    s.WriteBuffer("ab", 2);
    EXPECT_EQ(s.Seek(2, SeekOrigin::Current), 4);
    EXPECT_EQ(s.Size(), 2);
    s.WriteBuffer("z", 1);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{'a', 'b', 0, 0, 'z'}));
    EXPECT_EQ(s.Seek(-10, SeekOrigin::End), 0);  // never before the start
    EXPECT_EQ(s.Seek(-1, SeekOrigin::End), 4);
    s.SetSize(1);
    EXPECT_EQ(s.Position(), 1);
    EXPECT_EQ(s.Remaining(), 0);
}

TEST(MemoryStream, CopyFromTakesCountBytesOrTheWholeSource) {
    TMemoryStream source(std::vector<uint8_t>{'1', '2', '3', '4'});
    source.SetPosition(1);
    TMemoryStream target;
    EXPECT_EQ(target.CopyFrom(source, 2), 2);
    EXPECT_EQ(target.Bytes(), (std::vector<uint8_t>{'2', '3'}));
    EXPECT_EQ(target.CopyFrom(source, 0), 4);  // 0 copies all of it from its start
    EXPECT_EQ(target.Size(), 6);
    source.SetPosition(3);
    EXPECT_THROW(target.CopyFrom(source, 2), EReadError);
}

TEST_F(FileStreamTest, PositionSizeSeekAndAlternatingReadsAndWrites) {
    const std::string name = Path("data.bin");
    {
        TFileStream s(name, FileMode::Create);
        EXPECT_FALSE(s.IsMemoryStream());
        s.WriteBuffer("hello world", 11);
        EXPECT_EQ(s.Size(), 11);
        EXPECT_EQ(s.Position(), 11);
        s.SetPosition(6);
        EXPECT_EQ(ReadText(s, 5), "world");
        // A write right after a read lands at the read position, and a read right after
        // a write sees the written bytes.
        s.SetPosition(0);
        EXPECT_EQ(ReadText(s, 1), "h");
        s.WriteBuffer("E", 1);
        s.SetPosition(1);
        s.WriteBuffer("a", 1);
        EXPECT_EQ(ReadText(s, 3), "llo");
        EXPECT_EQ(s.Seek(-5, SeekOrigin::End), 6);
        EXPECT_EQ(s.Seek(-100, SeekOrigin::Begin), 0);
        char buf[20];
        s.SetPosition(9);
        EXPECT_THROW(s.ReadBuffer(buf, 3), EReadError);
    }
    TFileStream again(name, FileMode::OpenRead);
    EXPECT_EQ(ReadText(again, 11), "hallo world");
    EXPECT_TRUE(FileExists(name));
}

TEST_F(FileStreamTest, OpenAndCreateErrorsNameTheFile) {
    const std::string missing = Path("missing.bin");
    try {
        TFileStream s(missing, FileMode::OpenRead);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError &e) {
        EXPECT_EQ(e.Message(), "Cannot open file \"" + missing + "\"");
    }
    const std::string unreachable = Path("no/such/folder/x.bin");
    try {
        TFileStream s(unreachable, FileMode::Create);
        FAIL() << "created a file in a missing folder";
    } catch (const EFOpenError &e) {
        EXPECT_EQ(e.Message(),
                  "Cannot create file \"" + unreachable + "\": " + std::generic_category().message(ENOENT));
    }
    EXPECT_FALSE(FileExists(missing));
    EXPECT_FALSE(FileExists(Path("")));  // a folder is no file
}

// Only a regular file is opened: a FIFO would wait for a writer, a device may never end, a
// folder claims a size no file has. Each is refused at once with the open error.
TEST_F(FileStreamTest, AnythingButARegularFileIsRefusedWithoutWaiting) {
    const std::string fifo = Path("pipe.vlp");
    ASSERT_TRUE(vl_test::MakeFifo(fifo));
    for (const std::string &name : {fifo, Path(""), std::string("/dev/zero")}) {
        for (FileMode mode : {FileMode::OpenRead, FileMode::OpenReadWrite}) {
            SCOPED_TRACE(name + (mode == FileMode::OpenRead ? " read" : " read-write"));
            vl_test::FifoHangGuard guard(fifo);
            try {
                TFileStream s(name, mode);
                ADD_FAILURE() << "opened";
            } catch (const EFOpenError &e) {
                EXPECT_EQ(e.Message(), "Cannot open file \"" + name + "\"");
            }
            EXPECT_FALSE(guard.Released()) << "the open waited for a writer";
        }
    }
    // A FIFO or a folder given to a memory stream's load: the same error, nothing read.
    vl_test::FifoHangGuard guard(fifo);
    TMemoryStream bytes(std::vector<uint8_t>{7});
    EXPECT_THROW(bytes.LoadFromFile(fifo), EFOpenError);
    EXPECT_THROW(bytes.LoadFromFile(Path("")), EFOpenError);
    EXPECT_EQ(bytes.Bytes(), std::vector<uint8_t>{7});
    EXPECT_FALSE(guard.Released());
}

TEST_F(FileStreamTest, AtomicWriteReplacesTheFileAndWindowsSeparatorsWork) {
    const std::string name = Path("saved.bin");
    TMemoryStream first(std::vector<uint8_t>{1, 2, 3});
    first.SaveToFile(name);
    WriteFileAtomically(name, {9});
    TMemoryStream back;
    back.LoadFromFile(dir_.string() + "\\saved.bin");
    EXPECT_EQ(back.Bytes(), (std::vector<uint8_t>{9}));
    EXPECT_EQ(NativePath("Vlf\\1.vlf"), "Vlf/1.vlf");
    EXPECT_FALSE(std::filesystem::exists(name + ".tmp~"));
}
