#pragma once
// Shared helpers of the system module's tests: the fixture company with the
// system module opened by the host, the pictures of its dialogs, the texts of
// the message boxes shown and the program log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KtUtils/context.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "utils/msgbox.h"
#include "utils/settingsfile.h"

namespace ktsys::test {

// A PNG path below $KONTORA_TEST_TMP/ktsys.
inline std::string PicturePath(const std::string& name)
{
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    const std::filesystem::path dir = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / "ktsys";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

inline std::vector<std::string> Messages()
{
    std::vector<std::string> texts;
    for (const auto& shown : qvx::HeadlessMessages().shown()) texts.push_back(shown.plain);
    return texts;
}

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
