#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"

using namespace rtl;

namespace {

// Every test leaves the process in the default code page.
class CodePageTest : public ::testing::Test {
protected:
    void TearDown() override { SetEngineCodePage(CodePage::Utf8); }
};

// "中文" in both code pages; 0x81 0x61 is a CP936 character whose second byte is 'a'.
const std::string kChineseUtf8 = "\xE4\xB8\xAD\xE6\x96\x87";
const std::string kChineseCp936 = "\xD6\xD0\xCE\xC4";

}  // namespace

TEST_F(CodePageTest, ConvertsBetweenCp936AndUtf8) {
    EXPECT_EQ(Utf8ToCp936Text(kChineseUtf8), kChineseCp936);
    EXPECT_EQ(Cp936ToUtf8Text(kChineseCp936), kChineseUtf8);
    EXPECT_EQ(Cp936ToUtf8Text("x\x81\x61y"), "x\xE4\xB9\xA4y");
    EXPECT_EQ(Cp936ToUtf8Text("plain ASCII"), "plain ASCII");
    const std::string mixed = "Name: " + kChineseUtf8 + " (1)";
    EXPECT_EQ(Cp936ToUtf8Text(Utf8ToCp936Text(mixed)), mixed);
}

TEST_F(CodePageTest, ReplacesInvalidAndUnmappableSequencesWithQuestionMarks) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const Case fromCp936[] = {
        {"A\xFF"
         "B",
         "A?B"},          // 0xFF is no character
        {"A\xD6", "A?"},  // lead byte cut off by the end
        {"\xD6\xD0\xFF\xCE\xC4", "\xE4\xB8\xAD?\xE6\x96\x87"},
    };
    for (const Case &c : fromCp936) EXPECT_EQ(Cp936ToUtf8Text(c.input), c.expected) << c.input;
    const Case fromUtf8[] = {
        {"a\xF0\x9F\x98\x80"
         "b",
         "a?b"},          // an emoji has no CP936 form: one '?' for all four bytes
        {"a\xC3", "a?"},  // sequence cut off by the end
        {"a\x80"
         "b",
         "a?b"},  // lone continuation byte
        {"\xE4\xB8\xAD\xFF\xE6\x96\x87", "\xD6\xD0?\xCE\xC4"},
    };
    for (const Case &c : fromUtf8) EXPECT_EQ(Utf8ToCp936Text(c.input), c.expected) << c.input;
}

TEST_F(CodePageTest, EngineCodePageSelectsConversionForQString) {
    EXPECT_EQ(EngineCodePage(), CodePage::Utf8);
    EXPECT_EQ(ToQString(kChineseUtf8), QString::fromUtf8("中文"));
    EXPECT_EQ(FromQString(QString::fromUtf8("中文")), kChineseUtf8);
    EXPECT_EQ(ToUtf8(kChineseUtf8), kChineseUtf8);

    SetEngineCodePage(CodePage::Cp936);
    EXPECT_EQ(EngineCodePage(), CodePage::Cp936);
    EXPECT_EQ(ToQString(kChineseCp936 + "!"), QString::fromUtf8("中文!"));
    EXPECT_EQ(FromQString(QString::fromUtf8("中文!")), kChineseCp936 + "!");
    EXPECT_EQ(ToUtf8(kChineseCp936), kChineseUtf8);
    EXPECT_EQ(FromUtf8(kChineseUtf8), kChineseCp936);
}

TEST_F(CodePageTest, CharLengthInUtf8) {
    struct Case {
        std::string text;
        std::size_t index;
        std::size_t expected;
    };
    const Case cases[] = {
        {"a", 0, 1},
        {"\xC3\xA9", 0, 2},  // é
        {kChineseUtf8, 0, 3},
        {kChineseUtf8, 3, 3},
        {"\xF0\x9F\x98\x80", 0, 4},
        {"\xF0\x9F\x98\x80", 1, 1},  // continuation byte on its own
        {"\xC3"
         "a",
         0, 1},              // lead byte without its continuation
        {"\xE4\xB8", 0, 2},  // cut off by the end: never past it
        {"\xFF", 0, 1},
        {"\xC0\x80", 0, 1},          // overlong lead byte
        {"\xE0\x80\x80", 0, 1},      // overlong three-byte form
        {"\xED\xA0\x80", 0, 1},      // UTF-16 surrogate
        {"\xF4\x90\x80\x80", 0, 1},  // above U+10FFFF
        {"\xF4\x8F\xBF\xBF", 0, 4},  // U+10FFFF
        {"ab", 2, 0},                // at the end
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CharLength(c.text, c.index), c.expected) << "index " << c.index << " of " << c.text;
    }
}

TEST_F(CodePageTest, CharLengthInCp936) {
    SetEngineCodePage(CodePage::Cp936);
    struct Case {
        std::string text;
        std::size_t index;
        std::size_t expected;
    };
    const Case cases[] = {
        {kChineseCp936, 0, 2},
        {kChineseCp936, 2, 2},
        {"\x81\x61", 0, 2},  // second byte looks like 'a'
        {"\x81\x40", 0, 2},  // lowest trail byte
        {"\x81\x3F", 0, 1},  // below the trail range
        {"\x81\xFF", 0, 1},  // above the trail range
        {"\xD6", 0, 1},      // lead byte at the end
        {"\x80"
         "a",
         0, 1},  // not a lead byte
        {"a\xD6\xD0", 0, 1},
        {"a", 1, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CharLength(c.text, c.index), c.expected) << "index " << c.index;
    }
}

TEST_F(CodePageTest, LeadBytesFollowTheCodePage) {
    struct Case {
        unsigned char byte;
        bool utf8;
        bool cp936;
    };
    const Case cases[] = {
        {'a', false, false}, {0x80, false, false}, {0x81, false, true},  {0xA9, false, true},
        {0xC1, false, true}, {0xC3, true, true},   {0xE4, true, true},   {0xF4, true, true},
        {0xF5, false, true}, {0xFE, false, true},  {0xFF, false, false},
    };
    for (const Case &c : cases) {
        SetEngineCodePage(CodePage::Utf8);
        EXPECT_EQ(IsLeadByte(c.byte), c.utf8) << int(c.byte);
        SetEngineCodePage(CodePage::Cp936);
        EXPECT_EQ(IsLeadByte(c.byte), c.cp936) << int(c.byte);
    }
}
