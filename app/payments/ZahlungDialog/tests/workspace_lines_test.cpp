// The lines of the payments workspace: the payment classes each list
// offers, amounts in the old national currency paid in the euro, an
// unfinished last line given up when the user moves up, and the line that
// closes an account's group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/tests/open_items_support.h"
#include "KtMain2/bank_connections.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/currencies.h"
#include "KtZvk/module_instance.h"
#include "ZahlungDialog/module.h"
#include "ZahlungDialog/tests/dialog_fixture.h"
#include "ZahlungDialog/workspace.h"
#include "controls/grid.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "fixture/entry_support.h"
#include "ids/KtMain2.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungDialog.h"
#include "ids/Zvk.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace zvkdlg::lines_test {
namespace {

namespace z = ids::KtZvk;
namespace c = ids::Zvk;
using zvkdlg::test::DialogTest;

// An item's collection flag: proposed in payment transactions.
constexpr DWORD kImZahlungsverkehr = 0x2;

class WorkspaceLines : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        newPerson(ktmain2::kKindSupplier, "Lieferant Eins");
        newPerson(ktmain2::kKindSupplier, "Lieferant Zwei");
        newPerson(ktmain2::kKindCustomer, "Kunde Eins");
        const LONG intro = 2;
        RegistrySetValue(window(), ktutils::kProfileKey, kVorschlagIntro, &intro, QVT_LONG, ktutils::kProfileScope);
    }
    // A new account as the person dialog makes it: the kind's defaults and
    // next free number, the name.
    void newPerson(char kind, const char* name)
    {
        masterdata::test::StoreNewPersonOfKind(window(), kind, "", [&](tagWUXRECORD* r) {
            SetFieldValue(r, ids::KtrWin::PersKtoName1, name);
            SetFieldValue(r, ids::KtrWin::PersKtoKurzbez, name);
        });
    }
    qvx::DlgDriver open()
    {
        app_ = qvx::fixture::OpenApplication(*company_, "Zvk");
        EXPECT_NE(app_, nullptr);
        return qvx::DlgDriver(TheWorkspace().GetSafeHwnd());
    }
    bool enabled(UINT command) const { return app_->menu()->findCommand(command)->enabled(); }
    // A line typed into the row: account, item and, when given, amount.
    void typeLine(qvx::DlgDriver& d, int row, const char* account, const char* item, const char* amount = nullptr)
    {
        ASSERT_TRUE(d.enterCell(kListenGrid, row, z::tDlgKonto, account)) << d.error();
        ASSERT_TRUE(d.enterCell(kListenGrid, row, z::tDlgOpNr, item)) << d.error();
        if (amount) {
            ASSERT_TRUE(d.enterCell(kListenGrid, row, z::tDlgZahlBetrag, amount)) << d.error();
        }
    }

    qvx::Workspace* app_ = nullptr;
};

// The payment list pays by transfer or cheque, the debit list collects:
// the look-up key on the class steps through the classes of the list.
TEST_F(WorkspaceLines, EachListOffersItsOwnPaymentClasses)
{
    qvx::DlgDriver d = open();
    const auto step = [&] {
        EXPECT_TRUE(d.lookupCell(kListenGrid, 0, z::tDlgZahlArt)) << d.error();
        return d.cellText(kListenGrid, 0, z::tDlgZahlArt);
    };
    typeLine(d, 0, "K1", "RE-1", "10");
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgZahlArt), "Zahlen");
    // The fixture keeps its books in currency 0.
    EXPECT_EQ(TheWorkspace().total(0, true).ToStr(2, 1), "10,00");
    EXPECT_EQ(step(), "Scheck");
    EXPECT_EQ(step(), "--");  // a list entry of a blank and a dash shows up to the blank
    EXPECT_EQ(TheWorkspace().total(0, true).ToStr(2, 1), "0,00") << "a deferred line is not executed";
    EXPECT_EQ(step(), "Zahlen");
    EXPECT_EQ(step(), "Scheck");
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditLastList), 1);
    typeLine(d, 0, "D1", "AR-1", "20");
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgZahlArt), "Einziehen");
    EXPECT_EQ(step(), "--");
    EXPECT_EQ(step(), "Einziehen");
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditZahlList), 1);
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgZahlArt), "Scheck") << "stored with its class";
}

