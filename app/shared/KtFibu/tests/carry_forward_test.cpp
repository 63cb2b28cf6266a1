// Carry-forward postings of single accounts.
#include <gtest/gtest.h>

#include "KtFibu/closing/carry_forward.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/tests/closing_support.h"

namespace ledger::test {
namespace {

// Checks opening-balance postings against the stored ledger: a test posts through one of the
// carry-forward entry points, then reads back header, lines, open item and balance rows. Single
// postings go through post(), which returns the new number as the handle for those reads, with 0
// standing for a refusal. The euro and assistant entry points report only success, so their tests
// look up the newest posting or read the item and balance directly. Refusal and deletion are
// judged by what remains in the tables.
class CarryForwardTest : public ClosingTest {
protected:
    // Posts the opening balance; the new posting's number (0 when refused).
    DWORD post(const char* konto, PERIODE target, const Currency& debit, const Currency& credit, const char* opNr = "",
               LONG datev = 0)
    {
        const long before = CountRows(window(), "$bBuchung");
        // The key is passed as 0, so the tax values the tests read in the header come from the
        // account and the amounts.
        const LONG key = 0;
        if (!BuchSVneu(window(), target, konto, &debit, &credit, &key, opNr, &datev)) return 0;
        // A reported success must add exactly one row, otherwise newest() could hand back the
        // number of an earlier posting.
        EXPECT_EQ(CountRows(window(), "$bBuchung"), before + 1);
        return newest();
    }

    // The number of the newest posting.
    DWORD newest()
    {
        // Walks the whole table and keeps the maximum, so the result doesn't depend on the order
        // of index 0. An empty table gives 0, the same value post() uses for a refusal.
        DWORD number = 0;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 3));
        for (BOOL ok = dbGetFirst(r.get(), 0); ok; ok = dbGetNext(r.get(), 0))
            number = std::max(number, ktfibu::detail::ValueOf<DWORD>(r.get(), ids::KtFibu::BuchBuchungsNr));
        return number;
    }
};

TEST_F(CarryForwardTest, CustomerOpeningBalanceWithItsOpenItem)
{
    struct Case {
        const char* opNr;
        int debit, credit;
        LONG opArt;
        char stSeite;
        const char* rest;  // a payment's item stays open below zero
    } const cases[] = {{"RE-1", 1000, 0, 3, 'H', "1000,00"}, {"GS-1", 0, 250, 4, '-', "-250,00"}};
    for (const Case& c : cases) {
        const DWORD nr = post(kCustomer, Period(6), Currency(c.debit), Currency(c.credit), c.opNr);
        ASSERT_NE(nr, 0u) << c.opNr;
        const HeaderRow h = ReadHeader(window(), nr);
        EXPECT_EQ(h.belegNr, "SV");
        EXPECT_EQ(h.text, "SV von D000001");
        EXPECT_EQ(h.opArt, c.opArt) << c.opNr;
        EXPECT_EQ(h.stArt, 'U');
        EXPECT_EQ(h.stSeite, c.stSeite) << c.opNr;
        EXPECT_EQ(h.svBuchung, 1);
        EXPECT_EQ(h.flag, 1u);
        const std::vector<LineRow> lines = ReadLines(window(), nr);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].konto, kReceivables);
        EXPECT_EQ(lines[0].gegenKonto, kSVCustomers);
        // Only the debit is compared here. For GS-1 both checks expect 0,00, and its credit of 250
        // shows up in the item's rest and in the balance.
        EXPECT_EQ(Text(lines[0].soll), Text(Currency(c.debit)));
        EXPECT_EQ(lines[1].konto, kSVCustomers);
        EXPECT_EQ(Text(lines[1].haben), Text(Currency(c.debit)));
        const ItemState item = ReadItem(window(), kCustomer, c.opNr);
        EXPECT_TRUE(item.exists) << c.opNr;
        EXPECT_EQ(Text(item.rest), c.rest) << c.opNr;
    }
    // Both cases post to the same customer and period, so the carry-forward adds up: 1000 debit
    // less 250 credit leaves 750.
    EXPECT_EQ(Text(ReadBalance(window(), kCustomer, Period(6)).vortrag), "750,00");
}

TEST_F(CarryForwardTest, GeneralAccountsGoAgainstTheirCarryForwardAccountWithoutItem)
{
    for (LONG datev : {0, 1}) {
        const DWORD nr = post(kBank, Period(6), Currency(500), Currency(), "", datev);
        ASSERT_NE(nr, 0u);
        const std::vector<LineRow> lines = ReadLines(window(), nr);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].konto, kBank);
        // The datev flag alone picks the contra account: 0 leads to kSVGeneral, 1 to kDatevSums.
        EXPECT_EQ(lines[0].gegenKonto, datev ? kDatevSums : kSVGeneral);
        EXPECT_EQ(ReadHeader(window(), nr).opArt, 0);
    }
    EXPECT_EQ(CountRows(window(), "$bOpoMain"), 0);
}

