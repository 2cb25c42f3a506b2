#include "platform/graphics/font_metrics.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/codepage.h"

namespace rtl {

namespace {

constexpr int kDotsPerMeterAt96Dpi = 3780;  // 96 dots per inch / 0.0254 m per inch, rounded
constexpr int kDefaultPixelSize = 11;       // what a height of 0 asks for: 8 points at 96 dpi
// The largest size handed to the font engine. Its glyph cache keeps a glyph as a square
// texture of the next power of two: a size of tens of thousands of pixels (a damaged file, a
// script) asks for gigabytes. 8192 pixels are over two metres at 96 dpi and 35 cm at 600 dpi.
constexpr int kMaxEnginePixelSize = 8192;

const QImage &MeasureDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
        image.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
        return image;
    }();
    return device;
}

QFont BaseQFont(const TFont &font) {
    QFont qfont(ToQString(font.Name()));
    qfont.setBold(font.Style().Bold);
    qfont.setItalic(font.Style().Italic);
    qfont.setUnderline(font.Style().Underline);
    qfont.setStrikeOut(font.Style().StrikeOut);
    // The Windows text output does not kern; kerning would make a width depend on neighbours.
    qfont.setKerning(false);
    return qfont;
}

// The Qt font, its metrics and its TEXTMETRIC of one font at one character spacing, made once:
// resolving a font and building its metrics cost more than drawing a short text with them.
struct FontKey {
    std::string name;
    int heightPx;
    TFontStyles style;
    int characterExtraPx;
    bool operator==(const FontKey &) const = default;
};

struct FontKeyHash {
    std::size_t operator()(const FontKey &key) const {
        std::size_t h = std::hash<std::string>()(key.name);
        const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<int>()(key.heightPx));
        mix(std::hash<int>()(key.characterExtraPx));
        mix((key.style.Bold ? 1 : 0) | (key.style.Italic ? 2 : 0) | (key.style.Underline ? 4 : 0) |
            (key.style.StrikeOut ? 8 : 0));
        return h;
    }
};

// Texts drawn more than once in a font on a device of one resolution, and their glyph runs.
// Whether a text was drawn before is told by its hash in a small table, looked at first: a
// text that is drawn once (a record's value) costs a hash and no copy. Two texts that share
// a slot cost a shaping sooner, or a kept text is drawn once more by drawText.
struct KeptShapes {
    int dpi = 0;
    QHash<QString, QList<QGlyphRun>> runs;
    std::array<uint32_t, 1024> seenOnce{};
    // The device font's face and, per Latin-1 character, its glyph and advance there (glyph 0:
    // not looked up yet, or missing from the face), for texts that need no shaping.
    QRawFont face;
    bool faceReady = false;
    std::array<quint32, 256> glyphs{};
    std::array<double, 256> glyphAdvances{};
    // The one run handed out for such a text, made again for the next.
    QList<QGlyphRun> madeRun;
};

struct CachedFont {
    explicit CachedFont(const QFont &qfont)
        : font(qfont), metrics(qfont, &MeasureDevice()), metricsF(qfont, &MeasureDevice()) {}

    QFont font;
    QFontMetrics metrics;
    QFontMetricsF metricsF;
    TTextMetric textMetric;
    // Advances of the texts measured last in this font. A text is often measured twice
    // before it is drawn (for its alignment, then to see whether it needs a clip), and
    // labels repeat on every page; each measuring shapes the whole text again.
    mutable QHash<QString, double> advances;
    // The advance of each printable ASCII character alone, made on first use.
    mutable std::array<double, 95> asciiAdvances{};
    mutable bool asciiAdvancesReady = false;
    // The advances of the other characters that add up (see AddsUp), each made on first use.
    mutable QHash<char16_t, double> charAdvances;
    // Whether the font's face sets printable ASCII one character after the other; -1 not asked yet.
    mutable int faceAddsUp = -1;
    // The glyph runs of texts drawn in this font, made on first use.
    mutable std::unique_ptr<KeptShapes> shapes;
};

constexpr char16_t kFirstPrintableAscii = 0x20;
constexpr char16_t kLastPrintableAscii = 0x7E;

// Enough for the distinct texts of a few pages; past it the memo starts again.
constexpr qsizetype kMaxMemoizedAdvances = 4096;
// Glyph runs kept in all fonts together: a few thousand short lines are a few megabytes.
constexpr qsizetype kMaxKeptGlyphRuns = 8192;
qsizetype keptGlyphRuns = 0;

