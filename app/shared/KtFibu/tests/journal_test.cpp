// The posting journal: numbering and pages continued from the year's
// counters, the final print's marks only after Yes, the run table of
// Austrian companies, and the posting logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KtFibu/evaluation/journal.h"
#include "KtFibu/evaluation/journal_p.h"
#include "KtFibu/tests/closing_support.h"
#include "KtFibu/tests/recorded_pages.h"
#include "KtMain1/tests/terms_support.h"
#include "db/connection.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "utils/msgbox.h"
#include "utils/progress.h"

namespace ledger::test {
namespace {

namespace k = ids::KtrWin;
namespace f = ids::KtFibu;

std::vector<std::string> JournalPages()
{
    std::vector<std::string> texts;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) texts.push_back(page.allText());
    return texts;
}

// The output of a shell command.
std::string JournalCommandOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

class JournalTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
        // Periods 1 and 2 consumed 40 journal numbers on 3 pages.
        setCounters({25, 15}, {2, 1}, 2);
        // Two invoices in period 3, none in 4, one in 5.
        BUCHHANDLE h = nullptr;
        ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
        for (auto [nummer, period] : {std::pair{"R1", 3u}, {"R2", 3u}, {"R3", 5u}})
            ASSERT_TRUE(PostSampleInvoice(h, nummer, period)) << nummer;
        ASSERT_EQ(BuchungClose(h, 1), 1);
    }

    void setCounters(const std::vector<DWORD>& numbers, const std::vector<DWORD>& pages, LONG printedThrough)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::FKopfBuchJahr, &kYear);
        ASSERT_TRUE(dbFind(r.get(), k::FKopfBuchJahr));
        for (std::size_t i = 0; i < numbers.size(); ++i)
            SetVectorFieldValue(r.get(), k::FKopfJournalNr, static_cast<int>(i), &numbers[i]);
        for (std::size_t i = 0; i < pages.size(); ++i)
            SetVectorFieldValue(r.get(), k::FKopfJournalSeite, static_cast<int>(i), &pages[i]);
        SetFieldValue(r.get(), k::FKopfJournalGedrBis, &printedThrough);
        ASSERT_TRUE(dbUpdate(r.get(), k::FKopfBuchJahr));
    }

    // Element period - 1 of a counter vector of the year.
    DWORD counter(WORD field, int period)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 3));
        SetFieldValue(r.get(), k::FKopfBuchJahr, &kYear);
        EXPECT_TRUE(dbFind(r.get(), k::FKopfBuchJahr));
        DWORD value = 0;
        GetVectorFieldValue(r.get(), field, period - 1, &value);
        return value;
    }
    LONG printedThrough()
    {
        return dbGetNumberFromSQL(window(), "SELECT FKopfJournalGedrBis FROM bFibuHd WHERE FKopfBuchJahr = 2001");
    }

    // Journal number and mark of every posting in posting order.
    std::vector<std::pair<DWORD, bool>> journalMarks()
    {
        std::vector<std::pair<DWORD, bool>> marks;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 3));
        for (BOOL ok = dbGetFirst(r.get(), f::BuchMainIndex); ok; ok = dbGetNext(r.get(), f::BuchMainIndex))
            marks.emplace_back(qvx::LongField(r.get(), f::BuchJournalBuchNr),
                               qvx::LongField(r.get(), f::BuchJouIsGedruckt) != 0);
        return marks;
    }

    // Every table the final journal writes.
    std::map<std::string, std::string> journalTables()
    {
        std::map<std::string, std::string> prints;
        for (const char* table : {"$bBuchung", "$bBuchSub", "*bFibuHd", "$EABPBuchJournal"})
            prints[table] = TableFingerprint(window(), table);
        return prints;
    }
};

