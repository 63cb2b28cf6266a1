#pragma once
// Another workstation on the company of a test: one test of this program in
// a process of its own (testing/test_process.h) that opens the fixture
// company of the first (its folder in a variable) as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KtUtils/context.h"
#include "fixture/company.h"
#include "testing/test_process.h"
#include "utils/settingsfile.h"

namespace ledger::test {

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
    qvx::HostFrame& frame() { return company_.frame(); }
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
