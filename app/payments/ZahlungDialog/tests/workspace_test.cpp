// The payments workspace on the fixture company, opened as the host opens
// the application: the one-shot settings, the proposal list in the grid
// with its totals, switching lists, the payment batch's orders taken over
// when switched on, a supplier's item typed into a line and stored when the
// application closes, the discount question, a refused line and a picture
// of the window.
#include "ZahlungDialog/workspace.h"

#include <gtest/gtest.h>

#include "KtFibu/tests/open_items_support.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/tests/accounts_support.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tests/test_support.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_batch.h"
#include "KtZvk/purpose_archive.h"
#include "ZahlungDialog/module.h"
#include "ZahlungDialog/reconciliation_dialog.h"
#include "ZahlungDialog/tests/dialog_fixture.h"
#include "br/br_driver.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "forms/output.h"
#include "forms/recording.h"
#include "ids/KtFibu.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungDialog.h"
#include "ids/ZahlungLib.h"
#include "ids/Zvk.h"
#include "qtui/browse_view.h"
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

// The accounts entered in house bank 1. The short forms "$I" and "$s" in the reconciliation test
// resolve to them, so both places share these constants.
constexpr char kHbTransit[] = "S136100", kScheckKreditor[] = "K000009";

// Tests prepare the registry values and stored lines first, then call open(), and only then take a
// driver(). The workspace reads its start settings and its stored list while it opens, so values
// set later would come too late for it.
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
    // The start value -1 differs from the 0 and 10 the tests expect, so a read that leaves the
    // variable untouched fails the check instead of passing as 0.
    LONG profile(const char* name)
    {
        LONG value = -1;
        RegistryGetValue(window(), ktutils::kProfileKey, name, &value, QVT_LONG, ktutils::kProfileScope);
        return value;
    }
    // House bank 1 with its transit account and cheque creditor.
    void storeHouseBank()
    {
        // Two steps, because the storing helper takes no transit account or cheque creditor; they
        // are added by changing the bank just stored.
        masterdata::test::StoreHouseBankOf(window(), 1, "Hausbank", "1234567890", "70050000", 0);
        masterdata::test::ChangeHouseBank(window(), 1, [](tagWUXRECORD* r) {
            SetFieldValue(r, ids::KtrWin::hbGeldtransitKto, kHbTransit);
            SetFieldValue(r, ids::KtrWin::hbScheckKreditor, kScheckKreditor);
        });
    }
    void storePerson(const char* number, const char* name)
    {
        masterdata::test::StoreNewPerson(window(), number, [&](tagWUXRECORD* r) {
            SetFieldValue(r, ids::KtrWin::PersKtoName1, name);
            SetFieldValue(r, ids::KtrWin::PersKtoKurzbez, name);
        });
    }
    // Writes a line straight into the table the workspace loads from, past the checks made on
    // typing. Kind 1 is the payment list and gets class 1, kind 0 the debit list with class 3. The
    // ASSERTs leave only this helper, so after a failure the test itself goes on.
    void storeLine(const char* konto, const char* op, Currency amount, LONG kind, LONG currency = 1)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktzvk::Instance(), "$DlgDaten", ktutils::kOpenReadWrite));
        ASSERT_TRUE(r);
        // Fields not set below must be blank, not whatever the new record's buffer holds.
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
    // Checks with EXPECT because a function returning a reference cannot use ASSERT. ws_ is set
    // anew on each opening and gives access to the menu, while the reference returned is the one
    // shared workspace.
    Workspace& open()
    {
        ws_ = OpenApplication(*company_, "Zvk");
        EXPECT_NE(ws_, nullptr);
        EXPECT_TRUE(TheWorkspace().isOpen());
        return TheWorkspace();
    }
    // Bound to the window handle at the time of the call, so it is taken after open() and again
    // after each reopening.
    qvx::DlgDriver driver() { return qvx::DlgDriver(TheWorkspace().GetSafeHwnd()); }

    qvx::Workspace* ws_ = nullptr;
};

