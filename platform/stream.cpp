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

TFileStream::TFileStream(const std::string &fileName, FileMode mode) {
    const char *how = mode == FileMode::OpenRead ? "rb" : mode == FileMode::OpenReadWrite ? "r+b" : "w+b";
    file_ = std::fopen(NativePath(fileName).c_str(), how);
    if (!file_) {
        throw EFOpenError(mode == FileMode::Create ? "Cannot create file \"" + fileName + "\""
                                                   : "Cannot open file \"" + fileName + "\"");
    }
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

namespace {

// The file a save replaces: a symbolic link is followed to the file it names, so the link
// stays and its file gets the new bytes. A loop of links is left to fail at the rename.
std::filesystem::path FinalTarget(std::filesystem::path path) {
    namespace fs = std::filesystem;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(path, ec)) break;
        fs::path next = fs::read_symlink(path, ec);
        if (ec) break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

// The temporary file of a save, written through stdio's buffer in large pieces. Only the
// saving code reads its position; reading back is not needed.
class TemporaryFileStream : public TStream {
public:
    explicit TemporaryFileStream(std::FILE *file) : file_(file) { std::setvbuf(file_, nullptr, _IOFBF, 1 << 16); }

    std::size_t Read(void *, std::size_t) override { return 0; }
    std::size_t Write(const void *buffer, std::size_t count) override {
        return std::fwrite(buffer, 1, count, file_);
    }
    int64_t Seek(int64_t offset, SeekOrigin origin) override {
        if (origin == SeekOrigin::Current && offset == 0) return std::ftell(file_);
        const int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
        if (origin == SeekOrigin::Begin && offset < 0) offset = 0;
        std::fseek(file_, offset, whence);
        return std::ftell(file_);
    }
    int64_t Size() const override {
        const long here = std::ftell(file_);
        std::fseek(file_, 0, SEEK_END);
        const long size = std::ftell(file_);
        std::fseek(file_, here, SEEK_SET);
        return size;
    }
    void SetSize(int64_t size) override {
        std::fflush(file_);
        if (ftruncate(fileno(file_), size) != 0) throw EWriteError("Stream write error");
    }

private:
    std::FILE *file_;
};

// The permission bits a new file gets from the process's file-mode mask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void WriteFileAtomically(const std::string &fileName, const std::vector<uint8_t> &bytes) {
    WriteFileAtomically(fileName, [&bytes](TStream &file) { file.WriteBuffer(bytes.data(), bytes.size()); });
}

void WriteFileAtomically(const std::string &fileName, const std::function<void(TStream &)> &write) {
    namespace fs = std::filesystem;
    const fs::path target = FinalTarget(NativePath(fileName));
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // A fresh name made exclusively: a file or link someone planted under a fixed name in a
    // shared folder can neither receive the bytes nor take the target's place.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw EFOpenError("Cannot create file \"" + fileName + "\"");
    const std::string temp = pattern;
    // The temporary file goes away with every failure, the writer's own errors included.
    std::FILE *file = nullptr;
    const auto discard = [&] {
        if (file)
            std::fclose(file);
        else
            ::close(fd);
        ::unlink(temp.c_str());
    };

    // The new file keeps the old one's permissions (a template holding a password stays
    // private) and, where the process may, its owner.
    struct stat old {};
    mode_t mode = NewFileMode();
    if (::stat(target.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only the owner's own files keep their owner; the bits still apply.
        }
    }
    if (::fchmod(fd, mode) != 0 || !(file = ::fdopen(fd, "w+b"))) {
        discard();
        throw EFOpenError("Cannot create file \"" + fileName + "\"");
    }
    try {
        TemporaryFileStream stream(file);
        write(stream);
    } catch (...) {
        discard();
        throw;
    }
    // On disk before the rename, so a crash leaves the old file or the new one, never an
    // empty one.
    if (std::fflush(file) != 0 || std::ferror(file) || ::fsync(fd) != 0) {
        discard();
        throw EWriteError("Stream write error");
    }
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!closed) {
        ::unlink(temp.c_str());
        throw EWriteError("Stream write error");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw EFOpenError("Cannot create file \"" + fileName + "\"");
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace rtl
