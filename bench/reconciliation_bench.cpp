// The statement reconciliation's matching: a statement of 10,000 lines
// matched line by line against 10,000 executed payments (one per open item
// paid, in runs of 100) through the record layer (`zahlung::Zuordnen`: the
// payments of the amount in the day window, the run's posted account, a
// collective payment for a line without one), against plain SQLite finding
// the same exact matches with one join of the statement and the payments on
// the same company file. Four lines of five match one payment, the fifth
// none; the run checks that both sides find the same number of matches
// before it is timed.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "ZahlungLib/module_instance.h"
#include "ZahlungLib/reconciliation.h"
#include "db/db.h"
#include "fixture/company.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungLib.h"
#include "paired.h"
#include "utils/settingsfile.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace {

namespace l = ids::ZahlungLib;
namespace k = ids::KtrWin;

constexpr long kLines = 10000;
constexpr long kPerRun = 100;
constexpr int kDelta = 4;
constexpr char kTransit[] = "S136000";

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "reconciliation_bench: %s\n", what.c_str());
    std::exit(1);
}

tagKDATE dayOf2026(long day)
{
    const tagKDATE first{1, 1, 2026};
    tagKDATE d{};
    JulianToDate(&d, DateToJulian(&first) + day);
    return d;
}

// Payment i: 100.00 + i cents paid out on one of 300 days.
Currency paymentAmount(long i) { return -Currency(tagCY{(10000 + i) * 100}); }
tagKDATE paymentDate(long i) { return dayOf2026(i % 300); }

struct StatementLine {
    Currency amount;
    tagKDATE value;
};

// Line i: the payment i, booked by the bank 0 to 3 days after it went out;
// every fifth line an amount no payment has.
std::vector<StatementLine> statement()
{
    std::vector<StatementLine> lines;
    for (long i = 0; i < kLines; ++i)
        lines.push_back({i % 5 == 4 ? -Currency(tagCY{(50000 + i) * 100}) : paymentAmount(i),
                         dayOf2026(i % 300 + i % kDelta)});
    return lines;
}

class BenchCompany {
public:
    BenchCompany()
    {
        qvx::fixture::FixtureOptions options;
        options.libraries = {"KtUtils", "KtMain1", "KtMain2", "KtFibu", "KtZvk", "ZahlungLib"};
        company_ = std::make_unique<qvx::fixture::FixtureCompany>(std::move(options));
        qvx::SetSettingsPath((std::filesystem::path(company_->folder()) / "settings.ini").string());
        if (!KtStart(window(), FALSE, FALSE)) Fail("start");
    }
    ~BenchCompany()
    {
        KtStop(window(), FALSE);
        company_.reset();
        qvx::SetSettingsPath("");
    }
    HWND window() const { return company_->window(); }
    const std::string& file() const { return company_->companyFile(); }

    // The house bank and the executed payments.
    void fill()
    {
        qvx::RecordPtr bank(dbCreateOpenRecord(window(), nullptr, "*sHBank", ktutils::kOpenReadWrite));
        if (!bank) Fail("sHBank");
        const LONG number = 1;
        SetFieldValue(bank.get(), k::hbNummer, &number);
        SetFieldValue(bank.get(), k::hbGeldtransitKto, kTransit);
        if (!dbStore(bank.get(), k::hbNummer)) Fail("house bank");
        qvx::RecordPtr run(dbCreateOpenRecord(window(), zahlung::Instance(), "$BSmlZlg", ktutils::kOpenReadWrite));
        qvx::RecordPtr row(dbCreateOpenRecord(window(), zahlung::Instance(), "$BZahl", ktutils::kOpenReadWrite));
        if (!run || !row || !dbBeginTrans(window())) Fail("BZahl");
        LONG tran = 0;
        for (long i = 0; i < kLines; ++i) {
            if (i % kPerRun == 0) {
                ClearRecord(run.get());
                const tagKDATE d = paymentDate(i);
                SetFieldValue(run.get(), l::BSZDatum, &d);
                // Sums no statement line has.
                qvx::SetMoneyField(run.get(), l::BSZSumme, Currency(static_cast<int>(1000000 + i)));
                SetFieldValue(run.get(), l::BSZBUCHKONTO, kTransit);
                if (!dbStore(run.get(), l::BSZITranNr)) Fail("run");
                tran = qvx::LongField(run.get(), l::BSZITranNr);
            }
            ClearRecord(row.get());
            char konto[16];
            std::snprintf(konto, sizeof konto, "K%06ld", i % 500 + 1);
            const tagKDATE d = paymentDate(i);
            qvx::SetLongField(row.get(), l::BZZITranNr, tran);
            qvx::SetLongField(row.get(), l::BZZHausBank, 1);
            qvx::SetLongField(row.get(), l::BZZZArt, 2);
            SetFieldValue(row.get(), l::BZZZArtTitel, "Überweisung");
            SetFieldValue(row.get(), l::BZZPersKto, konto);
            SetFieldValue(row.get(), l::BZZDatum, &d);
            qvx::SetMoneyField(row.get(), l::BZZBETRAG, paymentAmount(i));
            qvx::SetMoneyField(row.get(), l::BZZKontoBetrag, paymentAmount(i));
            if (!dbStore(row.get(), l::BZZOPIndex)) Fail("payment");
        }
        if (!dbEndTrans(window())) Fail("commit");
    }

private:
    std::unique_ptr<qvx::fixture::FixtureCompany> company_;
};