// The class is chosen from the cell's drop-down, which offers the classes
// of the list only.
TEST_F(WorkspaceLines, TheClassIsChosenFromTheListsOwnDropDown)
{
    using Entries = std::vector<std::string>;
    qvx::DlgDriver d = open();
    typeLine(d, 0, "K1", "RE-1", "10");
    EXPECT_EQ(d.cellEntries(kListenGrid, z::tDlgZahlArt), (Entries{"-- --", "Zahlen", "Scheck"}));
    EXPECT_FALSE(d.enterCell(kListenGrid, 0, z::tDlgZahlArt, "Einziehen")) << "not on the payment list";
    EXPECT_TRUE(d.enterCell(kListenGrid, 0, z::tDlgZahlArt, "sch")) << d.error();
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgZahlArt), "Scheck");
    EXPECT_TRUE(d.enterCell(kListenGrid, 0, z::tDlgZahlArt, "-- --")) << d.error();
    EXPECT_EQ(TheWorkspace().total(0, true).ToStr(2, 1), "0,00") << "a deferred line is not executed";
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditLastList), 1);
    EXPECT_EQ(d.cellEntries(kListenGrid, z::tDlgZahlArt), (Entries{"-- --", "Einziehen"}));
    typeLine(d, 0, "D1", "AR-1", "20");
    EXPECT_TRUE(d.enterCell(kListenGrid, 0, z::tDlgZahlArt, "-- --")) << d.error();
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditZahlList), 1);
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgZahlArt), "--") << "stored with its class";
}

// A German company's list of currencies: the mark at 0, the euro at 1. An
// item in marks is proposed in euros, its discount too, and so is one typed
// into a line.
TEST_F(WorkspaceLines, AmountsInMarksArePaidInEuros)
{
    ASSERT_TRUE(KtInitWaehrungsTabelle(window(), 49));
    ASSERT_TRUE(KtInitWaehrung(window()));
    tagKDATE today{}, later{};
    GetCurDate(&today);
    JulianToDate(&later, DateToJulian(&today) + 30);
    // The second is an invoice of next month, not yet due.
    for (const auto& [number, date] : {std::pair{"RE-DM1", today}, std::pair{"RE-DM2", later}})
        ledger::test::StoreItem(window(), ledger::test::ItemRow{"K000001", number, date, date, "1000,00", "1000,00",
                                                                10, 0, 0, "2,00", "0", kImZahlungsverkehr, 0});
    qvx::DlgDriver d = open();
    qvx::ScriptDialog("ZVor", [](qvx::DlgDriver& v) { EXPECT_TRUE(v.ok()) << v.error(); });
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditMakeList), 1);
    ASSERT_EQ(d.rows(kListenGrid), 1) << "the item due now";
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgOpNr), "RE-DM1");
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgZahlBetrag), "501,07") << "980,00 DM";
    char euro[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(1, euro);
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgWaehrungNr), euro);
    ASSERT_TRUE(d.enterCell(kListenGrid, 0, z::tDlgSkontoSatz, "1")) << d.error();
    EXPECT_EQ(d.cellText(kListenGrid, 0, z::tDlgZahlBetrag), "506,18") << "990,00 DM";

    ASSERT_TRUE(d.newRow(kListenGrid)) << d.error();
    ASSERT_EQ(d.rows(kListenGrid), 2);
    typeLine(d, 1, "K1", "RE-DM2");
    EXPECT_EQ(d.cellText(kListenGrid, 1, z::tDlgOpRestBetrag), "1000,00") << "the item's own amount";
    EXPECT_EQ(d.cellText(kListenGrid, 1, z::tDlgZahlBetrag), "501,07");
    EXPECT_EQ(d.cellText(kListenGrid, 1, z::tDlgWaehrungNr), euro);
    EXPECT_EQ(TheWorkspace().total(0, false).ToStr(2, 1), "0,00");
    EXPECT_EQ(TheWorkspace().total(1, false).ToStr(2, 1), "1.007,25");
}

