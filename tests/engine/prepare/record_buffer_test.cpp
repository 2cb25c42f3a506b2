#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/prepare/record_buffer.h"
#include "platform/exceptions.h"

using namespace vl;

// An object record is built apart and appended to its page in one piece. A record that patches
// a field it wrote earlier (a picture's end position) sees the positions the bytes get in the
// page; it cannot reach back into the records before it.
namespace vl_test {
namespace {

std::vector<uint8_t> Bytes(const rtl::TMemoryStream &stream) {
    return stream.Bytes();
}

TEST(RecordBuffer, PositionsAreThoseOfThePageAndTheRecordArrivesWhole) {
    rtl::TMemoryStream page;
    const uint8_t earlier[] = {1, 2, 3, 4, 5};
    page.WriteBuffer(earlier, sizeof earlier);
    TvlRecordBuffer record;
    record.Begin([&page] { return &page; });
    EXPECT_EQ(record.Position(), 5);
    const uint8_t fields[] = {10, 0, 30};
    record.WriteBuffer(fields, sizeof fields);
    EXPECT_EQ(page.Size(), 5) << "nothing reaches the page before the record is whole";
    EXPECT_EQ(record.Position(), 8);
    EXPECT_EQ(record.Size(), 8);
    const int64_t end = record.Position();
    record.SetPosition(6);
    const uint8_t patch = static_cast<uint8_t>(end);
    record.WriteBuffer(&patch, 1);
    record.SetPosition(end);
    EXPECT_THROW(record.SetPosition(4), rtl::EWriteError);
    record.Commit();
    EXPECT_EQ(Bytes(page), (std::vector<uint8_t>{1, 2, 3, 4, 5, 10, 8, 30}));

    // The buffer starts the next record empty, after what the page holds now.
    record.Begin([&page] { return &page; });
    record.WriteBuffer(fields, 1);
    record.Commit();
    EXPECT_EQ(page.Size(), 9);
}

TEST(RecordBuffer, ARecordWithoutItsPageIsDropped) {
    TvlRecordBuffer record;
    record.Begin([] { return static_cast<rtl::TStream *>(nullptr); });
    const uint8_t byte = 7;
    record.WriteBuffer(&byte, 1);
    EXPECT_EQ(record.Position(), 1);
    EXPECT_NO_THROW(record.Commit());
    EXPECT_EQ(record.Size(), 0);
}

}  // namespace
}  // namespace vl_test
