// The asset list's edit dialog: changing an asset recomputes and stores its
// plan; a copy gets the next number and its own acquisition; a new addition
// is posted with the data the user gives, and a cancelled posting or a
// failed deletion leaves everything as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "BuchhaltMain/asset_editor.h"
#include "BuchhaltMain/asset_register.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu3/stored_rows.h"
#include "KtFibu3/tests/asset_support.h"
#include "KtUtils/tests/test_support.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "ids/BuchhaltMain.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/record_ptr.h"

namespace {

using namespace assets::test;
namespace m = ids::BuchhaltMain;
using namespace buchhaltmain;

// store() puts every asset into this group and SetUp gives it the name "Maschinen", which the
// dialog is later expected to show.
constexpr LONG kGroup = 3;
constexpr WORD kTable = m::itHistorie;

// Tests seed the database directly through store() and storeMovement(), drive the list and its
// dialogs with scripts, and then read back through fresh records in plan(), movements() and
// assetExists(). The checks therefore see what was stored, not what a dialog still holds in
// memory.
class AssetDialog : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        qvx::RecordPtr group(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", 1));
        ASSERT_TRUE(group);
        qvx::SetLongField(group.get(), k::SchlbezTyp, 19);
        qvx::SetLongField(group.get(), k::SchlbezNr, kGroup);
        SetFieldValue(group.get(), k::SchlbezBez, "Maschinen");
        ASSERT_TRUE(dbStore(group.get(), 0));
        // The same record is used for a second row, so it is emptied first; otherwise fields of
        // the group row would be carried into the tax key row.
        ClearRecord(group.get());
        qvx::SetLongField(group.get(), k::SchlbezTyp, 14);
        qvx::SetLongField(group.get(), k::SchlbezNr, kKeyInput19);
        SetFieldValue(group.get(), k::SchlbezBez, "Vorsteuer 19 %");
        ASSERT_TRUE(dbStore(group.get(), 0));
        // The user works in March 2001.
        const PERIODE march = Period(3);
        GlobSetValue(window(), ktfibu::kGlobBuchPeriode, QVT_PERIODE, &march);
        const tagKDATE date = Day(15, 3, 2001);
        GlobSetValue(window(), ktfibu::kGlobBuchDatum, QVT_DATE, &date);
        // Drops the messages gathered during the set-up. Several tests compare the whole list of
        // shown texts, so a leftover would make them fail.
        qvx::HeadlessMessages().reset();
    }

    // An asset with its acquisition movement and its stored plan.
    void store(const AssetData& data, const char* name)
    {
        qvx::RecordPtr stored(dbCreateOpenRecord(window(), nullptr, "*sAnlagen", 1));
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with an
        // incomplete asset. Look at the first reported failure when several follow.
        ASSERT_TRUE(stored);
        qvx::RecordPtr a = asset(data);
        // The copy comes before the name and the group are set, as it would otherwise overwrite
        // them.
        CopyRecordFields(stored.get(), a.get());
        SetFieldValue(stored.get(), k::AnlKurzBez, name);
        SetFieldValue(stored.get(), k::AnlBez1, name);
        qvx::SetLongField(stored.get(), k::AnlGruppe, kGroup);
        ASSERT_TRUE(dbStore(stored.get(), k::AnlNummer));
        // The acquisition is written as an ordinary addition with the asset's cost and life. The
        // dialog shows it as row 0 of the movements table, so rows added by a test start at 1.
        storeMovement(data.number, kAddition, data.acquired, data.cost, data.life);
        AuswertungMap map;
        // The plan is computed from the acquisition period on and saved, so that a test has an old
        // plan to compare with after the dialog has run.
        ASSERT_TRUE(AuswertungWiz(window(), stored.get(), MakePeriode(data.acquired.month, data.acquired.year), &map));
        ASSERT_TRUE(SaveAuswListe(window(), stored.get(), &map));
    }

