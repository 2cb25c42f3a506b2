#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/support/child_process.h"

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
    const ChildAnswer answer = RunInChild([&] {
        if (!BecomeUser(user, group)) ::_exit(3);
        return work();
    });
    if (answer.status == -1)
        ADD_FAILURE() << "no child to run as user " << user;
    else if (!WIFEXITED(answer.status) || WEXITSTATUS(answer.status) != 0)
        ADD_FAILURE() << "the child running as user " << user << " ended with status " << answer.status;
    return answer.text;
}

}  // namespace vl_test
