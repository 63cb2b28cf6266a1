#pragma once
// The fixture company with KtUtils' tables and the participant context
// started on it, a settings file of the test's own
// (profile values do not leak between tests running side by side) and the
// headless presenters emptied. Pictures of dialogs are drawn by the Qt
// faces of the one QApplication of the test program.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "KtUtils/context.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "ids/KtrWin.h"
#include "testing/qt_app.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/settingsfile.h"
#include "wux/wux.h"

namespace ktutils::testing {

class KtUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        company_ = std::make_unique<qvx::fixture::FixtureCompany>(
            qvx::fixture::FixtureOptions{.libraries = {"KtUtils"}});
        qvx::SetSettingsPath((std::filesystem::path(company_->folder()) / "settings.ini").string());
        qvx::HeadlessMessages().reset();
        qvx::HeadlessProgress().reset();
        qvx::ClearDialogScripts();
        qvx::ClearHeadlessDialogRuns();
        // The participant context, as a module start makes it.
        ASSERT_TRUE(KtStart(window(), FALSE, FALSE));
    }
    void TearDown() override
    {
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u) << "a scripted dialog never opened";
        EXPECT_EQ(qvx::HeadlessMessages().pending(), 0u) << "a scripted message answer was never used";
        KtStop(window(), FALSE);
        company_.reset();
        qvx::SetSettingsPath("");
    }

    HWND window() const { return company_->window(); }
    // The company's country (telephone code), through the participant
    // context, which keeps the company constants.
    void setCountry(std::int32_t country)
    {
        tagWUXRECORD* konst = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &konst, TRUE));
        SetFieldValue(konst, ids::KtrWin::FKonstLaendercode, &country);
        ASSERT_TRUE(KtUpdate(window()));
    }
    qvx::fixture::FixtureCompany& company() { return *company_; }
    // A file for pictures of the dialogs, under $KONTORA_TEST_TMP.
    std::string picturePath(const std::string& name) const
    {
        return (std::filesystem::path(company_->folder()) / name).string();
    }

private:
    std::unique_ptr<qvx::fixture::FixtureCompany> company_;
};

}  // namespace ktutils::testing
