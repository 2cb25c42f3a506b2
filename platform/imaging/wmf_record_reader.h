#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

// The fields of one record of an old (Windows 3) metafile, read in their order through one
// bounded cursor. Every count, offset and size in a record is the file's value: each read is
// compared with what is left of the record first, in 64 bits, so no value makes the reader
// look outside the record, and nothing is allocated for a count before its bytes are there.
namespace rtl::wmf {

// A record whose fields do not fit in it; the message says what lies outside it ("is cut short",
// "its points lie outside it") and is completed with the record's place by the replay.
class ERecordDamaged : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A field of type T at p, which need not be aligned.
template <typename T>
T LoadField(const uint8_t *p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

struct TPoint32 {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint32 &) const = default;
};

class TWmfFields {
public:
    // A record's 4-byte size and 2-byte function, which the walk over the records has checked,
    // come before its fields.
    static constexpr std::size_t kHeaderBytes = 6;

    TWmfFields(const uint8_t *record, std::size_t size) : record_(record), size_(size) {}

    uint16_t Function() const { return LoadField<uint16_t>(record_ + 4); }
    std::size_t Size() const { return size_; }
    // What follows the fields read so far, and where.
    std::size_t Left() const { return size_ - at_; }
    const uint8_t *Here() const { return record_ + at_; }

    uint8_t U8() { return Next<uint8_t>(); }
    uint16_t U16() { return Next<uint16_t>(); }
    int16_t I16() { return Next<int16_t>(); }
    uint32_t U32() { return Next<uint32_t>(); }
    // A point as the records give one: y first.
    TPoint32 YX() {
        const int16_t y = I16();
        const int16_t x = I16();
        return {x, y};
    }

    // The next count bytes (what names them, for the message: "polygon counts").
    const uint8_t *Bytes(uint64_t count, const char *what) {
        if (count > Left()) throw ERecordDamaged(std::string("is damaged: its ") + what + " lie outside it");
        const uint8_t *bytes = record_ + at_;
        at_ += static_cast<std::size_t>(count);
        return bytes;
    }
    void Skip(uint64_t count, const char *what) { Bytes(count, what); }

private:
    template <typename T>
    T Next() {
        if (sizeof(T) > Left()) throw ERecordDamaged("is cut short");
        const T value = LoadField<T>(record_ + at_);
        at_ += sizeof(T);
        return value;
    }

    const uint8_t *record_;
    std::size_t size_;
    std::size_t at_ = kHeaderBytes;
};

}  // namespace rtl::wmf
