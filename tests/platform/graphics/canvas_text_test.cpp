/*
 * Checks text measuring, font sizes and family substitution, and checks what a TRecordingCanvas
 * logs for each drawing call and how Windows colour values map to Qt colours. Measuring runs on a
 * TRecordingCanvas or TFont without drawing, while justification is checked from the pixels of two
 * bitmaps. One test runs the fc-match tool with the project's fontconfig file and skips itself
 * when that tool is missing.
 */
#include <gtest/gtest.h>
#include <QFontInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/recording_canvas.h"

namespace rtl {
namespace {

TEST(CanvasText, CharacterExtraAddsToEveryCharacter) {
    TRecordingCanvas canvas;
    canvas.Font().SetName("Arial");
    canvas.Font().SetSize(10);
    const int plainPx = canvas.TextWidth("Envelope");
    canvas.SetTextCharacterExtra(3);
    // "Envelope" has 8 characters, so an extra of 3 adds 24 pixels to both TextWidth and
    // TextExtent. Empty text stays 0 whatever the extra.
    EXPECT_EQ(canvas.TextWidth("Envelope"), plainPx + 8 * 3);
    EXPECT_EQ(canvas.TextExtent("Envelope").width(), plainPx + 8 * 3);
    EXPECT_EQ(canvas.TextWidth(""), 0);
}

TEST(CanvasText, MetricsAreThoseOfTheCharacterHeight) {
    TRecordingCanvas canvas;
    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(-20);
    // A negative height asks for the character height: Height minus InternalLeading must give back
    // 20.
    const TTextMetric metric = canvas.TextMetric();
    EXPECT_EQ(metric.Height, metric.Ascent + metric.Descent);
    EXPECT_EQ(metric.Height - metric.InternalLeading, 20);
    EXPECT_EQ(canvas.TextHeight("x"), metric.Height);
    EXPECT_GT(metric.AveCharWidth, 0);

    // A positive height asks for the cell height instead.
    canvas.Font().SetHeight(metric.Height);
    // Setting the cell height taken from the metrics gives the same 20-pixel character height
    // back.
    EXPECT_EQ(FontPixelSize(canvas.Font()), 20);
}

TEST(CanvasText, PointSizeFollowsTheResolution) {
    TFont font;
    font.SetSize(10);
    EXPECT_EQ(font.Height(), -13);  // 10 * 96 / 72 = 13.33
    EXPECT_EQ(font.Size(), 10);

    TRecordingCanvas printer(5000, 7000, 600);
    printer.SetFont(font);  // a font handed to a 600-dpi device keeps its 10 points
    // At 600 dpi, 10 points is 10 × 600 / 72 = 83.33, stored as -83.
    EXPECT_EQ(printer.Font().Height(), -83);
    EXPECT_EQ(printer.Font().Size(), 10);

    TRecordingCanvas screen;
    font.SetHeight(-17);
    screen.SetFont(font);
    // A height given in pixels is kept as it is when the font is handed to this canvas.
    EXPECT_EQ(screen.Font().Height(), -17);
}

TEST(CanvasText, JustificationSpreadsExtraPixelsOverSpaces) {
    TBitmap plain(300, 30);
    TBitmap justified(300, 30);
    for (TBitmap *bitmap : {&plain, &justified}) {
        bitmap->Canvas().Brush().SetStyle(TBrushStyle::Clear);
        bitmap->Canvas().Font().SetHeight(-16);
    }
    const std::string line = "a b c";
    justified.Canvas().SetTextJustification(41, 2);  // 21 after the first space, 20 after the second
    plain.Canvas().TextOut(0, 0, line);
    justified.Canvas().TextOut(0, 0, line);
    auto rightmostInk = [](TBitmap &bitmap) {
        int right = -1;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                if (bitmap.Pixel(x, y) != clWhite) right = std::max(right, x);
        return right;
    };
    // Both spaces come before the last letter, so the rightmost ink moves by the whole 41 pixels.
    EXPECT_EQ(rightmostInk(justified), rightmostInk(plain) + 41);
    // Measuring ignores the justification.
    EXPECT_EQ(justified.Canvas().TextWidth(line), plain.Canvas().TextWidth(line));
}

TEST(CanvasText, WindowsFamiliesResolveToTheirStandIns) {
    // The substitutes must be installed before any font is resolved; QFontInfo then reports the
    // family that was actually matched.
    InstallFontSubstitutes();
    struct Case {
        const char *windowsName;
        const char *standIn;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"SimSun", "AR PL UMing CN"},
        {"\xE5\xAE\x8B\xE4\xBD\x93", "AR PL UMing CN"},  // the Chinese name of SimSun
    };
    for (const Case &c : cases) {
        TFont font;
        font.SetName(c.windowsName);
        EXPECT_EQ(QFontInfo(ToQFont(font)).family(), QString::fromUtf8(c.standIn)) << c.windowsName;
    }
}

// The project's fontconfig file on its own, as the program and the tests run with it: each
// Windows family resolves to its stand-in whatever the system would prefer.
TEST(CanvasText, FontconfigFileMapsTheWindowsFamilies) {
    const QString fcMatch = QStandardPaths::findExecutable(QStringLiteral("fc-match"));
    if (fcMatch.isEmpty()) GTEST_SKIP() << "fc-match is not installed";
    const char *cases[][2] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"SimSun", "AR PL UMing CN"},
        {"\xE5\xAE\x8B\xE4\xBD\x93", "AR PL UMing CN"},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // FONTCONFIG_FILE makes fc-match read only the project's file, and the format prints just the
    // first family of the match.
    environment.insert(QStringLiteral("FONTCONFIG_FILE"),
                       QStringLiteral(VL_SOURCE_DIR "/resources/fonts/fonts.conf"));
    for (const auto &c : cases) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(fcMatch, {QStringLiteral("--format=%{family[0]}"), QString::fromUtf8(c[0])});
        // ASSERT ends the test if fc-match does not finish within 10 seconds, since its output
        // would be meaningless.
        ASSERT_TRUE(process.waitForFinished(10000)) << c[0];
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(c[1])) << c[0];
    }
}

