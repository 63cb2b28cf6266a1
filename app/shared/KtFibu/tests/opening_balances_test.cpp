// The opening-balance assistant's lines: when it may start, which
// accounts each page takes, keeping the lines and posting them.
#include <tuple>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/closing/opening_balances.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/tests/open_items_support.h"
#include "KtFibu/tests/year_support.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;
using ktfibu::OpeningLine;

// Fixture whose first open year is 2001, with a locked account ready for the account checks. Most
// tests work on the line functions directly; the later ones drive the assistant's dialog through
// scripts.
class OpeningBalancesTest : public YearTest {
protected:
    // 2001 is the first fiscal year: the closed year 2000 is marked deleted.
    void SetUp() override
    {
        // The base has to come first, because the next line changes a year header.
        YearTest::SetUp();
        setHeader(2000, {{k::FKopfIsDeleted, 1}});
        // The final true locks the account; it exists for the refusal on the general page.
        StoreAccount(window(), {"S100000", "Kasse gesperrt", 'F', true});
    }

    // Builds a line with its amounts in whole currency units, dated on the eve of the first fiscal
    // year. Terms are left at their defaults.
    static OpeningLine line(const char* konto, LONG page, int soll, int haben = 0, const char* op = "")
    {
        OpeningLine l;
        l.konto = konto;
        l.page = page;
        l.soll = Currency(soll);
        l.haben = Currency(haben);
        l.opNr = op;
        l.date = Date(31, 12, 2000);
        return l;
    }
};

TEST_F(OpeningBalancesTest, StartsOnlyWhileTheFirstYearIsOpenThroughTwelve)
{
    // Zeros, so that 2001 and 1 must come from the call.
    LONG year = 0, period = 0;
    ASSERT_TRUE(ktfibu::OpeningBalanceStart(window(), &year, &period));
    EXPECT_EQ(year, 2001);
    EXPECT_EQ(period, 1);
    // With this state of the year the assistant proposes period 5 instead of 1; the state stored
    // further down makes it refuse altogether.
    storeYear(2001, 2, 4);
    ASSERT_TRUE(ktfibu::OpeningBalanceStart(window(), &year, &period));
    EXPECT_EQ(period, 5);
    storeYear(2001, 12);
    EXPECT_FALSE(ktfibu::OpeningBalanceStart(window(), &year, &period));
}

