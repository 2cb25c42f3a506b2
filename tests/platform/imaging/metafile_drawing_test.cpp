#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QtGlobal>
#include <clocale>
#include <cstring>
#include <string>

#include "platform/graphics/painter_canvas.h"
#include "platform/imaging/metafile_drawing.h"
#include "platform/imaging/metafile_graphic.h"
#include "tests/support/metafile_samples.h"

namespace rtl {
namespace {

using vltest::CountNear;

QRect Scaled(const QRect &r, double k, QPoint at = {}) {
    return QRect(at.x() + qRound(r.x() * k), at.y() + qRound(r.y() * k), qRound(r.width() * k),
                 qRound(r.height() * k));
}

QImage DrawnInto(const std::vector<uint8_t> &bytes, const TRect &target, QSize imageSize = {400, 200}) {
    TMemoryStream in(bytes);
    TMetafileGraphic metafile;
    metafile.LoadFromStream(in);
    EXPECT_EQ(metafile.DrawError(), "");
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TPainterCanvas canvas(image);
        metafile.Draw(canvas, target);
    }
    return image;
}

struct Sample {
    const char *name;
    std::vector<uint8_t> bytes;
};

// Each part of the picture is found where the stretched picture puts it: drawn at twice its
// size, and at its own size moved into a larger image.
TEST(MetafileDrawing, LinesFillsTextAndBitmapsLandInTheStretchedBox) {
    for (const Sample &sample : {Sample{"EMF", vltest::SampleEmf()}, Sample{"WMF", vltest::SampleWmf()}}) {
        for (const auto &[k, at] : {std::pair{2.0, QPoint(0, 0)}, std::pair{1.0, QPoint(120, 60)}}) {
            SCOPED_TRACE(std::string(sample.name) + " at " + std::to_string(k));
            const TRect target{at.x(), at.y(), at.x() + qRound(200 * k), at.y() + qRound(100 * k)};
            const QImage image = DrawnInto(sample.bytes, target);
            const QRect line = Scaled(vltest::kSampleLine, k, at);
            EXPECT_GE(CountNear(image, line, qRgb(255, 0, 0)), line.width() * 2) << "the line, 3 pixels wide";
            const QRect fill = Scaled(vltest::kSampleFill, k, at);
            EXPECT_EQ(CountNear(image, fill, qRgb(0, 0, 255)), fill.width() * fill.height()) << "the fill";
            EXPECT_GT(CountNear(image, Scaled(vltest::kSampleText, k, at), qRgb(0, 128, 0)), 40)
                << "the text";
            const QRect bitmap = Scaled(vltest::kSampleBitmap, k, at);
            EXPECT_EQ(CountNear(image, bitmap, qRgb(255, 0, 255)), bitmap.width() * bitmap.height())
                << "the bitmap";
            EXPECT_EQ(CountNear(image, QRect(0, 0, target.Left, 200), qRgb(255, 255, 255)), target.Left * 200)
                << "nothing left of the box";
        }
    }
}

// A frame that covers only the left half of what the metafile draws: the left half fills the
// box, and the text and the bitmap in the right half are cut off at the box's edge.
TEST(MetafileDrawing, ClippedToTheBox) {
    std::vector<uint8_t> emf = vltest::SampleEmf();
    const int32_t halfFrameRight = 100 * 2540 / 96;
    std::memcpy(emf.data() + 32, &halfFrameRight, 4);
    const QImage image = DrawnInto(emf, {0, 0, 200, 100});
    EXPECT_EQ(CountNear(image, image.rect(), qRgb(255, 0, 255)), 0);
    EXPECT_EQ(CountNear(image, image.rect(), qRgb(0, 128, 0)), 0);
    const QRect fill(24, 24, 150, 30);  // (10, 20)-(90, 60), twice as wide
    EXPECT_EQ(CountNear(image, fill, qRgb(0, 0, 255)), fill.width() * fill.height());
}

TEST(MetafileDrawing, TextOfAnOldMetafileInItsFontsCodePage) {
    const QImage image = DrawnInto(vltest::SampleWmfCjk(), {0, 0, 200, 100});
    EXPECT_GT(CountNear(image, vltest::kSampleText, qRgb(0, 128, 0)), 20) << "two thin CJK characters";
}

// Under a locale whose decimal separator is a comma the picture draws the same, and the
// program's locale is as it was afterwards.
TEST(MetafileDrawing, ALocaleWithADecimalCommaDrawsTheSamePicture) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
    const TMetafileDrawing drawing(vltest::SampleEmf(), true);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "de_DE.UTF-8");
    std::setlocale(LC_NUMERIC, before.c_str());
    ASSERT_TRUE(drawing.Valid()) << drawing.Error();
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        drawing.Render(painter, QRectF(0, 0, 200, 100));
    }
    const QRect fill = vltest::kSampleFill;
    EXPECT_EQ(CountNear(image, fill, qRgb(0, 0, 255)), fill.width() * fill.height());
}

int warnings = 0;
void CountWarnings(QtMsgType type, const QMessageLogContext &, const QString &) {
    if (type == QtWarningMsg) ++warnings;
}

// A metafile that cannot be drawn says so once, however often it is drawn and by however many
// pictures holding the same bytes (prepared pages rebuild their pictures whenever they show).
TEST(MetafileDrawing, ACorruptMetafileIsReportedOnce) {
    std::vector<uint8_t> emf = vltest::SampleEmf();
    const uint32_t tooLarge = 0x7FFFFFF0;
    std::memcpy(emf.data() + 108 + 4, &tooLarge, 4);  // the size of the record after the header
    warnings = 0;
    QtMessageHandler previous = qInstallMessageHandler(CountWarnings);
    for (int i = 0; i < 3; ++i) {
        TMemoryStream in(emf);
        TMetafileGraphic metafile;
        metafile.LoadFromStream(in);
        QImage image(50, 50, QImage::Format_RGB32);
        TPainterCanvas canvas(image);
        metafile.Draw(canvas, {0, 0, 50, 50});
        metafile.Draw(canvas, {0, 0, 50, 50});
        EXPECT_NE(metafile.DrawError().find("record 1 at byte 108"), std::string::npos)
            << metafile.DrawError();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace rtl