TEST_F(JournalTest, FinalPrintContinuesNumbersAndPagesAndMarksAfterYes)
{
    masterdata::test::PicturedPrint print("buchungsjournal");
    qvx::HeadlessMessages().answer(IDYES);
    ASSERT_EQ(BuchungsJournalFromAblWiz(window(), kYear, 3, 5, FALSE, -1, FALSE, FALSE, FALSE), 1);

    // One page run per period, the empty period 4 included.
    const auto& pages = qvx::forms::DefaultRecordingOutput().last.pages;
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_TRUE(pages[0].systemFieldText(0));
    EXPECT_EQ(pages[0].systemFieldText(0)->text, "4");
    EXPECT_EQ(pages[2].systemFieldText(0)->text, "6");
    ASSERT_TRUE(pages[0].fieldText("tJouJournalNr"));
    EXPECT_EQ(pages[0].fieldText("tJouJournalNr")->text, "41");
    EXPECT_NE(pages[0].allText().find("für Periode 3/2001"), std::string::npos) << pages[0].allText();
    EXPECT_NE(pages[1].allText().find("für Periode 4/2001"), std::string::npos);
    EXPECT_EQ(pages[1].fieldText("tJouJournalNr"), nullptr);
    EXPECT_NE(pages[2].allText().find("43"), std::string::npos);
    // Each period ends with the running sum, the last with the grand total
    // of every line (three invoices of 119,00).
    EXPECT_TRUE(HoldsInOrder(pages[0].allText(), {"Summe", "238,00", "238,00"})) << pages[0].allText();
    EXPECT_EQ(pages[0].allText().find("Gesamtsumme"), std::string::npos);
    EXPECT_TRUE(HoldsInOrder(pages[2].allText(), {"Gesamtsumme", "357,00", "357,00"})) << pages[2].allText();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Buchungsjournals"), std::string::npos) << Messages()[0];

    EXPECT_EQ(printedThrough(), 5);
    const std::vector<std::pair<DWORD, bool>> marked{{41, true}, {42, true}, {43, true}};
    EXPECT_EQ(journalMarks(), marked);
    for (auto [period, numbers] : {std::pair{3, 2u}, {4, 0u}, {5, 1u}}) {
        EXPECT_EQ(counter(k::FKopfJournalNr, period), numbers) << period;
        EXPECT_EQ(counter(k::FKopfJournalSeite, period), 1u) << period;
    }
    EXPECT_EQ(counter(k::FKopfJournalNr, 1), 25u);
    EXPECT_EQ(CountRows(window(), "$EABPBuchJournal"), 0) << "only Austrian companies fill the run table";

    // The PDF: as many pages as recorded, the totals of the three invoices.
    const std::string pdf = masterdata::test::PicturePath("buchungsjournal.pdf");
    const std::string info = JournalCommandOutput("pdfinfo '" + pdf + "'");
    const std::size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + at + 6), 3) << info;
    const std::string text = JournalCommandOutput("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Buchungsjournal"), std::string::npos) << text;
    EXPECT_NE(text.find("357,00"), std::string::npos) << text;

    // The engine now refuses to change or delete a journalled posting.
    const DWORD first = static_cast<DWORD>(dbGetNumberFromSQL(window(), "SELECT Min(BuchBuchungsNr) FROM bBuchung"));
    for (bool change : {false, true}) {
        ktfibu::CBuchungsAutomat engine;
        ASSERT_TRUE(engine.Open(window(), 0));
        if (change) {
            EXPECT_FALSE(engine.ChangeBuchung(first, "X", Date(1, 3, kYear), "geändert", nullptr, 0));
            EXPECT_EQ(engine.GetErrorCode(), ktfibu::kErrChangePrinted);
        } else {
            EXPECT_FALSE(engine.LoescheBuchung(first, Period(3)));
            EXPECT_EQ(engine.GetErrorCode(), ktfibu::kErrDeletePrinted);
        }
        engine.Close(false);
    }
}

