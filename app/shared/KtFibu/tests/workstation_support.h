#pragma once
// Another workstation on the company of a test: this test program started
// again as a process of its own, running one test that opens the fixture
// company of the first (its folder in a variable) as it is.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "KtUtils/context.h"
#include "fixture/company.h"
#include "utils/settingsfile.h"

namespace ledger::test {

// Starts the test (suite.name) as another process with the variables set.
inline pid_t StartWorkstation(const std::string& test,
                              const std::vector<std::pair<const char*, std::string>>& variables)
{
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [name, value] : variables) setenv(name, value.c_str(), 1);
        const std::string filter = "--gtest_filter=" + test;
        execl("/proc/self/exe", "workstation", filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The exit code of the workstation's process (0: its test passed).
inline int WaitForWorkstation(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The workstation's side: the company in the folder with the ledger
// started, stopped again at the end.
class WorkstationCompany {
public:
    explicit WorkstationCompany(const std::string& folder) : company_(options(folder))
    {
        qvx::SetSettingsPath((std::filesystem::path(folder) / "settings.ini").string());
        started_ = KtStart(company_.window(), FALSE, FALSE) != 0;
        EXPECT_TRUE(started_);
    }
    ~WorkstationCompany()
    {
        if (started_) KtStop(company_.window(), FALSE);
    }
    WorkstationCompany(const WorkstationCompany&) = delete;
    WorkstationCompany& operator=(const WorkstationCompany&) = delete;
    HWND window() const { return company_.window(); }
    bool started() const { return started_; }

private:
    static qvx::fixture::FixtureOptions options(const std::string& folder)
    {
        qvx::fixture::FixtureOptions o;
        o.reopenFolder = folder;
        return o;
    }
    qvx::fixture::FixtureCompany company_;
    bool started_ = false;
};

}  // namespace ledger::test
