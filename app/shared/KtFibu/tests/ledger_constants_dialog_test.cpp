// The ledger settings dialog: what OK stores (and what it leaves alone
// without the right or on cancel), the fixed-account check, the controls
// that depend on the country, the rights and the monthly accruals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/ledger_constants_dialog.h"
#include "KtFibu/tests/posting_support.h"
#include "KtMain1/tests/terms_support.h"
#include "KtUtils/context.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
using Texts = std::vector<std::string>;
// Key under which the tests below register their scripts. A script has to be registered before
// PromptFibuKonst is called, because that call runs the dialog and returns only when it has
// closed.
constexpr char kFKonstCaption[] = "FiBu-Konstanten";

// The tests queue a script, call PromptFibuKonst and then judge the outcome through the readers
// below. These create their own record, so they see what was written and not what the dialog holds
// in its controls.
class LedgerConstantsDialog : public PostingTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the fixed accounts belong to its company. Tests
        // that press OK without touching page 1 rely on these accounts already passing the check.
        PostingTest::SetUp();
        completeFixedAccounts();
    }
    // The stored constants record, read afresh.
    LONG stored(WORD field)
    {
        qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. A
        // failed creation therefore goes on to the -1 below.
        EXPECT_TRUE(r && ktfibu::ReadFibuKonst(window(), r.get()));
        return r ? qvx::LongField(r.get(), field) : -1;
    }
    // Unlike stored(), this does not fail the test when no record can be read. It returns
    // "<keine>", so a before and after comparison also works for a company that has no stored
    // constants yet.
    std::string storedText(WORD field)
    {
        qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        if (!r || !ktfibu::ReadFibuKonst(window(), r.get())) return "<keine>";
        return qvx::TextField(r.get(), field);
    }
    void storeAccruals(LONG on)
    {
        qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        ASSERT_TRUE(r);
        // Read first so that the other stored settings survive the write. The result is ignored on
        // purpose: with an empty table the write starts from the new record and creates the row,
        // which the currency test at the end uses.
        ktfibu::ReadFibuKonst(window(), r.get());
        SetFieldValue(r.get(), f::FKAnbuAbgr, &on);
        ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), r.get()));
    }
    LONG periodWarning()
    {
        // The period warning is kept in the registry and not in the constants record, so a test
        // that nothing was stored has to look in both places.
        LONG value = -1;
        RegistryGetValue(window(), "Profile", "FrageNachPeriodenWechsel", &value, QVT_BOOL, 0);
        return value;
    }
    void setCountry(LONG code)
    {
        tagWUXRECORD* fkonst = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &fkonst, TRUE));
        SetFieldValue(fkonst, ids::KtrWin::FKonstLaendercode, &code);
        ASSERT_TRUE(KtUpdate(window()));
        // The field holds ten times the number that KtGetLand returns: 430 gives 43. The record
        // from KtGetFKonst is not wrapped in a RecordPtr, so this helper does not release it.
        ASSERT_EQ(KtGetLand(window()), code / 10);
    }
};

