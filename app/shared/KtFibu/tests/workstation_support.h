#pragma once
// Another workstation on the company of a test: one test of this program in
// a process of its own (testing/test_process.h) that opens the fixture
// company of the first (its folder in a variable) as it is.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "KtUtils/context.h"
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

}  // namespace ledger::test
