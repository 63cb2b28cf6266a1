#pragma once
// The document window opened with the order-processing application, as the
// host opens it, on a company the set-up wizard made from the SKR 03 chart
// with the customer D000001 and the article KABEL-10 (12,50) stored as
// their dialogs store them (the document-interface fixture of KtAbf2); the
// window is reached through Win().
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/shipped_charts.h"
#include "KtUtils/tlninfo.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "fixture/made_file_cache.h"
#include "controls/grid_api.h"
#include "host/window_services.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"
#include "utils/msgbox.h"
#include "utils/currency.h"
#include "utils/values.h"

namespace auftragdlg::test {

// An amount as the user types it ("12,5").
inline Currency Money(const char* text)
{
    tagCY value{};
    EXPECT_TRUE(atocurr(text, &value, 0)) << text;
    return Currency(value);
}

class WindowTest : public ktabf2::test::DocumentInterfaceTest {
protected:
    void SetUp() override
    {
        DocumentInterfaceTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        qvx::HeadlessMessages().reset();
        qvx::ClearDialogScripts();
        ASSERT_NO_FATAL_FAILURE(openApplication());
    }
    void TearDown() override
    {
        company().frame().closeAll();
        qvx::HeadlessMessages().reset();
        qvx::ClearDialogScripts();
        qvx::ClearBrowseScripts();
        DocumentInterfaceTest::TearDown();
    }

    // Order processing opened as the host opens it, on the company of the
    // participant's context.
    void openApplication()
    {
        workspace_ = qvx::fixture::OpenApplication(company(), "Abf");
        ASSERT_NE(workspace_, nullptr);
        ASSERT_NE(Win().mainDlg, nullptr) << "the document window did not open";
    }
    // The order-processing workspace and its window (the module's main window).
    qvx::Workspace* workspace() { return workspace_; }
    HWND appWindow() { return Win().mainWnd; }
    HWND dialog() { return Win().mainDlg; }
    qvx::DlgDriver driver() { return qvx::DlgDriver(dialog()); }
    // A command of the order menu as the user gives it.
    LONG command(UINT id) { return company().frame().command(workspace_, id, true); }
    bool enabled(UINT id) { return MenuIsItemEnabled(appWindow(), id) != 0; }
    // The next customer choice takes the customer (none: it is cancelled).
    static void chooseCustomer(const char* number)
    {
        qvx::ScriptBrowser("BrKunden", [number](qvx::BrowseDriver& list) {
            if (!number) {
                EXPECT_TRUE(list.close());
                return;
            }
            EXPECT_TRUE(list.search(number)) << list.error();
            EXPECT_TRUE(list.choose()) << list.error();
        });
    }
    // A text of the header strip.
    std::string header(WORD field)
    {
        char text[64] = {};
        DlgTableItemGetValue(dialog(), ids::AuftragDialog::itHeader, 0, field, QVT_TEXT, text);
        return text;
    }
    // The menu still holds the command (it was not removed).
    bool present(UINT id) { return workspace_->menu() && workspace_->menu()->findCommand(id) != nullptr; }
    std::string menuText(UINT id)
    {
        const qvx::HostMenu* item = workspace_->menu() ? workspace_->menu()->findCommand(id) : nullptr;
        return item ? item->text : std::string();
    }

private:
    qvx::Workspace* workspace_ = nullptr;
};

// The document window on a company the wizard made from the Swiss KMU chart
// (country 41), a fresh copy for the test (fixture/made_file_cache.h).
class SwissWindowTest : public ledger::test::LedgerTest {
protected:
    void SetUp() override
    {
        ledger::test::LedgerTest::SetUp();
        if (HasFatalFailure()) return;
        const std::filesystem::path stamm = ledger::test::CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
        const std::string file = (stamm.parent_path() / "Schweiz.ktr").string();
        ktutils::RegisterShippedCharts(window());
        tagKDATE today{};
        GetCurDate(&today);
        ASSERT_TRUE(qvx::fixture::CopyMadeFile(
            "window-kmu41-" + std::to_string(today.year), file, [&](const std::filesystem::path& made) {
                return ktutils::CreateCompanyFromChart(
                    window(), {made.string(), "CH", "Auftrag AG", 41, "Kontenplan für KMU (Personengesellschaften)",
                               today.year});
            }));
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info) && info->SetMandantDatei(file.c_str()));
        workspace_ = qvx::fixture::OpenApplication(company(), "Abf");
        ASSERT_NE(workspace_, nullptr);
    }
    void TearDown() override
    {
        company().frame().closeAll();
        ledger::test::LedgerTest::TearDown();
    }
    bool present(UINT id) { return workspace_->menu() && workspace_->menu()->findCommand(id) != nullptr; }

private:
    qvx::Workspace* workspace_ = nullptr;
};

}  // namespace auftragdlg::test
