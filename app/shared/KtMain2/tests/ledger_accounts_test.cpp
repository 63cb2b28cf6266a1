// General-ledger accounts on the fixture company: the filters of the
// account lists, an account created, changed and deleted through its edit
// pages, the deletion checks (balances, system accounts), the collective
// accounts of the customer groups and the account list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/balances.h"
#include "KtMain2/fields.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_account_lookup.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/tests/accounts_support.h"
#include "KtMain2/tests/evaluation_fixture.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "db/export_file.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "host/host_dialogs.h"
#include "host/module_exports.h"
#include "host/print_selection.h"
#include "host/startup.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "qtui/browse_view.h"
#include "testing/qt_app.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using namespace ktmain2;
using Texts = std::vector<std::string>;

using Account = AccountRow;

// Runs the account lists and edit pages without a user: a test registers a script for a window by
// its title, then makes the call that opens that window, and the script drives it from there.
// Scripts nest, so a list script registers the script of an edit page before the list command that
// opens the page. The helpers write accounts and balances straight into the company's tables and
// read them back past the pages, which shows what was really stored. Messages() gathers the texts
// over the whole test, so an expectation on it covers the earlier steps as well.
class LedgerAccounts : public MasterDataTest {
protected:
    void add(const Account& a) { StoreAccount(window(), a); }
    // Five accounts with ascending numbers, on which the row counts and row orders below rest.
    // S001400 is the locked one, S001600 its unlocked counterpart of the same kind 'B', and
    // S004400 and S004900 carry the tax kinds 'U' and 'V'. Another account here changes the
    // expectations of many tests.
    void addChart()
    {
        for (const Account& a :
             {Account{"S001000", "Kasse", 'F'}, Account{"S001400", "Forderungen", 'B', true},
              Account{"S001600", "Verbindlichkeiten", 'B'}, Account{"S004400", "Erlöse 19 %", 'E', false, 'U'},
              Account{"S004900", "Wareneingang", 'A', false, 'V'}})
            add(a);
    }
    // The stored account, null when there is none.
    qvx::RecordPtr account(const std::string& number)
    {
        // The caller receives the open record positioned on the account and owns it, so the fields
        // can be read until the pointer goes out of scope. When the search fails, the record is
        // released here and the null pointer makes the result usable in EXPECT_FALSE.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSachKto", 3));
        return FindSachKto(r.get(), number.c_str()) ? std::move(r) : nullptr;
    }
    std::string text(const qvx::RecordPtr& r, WORD id)
    {
        // The field is copied without a size being passed, so this suits text fields of up to 63
        // characters. The buffer starts empty, which gives "" if nothing is written. One-character
        // kinds and numbers are read into variables of their own type instead.
        char buffer[64] = "";
        GetFieldValue(r.get(), id, buffer);
        return buffer;
    }
    // Stores one balance row for an account and year. The amount goes into element 12 of the
    // balance vector; the other elements are not set.
    void addBalance(const std::string& number, LONG year, std::int64_t saldo, bool posted)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bSalden", 1));
        SetFieldValue(r.get(), k::SaldenKonto, number.c_str());
        SetFieldValue(r.get(), k::SaldenJahr, &year);
        // A currency value counts ten-thousandths: a saldo of -12345 is -1.2345, not -123.45.
        const tagCY value{saldo};
        SetVectorFieldValue(r.get(), k::SaldenSaldo, 12, &value);
        // The field functions take an untyped address, so the bool is widened to the LONG they
        // read; the address of the bool itself would offer too few bytes.
        const LONG flag = posted;
        SetFieldValue(r.get(), k::SaldenHasBuchung, &flag);
        // A failed ASSERT in a helper ends the helper and not the test, which goes on without the
        // balance row.
        ASSERT_TRUE(dbStore(r.get(), k::SaldenMainIndex));
    }
    // The account numbers the list shows for the browse call.
    template <typename Browse>
    Texts shown(Browse browse)
    {
        // The script fills this vector by reference while browse() runs, so the script has to be
        // registered first. If the list never opens, the vector stays empty and the comparison in
        // the test fails.
        Texts numbers;
        qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& list) {
            for (long row = 0; row < list.rowCount(); ++row) numbers.push_back(list.cell(row, k::SachKtoNummer));
            EXPECT_TRUE(list.close());
        });
        browse();
        return numbers;
    }
};

// Checks the filter rule by itself, without a company or a list, so that a wrong row in one of the
// list tests can be traced to either the rule or the caller.
TEST(AccountFilters, KindsTaxKindsAndLocks)
{
    struct Case {
        AccountFlags account;
        AccountFilter filter;
        bool shown;
    };
    // The values are in order: locked, account kind, tax kind, tax key. Each constant differs in
    // the one property that its cases are about.
    const AccountFlags lockedB{true, 'B', '-', 0};
    const AccountFlags outputTax{false, 'E', 'U', 0};
    const AccountFlags inputTax{false, 'A', 'V', 0};
    const AccountFlags either{false, 'A', 'B', 0};
    const AccountFlags withKey{false, 'A', '-', 3};
    // The locked account shows how the kinds and the lock interact: no kinds or "*" lets it
    // through, "B" hides it although the kind fits, and "B" with the fourth filter value set shows
    // it again. In mode 1 the third value matters too: the account with tax kind 'V' is hidden for
    // 'U' with 'V' but shown for 'U' with 'X'.
    for (const Case& c : {
             Case{lockedB, {nullptr}, true},                                          // no kinds: every account
             Case{lockedB, {"*"}, true}, Case{lockedB, {"B"}, false},                 // locked
             Case{lockedB, {"B", '*', 0, true}, true},                                // collective accounts
             Case{outputTax, {"B"}, false},                                           // other kind
             Case{outputTax, {"EA", 'U'}, true}, Case{inputTax, {"EA", 'U'}, false},  // tax kind V hidden for U
             Case{either, {"EA", 'U'}, true}, Case{withKey, {"EA", 'V'}, true}, Case{inputTax, {"EA", 'X'}, true},
             Case{withKey, {"A", '-', 0, false, 1}, false},  // mode 1: a tax key is hidden
             Case{either, {"A", '-', 'B', false, 1}, true}, Case{inputTax, {"A", '-', 'V', false, 1}, false},
             Case{inputTax, {"A", 'U', 'V', false, 1}, false}, Case{outputTax, {"E", 'U', 'V', false, 1}, true},
             Case{inputTax, {"A", 'U', 'X', false, 1}, true},
             Case{lockedB, {"B", '*', 0, true, 1}, false},  // mode 1 never shows locked ones
         })
        EXPECT_EQ(AccountPasses(c.account, c.filter), c.shown)
            << (c.filter.kinds ? c.filter.kinds : "0") << " " << c.filter.taxKind << " mode " << c.filter.mode;
}

