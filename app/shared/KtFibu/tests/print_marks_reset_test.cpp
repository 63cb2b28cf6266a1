// Taking back final-print marks and closed periods of a fiscal year.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "KtFibu/closing/print_marks_reset.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/tests/closing_support.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace {

namespace k = ids::KtrWin;
namespace f = ids::KtFibu;
using ktfibu::detail::ValueOf;

// The marks of one posting as the final prints leave them.
struct ResetPostingMarks {
    unsigned period = 0;
    bool journal = false;
    // Non-zero while the posting counts as printed in the journal; a journal reset takes the
    // number back together with the mark.
    DWORD journalNr = 0;
    bool sheet = false;
    // True only if each sub-line of the posting carries the sheet mark; a posting without
    // sub-lines would count as true too.
    bool linesOnSheet = false;
};

// Starts each test from a year printed through period 9, with one customer invoice each in periods
// 6, 7 and 9. Two invoices lie inside the partial ranges the tests reset and one behind them, so a
// reset that reaches too far or not far enough shows up.
class PrintMarksResetTest : public ClosingTest {
protected:
    // The invoices are posted and the handle is closed first, because markEverythingPrinted can
    // only mark rows that already exist.
    void SetUp() override
    {
        ClosingTest::SetUp();
        BUCHHANDLE h = nullptr;
        ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
        for (unsigned period : {6u, 7u, 9u})
            ASSERT_TRUE(PostSampleInvoice(h, "R" + std::to_string(period), period));
        ASSERT_EQ(BuchungClose(h, 1), 1);
        // Journal and account sheets printed through 9; the year closed
        // through 3 as the fixture has it.
        storeYear(kYear, kClosedThrough, 9, 9);
        markEverythingPrinted();
    }

