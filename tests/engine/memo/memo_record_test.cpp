/*
 * Checks the byte layout of text object records against expected bytes built by hand, and checks
 * that records of older format versions are read correctly. Bytes appends fields one by one.
 * ViewHead and ViewTail give the parts that template and prepared records share, and
 * FillNonDefault sets font, alignment, highlight and spacing fields so each of them shows up in
 * the bytes. The older-version tests set the global vl::StreamFormatVersion before calling
 * LoadFromStream, and the fixture holds a ViewGlobalsGuard.
 */
#include <gtest/gtest.h>

#include "engine/memo/memo_view.h"
#include "engine/stream_helpers.h"
#include "platform/exceptions.h"
#include "tests/engine/view/view_test_support.h"

namespace {

using vl_test::Bytes;

class MemoRecord : public ::testing::Test {
protected:
    vl_test::ViewGlobalsGuard guard;
};

vl::TvlMemoView &FillNonDefault(vl::TvlMemoView &m) {
    m.Name = "Memo3";
    m.SetBounds(10, 20, 200, 40);
    m.FormatWord = 0x22E;
    m.Memo.SetText("Hello [Name]");
    m.Font.SetName("Times New Roman");
    m.Font.SetSize(12);
    m.Font.SetStyle({true, true, false, false});
    m.Font.SetColor(0x0000FF);
    m.Font.SetCharset(204);
    m.Alignment = vl::vltaCenter | vl::vltaMiddle;
    m.HighlightFontStyle = 4;
    m.HighlightFontColor = 0x00FF00;
    m.HighlightFillColor = 0x00FFFF;
    m.HighlightCondition = "[Sum] > 10";
    m.LineSpacing = 5;
    m.CharSpacing = -1;
    return m;
}

// The object record of FillNonDefault up to the lines.
Bytes ViewHead() {
    // The name, two bytes and the bounds 10, 20, 200, 40, then the base view fields up to the fill
    // value, which the color table names clTransparent.
    Bytes b;
    b.str("Memo3").u8(2).u8(0);
    b.i32(10).i32(20).i32(200).i32(40).u16(3).u16(0).i32(1).i32(0).u16(0).i32(0x1FFFFFFF);
    return b;
}

// These are the fields that follow the lines in both record forms. Bytes is taken by value and
// returned, so callers must assign the result back.
Bytes ViewTail(Bytes b) {
    return b.u16(0).str("").i32(2).i32(1).u8(0);
}

TEST_F(MemoRecord, TemplateFormGoldenBytes) {
    vl::TvlMemoView m;
    FillNonDefault(m);
    rtl::TMemoryStream stream;
    m.SaveToStream(stream);

    Bytes expected = ViewHead();
    // The template form carries the format word and the source lines. The prepared form in the
    // next test leaves out the format word and writes the evaluated lines instead of the source.
    expected.i32(0x22E).str("").memo({"Hello [Name]"}).memo({}).u16(0xFFFF);
    expected = ViewTail(expected);
    // Font: name, 12 points, bold and italic (FontStyleBits 3), red; alignment; charset.
    expected.str("Times New Roman").i32(12).u16(3).i32(0x0000FF).i32(10).u16(204);
    // The highlight fields follow the font only in the template form, and LineSpacing 5 and
    // CharSpacing -1 close the record.
    expected.u16(4).i32(0x00FF00).i32(0x00FFFF).str("[Sum] > 10").i32(5).i32(-1);
    EXPECT_EQ(vl_test::StreamBytes(stream), expected.data);

    // Read back and written again, the bytes are the same.
    vl::TvlMemoView copy;
    stream.SetPosition(0);
    copy.LoadFromStream(stream);
    rtl::TMemoryStream again;
    copy.SaveToStream(again);
    EXPECT_EQ(vl_test::StreamBytes(again), expected.data);
    // Size 12 reads back as height -16, which is 12 points at 96 dpi (12 * 96 / 72).
    EXPECT_EQ(copy.Font.Height(), -16);
    EXPECT_EQ(copy.HighlightCondition, "[Sum] > 10");
    // The reader consumed exactly the bytes the writer produced, no more and no fewer.
    EXPECT_EQ(stream.Position(), stream.Size());
}

// In prepared mode the evaluated lines "Hello Ann" take the place of the source. Read back in
// prepared mode they land in Memo with a trailing CRLF, the highlight condition stays empty, and
// the spacings still come through.
TEST_F(MemoRecord, PreparedFormHasNoHighlightAndCarriesTheEvaluatedLines) {
    vl::TvlMemoView m;
    FillNonDefault(m);
    m.RecordMode = vl::rmPrepared;
    m.EvaluatedLines.SetText("Hello Ann");
    rtl::TMemoryStream stream;
    m.SaveToStream(stream);

    Bytes expected = ViewHead();
    expected.memo({"Hello Ann"});
    expected = ViewTail(expected);
    // The font block is followed directly by LineSpacing and CharSpacing, with no highlight fields
    // in between.
    expected.str("Times New Roman").i32(12).u16(3).i32(0x0000FF).i32(10).u16(204).i32(5).i32(-1);
    EXPECT_EQ(vl_test::StreamBytes(stream), expected.data);

    vl::TvlMemoView read;
    read.RecordMode = vl::rmPrepared;
    stream.SetPosition(0);
    read.LoadFromStream(stream);
    EXPECT_EQ(read.Memo.Text(), "Hello Ann\r\n");
    EXPECT_TRUE(read.HighlightCondition.empty());
    EXPECT_EQ(read.LineSpacing, 5);
}

TEST_F(MemoRecord, Version21RecordsWrapAndTakeTheDefaultCharset) {
    Bytes b;
    // A version 21 record has no name and no leading two bytes, and it starts directly with the
    // bounds.
    b.i32(1).i32(2).i32(30).i32(40).u16(vl::flStretched).u16(0).i32(1).i32(0).u16(0).i32(0x1FFFFFFF);
    // The text is stored as raw bytes ended by a zero byte instead of as a memo, and the strings
    // use the old string form.
    b.i32(0x22E).oldStr("").raw("abc").u8(0);
    // Charset 77 is read but not used, because version 21 takes DefaultCharset. The alignment
    // value 2 reads back as vltaCenter.
    b.oldStr("Arial").i32(12).u16(1).i32(255).i32(2).u16(77);
    b.u16(2).i32(0).i32(0xFFFFFF).oldStr("");
    vl::StreamFormatVersion = 21;
    rtl::TMemoryStream stream;
    vl_test::LoadBytes(stream, b.data);
    vl::TvlMemoView m;
    // LineSpacing is set to 9 beforehand so that it still being 9 shows this reader leaves it
    // alone. The record carries no name, so the object is named Memo1.
    m.LineSpacing = 9;
    m.LoadFromStream(stream);
    EXPECT_EQ(stream.Position(), stream.Size());
    EXPECT_TRUE(m.Flags & vl::flWordWrap);
    EXPECT_EQ(m.Font.Charset(), vl::DefaultCharset);
    EXPECT_EQ(m.Font.Size(), 12);
    EXPECT_TRUE(m.Font.Style().Italic);
    EXPECT_EQ(m.Alignment, vl::vltaCenter);
    EXPECT_EQ(m.LineSpacing, 9);  // not in records before version 24
    EXPECT_EQ(m.Memo.Text(), "abc\r\n");
    EXPECT_EQ(m.Name, "Memo1");
}

// The text part of records of versions 22 to 24: the charset counts from version 23, the
// spacings are read from version 24, and only version 21 switches WordWrap on.
TEST_F(MemoRecord, Versions22To24ReadTheFieldsOfTheirTime) {
    // Each version's record has only the fields of its time. The name and the new string and memo
    // forms appear from version 23, and the two leading bytes, the tail fields and the spacings
    // from version 24.
    for (const int version : {22, 23, 24}) {
        const bool oldStrings = version < 23;
        auto str = [oldStrings](Bytes &b, const std::string &text) -> Bytes & {
            return oldStrings ? b.oldStr(text) : b.str(text);
        };
        Bytes b;
        if (version >= 23) b.str("Memo7");
        if (version >= 24) b.u8(2).u8(0);
        b.i32(1).i32(2).i32(30).i32(40).u16(vl::flStretched).u16(0).i32(1).i32(0).u16(0).i32(0x1FFFFFFF);
        b.i32(0x22E);
        str(b, "");
        if (oldStrings)
            b.raw("abc").u8(0);
        else
            b.memo({"abc"}).memo({}).u16(0xFFFF);
        if (version >= 24) b.u16(0).str("").i32(2).i32(1).u8(0);
        str(b, "Courier New").i32(9).u16(0).i32(0).i32(vl::vltaRight).u16(204);
        str(b.u16(2).i32(0).i32(0xFFFFFF), "");
        if (version >= 24) b.i32(6).i32(3);

        vl::StreamFormatVersion = version;
        rtl::TMemoryStream stream;
        vl_test::LoadBytes(stream, b.data);
        vl::TvlMemoView m;
        // The flags start with flStretched only, so WordWrap staying off shows that these
        // versions, unlike version 21, do not switch it on.
        m.Flags = vl::flStretched;
        m.LineSpacing = 9;
        m.LoadFromStream(stream);
        EXPECT_EQ(stream.Position(), stream.Size()) << version;
        EXPECT_EQ(m.Font.Name(), "Courier New") << version;
        EXPECT_EQ(m.Font.Size(), 9) << version;
        EXPECT_EQ(m.Alignment, vl::vltaRight) << version;
        EXPECT_EQ(m.Font.Charset(), version >= 23 ? 204 : vl::DefaultCharset) << version;
        EXPECT_EQ(m.LineSpacing, version >= 24 ? 6 : 9) << version;
        EXPECT_EQ(m.CharSpacing, version >= 24 ? 3 : 0) << version;
        EXPECT_FALSE(m.Flags & vl::flWordWrap) << version;
        EXPECT_EQ(m.Memo.Text(), "abc\r\n") << version;
        EXPECT_EQ(m.Name, version >= 23 ? "Memo7" : "Memo1") << version;
    }
}

// With its last three bytes cut off, the record's final read runs past the end of the stream, and
// LoadFromStream raises EReadError.
TEST_F(MemoRecord, TruncatedRecordRaisesReadError) {
    vl::TvlMemoView m;
    FillNonDefault(m);
    rtl::TMemoryStream stream;
    m.SaveToStream(stream);
    std::vector<uint8_t> bytes = vl_test::StreamBytes(stream);
    bytes.resize(bytes.size() - 3);
    vl_test::LoadBytes(stream, bytes);
    vl::TvlMemoView read;
    EXPECT_THROW(read.LoadFromStream(stream), rtl::EReadError);
}

}  // namespace