// One chart seen through four entry points. "B" alone drops the locked S001400, while the
// collective-account list keeps it. "EA" with 'U' leaves S004400, because S004900 has tax kind
// 'V'. In "FB" the letters are a set: the rows still come in the order of the numbers, not of the
// letters.
TEST_F(LedgerAccounts, TheListsShowTheAccountsTheirCallersAskFor)
{
    addChart();
    EXPECT_EQ(shown([&] { BrowseSachKto(window(), nullptr, nullptr, nullptr); }),
              (Texts{"S001000", "S001400", "S001600", "S004400", "S004900"}));
    EXPECT_EQ(shown([&] { BrowseSachKto(window(), nullptr, nullptr, "B"); }), (Texts{"S001600"}));
    EXPECT_EQ(shown([&] { BrowseSachKtoSammel(window(), nullptr, nullptr, "B"); }), (Texts{"S001400", "S001600"}));
    EXPECT_EQ(shown([&] { BrowseSachKtoEx(window(), nullptr, nullptr, "EA", 'U'); }), (Texts{"S004400"}));
    EXPECT_EQ(shown([&] { BrowseSachKtoReadOnly(window(), nullptr, nullptr, "FB", '*'); }),
              (Texts{"S001000", "S001600"}));
}

TEST_F(LedgerAccounts, TheListFindsAnAccountByTheChartsNumberAndByTheStoredOne)
{
    addChart();
    struct Case {
        const char* typed;
        const char* current;  // the row the search lands on
    };
    // A typed text may leave out the leading S or write it small. Without an exact start the
    // search moves forward: "0015" lies between S001400 and S001600 and lands on S001600.
    const Case cases[] = {
        {"0044", "S004400"}, {"S0044", "S004400"}, {"s004400", "S004400"},  // the chart's and the stored form
        {"0016", "S001600"}, {"0015", "S001600"},                          // the next account after a gap
        {"0", "S001000"},
    };
    for (const Case& c : cases) {
        // Declared outside the script because the comparison follows after the list has closed.
        std::string current;
        qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& list) {
            EXPECT_TRUE(list.search(c.typed)) << c.typed;
            current = list.cell(list.current(), k::SachKtoNummer);
            std::string why;
            // One picture of the search is enough, so the other cases skip it.
            if (std::string(c.typed) == "0044") {
                EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("sachkonten_suche.png"), &why)) << why;
            }
            EXPECT_TRUE(list.close());
        });
        BrowseSachKto(window(), nullptr, nullptr, nullptr);
        EXPECT_EQ(current, c.current) << c.typed;
    }
}