// The euro conversion's carry-forwards bear the origin "Stat." and side a
// person's tax by its balance alone.
TEST_F(CarryForwardTest, EuroCarryForwardsByTheSignOfTheBalance)
{
    // A debit balance expects side H and a credit balance S, for customers and suppliers alike.
    // This differs from post(), where the customer's credit of 250 bears '-'. The bank has neither
    // item kind nor tax.
    struct Case {
        const char* konto;
        int debit, credit;
        LONG opArt;
        char stArt, stSeite;
    } const cases[] = {{kCustomer, 1000, 0, 3, 'U', 'H'},
                       {kCustomer, 0, 250, 4, 'U', 'S'},
                       {kSupplier, 300, 0, 2, 'V', 'H'},
                       {kSupplier, 0, 400, 1, 'V', 'S'},
                       {kBank, 0, 500, 0, '-', '-'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.konto << " " << c.debit << "/" << c.credit);
        const long before = CountRows(window(), "$bBuchung");
        const std::string text = std::string("EURO-SV ") + c.konto;
        ASSERT_TRUE(BuchSVBeleg(window(), Period(6), c.konto, Currency(c.debit), Currency(c.credit), "EURO-SV",
                                text.c_str()));
        // Fatal on purpose: without a new row, newest() would return the previous case's posting
        // and the checks below would compare the wrong header.
        ASSERT_EQ(CountRows(window(), "$bBuchung"), before + 1);
        const HeaderRow h = ReadHeader(window(), newest());
        EXPECT_EQ(h.konto, c.konto);
        EXPECT_EQ(h.belegNr, "EURO-SV");
        EXPECT_EQ(h.text, text);
        EXPECT_EQ(h.flag, ktfibu::kBuchFlagStat);
        EXPECT_EQ(h.svBuchung, 1);
        EXPECT_EQ(h.opArt, c.opArt);
        EXPECT_EQ(h.stArt, c.stArt);
        EXPECT_EQ(h.stSeite, c.stSeite);
    }
}

TEST_F(CarryForwardTest, RefusedAccountsWriteNothing)
{
    storePerson("K000002", 'K', 7);  // a group without key description
    // Taken after storePerson, so the added supplier can't count as a change. Anything a refused
    // posting leaves in the fingerprinted tables shows up in the comparison at the end.
    const auto before = ClosingTablesFingerprint(window());
    for (const char* konto : {"K000002", "M000001", "A000001", "", "D999999"})
        EXPECT_EQ(post(konto, Period(6), Currency(100), Currency(), "X"), 0u) << konto;
    // A closed period: the engine refuses and rolls the posting back.
    EXPECT_EQ(post(kCustomer, Period(2), Currency(100), Currency(), "X"), 0u);
    EXPECT_EQ(ClosingTablesFingerprint(window()), before);
}

TEST_F(CarryForwardTest, AssistantRowsPostWithTheirVoucherAndItemDetails)
{
    ktfibu::SVAssistZeile row;
    row.konto = kSupplier;
    // A supplier's credit is what is owed, so the item's gross is a positive 300,00, whereas a
    // credit on a customer gives a negative rest.
    row.haben = Currency(300);
    row.opNr = "ER-77";
    row.rgDatum = Date(15, 12, 2000);
    row.tage[2] = 30;
    ASSERT_EQ(SVAssistZeileBuchen(window(), Period(6), row), 1);
    ItemState item = ReadItem(window(), kSupplier, "ER-77");
    EXPECT_TRUE(item.exists);
    EXPECT_EQ(Text(item.brutto), "300,00");
    EXPECT_EQ(item.rgDatum.year, 2000);

    ktfibu::SVAssistZeile general;
    general.konto = kBank;
    general.soll = Currency(40);
    // Origin 1 sends the contra line to the DATEV sums account, so the bank's debit of 40 appears
    // there as -40,00.
    general.herkunft = 1;
    general.rgDatum = Date(31, 12, 2000);
    ASSERT_EQ(SVAssistZeileBuchen(window(), Period(6), general), 1);
    EXPECT_EQ(Text(yearSum(kDatevSums, kYear, ids::KtrWin::SaldenVortrag)), "-40,00");
}

TEST_F(CarryForwardTest, DeletionCoversThePeriodsFromTheStartOn)
{
    storeYear(2002);
    // The period doubles as the item number, so the checks below can tell by item "2" or "3" which
    // posting survived.
    for (unsigned period : {2u, 3u, 7u})
        ASSERT_NE(post(kCustomer, MakePeriode(period, 2002), Currency(10), Currency(), std::to_string(period).c_str()),
                  0u);
    ASSERT_NE(post(kBank, MakePeriode(3, 2002), Currency(10), Currency()), 0u);
    // The empty account takes in customer and bank alike, and the start period itself is included.
    // Of four postings, those in periods 3 (two) and 7 go, and the one in period 2 stays.
    EXPECT_EQ(FindDeleteSVBuchung(window(), "", MakePeriode(3, 2002)), 1);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 1);
    EXPECT_TRUE(ReadItem(window(), kCustomer, "2").exists);
    EXPECT_FALSE(ReadItem(window(), kCustomer, "3").exists);
    EXPECT_EQ(Text(ReadBalance(window(), kCustomer, MakePeriode(7, 2002)).vortrag), "0,00");
}

TEST_F(CarryForwardTest, SystemAccountsWithoutOpeningBalances)
{
    std::vector<std::string> accounts;
    EXPECT_EQ(HoleFestKto(window(), &accounts), 1);
    // Comparing vectors fixes the order as well as the content, so a reordered list fails too.
    EXPECT_EQ(accounts,
              (std::vector<std::string>{kSVCustomers, kSVSuppliers, kSVGeneral, kDatevSums, kReceivables, kPayables}));
}

}  // namespace
}  // namespace ledger::test
