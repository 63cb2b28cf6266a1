#pragma once
// Another workstation on the company of a test: one test of this program in
// a process of its own (testing/test_process.h) that opens the fixture
// company of the first (its folder in a variable) as it is.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "KtFibu/tests/books_check.h"
#include "KtUtils/context.h"
#include "db/server_company.h"
#include "fixture/company.h"
#include "testing/test_process.h"
#include "utils/progress.h"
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
    qvx::fixture::FixtureCompany& fixture() { return company_; }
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

// Kills its process inside a run's progress window, to leave the run cut
// short at a chosen point. Counting positions: at the first update whose
// position reaches step, or, for a step past the window's last position,
// when the window closes. Counting updates (for windows that show a text
// but no bar): at the step-th update of any window, the closing of a
// window counting as one.
class KillAtStep : public qvx::ProgressPresenter {
public:
    enum class Count { Positions, Updates };
    explicit KillAtStep(long step, Count count = Count::Positions) : step_(step), count_(count) {}
    std::unique_ptr<qvx::ProgressView> open(const qvx::ProgressState& state) override
    {
        return std::make_unique<View>(*this, count_ == Count::Positions && step_ > state.upper);
    }
    void setWaitCursor(bool) override {}

private:
    class View : public qvx::ProgressView {
    public:
        View(KillAtStep& owner, bool atClose) : owner_(owner), atClose_(atClose) {}
        ~View() override
        {
            if (atClose_ || owner_.counted()) std::raise(SIGKILL);
        }
        void update(const qvx::ProgressState& state) override
        {
            if (owner_.count_ == Count::Positions ? state.pos >= owner_.step_ : owner_.counted()) std::raise(SIGKILL);
        }
        bool cancelled() override { return false; }

    private:
        KillAtStep& owner_;
        bool atClose_;
    };
    bool counted() { return count_ == Count::Updates && ++updates_ >= step_; }
    long step_;
    Count count_;
    long updates_ = 0;
};

// Marks between the processes of a test: a file of the name in the
// company's folder.
inline std::filesystem::path MarkPath(const std::string& folder, const std::string& name)
{
    return std::filesystem::path(folder) / ("mark_" + name);
}
inline void SetMark(const std::string& folder, const std::string& name)
{
    std::ofstream(MarkPath(folder, name)) << "1";
}
inline bool HasMark(const std::string& folder, const std::string& name)
{
    return std::filesystem::exists(MarkPath(folder, name));
}
// Waits until one of the marks is set: its index, -1 after a minute without.
inline int WaitForMarks(const std::string& folder, const std::vector<std::string>& names)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < until) {
        for (size_t i = 0; i < names.size(); ++i)
            if (HasMark(folder, names[i])) return static_cast<int>(i);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}
inline bool WaitForMark(const std::string& folder, const std::string& name)
{
    return WaitForMarks(folder, {name}) == 0;
}

// Starts the test `test` of this program twice, as workstations "1" and
// "2" of the company in `folder` (named to them in the two variables), waits
// until both are ready and lets them begin; the caller works beside them and
// waits for the two processes.
inline std::vector<pid_t> StartTwoWorkstations(const std::string& folder, const char* test,
                                               const char* folderVariable, const char* sideVariable)
{
    std::vector<pid_t> sides;
    for (const char* side : {"1", "2"})
        sides.push_back(qvx::testing::StartTestProcess(test, {{folderVariable, folder}, {sideVariable, side}}));
    EXPECT_TRUE(WaitForMark(folder, "bereit1") && WaitForMark(folder, "bereit2"));
    SetMark(folder, "start");
    return sides;
}

// The books after the workstations' runs, in a company file or on the
// server.
inline void ExpectSharedBooksConsistent(qvx::fixture::FixtureCompany& company, LONG year)
{
    ExpectBooksConsistent(company.window(), company.companyFile(), year);
}

}  // namespace ledger::test