TEST_F(JournalTest, NoAfterThePrintChangesNothing)
{
    const auto before = journalTables();
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(BuchungsJournalFromAblWiz(window(), kYear, 3, 5, FALSE, -1, FALSE, FALSE, FALSE), 0);
    EXPECT_EQ(JournalPages().size(), 3u) << "the journal was printed before the question";
    EXPECT_EQ(journalTables(), before);
}

// A posting entered after the print began (here: between print and Yes)
// makes the marks refuse; nothing is written.
TEST_F(JournalTest, APostingAddedDuringThePrintRefusesTheMarks)
{
    // Posts while the question is open, then answers Yes.
    struct PostingPresenter : qvx::MessagePresenter {
        HWND window = nullptr;
        std::vector<std::string> texts;
        int show(const qvx::MessageBoxRequest& request) override
        {
            texts.push_back(request.text);
            if (texts.size() > 1) return IDOK;
            BUCHHANDLE h = nullptr;
            EXPECT_EQ(BuchungOpen(window, ktfibu::kBuchAutoSteuer, &h), 1);
            EXPECT_TRUE(PostSampleInvoice(h, "R9", 4));
            EXPECT_EQ(BuchungClose(h, 1), 1);
            return IDYES;
        }
    } presenter;
    presenter.window = window();
    const auto before = journalTables();
    qvx::SetMessagePresenter(&presenter);
    const LONG result = BuchungsJournalFromAblWiz(window(), kYear, 3, 5, FALSE, -1, FALSE, FALSE, FALSE);
    qvx::SetMessagePresenter(nullptr);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(presenter.texts.size(), 2u);
    EXPECT_NE(presenter.texts[1].find("nicht abgeschlossen"), std::string::npos) << presenter.texts[1];
    EXPECT_EQ(printedThrough(), 2);
    for (auto [nr, marked] : journalMarks()) EXPECT_FALSE(marked) << nr;
}

TEST_F(JournalTest, ReprintingAPeriodContinuesAfterItsNumbers)
{
    ASSERT_EQ(BuchungsJournalFromAblWiz(window(), kYear, 3, 3, FALSE, -1, FALSE, FALSE, TRUE), 1);
    EXPECT_EQ(counter(k::FKopfJournalNr, 3), 2u);
    EXPECT_EQ(counter(k::FKopfJournalSeite, 3), 0u) << "without printing no page is counted";
    EXPECT_TRUE(Messages().empty()) << "without printing nothing is asked";
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
    ASSERT_TRUE(PostSampleInvoice(h, "R4", 3));
    ASSERT_EQ(BuchungClose(h, 1), 1);

    qvx::HeadlessMessages().answer(IDYES);
    ASSERT_EQ(BuchungsJournalFromAblWiz(window(), kYear, 3, 3, FALSE, -1, FALSE, FALSE, FALSE), 1);
    // 40 + 2 consumed: all three postings of period 3 again from 43.
    // In period order: R1, R2, R4 of period 3, then R3 of period 5.
    const std::vector<std::pair<DWORD, bool>> marks{{43, true}, {44, true}, {45, true}, {0, false}};
    EXPECT_EQ(journalMarks(), marks);
    EXPECT_EQ(counter(k::FKopfJournalNr, 3), 5u);
    EXPECT_EQ(printedThrough(), 3);
}

// A cancel in the progress window (shown from 21 postings on) ends the run
// without output; nothing is marked.
TEST_F(JournalTest, ACancelledProgressWindowEndsTheRunUnchanged)
{
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(PostSampleInvoice(h, "M" + std::to_string(i), 4));
    ASSERT_EQ(BuchungClose(h, 1), 1);
    const auto before = journalTables();
    qvx::HeadlessProgress().cancelAfter(5);
    EXPECT_EQ(BuchungsJournalFromAblWiz(window(), kYear, 3, 5, FALSE, -1, FALSE, FALSE, FALSE), 0);
    EXPECT_TRUE(JournalPages().empty());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(journalTables(), before);
}

