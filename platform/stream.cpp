#include "platform/stream.h"
#include "platform/stream_to_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/codepage.h"
#include "platform/exceptions.h"

namespace rtl {

void TStream::ReadBuffer(void *buffer, std::size_t count) {
    if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void *buffer, std::size_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream &source, int64_t count) {
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    std::vector<uint8_t> chunk(std::min<int64_t>(count, 1 << 16));
    int64_t left = count;
    while (left > 0) {
        auto n = static_cast<std::size_t>(std::min<int64_t>(left, chunk.size()));
        source.ReadBuffer(chunk.data(), n);
        WriteBuffer(chunk.data(), n);
        left -= static_cast<int64_t>(n);
    }
    return count;
}

std::size_t TMemoryStream::Read(void *buffer, std::size_t count) {
    if (position_ >= data_.size()) return 0;
    std::size_t n = std::min(count, data_.size() - position_);
    std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return n;
}

std::size_t TMemoryStream::Write(const void *buffer, std::size_t count) {
    if (count == 0) return 0;
    const auto *bytes = static_cast<const uint8_t *>(buffer);
    if (position_ == data_.size()) {
        // Appending, as nearly every write does: the bytes are copied once, without first
        // filling the new room with zeros.
        data_.insert(data_.end(), bytes, bytes + count);
    } else {
        if (position_ + count > data_.size()) data_.resize(position_ + count);
        std::memcpy(data_.data() + position_, bytes, count);
    }
    position_ += count;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    int64_t base = origin == SeekOrigin::Begin     ? 0
                   : origin == SeekOrigin::Current ? static_cast<int64_t>(position_)
                                                   : Size();
    // The position may lie past the end (a later write fills the gap), never before the start.
    position_ = static_cast<std::size_t>(std::max<int64_t>(0, base + offset));
    return static_cast<int64_t>(position_);
}

void TMemoryStream::SetSize(int64_t size) {
    data_.resize(static_cast<std::size_t>(std::max<int64_t>(0, size)));
    position_ = std::min(position_, data_.size());
}

void TMemoryStream::Clear() {
    data_.clear();
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream &source) {
    source.SetPosition(0);
    data_.resize(static_cast<std::size_t>(source.Size()));
    source.ReadBuffer(data_.data(), data_.size());
    position_ = 0;
}

void TMemoryStream::SaveToStream(TStream &target) const {
    target.WriteBuffer(data_.data(), data_.size());
}

void TMemoryStream::LoadFromFile(const std::string &fileName) {
    TFileStream file(fileName, FileMode::OpenRead);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const std::string &fileName) const {
    WriteFileAtomically(fileName, data_);
}

std::string NativePath(const std::string &fileName) {
    std::string path = ToUtf8(fileName);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool FileExists(const std::string &fileName) {
    std::error_code ec;
    return std::filesystem::is_regular_file(NativePath(fileName), ec);
}

std::string SystemErrorText(int error) {
    return FromUtf8(std::generic_category().message(error));
}

namespace {

// An existing file opened for reading (and writing), or null. Only a regular file is taken:
// opening a FIFO waits for a writer that may never come, a device may never end, and a
// folder reports a size no file has. The open itself must not wait, so it is made without
// blocking and the mode is looked at on what was opened, not on the name, which another
// process may change in between.
std::FILE *OpenRegularFile(const std::string &path, bool write) {
    const int fd = ::open(path.c_str(), (write ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE *file = ::fdopen(fd, write ? "r+b" : "rb");
    if (!file) ::close(fd);
    return file;
}

}  // namespace

TFileStream::TFileStream(const std::string &fileName, FileMode mode) {
    const std::string path = NativePath(fileName);
    if (mode == FileMode::Create) {
        file_ = std::fopen(path.c_str(), "w+b");
        if (!file_) {
            // Taken before the message's strings are allocated, which may set errno themselves.
            const int error = errno;
            throw EFOpenError("Cannot create file \"" + fileName + "\": " + SystemErrorText(error));
        }
        return;
    }
    file_ = OpenRegularFile(path, mode == FileMode::OpenReadWrite);
    if (!file_) throw EFOpenError("Cannot open file \"" + fileName + "\"");
}

TFileStream::~TFileStream() {
    if (file_) std::fclose(file_);
}

void TFileStream::SwitchTo(LastAccess access) {
    if (last_ != LastAccess::None && last_ != access) std::fseek(file_, 0, SEEK_CUR);
    last_ = access;
}

std::size_t TFileStream::Read(void *buffer, std::size_t count) {
    SwitchTo(LastAccess::Read);
    return std::fread(buffer, 1, count, file_);
}

std::size_t TFileStream::Write(const void *buffer, std::size_t count) {
    SwitchTo(LastAccess::Write);
    return std::fwrite(buffer, 1, count, file_);
}

int64_t TFileStream::Seek(int64_t offset, SeekOrigin origin) {
    int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    if (!(origin == SeekOrigin::Current && offset == 0)) {
        // A position before the start stays at the start, as in a memory stream.
        if (origin == SeekOrigin::Begin && offset < 0) offset = 0;
        std::fseek(file_, offset, whence);
        last_ = LastAccess::None;
    }
    return std::ftell(file_);
}

int64_t TFileStream::Size() const {
    long here = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    long size = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    return size;
}

void TFileStream::SetSize(int64_t size) {
    std::fflush(file_);
    if (ftruncate(fileno(file_), size) != 0) throw EWriteError("Stream write error");
}

void WriteFileAtomically(const std::string &fileName, const std::vector<uint8_t> &bytes) {
    WriteFileAtomically(fileName, [&bytes](TStream &file) { file.WriteBuffer(bytes.data(), bytes.size()); });
}

}  // namespace rtl