TEST_F(WorkspaceTest, AutoStartShowsTheStoredListAndResetsTheOneShotValues)
{
    // The two amounts add up to the 1.000,00 expected below. Their currency is the default 1,
    // which is why the totals are asked for currency 1.
    storeLine("K000001", "RE-1", Currency(980), 1);
    storeLine("K000001", "RE-2", Currency(20), 1);
    setProfile(kToDoAutoStart, 1);
    setProfile(kVorschlagIntro, 0);
    Workspace& w = open();
    for (const auto& run : qvx::HeadlessDialogRuns()) EXPECT_NE(run.name, "ZVOR") << "no new proposal";
    // Opening uses up the one-shot values: the auto start goes from 1 to 0 and the intro value
    // from 0 to 10.
    EXPECT_EQ(profile(kToDoAutoStart), 0);
    EXPECT_EQ(profile(kVorschlagIntro), 10);
    EXPECT_EQ(profile(kOhneIntroZL), 0);
    qvx::DlgDriver d = driver();
    ASSERT_EQ(d.rows(kListenGrid), 2) << "the stored lines, each complete";
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgOpNr), "RE-1");
    // The second argument limits the sum to lines that are executed. Neither line is deferred, so
    // both sums are 980 + 20 = 1.000,00.
    EXPECT_EQ(w.total(1, false).ToStr(2, 1), "1.000,00");
    EXPECT_EQ(w.total(1, true).ToStr(2, 1), "1.000,00");
    ktutils::test::Picture(TheWorkspace().GetSafeHwnd(), "zahlungsliste.png", "zahlung");

    // The debit list through its command: the payment lines stay stored.
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditLastList), 1);
    EXPECT_EQ(w.listKind(), 0);
    EXPECT_EQ(d.rows(kListenGrid), 1) << "an empty line";
    // Going back must bring up both payment lines again, which shows that switching to the debit
    // list neither dropped them nor mixed them into it.
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditZahlList), 1);
    EXPECT_EQ(d.rows(kListenGrid), 2);
    // The same number is refused by one entry point with 0 and carried out by the other with 1.
    EXPECT_EQ(QVX(1406), 0) << "not a command of the handler";
    EXPECT_EQ(ZVKToolbar(window(), 1406), 1);
}

TEST_F(WorkspaceTest, BatchOrdersAreTakenIntoTheListOnlyWhenSwitchedOn)
{
    // Stored once for both passes. The pass with the setting off must leave the order in the
    // batch, or the second pass would have nothing to take, so the order false, true matters.
    ASSERT_TRUE(ktzvk::InsertZahlung(window(), nullptr, "K000001", "RE-9", std::nullopt, Currency(75), nullptr));
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // Written in every pass, since opening may put the value back, as the auto start test
        // shows.
        setProfile(kVorschlagIntro, 2);
        setProfile(kAutoAppend, on ? 1 : 0);
        open();
        qvx::DlgDriver d = driver();
        ASSERT_EQ(d.rows(kListenGrid), 1);
        // The row count is 1 either way, because a list without lines shows an empty one. Only the
        // item number tells the order taken over from that empty line.
        EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgOpNr), on ? "RE-9" : "");
        if (on) {
            EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgZahlBetrag), "75,00");
        }
        // The application is closed before the batch is looked at, and before the next pass opens
        // it again.
        company_->frame().closeAll();
        ktzvk::ZahlungStapel batch;
        // First() finds an order only while one is left: true after the pass with the setting off,
        // false once the list has taken it.
        EXPECT_EQ(batch.First(window(), nullptr), !on) << "the order leaves the batch when taken";
    }
}

TEST_F(WorkspaceTest, AnItemTypedIntoALineIsProposedWithItsDiscount)
{
    tagKDATE today{};
    GetCurDate(&today);
    // An item of 1000,00 with a discount rate of 2,00: the discount is 20,00 and the proposed
    // payment 1000,00 - 20,00 = 980,00.
    ledger::test::StoreItem(window(), ledger::test::ItemRow{"K000001", "RE-7", today, today, "1000,00", "1000,00",
                                                            10, 0, 0, "2,00", "0", 0, 1});
    setProfile(kVorschlagIntro, 2);
    open();
    qvx::DlgDriver d = driver();
    ASSERT_EQ(d.rows(kListenGrid), 1);
    // The account goes in before the item number, as the item belongs to that account. The short
    // "K1" is completed to K000001.
    ASSERT_TRUE(d.enterCell(kListenGrid, 0, z::tDlgKonto, "K1")) << d.error();
    ASSERT_TRUE(d.enterCell(kListenGrid, 0, z::tDlgOpNr, "RE-7")) << d.error();
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgKonto), "K000001");
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgZahlBetrag), "980,00");
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgOpRestBetrag), "1000,00");
    // A rate above 3 % asks; no empties the cell.
    qvx::HeadlessMessages().answer(IDNO);
    // The box appears while the cell is being entered, so its answer is queued beforehand. Had the
    // 3,5 % been kept, the amount would be 965,00; the unchanged 980,00 shows that it was not.
    ASSERT_TRUE(d.enterCell(kListenGrid, 0, z::tDlgSkontoSatz, "3,5")) << d.error();
    EXPECT_EQ(qvx::HeadlessMessages().shown().back().plain,
              "Es wurde ein Skontosatz über 3% eingegeben!\n Soll der Betrag trotzdem beibehalten werden?");
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgZahlBetrag), "980,00");
    // Closing the application stores the typed line.
    company_->frame().closeAll();
    EXPECT_FALSE(TheWorkspace().isOpen());
    qvx::RecordPtr r(dbCreateOpenRecord(window(), ktzvk::Instance(), "$DlgDaten", ktutils::kOpenRead));
    ASSERT_TRUE(r && dbGetFirst(r.get(), z::tDlgIndex));
    // Read from the table after closing, so it proves what was stored and not what the grid
    // showed. The 20,00 belongs to the original 2 %, not to the refused rate.
    EXPECT_EQ(qvx::MoneyField(r.get(), z::tDlgTmpSkontoBetrag).ToStr(2, 1), "20,00");
    EXPECT_EQ(qvx::LongField(r.get(), z::tDlgZahlLast), 1);
}

