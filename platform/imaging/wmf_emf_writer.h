#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// The enhanced metafile that the replay of an old metafile writes, record by record: the header
// first (written last, when its counts are known), every record's size a multiple of four, the
// end record last.
namespace rtl::wmf {

struct TEmfRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct TEmfSize {
    int32_t Cx = 0, Cy = 0;
};

// The next multiple of four, where the parts of a record start.
inline std::size_t Align4(std::size_t count) {
    return (count + 3) / 4 * 4;
}

// One record, built field by field; its size field is set when it is put.
class TEmfRecord {
public:
    explicit TEmfRecord(uint32_t type);

    TEmfRecord &U32(uint32_t value) { return Raw(&value, sizeof value); }
    TEmfRecord &I32(int32_t value) { return Raw(&value, sizeof value); }
    TEmfRecord &F32(float value) { return Raw(&value, sizeof value); }
    TEmfRecord &Rect(const TEmfRect &r) { return I32(r.Left).I32(r.Top).I32(r.Right).I32(r.Bottom); }
    TEmfRecord &Bytes(const void *data, std::size_t count) { return Raw(data, count); }
    TEmfRecord &Zeros(std::size_t count);
    // Zeros up to the next multiple of four bytes from the record's start.
    TEmfRecord &Pad4();
    std::size_t Size() const { return bytes_.size(); }

private:
    friend class TEmfRecordWriter;
    TEmfRecord &Raw(const void *data, std::size_t count);

    std::vector<uint8_t> bytes_;
};

// What the header tells of the picture: its bounds in device units, its frame in hundredths of a
// millimetre, and the reference device (Device units on Millimetres, or more exactly on
// Micrometres); the handles the records use, the stock ones aside.
struct TEmfHeaderFields {
    TEmfRect Bounds;
    TEmfRect Frame;
    TEmfSize Device;
    TEmfSize Millimetres;
    TEmfSize Micrometres;
    uint16_t Handles = 1;
};

class TEmfRecordWriter {
public:
    TEmfRecordWriter();

    // A record of 32-bit fields, each given as a signed or an unsigned 32-bit value.
    void Put(uint32_t type, std::initializer_list<int64_t> fields);
    // Raises ERecordDamaged when the metafile would pass 4 GB, which its sizes cannot count.
    void Put(TEmfRecord record);

    // The end record, then the header with the counts: the bytes are the metafile.
    std::vector<uint8_t> Finish(const TEmfHeaderFields &header);

private:
    std::vector<uint8_t> bytes_;
    uint32_t records_ = 1;  // the header
};

}  // namespace rtl::wmf