// Follows one account, S001200, through three runs of the list: created, changed, deleted. Each
// run builds on what the one before has stored, and the record is read from the table in between.
TEST_F(LedgerAccounts, AnAccountIsCreatedChangedAndDeletedThroughItsEditPages)
{
    addChart();
    qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& list) {
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("sachkonten.png"), &why)) << why;
        // Has to be registered before newRow() below, which opens the page and does not return
        // until the page has ended.
        qvx::ScriptDialog("SachKto1", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.pageCount(), 3);  // DATEV in a German company, no cash-basis statement
            EXPECT_EQ(d.entries(k::SachKtoKontenArt),
                      (Texts{"Aufwandskonto", "Bilanzkonto", "Ertragskonto", "Finanzkonto", "Vortragskonto",
                             "Bewegungskonto", "Bestandskonto"}));
            EXPECT_EQ(d.entries(k::SachKtoStArt),
                      (Texts{"Keine Steuerbuchung", "Umsatzsteuerbuchung", "Vorsteuerbuchung", "USt oder VSt"}));
            EXPECT_TRUE(d.enter(k::SachKtoNummer, "S001200"));
            // A refused OK leaves the page open with its entries, so the script can go on and
            // supply the name. The refusal is the one message expected after the list has closed.
            EXPECT_TRUE(d.ok());  // without a name
            EXPECT_FALSE(d.ended());
            // The blanks at both ends are cut as soon as the name is entered, before anything is
            // stored.
            EXPECT_TRUE(d.enter(k::SachKtoBezeichnung, "  Bank  "));
            EXPECT_EQ(d.text(k::SachKtoBezeichnung), "Bank");
            EXPECT_TRUE(d.selectText(k::SachKtoKontenArt, "Finanzkonto"));
            EXPECT_TRUE(d.selectText(k::SachKtoStArt, "USt oder VSt"));
            Picture(d.window(), "sachkto1.png");
            EXPECT_TRUE(d.selectPage(1));
            // Entered on the second page and confirmed from there: OK stores the fields of both
            // pages, as the checks on the stored record show.
            EXPECT_TRUE(d.enter(k::SachKtoSysAuswertKz1, "B100"));
            Picture(d.window(), "sachkto2.png");
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        // True because the page ended with OK. The five accounts of the chart and the new one make
        // six rows.
        EXPECT_TRUE(list.newRow());
        EXPECT_EQ(list.rowCount(), 6);
    });
    EXPECT_EQ(BrowseSachKto(window(), nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Messages(), (Texts{"Bitte geben Sie eine Bezeichnung ein!"}));
    {
        // The block ends the life of the record before the list is opened again for the change.
        qvx::RecordPtr bank = account("S001200");
        ASSERT_TRUE(bank);
        EXPECT_EQ(text(bank, k::SachKtoBezeichnung), "Bank");
        // Both fields hold one character, not a text. The entry "Finanzkonto" is stored as 'F' and
        // "USt oder VSt" as 'B'.
        char kind = 0, tax = 0;
        GetFieldValue(bank.get(), k::SachKtoKontenArt, &kind);
        GetFieldValue(bank.get(), k::SachKtoStArt, &tax);
        EXPECT_EQ(kind, 'F');
        EXPECT_EQ(tax, 'B');
        EXPECT_EQ(text(bank, k::SachKtoSysAuswertKz1), "B100");
    }

    qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& list) {
        // The first characters are enough: S001200 is the first number that starts with "S0012",
        // so it becomes the current row that editRow() opens.
        EXPECT_TRUE(list.search("S0012"));
        qvx::ScriptDialog("SachKto1", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(k::SachKtoBezeichnung), "Bank");
            EXPECT_TRUE(d.enter(k::SachKtoBezeichnung, "Bank Giro"));
            EXPECT_TRUE(d.setCheck(k::SachKtoBuchsperre, 1));
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    BrowseSachKto(window(), nullptr, nullptr, nullptr);
    {
        qvx::RecordPtr bank = account("S001200");
        ASSERT_TRUE(bank);
        EXPECT_EQ(text(bank, k::SachKtoBezeichnung), "Bank Giro");
        LONG locked = 0;
        GetFieldValue(bank.get(), k::SachKtoBuchsperre, &locked);
        EXPECT_EQ(locked, 1);
    }

    qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("S0012"));
        // The answer is queued first, since the question comes up inside deleteRow().
        qvx::BrowseDriver::answer(kYes);  // "wirklich löschen?"
        EXPECT_TRUE(list.deleteRow());
        EXPECT_EQ(list.rowCount(), 5);
        EXPECT_TRUE(list.close());
    });
    BrowseSachKto(window(), nullptr, nullptr, nullptr);
    // The row count shows what the list displays; this shows that the record has gone from the
    // table as well.
    EXPECT_FALSE(account("S001200"));
}

// The expected rule: the four digits after the S become the DATEV number if the last two digits
// are zeros. S845000 gives 8450, while S848110 ends in 10 and gives none.
TEST_F(LedgerAccounts, ANewAccountOfAGermanCompanyGetsItsDatevNumberUnlessTheUserTypesAnother)
{
    addChart();
    // Each new account: the numbers typed one after the other, the DATEV
    // number typed after them (empty: none), the DATEV number shown and stored.
    struct Case {
        Texts numbers;
        const char* typedDatev;
        const char* datev;
    };
    // The cases share one company, so each ends with a number of its own. S846000 is typed but
    // never stored, because S002700 replaces it before OK.
    const Case cases[] = {
        {{"S845000"}, "", "8450"},             // the chart's four digits
        {{"S846000", "S002700"}, "", "0027"},  // follows the number
        {{"S847000"}, "8999", "8999"},         // typed: stays when the number changes
        {{"S848100"}, "", "8481"},
        {{"S848110"}, "", ""},  // no four-digit chart number
    };
    for (const Case& c : cases) {
        qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& list) {
            qvx::ScriptDialog("SachKto1", [&](qvx::DlgDriver& d) {
                // Entering a second number has to replace the DATEV number derived from the first:
                // after S846000 and then S002700 the page shows 0027, not 8460.
                for (const std::string& number : c.numbers) EXPECT_TRUE(d.enter(k::SachKtoNummer, number));
                EXPECT_TRUE(d.enter(k::SachKtoBezeichnung, "Neu"));
                EXPECT_TRUE(d.selectPage(2));
                // The account number is changed after the DATEV number was typed. Derived again,
                // S849000 would give 8490; the expected 8999 proves that the user's entry wins.
                if (*c.typedDatev) {
                    EXPECT_TRUE(d.enter(k::SachKtoDATEVNr, c.typedDatev));
                    EXPECT_TRUE(d.selectPage(0));
                    EXPECT_TRUE(d.enter(k::SachKtoNummer, "S849000"));  // a typed number stays
                    EXPECT_TRUE(d.selectPage(2));
                }
                EXPECT_EQ(d.text(k::SachKtoDATEVNr), c.datev);
                EXPECT_TRUE(d.ok());
                EXPECT_TRUE(d.ended());
            });
            EXPECT_TRUE(list.newRow());
            EXPECT_TRUE(list.close());
        });
        BrowseSachKto(window(), nullptr, nullptr, nullptr);
        // The account is stored under the number entered last, which in the typed case is S849000
        // and not one from the table.
        const std::string number = *c.typedDatev ? "S849000" : c.numbers.back();
        qvx::RecordPtr stored = account(number);
        ASSERT_TRUE(stored) << number;
        EXPECT_EQ(text(stored, k::SachKtoDATEVNr), c.datev) << number;
    }
    // An account without a DATEV number is accepted silently; S848110 must not cause a message
    // either.
    EXPECT_TRUE(Messages().empty());
}

