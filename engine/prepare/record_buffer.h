#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/stream.h"

// One object record of a prepared page, put together apart from the page stream and then
// appended to it in one copy: the page stream grows once a record instead of at each of the
// record's dozens of small fields. Positions are those the bytes will have in the page
// stream (a picture record stores where its data ends), counted from the page stream's size
// when the record's first byte is written. A record never reaches back before its start.
namespace vl {

class TvlRecordBuffer : public rtl::TStream {
public:
    // `target` gives the page stream (or nullptr when it is gone); asked when the record
    // starts and again when it is appended, since objects written meanwhile (a script that
    // shows another band) may have moved it.
    using TargetStream = std::function<rtl::TStream *()>;

    void Begin(TargetStream target);
    // Appends the record to the page stream and empties the buffer, keeping its room for the
    // next record.
    void Commit();

    // Write's common case without the virtual call: appending to the record while its room
    // lasts. The field writers of object records take this way when they write into a record.
    void Append(const void *bytes, std::size_t count) {
        if (base_ >= 0 && position_ == size_ && count <= storage_.size() - size_) {
            std::memcpy(storage_.data() + size_, bytes, count);
            size_ += count;
            position_ = size_;
            return;
        }
        WriteBuffer(bytes, count);
    }

    std::size_t Read(void *buffer, std::size_t count) override;
    std::size_t Write(const void *buffer, std::size_t count) override;
    int64_t Seek(int64_t offset, rtl::SeekOrigin origin) override;
    int64_t Size() const override;
    void SetSize(int64_t size) override;
    bool IsMemoryStream() const override { return true; }

private:
    // The page stream's size when the record starts; fixed at the first access.
    int64_t Base() const;

    TargetStream target_;
    // The record's bytes are the first size_ of storage_, which keeps its length from record
    // to record: a field is one copy into room that is already there.
    std::vector<uint8_t> storage_;
    std::size_t size_ = 0;
    std::size_t position_ = 0;
    mutable int64_t base_ = -1;
};

}  // namespace vl