// Moving up from a line begun but not finished gives it up; the line that
// ends an account's group is drawn with a dark line below.
TEST_F(WorkspaceLines, AnUnfinishedLastLineGoesWhenTheUserMovesUp)
{
    tagKDATE today{};
    GetCurDate(&today);
    ledger::test::StoreItem(window(), ledger::test::ItemRow{"K000002", "RE-3", today, today, "30,00", "30,00"});
    qvx::DlgDriver d = open();
    typeLine(d, 0, "K1", "RE-1", "10");
    ASSERT_TRUE(d.newRow(kListenGrid)) << d.error();
    typeLine(d, 1, "K1", "RE-2", "20");
    ASSERT_TRUE(d.newRow(kListenGrid)) << d.error();
    typeLine(d, 2, "K2", "RE-3");
    ASSERT_TRUE(d.newRow(kListenGrid)) << d.error();
    ASSERT_EQ(d.rows(kListenGrid), 4);
    ASSERT_TRUE(d.enterCell(kListenGrid, 3, z::tDlgKonto, "K2")) << d.error();
    ASSERT_TRUE(d.selectRow(kListenGrid, 1)) << d.error();
    EXPECT_EQ(d.rows(kListenGrid), 3) << "the unfinished line is given up";
    ASSERT_TRUE(d.selectRow(kListenGrid, 0)) << d.error();
    EXPECT_EQ(d.rows(kListenGrid), 3) << "complete lines stay";
    // The commands follow the current line: "Offener Posten..." for a line
    // with an open item only.
    EXPECT_FALSE(enabled(c::cmdQVX_ShowOpHist));
    ASSERT_TRUE(d.selectRow(kListenGrid, 2)) << d.error();
    EXPECT_TRUE(enabled(c::cmdQVX_ShowOpHist));

    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_ZListSort), 1);
    qvx::TableGrid* grid = qvx::TableFromWindow(DlgGetItem(TheWorkspace().GetSafeHwnd(), kListenGrid));
    ASSERT_NE(grid, nullptr);
    std::string ends;
    for (int row = 0; row < d.rows(kListenGrid); ++row) ends += (grid->rowStyle(row) & qvx::TRS_GROUPEND) ? '1' : '0';
    EXPECT_EQ(ends, "010") << "K000001 ends with its second line";
}

}  // namespace
}  // namespace zvkdlg::lines_test

namespace zvkdlg::lines_test {
namespace {

// "Lieferant..." (F5) opens the line's supplier on the bank page of the
// person dialog: two connections entered there, the second made the active
// one by a double click. The preview shows that one with its bank, and it
// is the one the run pays to.
TEST_F(WorkspaceLines, ThePreviewShowsTheConnectionChosenInThePersonDialog)
{
    namespace k = ids::KtrWin;
    namespace m = ids::KtMain2;
    qvx::DlgDriver d = open();
    typeLine(d, 0, "K1", "RE-1", "980");
    const auto bankDialog = [](const char* code, const char* iban, const char* name) {
        qvx::ScriptDialog("BankVB", [=](qvx::DlgDriver& b) {
            EXPECT_TRUE(b.enter(k::BVBLZ, code)) << b.error();
            EXPECT_TRUE(b.enter(k::BVBankKonto, iban)) << b.error();
            EXPECT_TRUE(b.enter(k::BVBankName, name)) << b.error();
            EXPECT_TRUE(b.ok()) << b.error();
        });
    };
    bankDialog("37040044", "DE89 3704 0044 0532 0130 00", "Commerzbank Köln");
    bankDialog("10010010", "DE02 1001 0010 0006 8201 01", "Postbank Berlin");
    qvx::ScriptDialog("Lieferant K000001", [](qvx::DlgDriver& p) {
        EXPECT_EQ(p.page(), 2);
        EXPECT_TRUE(p.click(m::itPersKtoBankNeu)) << p.error();
        EXPECT_TRUE(p.click(m::itPersKtoBankNeu)) << p.error();
        EXPECT_TRUE(p.dblClick(m::itPersKtoBankListe, 1)) << p.error();
        EXPECT_TRUE(p.ok()) << p.error();
    });
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_EditKonto), 1);

    qvx::ScriptDialog("ShowZahlung", [](qvx::DlgDriver& p) {
        EXPECT_EQ(p.text(ids::ZahlungDialog::itVsBlz), "10010010");
        EXPECT_EQ(p.text(ids::ZahlungDialog::itVsKonto), "DE02100100100006820101");
        EXPECT_EQ(p.text(ids::ZahlungDialog::itVsBank), "Postbank Berlin");
        EXPECT_TRUE(p.cancel());
    });
    EXPECT_EQ(ZVKToolbar(window(), c::cmdQVX_ShowZahlung), 1);
    qvx::RecordPtr person(dbCreateOpenRecord(window(), nullptr, "*sPersKto", ktutils::kOpenRead));
    SetFieldValue(person.get(), k::PersKtoNummer, "K000001");
    ASSERT_TRUE(dbFind(person.get(), k::PersKtoNummer));
    ktmain2::BankDetails paid;
    ASSERT_EQ(ktmain2::PaymentBankConnection(window(), "K000001", qvx::LongField(person.get(), k::PersKtoBankVerbindung),
                                             &paid),
              ktmain2::PaymentConnection::Found);
    EXPECT_EQ(paid.name, "Postbank Berlin");
}

}  // namespace
}  // namespace zvkdlg::lines_test