TEST_F(LedgerConstantsDialog, OkStoresThePagesTheBoxesAndAFirstFixedAccountEntry)
{
    // SetUp has just filled this table. Emptying it makes the dialog store into a table without
    // rows, and the rounding account read back at the end can then come only from what was typed.
    ASSERT_TRUE(dbReset(qvx::RecordPtr(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sFestKto", 1)).get()));
    qvx::RecordPtr block(dbCreateOpenRecord(window(), nullptr, "*Tbs", 1));
    SetFieldValue(block.get(), ids::KtrWin::TbsName, "MAHNKOPF");
    ASSERT_TRUE(dbStore(block.get(), ids::KtrWin::TbsName));
    // The lambda runs later, inside PromptFibuKonst. Capturing by reference works because the call
    // is made in the same scope, while the locals still exist.
    qvx::ScriptDialog(kFKonstCaption, [&](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.visible(f::FKPrintInFooter));
        EXPECT_FALSE(d.visible(f::FKZession));  // a German company
        EXPECT_TRUE(d.enabled(f::FKFibuKabuAbgleich));
        EXPECT_EQ(d.text(f::itFKonstKontrollSummeTitel), "Kontrollsumme [EUR]");
        // Typed in lower case and expected back as "S12", so the entry is turned into capitals on
        // its way to the record.
        EXPECT_TRUE(d.enter(f::FKFibuKontrollSumKz, "s12"));
        // The letterhead is a text block chosen from the list.
        qvx::ScriptBrowser("BrowserTbs", [](qvx::BrowseDriver& list) {
            ASSERT_EQ(list.rowCount(), 1);
            EXPECT_TRUE(list.select(0));
            EXPECT_TRUE(list.choose());
        });
        // The lookup opens the list, so the browser script has to be registered before this line.
        // The name of the chosen row then stands in the field.
        EXPECT_TRUE(d.lookup(f::FKFibuMahnKopf)) << d.error();
        EXPECT_EQ(d.text(f::FKFibuMahnKopf), "MAHNKOPF");
        EXPECT_TRUE(d.select(f::FKFibuShowOp, 1));
        EXPECT_TRUE(d.setCheck(f::itFKonstSteuerDlgAus, 1));
        EXPECT_TRUE(d.setCheck(f::itFKonstPeriodenWarnung, 1));
        Picture(d.window(), "fibukonst_allgemein.png");
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_FALSE(d.visible(f::FestPrivatAnteil));  // no income-surplus accounting
        EXPECT_TRUE(d.enter(f::FestRundung, kRounding));
        // With the table emptied above, the rounding account and these three are the fixed
        // accounts the test enters before OK passes.
        EXPECT_TRUE(d.enter(f::FestSVSachkonten, "S980000"));
        EXPECT_TRUE(d.enter(f::FestSVDebitor, "S981000"));
        EXPECT_TRUE(d.enter(f::FestSVKreditor, "S982000"));
        Picture(d.window(), "fibukonst_festkonten.png");
        EXPECT_TRUE(d.selectPage(2));
        EXPECT_FALSE(d.visible(f::AbgrKtoAnlEK));
        EXPECT_FALSE(d.visible(f::FKAnbuAbgr));  // accruals are off
        EXPECT_TRUE(d.enter(f::AufwKto, "S230000"));
        // The limit of the declining-balance rate: three rows of date and rate.
        EXPECT_TRUE(d.enter(f::FKAnbuDegrPDate + 1, "01.01.2001"));
        // The rows have consecutive ids, so base + 1 is the second row and the first stays empty.
        // The read-back below uses the same offset: "20" typed here returns as "20,00", with the
        // year 2001 beside it.
        EXPECT_TRUE(d.enter(f::FKAnbuDegrP + 1, "20"));
        Picture(d.window(), "fibukonst_anlagen.png");
        EXPECT_TRUE(d.ok());
        // ok() reports only that the button could be pressed. Whether the dialog accepted the
        // input is seen from ended(), as the test with the missing account shows.
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(PromptFibuKonst(window()), IDOK);
    EXPECT_EQ(storedText(f::FKFibuKontrollSumKz), "S12");
    EXPECT_EQ(storedText(f::FKFibuMahnKopf), "MAHNKOPF");
    EXPECT_EQ(storedText(f::AufwKto), "S230000");
    {
        qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        ASSERT_TRUE(r && ktfibu::ReadFibuKonst(window(), r.get()));
        tagCY rate{};
        tagKDATE date{};
        GetFieldValue(r.get(), f::FKAnbuDegrP + 1, &rate);
        GetFieldValue(r.get(), f::FKAnbuDegrPDate + 1, &date);
        EXPECT_EQ(Text(Currency(rate)), "20,00");
        EXPECT_EQ(date.year, 2001);
    }
    EXPECT_EQ(stored(f::ShowSteuerDlg), 1);  // ticked: the tax dialog is off
    EXPECT_EQ(stored(f::ShowBuchDlg), 0);
    EXPECT_EQ(stored(f::FKPrintInFooter), 0);
    EXPECT_EQ(stored(f::FKFibuShowOp), 1);
    EXPECT_EQ(periodWarning(), 1);
    char rounding[16] = "";
    EXPECT_GT(GetFestKto(window(), nullptr, ktfibu::kFestRundung, rounding, kYear), 0);
    EXPECT_STREQ(rounding, kRounding);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LedgerConstantsDialog, CancelAndOkWithoutTheRightStoreNothing)
{
    const std::string before = storedText(f::FKFibuMahnKopf);
    const DWORD viewer = 0x4000;
    // The pass with the right must come first, because the rights set for the second pass are not
    // restored.
    for (bool withRight : {true, false}) {
        if (!withRight) {
            ASSERT_TRUE(SetModuleRights(window(), 0, &viewer));
        }
        qvx::ScriptDialog(kFKonstCaption, [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.enabled(f::FKFibuKabuAbgleich), withRight);
            // The field takes input even without the right. The unchanged record is therefore due
            // to OK discarding the entry, not to a locked control.
            EXPECT_TRUE(d.enter(f::FKFibuMahnKopf, "Geändert"));
            EXPECT_TRUE(d.setCheck(f::itFKonstPeriodenWarnung, 1));
            EXPECT_TRUE(withRight ? d.cancel() : d.ok());
            EXPECT_TRUE(d.ended());
        });
        PromptFibuKonst(window());
        EXPECT_EQ(storedText(f::FKFibuMahnKopf), before) << withRight;
        EXPECT_NE(periodWarning(), 1) << withRight;
    }
}

TEST_F(LedgerConstantsDialog, AMissingFixedAccountKeepsTheDialogOpen)
{
    qvx::ScriptDialog(kFKonstCaption, [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_TRUE(d.enter(f::FestRundung, "S999999"));
        EXPECT_TRUE(d.ok());
        // The refused OK leaves the dialog running, so the same script can correct the account and
        // press OK again. The single message expected below shows that the second attempt raised
        // none.
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(f::FestRundung, kRounding));
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(PromptFibuKonst(window()), IDOK);
    EXPECT_EQ(Messages(), Texts{"Festkonto S999999 nicht vorhanden"});
}

TEST_F(LedgerConstantsDialog, AnAustrianCompanyChoosesTheAssignmentOfReceivables)
{
    // The counterpart to the German company above, where the same control is hidden. The country
    // must be set before the dialog opens, and cancelling keeps the test to the visibility alone.
    setCountry(430);
    qvx::ScriptDialog(kFKonstCaption, [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.visible(f::FKZession));
        EXPECT_TRUE(d.cancel());
    });
    PromptFibuKonst(window());
}

TEST_F(LedgerConstantsDialog, SwitchingMonthlyAccrualsOffIsConfirmed)
{
    storeAccruals(1);
    // IDNO has to come first. It leaves the stored value at 1, so the second pass still finds the
    // box visible; after IDYES the accruals are off and the box would be hidden.
    for (int answer : {IDNO, IDYES}) {
        qvx::HeadlessMessages().answer(answer);
        qvx::ScriptDialog(kFKonstCaption, [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.selectPage(2));
            EXPECT_TRUE(d.visible(f::FKAnbuAbgr));
            EXPECT_TRUE(d.setCheck(f::FKAnbuAbgr, 0));
            EXPECT_TRUE(d.ok());
            EXPECT_EQ(d.ended(), answer == IDYES);
            if (!d.ended()) {
                // After the answer No the dialog is still open and must be left by the script,
                // otherwise PromptFibuKonst would not return.
                EXPECT_TRUE(d.cancel());
            }
        });
        PromptFibuKonst(window());
        EXPECT_EQ(stored(f::FKAnbuAbgr), answer == IDYES ? 0 : 1);
    }
    EXPECT_EQ(Messages().size(), 2u);
}

// An accrual posting of the year that still exists keeps the accruals on:
// the box is set back and the year named; once the accrual record is gone
// the switch is stored.
TEST_F(LedgerConstantsDialog, AccrualsStayOnWhileTheYearsAccrualPostingsExist)
{
    storeAccruals(1);
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window(), 0, &h), 1);
    ASSERT_TRUE(BuchungBegin(h, Period(3), 0, kExpense, "AfA-03", Date(31, 3, kYear), "AfA-Abgrenzung", '-', '-', 1,
                             0, 0, 0));
    // The two lines mirror each other: 10 on one side for the expense account and 10 on the other
    // for the bank, so the posting balances.
    BuchungAddBuchZeile(h, kExpense, kBank, Amount(10), Currency(), 0, Currency(), 1);
    BuchungAddBuchZeile(h, kBank, kExpense, Currency(), Amount(10), 0, Currency(), 1);
    const DWORD accrual = BuchungEnd(h, nullptr);
    ASSERT_NE(accrual, 0u);
    ASSERT_EQ(BuchungClose(h, 1), 1);
    qvx::RecordPtr accruals(dbCreateOpenRecord(window(), nullptr, "*AbgrBuch", 1));
    ASSERT_TRUE(accruals);
    const LONG year = kYear;
    DWORD numbers[13] = {};
    // Slots count from 0 and periods from 1, so the posting of period 3 goes into slot 2. The
    // search below passes over the zeros in slots 0 and 1 and answers 3.
    numbers[2] = accrual;
    SetFieldValue(accruals.get(), ids::KtrWin::AbgrBuchJahr, &year);
    SetFieldValue(accruals.get(), ids::KtrWin::AbgrBuchNr, numbers);
    ASSERT_TRUE(dbStore(accruals.get(), ids::KtrWin::AbgrBuchJahr));
    EXPECT_EQ(ktfibu::FirstAccrualPostingPeriod(window(), kYear), 3);

    // Clears what was recorded so far, so that the two messages counted below come from the
    // dialog.
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDYES);
    qvx::ScriptDialog(kFKonstCaption, [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(2));
        EXPECT_TRUE(d.setCheck(f::FKAnbuAbgr, 0));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        // Even the answer Yes does not switch the accruals off here: the box is ticked again and
        // the dialog stays open.
        EXPECT_EQ(d.checked(f::FKAnbuAbgr), 1);
        EXPECT_TRUE(d.cancel());
    });
    PromptFibuKonst(window());
    EXPECT_EQ(stored(f::FKAnbuAbgr), 1);
    const Texts shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    // The first message is the question, the second the refusal. Its text names the whole range
    // 1-12, although the posting lies in period 3.
    EXPECT_NE(shown[1].find("Abgrenzungsbuchungen (Perioden 1-12) des Jahres 2001"), std::string::npos) << shown[1];

    // Only the accrual record is deleted, the posting itself stays. The search then answers 0, so
    // it goes by this record.
    ASSERT_TRUE(dbDelete(accruals.get(), ids::KtrWin::AbgrBuchJahr));
    EXPECT_EQ(ktfibu::FirstAccrualPostingPeriod(window(), kYear), 0);
    qvx::HeadlessMessages().answer(IDYES);
    qvx::ScriptDialog(kFKonstCaption, [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(2));
        EXPECT_TRUE(d.setCheck(f::FKAnbuAbgr, 0));
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    PromptFibuKonst(window());
    EXPECT_EQ(stored(f::FKAnbuAbgr), 0);
}

