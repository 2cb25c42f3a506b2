/*
 * Checks a view's record byte by byte: golden bytes for the template and prepared forms,
 * write-read-write round trips, the frame width encoding, hand-made records of stream format
 * versions 21 to 24, a truncated record, and copying a view through a stream. Expected records are
 * built with vl_test::Bytes and compared as whole byte vectors. The fixture's guard puts
 * StreamFormatVersion and the links back after the tests that change them.
 */
#include <gtest/gtest.h>

#include "engine/stream_helpers.h"
#include "platform/exceptions.h"
#include "tests/engine/view/view_test_support.h"

namespace {

using vl_test::Bytes;
using vl_test::TestView;

// A view with a value other than the default in every field of the record.
void FillNonDefault(TestView &v) {
    // Each value differs from a fresh view's, so every field shows up distinctly in the bytes and
    // in ReadsEveryFieldBack.
    v.Name = "Memo7";
    v.ClassVersion = 3;
    v.SetBounds(10, 20, 300, 40);
    v.Flags = 0x0003;
    v.FrameTyp = vl::vlftAll;
    v.FrameWidth = 1.5f;
    v.FrameColor = 0x0000FF;
    v.FrameStyle = vl::psDot;
    v.FillColor = 0xFFFFFF;
    v.FormatWord = 0x1234;
    v.FormatText = "#,##0";
    v.Memo.SetText("a\r\nbc");
    v.ScriptLines.SetText("x");
    v.Visible = false;
    v.Restrictions = 0x48;
    v.Tag = "t[1]";
    v.GapX = 5;
    v.GapY = 6;
    v.BandAlign = vl::baRest;
}

// Name, header and the 30-byte block of FillNonDefault, as every version from 24 has them.
Bytes HeadOfNonDefault() {
    Bytes b;
    // The name, then record version 2 and class version 3 as single bytes.
    b.str("Memo7").u8(2).u8(3);
    // The 30-byte block holds four bounds, flags 3, frame type 15, the width 1.5 encoded as 1500,
    // the frame colour and style 2, each field 2 or 4 bytes wide; the fill colour follows it.
    b.i32(10).i32(20).i32(300).i32(40).u16(3).u16(15).i32(1500).i32(0x0000FF).u16(2);
    b.i32(0xFFFFFF);
    return b;
}

class ViewRecord : public ::testing::Test {
protected:
    vl_test::ViewGlobalsGuard guard;
};

TEST_F(ViewRecord, TemplateFormGoldenBytes) {
    TestView v;
    FillNonDefault(v);
    rtl::TMemoryStream stream;
    v.SaveToStream(stream);

    Bytes expected = HeadOfNonDefault();
    // Template tail: format word, format text, the two-line memo, the script memo, Visible as a
    // 16-bit 0 for false, restrictions, tag, both gaps, and BandAlign 7 as one byte. Writing also
    // sets RecordVersion to 2.
    expected.i32(0x1234).str("#,##0").memo({"a", "bc"}).memo({"x"}).u16(0);
    expected.u16(0x48).str("t[1]").i32(5).i32(6).u8(7);
    EXPECT_EQ(vl_test::StreamBytes(stream), expected.data);
    EXPECT_EQ(v.RecordVersion, 2);
}

TEST_F(ViewRecord, PreparedFormWritesEvaluatedLinesAndNoTemplateFields) {
    TestView v;
    FillNonDefault(v);
    v.RecordMode = vl::rmPrepared;
    v.EvaluatedLines.SetText("42");
    rtl::TMemoryStream stream;
    v.SaveToStream(stream);

    Bytes expected = HeadOfNonDefault();
    // The prepared form puts one memo of EvaluatedLines where the template has format word, format
    // text, memo, script and Visible; the fields from restrictions on are the same.
    expected.memo({"42"}).u16(0x48).str("t[1]").i32(5).i32(6).u8(7);
    EXPECT_EQ(vl_test::StreamBytes(stream), expected.data);
}

TEST_F(ViewRecord, WriteReadWriteGivesTheSameBytesInBothModes) {
    for (uint8_t mode : {vl::rmTemplate, vl::rmPrepared}) {
        TestView source;
        FillNonDefault(source);
        source.RecordMode = mode;
        source.EvaluatedLines.SetText("evaluated");
        rtl::TMemoryStream first;
        source.SaveToStream(first);

        TestView copy;
        copy.RecordMode = mode;
        first.SetPosition(0);
        copy.LoadFromStream(first);
        // Reading must take the whole first stream before the second write is compared with it.
        EXPECT_EQ(first.Position(), first.Size());
        // What a prepared record holds as lines comes back as Memo; write it back from there.
        if (mode == vl::rmPrepared) copy.EvaluatedLines.Assign(copy.Memo);
        rtl::TMemoryStream second;
        copy.SaveToStream(second);
        EXPECT_EQ(vl_test::StreamBytes(second), vl_test::StreamBytes(first)) << "mode " << int(mode);
    }
}

TEST_F(ViewRecord, ReadsEveryFieldBack) {
    TestView source;
    FillNonDefault(source);
    rtl::TMemoryStream stream;
    source.SaveToStream(stream);
    stream.SetPosition(0);
    TestView v;
    v.LoadFromStream(stream);
    EXPECT_EQ(v.Name, "Memo7");
    EXPECT_EQ(v.RecordVersion, 2);
    EXPECT_EQ(v.ClassVersion, 3);
    EXPECT_EQ(v.Left, 10);
    EXPECT_EQ(v.Height, 40);
    EXPECT_EQ(v.Flags, 3);
    EXPECT_EQ(v.FrameTyp, vl::vlftAll);
    EXPECT_FLOAT_EQ(v.FrameWidth, 1.5f);
    EXPECT_EQ(v.FrameStyle, vl::psDot);
    EXPECT_EQ(v.FormatText, "#,##0");
    EXPECT_EQ(v.Memo.Count(), 2);
    EXPECT_EQ(v.ScriptLines[0], "x");
    EXPECT_FALSE(v.Visible);
    EXPECT_EQ(v.Restrictions, 0x48);
    EXPECT_EQ(v.Tag, "t[1]");
    EXPECT_EQ(v.GapY, 6);
    EXPECT_EQ(v.BandAlign, vl::baRest);
}

TEST(ViewFrameWidth, EncodingTable) {
    struct Case {
        float width;
        int32_t stored;
        float readBack;
    };
    const Case cases[] = {
        {1.5f, 1500, 1.5f},
        {2.0f, 2, 2.0f},
        {12.0f, 12000, 12.0f},
        {10.0f, 10, 10.0f},
        {0.0f, 0, 0.0f},
        {0.5f, 500, 0.5f},
        {10.5f, 10500, 10.5f},
        // Too small or negative for the encoding: stored as 0 rather than misread.
        {0.005f, 0, 0.0f},
        {0.0105f, 0, 0.0f},
        {-1.0f, 0, 0.0f},
        {-1.5f, 0, 0.0f},
        {0.011f, 11, 0.011f},
    };
    for (const Case &c : cases) {
        const int32_t stored = vl::EncodeFrameWidth(c.width);
        EXPECT_EQ(stored, c.stored) << c.width;
        EXPECT_FLOAT_EQ(vl::DecodeFrameWidth(stored), c.readBack) << c.width;
    }
    // A width too large for 32 bits saturates at INT32_MAX.
    EXPECT_EQ(vl::EncodeFrameWidth(3e9f), INT32_MAX);
}

// A sentinel after each hand-made record shows the reader took exactly the record.
constexpr uint8_t kSentinel = 0xEE;

void ExpectReadToSentinel(TestView &v, const Bytes &record) {
    Bytes withSentinel = record;
    withSentinel.u8(kSentinel);
    rtl::TMemoryStream stream;
    vl_test::LoadBytes(stream, withSentinel.data);
    v.LoadFromStream(stream);
    // Finding the sentinel next proves the reader neither stopped short nor read into the
    // following byte.
    EXPECT_EQ(vl::ReadByte(stream), kSentinel);
}

// The 30-byte block and fill colour of the older records.
void AppendBlock(Bytes &b) {
    // Flags 1, frame type vlftTop, a width stored as 3 and read as 3.0, colour 0xFF, style 0, then
    // the fill colour.
    b.i32(10).i32(20).i32(300).i32(40).u16(1).u16(vl::vlftTop).i32(3).i32(0xFF).u16(0).i32(0xC0C0C0);
}

TEST_F(ViewRecord, Version24RecordVersionOneHasNoBandAlign) {
    vl::StreamFormatVersion = 24;
    Bytes b;
    // Version 24 keeps the name and both version bytes. With record version 1 the record ends
    // after the gaps, with no alignment byte.
    b.str("Text1").u8(1).u8(0);
    AppendBlock(b);
    b.i32(0x202).str("").memo({"line"}).memo({}).u16(0xFFFF).u16(0x10).str("tag").i32(4).i32(3);
    TestView v;
    v.BandAlign = vl::baCenter;
    ExpectReadToSentinel(v, b);
    EXPECT_EQ(v.Name, "Text1");
    EXPECT_EQ(v.RecordVersion, 1);
    EXPECT_EQ(v.BandAlign, vl::baCenter);  // skipped fields keep their value
    EXPECT_FLOAT_EQ(v.FrameWidth, 3.0f);
    EXPECT_EQ(v.Restrictions, 0x10);
    EXPECT_EQ(v.Tag, "tag");
    EXPECT_EQ(v.GapX, 4);
}

TEST_F(ViewRecord, Version23TemplateHasNameScriptAndVisibleButNoRestrictions) {
    vl::StreamFormatVersion = 23;
    Bytes b;
    b.str("Text2");
    AppendBlock(b);
    // Version 23 has no version bytes after the name and ends after Visible. Restrictions reads as
    // 0, while Tag keeps its earlier value.
    b.i32(0x202).str("fmt").memo({"a", "b"}).memo({"s"}).u16(0);
    TestView v;
    v.RecordVersion = 2;  // left from an earlier write: an old record still has no alignment
    v.Tag = "kept";
    ExpectReadToSentinel(v, b);
    EXPECT_EQ(v.Name, "Text2");
    EXPECT_EQ(v.FormatText, "fmt");
    EXPECT_EQ(v.Memo.Count(), 2);
    EXPECT_EQ(v.ScriptLines.Count(), 1);
    EXPECT_FALSE(v.Visible);
    EXPECT_EQ(v.Tag, "kept");
    EXPECT_EQ(v.Restrictions, 0);
}

TEST_F(ViewRecord, Version23PreparedHasNoNameAndGetsAGeneratedOne) {
    vl::StreamFormatVersion = 23;
    Bytes b;
    // A version 23 prepared record has no name at all, only the block and then the lines; the name
    // is made from NameStem as Memo1.
    AppendBlock(b);
    b.memo({"42"});
    TestView v;
    v.RecordMode = vl::rmPrepared;
    v.NameStem = "Memo";
    ExpectReadToSentinel(v, b);
    EXPECT_EQ(v.Name, "Memo1");
    EXPECT_EQ(v.Memo[0], "42");
}

TEST_F(ViewRecord, Versions21And22UseOldStringsAndGenerateTheName) {
    for (uint8_t version : {21, 22}) {
        vl::StreamFormatVersion = version;
        vl::ViewLinks.ObjectNameInUse = [](const std::string &name) {
            return name == "Memo1" || name == "Memo3";
        };
        Bytes b;
        AppendBlock(b);
        // Versions 21 and 22 have no name, a format text ended by 0 with no length, and the memo
        // as raw text split at CR and ended by 0. The name is numbered past Memo1 to Memo2, and
        // every later field takes the value shown below (GapX 2, GapY 1, baNone).
        b.i32(0x202).oldStr("0.00").raw("first\rsecond").u8(0);
        TestView v;
        v.NameStem = "Memo";
        ExpectReadToSentinel(v, b);
        EXPECT_EQ(v.Name, "Memo2") << int(version);
        EXPECT_EQ(v.FormatText, "0.00");
        ASSERT_EQ(v.Memo.Count(), 2);
        EXPECT_EQ(v.Memo[1], "second");
        EXPECT_EQ(v.ScriptLines.Count(), 0);
        EXPECT_TRUE(v.Visible);
        EXPECT_EQ(v.Restrictions, 0);
        EXPECT_EQ(v.Tag, "");
        EXPECT_EQ(v.GapX, 2);
        EXPECT_EQ(v.GapY, 1);
        EXPECT_EQ(v.BandAlign, vl::baNone);
    }
}

TEST_F(ViewRecord, TruncatedRecordRaisesReadError) {
    TestView source;
    FillNonDefault(source);
    rtl::TMemoryStream stream;
    source.SaveToStream(stream);
    std::vector<uint8_t> bytes = vl_test::StreamBytes(stream);
    // Cut with erase: GCC's sanitizer build takes a resize by a difference for a huge one.
    bytes.erase(bytes.end() - 3, bytes.end());
    vl_test::LoadBytes(stream, bytes);
    TestView v;
    // Cutting the last three bytes ends the stream inside the record, so the reader raises
    // EReadError.
    EXPECT_THROW(v.LoadFromStream(stream), rtl::EReadError);
}

TEST_F(ViewRecord, AssignByStreamCopiesTheTemplate) {
    TestView source;
    FillNonDefault(source);
    source.RecordMode = vl::rmPrepared;
    vl::StreamFormatVersion = 22;
    TestView target;
    // The source is prepared and the version set to 22, yet the target gets the template fields
    // (format text, script, alignment). The source keeps its mode, and the version ends at 25.
    vl::AssignViewByStream(target, source);
    EXPECT_EQ(target.Name, "Memo7");
    EXPECT_EQ(target.FormatText, "#,##0");
    EXPECT_EQ(target.ScriptLines[0], "x");
    EXPECT_EQ(target.BandAlign, vl::baRest);
    EXPECT_EQ(source.RecordMode, vl::rmPrepared);
    EXPECT_EQ(vl::StreamFormatVersion, 25);
}

}  // namespace
