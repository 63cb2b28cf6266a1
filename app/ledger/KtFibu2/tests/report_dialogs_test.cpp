// The VAT pre-return as the ledger starts it (its periods and its print of
// a quarter), the balance list's refusals, and the open-item rebooking
// wizard on three items of one customer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/evaluation/vat_return.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/tests/open_items_support.h"
#include "KtFibu/tests/posting_support.h"
#include "KtFibu/tests/recorded_pages.h"
#include "KtFibu/tests/vat_return_support.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtUtils/context.h"
#include "controls/listview.h"
#include "dlg/dlg_driver.h"
#include "ids/KtFibu.h"
#include "ids/KtFibu2.h"
#include "ids/KtrWin.h"
#include "utils/progress.h"
#include "wux/field_values.h"

namespace ledger::test {
namespace {

namespace d2 = ids::KtFibu2;
namespace k = ids::KtrWin;

// Starts its tests from the same global state: the forms in use, an empty print recorder, a reset
// progress display and a fiscal year beginning in January. Tests read what was printed from that
// recorder, so pages left by an earlier test would falsify them. The dialog functions called here
// return 1 also when the script ends by cancelling.
class LedgerDialogTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
        qvx::HeadlessProgress().reset();
        // With January as the first month, period and calendar month have the same number, which
        // the period checks below rely on.
        setFiscalStart(1);
    }

    // Lets the fiscal year begin on the first of the given month in 2000, which leaves 1999
    // without periods. KtUpdate has to follow, as the change is first made in the record of
    // constants.
    void setFiscalStart(BYTE month)
    {
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &constants, TRUE));
        const tagKDATE start{1, month, 2000};
        SetFieldValue(constants, k::FKonstAnfBuchJahr, &start);
        ASSERT_TRUE(KtUpdate(window()));
    }

    // The company's country by its telephone code.
    void setCountry(LONG country)
    {
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &constants, TRUE));
        SetFieldValue(constants, k::FKonstLaendercode, &country);
        ASSERT_TRUE(KtUpdate(window()));
        // Makes sure the new country has arrived where KtGetLand looks before a dialog is opened
        // under it.
        ASSERT_EQ(KtGetLand(window()), country);
    }
};

TEST_F(LedgerDialogTest, VatPeriodsOfQuartersAndOfAFiscalYearStartingInJuly)
{
    PERIODE from = 0, to = 0;
    // The index runs through the entries of the period list: 0 to 11 are the months, 12 to 15 the
    // quarters, 16 and 17 the calendar year without and with period 13. So 13 is the second
    // quarter, 13 - 12 = 1 counted from 0, which is months 4 to 6.
    ASSERT_TRUE(ktfibu::VatReturnRange(window(), 2001, 13, &from, &to));  // "2. Kalender-Quartal"
    EXPECT_EQ(from, MakePeriode(4, 2001));
    EXPECT_EQ(to, MakePeriode(6, 2001));
    ASSERT_TRUE(ktfibu::VatReturnRange(window(), 2001, 17, &from, &to));  // with the closing period
    EXPECT_EQ(from, MakePeriode(1, 2001));
    EXPECT_EQ(to, MakePeriode(13, 2001));

    // Counted from July 2000 as period 1, December is 6, January 7 and March 9.
    setFiscalStart(7);
    ASSERT_TRUE(ktfibu::VatReturnRange(window(), 2001, 2, &from, &to));  // "März"
    EXPECT_EQ(from, MakePeriode(9, 2000)) << "March lies in the fiscal year that began the July before";
    EXPECT_EQ(to, from);
}

