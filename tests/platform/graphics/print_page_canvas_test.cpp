#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/graphics/font_metrics.h"
#include "platform/graphics/painter_canvas.h"

// What a print job's page canvas hands the paint engine for text: every state change below
// reaches a PDF as bytes (a saved state, a clip path, a matrix), so a level text that fits its
// box must arrive as the text alone.
namespace rtl {
namespace {

// A 600-dpi device whose engine keeps, for each text drawn, the state changes since the
// drawing before it.
class StateLogDevice : public QPaintDevice {
public:
    struct Text {
        QPointF Position;
        QString String;
        QPaintEngine::DirtyFlags Changes;
        bool Transformed = false;
        QPen Pen;
    };

    StateLogDevice() : engine_(this) {}
    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&engine_); }
    const std::vector<Text> &Texts() const { return engine_.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return 5000;
            case PdmHeight:
                return 7000;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 600;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return 1;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(StateLogDevice *) : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return QPaintEngine::User; }
        void updateState(const QPaintEngineState &state) override {
            changes |= state.state();
            if (state.state() & DirtyTransform) transformed = !state.transform().isIdentity();
            if (state.state() & DirtyPen) pen = state.pen();
        }
        void drawTextItem(const QPointF &p, const QTextItem &item) override {
            texts.push_back({p, item.text(), changes, transformed, pen});
            changes = {};
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawLines(const QLineF *, int) override {}
        void drawLines(const QLine *, int) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}

        std::vector<Text> texts;
        QPaintEngine::DirtyFlags changes;
        bool transformed = false;
        QPen pen;
    };
    Engine engine_;
};

constexpr QPaintEngine::DirtyFlags kClipChanges =
    QPaintEngine::DirtyClipPath | QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipEnabled;

TEST(PrintPageCanvas, LevelTextThatFitsArrivesWithoutClipOrTransform) {
    StateLogDevice device;
    QPainter painter(&device);
    TPainterCanvas canvas(painter, 600, TPainterCanvas::PrintJobPage{});
    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(-83);
    const int ascent = canvas.TextMetric().Ascent;
    TTextOutOptions clipped;
    clipped.Clipped = true;
    struct Line {
        int X, Y;
        TRect Box;
        std::string Text;
        bool NeedsClip;
    };
    const std::vector<Line> lines = {
        {100, 100, {90, 90, 2000, 300}, "Customer list", false},
        {100, 400, {90, 390, 2000, 600}, "No. 57", false},
        // Outside the ASCII range the width is measured: it fits all the same.
        {100, 700, {90, 690, 2000, 900}, FromQString(QString::fromUtf8("Ärger Müller")), false},
        {100, 1000, {90, 990, 300, 1200}, "A line far wider than its box", true},
        {100, 1300, {90, 1290, 2000, 1350}, "Cut at the bottom", true},
        {100, 1600, {90, 1590, 2000, 1800}, "Level again", false},
    };
    for (const Line &line : lines) canvas.ExtTextOut(line.X, line.Y, clipped, line.Box, line.Text);
    painter.end();

    const std::vector<StateLogDevice::Text> &texts = device.Texts();
    ASSERT_EQ(texts.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].Text);
        EXPECT_EQ(texts[i].String, ToQString(lines[i].Text));
        EXPECT_FALSE(texts[i].Transformed);
        EXPECT_EQ(texts[i].Position, QPointF(lines[i].X, lines[i].Y + ascent));
        // The clip of a text that needs one is taken away again before the next text.
        const bool clipBefore = i > 0 && lines[i - 1].NeedsClip;
        if (lines[i].NeedsClip) {
            EXPECT_TRUE(texts[i].Changes & kClipChanges);
        } else if (!clipBefore) {
            EXPECT_FALSE(texts[i].Changes & kClipChanges);
        }
        // One font for all: it is set once.
        if (i > 0) {
            EXPECT_FALSE(texts[i].Changes & QPaintEngine::DirtyFont);
        }
    }
}

