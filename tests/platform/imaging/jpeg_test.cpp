/*
 * Tests the JPEG codec functions and the TJPEGImage graphic: pictures are encoded into a memory
 * stream, decoded back, and checked for size, pixel format and colours sampled inside flat
 * quadrants. Some cases build bytes straight through libjpeg (CMYK) or damage encoded bytes, and
 * every failure, including one raised by the stream, must come back as EJPEGError whose text
 * starts with "JPEG error: ". The TJPEGImage tests check that loaded bytes are saved unchanged,
 * that assigned pixels are compressed with the object's settings on save, and that a failed load
 * leaves the object empty.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>

#include <jpeglib.h>

#include "platform/imaging/jpeg_codec.h"
#include "platform/imaging/jpeg_image.h"
#include "tests/platform/imaging/imaging_test_support.h"

namespace rtl {
namespace {

using imaging_test::Near;

// Four flat quadrants (red, green, blue, white) on a size that is not a multiple of the
// 8 x 8 blocks: flat areas survive compression within a few levels.
QImage Quadrants(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The split is at width / 2 rounded down, so for 37 columns x 0-17 is left (18
            // columns) and x 18-36 is right (19 columns).
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            image.setPixel(x, y,
                           !bottom ? (right ? qRgb(0, 160, 0) : qRgb(200, 0, 0))
                                   : (right ? qRgb(255, 255, 255) : qRgb(0, 0, 180)));
        }
    return image;
}

std::vector<uint8_t> Encode(const QImage &image, const TJpegEncodeOptions &options) {
    TMemoryStream stream;
    EncodeJpeg(image, stream, options);
    return stream.Bytes();
}

QImage Decode(const std::vector<uint8_t> &bytes, const TJpegDecodeOptions &options = {}) {
    TMemoryStream stream(bytes);
    return DecodeJpeg(stream, options);
}

// True when the data holds the start-of-frame marker (0xC0 baseline, 0xC2 progressive).
bool HasMarker(const std::vector<uint8_t> &bytes, uint8_t marker) {
    // Stopping at size - 1 keeps bytes[i + 1] in range and gives false for empty or one-byte data;
    // any 0xFF followed by the marker counts, wherever it is.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == marker) return true;
    return false;
}

// The grey JPEG's colour conversion makes of a colour.
int Luma(QRgb c) {
    // The weights 0.299, 0.587 and 0.114 scaled by 1000, with +500 rounding to nearest: red (200,
    // 0, 0) gives (59800 + 500) / 1000 = 60.
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c) + 500) / 1000;
}

// Samples away from the quadrant edges, where ringing blurs the colours.
void ExpectQuadrantPixels(const QImage &decoded, bool gray) {
    // Each sample is two pixels in from a corner; for 37 x 21 they are (2, 2), (34, 2), (2, 18)
    // and (34, 18).
    const int w = decoded.width(), h = decoded.height();
    const struct {
        int x, y;
        QRgb colour;
    } samples[] = {{2, 2, qRgb(200, 0, 0)},
                   {w - 3, 2, qRgb(0, 160, 0)},
                   {2, h - 3, qRgb(0, 0, 180)},
                   {w - 3, h - 3, qRgb(255, 255, 255)}};
    for (const auto &s : samples) {
        const int grey = Luma(s.colour);
        const QRgb expected = gray ? qRgb(grey, grey, grey) : s.colour;
        // Ten levels per channel absorbs quality-95 compression of a flat area.
        EXPECT_TRUE(Near(decoded.pixel(s.x, s.y), expected, 10))
            << "at " << s.x << "," << s.y << ": " << std::hex << decoded.pixel(s.x, s.y) << " for "
            << expected;
    }
}

TEST(Jpeg, BaselineProgressiveAndGreyImagesDecodeToTheirSizeAndPixels) {
    struct Case {
        const char *name;
        bool progressive;
        bool gray;
        uint8_t frameMarker;
    };
    const Case cases[] = {
        {"baseline", false, false, 0xC0},
        {"progressive", true, false, 0xC2},
        {"grey", false, true, 0xC0},
        {"grey progressive", true, true, 0xC2},
    };
    // Neither 37 nor 21 is a multiple of 8, so the encoder must pad partial blocks and the decoder
    // must crop them away.
    const QImage source = Quadrants(37, 21);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TJpegEncodeOptions options;
        options.Quality = 95;
        options.Progressive = c.progressive;
        options.Grayscale = c.gray;
        const std::vector<uint8_t> bytes = Encode(source, options);
        // The frame marker shows the Progressive option actually reached the encoder.
        EXPECT_TRUE(HasMarker(bytes, c.frameMarker));

        const QImage decoded = Decode(bytes);
        ASSERT_EQ(decoded.size(), QSize(37, 21));
        EXPECT_EQ(decoded.format(), c.gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        ExpectQuadrantPixels(decoded, c.gray);

        // A second decoder agrees on what was written.
        const QImage other = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "JPEG");
        // When Qt has no JPEG reader the second opinion is skipped rather than failed.
        if (!other.isNull()) {
            EXPECT_EQ(other.size(), decoded.size());
            EXPECT_TRUE(Near(other.pixel(2, 2), decoded.pixel(2, 2), 3));
        }
    }
}

// A CMYK image written straight through libjpeg, which adds the Adobe marker: its values are
// then stored the Adobe way, 255 meaning no ink.
std::vector<uint8_t> CmykJpeg(int width, int height, const uint8_t cmyk[4]) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager is attached before jpeg_create_compress, which needs it to report
    // failures.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and sets size; it is copied before the compressor is
    // destroyed and then released with free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // jpeg_set_defaults comes after in_color_space because the defaults it picks depend on that
    // colour space.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(4 * width);
    // Every row is the same, so this one row is written image_height times below.
    for (int x = 0; x < width; ++x) std::copy(cmyk, cmyk + 4, row.begin() + 4 * x);
    JSAMPROW rows[1] = {row.data()};
    while (info.next_scanline < info.image_height) jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

TEST(Jpeg, AdobeCmykImagesDecodeToTheirColours) {
    const uint8_t red[4] = {255, 0, 0, 255};  // no cyan, full magenta and yellow, no black
    // The decoder has to undo the Adobe inversion to turn these bytes into red.
    const QImage decoded = Decode(CmykJpeg(16, 8, red));
    ASSERT_EQ(decoded.size(), QSize(16, 8));
    EXPECT_TRUE(Near(decoded.pixel(8, 4), qRgb(255, 0, 0), 4)) << std::hex << decoded.pixel(8, 4);
}

TEST(Jpeg, ColourImageDecodesToGreyOnRequest) {
    // The brace-initialised option is expected to make a colour JPEG decode to Format_Grayscale8.
    const QImage decoded = Decode(Encode(Quadrants(16, 16), {}), TJpegDecodeOptions{true});
    EXPECT_EQ(decoded.format(), QImage::Format_Grayscale8);
    ExpectQuadrantPixels(decoded, true);
}

TEST(Jpeg, BrokenDataGivesAnErrorNotACrash) {
    TJpegEncodeOptions progressive;
    progressive.Progressive = true;
    const std::vector<uint8_t> baseline = Encode(Quadrants(64, 48), {});
    const std::vector<uint8_t> progressiveBytes = Encode(Quadrants(64, 48), progressive);
    auto cut = [](const std::vector<uint8_t> &bytes, std::size_t size) {
        return std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::min(size, bytes.size()));
    };
    // The frame header claims another size than the data holds.
    auto claiming = [](std::vector<uint8_t> bytes, uint16_t width, uint16_t height) {
        // Stopping at size - 8 keeps bytes[i + 8] in range; only the first baseline frame header
        // is patched, so the height goes to offsets 5-6 and the width to 7-8 after the 0xFF,
        // big-endian, past the length and precision fields.
        for (std::size_t i = 0; i + 8 < bytes.size(); ++i)
            if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
                bytes[i + 5] = uint8_t(height >> 8), bytes[i + 6] = uint8_t(height);
                bytes[i + 7] = uint8_t(width >> 8), bytes[i + 8] = uint8_t(width);
                break;
            }
        return bytes;
    };
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
        const char *message;  // a part of the error text
    };
    // 8192 x 8192 is 67,108,864 pixels, under the limit, so it fails for lack of data; 10001 x
    // 10000 is 100,010,000, just over 100 million, so the size check rejects it first.
    const Case cases[] = {
        {"empty", {}, "ends early"},
        {"8,192 x 8,192 claimed over 64 x 48 of data", claiming(baseline, 8192, 8192), "ends early"},
        {"over 100 megapixels", claiming(baseline, 10001, 10000),
         "the image size 10001 x 10000 is too large (at most 100 megapixels)"},
        {"only the start marker", cut(baseline, 2), "ends early"},
        {"cut in the header", cut(baseline, 100), "ends early"},
        {"baseline cut in the rows", cut(baseline, baseline.size() / 2), "ends early"},
        {"progressive cut in the scans", cut(progressiveBytes, progressiveBytes.size() * 2 / 3),
         "ends early"},
        {"not a JPEG", {'B', 'M', 1, 2, 3, 4, 5, 6}, "Not a JPEG file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Decode must throw; reaching the next line means no error was raised.
            Decode(c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const EJPEGError &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // rfind from position 0 returning 0 means the message starts with the prefix.
            EXPECT_EQ(std::string(e.what()).rfind("JPEG error: ", 0), 0u) << e.what();
        }
    }
}

TEST(Jpeg, DataThatLacksOnlyItsEndMarkerIsAWholePicture) {
    std::vector<uint8_t> bytes = Encode(Quadrants(24, 24), {});
    // The encoder is expected to end with the end-of-image marker 0xFF 0xD9, which is removed
    // next.
    ASSERT_EQ(bytes[bytes.size() - 2], 0xFF);
    ASSERT_EQ(bytes.back(), 0xD9);
    bytes.erase(bytes.end() - 2, bytes.end());
    const QImage decoded = Decode(bytes);
    EXPECT_EQ(decoded.size(), QSize(24, 24));
    ExpectQuadrantPixels(decoded, false);
}

// A stream that fails while libjpeg reads or writes: the failure must come back as an
// exception of ours, not pass through libjpeg.
class FailingStream : public TMemoryStream {
public:
    using TMemoryStream::TMemoryStream;
    // Read throws a non-JPEG exception, and Write reports nothing written; both must still become
    // EJPEGError.
    std::size_t Read(void *, std::size_t) override { throw EReadError("disk gone"); }
    std::size_t Write(const void *, std::size_t) override { return 0; }
};

TEST(Jpeg, StreamFailuresBecomeJpegErrors) {
    FailingStream reading(Encode(Quadrants(8, 8), {}));
    EXPECT_THROW(DecodeJpeg(reading), EJPEGError);
    FailingStream writing;
    EXPECT_THROW(EncodeJpeg(Quadrants(8, 8), writing), EJPEGError);
}

TEST(Jpeg, AnEmptyImageCannotBeCompressed) {
    TMemoryStream stream;
    EXPECT_THROW(EncodeJpeg(QImage(), stream), EJPEGError);
    // A failed compression leaves the stream without any bytes.
    EXPECT_EQ(stream.Size(), 0);
}

TEST(JpegImage, KeepsTheLoadedBytesUnchanged) {
    TJpegEncodeOptions options;
    options.Progressive = true;
    std::vector<uint8_t> bytes = Encode(Quadrants(30, 20), options);
    bytes.insert(bytes.end(), {0x00, 0x11});  // bytes after the end marker are kept too
    TMemoryStream in(bytes);
    TJPEGImage jpeg;
    jpeg.LoadFromStream(in);
    EXPECT_EQ(jpeg.Width(), 30);
    EXPECT_EQ(jpeg.Height(), 20);
    // Loading consumes the whole stream, trailing bytes included.
    EXPECT_EQ(in.Position(), in.Size());
    TMemoryStream out;
    jpeg.SaveToStream(out);
    EXPECT_EQ(out.Bytes(), bytes);

    // Grey decoding changes the pixels, not the bytes.
    jpeg.SetGrayscale(true);
    // Only the decoded pixels turn grey; the saved bytes below stay the loaded ones.
    EXPECT_EQ(jpeg.ToImage().format(), QImage::Format_Grayscale8);
    TMemoryStream again;
    jpeg.SaveToStream(again);
    EXPECT_EQ(again.Bytes(), bytes);
}

TEST(JpegImage, PixelsAreCompressedWithItsSettingsOnSave) {
    TJPEGImage jpeg;
    jpeg.Assign(Quadrants(20, 10));
    jpeg.SetProgressiveEncoding(true);
    // A quality above 100 is clamped to 100, as the next line checks.
    jpeg.SetCompressionQuality(150);
    EXPECT_EQ(jpeg.CompressionQuality(), 100);
    TMemoryStream out;
    jpeg.SaveToStream(out);
    EXPECT_TRUE(HasMarker(out.Bytes(), 0xC2));
    // Saving compresses the assigned pixels and keeps the result as the object's data.
    EXPECT_EQ(jpeg.Data(), out.Bytes());
    EXPECT_EQ(Decode(out.Bytes()).size(), QSize(20, 10));
}

TEST(JpegImage, UndecodableDataLeavesItEmpty) {
    TJPEGImage jpeg;
    jpeg.Assign(Quadrants(4, 4));
    // A start-of-image marker followed by one stray byte, too short to decode.
    TMemoryStream broken(std::vector<uint8_t>{0xFF, 0xD8, 0xFF});
    EXPECT_THROW(jpeg.LoadFromStream(broken), EJPEGError);
    // The earlier assigned picture is dropped, so a failed load leaves nothing to save.
    EXPECT_TRUE(jpeg.Empty());
    TMemoryStream out;
    jpeg.SaveToStream(out);
    EXPECT_EQ(out.Size(), 0);
}

}  // namespace
}  // namespace rtl
