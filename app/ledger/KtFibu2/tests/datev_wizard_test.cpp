// The DATEV wizard driven as a user drives it: a movements export into a
// folder chosen with the folder chooser, and the import of that batch into
// an empty ledger; every page is drawn.
#include <gtest/gtest.h>

#include "KtFibu2/ledger_dialogs.h"
#include "KtFibu2/tests/datev_support.h"
#include "br/br_driver.h"
#include "controls/listview.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "forms/list_print.h"
#include "forms/output.h"
#include "host/host_dialogs.h"
#include "host/print_selection.h"
#include "testing/qt_app.h"
#include "utils/files.h"

namespace ledger::test {
namespace {

namespace f2 = ids::KtFibu2;

// Drives the wizard through scripts. ScriptDialog just registers the lambda; it runs when
// DatevWizard opens the dialog of that name, so a test registers its script first and checks files
// and messages after the wizard has returned. An export with complete basics goes through pages 0,
// 1, 7, 10, 11, 12, 13, 15, 16, 17 and 18; 2 and 3 belong to the basics, 5 and 6 to the import and
// 14 to the selection list.
class DatevWizardTest : public DatevTest {
protected:
    void SetUp() override
    {
        DatevTest::SetUp();
        // With no stored folder the target page has to ask for one, which the tests answer through
        // HeadlessFiles.
        SetFieldValue(basics_.get(), f2::GrundZPfad, "");
        qvx::SetLongField(basics_.get(), f2::GrundOBE, 1);  // a seven-digit adviser number
        // DatevWizard gets just a window, so it can't see basics_; the values have to be in the
        // database.
        ASSERT_TRUE(ktfibu2::datev::StoreBasics(window(), basics_.get()));
        qvx::HeadlessFiles().reset();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::SetListPrintHook(FormPrintList);
    }
    void TearDown() override
    {
        // The hook is global and would reach into the tests that follow.
        qvx::SetListPrintHook({});
        DatevTest::TearDown();
    }

    // The lines of a list view of the current page.
    static long rows(qvx::DlgDriver& d, WORD item)
    {
        // The control belongs to the dialog of the current page, not to the wizard's frame.
        return ListViewGetItemCount(DlgGetItem(DlgMultiGetDlg(d.window(), d.page()), item));
    }

    void picture(qvx::DlgDriver& d, const char* name) { Picture(d.window(), std::string("datev_") + name + ".png"); }
};

TEST_F(DatevWizardTest, AMovementsExportThroughThePages)
{
    postSamples();
    qvx::ScriptDialog("DlgDatevImpWiz01", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "DATEV-Assistent");
        picture(d, "einfuehrung");
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.checked(f2::itDatevExport), 1);
        picture(d, "richtung");
        ASSERT_TRUE(d.next());
        // The complete basics are passed over: the kind of data comes next.
        EXPECT_EQ(d.page(), 7);
        ASSERT_TRUE(d.click(f2::itDatevArtBewegungen));
        picture(d, "art");
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 10);
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 12);
        ASSERT_TRUE(d.enter(f2::VorVonPeriode, "1"));
        ASSERT_TRUE(d.enter(f2::VorBisPeriode, "13"));
        picture(d, "zeitraum");
        ASSERT_TRUE(d.next());
        picture(d, "buchungsauswahl");
        ASSERT_TRUE(d.next());
        // Page 14, the selection list, is passed over because itDatevAuswahl was not ticked.
        EXPECT_EQ(d.page(), 15);
        EXPECT_EQ(d.text(f2::VorAbrechnungsNr), "0001");
        EXPECT_EQ(d.text(f2::VorDTNr), "001");
        ASSERT_TRUE(d.enter(f2::VorAbrechnungsJahr, "2001"));
        picture(d, "abrechnung");
        ASSERT_TRUE(d.next());
        EXPECT_FALSE(d.nextEnabled());
        // For a folder a/b the chooser returns a/b/../b, which names the same place but differs as
        // text from what the field must show.
        qvx::HeadlessFiles().pick(folder_.string() + "/../" + folder_.filename().string());
        ASSERT_TRUE(d.click(f2::itDatevOrdnerWahl));
        EXPECT_EQ(d.text(f2::itDatevOrdner), folder_.string());  // made canonical
        picture(d, "ziel");
        ASSERT_TRUE(d.next());
        EXPECT_NE(d.text(f2::itDatevZusammenfassung).find("Kontenbewegungen"), std::string::npos);
        picture(d, "zusammenfassung");
        ASSERT_TRUE(d.click(f2::itDatevStart));
        EXPECT_EQ(d.page(), 18);
        EXPECT_EQ(rows(d, f2::itDatevVorlaeufe), 1);
        picture(d, "vorlaeufe");
        // The protocol of the batch chosen in the list, and the list printed.
        ListViewSetCurSel(DlgGetItem(DlgMultiGetDlg(d.window(), d.page()), f2::itDatevVorlaeufe), 0);
        // A browser that doesn't open would leave the expectations in its script unrun, so the
        // flag proves that the click opened it. The script comes before the click because the
        // browser runs inside the click.
        bool shown = false;
        qvx::ScriptBrowser("BrBuchSaetze", [&](qvx::BrowseDriver& list) {
            shown = true;
            EXPECT_EQ(list.rowCount(), 2);
            EXPECT_TRUE(list.close());
        });
        ASSERT_TRUE(d.click(f2::itDatevProtokoll)) << d.error();
        EXPECT_TRUE(shown);
        qvx::HeadlessHostDialogs().answerSelection({true, "", "", true});
        ASSERT_TRUE(d.click(f2::itDatevListeDrucken));
        ASSERT_FALSE(qvx::forms::DefaultRecordingOutput().last.pages.empty());
        EXPECT_NE(qvx::forms::DefaultRecordingOutput().last.pages[0].allText().find("DATEV-Vorläufe"),
                  std::string::npos);
        // Starting the same transfer again asks first; cancel does nothing.
        ASSERT_TRUE(d.prev());
        // The reply must be waiting before the click, as the question comes up inside it. With
        // IDCANCEL the wizard stays on page 17 and doesn't reach 18.
        qvx::DlgDriver::answer(IDCANCEL);
        ASSERT_TRUE(d.click(f2::itDatevStart));
        EXPECT_EQ(d.page(), 17);
        EXPECT_TRUE(d.cancel());
    });
    ktfibu2::DatevWizard(window());
    EXPECT_TRUE(std::filesystem::exists(postingsFile()));
    // One message from the finished run and one from the repeated start. The second is compared by
    // its beginning, as rfind with position 0 matches just there.
    ASSERT_EQ(Messages().size(), 2u) << testing::PrintToString(Messages());
    EXPECT_EQ(Messages()[1].rfind("Unter dem Vorlauf 1-0001/01 ist bereits eine DATEV-Übergabe erfolgt.", 0), 0u)
        << Messages()[1];
    EXPECT_EQ(Messages()[0], "DATEV-Übergabe beendet:\n2 Sätze verarbeitet, 0 Warnung(en) oder Fehler.");
}

