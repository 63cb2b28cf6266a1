// The in-place euro conversion of a Deutsche Mark ledger, its failures that
// leave the company unchanged, and the year checks before a conversion.
#include "KtFibu/closing/euro_inplace.h"
#include "KtFibu/closing/year_rules.h"
#include "KtFibu/tests/euro_support.h"
#include "KtUtils/euro_conversion.h"

#include <functional>

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

// The ledger has one item whose rounding can be corrected, one that is too far off, and one bank
// posting without document amounts. The tests convert it through ConvertFiBu2 or the wizard's
// slots and read the stored rows back.
class EuroInPlaceTest : public EuroLedgerTest {
protected:
    void SetUp() override
    {
        EuroLedgerTest::SetUp();
        // The number is kept because the tests read this posting again after the conversion. The
        // 300 on the bank become a carry-forward of 153.39.
        bankPosting_ = post(Period(5), kBank, kRevenue, Currency(300));
        // Customer 1: 100.00 invoiced, two payments of 0.01: converted one by
        // one they leave a rounding difference of one cent on the item.
        storeItemWith(kCustomer, "R1", "100", "99.98", {{3, "100"}, {4, "0.01"}, {4, "0.01"}});
        // The balance equals the open rest of R1. It converts to 51.12 while the movements give
        // 51.11, and that cent is what the rounding posting has to clear.
        setBalance(kCustomer, 2001, {{k::SaldenSaldo, 2, Money("99.98")}});
        // Customer 2: a gross amount far from its movements: reported, kept.
        storeItemWith(kCustomer2, "R2", "500", "300", {{3, "100"}, {4, "10"}, {4, "10"}});
        // 80 is what the movements leave open, 100 - 10 - 10, and not the rest of 300 stored with
        // the item.
        setBalance(kCustomer2, 2001, {{k::SaldenSaldo, 2, Money("80")}});
        // A posting of old data without document amounts.
        clearDocumentAmounts(bankPosting_);
    }

    void clearDocumentAmounts(DWORD number)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), f::BuchBuchungsNr, &number);
        ASSERT_TRUE(dbFind(r.get(), f::BuchBuchungsNr));
        // With the amount at zero, a later 300,00 can only come from the conversion, and a failed
        // run must still show 0,00.
        qvx::SetMoneyField(r.get(), f::BuchBelegBrutto, Currency());
        qvx::SetLongField(r.get(), f::BuchBelegWaehrung, 2);
        ASSERT_TRUE(dbUpdate(r.get(), f::BuchBuchungsNr));
    }

    // The settings of a conversion inside a year closing: 2002 must not exist yet, and 2001 is
    // closed on the way.
    ktfibu::EuroInPlaceRun run()
    {
        ktfibu::EuroInPlaceRun r;
        r.firstEuroYear = 2002;
        r.fromClosing = true;  // year 2002 made by CreateBuchJahr
        r.postingCurrency = kEuroIdx;
        return r;
    }

    DWORD bankPosting_ = 0;
};