// The commands on the list's lines are greyed while the list has none and
// enabled by a line typed in; deleting the last line greys them again.
TEST_F(WorkspaceTest, TheLineCommandsAreGreyedWhileTheListHasNoLine)
{
    setProfile(kVorschlagIntro, 2);
    open();
    // Gives one digit for each command in the order of the ids, 1 for enabled. In "1111011" the
    // only 0 is the fifth, command 1408.
    const auto enabled = [this] {
        std::string out;
        for (UINT id : {1401u, 1403u, 1406u, 1407u, 1408u, 1409u, 1414u})
            out += ws_->menu()->findCommand(id)->enabled() ? '1' : '0';
        return out;
    };
    // The grid already shows an empty line here, which does not count as a line of the list.
    EXPECT_EQ(enabled(), "0000000");
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.enterCell(kListenGrid, 0, z::tDlgKonto, "K1")) << d.error();
    // An account alone is enough to enable the commands; no item or amount has been typed yet.
    EXPECT_EQ(enabled(), "1111011") << "debiting all is for the debit list";
    ASSERT_TRUE(d.selectRow(kListenGrid, 0)) << d.error();
    // Deleting asks first. The answer must be waiting before the command is sent, and the row must
    // be selected for the command to act on it.
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditDeleteLine), 1);
    EXPECT_EQ(enabled(), "0000000");
}