// Deleting passes up to three stages: the general question, the refusal for an account with
// balances, and a second question for a system account. The accounts are chosen so that each stage
// is reached.
TEST_F(LedgerAccounts, AccountsWithBalancesStayAndSystemAccountsAsk)
{
    addChart();
    // The last value marks it as a system account. It has no balance row, so the second question
    // alone can stop its deletion.
    add({"S009000", "Saldenvorträge", 'V', false, '-', true});
    addBalance("S001000", 2025, 0, false);  // an empty row does not count
    addBalance("S001600", 2025, 0, true);
    addBalance("S004400", 2026, -12345, false);
    // A balance row counts if it has been posted to or if its amount is not zero: S001600 has the
    // posting with an amount of 0, S004400 has -1.2345 without a posting, and S001000 has neither.
    // The number must match in full, so "S0044" does not find the row of S004400.
    EXPECT_EQ(::KontoHatUmsaetze(window(), "S001000"), 0);
    EXPECT_EQ(::KontoHatUmsaetze(window(), "S001600"), 1);
    EXPECT_EQ(::KontoHatUmsaetze(window(), "S004400"), 1);
    EXPECT_EQ(::KontoHatUmsaetze(window(), "S0044"), 0);

    qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("S004400"));
        // The general question is answered with yes, and the refusal follows after it. The return
        // value is false although the user agreed.
        qvx::BrowseDriver::answer(kYes);
        EXPECT_FALSE(list.deleteRow());
        EXPECT_TRUE(list.search("S009000"));
        // Answers are used up in the order they are queued, one for each question. The first
        // attempt gets yes and no and keeps the account; the second gets yes twice and deletes it.
        // A surplus answer would be taken by the next question and shift all that follow.
        qvx::BrowseDriver::answer(kYes);
        qvx::BrowseDriver::answer(kNo);  // the system account stays
        EXPECT_FALSE(list.deleteRow());
        qvx::BrowseDriver::answer(kYes);
        qvx::BrowseDriver::answer(kYes);
        EXPECT_TRUE(list.deleteRow());
        EXPECT_TRUE(list.search("S001000"));
        // A single answer is enough here: S001000 has a balance row, but an empty one, and is not
        // a system account.
        qvx::BrowseDriver::answer(kYes);
        EXPECT_TRUE(list.deleteRow());  // no balances, no question
        EXPECT_TRUE(list.close());
    });
    BrowseSachKto(window(), nullptr, nullptr, nullptr);
    const Texts shownTexts = Messages();
    const Texts expected{"Wollen Sie das Sachkonto wirklich löschen?",
                         "Das Sachkonto S004400 kann nicht gelöscht werden,\nda für das Konto Umsätze vorhanden sind."};
    // Stops the test before the index below could reach past the end. The refusal stands second,
    // after the question for S004400.
    ASSERT_GE(shownTexts.size(), 2u);
    EXPECT_EQ(shownTexts[1], expected[1]);
    EXPECT_NE(std::find(shownTexts.begin(), shownTexts.end(),
                        "Achtung! Sie beabsichtigen, ein Systemkonto zu löschen.\nSind Sie sicher ?"),
              shownTexts.end());
    EXPECT_TRUE(account("S004400"));
    EXPECT_FALSE(account("S009000"));
    EXPECT_FALSE(account("S001000"));
}

// The ledger's data check, which stands above the master data, as far as
// the group lists need it: the first group finding is shown.
LONG GroupCheck(HWND mainWindow, DWORD mask)
{
    // The mask selects the groups to check: 8 for suppliers, 16 for customers, 24 for both with
    // the suppliers first. A finding among the suppliers returns 0 at once, so the customer groups
    // are not looked at. A mask with neither bit returns 1.
    for (const auto& [bit, kind] : {std::pair{DWORD(8), kLieferantenGruppen}, std::pair{DWORD(16), kKundenGruppen}})
        if ((mask & bit) && !CheckGroupCollectiveAccounts(mainWindow, kind, [mainWindow](const std::string& text) {
                // The finding is passed as an argument and not as the format, so a percent sign in
                // it is shown as it is.
                DLLMsgBox(ktmain2::Instance(), MB_OK, mainWindow, "%s", text.c_str());
                return false;
            }))
            return 0;
    return 1;
}

// The group lists with the ledger's check in place.
class GroupLists : public LedgerAccounts {
protected:
    // The check is registered under the name by which LedgerCheck() looks it up, which puts
    // GroupCheck behind the call the lists make on closing.
    void SetUp() override
    {
        LedgerAccounts::SetUp();
        qvx::RegisterModule(qvx::ModuleExports(kLedgerCheckLibrary).add(kLedgerCheckExport, &GroupCheck));
    }
    // The registration does not belong to the fixture object and would stay for the tests that
    // follow, so it is taken back here, in the reverse order of SetUp().
    void TearDown() override
    {
        qvx::UnregisterModule(kLedgerCheckLibrary);
        LedgerAccounts::TearDown();
    }
};

// The question after a failed check of the groups' collective accounts.
constexpr char kCorrect[] =
    "Möchten Sie die Sammelkonten der Gruppen jetzt korrigieren?\n\nMit \"Nein\" wird die Liste trotzdem geschlossen.";