TEST_F(EuroInPlaceTest, ConvertsItemsCreatesTheEuroYearClosesTheMarkYearAndPostsTheRounding)
{
    ktfibu::EuroInPlaceRun r = run();
    // ConvertFiBu2 answers 0 for success and 1 for a failure or a cancel, the reverse of
    // CreateBuchJahr.
    ASSERT_EQ(ktfibu::ConvertFiBu2(window(), r), 0) << ::testing::PrintToString(shownTexts());

    // The posting keeps its amount and gets its document amounts.
    const HeaderRow bank = ReadHeader(window(), bankPosting_);
    // Postings of 2001 stay in marks. Only the missing document amount and its currency are filled
    // in from the posting itself.
    EXPECT_EQ(Text(bank.brutto), "300,00");
    EXPECT_EQ(Text(bank.belegBrutto), "300,00");
    EXPECT_EQ(bank.belegWaehrung, kHome);

    // Items and movements in euro, the mark amounts kept as document amounts.
    const ItemState r1 = ReadItem(window(), kCustomer, "R1");
    // 100 / 1.95583 = 51.129, rounded to 51.13.
    EXPECT_EQ(Text(r1.brutto), "51,13");
    // The movements give 51.13 - 0.01 - 0.01 = 51.11, and this sum replaces the rest converted by
    // itself.
    EXPECT_EQ(Text(r1.rest), "51,11") << "corrected from the movements (51.12 converted)";
    EXPECT_EQ(Text(r1.waehrungRest), "99,98");
    EXPECT_EQ(r1.waehrung, kHome);
    const std::vector<MovementState> moves = ReadMovements(window(), kCustomer, "R1");
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(Text(moves[0].betrag), "51,13");
    EXPECT_EQ(Text(moves[0].waehrungBetrag), "100,00");
    // 0.01 mark is 0.0051 euro and rounds up to a whole cent. Two such payments take off 0.02
    // instead of 0.01, which is where the difference on the item comes from.
    EXPECT_EQ(Text(moves[1].betrag), "0,01");
    // Too far apart: reported and left as converted.
    const ItemState r2 = ReadItem(window(), kCustomer2, "R2");
    // 500 and 300 converted by themselves. The only invoice movement gives 51.13, much too far
    // from 255.65 for a correction.
    EXPECT_EQ(Text(r2.brutto), "255,65");
    EXPECT_EQ(Text(r2.rest), "153,39");
    EXPECT_TRUE(AnyContains(shownTexts(), "Konto: D000002, OpNum: R2")) << ::testing::PrintToString(shownTexts());

    // 2002 books in euro; 2001 is closed with converted carry-forwards.
    ASSERT_TRUE(marks(2002).exists);
    EXPECT_EQ(ktfibu::YearCurrency(window(), 2002), kEuroIdx);
    // 13 is the mark of a year closed through its last period.
    EXPECT_EQ(marks(2001).marks[0], 13);
    // 300 / 1.95583 = 153.39, carried into the first period of the euro year.
    EXPECT_EQ(Text(ReadBalance(window(), kBank, MakePeriode(1, 2002)).vortrag), "153,39");
    // The person accounts carry their item sums after the rounding postings.
    EXPECT_EQ(ReadBalance(window(), kCustomer, MakePeriode(1, 2002)).vortrag, Money("51.11"));
    // This sum comes from the converted movements, 51.13 - 5.11 - 5.11 = 40.91, and not from the
    // rest of 153.39 that item R2 keeps.
    EXPECT_EQ(ReadBalance(window(), kCustomer2, MakePeriode(1, 2002)).vortrag, Money("40.91"));
    const std::vector<HeaderRow> rounding = currencyDifferencePostings();
    // One posting for each customer whose carry-forward is a cent off; the bank needs none.
    ASSERT_EQ(rounding.size(), 2u);
    // The difference is posted in the euro year, since 2001 is closed by then.
    EXPECT_EQ(rounding[0].period, MakePeriode(1, 2002));
    // Carry-forwards are posted to the cent: customer 1 carried 51.12 and is
    // brought down by 0.01, customer 2 carried 40.90 and is brought up.
    EXPECT_EQ(rounding[0].konto, kCustomer);
    // A credit lowers the customer's balance from 51.12 to 51.11; the debit below raises the other
    // one from 40.90 to 40.91.
    EXPECT_EQ(Text(ReadLines(window(), rounding[0].number).at(0).haben), "0,01");
    EXPECT_EQ(rounding[1].konto, kCustomer2);
    EXPECT_EQ(Text(ReadLines(window(), rounding[1].number).at(0).soll), "0,01");
}

