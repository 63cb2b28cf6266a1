// The payments workspace on the fixture company, opened as the host opens
// the application: the one-shot settings, the proposal list in the grid
// with its totals, switching lists, the payment batch's orders taken over
// when switched on, a supplier's item typed into a line and stored when the
// application closes, the discount question, a refused line and a picture
// of the window.
#include "ZahlungDialog/workspace.h"

#include <gtest/gtest.h>

#include "KtFibu/tests/open_items_support.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tests/test_support.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_batch.h"
#include "KtZvk/purpose_archive.h"
#include "ZahlungDialog/module.h"
#include "ZahlungDialog/reconciliation_dialog.h"
#include "ZahlungDialog/tests/dialog_fixture.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "forms/output.h"
#include "forms/recording.h"
#include "ids/ZahlungDialog.h"
#include "ids/ZahlungLib.h"
#include "ids/KtFibu.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "ids/Zvk.h"
#include "testing/qt_app.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace zvkdlg::test {
namespace {

namespace z = ids::KtZvk;
namespace c = ids::Zvk;
using namespace qvx::fixture;

class WorkspaceTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        storeHouseBank();
        storePerson("K000001", "Lieferant Eins");
    }

    void setProfile(const char* name, LONG value)
    {
        RegistrySetValue(window(), ktutils::kProfileKey, name, &value, QVT_LONG, ktutils::kProfileScope);
    }
    LONG profile(const char* name)
    {
        LONG value = -1;
        RegistryGetValue(window(), ktutils::kProfileKey, name, &value, QVT_LONG, ktutils::kProfileScope);
        return value;
    }
    void storeHouseBank()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sHBank", 1));
        ASSERT_TRUE(r);
        const LONG number = 1;
        SetFieldValue(r.get(), ids::KtrWin::hbNummer, &number);
        SetFieldValue(r.get(), ids::KtrWin::hbKurzbez, "Hausbank");
        ASSERT_TRUE(dbStore(r.get(), ids::KtrWin::hbNummer));
    }
    void storePerson(const char* number, const char* name)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), ids::KtrWin::PersKtoNummer, number);
        SetFieldValue(r.get(), ids::KtrWin::PersKtoName1, name);
        SetFieldValue(r.get(), ids::KtrWin::PersKtoKurzbez, name);
        ASSERT_TRUE(dbStore(r.get(), ids::KtrWin::PersKtoNummer));
    }
    void storeLine(const char* konto, const char* op, Currency amount, LONG kind, LONG currency = 1)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktzvk::Instance(), "$DlgDaten", ktutils::kOpenReadWrite));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        SetFieldValue(r.get(), z::tDlgKonto, konto);
        SetFieldValue(r.get(), z::tDlgTmpKonto, konto);
        SetFieldValue(r.get(), z::tDlgOpNr, op);
        SetFieldValue(r.get(), z::tDlgTmpOpNr, op);
        qvx::SetMoneyField(r.get(), z::tDlgZahlBetrag, amount);
        qvx::SetLongField(r.get(), z::tDlgWaehrungNr, currency);
        qvx::SetLongField(r.get(), z::tDlgZahlArt, kind ? 1 : 3);
        qvx::SetLongField(r.get(), z::tDlgZahlLast, kind);
        ASSERT_TRUE(dbStore(r.get(), z::tDlgIndex));
    }
    Workspace& open()
    {
        ws_ = OpenApplication(*company_, "Zvk");
        EXPECT_NE(ws_, nullptr);
        EXPECT_TRUE(TheWorkspace().isOpen());
        return TheWorkspace();
    }
    qvx::DlgDriver driver() { return qvx::DlgDriver(TheWorkspace().GetSafeHwnd()); }

    qvx::Workspace* ws_ = nullptr;
};

TEST_F(WorkspaceTest, AutoStartShowsTheStoredListAndResetsTheOneShotValues)
{
    storeLine("K000001", "RE-1", Currency(980), 1);
    storeLine("K000001", "RE-2", Currency(20), 1);
    setProfile(kToDoAutoStart, 1);
    setProfile(kVorschlagIntro, 0);
    Workspace& w = open();
    for (const auto& run : qvx::HeadlessDialogRuns()) EXPECT_NE(run.name, "ZVOR") << "no new proposal";
    EXPECT_EQ(profile(kToDoAutoStart), 0);
    EXPECT_EQ(profile(kVorschlagIntro), 10);
    EXPECT_EQ(profile(kOhneIntroZL), 0);
    qvx::DlgDriver d = driver();
    ASSERT_EQ(d.rows(kListenGrid), 2) << "the stored lines, each complete";
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgOpNr), "RE-1");
    EXPECT_EQ(w.total(1, false).ToStr(2, 1), "1.000,00");
    EXPECT_EQ(w.total(1, true).ToStr(2, 1), "1.000,00");
    ktutils::test::Picture(TheWorkspace().GetSafeHwnd(), "zahlungsliste.png", "zahlung");

    // The debit list through its command: the payment lines stay stored.
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditLastList), 1);
    EXPECT_EQ(w.listKind(), 0);
    EXPECT_EQ(d.rows(kListenGrid), 1) << "an empty line";
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditZahlList), 1);
    EXPECT_EQ(d.rows(kListenGrid), 2);
    EXPECT_EQ(QVX(1406), 0) << "not a command of the handler";
    EXPECT_EQ(ZVKToolbar(window(), 1406), 1);
}

