/*
 * Frames an enhanced metafile's bytes into records and reads their fields within bounds. The
 * TRecords constructor walks the size fields once, from the header to an end record or to the end
 * of the file, and keeps each record's offset. It then reads the header's bounds, frame, handle
 * count and reference device. operator[] rebuilds a TRecord view from a stored offset, and the
 * field readers other than Type go through At. At raises EInvalidGraphic, naming the record, when
 * the bytes asked for do not lie inside it.
 */
#include "platform/imaging/emf_record.h"

#include <cstring>

#include "platform/imaging/graphic.h"

namespace rtl::emf {

namespace {

constexpr uint32_t kHeaderType = 1;
constexpr uint32_t kEndType = 14;
constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
// Type, size, bounds, frame, signature, version, bytes, records, handles, reserved,
// description's length and offset, palette entries, device size and its millimetres.
constexpr uint32_t kHeaderMinSize = 88;

[[noreturn]] void Fail(const std::string &message) {
    throw EInvalidGraphic("Metafile: " + message);
}

// Builds the value from bytes in little-endian order, so neither host byte order nor alignment
// matters.
uint32_t ReadU32(const uint8_t *p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

uint32_t TRecord::Type() const {
    return ReadU32(bytes_);
}

bool TRecord::Holds(uint64_t at, uint64_t count, uint64_t itemSize) const {
    // Counts and sizes are at most 32 bits each, so their product fits in 64.
    if (count > UINT32_MAX || itemSize > UINT32_MAX) return false;
    // The length is compared with what remains after at, so no sum can overflow. Example: a
    // 20-byte record holds 3 items of 4 bytes from byte 8 (12 <= 12) but not from byte 12.
    return at <= size_ && count * itemSize <= size_ - at;
}

const uint8_t *TRecord::At(uint64_t at, uint64_t count, uint64_t itemSize) const {
    if (!Holds(at, count, itemSize))
        Fail(std::to_string(count) + " x " + std::to_string(itemSize) + " bytes at its byte " +
             std::to_string(at) + " run past its " + std::to_string(size_) + " bytes");
    return bytes_ + at;
}

uint8_t TRecord::U8(uint64_t at) const {
    return *At(at, 1);
}

uint16_t TRecord::U16(uint64_t at) const {
    const uint8_t *p = At(at, 2);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t TRecord::U32(uint64_t at) const {
    return ReadU32(At(at, 4));
}

float TRecord::F32(uint64_t at) const {
    // Copies the bits unchanged into the float instead of converting the integer's value.
    const uint32_t bits = U32(at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::vector<QPointF> TRecord::PointsL(uint64_t at, uint64_t count) const {
    const uint8_t *p = At(at, count, 8);
    // At has already checked count against the record's size, so the vector is no longer than the
    // record's bytes divided by 8.
    std::vector<QPointF> points(count);
    for (std::size_t i = 0; i < count; ++i, p += 8)
        points[i] = QPointF(static_cast<int32_t>(ReadU32(p)), static_cast<int32_t>(ReadU32(p + 4)));
    return points;
}

std::vector<QPointF> TRecord::PointsS(uint64_t at, uint64_t count) const {
    const uint8_t *p = At(at, count, 4);
    std::vector<QPointF> points(count);
    for (std::size_t i = 0; i < count; ++i, p += 4)
        points[i] =
            QPointF(static_cast<int16_t>(p[0] | (p[1] << 8)), static_cast<int16_t>(p[2] | (p[3] << 8)));
    return points;
}

std::string TRecord::Place() const {
    return "record " + std::to_string(number_) + " at byte " + std::to_string(offset_) + " (type " +
           std::to_string(Type()) + ")";
}

void TRecord::Fail(const std::string &problem) const {
    emf::Fail(Place() + " is damaged: " + problem);
}

void TRecord::Refuse(const std::string &what) const {
    emf::Fail(Place() + " is not drawn: " + what);
}

QSizeF THeader::DeviceUnitsPerMm() const {
    // A reference device with any size that is zero or negative falls back to 96 units per 25.4
    // mm, about 3.78 units per millimetre.
    if (DevicePx.width() > 0 && DevicePx.height() > 0 && DeviceMm.width() > 0 && DeviceMm.height() > 0)
        return QSizeF(DevicePx.width() / DeviceMm.width(), DevicePx.height() / DeviceMm.height());
    return QSizeF(96 / 25.4, 96 / 25.4);
}

QRectF THeader::FrameInDeviceUnits() const {
    const QSizeF perMm = DeviceUnitsPerMm();
    // The frame is in hundredths of a millimetre. Example: a frame 2540 wide at 3.78 units per
    // millimetre is 96 units wide. The subtraction is done in double so that extreme int32 edges
    // cannot overflow.
    const QRectF framed(Frame.Left / 100.0 * perMm.width(), Frame.Top / 100.0 * perMm.height(),
                        (double(Frame.Right) - Frame.Left) / 100.0 * perMm.width(),
                        (double(Frame.Bottom) - Frame.Top) / 100.0 * perMm.height());
    if (framed.width() > 0 && framed.height() > 0) return framed;
    // The bounds include both edges, so bounds from 0 to 99 are 100 units wide.
    return QRectF(Bounds.Left, Bounds.Top, double(Bounds.Right) - Bounds.Left + 1,
                  double(Bounds.Bottom) - Bounds.Top + 1);
}

TRecords::TRecords(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
    const std::size_t size = bytes_.size();
    if (size < kHeaderMinSize) Fail("the enhanced metafile's header is cut short");
    for (std::size_t at = 0; at < size;) {
        const std::string where =
            "record " + std::to_string(offsets_.size()) + " at byte " + std::to_string(at);
        // A record needs at least 8 bytes for its type and size.
        if (size - at < 8) Fail(where + " is cut short");
        const uint32_t type = ReadU32(bytes_.data() + at);
        const uint32_t recordSize = ReadU32(bytes_.data() + at + 4);
        // A size of at least 8 makes every step advance, and comparing it with the bytes left
        // avoids overflow in at + recordSize.
        if (recordSize < 8 || recordSize % 4 != 0 || recordSize > size - at)
            Fail(where + " gives a size of " + std::to_string(recordSize) + " bytes that does not fit");
        // Only the first record is checked for type; its minimum size lets the header reads below
        // use fixed offsets up to byte 88.
        if (offsets_.empty() && (type != kHeaderType || recordSize < kHeaderMinSize))
            Fail("the first record is not the header");
        // Offsets are kept in 32 bits, so a larger one is refused rather than truncated.
        if (at > UINT32_MAX) Fail(where + " lies beyond 4 GB");
        offsets_.push_back(static_cast<uint32_t>(at));
        // The end record is kept, and anything after it is never framed.
        if (type == kEndType) break;
        at += recordSize;
    }
    const TRecord header = (*this)[0];
    if (header.U32(40) != kSignature) Fail("the header has no enhanced metafile's signature");
    header_.Bounds = header.RectL(8);
    header_.Frame = header.RectL(24);
    header_.Handles = header.U16(56);
    header_.DevicePx = QSizeF(header.I32(72), header.I32(76));
    header_.DeviceMm = QSizeF(header.I32(80), header.I32(84));
    // Writers since Windows 2000 add the device's size in micrometres, which is finer.
    constexpr uint64_t kMicrometresAt = 100;
    // The size in micrometres is read only when the header is long enough to hold it and both
    // values are positive; it then replaces the millimetre size.
    if (header.Holds(kMicrometresAt, 8) && header.I32(kMicrometresAt) > 0 &&
        header.I32(kMicrometresAt + 4) > 0)
        header_.DeviceMm =
            QSizeF(header.I32(kMicrometresAt) / 1000.0, header.I32(kMicrometresAt + 4) / 1000.0);
}

TRecord TRecords::operator[](std::size_t i) const {
    // i must be below Count(); the offset is not checked here.
    const uint32_t at = offsets_[i];
    // The size is read again from the bytes, which framing has already checked against the file.
    return TRecord(bytes_.data() + at, ReadU32(bytes_.data() + at + 4), static_cast<int>(i), at);
}

}  // namespace rtl::emf