TEST_F(EuroInPlaceTest, AFailureOrACancelLeavesTheCompanyAsItWas)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string text;
    };
    // The second case leaves 2000 closed only through period 12, so the closing of 2001 that
    // belongs to the run is refused.
    const std::vector<Case> cases = {
        {"year exists", [this] { storeYear(2002); }, "Das Buchungsjahr 2002 existiert bereits"},
        {"closing refused", [this] { storeYear(2000, 12); }, "Jahresabschluss des Buchungsjahres 2001"},
        {"cancelled", [] {
             qvx::HeadlessProgress().cancelAfter(3);
             // The answer is queued in advance, because the message comes up while ConvertFiBu2 is
             // still running.
             qvx::HeadlessMessages().answer(IDYES);
         },
         "Die Euro-Konvertierung wurde abgebrochen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both resets come before arrange, which would otherwise lose the cancel and the answer it
        // has just set up.
        qvx::HeadlessMessages().reset();
        qvx::HeadlessProgress().reset();
        c.arrange();
        // Taken after arrange, so a year the case itself has stored belongs to the state that must
        // survive.
        const BooksSnapshot before = snapshot();
        // 2002 is compared too: where the case did not store it, the failed run must not leave a
        // new year behind.
        const YearMarks header2001 = marks(2001), header2002 = marks(2002);
        ktfibu::EuroInPlaceRun r = run();
        EXPECT_EQ(ktfibu::ConvertFiBu2(window(), r), 1);
        EXPECT_TRUE(AnyContains(shownTexts(), c.text)) << ::testing::PrintToString(shownTexts());
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(marks(2001), header2001);
        EXPECT_EQ(marks(2002), header2002);
        EXPECT_EQ(Text(ReadItem(window(), kCustomer, "R1").brutto), "100,00");
        // The missing document amounts are filled in by a successful run, so they must still be
        // zero here.
        EXPECT_EQ(Text(ReadHeader(window(), bankPosting_).belegBrutto), "0,00");
        // Puts the years back for the next case: 2002 goes, and 2000 is closed through 13 again.
        dropLaterYears(2001);
        storeYear(2000, 13, 13, 13);
    }
}

TEST_F(EuroInPlaceTest, OnlyItemsPaidInSeveralPartsTakeTheirAmountsFromTheMovements)
{
    storePerson("D000003", 'D', 1);
    // One payment: never corrected, whatever the differences.
    storeItemWith("D000003", "A1", "100", "99.98", {{3, "100"}, {4, "0.01"}});
    // Two invoices (25.56 each) and two payments: one cent off on both
    // sides, within the tolerance of two movements.
    storeItemWith("D000003", "B1", "100", "99.98", {{3, "50"}, {3, "50"}, {4, "0.01"}, {4, "0.01"}});
    // Invoices 5.12 and payments 10.21 off: reported and left as converted.
    storePerson("D000004", 'D', 1);
    // The invoices convert to 25.56 + 20.45 = 46.01 against 51.13, the payments to 10.22 against
    // 0.01.
    storeItemWith("D000004", "C1", "100", "99.98", {{3, "50"}, {3, "40"}, {4, "10"}, {4, "10"}});
    ktfibu::EuroInPlaceRun r = run();
    ASSERT_EQ(ktfibu::ConvertFiBu2(window(), r), 0) << ::testing::PrintToString(shownTexts());
    const ItemState a = ReadItem(window(), "D000003", "A1"), b = ReadItem(window(), "D000003", "B1");
    EXPECT_EQ(Text(a.brutto), "51,13");
    EXPECT_EQ(Text(a.rest), "51,12");
    // Corrected from the movements: 25.56 + 25.56 = 51.12 instead of 51.13, and less two payments
    // of 0.01 the rest is 51.10.
    EXPECT_EQ(Text(b.brutto), "51,12");
    EXPECT_EQ(Text(b.rest), "51,10");
    // A correction within the tolerance is made without a message; only differences that are too
    // large are reported.
    EXPECT_FALSE(AnyContains(shownTexts(), "D000003"));
    const ItemState c = ReadItem(window(), "D000004", "C1");
    EXPECT_EQ(Text(c.brutto), "51,13");
    EXPECT_EQ(Text(c.rest), "51,12");
    EXPECT_TRUE(AnyContains(shownTexts(), "Differenz zu groß")) << ::testing::PrintToString(shownTexts());
    EXPECT_TRUE(AnyContains(shownTexts(), "OpNum: C1"));
}