void MakeAsciiAdvances(const CachedFont &entry) {
    if (entry.asciiAdvancesReady) return;
    for (char16_t c = kFirstPrintableAscii; c <= kLastPrintableAscii; ++c)
        entry.asciiAdvances[c - kFirstPrintableAscii] = entry.metricsF.horizontalAdvance(QString(QChar(c)));
    entry.asciiAdvancesReady = true;
}

// Characters that every font draws as one glyph each with its own advance, whatever stands
// beside them: Latin-1 without the soft hyphen (drawn only at a line's end), CJK ideographs,
// kana without their combining marks, CJK punctuation without its tone marks and the full-width
// forms. Scripts that join or reorder, combining marks and controls are left to shaping.
bool StandsAlone(char16_t c) {
    if (c >= kFirstPrintableAscii && c <= kLastPrintableAscii) return true;
    if (c >= 0xA0 && c <= 0xFF) return c != 0xAD;
    if (c >= 0x4E00 && c <= 0x9FFF) return true;
    if (c >= 0x3000 && c <= 0x303F) return c < 0x302A || c > 0x302F;
    if (c >= 0x3041 && c <= 0x30FF) return c != 0x3099 && c != 0x309A;
    return c >= 0xFF01 && c <= 0xFF60;
}

// Whether the font's face sets printable ASCII one glyph a character with each character's own
// advance: no ligature, contextual form or positioning (kerning is off) changes a width. Asked
// once a face, with every pair of printable characters and the usual ligatures side by side:
// a face that joins any of them is measured by shaping, as before.
bool FaceAddsUp(const CachedFont &entry) {
    if (entry.faceAddsUp >= 0) return entry.faceAddsUp != 0;
    using Faces = std::unordered_map<std::string, bool>;
    static Faces &faces = *new Faces;
    const QFont &font = entry.font;
    const std::string face =
        font.family().toStdString() + (font.bold() ? "|b" : "|") + (font.italic() ? "i" : "");
    auto found = faces.find(face);
    if (found == faces.end()) {
        MakeAsciiAdvances(entry);
        QString probe;
        double sum = 0;
        const auto add = [&](char16_t c) {
            probe += QChar(c);
            sum += entry.asciiAdvances[c - kFirstPrintableAscii];
        };
        for (char16_t a = kFirstPrintableAscii; a <= kLastPrintableAscii; ++a) {
            for (char16_t b = kFirstPrintableAscii; b <= kLastPrintableAscii; ++b) {
                add(a);
                add(b);
            }
        }
        for (const char *ligature : {"ffi", "ffl", "fff", "ffj", "ft", "st", "Th"})
            for (const char *c = ligature; *c; ++c) add(static_cast<char16_t>(*c));
        found = faces.emplace(face, entry.metricsF.horizontalAdvance(probe) == sum).first;
    }
    entry.faceAddsUp = found->second ? 1 : 0;
    return found->second;
}

// The advance of text from the advances its characters have alone, without shaping it: exact
// where the face adds up and every character stands alone; NaN otherwise. Tens of characters a
// text, summed in a double, keep every 1/64 pixel of the font engine's advances.
double KeptAdvance(const CachedFont &entry, const QString &text) {
    constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
    // A kept character is one hash entry; a text of a few thousand kinds is shaped instead.
    constexpr qsizetype kMaxKeptCharacters = 8192;
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return StandsAlone(c.unicode()); }))
        return kUnknown;
    if (!FaceAddsUp(entry)) return kUnknown;
    MakeAsciiAdvances(entry);
    double sum = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code <= kLastPrintableAscii) {
            sum += entry.asciiAdvances[code - kFirstPrintableAscii];
            continue;
        }
        auto found = entry.charAdvances.constFind(code);
        if (found == entry.charAdvances.constEnd()) {
            if (entry.charAdvances.size() >= kMaxKeptCharacters) return kUnknown;
            found = entry.charAdvances.insert(code, entry.metricsF.horizontalAdvance(QString(c)));
        }
        sum += found.value();
    }
    return sum;
}

double MemoizedAdvance(const CachedFont &entry, const QString &text) {
    if (const double kept = KeptAdvance(entry, text); !std::isnan(kept)) return kept;
    QHash<QString, double> &advances = entry.advances;
    if (const auto found = advances.constFind(text); found != advances.constEnd()) return found.value();
    if (advances.size() >= kMaxMemoizedAdvances) advances.clear();
    const double advance = entry.metricsF.horizontalAdvance(text);
    advances.insert(text, advance);
    return advance;
}

// A page uses a handful of fonts; a cache that grows past this many (zoom after zoom of the
// preview) starts again.
constexpr std::size_t kMaxCachedFonts = 256;

QFont MakeQFont(const TFont &font, int characterExtraPx);