TEST_F(OpeningBalancesTest, EachPageTakesItsKindsOfAccountsOnce)
{
    // Gives the bank account a carry-forward in the first year, the reason for its refusal in the
    // table below. S121000 stays without one and serves as the accepted counterpart.
    post(Period(1), kBank, kSvGeneral, Currency(5), 1);
    StoreAccount(window(), {"S121000", "Bank 2", 'F'});
    StoreAccount(window(), {"S101000", "Kasse 2", 'F'});
    StoreAccount(window(), {"S102000", "Kasse 3", 'F'});
    // Two cash registers: one opened with a stock, one without.
    for (const auto& [number, konto, stock] : {std::tuple{1L, "S101000", 250}, std::tuple{2L, "S102000", 0}}) {
        qvx::RecordPtr reg(dbCreateOpenRecord(window(), nullptr, "*sKassen", 1));
        ASSERT_TRUE(reg);
        const tagCY bestand = Currency(stock).Cy();
        SetFieldValue(reg.get(), k::KasseNummer, &number);
        SetFieldValue(reg.get(), k::KasseKonto, konto);
        SetFieldValue(reg.get(), k::KasseEroeffBestand, &bestand);
        ASSERT_TRUE(dbStore(reg.get(), k::KasseNummer));
    }
    // One call and its expected answer. The others are the accounts on the page's remaining lines,
    // message is 0 when the account is accepted, and clear is the result's separate flag, expected
    // here for the carry-forward account alone.
    struct Case {
        const char* konto;
        LONG page;
        std::vector<std::string> others;
        bool accepted;
        UINT message;
        bool clear;
    };
    using ktfibu::kPageCustomers;
    using ktfibu::kPageGeneral;
    using ktfibu::kPageMovements;
    const UINT refused = f::sSvAssiKontoFalsch, twice = f::sSvAssiKontoDoppelt;
    // The same account twice is refused on the general page but accepted for customers, who can
    // have several open items. Expense and balance-sheet accounts are mirror images: kExpense
    // passes on the movements page and fails on the general one, S121000 the other way round.
    const std::vector<Case> cases = {
        {"S121000", kPageGeneral, {}, true, 0, false},
        {"S121000", kPageGeneral, {"S121000"}, false, twice, false},
        {kCustomer, kPageCustomers, {kCustomer}, true, 0, false},
        {kExpense, kPageGeneral, {}, false, refused, false},
        {kExpense, kPageMovements, {}, true, 0, false},
        {"S121000", kPageMovements, {}, false, refused, false},
        {kSvGeneral, kPageGeneral, {}, false, refused, true},       // a carry-forward account
        {kBank, kPageGeneral, {}, false, refused, false},           // already carried forward
        {"S100000", kPageGeneral, {}, false, refused, false},       // locked
        {"S999999", kPageGeneral, {}, true, 0, false},              // unknown: accepted without name
        {"S101000", kPageGeneral, {}, false, f::sSvAssiKassenBestand, false},  // the cash book's opening stock
        {"S102000", kPageGeneral, {}, true, 0, false},
    };
    for (const Case& c : cases) {
        // Names the account and page in a failure, since the checks inside the loop look alike for
        // each case.
        SCOPED_TRACE(std::string(c.konto) + " on page " + std::to_string(c.page));
        const ktfibu::OpeningAccountCheck r = ktfibu::CheckOpeningAccount(window(), c.konto, c.page, 2001, c.others);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.clear, c.clear);
    }
    // An accepted account also brings its name, for customers as well as general accounts.
    EXPECT_EQ(ktfibu::CheckOpeningAccount(window(), "S121000", kPageGeneral, 2001, {}).name, "Bank 2");
    EXPECT_EQ(ktfibu::CheckOpeningAccount(window(), kCustomer, kPageCustomers, 2001, {}).name, "KUNDE");
}

TEST_F(OpeningBalancesTest, SavedLinesComeBackAndPostedLinesBecomeCarryForwards)
{
    // One line per page; the last has neither debit nor credit and is dropped on saving, so three
    // of four come back.
    std::vector<OpeningLine> lines = {line(kBank, ktfibu::kPageGeneral, 1000),
                                      line(kCustomer, ktfibu::kPageCustomers, 500, 0, "OP-7"),
                                      line(kSupplier, ktfibu::kPageSuppliers, 0, 300, "ER-3"),
                                      line(kRevenue, ktfibu::kPageMovements, 0, 0)};
    ASSERT_TRUE(ktfibu::SaveOpeningLines(window(), lines));
    const std::vector<OpeningLine> loaded = ktfibu::LoadOpeningLines(window());
    ASSERT_EQ(loaded.size(), 3u) << "an empty line is not kept";
    // In account order: customer, supplier, bank.
    EXPECT_EQ(loaded[0].konto, kCustomer);
    EXPECT_EQ(loaded[0].opNr, "OP-7");
    EXPECT_EQ(Text(loaded[0].soll), "500,00");
    EXPECT_EQ(loaded[1].page, ktfibu::kPageSuppliers);

    const ktfibu::OpeningPostResult posted = ktfibu::PostOpeningLines(window(), Period(5), loaded);
    // The counts stand in page order with general accounts first; the movements page stays at 0
    // because its empty line was not kept.
    EXPECT_EQ(posted.posted, (std::array<int, 4>{1, 1, 1, 0}));
    EXPECT_TRUE(posted.kept.empty());
    EXPECT_EQ(Text(ReadBalance(window(), kBank, Period(5)).vortrag), "1000,00");
    EXPECT_EQ(Text(ReadBalance(window(), kCustomer, Period(5)).vortrag), "500,00");
    // A credit of 300 lowers the balance to -300,00, while the supplier's open item below shows it
    // as a positive rest of 300,00.
    EXPECT_EQ(Text(ReadBalance(window(), kSupplier, Period(5)).vortrag), "-300,00");
    EXPECT_EQ(Text(ReadItem(window(), kCustomer, "OP-7").rest), "500,00");
    EXPECT_EQ(Text(ReadItem(window(), kSupplier, "ER-3").rest), "300,00");
    // Posting takes the lines out of the store, so a second run cannot post them again.
    EXPECT_TRUE(ktfibu::LoadOpeningLines(window()).empty());
}

