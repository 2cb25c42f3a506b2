#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/painter_canvas.h"
#include "platform/imaging/metafile_graphic.h"
#include "platform/stream.h"
#include "tests/platform/imaging/image_fidelity.h"

// Real metafiles, written by Inkscape and LibreOffice from SVG drawings, drawn as a template
// or a prepared page draws them and compared with the SVG source rendered by another program
// (real_metafiles/README.md tells where each came from). The bounds describe what a faithful
// player reaches; VL_METAFILE_BASELINE=1 skips the rows and checks that the current drawing is
// known to miss, and VL_METAFILE_FIDELITY_OUT=<folder> writes each drawing and its difference
// from the reference there for review.
namespace rtl {
namespace {

const std::string kCorpus = std::string(VL_TEST_DIR) + "/imaging/real_metafiles/";

// A metafile of the corpus as corpus.tsv lists it: where the source's page lies in the picture
// (LibreOffice leaves out a margin of the page) and the picture's size at 96 dpi.
struct CorpusEntry {
    QPointF PageAt;
    QSize Size;
};

const std::map<std::string, CorpusEntry> &Corpus() {
    static const std::map<std::string, CorpusEntry> corpus = [] {
        std::map<std::string, CorpusEntry> entries;
        std::ifstream in(kCorpus + "corpus.tsv", std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> fields;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
            if (fields.size() != 7) {
                ADD_FAILURE() << "corpus.tsv: a row of " << fields.size() << " fields: " << line;
                continue;
            }
            entries[fields[0]] = {QPointF(std::stod(fields[3]), std::stod(fields[4])),
                                  QSize(std::stoi(fields[5]), std::stoi(fields[6]))};
        }
        return entries;
    }();
    return corpus;
}

bool Baseline() {
    const char *value = std::getenv("VL_METAFILE_BASELINE");
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

#define SKIP_KNOWN_LOSS(known) \
    if ((known) && Baseline()) \
    GTEST_SKIP() << "a known loss of the current drawing (VL_METAFILE_BASELINE is set)"

// A corpus metafile drawn at its picture's size on white, beside its reference.
struct Drawn {
    std::string Error;
    QImage Image;
    QImage Reference;
    QPointF PageAt;
};

Drawn DrawCorpusFile(const std::string &file) {
    Drawn drawn;
    const auto entry = Corpus().find(file);
    if (entry == Corpus().end()) {
        ADD_FAILURE() << file << " is not in corpus.tsv";
        return drawn;
    }
    drawn.PageAt = entry->second.PageAt;
    drawn.Reference =
        QImage(QString::fromStdString(kCorpus + file + ".png")).convertToFormat(QImage::Format_RGB32);
    if (drawn.Reference.isNull()) {
        ADD_FAILURE() << "no reference " << file << ".png";
        return drawn;
    }
    TFileStream in(kCorpus + file, FileMode::OpenRead);
    TMetafileGraphic metafile;
    metafile.LoadFromStream(in);
    drawn.Error = metafile.DrawError();
    // The script reads the picture's size from the header as the program does.
    EXPECT_EQ(QSize(metafile.Width(), metafile.Height()), entry->second.Size) << file;
    EXPECT_EQ(drawn.Reference.size(), entry->second.Size) << file;
    drawn.Image = QImage(drawn.Reference.size(), QImage::Format_RGB32);
    drawn.Image.fill(Qt::white);
    {
        TPainterCanvas canvas(drawn.Image);
        metafile.Draw(canvas, TRect{0, 0, drawn.Image.width(), drawn.Image.height()});
    }
    return drawn;
}

const char *ReviewFolder() {
    const char *folder = std::getenv("VL_METAFILE_FIDELITY_OUT");
    return folder != nullptr && *folder != '\0' ? folder : nullptr;
}

void WriteForReview(const std::string &file, const QImage &image, const char *what) {
    const char *folder = ReviewFolder();
    if (folder == nullptr) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    image.save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(file) + "." + what + ".png");
}

// The picture's pixel at a point of the source's page (for sources drawn at their own size).
QPointF At(const Drawn &drawn, QPointF source) {
    return source + drawn.PageAt;
}
QRect At(const Drawn &drawn, const QRect &source) {
    return source.translated(qRound(drawn.PageAt.x()), qRound(drawn.PageAt.y()));
}
QLineF At(const Drawn &drawn, const QLineF &source) {
    return QLineF(At(drawn, source.p1()), At(drawn, source.p2()));
}

std::string RowName(const std::string &file) {
    std::string name = file;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

struct Row {
    const char *File;
    // The largest share of inked pixels that may differ from the reference: what a faithful
    // player reaches, that is the best of the players at hand with a margin, and at least 0.03
    // for the differences in anti-aliasing no reference can settle. Where the writer itself lost
    // something (Inkscape writes a gradient as its mean colour and drops opacity) no player can
    // do better than the file.
    double MaxScore;
    // The current drawing is known to miss the bound.
    bool KnownLoss;
};

void PrintTo(const Row &row, std::ostream *out) {
    *out << row.File;
}

class RealMetafile : public testing::TestWithParam<Row> {};

TEST_P(RealMetafile, DrawsCloseToItsSource) {
    const Row &row = GetParam();
    const Drawn drawn = DrawCorpusFile(row.File);
    ASSERT_FALSE(drawn.Image.isNull());
    EXPECT_EQ(drawn.Error, "") << "a real file is refused";
    const fidelity::Comparison comparison = fidelity::Compare(drawn.Image, drawn.Reference);
    WriteForReview(row.File, drawn.Image, "drawn");
    WriteForReview(row.File, comparison.Diff, "diff");
    if (ReviewFolder() != nullptr)
        std::printf("%s: score %.4f (bound %.2f), %d extra and %d missing of %d inked\n", row.File,
                    comparison.Score(), row.MaxScore, comparison.Extra, comparison.Missing,
                    comparison.InkPixels);
    SKIP_KNOWN_LOSS(row.KnownLoss);
    EXPECT_LE(comparison.Score(), row.MaxScore)
        << comparison.Extra << " pixels drawn where the reference has none of their colour near, "
        << comparison.Missing << " of the reference's missing, of " << comparison.InkPixels << " inked";
}

const Row kRows[] = {
    {"dashes.inkscape.emf", 0.03, false},
    {"dashes.inkscape.wmf", 0.08, false},  // the old format's pens have their own dash lengths
    {"dashes.libreoffice.emf", 0.03, false},
    {"hairlines.inkscape.emf", 0.03, false},
    {"hairlines.libreoffice.emf", 0.03, false},
    {"hairlines.libreoffice.wmf", 0.03, false},
    {"labels.inkscape-text.emf", 0.03, false},
    {"labels.libreoffice.emf", 0.05, false},
    {"labels.libreoffice.wmf", 0.05, true},
    {"clipped_image.inkscape.emf", 0.03, false},
    {"clipped_image.libreoffice.emf", 0.03, false},
    {"clipped_image.libreoffice.wmf", 0.03, false},
    // Inkscape writes no opacity; LibreOffice writes it only in EMF+ records, which a player of
    // the EMF records leaves to them, as GDI does: the circles are drawn opaque by both.
    {"transparency.inkscape.emf", 0.82, false},
    {"transparency.libreoffice.emf", 0.82, false},
    {"gradients.inkscape.emf", 0.27, false},
    {"gradients.libreoffice.emf", 0.03, false},
    {"intuos4-8x13.inkscape.emf", 0.03, false},
    {"path-offset-linked.inkscape.emf", 0.12, false},
    {"glass.libreoffice.emf", 0.05, false},
    {"tref.libreoffice.emf", 0.05, false},
};

INSTANTIATE_TEST_SUITE_P(Corpus, RealMetafile, testing::ValuesIn(kRows),
                         [](const auto &info) { return RowName(info.param.File); });

// Every file the corpus lists has its row, and every row its file, so a file added by
// tools/make_metafile_corpus.sh cannot go undrawn.
TEST(RealMetafileCorpus, TheTableAndTheCorpusNameTheSameFiles) {
    std::set<std::string> rows;
    for (const Row &row : kRows) rows.insert(row.File);
    std::set<std::string> listed;
    for (const auto &[file, entry] : Corpus()) listed.insert(file);
    EXPECT_EQ(rows, listed);
    for (const std::string &file : listed) {
        EXPECT_TRUE(QFile::exists(QString::fromStdString(kCorpus + file))) << file;
        EXPECT_TRUE(QFile::exists(QString::fromStdString(kCorpus + file + ".png"))) << file;
    }
}

// A check of one metafile: its name, and whether the current drawing is known to fail it.
struct Check {
    const char *File;
    bool KnownLoss;
};

void PrintTo(const Check &check, std::ostream *out) {
    *out << check.File;
}

std::string CheckName(const testing::TestParamInfo<Check> &info) {
    return RowName(info.param.File);
}

// LibreOffice writes a transparent part or an embedded image as a run-length (RLE8) mask bitmap
// and the image, combined by raster operations. Such a file is drawn, not refused, and inside
// the masked bitmap's box the mask keeps white what the reference has white: a mask drawn as the
// bitmap's own black shows as ink there.
struct MaskCheck {
    const char *File;
    QRect Area;  // the masked bitmaps' box on the source's page; empty for the whole picture
    bool KnownLoss;
};

void PrintTo(const MaskCheck &check, std::ostream *out) {
    *out << check.File;
}

class LibreOfficeMasks : public testing::TestWithParam<MaskCheck> {};

TEST_P(LibreOfficeMasks, AreDrawnNotRefused) {
    const MaskCheck &check = GetParam();
    const Drawn drawn = DrawCorpusFile(check.File);
    ASSERT_FALSE(drawn.Image.isNull());
    EXPECT_EQ(drawn.Error, "");
    SKIP_KNOWN_LOSS(check.KnownLoss);
    const QRect area = check.Area.isEmpty() ? drawn.Image.rect() : At(drawn, check.Area) & drawn.Image.rect();
    const fidelity::Comparison comparison =
        fidelity::Compare(drawn.Image.copy(area), drawn.Reference.copy(area));
    EXPECT_LE(double(comparison.Extra) / std::max(1, comparison.InkPixels), 0.05)
        << comparison.Extra << " pixels of " << comparison.InkPixels
        << " drawn where the reference has no such colour near them";
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, LibreOfficeMasks,
    testing::Values(MaskCheck{"clipped_image.libreoffice.emf", {10, 10, 110, 110}, false},
                    MaskCheck{"clipped_image.libreoffice.wmf", {10, 10, 110, 110}, false},
                    MaskCheck{"transparency.libreoffice.emf", {240, 10, 55, 35}, false},
                    MaskCheck{"glass.libreoffice.emf", {}, false}),
    [](const auto &info) { return RowName(info.param.File); });

// dashes.svg: an open "L" dashed 12 on, 6 off, and a frame dashed 8 on, 4 off.
class DashedStroke : public testing::TestWithParam<Check> {};

TEST_P(DashedStroke, HasGapsAndAnOpenPathStaysOpen) {
    const Drawn drawn = DrawCorpusFile(GetParam().File);
    ASSERT_FALSE(drawn.Image.isNull());
    SKIP_KNOWN_LOSS(GetParam().KnownLoss);
    for (const QLineF &leg : {QLineF(30, 25, 30, 165), QLineF(35, 170, 145, 170), QLineF(185, 20, 295, 20)}) {
        const int expected = fidelity::GapsAlong(drawn.Reference, At(drawn, leg));
        EXPECT_GE(fidelity::GapsAlong(drawn.Image, At(drawn, leg)), expected / 2)
            << "the stroke from (" << leg.x1() << ", " << leg.y1() << ") has " << expected
            << " gaps in the reference";
    }
    // The closing side of the "L", from its end back to its start, is not drawn.
    const QLineF closing(138, 155, 42, 35);
    EXPECT_LE(fidelity::InkAlong(drawn.Image, At(drawn, closing)), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Corpus, DashedStroke,
                         testing::Values(Check{"dashes.inkscape.emf", false},
                                         Check{"dashes.inkscape.wmf", false},
                                         Check{"dashes.libreoffice.emf", false}),
                         CheckName);

// hairlines.svg: grey (#808080) lines a quarter of a pixel wide. A player may draw them a whole
// device pixel wide, as the system's own does, but no wider and no darker than their grey.
class Hairline : public testing::TestWithParam<Check> {};

TEST_P(Hairline, StaysThinAndLight) {
    const Drawn drawn = DrawCorpusFile(GetParam().File);
    ASSERT_FALSE(drawn.Image.isNull());
    SKIP_KNOWN_LOSS(GetParam().KnownLoss);
    const double grey = fidelity::Darkness(qRgb(128, 128, 128));
    for (const QLineF &line : {QLineF(60, 30, 290, 30), QLineF(60, 60, 290, 60), QLineF(60, 90, 290, 90),
                               QLineF(40, 100, 40, 175)}) {
        SCOPED_TRACE("the line from (" + std::to_string(line.x1()) + ", " + std::to_string(line.y1()) + ")");
        const QLineF drawnLine = At(drawn, line);
        const double darkness = fidelity::DarknessAcross(drawn.Image, drawnLine);
        EXPECT_GT(darkness, 0.02) << "the line is drawn";
        EXPECT_LE(darkness, grey * 1.2) << "at most a pixel of its grey; the reference has "
                                        << fidelity::DarknessAcross(drawn.Reference, drawnLine);
        EXPECT_LE(fidelity::WidthAcross(drawn.Image, drawnLine), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, Hairline,
                         testing::Values(Check{"hairlines.inkscape.emf", false},
                                         Check{"hairlines.libreoffice.emf", false},
                                         Check{"hairlines.libreoffice.wmf", false}),
                         CheckName);

// labels.svg: each label's drawn width, which the writer fixed with an advance for every
// character, is the reference's within 5 per cent and 2 pixels: LibreOffice's own advances for
// its 10-pixel label are some 4 per cent wider than the reference's.
class LabelWidth : public testing::TestWithParam<Check> {};

TEST_P(LabelWidth, MatchesTheReference) {
    const Drawn drawn = DrawCorpusFile(GetParam().File);
    ASSERT_FALSE(drawn.Image.isNull());
    SKIP_KNOWN_LOSS(GetParam().KnownLoss);
    const QRect labels[] = {{15, 14, 380, 34},  {15, 57, 380, 24},  {15, 89, 380, 21},
                            {15, 120, 380, 13}, {15, 155, 380, 19}, {15, 191, 380, 17}};
    for (const QRect &label : labels) {
        const QRect box = At(drawn, label);
        const int expected = fidelity::InkWidth(drawn.Reference, box);
        EXPECT_NEAR(fidelity::InkWidth(drawn.Image, box), expected, 2 + expected * 0.05)
            << "the label at y " << label.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, LabelWidth,
                         testing::Values(Check{"labels.inkscape-text.emf", false},
                                         Check{"labels.libreoffice.emf", false},
                                         Check{"labels.libreoffice.wmf", true}),
                         CheckName);

// clipped_image.svg: a 96-pixel image at (17, 17) clipped to the circle of radius 48 inside it.
class ClippedImage : public testing::TestWithParam<Check> {};

TEST_P(ClippedImage, LeavesTheCornersOfItsBoxBlank) {
    const Drawn drawn = DrawCorpusFile(GetParam().File);
    ASSERT_FALSE(drawn.Image.isNull());
    SKIP_KNOWN_LOSS(GetParam().KnownLoss);
    EXPECT_GE(fidelity::InkShare(drawn.Image, At(drawn, QRect(45, 45, 40, 40))), 0.95)
        << "the image is drawn";
    for (const QRect &corner :
         {QRect(19, 19, 10, 10), QRect(101, 19, 10, 10), QRect(19, 101, 10, 10), QRect(101, 101, 10, 10)})
        EXPECT_LE(fidelity::InkShare(drawn.Image, At(drawn, corner)), 0.02)
            << "the corner at (" << corner.x() << ", " << corner.y() << ")";
}

INSTANTIATE_TEST_SUITE_P(Corpus, ClippedImage,
                         testing::Values(Check{"clipped_image.inkscape.emf", false},
                                         Check{"clipped_image.libreoffice.emf", false},
                                         Check{"clipped_image.libreoffice.wmf", false}),
                         CheckName);

// The comparison itself: what two faithful renderers differ in passes, what a lossy one loses
// does not.
QImage Blank(int width = 120, int height = 60) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage WithLine(QImage image, double y, double width, QColor colour, bool antialiased) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(10, y), QPointF(110, y));
    return image;
}

TEST(FidelityComparison, ForgivesWhatRenderersDifferInAndCountsWhatIsLost) {
    const QImage reference = WithLine(Blank(), 30.0, 1, Qt::black, true);  // two rows of half grey
    struct Case {
        const char *what;
        QImage drawn;
        bool matches;
    };
    const Case cases[] = {
        {"the same line", reference, true},
        {"crisp on a whole pixel row", WithLine(Blank(), 30.5, 1, Qt::black, false), true},
        {"a pixel lower", WithLine(Blank(), 31.0, 1, Qt::black, true), true},
        {"five pixels lower", WithLine(Blank(), 35.0, 1, Qt::black, true), false},
        {"red", WithLine(Blank(), 30.0, 1, Qt::red, true), false},
        {"four pixels wide", WithLine(Blank(), 30.0, 4, Qt::black, true), false},
        {"missing", Blank(), false},
    };
    for (const Case &c : cases) {
        const fidelity::Comparison comparison = fidelity::Compare(c.drawn, reference);
        if (c.matches)
            EXPECT_LT(comparison.Score(), 0.02) << c.what;
        else
            EXPECT_GT(comparison.Score(), 0.3) << c.what;
    }
}

TEST(FidelityComparison, BlankSpaceDoesNotDiluteAMissingLabel) {
    const double onASmallPage =
        fidelity::Compare(Blank(), WithLine(Blank(), 30.0, 2, Qt::black, true)).Score();
    const double onALargePage =
        fidelity::Compare(Blank(1200, 600), WithLine(Blank(1200, 600), 30.0, 2, Qt::black, true)).Score();
    EXPECT_GT(onASmallPage, 0.5);
    EXPECT_DOUBLE_EQ(onALargePage, onASmallPage);
}

TEST(FidelityComparison, ProbesAlongALine) {
    QImage dashed = Blank();
    {
        QPainter painter(&dashed);
        painter.setPen(QPen(Qt::black, 3, Qt::CustomDashLine, Qt::FlatCap));
        QPen pen = painter.pen();
        pen.setDashPattern({4, 2});  // 12 on, 6 off
        painter.setPen(pen);
        painter.drawLine(QPointF(10, 30.5), QPointF(100, 30.5));
    }
    const QLineF along(10, 30.5, 100, 30.5);
    EXPECT_EQ(fidelity::GapsAlong(dashed, along), 4);
    EXPECT_EQ(fidelity::GapsAlong(WithLine(Blank(), 30.5, 3, Qt::black, false), along), 0);
    EXPECT_DOUBLE_EQ(fidelity::InkAlong(Blank(), along), 0.0);
    const QImage hairline = WithLine(Blank(), 30.5, 1, QColor(128, 128, 128), false);
    EXPECT_NEAR(fidelity::DarknessAcross(hairline, along), fidelity::Darkness(qRgb(128, 128, 128)), 0.01);
    EXPECT_EQ(fidelity::WidthAcross(hairline, along), 1);
    EXPECT_EQ(fidelity::WidthAcross(WithLine(Blank(), 30.5, 3, Qt::black, false), along), 3);
}

}  // namespace
}  // namespace rtl