TEST(PrintPageCanvas, TurnedTextIsDrawnInATurnedSystem) {
    StateLogDevice device;
    QPainter painter(&device);
    TPainterCanvas canvas(painter, 600, TPainterCanvas::PrintJobPage{});
    canvas.Font().SetHeight(-83);
    canvas.Font().SetOrientation(900);
    canvas.TextOut(500, 3000, "Up");
    canvas.Font().SetOrientation(0);
    canvas.TextOut(500, 4000, "Level");
    painter.end();
    ASSERT_EQ(device.Texts().size(), 2u);
    EXPECT_TRUE(device.Texts()[0].Transformed);
    EXPECT_FALSE(device.Texts()[1].Transformed);
    EXPECT_EQ(device.Texts()[1].Position.x(), 500);
}

// Text is filled with the pen's colour: a frame line's pen of the same colour is kept for
// it, one of another colour is not.
TEST(PrintPageCanvas, TextKeepsALinePenOfItsColour) {
    StateLogDevice device;
    QPainter painter(&device);
    TPainterCanvas canvas(painter, 600, TPainterCanvas::PrintJobPage{});
    canvas.Font().SetHeight(-83);
    canvas.Pen().SetWidth(5);
    canvas.TextOut(100, 100, "First");
    canvas.MoveTo(100, 500);
    canvas.LineTo(2000, 500);
    canvas.TextOut(100, 600, "Same colour");
    canvas.Font().SetColor(clRed);
    canvas.TextOut(100, 800, "Red");
    canvas.LineTo(2000, 900);
    canvas.Font().SetColor(clBlack);
    canvas.TextOut(100, 1000, "Black again");
    painter.end();
    const std::vector<StateLogDevice::Text> &texts = device.Texts();
    ASSERT_EQ(texts.size(), 4u);
    const QColor black = ColorToQColor(clBlack);
    EXPECT_EQ(texts[0].Pen.color(), black);
    EXPECT_EQ(texts[1].Pen.widthF(), 5);  // the line's pen, kept
    EXPECT_EQ(texts[2].Pen.color(), ColorToQColor(clRed));
    EXPECT_EQ(texts[3].Pen.widthF(), 5);
    EXPECT_EQ(texts[3].Pen.color(), black);
}

// Widths come from the characters' kept advances or a memo, and the whole-pixel width from the
// same advance as the exact one: both must stay what Qt's metrics say, measured again and
// again, at any spacing. DejaVu Serif joins "fi" and "ffi": its widths come from shaping.
TEST(PrintPageCanvas, MemoizedWidthsAreThoseOfTheFontMetrics) {
    struct Case {
        const char *Family;
        int HeightPx;
        int ExtraPx;
    };
    const std::vector<Case> cases = {
        {"Arial", -11, 0},  {"Arial", -83, 0}, {"Times New Roman", -13, 2}, {"Courier New", -17, -1},
        {"SimSun", -16, 0}, {"Arial", -7, -3}, {"DejaVu Serif", -13, 0},    {"DejaVu Serif", -83, 1}};
    const std::vector<QString> texts = {"No. 1",
                                        "Customer list",
                                        "W",
                                        "iiiiiii",
                                        "0.125",
                                        "  spaced ",
                                        "fifty-five office",
                                        QString::fromUtf8("邮政编码"),
                                        QString::fromUtf8("北京市海淀区中关村大街 12 号（收）"),
                                        QString::fromUtf8("co\u00ADop"),
                                        QString::fromUtf8("Ärger")};
    for (const Case &c : cases) {
        TFont font;
        font.SetName(c.Family);
        font.SetHeight(c.HeightPx);
        const QFont qfont = ToQFont(font, c.ExtraPx);
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(3780);
        device.setDotsPerMeterY(3780);
        const QFontMetrics metrics(qfont, &device);
        const QFontMetricsF metricsF(qfont, &device);
        for (int round = 0; round < 2; ++round) {
            for (const QString &text : texts) {
                SCOPED_TRACE(std::string(c.Family) + " " + std::to_string(c.HeightPx) + " " +
                             text.toStdString());
                EXPECT_EQ(MeasureTextWidth(font, c.ExtraPx, text), metrics.horizontalAdvance(text));
                EXPECT_DOUBLE_EQ(MeasureTextAdvance(font, c.ExtraPx, text), metricsF.horizontalAdvance(text));
                const double boundPx = TextAdvanceBound(font, c.ExtraPx, text);
                EXPECT_GE(boundPx, metricsF.horizontalAdvance(text));
                const bool ascii =
                    std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x7F; });
                // Close enough to be of use: a box a little wider than the text is enough.
                if (ascii) {
                    EXPECT_LE(boundPx, metricsF.horizontalAdvance(text) * 1.05 + 2);
                }
            }
        }
    }
}