// Posting is not all or nothing: the bank line goes through and leaves the store, while the
// customer line fails, is reported in kept and can be tried again later.
TEST_F(OpeningBalancesTest, ALineThatCannotBePostedStaysWaiting)
{
    // A customer the company does not know has no collective account.
    const std::vector<OpeningLine> lines = {line(kBank, ktfibu::kPageGeneral, 1000),
                                            line("D999999", ktfibu::kPageCustomers, 200, 0, "OP-9")};
    ASSERT_TRUE(ktfibu::SaveOpeningLines(window(), lines));
    const ktfibu::OpeningPostResult posted = ktfibu::PostOpeningLines(window(), Period(5),
                                                                      ktfibu::LoadOpeningLines(window()));
    // One general line posted and no customer line; the counts cover successes alone.
    EXPECT_EQ(posted.posted, (std::array<int, 4>{1, 0, 0, 0}));
    ASSERT_EQ(posted.kept.size(), 1u);
    const std::vector<OpeningLine> waiting = ktfibu::LoadOpeningLines(window());
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].konto, "D999999");
    EXPECT_EQ(waiting[0].opNr, "OP-9");
    EXPECT_EQ(Text(waiting[0].soll), "200,00");
    EXPECT_EQ(Text(ReadBalance(window(), kBank, Period(5)).vortrag), "1000,00");

    // Posted again through the assistant: the line is named and still kept.
    qvx::ScriptDialog("Saldovortrags-Assistent", [&](qvx::DlgDriver& d) {
        qvx::ScriptDialog("BuchPeriode", [](qvx::DlgDriver& p) {
            ASSERT_TRUE(p.enter(f::itSvAssiPeriode, "05/2001"));
            p.ok();
        });
        qvx::ScriptDialog("SVBuchStatus", [](qvx::DlgDriver& status) {
            EXPECT_EQ(status.text(f::itSvStatusDebitoren), "0");
            status.ok();
        });
        d.ok();
    });
    // The dialog returns 1 although nothing could be posted; the failure shows in the message and
    // in the line that is still waiting.
    EXPECT_EQ(SaldovortragDlg(window()), 1);
    EXPECT_TRUE(AnyContains(shownTexts(), "1 Zeile(n) konnten nicht gebucht werden (Konten: D999999)"))
        << ::testing::PrintToString(shownTexts());
    EXPECT_EQ(ktfibu::LoadOpeningLines(window()).size(), 1u);
}

