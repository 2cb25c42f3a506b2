/*
 * Tests the prepared-report file format of TvlEMFPages: pages saved by SaveToStream or SaveToFile
 * are read back by LoadFromStream or LoadFromFile, compared byte for byte with files built by hand
 * with Bytes, and checked for the read errors that damaged input raises. A file holds a header
 * (version byte, compression flag byte, printer name, page count), then one record per page that
 * starts with the offset of the next record, then one trailing byte. Two helper compressors stand
 * in for vl::GlobalCompressor, which the fixture puts back after each test. Besides the current
 * form, the tests cover files without a version byte and the older form whose pages each hold one
 * metafile.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <limits>
#include <stdexcept>

#include "engine/picture/picture_view.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/report/report.h"
#include "platform/graphics/painter_canvas.h"
#include "platform/imaging/metafile_graphic.h"
#include "tests/engine/prepared/prepared_test_support.h"
#include "tests/platform/imaging/imaging_test_support.h"
#include "tests/support/metafile_samples.h"

namespace vl_test {
namespace {

using imaging_test::Emf;
using vl::PreparedPageRec;
using vl::TvlEMFPages;

// Turns every byte over, so a test sees that the pages really went through it.
class FlippingCompressor : public vl::TvlCompressor {
public:
    // Enabled is set so the compressor is switched on; the test at the compressed-pages case shows
    // the header flag byte then reads 1.
    FlippingCompressor() { Enabled = true; }
    void Compress(rtl::TStream &source, rtl::TStream &target) override { Flip(source, target); }
    void Decompress(rtl::TStream &source, rtl::TStream &target) override { Flip(source, target); }

private:
    // Inverting each byte twice gives it back, so Decompress(Compress(x)) restores x, while the
    // saved bytes still differ from an uncompressed save.
    static void Flip(rtl::TStream &source, rtl::TStream &target) {
        uint8_t byte = 0;
        while (source.Read(&byte, 1) == 1) {
            byte = static_cast<uint8_t>(~byte);
            target.WriteBuffer(&byte, 1);
        }
    }
};

// Only Compress is overridden, so any save through it throws EWriteError partway, after part of
// the output has already been written.
class FailingCompressor : public vl::TvlCompressor {
public:
    FailingCompressor() { Enabled = true; }
    void Compress(rtl::TStream &, rtl::TStream &) override { throw rtl::EWriteError("Disk full"); }
};

class VlpFormatTest : public PreparedPagesTest {
protected:
    // Round-trips through an in-memory stream, so a test can compare whole files as byte vectors.
    std::vector<uint8_t> Save(TvlEMFPages &pages) {
        rtl::TMemoryStream stream;
        pages.SaveToStream(stream);
        return stream.Bytes();
    }
    void Load(TvlEMFPages &pages, const std::vector<uint8_t> &bytes) {
        rtl::TMemoryStream stream(bytes);
        pages.LoadFromStream(stream);
    }
    // Two pages: A4 portrait with a text, A5 landscape without margins with two texts.
    void FillTwoPages(TvlEMFPages &pages) {
        pages.Add(*TemplatePage());
        AppendText(pages.PageRec(0), "Memo1", 40, 50, 300, 30, "Page one");
        // The second page changes paper, orientation, UseMargins and a margin, so each of these
        // fields is checked on its own in the round trip.
        auto second = TemplatePage(11, vl::kLandscape);
        second->UseMargins = false;
        second->LeftMargin_units = 5;
        pages.Add(*second);
        AppendText(pages.PageRec(1), "Memo1", 10, 10, 100, 20, "Page two");
        AppendText(pages.PageRec(1), "URL1", 10, 40, 100, 20, "Link", "www.example.com");
    }

    // The header of a file on the virtual printer with count pages.
    static Bytes Header(int32_t count) {
        Bytes bytes;
        bytes.u8(25).u8(0).str("Virtual printer").i32(count);
        return bytes;
    }
};

TEST_F(VlpFormatTest, GoldenBytesOfOnePage) {
    TvlEMFPages pages(nullptr);
    pages.Add(*TemplatePage());
    AppendBytes(pages.PageRec(0), {0xAA, 0xBB});

    Bytes expected = Header(1);
    // Pinning the header at 24 bytes anchors the offsets below: the first record starts at byte
    // 24.
    ASSERT_EQ(expected.data.size(), 24u);
    expected
        .i32(24 + 36 + 3)  // next offset: after the 36 bytes of fields and the 3-byte stream
        .u16(9)
        .i32(2100)
        .i32(2970)
        .u8(0)
        .i32(vl::kStoredDefaultBin)
        .u8(1)
        .i32(10)
        .i32(20)
        .i32(30)
        .i32(40)
        .u8(25)
        .u8(0xAA)
        .u8(0xBB)
        .u8(88);
    // The expected file is 24 + 36 + 3 = 63 bytes before the trailing byte, and the 25 in front of
    // 0xAA 0xBB is part of the page's stream as saved.
    EXPECT_EQ(Save(pages), expected.data);
}

TEST_F(VlpFormatTest, SavedPagesReadBackWithTheirPaperMarginsAndObjects) {
    vl::TvlReport writer;
    writer.ReportInfo.GeneratorVersion = 77;
    TvlEMFPages pages(&writer);
    FillTwoPages(pages);
    const std::vector<uint8_t> saved = Save(pages);
    // With a report attached, the trailing byte carries its GeneratorVersion, and loading copies
    // it into the reading report.
    EXPECT_EQ(saved.back(), 77);

    vl::TvlReport reader;
    TvlEMFPages loaded(&reader);
    Load(loaded, saved);
    EXPECT_EQ(reader.ReportInfo.GeneratorVersion, 77);
    EXPECT_EQ(reader.PrinterName, "Virtual printer");
    ASSERT_EQ(loaded.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const PreparedPageRec &a = pages.PageRec(i);
        const PreparedPageRec &b = loaded.PageRec(i);
        EXPECT_EQ(b.PaperSize, a.PaperSize);
        EXPECT_EQ(b.PaperWidth_mm10, a.PaperWidth_mm10);
        EXPECT_EQ(b.PaperHeight_mm10, a.PaperHeight_mm10);
        EXPECT_EQ(b.Orientation, a.Orientation);
        EXPECT_EQ(b.PaperBin, a.PaperBin);
        EXPECT_EQ(b.UseMargins, a.UseMargins);
        EXPECT_EQ(b.LeftMargin_units, a.LeftMargin_units);
        EXPECT_EQ(b.BottomMargin_units, a.BottomMargin_units);
        EXPECT_EQ(b.Info, a.Info);  // recomputed on the same printer
        EXPECT_EQ(b.Objects.Bytes(), a.Objects.Bytes());
    }
    EXPECT_EQ(loaded.PageRec(1).Orientation, vl::kLandscape);
    // A landscape page gets its width and height swapped in the recomputed Info.
    EXPECT_GT(loaded.PageRec(1).Info.paperWidth_units, loaded.PageRec(1).Info.paperHeight_units);

    // BuildPage turns the raw object stream of page 1 into Page objects; the second object is the
    // one appended with the tag.
    loaded.BuildPage(1);
    ASSERT_EQ(loaded.PageRec(1).Page->Count(), 2);
    EXPECT_EQ(loaded.PageRec(1).Page->Object(1)->Tag, "www.example.com");
    writer.ReportInfo.GeneratorVersion = 77;
    // A loaded file saved again must give the identical bytes, so no field may be lost or
    // rewritten by a load.
    EXPECT_EQ(Save(loaded), saved);  // write, read, write: the same bytes
}

TEST_F(VlpFormatTest, EveryAcceptedVersionAndAnEmptyReport) {
    // 24 and 31 are the ends of the accepted version range, 25 lies inside it; each file has a
    // zero page count and only the trailing byte after it.
    for (uint8_t version : {24, 25, 31}) {
        SCOPED_TRACE(int(version));
        Bytes file;
        file.u8(version).u8(0).str("Virtual printer").i32(0).u8(88);
        TvlEMFPages pages(nullptr);
        Load(pages, file.data);
        EXPECT_EQ(pages.Count(), 0);
    }
}

// A first byte outside 24..31 is no version: the file is read from its start as version 0,
// without bins and margins.
TEST_F(VlpFormatTest, AFileWithoutVersionByteHasNoBinsOrMargins) {
    // The same layout as Header without its version byte; the record holds 16 bytes of fields and
    // a one-byte stream, so the next offset is recordStart + 17.
    Bytes file;
    file.u8(0).str("Virtual printer").i32(1);
    const int32_t recordStart = static_cast<int32_t>(file.data.size());
    file.i32(recordStart + 16 + 1).u16(9).i32(2100).i32(2970).u8(1).u8(1).u8(25).u8(66);
    TvlEMFPages pages(nullptr);
    Load(pages, file.data);
    ASSERT_EQ(pages.Count(), 1);
    const PreparedPageRec &page = pages.PageRec(0);
    EXPECT_EQ(page.PaperSize, 9);
    EXPECT_EQ(page.Orientation, vl::kLandscape);
    // A file of this form carries no bin or margins, so the page gets bin -1, margins on and zero
    // margins.
    EXPECT_EQ(page.PaperBin, -1);
    EXPECT_TRUE(page.UseMargins);
    EXPECT_EQ(page.LeftMargin_units, 0);
    EXPECT_EQ(page.Objects.Bytes(), std::vector<uint8_t>{25});
}

TEST_F(VlpFormatTest, CompressedPagesGoThroughTheCompressor) {
    FlippingCompressor flipping;
    vl::GlobalCompressor = &flipping;
    TvlEMFPages pages(nullptr);
    FillTwoPages(pages);
    const std::vector<uint8_t> saved = Save(pages);
    // Byte 1 is the compression flag, set because FlippingCompressor is Enabled.
    EXPECT_EQ(saved[1], 1);
    TvlEMFPages loaded(nullptr);
    Load(loaded, saved);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.PageRec(1).Objects.Bytes(), pages.PageRec(1).Objects.Bytes());

    // The engine's own compressor cannot restore them: the pages come out blank.
    vl::TvlCompressor none;
    vl::GlobalCompressor = &none;
    // The flag is changed from 1 to 255; the loader still reads it as compressed, but the default
    // TvlCompressor restores nothing, so every page stream is empty and builds no objects.
    std::vector<uint8_t> trueFlag = saved;
    trueFlag[1] = 255;
    TvlEMFPages blank(nullptr);
    Load(blank, trueFlag);
    ASSERT_EQ(blank.Count(), 2);
    EXPECT_EQ(blank.PageRec(0).Objects.Size(), 0);
    blank.BuildPage(0);
    EXPECT_EQ(blank.PageRec(0).Page->Count(), 0);
}

// A file cut anywhere raises a read error; the pages before the cut stay.
TEST_F(VlpFormatTest, ATruncatedFileRaisesAndKeepsThePagesReadSoFar) {
    TvlEMFPages pages(nullptr);
    FillTwoPages(pages);
    const std::vector<uint8_t> saved = Save(pages);
    rtl::TMemoryStream probe(saved);
    // The first record's next-page offset at byte 24 gives the position where the second record
    // starts.
    probe.SetPosition(24);
    const int32_t secondPageAt = vl::ReadInteger(probe);

    // Every length short of the full file must throw, from the empty file up to one missing
    // trailing byte.
    for (std::size_t length = 0; length < saved.size(); ++length) {
        SCOPED_TRACE(length);
        TvlEMFPages loaded(nullptr);
        const std::vector<uint8_t> cut(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(Load(loaded, cut), rtl::EReadError);
        // Once the cut lies past the second record's offset field, the first page has been kept;
        // only when the cut removes just the trailing byte have both pages been read.
        if (length > static_cast<std::size_t>(secondPageAt) + 4) {
            EXPECT_EQ(loaded.Count(), length == saved.size() - 1 ? 2 : 1);
        }
    }
    TvlEMFPages loaded(nullptr);
    try {
        // Cutting 3 bytes leaves the second page's offset, saved.size() - 1, beyond the file's new
        // end; the allowed range runs from the end of that record's 36 bytes of fields to the cut
        // length.
        Load(loaded, std::vector<uint8_t>(saved.begin(), saved.end() - 3));
        FAIL() << "no error";
    } catch (const rtl::EReadError &error) {
        EXPECT_STREQ(error.what(),
                     ("Prepared report file: page 2 of 2: next-page offset " +
                      std::to_string(saved.size() - 1) + " lies outside bytes " +
                      std::to_string(secondPageAt + 36) + " to " + std::to_string(saved.size() - 3))
                         .c_str());
    }
    EXPECT_EQ(loaded.Count(), 1);
}

TEST_F(VlpFormatTest, BadOffsetsAndCountsAreRefusedWithTheirPlace) {
    // One page record of 36 bytes at byte 24 with an empty stream.
    auto withPage = [](int32_t count, int32_t next) {
        Bytes file = Header(count);
        file.i32(next).u16(9).i32(2100).i32(2970).u8(0).i32(-1).u8(1).i32(0).i32(0).i32(0).i32(0);
        return file.u8(88).data;
    };
    struct Case {
        const char *name;
        std::vector<uint8_t> file;
        const char *error;
    };
    // The count sits at byte 20 and 37 bytes follow it; a negative count, a huge one, or two
    // records of at least 36 bytes each cannot fit there, and is refused before any page is read.
    const std::vector<Case> cases = {
        {"offset into the header", withPage(1, 5),
         "Prepared report file: page 1 of 1: next-page offset 5 lies outside bytes 60 to 61"},
        {"offset past the end", withPage(1, 1000),
         "Prepared report file: page 1 of 1: next-page offset 1000 lies outside bytes 60 to 61"},
        {"negative count", withPage(-1, 60),
         "Prepared report file: page count -1 at byte 20 does not fit the 37 bytes that follow"},
        {"huge count", withPage(100000000, 60),
         "Prepared report file: page count 100000000 at byte 20 does not fit the 37 bytes that follow"},
        {"count beyond the records", withPage(2, 60),
         "Prepared report file: page count 2 at byte 20 does not fit the 37 bytes that follow"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TvlEMFPages pages(nullptr);
        try {
            Load(pages, c.file);
            ADD_FAILURE() << "no error";
        } catch (const rtl::EReadError &error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
    TvlEMFPages pages(nullptr);
    Load(pages, withPage(1, 60));  // the same record with a sound offset
    EXPECT_EQ(pages.Count(), 1);
}

// The old form: a printer line, and per page its paper and one metafile.
std::vector<uint8_t> PictureFormFile(const std::vector<uint8_t> &metafile) {
    Bytes file;
    // The printer line ends at the carriage return, so only "Virtual printer" becomes the printer
    // name.
    file.raw("Virtual printer\rsecond line").u8(0).i32(1);
    // 16 bytes of fields follow the offset's own start, then the metafile, so the next record
    // starts right after the metafile.
    const int32_t next = static_cast<int32_t>(file.data.size() + 16 + metafile.size());
    file.i32(next).u16(9).i32(2100).i32(2970).u8(0).u8(1);
    file.data.insert(file.data.end(), metafile.begin(), metafile.end());
    return file.data;
}

TEST_F(VlpFormatTest, TheOldPictureFormBecomesOnePictureCoveringTheSheet) {
    vl::TvlReport reader;
    TvlEMFPages pages(&reader);
    Load(pages, PictureFormFile(Emf()));
    EXPECT_EQ(reader.PrinterName, "Virtual printer");
    ASSERT_EQ(pages.Count(), 1);
    PreparedPageRec &page = pages.PageRec(0);
    EXPECT_EQ(page.PaperSize, 9);
    EXPECT_EQ(page.PaperBin, -1);
    EXPECT_TRUE(page.UseMargins);
    EXPECT_EQ(page.LeftMargin_units, 0);
    // Loading turns the metafile into a current-form stream whose first object is a picture.
    EXPECT_EQ(page.Objects.Bytes().at(0), 25);
    EXPECT_EQ(page.Objects.Bytes().at(1), vl::otPicture);

    pages.BuildPage(0);
    EXPECT_EQ(page.BuildError, "");
    ASSERT_EQ(page.Page->Count(), 1);
    auto *picture = dynamic_cast<vl::TvlPictureView *>(page.Page->Object(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Left, 0);
    // The picture covers the whole virtual A4 sheet, 758 x 1071 units.
    EXPECT_EQ(picture->Width, 758);
    EXPECT_EQ(picture->Height, 1071);
    auto *metafile = dynamic_cast<rtl::TMetafileGraphic *>(picture->Picture.Graphic());
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(metafile->Data(), Emf());

    // Saved again, it is a current-form file with the same page.
    TvlEMFPages again(nullptr);
    Load(again, Save(pages));
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(again.PageRec(0).Objects.Bytes(), page.Objects.Bytes());
}

// The page's one picture keeps the metafile's aspect across the sheet's width, so every part of
// the picture is found where it lies in the metafile, scaled by the sheet's width over 200.
TEST_F(VlpFormatTest, AnOldFormPageDrawsItsMetafile) {
    for (const auto &[name, metafile] :
         {std::pair{"EMF", vltest::SampleEmf()}, std::pair{"WMF", vltest::SampleWmf()}}) {
        SCOPED_TRACE(name);
        TvlEMFPages pages(nullptr);
        Load(pages, PictureFormFile(metafile));
        ASSERT_EQ(pages.Count(), 1);
        PreparedPageRec &page = pages.PageRec(0);
        page.Visible = true;
        const int width = page.Info.paperWidth_units;
        const int height = page.Info.paperHeight_units;
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            rtl::TPainterCanvas canvas(image);
            pages.Draw(0, canvas, {0, 0, width, height});
        }
        const double k = width / 200.0;
        const auto scaled = [k](const QRect &r) {
            return QRect(qRound(r.x() * k), qRound(r.y() * k), qRound(r.width() * k), qRound(r.height() * k));
        };
        const QRect fill = scaled(vltest::kSampleFill);
        // A filled area must be blue in every pixel, while the line and text only cover part of
        // their rectangles and are checked by a lower bound.
        EXPECT_EQ(vltest::CountNear(image, fill, qRgb(0, 0, 255)), fill.width() * fill.height());
        EXPECT_GT(vltest::CountNear(image, scaled(vltest::kSampleLine), qRgb(255, 0, 0)), 1000);
        EXPECT_GT(vltest::CountNear(image, scaled(vltest::kSampleText), qRgb(0, 128, 0)), 500);
        const QRect bitmap = scaled(vltest::kSampleBitmap);
        EXPECT_EQ(vltest::CountNear(image, bitmap, qRgb(255, 0, 255)), bitmap.width() * bitmap.height());
    }
}

TEST_F(VlpFormatTest, AnOldFormPageWhoseMetafileIsDamagedRaises) {
    std::vector<uint8_t> damaged = Emf();
    damaged[40] = 'X';  // the signature
    TvlEMFPages pages(nullptr);
    try {
        Load(pages, PictureFormFile(damaged));
        ADD_FAILURE() << "no error";
    } catch (const rtl::EReadError &error) {
        // rfind at position 0 checks that the message starts with this prefix, whatever reason the
        // metafile reader adds.
        EXPECT_EQ(std::string(error.what())
                      .rfind("Prepared report file: page 1 of 1: the page's metafile cannot be read: ", 0),
                  0u)
            << error.what();
    }
    // A page whose metafile fails is not added, and the load stops there.
    EXPECT_EQ(pages.Count(), 0);
}

// The fuzz seed of an old-form page whose metafile gives the least bounds an int holds: the page
// reads and paints with no error (negating the bounds overflowed when the page was painted).
TEST_F(VlpFormatTest, AnOldFormPageWithTheLeastBoundsIsPainted) {
    QFile seed(QStringLiteral(VL_SOURCE_DIR "/tests/fuzz/corpus/vlp/old_form_bounds_at_int_min.vlp"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const QByteArray bytes = seed.readAll();
    const std::vector<uint8_t> file(bytes.begin(), bytes.end());
    const int32_t least = std::numeric_limits<int32_t>::min();
    const std::vector<uint8_t> emf = imaging_test::EmfWithBounds({least, least, 95, 47}, {0, 0, 2540, 1270});
    // The seed file must still be exactly the picture-form file of an EMF with bounds at the least
    // int, so the case it holds does not drift away from the seed.
    ASSERT_EQ(file, PictureFormFile(emf)) << "the seed holds the case";

    TvlEMFPages pages(nullptr);
    Load(pages, file);
    ASSERT_EQ(pages.Count(), 1);
    PreparedPageRec &page = pages.PageRec(0);
    page.Visible = true;
    QImage image(200, 280, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        rtl::TPainterCanvas canvas(image);
        // Painting comes first, then the build, so both paths over the same extreme bounds are
        // exercised.
        pages.Draw(0, canvas, {0, 0, 200, 280});
    }
    pages.BuildPage(0);
    EXPECT_EQ(page.BuildError, "");
    ASSERT_EQ(page.Page->Count(), 1);
    auto *picture = dynamic_cast<vl::TvlPictureView *>(page.Page->Object(0));
    ASSERT_NE(picture, nullptr);
    auto *metafile = dynamic_cast<rtl::TMetafileGraphic *>(picture->Picture.Graphic());
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(metafile->DrawError(), "");
}

TEST_F(VlpFormatTest, AForeignFileRaisesAReadError) {
    const std::string text = "Hello, this is a letter and no prepared report at all.";
    TvlEMFPages pages(nullptr);
    // The first byte, 'H', lies outside 24..31, so the text is read as a version 0 file and fails
    // with a read error before any page is added.
    EXPECT_THROW(Load(pages, std::vector<uint8_t>(text.begin(), text.end())), rtl::EReadError);
    EXPECT_EQ(pages.Count(), 0);
}

TEST_F(VlpFormatTest, AFailedSaveLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string fileName = dir.filePath("letters.vlp").toStdString();
    TvlEMFPages pages(nullptr);
    FillTwoPages(pages);
    pages.SaveToFile(fileName);
    rtl::TMemoryStream before;
    before.LoadFromFile(fileName);

    FailingCompressor failing;
    vl::GlobalCompressor = &failing;
    // The failing compressor throws mid-save; the file written earlier must keep all of its bytes
    // and still load with both pages.
    EXPECT_THROW(pages.SaveToFile(fileName), rtl::EWriteError);
    rtl::TMemoryStream after;
    after.LoadFromFile(fileName);
    EXPECT_EQ(after.Bytes(), before.Bytes());

    TvlEMFPages loaded(nullptr);
    loaded.LoadFromFile(fileName);
    EXPECT_EQ(loaded.Count(), 2);
    // A missing file gives an open error, not a read error.
    EXPECT_THROW(loaded.LoadFromFile(dir.filePath("missing.vlp").toStdString()), rtl::EFOpenError);
}

}  // namespace
}  // namespace vl_test