// The payment preview of an account: recipient, no bank connection, and an
// individual purpose text kept in the archive for every line of the account.
TEST_F(WorkspaceTest, ThePreviewKeepsAnIndividualPurposeText)
{
    // Two lines of one account, so that the preview has two items to list and the purpose setting
    // two lines to reach.
    storeLine("K000001", "RE-1", Currency(980), 1);
    storeLine("K000001", "RE-2", Currency(20), 1);
    setProfile(kVorschlagIntro, 2);
    open();
    qvx::DlgDriver d = driver();
    // The preview is opened from the second line only, yet the checks below expect the flag on
    // both lines.
    ASSERT_TRUE(d.selectRow(kListenGrid, 1)) << d.error();
    qvx::ScriptDialog("ShowZahlung", [](qvx::DlgDriver& p) {
        EXPECT_EQ(p.caption(), "Vorschau für K000001 - Lieferant Eins");
        EXPECT_EQ(p.text(ids::ZahlungDialog::itVsName1), "Lieferant Eins");
        EXPECT_EQ(p.text(ids::ZahlungDialog::itVsBlz), "KEINE BANKVERBINDUNG!");
        EXPECT_EQ(p.entries(ids::ZahlungDialog::itVsOps).size(), 2u);
        EXPECT_FALSE(p.enabled(ids::ZahlungDialog::itVsText));
        // The text field stays disabled until the individual text is switched on, so the click has
        // to come before the entry.
        EXPECT_TRUE(p.click(ids::ZahlungDialog::itVsIndividuell)) << p.error();
        EXPECT_TRUE(p.enter(ids::ZahlungDialog::itVsText, "Rechnungen März")) << p.error();
        ktutils::test::Picture(p.window(), "vorschau.png", "zahlung");
        EXPECT_TRUE(p.click(ids::ZahlungDialog::itVsOk)) << p.error();
    });
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_ShowZahlung), 1);
    ktzvk::CVZArchiv archiv;
    ASSERT_TRUE(archiv.Init(window()));
    std::string text;
    // The archive is asked by account number alone, so one text serves all lines of K000001.
    EXPECT_TRUE(archiv.GetVZweck("K000001", &text));
    EXPECT_EQ(text, "Rechnungen März");
    archiv.Close();
    // Writes the grid's lines to the table first; the loop below reads the table, not the grid.
    ASSERT_TRUE(TheWorkspace().saveList());
    qvx::RecordPtr r(dbCreateOpenRecord(window(), ktzvk::Instance(), "$DlgDaten", ktutils::kOpenRead));
    int lines = 0;
    // The step expression counts the record just checked after moving on. With two records
    // dbGetNext gives true, then false, and lines ends at 2. The count is checked afterwards,
    // because a loop that found no record would pass without testing anything.
    for (bool ok = r && dbGetFirst(r.get(), z::tDlgIndex); ok; ok = dbGetNext(r.get(), z::tDlgIndex), ++lines)
        EXPECT_EQ(qvx::LongField(r.get(), z::tDlgVZ), 1) << qvx::TextField(r.get(), z::tDlgOpNr);
    EXPECT_EQ(lines, 2);

    // The printed proposal list: one line each, the classes by name.
    qvx::forms::DefaultRecordingOutput().last = {};
    // This fixture's SetUp sets no forms folder, so the test that prints does it itself.
    company_->frame().global_forms = KONTORA_FORMS;
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_VorschlList), 1);
    std::vector<std::string> classes;
    // Only texts coming from the class field are collected, so the two entries stand for two
    // printed lines. Class 1 as stored by storeLine prints as "Zahlen".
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
    // Stored directly and not typed, so the line first meets the check when a command is given.
    storeLine("A000001", "S999999", Currency(50), 1);
    setProfile(kVorschlagIntro, 2);
    Workspace& w = open();
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.selectRow(kListenGrid, 0)) << d.error();
    // Drops messages that opening or selecting may have shown, so the next comparison sees only
    // those of the command.
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditLastList), 0);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Sachkonto 'S999999' ist nicht vorhanden."});
    EXPECT_EQ(w.listKind(), 1) << "the list stays";
    qvx::HeadlessMessages().reset();
    // Returns 0 like the refusal before it, but without a message: the command is swallowed and
    // the line is not checked again.
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_ZListSort), 0) << "ignored once";
    EXPECT_TRUE(ShownTexts().empty());
    qvx::HeadlessMessages().answer(IDCANCEL);
    // Cancelling the question still counts as a handled command and returns 1. The line is kept,
    // which the next check relies on.
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditDeleteLine), 1);
    // The one ignored command is used up, so the check runs again and refuses the same line.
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
    // A nested script that never ran would fail no check of its own. The counters prove that each
    // inner dialog was opened exactly once.
    int assignments = 0, splits = 0;
    // Runs while DoAbgleich() is showing the dialog, so capturing the test's locals by reference
    // is sound. The inner scripts are registered just before the click that opens their dialog.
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
        // Which of the two buttons is enabled depends on the selected line, so each row is
        // selected before its buttons are checked.
        EXPECT_FALSE(d.enabled(kSplitt)) << "a supplier's line is not split";
        EXPECT_TRUE(d.click(kOpAufteilung)) << d.error();
        // Cancelling the assignment leaves the mark at "?". Once items are assigned it becomes
        // "!", as the deletion test shows.
        EXPECT_EQ(d.cellText(kGrid, 0, l::tZABuchen), "?");

        EXPECT_TRUE(d.enterCell(kGrid, 1, l::tZAKonto, "X1")) << d.error();
        EXPECT_TRUE(d.enterCell(kGrid, 1, l::tZAEingang, "50")) << d.error();
        qvx::ScriptDialog("SachListe", [&](qvx::DlgDriver& split) {
            ++splits;
            split.cancel();
        });
        EXPECT_TRUE(d.selectRow(kGrid, 1));
        EXPECT_TRUE(d.click(kSplitt)) << d.error();
        // The account changes to "S DIV." even though the split was cancelled; only the mark tells
        // that no split was entered.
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

