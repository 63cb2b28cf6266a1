// A participant switch to another company on the fixture company with the
// ledger open: the applications opened on the company before close, so that
// no posting mask keeps showing its voucher number and control sum; back on
// the same company they stay open.
#include <gtest/gtest.h>

#include <string>

#include "KtSys/module.h"
#include "KtUtils/company_files.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "fixture/entry_support.h"
#include "ids/KtUtils.h"
#include "testing/qt_app.h"
#include "utils/msgbox.h"
#include "utils/settingsfile.h"
#include "win/host.h"
#include "win/window.h"

namespace companyswitch {
namespace {

namespace u = ids::KtUtils;
using qvx::DlgDriver;

// The start wizard of the participant switch, answered with the company
// file chosen from the list of known companies.
void chooseCompany(HWND window, const std::string& file)
{
    char title[HOST_TEXT_BUFFER] = "";
    SendMessage(GetTopLevelWindow(window), HM_APP_TITLE, 0, reinterpret_cast<LPARAM>(title));
    qvx::ScriptDialog(title, [file](DlgDriver& d) {
        const qvx::fixture::Participant participant;
        ASSERT_TRUE(d.enter(u::itStartName, participant.name)) << d.error();
        ASSERT_TRUE(d.enter(u::itStartKennwort, participant.password)) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        ASSERT_TRUE(d.click(u::itStartBestehend)) << d.error();
        const auto entries = d.entries(u::itStartMandanten);
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].find(file) != std::string::npos) {
                EXPECT_TRUE(d.select(u::itStartMandanten, static_cast<int>(i)));
            }
        while (d.nextEnabled()) ASSERT_TRUE(d.next()) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
    });
}

TEST(CompanySwitch, AnotherCompanyClosesTheApplicationsOfTheOneBefore)
{
    qvx::fixture::FixtureCompany company;
    // The known companies live in the settings: a file of this test's own,
    // so that tests running beside it do not change the list it chooses from.
    qvx::SetSettingsPath(company.folder() + "/settings.ini");
    struct Restore {
        ~Restore() { qvx::SetSettingsPath(""); }
    } restore;
    ASSERT_NE(qvx::fixture::OpenApplication(company, "Zavi"), nullptr);
    qvx::HostFrame& frame = company.frame();
    ASSERT_EQ(frame.workspaces().size(), 2u);
    HWND w = company.window();
    const std::string other = company.folder() + "/Firma_B.ktr";
    ASSERT_TRUE(DatenSicherung(w, other.c_str()));  // a consistent copy of the open company
    std::string name = "Firma B";
    ASSERT_TRUE(RegisterMandant(w, nullptr, other.c_str(), name));

    chooseCompany(w, company.companyFile());
    EXPECT_EQ(ktsys::ChangeTeilnehmer(1000), 1);
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    EXPECT_EQ(frame.workspaces().size(), 2u) << "the same company keeps its applications";

    chooseCompany(w, other);
    EXPECT_EQ(ktsys::ChangeTeilnehmer(1000), 1);
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    char file[HOST_TEXT_BUFFER] = "";
    SendMessage(GetTopLevelWindow(w), HM_COMPANY_FILE, 0, reinterpret_cast<LPARAM>(file));
    EXPECT_EQ(std::string(file).find("Firma_B.ktr"), std::string(file).size() - 11) << file;
    EXPECT_EQ(frame.workspaces().size(), 1u) << "the ledger of the company before is closed";
    frame.closeAll();
}

}  // namespace
}  // namespace companyswitch