TEST_F(JournalTest, RefusalsChangeNothing)
{
    struct Case {
        const char* name;
        LONG year, first, last;
        const char* message;
    };
    setCounters({25, 15}, {2, 1}, 4);
    const Case cases[] = {
        {"missing year", 1999, 3, 5, "nicht gefunden"},
        {"periods reversed", kYear, 5, 3, "keine Datensätze"},
        {"empty journal-printed period", kYear, 4, 4, "keine Datensätze"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qvx::HeadlessMessages().reset();
        const auto before = journalTables();
        EXPECT_EQ(BuchungsJournalFromAblWiz(window(), c.year, c.first, c.last, FALSE, -1, FALSE, FALSE, FALSE), 0);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find(c.message), std::string::npos) << Messages()[0];
        EXPECT_EQ(journalTables(), before);
        EXPECT_TRUE(JournalPages().empty());
    }
}

TEST_F(JournalTest, AustrianCompaniesGetARunRowPerHeaderAndLine)
{
    setCountry(43);
    ASSERT_EQ(BuchungsJournalFromAblWiz(window(), kYear, 3, 5, FALSE, -1, FALSE, FALSE, TRUE), 1);
    // Three postings: a main row and three line rows each (receivable,
    // revenue, automatic tax line).
    EXPECT_EQ(CountRows(window(), "$EABPBuchJournal"), 12);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT Count(*) FROM EABPBuchJournal WHERE EABPBJBuchArt = 'Hauptsatz'"
                                           " AND EABPBJBSubLfdNr = 0"),
              3);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT Max(EABPBJBuchJournalBuchNr) FROM EABPBuchJournal"), 43);
}

// The postings and lines a journal prints as its pages give them, in order:
// (posting number, line number) from the texts of those fields.
std::vector<std::pair<std::string, std::string>> PrintedLines()
{
    std::vector<std::pair<std::string, std::string>> lines;
    std::string posting;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
        for (const qvx::forms::RecordedItem* item : page.texts()) {
            if (item->source.fieldName == "tJouBuchungsNr") posting = item->text;
            if (item->source.fieldName == "tJouZeile") lines.emplace_back(posting, item->text);
        }
    return lines;
}

// Every posting of the range with its lines by line number, in a company
// file and on the database server (whose rows of a join come in no
// particular order).
class JournalBackendTest : public JournalTest, public ::testing::WithParamInterface<qvx::fixture::Backend> {
protected:
    void SetUp() override
    {
        if (GetParam() == qvx::fixture::Backend::Server && !qvx::fixture::TestServerSocket())
            GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server (scripts/pg_cluster.sh)";
        JournalTest::SetUp();
    }
    void TearDown() override
    {
        if (!IsSkipped()) JournalTest::TearDown();  // a skipped test made no company
    }
    qvx::fixture::Backend backend() const override { return GetParam(); }
};

TEST_P(JournalBackendTest, PrintsEveryPostingWithItsLinesInOrder)
{
    ASSERT_TRUE(
        ktfibu::PrintPostingJournal(window(), {kYear, 3, 5, false, -1, false, ktfibu::JournalSort::ByNumber, false}));
    const std::vector<std::string> numbers = {"1", "2", "3"};  // R1, R2 in period 3, R3 in period 5
    std::vector<std::pair<std::string, std::string>> expected;
    for (const std::string& posting : numbers)
        for (const char* line : {"1", "2", "3"}) expected.emplace_back(posting, line);
    EXPECT_EQ(PrintedLines(), expected);
    const auto pages = JournalPages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[2].find("357,00"), std::string::npos) << pages[2];
}