// A statement date typed in the period shown stays when the period field is
// left; a period chosen without the date moves it to its first day.
TEST_F(WorkspaceTest, TheStatementDateStaysWhenItsPeriodIsLeft)
{
    namespace d = ids::ZahlungDialog;
    qvx::ScriptDialog("ZAbgXL", [&](qvx::DlgDriver& x) {
        // Takes the year from the date on show, so the test holds in any year: the first six
        // characters of "28.01.2024" are day and month with their points, the rest is "2024".
        const std::string year = x.text(d::ZAbgDatum).substr(6);
        ASSERT_TRUE(x.enter(d::ZAbgDatum, "28.01." + year)) << x.error();
        // Enters the dialog's own text for January again. The period has not changed, so the date
        // must stay on the 28th and not move to 01.01.
        const std::string january = x.text(d::ZAbgBuchPeriode);
        ASSERT_TRUE(x.enter(d::ZAbgBuchPeriode, january)) << x.error();
        EXPECT_EQ(x.text(d::ZAbgDatum), "28.01." + year) << january;
        // February differs from the period shown, so this time the date moves, to the first day of
        // that month.
        ASSERT_TRUE(x.enter(d::ZAbgBuchPeriode, "02/" + year)) << x.error();
        EXPECT_EQ(x.text(d::ZAbgDatum), "01.02." + year);
        qvx::HeadlessMessages().answer(IDYES);
        x.cancel();
    });
    EXPECT_EQ(DoAbgleich(window()), 0);
}

// The account column of the reconciliation offers "Aufteilung" (the split,
// "S DIV." for a line without a person account) and "OP-Aufteilung" (the
// open items, of an account chosen for such a line); the other columns
// offer "Aufteilung" with the line's account as it is.
TEST_F(WorkspaceTest, TheReconciliationGridsContextMenuStartsTheAssignment)
{
    namespace l = ids::ZahlungLib;
    namespace d = ids::ZahlungDialog;
    constexpr WORD kGrid = 22016;
    // Collects the dialogs in the order they open. The comparison at the end thus checks their
    // number and their sequence together.
    std::vector<std::string> opened;
    // The script runs after this helper has returned, so it keeps its own copy of the pointer
    // name. The list opened lives in the test and can be held by reference.
    const auto cancelled = [&](const char* name) {
        qvx::ScriptDialog(name, [&opened, name](qvx::DlgDriver& dialog) {
            opened.push_back(name);
            dialog.cancel();
        });
    };
    qvx::ScriptDialog("ZAbgXL", [&](qvx::DlgDriver& dlg) {
        EXPECT_EQ(dlg.contextEntries(kGrid, l::tZAKonto), (std::vector<std::string>{"Aufteilung", "OP-Aufteilung"}));
        EXPECT_EQ(dlg.contextEntries(kGrid, l::tZAAusgang), std::vector<std::string>{"Aufteilung"});
        EXPECT_TRUE(dlg.enterCell(kGrid, 0, l::tZAKonto, "X1")) << dlg.error();
        EXPECT_TRUE(dlg.enterCell(kGrid, 0, l::tZAEingang, "50")) << dlg.error();
        EXPECT_TRUE(dlg.enterCell(kGrid, 1, l::tZAKonto, "K000001")) << dlg.error();
        EXPECT_TRUE(dlg.enterCell(kGrid, 1, l::tZAAusgang, "100")) << dlg.error();

        // An unknown account is neither split nor assigned with the line's
        // account; "OP-Aufteilung" asks for a person account first.
        EXPECT_TRUE(dlg.contextCommand(kGrid, 0, l::tZAAusgang, d::cmdAbglKontoAufteilung)) << dlg.error();
        EXPECT_TRUE(opened.empty());
        // A browser that returns 0 stands for a cancelled choice. It is replaced only around this
        // one command and removed at once, so the later commands do not meet it.
        SetPersonAccountBrowser([](HWND, tagWUXRECORD*, const char*, char, bool) -> LONG { return 0; });
        EXPECT_TRUE(dlg.contextCommand(kGrid, 0, l::tZAKonto, d::cmdAbglOpAufteilung)) << dlg.error();
        SetPersonAccountBrowser(nullptr);
        EXPECT_TRUE(opened.empty()) << "the browser was cancelled";
        // A cancelled choice must leave the typed account as it was.
        EXPECT_EQ(dlg.cellText(kGrid, 0, l::tZAKonto), "X1");

        cancelled("SachListe");
        EXPECT_TRUE(dlg.contextCommand(kGrid, 0, l::tZAKonto, d::cmdAbglAufteilung)) << dlg.error();
        EXPECT_EQ(dlg.cellText(kGrid, 0, l::tZAKonto), "S DIV.");
        // The supplier's line: its open items with both entries of "Aufteilung".
        cancelled("ZVKOpZahlung");
        EXPECT_TRUE(dlg.contextCommand(kGrid, 1, l::tZAEingang, d::cmdAbglKontoAufteilung)) << dlg.error();
        // Registered a second time because the next command opens the dialog again, one script for
        // each opening.
        cancelled("ZVKOpZahlung");
        EXPECT_TRUE(dlg.contextCommand(kGrid, 1, l::tZAKonto, d::cmdAbglAufteilung)) << dlg.error();
        EXPECT_EQ(dlg.cellText(kGrid, 1, l::tZAKonto), "K000001") << "a person account stays";
        // The commands given on the second line have made it the current one.
        EXPECT_EQ(dlg.curRow(kGrid), 1);
        // Leaving the empty amount columns the menus were opened on keeps
        // the lines' amounts.
        EXPECT_EQ(dlg.cellText(kGrid, 0, l::tZAEingang), "50,00");
        EXPECT_EQ(dlg.cellText(kGrid, 1, l::tZAAusgang), "100,00");
        ktutils::test::Picture(dlg.window(), "kontoauszug_schnellerfassung.png", "zahlung");
        qvx::HeadlessMessages().answer(IDYES);
        dlg.cancel();
    });
    EXPECT_EQ(DoAbgleich(window()), 0);
    EXPECT_EQ(opened, (std::vector<std::string>{"SachListe", "ZVKOpZahlung", "ZVKOpZahlung"}));
}

