#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Root may write any file, so a test that starts as root and checks what a user may not do
// does it in a child that has become an ordinary user; the kernel then decides as it would for
// the user.
namespace vl_test {

// nobody and nogroup: they own nothing the tests touch.
constexpr uid_t kOrdinaryUser = 65534;
constexpr gid_t kOrdinaryGroup = 65534;

// Makes the calling process `user` of `group` and no other group, for good; false when the
// kernel refuses. Meant for a forked child: a process that was root cannot go back.
inline bool BecomeUser(uid_t user, gid_t group) {
    return ::setgroups(0, nullptr) == 0 && ::setgid(group) == 0 && ::setuid(user) == 0;
}

// Runs `work` in a child that has become `user` and gives back the text it answered. A child
// that could not become the user or hand its answer over fails the test.
inline std::string RunAsUser(uid_t user, gid_t group, const std::function<std::string()> &work) {
    int answer[2];
    if (::pipe(answer) != 0) {
        ADD_FAILURE() << "no pipe for the child's answer";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(answer[0]);
        if (!BecomeUser(user, group)) ::_exit(3);
        const std::string text = work();
        ::_exit(::write(answer[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 4);
    }
    ::close(answer[1]);
    std::string text;
    if (child < 0) {
        ADD_FAILURE() << "no child to run as user " << user;
    } else {
        char buffer[512];
        for (ssize_t got; (got = ::read(answer[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(got));
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ADD_FAILURE() << "the child running as user " << user << " ended with status " << status;
    }
    ::close(answer[0]);
    return text;
}

}  // namespace vl_test
