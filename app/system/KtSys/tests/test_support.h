#pragma once
// Shared helpers of the system module's tests: the fixture company with the
// system module opened by the host and the program log (pictures and message
// texts as the KtUtils tests take them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KtUtils/context.h"
#include "KtUtils/tests/test_support.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "utils/msgbox.h"
#include "utils/settingsfile.h"

namespace ktsys::test {

using ktutils::test::Messages;
using ktutils::test::PicturePath;

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fixture company with the suite's applications; the host has opened the
// system module on the main workspace. The log goes to a file of the test's
// folder; every scripted dialog must have run when the test ends.
class SystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvx::HeadlessMessages().reset();
        qvx::ClearDialogScripts();
        qvx::ClearBrowseScripts();
    }
    void TearDown() override
    {
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
        EXPECT_EQ(qvx::PendingBrowseScripts(), 0u);
        if (company_) {
            KtStop(company_->window(), FALSE);
            company_->frame().closeAll();
        }
        qvx::SetSettingsPath("");
        qvx::SetLogPath("");
    }
    HWND open(qvx::fixture::FixtureOptions options = {})
    {
        options.libraries.push_back("KtUtils");
        company_ = std::make_unique<qvx::fixture::FixtureCompany>(std::move(options));
        qvx::SetSettingsPath(company_->folder() + "/settings.ini");
        log_ = company_->folder() + "/kontora.log";
        qvx::SetLogPath(log_);
        EXPECT_NE(company_->frame().openMain(), nullptr);
        return company_->window();
    }
    std::unique_ptr<qvx::fixture::FixtureCompany> company_;
    std::string log_;
};

}  // namespace ktsys::test
