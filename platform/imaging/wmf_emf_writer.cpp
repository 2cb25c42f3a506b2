/*
 * Builds the enhanced metafile in one buffer. The constructor reserves zeroed room for the header,
 * and each Put pads a record, checks the total size, writes the record's size and appends it.
 * Finish appends the end record, then writes the header over the reserved bytes with the final
 * byte and record counts, and hands the buffer over.
 */
#include "platform/imaging/wmf_emf_writer.h"

#include <cstring>
#include <limits>

extern "C" {
#include <uemf.h>
}

#include "platform/imaging/wmf_record_reader.h"

namespace rtl::wmf {

namespace {

// The header with its last extension (the reference device in micrometres), as libuemf lays it
// out.
static_assert(sizeof(U_EMRHEADER) == 108);
// The end record's five 32-bit fields: type, size, palette count, palette offset and the size
// repeated.
constexpr uint32_t kEofBytes = 20;
// The end record's palette offset points past its count, where a palette would begin.
constexpr uint32_t kEofPaletteOffset = 16;
// Leaves room for the end record, so once every earlier Put has passed this check, Finish can
// still append it and nBytes fits in 32 bits.
constexpr std::size_t kMaxMetafileBytes = std::numeric_limits<uint32_t>::max() - kEofBytes;

U_RECTL Rect(const TEmfRect &r) {
    return U_RECTL{r.Left, r.Top, r.Right, r.Bottom};
}
U_SIZEL Size(const TEmfSize &s) {
    return U_SIZEL{s.Cx, s.Cy};
}

}  // namespace

TEmfRecord::TEmfRecord(uint32_t type) {
    U32(type);
    U32(0);  // the size, set when the record is put
}

TEmfRecord &TEmfRecord::Raw(const void *data, std::size_t count) {
    const auto *p = static_cast<const uint8_t *>(data);
    bytes_.insert(bytes_.end(), p, p + count);
    return *this;
}

TEmfRecord &TEmfRecord::Zeros(std::size_t count) {
    bytes_.insert(bytes_.end(), count, 0);
    return *this;
}

TEmfRecord &TEmfRecord::Pad4() {
    return Zeros((4 - bytes_.size() % 4) % 4);
}

TEmfRecordWriter::TEmfRecordWriter() : bytes_(sizeof(U_EMRHEADER), 0) {}

void TEmfRecordWriter::Put(uint32_t type, std::initializer_list<int64_t> fields) {
    TEmfRecord record(type);
    for (const int64_t field : fields) record.U32(static_cast<uint32_t>(field));
    Put(std::move(record));
}

void TEmfRecordWriter::Put(TEmfRecord record) {
    record.Pad4();
    const std::size_t size = record.Size();
    // The check subtracts from the limit instead of adding to the size, so it cannot overflow;
    // bytes_.size() never goes past kMaxMetafileBytes.
    if (size > kMaxMetafileBytes - bytes_.size())
        throw ERecordDamaged("makes the picture too large to be drawn");
    const uint32_t size32 = static_cast<uint32_t>(size);
    // The size field sits right after the type, at offset 4.
    std::memcpy(record.bytes_.data() + 4, &size32, 4);
    bytes_.insert(bytes_.end(), record.bytes_.begin(), record.bytes_.end());
    ++records_;
}

std::vector<uint8_t> TEmfRecordWriter::Finish(const TEmfHeaderFields &fields) {
    Put(U_EMR_EOF, {0, kEofPaletteOffset, kEofBytes});
    U_EMRHEADER header{};
    header.emr.iType = U_EMR_HEADER;
    header.emr.nSize = sizeof header;
    header.rclBounds = Rect(fields.Bounds);
    header.rclFrame = Rect(fields.Frame);
    header.dSignature = U_ENHMETA_SIGNATURE;
    header.nVersion = U_ENHMETA_VERSION;
    header.nBytes = static_cast<uint32_t>(bytes_.size());
    header.nRecords = records_;
    header.nHandles = fields.Handles;
    header.szlDevice = Size(fields.Device);
    header.szlMillimeters = Size(fields.Millimetres);
    header.szlMicrometers = Size(fields.Micrometres);
    std::memcpy(bytes_.data(), &header, sizeof header);
    // Moving the bytes out leaves the writer empty, so Finish gives the metafile only once.
    return std::move(bytes_);
}

}  // namespace rtl::wmf