// "Zeile löschen" deletes the selected lines after a question (several with
// their count), the current line without a selection; a line assigned to
// open items keeps its currency.
TEST_F(WorkspaceTest, TheReconciliationDeletesTheSelectedLinesAndFixesAnAssignedCurrency)
{
    namespace l = ids::ZahlungLib;
    namespace f = ids::KtFibu;
    constexpr WORD kGrid = 22016, kLoeschen = 3007, kOpAufteilung = 3006;
    tagKDATE today{};
    GetCurDate(&today);
    ledger::test::StoreItem(window(), ledger::test::ItemRow{"K000001", "RE-7", today, today, "100,00", "100,00", 10,
                                                            0, 0, "0,00", "0", 0, 1});
    qvx::ScriptDialog("ZAbgXL", [&](qvx::DlgDriver& d) {
        // Amounts of 100 to 103 make each line recognisable after others are deleted. The grid
        // keeps an empty line at the end, hence 5 rows for 4 entries.
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(d.enterCell(kGrid, i, l::tZAKonto, "K000001")) << d.error();
            EXPECT_TRUE(d.enterCell(kGrid, i, l::tZAAusgang, std::to_string(100 + i))) << d.error();
        }
        ASSERT_EQ(d.rows(kGrid), 5);
        qvx::ScriptDialog("ZVKOpZahlung", [](qvx::DlgDriver& op) {
            EXPECT_TRUE(op.enterCell(f::tOPNummer, 0, f::tOPNummer, "RE-7")) << op.error();
            // This 3005 is a button of the open-item dialog. After it the reconciliation line is
            // marked "!".
            EXPECT_TRUE(op.click(3005));
        });
        EXPECT_TRUE(d.selectRow(kGrid, 0));
        EXPECT_TRUE(d.click(kOpAufteilung)) << d.error();
        EXPECT_EQ(d.cellText(kGrid, 0, l::tZABuchen), "!");
        EXPECT_FALSE(d.cellEditable(kGrid, 0, l::tZAWaehrung)) << "the assigned line's currency";
        EXPECT_TRUE(d.cellEditable(kGrid, 1, l::tZAWaehrung));

        // Clears the selection on every row before setting the wanted ones, so what was selected
        // earlier cannot add to it. An empty list leaves nothing selected.
        const auto select = [&](std::vector<int> rows) {
            for (int r = 0; r < d.rows(kGrid); ++r) DlgTableSetSel(d.window(), kGrid, r, FALSE);
            for (int r : rows) DlgTableSetSel(d.window(), kGrid, r, TRUE);
        };
        select({1, 2});
        qvx::HeadlessMessages().answer(IDOK);
        EXPECT_TRUE(d.click(kLoeschen)) << d.error();
        EXPECT_EQ(qvx::HeadlessMessages().shown().back().plain, "Wollen Sie wirklich\n2 Zeile(n) löschen?");
        ASSERT_EQ(d.rows(kGrid), 3);
        // Of 100, 101, 102 and 103 the middle two are gone, so the former row 3 has moved up to
        // row 1.
        EXPECT_EQ(d.cellText(kGrid, 1, l::tZAAusgang), "103,00");
        // The fixed currency belongs to the assigned line and not to a row position; the line that
        // moved up can still be changed.
        EXPECT_FALSE(d.cellEditable(kGrid, 0, l::tZAWaehrung));
        EXPECT_TRUE(d.cellEditable(kGrid, 1, l::tZAWaehrung));

        select({1});
        qvx::HeadlessMessages().answer(IDNO);
        EXPECT_TRUE(d.click(kLoeschen)) << d.error();
        EXPECT_EQ(qvx::HeadlessMessages().shown().back().plain, "Soll die Zeile wirklich gelöscht werden?");
        EXPECT_EQ(d.rows(kGrid), 3) << "kept on No";

        // The order counts: selectRow() makes row 1 the current line, then select({}) takes the
        // selection away and leaves the current line for the delete button.
        EXPECT_TRUE(d.selectRow(kGrid, 1));
        select({});
        // Remembers how many messages there were. An unchanged count after the click proves that
        // no question was asked.
        const std::size_t asked = qvx::HeadlessMessages().shown().size();
        EXPECT_TRUE(d.click(kLoeschen)) << d.error();
        EXPECT_EQ(qvx::HeadlessMessages().shown().size(), asked) << "the current line without a question";
        // What is left is the assigned line and the empty line at the end.
        ASSERT_EQ(d.rows(kGrid), 2);
        EXPECT_EQ(d.cellText(kGrid, 1, l::tZAKonto), "") << "the empty line stays";
        qvx::HeadlessMessages().answer(IDNO);
        d.cancel();
    });
    EXPECT_EQ(DoAbgleich(window()), 0);
}

