// The dialogs that start the open-item list: what they offer, the sides
// switched off, the date title of the key-date list, the analysis options
// asked for before each print, and the company without dunning levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/open_items/op_list_dialog.h"
#include "KtFibu/tests/op_list_support.h"
#include "KtMain1/module_instance.h"
#include "KtMain2/account_lookup.h"
#include "dlg/dlg_driver.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;

// The dialogs need dunning levels: 1 "Erinnerung" to 3 "Letzte Mahnung".
class OpListDialogTest : public OpListTest {
protected:
    // The three levels are stored before a test runs because the dialog refuses to open without
    // any. A failed ASSERT in SetUp keeps GoogleTest from running the test body.
    void SetUp() override
    {
        OpListTest::SetUp();
        qvx::RecordPtr levels(dbCreateOpenRecord(window(), ktmain1::Instance(), "$sMahn", 1));
        ASSERT_TRUE(levels);
        for (DWORD level : {1u, 2u, 3u}) {
            // One record serves all three levels, so it is emptied first and no field of the level
            // before is carried over.
            ClearRecord(levels.get());
            SetFieldValue(levels.get(), ids::KtMain1::MahnNr, &level);
            SetFieldValue(levels.get(), ids::KtMain1::MahnBez,
                          level == 1   ? "Erinnerung"
                          : level == 2 ? "Mahnung"
                                       : "Letzte Mahnung");
            ASSERT_TRUE(dbStore(levels.get(), ids::KtMain1::MahnNr));
        }
    }
};

TEST_F(OpListDialogTest, DialogPrintsTheSelectionAndStaysOpen)
{
    masterdata::test::PicturedPrint print("op_liste_dialog_druck");
    // One script covers two prints, as OK prints and leaves the dialog open; only the cancel at
    // its end lets OpListDialog return.
    qvx::ScriptDialog("OPListeDruck", [](qvx::DlgDriver& d) {
        Picture(d.window(), "op_liste_dialog.png");
        EXPECT_EQ(d.text(f::tOpLKundeVon), "D000000");
        EXPECT_EQ(d.text(f::tOpLLieferBis), "K999999");
        EXPECT_EQ(d.text(f::itOpLEinschraenkung), "(keine)");
        EXPECT_EQ(d.text(f::itOpLDatumTitel), "OP's älter als:");
        // The key-date list names its date so.
        EXPECT_TRUE(d.select(f::tOpLArt, 4)) << d.error();
        EXPECT_EQ(d.text(f::itOpLDatumTitel), "Stichtag:");
        EXPECT_TRUE(d.select(f::tOpLArt, 0)) << d.error();
        EXPECT_EQ(d.text(f::itOpLDatumTitel), "OP's älter als:");
        // Without customers only the supplier's item is printed.
        EXPECT_TRUE(d.click(f::itOpLKunden)) << d.error();
        // Switching the customers off empties their range and locks it together with the dunning
        // level.
        EXPECT_EQ(d.text(f::tOpLKundeVon), "");
        EXPECT_FALSE(d.enabled(f::tOpLKundeVon));
        EXPECT_FALSE(d.enabled(f::itOpLMahnVon));
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(OpListPrintedItems(), std::vector<std::string>{"E1"});
        // Back on, sorted by short name, from a minimum rest.
        EXPECT_TRUE(d.click(f::itOpLKunden)) << d.error();
        // By short name ALPHA GmbH comes before KUNDE, so A1 leads. The minimum then drops R1,
        // whose rest is 113,00, and keeps R2 and E1 with 119,00 each.
        EXPECT_TRUE(d.select(f::tOpLSortierung, 1)) << d.error();
        EXPECT_TRUE(d.enter(f::tOpLAbSumme, "115,00")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_EQ(OpListPrintedItems(), (std::vector<std::string>{"A1", "R2", "E1"}));
        d.cancel();
    });
    // The result is 1 although the dialog was left by cancel; 0 is for a dialog that could not be
    // opened, as the last test shows.
    EXPECT_EQ(ktfibu::OpListDialog(window(), true, true), 1);
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
}

TEST_F(OpListDialogTest, AnalysisAsksForItsOptionsBeforeEachPrint)
{
    masterdata::test::PicturedPrint print("op_liste_analyse");
    qvx::ScriptDialog("OPListeDruck", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.select(f::tOpLArt, 2)) << d.error();
        // Cancelled options print nothing.
        qvx::ScriptDialog("OPListeOption", [](qvx::DlgDriver& o) { o.cancel(); });
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_TRUE(qvx::forms::DefaultRecordingOutput().last.pages.empty());
        // A script serves one opening of its dialog, so the options need a new one before each OK.
        qvx::ScriptDialog("OPListeOption", [](qvx::DlgDriver& o) {
            EXPECT_EQ(o.text(f::itOpLEinheit1), "Tage");
            EXPECT_TRUE(o.enter(f::tOpLBewertung, "31.07.2001")) << o.error();
            // The second entry of the period choice changes the unit from days to months; the
            // limits 1, 2 and 3 are not typed here.
            EXPECT_TRUE(o.select(f::tOpLZeitraum, 1)) << o.error();
            EXPECT_EQ(o.text(f::itOpLEinheit3), "Monate");
            Picture(o.window(), "op_liste_optionen.png");
            EXPECT_TRUE(o.ok()) << o.error();
        });
        EXPECT_TRUE(d.ok()) << d.error();
        // Buckets of 1, 2 and 3 months on 31.07.: R1 due on 4.4. is older
        // than 90 days, A1 (19.6.) older than 30.
        const std::string text = OpListPrintedText();
        // A month counts as 30 days: A1 is 42 days overdue and falls in the second column, R1 with
        // 118 days in the last.
        EXPECT_NE(text.find("[2] 1 Monaten | 2 Monaten | 3 Monaten | >3 Monaten"), std::string::npos) << text;
        EXPECT_NE(text.find("[12] R1 | 05.03.2001 | 04.04.2001 | 1 | 0,00 | 0,00 | 0,00 | 113,00"), std::string::npos)
            << text;
        EXPECT_NE(text.find("[12] A1 | 20.05.2001 | 19.06.2001 | 2 | 0,00 | 595,00 | 0,00 | 0,00"), std::string::npos)
            << text;
        // The next print offers the options confirmed before.
        qvx::ScriptDialog("OPListeOption", [](qvx::DlgDriver& o) {
            EXPECT_EQ(o.text(f::tOpLBewertung), "31.07.2001");
            EXPECT_EQ(o.text(f::itOpLEinheit1), "Monate");
            o.cancel();
        });
        EXPECT_TRUE(d.ok()) << d.error();
        d.cancel();
    });
    EXPECT_EQ(ktfibu::OpListDialog(window(), true, true), 1);
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
}

