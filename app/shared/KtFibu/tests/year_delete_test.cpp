// Deleting a fiscal year or parts of it: which years may go, what each
// choice deletes and keeps, and that refusals, cancels and failures leave
// the company as it was.
#include "KtFibu/closing/balance_rebuild.h"
#include "KtFibu/closing/year_delete.h"
#include "KtFibu/tests/year_support.h"
#include "dlg/dlg_driver.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

// Deletes fiscal years from a small set of books and checks the postings, balances, open items and
// year headers that remain. An invoice of 2000 paid in 2001 links the two years, so deleting
// either one has to deal with an item that also belongs to the other. Tests change the closing
// marks with storeYear to make a year deletable or to allow further postings, then call the
// deletion directly or through its dialog. Snapshots taken just before a refused or cancelled run
// are compared with the books after it.
class YearDeleteTest : public YearTest {
protected:
    // 2000 closed through 13, 2001 closed through 3 with its journal
    // printed through 5.
    void SetUp() override
    {
        YearTest::SetUp();
        // The base fixture leaves 2000 closed through 13. Storing it without marks opens it for
        // the two postings, and the marks are put back afterwards.
        storeYear(2000);
        invoice2000_ = post(MakePeriode(5, 2000), kCustomer, kRevenue, Currency(100), 0, "R2000");
        post(MakePeriode(6, 2000), kBank, kRevenue, Currency(40));
        storeYear(2000, 13, 13, 13);
        // Pays the invoice in full: 100.00 net plus 19.00 tax is 119.00.
        post(Period(8), kBank, kCustomer, Currency(119), 0, "R2000", 4);
        storeYear(2001, 3, 5);
    }

    // A posting with an open item: kind 3 creates it (an invoice with 19 %
    // output tax), 4 settles it.
    DWORD post(PERIODE periode, const char* soll, const char* haben, const Currency& amount, int svBuchung = 0,
               const char* op = nullptr, int opKind = 3)
    {
        // This overload hides the one in YearTest, so the call must be qualified; unqualified it
        // would call itself without end.
        if (!op) return YearTest::post(periode, soll, haben, amount, svBuchung);
        ktfibu::CBuchungsAutomat e;
        EXPECT_TRUE(e.Open(window(), 0));
        const bool invoice = opKind == 3;
        // The tax comes on top of the amount, 100 * 19 / 100 = 19.00 for the invoice. A settlement
        // carries none.
        const Currency tax = invoice ? amount * Currency(19) / Currency(100) : Currency();
        // The document date lies in 2000 even for the payment of 2001. The tests assign a posting
        // to its year by periode, which is also what postingsOf reads.
        const DWORD n = e.BuchungsSatz(1, -1, periode, "OP", Date(1, 5, 2000), "OP", nullptr, soll, haben, amount,
                                       invoice ? 'U' : '-', invoice ? 'H' : '-', invoice ? kKeyOutput19 : 0, &tax,
                                       opKind, op, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0);
        EXPECT_NE(n, 0u) << e.GetErrorText();
        EXPECT_TRUE(e.Close(n != 0));
        return n;
    }

    // Walks the whole posting index and compares the year held in each posting's period. If the
    // table cannot be opened, the loop does not start and the count is 0.
    long postingsOf(LONG year)
    {
        long count = 0;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 3));
        for (BOOL ok = r && dbGetFirst(r.get(), f::BuchMainIndex); ok; ok = dbGetNext(r.get(), f::BuchMainIndex))
            if (static_cast<LONG>(PeriodeGetJahr(ktfibu::detail::ValueOf<DWORD>(r.get(), f::BuchPeriode))) == year)
                ++count;
        return count;
    }

    DWORD invoice2000_ = 0;
};

