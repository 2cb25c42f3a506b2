/*
 * Checks the byte layout a picture object writes to and reads from a stream. The layout is the
 * object's common record, then a kind byte, a blob-type byte when the record version is high
 * enough, and a 32-bit absolute end position, followed by the picture's file bytes. Golden byte
 * strings are built with the Bytes writer. Hand-made records then test that the reader stops at
 * the end position and keeps stored JPEG bytes as loaded. They also test that damaged data raises
 * an error starting with the object's name and leaves the object without a graphic.
 */
#include <gtest/gtest.h>

#include "engine/picture/picture_view.h"
#include "engine/stream_helpers.h"
#include "platform/imaging/jpeg_image.h"
#include "tests/engine/picture/picture_test_support.h"
#include "tests/engine/view/view_test_support.h"

namespace {

using vl_test::Bytes;

class PictureRecord : public ::testing::Test {
protected:
    // Pins the stream format version, so the layout under test is the current one whatever ran
    // before.
    PictureRecord() { vl::StreamFormatVersion = vl::kCurrentStreamVersion; }

    // Gives each saved object the same name, bounds, format word and blob type, which TemplateHead
    // spells out byte by byte.
    static void Fill(vl::TvlPictureView &p) {
        p.Name = "Picture1";
        p.SetBounds(10, 20, 100, 50);
        p.FormatWord = 0x22E;
        p.BlobType = vl::btICO;
    }

    // The object record of Fill's picture in template form, up to the picture's fields.
    static Bytes TemplateHead() {
        Bytes b;
        // The two bytes after the name are record version 2 and class version 0; 2 * 10 + 0 is
        // above 10, so the picture part carries a blob-type byte.
        b.str("Picture1").u8(2).u8(0);
        b.i32(10).i32(20).i32(100).i32(50).u16(5).u16(0).i32(1).i32(0).u16(0).i32(0x1FFFFFFF);
        b.i32(0x22E).str("").memo({}).memo({}).u16(0xFFFF);
        // The closing zero byte is the alignment byte that version 1 records lack.
        b.u16(0).str("").i32(2).i32(1).u8(0);
        return b;
    }

