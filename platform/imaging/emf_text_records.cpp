// Records that draw text: EXTTEXTOUTW and EXTTEXTOUTA, POLYTEXTOUTW and POLYTEXTOUTA, and
// SMALLTEXTOUT. Each character stands where the record's advances put it, in the font the
// device context has selected, found through the program's font set-up (fontconfig); text
// given by glyph numbers is drawn by those glyphs. Text is drawn as glyph runs, which stay
// text in a PDF.
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <cmath>
#include <optional>
#include <unordered_map>

extern "C" {
#include <uemf.h>
}

#include "platform/codepage.h"
#include "platform/imaging/emf_player.h"

namespace rtl::emf {

namespace {

constexpr uint32_t kOptionOpaque = 0x0002;
constexpr uint32_t kOptionClipped = 0x0004;
constexpr uint32_t kOptionGlyphIndex = 0x0010;
constexpr uint32_t kOptionPdy = 0x2000;  // the advances are pairs of x and y
constexpr uint32_t kOptionNoRect = 0x0100;
constexpr uint32_t kOptionSmallChars = 0x0200;

constexpr uint32_t kAlignUpdateCp = 1;
constexpr uint32_t kAlignHorizontal = 6;
constexpr uint32_t kAlignRight = 2;
constexpr uint32_t kAlignCenter = 6;
constexpr uint32_t kAlignVertical = 24;
constexpr uint32_t kAlignBottom = 8;
constexpr uint32_t kAlignBaseline = 24;

constexpr uint8_t kGb2312Charset = 134;
// Glyphs are laid out at one pixel size and scaled onto the device, so a text's place does not
// depend on how a size in device units rounds.
constexpr int kLayoutPx = 256;
// A font of no height is the device's default, about 12 pixels of a 96-dpi screen.
constexpr double kDefaultEmMm = 12 * 25.4 / 96;
// Texts taller than this many device units (or of no size) draw nothing a page could show.
constexpr double kLargestEmDevice = 1e6;
constexpr double kSmallestEmDevice = 1e-3;
// Glyphs whose em on the target is shorter or longer than these along either of their axes
// are filled as outlines.
constexpr double kSmallestBitmapGlyphPx = 1;
constexpr double kLargestBitmapGlyphPx = 4096;
// ... and those stretched more than this along one axis than along the other (one of 1,359 by
// 2.3 pixels crashed too).
constexpr double kMostBitmapGlyphStretch = 16;

// What one text record draws, in the record's own terms.
struct TTextRun {
    QPointF Reference;  // logical units
    QString Text;
    std::vector<uint16_t> Glyphs;  // for text given by glyph numbers
    bool ByGlyphs = false;
    // Advances in logical units, one per UTF-16 character (or glyph); none: the font's own.
    std::vector<QPointF> Advances;
    uint32_t Options = 0;
    std::optional<QRectF> Rect;  // logical units: the opaque or clipping rectangle
};

struct TFontKey {
    QString Face;
    int Weight;
    bool Italic;
    bool operator==(const TFontKey &) const = default;
};

struct TFontKeyHash {
    std::size_t operator()(const TFontKey &key) const {
        return qHash(key.Face) ^ (std::size_t(key.Weight) << 1) ^ (key.Italic ? 0x9e37 : 0);
    }
};

// The font of a LOGFONT at the layout size, kept: resolving a font costs more than drawing a
// short text with it.
const QRawFont &RawFontOf(const TFont &font) {
    static std::unordered_map<TFontKey, QRawFont, TFontKeyHash> kept;
    const int weight = font.Weight <= 0 ? 400 : std::clamp(font.Weight, 1, 1000);
    TFontKey key{font.Face.isEmpty() ? QStringLiteral("Arial") : font.Face, weight, font.Italic};
    auto found = kept.find(key);
    if (found != kept.end()) return found->second;
    if (kept.size() > 64) kept.clear();
    QFont qfont(key.Face);
    qfont.setPixelSize(kLayoutPx);
    qfont.setWeight(static_cast<QFont::Weight>(weight));
    qfont.setItalic(font.Italic);
    // GDI's text output does not kern: each character keeps its own advance.
    qfont.setKerning(false);
    return kept.emplace(key, QRawFont::fromFont(qfont)).first->second;
}

// The number of glyphs a font has ('maxp'), which glyph numbers from a file must stay below.
int GlyphCount(const QRawFont &font) {
    const QByteArray maxp = font.fontTable("maxp");
    if (maxp.size() < 6) return 0;
    return (uint8_t(maxp[4]) << 8) | uint8_t(maxp[5]);
}

// The em height in logical units: a negative height is the em, a positive one the cell.
double EmLogical(const TFont &font, const QRawFont &raw, double unitsPerMm) {
    if (font.Height == 0) return kDefaultEmMm * unitsPerMm;
    const double height = std::abs(double(font.Height));
    if (font.Height < 0) return height;
    const double cell = raw.ascent() + raw.descent();
    return cell > 0 ? height * kLayoutPx / cell : height;
}

QString TextOfBytes(const uint8_t *bytes, uint64_t count, uint8_t charset) {
    const std::string text(reinterpret_cast<const char *>(bytes), static_cast<std::size_t>(count));
    if (charset == kGb2312Charset) return QString::fromStdString(Cp936ToUtf8Text(text));
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The glyphs and their places along the baseline in layout pixels (before any width scaling).
struct TLaidOut {
    QVector<quint32> Glyphs;
    QVector<QPointF> Positions;
    QPointF End;  // where the next character would start
};

TLaidOut LayOut(const TTextRun &run, const QRawFont &raw, double xPerLogical, double yPerLogical) {
    QVector<quint32> glyphs;
    if (run.ByGlyphs) {
        for (uint16_t glyph : run.Glyphs) glyphs.push_back(glyph);
    } else {
        glyphs = raw.glyphIndexesForString(run.Text);
    }
    // A glyph number the font has not is left out, its advance kept: GDI draws nothing there.
    const quint32 glyphCount = run.ByGlyphs ? static_cast<quint32>(GlyphCount(raw)) : UINT32_MAX;
    const QVector<QPointF> ownAdvances = raw.advancesForGlyphIndexes(glyphs);
    TLaidOut out;
    // One advance per UTF-16 character: a character of two (outside the basic plane) is one
    // glyph and takes both advances.
    std::size_t unit = 0;
    QPointF at;
    for (int i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] < glyphCount) {
            out.Glyphs.push_back(glyphs[i]);
            out.Positions.push_back(at);
        }
        std::size_t units = 1;
        if (!run.ByGlyphs && unit + 1 < static_cast<std::size_t>(run.Text.size()) &&
            run.Text.at(static_cast<qsizetype>(unit)).isHighSurrogate())
            units = 2;
        if (run.Advances.empty()) {
            at += i < ownAdvances.size() ? ownAdvances[i] : QPointF();
        } else {
            for (std::size_t k = 0; k < units && unit + k < run.Advances.size(); ++k)
                at += QPointF(run.Advances[unit + k].x() * xPerLogical,
                              run.Advances[unit + k].y() * yPerLogical);
        }
        unit += units;
    }
    out.End = at;
    return out;
}

void DrawRun(TPlayer &player, const TRecord &record, const TTextRun &run) {
    TDeviceContext &dc = player.Dc();
    const QTransform toDevice = player.ToDevice();
    const bool updateCp = (dc.TextAlign & kAlignUpdateCp) != 0;
    const QPointF reference = updateCp ? dc.Position : run.Reference;
    player.Spend(record, run.ByGlyphs ? run.Glyphs.size() : static_cast<uint64_t>(run.Text.size()));

    if (run.Rect && (run.Options & kOptionOpaque)) {
        QPainterPath box;
        box.addRect(run.Rect->normalized());
        TBrush background;
        background.Colour = dc.BkColour;
        player.Fill(toDevice.map(box), background);
    }
    if (run.Text.isEmpty() && run.Glyphs.empty()) return;

    const QRawFont &raw = RawFontOf(dc.Font);
    if (!raw.isValid()) return;
    // The device's scale along the baseline and across it, and the baseline's direction.
    const double sx = std::hypot(toDevice.m11(), toDevice.m12());
    const double sy = std::hypot(toDevice.m21(), toDevice.m22());
    const double emDevice = EmLogical(dc.Font, raw, player.Header().DeviceUnitsPerMm().height()) * sy;
    if (!std::isfinite(emDevice) || emDevice < kSmallestEmDevice || emDevice > kLargestEmDevice || sx == 0)
        return;
    const double scale = emDevice / kLayoutPx;
    // A width other than 0 stretches the characters to that average width.
    double stretch = 1;
    if (dc.Font.Width != 0 && raw.averageCharWidth() > 0)
        stretch = std::abs(double(dc.Font.Width)) * sx / (raw.averageCharWidth() * scale);
    if (!std::isfinite(stretch) || stretch <= 0 || stretch > 1000) stretch = 1;
    // Advances are logical units along the baseline; in layout pixels before the stretch.
    const double ySign = toDevice.m22() < 0 ? -1 : 1;
    const TLaidOut laid = LayOut(run, raw, sx / (scale * stretch), ySign * sy / scale);

    double x = 0;
    switch (dc.TextAlign & kAlignHorizontal) {
        case kAlignRight:
            x = -laid.End.x();
            break;
        case kAlignCenter:
            x = -laid.End.x() / 2;
            break;
        default:
            break;
    }
    double baseline = raw.ascent();  // TA_TOP: the reference is the top of the cell
    switch (dc.TextAlign & kAlignVertical) {
        case kAlignBottom:
            baseline = -raw.descent();
            break;
        case kAlignBaseline:
            baseline = 0;
            break;
        default:
            break;
    }
    // Escapement turns the baseline counter-clockwise on the device; a rotating world
    // transform turns it too.
    const double worldAngle = std::atan2(toDevice.m12(), toDevice.m11()) * 180 / M_PI;
    const double angle = (std::abs(toDevice.m12()) > 1e-9 ? worldAngle : 0) - dc.Font.Escapement / 10.0;
    const QPointF at = toDevice.map(reference);
    const QTransform layoutToDevice = QTransform::fromScale(scale * stretch, scale) *
                                      QTransform().rotate(angle) * QTransform::fromTranslate(at.x(), at.y());

    QPainter &painter = player.Painter();
    painter.save();
    if (run.Rect && (run.Options & kOptionClipped)) {
        QPainterPath clip;
        clip.addRect(run.Rect->normalized());
        painter.setClipPath(toDevice.map(clip), Qt::IntersectClip);
    }
    painter.setTransform(layoutToDevice * player.DeviceToPainter());
    if (dc.BkMode == kBkOpaque && !(run.Rect && (run.Options & kOptionOpaque)))
        painter.fillRect(QRectF(x, baseline - raw.ascent(), laid.End.x(), raw.ascent() + raw.descent()),
                         dc.BkColour);
    QVector<QPointF> positions = laid.Positions;
    for (QPointF &p : positions) p += QPointF(x, baseline);
    QGlyphRun glyphs;
    glyphs.setRawFont(raw);
    glyphs.setGlyphIndexes(laid.Glyphs);
    glyphs.setPositions(positions);
    glyphs.setUnderline(dc.Font.Underline);
    glyphs.setStrikeOut(dc.Font.StrikeOut);
    painter.setPen(dc.TextColour);
    // Qt lays glyphs into bitmaps of their boxes when the transform's area is small: a glyph
    // thousands of pixels long along one axis and under a pixel along the other came out of
    // FreeType as a bitmap of no sensible size. Glyphs that thin, that long or that unevenly
    // stretched are filled as outlines instead, as Qt fills large text anyway.
    const QTransform layoutToPainter = painter.transform();
    const double xAxis = std::hypot(layoutToPainter.m11(), layoutToPainter.m12());
    const double yAxis = std::hypot(layoutToPainter.m21(), layoutToPainter.m22());
    if (std::min(xAxis, yAxis) * kLayoutPx < kSmallestBitmapGlyphPx ||
        std::max(xAxis, yAxis) * kLayoutPx > kLargestBitmapGlyphPx ||
        std::max(xAxis, yAxis) > kMostBitmapGlyphStretch * std::min(xAxis, yAxis)) {
        QPainterPath outlines;
        for (int i = 0; i < laid.Glyphs.size(); ++i)
            outlines.addPath(raw.pathForGlyph(laid.Glyphs[i]).translated(positions[i]));
        painter.fillPath(outlines, dc.TextColour);
    } else {
        painter.drawGlyphRun(QPointF(0, 0), glyphs);
    }
    painter.restore();

    if (updateCp) {
        const QPointF endDevice = layoutToDevice.map(QPointF(x + laid.End.x(), baseline));
        const QPointF startDevice = layoutToDevice.map(QPointF(x, baseline));
        bool invertible = false;
        const QTransform toLogical = toDevice.inverted(&invertible);
        if (invertible) dc.Position = reference + toLogical.map(endDevice) - toLogical.map(startDevice);
    }
}

// An EMRTEXT at `at`: reference, character count, string offset, options, rectangle (unless
// the options leave it out) and advances offset, the offsets counted from the record's start.
TTextRun ReadEmrText(const TRecord &record, uint64_t at, bool wide, uint8_t charset) {
    TTextRun run;
    run.Reference = record.PointL(at);
    const uint32_t count = record.U32(at + 8);
    const uint32_t offString = record.U32(at + 12);
    run.Options = record.U32(at + 16);
    // ETO_NO_RECT: the rectangle is left out, and the advances' offset follows the options.
    uint64_t dxAt = at + 20;
    if (!(run.Options & kOptionNoRect)) {
        const TRectL r = record.RectL(at + 20);
        run.Rect = QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
        dxAt += 16;
    }
    const uint32_t offDx = record.U32(dxAt);
    run.ByGlyphs = (run.Options & kOptionGlyphIndex) != 0;
    if (count == 0) return run;
    const uint8_t *chars = record.At(offString, count, wide ? 2 : 1);
    if (run.ByGlyphs && wide) {
        for (uint32_t i = 0; i < count; ++i)
            run.Glyphs.push_back(static_cast<uint16_t>(chars[2 * i] | (chars[2 * i + 1] << 8)));
    } else if (wide) {
        run.Text =
            QString::fromUtf16(reinterpret_cast<const char16_t *>(chars), static_cast<qsizetype>(count));
    } else {
        run.Text = TextOfBytes(chars, count, charset);
    }
    if (offDx != 0) {
        const bool pairs = (run.Options & kOptionPdy) != 0;
        // One advance a character of the record; an 8-bit text decoded into fewer characters
        // (double-byte ones) keeps the advances of its bytes, summed per character below.
        const uint64_t entries = uint64_t(count) * (pairs ? 2 : 1);
        record.At(offDx, entries, 4);
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t entry = offDx + uint64_t(i) * (pairs ? 8 : 4);
            run.Advances.push_back(QPointF(record.I32(entry), pairs ? record.I32(entry + 4) : 0));
        }
        if (!wide && !run.ByGlyphs && run.Text.size() != static_cast<qsizetype>(count)) {
            // Double-byte characters of the code page: each takes the advances of its bytes.
            const std::string bytes(reinterpret_cast<const char *>(chars), count);
            std::vector<QPointF> perCharacter;
            for (std::size_t b = 0; b < bytes.size();) {
                const std::size_t length = std::max<std::size_t>(1, CharLength(bytes, b));
                QPointF sum;
                for (std::size_t k = 0; k < length && b + k < run.Advances.size(); ++k)
                    sum += run.Advances[b + k];
                perCharacter.push_back(sum);
                b += length;
            }
            run.Advances = perCharacter;
        }
    }
    return run;
}

