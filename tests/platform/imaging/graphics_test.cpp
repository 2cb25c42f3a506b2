/*
 * Tests the icon, metafile and picture graphics against files built in memory, mostly from the
 * imaging test support helpers, and against files written to a temporary directory. Icon tests
 * assemble ICO files from a hand-made DIB and a Qt-encoded PNG. They check mask transparency,
 * which image is chosen, byte-identical saving and the error text for each kind of broken file.
 * Metafile tests check header sizes, round-tripping, rejected input and the framed placeholder a
 * damaged EMF draws. Picture tests check that the file extension picks the graphic and that a
 * failed load keeps the previous graphic.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "platform/graphics/recording_canvas.h"
#include "platform/imaging/bitmap_graphic.h"
#include "platform/imaging/icon_graphic.h"
#include "platform/imaging/jpeg_image.h"
#include "platform/imaging/metafile_graphic.h"
#include "platform/imaging/picture.h"
#include "tests/platform/imaging/imaging_test_support.h"

namespace rtl {
namespace {

using imaging_test::BmpFile;
using imaging_test::Bytes;
using imaging_test::Emf;
using imaging_test::InfoHeader;
using imaging_test::PlaceableWmf;

// A 2 x 2 icon image: 32-bit colours with an all-zero alpha channel, so the one-bit mask says
// what is transparent (the top-left pixel).
Bytes IconDib() {
    Bytes b = InfoHeader(2, 4, 32);                           // the height counts colour rows and mask rows
    // Each pixel is written as blue, green, red, alpha, so 255 in the third byte is red and the
    // alpha byte stays zero.
    for (int i = 0; i < 4; ++i) b.u8(0).u8(0).u8(255).u8(0);  // red, rows bottom-up
    b.u32(0x00000000);                                        // mask, bottom row: opaque
    // Written little-endian, the first byte is 0x80, whose top bit is the leftmost pixel; each
    // mask row is padded to 32 bits.
    b.u32(0x00000080);                                        // top row: the first pixel transparent
    return b;
}

// A square, solid blue image encoded as PNG by Qt, then copied byte for byte into a Bytes buffer.
Bytes PngOf(int sizePx) {
    QImage image(sizePx, sizePx, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    Bytes b;
    b.data.assign(png.begin(), png.end());
    return b;
}

// An ICO file of the given images, each given as (width, height, data).
std::vector<uint8_t> IcoFile(const std::vector<std::tuple<int, int, Bytes>> &images) {
    Bytes b;
    // ICONDIR: reserved 0, type 1, then the number of images.
    b.u16(0).u16(1).u16(static_cast<uint16_t>(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image; with two images
    // the first starts at byte 38.
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (const auto &[w, h, data] : images) {
        // Width and height are stored as single bytes, followed by colour count 0, reserved 0, one
        // plane, 32 bits, the data size and the offset.
        b.u8(w).u8(h).u8(0).u8(0).u16(1).u16(32).u32(static_cast<uint32_t>(data.size())).u32(offset);
        offset += static_cast<uint32_t>(data.size());
    }
    // Data is appended in the same order as the entries, so each running offset above points at
    // its own image.
    for (const auto &image : images) b.raw(std::get<2>(image).data);
    return b.data;
}

TEST(IconGraphic, MaskMakesTransparencyAndTheImageNearest32PixelsIsChosen) {
    const std::vector<uint8_t> single = IcoFile({{2, 2, IconDib()}});
    TMemoryStream in(single);
    TIconGraphic icon;
    icon.LoadFromStream(in);
    ASSERT_EQ(icon.Width(), 2);
    // The set mask bit in the top row makes pixel (0,0) fully transparent, while the other pixels
    // keep their red.
    EXPECT_EQ(qAlpha(icon.ToImage().pixel(0, 0)), 0);
    EXPECT_EQ(icon.ToImage().pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(icon.ToImage().pixel(0, 1), qRgb(255, 0, 0));
    TMemoryStream out;
    icon.SaveToStream(out);
    EXPECT_EQ(out.Bytes(), single);

    // With a 2x2 and a 24x24 image, 24 is nearer 32, so the PNG image is decoded.
    const std::vector<uint8_t> two = IcoFile({{2, 2, IconDib()}, {24, 24, PngOf(24)}});
    const QImage chosen = DecodeIcoFile(two.data(), two.size());
    EXPECT_EQ(chosen.size(), QSize(24, 24));
    EXPECT_EQ(chosen.pixel(5, 5), qRgb(0, 0, 255));
}

TEST(IconGraphic, BrokenFilesGiveClearErrors) {
    std::vector<uint8_t> outside = IcoFile({{2, 2, IconDib()}});
    // Dropping the last 10 bytes leaves the single image's data running past the end of the file.
    outside.resize(outside.size() - 10);
    const struct {
        std::vector<uint8_t> file;
        const char *message;
    } cases[] = {
        {{1, 0, 1, 0, 1, 0}, "Icon: not an icon file"},
        {{0, 0, 1, 0, 0, 0}, "Icon: the file holds no image"},
        {{0, 0, 1, 0, 3, 0, 0, 0}, "Icon: the image directory is cut short"},
        {outside, "Icon: every image lies outside the file"},
    };
    for (const auto &c : cases) {
        try {
            DecodeIcoFile(c.file.data(), c.file.size());
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const EInvalidGraphic &e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// A placeable metafile with no records.
std::vector<uint8_t> Wmf(bool goodChecksum) {
    return PlaceableWmf(12, {}, goodChecksum);
}

TEST(MetafileGraphic, SizeFromTheHeaderAndBytesUnchanged) {
    for (const auto &[name, file, enhanced] :
         {std::tuple{"EMF", Emf(), true}, std::tuple{"WMF", Wmf(true), false}}) {
        SCOPED_TRACE(name);
        TMemoryStream in(file);
        TMetafileGraphic metafile;
        metafile.LoadFromStream(in);
        EXPECT_EQ(metafile.Enhanced(), enhanced);
        // 2540 and 1270 map to 96 and 48 pixels, a ratio of 96 to 2540 on both axes.
        EXPECT_EQ(metafile.MMWidth(), 2540);
        EXPECT_EQ(metafile.MMHeight(), 1270);
        EXPECT_EQ(metafile.Width(), 96);
        EXPECT_EQ(metafile.Height(), 48);
        TMemoryStream out;
        metafile.SaveToStream(out);
        EXPECT_EQ(out.Bytes(), file);
    }
    // A bad checksum and forty bytes of neither format are both refused, and the failed loads
    // leave the graphic empty.
    TMemoryStream bad(Wmf(false));
    TMetafileGraphic metafile;
    EXPECT_THROW(metafile.LoadFromStream(bad), EInvalidGraphic);
    TMemoryStream other(std::vector<uint8_t>(40, 7));
    EXPECT_THROW(metafile.LoadFromStream(other), EInvalidGraphic);
    EXPECT_TRUE(metafile.Empty());
}

// The header of Emf() followed by a record that claims more bytes than there are.
std::vector<uint8_t> DamagedEmf() {
    std::vector<uint8_t> bytes = Emf();
    bytes.resize(108);
    Bytes record;
    // The record claims 0x1000 = 4096 bytes where only 16 follow, which is the size quoted in the
    // expected error.
    record.u32(27).u32(0x1000).i32(5).i32(5);
    bytes.insert(bytes.end(), record.data.begin(), record.data.end());
    return bytes;
}

TEST(MetafileGraphic, OneThatCannotBeDrawnIsAFramedPlaceholderAndLeavesTheCanvasTools) {
    TMemoryStream in(DamagedEmf());
    TMetafileGraphic metafile;
    metafile.LoadFromStream(in);
    TRecordingCanvas canvas;
    canvas.Brush().SetColor(clYellow);
    canvas.Pen().SetColor(clRed);
    // Drawing the damaged file gives a frame of the target rectangle, then a line from its
    // top-left corner; the brush and pen colours are checked as unchanged afterwards.
    metafile.Draw(canvas, {10, 20, 110, 70});
    ASSERT_EQ(canvas.Calls().size(), 3u);
    EXPECT_EQ(canvas.Calls()[0].Kind, TCanvasCallKind::FrameRect);
    EXPECT_EQ(canvas.Calls()[0].Rect, (TRect{10, 20, 110, 70}));
    EXPECT_EQ(canvas.Calls()[1].Kind, TCanvasCallKind::Line);
    EXPECT_EQ(canvas.Calls()[1].From, QPoint(10, 20));
    EXPECT_EQ(canvas.Brush().Color(), clYellow);
    EXPECT_EQ(canvas.Pen().Color(), clRed);
    EXPECT_EQ(metafile.DrawError(),
              "Metafile: record 1 at byte 108 gives a size of 4096 bytes that does not fit");
}

class PictureFiles : public ::testing::Test {
protected:
    std::string Write(const std::string &name, const std::vector<uint8_t> &bytes) {
        // Files go into the fixture's QTemporaryDir, which removes them when the fixture is
        // destroyed.
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        WriteFileAtomically(path, bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(PictureFiles, TheExtensionChoosesTheGraphic) {
    // The JPEG bytes come from encoding a red 6x4 image.
    QImage pixels(6, 4, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    TJPEGImage jpeg;
    jpeg.Assign(pixels);
    TMemoryStream jpegBytes;
    jpeg.SaveToStream(jpegBytes);
    const struct {
        std::string name;
        std::vector<uint8_t> bytes;
        TGraphicFormat format;
    } cases[] = {
        {"a.bmp", BmpFile(InfoHeader(1, 1, 24), Bytes().zeros(4)), TGraphicFormat::Bitmap},
        {"b.JPG", jpegBytes.Bytes(), TGraphicFormat::JPEG},
        {"c.jpeg", jpegBytes.Bytes(), TGraphicFormat::JPEG},
        {"d.ico", IcoFile({{2, 2, IconDib()}}), TGraphicFormat::Icon},
        {"e.emf", Emf(), TGraphicFormat::Metafile},
        {"f.wmf", Wmf(true), TGraphicFormat::Metafile},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TPicture picture;
        picture.LoadFromFile(Write(c.name, c.bytes));
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_EQ(picture.Graphic()->Format(), c.format);
        EXPECT_FALSE(picture.Empty());
        const std::string copy = dir.filePath("copy").toStdString();
        // The saved file must hold exactly the bytes that were loaded.
        picture.SaveToFile(copy);
        TMemoryStream saved;
        saved.LoadFromFile(copy);
        EXPECT_EQ(saved.Bytes(), c.bytes);
    }
}

TEST_F(PictureFiles, FailuresKeepThePreviousGraphic) {
    TPicture picture;
    picture.LoadFromFile(Write("keep.emf", Emf()));
    // An unknown extension, a missing file and a truncated JPEG each throw, and the metafile
    // loaded first must survive all three.
    try {
        picture.LoadFromFile(Write("x.xyz", {1, 2, 3}));
        ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic &e) {
        EXPECT_EQ(std::string(e.what()), "Unknown picture file extension (.xyz)");
    }
    EXPECT_THROW(picture.LoadFromFile(dir.filePath("missing.bmp").toStdString()), EFOpenError);
    EXPECT_THROW(picture.LoadFromFile(Write("broken.jpg", {0xFF, 0xD8, 0xFF, 0xE0})), EJPEGError);
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Graphic()->Format(), TGraphicFormat::Metafile);

    TPicture copy;
    // Assign gives the copy its own graphic object, a different pointer, yet the same width of 96.
    copy.Assign(picture);
    ASSERT_NE(copy.Graphic(), nullptr);
    EXPECT_NE(copy.Graphic(), picture.Graphic());
    EXPECT_EQ(copy.Width(), 96);
    picture.Clear();
    EXPECT_TRUE(picture.Empty());
    // Saving a cleared picture throws instead of writing a file.
    EXPECT_THROW(picture.SaveToFile(dir.filePath("none.bmp").toStdString()), EInvalidGraphic);
}

}  // namespace
}  // namespace rtl