    // Puts a recognisable value into the marks a reset has to clear, so a test can tell a cleared
    // field from an untouched one. Postings, lines and balance rows are marked whatever their
    // year.
    void markEverythingPrinted()
    {
        const LONG printed = 9, on = 1;
        {
            qvx::RecordPtr h(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
            ASSERT_TRUE(h);
            SetFieldValue(h.get(), k::FKopfBuchJahr, &kYear);
            // Loads the stored row before the update, so header fields not set below keep their
            // values.
            ASSERT_TRUE(dbFind(h.get(), k::FKopfBuchJahr));
            for (WORD field : {k::FKopfSachKtoBlGedrBis, k::FKopfDebKtoBlGedrBis, k::FKopfKredKtoBlGedrBis})
                SetFieldValue(h.get(), field, &printed);
            // Each period gets ten times its number as journal number and its own number as page:
            // element 4, which is period 5, holds 50 and 5. The journal test checks against this
            // pattern.
            for (DWORD i = 0; i < 9; ++i) {
                const DWORD nr = 10 * (i + 1), page = i + 1;
                SetVectorFieldValue(h.get(), k::FKopfJournalNr, i, &nr);
                SetVectorFieldValue(h.get(), k::FKopfJournalSeite, i, &page);
            }
            ASSERT_TRUE(dbUpdate(h.get(), k::FKopfBuchJahr));
        }
        qvx::RecordPtr p(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 1));
        ASSERT_TRUE(p);
        // Incremented before use, so the three postings get 41, 42 and 43. What matters is that
        // none gets 0, the value a reset leaves behind.
        DWORD nr = 40;
        for (BOOL ok = dbGetFirst(p.get(), f::BuchMainIndex); ok; ok = dbGetNext(p.get(), f::BuchMainIndex)) {
            ++nr;
            SetFieldValue(p.get(), f::BuchJouIsGedruckt, &on);
            SetFieldValue(p.get(), f::BuchKtoIsGedruckt, &on);
            SetFieldValue(p.get(), f::BuchJournalBuchNr, &nr);
            ASSERT_TRUE(dbUpdate(p.get(), f::BuchMainIndex));
        }
        qvx::RecordPtr l(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchSub", 1));
        ASSERT_TRUE(l);
        for (BOOL ok = dbGetFirst(l.get(), f::BSubMainIndex); ok; ok = dbGetNext(l.get(), f::BSubMainIndex)) {
            SetFieldValue(l.get(), f::BSubKtoIsGedruckt, &on);
            ASSERT_TRUE(dbUpdate(l.get(), f::BSubMainIndex));
        }
        qvx::RecordPtr s(dbCreateOpenRecord(window(), nullptr, "*bSalden", 1));
        ASSERT_TRUE(s);
        // The sheet test compares with the same 77, so the two have to be changed together.
        const tagCY amount = Currency(77).Cy();
        const PERIODE last = Period(9);
        for (BOOL ok = dbGetFirst(s.get(), k::SaldenMainIndex); ok; ok = dbGetNext(s.get(), k::SaldenMainIndex)) {
            for (WORD field : {k::SaldenDruckVortrag, k::SaldenDruckSoll, k::SaldenDruckHaben, k::SaldenDruckSaldo})
                SetFieldValue(s.get(), field, &amount);
            for (DWORD i = 0; i < 9; ++i) {
                // Page and posting number both equal the period: element 7 holds 8 for period 8.
                const DWORD v = i + 1;
                SetVectorFieldValue(s.get(), k::SaldenLetzteSeitenNr, i, &v);
                SetVectorFieldValue(s.get(), k::SaldenLetzteBuchNr, i, &v);
            }
            SetFieldValue(s.get(), k::SaldenLetztePeriode, &last);
            ASSERT_TRUE(dbUpdate(s.get(), k::SaldenMainIndex));
        }
    }

    // Folds the lines of each posting into one flag. An empty result also stands for a table that
    // couldn't be opened, so a test that loops over the rows needs a size check to prove that
    // something was compared.
    std::vector<ResetPostingMarks> postingMarks()
    {
        std::vector<ResetPostingMarks> rows;
        qvx::RecordPtr p(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 3));
        qvx::RecordPtr l(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchSub", 3));
        if (!p || !l) return rows;
        for (BOOL ok = dbGetFirst(p.get(), f::BuchMainIndex); ok; ok = dbGetNext(p.get(), f::BuchMainIndex)) {
            ResetPostingMarks m;
            m.period = PeriodeGetPeriode(ValueOf<PERIODE>(p.get(), f::BuchPeriode));
            m.journal = qvx::LongField(p.get(), f::BuchJouIsGedruckt) != 0;
            m.journalNr = ValueOf<DWORD>(p.get(), f::BuchJournalBuchNr);
            m.sheet = qvx::LongField(p.get(), f::BuchKtoIsGedruckt) != 0;
            const DWORD number = ValueOf<DWORD>(p.get(), f::BuchBuchungsNr);
            // Starts true and turns false at an unmarked line of this posting. The inner loop
            // scans the whole line table again for each posting and skips lines with another
            // number.
            m.linesOnSheet = true;
            for (BOOL line = dbGetFirst(l.get(), f::BSubMainIndex); line; line = dbGetNext(l.get(), f::BSubMainIndex))
                if (ValueOf<DWORD>(l.get(), f::BSubBuchungsNr) == number)
                    m.linesOnSheet = m.linesOnSheet && qvx::LongField(l.get(), f::BSubKtoIsGedruckt) != 0;
            rows.push_back(m);
        }
        return rows;
    }

    // Hands the caller a record placed on the year's header. It shows the state at the time of the
    // call, so fetch it after the reset under test, not before.
    qvx::RecordPtr header(LONG year = kYear)
    {
        qvx::RecordPtr h(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 3));
        if (!h) return h;
        SetFieldValue(h.get(), k::FKopfBuchJahr, &year);
        EXPECT_TRUE(dbFind(h.get(), k::FKopfBuchJahr));
        return h;
    }

    // Finds the balance row of one account in kYear. A missing row fails the expectation but still
    // returns the record; null comes back only if the table can't be opened.
    qvx::RecordPtr balanceRow(const char* konto)
    {
        qvx::RecordPtr s(dbCreateOpenRecord(window(), nullptr, "*bSalden", 3));
        if (!s) return s;
        SetFieldValue(s.get(), k::SaldenKonto, konto);
        SetFieldValue(s.get(), k::SaldenJahr, &kYear);
        EXPECT_TRUE(dbFind(s.get(), k::SaldenMainIndex));
        return s;
    }