// Calls the check directly first and then through the list, where a finding leads to the question
// whether to correct the group.
TEST_F(GroupLists, CustomerGroupsNeedALockedCollectiveAccount)
{
    addChart();
    const auto group = [&](LONG number, const char* collective) {
        StoreKey(window(), {kKundenGruppen, number, "Inland", 0, false, collective});
    };
    // S001400 is locked, so this group passes. Group 2 below gets the unlocked S001600 and fails
    // the same mask, while mask 8 still passes because no supplier group is stored.
    group(1, "S001400");
    EXPECT_EQ(LedgerCheck(window(), 16), 1);
    group(2, "S001600");
    EXPECT_EQ(LedgerCheck(window(), 16), 0);
    EXPECT_EQ(LedgerCheck(window(), 8), 1);
    EXPECT_EQ(Messages(), (Texts{"Das Sammelkonto S001600 der Kundengruppe 2 ist nicht für Buchungen gesperrt!"}));

    // The list is run again until the group's account is a locked one.
    qvx::ScriptBrowser("KundenGr", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 2);
        EXPECT_TRUE(list.close());
    });
    // A second script for the same title: the first serves the first opening, this one the opening
    // after the user has agreed to correct. Both are registered before the single call below,
    // since the list reopens within it.
    qvx::ScriptBrowser("KundenGr", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("SchlbezSammel", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(m::itSchlbezKontoName), "Verbindlichkeiten");
            Picture(d.window(), "schlbezsammel.png");
            // An empty collective account is refused on OK and the page stays open, which adds the
            // last message of the test.
            EXPECT_TRUE(d.enter(k::SchlbezSammelKonto, ""));
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(k::SchlbezSammelKonto, "S001400"));
            EXPECT_EQ(d.text(m::itSchlbezKontoName), "Forderungen");
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        // Rows count from 0, so this is group 2, the one with the unlocked account.
        EXPECT_TRUE(list.select(1));
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    // One answer for the finding and one for the question, both raised when the first list closes.
    // The second closing finds group 2 on S001400 and asks nothing more.
    qvx::HeadlessMessages().answer(IDOK);
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(BrowseSchlBez(window(), nullptr, kKundenGruppen), 0);
    const std::string open = "Das Sammelkonto S001600 der Kundengruppe 2 ist nicht für Buchungen gesperrt!";
    // The finding appears twice: once from the direct LedgerCheck() above, whose message is still
    // in the collection, and once from closing the first list.
    EXPECT_EQ(Messages(), (Texts{open, open, kCorrect, "Das Feld Sammelkonto darf nicht leer sein!"}));
}

// The check never keeps the user in the list: "Nein", also the default
// button, leaves it as it is.
TEST_F(GroupLists, TheGroupListCanBeLeftWithAnOpenCollectiveAccount)
{
    addChart();
    StoreKey(window(), {kLieferantenGruppen, 1, "Inland", 0, false, "S001600"});
    // One script is enough, because after "Nein" the list does not open again.
    qvx::ScriptBrowser("LieferantenGr", [&](qvx::BrowseDriver& list) { EXPECT_TRUE(list.close()); });
    qvx::HeadlessMessages().answer(IDOK);
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(BrowseSchlBez(window(), nullptr, kLieferantenGruppen), 0);
    EXPECT_EQ(Messages(),
              (Texts{"Das Sammelkonto S001600 der Lieferantengruppe 1 ist nicht für Buchungen gesperrt!", kCorrect}));
}

TEST_F(LedgerAccounts, TheAccountListPrintsTheSelectedAccounts)
{
    addChart();
    // Has to exist before the list is printed, as it records the jobs and pages that are checked
    // afterwards.
    RecordedListPrint print(company());
    qvx::ScriptDialog("SachKtoAus", [&](qvx::DlgDriver& d) {
        // The choice about locked accounts can be used once the box above it has been cleared. It
        // is left as it stands here, and in that state the locked S001400 is not printed.
        EXPECT_FALSE(d.enabled(m::itSachKtoAusSperre));
        EXPECT_TRUE(d.setCheck(m::itSachKtoAusOhneSperre, 0));
        EXPECT_TRUE(d.enabled(m::itSachKtoAusSperre));
        EXPECT_TRUE(d.selectText(m::itSachKtoAusArt, "Bilanzkonto"));
        Picture(d.window(), "sachktoaus.png");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(SachKtoList(window(), nullptr), 1);
    ASSERT_EQ(print.jobs(), 1);
    const std::string text = print.pages().at(0).allText();
    // Of the two balance-sheet accounts the unlocked one is printed. Looking for its name first
    // matters: on an empty page the two checks for missing names would pass by themselves.
    EXPECT_NE(text.find("Sachkontenliste"), std::string::npos) << text;
    EXPECT_NE(text.find("Verbindlichkeiten"), std::string::npos) << text;
    EXPECT_EQ(text.find("Forderungen"), std::string::npos) << text;  // locked
    EXPECT_EQ(text.find("Kasse"), std::string::npos) << text;        // another kind
}

TEST_F(LedgerAccounts, TheAccountListGoesToTheClipboardWithTheSameSelection)
{
    addChart();
    qvx::ScriptDialog("SachKtoAus", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.setCheck(m::itSachKtoAusOhneSperre, 0));
        EXPECT_TRUE(d.selectText(m::itSachKtoAusArt, "Bilanzkonto"));
        // The clipboard button takes the place of OK: it ends the page too, and the call below
        // returns 1 just as for a print.
        EXPECT_TRUE(d.click(m::itSachKtoAusClipboard));
    });
    EXPECT_EQ(SachKtoList(window(), nullptr), 1);
    // A clipboard without text becomes an empty string, which the first check then reports.
    const std::string text = qvx::CurrentExportClipboard().text().value_or("");
    EXPECT_NE(text.find("Verbindlichkeiten"), std::string::npos) << text;
    EXPECT_EQ(text.find("Forderungen"), std::string::npos) << text;  // locked
    EXPECT_EQ(text.find("Kasse"), std::string::npos) << text;        // another kind
}

