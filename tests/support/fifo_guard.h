#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A FIFO handed to a reader that must refuse it: opening one for reading waits until a writer
// comes, so a reader that does not look first hangs for ever. The guard turns such a hang into
// a failure: when the code it guards still runs after its patience, it opens the FIFO for
// writing and closes it again, which lets the stuck reader go on (it sees an empty file), and
// Released() tells the test.
namespace vl_test {

// Makes a FIFO at path; false where the file system cannot hold one.
inline bool MakeFifo(const std::string &path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

class FifoHangGuard {
public:
    explicit FifoHangGuard(std::string path, std::chrono::milliseconds patience = std::chrono::seconds(5))
        : path_(std::move(path)), thread_([this, patience] { Watch(patience); }) {}
    ~FifoHangGuard() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    FifoHangGuard(const FifoHangGuard &) = delete;
    FifoHangGuard &operator=(const FifoHangGuard &) = delete;

    // True when a reader was still waiting on the FIFO after the patience ran out.
    bool Released() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return released_;
    }

private:
    void Watch(std::chrono::milliseconds patience) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, patience, [this] { return done_; })) return;
        // Without a reader a writer's open fails at once (ENXIO): try until one waits.
        while (!done_) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                released_ = true;
                return;
            }
            wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return done_; });
        }
    }

    std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool released_ = false;
    std::thread thread_;
};

}  // namespace vl_test