    vl_test::ViewGlobalsGuard guard;
};

TEST_F(PictureRecord, TemplateFormGoldenBytes) {
    const std::vector<uint8_t> bmp = picture_test::BmpBytes(2, 1);
    vl::TvlPictureView p;
    Fill(p);
    rtl::TMemoryStream file(bmp);
    p.Picture.SetGraphic(rtl::NewGraphic(rtl::TGraphicFormat::Bitmap));
    p.Picture.Graphic()->LoadFromStream(file);
    rtl::TMemoryStream stream;
    stream.WriteBuffer("xyz", 3);  // the end position counts from the stream's start
    p.SaveToStream(stream);

    Bytes expected;
    expected.raw("xyz");
    const Bytes head = TemplateHead();
    expected.data.insert(expected.data.end(), head.data.begin(), head.data.end());
    // The end position is absolute: the 3-byte prefix and the head, then the kind and blob-type
    // bytes (2), the end field itself (4) and the BMP file.
    const int32_t end = static_cast<int32_t>(expected.data.size() + 2 + 4 + bmp.size());
    expected.u8(vl::gkBitmap).u8(vl::btICO).i32(end);
    expected.data.insert(expected.data.end(), bmp.begin(), bmp.end());
    EXPECT_EQ(vl_test::StreamBytes(stream), expected.data);
    // Saving leaves the stream positioned at its end.
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST_F(PictureRecord, AnEmptyPictureStillCarriesTheEndPosition) {
    vl::TvlPictureView p;
    Fill(p);
    rtl::TMemoryStream stream;
    p.SaveToStream(stream);
    Bytes expected = TemplateHead();
    // With no graphic, the end points just past the 6-byte picture header: kind, blob type and the
    // 4-byte end.
    const int32_t end = static_cast<int32_t>(expected.data.size() + 6);
    expected.u8(vl::gkNone).u8(vl::btICO).i32(end);
    EXPECT_EQ(vl_test::StreamBytes(stream), expected.data);
}

TEST_F(PictureRecord, JpegBytesSurviveTheRecordUnchangedInBothModes) {
    // Each of the four combinations of baseline or progressive JPEG and template or prepared
    // record mode runs a full save, load and second save.
    for (bool progressive : {false, true}) {
        for (uint8_t mode : {vl::rmTemplate, vl::rmPrepared}) {
            SCOPED_TRACE(std::string(progressive ? "progressive" : "baseline") + " mode " +
                         std::to_string(mode));
            std::vector<uint8_t> jpeg = picture_test::JpegBytes(33, 17, progressive);
            jpeg.push_back(0x42);  // a trailing byte after the end marker travels too
            vl::TvlPictureView source;
            Fill(source);
            source.RecordMode = mode;
            rtl::TMemoryStream file(jpeg);
            source.Picture.SetGraphic(rtl::NewGraphic(rtl::TGraphicFormat::JPEG));
            source.Picture.Graphic()->LoadFromStream(file);

            rtl::TMemoryStream first;
            source.SaveToStream(first);
            vl::TvlPictureView copy;
            copy.RecordMode = mode;
            // Rewinds so the copy reads the record from its first byte.
            first.SetPosition(0);
            copy.LoadFromStream(first);
            EXPECT_EQ(first.Position(), first.Size());
            ASSERT_NE(copy.Picture.Graphic(), nullptr);
            ASSERT_EQ(copy.Picture.Graphic()->Format(), rtl::TGraphicFormat::JPEG);
            // The loaded JPEG holds the source bytes exactly, including the trailing 0x42.
            EXPECT_EQ(static_cast<rtl::TJPEGImage *>(copy.Picture.Graphic())->Data(), jpeg);
            EXPECT_EQ(copy.Picture.Width(), 33);
            EXPECT_EQ(copy.BlobType, vl::btICO);

            rtl::TMemoryStream second;
            // The copy's Memo is assigned to its EvaluatedLines before saving; with that done, its
            // record must equal the source's byte for byte.
            copy.EvaluatedLines.Assign(copy.Memo);
            copy.SaveToStream(second);
            EXPECT_EQ(vl_test::StreamBytes(second), vl_test::StreamBytes(first));
        }
    }
}

TEST_F(PictureRecord, RecordVersionOneHasNoBlobTypeByte) {
    // Record version 1, class version 0: 1 * 10 + 0 is not above 10. Version 1 also lacks
    // the alignment byte.
    Bytes b;
    b.str("Old").u8(1).u8(0);
    b.i32(0).i32(0).i32(8).i32(8).u16(1).u16(0).i32(1).i32(0).u16(0).i32(0x1FFFFFFF);
    b.i32(0x22E).str("").memo({}).memo({}).u16(0xFFFF).u16(0).str("").i32(2).i32(1);
    // Without the blob-type and alignment bytes, the picture tail is one kind byte and the 4-byte
    // end: 5 bytes.
    const int32_t end = static_cast<int32_t>(b.data.size() + 5);
    b.u8(vl::gkNone).i32(end);
    b.u8(0x99);  // the next object's first byte
    vl::TvlPictureView p;
    p.BlobType = vl::btWMF;
    rtl::TMemoryStream stream(b.data);
    p.LoadFromStream(stream);
    EXPECT_EQ(stream.Position(), end);
    // The preset BlobType survives because a version 1 record carries none.
    EXPECT_EQ(p.BlobType, vl::btWMF);
    EXPECT_TRUE(p.Picture.Empty());
}

// A record whose picture part is given; the next object's byte 0x77 follows at end.
std::vector<uint8_t> RecordWith(uint8_t kind, int32_t endDelta, const std::vector<uint8_t> &data) {
    vl::TvlPictureView p;
    p.Name = "Broken";
    rtl::TMemoryStream stream;
    p.SaveToStream(stream);
    std::vector<uint8_t> bytes = vl_test::StreamBytes(stream);
    // Drops the empty picture's 6-byte tail (kind, blob type, end), so any kind, end and data can
    // follow.
    bytes.resize(bytes.size() - 6);
    Bytes b;
    b.data = bytes;
    // end is where the 0x77 byte lands: the common record, 6 header bytes and the data. endDelta
    // then moves the stored value away from that spot.
    const int32_t end = static_cast<int32_t>(bytes.size() + 6 + data.size());
    b.u8(kind).u8(0).i32(end + endDelta);
    b.data.insert(b.data.end(), data.begin(), data.end());
    b.u8(0x77);
    return b.data;
}

TEST_F(PictureRecord, DamagedPictureDataGivesAClearErrorAndAnEmptyPicture) {
    std::vector<uint8_t> cutJpeg = picture_test::JpegBytes(40, 40);
    // Half a JPEG, cut off mid-stream.
    cutJpeg.resize(cutJpeg.size() / 2);
    struct Case {
        const char *name;
        std::vector<uint8_t> record;
        std::string message;  // the start of the error text
    };
    const Case cases[] = {
        {"end past the stream", RecordWith(vl::gkBitmap, 1000, {}),
         "Broken: the picture data's end position"},
        {"end before the data", RecordWith(vl::gkNone, -20, {}), "Broken: the picture data's end position"},
        {"cut JPEG", RecordWith(vl::gkJPEG, 0, cutJpeg), "Broken: JPEG error: the JPEG data ends early"},
        {"not a bitmap", RecordWith(vl::gkBitmap, 0, {1, 2, 3}), "Broken: Bitmap: not a BMP file"},
        {"zero-size bitmap header", RecordWith(vl::gkIcon, 0, {0, 0, 1, 0, 0, 0}),
         "Broken: Icon: the file holds no image"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vl::TvlPictureView p;
        // A graphic is set first, so the check below shows that the failed load removes it.
        p.Picture.SetGraphic(rtl::NewGraphic(rtl::TGraphicFormat::Bitmap));
        rtl::TMemoryStream stream(c.record);
        try {
            p.LoadFromStream(stream);
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception &e) {
            // rfind starting at 0 checks that the message begins with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        EXPECT_EQ(p.Picture.Graphic(), nullptr);
    }
}

TEST_F(PictureRecord, ReaderGoesOnAtTheEndPosition) {
    // An unknown kind, and a bitmap followed by bytes its file form does not count: both
    // leave the stream at the next object.
    const std::vector<uint8_t> bmp = picture_test::BmpBytes(3, 3);
    // Kind 9 matches no graphic kind; both records must still leave exactly the 0x77 byte unread.
    for (const auto &record : {RecordWith(9, 0, {1, 2, 3, 4}), RecordWith(vl::gkBitmap, 0, bmp)}) {
        vl::TvlPictureView p;
        rtl::TMemoryStream stream(record);
        p.LoadFromStream(stream);
        EXPECT_EQ(stream.Size() - stream.Position(), 1);
        EXPECT_EQ(vl::ReadByte(stream), 0x77);
    }
}

TEST_F(PictureRecord, ZeroSizeBitmapReadsAsAnEmptyPicture) {
    Bytes bmp;
    // A BMP file header and a 40-byte info header with width 0, height 5, one plane and 24 bits
    // per pixel, and no pixel data.
    bmp.raw("BM").i32(54).i32(0).i32(54);
    bmp.i32(40).i32(0).i32(5).u16(1).u16(24).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    vl::TvlPictureView p;
    rtl::TMemoryStream stream(RecordWith(vl::gkBitmap, 0, bmp.data));
    p.LoadFromStream(stream);
    ASSERT_NE(p.Picture.Graphic(), nullptr);
    EXPECT_TRUE(p.Picture.Empty());
    // and it travels on unchanged
    rtl::TMemoryStream out;
    p.SaveToStream(out);
    // Compared with the input minus its last byte, the 0x77 of the next object.
    EXPECT_EQ(vl_test::StreamBytes(out),
              std::vector<uint8_t>(stream.Bytes().begin(), stream.Bytes().end() - 1));
}

}  // namespace
