#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Work that must not reach the test's own process (another user, a file-size limit, a signal's
// disposition, a mount) runs in a forked child that answers through a pipe.
namespace vl_test {

// How a child process ended (as waitpid tells it; -1 where there was none) and the text it
// answered.
struct ChildAnswer {
    int status = -1;
    std::string text;
};

// Runs `work` in a forked child. The child ends with status 0 once it has handed its answer
// over, 4 where it could not; `work` may end it earlier with a status of its own.
inline ChildAnswer RunInChild(const std::function<std::string()> &work) {
    ChildAnswer answer;
    int channel[2];
    if (::pipe(channel) != 0) return answer;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const std::string text = work();
        ::_exit(::write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 4);
    }
    ::close(channel[1]);
    if (child > 0) {
        char buffer[512];
        for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            answer.text.append(buffer, static_cast<std::size_t>(got));
        if (::waitpid(child, &answer.status, 0) != child) answer.status = -1;
    }
    ::close(channel[0]);
    return answer;
}

}  // namespace vl_test