TEST_F(EuroInPlaceTest, OutsideAClosingTheYearIsMadeOrKeptAndAnOpenYearIsNotCarried)
{
    struct Case {
        const char* name;
        bool yearBefore;
    };
    for (const Case& c : {Case{"made", false}, Case{"kept", true}}) {
        SCOPED_TRACE(c.name);
        // Outside a closing an existing euro year is no error, unlike in the case "year exists"
        // above.
        if (c.yearBefore) storeYear(2002);
        // Taken after the year is stored, so the comparison below shows only what the conversion
        // itself changes.
        const BooksSnapshot before = snapshot();
        ktfibu::EuroInPlaceRun r;
        r.firstEuroYear = 2002;
        ASSERT_EQ(ktfibu::ConvertFiBu2(window(), r), 0) << ::testing::PrintToString(shownTexts());
        EXPECT_EQ(ktfibu::YearCurrency(window(), 2002), kEuroIdx);
        // 2001 is open through 12: no closing, no carry-forward, no posting.
        EXPECT_EQ(marks(2001).marks[0], 0);
        EXPECT_EQ(snapshot(), before);
        // Removes 2002 so that each round decides for itself whether the year exists beforehand.
        dropLaterYears(2001);
    }
}

TEST_F(EuroInPlaceTest, TheWizardReachesTheLedgerThroughItsSlots)
{
    ktutils::EuroRun r;
    r.mainWindow = window();
    r.euroYear = 2002;
    // Needed for the last check below: only a run from the closing also closes 2001.
    r.fromClosing = true;
    ASSERT_EQ(ktutils::EuroConvertFiBu2(r), 0) << ::testing::PrintToString(shownTexts());
    EXPECT_EQ(ktfibu::YearCurrency(window(), 2002), kEuroIdx);
    EXPECT_EQ(Text(ReadItem(window(), kCustomer, "R1").brutto), "51,13");
    // The slot answers 0 when the account is usable, while ktfibu::CheckWaehrungsKto answers 1.
    EXPECT_EQ(ktutils::EuroLedger().checkWaehrungsKto(window()), 0);
    EXPECT_EQ(ktutils::EuroLedger().checkJahrAbschluss(window(), 2001, false, false), 1) << "2001 closed now";
}

// The fixed assets' amounts go to the euro slot by slot; the private share,
// a percentage, and the quantities stay.
TEST_F(EuroInPlaceTest, AssetAmountsConvertedPercentagesKept)
{
    {
        // The block releases both records before the conversion opens the same tables.
        qvx::RecordPtr a(dbCreateOpenRecord(window(), nullptr, "*sAnlagen", 1));
        qvx::SetLongField(a.get(), k::AnlNummer, 1);
        qvx::SetMoneyField(a.get(), k::AnlKosten, Money("1955.83"));
        // Converted by mistake, the 25 would read 12.78 and the quantity of 1000 below would read
        // 511.29.
        qvx::SetMoneyField(a.get(), k::AnlPrivatAnteil, Money("25"));
        qvx::SetMoneyField(a.get(), k::AnlLeiEh, Money("1000"));
        const tagCY month = Money("195.58").Cy();
        // Sets a single slot of the vector field; 195.58 / 1.95583 rounds to 100.00.
        SetVectorFieldValue(a.get(), k::CAfA12, 11, &month);
        ASSERT_TRUE(dbStore(a.get(), k::AnlNummer));
        qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*sAusw", 1));
        qvx::SetLongField(row.get(), k::tAnlID, 1);
        qvx::SetLongField(row.get(), k::sAuswPer, static_cast<LONG>(MakePeriode(13, 2001)));
        qvx::SetMoneyField(row.get(), k::sAuswRest, Money("3911.66"));
        ASSERT_TRUE(dbStore(row.get(), k::AuswIdPer));
    }
    ktutils::EuroRun r;
    r.mainWindow = window();
    ASSERT_EQ(ktutils::EuroConvertAnBu(r), 0) << ::testing::PrintToString(shownTexts());
    // A new record is opened and searched, so the values checked come from the database.
    qvx::RecordPtr a(dbCreateOpenRecord(window(), nullptr, "*sAnlagen", 3));
    qvx::SetLongField(a.get(), k::AnlNummer, 1);
    ASSERT_TRUE(dbFind(a.get(), k::AnlNummer));
    EXPECT_EQ(Text(qvx::MoneyField(a.get(), k::AnlKosten)), "1000,00");
    EXPECT_EQ(Text(qvx::MoneyField(a.get(), k::AnlPrivatAnteil)), "25,00");
    EXPECT_EQ(Text(qvx::MoneyField(a.get(), k::AnlLeiEh)), "1000,00");
    tagCY month{};
    GetVectorFieldValue(a.get(), k::CAfA12, 11, &month);
    EXPECT_EQ(Text(Currency(month)), "100,00");
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT sAuswRest FROM sAusw WHERE tAnlID = 1"), 2000 * 10000);  // stored in ten-thousandths
}