// The canvas of a test page at 600 dpi on the painter: a print job's page, or one that draws
// text by text as a screen or image does.
TPainterCanvas &PageCanvas(std::optional<TPainterCanvas> &holder, QPainter &painter, bool printJobPage) {
    if (printJobPage) return holder.emplace(painter, 600, TPainterCanvas::PrintJobPage{});
    return holder.emplace(painter, 600);
}

// The Flate streams of a PDF written by QPdfWriter, unpacked, in the order of the file: the
// pages' contents first, as they are written at each new page.
std::vector<QByteArray> FlateStreams(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = file.readAll();
    std::vector<QByteArray> streams;
    for (qsizetype at = pdf.indexOf("/FlateDecode"); at >= 0; at = pdf.indexOf("/FlateDecode", at + 1)) {
        const qsizetype start = pdf.indexOf("stream\n", at) + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (start < 7 || end < 0) break;
        // qUncompress wants the size first; it grows its buffer past a guess too small.
        QByteArray packed = QByteArray::fromHex("00100000") + pdf.mid(start, end - start);
        streams.push_back(qUncompress(packed));
    }
    return streams;
}

// Every glyph a page's content shows, with its font, size, fill colour and place, in order:
// the text operators as QPdfEngine writes them (a text matrix, then a move and a glyph at a
// time), read as a PDF reader places them.
std::vector<std::string> PlacedGlyphs(const QByteArray &content) {
    std::vector<std::string> glyphs;
    std::vector<QByteArray> operands;
    QByteArray font, size, colour;
    double x = 0, y = 0;
    for (const QByteArray &token : content.simplified().split(' ')) {
        if (token == "BT" || token == "Tm") {
            x = y = 0;
        } else if (token == "Tf" && operands.size() >= 2) {
            font = operands[operands.size() - 2];
            size = operands.back();
        } else if (token == "scn" && operands.size() >= 3) {
            colour =
                operands[operands.size() - 3] + " " + operands[operands.size() - 2] + " " + operands.back();
        } else if (token == "Td" && operands.size() >= 2) {
            x += operands[operands.size() - 2].toDouble();
            y += operands.back().toDouble();
        } else if (token == "Tj" && !operands.empty()) {
            glyphs.push_back(
                QStringLiteral("%1 %2 %3 (%4, %5) %6")
                    .arg(QString::fromLatin1(font), QString::fromLatin1(size), QString::fromLatin1(colour))
                    .arg(x, 0, 'f', 3)
                    .arg(y, 0, 'f', 3)
                    .arg(QString::fromLatin1(operands.back()))
                    .toStdString());
        } else if (!token.isEmpty() && (token[0] == '-' || token[0] == '.' || token[0] == '/' ||
                                        token[0] == '<' || (token[0] >= '0' && token[0] <= '9'))) {
            operands.push_back(token);
            continue;
        }
        operands.clear();
    }
    std::sort(glyphs.begin(), glyphs.end());
    return glyphs;
}