// The basics pages shown on request: the digit rule counts under the rule
// of own numbers only, the reference wizard under the rule of references;
// the reversal's hint follows its box; a medium number of zeros is refused
// on the numbers page.
TEST_F(DatevWizardTest, TheRulesPageAndTheMediumNumber)
{
    qvx::ScriptDialog("DlgDatevImpWiz01", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.next());
        // Without this tick the complete basics would be passed over, as in the export test.
        ASSERT_TRUE(d.click(f2::itDatevGrundlagen));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 2);
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 3);
        // The stored basics hold rule 1, references, so the digit rule starts out disabled.
        EXPECT_FALSE(d.enabled(f2::GrundKuerzen));
        EXPECT_TRUE(d.enabled(f2::itDatevVerweise));
        ASSERT_TRUE(d.select(f2::GrundVerweisRegel, 0));
        EXPECT_TRUE(d.enabled(f2::GrundKuerzen));
        EXPECT_FALSE(d.enabled(f2::itDatevVerweise));
        ASSERT_TRUE(d.select(f2::GrundVerweisRegel, 1));
        // Two steps lead from page 3 to 7, since 5 and 6 are the import's.
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 7);
        ASSERT_TRUE(d.click(f2::itDatevArtBewegungen));
        // The reversal's hint shows while reversal is ticked.
        ASSERT_TRUE(d.next());
        ASSERT_EQ(d.page(), 10);
        EXPECT_FALSE(d.visible(f2::itDatevStornoHinweis));
        ASSERT_TRUE(d.click(f2::VorStornobuchungen));
        EXPECT_TRUE(d.visible(f2::itDatevStornoHinweis));
        ASSERT_TRUE(d.click(f2::VorStornobuchungen));
        EXPECT_FALSE(d.visible(f2::itDatevStornoHinweis));
        // 14 is missing from the list because no selection was asked for.
        for (int page : {11, 12, 13, 15}) {
            ASSERT_TRUE(d.next());
            ASSERT_EQ(d.page(), page);
        }
        // Three zeros fill the field but count as no number: a message comes and Next is disabled
        // until 002 is entered.
        ASSERT_TRUE(d.enter(f2::VorDTNr, "000"));
        EXPECT_FALSE(d.nextEnabled());
        ASSERT_TRUE(d.enter(f2::VorDTNr, "002"));
        EXPECT_TRUE(d.nextEnabled());
        EXPECT_TRUE(d.cancel());
    });
    ktfibu2::DatevWizard(window());
    // Searched for anywhere, so how many messages come, and in what order, is left open.
    EXPECT_NE(std::find(Messages().begin(), Messages().end(), "Sie müssen eine Datenträgernummer angeben."),
              Messages().end())
        << testing::PrintToString(Messages());
}