// Two runs of the dialog: the first enters a general and a customer line and saves them, the
// second finds them again and posts them. The store in between is what carries the lines over.
TEST_F(OpeningBalancesTest, TheAssistantKeepsItsLinesAndPostsThem)
{
    const WORD table = f::itSvAssiTabelle;
    qvx::ScriptDialog("Saldovortrags-Assistent", [&](qvx::DlgDriver& d) {
        ASSERT_EQ(d.pageCount(), 4);
        ASSERT_EQ(d.rows(table), 1);
        ASSERT_TRUE(d.enterCell(table, 0, k::tKonto, kBank)) << d.error();
        EXPECT_EQ(d.cellText(table, 0, k::tKontoKurzbez), "Bank");
        ASSERT_TRUE(d.enterCell(table, 0, k::tSollBetrag, "1000")) << d.error();
        // A line holds either a debit or a credit, so the filled debit locks the credit cell
        // beside it.
        EXPECT_FALSE(d.cellEditable(table, 0, k::tHabenBetrag));
        ASSERT_EQ(d.rows(table), 2) << "a filled last row gets a new one";
        Picture(d.window(), "saldovortrag_sachkonten.png");
        // The same general account twice is refused.
        qvx::DlgDriver::answer(IDOK);
        // The entry itself succeeds from the driver's view; the refusal is visible in the message
        // alone.
        ASSERT_TRUE(d.enterCell(table, 1, k::tKonto, kBank));
        std::vector<std::string> shown;
        for (const auto& m : d.messages()) shown.push_back(m.plain);
        EXPECT_TRUE(AnyContains(shown, "Dieses Konto wurde schon einmal verwendet"));
        ASSERT_TRUE(d.selectPage(1));
        // The item number has a preset text on a fresh customer line; the test replaces it so the
        // item can be found as OP-1.
        EXPECT_EQ(d.cellText(table, 0, k::tOPNr), "Init OP");
        ASSERT_TRUE(d.enterCell(table, 0, k::tKonto, kCustomer));
        ASSERT_TRUE(d.enterCell(table, 0, k::tOPNr, "OP-1"));
        ASSERT_TRUE(d.enterCell(table, 0, k::tSollBetrag, "500"));
        Picture(d.window(), "saldovortrag_debitoren.png");
        // Saving also ends the dialog with result 1; the script needs no OK, which would go on to
        // post.
        ASSERT_TRUE(d.command(f::cmdSvAssiSpeichern));
    });
    EXPECT_EQ(SaldovortragDlg(window()), 1);
    // The bank and the customer line. The refused duplicate and the blank rows are not stored.
    ASSERT_EQ(ktfibu::LoadOpeningLines(window()).size(), 2u);

    qvx::ScriptDialog("Saldovortrags-Assistent", [&](qvx::DlgDriver& d) {
        ASSERT_EQ(d.rows(table), 2) << "the kept line and an empty one";
        EXPECT_EQ(d.cellText(table, 0, k::tKonto), kBank);
        // The lock follows the loaded amounts too: the debit can still be changed, the credit
        // stays closed.
        EXPECT_TRUE(d.cellEditable(table, 0, k::tSollBetrag));
        EXPECT_FALSE(d.cellEditable(table, 0, k::tHabenBetrag));
        qvx::ScriptDialog("BuchPeriode", [](qvx::DlgDriver& p) {
            Picture(p.window(), "saldovortrag_periode.png");
            ASSERT_TRUE(p.enter(f::itSvAssiPeriode, "05/2001"));
            p.ok();
        });
        qvx::ScriptDialog("SVBuchStatus", [](qvx::DlgDriver& s) {
            // The status counts posted lines by kind: one customer, one general account, no
            // supplier.
            EXPECT_EQ(s.text(f::itSvStatusDebitoren), "1");
            EXPECT_EQ(s.text(f::itSvStatusSachkonten), "1");
            EXPECT_EQ(s.text(f::itSvStatusKreditoren), "0");
            Picture(s.window(), "saldovortrag_status.png");
            s.ok();
        });
        // OK starts the posting, which asks for the period and then shows the status, both
        // answered by the scripts above.
        d.ok();
    });
    EXPECT_EQ(SaldovortragDlg(window()), 1);
    EXPECT_EQ(Text(ReadBalance(window(), kBank, Period(5)).vortrag), "1000,00");
    EXPECT_EQ(Text(ReadItem(window(), kCustomer, "OP-1").rest), "500,00");
    EXPECT_TRUE(ktfibu::LoadOpeningLines(window()).empty());
}

