#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "platform/stream.h"

using namespace rtl;

TEST(MemoryStream, WritesReadsAndRaisesOnShortRead) {
    TMemoryStream s;
    const char text[] = "abcdef";
    s.WriteBuffer(text, 6);
    EXPECT_EQ(s.Size(), 6);
    EXPECT_EQ(s.Position(), 6);
    s.SetPosition(2);
    char buf[4] = {};
    s.ReadBuffer(buf, 3);
    EXPECT_EQ(std::string(buf, 3), "cde");
    EXPECT_THROW(s.ReadBuffer(buf, 2), EReadError);
    EXPECT_TRUE(s.IsMemoryStream());
}