// The return dialog offers the return periods by their calendar names,
// leaves out the corrected return in Austria and names the Swiss adviser
// "Treuhänder"; the compact variants end the calendar year with period 12.
TEST_F(LedgerDialogTest, VatDialogFollowsTheCountryAndTheVariant)
{
    // One country code with what the dialog must show under it. 49 is Germany, 43 Austria and 41
    // Switzerland: 43 alone hides the corrected return, 41 alone renames the adviser.
    struct Case {
        LONG country;
        bool corrected;
        const char* adviser;
    };
    for (const Case& c : {Case{49, true, "Steuerberater"}, Case{43, false, "Steuerberater"}, Case{41, true, "Treuhänder"}}) {
        setCountry(c.country);
        qvx::ScriptDialog("UvaDruck", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.visible(ids::KtFibu::itUvaBericht), c.corrected) << c.country;
            EXPECT_EQ(d.text(ids::KtFibu::itUvaBerater), c.adviser);
            const std::vector<std::string> periods = d.entries(ids::KtFibu::itUvaZeitraum);
            // 12 months, 4 quarters and 2 forms of the year. ASSERT, as entries up to index 17 are
            // read below.
            ASSERT_EQ(periods.size(), 18u);
            EXPECT_EQ(periods[0], "Januar");
            EXPECT_EQ(periods[13], "2. Kalender-Quartal");
            EXPECT_EQ(periods[16], "Kalenderjahr (Per.:1-12)");
            EXPECT_EQ(periods[17], "Kalenderjahr (Per.:1-13)");
            d.cancel();
        });
        EXPECT_EQ(ktfibu2::USTVoranmeldung(window()), 1);
        // No script left over means the dialog did open; otherwise the expectations in the lambda
        // would not have run and nothing here would show it.
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    }
    // Set after the loop, so the dialogs above run under the fixture's own variant. Index 17 now
    // ends in period 12, where the test before gets 13.
    company().frame().variant_code = "E";
    PERIODE from = 0, to = 0;
    ASSERT_TRUE(ktfibu::VatReturnRange(window(), 2001, 17, &from, &to));
    EXPECT_EQ(from, MakePeriode(1, 2001));
    EXPECT_EQ(to, MakePeriode(12, 2001)) << "no closing period in the compact variants";
}

TEST_F(LedgerDialogTest, VatReturnOfAQuarterPrintsItsLines)
{
    StoreUvaRow(window(), Uva(10, 'P', 'B', "81", "", 19, kOutputTaxAccount));
    StoreUvaRow(window(), Uva(20, 'P', 'P', "", "66", 0, kInputTaxAccount));
    SetReturnCode(window(), kRevenue, 81);
    SetReturnCode(window(), kInputTaxAccount, 66);
    // 1000 in period 5 lies inside the second quarter, 300 in period 8 outside it. The line has to
    // show 1.000; 1.300 would mean that the limits of the quarter were ignored.
    StoreBalances(window(), kRevenue, kYear, {BalanceSlot{5, Currency(), Currency(), Currency(1000), Currency()}});
    StoreBalances(window(), kRevenue, kYear, {BalanceSlot{8, Currency(), Currency(), Currency(300), Currency()}});
    qvx::ScriptDialog("UvaDruck", [](qvx::DlgDriver& d) {
        // A year before the first fiscal year has no periods.
        EXPECT_TRUE(d.enter(ids::KtFibu::itUvaJahr, "1999")) << d.error();
        // The refusal gives a message and leaves the dialog open, so the same script can go on
        // with a valid year.
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(ids::KtFibu::itUvaJahr, "2001")) << d.error();
        EXPECT_TRUE(d.select(ids::KtFibu::itUvaZeitraum, 13)) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
        d.cancel();
    });
    EXPECT_EQ(ktfibu2::USTVoranmeldung(window()), 1);
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Es konnten keine Perioden berechnet werden!"), std::string::npos) << Messages()[0];
    std::string all;
    for (const std::string& page : RecordedPageTexts()) all += page;
    EXPECT_TRUE(HoldsInOrder(all, {"2. Quartal", "Zeile 10", "1.000", "Zeile 20"})) << all;
    EXPECT_EQ(all.find("1.300"), std::string::npos) << "period 8 lies outside the quarter\n" << all;
}