// Postings whose numbers lie close together in their period (their lines
// read by the window's number range, other periods' postings among them
// left out) and postings of the periods in turn (their lines looked up from
// the period's headers) print alike, a posting without lines too. R4 to R9
// go into period 4, then R10 to R15 into periods 3 to 5 in turn.
TEST_P(JournalBackendTest, PrintsThePeriodsWhetherTheirNumbersLieTogetherOrSpread)
{
    std::map<long, long> periodOf = {{1, 3}, {2, 3}, {3, 5}};  // R1 to R3
    std::vector<long> withoutLines;
    for (const bool spread : {false, true}) {
        SCOPED_TRACE(spread ? "spread" : "together");
        BUCHHANDLE h = nullptr;
        ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
        const long from = spread ? 10 : 4;
        for (long i = from; i < from + 6; ++i) {
            periodOf[i] = spread ? 3 + i % 3 : 4;
            ASSERT_TRUE(PostSampleInvoice(h, "R" + std::to_string(i), static_cast<unsigned>(periodOf[i]))) << i;
        }
        ASSERT_EQ(BuchungClose(h, 1), 1);
        withoutLines.push_back(from + 2);
        ASSERT_TRUE(dbCommandSQL(window(), "DELETE FROM bBuchSub WHERE BSubBuchungsNr = ?", {from + 2}));
        ASSERT_TRUE(ktfibu::PrintPostingJournal(
            window(), {kYear, 3, 5, false, -1, false, ktfibu::JournalSort::ByNumber, false}));
        std::vector<std::pair<std::string, std::string>> expected;
        for (long period = 3; period <= 5; ++period)
            for (const auto& [posting, p] : periodOf)
                if (p == period && std::find(withoutLines.begin(), withoutLines.end(), posting) == withoutLines.end())
                    for (const char* line : {"1", "2", "3"}) expected.emplace_back(std::to_string(posting), line);
        EXPECT_EQ(PrintedLines(), expected);
    }
}

// Deletes a posting with its lines at the first update of the progress
// window, as another workstation might while the journal prints the window
// before the posting's: through the journal's window (a write of the same
// process) or through another connection to the company file.
struct DeletingProgress : qvx::ProgressPresenter {
    struct View : qvx::ProgressView {
        DeletingProgress* owner;
        explicit View(DeletingProgress* o) : owner(o) {}
        void update(const qvx::ProgressState&) override
        {
            if (owner->done) return;
            owner->done = true;
            const std::string number = std::to_string(owner->number);
            for (const std::string table : {"bBuchSub WHERE BSubBuchungsNr", "bBuchung WHERE BuchBuchungsNr"}) {
                const std::string sql = "DELETE FROM " + table + " = " + number;
                if (owner->otherFile.empty()) {
                    EXPECT_TRUE(dbCommandSQL(owner->window, sql.c_str()));
                } else {
                    qvx::db::Connection::open(owner->otherFile, false)->exec(sql);
                }
            }
        }
        bool cancelled() override { return false; }
    };
    std::unique_ptr<qvx::ProgressView> open(const qvx::ProgressState&) override { return std::make_unique<View>(this); }
    void setWaitCursor(bool) override {}
    HWND window = nullptr;
    std::string otherFile;  // the company file, to delete through another connection
    long number = 0;
    bool done = false;
};

// Prints the journal with `deleting` as its progress window and the bound on
// held postings set to `heldLimit` for the print.
bool PrintDeleting(HWND window, const ktfibu::JournalRequest& request, DeletingProgress& deleting,
                   std::size_t heldLimit)
{
    const std::size_t limit = ktfibu::journal::SetHeldPostingsLimit(heldLimit);
    qvx::SetProgressPresenter(&deleting);
    const bool printed = ktfibu::PrintPostingJournal(window, request);
    qvx::SetProgressPresenter(nullptr);
    ktfibu::journal::SetHeldPostingsLimit(limit);
    return printed;
}