// Runs on the plain ledger of the base class, without the items and the bank posting of
// EuroInPlaceTest.
class EuroYearChecksTest : public EuroLedgerTest {};

TEST_F(EuroYearChecksTest, ClosedYearsAndPeriodsAnswerByTheirMarks)
{
    // Closed through 12 but not 13 is the state in which the two flags make a difference.
    setHeader(2001, {{k::FKopfAbgMonat, 12}});
    struct Case {
        BOOL fromClosing, newYear;
        LONG expected;
    };
    // Without a flag a year closed through 12 still counts as open; with either flag it counts as
    // closed.
    for (const Case& c : {Case{FALSE, FALSE, 0}, Case{TRUE, FALSE, 1}, Case{FALSE, TRUE, 1}})
        EXPECT_EQ(CheckJahrAbschluss(window(), 2001, c.fromClosing, c.newYear), c.expected)
            << c.fromClosing << c.newYear;
    // 2000 is closed through 13, so the answer is 1 even without a flag.
    EXPECT_EQ(CheckJahrAbschluss(window(), 2000, FALSE, FALSE), 1);

    EXPECT_EQ(CheckVorJahrOffen(window(), 2001), 0) << "closed through 12";
    // A year that does not exist cannot be open, so it gives the same answer as a closed one.
    EXPECT_EQ(CheckVorJahrOffen(window(), 1999), 0) << "missing";
    setHeader(2001, {{k::FKopfAbgMonat, 5}});
    EXPECT_EQ(CheckVorJahrOffen(window(), 2001), 1);

    EXPECT_EQ(CanPeriodenAbschluss(window(), 2001, 5, TRUE), 0);
    // The whole list is compared, so the checks before this one must not have shown a message.
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Die Perioden 1 bis 5 wurden bereits abgeschlossen"});
    // With the mark at 5, period 6 is the first that can still be closed.
    EXPECT_EQ(CanPeriodenAbschluss(window(), 2001, 6, FALSE), 1);
}

TEST_F(EuroYearChecksTest, TheRoundingAccountMustBeNamedAndExist)
{
    LONG reason = 0;
    // The accounts of the base fixture pass. The two changes below are both refused with 0 and
    // differ only in the reason.
    EXPECT_EQ(ktfibu::CheckWaehrungsKto(window(), &reason), 1);
    storeFixedAccounts(0, "S999999");
    EXPECT_EQ(ktfibu::CheckWaehrungsKto(window(), &reason), 0);
    EXPECT_EQ(reason, ktfibu::kRundungskontoFehlt);
    storeFixedAccounts(0, "");
    EXPECT_EQ(ktfibu::CheckWaehrungsKto(window(), &reason), 0);
    EXPECT_EQ(reason, ktfibu::kKeinRundungskonto);
}

TEST_F(EuroYearChecksTest, ADeletedYearIsCreatedAgainAnExistingOneIsRefused)
{
    ktfibu::EuroInPlaceRun r;
    r.firstEuroYear = 2001;
    // CreateBuchJahr answers 0 when it refuses and 1 when the year was made.
    EXPECT_EQ(ktfibu::CreateBuchJahr(window(), r), 0);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Das Buchungsjahr 2001 existiert bereits"});

    // Stored with the mark 13, so that a mark left over from the deleted year would show up below.
    storeYear(2002, 13);
    setHeader(2002, {{k::FKopfIsDeleted, 1}});
    r.firstEuroYear = 2002;
    r.taxation = 1;
    ASSERT_EQ(ktfibu::CreateBuchJahr(window(), r), 1);
    const YearMarks created = marks(2002);
    EXPECT_EQ(created.deleted, 0);
    EXPECT_EQ(created.marks[0], 0) << "the closing mark of the deleted year is cleared";
    EXPECT_EQ(ktfibu::YearCurrency(window(), 2002), 1);
}

}  // namespace
}  // namespace ledger::test