TEST_F(LedgerDialogTest, BalanceListRefusesNoAccountsAndARangeAcrossYears)
{
    qvx::ScriptDialog("SaldenListe", [](qvx::DlgDriver& d) {
        ktutils::test::Picture(d.window(), "ktfibu2_saldenliste.png", "ledger");
        EXPECT_EQ(d.text(d2::tDlgSaldenSach), "Alle");
        EXPECT_EQ(d.text(d2::tDlgSaldenPers), "Alle");
        // Only an information print takes another currency.
        EXPECT_TRUE(d.enabled(d2::itSlWaehrung));
        EXPECT_TRUE(d.setCheck(d2::itSlInfodruck, 0)) << d.error();
        EXPECT_FALSE(d.enabled(d2::itSlWaehrung));
        EXPECT_EQ(d.text(d2::itSlWaehrung), "EUR");
        EXPECT_TRUE(d.select(d2::tDlgSaldenSach, 0)) << d.error();
        EXPECT_TRUE(d.select(d2::tDlgSaldenPers, 0)) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        // Personal accounts are chosen again, so the first check passes and the range from 2001 to
        // 02/2002 meets the second.
        EXPECT_TRUE(d.select(d2::tDlgSaldenPers, 2)) << d.error();
        EXPECT_TRUE(d.enter(d2::tDlgBisPeriode, "02/2002")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        d.cancel();
    });
    // Runs before the script above, which waits for the dialog. The second year has to exist by
    // then, so that 02/2002 is refused for crossing the year and not for being unknown.
    storeYear(kYear + 1);
    EXPECT_EQ(ktfibu2::SaldenListe(window(), 1, 1), 1);
    ASSERT_EQ(Messages().size(), 2u) << testing::PrintToString(Messages());
    EXPECT_EQ(Messages()[0], "Bitte wählen Sie Sach- oder Personenkonten aus");
    EXPECT_EQ(Messages()[1], "Die Ausgabe des Reports ist nur innerhalb eines Jahres möglich!");
}

// With one side passed in, the choice of personal accounts is hidden, because the arguments have
// already made it. The groups of the other side are hidden too; one field is checked for each
// side.
TEST_F(LedgerDialogTest, BalanceListOfOneSideShowsOnlyItsGroups)
{
    struct Case {
        int customers, suppliers;
        bool customerGroups, supplierGroups;
    };
    for (const Case& c : {Case{1, 0, true, false}, Case{0, 1, false, true}}) {
        qvx::ScriptDialog("SaldenListe", [&](qvx::DlgDriver& d) {
            EXPECT_FALSE(d.visible(d2::tDlgSaldenPers));
            EXPECT_EQ(d.visible(d2::itSlKundenVon), c.customerGroups);
            EXPECT_EQ(d.visible(d2::itSlLieferBis), c.supplierGroups);
            d.cancel();
        });
        EXPECT_EQ(ktfibu2::SaldenListe(window(), c.customers, c.suppliers), 1);
    }
}

// ---------------------------------------------------------------- rebooking wizard

class RebookingWizardTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // R2 and R3 share an invoice date to test the tie in the proposed number. R4 has the
        // latest date but nothing open, so it must be neither offered nor proposed. The open
        // amounts are 100,00, 50,00 and 30,00, together 180,00.
        StoreItem(window(), {kCustomer, "R1", Date(1, 3, 2001), Date(31, 3, 2001), "100,00", "100,00"});
        StoreItem(window(), {kCustomer, "R2", Date(15, 3, 2001), Date(14, 4, 2001), "50,00", "50,00"});
        StoreItem(window(), {kCustomer, "R3", Date(15, 3, 2001), Date(14, 4, 2001), "30,00", "30,00"});
        StoreItem(window(), {kCustomer, "R4", Date(20, 3, 2001), Date(19, 4, 2001), "80,00", "0"});  // settled
    }

    // Reads the rebooking log as "old>new" in the order of key 0; an item that keeps its number
    // shows up as "R2>R2".
    std::vector<std::string> logLines()
    {
        std::vector<std::string> lines;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$OpProt", 3));
        for (BOOL ok = dbGetFirst(r.get(), 0); ok; ok = dbGetNext(r.get(), 0))
            lines.push_back(qvx::TextField(r.get(), ids::KtFibu::pNummer) + ">" +
                            qvx::TextField(r.get(), ids::KtFibu::pNummerNeu));
        return lines;
    }

    // Tells a missing item from a settled one: "-" if the account has no item of that number,
    // "0,00" if it is still there with nothing open. Merged items give the first, R4 the second.
    std::string rest(const char* nummer)
    {
        ktfibu::OpoDetails d;
        if (!GetOpoEx(window(), kCustomer, nummer, nullptr, &d)) return "-";
        return d.rest.ToStr(2, 0);
    }
};