TEST_F(LedgerAccounts, EvaluationCodesAreLookedUpInTheEvaluationTexts)
{
    addChart();
    StoreEvaluationText(window(), {"B100", 0, "Anlagevermögen", ""});
    qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& list) {
        // No account starts with "S0012", so the search stops at the next one, S001400. Which
        // account is edited does not matter, since the page is cancelled.
        EXPECT_TRUE(list.search("S0012"));
        qvx::ScriptDialog("SachKto1", [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.selectPage(1));
            // Emptied first, so that the B100 seen afterwards can come from the lookup alone.
            EXPECT_TRUE(d.enter(k::SachKtoSysAuswertKz1, ""));
            // The third script in the nest, registered inside the page script just before lookup()
            // opens the list of evaluation texts.
            qvx::ScriptBrowser("BrBilzNormal", [](qvx::BrowseDriver& texts) {
                EXPECT_TRUE(texts.search("B100"));
                EXPECT_TRUE(texts.choose());
            });
            EXPECT_TRUE(d.lookup(k::SachKtoSysAuswertKz1));
            EXPECT_EQ(d.text(k::SachKtoSysAuswertKz1), "B100");
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_FALSE(list.editRow());  // cancelled
        EXPECT_TRUE(list.close());
    });
    BrowseSachKto(window(), nullptr, nullptr, nullptr);
}

TEST_F(LedgerAccounts, TheBalancesButtonShowsTheBalancesOfTheCurrentAccount)
{
    addChart();
    qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("S0016"));
        // The title carries number and name of the account, so the script also proves that the
        // button took the current row. The 13 period rows are there although no balance has been
        // stored.
        qvx::ScriptDialog("Salden Konto S001600 Verbindlichkeiten", [](qvx::DlgDriver& d) {
            EXPECT_EQ(d.rows(m::itSaldenPerioden), 13);
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_TRUE(list.command(m::cmdSachKtoSalden));
        EXPECT_TRUE(list.close());
    });
    BrowseSachKto(window(), nullptr, nullptr, nullptr);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LedgerAccounts, WithDatevTheDatevPageIsThereAndWithoutTheRightTheListOnlyShows)
{
    addChart();
    // QVT_LONG goes with a 32-bit value here; the value is passed by address, so the type of the
    // variable has to match.
    const std::int32_t on = 1;
    ASSERT_TRUE(RegistrySetValue(window(), "Profile", "DATEV", &on, QVT_LONG, 0));
    qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("S0016"));  // the list starts at the typed number
        EXPECT_EQ(list.cell(list.current(), k::SachKtoNummer), "S001600");
        qvx::ScriptDialog("SachKto1", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.pageCount(), 3);
            // Setting the lock is silent and clearing it warns, hence exactly one message,
            // although the page is cancelled afterwards.
            EXPECT_TRUE(d.setCheck(k::SachKtoBuchsperre, 1));
            EXPECT_TRUE(d.setCheck(k::SachKtoBuchsperre, 0));  // warns
            EXPECT_TRUE(d.selectPage(2));
            EXPECT_TRUE(d.enabled(k::SachKtoDATEVNr));
            EXPECT_FALSE(d.enabled(k::SachKtoDATEVDatum));
            Picture(d.window(), "sachkto3.png");
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_FALSE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    BrowseSachKto(window(), nullptr, "S0016", nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    // A search backwards from position 0 can match at the start alone, so this compares the
    // beginning of the message and leaves the rest of its wording free.
    EXPECT_EQ(Messages().at(0).rfind("Das Deaktivieren der Buchungssperre", 0), 0u);

    const DWORD viewer = 0x4000;  // access without the right to edit master data
    ASSERT_TRUE(SetModuleRights(window(), 0, &viewer));
    qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& list) {
        // The casts give the four commands one type, which the braced list needs. Each must be
        // missing from the commands of the list, the balances button included.
        for (WORD command : {WORD(BRCMD_NEW), WORD(BRCMD_EDIT), WORD(BRCMD_DELETE), WORD(m::cmdSachKtoSalden)}) {
            const auto shown = list.commands();
            EXPECT_EQ(std::find(shown.begin(), shown.end(), command), shown.end()) << command;
        }
        EXPECT_TRUE(list.close());
    });
    BrowseSachKto(window(), nullptr, nullptr, nullptr);
}

// Covers the account checks of an asset group at two moments: when a field is entered and again on
// OK. Entering a wrong account still succeeds for the driver; the refusal shows in the messages.
TEST_F(LedgerAccounts, AssetGroupsCheckTheKindsOfTheirAccounts)
{
    addChart();
    qvx::ScriptBrowser("AnlGruppe", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("SchlbezAnlage", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(k::SchlbezNr), "0");
            EXPECT_TRUE(d.enter(k::SchlbezBez, "Fahrzeuge"));
            EXPECT_TRUE(d.ok());  // no depreciation account
            EXPECT_FALSE(d.ended());
            // S001600 is of kind 'B' and brings the message about the wrong kind. S004900, an
            // expense account of kind 'A', is accepted and its name appears beside the field.
            EXPECT_TRUE(d.enter(k::SchlbezSammelKonto2, "S001600"));  // a balance-sheet account
            EXPECT_TRUE(d.enter(k::SchlbezSammelKonto2, "S004900"));
            EXPECT_EQ(d.text(m::itSchlbezAfaName), "Wareneingang");
            // S001700 is not in the chart. It accounts for the last two messages: one for entering
            // it and one for the attempt to store it.
            EXPECT_TRUE(d.enter(k::SchlbezSammelKonto, "S001700"));  // missing
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(k::SchlbezSammelKonto, "S001000"));
            EXPECT_EQ(d.text(m::itSchlbezAnlageName), "Kasse");
            Picture(d.window(), "schlbezanlage.png");
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.newRow());
        EXPECT_EQ(list.rowCount(), 1);
        EXPECT_TRUE(list.close());
    });
    BrowseSchlBez(window(), nullptr, kAnlagenGruppen);
    EXPECT_EQ(Messages(),
              (Texts{"Das Feld AfA-Konto darf nicht leer sein!", "Das Konto hat eine falsche Kontenart.",
                     "Das Konto ist nicht vorhanden", "Das Konto wurde nicht im Sachkontenstamm gefunden!"}));
}

