// The ledger consistency check of the postings, open items and balances
// (log mode, nothing changed) over the sample invoices of ledger_company.h,
// seeded with one fault of each kind, against hand-written SQL queries that
// find the same faults on a plain connection. Every run checks that both
// sides find the seeded faults.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <map>
#include <string>

#include "KtFibu/closing/consistency_check.h"
#include "ledger_company.h"
#include "paired.h"

namespace {

using namespace kbench;

// Counts the lines of a logged check by their first words.
class CountingLog : public ConsistencyLog {
public:
    // Each line is sorted by a test for its opening words: rfind(prefix, 0) looks at position 0
    // only, so the same words further on in a line don't count. A line with none of the four
    // openings raises lines alone.
    void WriteLine(const char* line) override
    {
        const std::string text = line;
        if (text.rfind("Die Soll- und Haben", 0) == 0) ++unbalanced;
        if (text.rfind("Die Anzahl der Neb", 0) == 0) ++counts;
        if (text.rfind("Die lfd. Nr.", 0) == 0) ++running;
        if (text.rfind("Die Salden des Kontos", 0) == 0) ++balances;
        ++lines;
    }
    long lines = 0, unbalanced = 0, counts = 0, running = 0, balances = 0;
};

// One counter for each seeded kind of fault. All remaining kinds share other, which main requires
// to be 0, so a fault that was not seeded stops the run.
struct Found {
    long unbalanced = 0, counts = 0, running = 0, balances = 0, other = 0;
};

// SQLite passes lengths with the texts and does not promise a terminating null, so only the
// shorter length is compared, ignoring case. On a tie the shorter text sorts first: "Ab" against
// "abc" ties over 2 bytes and gives 2 - 3 = -1.
int CompareText(void*, int n1, const void* a, int n2, const void* b)
{
    const int c = strncasecmp(static_cast<const char*>(a), static_cast<const char*>(b), n1 < n2 ? n1 : n2);
    return c ? c : n1 - n2;
}

// Adds up the first column over all rows, so it serves both a Count(*) with its single row and a
// "SELECT 1 ... GROUP BY" with one row per faulty group. A query without rows gives 0.
long Count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    long n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) n += sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return n;
}

