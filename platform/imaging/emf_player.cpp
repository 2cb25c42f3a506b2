/*
 * Plays a metafile's records onto a QPainter. Play walks the records after the header and charges
 * one step for each. It offers each record first to any waiting two-record drawing and otherwise
 * to the handler of its type, from a table built once from the record families. Handlers change
 * the device context dc_ or draw through Fill and Stroke, which reach the painter through Painter;
 * Painter sets the device-to-painter transform and the raster operation, and applies the clip when
 * it has been marked changed. SaveDc and RestoreDc keep a stack of whole device contexts, bounded
 * both in count and in path and clip elements, and Spend counts work against one budget.
 */
#include "platform/imaging/emf_player.h"

#include <cmath>
#include <utility>

#include "platform/imaging/graphic.h"

namespace rtl::emf {

namespace {

// The measure the saved-state limit is kept in: the current path's elements plus the clip's, with
// no clip counting as zero.
uint64_t PathAndClipElements(const TDeviceContext &dc) {
    return static_cast<uint64_t>(dc.Path.elementCount()) + (dc.Clip ? dc.Clip->elementCount() : 0);
}

// Built on first use and shared by every player; slots that no family fills stay null from the
// value-initialised table, and Play passes over records of those types.
const THandlers &Handlers() {
    static const THandlers handlers = [] {
        THandlers table{};
        AddStateHandlers(table);
        AddObjectHandlers(table);
        AddShapeHandlers(table);
        AddPathHandlers(table);
        AddTextHandlers(table);
        AddBitmapHandlers(table);
        return table;
    }();
    return handlers;
}

// The frame onto the target: a frame of no extent maps its corner onto the target's.
QTransform FrameToTarget(const QRectF &frame, const QRectF &target) {
    // Example: a frame 200 wide onto a target 100 wide gives sx 0.5, and a frame left edge at 40
    // lands on the target's left edge because the offset is target.left() - 40 * 0.5.
    const double sx = frame.width() != 0 ? target.width() / frame.width() : 1;
    const double sy = frame.height() != 0 ? target.height() / frame.height() : 1;
    return QTransform(sx, 0, 0, sy, target.left() - frame.left() * sx, target.top() - frame.top() * sy);
}

// Binary raster operations as far as a painter has them; the rest draw as a copy.
QPainter::CompositionMode CompositionOf(int rop2) {
    switch (rop2) {
        case 6:
            return QPainter::RasterOp_NotDestination;  // R2_NOT
        case 7:
            return QPainter::RasterOp_SourceXorDestination;  // R2_XORPEN
        case 9:
            return QPainter::RasterOp_SourceAndDestination;  // R2_MASKPEN
        case 15:
            return QPainter::RasterOp_SourceOrDestination;  // R2_MERGEPEN
        case 4:
            return QPainter::RasterOp_NotSource;  // R2_NOTCOPYPEN
        // R2_COPYPEN and every operation without a painter counterpart draw as a plain copy;
        // R2_NOP is skipped by Fill and Stroke before the painter is reached.
        default:
            return QPainter::CompositionMode_SourceOver;
    }
}

// The dashes of the stock styles, in pen widths (geometric pens) or pixels (cosmetic pens,
// whose dashes GDI draws at fixed lengths).
QVector<qreal> StockDashes(uint32_t style, bool cosmetic) {
    switch (style) {
        case kPenDash:
            return cosmetic ? QVector<qreal>{18, 6} : QVector<qreal>{3, 1};
        case kPenDot:
            return cosmetic ? QVector<qreal>{3, 3} : QVector<qreal>{1, 1};
        // The alternate style is one on and one off whether the pen is cosmetic or geometric.
        case kPenAlternate:
            return {1, 1};
        case kPenDashDot:
            return cosmetic ? QVector<qreal>{9, 6, 3, 6} : QVector<qreal>{3, 1, 1, 1};
        case kPenDashDotDot:
            return cosmetic ? QVector<qreal>{9, 3, 3, 3, 3, 3} : QVector<qreal>{3, 1, 1, 1, 1, 1};
        // Solid and unknown styles get no pattern, which QtPen takes as a solid line.
        default:
            return {};
    }
}

Qt::BrushStyle HatchStyle(uint32_t hatch) {
    switch (hatch) {
        case 0:
            return Qt::HorPattern;
        case 1:
            return Qt::VerPattern;
        case 2:
            return Qt::FDiagPattern;
        case 3:
            return Qt::BDiagPattern;
        case 4:
            return Qt::CrossPattern;
        default:
            // Hatch indices above 4 all draw as the diagonal cross.
            return Qt::DiagCrossPattern;
    }
}

}  // namespace

// base_ takes the caller's transform before anything changes it, so DeviceToPainter composes the
// frame-to-target mapping with it.
TPlayer::TPlayer(const TRecords &records, const QRectF &frame, QPainter &painter, const QRectF &target,
                 const TPlayLimits &limits)
    : records_(records),
      painter_(painter),
      limits_(limits),
      base_(painter.transform()),
      deviceToTarget_(FrameToTarget(frame, target)) {
    painter_.save();  // the caller's state
    // Intersecting keeps the picture inside both the target and any clip the caller had already
    // set.
    painter_.setClipRect(target, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    // ApplyClip restores to this save and saves again, so each metafile clip starts from the
    // target's clip instead of narrowing the one before it.
    painter_.save();  // the target's clip, which every clip of the metafile's narrows
}

// The two restores match the constructor's two saves; ApplyClip's restore-then-save pairs leave
// the save depth unchanged.
TPlayer::~TPlayer() {
    painter_.restore();
    painter_.restore();
}

void TPlayer::Play() {
    const THandlers &handlers = Handlers();
    // Starts at 1 because record 0 is the header, which TRecords has read already.
    for (std::size_t i = 1; i < records_.Count(); ++i) {
        const TRecord record = records_[i];
        // Kept so that ApplyClip, called lazily from Painter, can charge its clip work to the
        // record that asked for the drawing.
        playing_ = record;
        Spend(record, 1);
        // The pending drawing is taken out before it runs, so it may set a new one; when it
        // answers true, the record counts as consumed and its own handler is skipped.
        if (pending_ && std::exchange(pending_, nullptr)(*this, &record)) continue;
        const uint32_t type = record.Type();
        if (type <= kMaxRecordType && handlers[type]) handlers[type](*this, record);
    }
    // A drawing still waiting after the last record is completed with no next record.
    if (pending_) std::exchange(pending_, nullptr)(*this, nullptr);
}

void TPlayer::SaveDc(const TRecord &record) {
    // Fail throws, so at most SavedStates states are ever on the stack.
    if (saved_.size() >= limits_.SavedStates)
        record.Fail("more than " + std::to_string(limits_.SavedStates) + " states saved at once");
    const uint64_t elements = PathAndClipElements(dc_);
    if (savedElements_ + elements > limits_.SavedElements)
        record.Fail("the states saved hold more than " + std::to_string(limits_.SavedElements) +
                    " points of paths and clips");
    savedElements_ += elements;
    saved_.push_back(dc_);
}

void TPlayer::RestoreDc(int32_t index) {
    const int64_t size = static_cast<int64_t>(saved_.size());
    // With three states saved, index -1 gives at 2 (the last), -3 gives 0 and 2 gives 1; -4 or 4
    // fall outside and change nothing.
    const int64_t at = index < 0 ? size + index : int64_t{index} - 1;
    if (index == 0 || at < 0 || at >= size) return;
    // The restored state and every state saved after it leave the stack, so their elements come
    // out of the tally.
    for (auto state = saved_.begin() + at; state != saved_.end(); ++state)
        savedElements_ -= PathAndClipElements(*state);
    // Moved rather than copied because the resize below discards this slot anyway.
    dc_ = std::move(saved_[static_cast<std::size_t>(at)]);
    saved_.resize(static_cast<std::size_t>(at));
    // The restored state may carry a different clip.
    clipDirty_ = true;
}

void TPlayer::Spend(const TRecord &record, uint64_t steps) {
    work_ += steps;
    // The second test catches a step count so large that adding it wraps work_ past 2^64 to a
    // small value.
    if (work_ > limits_.Work || steps > limits_.Work)
        record.Fail("drawing the picture up to here takes more than " + std::to_string(limits_.Work) +
                    " steps");
}

QPainter &TPlayer::Painter() {
    // The clip goes first because ApplyClip restores the painter, which would discard a transform
    // or composition mode set before it.
    if (clipDirty_) ApplyClip();
    painter_.setTransform(DeviceToPainter());
    painter_.setCompositionMode(CompositionOf(dc_.Rop2));
    return painter_;
}

void TPlayer::ApplyClip() {
    clipDirty_ = false;
    // Returns to the target's clip saved in the constructor, dropping the previous metafile clip,
    // and saves that state again for the next change.
    painter_.restore();
    painter_.save();
    // With no clip, only the target's clip applies.
    if (!dc_.Clip) return;
    // A painter lays a clip path out afresh each time it is set: its size counts each time.
    if (playing_) Spend(*playing_, static_cast<uint64_t>(dc_.Clip->elementCount()));
    // The clip is in device units, so it needs the same mapping as the drawings.
    painter_.setTransform(DeviceToPainter());
    painter_.setClipPath(*dc_.Clip, Qt::IntersectClip);
}

Qt::FillRule TPlayer::FillRule() const {
    // Any mode other than winding is treated as alternate, which is odd-even.
    return dc_.PolyFillMode == kFillWinding ? Qt::WindingFill : Qt::OddEvenFill;
}

void TPlayer::Fill(const QPainterPath &device) {
    Fill(device, dc_.Brush);
}

void TPlayer::Fill(const QPainterPath &device, const TBrush &brush) {
    if (brush.Style == kBrushNull || dc_.Rop2 == 11 /* R2_NOP */) return;
    QPainter &painter = Painter();
    // A hatch leaves gaps between its lines, so in opaque mode the background colour fills the
    // whole shape first.
    if (brush.Style == kBrushHatched && dc_.BkMode == kBkOpaque) painter.fillPath(device, dc_.BkColour);
    painter.fillPath(device, QtBrush(brush));
}

void TPlayer::Stroke(const QPainterPath &device) {
    const QPen pen = QtPen();
    if (pen.style() == Qt::NoPen || dc_.Rop2 == 11 /* R2_NOP */) return;
    Painter().strokePath(device, pen);
}

QPen TPlayer::QtPen() const {
    const TPen &pen = dc_.Pen;
    // Cap and join bits share the style word, so the dash style is masked out of it before it is
    // compared.
    const uint32_t style = pen.Style & kPenStyleMask;
    if (style == kPenNull) return QPen(Qt::NoPen);
    QColor colour = pen.Colour;
    if (dc_.Rop2 == 1) colour = Qt::black;   // R2_BLACK
    if (dc_.Rop2 == 16) colour = Qt::white;  // R2_WHITE
    // A geometric pen's width goes through the mapping as a length along x; a cosmetic pen,
    // or a geometric one of no width, is one pixel of whatever device it is drawn on.
    const QTransform toDevice = ToDevice();
    // Example: a mapping that doubles x gives m11 2 and m12 0, so a pen 3 units wide becomes 6
    // device units; a 90° turn gives m11 0 and m12 2, and the width is still 6.
    const double widthDevice = pen.Cosmetic ? 0 : pen.Width * std::hypot(toDevice.m11(), toDevice.m12());
    QPen qpen(colour, widthDevice > 0 ? widthDevice : 0);
    // A width of zero or less makes the pen cosmetic, which draws it one pixel wide.
    qpen.setCosmetic(widthDevice <= 0);
    switch (pen.Style & kPenCapMask) {
        case kPenCapSquare:
            qpen.setCapStyle(Qt::SquareCap);
            break;
        case kPenCapFlat:
            qpen.setCapStyle(Qt::FlatCap);
            break;
        default:
            qpen.setCapStyle(Qt::RoundCap);
            break;
    }
    switch (pen.Style & kPenJoinMask) {
        case kPenJoinBevel:
            qpen.setJoinStyle(Qt::BevelJoin);
            break;
        case kPenJoinMiter:
            qpen.setJoinStyle(Qt::MiterJoin);
            qpen.setMiterLimit(dc_.MiterLimit);
            break;
        default:
            qpen.setJoinStyle(Qt::RoundJoin);
            break;
    }
    QVector<qreal> dashes;
    if (style == kPenUserStyle) {
        // The user's dashes are in logical units (pixels for a cosmetic pen); Qt's are in widths.
        const double unit = pen.Cosmetic || pen.Width <= 0 ? 1 : pen.Width;
        double total = 0;
        for (const double dash : pen.Dashes) {
            // Example: a pen 4 units wide with user dashes 8 and 4 gives a pattern of 2 and 1 in
            // widths; negative entries become 0.
            dashes.push_back(std::max(dash / unit, 0.0));
            total += dashes.back();
        }
        // Qt needs on/off pairs, so an odd list repeats its last entry: 3, 1, 2 becomes 3, 1, 2,
        // 2.
        if (dashes.size() % 2 != 0) dashes.push_back(dashes.back());
        // A pattern with no length at all draws as a solid line.
        if (total <= 0) dashes.clear();
    } else {
        // The choice of pixel lengths follows the device width, so a geometric pen of no width
        // also uses the fixed pixel dashes.
        dashes = StockDashes(style, widthDevice <= 0);
    }
    if (!dashes.isEmpty()) qpen.setDashPattern(dashes);
    return qpen;
}

QBrush TPlayer::QtBrush(const TBrush &brush) const {
    switch (brush.Style) {
        case kBrushNull:
            return QBrush(Qt::NoBrush);
        case kBrushHatched:
            return QBrush(brush.Colour, HatchStyle(brush.Hatch));
        case kBrushPattern:
        case kBrushDibPattern:
        case kBrushDibPatternPt: {
            // Without a pattern image, the brush falls back to its solid colour.
            if (brush.Pattern.isNull()) return QBrush(brush.Colour);
            QImage pattern = brush.Pattern;
            // In a two-colour pattern, index 0 takes the text colour and index 1 the background
            // colour, read from the state when the brush is used.
            if (brush.Monochrome) {
                pattern.setColor(0, dc_.TextColour.rgb());
                pattern.setColor(1, dc_.BkColour.rgb());
            }
            QBrush qbrush(pattern);
            // The pattern's tiling is anchored at the brush origin of the current state.
            qbrush.setTransform(QTransform::fromTranslate(dc_.BrushOrg.x(), dc_.BrushOrg.y()));
            return qbrush;
        }
        default:
            return QBrush(brush.Colour);
    }
}

}  // namespace rtl::emf
