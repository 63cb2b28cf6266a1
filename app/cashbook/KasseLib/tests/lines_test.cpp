// The cash-book lines and their split rows: completeness, split rows
// through the payment object, renumbering and the look-ups of the posting.
#include "KasseLib/lines.h"

#include "KasseLib/tests/cash_book_support.h"

namespace kasse::test {
namespace {

using Lines = CashBookTest;

TEST_F(Lines, CompleteLinesHaveEverythingOfTheirSide)
{
    struct Case {
        const char* what;
        void (*change)(KassenZeile&);
        bool full;
    };
    // Each case spoils one field of a complete receipt. The last swaps the two amounts, so the 10
    // stands on the payment side and the receipt side no longer holds it.
    const Case cases[] = {
        {"complete", [](KassenZeile&) {}, true},
        {"no voucher number", [](KassenZeile& z) { z.belegNr.clear(); }, false},
        {"no date", [](KassenZeile& z) { z.belegDatum = {}; }, false},
        {"no voucher type", [](KassenZeile& z) { z.belegArt = 0; }, false},
        {"no text", [](KassenZeile& z) { z.buchText.clear(); }, false},
        {"amount on the other side", [](KassenZeile& z) { std::swap(z.einnahme, z.ausgabe); }, false},
    };
    qvx::RecordPtr r = OpenZeilen(window());
    for (const Case& c : cases) {
        KassenZeile z = line(1, 10);
        c.change(z);
        // All cases share one record. It is cleared first so that no value of the case before can
        // make an incomplete line look full.
        ClearRecord(r.get());
        WriteZeile(r.get(), z);
        EXPECT_EQ(CheckdbRecIsFull(r.get()), c.full ? 1 : 0) << c.what;
    }
    EXPECT_EQ(CheckdbRecIsFull(nullptr), 0);
}

TEST_F(Lines, SplitRowsTravelThroughThePaymentObject)
{
    ktzvk::ZvkEinzelZahlung old;
    old.personKonto = "D000001";
    auto item = std::make_unique<ktfibu::CZOP>();
    item->nummer = "ALT";
    item->brutto = Amount(1);
    old.AddOP(std::move(item));
    // The rows are stored under id 5, which gives the new id below something to lie above.
    LONG existing = 5;
    ASSERT_EQ(KabuWriteSplit(window(), &existing, &old), 1);

    ktzvk::ZvkEinzelZahlung zahlung;
    zahlung.personKonto = "D000001";
    // Kind B depends on the side when it is written: with H it reads back as U, and with S,
    // further down, as V.
    zahlung.stArt = 'B';
    zahlung.stSeite = 'H';
    auto op = std::make_unique<ktfibu::CZOP>();
    op->konto = "D000001";
    op->nummer = "RE-7";
    op->refNr = "REF";
    op->brutto = Amount(119);
    op->skonto = Amount(2);
    op->stSchl = 1;
    op->steuer = Amount(19);
    zahlung.AddOP(std::move(op));
    // The voucher's gross and open amounts are held in posten, beside the open item and not in it,
    // so their way through the file is checked separately.
    ktzvk::ZvkPosten posten;
    posten.belegBrutto = Amount(119);
    posten.belegRest = Amount(119);
    zahlung.posten.push_back(posten);
    auto direct = std::make_unique<ktfibu::CZOP>();
    direct->direktKonto = ledger::test::kRevenue;
    direct->brutto = Amount(10);
    zahlung.AddOP(std::move(direct));
    // Zero asks for a new id. The highest in use is 5, so 6 comes back through the pointer.
    LONG id = 0;
    ASSERT_EQ(KabuWriteSplit(window(), &id, &zahlung), 1);
    EXPECT_EQ(id, 6) << "a new id above every existing one";

    ktzvk::ZvkEinzelZahlung back;
    // The customer account is set before reading, as in the object that was written; the open-item
    // row is expected to carry it again.
    back.personKonto = "D000001";
    ASSERT_EQ(KabuReadSplit(window(), id, &back), 2);
    EXPECT_EQ(back.stArt, 'U') << "kind B of the credit side is written as U";
    EXPECT_EQ(back.stSeite, 'H');
    ASSERT_EQ(back.Items().size(), 2u);
    const ktfibu::CZOP& first = *back.Items()[0];
    EXPECT_EQ(first.nummer, "RE-7") << "a row without account comes back by its open-item number";
    EXPECT_EQ(first.konto, "D000001");
    EXPECT_EQ(first.refNr, "REF");
    EXPECT_EQ(first.brutto, Amount(119));
    EXPECT_EQ(first.skonto, Amount(2));
    EXPECT_EQ(first.steuer, Amount(19));
    EXPECT_EQ(back.posten[0].belegRest, Amount(119));
    EXPECT_EQ(back.Items()[1]->direktKonto, ledger::test::kRevenue);
    // The total is 119 plus 10. The discount of 2 is not taken off.
    EXPECT_EQ(*back.GetBetrag(), Amount(129));

    zahlung.stSeite = 'S';
    // The id is 6 now, not zero, so this write replaces that set. Had the rows been added, the
    // read would return 4 instead of 2.
    ASSERT_EQ(KabuWriteSplit(window(), &id, &zahlung), 1);
    ASSERT_EQ(KabuReadSplit(window(), id, &back), 2) << "rewriting replaces the rows";
    EXPECT_EQ(back.stArt, 'V');
    // Id 0 stands for no split rows: the read returns 0 and also empties the rows back still held.
    EXPECT_EQ(KabuReadSplit(window(), 0, &back), 0);
    EXPECT_TRUE(back.Items().empty());
}

TEST_F(Lines, RenumberingFollowsDateAndVoucherNumber)
{
    // Numbers 1 to 3 taken, in the opposite order of the dates.
    store(line(1, 10, true, 3, 20));
    store(line(2, 10, true, 3, 15));
    store(line(3, 10, true, 3, 15));
    store(line(7, 10, true, 3, 1));
    // B7 of the 1st comes first, B2 and B3 share the 15th and follow by voucher number, and B1 of
    // the 20th comes last. The new numbers are partly still held by other lines while they are
    // given out, and the gap before 7 closes.
    ASSERT_EQ(SortKabu(window(), kRegister, Period(3)), 1);
    std::vector<std::string> order;
    // The voucher number stays with its line, so the pair shows which line received which number.
    for (const KassenZeile& z : lines()) order.push_back(std::to_string(z.lfdNr) + ":" + z.belegNr);
    EXPECT_EQ(order, (std::vector<std::string>{"1:B7", "2:B2", "3:B3", "4:B1"}));
}

TEST_F(Lines, LookUpsOfThePosting)
{
    // Without lines the look-up returns 0 and leaves this value untouched.
    LONG last = -1;
    EXPECT_EQ(KabuReadLastData(window(), Period(3), kRegister, &last), 0);
    EXPECT_EQ(last, -1);
    KassenZeile a = line(4, 10);
    a.buchNr = 12;
    store(a);
    store(line(9, 10));
    EXPECT_EQ(KabuReadLastData(window(), Period(3), kRegister, &last), 1);
    // The result is the highest line number, 9, not the number of lines, which is 2.
    EXPECT_EQ(last, 9);
    EXPECT_EQ(KabuCheckBuchNr(window(), 12), 1);
    KassenZeile b = line(5, 10);
    b.buchNr = 12;
    store(b);
    EXPECT_EQ(KabuCheckBuchNr(window(), 12), 0) << "two lines carry the number";
}

}  // namespace
}  // namespace kasse::test