long MatchLayer(HWND window, const std::vector<StatementLine>& lines, const ktzvk::HausbankDaten& bank)
{
    long matched = 0;
    // One read transaction for the statement, as reading one does.
    qvx::DbReadScope lesen(window);
    std::map<LONG, std::string> laufKonten;
    for (const StatementLine& s : lines) {
        zahlung::AbglZeile z;
        z.setBetrag(s.amount);
        z.wert = s.value;
        zahlung::Zuordnen(window, z, bank, kDelta, &laufKonten);
        if (z.zahlIndex > 0 && z.konto == kTransit) ++matched;
    }
    return matched;
}

// The same window, half open as the matching's: executed on the value date
// or up to delta - 1 days before it; a line matches when exactly one
// payment has its amount there.
constexpr char kJoin[] =
    "SELECT s.nr, MIN(b.BZZOPIndex), MIN(r.BSZBUCHKONTO) FROM Auszug s"
    " JOIN BZahl b ON b.BZZKontoBetrag = s.betrag AND b.BZZDatum <= s.wert AND b.BZZDatum > s.wert - ?1"
    " LEFT JOIN BSmlZlg r ON r.BSZITranNr = b.BZZITranNr"
    " GROUP BY s.nr HAVING COUNT(*) = 1";

long MatchPlain(sqlite3* db)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, kJoin, -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    sqlite3_bind_int(s, 1, kDelta);
    long matched = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int64(s, 1));
        benchmark::DoNotOptimize(sqlite3_column_text(s, 2));
        ++matched;
    }
    sqlite3_finalize(s);
    return matched;
}

// The statement as a temporary table of the plain connection.
void LoadStatement(sqlite3* db, const std::vector<StatementLine>& lines)
{
    char* error = nullptr;
    if (sqlite3_exec(db, "CREATE TEMP TABLE Auszug (nr INTEGER PRIMARY KEY, betrag INTEGER, wert INTEGER)", nullptr,
                     nullptr, &error) != SQLITE_OK)
        Fail(error ? error : "temp table");
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO Auszug (nr, betrag, wert) VALUES (?1, ?2, ?3)", -1, &s, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        sqlite3_bind_int64(s, 1, static_cast<sqlite3_int64>(i));
        sqlite3_bind_int64(s, 2, lines[i].amount.Value());
        sqlite3_bind_int64(s, 3, DateToJulian(&lines[i].value));
        if (sqlite3_step(s) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

}  // namespace

int main(int argc, char** argv)
{
    BenchCompany company;
    company.fill();
    ktzvk::HausbankDaten bank;
    if (!ktzvk::HausbankLesen(company.window(), 1, &bank)) Fail("house bank");
    const std::vector<StatementLine> lines = statement();
    sqlite3* db = kbench::OpenPlainReadOnly(company.file());
    LoadStatement(db, lines);

    const long expected = kLines / 5 * 4;
    const long layer = MatchLayer(company.window(), lines, bank), plain = MatchPlain(db);
    if (layer != expected || plain != expected)
        Fail("matches: layer " + std::to_string(layer) + ", plain " + std::to_string(plain));

    kbench::Pair pair;
    pair.work = "StatementLine";
    pair.rows = kLines;
    pair.items = kLines;
    pair.layer = [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(MatchLayer(company.window(), lines, bank));
    };
    pair.plain = [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(MatchPlain(db));
    };
    const int rc = kbench::RunPairs(argc, argv, {pair}, "matching line by line / plain SQLite join");
    sqlite3_close(db);
    return rc;
}