// EXTTEXTOUTA and EXTTEXTOUTW: bounds, graphics mode and scales (8..35), then one EMRTEXT.
void ExtTextOut(TPlayer &player, const TRecord &record) {
    const bool wide = record.Type() == U_EMR_EXTTEXTOUTW;
    DrawRun(player, record, ReadEmrText(record, 36, wide, player.Dc().Font.CharSet));
}

// POLYTEXTOUTA and POLYTEXTOUTW: bounds, graphics mode and scales, a count, then that many
// EMRTEXTs of 40 bytes.
void PolyTextOut(TPlayer &player, const TRecord &record) {
    const bool wide = record.Type() == U_EMR_POLYTEXTOUTW;
    const uint32_t count = record.U32(36);
    constexpr uint64_t kEmrTextSize = 40;
    record.At(40, count, kEmrTextSize);
    for (uint32_t i = 0; i < count; ++i)
        DrawRun(player, record, ReadEmrText(record, 40 + kEmrTextSize * i, wide, player.Dc().Font.CharSet));
}

// SMALLTEXTOUT: reference (8), count (16), options (20), graphics mode and scales (24..35),
// a clipping rectangle unless the options say there is none, then the characters: 8 bits
// each with ETO_SMALL_CHARS, else 16.
void SmallTextOut(TPlayer &player, const TRecord &record) {
    TTextRun run;
    run.Reference = record.PointL(8);
    const uint32_t count = record.U32(16);
    run.Options = record.U32(20);
    uint64_t at = 36;
    if (!(run.Options & kOptionNoRect)) {
        const TRectL r = record.RectL(at);
        run.Rect = QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
        at += 16;
    }
    const bool small = (run.Options & kOptionSmallChars) != 0;
    const uint8_t *chars = record.At(at, count, small ? 1 : 2);
    run.ByGlyphs = (run.Options & kOptionGlyphIndex) != 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t c = small ? chars[i] : static_cast<uint16_t>(chars[2 * i] | (chars[2 * i + 1] << 8));
        if (run.ByGlyphs)
            run.Glyphs.push_back(c);
        else
            run.Text.append(QChar(c));
    }
    DrawRun(player, record, run);
}

}  // namespace

void AddTextHandlers(THandlers &handlers) {
    handlers[U_EMR_EXTTEXTOUTA] = ExtTextOut;
    handlers[U_EMR_EXTTEXTOUTW] = ExtTextOut;
    handlers[U_EMR_POLYTEXTOUTA] = PolyTextOut;
    handlers[U_EMR_POLYTEXTOUTW] = PolyTextOut;
    handlers[U_EMR_SMALLTEXTOUT] = SmallTextOut;
}

}  // namespace rtl::emf