const CachedFont &FontEntry(const TFont &font, int characterExtraPx) {
    using Cache = std::unordered_map<FontKey, std::unique_ptr<CachedFont>, FontKeyHash>;
    // Never destroyed: at process exit Qt's font database is gone before static objects are.
    static Cache &cache = *new Cache;
    static const CachedFont *last = nullptr;
    static FontKey lastKey;
    // Most look-ups ask for the font asked for last: that is told without copying the name.
    if (last && font.Height() == lastKey.heightPx && characterExtraPx == lastKey.characterExtraPx &&
        font.Style() == lastKey.style && font.Name() == lastKey.name)
        return *last;
    FontKey key{font.Name(), font.Height(), font.Style(), characterExtraPx};
    auto found = cache.find(key);
    if (found == cache.end()) {
        if (cache.size() >= kMaxCachedFonts) {
            cache.clear();
            keptGlyphRuns = 0;
            last = nullptr;
        }
        const QFont qfont = MakeQFont(font, characterExtraPx);
        auto entry = std::make_unique<CachedFont>(qfont);
        const QFontMetrics &metrics = entry->metrics;
        TTextMetric &result = entry->textMetric;
        result.Ascent = metrics.ascent();
        result.Descent = metrics.descent();
        result.Height = result.Ascent + result.Descent;
        result.InternalLeading = std::max(0, result.Height - qfont.pixelSize());
        result.ExternalLeading = std::max(0, metrics.leading());
        result.AveCharWidth = metrics.averageCharWidth();
        found = cache.emplace(key, std::move(entry)).first;
    }
    last = found->second.get();
    lastKey = std::move(key);
    return *last;
}

}  // namespace

int FontPixelSize(const TFont &font) {
    // The lowest height has no positive counterpart; it asks for the largest size there is.
    if (font.Height() < 0)
        return font.Height() == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                                : -font.Height();
    if (font.Height() == 0) return kDefaultPixelSize;
    // A cell height: scale from a large size, where rounding does not matter.
    constexpr int kProbePx = 1000;
    QFont probe = BaseQFont(font);
    probe.setPixelSize(kProbePx);
    const QFontMetricsF metrics(probe, &MeasureDevice());
    const double cell = metrics.ascent() + metrics.descent();
    if (cell <= 0) return font.Height();
    const double pixels = std::round(double(font.Height()) * kProbePx / cell);
    return int(std::clamp(pixels, 1.0, double(std::numeric_limits<int>::max())));
}

namespace {

QFont MakeQFont(const TFont &font, int characterExtraPx) {
    QFont qfont = BaseQFont(font);
    qfont.setPixelSize(std::min(FontPixelSize(font), kMaxEnginePixelSize));
    if (characterExtraPx != 0) qfont.setLetterSpacing(QFont::AbsoluteSpacing, characterExtraPx);
    return qfont;
}

}  // namespace

QFont ToQFont(const TFont &font, int characterExtraPx) {
    return FontEntry(font, characterExtraPx).font;
}

const QFontMetrics &CachedFontMetrics(const TFont &font, int characterExtraPx) {
    return FontEntry(font, characterExtraPx).metrics;
}

TTextMetric MeasureFontMetric(const TFont &font) {
    return FontEntry(font, 0).textMetric;
}

int MeasureTextWidth(const TFont &font, int characterExtraPx, const QString &text) {
    if (text.isEmpty()) return 0;
    // QFontMetrics rounds the same 1/64-pixel advance half up: one shaping serves both.
    return int(std::floor(MemoizedAdvance(FontEntry(font, characterExtraPx), text) + 0.5));
}

double MeasureTextAdvance(const TFont &font, int characterExtraPx, const QString &text) {
    if (text.isEmpty()) return 0;
    return MemoizedAdvance(FontEntry(font, characterExtraPx), text);
}

double TextAdvanceBound(const TFont &font, int characterExtraPx, const QString &text) {
    const CachedFont &entry = FontEntry(font, characterExtraPx);
    MakeAsciiAdvances(entry);
    double sum = 0;
    for (const QChar c : text) {
        if (c.unicode() < kFirstPrintableAscii || c.unicode() > kLastPrintableAscii)
            return std::numeric_limits<double>::infinity();
        sum += entry.asciiAdvances[c.unicode() - kFirstPrintableAscii];
    }
    // Without kerning a line is as wide as its characters; a ligature is no wider than the
    // characters it joins. The allowance covers rounding of the hinted advances.
    return sum + std::abs(sum) * 0.02 + 1;
}

