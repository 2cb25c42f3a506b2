#pragma once

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QTransform>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/imaging/emf_device_context.h"
#include "platform/imaging/emf_objects.h"
#include "platform/imaging/emf_record.h"

// The player of an enhanced metafile: it reads the records in order and hands each to the
// handler of its type, which changes the device context or draws with it onto a QPainter,
// the metafile's frame stretched onto a target rectangle. Handlers sit in files by record
// family (emf_*_records.cpp); records without one draw nothing, as unknown records do in GDI.
namespace rtl::emf {

class TPlayer;
using THandler = void (*)(TPlayer &, const TRecord &);

inline constexpr uint32_t kMaxRecordType = 122;
using THandlers = std::array<THandler, kMaxRecordType + 1>;

void AddStateHandlers(THandlers &handlers);   // mapping, transforms, modes, colours, SAVEDC
void AddObjectHandlers(THandlers &handlers);  // pens, brushes, fonts, palettes
void AddShapeHandlers(THandlers &handlers);   // lines, curves, polygons, rectangles, arcs
void AddPathHandlers(THandlers &handlers);    // paths, clipping and regions
void AddTextHandlers(THandlers &handlers);
void AddBitmapHandlers(THandlers &handlers);  // blits, bitmaps, gradients

// What a picture may ask of its player: enough for any drawing, bounded for a hostile file.
struct TPlayLimits {
    // Steps of work: one a record, one a point or clip element it handles, one per 64 pixels
    // it decodes. A few hundred thousand serve a page of vector graphics.
    uint64_t Work = uint64_t{1} << 26;
    std::size_t SavedStates = 4096;
    // Path and clip elements the saved states hold together. A saved state keeps its own copy
    // once the current path or clip changes, so a file that saves a large clip and moves it,
    // again and again, would otherwise hold a copy for every save (a few records a copy).
    uint64_t SavedElements = uint64_t{1} << 20;
};

class TPlayer {
public:
    // frame is the part of the metafile's device space that is stretched onto target (in the
    // painter's coordinates); the painter is left as it was given.
    TPlayer(const TRecords &records, const QRectF &frame, QPainter &painter, const QRectF &target,
            const TPlayLimits &limits = {});
    ~TPlayer();
    TPlayer(const TPlayer &) = delete;
    TPlayer &operator=(const TPlayer &) = delete;

    // Plays every record; raises EInvalidGraphic naming the first record that is damaged or
    // asks for more than the limits.
    void Play();

    const THeader &Header() const { return records_.Header(); }
    TDeviceContext &Dc() { return dc_; }
    TObjectTable &Objects() { return objects_; }

    void SaveDc(const TRecord &record);
    // A negative index counts back from the state saved last; a positive one names the n-th
    // state saved. A state that was not saved leaves everything as it is.
    void RestoreDc(int32_t index);

    // Logical units to the metafile's device units, for the current state.
    QTransform ToDevice() const { return dc_.ToDevice(Header().DeviceUnitsPerMm()); }
    // The metafile's device units to the painter's coordinates (its own transform included).
    QTransform DeviceToPainter() const { return deviceToTarget_ * base_; }

    // Counts work a record does beyond its own reading (see TPlayLimits::Work); raises naming
    // the record when the picture asks for more.
    void Spend(const TRecord &record, uint64_t steps);

    // The painter, set up to draw in the metafile's device units: its transform, the clip and
    // the raster operation of the current state. A handler may change the pen, brush and font;
    // one that changes anything else saves and restores the painter around it.
    QPainter &Painter();
    // The clip region (dc_.Clip) changed; it is applied before the next drawing.
    void ClipChanged() { clipDirty_ = true; }

    // A drawing that waits for the next record, which may complete it: GDI idioms of two
    // records drawn as one (a mask and its image). It is called with the next record (null
    // at the end) before that record's handler, and answers whether it took the record.
    using TPendingDraw = std::function<bool(TPlayer &, const TRecord *next)>;
    void SetPending(TPendingDraw pending) { pending_ = std::move(pending); }

    // Paints a closed area with a brush (the selected one by default), in device units; a
    // hatch in opaque background mode is laid on the background colour first.
    void Fill(const QPainterPath &device);
    void Fill(const QPainterPath &device, const TBrush &brush);
    // Draws lines with the selected pen, in device units.
    void Stroke(const QPainterPath &device);
    // The fill rule of the current polygon fill mode.
    Qt::FillRule FillRule() const;
    // The selected pen for a painter in device units (no pen for PS_NULL).
    QPen QtPen() const;
    // A brush for a painter in device units (no brush for BS_NULL).
    QBrush QtBrush(const TBrush &brush) const;

private:
    void ApplyClip();

    const TRecords &records_;
    QPainter &painter_;
    TPlayLimits limits_;
    QTransform base_;
    QTransform deviceToTarget_;
    TDeviceContext dc_;
    std::vector<TDeviceContext> saved_;
    uint64_t savedElements_ = 0;  // of the path and clip of each state in saved_
    TObjectTable objects_;
    bool clipDirty_ = true;
    uint64_t work_ = 0;
    // The record being played, which the work of applying a clip is counted against.
    std::optional<TRecord> playing_;
    TPendingDraw pending_;
};

}  // namespace rtl::emf
