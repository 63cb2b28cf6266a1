// Look-ups of single open items, due dates, terms texts and the payment
// proposal, on items stored in the fixture company.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/open_items/payment_terms.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu/tests/open_items_support.h"
#include "KtUtils/currencies.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "win/module.h"

namespace ledger::test {
namespace {

using namespace ktfibu;

// Day and month carry no leading zeros, so 5 April 2024 reads 5.4.2024 and the null date reads
// 0.0.0.
std::string dateText(const tagKDATE& d)
{
    return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

// Five items on three accounts, each set up for a different rule: R1 with one discount, R2
// settled, R3 with two discount periods, the D10001 item in currency 2, and ALT with zero
// item-currency amounts. The count test relies on there being exactly five.
class OpenItemLookups : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // 2 % within 10 days, net after 30; the last value is the terms number 3 that
        // GetOpoMainInfo reads back.
        StoreItem(window(), {"D10000", "R1", Date(1, 1, 2025), Date(31, 1, 2025), "100,00", "100,00", 10, 0, 30,
                             "2,00", "0", 0, 0, nullptr, nullptr, 3});
        StoreItem(window(), {"D10000", "R2", Date(3, 1, 2025), Date(17, 1, 2025), "50,00", "0", 0, 0, 14});
        StoreItem(window(),
                  {"D10000", "R3", Date(1, 1, 2025), Date(31, 1, 2025), "200,00", "200,00", 7, 14, 30, "3,00", "1,00"});
        // Rest 30,00 in the ledger's currency is 37,50 in the item's own, so a test can tell which
        // of the two a look-up returns.
        StoreItem(window(), {"D10001", "R1", Date(1, 12, 2024), Date(15, 12, 2024), "80,00", "30,00", 0, 0, 14, "0",
                             "0", 0, 2, "100,00", "37,50"});
        // Stored before currencies were: no item-currency amounts.
        StoreItem(window(), {"D10002", "ALT", Date(1, 1, 2025), Date(31, 1, 2025), "100,00", "100,00", 10, 0, 30,
                             "2,00", "0", 0, 0, "0", "0"});
    }
};

// The look-ups differ in what a miss does to their outputs: GetOpo leaves the details as they
// were, while GetOpoMainInfo and GetOpoEx reset theirs. Callers that reuse a variable depend on
// that difference.
TEST_F(OpenItemLookups, AnItemIsReadByAccountAndNumber)
{
    OpoDetails d;
    ASSERT_EQ(GetOpo(window(), "D10001", "R1", &d), 1);
    EXPECT_EQ(d.rest, Money("30,00"));
    EXPECT_EQ(d.brutto, Money("80,00"));
    EXPECT_EQ(d.waehrung, 2);
    EXPECT_EQ(d.waehrungRest, Money("37,50"));
    EXPECT_EQ(dateText(d.faelligDatum), "15.12.2024");

    // A marker that has to survive both the unknown number and the null account.
    d.nummer = "unberührt";
    EXPECT_EQ(GetOpo(window(), "D10001", "R9", &d), 0);
    EXPECT_EQ(GetOpo(window(), nullptr, "R1", &d), 0);
    EXPECT_EQ(d.nummer, "unberührt");

    // Preset to a value no item holds, so that 3 proves a read and 0 after the miss proves a
    // reset.
    LONG zkd = 5;
    ASSERT_EQ(GetOpoMainInfo(window(), "D10000", "R1", &zkd), 1);
    EXPECT_EQ(zkd, 3);
    EXPECT_EQ(GetOpoMainInfo(window(), "D10000", "R9", &zkd), 0);
    EXPECT_EQ(zkd, 0);

    // Starts as TRUE, because FALSE after the unknown number would otherwise prove nothing.
    BOOL settled = TRUE;
    EXPECT_EQ(GetOpoEx(window(), "D10000", "R9", &settled, &d), 0);
    EXPECT_FALSE(settled);
    // The details pointer may be null when just the settled flag is wanted. R2 counts as settled
    // because StoreItem derives the flag from its rest of 0.
    ASSERT_EQ(GetOpoEx(window(), "D10000", "R2", &settled, nullptr), 1);
    EXPECT_TRUE(settled);
}

TEST_F(OpenItemLookups, TheItemsOfOneAccountAreWalkedInNumberOrder)
{
    std::vector<std::string> walked;
    OpoDetails d;
    // Each call returns the item that follows the given number, so the number just read is the key
    // for the next step and an empty one starts at the front. The loop ends on the 0 after R3;
    // without the update of the key it would read R1 for ever.
    for (std::string after; GetOpoFromKtoOnly(window(), "D10000", after.c_str(), &d); after = d.nummer)
        walked.push_back(d.nummer);
    EXPECT_EQ(walked, (std::vector<std::string>{"R1", "R2", "R3"}));
    // D1000 is a prefix of D10000 and must not match its items; the next line asks for an account
    // that has none.
    EXPECT_EQ(GetOpoFromKtoOnly(window(), "D1000", "", &d), 0);
    EXPECT_EQ(GetOpoFromKtoOnly(window(), "K70000", "", &d), 0);
}

TEST_F(OpenItemLookups, APostingFindsItsItemAndTheTableCountsItsItems)
{
    // The movement of R3 comes first and carries posting number 41, so finding R1 for 42 shows
    // that the number decides and not the order of storing.
    StoreMovement(window(), {"D10000", "R3", 1, kOpArtRA, MakePeriode(2, 2025), 41, "200,00"});
    StoreMovement(window(), {"D10000", "R1", 2, kOpArtZE, MakePeriode(2, 2025), 42, "50,00"});
    std::string konto, nummer;
    ASSERT_EQ(GetOpoNr(window(), 42, MakePeriode(2, 2025), &konto, &nummer), 1);
    EXPECT_EQ(konto + "/" + nummer, "D10000/R1");
    // A posting is identified by period and number together: 42 exists in 02/2025 but not in
    // 03/2025.
    EXPECT_EQ(GetOpoNr(window(), 42, MakePeriode(3, 2025), &konto, &nummer), 0);
    EXPECT_EQ(GetOpoNr(window(), 43, MakePeriode(2, 2025), &konto, &nummer), 0);

    DWORD count = 0;
    ASSERT_EQ(GetMainOpoCount(window(), &count), 1);
    // The five items of SetUp; the two movements stored above do not count.
    EXPECT_EQ(count, 5u);
}

TEST_F(OpenItemLookups, TheRestIsAnsweredForOneItemOnly)
{
    // Starts from a value no item has, so an answer of 30,00 was really written. It is the rest in
    // the ledger's currency, not the 37,50 of the item's own.
    Currency rest = Money("7,00");
    ASSERT_EQ(OpGetRestbetrag(window(), "D10001", "R1", &rest), 1);
    EXPECT_EQ(rest, Money("30,00"));
    // Without a number nothing is added up: the value stays.
    rest = Money("7,00");
    EXPECT_EQ(OpGetRestbetrag(window(), "D10000", "", &rest), 0);
    EXPECT_EQ(OpGetRestbetrag(window(), "", "R1", &rest), 0);
    EXPECT_EQ(OpGetRestbetrag(window(), "D10000", nullptr, &rest), 0);
    EXPECT_EQ(OpGetRestbetrag(window(), "D10000", "R9", &rest), 0);
    EXPECT_EQ(rest, Money("7,00"));
}

// The due date is the invoice date plus the largest of the three day counts, whichever slot holds
// it: {40, 0, 30} on 10.1.2025 gives 19.2.2025. There is no floor at zero, so {-5, -9, -3} goes
// back three days to 7.1.2025.
TEST_F(OpenItemLookups, TheDueDateAddsTheLongestPeriodAcrossMonthsYearsAndLeapDays)
{
    // The leap-day rows come in pairs: 31 January plus 30 days is 1 March in 2024 but 2 March in
    // 2023, and 28 February plus one day is the 29th in 2024 but 1 March in 2100, which is no leap
    // year.
    const struct {
        tagKDATE invoice;
        std::array<LONG, 3> days;
        const char* due;
    } cases[] = {
        {Date(1, 1, 2025), {10, 0, 30}, "31.1.2025"},  {Date(1, 1, 2025), {0, 0, 0}, "1.1.2025"},
        {Date(31, 1, 2024), {0, 0, 30}, "1.3.2024"},   {Date(31, 1, 2023), {0, 0, 30}, "2.3.2023"},
        {Date(28, 2, 2024), {0, 0, 1}, "29.2.2024"},   {Date(28, 2, 2100), {0, 0, 1}, "1.3.2100"},
        {Date(29, 2, 2000), {0, 0, 365}, "28.2.2001"}, {Date(15, 12, 2024), {14, 0, 30}, "14.1.2025"},
        {Date(10, 1, 2025), {40, 0, 30}, "19.2.2025"}, {Date(10, 1, 2025), {-5, -9, -3}, "7.1.2025"},
        // A due day outside the calendar is the null date, also for the
        // largest day counts the field holds.
        {Date(31, 12, 9999), {0, 0, 1}, "0.0.0"},      {Date(1, 1, 2001), {0, 0, 2147483647}, "0.0.0"},
        {Date(1, 1, 2001), {-2147483647 - 1, -2147483647 - 1, -2147483647 - 1}, "0.0.0"},
    };
    for (const auto& c : cases) {
        tagKDATE due{};
        EXPECT_EQ(OpoCalcFaelligDatum(&c.invoice, &c.days, &due), 1);
        EXPECT_EQ(dateText(due), c.due) << dateText(c.invoice) << " + " << c.days[2];
    }
    const tagKDATE invoice = Date(5, 5, 2025);
    tagKDATE due = Date(1, 1, 1999);
    // Without day counts the call reports 0 yet still writes the invoice date as the due date.
    EXPECT_EQ(OpoCalcFaelligDatum(&invoice, nullptr, &due), 0);
    EXPECT_EQ(dateText(due), "5.5.2025");
    due = Date(1, 1, 1999);
    const std::array<LONG, 3> days{0, 0, 10};
    // Without an invoice date there is nothing to fall back on, so the old value stays.
    EXPECT_EQ(OpoCalcFaelligDatum(nullptr, &days, &due), 0);
    EXPECT_EQ(dateText(due), "1.1.1999");
}

// The terms number selects the source of the days: an ordinary number reads the terms table,
// kZkdHeldWithAccount reads the days kept on the account. The two sources get different net days,
// 21 and 45, so the resulting date tells which one was used.
TEST_F(OpenItemLookups, TheDueDateFollowsTheTermsTableOrTheAccountsOwnTerms)
{
    namespace m = ids::KtMain1;
    namespace k = ids::KtrWin;
    qvx::RecordPtr term(dbCreateOpenRecord(window(), ModuleFind("KtMain1"), "$sZKD", 1));
    ASSERT_TRUE(term);
    // The second discount is left unset and has to come back as 0 days in the middle of {8, 0,
    // 21}.
    const LONG number = 5, tage1 = 8, tage3 = 21;
    SetFieldValue(term.get(), m::ZkdNr, &number);
    SetFieldValue(term.get(), m::ZkdTage1, &tage1);
    SetFieldValue(term.get(), m::ZkdSatz1, &Money("2,50").Cy());
    SetFieldValue(term.get(), m::ZkdTage3, &tage3);
    ASSERT_TRUE(dbStore(term.get(), m::ZkdNr));

    qvx::RecordPtr account(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
    ASSERT_TRUE(account);
    const LONG ownNet = 45;
    SetFieldValue(account.get(), k::PersKtoNummer, "D10000");
    SetFieldValue(account.get(), k::PersKtoSktTage3, &ownNet);
    ASSERT_TRUE(dbStore(account.get(), k::PersKtoNummer));

    OpoTerms terms;
    ASSERT_EQ(OpoGetZahlungsbedingung(window(), 5, "D10000", &terms), 1);
    EXPECT_EQ(terms.days, (std::array<LONG, 3>{8, 0, 21}));
    EXPECT_EQ(terms.rates[0], Money("2,50"));

    const tagKDATE invoice = Date(20, 2, 2024);
    tagKDATE due{};
    ASSERT_EQ(OpoGetFaelligDatum(window(), 5, "D10000", &invoice, &due), 1);
    // 20.2.2024 plus 21 days: nine days reach 29 February, the other twelve reach 12 March.
    EXPECT_EQ(dateText(due), "12.3.2024");
    ASSERT_EQ(OpoGetFaelligDatum(window(), kZkdHeldWithAccount, "D10000", &invoice, &due), 1);
    // The account's own 45 days: nine to the end of February, 31 through March, five into April.
    EXPECT_EQ(dateText(due), "5.4.2024");

    due = Date(1, 1, 1999);
    // Unknown terms, an unknown account and an empty account each fail without touching the date.
    EXPECT_EQ(OpoGetFaelligDatum(window(), 6, "D10000", &invoice, &due), 0);
    EXPECT_EQ(OpoGetFaelligDatum(window(), kZkdHeldWithAccount, "D99999", &invoice, &due), 0);
    EXPECT_EQ(OpoGetFaelligDatum(window(), kZkdHeldWithAccount, "", &invoice, &due), 0);
    EXPECT_EQ(dateText(due), "1.1.1999");
}

// The plain text offers one discount, the first that has days; the Ex variant lists both, adds the
// currency code and groups thousands.
TEST_F(OpenItemLookups, TheTermsTextShowsTheDueDateAndOneDiscountOffer)
{
    auto terms = [](LONG d1, LONG d2, LONG net, const char* r1, const char* r2) {
        OpoTerms t;
        t.days = {d1, d2, net};
        t.rates = {Money(r1), Money(r2)};
        return t;
    };
    // Net days of 0 win over any discount, so {10, 20, 0} still reads as due at once. The second
    // discount appears when the first has no days, as in {0, 14, 30}: 3 % off 100,00 is 97,00
    // until 15.01.2025.
    const struct {
        OpoTerms terms;
        const char* text;
    } cases[] = {
        {terms(0, 0, 0, "0", "0"), "100,00  sofort fällig, ohne Abzug"},
        {terms(10, 20, 0, "2,00", "1,00"), "100,00  sofort fällig, ohne Abzug"},
        {terms(0, 0, 30, "0", "0"), "100,00  fällig am 31.01.2025 ohne Skonto"},
        {terms(10, 0, 30, "2,00", "0"), "100,00  fällig am 31.01.2025 Skto 2,0% = 98,00 bis 11.01.2025"},
        {terms(0, 14, 30, "0", "3,00"), "100,00  fällig am 31.01.2025 Skto 3,0% = 97,00 bis 15.01.2025"},
        {terms(10, 20, 30, "2,00", "1,00"), "100,00  fällig am 31.01.2025 Skto 2,0% = 98,00 bis 11.01.2025"},
    };
    for (const auto& c : cases) {
        std::string text;
        EXPECT_EQ(OpoMakeZahlInfoString(Money("100,00"), Date(1, 1, 2025), c.terms, &text), 1);
        EXPECT_EQ(text, c.text);
    }
    // A null target is refused with 0.
    EXPECT_EQ(OpoMakeZahlInfoString(Money("100,00"), Date(1, 1, 2025), terms(0, 0, 0, "0", "0"), nullptr), 0);

    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(0, code, sizeof code);
    std::string text;
    // An amount whose discounts need rounding: 2 % of 1234,56 is 24,6912, leaving 1209,87, and 1 %
    // is 12,3456, leaving 1222,21.
    ASSERT_EQ(OpoMakeZahlInfoStringEx(0, Money("1234,56"), Date(1, 1, 2025), terms(10, 20, 30, "2,00", "1,00"), &text),
              1);
    EXPECT_EQ(text, "1.234,56 " + std::string(code) +
                        "  fällig am 31.01.2025 Skto 2,0% = 1.209,87 bis 11.01.2025; 1,0% = 1.222,21 bis 21.01.2025");
    ASSERT_EQ(OpoMakeZahlInfoStringEx(0, Money("1234,56"), Date(1, 1, 2025), terms(0, 20, 30, "0", "1,00"), &text), 1);
    EXPECT_EQ(text, "1.234,56 " + std::string(code) + "  fällig am 31.01.2025 Skto 1,0% = 1.222,21 bis 21.01.2025");
}

// The payment date picks the discount period, counted from the invoice date with its last day
// included: R1 of 1.1. with 10 days still earns 2 % on 11.1. and nothing on 12.1. For R3, 8.1. is
// day 7 and earns 3 %, while 10.1. falls into the second period with 1 %.
TEST_F(OpenItemLookups, TheProposalPaysTheRestLessTheDiscountTheDateEarns)
{
    // An amount of 0 asks for the whole rest. A part payment is taken as already net of discount:
    // 49,00 settles 50,00 at 2 %, so the discount is 1,00. More than due is capped at 98,00 plus
    // 2,00, and with full off the discount stands alone beside a payment of 0.
    const struct {
        const char* name;
        const char* konto;
        const char* nummer;
        tagKDATE paid;
        const char* amount;
        bool noDiscount;
        bool full;
        const char* payment;
        const char* discount;
    } cases[] = {
        {"last day of the period", "D10000", "R1", Date(11, 1, 2025), "0", false, true, "98,00", "2,00"},
        {"a day late", "D10000", "R1", Date(12, 1, 2025), "0", false, true, "100,00", "0"},
        {"part payment", "D10000", "R1", Date(5, 1, 2025), "49,00", false, true, "49,00", "1,00"},
        {"more than due", "D10000", "R1", Date(5, 1, 2025), "150,00", false, true, "98,00", "2,00"},
        {"discount only", "D10000", "R1", Date(5, 1, 2025), "0", false, false, "0", "2,00"},
        {"no discount", "D10000", "R1", Date(5, 1, 2025), "0", true, true, "100,00", "0"},
        {"second period", "D10000", "R3", Date(10, 1, 2025), "0", false, true, "198,00", "2,00"},
        {"first period", "D10000", "R3", Date(8, 1, 2025), "0", false, true, "194,00", "6,00"},
        {"settled item", "D10000", "R2", Date(5, 1, 2025), "0", false, true, "0", "0"},
        {"item currency", "D10001", "R1", Date(5, 1, 2025), "0", false, true, "37,50", "0"},
        {"no item-currency amounts", "D10002", "ALT", Date(5, 1, 2025), "0", false, true, "98,00", "2,00"},
    };
    for (const auto& c : cases) {
        int currency = -1;
        // Preset to 1,00 so that an expected 0 shows the outputs were written.
        Currency payment = Money("1,00"), discount = Money("1,00");
        EXPECT_EQ(OpCalcZahlVorschlag(window(), c.konto, c.nummer, &c.paid, 0, Money(c.amount), c.noDiscount, &currency,
                                      &payment, &discount, c.full),
                  1)
            << c.name;
        EXPECT_EQ(payment, Money(c.payment)) << c.name;
        EXPECT_EQ(discount, Money(c.discount)) << c.name;
    }
    int currency = -1;
    Currency payment = Money("1,00"), discount = Money("1,00");
    const tagKDATE paid = Date(5, 1, 2025);
    // Payment and discount may be null when just the currency is of interest.
    EXPECT_EQ(
        OpCalcZahlVorschlag(window(), "D10001", "R1", &paid, 2, Currency(), false, &currency, nullptr, nullptr, true),
        1);
    EXPECT_EQ(currency, 2);
    currency = -1;
    // An unknown item returns 0 and sets both amounts to zero, but leaves the currency at its
    // preset -1.
    EXPECT_EQ(OpCalcZahlVorschlag(window(), "D10000", "R9", &paid, 0, Currency(), false, &currency, &payment, &discount,
                                  true),
              0);
    EXPECT_EQ(currency, -1);
    EXPECT_EQ(payment, Currency());
    EXPECT_EQ(discount, Currency());
}

}  // namespace
}  // namespace ledger::test