// A text a print job draws again is drawn from the glyph runs kept for it: kept at its
// second drawing; a text of a face that adds up is drawn from the face's glyphs from the first.
// The PDF must not tell: the pages of the print job show the glyphs the page drawn by drawText
// shows, in the same fonts at the same places, for scripts, fallback fonts, ligatures, marks,
// spacing and mixed direction. (A line of two scripts or directions may reach the PDF in fewer
// text blocks.)
TEST(PrintPageCanvas, KeptGlyphRunsWriteWhatDrawTextWrites) {
    struct Line {
        const char *Family;
        int HeightPx;
        int ExtraPx;
        bool Bold;
        const char *Utf8;
    };
    const std::vector<Line> lines = {
        {"Arial", -83, 0, false, "Kept runs: Customer list No. 57"},
        {"SimSun", -100, 0, false, "Kept runs \xE8\xB4\xB4\xE9\x82\xAE\xE7\xA5\xA8\xE5\xA4\x84 100080"},
        {"Times New Roman", -90, 0, true, "Kept runs: office ffi fl"},
        {"Arial", -75, 6, false, "Kept runs: M\xC3\xBCller & S\xC3\xB6hne"},
        {"Arial", -75, 0, false, "Kept runs e\xCC\x81 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 12 abc"},
        {"Courier New", -70, -2, false, "  Kept runs, spaced  "},
        {"Courier New", -70, 0, false, "Courier 0.125 \xC3\x84rger"},
        {"DejaVu Serif", -80, 0, false, "DejaVu joins office ffi"},
    };
    QTemporaryDir dir;
    const QString fileName = dir.filePath("runs.pdf");
    {
        QPdfWriter writer(fileName);
        writer.setResolution(600);
        QPainter painter(&writer);
        // The first page by drawText alone, then three of a print job.
        for (int page = 0; page < 4; ++page) {
            if (page > 0) writer.newPage();
            painter.save();
            std::optional<TPainterCanvas> canvasHolder;
            TPainterCanvas &canvas = PageCanvas(canvasHolder, painter, page > 0);
            int y = 200;
            for (const Line &line : lines) {
                canvas.Font().SetName(line.Family);
                canvas.Font().SetHeight(line.HeightPx);
                canvas.Font().SetStyle({line.Bold, false, false, false});
                canvas.SetTextCharacterExtra(line.ExtraPx);
                canvas.TextOut(200, y, FromQString(QString::fromUtf8(line.Utf8)));
                y += 300;
            }
            painter.restore();
        }
    }
    // Every line was kept or set from glyphs, so the last page drew them all from runs.
    QPdfWriter at600Dpi(dir.filePath("check.pdf"));
    at600Dpi.setResolution(600);
    for (const Line &line : lines) {
        TFont font;
        font.SetName(line.Family);
        font.SetHeight(line.HeightPx);
        font.SetStyle({line.Bold, false, false, false});
        const QFont qfont = ToQFont(font, line.ExtraPx);
        EXPECT_NE(KeptGlyphRuns(font, line.ExtraPx, qfont, &at600Dpi, QString::fromUtf8(line.Utf8)), nullptr)
            << line.Utf8;
    }
    const std::vector<QByteArray> streams = FlateStreams(fileName);
    ASSERT_GE(streams.size(), 4u);
    const std::vector<std::string> shaped = PlacedGlyphs(streams[0]);
    EXPECT_EQ(shaped.size(), std::size_t(streams[0].count("Tj")));
    EXPECT_GT(shaped.size(), 100u);
    for (int page = 1; page < 4; ++page)
        EXPECT_EQ(PlacedGlyphs(streams[page]), shaped) << "page " << page + 1;
}

// A text that needs shaping (here a letter with a combining accent) is shaped and kept only
// when it comes again; underlined or struck-out text and text with control characters are
// always left to drawText.
TEST(PrintPageCanvas, GlyphRunsAreKeptFromTheSecondTime) {
    QImage device(10, 10, QImage::Format_RGB32);
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-40);
    const QFont qfont = ToQFont(font);
    const QString text = QString::fromUtf8("Seen twice, then kept: cafe\xCC\x81");
    EXPECT_EQ(KeptGlyphRuns(font, 0, qfont, &device, text), nullptr);
    const QList<QGlyphRun> *kept = KeptGlyphRuns(font, 0, qfont, &device, text);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->size(), 1);
    EXPECT_GE(kept->front().glyphIndexes().size(), text.size() - 1);
    // Placed from the start of the baseline.
    EXPECT_EQ(kept->front().positions().front(), QPointF(0, 0));
    EXPECT_EQ(KeptGlyphRuns(font, 0, qfont, &device, text), kept);
    EXPECT_EQ(KeptGlyphRuns(font, 0, qfont, &device, QString()), nullptr);

    const QString tabbed = QStringLiteral("Tab\there");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(KeptGlyphRuns(font, 0, qfont, &device, tabbed), nullptr);
    TFont underlined = font;
    underlined.SetStyle({false, false, true, false});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(KeptGlyphRuns(underlined, 0, ToQFont(underlined), &device, text), nullptr);
}