// A period of several windows, the last one ending with the period's last
// posting (an empty read after it when read by windows), an empty period
// and a period of one; then again read by windows (the bound on held
// postings none) with a posting of the second window deleted while the
// first is printed.
TEST_P(JournalBackendTest, PrintsAPeriodOfSeveralWindowsWhole)
{
    const long count = static_cast<long>(2 * ktfibu::journal::kWindowPostings);  // in period 3 with R1 and R2
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
    for (long i = 4; i < count + 2; ++i) ASSERT_TRUE(PostSampleInvoice(h, "R" + std::to_string(i), 3)) << i;
    ASSERT_EQ(BuchungClose(h, 1), 1);
    const ktfibu::JournalRequest request{kYear, 3, 5, false, -1, false, ktfibu::JournalSort::ByNumber, false};
    auto expected = [&](long deleted) {
        std::vector<long> postings = {1, 2};
        for (long n = 4; n < count + 2; ++n)
            if (n != deleted) postings.push_back(n);
        postings.push_back(3);  // R3 in period 5
        std::vector<std::pair<std::string, std::string>> lines;
        for (long posting : postings)
            for (const char* line : {"1", "2", "3"}) lines.emplace_back(std::to_string(posting), line);
        return lines;
    };
    ASSERT_TRUE(ktfibu::PrintPostingJournal(window(), request));
    EXPECT_EQ(PrintedLines(), expected(0));

    DeletingProgress deleting;
    deleting.window = window();
    deleting.number = static_cast<long>(ktfibu::journal::kWindowPostings) + 100;
    const bool printed = PrintDeleting(window(), request, deleting, 0);
    ASSERT_TRUE(deleting.done);
    ASSERT_TRUE(printed);
    EXPECT_EQ(PrintedLines(), expected(deleting.number));
}

