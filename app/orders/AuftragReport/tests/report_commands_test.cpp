// The sales report commands of the order-processing menu reach their
// selection dialogs; cancelled without a print they answer 0.
#include <gtest/gtest.h>

#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "ids/Abf.h"

namespace report_commands_test {
namespace {

TEST(ReportCommands, OpenTheirSelections)
{
    qvx::fixture::FixtureCompany company;
    ASSERT_NE(qvx::fixture::OpenApplication(company, "Abf"), nullptr);
    namespace a = ids::Abf;
    // Ties a handler's name to the command id it is called with and the dialog it must open.
    struct Case {
        const char* handler;
        UINT id;
        const char* dialog;
    };
    for (const Case& c : {Case{"KundenUmsatzListe", a::cmdKundenUmsatzListe, "PrintUmsatzKd"},
                          Case{"OffeneAuftraege", a::cmdOffeneAuftraege, "PrintOfAuftrag"},
                          Case{"VertreterUmsatzListe", a::cmdVertreterUmsatzListe, "PrintUmsatzVert"},
                          Case{"ArtikelUmsatzListe", a::cmdArtikelUmsatzListe, "PrintUmsatzArt"},
                          Case{"AGRUmsatzliste", a::cmdAGRUmsatzliste, "PrintUmsatzAGR"},
                          Case{"AngebotsBestand", a::cmdAngebotsBestand, "PrintAngebotsbestand"}}) {
        SCOPED_TRACE(c.handler);
        // Scripts left over from an earlier case would spoil the count of pending scripts at the
        // end of the loop body.
        qvx::ClearDialogScripts();
        // Set only inside the script. The answer 0 alone would not prove that the dialog came up.
        bool shown = false;
        qvx::ScriptDialog(c.dialog, [&](qvx::DlgDriver& d) {
            shown = true;
            EXPECT_TRUE(d.cancel());
        });
        auto run = qvx::fixture::Handler("AuftragReport", c.handler);
        // The fatal check keeps a missing handler from being called through a null pointer.
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run(c.id), 0);
        EXPECT_TRUE(shown);
        // A script still pending would mean that the handler opened no dialog of the expected
        // name.
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    }
}

}  // namespace
}  // namespace report_commands_test
