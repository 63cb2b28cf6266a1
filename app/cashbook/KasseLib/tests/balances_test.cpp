// Cash balances, voucher-type sums and the tax list: deleted lines count
// nowhere, lines taken over count in balances and voucher-type sums but not
// in the tax list, and nothing dated before the opening date counts.
#include "KasseLib/balances.h"

#include <algorithm>

#include "KasseLib/tests/cash_book_support.h"
#include "KasseLib/voucher_types.h"
#include "dlg/dlg_driver.h"

namespace kasse::test {
namespace {

// Gives the tests a register opened on 1 February with 100 and one line for each case the sums
// must tell apart: receipt, payment, deleted, taken over, an earlier day, and before the opening.
// The expected totals rest on these amounts, so a changed or added line shifts them.
class Balances : public CashBookTest {
protected:
    void SetUp() override
    {
        // Has to run first: it creates the tables and makes register 1 current, and the values
        // changed below are those of the current register.
        CashBookTest::SetUp();
        KassenDaten d;
        GetKasseDaten(&d);
        d.eroeffBestand = Amount(100);
        d.eroeffDatum = Date(1, 2, kYear);
        SetKasseDaten(d);
        store(line(1, 50, true, 2));
        store(line(2, 20, false, 2));
        KassenZeile deleted = line(3, 1000, true, 2);
        deleted.verarb = kGeloescht;
        store(deleted);
        KassenZeile taken = line(4, 30, true, 2);
        taken.verarb = kUebernommen;
        taken.belegArt = 2;
        store(taken);
        store(line(5, 7, true, 2, 3));  // receipt of 3.2.
        KassenZeile early = line(6, 400, true, 1, 31);
        store(early);  // before the opening date
    }
};

// The balance for a period is the one at its start: Period(2) yields just the opening 100, and the
// February lines count only from Period(3) on.
TEST_F(Balances, BalanceAtPeriodAndDay)
{
    Currency saldo;
    EXPECT_EQ(CalcSaldoKabu(window(), Period(2), &saldo), 1);
    EXPECT_EQ(saldo, Amount(100)) << "the line of January lies before the opening date";
    EXPECT_EQ(CalcSaldoKabu(window(), Period(3), &saldo), 1);
    EXPECT_EQ(saldo, Amount(167)) << "100 + 50 - 20 + 30 (taken over) + 7, without the deleted line";
    // Lines are dated the 10th by default, so those of 50, 20 and 30 fall on the day asked for and
    // stay out, leaving 100 + 7.
    const tagKDATE tenth = Date(10, 2, kYear);
    EXPECT_EQ(CalcSaldoKabuKSturz(window(), &tenth, &saldo), 1);
    EXPECT_EQ(saldo, Amount(107)) << "only the line of the 3rd lies before the 10th";
}

// Amounts add up without sign, so the payment of 20 raises the sum of type 1. Both bounds of the
// type range are inclusive, and a type without lines gets no entry, as the range 2 to 9 shows.
TEST_F(Balances, VoucherTypeSums)
{
    std::vector<BelegartWert> liste;
    EXPECT_EQ(GetBelegartenWerte(window(), kRegister, Period(2), 1, 2, &liste), 1);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].belegArt, 1);
    EXPECT_EQ(liste[0].betrag, Amount(77)) << "50 + 20 + 7: each line's own side";
    EXPECT_EQ(liste[1].belegArt, 2);
    EXPECT_EQ(liste[1].betrag, Amount(30)) << "a line taken over counts";
    liste.clear();
    EXPECT_EQ(GetBelegartenWerte(window(), kRegister, Period(2), 2, 9, &liste), 1);
    EXPECT_EQ(liste.size(), 1u);
    EXPECT_EQ(GetBelegartenWerte(window(), kRegister, Period(9), 1, 9, &liste), 0) << "a period without lines";
    EXPECT_EQ(GetBelegartenWerte(window(), kRegister, Period(2), 1, 9, nullptr), 0);
}

// Uses period 5, where the fixture has no lines, so the list may hold just the taxed receipt and
// the payment's split row.
TEST_F(Balances, TaxList)
{
    KassenZeile taxed = line(10, 119, true, 5);
    taxed.stSchl = ledger::test::kKeyOutput19;
    taxed.stArt = 'U';
    taxed.stProzSatz = Amount(19);
    taxed.stBetrag = Amount(19);
    store(taxed);
    KassenZeile taken = taxed;
    // Register, period and running number form a unique key, so the copy needs a number of its
    // own.
    taken.lfdNr = 11;
    taken.verarb = kUebernommen;
    store(taken);
    // A payment whose split row of input tax has a positive amount.
    ktzvk::ZvkEinzelZahlung zahlung;
    zahlung.stArt = 'V';
    auto row = std::make_unique<ktfibu::CZOP>();
    row->direktKonto = ledger::test::kExpense;
    // The second argument counts ten-thousandths: 59.50 gross with 9.50 tax, which is 19 % of the
    // net 50.
    row->brutto = Currency(59, 5000);
    row->steuer = Currency(9, 5000);
    row->stSchl = ledger::test::kKeyInput19;
    zahlung.AddOP(std::move(row));
    KassenZeile split = line(12, 59, false, 5);
    // Fills in splitId, so it must precede storing the line, which would otherwise not refer to
    // its split row. The line says 59 but the list is expected to show the split row's 59.50.
    ASSERT_EQ(KabuWriteSplit(window(), &split.splitId, &zahlung), 1);
    store(split);

    std::vector<SteuerWert> liste;
    EXPECT_EQ(FillListStBetraege(window(), kRegister, Period(5), &liste), 1);
    ASSERT_EQ(liste.size(), 2u) << "the line taken over is not in the list";
    auto of = [&](char art) {
        return *std::find_if(liste.begin(), liste.end(), [&](const SteuerWert& e) { return e.stArt == art; });
    };
    const SteuerWert u = of('U');
    EXPECT_EQ(u.stSchl, ledger::test::kKeyOutput19);
    EXPECT_EQ(u.brutto, Amount(119));
    EXPECT_EQ(u.steuer, Amount(19));
    EXPECT_EQ(u.netto, Amount(100));
    const SteuerWert v = of('V');
    // A payment enters the list with its sign turned, although its split row holds positive
    // amounts.
    EXPECT_EQ(v.brutto, -Currency(59, 5000));
    EXPECT_EQ(v.steuer, -Currency(9, 5000));
    EXPECT_EQ(v.netto, -Amount(50));
    EXPECT_EQ(v.satz, Amount(19)) << "the rate of the tax key at the voucher date";
    EXPECT_EQ(FillListStBetraege(window(), kRegister, Period(5), nullptr), 0);
}