// The faults the check looks for, each kind by one query.
Found PlainFaults(const std::string& file)
{
    // The connection is opened and closed within each call, so the timed plain side pays for both
    // in every iteration.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail("open " + file);
    UseLayerMemory(db);
    // Collations belong to a connection, not to the file. SQLite refuses to prepare a statement
    // that needs one the connection has not registered, so this comes before the first query.
    sqlite3_create_collation(db, "QVXTEXT", SQLITE_UTF8, nullptr, CompareText);
    Found f;
    const char* account = "(%s IN ('*', 'S DIV') OR EXISTS (SELECT 1 FROM sSachKto WHERE SachKtoNummer = %s)"
                          " OR EXISTS (SELECT 1 FROM sPersKto WHERE PersKtoNummer = %s))";
    // Puts one column name into all three places of the account test. The template's outer
    // parentheses matter: the callers write NOT in front, which must cover the whole OR chain and
    // not just its first term.
    const auto valid = [&](const char* column) {
        char text[512];
        std::snprintf(text, sizeof text, account, column, column, column);
        return std::string(text);
    };
    f.other += Count(db, "SELECT Count(*) FROM bBuchung b WHERE NOT EXISTS (SELECT 1 FROM bBuchSub l"
                         " WHERE l.BSubBuchungsNr = b.BuchBuchungsNr AND l.BSubLfdNr = 1)");
    f.other += Count(
        db, ("SELECT Count(*) FROM bBuchung WHERE NOT " + valid("BuchKonto") + " OR NOT " + valid("BuchGegenKonto"))
                .c_str());
    // Returns a 1 for every posting whose debit and credit sums differ, and Count adds these up to
    // the number of postings.
    f.unbalanced = Count(db, "SELECT 1 FROM bBuchSub GROUP BY BSubBuchungsNr"
                             " HAVING Sum(BSubSollBetrag) <> Sum(BSubHabenBetrag)");
    f.other += Count(db, "SELECT Count(*) FROM bBuchung b WHERE Coalesce(b.BuchOpArt, 0) <> 0 AND NOT EXISTS"
                         " (SELECT 1 FROM bOpoSub s WHERE s.OpSubPeriode = b.BuchPeriode"
                         " AND s.OpSubBuchungsNr = b.BuchBuchungsNr)");
    f.other += Count(db, "SELECT Count(*) FROM bOpoSub s WHERE NOT EXISTS (SELECT 1 FROM bBuchung b"
                         " WHERE b.BuchBuchungsNr = s.OpSubBuchungsNr) OR NOT EXISTS (SELECT 1 FROM bOpoMain m"
                         " WHERE m.OpMainKonto = s.OpSubKonto AND m.OpMainNummer = s.OpSubNummer)");
    // The left join keeps items that have no movement. Counting OpSubLfdNr instead of * gives 0
    // for them, since the joined row holds NULL there.
    const char* items = "SELECT m.OpMainAnzNeben, Count(s.OpSubLfdNr), Max(s.OpSubLfdNr) FROM bOpoMain m"
                        " LEFT JOIN bOpoSub s ON s.OpSubKonto = m.OpMainKonto AND s.OpSubNummer = m.OpMainNummer"
                        " GROUP BY m.OpMainKonto, m.OpMainNummer";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, items, -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    // The tests run from coarse to fine, so an item is counted under one kind at most. With one
    // movement, a stored count of 2 is a count fault (1 against 2); a stored count of 1 with
    // running number 3 passes that test and is a numbering fault, as the highest number 3 is not
    // the count 1.
    while (sqlite3_step(s) == SQLITE_ROW) {
        const long stored = sqlite3_column_int64(s, 0), counted = sqlite3_column_int64(s, 1);
        if (counted == 0)
            ++f.other;
        else if (counted != stored)
            ++f.counts;
        else if (sqlite3_column_int64(s, 2) != counted)
            ++f.running;
    }
    sqlite3_finalize(s);
    // Both account tests and the header test stand in one WHERE, so a line with several of these
    // faults still counts once. The header must match in number and in period.
    f.other += Count(
        db, ("SELECT Count(*) FROM bBuchSub l WHERE NOT " + valid("BSubKonto") + " OR NOT " + valid("BSubGegenKonto") +
             " OR NOT EXISTS (SELECT 1 FROM bBuchung b WHERE b.BuchBuchungsNr = l.BSubBuchungsNr"
             " AND b.BuchPeriode = l.BSubPeriode)")
                .c_str());
    // Balances: the lines' debits and credits by account and period (the
    // person accounts from the headers), against the balance rows.
    std::map<std::string, std::map<int, std::pair<long long, long long>>> sums;
    // The range is tested on the full period value, while the low 16 bits give the period number
    // within the year. Both halves of the union share the parameters ?1 and ?2.
    const char* posted =
        "SELECT BSubKonto, BSubPeriode & 65535, Sum(BSubSollBetrag), Sum(BSubHabenBetrag) FROM bBuchSub"
        " WHERE BSubPeriode >= ?1 AND BSubPeriode <= ?2 GROUP BY 1, 2"
        " UNION ALL SELECT BuchKonto, BuchPeriode & 65535,"
        " Sum(CASE WHEN BuchKontoSollKz <> 0 THEN BuchSollBetrag + BuchSkontoSumme - BuchWhrgDiffBetrag ELSE 0 END),"
        " Sum(CASE WHEN BuchKontoSollKz = 0 THEN BuchHabenBetrag + BuchSkontoSumme - BuchWhrgDiffBetrag ELSE 0 END)"
        " FROM bBuchung WHERE (BuchKonto LIKE 'D%' OR BuchKonto LIKE 'K%') AND BuchPeriode >= ?1"
        " AND BuchPeriode <= ?2 GROUP BY 1, 2";
    if (sqlite3_prepare_v2(db, posted, -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    sqlite3_bind_int64(s, 1, MakePeriode(1, kYear));
    sqlite3_bind_int64(s, 2, MakePeriode(13, kYear));
    while (sqlite3_step(s) == SQLITE_ROW) {
        // Period numbers start at 1 and the balance columns at 0, so period 6 goes to slot 5,
        // compared with SaldenSoll_5 and SaldenHaben_5. The amounts are added, not assigned,
        // because both halves of the union may give a row for the same account and period.
        auto& slot = sums[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))][sqlite3_column_int(s, 1) - 1];
        slot.first += sqlite3_column_int64(s, 2);
        slot.second += sqlite3_column_int64(s, 3);
    }
    sqlite3_finalize(s);
    std::string rows = "SELECT SaldenKonto";
    for (int p = 0; p < 13; ++p) rows += ", SaldenSoll_" + std::to_string(p) + ", SaldenHaben_" + std::to_string(p);
    rows += " FROM bSalden WHERE SaldenJahr = " + std::to_string(kYear);
    if (sqlite3_prepare_v2(db, rows.c_str(), -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    while (sqlite3_step(s) == SQLITE_ROW) {
        // The lookup creates an empty entry for an account without postings. All its periods are
        // then expected to be zero, so a stored amount shows up as a difference.
        const auto& account = sums[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))];
        bool off = false;
        // Stops at the first period that differs, so an account counts once however many periods
        // are off. Debit and credit alternate after the account column: period slot 5 is read from
        // columns 11 and 12.
        for (int p = 0; p < 13 && !off; ++p) {
            const auto found = account.find(p);
            const std::pair<long long, long long> want = found == account.end() ? std::pair<long long, long long>{}
                                                                                : found->second;
            off = sqlite3_column_int64(s, 1 + 2 * p) != want.first || sqlite3_column_int64(s, 2 + 2 * p) != want.second;
        }
        f.balances += off;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return f;
}

void Sql(HWND window, const std::string& text)
{
    if (!dbCommandSQL(window, text.c_str())) Fail(text);
}

}  // namespace