TEST_F(WorkspaceTest, BatchOrdersAreTakenIntoTheListOnlyWhenSwitchedOn)
{
    ASSERT_TRUE(ktzvk::InsertZahlung(window(), nullptr, "K000001", "RE-9", std::nullopt, Currency(75), nullptr));
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        setProfile(kVorschlagIntro, 2);
        setProfile(kAutoAppend, on ? 1 : 0);
        open();
        qvx::DlgDriver d = driver();
        ASSERT_EQ(d.rows(kListenGrid), 1);
        EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgOpNr), on ? "RE-9" : "");
        if (on) {
            EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgZahlBetrag), "75,00");
        }
        company_->frame().closeAll();
        ktzvk::ZahlungStapel batch;
        EXPECT_EQ(batch.First(window(), nullptr), !on) << "the order leaves the batch when taken";
    }
}

TEST_F(WorkspaceTest, AnItemTypedIntoALineIsProposedWithItsDiscount)
{
    tagKDATE today{};
    GetCurDate(&today);
    ledger::test::StoreItem(window(), ledger::test::ItemRow{"K000001", "RE-7", today, today, "1000,00", "1000,00",
                                                            10, 0, 0, "2,00", "0", 0, 1});
    setProfile(kVorschlagIntro, 2);
    open();
    qvx::DlgDriver d = driver();
    ASSERT_EQ(d.rows(kListenGrid), 1);
    ASSERT_TRUE(d.enterCell(kListenGrid, 0, z::tDlgKonto, "K1")) << d.error();
    ASSERT_TRUE(d.enterCell(kListenGrid, 0, z::tDlgOpNr, "RE-7")) << d.error();
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgKonto), "K000001");
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgZahlBetrag), "980,00");
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgOpRestBetrag), "1000,00");
    // A rate above 3 % asks; no empties the cell.
    qvx::HeadlessMessages().answer(IDNO);
    ASSERT_TRUE(d.enterCell(kListenGrid, 0, z::tDlgSkontoSatz, "3,5")) << d.error();
    EXPECT_EQ(qvx::HeadlessMessages().shown().back().plain,
              "Es wurde ein Skontosatz über 3% eingegeben!\n Soll der Betrag trotzdem beibehalten werden?");
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgZahlBetrag), "980,00");
    // Closing the application stores the typed line.
    company_->frame().closeAll();
    EXPECT_FALSE(TheWorkspace().isOpen());
    qvx::RecordPtr r(dbCreateOpenRecord(window(), ktzvk::Instance(), "$DlgDaten", ktutils::kOpenRead));
    ASSERT_TRUE(r && dbGetFirst(r.get(), z::tDlgIndex));
    EXPECT_EQ(qvx::MoneyField(r.get(), z::tDlgTmpSkontoBetrag).ToStr(2, 1), "20,00");
    EXPECT_EQ(qvx::LongField(r.get(), z::tDlgZahlLast), 1);
}

// The payment preview of an account: recipient, no bank connection, and an
// individual purpose text kept in the archive for every line of the account.
TEST_F(WorkspaceTest, ThePreviewKeepsAnIndividualPurposeText)
{
    storeLine("K000001", "RE-1", Currency(980), 1);
    storeLine("K000001", "RE-2", Currency(20), 1);
    setProfile(kVorschlagIntro, 2);
    open();
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.selectRow(kListenGrid, 1)) << d.error();
    qvx::ScriptDialog("ShowZahlung", [](qvx::DlgDriver& p) {
        EXPECT_EQ(p.caption(), "Vorschau für K000001 - Lieferant Eins");
        EXPECT_EQ(p.text(ids::ZahlungDialog::itVsName1), "Lieferant Eins");
        EXPECT_EQ(p.text(ids::ZahlungDialog::itVsBlz), "KEINE BANKVERBINDUNG!");
        EXPECT_EQ(p.entries(ids::ZahlungDialog::itVsOps).size(), 2u);
        EXPECT_FALSE(p.enabled(ids::ZahlungDialog::itVsText));
        EXPECT_TRUE(p.click(ids::ZahlungDialog::itVsIndividuell)) << p.error();
        EXPECT_TRUE(p.enter(ids::ZahlungDialog::itVsText, "Rechnungen März")) << p.error();
        ktutils::test::Picture(p.window(), "vorschau.png", "zahlung");
        EXPECT_TRUE(p.click(ids::ZahlungDialog::itVsOk)) << p.error();
    });
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_ShowZahlung), 1);
    ktzvk::CVZArchiv archiv;
    ASSERT_TRUE(archiv.Init(window()));
    std::string text;
    EXPECT_TRUE(archiv.GetVZweck("K000001", &text));
    EXPECT_EQ(text, "Rechnungen März");
    archiv.Close();
    ASSERT_TRUE(TheWorkspace().saveList());
    qvx::RecordPtr r(dbCreateOpenRecord(window(), ktzvk::Instance(), "$DlgDaten", ktutils::kOpenRead));
    int lines = 0;
    for (bool ok = r && dbGetFirst(r.get(), z::tDlgIndex); ok; ok = dbGetNext(r.get(), z::tDlgIndex), ++lines)
        EXPECT_EQ(qvx::LongField(r.get(), z::tDlgVZ), 1) << qvx::TextField(r.get(), z::tDlgOpNr);
    EXPECT_EQ(lines, 2);

    // The printed proposal list: one line each, the classes by name.
    qvx::forms::DefaultRecordingOutput().last = {};
    company_->frame().global_forms = KONTORA_FORMS;
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_VorschlList), 1);
    std::vector<std::string> classes;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
        for (const auto* item : page.texts())
            if (item->source.fieldName == "FVZahlArt") classes.push_back(item->text);
    EXPECT_EQ(classes, (std::vector<std::string>{"Zahlen", "Zahlen"}));
}