// Short forms typed into the reconciliation's account cell and left with
// Tab become the accounts they stand for without a look-up list; a leading
// digit is a supplier's number; a name opens the quick list to choose from.
TEST_F(WorkspaceTest, TheReconciliationsAccountCellTakesShortFormsAndLooksUp)
{
    namespace l = ids::ZahlungLib;
    constexpr WORD kGrid = 22016;
    // Each account is there for one case: the transit account for the short forms, S180000 locked,
    // S157000 of a kind not allowed here. S999999 is left out on purpose, to be reported as
    // missing.
    for (const masterdata::test::AccountRow& a : {masterdata::test::AccountRow{kHbTransit, "Geldtransit", 'F'},
                                                  {"S180000", "Privat", 'B', true},
                                                  {"S157000", "Vorsteuer", 'V'}})
        masterdata::test::StoreAccount(window(), a);
    // The record of browser runs may hold entries from earlier tests, and the check for an empty
    // one below would then fail.
    qvx::ClearHeadlessBrowseRuns();
    qvx::ScriptDialog("ZAbgXL", [&](qvx::DlgDriver& dlg) {
        // The text is turned into an account when the cell is left, so the Tab is part of every
        // try. Each call overwrites the same cell of the first line.
        const auto typed = [&](const std::string& text) {
            EXPECT_TRUE(dlg.typeCell(kGrid, 0, l::tZAKonto, text)) << dlg.error();
            EXPECT_TRUE(dlg.tabInTable(kGrid)) << dlg.error();
            return dlg.cellText(kGrid, 0, l::tZAKonto);
        };
        // Input on the left, expected account on the right. "1" is filled up with zeros to
        // K000001, while "12345" becomes K12345 without any. The "$" forms take their accounts
        // from the house bank stored in SetUp.
        const std::pair<const char*, const char*> forms[] = {
            {"#", "S DIV."},         {"S", "S DIV."},         {"sdiv", "S DIV."},  {"D", "S DIV."},  {"1D", "S DIV."},
            {"$s", kScheckKreditor}, {"$K", kScheckKreditor}, {"$I", kHbTransit},    {"$z", kHbTransit}, {"$$", kHbTransit},
            {"$T", kHbTransit},        {"1", "K000001"},        {"12345", "K12345"},
        };
        for (const auto& [text, account] : forms) EXPECT_EQ(typed(text), account) << text;
        EXPECT_TRUE(qvx::HeadlessBrowseRuns().empty()) << "no list was needed";

        // A general-ledger account missing, of another kind or locked is
        // refused and cleared.
        for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
                 {"S999999", "Sachkonto 'S999999' ist nicht vorhanden."},
                 {"S157000", "Sachkonto 'S157000' in Zeile 1 mit unzulässiger Kontenart."},
                 {"S180000", "Das Konto\nS180000 Privat\nhat eine Buchungssperre."}}) {
            // Emptied for each text, so the comparison sees just the one message it caused.
            qvx::HeadlessMessages().reset();
            EXPECT_EQ(typed(text), "") << text;
            EXPECT_EQ(ShownTexts(), std::vector<std::string>{message});
        }

        std::vector<std::string> rows;
        // Registered only now, after the short forms were shown to need no list. It notes the
        // first column of every row and then takes the current entry.
        qvx::ScriptBrowser("MiniBrowser", [&](qvx::BrowseDriver& list) {
            for (long i = 0; i < list.rowCount(); ++i) rows.push_back(list.rowTexts(i)[0]);
            std::string why;
            EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(),
                                               ktutils::test::PicturePath("kontoschnellsuche.png", "zahlung"), &why))
                << why;
            EXPECT_TRUE(list.choose());
        });
        // "Liefer" is the beginning of "Lieferant Eins", the name SetUp gave K000001, so the list
        // has a single row and choosing it fills the cell.
        EXPECT_EQ(typed("Liefer"), "K000001");
        EXPECT_EQ(rows, std::vector<std::string>{"K000001"});
        qvx::HeadlessMessages().answer(IDYES);
        dlg.cancel();
    });
    EXPECT_EQ(DoAbgleich(window()), 0);
}