// Period 13 is never the result: both December and period 13 lead to January of the next year.
TEST_F(Balances, PeriodsStepOverTheClosingPeriod)
{
    EXPECT_EQ(KabuNextPeriode(MakePeriode(11, 2001)), MakePeriode(12, 2001));
    EXPECT_EQ(KabuNextPeriode(MakePeriode(12, 2001)), MakePeriode(1, 2002));
    EXPECT_EQ(KabuNextPeriode(MakePeriode(13, 2001)), MakePeriode(1, 2002));
}

TEST_F(Balances, VoucherTypes)
{
    Belegart art;
    art.nummer = 7;
    art.konto = "S*";
    ASSERT_TRUE(StoreBelegart(window(), art));
    std::string text, konto, name;
    char stArt = 0;
    LONG einnahme = -1, schluessel = -1;
    ASSERT_EQ(GetBelegFields(window(), 7, &text, &konto, &einnahme, &stArt, &schluessel, &name), 1);
    EXPECT_EQ(konto, kDiverse) << "S* is stored as S DIV.";
    EXPECT_EQ(text, "Kassenbuchung");
    EXPECT_EQ(name, "Beleg ohne Bezeichnung");
    EXPECT_EQ(stArt, '-');
    EXPECT_TRUE(BelegartPasst(kDiverse, ledger::test::kRevenue));
    EXPECT_FALSE(BelegartPasst(kDiverse, "D000001"));

    // The account as the chart writes it.
    art.nummer = 8;
    art.konto = "8400";
    ASSERT_TRUE(StoreBelegart(window(), art));
    ASSERT_EQ(GetBelegFields(window(), 8, nullptr, &konto, &einnahme, &stArt, nullptr, nullptr), 1);
    EXPECT_EQ(konto, ledger::test::kRevenue);
    EXPECT_EQ(einnahme, 1) << "a revenue account is a receipt";
    EXPECT_EQ(stArt, 'U') << "the tax kind follows the account";

    const std::pair<const char*, const char*> refused[] = {
        {kKasse, "Das Gegenkonto darf nicht mit dem Kassenkonto identisch sein."},
        {"S999999", "Das Gegenkonto S999999 ist nicht vorhanden."},
        {"8409", "Das Gegenkonto 8409 ist nicht vorhanden."},
        {"", "Es muß ein Gegenkonto angegeben werden,\nsonst können Sie die Belegart nicht speichern!"},
    };
    // shown() also clears the recorded messages, so each round sees exactly the one its own
    // account caused.
    for (const auto& [account, message] : refused) {
        art.nummer = 9;
        art.konto = account;
        EXPECT_FALSE(StoreBelegart(window(), art)) << account;
        EXPECT_EQ(shown(), std::vector<std::string>{message});
    }
    // Type 9 was refused every time, so the lookup finds nothing and must leave the caller's text
    // as it was.
    text = "unberührt";
    EXPECT_EQ(GetBelegFields(window(), 9, &text, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(text, "unberührt");
}

}  // namespace
}  // namespace kasse::test

namespace kasse::test {
namespace {

// The numbers have one, two and three digits so that the expected order proves sorting by value;
// sorted as text, 12 and 150 would come before 3.
TEST_F(Balances, VoucherTypeList)
{
    for (const auto& [nummer, konto] : std::vector<std::pair<LONG, const char*>>{
             {3, kDiverse}, {12, ledger::test::kRevenue}, {150, ledger::test::kExpense}}) {
        Belegart art;
        art.nummer = nummer;
        art.bez = "Art " + std::to_string(nummer);
        art.konto = konto;
        ASSERT_TRUE(StoreBelegart(window(), art));
    }
    HWND dialog = DlgOpen(window(), Instance(), "LSKASSEN", 0);
    ASSERT_NE(dialog, nullptr);
    LONG first = -1, last = -1;
    EXPECT_EQ(FillComboBelege(window(), dialog, 3003, &first, &last, 1), 1);
    qvx::DlgDriver d(dialog);
    EXPECT_EQ(d.entries(3003), (std::vector<std::string>{"0 - (ungültig)", "3 - Art 3", "12 - Art 12", "150 - Art 150"}));
    // The entry for 0 heads the list but does not count for the range, which starts at the lowest
    // stored type.
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 150);
    EXPECT_EQ(DlgListGetItemData(dialog, 3003, 3), 150) << "the entry's value is the full number";
    DlgClose(dialog);
}

}  // namespace
}  // namespace kasse::test
