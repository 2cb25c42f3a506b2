#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The records of an enhanced metafile, read through one bounded cursor. Metafiles come from
// templates and databases that other programs wrote: every count, offset and size a record
// gives is checked against the record's own bytes in 64 bits before anything is read, and a
// record that does not hold what it claims raises EInvalidGraphic naming its place.
namespace rtl::emf {

// A rectangle as records give it: four 32-bit edges, the right and bottom ones included.
struct TRectL {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

class TRecord {
public:
    TRecord(const uint8_t *bytes, uint32_t size, int number, std::size_t offset)
        : bytes_(bytes), size_(size), number_(number), offset_(offset) {}

    uint32_t Type() const;
    uint32_t Size() const { return size_; }
    // Where the record stands: its number (the header is 0) and its first byte in the file.
    int Number() const { return number_; }
    std::size_t Offset() const { return offset_; }

    // Whether count items of itemSize bytes from byte `at` lie within the record.
    bool Holds(uint64_t at, uint64_t count = 1, uint64_t itemSize = 1) const;
    // The first of those bytes; raises when they do not lie within the record.
    const uint8_t *At(uint64_t at, uint64_t count, uint64_t itemSize = 1) const;

    uint8_t U8(uint64_t at) const;
    uint16_t U16(uint64_t at) const;
    int16_t I16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(uint64_t at) const;
    int32_t I32(uint64_t at) const { return static_cast<int32_t>(U32(at)); }
    float F32(uint64_t at) const;
    QPointF PointL(uint64_t at) const { return QPointF(I32(at), I32(at + 4)); }
    QPointF PointS(uint64_t at) const { return QPointF(I16(at), I16(at + 2)); }
    TRectL RectL(uint64_t at) const { return TRectL{I32(at), I32(at + 4), I32(at + 8), I32(at + 12)}; }
    // count points of two 32-bit (PointsL) or two 16-bit (PointsS) coordinates from `at`.
    std::vector<QPointF> PointsL(uint64_t at, uint64_t count) const;
    std::vector<QPointF> PointsS(uint64_t at, uint64_t count) const;

    // "record 5 at byte 180 (type 81)"
    std::string Place() const;
    // Raises EInvalidGraphic: "Metafile: record 5 at byte 180 (type 81) is damaged: <problem>".
    [[noreturn]] void Fail(const std::string &problem) const;
    // Raises EInvalidGraphic for a sound record of a form that is not drawn:
    // "Metafile: record 5 at byte 180 (type 81) is not drawn: <what>".
    [[noreturn]] void Refuse(const std::string &what) const;

private:
    const uint8_t *bytes_;
    uint32_t size_;
    int number_;
    std::size_t offset_;
};

// What the header tells of the picture.
struct THeader {
    TRectL Bounds;  // device units, as drawn by the writer
    TRectL Frame;   // hundredths of a millimetre
    // The reference device: its size in pixels and in millimetres, whose ratio gives the
    // device units per millimetre that the fixed mapping modes and the frame are read with.
    QSizeF DevicePx{1, 1};
    QSizeF DeviceMm{1, 1};
    uint32_t Handles = 0;
    QSizeF DeviceUnitsPerMm() const;
    // The frame in the reference device's units; without one, the bounds the writer drew
    // within (both edges included).
    QRectF FrameInDeviceUnits() const;
};

// The records of an enhanced metafile, framed once: each is at least 8 bytes, a multiple of
// 4, and lies within the file; the first is the header, and an end record (or the end of the
// file) ends them. The bytes are kept as given.
class TRecords {
public:
    explicit TRecords(std::vector<uint8_t> bytes);

    std::size_t Count() const { return offsets_.size(); }
    TRecord operator[](std::size_t i) const;
    const THeader &Header() const { return header_; }
    const std::vector<uint8_t> &Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    std::vector<uint32_t> offsets_;
    THeader header_;
};

}  // namespace rtl::emf
