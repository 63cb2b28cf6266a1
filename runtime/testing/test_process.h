#pragma once
// One test of this test program run in a process of its own: a second
// workstation, or a process killed on purpose. The variables tell it what
// to do; the test skips when they are missing.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace qvx::testing {

// Starts the test (suite.name) with the variables set.
inline pid_t StartTestProcess(const std::string& test,
                              const std::vector<std::pair<std::string, std::string>>& variables)
{
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [name, value] : variables) setenv(name.c_str(), value.c_str(), 1);
        const std::string filter = "--gtest_filter=" + test;
        execl("/proc/self/exe", "child", filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Its exit status (0: the test passed), -1 when it did not end normally.
inline int WaitForTestProcess(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qvx::testing
