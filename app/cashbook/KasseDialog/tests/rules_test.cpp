// The window's rules without a screen: voucher numbers, sums, the balance
// refusals and the text matching of search and replace.
#include <gtest/gtest.h>

#include "KasseDialog/cash_book_rules.h"

namespace kabu {
namespace {

// Currency takes its fraction in ten-thousandths, so 50 cents become 5000.
Currency Money(int units, int cents = 0) { return Currency(units, cents * 100); }

// The side follows from the receipt alone: a line with receipt 0 counts as a payment, even when
// both amounts are 0.
KassenZeile Line(int einnahme, int ausgabe, char verarb = kasse::kNeu)
{
    KassenZeile z;
    z.belegNr = "1";
    z.belegDatum = {1, 3, 2001};
    z.belegArt = 1;
    z.buchText = "Text";
    z.einnahme = Money(einnahme);
    z.ausgabe = Money(ausgabe);
    z.isEinnahme = einnahme != 0;
    z.verarb = verarb;
    return z;
}

// Only the digits at the end count on, and they keep their width while they can: "A-09" gives
// "A-10", but "R99" grows to "R100". With nothing above, numbering starts at 1.
TEST(CashBookRules, VoucherNumbersCountOn)
{
    const struct {
        const char* above;
        const char* next;
    } cases[] = {{"", "1"}, {"7", "8"}, {"9", "10"}, {"A-09", "A-10"}, {"R99", "R100"}};
    for (const auto& c : cases) EXPECT_EQ(NaechsteBelegNr(c.above), c.next) << c.above;
}

// The candidates are tried in turn: the row above's date, the ledger's date if it lies in the
// period, then the period's first day, raised to the opening date when that is later. An opening
// date alone gives no date, as the last case shows.
TEST(CashBookRules, ANewRowKeepsToTheBooksPeriod)
{
    const tagKDATE none{}, jan10{10, 1, 2026}, jan20{20, 1, 2026}, feb3{3, 2, 2026}, jan1{1, 1, 2026},
        jan15{15, 1, 2026};
    const struct {
        const char* name;
        NeuesDatum d;
        tagKDATE datum;
    } cases[] = {
        {"the row above's date", {jan20, feb3, false, jan1, jan1}, jan20},
        {"the posting date in the period", {none, jan10, true, jan1, jan1}, jan10},
        {"today in a later month: the period's first day", {none, feb3, false, jan1, none}, jan1},
        {"not before the opening date", {none, feb3, false, jan1, jan15}, jan15},
        {"without ledger no date", {none, none, false, none, jan1}, none},
    };
    for (const auto& c : cases) {
        const tagKDATE got = DatumNeueZeile(c.d);
        EXPECT_TRUE(got.day == c.datum.day && got.month == c.datum.month && got.year == c.datum.year)
            << c.name << ": " << int(got.day) << "." << int(got.month) << "." << got.year;
    }
}

TEST(CashBookRules, SumsCarryANegativeBalanceAsPayment)
{
    // A carry-forward of -30 is added to the payments, 20 + 30 = 50, and not taken off the
    // receipts, which stay at 100.
    const Summen s = SummenMit(Money(-30), {Line(100, 0), Line(0, 20)});
    EXPECT_EQ(s.einnahmen, Money(100));
    EXPECT_EQ(s.ausgaben, Money(50)) << "the negative carry-forward on the payments side";
    EXPECT_EQ(s.bestand(), Money(50));
}

TEST(CashBookRules, BalanceRefusals)
{
    // Receipts 100, payments 30. The old amount is taken out before the new one is put in. The
    // sign of the result depends on the side: a payment gives the excess as a positive amount, a
    // receipt gives the negative balance.
    const Summen s = SummenMit(Money(0), {Line(100, 0), Line(0, 30)});
    // A payment raised from 30 to 150: payments exceed receipts by 50.
    EXPECT_EQ(Unterschreitung(s, Money(30), Money(150), false), Money(50));
    // A receipt lowered from 100 to 10: the balance would be -20.
    EXPECT_EQ(Unterschreitung(s, Money(100), Money(10), true), Money(-20));
    EXPECT_FALSE(Unterschreitung(s, Money(30), Money(100), false).has_value()) << "down to zero is fine";
    // Lines are added one at a time in their order: 10 - 10 = 0 passes, while 10 - 11 = -1 refuses
    // although the receipt of 50 would follow.
    EXPECT_TRUE(AnfuegenErlaubt(Money(10), {Line(0, 10), Line(5, 0)}));
    EXPECT_FALSE(AnfuegenErlaubt(Money(10), {Line(0, 11), Line(50, 0)})) << "an intermediate minus refuses";
    // Taking out a receipt of 60 would leave 50 - 60 = -10; taking out a payment can only raise
    // the balance.
    EXPECT_FALSE(EntfernenErlaubt(Money(50), Line(60, 0)));
    EXPECT_TRUE(EntfernenErlaubt(Money(50), Line(0, 60)));
}

TEST(CashBookRules, MarksAfterAChangeAndTheLockedCells)
{
    // The posting number decides for a failed line: without one it becomes new again, with one it
    // counts as changed, because a posting exists in the ledger. Such a line also has its amount
    // locked.
    KassenZeile z = Line(10, 0, kasse::kGebucht);
    EXPECT_EQ(MarkeNachAenderung(z), kasse::kGeaendert);
    z.verarb = kasse::kFehlerhaft;
    EXPECT_EQ(MarkeNachAenderung(z), kasse::kNeu) << "failed without a posting";
    z.buchNr = 5;
    EXPECT_EQ(MarkeNachAenderung(z), kasse::kGeaendert);
    EXPECT_TRUE(BetragGesperrt(z));
    z.verarb = kasse::kUebernommen;
    EXPECT_TRUE(ZeileGesperrt(z));
    EXPECT_EQ(MarkeNachAenderung(z), kasse::kUebernommen);
}

TEST(CashBookRules, SearchAndReplace)
{
    KassenZeile z = Line(123, 0);
    z.belegNr = "R-17";
    z.buchText = "Barverkauf Öl";
    z.belegArt = 4;
    // Ignoring case covers umlauts too, so "öl" finds "Öl" until the last argument asks for exact
    // case.
    EXPECT_TRUE(FeldTrifft(z, kSuchText, "öl", false));
    EXPECT_FALSE(FeldTrifft(z, kSuchText, "öl", true));
    // Amounts and dates are matched as text: the amount with two decimals, the date without
    // leading zeros.
    EXPECT_TRUE(FeldTrifft(z, kSuchEinnahme, "123,00", false));
    EXPECT_TRUE(FeldTrifft(z, kSuchDatum, "1.3.2001", false));
    // The voucher type is no searched field.
    EXPECT_FALSE(Suchen({z}, {0, 0}, "4", false, true).has_value());
    // The first row holds no "17" in a searched field, so the hit carries the second row's index
    // and the field that matched.
    const auto found = Suchen({Line(1, 0), z}, {0, 0}, "17", false, true);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->row, 1);
    EXPECT_EQ(found->feld, kSuchBelegNr);

    const std::string lang(55, 'x');
    // 58 characters; replacing "ab" by ten characters would make 66, so the last five are cut.
    z.buchText = "ab " + lang;
    KassenZeile ersetzt = FeldErsetzen(z, kSuchText, "ab", "abcdefghij", false);
    EXPECT_EQ(ersetzt.buchText.size(), 61u) << "cut to 61 characters";
    z.verarb = kasse::kGebucht;
    // The result is a changed copy; z keeps "R-17", which lets the next calls start from the same
    // text.
    EXPECT_EQ(FeldErsetzen(z, kSuchBelegNr, "r-", "K-", false).belegNr, "K-17");
    EXPECT_EQ(FeldErsetzen(z, kSuchBelegNr, "r-", "K-", false).verarb, kasse::kGeaendert);
    z.verarb = kasse::kUebernommen;
    EXPECT_EQ(FeldErsetzen(z, kSuchBelegNr, "R", "K", false).belegNr, "R-17") << "lines taken over never change";
    EXPECT_EQ(TextErsetzen("Öl und öl", "ÖL", "Fett", false, 61), "Fett und Fett");
}

}  // namespace
}  // namespace kabu
