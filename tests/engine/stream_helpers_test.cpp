/*
 * Checks the engine's binary stream helpers. Integers are written little-endian. Strings are
 * stored as a 16-bit length, their bytes and a closing zero, and old strings simply run to their
 * first zero. Memos are stored as a line count, lines separated by byte 13 and a closing zero, and
 * old memos are text split at carriage returns. Font styles are packed into four bits. Every
 * reader is expected to stop exactly after its field, which the tests check with a marker byte.
 * Short input must raise EReadError, and text too long for its length field must raise EWriteError
 * before anything is written.
 */
#include "engine/stream_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/exceptions.h"
#include "platform/string_list.h"

namespace {

using ByteVector = std::vector<uint8_t>;

// Runs write against an empty memory stream and returns every byte it wrote.
ByteVector Written(const std::function<void(rtl::TStream &)> &write) {
    rtl::TMemoryStream stream;
    write(stream);
    return stream.Bytes();
}

// Copies the text byte by byte, so zeros embedded in a string built with an explicit length are
// kept.
ByteVector BytesOf(const std::string &text) {
    return ByteVector(text.begin(), text.end());
}

rtl::TStringList ListOf(const std::vector<std::string> &lines) {
    rtl::TStringList list;
    for (const std::string &line : lines) list.Add(line);
    return list;
}

std::vector<std::string> LinesOf(const rtl::TStringList &list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
}

TEST(StreamHelpers, IntegersAreLittleEndian) {
    EXPECT_EQ(Written([](rtl::TStream &s) { vl::WriteByte(s, 0xAB); }), (ByteVector{0xAB}));
    // The low byte comes first: 0x1234 is written as 0x34 then 0x12. -2 as a 32-bit
    // two's-complement value is FE FF FF FF.
    EXPECT_EQ(Written([](rtl::TStream &s) { vl::WriteWord(s, 0x1234); }), (ByteVector{0x34, 0x12}));
    EXPECT_EQ(Written([](rtl::TStream &s) { vl::WriteInteger(s, -2); }),
              (ByteVector{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Written([](rtl::TStream &s) { vl::WriteInteger(s, 0x01020304); }), (ByteVector{4, 3, 2, 1}));

    rtl::TMemoryStream stream(ByteVector{0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    EXPECT_EQ(vl::ReadByte(stream), 0xAB);
    EXPECT_EQ(vl::ReadWord(stream), 0x1234);
    EXPECT_EQ(vl::ReadInteger(stream), -2);
    EXPECT_EQ(vl::ReadInteger(stream), 0x7FFFFFFF);
    // A count of zero left shows that each read took exactly its own width.
    EXPECT_EQ(stream.Remaining(), 0);
}

TEST(StreamHelpers, StringIsLengthBytesAndZero) {
    EXPECT_EQ(Written([](rtl::TStream &s) { vl::WriteString(s, "abc"); }),
              (ByteVector{3, 0, 'a', 'b', 'c', 0}));
    // The empty string still takes three bytes: a zero length and the closing zero.
    EXPECT_EQ(Written([](rtl::TStream &s) { vl::WriteString(s, ""); }), (ByteVector{0, 0, 0}));

    for (const std::string &text : {std::string(), std::string("x"), std::string("line\r\nnext"),
                                    std::string("with\0zero", 9), std::string(65535, 'z')}) {
        rtl::TMemoryStream stream;
        vl::WriteString(stream, text);
        vl::WriteByte(stream, 0x5A);
        stream.SetPosition(0);
        EXPECT_EQ(vl::ReadString(stream), text);
        EXPECT_EQ(vl::ReadByte(stream), 0x5A) << "the reader must stop just after the string";
    }
}

TEST(StreamHelpers, OldStringRunsToTheFirstZero) {
    rtl::TMemoryStream stream(BytesOf(std::string("hello\0rest\0", 11)));
    std::string text;
    vl::ReadStringOld(stream, text);
    EXPECT_EQ(text, "hello");
    // Position 6 is the five letters plus the terminating zero, which the reader consumes.
    EXPECT_EQ(stream.Position(), 6);
    vl::ReadStringOld(stream, text);
    EXPECT_EQ(text, "rest");
    EXPECT_EQ(stream.Remaining(), 0);

    // Longer than one read block: the length is not limited.
    std::string longText(10000, 'q');
    rtl::TMemoryStream longStream(BytesOf(longText + '\0' + 'Z'));
    vl::ReadStringOld(longStream, text);
    EXPECT_EQ(text, longText);
    EXPECT_EQ(vl::ReadByte(longStream), 'Z');
}

TEST(StreamHelpers, TruncatedInputRaisesReadError) {
    struct Case {
        const char *what;
        ByteVector bytes;
        std::function<void(rtl::TStream &)> read;
    };
    std::string text;
    // Each input is cut short of its field. For example, {1, 0, 'a'} has the length and the text
    // but lacks the closing zero.
    const std::vector<Case> cases = {
        {"byte", {}, [](rtl::TStream &s) { vl::ReadByte(s); }},
        {"word", {1}, [](rtl::TStream &s) { vl::ReadWord(s); }},
        {"integer", {1, 2, 3}, [](rtl::TStream &s) { vl::ReadInteger(s); }},
        {"string length", {5}, [](rtl::TStream &s) { vl::ReadString(s); }},
        {"string bytes", {5, 0, 'a', 'b'}, [](rtl::TStream &s) { vl::ReadString(s); }},
        {"string end byte", {1, 0, 'a'}, [](rtl::TStream &s) { vl::ReadString(s); }},
        {"old string", {'a', 'b', 'c'}, [&](rtl::TStream &s) { vl::ReadStringOld(s, text); }},
        {"empty old string", {}, [&](rtl::TStream &s) { vl::ReadStringOld(s, text); }},
    };
    for (const Case &c : cases) {
        rtl::TMemoryStream stream(c.bytes);
        EXPECT_THROW(c.read(stream), rtl::EReadError) << c.what;
    }
}

TEST(StreamHelpers, ReadErrorNamesWhatAndWhere) {
    rtl::TMemoryStream stream(ByteVector{7, 0, 'a', 'b'});
    try {
        vl::ReadString(stream);
        FAIL() << "no error";
    } catch (const rtl::EReadError &e) {
        // Offset 2 is the position just after the two-byte length field. The string needs 7 bytes,
        // and only 'a' and 'b' are left.
        EXPECT_STREQ(e.what(), "Stream read error at offset 2: a text needs 7 bytes, only 2 remain");
    }
    // A field read straight from memory and one that finds too few bytes there.
    rtl::TMemoryStream fields(ByteVector{1, 2, 3, 4, 5, 6});
    // The first read takes bytes 1 to 4, so the second one starts at offset 4 with only 2 bytes
    // left.
    EXPECT_EQ(vl::ReadInteger(fields), 0x04030201);
    try {
        vl::ReadInteger(fields);
        FAIL() << "no error";
    } catch (const rtl::EReadError &e) {
        EXPECT_STREQ(e.what(), "Stream read error at offset 4: a 32-bit value needs 4 bytes, only 2 remain");
    }
}

TEST(StreamHelpers, TextTooLongForItsLengthFieldIsRefused) {
    rtl::TMemoryStream stream;
    try {
        vl::WriteString(stream, std::string(70000, 'x'));
        FAIL() << "a text of 70000 bytes was written";
    } catch (const rtl::EWriteError &e) {
        EXPECT_STREQ(
            e.what(),
            "Stream write error: a text of 70000 bytes is longer than the 65535 bytes its length field "
            "can hold");
    }
    // The length is checked before any byte goes out, so the stream stays empty.
    EXPECT_EQ(stream.Size(), 0) << "nothing may be written before the error";
}

TEST(StreamHelpers, MemoLayout) {
    EXPECT_EQ(Written([](rtl::TStream &s) {
                  vl::WriteMemo(s, ListOf({"a", "bc"}));
              }),
              (ByteVector{0x02, 0x00, 0x01, 0x00, 'a', 0x0D, 0x02, 0x00, 'b', 'c', 0x00}));
    EXPECT_EQ(Written([](rtl::TStream &s) { vl::WriteMemo(s, ListOf({})); }), (ByteVector{0, 0, 0}));
    // One empty line gives count 1, length 0 and the closing zero.
    EXPECT_EQ(Written([](rtl::TStream &s) { vl::WriteMemo(s, ListOf({""})); }), (ByteVector{1, 0, 0, 0, 0}));
}

TEST(StreamHelpers, MemoRoundTrips) {
    const std::vector<std::vector<std::string>> memos = {
        {}, {""}, {"one"}, {"first", "", "third"}, {"", ""}, {"[Date]", std::string(65535, 'w'), "x\ny"}};
    for (const auto &memo : memos) {
        rtl::TMemoryStream stream;
        vl::WriteMemo(stream, ListOf(memo));
        vl::WriteByte(stream, 0x5A);
        stream.SetPosition(0);
        // The list starts with a stale line, to show that ReadMemo replaces the list's contents
        // instead of appending to them.
        rtl::TStringList read = ListOf({"stale"});
        vl::ReadMemo(stream, read);
        EXPECT_EQ(LinesOf(read), memo);
        EXPECT_EQ(vl::ReadByte(stream), 0x5A) << "the reader must stop just after the memo";
    }
}

TEST(StreamHelpers, MemoLinesAreCountedBySeparators) {
    // The count says 1, but the separator 13 announces a second line.
    rtl::TMemoryStream stream(ByteVector{1, 0, 1, 0, 'a', 13, 1, 0, 'b', 0});
    rtl::TStringList lines;
    vl::ReadMemo(stream, lines);
    EXPECT_EQ(LinesOf(lines), (std::vector<std::string>{"a", "b"}));
}

TEST(StreamHelpers, OldMemoSplitsAtCarriageReturns) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {std::string("a\r\rb\0", 5), {"a", "", "b"}},
        {std::string("a\r\0", 3), {"a"}},
        {std::string("\0", 1), {}},
        {std::string("\r\0", 2), {""}},
        {std::string("a\nb\r\0", 5), {"a\nb"}},
        {std::string("one\rtwo\0", 8), {"one", "two"}},
    };
    for (const Case &c : cases) {
        rtl::TMemoryStream stream(BytesOf(c.bytes + "Z"));
        rtl::TStringList lines = ListOf({"stale"});
        vl::ReadMemoOld(stream, lines);
        EXPECT_EQ(LinesOf(lines), c.lines);
        EXPECT_EQ(vl::ReadByte(stream), 'Z');
    }
}

TEST(StreamHelpers, TruncatedMemoRaisesReadError) {
    const std::vector<ByteVector> memos = {
        {},
        {0, 0},                     // empty memo without its closing byte
        {1, 0, 3, 0, 'a'},          // line shorter than its length
        {1, 0, 1, 0, 'a'},          // no separator after the line
        {2, 0, 1, 0, 'a', 13},      // a second line announced but missing
        {2, 0, 0, 0, 13, 0, 0, 13}  // separators without a closing 0
    };
    for (const ByteVector &bytes : memos) {
        rtl::TMemoryStream stream(bytes);
        rtl::TStringList lines;
        EXPECT_THROW(vl::ReadMemo(stream, lines), rtl::EReadError) << bytes.size();
    }
    // Old memo text with no terminating zero must also raise.
    rtl::TMemoryStream oldMemo(BytesOf("a\rb"));
    rtl::TStringList lines;
    EXPECT_THROW(vl::ReadMemoOld(oldMemo, lines), rtl::EReadError);
}

TEST(StreamHelpers, MemoLineTooLongIsRefused) {
    rtl::TMemoryStream stream;
    try {
        vl::WriteMemo(stream, ListOf({"short", std::string(70000, 'x')}));
        FAIL() << "a line of 70000 bytes was written";
    } catch (const rtl::EWriteError &e) {
        // Lines are numbered from 1 in the message. The short first line is not written either, so
        // every line is checked before any output.
        EXPECT_STREQ(
            e.what(),
            "Stream write error: line 2 of a memo has 70000 bytes, more than the 65535 bytes a stored "
            "line can hold");
    }
    EXPECT_EQ(stream.Size(), 0);
}

TEST(StreamHelpers, MemoOfMoreLinesThanTheCountHoldsStaysReadable) {
    std::vector<std::string> memo(65536, "l");
    rtl::TMemoryStream stream;
    vl::WriteMemo(stream, ListOf(memo));
    // 65536 does not fit in the 16-bit count, which is written as 0xFFFF. The reader still gets
    // every line because it follows the separators.
    EXPECT_EQ(stream.Bytes()[0], 0xFF);
    EXPECT_EQ(stream.Bytes()[1], 0xFF);
    stream.SetPosition(0);
    rtl::TStringList read;
    vl::ReadMemo(stream, read);
    EXPECT_EQ(read.Count(), 65536);
}

TEST(StreamHelpers, FontStyleBitsSwapBoldAndItalic) {
    auto styles = [](bool bold, bool italic, bool underline, bool strikeOut) {
        rtl::TFontStyles s;
        s.Bold = bold;
        s.Italic = italic;
        s.Underline = underline;
        s.StrikeOut = strikeOut;
        return s;
    };
    // Italic is bit 1 and bold is bit 2, followed by underline as 4 and strike-out as 8, so bold
    // plus underline gives 6.
    EXPECT_EQ(vl::FontStylesToInt(styles(true, false, true, false)), 6);
    EXPECT_EQ(vl::FontStylesToInt(styles(false, true, false, false)), 1);
    EXPECT_EQ(vl::FontStylesToInt(styles(false, false, false, true)), 8);
    EXPECT_EQ(vl::FontStylesToInt(rtl::TFontStyles{}), 0);
    EXPECT_EQ(vl::FontStylesFromInt(3), styles(true, true, false, false));
    EXPECT_EQ(vl::FontStylesFromInt(2), styles(true, false, false, false));
    // Bits above the low four are ignored, so 0xF0 gives no styles.
    EXPECT_EQ(vl::FontStylesFromInt(0xF0), rtl::TFontStyles{});
    for (int bits = 0; bits < 16; ++bits) EXPECT_EQ(vl::FontStylesToInt(vl::FontStylesFromInt(bits)), bits);
}

}  // namespace