// Which ranges of periods the reader holds after one pass over each table
// (only in a company file, whose reads share a transaction): at least half
// of the table's headers, no more than the bound and the lines' table
// within its bound, in posting-number order. Held or not, it hands out the
// same postings, each with its lines.
TEST_P(JournalBackendTest, HoldsARangeOfAtLeastHalfTheTableWithinTheBound)
{
    using ktfibu::JournalSort;
    using ktfibu::journal::kHeldPostings;
    struct Case {
        unsigned first, last;
        std::size_t limit;
        JournalSort sort;
        bool held;
        std::vector<DWORD> postings;
    };
    const Case cases[] = {
        {3, 5, kHeldPostings, JournalSort::ByNumber, true, {1, 2, 3}},
        {3, 5, 3, JournalSort::ByNumber, true, {1, 2, 3}},   // at the bound
        {3, 5, 2, JournalSort::ByNumber, false, {1, 2, 3}},  // above it
        {3, 3, kHeldPostings, JournalSort::ByNumber, true, {1, 2}},
        {3, 3, 2, JournalSort::ByNumber, false, {1, 2}},  // nine lines, more than four per posting of the bound
        {5, 5, kHeldPostings, JournalSort::ByNumber, false, {3}},  // a third of the table
        {4, 4, kHeldPostings, JournalSort::ByNumber, false, {}},
        {3, 5, kHeldPostings, JournalSort::ByVoucherDate, false, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " to " + std::to_string(c.last) + ", bound " + std::to_string(c.limit));
        const std::size_t limit = ktfibu::journal::SetHeldPostingsLimit(c.limit);
        std::vector<DWORD> postings;
        {
            ktfibu::journal::RangeReader reader(window(), MakePeriode(c.first, kYear), MakePeriode(c.last, kYear),
                                                c.sort);
            EXPECT_EQ(reader.holdsPostings(), c.held && GetParam() == qvx::fixture::Backend::File);
            std::vector<ktfibu::journal::Posting> window;
            for (unsigned q = c.first; q <= c.last; ++q)
                EXPECT_TRUE(reader.eachWindow(MakePeriode(q, kYear), &window, [&](auto& read) {
                    for (const ktfibu::journal::Posting& p : read) {
                        postings.push_back(p.nummer);
                        EXPECT_EQ(p.periode, MakePeriode(q, kYear));
                        EXPECT_EQ(p.lines.size(), 3u) << p.nummer;
                    }
                    return true;
                }));
        }
        ktfibu::journal::SetHeldPostingsLimit(limit);
        EXPECT_EQ(postings, c.postings);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, JournalBackendTest,
                         ::testing::Values(qvx::fixture::Backend::File, qvx::fixture::Backend::Server),
                         [](const ::testing::TestParamInfo<qvx::fixture::Backend>& info) {
                             return qvx::fixture::BackendName(info.param);
                         });

// A range held after one pass prints as it was when the print began: a
// posting another workstation deletes while an earlier period prints still
// comes with all its lines. Above the bound the periods are read window by
// window, and such a posting is left out.
TEST_F(JournalTest, AHeldRangePrintsAsItWasWhenThePrintBegan)
{
    // Twenty postings more in period 3 open the progress window; R24 goes
    // into period 5 with R3.
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
    for (long i = 4; i <= 24; ++i) ASSERT_TRUE(PostSampleInvoice(h, "R" + std::to_string(i), i == 24 ? 5 : 3)) << i;
    ASSERT_EQ(BuchungClose(h, 1), 1);
    const ktfibu::JournalRequest request{kYear, 3, 5, false, -1, false, ktfibu::JournalSort::ByNumber, false};
    struct Run {
        bool held;
        long deleted;
        std::vector<long> period5;  // as printed
    };
    for (const Run& run : {Run{true, 3, {3, 24}}, Run{false, 24, {}}}) {
        SCOPED_TRACE(run.held ? "held" : "by windows");
        DeletingProgress deleting;
        deleting.otherFile = company().companyFile();
        deleting.number = run.deleted;
        const bool printed =
            PrintDeleting(window(), request, deleting, run.held ? ktfibu::journal::kHeldPostings : std::size_t{0});
        ASSERT_TRUE(deleting.done);
        ASSERT_TRUE(printed);
        std::vector<long> postings = {1, 2};
        for (long n = 4; n < 24; ++n) postings.push_back(n);
        postings.insert(postings.end(), run.period5.begin(), run.period5.end());
        std::vector<std::pair<std::string, std::string>> lines;
        for (long posting : postings)
            for (const char* line : {"1", "2", "3"}) lines.emplace_back(std::to_string(posting), line);
        EXPECT_EQ(PrintedLines(), lines);
    }
}

// A posting whose lines lie apart in the table (one written again after
// every other line) is held and printed with its lines in line order.
TEST_F(JournalTest, HoldsAPostingWhoseLinesLieApartInLineOrder)
{
    qvx::db::Connection::open(company().companyFile(), false)
        ->exec("UPDATE bBuchSub SET rowid = (SELECT Max(rowid) + 1 FROM bBuchSub)"
               " WHERE BSubBuchungsNr = 1 AND BSubLfdNr = 2");
    const ktfibu::JournalRequest request{kYear, 3, 5, false, -1, false, ktfibu::JournalSort::ByNumber, false};
    EXPECT_TRUE(ktfibu::journal::RangeReader(window(), MakePeriode(3, kYear), MakePeriode(5, kYear), request.sort)
                    .holdsPostings());
    ASSERT_TRUE(ktfibu::PrintPostingJournal(window(), request));
    std::vector<std::pair<std::string, std::string>> expected;
    for (const char* posting : {"1", "2", "3"})
        for (const char* line : {"1", "2", "3"}) expected.emplace_back(posting, line);
    EXPECT_EQ(PrintedLines(), expected);
}

TEST_F(JournalTest, InfoPrintInAnotherCurrencyConvertsWithoutMarking)
{
    const auto before = journalTables();
    ASSERT_TRUE(ktfibu::PrintPostingJournal(
        window(), {kYear, 3, 5, false, qvx::fixture::kFranken, false, ktfibu::JournalSort::ByNumber, false}));
    const auto pages = JournalPages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(journalTables(), before);
    // Lines and totals in francs: 119.00 EUR three times.
    Currency line = Amount(119);
    ASSERT_TRUE(line.DoConvert(kLedgerCurrency, qvx::fixture::kFranken));
    line.Round(2, 0);
    ASSERT_NE(Text(line), "119,00");
    EXPECT_NE(pages[0].find(Text(line)), std::string::npos) << pages[0];
    EXPECT_EQ(pages[0].find("119,00"), std::string::npos) << pages[0];
    EXPECT_NE(pages[2].find(Text(line + line + line)), std::string::npos) << pages[2];
}

TEST_F(JournalTest, TheDialogStartsAtThePrintedPeriodAndRefusesAReversedRange)
{
    qvx::HeadlessMessages().answer(IDOK);
    qvx::ScriptDialog("BuchJou", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(f::itBuchJouJahr), "2001");
        EXPECT_EQ(d.text(f::itBuchJouVon), "2");
        EXPECT_EQ(d.text(f::itBuchJouBis), "2");
        Picture(d.window(), "buchungsjournal_dialog.png");
        EXPECT_TRUE(d.enter(f::itBuchJouVon, "5"));
        EXPECT_TRUE(d.enter(f::itBuchJouBis, "3"));
        d.ok();
        EXPECT_TRUE(d.valid()) << "a reversed range keeps the dialog open";
        EXPECT_TRUE(d.enter(f::itBuchJouVon, "3"));
        EXPECT_TRUE(d.enter(f::itBuchJouBis, "5"));
        EXPECT_TRUE(d.select(f::itBuchJouSortierung, 1));
        d.ok();
    });
    const auto before = journalTables();
    EXPECT_EQ(Buchungsjournal(window()), 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Bis-Periode"), std::string::npos);
    EXPECT_EQ(JournalPages().size(), 3u);
    EXPECT_EQ(journalTables(), before) << "the dialog prints for information only";
}

