#pragma once
// The fixture of the payment workspace's dialog tests: the fixture company
// with the payment libraries, a settings file of the test's own, the
// headless answers, scripts and runs cleared and the participant context
// started; at the end the applications opened are closed and every
// scripted dialog must have opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "KtUtils/context.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "utils/msgbox.h"
#include "utils/settingsfile.h"

namespace zvkdlg::test {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvx::fixture::FixtureOptions options;
        options.libraries = {"KtUtils", "KtMain1", "KtMain2", "KtFibu", "KtZvk", "ZahlungLib"};
        company_ = std::make_unique<qvx::fixture::FixtureCompany>(std::move(options));
        qvx::SetSettingsPath((std::filesystem::path(company_->folder()) / "settings.ini").string());
        qvx::HeadlessMessages().reset();
        qvx::ClearDialogScripts();
        qvx::ClearHeadlessDialogRuns();
        ASSERT_TRUE(KtStart(window(), FALSE, FALSE));
    }
    void TearDown() override
    {
        company_->frame().closeAll();
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
        KtStop(window(), FALSE);
        company_.reset();
        qvx::SetSettingsPath("");
    }
    HWND window() const { return company_->window(); }

    std::unique_ptr<qvx::fixture::FixtureCompany> company_;
};

}  // namespace zvkdlg::test