TEST_F(RebookingWizardTest, ThreeItemsWriteThreeLogLinesAndMergeTwo)
{
    qvx::ScriptDialog("OP-Umbuchungsassistent", [](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.nextEnabled());
        EXPECT_TRUE(d.enter(d2::OpUmKto, "d000001")) << d.error();
        EXPECT_EQ(d.text(d2::OpUmKto), "D000001");
        EXPECT_TRUE(d.nextEnabled());
        ktutils::test::Picture(d.window(), "ktfibu2_opumbuchung.png", "ledger");
        ASSERT_TRUE(d.next()) << d.error();
        // The settled item is not offered.
        HWND list = DlgGetItem(DlgMultiGetDlg(d.window(), 1), d2::itOpUmListe);
        ASSERT_EQ(ListViewGetItemCount(list), 3);
        // The double-click works on the current row, so the row is set first. It toggles: a row is
        // chosen, or its choice is taken back.
        auto dblClick = [&](int row) {
            ListViewSetCurSel(list, row);
            EXPECT_TRUE(d.dblClick(d2::itOpUmListe)) << d.error();
        };
        EXPECT_FALSE(d.nextEnabled());
        // Twice is not chosen.
        dblClick(0);
        dblClick(0);
        EXPECT_FALSE(d.nextEnabled());
        // Row 0 was toggled twice and is free again, so one more round chooses all three.
        for (int row : {0, 1, 2}) dblClick(row);
        EXPECT_TRUE(d.nextEnabled());
        ktutils::test::Picture(d.window(), "ktfibu2_opumbuchung1.png", "ledger");
        ASSERT_TRUE(d.next()) << d.error();
        // The latest invoice date proposes, the first of equal dates.
        EXPECT_EQ(d.text(d2::OpUmNr), "R2");
        ktutils::test::Picture(d.window(), "ktfibu2_opumbuchung2.png", "ledger");
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_EQ(d.text(d2::OpUmRgDatum), "15.03.2001");
        EXPECT_FALSE(d.enabled(d2::itOpUmWaehrung)) << "R2 exists: its currency stays";
        ktutils::test::Picture(d.window(), "ktfibu2_opumbuchung2a.png", "ledger");
        EXPECT_TRUE(d.ok()) << d.error();
    });
    ktfibu2::OPUmbuchungsWizard2(window());
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    // The item that gives the number is logged as well, hence three lines for two merges. 100,00
    // and 30,00 go onto the 50,00 of R2.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"R1>R2", "R2>R2", "R3>R2"}));
    EXPECT_EQ(rest("R2"), "180,00");
    EXPECT_EQ(rest("R1"), "-");
    EXPECT_EQ(rest("R3"), "-");
    EXPECT_EQ(rest("R4"), "0,00");
}