TEST_F(LedgerConstantsDialog, TheInternalCurrencyIsSetOnlyInAStoredRecord)
{
    qvx::RecordPtr table(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sFibuK", 1));
    ASSERT_TRUE(table && dbReset(table.get()));
    // Without a stored record the call answers 0 and must not create one, hence the row count.
    // After storeAccruals has written a row, the same call answers 1.
    EXPECT_EQ(SetWaehrungFibuKonst(window(), 3), 0);
    EXPECT_EQ(CountRows(window(), "$sFibuK"), 0);
    storeAccruals(0);
    EXPECT_EQ(SetWaehrungFibuKonst(window(), 3), 1);
    EXPECT_EQ(stored(f::FKInterneWaehrung), 3);
    EXPECT_EQ(stored(f::FKFibuManWaehrung), 0);
}

}  // namespace
}  // namespace ledger::test

namespace ledger::test {
namespace {

// The print shows the values as they stand on the pages, before OK: the
// box settings as words, the amounts and the fixed accounts.
TEST_F(LedgerConstantsDialog, ThePrintListsTheSettingsAsTheyStand)
{
    company().frame().global_forms = KONTORA_FORMS;
    // Empties the recorder, so the pages examined below come from this print and not from an
    // earlier one.
    qvx::forms::DefaultRecordingOutput().last = {};
    // Taken before the dialog changes the rate to 3. Cancel follows the print, so the same value
    // must come back at the end.
    const auto before = ktfibu::MaxDiscountRate(window());
    qvx::ScriptDialog(kFKonstCaption, [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(f::FKFibuMaxSkonto, "3"));
        EXPECT_TRUE(d.setCheck(f::itFKonstSteuerDlgAus, 1));
        EXPECT_TRUE(d.setCheck(f::itFKonstPeriodenWarnung, 1));
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_TRUE(d.enter(f::FestRundung, kRounding));
        EXPECT_TRUE(d.selectPage(2));
        EXPECT_TRUE(d.enter(f::FKAnbuDegrPDate, "01.01.2001"));
        EXPECT_TRUE(d.enter(f::FKAnbuDegrP, "25"));
        masterdata::test::PicturedPrint print("fibukonstanten");
        EXPECT_TRUE(d.command(f::cmdFKonstDruck)) << d.error();
        EXPECT_TRUE(d.cancel());
    });
    PromptFibuKonst(window());
    const auto& pages = qvx::forms::DefaultRecordingOutput().last.pages;
    // Fatal, because pages[0] is read next.
    ASSERT_EQ(pages.size(), 1u);
    const std::string text = pages[0].allText();
    // Typed and printed forms differ: "3" appears as "3,00", "25" as "25,00", and the two ticked
    // boxes as "Aus" and "Ja".
    for (const std::string& part :
         std::vector<std::string>{"Fibukonstanten", "Maximaler Skontosatz (%)", "3,00",
                                  "Steuerbetragsdialog bei Buchungseingaben", "Aus",
                                  "Warnung, wenn Belegdatum außerhalb der Buchungsperiode", "Ja", "Festkonten",
                                  "Anlagenbuchhaltung", "01.01.2001", "25,00", "Rundungsdifferenzen", Shown(kRounding)})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_EQ(ktfibu::MaxDiscountRate(window()), before) << "printing stores nothing";
}

}  // namespace
}  // namespace ledger::test