// The look-up key on an account cell opens the page's account list; terms
// chosen by number fill the item's days and rates, and a rate typed above
// the ledger's limit is warned about, kept and makes the terms the item's own.
TEST_F(OpeningBalancesTest, LookUpsAndTermsOfTheLines)
{
    // Sets the ledger's discount limit to 3 %. The terms stored next, at 2 %, stay below it, so
    // choosing them raises no warning, while the 4 % typed later does.
    qvx::RecordPtr constants(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
    ASSERT_TRUE(constants);
    const tagCY limit = Currency(3).Cy();
    SetFieldValue(constants.get(), f::FKFibuMaxSkonto, &limit);
    ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), constants.get()));
    StoreTerms(window(), 3, "14 Tage 2 %", 14, Currency(2), 30);
    const WORD table = f::itSvAssiTabelle;
    qvx::ScriptDialog("Saldovortrags-Assistent", [&](qvx::DlgDriver& d) {
        std::vector<std::string> listed;
        qvx::ScriptBrowser("BrSachkto", [&](qvx::BrowseDriver& list) {
            for (long row = 0; row < list.rowCount(); ++row) listed.push_back(list.cell(row, k::SachKtoNummer));
            // Picks the row by its account number, so the test does not depend on how the list is
            // sorted.
            for (long row = 0; row < list.rowCount(); ++row) {
                if (list.cell(row, k::SachKtoNummer) == kBank) {
                    EXPECT_TRUE(list.select(row));
                }
            }
            EXPECT_TRUE(list.choose());
        });
        // Opens the browser scripted above; the chosen account is then written to the cell along
        // with its short name.
        ASSERT_TRUE(d.lookupCell(table, 0, k::tKonto)) << d.error();
        EXPECT_TRUE(AnyContains(listed, kBank));
        EXPECT_FALSE(AnyContains(listed, kRevenue)) << "only balance-sheet and financial accounts";
        EXPECT_EQ(d.cellText(table, 0, k::tKonto), kBank);
        EXPECT_EQ(d.cellText(table, 0, k::tKontoKurzbez), "Bank");
        // Still open, because the look-up filled in the account but no debit yet.
        EXPECT_TRUE(d.cellEditable(table, 0, k::tHabenBetrag));

        ASSERT_TRUE(d.selectPage(1));
        ASSERT_TRUE(d.enterCell(table, 0, k::tKonto, kCustomer));
        ASSERT_TRUE(d.enterCell(table, 0, k::tZKDNr1, "3"));
        EXPECT_EQ(d.cellText(table, 0, k::tZKDDay1), "14");
        EXPECT_EQ(d.cellText(table, 0, k::tZKDSatz1), "2,00");
        EXPECT_EQ(d.cellText(table, 0, k::tZKDDay3), "30");
        // Answers the warning about the rate, which appears during the entry in the next
        // statement.
        qvx::DlgDriver::answer(IDOK);
        ASSERT_TRUE(d.enterCell(table, 0, k::tZKDSatz1, "4"));
        const auto shown = d.messages();
        ASSERT_FALSE(shown.empty());
        EXPECT_NE(shown.back().plain.find("mehr als 3,00 % verwendet"), std::string::npos) << shown.back().plain;
        EXPECT_EQ(d.cellText(table, 0, k::tZKDSatz1), "4,00");
        // With 4 % the line no longer matches terms 3, so the number changes to 100 while the
        // typed rate is kept.
        EXPECT_EQ(d.cellText(table, 0, k::tZKDNr1), "100");
        // Leaving without saving asks first; Yes lets the dialog close, and the call below returns
        // 0.
        qvx::DlgDriver::answer(IDYES);
        d.cancel();
    });
    EXPECT_EQ(SaldovortragDlg(window()), 0);
}

TEST_F(OpeningBalancesTest, TheAssistantAsksBeforeClosingAndNeedsAnOpenFirstYear)
{
    qvx::ScriptDialog("Saldovortrags-Assistent", [](qvx::DlgDriver& d) {
        // No keeps the assistant open, which the check on ended shows; Yes to the same question
        // then closes it with 0.
        qvx::DlgDriver::answer(IDNO);
        d.cancel();
        EXPECT_FALSE(d.ended());
        qvx::DlgDriver::answer(IDYES);
        d.cancel();
    });
    EXPECT_EQ(SaldovortragDlg(window()), 0);

    storeYear(2001, 12);
    // Drops the question texts from the first part, so the count of one message below covers this
    // call alone.
    qvx::HeadlessMessages().reset();
    // With the year in this state the assistant does not come up at all: a single message explains
    // it and the result is the same 0 as for a cancel.
    EXPECT_EQ(SaldovortragDlg(window()), 0);
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_NE(shownTexts()[0].find("Saldovortragsassistenten nicht aufrufen"), std::string::npos);
}

}  // namespace
}  // namespace ledger::test