// A Latin-1 text of a face that adds up needs no shaping on a PDF device: it is drawn from the
// face's glyphs the first time, one glyph a character, placed by their advances from the start
// of the baseline. A face that joins letters (DejaVu Serif: "fi") and spaced text are shaped.
TEST(PrintPageCanvas, TextsThatAddUpAreDrawnFromGlyphsAtOnce) {
    QTemporaryDir dir;
    QPdfWriter device(dir.filePath("glyphs.pdf"));
    device.setResolution(600);
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-83);
    const QString text = QString::fromUtf8("Drawn at once: M\xC3\xBCller 0.125");
    const QList<QGlyphRun> *runs = KeptGlyphRuns(font, 0, ToQFont(font), &device, text);
    ASSERT_NE(runs, nullptr);
    ASSERT_EQ(runs->size(), 1);
    EXPECT_EQ(runs->front().glyphIndexes().size(), text.size());
    EXPECT_EQ(runs->front().positions().front(), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(runs->front().positions().back().x(),
                     MeasureTextAdvance(font, 0, text.left(text.size() - 1)));

    TFont joining = font;
    joining.SetName("DejaVu Serif");
    EXPECT_EQ(KeptGlyphRuns(joining, 0, ToQFont(joining), &device, QStringLiteral("office fifty")), nullptr);
    EXPECT_EQ(KeptGlyphRuns(font, 3, ToQFont(font, 3), &device, QStringLiteral("spaced out")), nullptr);
    // Other devices shape the text, the second time it comes.
    QImage image(10, 10, QImage::Format_RGB32);
    EXPECT_EQ(KeptGlyphRuns(font, 0, ToQFont(font), &image, QStringLiteral("Only on PDF")), nullptr);
}

// On a PDF writer a print job's page sends the texts of one colour together, one text block a
// face: each block is a saved state, a fill colour and a text object the writer deflates with
// the page. The glyphs keep their places and colours; a line that keeps off the waiting texts
// goes out before them, a fill over one of them after them.
TEST(PrintPageCanvas, TextsOfOneColourGoOutAsOneBlockOnAPdf) {
    QTemporaryDir dir;
    const QString fileName = dir.filePath("batched.pdf");
    {
        QPdfWriter writer(fileName);
        writer.setResolution(600);
        QPainter painter(&writer);
        // The first page drawn text by text, the second as a print job's page.
        for (int page = 0; page < 2; ++page) {
            if (page > 0) writer.newPage();
            painter.save();
            std::optional<TPainterCanvas> canvasHolder;
            TPainterCanvas &canvas = PageCanvas(canvasHolder, painter, page > 0);
            canvas.Brush().SetStyle(TBrushStyle::Clear);
            canvas.Font().SetName("Arial");
            canvas.Font().SetHeight(-83);
            canvas.TextOut(200, 200, "No. 1");
            canvas.TextOut(1200, 200, "Customer list");
            canvas.Pen().SetColor(clRed);
            canvas.Pen().SetWidth(7);
            canvas.MoveTo(200, 1500);
            canvas.LineTo(3000, 1500);
            canvas.TextOut(200, 400, "Black after the line");
            canvas.Font().SetColor(clRed);
            canvas.TextOut(200, 600, "Red");
            canvas.Brush().SetColor(clYellow);
            canvas.Brush().SetStyle(TBrushStyle::Solid);
            canvas.FillRect({150, 580, 800, 700});
            canvas.Brush().SetStyle(TBrushStyle::Clear);
            canvas.Font().SetColor(clBlack);
            canvas.TextOut(200, 900, "Last");
            canvasHolder.reset();
            painter.restore();
        }
    }
    const std::vector<QByteArray> streams = FlateStreams(fileName);
    ASSERT_GE(streams.size(), 2u);
    const QByteArray &batched = streams[1];
    EXPECT_EQ(PlacedGlyphs(batched), PlacedGlyphs(streams[0]));
    EXPECT_EQ(streams[0].count("BT"), 5);
    EXPECT_EQ(batched.count("BT"), 3);  // three black texts, the red one, the last black one
    EXPECT_LT(batched.indexOf("l\nS"), batched.indexOf("BT"));
    const qsizetype red = batched.indexOf("1 0 0 scn");
    const qsizetype yellow = batched.indexOf("1 1 0 scn");
    ASSERT_GE(red, 0);
    EXPECT_LT(red, yellow);
    EXPECT_LT(yellow, batched.lastIndexOf("BT"));
}

}  // namespace
}  // namespace rtl
