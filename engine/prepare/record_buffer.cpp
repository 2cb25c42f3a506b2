/*
 * Gathers one record's bytes in storage_. Stream positions are offset by base_, the page stream's
 * size, which is read at the first access after Begin. Writes, seeks and size changes stay inside
 * the buffer. Commit appends the bytes to the end of the target stream in one WriteBuffer call and
 * resets the buffer for the next Begin.
 */
#include "engine/prepare/record_buffer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/exceptions.h"

namespace vl {

namespace {
// The smallest room ever allocated, so the first field of the first record makes room for many
// later ones.
constexpr std::size_t kFirstRoom = 1024;
}  // namespace

void TvlRecordBuffer::Begin(TargetStream target) {
    target_ = std::move(target);
    size_ = 0;
    position_ = 0;
    // -1 means the base is not yet fixed; Base fills it in at the first access.
    base_ = -1;
}

void TvlRecordBuffer::Commit() {
    if (size_ > 0) {
        if (rtl::TStream *stream = target_ ? target_() : nullptr) {
            // Moves to the end first, so the record is appended even if something left the stream
            // positioned elsewhere.
            stream->SetPosition(stream->Size());
            stream->WriteBuffer(storage_.data(), size_);
        }
    }
    // The buffer is emptied even when there is no target, so an unappended record is dropped and
    // does not leak into the next one.
    size_ = 0;
    position_ = 0;
    base_ = -1;
}

int64_t TvlRecordBuffer::Base() const {
    if (base_ < 0) {
        rtl::TStream *stream = target_ ? target_() : nullptr;
        // Without a stream the base is 0, and positions count from the record's own start.
        base_ = stream ? stream->Size() : 0;
    }
    return base_;
}

std::size_t TvlRecordBuffer::Read(void *buffer, std::size_t count) {
    if (position_ >= size_) return 0;
    const std::size_t n = std::min(count, size_ - position_);
    std::memcpy(buffer, storage_.data() + position_, n);
    position_ += n;
    return n;
}

std::size_t TvlRecordBuffer::Write(const void *buffer, std::size_t count) {
    if (count == 0) return 0;
    // Fixes the base before the first byte, so Seek and Size measure from the same point.
    if (base_ < 0) Base();
    const std::size_t end = position_ + count;
    // Growth is at least doubling. For example, with room 1024 and size 1000, writing 100 bytes
    // gives end 1100, and the room grows to max(1100, 2048, 1024) = 2048.
    if (end > storage_.size()) storage_.resize(std::max({end, storage_.size() * 2, kFirstRoom}));
    // A position set past the end leaves a gap of zeros, as in a memory stream.
    if (position_ > size_) std::memset(storage_.data() + size_, 0, position_ - size_);
    std::memcpy(storage_.data() + position_, buffer, count);
    position_ = end;
    size_ = std::max(size_, end);
    return count;
}

int64_t TvlRecordBuffer::Seek(int64_t offset, rtl::SeekOrigin origin) {
    const int64_t base = Base();
    // Begin is offset 0 of the page stream and Current is base plus position. For example, with
    // base 500, Seek(520, Begin) sets position_ to 20, and Seek(400, Begin) throws.
    const int64_t from = origin == rtl::SeekOrigin::Begin     ? 0
                         : origin == rtl::SeekOrigin::Current ? base + static_cast<int64_t>(position_)
                                                              : Size();
    const int64_t target = from + offset;
    if (target < base)
        throw rtl::EWriteError("Stream write error: an object record reaches back to offset " +
                               std::to_string(target) + ", before its start at " + std::to_string(base));
    position_ = static_cast<std::size_t>(target - base);
    return target;
}

int64_t TvlRecordBuffer::Size() const {
    return Base() + static_cast<int64_t>(size_);
}

void TvlRecordBuffer::SetSize(int64_t size) {
    const int64_t base = Base();
    // A size below the base becomes an empty record; growing fills the new bytes with zeros, and
    // the position is pulled back inside.
    const auto newSize = static_cast<std::size_t>(std::max<int64_t>(0, size - base));
    if (newSize > storage_.size()) storage_.resize(newSize);
    if (newSize > size_) std::memset(storage_.data() + size_, 0, newSize - size_);
    size_ = newSize;
    position_ = std::min(position_, size_);
}

}  // namespace vl
