// Storing a purchase order of 50 positions from the purchasing document
// window (the save of "Speichern": number and id drawn, each position's
// ordered quantity raised, header and positions written in one
// transaction), against plain SQLite inserting the same header and
// position rows in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BestellDialog/doc_window.h"
#include "BestellDialog/tests/window_support.h"
#include "KtUtils/tlninfo.h"
#include "db/sql_functions.h"
#include "paired.h"

namespace {

namespace k = ids::KtrWin;
namespace z = ids::Zudi;

constexpr int kPositions = 50;
const struct {
    const char* name;
    const char* idColumn;
} kTables[] = {{"BestDok", "BestDocID"}, {"BestPos", "BestPosDocId"}};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "purchase_window_bench: %s\n", what.c_str());
    std::exit(1);
}

void Exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) Fail(error ? error : sql);
}

// The purchasing window on the company of its tests, a new purchase order
// for the supplier with 50 rows of the article.
class BenchWindow : public bestelldlg::test::WindowTest {
public:
    BenchWindow()
    {
        SetUp();
        if (HasFailure()) Fail("company");
        grant(0xFF);
        if (!openApplication()) Fail("window");
    }
    ~BenchWindow() override { TearDown(); }
    void TestBody() override {}
    // The company file the window works on.
    std::string file()
    {
        CTlnInfo* info = nullptr;
        char path[1024] = "";
        if (!GetTlnInfo(window(), &info) || !info->GetMandantDatei(path, sizeof path)) Fail("company file");
        return path;
    }

    // A new order typed: the rows as the article entry leaves them.
    void typeOrder()
    {
        newOrder();
        for (int i = 0; i < kPositions; ++i) putArticleRow(i, bestelllib::test::kArticle, 1 + i % 5, Currency(1, 5000));
        if (HasFailure() || bestelldlg::RowCount() != kPositions) Fail("rows");
    }
    void save()
    {
        if (bestelldlg::DateiSpeichern(z::cmdDateiSpeichern) != 1) Fail("save");
    }
};

struct Table {
    kbench::TableRows rows;
    int idColumn = -1;
};

// The plain side: the header and position rows the window wrote, inserted
// under a new document id each time, in one transaction.
class PlainInserts {
public:
    PlainInserts(const std::string& companyFile, const std::string& file)
    {
        std::vector<std::string> names;
        for (const auto& t : kTables) names.push_back(t.name);
        std::vector<kbench::TableRows> read = kbench::ReadTableRows(companyFile, names);
        for (std::size_t i = 0; i < read.size(); ++i) {
            Table t{std::move(read[i])};
            for (std::size_t c = 0; c < t.rows.columns.size(); ++c)
                if (sqlite3_stricmp(t.rows.columns[c].c_str(), kTables[i].idColumn) == 0) t.idColumn = int(c);
            if (t.idColumn < 0) Fail(std::string("no column ") + kTables[i].idColumn);
            tables_.push_back(std::move(t));
        }
        std::remove(file.c_str());
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) Fail("open " + file);
        std::string error;
        if (!qvx::db::registerSqlFunctions(db_, error)) Fail(error);
        Exec(db_, "PRAGMA journal_mode=WAL");
        kbench::UseLayerMemory(db_);
        for (const Table& table : tables_) {
            const kbench::TableRows& t = table.rows;
            Exec(db_, t.create);
            for (const std::string& index : t.indexes) Exec(db_, index);
            std::string sql = "INSERT INTO \"" + t.name + "\" VALUES (";
            for (std::size_t c = 0; c < t.columns.size(); ++c) sql += c ? ",?" : "?";
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db_, (sql + ")").c_str(), -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db_));
            inserts_.push_back(s);
        }
    }
    ~PlainInserts()
    {
        for (sqlite3_stmt* s : inserts_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    long positions() const { return long(tables_[1].rows.rows.size()); }
    void order()
    {
        const long id = ++next_;
        Exec(db_, "BEGIN IMMEDIATE");
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            const Table& t = tables_[i];
            for (const auto& row : t.rows.rows) {
                for (std::size_t c = 0; c < row.size(); ++c) sqlite3_bind_value(inserts_[i], int(c) + 1, row[c]);
                sqlite3_bind_int64(inserts_[i], t.idColumn + 1, id);
                if (sqlite3_step(inserts_[i]) != SQLITE_DONE) Fail(sqlite3_errmsg(db_));
                sqlite3_reset(inserts_[i]);
            }
        }
        Exec(db_, "COMMIT");
    }

private:
    std::vector<Table> tables_;
    std::vector<sqlite3_stmt*> inserts_;
    sqlite3* db_ = nullptr;
    long next_ = 1000000;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    auto window = std::make_unique<BenchWindow>();
    window->typeOrder();
    window->save();
    kbench::CheckpointTruncate(window->file());
    const std::string plainFile = (kbench::FreshFolder("purchase_window_bench") / "plain.db").string();
    auto plain = std::make_shared<PlainInserts>(window->file(), plainFile);
    if (plain->positions() != kPositions) Fail("stored positions");

    kbench::Pair pair;
    pair.work = "Order50";
    pair.rows = kPositions;
    pair.items = 1;
    pair.layer = [&window](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            window->typeOrder();
            state.ResumeTiming();
            window->save();
        }
    };
    pair.plain = [plain](benchmark::State& state) {
        for (auto _ : state) plain->order();
    };
    const int code = kbench::RunPairs(argc, argv, {pair},
                                      "purchase order of 50 positions stored from the window / plain inserts");
    plain.reset();
    window.reset();
    return code;
}