    // Sets one number of the year's header, keeping the rest.
    void setHeaderLong(LONG year, WORD field, LONG value)
    {
        // Changes a single field, where storeYear would write its whole set and put left-out
        // values back to 0. The year must already exist, or the find below fails the test.
        qvx::RecordPtr h(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
        ASSERT_TRUE(h);
        SetFieldValue(h.get(), k::FKopfBuchJahr, &year);
        ASSERT_TRUE(dbFind(h.get(), k::FKopfBuchJahr));
        SetFieldValue(h.get(), field, &value);
        ASSERT_TRUE(dbUpdate(h.get(), k::FKopfBuchJahr));
    }
};

// Takes the period rather than the index, so period 9 reads element 8 and the lowest valid
// argument is 1.
DWORD ResetElement(const tagWUXRECORD* r, WORD field, int period)
{
    DWORD v = 0;
    GetVectorFieldValue(r, field, period - 1, &v);
    return v;
}

// Runs each refused call against its own header state and demands three things: return value 0,
// exactly one message with the given text, and unchanged tables.
TEST_F(PrintMarksResetTest, RefusalsShowOneTextAndChangeNothing)
{
    struct Case {
        const char* what;
        LONG closed, sheets;  // header state of 2001 before the call
        // Held as a function so that the call runs only after the loop has prepared the header for
        // its case.
        std::function<LONG()> call;
        const char* message;
    } const cases[] = {
        {"journal while sheets are printed", 0, 3, [&] { return BuchJournalReset(window(), kYear); },
         "Das Buchungsjournal konnte nicht zurückgesetzt werden\nEs wurden schon Kontenblätter für das Jahr 2001 "
         "gedruckt"},
        {"journal of a closed year", 3, 0, [&] { return BuchJournalReset(window(), kYear); },
         "Das Buchungsjournal konnte nicht zurückgesetzt werden\nTeile des Buchungsjahres 2001 sind\nschon "
         "abgeschlossen"},
        {"journal from a printed sheet period", 3, 5, [&] { return BuchJournalResetPeriode(window(), kYear, 5, 8); },
         "Das Buchungsjournal konnte nicht zurückgesetzt werden\nEs wurden schon Kontenblätter für das Jahr 2001 "
         "gedruckt"},
        {"journal of a missing year", 0, 0, [&] { return BuchJournalReset(window(), 2003); },
         "Das Buchungsjournal konnte nicht zurückgesetzt werden\nDas Buchungsjahr 2003 existiert nicht"},
        {"sheets of a closed year", 3, 9, [&] { return KontenBlaetterReset(window(), kYear); },
         "Teile des Buchungsjahres 2001 sind\nschon abgeschlossen"},
        {"sheets of a missing year", 0, 9, [&] { return KontenBlaetterResetPeriode(window(), 2003, 1, 13); },
         "Das Buchungsjahr 2003 ist nicht vorhanden"},
        {"reopening a missing year", 3, 9, [&] { return BuchJahrResetPeriode(window(), 1999, 1); },
         "Das Buchungsjahr 1999 ist nicht vorhanden"},
    };
    for (const Case& c : cases) {
        // The journal stays printed through 9; only the closed period and the sheets vary. In the
        // third case sheets printed through 5 block a journal reset from period 5, while the
        // closed periods 1 to 3 lie before the range and don't matter.
        storeYear(kYear, c.closed, 9, c.sheets);
        // Taken after storeYear, so a difference can only come from the refused call itself.
        const auto before = ClosingTablesFingerprint(window());
        // Drops the messages of the previous case, since the comparison below expects a single
        // one.
        qvx::HeadlessMessages().reset();
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(ClosingTablesFingerprint(window()), before) << c.what;
    }
}

// The previous year's header row stays in the table with its deleted flag set, and the resets must
// still refuse. Only the number of messages is checked, not their wording.
TEST_F(PrintMarksResetTest, AYearMarkedDeletedCountsAsMissing)
{
    setHeaderLong(kPreviousYear, k::FKopfIsDeleted, 1);
    const auto before = ClosingTablesFingerprint(window());
    // The three functions share one signature, so the list holds plain function pointers that can
    // be called in turn.
    for (auto call : {BuchJournalReset, KontenBlaetterReset, BuchJahrReset}) {
        qvx::HeadlessMessages().reset();
        EXPECT_EQ(call(window(), kPreviousYear), 0);
        EXPECT_EQ(Messages().size(), 1u);
    }
    EXPECT_EQ(ClosingTablesFingerprint(window()), before);
}

TEST_F(PrintMarksResetTest, JournalResetOfPeriodsClearsOnlyThosePeriods)
{
    // SetUp leaves the sheets printed through 9, which would block a journal reset of periods 5 to
    // 8; lowering the value to 4 clears the way.
    setHeaderLong(kYear, k::FKopfKontenblGedrBis, 4);
    ASSERT_EQ(BuchJournalResetPeriode(window(), kYear, 5, 8), 1) << testing::PrintToString(Messages());
    auto h = header();
    // The journal now counts as printed through the period before the range, 5 - 1 = 4, although
    // period 9 keeps its own number.
    EXPECT_EQ(qvx::LongField(h.get(), k::FKopfJournalGedrBis), 4);
    EXPECT_EQ(qvx::LongField(h.get(), k::FKopfKontenblGedrBis), 4);
    EXPECT_EQ(qvx::LongField(h.get(), k::FKopfAbgMonat), kClosedThrough);
    // The neighbours of the range must keep the values from SetUp, 40 and 90, while both ends of
    // the range, 5 and 8, are cleared.
    for (int p : {4, 9}) EXPECT_EQ(ResetElement(h.get(), k::FKopfJournalNr, p), DWORD(10 * p)) << p;
    for (int p : {5, 8}) {
        EXPECT_EQ(ResetElement(h.get(), k::FKopfJournalNr, p), 0u) << p;
        EXPECT_EQ(ResetElement(h.get(), k::FKopfJournalSeite, p), 0u) << p;
    }
    for (const ResetPostingMarks& m : postingMarks()) {
        // The invoices of periods 6 and 7 lose journal mark and number, the one of period 9 keeps
        // both. The sheet marks must survive on all of them.
        const bool reset = m.period >= 5 && m.period <= 8;
        EXPECT_EQ(m.journal, !reset) << m.period;
        EXPECT_EQ(m.journalNr != 0, !reset) << m.period;
        EXPECT_TRUE(m.sheet && m.linesOnSheet) << m.period;
    }
}

// The order is needed: closed periods block the sheet reset, and printed sheets block the journal
// reset, as the refusal cases show. So the year is reopened first, then the sheets are taken back,
// then the journal.
TEST_F(PrintMarksResetTest, ResetsInOrderClearTheWholeYear)
{
    ASSERT_EQ(BuchJahrReset(window(), kYear), 1);
    EXPECT_EQ(closedThrough(kYear), 0);
    ASSERT_EQ(KontenBlaetterReset(window(), kYear), 1) << testing::PrintToString(Messages());
    ASSERT_EQ(BuchJournalReset(window(), kYear), 1) << testing::PrintToString(Messages());
    auto h = header();
    for (WORD field : {k::FKopfJournalGedrBis, k::FKopfKontenblGedrBis, k::FKopfSachKtoBlGedrBis,
                       k::FKopfDebKtoBlGedrBis, k::FKopfKredKtoBlGedrBis})
        EXPECT_EQ(qvx::LongField(h.get(), field), 0) << field;
    for (int p = 1; p <= 13; ++p) EXPECT_EQ(ResetElement(h.get(), k::FKopfJournalSeite, p), 0u) << p;
    const auto marks = postingMarks();
    // Without this check the loop below would also pass on an empty result.
    ASSERT_EQ(marks.size(), 3u);
    for (const ResetPostingMarks& m : marks)
        EXPECT_FALSE(m.journal || m.journalNr || m.sheet || m.linesOnSheet) << m.period;
    // Each successful reset leaves a line in the company's protocol; the whole text is shown when
    // a line is missing.
    const std::string protocol = CompanyProtocol(company().companyFile());
    for (const char* line : {"Das Buchungsjahr 2001 wurde ab Periode 1 wieder geöffnet.",
                             "Die Kontenblätter für das Buchungsjahr 2001 wurden zurückgesetzt.",
                             "Das Buchungsjournal für das Buchungsjahr 2001 wurde zurückgesetzt."})
        EXPECT_NE(protocol.find(line), std::string::npos) << line << "\n" << protocol;
    // The other year keeps its marks.
    EXPECT_EQ(qvx::LongField(header(kPreviousYear).get(), k::FKopfJournalGedrBis), 13);
}

// Resets periods 2 to 7 first and 1 to 7 second. The first pass has to leave period 1 untouched,
// or the second couldn't be seen to clear it. The year is still closed through 3, which blocks the
// whole-year call but not this one.
TEST_F(PrintMarksResetTest, SheetResetClearsPrintAmountsOnlyFromPeriodOne)
{
    for (LONG first : {2, 1}) {
        ASSERT_EQ(KontenBlaetterResetPeriode(window(), kYear, first, 7), 1) << first;
        auto h = header();
        // The printed-through fields fall back to the period before the range: 1 after the first
        // pass, 0 after the second.
        for (WORD field : {k::FKopfKontenblGedrBis, k::FKopfSachKtoBlGedrBis, k::FKopfDebKtoBlGedrBis,
                           k::FKopfKredKtoBlGedrBis})
            EXPECT_EQ(qvx::LongField(h.get(), field), first - 1) << first;
        auto row = balanceRow(kRevenue);
        // The print amounts belong to the row as a whole, not to a period, so they stay at 77
        // until a reset starts at period 1.
        EXPECT_EQ(ktfibu::detail::MoneyOf(row.get(), k::SaldenDruckSaldo), first == 1 ? Currency() : Currency(77)) << first;
        EXPECT_EQ(ResetElement(row.get(), k::SaldenLetzteSeitenNr, 1), first == 1 ? 0u : 1u);
        // Period 7 is the last one reset; period 8 is the first one kept and still holds its 8
        // from SetUp.
        EXPECT_EQ(ResetElement(row.get(), k::SaldenLetzteBuchNr, 7), 0u);
        EXPECT_EQ(ResetElement(row.get(), k::SaldenLetzteBuchNr, 8), 8u);
        // Unlike the print amounts, the last printed period is cleared in both passes.
        EXPECT_EQ(qvx::LongField(row.get(), k::SaldenLetztePeriode), 0);
        for (const ResetPostingMarks& m : postingMarks()) {
            // Of the three invoices only the one in period 9 lies behind the range and keeps its
            // sheet marks, also on its lines.
            EXPECT_EQ(m.sheet, m.period > 7) << m.period;
            EXPECT_EQ(m.linesOnSheet, m.period > 7) << m.period;
            EXPECT_TRUE(m.journal) << m.period;
        }
    }
}

// Reopening from period 4 leaves the year closed through 3, and reopening from period 1 leaves
// nothing closed. Journal and sheets printed through 9 don't stand in the way and cause no
// message.
TEST_F(PrintMarksResetTest, ReopeningFromAPeriodLeavesTheEarlierOnesClosed)
{
    storeYear(kYear, 9, 9, 9);
    ASSERT_EQ(BuchJahrResetPeriode(window(), kYear, 4), 1);
    EXPECT_EQ(closedThrough(kYear), 3);
    ASSERT_EQ(BuchJahrResetPeriode(window(), kYear, 1), 1);
    EXPECT_EQ(closedThrough(kYear), 0);
    EXPECT_TRUE(Messages().empty());
}

// Rows of periods 4, 6 and 9 of the year and period 6 of the year before in
// the run tables an Austrian company's final prints fill.
void StoreResetRunRows(HWND window)
{
    // Each tuple gives a table, its period field and its running-number field, so both tables
    // receive the same four rows.
    for (auto [table, field, number] : {std::tuple{"$EABPBuchJournal", f::EABPBJBuchPeriode, f::EABPBJLfn},
                                        std::tuple{"$EABPKtoBlatt", f::EABPKBKtoPeriode, f::EABPKBLfn}}) {
        qvx::RecordPtr r(dbCreateOpenRecord(window, ktfibu::Instance(), table, 1));
        ASSERT_TRUE(r) << table;
        // Period 6 occurs in both years, which shows whether a reset looks at the year as well as
        // the period.
        for (PERIODE p : {Period(4), Period(6), Period(9), MakePeriode(6, kPreviousYear)}) {
            const LONG next = 0;  // the store gives the running number
            SetFieldValue(r.get(), number, &next);
            SetFieldValue(r.get(), field, &p);
            ASSERT_TRUE(dbStore(r.get(), number));
        }
    }
}

// The SQL text takes the table name without the leading $ that dbCreateOpenRecord is given.
LONG ResetRunRows(HWND window, const char* table)
{
    return dbGetNumberFromSQL(window, (std::string("SELECT Count(*) FROM ") + table).c_str());
}

TEST_F(PrintMarksResetTest, AustrianRunRowsGoWithTheirPeriodsOnly)
{
    setHeaderLong(kYear, k::FKopfKontenblGedrBis, 4);
    StoreResetRunRows(window());
    // With country 49 the journal reset succeeds but leaves the run rows alone, so all 4 remain.
    setCountry(49);
    ASSERT_EQ(BuchJournalResetPeriode(window(), kYear, 5, 8), 1);
    EXPECT_EQ(ResetRunRows(window(), "EABPBuchJournal"), 4);
    setCountry(43);
    // A range that is already reset can be reset again. With country 43 the row of period 6 goes,
    // which leaves periods 4 and 9 and the previous year's period 6, 3 rows in all.
    ASSERT_EQ(BuchJournalResetPeriode(window(), kYear, 5, 8), 1);
    EXPECT_EQ(ResetRunRows(window(), "EABPBuchJournal"), 3);
    // The journal reset touches only the journal's run table; the rows of the sheets wait for the
    // sheet reset.
    EXPECT_EQ(ResetRunRows(window(), "EABPKtoBlatt"), 4);
    // Periods 1 to 13 take the three rows of kYear with them, so the 1 row left is that of the
    // previous year.
    ASSERT_EQ(KontenBlaetterResetPeriode(window(), kYear, 1, 13), 1);
    EXPECT_EQ(ResetRunRows(window(), "EABPKtoBlatt"), 1);
}

}  // namespace
}  // namespace ledger::test
