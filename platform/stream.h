#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Byte streams with the runtime library's semantics: a position, a size, and reads that
// either deliver every byte asked for (ReadBuffer) or raise EReadError.
namespace rtl {

enum class SeekOrigin { Begin, Current, End };

class TStream {
public:
    virtual ~TStream() = default;

    // Reads up to count bytes; returns how many were read (fewer only at the end).
    virtual std::size_t Read(void *buffer, std::size_t count) = 0;
    // Writes count bytes; returns how many were written.
    virtual std::size_t Write(const void *buffer, std::size_t count) = 0;
    // Moves the position; returns the new position.
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual int64_t Size() const = 0;
    virtual void SetSize(int64_t size) = 0;
    virtual bool IsMemoryStream() const { return false; }

    int64_t Position() const { return const_cast<TStream *>(this)->Seek(0, SeekOrigin::Current); }
    void SetPosition(int64_t position) { Seek(position, SeekOrigin::Begin); }
    int64_t Remaining() const { return Size() - Position(); }

    // Reads exactly count bytes or raises EReadError ("Stream read error").
    void ReadBuffer(void *buffer, std::size_t count);
    // Writes exactly count bytes or raises EWriteError ("Stream write error").
    void WriteBuffer(const void *buffer, std::size_t count);
    // Copies count bytes from source (all of it from its start when count is 0); returns the count.
    int64_t CopyFrom(TStream &source, int64_t count);
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

    std::size_t Read(void *buffer, std::size_t count) override;
    std::size_t Write(const void *buffer, std::size_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() const override { return static_cast<int64_t>(data_.size()); }
    void SetSize(int64_t size) override;
    bool IsMemoryStream() const override { return true; }

    void Clear();
    // The next count bytes, the position moved past them; null, the position kept, when
    // fewer remain. For readers of many small fields: no call through the base class.
    const uint8_t *Take(std::size_t count) {
        if (position_ > data_.size() || data_.size() - position_ < count) return nullptr;
        const uint8_t *bytes = data_.data() + position_;
        position_ += count;
        return bytes;
    }
    const uint8_t *Memory() const { return data_.data(); }
    const std::vector<uint8_t> &Bytes() const { return data_; }
    std::vector<uint8_t> &Bytes() { return data_; }
    void LoadFromStream(TStream &source);
    void SaveToStream(TStream &target) const;
    void LoadFromFile(const std::string &fileName);
    void SaveToFile(const std::string &fileName) const;

private:
    std::vector<uint8_t> data_;
    std::size_t position_ = 0;
};

// OpenRead and OpenReadWrite take an existing regular file only; Create makes or empties one.
enum class FileMode { OpenRead, OpenReadWrite, Create };

// A file on disk. The name is a native path in the engine's code page; "\" separators of
// names written on Windows are taken as "/".
class TFileStream : public TStream {
public:
    TFileStream(const std::string &fileName, FileMode mode);  // raises EFOpenError
    ~TFileStream() override;
    TFileStream(const TFileStream &) = delete;
    TFileStream &operator=(const TFileStream &) = delete;

    std::size_t Read(void *buffer, std::size_t count) override;
    std::size_t Write(const void *buffer, std::size_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() const override;
    void SetSize(int64_t size) override;

private:
    // C streams need a seek between a write and a following read (and the other way
    // round); without it the read may see stale buffer bytes.
    enum class LastAccess { None, Read, Write };
    void SwitchTo(LastAccess access);

    std::FILE *file_ = nullptr;
    LastAccess last_ = LastAccess::None;
};

// The native path for a file name as the engine stores it ("Vlf\1.vlf" becomes "Vlf/1.vlf").
std::string NativePath(const std::string &fileName);
bool FileExists(const std::string &fileName);

// The system's words for an error number (errno), in the user's language and the engine's code
// page: the cause that a failed create or write names ("Permission denied", "File too large").
std::string SystemErrorText(int error);

// Writes a whole file safely: the bytes go to a temporary file in the same folder, which
// then replaces the old file, so a failed save never leaves a half-written file behind.
// Raises EFOpenError or EWriteError.
void WriteFileAtomically(const std::string &fileName, const std::vector<uint8_t> &bytes);

}  // namespace rtl