namespace {

bool HasControlCharacter(const QString &text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// One line laid out as drawText lays it out: no wrapping, the painter's direction left to
// right, and every glyph moved up so that the baseline is at 0.
QList<QGlyphRun> ShapeLine(const QFont &deviceFont, QPaintDevice *device, const QString &text) {
    QTextLayout layout(text, deviceFont, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return {};
    line.setPosition(QPointF(0, 0));
    const qreal ascent = line.ascent();
    QList<QGlyphRun> runs = layout.glyphRuns();
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &position : positions) position.ry() -= ascent;
        run.setPositions(positions);
    }
    return runs;
}

// Latin-1 characters a face draws from its own glyphs one after the other: printable ASCII and
// the letters and signs above it, without the no-break space and the soft hyphen, which shaping
// may draw otherwise.
bool SetFromGlyphs(char16_t c) {
    return (c >= kFirstPrintableAscii && c <= kLastPrintableAscii) || (c > 0xA0 && c <= 0xFF && c != 0xAD);
}

// The run of text made from the device face's glyphs and their advances, as shaping would place
// them in a face that adds up; null when a character is not one of those or the face lacks it
// (another face would draw it). Character spacing is left to shaping, which scales it on the device.
const QList<QGlyphRun> *RunOfKeptGlyphs(KeptShapes &shapes, const QFont &deviceFont, const QString &text) {
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return SetFromGlyphs(c.unicode()); }))
        return nullptr;
    if (!shapes.faceReady) {
        shapes.face = QRawFont::fromFont(deviceFont);
        shapes.faceReady = true;
    }
    if (!shapes.face.isValid()) return nullptr;
    QList<quint32> glyphs(text.size());
    QList<QPointF> positions(text.size());
    double x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (shapes.glyphs[c] == 0) {
            const QChar character(c);
            quint32 glyph = 0;
            int count = 1;
            if (!shapes.face.glyphIndexesForChars(&character, 1, &glyph, &count) || count != 1 || glyph == 0)
                return nullptr;
            QPointF advance;
            if (!shapes.face.advancesForGlyphIndexes(&glyph, &advance, 1)) return nullptr;
            shapes.glyphs[c] = glyph;
            shapes.glyphAdvances[c] = advance.x();
        }
        glyphs[i] = shapes.glyphs[c];
        positions[i] = QPointF(x, 0);
        x += shapes.glyphAdvances[c];
    }
    QGlyphRun run;
    run.setRawFont(shapes.face);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    shapes.madeRun = {run};
    return &shapes.madeRun;
}

}  // namespace

const QList<QGlyphRun> *KeptGlyphRuns(const TFont &font, int characterExtraPx, const QFont &deviceFont,
                                      QPaintDevice *device, const QString &text) {
    if (text.isEmpty() || !device || font.Style().Underline || font.Style().StrikeOut) return nullptr;
    const CachedFont &entry = FontEntry(font, characterExtraPx);
    if (!entry.shapes || entry.shapes->dpi != device->logicalDpiY()) {
        if (entry.shapes) keptGlyphRuns -= entry.shapes->runs.size();
        entry.shapes = std::make_unique<KeptShapes>();
        entry.shapes->dpi = device->logicalDpiY();
    }
    KeptShapes &shapes = *entry.shapes;
    // A text of a face that adds up needs no shaping at all, drawn once or again, where the
    // device writes PDF (every print job's spool file here): there a face's glyphs advance as
    // shaping advances them, which hinting on other devices need not keep to.
    const QPaintEngine *engine = device->paintEngine();
    if (characterExtraPx == 0 && engine && engine->type() == QPaintEngine::Pdf && FaceAddsUp(entry))
        if (const QList<QGlyphRun> *run = RunOfKeptGlyphs(shapes, deviceFont, text)) return run;
    const auto hash = static_cast<uint32_t>(qHash(text));
    uint32_t &slot = shapes.seenOnce[hash % shapes.seenOnce.size()];
    if (slot != hash) {
        slot = hash;
        return nullptr;
    }
    if (const auto found = shapes.runs.constFind(text); found != shapes.runs.constEnd())
        return &found.value();
    if (HasControlCharacter(text)) return nullptr;
    // Past the limit, the font that keeps another run first lets go of those it has.
    if (keptGlyphRuns >= kMaxKeptGlyphRuns) {
        keptGlyphRuns -= shapes.runs.size();
        shapes.runs.clear();
    }
    ++keptGlyphRuns;
    return &shapes.runs.insert(text, ShapeLine(deviceFont, device, text)).value();
}

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"));
    QFont::insertSubstitution(QString::fromUtf8("\xE5\xAE\x8B\xE4\xBD\x93"),
                              QStringLiteral("AR PL UMing CN"));
}

}  // namespace rtl