// A stored line of an address paid to a G/L account that no longer exists:
// the line check refuses the command, and the next command of the table is
// only the refusal's end; deleting lines is never held up.
TEST_F(WorkspaceTest, ARefusedLineHoldsUpTheNextCommandOnce)
{
    storeLine("A000001", "S999999", Currency(50), 1);
    setProfile(kVorschlagIntro, 2);
    Workspace& w = open();
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.selectRow(kListenGrid, 0)) << d.error();
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditLastList), 0);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Sachkonto 'S999999' ist nicht vorhanden."});
    EXPECT_EQ(w.listKind(), 1) << "the list stays";
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_ZListSort), 0) << "ignored once";
    EXPECT_TRUE(ShownTexts().empty());
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditDeleteLine), 1);
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditLastList), 0) << "the line is still refused";
}

// The reconciliation's buttons: "OP-Aufteilung" opens the open-item
// assignment for the supplier of the line; "Splittbuchung" splits a line of
// an unknown account over general-ledger accounts as "S DIV.". Cancelled,
// neither line can be posted.
TEST_F(WorkspaceTest, TheReconciliationAssignsOpenItemsAndSplitsALine)
{
    namespace l = ids::ZahlungLib;
    constexpr WORD kGrid = 22016, kSplitt = 3005, kOpAufteilung = 3006;
    int assignments = 0, splits = 0;
    qvx::ScriptDialog("ZAbgXL", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enterCell(kGrid, 0, l::tZAKonto, "K000001")) << d.error();
        EXPECT_TRUE(d.enterCell(kGrid, 0, l::tZAAusgang, "100")) << d.error();
        EXPECT_EQ(d.cellText(kGrid, 0, l::tZABuchen), "?") << "a supplier line without items";
        qvx::ScriptDialog("ZVKOpZahlung", [&](qvx::DlgDriver& op) {
            ++assignments;
            EXPECT_EQ(op.caption(), "Ausgleich Offene Posten [EUR]");
            op.cancel();
        });
        EXPECT_TRUE(d.selectRow(kGrid, 0));
        EXPECT_FALSE(d.enabled(kSplitt)) << "a supplier's line is not split";
        EXPECT_TRUE(d.click(kOpAufteilung)) << d.error();
        EXPECT_EQ(d.cellText(kGrid, 0, l::tZABuchen), "?");

        EXPECT_TRUE(d.enterCell(kGrid, 1, l::tZAKonto, "X1")) << d.error();
        EXPECT_TRUE(d.enterCell(kGrid, 1, l::tZAEingang, "50")) << d.error();
        qvx::ScriptDialog("SachListe", [&](qvx::DlgDriver& split) {
            ++splits;
            split.cancel();
        });
        EXPECT_TRUE(d.selectRow(kGrid, 1));
        EXPECT_TRUE(d.click(kSplitt)) << d.error();
        EXPECT_EQ(d.cellText(kGrid, 1, l::tZAKonto), "S DIV.");
        EXPECT_EQ(d.cellText(kGrid, 1, l::tZABuchen), "?") << "no split entered";
        EXPECT_FALSE(d.enabled(kOpAufteilung)) << "\"S DIV.\" has no open items";
        qvx::HeadlessMessages().answer(IDYES);
        d.cancel();
    });
    EXPECT_EQ(DoAbgleich(window()), 0);
    EXPECT_EQ(assignments, 1);
    EXPECT_EQ(splits, 1);
}

}  // namespace
}  // namespace zvkdlg::test