// A number no item of the account has: the currency can be chosen, the
// first merge creates the collecting item; with no item current on the
// number page the terms come from the account (invoice date today).
TEST_F(RebookingWizardTest, ANewNumberCollectsTheItemsUnderTheAccountsTerms)
{
    tagKDATE today{};
    GetCurDate(&today);
    char todayText[16] = "";
    DateToStr(&today, todayText, sizeof todayText);
    qvx::ScriptDialog("OP-Umbuchungsassistent", [&](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.enter(d2::OpUmKto, kCustomer)) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        HWND items = DlgGetItem(DlgMultiGetDlg(d.window(), 1), d2::itOpUmListe);
        // Rows 0 and 2 are R1 and R3; of these R3 has the later date and is proposed.
        for (int row : {0, 2}) {
            ListViewSetCurSel(items, row);
            EXPECT_TRUE(d.dblClick(d2::itOpUmListe)) << d.error();
        }
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_EQ(d.text(d2::OpUmNr), "R3");
        HWND chosen = DlgGetItem(DlgMultiGetDlg(d.window(), 2), d2::itOpUmNeuListe);
        // Takes the selection off both chosen items, so that none is current and the next page
        // falls back on the terms of the account.
        for (int row : {0, 1}) ListViewSetClearSel(chosen, row, FALSE);
        EXPECT_TRUE(d.focus(d2::itOpUmNeuListe)) << d.error();
        EXPECT_TRUE(d.focus(d2::OpUmNr)) << d.error();
        EXPECT_TRUE(d.enter(d2::OpUmNr, "SAMMEL")) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_EQ(d.text(d2::OpUmRgDatum), todayText);
        EXPECT_TRUE(d.enabled(d2::itOpUmWaehrung)) << "a new item takes a currency";
        EXPECT_TRUE(d.ok()) << d.error();
    });
    ktfibu2::OPUmbuchungsWizard2(window());
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    // SAMMEL was no item before, so two items give two lines, against three when R2 collected.
    // 100,00 and 30,00 make 130,00, and R2, which was not chosen, keeps its 50,00.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"R1>SAMMEL", "R3>SAMMEL"}));
    EXPECT_EQ(rest("SAMMEL"), "130,00");
    EXPECT_EQ(rest("R1"), "-");
    EXPECT_EQ(rest("R3"), "-");
    EXPECT_EQ(rest("R2"), "50,00");
}

TEST_F(RebookingWizardTest, AnAccountWithoutOpenItemsCannotGoOn)
{
    // The supplier gets a settled item, so the account has an item but nothing to offer.
    StoreItem(window(), {kSupplier, "E1", Date(1, 3, 2001), Date(31, 3, 2001), "10,00", "0"});
    qvx::ScriptDialog("OP-Umbuchungsassistent", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(d2::OpUmKto, "D999999")) << d.error();
        EXPECT_FALSE(d.nextEnabled()) << "no such account";
        EXPECT_TRUE(d.enter(d2::OpUmKto, kSupplier)) << d.error();
        // An existing account is enough to leave the first page; whether it has open items shows
        // on the second, where the empty list keeps Next disabled.
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_EQ(ListViewGetItemCount(DlgGetItem(DlgMultiGetDlg(d.window(), 1), d2::itOpUmListe)), 0);
        EXPECT_FALSE(d.nextEnabled());
        d.cancel();
    });
    ktfibu2::OPUmbuchungsWizard2(window());
    EXPECT_TRUE(logLines().empty());
}

}  // namespace
}  // namespace ledger::test

