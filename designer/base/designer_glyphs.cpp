/*
 * Draws the designer's button pictures in code onto RGB32 images filled with olive, which the
 * buttons treat as transparent. Named toolbar glyphs are lambdas in a map keyed by component name.
 * DesignerButtonGlyph looks a name up, runs the lambda on a fresh GlyphPainter and takes the
 * finished 16 x 16 image. The colour buttons follow a separate path: ColorGlyphStrip draws each
 * picture twice with a pure red bar, and PaintColorGlyph recolours that bar for the chosen colour.
 * The line-style, insert-fields and drop-down arrow glyphs are drawn directly.
 */
#include "designer/base/designer_glyphs.h"

#include <QPainter>
#include <functional>
#include <map>

#include "platform/graphics/colors.h"

namespace vl {

namespace {

// Side of every square glyph. GlyphPainter images and each half-cell of the colour strip use it.
constexpr int kSize_px = 16;
// The background of every glyph. Any pixel a drawing leaves or paints olive shows through, so the
// CutB, FrB and colour-frame boxes filled with it come out hollow.
const QColor kOlive(128, 128, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGray(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kTeal(0, 128, 128);

// Crisp pixels: an antialiased edge would blend into the olive and leave a fringe.
class GlyphPainter {
public:
    // image_ is declared before painter_, so it exists when the painter begins on it. Swapping the
    // two fields would hand the painter an unconstructed image.
    GlyphPainter() : image_(kSize_px, kSize_px, QImage::Format_RGB32), painter_(&image_) {
        // Until a drawer paints over it, every pixel is background. That includes the bottom-left
        // pixel the buttons read as their transparent colour.
        image_.fill(kOlive);
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    void Line(int x1, int y1, int x2, int y2, const QColor &color) {
        painter_.setPen(color);
        painter_.drawLine(x1, y1, x2, y2);
    }
    // Outline and fill, both corners inclusive.
    void Box(int x1, int y1, int x2, int y2, const QColor &outline, const QColor &fill) {
        // A QRect built from two points includes both of them. Box(3, 1, 13, 15) fills columns
        // 3..13 and rows 1..15.
        painter_.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), fill);
        painter_.setPen(outline);
        painter_.setBrush(Qt::NoBrush);
        // A stroked rectangle spans one pixel more than its QRect. Shrinking the far corner by one
        // puts the outline on x1..x2 and y1..y2, matching the fill.
        painter_.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    }
    void Fill(int x1, int y1, int x2, int y2, const QColor &color) {
        painter_.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), color);
    }
    void Text(const QString &text, const QFont &font, const QColor &color, const QRect &rect) {
        painter_.setPen(color);
        painter_.setFont(font);
        painter_.drawText(rect, Qt::AlignCenter, text);
    }
    // Writes straight into the image without the painter's pen. The dotted glyphs use it for
    // single dots.
    void Pixel(int x, int y, const QColor &color) { image_.setPixel(x, y, color.rgb()); }
    QImage Take() {
        // The painter must be ended before the image is handed out, so everything drawn is in the
        // pixels returned. No drawing may follow on this GlyphPainter.
        painter_.end();
        return image_;
    }

private:
    QImage image_;
    QPainter painter_;
};

QFont GlyphFont(bool bold, bool italic, bool underline) {
    QFont font(QStringLiteral("Liberation Serif"));
    // A 13-pixel font fits inside the 16-pixel cell. With antialiasing off, letter edges stay pure
    // colours and never mix with the olive.
    font.setPixelSize(13);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void Sheet(GlyphPainter &g) {
    g.Box(3, 1, 13, 15, kBlack, kWhite);
    // The diagonal across the top-right corner marks a folded corner on the page outline.
    g.Line(9, 1, 12, 4, kBlack);
}

void TextLines(GlyphPainter &g, const std::vector<std::pair<int, int>> &spans) {
    // Lines start at row 3 and step by 2. Six spans land on rows 3, 5, 7, 9, 11 and 13, and each
    // span gives the first and last column of its line.
    int y = 3;
    for (const auto &[from, to] : spans) {
        g.Line(from, y, to, y, kBlack);
        y += 2;
    }
}

// Two boxes and a guide line for the alignment palette.
void AlignBoxes(GlyphPainter &g, bool vertical, int a1, int a2, int b1, int b2, int guide) {
    // Horizontal mode puts box a on rows 3..7 and box b on rows 9..13, spanning the given columns,
    // with a vertical guide at column guide. Vertical mode swaps the axes. A negative guide draws
    // no line.
    if (!vertical) {
        g.Box(a1, 3, a2, 7, kNavy, kSilver);
        g.Box(b1, 9, b2, 13, kNavy, kSilver);
        if (guide >= 0) g.Line(guide, 1, guide, 14, kBlack);
    } else {
        g.Box(3, a1, 7, a2, kNavy, kSilver);
        g.Box(9, b1, 13, b2, kNavy, kSilver);
        if (guide >= 0) g.Line(1, guide, 14, guide, kBlack);
    }
}

using Drawer = std::function<void(GlyphPainter &)>;

const std::map<QString, Drawer> &Drawers() {
    // Built once, on the first call, and then shared. An unknown name simply finds no entry.
    static const std::map<QString, Drawer> drawers = {
        {"FileBtn1", [](GlyphPainter &g) { Sheet(g); }},
        {"FileBtn2",
         [](GlyphPainter &g) {
             g.Box(1, 5, 13, 14, kBlack, kYellow);
             g.Line(2, 4, 5, 4, kBlack);
             g.Line(4, 8, 15, 8, kBlack);
             g.Line(15, 8, 13, 13, kBlack);
         }},
        {"FileBtn3",
         [](GlyphPainter &g) {
             g.Box(1, 1, 15, 15, kBlack, kTeal);
             g.Fill(4, 2, 11, 6, kWhite);
             g.Fill(5, 10, 10, 14, kSilver);
         }},
        {"FileBtn4",
         [](GlyphPainter &g) {
             Sheet(g);
             g.Box(5, 6, 10, 11, kBlack, QColor(176, 216, 255));
             g.Line(10, 11, 13, 14, kBlack);
         }},
        {"CutB",
         [](GlyphPainter &g) {
             g.Line(5, 1, 9, 9, kBlack);
             g.Line(10, 1, 6, 9, kBlack);
             g.Box(2, 10, 7, 15, kNavy, kOlive);
             g.Box(9, 10, 14, 15, kNavy, kOlive);
         }},
        {"CopyB",
         [](GlyphPainter &g) {
             g.Box(1, 1, 9, 11, kBlack, kWhite);
             g.Box(6, 5, 15, 15, kBlack, kWhite);
             g.Line(8, 8, 12, 8, kNavy);
             g.Line(8, 10, 12, 10, kNavy);
         }},
        {"PstB",
         [](GlyphPainter &g) {
             g.Box(1, 2, 11, 15, kBlack, QColor(176, 112, 48));
             g.Box(4, 1, 8, 4, kBlack, kSilver);
             g.Box(7, 6, 15, 15, kBlack, kWhite);
         }},
        {"UndoB",
         [](GlyphPainter &g) {
             g.Line(3, 6, 11, 6, kNavy);
             g.Line(11, 6, 13, 8, kNavy);
             g.Line(13, 8, 13, 11, kNavy);
             g.Line(5, 3, 2, 6, kNavy);
             g.Line(2, 6, 5, 9, kNavy);
         }},
        {"RedoB",
         [](GlyphPainter &g) {
             g.Line(4, 6, 12, 6, kNavy);
             g.Line(4, 6, 2, 8, kNavy);
             g.Line(2, 8, 2, 11, kNavy);
             g.Line(10, 3, 13, 6, kNavy);
             g.Line(13, 6, 10, 9, kNavy);
         }},
        {"ZB1",
         [](GlyphPainter &g) {
             g.Box(1, 1, 10, 10, kBlack, kGray);
             g.Box(5, 5, 15, 15, kBlack, kWhite);
         }},
        {"ZB2",
         [](GlyphPainter &g) {
             g.Box(5, 5, 15, 15, kBlack, kGray);
             g.Box(1, 1, 10, 10, kBlack, kWhite);
         }},
        {"SelAllB",
         [](GlyphPainter &g) {
             g.Box(1, 1, 8, 8, kBlack, kWhite);
             g.Box(8, 8, 15, 15, kBlack, kWhite);
             // x takes 0, 2, …, 14. That puts 8 dots on each edge of the cell, making a dotted
             // border around the two boxes.
             for (int x = 0; x < 16; x += 2) {
                 g.Pixel(x, 0, kBlack);
                 g.Pixel(x, 15, kBlack);
                 g.Pixel(0, x, kBlack);
                 g.Pixel(15, x, kBlack);
             }
         }},
        {"PgB1",
         [](GlyphPainter &g) {
             Sheet(g);
             g.Line(6, 9, 10, 9, kRed);
             g.Line(8, 7, 8, 11, kRed);
         }},
        {"PgB2",
         [](GlyphPainter &g) {
             Sheet(g);
             g.Line(5, 7, 11, 13, kRed);
             g.Line(11, 7, 5, 13, kRed);
         }},
        {"PgB3",
         [](GlyphPainter &g) {
             Sheet(g);
             TextLines(g, {{5, 8}, {5, 11}, {5, 11}, {5, 11}, {5, 9}});
         }},
        {"PgB4",
         [](GlyphPainter &g) {
             g.Box(1, 2, 15, 14, kBlack, kSilver);
             g.Fill(2, 3, 13, 4, kNavy);
             g.Box(9, 10, 13, 13, kBlack, kWhite);
         }},
        {"GB1",
         [](GlyphPainter &g) {
             // Dots at 2, 6, 10 and 14 on each axis give a 4 x 4 grid of 16 points. GB2 and GB3
             // draw the same grid under their box.
             for (int y = 2; y < 16; y += 4)
                 for (int x = 2; x < 16; x += 4) g.Pixel(x, y, kBlack);
         }},
        {"GB2",
         [](GlyphPainter &g) {
             for (int y = 2; y < 16; y += 4)
                 for (int x = 2; x < 16; x += 4) g.Pixel(x, y, kBlack);
             g.Box(2, 6, 10, 14, kNavy, kSilver);
         }},
        {"GB3",
         [](GlyphPainter &g) {
             for (int y = 2; y < 16; y += 4)
                 for (int x = 2; x < 16; x += 4) g.Pixel(x, y, kBlack);
             g.Box(2, 2, 11, 11, kRed, kSilver);
         }},
        {"HelpBtn",
         [](GlyphPainter &g) {
             g.Line(2, 1, 2, 11, kBlack);
             g.Line(2, 11, 5, 8, kBlack);
             g.Line(2, 1, 9, 8, kBlack);
             // The question mark is centred in columns 7..15, to the right of the arrow drawn by
             // the three lines above.
             g.Text("?", GlyphFont(true, false, false), kNavy, QRect(7, 3, 9, 13));
         }},
        {"ExitB",
         [](GlyphPainter &g) {
             g.Box(2, 1, 10, 15, kBlack, QColor(176, 112, 48));
             g.Line(9, 8, 15, 8, kRed);
             g.Line(13, 6, 15, 8, kRed);
             g.Line(13, 10, 15, 8, kRed);
         }},
        {"FnB1",
         [](GlyphPainter &g) { g.Text("B", GlyphFont(true, false, false), kBlack, QRect(0, 0, 16, 16)); }},
        {"FnB2",
         [](GlyphPainter &g) { g.Text("I", GlyphFont(true, true, false), kBlack, QRect(0, 0, 16, 16)); }},
        {"FnB3",
         [](GlyphPainter &g) { g.Text("U", GlyphFont(false, false, true), kBlack, QRect(0, 0, 16, 16)); }},
        {"AlB1",
         [](GlyphPainter &g) {
             TextLines(g, {{1, 14}, {1, 9}, {1, 14}, {1, 9}, {1, 14}, {1, 9}});
         }},
        {"AlB2",
         [](GlyphPainter &g) {
             TextLines(g, {{1, 14}, {6, 14}, {1, 14}, {6, 14}, {1, 14}, {6, 14}});
         }},
        {"AlB3",
         [](GlyphPainter &g) {
             TextLines(g, {{1, 14}, {4, 11}, {1, 14}, {4, 11}, {1, 14}, {4, 11}});
         }},
        {"AlB8",
         [](GlyphPainter &g) {
             TextLines(g, {{1, 14}, {1, 14}, {1, 14}, {1, 14}, {1, 14}, {1, 9}});
         }},
        {"AlB4",
         [](GlyphPainter &g) {
             // Vertical lines at columns 3, 6, 9 and 12.
             for (int x = 3; x < 15; x += 3) g.Line(x, 1, x, 14, kBlack);
         }},
        {"AlB5",
         [](GlyphPainter &g) {
             g.Box(1, 1, 15, 15, kGray, kWhite);
             g.Line(4, 7, 11, 7, kBlack);
             g.Line(4, 8, 11, 8, kBlack);
         }},
        {"AlB6",
         [](GlyphPainter &g) {
             g.Box(1, 1, 15, 15, kGray, kWhite);
             g.Line(4, 3, 11, 3, kBlack);
             g.Line(4, 4, 11, 4, kBlack);
         }},
        {"AlB7",
         [](GlyphPainter &g) {
             g.Box(1, 1, 15, 15, kGray, kWhite);
             g.Line(4, 11, 11, 11, kBlack);
             g.Line(4, 12, 11, 12, kBlack);
         }},
        {"HlB1",
         [](GlyphPainter &g) {
             g.Box(1, 3, 15, 13, kBlack, kYellow);
             g.Text("ab", GlyphFont(false, false, false), kRed, QRect(1, 2, 14, 11));
         }},
        {"FrB1",
         [](GlyphPainter &g) {
             g.Box(2, 2, 14, 14, kGray, kOlive);
             g.Line(1, 1, 14, 1, kBlack);
         }},
        {"FrB2",
         [](GlyphPainter &g) {
             g.Box(2, 2, 14, 14, kGray, kOlive);
             g.Line(1, 1, 1, 14, kBlack);
         }},
        {"FrB3",
         [](GlyphPainter &g) {
             g.Box(2, 2, 14, 14, kGray, kOlive);
             g.Line(1, 14, 14, 14, kBlack);
         }},
        {"FrB4",
         [](GlyphPainter &g) {
             g.Box(2, 2, 14, 14, kGray, kOlive);
             g.Line(14, 1, 14, 14, kBlack);
         }},
        {"FrB5", [](GlyphPainter &g) { g.Box(1, 1, 15, 15, kBlack, kWhite); }},
        {"FrB6",
         [](GlyphPainter &g) {
             // i runs over 1, 3, …, 13. That gives a dotted gray square with every other pixel set
             // on each edge.
             for (int i = 1; i < 15; i += 2) {
                 g.Pixel(i, 1, kGray);
                 g.Pixel(i, 14, kGray);
                 g.Pixel(1, i, kGray);
                 g.Pixel(14, i, kGray);
             }
         }},
        {"StB1",
         [](GlyphPainter &g) {
             g.Line(1, 3, 14, 3, kBlack);
             // Dashes two pixels long start at 1, 4, 7, 10 and 13. The last one ends at column 14.
             for (int x = 1; x < 15; x += 3) g.Line(x, 7, x + 1, 7, kBlack);
             for (int x = 1; x < 15; x += 2) g.Pixel(x, 11, kBlack);
         }},
        {"OB1",
         [](GlyphPainter &g) {
             // Each row's line ends at 4 + (y - 2) * 2 / 3, using integer division. Row 2 is a
             // single pixel at 4, row 5 ends at 6 and row 13 ends at 11, so the shape widens
             // downwards.
             for (int y = 2; y < 14; ++y) g.Line(4, y, 4 + (y - 2) * 2 / 3, y, kBlack);
             g.Line(7, 10, 10, 15, kBlack);
         }},
        {"OB2",
         [](GlyphPainter &g) {
             g.Box(1, 1, 15, 15, kBlack, kWhite);
             g.Text("A", GlyphFont(true, false, false), kNavy, QRect(1, 1, 14, 14));
         }},
        {"OB3",
         [](GlyphPainter &g) {
             g.Fill(1, 2, 14, 5, kNavy);
             g.Box(1, 6, 15, 14, kGray, kWhite);
         }},
        {"OB4",
         [](GlyphPainter &g) {
             g.Box(1, 2, 15, 14, kBlack, QColor(176, 216, 255));
             g.Fill(2, 10, 13, 12, kTeal);
             g.Fill(9, 4, 11, 6, kYellow);
         }},
        {"OB5",
         [](GlyphPainter &g) {
             g.Box(1, 1, 15, 15, kBlack, kWhite);
             g.Box(4, 4, 12, 12, kNavy, kSilver);
         }},
        {"OB6", [](GlyphPainter &g) { g.Line(2, 13, 13, 2, kBlack); }},
        {"Align1", [](GlyphPainter &g) { AlignBoxes(g, false, 2, 9, 2, 14, 1); }},
        {"Align2", [](GlyphPainter &g) { AlignBoxes(g, false, 4, 12, 2, 14, 8); }},
        {"Align3",
         [](GlyphPainter &g) {
             g.Box(5, 5, 11, 11, kNavy, kSilver);
             g.Line(8, 1, 8, 14, kBlack);
         }},
        {"Align4",
         [](GlyphPainter &g) {
             g.Box(1, 5, 4, 11, kNavy, kSilver);
             g.Box(7, 5, 10, 11, kNavy, kSilver);
             g.Box(12, 5, 15, 11, kNavy, kSilver);
         }},
        {"Align5", [](GlyphPainter &g) { AlignBoxes(g, false, 7, 14, 2, 14, 14); }},
        {"Align6", [](GlyphPainter &g) { AlignBoxes(g, true, 2, 9, 2, 14, 1); }},
        {"Align7", [](GlyphPainter &g) { AlignBoxes(g, true, 4, 12, 2, 14, 8); }},
        {"Align8",
         [](GlyphPainter &g) {
             g.Box(5, 5, 11, 11, kNavy, kSilver);
             g.Line(1, 8, 14, 8, kBlack);
         }},
        {"Align9",
         [](GlyphPainter &g) {
             g.Box(5, 1, 11, 4, kNavy, kSilver);
             g.Box(5, 7, 11, 10, kNavy, kSilver);
             g.Box(5, 12, 11, 15, kNavy, kSilver);
         }},
        {"Align10", [](GlyphPainter &g) { AlignBoxes(g, true, 7, 14, 2, 14, 14); }},
    };
    return drawers;
}

// The picture above the colour bar of each colour button.
void ColorPicture(GlyphPainter &g, int index, const QColor &ink) {
    // Index 0 is the letter and 1 is the bucket. Every other index falls to the frame, whose olive
    // fill leaves the picture's inside transparent.
    switch (index) {
        case 0:  // font colour: a letter
            g.Line(3, 11, 7, 1, ink);
            g.Line(8, 1, 12, 11, ink);
            g.Line(5, 7, 10, 7, ink);
            break;
        case 1:  // fill colour: a tipped bucket
            g.Line(2, 6, 7, 1, ink);
            g.Line(7, 1, 13, 7, ink);
            g.Line(13, 7, 8, 12, ink);
            g.Line(8, 12, 2, 6, ink);
            g.Line(14, 8, 14, 11, ink);
            break;
        default:  // frame colour: a frame
            g.Box(2, 2, 14, 12, ink, kOlive);
            break;
    }
}

}  // namespace

QImage DesignerButtonGlyph(const QString &name) {
    const auto found = Drawers().find(name);
    // Names without a drawer get a null QImage.
    if (found == Drawers().end()) return {};
    GlyphPainter g;
    found->second(g);
    return g.Take();
}

QImage ColorGlyphStrip() {
    // Each cell is 32 wide, holding the enabled picture in its left 16 columns and the disabled
    // one in its right 16. With 3 cells the strip is 96 x 16.
    QImage strip(32 * kColorGlyphCells, 16, QImage::Format_RGB32);
    strip.fill(kOlive);
    QPainter painter(&strip);
    for (int index = 0; index < kColorGlyphCells; ++index) {
        for (int half = 0; half < 2; ++half) {
            GlyphPainter g;
            const bool disabled = half == 1;
            // The disabled half uses gray for both the picture and the bar. Only the enabled
            // half's bar is pure red, so PaintColorGlyph recolours that one alone.
            ColorPicture(g, index, disabled ? kGray : kBlack);
            // Column 0 stays olive: the bottom-left pixel is the glyph's transparent colour.
            g.Fill(1, 13, 14, 15, disabled ? kGray : kRed);
            // The enabled picture of cell 2 lands at x = 64, and its disabled form at x = 80.
            painter.drawImage(index * 32 + half * 16, 0, g.Take());
        }
    }
    return strip;
}

QImage PaintColorGlyph(const QImage &strip, TColorValue color, int index, QRgb faceColor) {
    // Takes both halves of the cell. The conversion fixes the format that pixel and setPixel work
    // in, whatever format the strip arrives in.
    QImage glyph = strip.copy(index * 32, 0, 32, 16).convertToFormat(QImage::Format_RGB32);
    const QRgb placeholder = qRgb(255, 0, 0);
    // The alpha byte is forced to 255 so the new colour is opaque.
    const QRgb replacement = rtl::ColorToQColor(rtl::ColorToRGB(color)).rgb() | 0xFF000000u;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            // Only the red, green and blue bits are compared, so the alpha byte cannot stop a bar
            // pixel from matching.
            if ((glyph.pixel(x, y) & 0xFFFFFFu) == (placeholder & 0xFFFFFFu))
                glyph.setPixel(x, y, replacement);
        }
    }
    // A transparent choice has no colour to show. Columns 1..14 of row 13 in the enabled half are
    // painted the face colour across the bar, which was recoloured above.
    if (color == clTransparent) {
        for (int x = 1; x <= 14; ++x) glyph.setPixel(x, 13, faceColor);
    }
    return glyph;
}