TEST_F(OpListDialogTest, DialogOfOneSideAndWithoutDunningLevels)
{
    // Earlier runs are forgotten so that the empty list below proves that the call without either
    // side opened no dialog.
    qvx::ClearHeadlessDialogRuns();
    EXPECT_EQ(ktfibu::OpListDialog(window(), false, false), 0);
    EXPECT_TRUE(qvx::HeadlessDialogRuns().empty());
    qvx::ScriptDialog("OPListeDruck", [](qvx::DlgDriver& d) {
        // With one side there is nothing to switch, so both switches are gone, as is the
        // customers' range.
        EXPECT_FALSE(d.visible(f::itOpLKunden));
        EXPECT_FALSE(d.visible(f::itOpLLieferanten));
        EXPECT_FALSE(d.visible(f::tOpLKundeVon));
        EXPECT_EQ(d.text(f::tOpLLieferVon), "K000000");
        // The look-up offers the suppliers.
        SetPersonAccountBrowser([](HWND, tagWUXRECORD* record, const char*, char kind, bool) -> LONG {
            // This browser finds the supplier only when asked for kind K; another kind gives 0 and
            // an empty number, so a look-up of the wrong side would fail the test.
            SetFieldValue(record, ids::KtrWin::PersKtoNummer, kind == 'K' ? kSupplier : "");
            return kind == 'K' ? 1 : 0;
        });
        EXPECT_TRUE(d.lookup(f::tOpLLieferVon)) << d.error();
        // The browser is set through a free function and would outlive this test, so it is taken
        // out again.
        SetPersonAccountBrowser(nullptr);
        EXPECT_EQ(d.text(f::tOpLLieferVon), kSupplier);
        d.cancel();
    });
    EXPECT_EQ(ktfibu::OpListDialog(window(), false, true), 1);
    qvx::RecordPtr levels(dbCreateOpenRecord(window(), ktmain1::Instance(), "$sMahn", 1));
    ASSERT_TRUE(levels);
    // This empties the level table, after which the dialog ends with a message and 0.
    ASSERT_TRUE(dbReset(levels.get()));
    EXPECT_EQ(ktfibu::OpListDialog(window(), true, true), 0);
    // Just one message in all, so the calls above, even the one without a side, stayed silent.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Es sind keine Mahnstufen angegeben."), std::string::npos) << Messages()[0];
}

}  // namespace
}  // namespace ledger::test