namespace ledger::test {
namespace {

TEST_F(LedgerDialogTest, ClosingListsOfACashBasisYearOfferOnlyIncomeSurplusAndBwa)
{
    // The 1 at the end makes the year one of cash basis. It has to be stored before the dialog
    // opens, since the lists on offer depend on the year.
    storeYear(kYear, 0, 0, 0, 0, 1);
    qvx::ScriptDialog("BilanzListe", [](qvx::DlgDriver& d) {
        ktutils::test::Picture(d.window(), "ktfibu2_bilanzliste.png", "ledger");
        EXPECT_FALSE(d.visible(d2::itBlBilanz));
        EXPECT_FALSE(d.visible(d2::itBlGuV));
        EXPECT_FALSE(d.visible(d2::itBlRundung));
        EXPECT_EQ(d.checked(d2::itBlEUR), 1);
        EXPECT_EQ(d.checked(d2::itBlBWA), 1);
        EXPECT_EQ(d.text(d2::tDlgBlzArt), "Abschlußwerte");
        EXPECT_EQ(d.text(d2::tDlgVonPeriode), "01/2001");
        // Both remaining lists start out ticked, so both have to be unticked to get the refusal.
        EXPECT_TRUE(d.setCheck(d2::itBlEUR, 0)) << d.error();
        EXPECT_TRUE(d.setCheck(d2::itBlBWA, 0)) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        d.cancel();
    });
    EXPECT_EQ(ktfibu2::Abschlusslisten(window()), 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Keine Listenart ausgewählt");
}

TEST_F(LedgerDialogTest, EuSalesListPrintsAgainAndTheCoverSheetTakesTheAdviser)
{
    qvx::ScriptDialog("ZusammMeldung", [](qvx::DlgDriver& d) {
        ktutils::test::Picture(d.window(), "ktfibu2_zusammmeldung.png", "ledger");
        EXPECT_EQ(d.text(d2::tDlgZeitraum), "Kalenderjahr");
        EXPECT_EQ(d.text(d2::tDlgJahr), "2001");
        // Nothing to list: each print says so and the dialog stays.
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        // Registered from within the outer script, ahead of the click that opens the cover sheet.
        // Its own cancel closes the sheet first; then the click returns and the outer dialog is
        // cancelled.
        qvx::ScriptDialog("Deckblatt", [](qvx::DlgDriver& c) {
            ktutils::test::Picture(c.window(), "ktfibu2_deckblatt.png", "ledger");
            EXPECT_TRUE(c.enter(d2::itDbName1, "Steuerbüro Beispiel")) << c.error();
            EXPECT_TRUE(c.ok()) << c.error();
            EXPECT_FALSE(c.ended()) << "the cover sheet stays for another print";
            c.cancel();
        });
        EXPECT_TRUE(d.click(d2::itEgDeckblatt)) << d.error();
        d.cancel();
    });
    EXPECT_EQ(ktfibu2::EGMeldung(window()), 1);
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    ASSERT_EQ(Messages().size(), 2u) << testing::PrintToString(Messages());
    std::string all;
    for (const std::string& page : RecordedPageTexts()) all += page;
    // The sales list had nothing to print, so the page with the adviser's name comes from the
    // cover sheet.
    EXPECT_NE(all.find("Steuerbüro Beispiel"), std::string::npos) << all;
}

TEST_F(LedgerDialogTest, OpTaxJournalChecksItsPeriodsAndDates)
{
    qvx::ScriptDialog("OPSteuer", [](qvx::DlgDriver& d) {
        ktutils::test::Picture(d.window(), "ktfibu2_opsteuer.png", "ledger");
        EXPECT_EQ(d.text(d2::tDlgVonPeriode), "01/2001");
        EXPECT_EQ(d.text(d2::tDlgBisPeriode), "13/2001");
        EXPECT_FALSE(d.visible(d2::tDlgDatumVon));
        EXPECT_TRUE(d.enter(d2::tDlgVonPeriode, "05/2001")) << d.error();
        EXPECT_TRUE(d.enter(d2::tDlgBisPeriode, "03/2001")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
        // Switches from periods to dates: the period fields vanish and the date fields hold the
        // first and last day of the year.
        EXPECT_TRUE(d.select(d2::tDlgSelArt, 1)) << d.error();
        EXPECT_FALSE(d.visible(d2::tDlgVonPeriode));
        EXPECT_EQ(d.text(d2::tDlgDatumVon), "01.01.2001");
        EXPECT_EQ(d.text(d2::tDlgDatumBis), "31.12.2001");
        EXPECT_TRUE(d.enter(d2::tDlgDatumBis, "05.01.2002")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_TRUE(d.enter(d2::tDlgDatumVon, "20.01.2001")) << d.error();
        EXPECT_TRUE(d.enter(d2::tDlgDatumBis, "05.01.2001")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        d.cancel();
    });
    EXPECT_EQ(ktfibu2::OPSteuerJournal(window()), 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Ungültiger Periodenbereich angegeben!",
                                                    "Die Ausgabe des Reports ist nur innerhalb eines Jahres möglich!",
                                                    "Ungültiger Periodenbereich angegeben!"}));
    // Relies on SetUp having emptied the recorder: a refused run must not print.
    EXPECT_TRUE(RecordedPageTexts().empty());
}

}  // namespace
}  // namespace ledger::test