TEST_F(YearDeleteTest, OnlyTheOldestOrTheLatestYearAndTheOldestOnlyAfterAClosedNextYear)
{
    // The year to delete is followed by the oldest and the latest year. 2001 is closed only
    // through 3, so 2000 has to stay, while 2001 may go as the latest year.
    EXPECT_EQ(CanFibuDelBuchJahr(window(), 2000, 2000, 2001, TRUE), 0);
    EXPECT_TRUE(AnyContains(shownTexts(), "solange das Folgejahr (2001) noch nicht abgeschlossen ist."));
    EXPECT_EQ(CanFibuDelBuchJahr(window(), 2001, 2000, 2001, FALSE), 1);

    // With 1999 and 2002 added, 2000 lies in the middle and is neither the oldest nor the latest
    // year.
    storeYear(1999, 13, 13, 13);
    storeYear(2002);
    // shownTexts returns everything shown so far, so the earlier refusal is cleared before the
    // exact comparison below.
    qvx::HeadlessMessages().reset();
    const BooksSnapshot before = snapshot();
    EXPECT_EQ(FibuDelBuchJahr(window(), nullptr, 2000), 0);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Es kann nur das älteste Buchungsjahr (1999)\n"
                                                     "oder das letzte (2002) gelöscht werden"});
    // The four flags choose budget, carry-forwards, movements and the whole year, in this order.
    // Even with all of them set, the direct call refuses a middle year by itself, without relying
    // on the check in FibuDelBuchJahr.
    EXPECT_EQ(DeleteBuchungsJahr(window(), nullptr, 2000, TRUE, TRUE, TRUE, TRUE), 0);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(YearDeleteTest, TheOldestYearGoesAsAWholeAndKeepsItsMarkedHeader)
{
    storeYear(2001, 13, 13, 13);
    storeYear(2002);
    ASSERT_EQ(CanFibuDelBuchJahr(window(), 2000, 2000, 2002, FALSE), 1);
    const BalanceVector bank2001 = balanceVector(kBank, 2001, k::SaldenSaldo);
    const long postings2001 = postingsOf(2001);

    ASSERT_EQ(DeleteBuchungsJahr(window(), nullptr, 2000, FALSE, FALSE, FALSE, TRUE), 1) << ::testing::PrintToString(shownTexts());
    EXPECT_EQ(postingsOf(2000), 0);
    EXPECT_EQ(postingsOf(2001), postings2001);
    EXPECT_FALSE(balanceVector(kBank, 2000, k::SaldenSaldo).exists);
    // Slot 7 holds period 8, the period of the payment, so this value would change if deleting
    // 2000 touched the balances of 2001.
    EXPECT_EQ(Text(balanceVector(kBank, 2001, k::SaldenSaldo).values[7]), Text(bank2001.values[7]));
    const YearMarks header = marks(2000);
    EXPECT_TRUE(header.exists);
    EXPECT_EQ(header.deleted, 1);
    EXPECT_EQ(header.marks[0], 0);
    // The invoice of 2000 was paid in 2001: its 2000 movement stays,
    // detached from the deleted posting and counted as lying in a
    // deleted year.
    const std::vector<MovementState> movements = ReadMovements(window(), kCustomer, "R2000");
    ASSERT_EQ(movements.size(), 2u);
    EXPECT_EQ(movements[0].buchungsNr, 0u);
    EXPECT_TRUE(ReadItem(window(), kCustomer, "R2000").exists);
    // Of the three years asked about, only 2001, directly after the deleted 2000, gives 0.
    EXPECT_EQ(CheckWithDeletedBuchJahr(window(), 2001), 0);
    EXPECT_EQ(CheckWithDeletedBuchJahr(window(), 2002), 1);
    EXPECT_EQ(CheckWithDeletedBuchJahr(window(), 2003), 1);
}

TEST_F(YearDeleteTest, MovementsOfTheLatestYearGoAndItsCarryForwardsStayUnlessChosen)
{
    // Opens 2001 so that a carry-forward can be posted in period 1, which the closing through 3
    // covers; the marks are restored before the deletion.
    storeYear(2001);
    post(MakePeriode(1, 2001), kBank, kSvGeneral, Currency(70), 1);
    storeYear(2001, 3, 5);
    ASSERT_EQ(DeleteBuchungsJahr(window(), nullptr, 2001, FALSE, FALSE, TRUE, FALSE), 1);
    EXPECT_EQ(postingsOf(2001), 1);  // the carry-forward
    EXPECT_EQ(Text(balanceVector(kBank, 2001, k::SaldenVortrag).values[0]), "70,00");
    EXPECT_EQ(Text(yearTotal(kBank, 2001, k::SaldenSoll)), "0,00");
    // The payment's 119.00 is gone from the bank, and the balance consists of the carry-forward
    // alone.
    EXPECT_EQ(Text(yearTotal(kBank, 2001, k::SaldenSaldo)), "70,00");
    // The payment of the 2000 invoice was taken back from the item.
    EXPECT_EQ(Text(ReadItem(window(), kCustomer, "R2000").rest), "119,00");
    // Both the closing mark, 3 before, and the journal mark, 5 before, are back at 0.
    EXPECT_EQ(marks(2001).marks[0], 0);
    EXPECT_EQ(marks(2001).marks[1], 0);

    // A second run on the same year, now with carry-forwards chosen, removes the posting the first
    // one kept. The two postings of 2000 are untouched.
    ASSERT_EQ(DeleteBuchungsJahr(window(), nullptr, 2001, FALSE, TRUE, TRUE, FALSE), 1);
    EXPECT_EQ(postingsOf(2001), 0);
    EXPECT_EQ(Text(yearTotal(kBank, 2001, k::SaldenSaldo)), "0,00");
    EXPECT_EQ(postingsOf(2000), 2);
}

