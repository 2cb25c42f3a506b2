#include "platform/stream_to_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/exceptions.h"
#include "platform/link_rule.h"

// Saving a file whole or not at all: the bytes go to a temporary file beside the target, which
// takes the target's place by a rename once it is on disk.
namespace rtl {

namespace {

std::string CannotCreate(const std::string &fileName) {
    return "Cannot create file \"" + fileName + "\"";
}

// Whether the link at `path` may be followed (MayFollowLink over its folder and owner).
bool MayFollow(const std::filesystem::path &path) {
    struct stat link {};
    struct stat folder {};
    const std::filesystem::path parent = path.parent_path();
    if (::lstat(path.c_str(), &link) != 0 || ::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0)
        return false;
    return MayFollowLink({folder.st_mode, folder.st_uid, link.st_uid, ::geteuid()});
}

// The file a save replaces: a symbolic link is followed to the file it names, so the link
// stays and its file gets the new bytes, unless the link is one the kernel would not follow
// for this user either. A loop of links ends up at a link, which the write check refuses.
std::filesystem::path FinalTarget(const std::string &fileName, std::filesystem::path path) {
    namespace fs = std::filesystem;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(path, ec)) break;
        if (!MayFollow(path)) throw EFOpenError(CannotCreate(fileName));
        fs::path next = fs::read_symlink(path, ec);
        if (ec) break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

// A file the user may not write is not replaced either, though the folder would allow the
// rename: the user protected it. The kernel answers for the user's effective identity, with
// everything a plain write would meet: the mode bits, access lists, root's override. A target
// that does not exist yet is simply made.
void CheckWritable(const std::string &fileName, const std::filesystem::path &target) {
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        throw EFOpenError(CannotCreate(fileName));
}

// The temporary file of a save, written through stdio's buffer in large pieces. Only the
// saving code reads its position; reading back is not needed.
class TemporaryFileStream : public TStream {
public:
    explicit TemporaryFileStream(std::FILE *file) : file_(file) {
        std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    }

    std::size_t Read(void *, std::size_t) override { return 0; }
    std::size_t Write(const void *buffer, std::size_t count) override {
        return std::fwrite(buffer, 1, count, file_);
    }
    int64_t Seek(int64_t offset, SeekOrigin origin) override {
        if (origin == SeekOrigin::Current && offset == 0) return std::ftell(file_);
        const int whence = origin == SeekOrigin::Begin     ? SEEK_SET
                           : origin == SeekOrigin::Current ? SEEK_CUR
                                                           : SEEK_END;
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

// A save's temporary file is named after its target: a dot, the target's name, a dot and the
// six letters or digits mkstemp puts in. Nothing else is ever taken for one.
constexpr std::size_t kTemporarySuffixLength = 6;

std::string TemporaryPrefix(const std::filesystem::path &target) {
    return "." + target.filename().string() + ".";
}

bool IsTemporaryName(const std::string &name, const std::string &prefix) {
    if (name.size() != prefix.size() + kTemporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

bool SameFile(int fd, const std::string &path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Removes the temporary files of the target's earlier saves that were killed before they
// could remove their own. A save holds an exclusive lock on its temporary file until the file
// has its final name, so one that nobody holds belongs to no save still running. Links and
// other kinds of file are left alone, as is a file whose lock cannot be asked for at all.
void RemoveAbandonedTemporaries(const std::filesystem::path &folder, const std::string &prefix) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsTemporaryName(it->path().filename().string(), prefix)) continue;
        const std::string path = it->path().string();
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // Locked and checked to be still under its name, so a save that made a new file of
        // that name meanwhile keeps it.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            SameFile(fd, path))
            ::unlink(path.c_str());
        ::close(fd);
    }
}

// A new temporary file, exclusively locked. Between mkstemp and flock another save's sweep
// may take the fresh file for an abandoned one and remove it; a name that no longer leads to
// the file is then made again. Where the file system has no locks, the file goes unlocked:
// the save still works, only its leftovers are not swept.
int CreateLockedTemporary(const std::string &pattern, std::string &path) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        path = pattern;
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno != EWOULDBLOCK) return fd;
        // Held by a sweep, or no longer under its name: the sweep removes it.
        if (locked && SameFile(fd, path)) return fd;
        ::close(fd);
    }
    return -1;
}

}  // namespace

void WriteFileAtomically(const std::string &fileName, const std::function<void(TStream &)> &write) {
    namespace fs = std::filesystem;
    // Both checks come before anything is written, the sweep of old temporary files included.
    const fs::path target = FinalTarget(fileName, NativePath(fileName));
    CheckWritable(fileName, target);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = TemporaryPrefix(target);
    RemoveAbandonedTemporaries(folder, prefix);
    // A fresh name made exclusively: a file or link someone planted under a fixed name in a
    // shared folder can neither receive the bytes nor take the target's place.
    std::string temp;
    const int fd = CreateLockedTemporary((folder / (prefix + "XXXXXX")).string(), temp);
    if (fd < 0) throw EFOpenError(CannotCreate(fileName));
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
        throw EFOpenError(CannotCreate(fileName));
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
    // The lock lives as long as a descriptor of the file is open: this one keeps it until the
    // file has its final name, so no sweep takes it in between.
    const int lockHolder = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    const auto release = [lockHolder] {
        if (lockHolder >= 0) ::close(lockHolder);
    };
    if (!closed) {
        ::unlink(temp.c_str());
        release();
        throw EWriteError("Stream write error");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        release();
        throw EFOpenError(CannotCreate(fileName));
    }
    release();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace rtl
