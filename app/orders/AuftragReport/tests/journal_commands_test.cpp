// The report commands of the order-processing menu reach their dialogs
// through the application's command map; left with "Abbrechen", a report
// counts as not printed (the commission list always as handled).
#include <gtest/gtest.h>

#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "ids/Abf.h"

TEST(ReportCommands, OpenTheirDialogs)
{
    const struct {
        const char* handler;
        UINT id;
        const char* dialog;
        LONG cancelled;
    } commands[] = {{"RABuch", ids::Abf::cmdRABuch, "RABuch", 0},
                    {"TUListe", ids::Abf::cmdTUListe, "TagesUmsatz", 0},
                    {"Auftragseingangsbuch", ids::Abf::cmdAuftragseingangsbuch, "PrintAuftrEingang", 0},
                    {"AuftragsBestand", ids::Abf::cmdAuftragsBestand, "PrintAuftragbestand", 0},
                    {"Provisionsliste", ids::Abf::cmdProvisionsliste, "Provision", 1}};
    qvx::fixture::FixtureCompany company;
    ASSERT_NE(qvx::fixture::OpenApplication(company, "Abf"), nullptr);
    for (const auto& c : commands) {
        SCOPED_TRACE(c.handler);
        qvx::ClearDialogScripts();
        bool shown = false;
        qvx::ScriptDialog(c.dialog, [&](qvx::DlgDriver& dlg) {
            shown = true;
            EXPECT_TRUE(dlg.cancel());
        });
        auto run = qvx::fixture::Handler("AuftragReport", c.handler);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run(c.id), c.cancelled);
        EXPECT_TRUE(shown);
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    }
}
