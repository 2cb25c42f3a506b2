/*
 * Checks a band's stream record byte for byte against a Bytes builder, in template and prepared
 * forms, and reads records of older layouts. FillNonDefault sets every band field away from its
 * default, so that a field which is dropped or moved shows up in the bytes. Head gives the shared
 * prefix and BandFields the band's own trailing fields; each test appends between them whatever
 * its record form carries. Records in older layouts end with a sentinel byte, so the stream
 * position can prove that the reader stops where the record ends.
 */
#include <gtest/gtest.h>

#include "engine/objects/band_view.h"
#include "platform/exceptions.h"
#include "tests/engine/objects/objects_test_support.h"

namespace {

using vl_test::Bytes;

// A group header with a value other than the default in every field the band adds.
void FillNonDefault(vl::TvlBandView &band) {
    // Each value differs from the defaults checked in band_properties_test (Columns 1, ColumnWidth
    // 200, empty Master), so reading back a default would fail the round trip.
    band.Name = "Band3";
    band.SetBounds(0, 100, 750, 40);
    band.SetBandType(vl::btGroupHeader);
    band.Flags = vl::bfFormNewPage | vl::bfRepeatHeader;
    band.FormatWord = 0;
    band.FormatText = "[Group]";
    band.ScriptLines.SetText("x := 1");
    band.ChildBand = "Child1";
    band.Columns = 3;
    band.ColumnWidth = 150;
    band.ColumnGap = 10;
    band.NewColumnAfter = 2;
    band.Master = "MasterData1";
}

// Name, header (record 2, class 1) and the 30-byte block of FillNonDefault.
Bytes Head() {
    // After the name come the two header bytes (record 2, class 1), then the bounds 0, 100, 750,
    // 40 as i32 values, then the remaining object fields as FillNonDefault leaves them.
    Bytes b;
    b.str("Band3").u8(2).u8(1);
    b.i32(0).i32(100).i32(750).i32(40).u16(0x42).u16(16).i32(1).i32(0).u16(0).i32(0x1FFFFFFF);
    return b;
}

// The band fields are written in this order: ChildBand, Columns, ColumnWidth, ColumnGap,
// NewColumnAfter, Master. The function returns the same builder, so it can be chained.
Bytes &BandFields(Bytes &b) {
    return b.str("Child1").i32(3).i32(150).i32(10).i32(2).str("MasterData1");
}

class BandRecord : public ::testing::Test {
protected:
    vl_test::ObjectGlobalsGuard guard;
};

TEST_F(BandRecord, TemplateFormGoldenBytesAndRoundTrip) {
    vl::TvlBandView band;
    FillNonDefault(band);
    rtl::TMemoryStream stream;
    band.SaveToStream(stream);

    Bytes expected = Head();
    // In template form the object's own block sits between Head and the band fields; memo({"x :=
    // 1"}) is the script set in FillNonDefault.
    expected.i32(0).str("[Group]").memo({}).memo({"x := 1"}).u16(0xFFFF);
    expected.u16(0).str("").i32(2).i32(1).u8(0);
    BandFields(expected);
    const std::vector<uint8_t> written = vl_test::StreamBytes(stream);
    EXPECT_EQ(written, expected.data);

    // Reading the bytes back and saving again must give the same bytes, which shows that no field
    // is lost or reordered on the way through.
    vl::TvlBandView copy;
    stream.SetPosition(0);
    copy.LoadFromStream(stream);
    EXPECT_EQ(copy.BandType(), vl::btGroupHeader);
    EXPECT_EQ(copy.FormatText, "[Group]");
    EXPECT_EQ(copy.ChildBand, "Child1");
    EXPECT_EQ(copy.Columns, 3);
    EXPECT_EQ(copy.ColumnWidth, 150);
    EXPECT_EQ(copy.ColumnGap, 10);
    EXPECT_EQ(copy.NewColumnAfter, 2);
    EXPECT_EQ(copy.Master, "MasterData1");
    rtl::TMemoryStream again;
    copy.SaveToStream(again);
    EXPECT_EQ(vl_test::StreamBytes(again), written);
}

TEST_F(BandRecord, PreparedFormCarriesTheBandFieldsAfterThePreparedObjectRecord) {
    vl::TvlBandView band;
    FillNonDefault(band);
    // In prepared form, the template block is replaced by a single memo of the evaluated lines
    // ("done"), and the band fields still follow.
    band.RecordMode = vl::rmPrepared;
    band.EvaluatedLines.SetText("done");
    rtl::TMemoryStream stream;
    band.SaveToStream(stream);

    Bytes expected = Head();
    expected.memo({"done"}).u16(0).str("").i32(2).i32(1).u8(0);
    BandFields(expected);
    EXPECT_EQ(vl_test::StreamBytes(stream), expected.data);

    vl::TvlBandView copy;
    // The copy must be given the same RecordMode before loading, because the mode decides which
    // layout is read.
    copy.RecordMode = vl::rmPrepared;
    stream.SetPosition(0);
    copy.LoadFromStream(stream);
    EXPECT_EQ(copy.Master, "MasterData1");
    // Position equal to Size shows that the reader consumed the band fields in full.
    EXPECT_EQ(stream.Position(), stream.Size());
}

// A byte after the record shows that the reader stops where the record ends.
constexpr uint8_t kSentinel = 0xAA;

// In format version 23 the name is followed straight by the bounds, with no header bytes, and the
// record ends without band fields. The fields missing from the stream keep their defaults (Columns
// 1, ColumnWidth 200).
TEST_F(BandRecord, Version23RecordHasNoBandFields) {
    Bytes record;
    record.str("Band1");
    record.i32(0)
        .i32(50)
        .i32(700)
        .i32(30)
        .u16(0x30)
        .u16(vl::btMasterData)
        .i32(1)
        .i32(0)
        .u16(0)
        .i32(0x1FFFFFFF);
    record.i32(0).str("Customers").memo({}).memo({}).u16(0xFFFF).u8(kSentinel);
    rtl::TMemoryStream stream;
    vl_test::LoadBytes(stream, record.data);
    vl::StreamFormatVersion = 23;

    vl::TvlBandView band;
    band.LoadFromStream(stream);
    // Only the sentinel is left unread, so the reader did not go on looking for band fields.
    EXPECT_EQ(stream.Position(), stream.Size() - 1);
    EXPECT_EQ(band.Name, "Band1");
    EXPECT_EQ(band.BandType(), vl::btMasterData);
    EXPECT_EQ(band.FormatText, "Customers");
    EXPECT_EQ(band.ChildBand, "");
    EXPECT_EQ(band.Columns, 1);
    EXPECT_EQ(band.ColumnWidth, 200);
    EXPECT_EQ(band.Master, "");
}

// Class version 0, the second header byte, has the band fields up to NewColumnAfter but no Master
// string after them.
TEST_F(BandRecord, ClassVersion0RecordHasNoMaster) {
    Bytes record;
    record.str("GroupHeader1").u8(2).u8(0);
    record.i32(0)
        .i32(50)
        .i32(700)
        .i32(30)
        .u16(0x30)
        .u16(vl::btGroupHeader)
        .i32(1)
        .i32(0)
        .u16(0)
        .i32(0x1FFFFFFF);
    record.i32(0).str("").memo({}).memo({}).u16(0xFFFF).u16(0).str("").i32(2).i32(1).u8(0);
    record.str("Child2").i32(2).i32(300).i32(15).i32(1).u8(kSentinel);
    rtl::TMemoryStream stream;
    vl_test::LoadBytes(stream, record.data);
    vl::StreamFormatVersion = 25;

    vl::TvlBandView band;
    band.LoadFromStream(stream);
    EXPECT_EQ(stream.Position(), stream.Size() - 1);
    EXPECT_EQ(band.ChildBand, "Child2");
    EXPECT_EQ(band.Columns, 2);
    EXPECT_EQ(band.ColumnWidth, 300);
    EXPECT_EQ(band.Master, "");
}

// Cutting 8 bytes ends the stream inside the 11-character "MasterData1", so the load throws
// EReadError instead of returning a partly read band.
TEST_F(BandRecord, TruncatedBandFieldsRaiseReadError) {
    vl::TvlBandView band;
    FillNonDefault(band);
    rtl::TMemoryStream stream;
    band.SaveToStream(stream);
    std::vector<uint8_t> bytes = vl_test::StreamBytes(stream);
    bytes.resize(bytes.size() - 8);  // into the Master string
    // The same stream is refilled with the shortened bytes, so the read starts from the truncated
    // data.
    vl_test::LoadBytes(stream, bytes);

    vl::TvlBandView copy;
    EXPECT_THROW(copy.LoadFromStream(stream), rtl::EReadError);
}

}  // namespace
