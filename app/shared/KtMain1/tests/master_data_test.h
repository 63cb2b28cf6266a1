#pragma once
// The fixture of the master-data tests (KtMain1 and KtMain2): the fixture
// company with the tables of the master-data libraries and the participant
// context started on it, a settings file of the test's own, the headless
// presenters emptied, and the pictures of dialogs and lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "KtUtils/context.h"
#include "KtUtils/tests/test_support.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/settingsfile.h"
#include "win/module.h"
#include "wux/wux.h"

namespace masterdata::test {

using ktutils::test::Messages;

// A PNG path below $KONTORA_TEST_TMP/masterdata.
inline std::string PicturePath(const std::string& name) { return ktutils::test::PicturePath(name, "masterdata"); }

// Draws the dialog (or multi-page frame) into PicturePath(name).
inline void Picture(HWND dialog, const std::string& name) { ktutils::test::Picture(dialog, name, "masterdata"); }

// Answers of a Yes/No question box.
inline constexpr int kYes = 6, kNo = 7;
// Items of the list-print prompt: print, export, the first range field.
inline constexpr WORD kPromptPrint = 1, kPromptExport = 3, kPromptFrom = 120;

class MasterDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvx::fixture::FixtureOptions options;
        options.libraries = {"KtUtils", "KtMain1"};
        if (ModuleFind("KtMain2")) options.libraries.push_back("KtMain2");
        if (ModuleFind("KtMain2Test")) options.libraries.push_back("KtMain2Test");
        if (ModuleFind("KtFibu")) options.libraries.push_back("KtFibu");
        options.backend = backend();
        company_ = std::make_unique<qvx::fixture::FixtureCompany>(std::move(options));
        qvx::SetSettingsPath((std::filesystem::path(company_->folder()) / "settings.ini").string());
        qvx::HeadlessMessages().reset();
        qvx::HeadlessProgress().reset();
        qvx::ClearDialogScripts();
        qvx::ClearBrowseScripts();
        ASSERT_TRUE(KtStart(window(), FALSE, FALSE));
    }
    void TearDown() override
    {
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u) << "a scripted dialog never opened";
        EXPECT_EQ(qvx::PendingBrowseScripts(), 0u) << "a scripted browse list never opened";
        EXPECT_EQ(qvx::HeadlessMessages().pending(), 0u) << "a scripted message answer was never used";
        if (company_) KtStop(window(), FALSE);  // not when the company could not be made
        company_.reset();
        qvx::SetSettingsPath("");
    }

    // Where the company lives: a test of the server overrides it.
    virtual qvx::fixture::Backend backend() const { return qvx::fixture::Backend::File; }
    HWND window() const { return company_->window(); }
    // The company's country (telephone code) in its constants.
    void setCountry(LONG country)
    {
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &constants, TRUE));
        SetFieldValue(constants, ids::KtrWin::FKonstLaendercode, &country);
        ASSERT_TRUE(KtUpdate(window()));
    }
    qvx::fixture::FixtureCompany& company() { return *company_; }

private:
    std::unique_ptr<qvx::fixture::FixtureCompany> company_;
};

}  // namespace masterdata::test