QImage LineStyleGlyph(int style) {
    // A 48 x 12 image, wider than the square glyphs, on the same olive background.
    QImage image(48, 12, QImage::Format_RGB32);
    image.fill(kOlive);
    QPainter painter(&image);
    QPen pen(kBlack);
    static const Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                           Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
    // Any style outside 0..5 falls back to solid. For example, style 7 or -1 draws index 0.
    pen.setStyle(kStyles[style >= 0 && style < 6 ? style : 0]);
    painter.setPen(pen);
    // Style 5 is drawn as two solid lines on rows 4 and 7. Every other style is drawn as one line
    // on row 6, dashed according to its pen style.
    if (style == 5) {
        painter.drawLine(2, 4, 45, 4);
        painter.drawLine(2, 7, 45, 7);
    } else {
        painter.drawLine(2, 6, 45, 6);
    }
    return image;
}

QImage InsertFieldsGlyph() {
    GlyphPainter g;
    // A white form with a navy title bar across rows 2..4, then three text lines. The last line is
    // shorter.
    g.Box(1, 1, 15, 15, kBlack, kWhite);
    g.Fill(2, 2, 13, 4, kNavy);
    g.Line(3, 7, 12, 7, kBlack);
    g.Line(3, 10, 12, 10, kBlack);
    g.Line(3, 13, 9, 13, kBlack);
    return g.Take();
}

QImage DropDownArrowGlyph() {
    QImage image(7, 4, QImage::Format_RGB32);
    image.fill(kOlive);
    for (int row = 0; row < 4; ++row)
        for (int x = row; x < 7 - row; ++x) image.setPixel(x, row, kBlack.rgb());
    return image;
}

}  // namespace vl