TEST_F(JournalTest, TheLogDialogSwitchesBetweenPeriodsAndPostingDates)
{
    qvx::ScriptDialog("BuchProto", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.select(f::itBuchProtoArt, 1));
        Picture(d.window(), "buchungsprotokoll_dialog.png");
        EXPECT_TRUE(d.enter(f::itBuchProtoDatumVon, "01.01.1990"));
        EXPECT_TRUE(d.enter(f::itBuchProtoDatumBis, "31.12.2099"));
        d.ok();
    });
    EXPECT_EQ(Buchungsprotokoll(window()), 1);
    const auto pages = JournalPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("Sitzungsprotokoll  (Buchungsdatum 01.01.1990 bis 31.12.2099)"), std::string::npos)
        << pages[0];
    for (const char* nummer : {"R1", "R2", "R3"}) EXPECT_NE(pages[0].find(nummer), std::string::npos) << nummer;
}

TEST_F(JournalTest, LogsSelectByPeriodPostingDateAndParticipant)
{
    ktfibu::PostingLogRequest byPeriod;
    byPeriod.year = kYear;
    byPeriod.firstPeriod = 5;
    byPeriod.lastPeriod = 5;
    ASSERT_TRUE(ktfibu::PrintPostingLog(window(), byPeriod));
    auto pages = JournalPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("Buchungsprotokoll  (Periode 05/2001 bis 05/2001)"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("R3"), std::string::npos);
    EXPECT_EQ(pages[0].find("R1"), std::string::npos);

    ktfibu::PostingLogRequest byDate;
    byDate.byPostingDate = true;
    byDate.firstDate = Date(1, 1, 1990);
    byDate.lastDate = Date(31, 12, 2099);
    byDate.participant = 999;
    EXPECT_FALSE(ktfibu::PrintPostingLog(window(), byDate)) << "no posting of participant 999";
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("keine Datensätze"), std::string::npos);
}

}  // namespace
}  // namespace ledger::test