// The look-up key on the reconciliation's account cell: the suppliers for a
// payment, the customers for a receipt.
TEST_F(WorkspaceTest, TheReconciliationsLookUpOffersSuppliersForAPayment)
{
    namespace l = ids::ZahlungLib;
    constexpr WORD kGrid = 22016;
    // Static so that the browser below, a lambda without captures, can reach it. It outlives the
    // test and is therefore cleared before use.
    static std::vector<char> kinds;
    kinds.clear();
    // Notes the kind asked for and writes K000001 into the record every time, but reports a choice
    // only for 'K'. With 'D' the cell must stay empty although the record was filled: the return
    // value decides, not the record.
    SetPersonAccountBrowser([](HWND, tagWUXRECORD* record, const char*, char kind, bool) -> LONG {
        kinds.push_back(kind);
        SetFieldValue(record, ids::KtrWin::PersKtoNummer, "K000001");
        return kind == 'K' ? 1 : 0;
    });
    qvx::ScriptDialog("ZAbgXL", [&](qvx::DlgDriver& dlg) {
        EXPECT_TRUE(dlg.enterCell(kGrid, 0, l::tZAEingang, "20")) << dlg.error();
        EXPECT_TRUE(dlg.lookupCell(kGrid, 0, l::tZAKonto)) << dlg.error();
        EXPECT_EQ(dlg.cellText(kGrid, 0, l::tZAKonto), "") << "a receipt offers the customers";
        // The same line turned from a receipt into a payment. The second look-up must therefore
        // ask for 'K' where the first asked for 'D'.
        EXPECT_TRUE(dlg.enterCell(kGrid, 0, l::tZAAusgang, "20")) << dlg.error();
        EXPECT_TRUE(dlg.lookupCell(kGrid, 0, l::tZAKonto)) << dlg.error();
        EXPECT_EQ(dlg.cellText(kGrid, 0, l::tZAKonto), "K000001");
        qvx::HeadlessMessages().answer(IDYES);
        dlg.cancel();
    });
    EXPECT_EQ(DoAbgleich(window()), 0);
    // The browser is set for the whole program, so it is taken out again before later tests run.
    SetPersonAccountBrowser(nullptr);
    EXPECT_EQ(kinds, (std::vector<char>{'D', 'K'}));
}

// The workspace's account cell: a leading digit is a supplier in the
// payment list, a customer in the debit list.
TEST_F(WorkspaceTest, AnAccountTypedWithDigitsIsOfTheListsKind)
{
    // With K000001 from SetUp there is now a person numbered 1 of both kinds, so only the list can
    // decide which one "1" means.
    storePerson("D000001", "Kunde Eins");
    setProfile(kVorschlagIntro, 2);
    open();
    qvx::DlgDriver d = driver();
    // Returns the account with its short name. The name shows that the person was really found and
    // the number not merely completed.
    const auto typed = [&](const char* text) {
        EXPECT_TRUE(d.typeCell(kListenGrid, 0, z::tDlgKonto, text)) << d.error();
        EXPECT_TRUE(d.tabInTable(kListenGrid)) << d.error();
        return std::make_pair(d.cellText(kListenGrid, 0, z::tDlgKonto), d.cellText(kListenGrid, 0, z::tDlgKurzBez));
    };
    EXPECT_EQ(typed("1"), std::make_pair(std::string("K000001"), std::string("Lieferant Eins")));
    // Only the list changes between the two calls; the same "1" typed into the same cell must now
    // give the customer.
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditLastList), 1);
    EXPECT_EQ(typed("1"), std::make_pair(std::string("D000001"), std::string("Kunde Eins")));
}

}  // namespace
}  // namespace zvkdlg::test
