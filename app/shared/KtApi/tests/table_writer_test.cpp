// The record writer of the importers on the house banks of the fixture
// company: the protocol lines of a run, the rule for existing records in
// each mode, the overwrite question, stop on error, cancelling and the
// counters.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "KtApi/import/import_protocol.h"
#include "KtApi/import/importer.h"
#include "db/db.h"
#include "fixture/company.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

namespace k = ids::KtrWin;
using qvx::HeadlessMessages;
using qvx::HeadlessProgress;

// One row of test input. An empty name is what the tests use to get a record rejected as invalid.
struct Bank {
    LONG number;
    std::string name;
};

// House banks from a list; Count as given (-1: unknown).
class BankImport : public CTabellenImport {
public:
    // The count is passed separately from the rows, so a test can report 0 or -1 while rows are
    // waiting.
    BankImport(std::vector<Bank> rows, int count) : rows_(std::move(rows)), count_(count)
    {
        // These inherited members tell the writer which table to fill and which fields hold key
        // and name. The two fields also form the label in the protocol lines, such as
        // '1/Sparkasse'.
        table_ = "*sHBank";
        keyId_ = k::hbNummer;
        nameId_ = k::hbKurzbez;
    }
    int Count() override { return count_; }
    bool Next() override
    {
        // Each call hands out one row and moves on. Once the rows are used up it returns false and
        // leaves the record alone.
        if (next_ >= rows_.size()) return false;
        const Bank& b = rows_[next_++];
        // The same record serves all rows, so it is emptied before the next one is filled in.
        ClearRecord(record_);
        qvx::SetLongField(record_, k::hbNummer, b.number);
        SetFieldValue(record_, k::hbKurzbez, b.name.c_str());
        return true;
    }
    std::string Name() override { return "Hausbanken"; }
    void Close(bool ok) override { closed = ok ? 1 : 0; }
    // Stays -1 until Close is called, then 1 for a completed run and 0 for an aborted one. This
    // lets a test tell "aborted" from "never closed".
    int closed = -1;

private:
    std::vector<Bank> rows_;
    std::size_t next_ = 0;
    int count_;
};

class TableWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Shown boxes, queued answers and progress windows are kept outside the fixture, so they
        // are cleared before each test.
        HeadlessMessages().reset();
        HeadlessProgress().reset();
    }
    // A queued answer left over means that the writer asked fewer questions than the test
    // expected.
    void TearDown() override { EXPECT_EQ(HeadlessMessages().pending(), 0u) << "an answer was not asked for"; }

    // Runs the import into a protocol file; its lines.
    std::vector<std::string> run(BankImport& import, LONG mode, bool stopOnError = false, bool* result = nullptr)
    {
        tagIMPORTOPTIONS options{};
        options.ImpOverwrite = mode;
        options.ImpStopOnError = stopOnError ? 1 : 0;
        CImportProtokoll protocol;
        EXPECT_TRUE(protocol.Open(company_.window()));
        CProgressDlg progress;
        progress.Create();
        {
            // Receives pointers to the protocol and the progress window, so it lives in an inner
            // block that ends before the protocol is closed.
            ktapi::ImportRunObjects objects(options, &protocol, &progress);
            const bool ok = import.Run(company_.window(), &options);
            if (result) *result = ok;
        }
        // The protocol is closed before its file is opened again for reading, so that the lines
        // compared are the finished output.
        protocol.Close();
        std::ifstream in(protocol.Path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Prepares existing records through the importer itself. Mode 0 overwrites without asking, so
    // calling it again puts the given names back and uses up no queued answer.
    void store(std::vector<Bank> banks)
    {
        BankImport import(std::move(banks), -1);
        run(import, 0);
    }

    std::string stored(LONG number)
    {
        // Looks the bank up through a fresh record with only the key set, so the name comes from
        // the table and not from the importer's record. A missing bank gives "(fehlt)", which no
        // test uses as a name.
        qvx::RecordPtr r(dbCreateOpenRecord(company_.window(), nullptr, "*sHBank", 3));
        qvx::SetLongField(r.get(), k::hbNummer, number);
        return dbFind(r.get(), k::hbNummer) ? qvx::TextField(r.get(), k::hbKurzbez) : "(fehlt)";
    }

    // Builds the closing summary as one text with line breaks. The created records are part of the
    // written ones: 3 read, 2 written, 1 created and 1 skipped means one update, one new record
    // and one kept.
    static std::string counters(int read, int faulty, int written, int created, int skipped)
    {
        return "  " + std::to_string(read) + " Datensätze gelesen\n  " + std::to_string(faulty) +
               " Datensätze fehlerhaft\n  " + std::to_string(written) + " Datensätze geschrieben, davon " +
               std::to_string(created) + " neu angelegt\n  " + std::to_string(skipped) + " Datensätze übersprungen";
    }
    // The piece after the last line break is added after the loop, so a text without a break gives
    // one element and the summary gives four.
    static std::vector<std::string> split(const std::string& text)
    {
        std::vector<std::string> out;
        std::size_t from = 0;
        for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
            out.push_back(text.substr(from, end - from));
        out.push_back(text.substr(from));
        return out;
    }
    static std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // Built anew for each test, but shared by all runs within one test: banks written by one run
    // exist for the next.
    qvx::fixture::FixtureCompany company_;
};

TEST_F(TableWriter, NewRecordsAreWrittenAndCounted)
{
    BankImport import({{1, "Sparkasse"}, {2, "Volksbank"}}, 2);
    bool ok = false;
    const auto lines = run(import, 0, false, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(import.closed, 1);
    EXPECT_EQ(lines, join({" 2 Datensätze werden importiert:", "Datensatz '1/Sparkasse' geschrieben",
                           "Datensatz '2/Volksbank' geschrieben", "Import beendet"},
                          split(counters(2, 0, 2, 2, 0))));
    EXPECT_EQ(stored(2), "Volksbank");
    const auto shown = HeadlessProgress().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Hausbanken");
    // With a known count the bar ends at that count, and its last text is the label of the last
    // record.
    EXPECT_EQ(shown[0].upper, 2);
    EXPECT_EQ(shown[0].lastPos, 2);
    EXPECT_EQ(shown[0].texts.back(), "2/Volksbank");
}

TEST_F(TableWriter, ExistingRecordsByMode)
{
    struct Case {
        LONG mode;
        std::vector<int> answers;
        std::vector<std::string> lines;  // after the count line
        std::string first, second;       // stored names of banks 1 and 2 afterwards
        bool ok;
    };
    const std::string updated1 = "Datensatz '1/Neu 1' aktualisiert", updated2 = "Datensatz '2/Neu 2' aktualisiert";
    const std::string kept1 = "Datensatz '1/Neu 1' bereits vorhanden -> wird ignoriert";
    const std::string kept2 = "Datensatz '2/Neu 2' bereits vorhanden -> wird ignoriert";
    const std::string new3 = "Datensatz '3/Neu 3' geschrieben";
    // Banks 1 and 2 exist beforehand and bank 3 is new, so a full run creates exactly one record.
    // In the cancel case two records are read and one is updated; the second appears in neither
    // the written nor the skipped count, and bank 3 is never reached.
    const std::vector<Case> cases = {
        {0, {}, join({updated1, updated2, new3, "Import beendet"}, split(counters(3, 0, 3, 1, 0))), "Neu 1", "Neu 2",
         true},
        {1, {}, join({kept1, kept2, new3, "Import beendet"}, split(counters(3, 0, 1, 1, 2))), "Alt 1", "Alt 2", true},
        // Asked: yes, then no.
        {2, {IDYES, IDNO}, join({updated1, kept2, new3, "Import beendet"}, split(counters(3, 0, 2, 1, 1))), "Neu 1",
         "Alt 2", true},
        // Yes to all: the second existing record is overwritten unasked.
        {2, {IDOK}, join({updated1, updated2, new3, "Import beendet"}, split(counters(3, 0, 3, 1, 0))), "Neu 1",
         "Neu 2", true},
        // Cancel ends the run; the record is reported and not counted.
        {2, {IDYES, IDCANCEL}, join({updated1, kept2, "Import abgebrochen"}, split(counters(2, 0, 1, 0, 0))),
         "Neu 1", "Alt 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", answers " + std::to_string(c.answers.size()));
        // Runs before the answers are queued, so that they are all left for the import under test.
        store({{1, "Alt 1"}, {2, "Alt 2"}});
        for (int a : c.answers) HeadlessMessages().answer(a);
        // The list of shown boxes grows over all cases, so the boxes of this case start at this
        // index.
        const std::size_t boxesBefore = HeadlessMessages().shown().size();
        BankImport import({{1, "Neu 1"}, {2, "Neu 2"}, {3, "Neu 3"}}, 3);
        // Starts as the opposite of the expected result, so the check cannot pass on the initial
        // value.
        bool ok = !c.ok;
        const auto lines = run(import, c.mode, false, &ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(import.closed, c.ok ? 1 : 0);
        // Must hold before the first line is skipped below, since begin() + 1 is not valid on an
        // empty list.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.lines);
        EXPECT_EQ(stored(1), c.first);
        EXPECT_EQ(stored(2), c.second);
        const auto boxes = HeadlessMessages().shown();
        EXPECT_EQ(boxes.size() - boxesBefore, c.answers.size());
        if (!c.answers.empty()) {
            // The question names the incoming record, "Neu 1", not the stored "Alt 1".
            EXPECT_EQ(boxes[boxesBefore].plain, "Datensatz Neu 1 ist bereits vorhanden. Überschreiben ?");
        }
        // Clean slate for the next case: bank 3 goes.
        qvx::RecordPtr r(dbCreateOpenRecord(company_.window(), nullptr, "*sHBank", 1));
        // The key alone selects the record to delete. If bank 3 stayed, the next case would find
        // it existing and the created count would be 0 instead of 1. After a cancelled run there
        // is nothing to delete, and the result is not checked.
        qvx::SetLongField(r.get(), k::hbNummer, 3);
        dbDelete(r.get(), k::hbNummer);
    }
}

TEST_F(TableWriter, InvalidRecordsAndStopOnError)
{
    // The label keeps its slash although the name after it is empty.
    const std::string invalid = "Datensatz '2/' nicht gültig";
    {
        // Without stop on error the run goes on after the invalid row and still succeeds: 3 read,
        // 1 faulty, 2 written.
        BankImport import({{1, "Eins"}, {2, ""}, {3, "Drei"}}, 3);
        bool ok = false;
        const auto lines = run(import, 0, false, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(lines, join({" 3 Datensätze werden importiert:", "Datensatz '1/Eins' geschrieben", invalid,
                               "Datensatz '3/Drei' geschrieben", "Import beendet"},
                              split(counters(3, 1, 2, 2, 0))));
    }
    {
        // Uses the new numbers 4 and 5, because banks 1 and 3 are already stored by the block
        // above and would be reported as updated. The run ends at the second row, so 2 are read
        // and bank 5 is never written.
        BankImport import({{4, "Vier"}, {2, ""}, {5, "Fünf"}}, 3);
        bool ok = true;
        const auto lines = run(import, 0, true, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(import.closed, 0);
        EXPECT_EQ(lines, join({" 3 Datensätze werden importiert:", "Datensatz '4/Vier' geschrieben", invalid,
                               "Import abgebrochen"},
                              split(counters(2, 1, 1, 1, 0))));
        EXPECT_EQ(stored(5), "(fehlt)");
    }
}

TEST_F(TableWriter, CountsZeroOneAndUnknown)
{
    {
        // A count of 0 is taken at its word although a row is waiting: nothing is read or logged,
        // yet the run succeeds and the import is closed as completed.
        BankImport import({{1, "Eins"}}, 0);
        bool ok = false;
        EXPECT_TRUE(run(import, 0, false, &ok).empty());
        EXPECT_TRUE(ok);
        EXPECT_EQ(import.closed, 1);
        EXPECT_EQ(stored(1), "(fehlt)");
    }
    {
        BankImport import({{1, "Eins"}}, 1);
        const auto lines = run(import, 0);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], " 1 Datensatz wird importiert:");
    }
    {
        // Drops the windows of the runs above, so that exactly one is expected below.
        HeadlessProgress().reset();
        BankImport import({{2, "Zwei"}, {3, "Drei"}}, -1);
        const auto lines = run(import, 0);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Datensätze werden importiert:");
        // With an unknown count the heading is followed by an empty line, which does not appear
        // when the count is known.
        EXPECT_EQ(lines[1], "");
        // The bar stands at half and does not move.
        const auto shown = HeadlessProgress().shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].upper, 2);
        EXPECT_EQ(shown[0].lastPos, 1);
    }
}

TEST_F(TableWriter, CancelInTheProgressWindow)
{
    // Cancelled at the last record: it is not read, and the run says so.
    HeadlessProgress().cancelAfter(0);
    BankImport import({{1, "Eins"}}, 1);
    // Starts as true, so the false expected below must come from the run.
    bool ok = true;
    const auto lines = run(import, 0, false, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines, join({" 1 Datensatz wird importiert:", "Import abgebrochen"}, split(counters(0, 0, 0, 0, 0))));
    EXPECT_EQ(stored(1), "(fehlt)");
}

TEST_F(TableWriter, WithoutProtocolFileMessagesAreShown)
{
    tagIMPORTOPTIONS options{};
    BankImport import({{7, "Sieben"}}, 1);
    // Called directly rather than through run(), so neither a protocol nor a progress window is
    // set up and the messages appear as boxes.
    EXPECT_TRUE(import.Run(company_.window(), &options));
    std::vector<std::string> shown;
    // The summary arrives as a single box, so it is compared unsplit below.
    for (const auto& box : HeadlessMessages().shown()) shown.push_back(box.plain);
    // The count line goes to a protocol only.
    EXPECT_EQ(shown, (std::vector<std::string>{"Datensatz '7/Sieben' geschrieben", "Import beendet",
                                               counters(1, 0, 1, 1, 0)}));
}

TEST_F(TableWriter, ATableThatCannotBeOpenedWritesNothing)
{
    class Nowhere : public BankImport {
    public:
        // The base constructor has already set a valid table name; this replaces it before the run
        // starts.
        Nowhere() : BankImport({{1, "Eins"}}, 1) { table_ = "*sGibtEsNicht"; }
    } import;
    bool ok = true;
    EXPECT_TRUE(run(import, 0, false, &ok).empty());
    EXPECT_FALSE(ok);
    // The run fails before there is anything to close, so Close is not called at all, unlike in an
    // aborted run, which gives 0.
    EXPECT_EQ(import.closed, -1);
}

TEST(ImportMessages, WindowsInserts)
{
    struct Case {
        std::string pattern;
        std::vector<ktapi::ImportInsert> inserts;
        bool ok;
        std::string out;
    };
    // Inserts are numbered from 1 and may be used in any order: with 10 and 3, "%2!d! von %1!d!"
    // gives "3 von 10". A double percent sign gives one, and %n gives a carriage return and line
    // feed. A number beyond the inserts or a format without its closing exclamation mark makes the
    // call fail.
    const std::vector<Case> cases = {
        {"Datensatz '%1' geschrieben", {"4711/Meier"}, true, "Datensatz '4711/Meier' geschrieben"},
        {"%2!d! von %1!d!", {10, 3}, true, "3 von 10"},
        {"%1!s!: 100%% %1", {"x"}, true, "x: 100% x"},
        {"Zeile%nzwei", {}, true, "Zeile\r\nzwei"},
        {"%1!u! %1!x!", {255}, true, "255 ff"},
        {"%3", {1, 2}, false, ""},
        {"%1!d", {1}, false, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(ktapi::FormatImportMessage(c.pattern, c.inserts, out), c.ok) << c.pattern;
        // The output is compared only on success; what it holds after a failure is left open.
        if (c.ok) {
            EXPECT_EQ(out, c.out) << c.pattern;
        }
    }
}

}  // namespace
