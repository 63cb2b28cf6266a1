// The summation of the evaluation lists on stored balances: code prefixes,
// the code chosen by the sign, the taking part by account kind, the value
// kinds and comparisons, sum references between the lists and the
// messages of a missing row or a wrong reference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/evaluation/balance_lists.h"
#include "KtFibu/tests/evaluation_support.h"

namespace ledger::test {
namespace {

using ktfibu::BalanceListOptions;
using ktfibu::BalanceListSums;
using ktfibu::LineValues;

// Checks how BalanceListSums turns stored balances into the amounts of list rows, without
// printing. The fixture stores a small set of row definitions and the year before; a test gives
// accounts their codes and balances, sums one or more lists and looks the codes up. An amount is
// added to its code and to the prefixes of that code, and a row can also take its value from a sum
// of another list. Each value has a current and a comparison part, written as "100,00/40,00" in
// the expectations. Codes and balances stay in the company's tables while the sums belong to one
// BalanceListSums object, so repeated cases must clear the former and create the latter anew.
class BalanceListsTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        storeYear(kYear - 1);
        // BP5 is the row that refers to G, the result of the profit and loss. No row is defined
        // for B or G themselves; their totals arise as prefixes of the other codes.
        for (const DefinitionRow& d :
             {Row("BA", ktfibu::kRowSum, "", 1), Row("BA1"), Row("BA12"), Row("BP", ktfibu::kRowSum, "", 1), Row("BP3"),
              Row("BP5", ktfibu::kRowAmount, "G"), Row("G1"), Row("G2"), Row("W1")})
            StoreDefinition(window(), d);
    }

    // By default the closing values of periods 1 to 13 are compared with the year before. Tests
    // change just what they examine.
    static BalanceListOptions options(int valueKind = ktfibu::kClosingValues, bool previousYear = true)
    {
        BalanceListOptions o;
        o.start = Period(1);
        o.end = Period(13);
        o.valueKind = valueKind;
        o.previousYear = previousYear;
        o.printCurrency = kLedgerCurrency;
        return o;
    }

    // The values of the codes after summing the lists, "-" for a code
    // without entry.
    std::vector<std::string> sums(BalanceListSums& s, const std::vector<std::string>& codes)
    {
        std::vector<std::string> out;
        for (const std::string& code : codes) {
            LineValues v;
            // A code without an entry gives "-", which keeps it apart from an entry whose amounts
            // are zero, "0,00/0,00". List 0 serves codes of the balance sheet and of the profit
            // and loss alike.
            out.push_back(s.lookUpLineValues(0, code, &v) ? Text(v.current) + "/" + Text(v.comparison) : "-");
        }
        return out;
    }
};