// Exports one of the two sample postings; the file must hold the supplier's 59,50 and not the
// customer's 119,00.
TEST_F(DatevWizardTest, OnlyThePostingsChosenInTheSelectionList)
{
    postSamples();
    qvx::ScriptDialog("DlgDatevImpWiz01", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.click(f2::itDatevArtBewegungen));
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.enter(f2::VorVonPeriode, "1"));
        ASSERT_TRUE(d.enter(f2::VorBisPeriode, "13"));
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.click(f2::itDatevAuswahl));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 14);
        // The year comes on the next page; coming back fills the list anew.
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.enter(f2::VorAbrechnungsJahr, "2001"));
        // From 15 back to 14 and 13, then forward to 14: the list is filled on the way in from 13,
        // now with the year known.
        ASSERT_TRUE(d.prev());
        ASSERT_TRUE(d.prev());
        ASSERT_TRUE(d.next());
        ASSERT_EQ(rows(d, f2::itDatevBuchungen), 2);
        ListViewSetCurSel(DlgGetItem(DlgMultiGetDlg(d.window(), d.page()), f2::itDatevBuchungen), 1);
        ASSERT_TRUE(d.dblClick(f2::itDatevBuchungen)) << d.error();  // the supplier's invoice
        picture(d, "auswahl");
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.next());
        qvx::HeadlessFiles().pick(folder_.string());
        ASSERT_TRUE(d.click(f2::itDatevOrdnerWahl));
        ASSERT_TRUE(d.next());
        EXPECT_NE(d.text(f2::itDatevZusammenfassung).find("1 ausgewählte Buchungen"), std::string::npos)
            << d.text(f2::itDatevZusammenfassung);
        ASSERT_TRUE(d.click(f2::itDatevStart));
        EXPECT_TRUE(d.cancel());
    });
    ktfibu2::DatevWizard(window());
    // One record gives the singular Satz; the export of both invoices says 2 Sätze.
    EXPECT_EQ(Messages().back(), "DATEV-Übergabe beendet:\n1 Satz verarbeitet, 0 Warnung(en) oder Fehler.");
    const std::string bytes = *qvx::ReadWholeFile(postingsFile().string());
    EXPECT_NE(bytes.find("59,50;\"H\""), std::string::npos);
    EXPECT_EQ(bytes.find("119,00;"), std::string::npos);
}

TEST_F(DatevWizardTest, AnImportOfTheFoldersBatchIntoAPeriod)
{
    postSamples();
    // Needed by exportBatch, which gets basics_ itself. The stored basics keep their empty path,
    // so the wizard is still given the folder on page 5.
    SetFieldValue(basics_.get(), f2::GrundZPfad, folder_.string().c_str());
    ASSERT_EQ(exportBatch(false), 1);
    // Counted after the sample postings, so the difference at the end is the import alone.
    const long postings = CountRows(window(), "$bBuchung");
    qvx::ScriptDialog("DlgDatevImpWiz01", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.next());
        ASSERT_TRUE(d.click(f2::itDatevImport));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 5);
        qvx::HeadlessFiles().pick(folder_.string());
        ASSERT_TRUE(d.click(f2::itDatevOrdnerWahl));
        picture(d, "quelle");
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 6);
        EXPECT_EQ(rows(d, f2::itDatevImportListe), 1);
        EXPECT_TRUE(d.enabled(f2::VorBuchPeriode));  // the batch holds movements
        // Period 4 differs from the 3 the invoices were posted in, so the summary below shows the
        // choice made here.
        ASSERT_TRUE(d.enter(f2::VorBuchPeriode, "04/2001"));
        EXPECT_EQ(d.text(f2::itDatevPeriodeText), "04/2001");
        picture(d, "vorlauf");
        ASSERT_TRUE(d.next());
        // The dates are those SetUp gave the exported batch. Day and period stand here without a
        // leading zero, 1.01.2001 and 4/2001, though the field shows 04/2001.
        EXPECT_NE(
            d.text(f2::itDatevZusammenfassung)
                .find("aus dem Abrechnungszeitraum\n\t\t1.01.2001 bis 31.12.2001\n\tin die Kontora-Periode 4/2001"),
            std::string::npos)
            << d.text(f2::itDatevZusammenfassung);
        ASSERT_TRUE(d.click(f2::itDatevStart));
        EXPECT_EQ(d.page(), 18);
        EXPECT_TRUE(d.cancel());
    });
    ktfibu2::DatevWizard(window());
    EXPECT_EQ(CountRows(window(), "$bBuchung"), postings + 2) << testing::PrintToString(Messages());
}

}  // namespace
}  // namespace ledger::test
