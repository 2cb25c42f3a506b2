#include "platform/stream_to_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/exceptions.h"
#include "platform/link_rule.h"

// Saving a file whole or not at all: the bytes go to a temporary file beside the target, which
// takes the target's place by a rename once it is on disk.
//
// What a save looks at, what it copies and what it replaces must be one and the same file, or
// another user who may put names in a shared folder could swap the name between the looks. So
// the target is held as its folder's descriptor and the name in it, each link is read from the
// entry whose owner was checked, the owner and permissions come from the very entry that will
// be replaced, and right before the rename the name is checked to lead there still.
namespace rtl {

namespace {

// A save refused by its own rule (a link it will not follow, a name that keeps changing under
// it) has no cause the system could name: the kernel would have let the user through, and
// "Permission denied" would send the user looking at permissions that allow it.
constexpr int kNoCause = 0;

// A file the save cannot make or replace names the system's words for the cause ("Permission
// denied", "Read-only file system"), as a failed write does, unless the save refused it itself.
EFOpenError CannotCreate(const std::string &fileName, int error) {
    std::string message = "Cannot create file \"" + fileName + "\"";
    if (error != kNoCause) message += ": " + SystemErrorText(error);
    return EFOpenError(message);
}

// A write that failed names the file and the system's words for the cause ("No space left on
// device"), as a failed read names its file: "Stream write error" alone leaves the user guessing.
EWriteError CannotWrite(const std::string &fileName, int error) {
    if (error == 0) error = EIO;
    return EWriteError("Cannot write file \"" + fileName + "\": " + SystemErrorText(error));
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// The kernel follows at most 40 links in one path walk and refuses a longer chain ("Too many
// levels of symbolic links"); a save refuses it too, rather than replacing the link where it
// stopped counting. A loop of links is such a chain.
constexpr int kMaxLinks = 40;

// The entry a save replaces: its folder, opened once (O_PATH), and its name in that folder.
// `entry` holds what the name led to when the save looked, unless nothing was there.
struct Destination {
    Descriptor folder;
    std::string name;
    Descriptor entry;
    bool exists = false;
    struct stat info {};  // the entry's own (never a link's target), when it exists
};

// Opens the folder holding `path`, relative to `base` where the path is relative, and names
// the entry; the error number where it cannot, else 0. A path ending in a folder ("name/",
// ".", "..") has no entry a file could take.
int OpenFolderOf(int base, const std::string &path, Descriptor &folder, std::string &name) {
    const std::filesystem::path native(path);
    name = native.filename().string();
    if (name.empty() || name == "." || name == "..") return EISDIR;
    const std::string parent = native.has_parent_path() ? native.parent_path().string() : ".";
    folder = Descriptor(::openat(base, parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return folder.get() >= 0 ? 0 : errno;
}

// Opens what the name holds, a link itself and not its target, and reads its facts from what
// was opened. False where the name holds nothing; raises where it cannot be looked at.
bool OpenEntry(Destination &target, const std::string &fileName) {
    target.entry =
        Descriptor(::openat(target.folder.get(), target.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (target.entry.get() < 0) {
        if (errno != ENOENT) throw CannotCreate(fileName, errno);
        target.exists = false;
        return false;
    }
    if (::fstat(target.entry.get(), &target.info) != 0) throw CannotCreate(fileName, errno);
    target.exists = true;
    return true;
}

// Whether the save may go by what `target` holds (MayTrustEntry over its folder and owner):
// follow it as a link, take over its owner and permissions as a file.
bool MayTrust(const Destination &target) {
    struct stat folder {};
    if (::fstat(target.folder.get(), &folder) != 0) return false;
    return MayTrustEntry({folder.st_mode, folder.st_uid, target.info.st_uid, ::geteuid()});
}

// The text of the link that was opened (not of whatever the name holds by now); the error
// number where it cannot be read, else 0. An empty link leads nowhere, as in a path walk.
int ReadLink(int link, std::string &text) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlinkat(link, "", buffer.data(), buffer.size());
        if (length < 0) return errno;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            text.assign(buffer.data(), static_cast<std::size_t>(length));
            return text.empty() ? ENOENT : 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// A file the user may not write is not replaced either, though the folder would allow the
// rename: the user protected it. The kernel answers for the user's effective identity, with
// everything a plain write would meet: the mode bits, access lists, root's override, a
// read-only mount. The error number a write would meet, else 0.
int WriteAccessError(int entry) {
    if (::faccessat(entry, "", W_OK, AT_EACCESS | AT_EMPTY_PATH) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // Kernels before 5.8 take no empty path here; the descriptor's entry in /proc leads to
    // the same file.
    const std::string opened = "/proc/self/fd/" + std::to_string(entry);
    return ::faccessat(AT_FDCWD, opened.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// The file a save replaces: a symbolic link is followed to the file it names, so the link
// stays and its file gets the new bytes, unless the link may have been planted (MayTrust).
// Each step goes on from the folder the link was found in. Refused as well: a file the user
// may not write. A target that does not exist yet is simply made.
Destination FindTarget(const std::string &fileName) {
    Destination target;
    std::string path = NativePath(fileName);
    for (int links = 0;; ++links) {
        Descriptor folder;
        std::string name;
        const int base = links == 0 ? AT_FDCWD : target.folder.get();
        if (const int error = OpenFolderOf(base, path, folder, name)) throw CannotCreate(fileName, error);
        target.folder = std::move(folder);
        target.name = std::move(name);
        if (!OpenEntry(target, fileName)) return target;
        if (!S_ISLNK(target.info.st_mode)) break;
        if (links == kMaxLinks) throw CannotCreate(fileName, ELOOP);
        if (!MayTrust(target)) throw CannotCreate(fileName, kNoCause);
        if (const int error = ReadLink(target.entry.get(), path)) throw CannotCreate(fileName, error);
    }
    if (const int error = WriteAccessError(target.entry.get())) throw CannotCreate(fileName, error);
    return target;
}

// Looks at the name again when it no longer leads to what the save looked at before: another
// save of the same file has put its own there, or the file was taken away. A link that has
// appeared there is not followed.
void LookAgain(Destination &target, const std::string &fileName) {
    if (!OpenEntry(target, fileName)) return;
    if (S_ISLNK(target.info.st_mode)) throw CannotCreate(fileName, kNoCause);
    if (const int error = WriteAccessError(target.entry.get())) throw CannotCreate(fileName, error);
}

// Whether the name still leads to what the save looked at (or still to nothing).
bool StillThere(const Destination &target) {
    struct stat now {};
    if (::fstatat(target.folder.get(), target.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return !target.exists && errno == ENOENT;
    return target.exists && now.st_dev == target.info.st_dev && now.st_ino == target.info.st_ino;
}

// The temporary file of a save, written through stdio's buffer in large pieces. It reads back
// what was written: an export filter may write a header first and fill it in at the end. A
// write that fails raises at once with the file's name and the cause (a full disk), which
// the callers' WriteBuffer could not tell; a seek that has to write out the buffer counts as
// a write.
class TemporaryFileStream : public TStream {
public:
    TemporaryFileStream(std::FILE *file, const std::string &fileName) : file_(file), fileName_(fileName) {
        std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    }

    std::size_t Read(void *buffer, std::size_t count) override {
        SwitchTo(LastAccess::Read);
        return std::fread(buffer, 1, count, file_);
    }
    std::size_t Write(const void *buffer, std::size_t count) override {
        SwitchTo(LastAccess::Write);
        if (std::fwrite(buffer, 1, count, file_) != count) throw CannotWrite(fileName_, errno);
        return count;
    }
    int64_t Seek(int64_t offset, SeekOrigin origin) override {
        if (origin == SeekOrigin::Current && offset == 0) return std::ftell(file_);
        const int whence = origin == SeekOrigin::Begin     ? SEEK_SET
                           : origin == SeekOrigin::Current ? SEEK_CUR
                                                           : SEEK_END;
        if (origin == SeekOrigin::Begin && offset < 0) offset = 0;
        MoveTo(offset, whence);
        last_ = LastAccess::None;
        return std::ftell(file_);
    }
    int64_t Size() const override {
        const long here = std::ftell(file_);
        MoveTo(0, SEEK_END);
        const long size = std::ftell(file_);
        MoveTo(here, SEEK_SET);
        return size;
    }
    void SetSize(int64_t size) override {
        if (std::fflush(file_) != 0 || ftruncate(fileno(file_), size) != 0)
            throw CannotWrite(fileName_, errno);
    }

private:
    // C streams need a seek between a write and a following read (and the other way round);
    // without it the read may see stale buffer bytes.
    enum class LastAccess { None, Read, Write };
    void SwitchTo(LastAccess access) {
        if (last_ != LastAccess::None && last_ != access) MoveTo(0, SEEK_CUR);
        last_ = access;
    }

    // A seek first writes out what the buffer holds; where that fails, the bytes are lost.
    // A seek refused for its own sake (before the start) leaves the position as it was.
    void MoveTo(long offset, int whence) const {
        if (std::fseek(file_, offset, whence) != 0 && std::ferror(file_)) throw CannotWrite(fileName_, errno);
    }

    std::FILE *file_;
    std::string fileName_;
    LastAccess last_ = LastAccess::None;
};

// The permission bits a new file gets from the process's file-mode mask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The new file keeps the permissions of the file it replaces (a template holding a password
// stays private) and, where the process may, its owner. In a sticky folder that its group or
// everyone may write, a file another user put there gives neither (MayTrust): the saved file
// is the saver's own, with the permissions of a new file, or whoever planted the name would
// get the saved report. `created` is what the temporary file was made with, so that a second
// look can undo a first. The error number where the permissions cannot be set, else 0.
int TakeOwnership(int fd, const Destination &target, const struct stat &created) {
    uid_t owner = created.st_uid;
    gid_t group = created.st_gid;
    mode_t mode = NewFileMode();
    if (target.exists && MayTrust(target)) {
        owner = target.info.st_uid;
        group = target.info.st_gid;
        mode = target.info.st_mode & 07777;
    }
    if (::fchown(fd, owner, group) != 0) {
        // Only the owner's own files keep their owner; the bits still apply.
    }
    return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

// A save's temporary file is named after its target: a dot, the target's name, a dot and six
// letters or digits. Nothing else is ever taken for one.
constexpr std::size_t kTemporarySuffixLength = 6;

bool IsTemporaryName(const std::string &name, const std::string &prefix) {
    if (name.size() != prefix.size() + kTemporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

bool SameFile(int fd, int folder, const std::string &name) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Removes the temporary files of the target's earlier saves that were killed before they
// could remove their own. A save holds an exclusive lock on its temporary file until the file
// has its final name, so one that nobody holds belongs to no save still running. Links and
// other kinds of file are left alone, as is a file whose lock cannot be asked for at all, and
// a folder the user may not list keeps its leftovers.
void RemoveAbandonedTemporaries(int folder, const std::string &prefix) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR *entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    std::vector<std::string> names;
    while (const dirent *entry = ::readdir(entries)) {
        if (IsTemporaryName(entry->d_name, prefix)) names.emplace_back(entry->d_name);
    }
    ::closedir(entries);
    for (const std::string &name : names) {
        const Descriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (file.get() < 0) continue;
        struct stat info {};
        // Locked and checked to be still under its name, so a save that made a new file of
        // that name meanwhile keeps it.
        if (::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 && SameFile(file.get(), folder, name))
            ::unlinkat(folder, name.c_str(), 0);
    }
}

// A save's temporary file: made under a fresh name beside the target (a file or link someone
// planted under a fixed name in a shared folder can neither receive the bytes nor take the
// target's place), exclusively locked, and removed again unless it has taken the target's
// place. Its descriptor, and with it the lock, stays open until then, so no sweep takes it.
class TemporaryFile {
public:
    TemporaryFile(int folder, const std::string &prefix) : folder_(folder) {
        // Between the making and the lock another save's sweep may take the fresh file for an
        // abandoned one and remove it; a name that no longer leads to the file is made anew.
        // Where the file system has no locks, the file goes unlocked: the save still works,
        // only its leftovers are not swept.
        static constexpr char kLetters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        std::random_device random;
        std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
        for (int attempt = 0; attempt < 64 && fd_ < 0; ++attempt) {
            name_ = prefix;
            for (std::size_t i = 0; i < kTemporarySuffixLength; ++i) name_ += kLetters[letter(random)];
            const int fd =
                ::openat(folder_, name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                error_ = errno;  // a folder the user may not write, a read-only mount, a full disk
                return;
            }
            const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if ((!locked && errno != EWOULDBLOCK) || (locked && SameFile(fd, folder_, name_))) {
                fd_ = fd;
                break;
            }
            ::close(fd);  // held by a sweep, or no longer under its name: the sweep removes it
        }
    }
    ~TemporaryFile() {
        if (fd_ < 0) return;
        if (!placed_) ::unlinkat(folder_, name_.c_str(), 0);
        ::close(fd_);
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int fd() const { return fd_; }
    // Why there is no file (fd() < 0): the system's error number.
    int error() const { return error_; }
    const std::string &name() const { return name_; }
    void Placed() { placed_ = true; }

private:
    int folder_;
    int fd_ = -1;
    int error_ = EEXIST;  // unless told otherwise, every fresh name was taken
    std::string name_;
    bool placed_ = false;
};

// Looks this many times at a name that keeps changing under the save before giving up.
constexpr int kMaxLooks = 16;

// Gives the temporary file the target's name, provided the name still leads to the file that
// was checked and copied; otherwise looks again and takes the owner and permissions anew. A
// target that did not exist is made only where no name has appeared meanwhile. Between the
// last look and the rename only who may take the name away can change it: in a sticky shared
// folder, that is nobody but the folder's owner for the saver's own file or the folder
// owner's, and a file of anyone else's gives the save nothing anyway.
void PutInPlace(Destination &target, TemporaryFile &temp, const struct stat &created,
                const std::string &fileName) {
    const int folder = target.folder.get();
    for (int look = 0;; ++look) {
        if (StillThere(target)) {
            int renamed = ::renameat2(folder, temp.name().c_str(), folder, target.name.c_str(),
                                      target.exists ? 0 : RENAME_NOREPLACE);
            // Some file systems and old kernels cannot refuse to replace: the look just made
            // has to do.
            if (renamed != 0 && (errno == EINVAL || errno == ENOSYS) && !target.exists)
                renamed = ::renameat(folder, temp.name().c_str(), folder, target.name.c_str());
            if (renamed == 0) {
                temp.Placed();
                return;
            }
            if (errno != EEXIST) throw CannotCreate(fileName, errno);
        }
        if (look == kMaxLooks) throw CannotCreate(fileName, kNoCause);
        LookAgain(target, fileName);
        if (const int error = TakeOwnership(temp.fd(), target, created)) throw CannotCreate(fileName, error);
    }
}

// Makes the folder's new entry durable too.
void SyncFolder(int folder) {
    const Descriptor listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listing.get() >= 0) ::fsync(listing.get());
}

}  // namespace

void IgnoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void WriteFileAtomically(const std::string &fileName, const std::function<void(TStream &)> &write) {
    // Both checks come before anything is written, the sweep of old temporary files included.
    Destination target = FindTarget(fileName);
    const std::string prefix = "." + target.name + ".";
    RemoveAbandonedTemporaries(target.folder.get(), prefix);
    TemporaryFile temp(target.folder.get(), prefix);
    if (temp.fd() < 0) throw CannotCreate(fileName, temp.error());
    struct stat created {};
    if (::fstat(temp.fd(), &created) != 0) throw CannotCreate(fileName, errno);
    if (const int error = TakeOwnership(temp.fd(), target, created)) throw CannotCreate(fileName, error);
    // The stream has a descriptor of its own, so that closing it reports a failed write while
    // the lock stays.
    const int streamFd = ::fcntl(temp.fd(), F_DUPFD_CLOEXEC, 0);
    if (streamFd < 0) throw CannotCreate(fileName, errno);
    std::FILE *file = ::fdopen(streamFd, "w+b");
    if (!file) {
        const int error = errno;
        ::close(streamFd);
        throw CannotCreate(fileName, error);
    }
    try {
        TemporaryFileStream stream(file, fileName);
        write(stream);
    } catch (...) {
        std::fclose(file);
        throw;
    }
    // On disk before the rename, so a crash leaves the old file or the new one, never an
    // empty one. The first failure names the cause; an earlier failed write that the caller
    // let pass has lost bytes all the same.
    int error = 0;
    if (std::fflush(file) != 0) {
        error = errno;
    } else if (std::ferror(file)) {
        error = EIO;
    } else if (::fsync(streamFd) != 0) {
        error = errno;
    }
    if (std::fclose(file) != 0 && error == 0) error = errno;
    if (error != 0) throw CannotWrite(fileName, error);
    PutInPlace(target, temp, created, fileName);
    SyncFolder(target.folder.get());
}

}  // namespace rtl
