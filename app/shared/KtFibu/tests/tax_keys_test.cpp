// Money and tax keys: the Currency operations the ledger relies on, the tax
// of net and gross amounts to the cent, the look-ups by date on the German
// keys (with the lowered rates of the second half of 2020), the DATEV
// mappings and the account check of the edit page.
#include <gtest/gtest.h>

#include <string>

#include "KtFibu/postings/tax_amounts.h"
#include "KtFibu/postings/tax_key_checks.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/tests/tax_fixture.h"
#include "ids/KtFibu.h"

namespace ledger::test {
namespace {

using namespace ktfibu;
namespace f = ids::KtFibu;

TEST(LedgerMoney, CurrencyBehavesAsTheLedgerRelies)
{
    struct Case {
        Currency value;
        std::int64_t expected;
    };
    // A Currency counts ten-thousandths. The second argument is added as such and may exceed one
    // unit: Currency(2, 12345) is 20000 + 12345 = 32345 less nothing only in appearance, so take
    // the expected column as the reference; Currency(-1, 5000) is -10000 + 5000 = -5000. A double
    // is cut towards zero: 1.23456 gives 12345, where rounding would give 12346.
    const Case cases[] = {
        {Currency(3, 25), 30025},     {Currency(2, 12345), 22345},
        {Currency(-1, 5000), -5000},  {Currency(1.23456), 12345},
        {Currency(-1.23456), -12345}, {Abs(Currency(0, -1)), 1},
        {Abs(Currency(0)), 0},        {Currency(2) * Currency(3, 5000), 70000},
        {Currency(100) / 4, 250000},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.Value(), c.expected);

    // Conversion fields count for nothing in comparisons and do not survive
    // an addition; a conversion there and back is exact.
    Currency converted(100);
    const double rates[] = {1.0, 1.95583};
    // The rates have to be in place before Convert can refer to the currencies by their index, 0
    // and 1.
    ASSERT_TRUE(Currency::SetCurrencies(2, rates, nullptr, 0, 0));
    ASSERT_TRUE(converted.Convert(0, 1));
    EXPECT_TRUE(converted.IsConversionValid());
    EXPECT_FALSE((converted + Currency(0)).IsConversionValid());
    // The left side is built from the raw value alone and has no conversion fields, so equality
    // shows that only the amounts are compared.
    EXPECT_EQ(Currency(tagCY{converted.Value()}), converted);
    ASSERT_TRUE(converted.Convert(1, 0));
    EXPECT_EQ(converted.Value(), 1000000);
}

TEST(LedgerMoney, TaxIsComputedToTheCentWithoutDrift)
{
    struct Case {
        Currency amount, rate;
        bool gross;
        Currency net, tax, total;
    };
    // A gross amount is split by rate / (100 + rate): 116.62 x 19 / 119 = 18.62 tax, leaving 98.00
    // net. A net amount of 0.05 at 10 % gives 0.005, rounded to 0.01. The negative case mirrors
    // this, so half a cent rounds away from zero and a reversal cancels its posting exactly.
    const Case cases[] = {
        {Amount(100), Currency(19), false, Amount(100), Amount(19), Amount(119)},
        {Amount(116, 62), Currency(19), true, Amount(98), Amount(18, 62), Amount(116, 62)},
        {Amount(2, 38), Currency(19), true, Amount(2), Amount(0, 38), Amount(2, 38)},
        {Amount(10, 70), Currency(7), true, Amount(10), Amount(0, 70), Amount(10, 70)},
        {Amount(0, 5), Currency(10), false, Amount(0, 5), Amount(0, 1), Amount(0, 6)},  // half a cent rounds up
        {-Amount(0, 5), Currency(10), false, -Amount(0, 5), -Amount(0, 1), -Amount(0, 6)},
        {Amount(1, 19), Currency(19), true, Amount(1), Amount(0, 19), Amount(1, 19)},
        {Amount(50), Currency(0), true, Amount(50), Amount(0), Amount(50)},
    };
    for (const Case& c : cases) {
        // The amount is read as gross or net depending on the flag, but both functions fill all
        // three parts, and net plus tax equals gross in each case.
        const TaxSplit s = c.gross ? SplitGross(c.amount, c.rate) : SplitNet(c.amount, c.rate);
        EXPECT_EQ(s.net, c.net) << c.amount.ToStr(2, 0);
        EXPECT_EQ(s.tax, c.tax) << c.amount.ToStr(2, 0);
        EXPECT_EQ(s.gross, c.total) << c.amount.ToStr(2, 0);
    }
    // 0.0497 x 10 % = 0.004970 cents: below half a cent, although rounding
    // first to ten-thousandths (0.0050) would tip it up.
    EXPECT_EQ(TaxOfNet(Currency(tagCY{497}), Currency(10)).Value(), 0);
}

// Stores the keys but no accounts. The look-ups work on the tax table alone, so the entries may
// name accounts that do not exist; the account check at the end stores its own.
class TaxKeys : public TaxTest {
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        storeGermanKeys();
    }
};

TEST_F(TaxKeys, TheRateValidAtTheDateIsTheLastEntryAtOrBeforeIt)
{
    struct Case {
        char type;
        LONG number;
        tagKDATE date;
        LONG found;
        Currency rate;
    };
    // An entry holds from its own day until the next one of the same key begins. For key 1, 30
    // June 2020 still gives 19 %, 1 July gives 16 %, 31 December still 16 %, and 1 January 2021
    // gives 19 % again. The search must not slip to a neighbouring key or type when there is no
    // match.
    const Case cases[] = {
        {kOutputTax, 1, Date(30, 6, 2020), 1, Currency(19)},  {kOutputTax, 1, Date(1, 7, 2020), 1, Currency(16)},
        {kOutputTax, 1, Date(31, 12, 2020), 1, Currency(16)}, {kOutputTax, 1, Date(1, 1, 2021), 1, Currency(19)},
        {kInputTax, 2, Date(15, 8, 2020), 1, Currency(5)},    {kInputTax, 2, Date(2, 1, 2026), 1, Currency(7)},
        {kOutputTax, 1, Date(31, 12, 2006), 0, Currency(-1)},  // before the first entry of the key
        {kOutputTax, 5, Date(1, 1, 2024), 0, Currency(-1)},    // nearest entry belongs to key 2
        {'X', 1, Date(1, 1, 2024), 0, Currency(-1)},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so that a failed look-up must leave -1 and cannot pass on the
        // rate of the case before.
        Currency rate(-1);
        // Outputs that are not wanted may be null. The final 0 asks for the tax account that is
        // due.
        EXPECT_EQ(GetStTab(window(), c.type, c.number, &c.date, &rate, nullptr, nullptr, nullptr, nullptr, nullptr, 0),
                  c.found)
            << c.type << c.number;
        EXPECT_EQ(rate, c.rate) << c.type << c.number << " " << int(c.date.month) << "/" << c.date.year;
    }
    // An entry from 1 July is the only one: a posting of 30 June finds none.
    StoreTaxKey(window(), Key(kOutputTax, 9, Date(1, 7, 2024), Currency(10), "S177000"));
    const tagKDATE june = Date(30, 6, 2024), july = Date(1, 7, 2024);
    Currency rate(-1);
    EXPECT_EQ(GetUStSatz(window(), 9, &june, &rate), 0);
    // The first day of validity counts: 1 July finds the entry that starts on 1 July.
    EXPECT_EQ(GetUStSatz(window(), 9, &july, &rate), 1);
    EXPECT_EQ(rate, Currency(10));
    EXPECT_EQ(GetVStSatz(window(), 1, &july, &rate), 1);
    EXPECT_EQ(rate, Currency(19));
}

TEST_F(TaxKeys, TheOutputsFollowTheTypeAndTheNotDueFlag)
{
    // Every account in this entry is different, so two outputs that were mixed up would show.
    TaxKeyEntry full = Key(kOutputTax, 3, Date(1, 1, 2024), Currency(19), "S177700");
    full.taxAccountNotDue = "S176900";
    full.discountAccount = "S873600";
    full.revenueAccount = "S840000";
    full.statisticsAccount = "S899000";
    full.downPaymentAccount = "S143000";
    full.privateAccount = "S888800";
    full.vatReturnCode = 81;
    StoreTaxKey(window(), full);
    // The same entry is stored again under the other type. What the look-ups return differently
    // below therefore comes from the type alone.
    full.type = kInputTax;
    StoreTaxKey(window(), full);
    const tagKDATE day = Date(5, 3, 2024);
    std::string tax, discount, revenue, statistics, extra;
    // Any value other than 0 means not due; 7 shows that the flag is not compared with 1.
    for (LONG flag : {0, 1, 7}) {
        ASSERT_EQ(
            GetStTab(window(), kOutputTax, 3, &day, nullptr, &tax, &discount, &revenue, &statistics, &extra, flag), 1);
        EXPECT_EQ(tax, flag ? "S176900" : "S177700") << flag;
    }
    // These values are left from the last round, with flag 7. The flag thus exchanges the tax
    // account only and leaves the other accounts alone.
    EXPECT_EQ(discount, "S873600");
    EXPECT_EQ(revenue, "S840000");
    EXPECT_EQ(statistics, "S899000");
    EXPECT_EQ(extra, "S143000");  // down payments with output tax
    // This variant takes no flag and returns the account that is due. The last output depends on
    // the type: the down-payment account for output tax, the private account for input tax.
    ASSERT_EQ(GetStTabFaellig(window(), kInputTax, 3, &day, nullptr, &tax, nullptr, nullptr, nullptr, &extra), 1);
    EXPECT_EQ(tax, "S177700");
    EXPECT_EQ(extra, "S888800");  // private shares with input tax
    LONG code = 0;
    EXPECT_EQ(GetStTabAuswKz(window(), kOutputTax, 3, &day, &code), 1);
    EXPECT_EQ(code, 81);
    // The tax-difference account is that of key 0, whatever key is posted.
    std::string difference = "alt";
    // No key number is passed. S179000 comes from key 0, although key 3 has just been stored with
    // other accounts.
    EXPECT_EQ(GetStDiffKto(window(), kOutputTax, &day, &difference), 1);
    EXPECT_EQ(difference, "S179000");
    // Nothing found leaves the outputs as they were.
    const tagKDATE early = Date(1, 1, 1980);
    // No entry reaches back to 1980. The caller has to test the result, as the variable still
    // holds the account of the previous call.
    EXPECT_EQ(GetStDiffKto(window(), kInputTax, &early, &difference), 0);
    EXPECT_EQ(difference, "S179000");
}

TEST_F(TaxKeys, AutomaticTransferPostingsAreReadWithTheirKind)
{
    // The one key in this test with automatic posting switched on. Its transfer account and tax
    // account differ, so the full look-up below must tell them apart.
    TaxKeyEntry eu = Key(kInputTax, 19, Date(1, 1, 2020), Currency(19), "S157400");
    eu.autoPosting = true;
    eu.transferKind = kTransferEuTax;
    eu.transferAccount = "S178700";
    eu.transferShare = Currency(100);
    StoreTaxKey(window(), eu);
    const tagKDATE day = Date(1, 6, 2024);
    LONG kind = -1;
    // The result says whether a transfer posting is due, and kind is filled with it. An entry with
    // the switch off and a missing entry both give 0, so callers cannot tell these two apart.
    EXPECT_EQ(StTabIstAutoBuchung(window(), kInputTax, 19, &day, &kind), 1);
    EXPECT_EQ(kind, kTransferEuTax);
    EXPECT_EQ(StTabIstAutoBuchung(window(), kInputTax, 1, &day, &kind), 0);
    EXPECT_EQ(StTabIstAutoBuchung(window(), kInputTax, 20, &day, &kind), 0);  // no entry
    qvx::RecordPtr table(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sStTab", 3));
    BOOL on = FALSE;
    std::string account, taxAccount;
    Currency share;
    // Reads through a table the caller has already opened and returns the whole transfer rule:
    // switch, kind, both accounts and share.
    EXPECT_EQ(GetStTabAutomatik(window(), table.get(), kInputTax, 19, &day, &on, &kind, &account, &taxAccount, &share),
              1);
    EXPECT_TRUE(on);
    EXPECT_EQ(account, "S178700");
    EXPECT_EQ(taxAccount, "S157400");
    EXPECT_EQ(share, Currency(100));
}

TEST_F(TaxKeys, DatevKeysMapBothWays)
{
    tagWUXRECORD* raw = nullptr;
    ASSERT_EQ(OpenStTabDATEVEx(window(), &raw), 1);
    // Takes over the raw handle directly after the check, so that the table is released however
    // the test ends.
    qvx::RecordPtr table(raw);
    // Today's entry of output-tax key 1 gets DATEV key 3.
    EXPECT_EQ(StTabSetDATEVKto(table.get(), kOutputTax, 1, 3), 1);
    // The type '-' stands for no tax. It has no entry in the table that could take a DATEV key,
    // hence 0.
    EXPECT_EQ(StTabSetDATEVKto(table.get(), '-', 1, 3), 0);
    // Setting the key above takes no date and works on today's entry, so the look-ups need today's
    // date to meet the same entry.
    const tagKDATE today = [] {
        tagKDATE d{};
        GetCurDate(&d);
        return d;
    }();
    LONG datev = -1;
    Currency rate(-1);
    std::string account = "alt";
    EXPECT_EQ(GetStSchlVerweisDATEV(window(), table.get(), kOutputTax, 1, &today, &datev, &rate, &account), 1);
    EXPECT_EQ(datev, 3);
    EXPECT_EQ(rate, Currency(19));
    EXPECT_EQ(account, "S177600");
    // No tax is a valid answer and not a miss: the result is 1, the DATEV key 0, and the account
    // left from the previous call is cleared.
    EXPECT_EQ(GetStSchlVerweisDATEV(window(), table.get(), '-', 1, &today, &datev, &rate, &account), 1);
    EXPECT_EQ(datev, 0);
    EXPECT_EQ(account, "");

    char type = 0;
    LONG number = -1;
    // The way back, from DATEV key 3 to type and number, finds the entry changed above.
    EXPECT_EQ(GetStSchlVerweisKTR(window(), table.get(), 3, &today, &type, &number, &rate, &account, nullptr), 1);
    EXPECT_EQ(type, kOutputTax);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(rate, Currency(19));
    // DATEV key 0 maps to no tax with rate 0, matching the other direction. A key that no entry
    // carries, such as 44, gives 0.
    EXPECT_EQ(GetStSchlVerweisKTR(window(), table.get(), 0, &today, &type, &number, &rate, &account, nullptr), 1);
    EXPECT_EQ(type, '-');
    EXPECT_EQ(number, 0);
    EXPECT_EQ(rate, Currency(0));
    EXPECT_EQ(GetStSchlVerweisKTR(window(), table.get(), 44, &today, &type, &number, &rate, &account, nullptr), 0);

    // DATEV key 10 takes the rate into account.
    TaxKeyEntry seven = Key(kInputTax, 8, Date(1, 1, 2021), Currency(7), "S157100");
    TaxKeyEntry nineteen = Key(kInputTax, 9, Date(1, 1, 2021), Currency(19), "S157600");
    // Both entries share DATEV key 10, so the key alone does not decide between 7 % and 19 %.
    seven.datevKey = nineteen.datevKey = 10;
    StoreTaxKey(window(), seven);
    StoreTaxKey(window(), nineteen);
    for (const auto& [wanted, key] : {std::pair{Currency(7), 8}, std::pair{Currency(19), 9}}) {
        // For this key the rate is input as well as output and has to be set before the call: 7
        // leads to key 8, 19 to key 9.
        rate = wanted;
        EXPECT_EQ(GetStSchlVerweisKTR(window(), table.get(), 10, &today, &type, &number, &rate, &account, nullptr), 1);
        EXPECT_EQ(number, key);
        EXPECT_EQ(rate, wanted);
    }
    // Neither entry with DATEV key 10 has 16 %, so nothing is found; there is no fallback to the
    // nearest rate.
    rate = Currency(16);
    EXPECT_EQ(GetStSchlVerweisKTR(window(), table.get(), 10, &today, &type, &number, &rate, &account, nullptr), 0);

    type = 0;
    // A tax account is recognised by the entries that name it, and the type of the entry is
    // returned with it.
    EXPECT_EQ(IstSteuerKtoDATEV(window(), table.get(), "S157100", &type), 1);
    EXPECT_EQ(type, kInputTax);
    EXPECT_EQ(IstSteuerKtoDATEV(window(), table.get(), "D10000", &type), 0);
    EXPECT_EQ(IstSteuerKtoDATEV(window(), table.get(), "S840000", &type), 0);
}

TEST_F(TaxKeys, AnAccountFieldHoldsSevenCharactersOfAnAccountOfItsKinds)
{
    StoreAccount(window(), AccountRow{"S177600", "Umsatzsteuer 19 %", 'B'});
    StoreAccount(window(), AccountRow{"S840000", "Erlöse 19 %", 'E'});
    // Exists and has kind B, but is only six characters long, so the length alone makes it fail.
    StoreAccount(window(), AccountRow{"S12345", "kurz", 'B'});
    struct Case {
        const char* account;
        const char* kinds;
        bool valid;
    };
    // The kinds string lists what is allowed, and one match is enough: S840000 of kind E passes
    // "AE". The account must also exist. S17760 followed by a quotation mark has the full seven
    // characters, so it is not the length that refuses it.
    const Case cases[] = {
        {"S177600", "B", true},       {"S177600", "BE", true},  {"S177600", "E", false}, {"S840000", "AE", true},
        {"S840000", "", true},        {"S12345", "B", false},   {"S999999", "", false},  {"", "", false},
        {"S1' OR '1'='1", "", false}, {"S17760\"", "B", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AccountHasKind(window(), c.account, c.kinds), c.valid) << c.account;

    TaxKeyEntry entry = Key(kOutputTax, 1, Date(1, 1, 2024), Currency(19), "S177600");
    // The result is the message of the first fault found, or 0 if the entry may be stored. With
    // only the tax account filled in, the discount and revenue accounts are the first to be
    // missing.
    EXPECT_EQ(RefusalOf(window(), entry, false), f::sStTabSkontoErtrag);
    entry.discountAccount = entry.revenueAccount = entry.statisticsAccount = "S840000";
    entry.downPaymentAccount = entry.taxAccountNotDue = "S177600";
    EXPECT_EQ(RefusalOf(window(), entry, false), 0u);
    // Switching on the transfer brings new duties one after another: first an account, then, once
    // the kind makes that needless, a share.
    entry.autoPosting = true;
    EXPECT_EQ(RefusalOf(window(), entry, false), f::sStTabAutoKontoFehlt);
    entry.transferKind = kTransferFromTax;  // goes to the tax account: no account of its own
    EXPECT_EQ(RefusalOf(window(), entry, false), f::sStTabAutoAnteilFehlt);
    entry.transferShare = Currency(50);
    EXPECT_EQ(RefusalOf(window(), entry, false), 0u);
}

}  // namespace
}  // namespace ledger::test