TEST_F(LedgerAccounts, EveryKindOpensItsOwnEditPage)
{
    addChart();
    struct Case {
        LONG kind;
        const char* list;
        const char* page;
        std::string picture;
    };
    // Pairs each kind with the title of its list and of its edit page. A wrong title would leave
    // the script unused. The fourth kind shares the page "SchlbezSammel" with the customer and
    // supplier groups, so its column titles are checked in addition.
    for (const Case& c : {Case{kMitarbeiterGruppen, "MitarbeiterGr", "Schlbez", "schlbez.png"},
                          Case{kProvArtikel, "ProvArtikel", "SchlbezProvisionArt", "schlbezprovisionart.png"},
                          Case{kProvVertreter, "ProvVertreter", "SchlbezProvision", "schlbezprovision.png"},
                          Case{kEurHauptkonten, "EURMaske", "SchlbezSammel", "eurmaske.png"}}) {
        qvx::ScriptBrowser(c.list, [&](qvx::BrowseDriver& list) {
            if (c.kind == kEurHauptkonten) {
                EXPECT_EQ(list.columnTitles(), (Texts{"Nummer", "Umsatzkonto", "Sachkonto"}));
            }
            qvx::ScriptDialog(c.page, [&](qvx::DlgDriver& d) {
                Picture(d.window(), c.picture);
                EXPECT_TRUE(d.cancel());
            });
            // False because the page was cancelled, so no key is stored and the lists stay empty.
            EXPECT_FALSE(list.newRow());
            EXPECT_TRUE(list.close());
        });
        EXPECT_EQ(BrowseSchlBez(window(), nullptr, c.kind), 0) << c.list;
    }
    std::string why;
    qvx::ScriptBrowser("MitarbeiterGr", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("mitarbeitergruppen.png"), &why)) << why;
        EXPECT_TRUE(list.close());
    });
    BrowseSchlBez(window(), nullptr, kMitarbeiterGruppen);
}