// The faults are seeded after posting and before the first queries. The result of PlainFaults then
// becomes the reference that both timed sides must reproduce.
int main(int argc, char** argv)
{
    const long invoices = InvoicesPerRun();
    LedgerBenchCompany company;
    PostInvoices(company.handle(), 1, invoices);
    const HWND w = company.handle();
    // One fault of each kind: unbalanced lines (posting 1), a balance no
    // posting gives, a movement count, a running-number gap.
    Sql(w, "UPDATE bBuchSub SET BSubSollBetrag = BSubSollBetrag + 10000 WHERE BSubBuchungsNr = 1 AND BSubLfdNr = 1");
    Sql(w, "UPDATE bSalden SET SaldenSoll_5 = SaldenSoll_5 + 10000 WHERE SaldenKonto = '" + std::string(kBank) +
               "' AND SaldenJahr = " + std::to_string(kYear));
    Sql(w, "UPDATE bOpoMain SET OpMainAnzNeben = 2 WHERE OpMainNummer = 'R2'");
    Sql(w, "UPDATE bOpoSub SET OpSubLfdNr = 3 WHERE OpSubNummer = 'R3'");
    CheckpointTruncate(company.file());
    const Found plain = PlainFaults(company.file());
    // The balances are tested for at least one, not exactly one: the debit added to posting 1 also
    // shifts the expected sum of that line's account, which may differ from the bank account
    // changed directly.
    if (plain.unbalanced != 1 || plain.counts != 1 || plain.running != 1 || plain.balances < 1 || plain.other != 0)
        Fail("the queries found " + std::to_string(plain.unbalanced) + "/" + std::to_string(plain.counts) + "/" +
             std::to_string(plain.running) + "/" + std::to_string(plain.balances) + "/" + std::to_string(plain.other));

    kbench::Pair check;
    check.work = "Check";
    check.rows = invoices;
    check.items = invoices;
    check.layer = [&](benchmark::State& state) {
        for (auto _ : state) {
            // A new log for each pass starts the counters at zero; one kept across passes would
            // hold 2 unbalanced postings after the second and fail the test below.
            CountingLog log;
            if (!FibuCheckLog(w, ktfibu::kCheckPostings, &log)) Fail("check");
            if (log.unbalanced != 1 || log.counts != 1 || log.running != 1 || log.balances != plain.balances)
                Fail("the check found " + std::to_string(log.unbalanced) + "/" + std::to_string(log.counts) + "/" +
                     std::to_string(log.running) + "/" + std::to_string(log.balances));
        }
    };
    check.plain = [&](benchmark::State& state) {
        for (auto _ : state)
            if (PlainFaults(company.file()).balances != plain.balances) Fail("the queries changed");
    };
    return kbench::RunPairs(argc, argv, {check}, "consistency check / SQL queries");
}