    // Writes one movement row straight to the database, past the dialog and its checks; this is
    // how tests get kinds the dialog does not offer. With the defaults the movement is unposted: a
    // posting number of 0 is what movements() reports without "gebucht".
    void storeMovement(LONG number, int kind, tagKDATE date, Currency amount, LONG life = 0, DWORD posting = 0,
                       PERIODE postingPeriod = 0, const char* account = "")
    {
        qvx::RecordPtr h(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", 1));
        ASSERT_TRUE(h);
        qvx::SetLongField(h.get(), k::wAnlID, number);
        qvx::SetLongField(h.get(), k::sHistVorgang, kind);
        SetFieldValue(h.get(), k::sHistDatum, &date);
        qvx::SetMoneyField(h.get(), k::sHistWert, amount);
        qvx::SetLongField(h.get(), k::sHistND, life);
        qvx::SetLongField(h.get(), k::sHistBuchNr, static_cast<LONG>(posting));
        qvx::SetLongField(h.get(), k::sHistBuchPer, static_cast<LONG>(postingPeriod));
        SetFieldValue(h.get(), k::sHistKonto, account);
        ASSERT_TRUE(dbStore(h.get(), k::HistIdDatumVor));
    }

    // Reads the saved plan, without computing it anew, and gives one word per year from first to
    // last. Only the number is set in the record, so this works for a deleted asset too; a year
    // without a stored amount is expected as "-", as in "- -".
    std::string plan(LONG number, unsigned first, unsigned last)
    {
        qvx::RecordPtr a(CreateRecord(window(), nullptr, "*sAnlagen"));
        qvx::SetLongField(a.get(), k::AnlNummer, number);
        AuswertungMap map;
        ReadAuswListe(window(), a.get(), &map);
        return YearAmounts(map, first, last);
    }

    // The stored movements of the asset as "kind posted" words.
    std::vector<std::string> movements(LONG number)
    {
        std::vector<std::string> out;
        qvx::RecordPtr h(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", 3));
        qvx::SetLongField(h.get(), k::wAnlID, number);
        // Starts at the first key not below this asset's number and stops at the first row of
        // another asset or at the end of the index. An asset without movements gives an empty
        // list.
        for (bool found = dbFindGreaterEq(h.get(), k::HistIdDatumVor);
             found && qvx::LongField(h.get(), k::wAnlID) == number; found = dbGetNext(h.get(), k::HistIdDatumVor))
            out.push_back(std::to_string(qvx::LongField(h.get(), k::sHistVorgang)) +
                          (qvx::LongField(h.get(), k::sHistBuchNr) ? " gebucht" : ""));
        return out;
    }

    // Looks for exactly this number in the stored assets, so it tells a deleted asset from one
    // that has merely left the list.
    bool assetExists(LONG number)
    {
        qvx::RecordPtr a(dbCreateOpenRecord(window(), nullptr, "*sAnlagen", 3));
        qvx::SetLongField(a.get(), k::AnlNummer, number);
        return dbFind(a.get(), k::AnlNummer) != 0;
    }

    // Runs the asset list with the script.
    void list(std::function<void(qvx::BrowseDriver&)> script)
    {
        // The script has to be registered before BrowseAnl2 opens the list below. Closing the list
        // after the script lets that call return; an ASSERT failing inside the script leaves only
        // the script, so the list is still closed.
        qvx::ScriptBrowser("BrAnl2", [&script](qvx::BrowseDriver& l) {
            script(l);
            l.close();
        });
        EXPECT_EQ(BrowseAnl2(window(), nullptr, 0), 1);
    }
};

// A cost of 10,000 over five years gives four times 2,000 and then 1,999, since 1 remains as book
// value. Over four years it is three times 2,500 and then 2,499; both plans add up to 9,999.
TEST_F(AssetDialog, ChangingTheUsefulLifeStoresTheNewPlan)
{
    store(AssetData{}, "Fräse");
    ASSERT_EQ(plan(1, 2001, 2005), "2000 2000 2000 2000 1999");
    list([](qvx::BrowseDriver& l) {
        // The dialog's script is set up first, because editRow() below opens the dialog and
        // returns only when it has ended.
        qvx::ScriptDialog("ADlgNeu", [](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(k::AnlKurzBez), "Fräse");
            EXPECT_EQ(d.text(m::itGruppenName), "Maschinen");
            EXPECT_TRUE(d.selectPage(kMoves));
            EXPECT_EQ(d.rows(kTable), 1);
            EXPECT_EQ(d.cellText(kTable, 0, k::sHistWert), "10.000,00");
            EXPECT_TRUE(d.selectPage(kKeys));
            EXPECT_FALSE(d.enabled(k::AnlDate));  // a stored asset keeps its acquisition date
            EXPECT_TRUE(d.enter(k::AnlDauer, "4")) << d.error();
            EXPECT_TRUE(d.selectPage(kPlan));
            // The pictures are picked by page constant, so their order here must match the values
            // of kBase, kKeys, kMoves and kPlan.
            const char* pictures[] = {"anlage_basisdaten.png", "anlage_eckwerte.png", "anlage_bewegungen.png",
                                      "anlage_abschreibung.png"};
            for (int page : {kBase, kKeys, kMoves, kPlan}) {
                EXPECT_TRUE(d.selectPage(page));
                ktutils::test::Picture(d.window(), pictures[page], "assets");
            }
            EXPECT_TRUE(d.ok()) << d.error();
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(l.editRow()) << l.error();
    });
    EXPECT_EQ(plan(1, 2001, 2004), "2500 2500 2500 2499");
    // The new life changes the plan only: there is still the one addition (kind 2), and it is not
    // posted.
    EXPECT_EQ(movements(1), (std::vector<std::string>{"2"}));
    // The streamed front() is evaluated only when the expectation fails, that is, when the list
    // has at least one text.
    EXPECT_TRUE(qvx::fixture::ShownTexts().empty()) << qvx::fixture::ShownTexts().front();
}

// The copy takes its data from asset 1 but gets an acquisition date of its own. From 1 July 2001
// the first year bears half a rate, 1,000, then four years bear 2,000 and the sixth 999, again
// 9,999 in all.
TEST_F(AssetDialog, CopyGetsTheNextNumberItsOwnAcquisitionAndAPlan)
{
    store(AssetData{}, "Fräse");
    list([](qvx::BrowseDriver& l) {
        qvx::ScriptDialog("ADlgNeu", [](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(k::AnlBuchText), "Anlageeinkauf");
            EXPECT_TRUE(d.selectPage(kMoves));
            // While the copy is not yet stored, no movement can be added to it.
            EXPECT_FALSE(d.enabled(m::itZeileEinfuegen));
            EXPECT_TRUE(d.selectPage(kKeys));
            // Unlike a stored asset, a copy lets the user change the acquisition date.
            EXPECT_TRUE(d.enabled(k::AnlDate));
            EXPECT_TRUE(d.enter(k::AnlDate, "1.7.2001")) << d.error();
            EXPECT_TRUE(d.ok()) << d.error();
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(l.copyRow()) << l.error();
    });
    ASSERT_TRUE(assetExists(2));
    EXPECT_EQ(movements(2), (std::vector<std::string>{"2"}));
    EXPECT_EQ(plan(2, 2001, 2006), "1000 2000 2000 2000 2000 999");
    // The whole list is compared, so any further message during the copy fails the test as well.
    EXPECT_EQ(qvx::fixture::ShownTexts(),
              (std::vector<std::string>{"Sie haben die Grunddaten der Anlage kopiert. Bitte prüfen Sie die "
                                        "Abschreibungsdaten, indem Sie bei der neuen Anlage die Karteireiter "
                                        "'Bewegungsdaten' und 'Abschreibung' aufrufen."}));
}

// A new addition is posted only with the data the user gives: cancelling
// the posting data keeps the dialog open and stores nothing; confirming
// stores the plan, the movements and the posting together.
TEST_F(AssetDialog, NewAdditionIsPostedWithTheGivenDataOrNothingIsStored)
{
    store(AssetData{}, "Fräse");
    // Counts the runs of the posting dialog's scripts. If the dialog never opened, the
    // expectations inside them would be skipped unnoticed; the final count of 2 rules that out.
    int asked = 0;
    list([&asked, this](qvx::BrowseDriver& l) {
        qvx::ScriptDialog("ADlgNeu", [&asked, this](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.selectPage(kMoves));
            EXPECT_TRUE(d.click(m::itZeileEinfuegen)) << d.error();
            ASSERT_EQ(d.rows(kTable), 2);
            // A new row starts as a sale, so the kind has to be changed to "Zugang" below.
            EXPECT_EQ(d.cellText(kTable, 1, k::sHistVorgang), "Verkauf");
            EXPECT_TRUE(d.enterCell(kTable, 1, k::sHistDatum, "1.6.2001")) << d.error();
            EXPECT_TRUE(d.enterCell(kTable, 1, k::sHistVorgang, "Zugang")) << d.error();
            EXPECT_TRUE(d.enterCell(kTable, 1, k::sHistKonto, kSupplier)) << d.error();
            EXPECT_TRUE(d.enterCell(kTable, 1, k::sHistWert, "1000,05")) << d.error();
            // Registered before d.ok(), because confirming the asset dialog is what opens the
            // posting dialog.
            qvx::ScriptDialog("DlgAnbu", [&asked](qvx::DlgDriver& b) {
                ++asked;
                EXPECT_EQ(b.text(m::tAnBuchBuchungstext), "Teilzugang");
                EXPECT_EQ(b.text(m::itAnbuVorgang), "Zugang am 01.06.2001, Konto: K000001, Wert: EUR  1.000,05");
                ktutils::test::Picture(b.window(), "anlage_buchungsdaten.png", "assets");
                EXPECT_TRUE(b.cancel());
            });
            // ok() returning true does not mean that the dialog has closed; only ended() shows
            // that the cancelled posting kept it open.
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended());
            // Read from the database while the dialog is still open: the entered addition and its
            // plan must not have been stored yet.
            EXPECT_EQ(movements(1), (std::vector<std::string>{"2"}));
            EXPECT_EQ(plan(1, 2001, 2005), "2000 2000 2000 2000 1999");
            // The second attempt needs a script of its own. The entered row is still in the table,
            // so confirming asks for the posting data again.
            qvx::ScriptDialog("DlgAnbu", [&asked](qvx::DlgDriver& b) {
                ++asked;
                EXPECT_TRUE(b.ok());
                EXPECT_FALSE(b.ended());  // the voucher number is missing
                EXPECT_EQ(b.focused(), m::tAnBuchBelegNr);
                EXPECT_TRUE(b.enter(m::tAnBuchBelegNr, "ER-7"));
                EXPECT_EQ(b.entries(m::tAnBuchUStVSt).size(), 1u);
                EXPECT_TRUE(b.select(m::tAnBuchUStVSt, 0));
                EXPECT_EQ(b.text(m::tAnBuchSteuer), "190,01");  // 19 % at the movement's date
                EXPECT_TRUE(b.ok()) << b.error();
                EXPECT_TRUE(b.ended());
            });
            EXPECT_TRUE(d.ok()) << d.error();
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(l.editRow()) << l.error();
    });
    EXPECT_EQ(asked, 2);
    // Both rows are additions; only the new one carries a posting number, while the acquisition
    // stays unposted.
    EXPECT_EQ(movements(1), (std::vector<std::string>{"2", "2 gebucht"}));
    // The proposed tax is posted in whole cents (19 % of 1,000.05 is 190.0095).
    qvx::RecordPtr h(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", 3));
    // Kind, date and asset number are all filled in before the exact search by HistVorDatumId. The
    // date of 1 June picks the new addition and not the acquisition of 1 January.
    qvx::SetLongField(h.get(), k::sHistVorgang, kAddition);
    const tagKDATE added{1, 6, 2001};
    SetFieldValue(h.get(), k::sHistDatum, &added);
    qvx::SetLongField(h.get(), k::wAnlID, 1);
    ASSERT_TRUE(dbFind(h.get(), k::HistVorDatumId));
    // 19001 / 100 is exactly 190.01, so an unrounded 190.0095 in the stored movement would fail
    // here.
    EXPECT_EQ(qvx::MoneyField(h.get(), k::sHistSteuer), Currency(19001) / 100);
    // The addition raises the cost to 11,000.05; a fifth of that is about 2,200, already in full
    // for 2001 although the addition dates from June.
    EXPECT_EQ(plan(1, 2001, 2002), "2200 2200");
}

// A partial disposal names the addition it takes from: its "Zugang war am"
// cell offers the dates of the additions when it is entered, and keeps a
// date only while an addition still has it. The dialog does not offer the
// kind: the partial disposal is one stored before.
TEST_F(AssetDialog, PartialDisposalChoosesItsAdditionFromTheDropDown)
{
    store(AssetData{}, "Fräse");
    // Stored without the date of an addition, so the cell to be chosen starts empty.
    storeMovement(1, kPartialDisposal, Day(1, 9, 2001), Currency(400));
    list([](qvx::BrowseDriver& l) {
        qvx::ScriptDialog("ADlgNeu", [](qvx::DlgDriver& d) {
            using Dates = std::vector<std::string>;
            EXPECT_TRUE(d.selectPage(kMoves));
            ASSERT_EQ(d.rows(kTable), 2);
            EXPECT_EQ(d.cellText(kTable, 1, k::sHistVorgang), "Teilabgang");
            EXPECT_EQ(d.cellEntries(kTable, k::sHistDatumZu), Dates{"01.01.2001"});
            EXPECT_TRUE(d.click(m::itZeileEinfuegen)) << d.error();
            EXPECT_TRUE(d.enterCell(kTable, 2, k::sHistDatum, "1.6.2001")) << d.error();
            EXPECT_TRUE(d.enterCell(kTable, 2, k::sHistVorgang, "Zugang")) << d.error();
            EXPECT_FALSE(d.cellEditable(kTable, 2, k::sHistDatumZu)) << "an addition names none";
            // A date without a year is completed: "01.06" is expected to read 01.06.2001 below,
            // the date of the addition just entered in row 2.
            EXPECT_TRUE(d.enterCell(kTable, 1, k::sHistDatumZu, "01.06")) << d.error();
            EXPECT_EQ(d.cellEntries(kTable, k::sHistDatumZu), (Dates{"01.01.2001", "01.06.2001"}));
            EXPECT_EQ(d.cellText(kTable, 1, k::sHistDatumZu), "01.06.2001");
            EXPECT_FALSE(d.enterCell(kTable, 1, k::sHistDatumZu, "15.05.2001")) << "only the additions' dates";

            // The addition moves to July: entering the cell again empties it.
            EXPECT_TRUE(d.enterCell(kTable, 2, k::sHistDatum, "1.7.2001")) << d.error();
            // Moving the addition does not touch the other row by itself; the outdated date stays
            // until its cell is entered again.
            EXPECT_EQ(d.cellText(kTable, 1, k::sHistDatumZu), "01.06.2001");
            EXPECT_TRUE(d.typeCell(kTable, 1, k::sHistDatumZu, "")) << d.error();
            EXPECT_EQ(d.cellEntries(kTable, k::sHistDatumZu), (Dates{"01.01.2001", "01.07.2001"}));
            EXPECT_EQ(d.cellText(kTable, 1, k::sHistDatumZu), "");
            // Answers in advance the question whether the changes are to be discarded, which
            // cancel() brings up for a changed asset.
            qvx::DlgDriver::answer(IDYES);
            EXPECT_TRUE(d.cancel()) << d.error();
        });
        EXPECT_FALSE(l.editRow()) << "the edit is cancelled";
    });
    // Kind 2 is the acquisition and 3 the partial disposal stored at the start; the addition
    // entered in the dialog is missing.
    EXPECT_EQ(movements(1), (std::vector<std::string>{"2", "3"})) << "nothing stored";
}

// The Typ column offers neither partial disposals, nor write-downs to the
// fair value, nor later acquisition costs; a row of such a kind stored
// before still shows its kind.
TEST_F(AssetDialog, TypeColumnDoesNotOfferThreeKinds)
{
    store(AssetData{}, "Fräse");
    storeMovement(1, kFairValue, Day(1, 9, 2001), Currency(400));
    list([](qvx::BrowseDriver& l) {
        qvx::ScriptDialog("ADlgNeu", [](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.selectPage(kMoves));
            // Names and order are both compared, so a kind added to the column or moved within it
            // has to be changed here too.
            EXPECT_EQ(d.cellEntries(kTable, k::sHistVorgang),
                      (std::vector<std::string>{"Wechsel linear", "Nutzungsdauer", "Zugang", "Zuschreibung", "ap. AfA",
                                                "Verkauf", "Verlust", "Umbuchung", "SonderAfA", "Übernahme"}));
            ASSERT_EQ(d.rows(kTable), 2);
            EXPECT_EQ(d.cellText(kTable, 1, k::sHistVorgang), "Teilwert");
            EXPECT_TRUE(d.click(m::itZeileEinfuegen)) << d.error();
            for (const char* kind : {"Teilabgang", "Teilwert", "nachtr.AHK"})
                EXPECT_FALSE(d.enterCell(kTable, 2, k::sHistVorgang, kind)) << kind;
            // After the three refused entries the cell still holds the kind that the new row
            // started with.
            EXPECT_EQ(d.cellText(kTable, 2, k::sHistVorgang), "Verkauf");
            EXPECT_TRUE(d.cancel()) << d.error();
        });
        EXPECT_FALSE(l.editRow()) << "the edit is cancelled";
    });
}

// Deleting an asset whose sale posting cannot be deleted (its item is
// paid) keeps the asset, its movements and its plan.
TEST_F(AssetDialog, DeletionIsAllOrNothing)
{
    store(AssetData{}, "Fräse");
    AssetData second;
    second.number = 2;
    store(second, "Bohrer");
    // A posted sale of asset 1: an invoice whose item has a payment.
    DWORD invoice = 0;
    {
        // The inner block ends the posting engine before the list is opened; Close(true) must have
        // succeeded by then, so that the invoice and its payment are there when the deletion runs.
        ktfibu::CBuchungsAutomat e;
        ASSERT_TRUE(e.Open(window(), ktfibu::kBuchAutoSteuer));
        const Currency tax = Amount(19);
        invoice = e.BuchungsSatz(1, -1, Period(3), "RE-1", Day(15, 3, kYear), "Verkauf", nullptr, kCustomer, kRevenue,
                                 Amount(100), 'U', 'H', kKeyOutput19, &tax, 3, "RE-1", nullptr, nullptr, 0, nullptr,
                                 nullptr, nullptr, 0);
        ASSERT_NE(invoice, 0u) << e.GetErrorText();
        const Currency noDiscount;
        // The payment names the same voucher "RE-1" and covers the gross amount, 100 plus 19 tax,
        // so the invoice's item is paid in full.
        ASSERT_NE(e.BuchungsSatz(1, -1, Period(4), "Z-1", Day(10, 4, kYear), "Zahlung", nullptr, kBank, kCustomer,
                                 Amount(119), '-', '-', 0, nullptr, 4, "RE-1", &noDiscount, nullptr, 0, nullptr,
                                 nullptr, nullptr, 0),
                  0u)
            << e.GetErrorText();
        ASSERT_TRUE(e.Close(true));
    }
    // Posting number and period tie the sale to the invoice above. Without them asset 1 would have
    // no posting that stands in the way of its deletion.
    storeMovement(1, kSale, Day(15, 3, 2001), Amount(100), 0, invoice, Period(3), kCustomer);
    qvx::HeadlessMessages().answer(IDYES);
    list([](qvx::BrowseDriver& l) {
        // deleteRow() returns true even though this deletion fails; the row count of 2 is what
        // shows that the asset is still there.
        EXPECT_TRUE(l.deleteRow()) << l.error();
        EXPECT_EQ(l.rowCount(), 2);
        EXPECT_TRUE(l.select(1));
        // Each deletion needs its own Yes, so the answer is given again before the second one.
        qvx::HeadlessMessages().answer(IDYES);
        EXPECT_TRUE(l.deleteRow()) << l.error();
        EXPECT_EQ(l.rowCount(), 1);
    });
    EXPECT_TRUE(assetExists(1));
    // Kind 7 is the sale, still with its posting number, so neither movement was removed halfway.
    EXPECT_EQ(movements(1), (std::vector<std::string>{"2", "7 gebucht"}));
    EXPECT_EQ(plan(1, 2001, 2002), "2000 2000");
    EXPECT_FALSE(assetExists(2));
    EXPECT_TRUE(movements(2).empty());
    EXPECT_EQ(plan(2, 2001, 2002), "- -");
    const auto shown = qvx::fixture::ShownTexts();
    // Searched for among all shown texts, so the test does not depend on which other messages the
    // two deletions bring up.
    EXPECT_NE(std::find(shown.begin(), shown.end(),
                        "Das Anlagegut konnte nicht gelöscht werden.\nSeine Buchungen, Abschreibungswerte und "
                        "Bewegungen bleiben unverändert."),
              shown.end());
}

// Choosing declining depreciation proposes three times the linear rate;
// a new useful life proposes it again from the whole years. An asset with
// performance depreciation cannot be copied, and without the closing right
// an asset cannot be deleted.
TEST_F(AssetDialog, DecliningProposalsCopyRefusalAndDeletionRight)
{
    AssetData declining;
    declining.life = 8;
    store(declining, "Fräse");
    AssetData performance;
    performance.number = 2;
    performance.art = AbschrLeistung;
    // Performance depreciation has no useful life in years here; an end period and performance
    // figures are given in its place.
    performance.life = 0;
    performance.perFertig = MakePeriode(12, 2005);
    performance.leiEh = Currency(1000);
    performance.leiGuessMtl = Currency(10);
    store(performance, "Presse");
    // Takes away just the bit 0x20 and leaves the module's other rights as they are. It has to
    // happen before the list opens, whose commands are checked below.
    const DWORD noClosing = GetModuleRights(window(), 1) & ~DWORD{0x20};
    SetModuleRights(window(), 1, &noClosing);
    list([](qvx::BrowseDriver& l) {
        qvx::ScriptDialog("ADlgNeu", [](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.selectPage(kKeys));
            EXPECT_FALSE(d.enabled(k::AnlDegrP));
            EXPECT_TRUE(d.click(m::itDegressiv)) << d.error();
            EXPECT_TRUE(d.enabled(k::AnlDegrP));
            // The linear rate for 8 years is 100 / 8 = 12.5 %, and three times that is 37.5 %.
            EXPECT_EQ(d.text(k::AnlDegrP), "37,50");
            EXPECT_TRUE(d.enter(k::AnlDauer, "7")) << d.error();
            // Three times 100 / 7 would be 42.86 %, but the proposal for the new life is expected
            // as the whole number 42.
            EXPECT_EQ(d.text(k::AnlDegrP), "42,00");
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_FALSE(l.editRow());  // cancelled
        const auto commands = l.commands();
        // Without the right the command is missing from the list altogether, so there is no
        // message about it among the texts below.
        EXPECT_EQ(std::count(commands.begin(), commands.end(), BRCMD_DELETE), 0);
        EXPECT_TRUE(l.select(1));
        // No dialog script is set up for the copy: it is refused with a message before a dialog
        // opens.
        EXPECT_FALSE(l.copyRow());
    });
    EXPECT_EQ(qvx::fixture::ShownTexts(),
              (std::vector<std::string>{"Der Datensatz wurde geändert.\nSollen die Änderungen verworfen werden?",
                                        "Ein Wirtschaftsgut mit Leistungsabschreibung darf nicht kopiert werden."}));
}

}  // namespace