TEST_F(BalanceListsTest, AnAccountFillsEveryPrefixOfItsCodeAndTheResultReachesTheBalanceSheet)
{
    SetCodes(window(), kBank, "BA12");
    StoreBalance(window(), kBank, kYear, Amount(100));
    StoreBalance(window(), kBank, kYear - 1, Amount(40));
    SetCodes(window(), kRevenue, "G1");
    StoreBalance(window(), kRevenue, kYear, Amount(-300));
    SetCodes(window(), kExpense, "G2");
    StoreBalance(window(), kExpense, kYear, Amount(120));
    BalanceListSums s(window(), options());
    ASSERT_TRUE(s.ready());
    // The profit and loss is summed first so that G already holds -300 + 120 = -180 when the
    // balance sheet takes it into BP5.
    ASSERT_TRUE(s.sumAccounts(ktfibu::kListGuV));
    ASSERT_TRUE(s.sumAccounts(ktfibu::kListBilanz));
    // B joins both sides: 100 from BA12 and -180 from BP5 give -80, with 40 from the year before.
    // BA2 has neither a definition nor an amount and so no entry.
    EXPECT_EQ(sums(s, {"BA12", "BA1", "BA", "B", "G1", "G2", "G", "BP5", "BP", "BA2"}),
              (std::vector<std::string>{"100,00/40,00", "100,00/40,00", "100,00/40,00", "-80,00/40,00", "-300,00/0,00",
                                        "120,00/0,00", "-180,00/0,00", "-180,00/0,00", "-180,00/0,00", "-"}));
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_F(BalanceListsTest, TheSignChoosesTheCodeAndTheKindTheTakingPart)
{
    struct Case {
        const char* account;
        const char* first;
        const char* second;
        int balance;
        int list;
        const char* code;  // where the value lands
    };
    // The sign decides only when there is a second code: -50 moves from BA12 to BP3, but stays in
    // BA12 if the second is empty. In the last case the list decides, since a positive 30 would
    // otherwise go to BA1.
    const Case cases[] = {
        {kBank, "BA12", "BP3", -50, ktfibu::kListBilanz, "BP3"},
        {kBank, "BA12", "", -50, ktfibu::kListBilanz, "BA12"},
        {kBank, "BA12", "BP3", 50, ktfibu::kListBilanz, "BA12"},
        // A balance-sheet account with a BWA code: summed with the balance
        // sheet into the table of its code's letter.
        {kReceivables, "W1", "", 70, ktfibu::kListBilanz, "W1"},
        {kRevenue, "BA1", "G1", -20, ktfibu::kListGuV, "G1"},
        {kReceivables, "BA1", "W1", 30, ktfibu::kListBWA, "W1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account) + " " + c.first + "/" + c.second);
        SetCodes(window(), c.account, c.first, c.second);
        StoreBalance(window(), c.account, kYear, Amount(c.balance));
        // A new object for each case, so that amounts of the case before are not in the sums.
        BalanceListSums s(window(), options());
        ASSERT_TRUE(s.sumAccounts(c.list));
        LineValues v;
        ASSERT_TRUE(s.lookUpLineValues(c.list, c.code, &v));
        EXPECT_EQ(v.current, Amount(c.balance));
        // Several cases share an account. Its codes and balance are cleared so that they do not
        // count in the next case or in the check after the loop.
        SetCodes(window(), c.account, "");
        StoreBalance(window(), c.account, kYear, Currency());
    }
    // An expense account takes part in the profit and loss without a code
    // of its own and then has no row: the summation stops.
    StoreBalance(window(), kExpense, kYear, Amount(10));
    BalanceListSums s(window(), options());
    EXPECT_FALSE(s.sumAccounts(ktfibu::kListGuV));
    ASSERT_EQ(Messages().size(), 1u);
    // The message has to name the account, since that is where the missing code must be entered.
    EXPECT_NE(Messages()[0].find(kExpense), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find("V-Position zugeordnet"), std::string::npos) << Messages()[0];
}

TEST_F(BalanceListsTest, ValueKindsAndComparisons)
{
    SetCodes(window(), kBank, "BA1");
    // Each row holds the period, the carry-forward, debit, credit and a comparison amount. The
    // last one counts when the year before is not the comparison.
    StoreBalances(window(), kBank, kYear,
                  {{1, Amount(1000), Amount(10), Amount(0), Amount(5)},
                   {3, Currency(), Amount(30), Amount(5), Amount(7)},
                   {4, Currency(), Amount(40), Amount(10), Currency()},
                   {5, Currency(), Amount(50), Amount(20), Currency()},
                   {6, Currency(), Amount(60), Currency(), Currency()}});
    StoreBalances(window(), kBank, kYear - 1, {{3, Currency(), Amount(8), Currency(), Currency()}});
    struct Case {
        int valueKind;
        bool previousYear;
        unsigned from, to;
        const char* expected;
    };
    // Movement of periods 3 to 5 is 25 + 30 + 30 = 85, against 8 a year ago. Opening takes the
    // carry-forward of 1000 alone. Closing up to period 3 is 1000 + 10 + 25 = 1035, against the
    // comparison amounts 5 + 7 = 12.
    const Case cases[] = {
        {ktfibu::kMovementValues, true, 3, 5, "85,00/8,00"},
        {ktfibu::kOpeningValues, true, 1, 13, "1000,00/0,00"},
        {ktfibu::kClosingValues, false, 1, 3, "1035,00/12,00"},
    };
    for (const Case& c : cases) {
        BalanceListOptions o = options(c.valueKind, c.previousYear);
        o.start = Period(c.from);
        o.end = Period(c.to);
        BalanceListSums s(window(), o);
        ASSERT_TRUE(s.sumAccounts(ktfibu::kListBilanz));
        EXPECT_EQ(sums(s, {"BA1"}), std::vector<std::string>{c.expected}) << c.valueKind;
    }
}

TEST_F(BalanceListsTest, AWrongReferenceIsReportedAndContributesNothing)
{
    StoreDefinition(window(), Row("BP7", ktfibu::kRowAmount, "X1"));
    SetCodes(window(), kBank, "BA1");
    StoreBalance(window(), kBank, kYear, Amount(10));
    BalanceListSums s(window(), options());
    // A wrong reference is reported but does not stop the summation, unlike an account without a
    // row, which makes it return false.
    ASSERT_TRUE(s.sumAccounts(ktfibu::kListBilanz));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Falscher Summenbezug X1 gefunden.");
    // BP7 still gets an entry, with zero amounts. B therefore holds just the 10 of the bank.
    EXPECT_EQ(sums(s, {"BP7", "BP", "B"}), (std::vector<std::string>{"0,00/0,00", "0,00/0,00", "10,00/0,00"}));
}

TEST_F(BalanceListsTest, AnAccountZeroNowButNegativeAYearAgoStaysUnderItsSecondCode)
{
    // The current balance of zero has no sign to choose by, so the -25 of the year before decides
    // for BP3. BA12 gets no entry, and the two years of the account stay together in one row.
    SetCodes(window(), kBank, "BA12", "BP3");
    StoreBalance(window(), kBank, kYear, Currency());
    StoreBalance(window(), kBank, kYear - 1, Amount(-25));
    BalanceListSums s(window(), options());
    ASSERT_TRUE(s.sumAccounts(ktfibu::kListBilanz));
    EXPECT_EQ(sums(s, {"BP3", "BA12"}), (std::vector<std::string>{"0,00/-25,00", "-"}));
}

}  // namespace
}  // namespace ledger::test