TEST(RecordingCanvas, KeepsEveryCallWithItsTools) {
    TRecordingCanvas canvas;
    canvas.Pen().SetColor(clRed);
    canvas.MoveTo(1, 2);
    canvas.LineTo(30, 2);
    canvas.Brush().SetColor(clYellow);
    canvas.FillRect({5, 6, 15, 16});
    canvas.Font().SetName("Courier New");
    canvas.Font().SetColor(clBlue);
    canvas.SetTextCharacterExtra(2);
    canvas.TextRect({0, 0, 100, 20}, 4, 3, "Dear Sir");
    canvas.TextOut(7, 40, "Second");

    const std::vector<TCanvasCall> &calls = canvas.Calls();
    // MoveTo is not logged, so there are four calls: the line, the fill and the two texts. Each
    // call keeps the tool colour current when it was made: red pen, yellow brush, blue font.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].Kind, TCanvasCallKind::Line);
    EXPECT_EQ(calls[0].From, QPoint(1, 2));
    EXPECT_EQ(calls[0].To, QPoint(30, 2));
    EXPECT_EQ(calls[0].Color, clRed);
    EXPECT_EQ(calls[1].Kind, TCanvasCallKind::FillRegion);
    EXPECT_EQ(calls[1].Rect, (TRect{5, 6, 15, 16}));
    EXPECT_EQ(calls[1].Color, clYellow);

    const std::vector<const TCanvasCall *> texts = canvas.TextCalls();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Text, "Dear Sir");
    EXPECT_EQ(texts[0]->From, QPoint(4, 3));
    EXPECT_EQ(texts[0]->Rect, (TRect{0, 0, 100, 20}));
    EXPECT_TRUE(texts[0]->Options.Clipped);
    EXPECT_EQ(texts[0]->Font.Name(), "Courier New");
    EXPECT_EQ(texts[0]->Color, clBlue);
    EXPECT_EQ(texts[0]->CharacterExtraPx, 2);
    // TextOut logs an empty rectangle and no clipping, unlike TextRect.
    EXPECT_TRUE(texts[1]->Rect.IsEmpty());
    EXPECT_FALSE(texts[1]->Options.Clipped);

    const int widthPx = canvas.TextWidth("Second");
    // Level text spans {x, y, x+width, y+height}. At orientation 900 the box turns to {x, y−width,
    // x+height, y}, so "Up" at (10,100) reaches up from y 100.
    EXPECT_EQ(TextCallBounds(*texts[1]), (TRect{7, 40, 7 + widthPx, 40 + canvas.TextHeight("Second")}));
    canvas.Font().SetOrientation(900);
    canvas.TextOut(10, 100, "Up");
    const int upWidthPx = canvas.TextWidth("Up");
    EXPECT_EQ(TextCallBounds(canvas.Calls().back()),
              (TRect{10, 100 - upWidthPx, 10 + canvas.TextHeight("Up"), 100}));

    // Clear empties the log.
    canvas.Clear();
    EXPECT_TRUE(canvas.Calls().empty());
}

TEST(Colors, WindowsValuesBecomeQtColours) {
    EXPECT_EQ(ColorToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(RGBColor(1, 2, 3)), QColor(1, 2, 3));
    // System colours map to fixed RGB values instead of the host's theme.
    EXPECT_EQ(ColorToQColor(clBtnFace), QColor(0xD4, 0xD0, 0xC8));
    EXPECT_EQ(ColorToQColor(clWindow), QColor(Qt::white));
    EXPECT_EQ(ColorToQColor(clTransparent).alpha(), 0);
    EXPECT_EQ(ColorToRGB(TColor(0xFF0000FFu)), clBlack);  // no such system colour
    // QColorToColor packs red into the low byte, so red 0x12, green 0x34 and blue 0x56 give
    // 0x00563412.
    EXPECT_EQ(QColorToColor(QColor(0x12, 0x34, 0x56)), 0x00563412);
}

}  // namespace
}  // namespace rtl