TEST_F(LedgerAccounts, OnlyExpenseAccountsOfACashBasisYearHaveAPrivateShare)
{
    addChart();
    {
        // The last booking year is loaded before the change, because dbUpdate() writes back the
        // record that is current. The block releases the record before the account list is opened.
        qvx::RecordPtr year(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
        ASSERT_TRUE(year && dbGetLast(year.get(), k::FKopfBuchJahr));
        const LONG cashBasis = 1;
        SetFieldValue(year.get(), k::FKopfEUR, &cashBasis);
        ASSERT_TRUE(dbUpdate(year.get(), k::FKopfBuchJahr));
    }
    qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search("S004900"));
        qvx::ScriptDialog("SachKto1", [&](qvx::DlgDriver& d) {
            // The cash-basis year adds one page to the three seen in the other tests, and it comes
            // last, at index 3.
            EXPECT_EQ(d.pageCount(), 4);  // with the DATEV page of a German company
            EXPECT_TRUE(d.selectPage(3));
            EXPECT_TRUE(d.enabled(k::SachKtoSelbstbehalt));
            EXPECT_FALSE(d.enabled(k::SachKtoPrivatAnteil));
            EXPECT_EQ(d.entries(k::SachKtoSelbstbehalt), (Texts{"kein", "Privatanteil"}));
            EXPECT_TRUE(d.selectText(k::SachKtoSelbstbehalt, "Privatanteil"));
            // The choice takes effect when the field is left; without this step the share would
            // still be disabled.
            EXPECT_TRUE(d.leave());
            EXPECT_TRUE(d.enabled(k::SachKtoPrivatAnteil));
            EXPECT_TRUE(d.enter(k::SachKtoPrivatAnteil, "30"));
            Picture(d.window(), "sachkto4.png");
            EXPECT_TRUE(d.selectPage(0));
            // The kind is changed on the first page and must disable the field on the fourth.
            // Going back to "Aufwandskonto" before OK keeps the share: the 30 entered earlier is
            // still stored.
            EXPECT_TRUE(d.selectText(k::SachKtoKontenArt, "Bilanzkonto"));
            EXPECT_TRUE(d.selectPage(3));
            EXPECT_FALSE(d.enabled(k::SachKtoSelbstbehalt));
            EXPECT_TRUE(d.selectPage(0));
            EXPECT_TRUE(d.selectText(k::SachKtoKontenArt, "Aufwandskonto"));
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    BrowseSachKto(window(), nullptr, nullptr, nullptr);
    qvx::RecordPtr expense = account("S004900");
    ASSERT_TRUE(expense);
    tagCY share{};
    GetFieldValue(expense.get(), k::SachKtoPrivatAnteil, &share);
    // The currency value counts ten-thousandths, so 30 is stored as 30 * 10000 = 300000.
    EXPECT_EQ(share.int64, 300000);
}

TEST_F(LedgerAccounts, TheCollectiveAccountIsChosenFromTheLockedBalanceSheetAccounts)
{
    addChart();
    qvx::ScriptBrowser("LieferantenGr", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("SchlbezSammel", [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(k::SchlbezBez, "Inland"));
            qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& accounts) {
                Texts numbers;
                for (long row = 0; row < accounts.rowCount(); ++row)
                    numbers.push_back(accounts.cell(row, k::SachKtoNummer));
                // The lookup offers balance-sheet accounts with the locked ones included: S001400
                // is locked, S001600 is not. Row 0 is therefore S001400.
                EXPECT_EQ(numbers, (Texts{"S001400", "S001600"}));
                EXPECT_TRUE(accounts.select(0));
                EXPECT_TRUE(accounts.choose());
            });
            EXPECT_TRUE(d.lookup(k::SchlbezSammelKonto));
            EXPECT_EQ(d.text(k::SchlbezSammelKonto), "S001400");
            EXPECT_EQ(d.text(m::itSchlbezKontoName), "Forderungen");
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.newRow());
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(BrowseSchlBez(window(), nullptr, kLieferantenGruppen), 0);
    EXPECT_EQ(Messages(), Texts{});
    char text[32] = "";
    // No number was typed on the page, so the group is stored under 0, the number a first group
    // starts with.
    EXPECT_EQ(GetSchlBez(window(), kLieferantenGruppen, 0, text), 1);
    EXPECT_STREQ(text, "Inland");
}

// Covers the three outcomes of a quick search: a single match taken without a list, a choice among
// several, and no match with the list closed.
TEST_F(LedgerAccounts, TheQuickLookUpCompletesTheTypedNumber)
{
    addChart();
    HWND edit = CreateWindowHandle(window());
    // Looks among the accounts of kind 'B' for all tax kinds and, through the last argument, among
    // the locked ones too. Without that, S001400 could not be found.
    CMiniBrowserSachKto balanceSheet(window(), "B", '*', true);
    // One account starts with the text: taken without a list.
    SetWindowText(edit, "s0014");
    EXPECT_EQ(balanceSheet.Search(edit), 1);
    EXPECT_EQ(GetWindowText(edit), "S001400");
    // The browser keeps the record of the account it found. The name is read from it below, so a
    // null record has to end the test here.
    ASSERT_TRUE(balanceSheet.account());
    EXPECT_EQ(TextField(balanceSheet.account(), k::SachKtoBezeichnung), "Forderungen");
    // Several fit: the list shows the balance-sheet accounts only.
    SetWindowText(edit, "S00");
    qvx::ScriptBrowser("MiniBrowser", [](qvx::BrowseDriver& d) {
        EXPECT_EQ(d.rowCount(), 2);
        EXPECT_EQ(d.rowTexts(1), (Texts{"S001600", "Verbindlichkeiten"}));
        // The list starts on its first row, S001400; one line down is S001600, which choose()
        // writes into the edit field.
        EXPECT_TRUE(d.lineDown());
        EXPECT_TRUE(d.choose());
    });
    EXPECT_EQ(balanceSheet.Search(edit), 1);
    EXPECT_EQ(GetWindowText(edit), "S001600");
    // Without locked accounts nothing fits "S0014"; the list is closed.
    CMiniBrowserSachKto open(window(), "B");
    SetWindowText(edit, "S0014");
    qvx::ScriptBrowser("MiniBrowser", [](qvx::BrowseDriver& d) { EXPECT_TRUE(d.close()); });
    // A closed list returns 0, leaves the typed text unchanged and keeps no account.
    EXPECT_EQ(open.Search(edit), 0);
    EXPECT_EQ(GetWindowText(edit), "S0014");
    EXPECT_FALSE(open.account());
    DestroyWindow(edit);
}

TEST_F(LedgerAccounts, TheAccountListKeepsToTheSelection)
{
    addChart();
    add({"S009000", "Saldenvorträge", 'V', false, '-', true});
    struct Case {
        std::string from, to;
        bool anySystem;
        std::string sort;
        Texts printed;
    };
    // The limits are inclusive: S001500 to S004400 prints S004400 itself. An empty limit is open
    // on that side. The second case has no limits, so S009000 is missing purely because system
    // accounts are excluded; the third starts at S004000 and includes it.
    for (const Case& c : {Case{"S001500", "S004400", true, "Kontonummer", {"S001600", "S004400"}},
                          Case{"", "", false, "Kontonummer", {"S001000", "S001400", "S001600", "S004400", "S004900"}},
                          Case{"S004000", "", true, "System-Kennz. 1", {"S004400", "S004900", "S009000"}}}) {
        // Created anew for each case, so that the job count of 1 and the pages belong to this case
        // alone.
        RecordedListPrint print(company());
        qvx::ScriptDialog("SachKtoAus", [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(m::itSachKtoVon, c.from));
            EXPECT_TRUE(d.enter(m::itSachKtoBis, c.to));
            if (!c.anySystem) {
                EXPECT_TRUE(d.setCheck(m::itSachKtoAusOhneSystem, 0));  // system accounts: "Nein"
            }
            EXPECT_TRUE(d.selectText(m::itSachKtoAusSortierung, c.sort));
            EXPECT_TRUE(d.ok());
        });
        EXPECT_EQ(SachKtoList(window(), nullptr), 1);
        ASSERT_EQ(print.jobs(), 1);
        // Account numbers are picked out of the printed texts by their start "S00", which the
        // numbers of this chart share and the heading "Sachkontenliste" does not. They are
        // gathered in page order, so the comparison covers the sorting as well as the selection.
        Texts numbers;
        for (const auto& page : print.pages())
            for (const auto* item : page.texts())
                if (item->text.rfind("S00", 0) == 0) numbers.push_back(item->text);
        EXPECT_EQ(numbers, c.printed) << c.from << "-" << c.to << " " << c.sort;
    }
}

}  // namespace
}  // namespace masterdata::test