TEST_F(YearDeleteTest, BudgetOnlyDeletesTheBalanceRowsWhichTheRebuildRestores)
{
    const BooksSnapshot before = snapshot();
    ASSERT_EQ(DeleteBuchungsJahr(window(), nullptr, 2001, TRUE, FALSE, FALSE, FALSE), 1);
    EXPECT_FALSE(balanceVector(kBank, 2001, k::SaldenSaldo).exists);
    EXPECT_EQ(postingsOf(2001), 1);
    EXPECT_EQ(marks(2001).marks[0], 3) << "the header keeps its marks";
    ASSERT_EQ(FibuRebuildSalden(window(), 2001), 1);
    // The snapshot includes the budget values, but this test enters none, so equality shows that
    // the other balances return and says nothing about a deleted budget.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(YearDeleteTest, TheOnlyYearAsksFirstAndACancelChangesNothing)
{
    const BooksSnapshot before = snapshot();
    qvx::HeadlessProgress().cancelAfter(0);
    EXPECT_EQ(DeleteBuchungsJahr(window(), nullptr, 2001, FALSE, TRUE, TRUE, FALSE), 0);
    EXPECT_EQ(snapshot(), before);

    // 2000 goes as a whole, so 2001 is the only year left.
    storeYear(2001, 13, 13, 13);
    ASSERT_EQ(DeleteBuchungsJahr(window(), nullptr, 2000, FALSE, FALSE, FALSE, TRUE), 1);
    storeYear(2001, 3, 5);
    const BooksSnapshot only = snapshot();
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(DeleteBuchungsJahr(window(), nullptr, 2001, FALSE, FALSE, TRUE, FALSE), 0);
    const std::vector<std::string> texts = shownTexts();
    // The question and the failure notice must be the only two texts, which is why the messages
    // were reset before the answer was set.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].substr(0, 9), "ACHTUNG!\n");
    EXPECT_EQ(texts[1], "Das Buchungsjahr 2001 konnte nicht gelöscht werden");
    EXPECT_EQ(snapshot(), only);

    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(DeleteBuchungsJahr(window(), nullptr, 2001, FALSE, FALSE, TRUE, FALSE), 1);
    // The invoice's item outlives the deletion of 2000 because its payment lies in 2001; with the
    // last year's movements it goes too.
    EXPECT_EQ(CountRows(window(), "$bOpoMain"), 0);
    EXPECT_EQ(postingsOf(2001), 0);
}

TEST_F(YearDeleteTest, TheDialogOffersTheOldestYearOnlyAsAWhole)
{
    storeYear(2001, 13, 13, 13);
    storeYear(2002);
    qvx::ScriptDialog("DelBew", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Buchungsjahr 2000 löschen");
        EXPECT_EQ(d.checked(f::itDelBewGanz), 1);
        // For the oldest year the whole-year box is ticked and locked like the others, so the user
        // can only confirm or cancel.
        for (WORD item : {f::itDelBewBudget, f::itDelBewVortraege, f::itDelBewBewegung, f::itDelBewGanz})
            EXPECT_FALSE(d.enabled(item)) << item;
        Picture(d.window(), "buchungsjahr_loeschen.png");
        // The answer is set before ok() is pressed. With IDCANCEL the call returns 0 and the books
        // stay as they were; with IDOK in the second script it returns 1.
        qvx::DlgDriver::answer(IDCANCEL);
        d.ok();
    });
    const BooksSnapshot before = snapshot();
    EXPECT_EQ(FibuDelBuchJahr(window(), nullptr, 2000), 0);
    EXPECT_EQ(snapshot(), before);

    qvx::ScriptDialog("DelBew", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enabled(f::itDelBewGanz));
        // Carry-forwards can be chosen only together with the movements: clearing the movements
        // leaves their box unticked and disabled, and ticking the movements enables it again.
        EXPECT_TRUE(d.setCheck(f::itDelBewBewegung, 0));
        EXPECT_EQ(d.checked(f::itDelBewVortraege), 0);
        EXPECT_FALSE(d.enabled(f::itDelBewVortraege));
        EXPECT_TRUE(d.setCheck(f::itDelBewBewegung, 1));
        EXPECT_TRUE(d.enabled(f::itDelBewVortraege));
        EXPECT_TRUE(d.setCheck(f::itDelBewGanz, 1));
        qvx::DlgDriver::answer(IDOK);
        d.ok();
    });
    EXPECT_EQ(FibuDelBuchJahr(window(), nullptr, 2002), 1);
    EXPECT_TRUE(marks(2002).deleted);
}

}  // namespace
}  // namespace ledger::test
