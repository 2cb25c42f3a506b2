#include "shell/program_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <cmath>

#include "platform/graphics/font_metrics.h"

// Pixel probes of what a person sees: the program's scroll-bar thumbs stand out from their
// tracks, and the launcher's 9-point Chinese captions are drawn in dark strokes.
namespace {

int Gray(const QImage &image, int x, int y) {
    return qGray(image.pixel(x, y));
}

// The program's style for the test, the test program's own again afterwards.
class ProgramStyleTest : public ::testing::Test {
protected:
    ProgramStyleTest() : styleName_(QApplication::style()->name()), palette_(QApplication::palette()) {
        vl::ApplyProgramStyle();
    }
    ~ProgramStyleTest() override {
        QApplication::setStyle(QStyleFactory::create(styleName_));
        QApplication::setPalette(palette_);
    }

private:
    QString styleName_;
    QPalette palette_;
};

TEST_F(ProgramStyleTest, AScrollBarThumbStandsOutFromItsTrack) {
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    bar.setPageStep(20);
    bar.resize(17, 240);
    bar.setAttribute(Qt::WA_DontShowOnScreen);
    bar.show();
    const QImage image = bar.grab().toImage();
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.value();
    option.sliderValue = bar.value();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    const QRect thumb =
        bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    ASSERT_TRUE(thumb.isValid());

    // The thumb ends in a dark edge across its width, where the track begins.
    int darkEdge = 0;
    for (int x = thumb.left() + 2; x <= thumb.right() - 2; ++x)
        if (Gray(image, x, thumb.bottom()) < 128) ++darkEdge;
    EXPECT_GE(darkEdge, thumb.width() - 4) << "the thumb's lower edge";

    // Inside, thumb and track differ clearly in brightness.
    auto meanGray = [&](int top, int bottom) {
        double sum = 0;
        int count = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = thumb.left() + 3; x <= thumb.right() - 3; ++x, ++count) sum += Gray(image, x, y);
        return sum / count;
    };
    const double thumbGray = meanGray(thumb.top() + 3, thumb.bottom() - 3);
    const double trackGray = meanGray(thumb.bottom() + 10, thumb.bottom() + 40);
    EXPECT_GE(std::abs(thumbGray - trackGray), 15) << thumbGray << " on " << trackGray;
}

// The launcher's captions are 宋体 at 12 pixels (9 point). Smoothed outlines of the stand-in font
// come out as thin grey strokes there; its bitmaps are black. The font is found as the program
// finds it, through its substitutes.
TEST(LauncherCaptionPixels, ChineseCaptionStrokesAreDark) {
    rtl::InstallFontSubstitutes();
    QImage image(160, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("信封模板（一）"));
    }
    int ink = 0;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int gray = Gray(image, x, y);
            if (gray >= 224) continue;
            ++ink;
            if (gray < 96) ++dark;
        }
    }
    ASSERT_GT(ink, 150) << "no caption was drawn";
    EXPECT_GE(dark * 10, ink * 9) << dark << " dark of " << ink << " ink pixels";
}

}  // namespace
