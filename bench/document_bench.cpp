// Committing an order of 20 positions through the document interface
// (create, 20 article positions priced from their articles, commit with
// calculation, entry number, order statistics and reservations) against
// plain SQLite inserts of the same rows (the document, its positions, their
// order statistics and the articles' quantities) into a file of the same
// tables and indexes, one transaction per order.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtMain2/tests/dialog_store.h"
#include "db/sql_functions.h"
#include "ids/KtrWin.h"
#include "paired.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace {

namespace k = ids::KtrWin;

constexpr int kPositions = 20;
constexpr int kOrders = 50;  // per timed iteration
constexpr char kCustomer[] = "D000001";
// The tables a commit writes rows into, with the column that carries the
// document's (or order's) id.
const struct {
    const char* name;
    const char* idColumn;
} kTables[] = {
    {"ABFDok", "ABFDocId"}, {"ABFPos", "ABFPosDocId"}, {"ABFPStat", "ABFPSAuftragId"}, {"ArtMenge", "ArtMengeNr"}};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "document_bench: %s\n", what.c_str());
    std::exit(1);
}

std::string ArticleNumber(int i) { return "ART-" + std::to_string(i); }

class BenchCompany : public ledger::test::LedgerTest {
public:
    BenchCompany()
    {
        SetUp();
        for (int i = 1; i <= kPositions; ++i)
            ktabf2::test::StoreArticle(window(), ArticleNumber(i), "Artikel", Currency(10 + i, 2500));
        masterdata::test::StoreNewPerson(window(), kCustomer, [](tagWUXRECORD* p) {
            SetFieldValue(p, k::PersKtoName1, "Kunde");
            SetFieldValue(p, k::PersKtoOrt, "Passau");
        });
    }
    ~BenchCompany() override { TearDown(); }
    void TestBody() override {}
    HWND handle() const { return window(); }
    std::string file() { return company().companyFile(); }
};

// One order of 20 positions, committed.
void CommitOrder(HWND window)
{
    qvx::RecordPtr document(CreateRecord(window, nullptr, "*ABFDok"));
    qvx::RecordPtr position(CreateRecord(window, nullptr, "*ABFPos"));
    tagKDATE today{};
    GetCurDate(&today);
    ABFDocHandle* h = nullptr;
    if (!document || !position ||
        !ABFDocCreate(window, document.get(), position.get(), ktabf2::doc_kind::kAuftrag, 0, kCustomer, &today, 1, &h))
        Fail("create");
    for (int i = 1; i <= kPositions; ++i) {
        tagCY quantity = Currency(i).Cy();
        if (!ABFDocAddPosition(h, 0, ktabf2::pos_type::kNormal, nullptr, ArticleNumber(i).c_str(), nullptr, nullptr,
                               &quantity, 0, nullptr))
            Fail("position");
    }
    if (!ABFDocCommitEx(h, nullptr, FALSE, nullptr, nullptr)) Fail("commit");
}

void Exec(sqlite3* db, const std::string& sql)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql + ": " + sqlite3_errmsg(db));
}

// The rows one commit wrote, with the tables' schema, and in each table the
// column that carries the order's id.
struct Table {
    kbench::TableRows rows;
    int idColumn = -1;
};

std::vector<Table> ReadOrderRows(const std::string& file)
{
    std::vector<std::string> names;
    for (const auto& table : kTables) names.push_back(table.name);
    std::vector<kbench::TableRows> read = kbench::ReadTableRows(file, names);
    std::vector<Table> tables;
    for (std::size_t i = 0; i < read.size(); ++i) {
        Table t{std::move(read[i])};
        for (std::size_t c = 0; c < t.rows.columns.size(); ++c)
            if (sqlite3_stricmp(t.rows.columns[c].c_str(), kTables[i].idColumn) == 0) t.idColumn = static_cast<int>(c);
        if (t.idColumn < 0) Fail(std::string("no column ") + kTables[i].idColumn);
        tables.push_back(std::move(t));
    }
    return tables;
}

// The plain side: the same rows inserted, order by order, each order in a
// transaction of its own under a new id.
class PlainInserts {
public:
    PlainInserts(std::vector<Table> tables, const std::string& file) : tables_(std::move(tables))
    {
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
    void order()
    {
        const long id = ++next_;
        Exec(db_, "BEGIN IMMEDIATE");
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            const Table& t = tables_[i];
            for (const auto& row : t.rows.rows) {
                for (std::size_t c = 0; c < row.size(); ++c)
                    sqlite3_bind_value(inserts_[i], static_cast<int>(c) + 1, row[c]);
                // The id column keeps the rows of each order apart (an
                // article's quantities row gets a number of its own).
                if (sqlite3_value_type(row[t.idColumn]) == SQLITE_TEXT) {
                    const std::string text = reinterpret_cast<const char*>(sqlite3_value_text(row[t.idColumn]));
                    sqlite3_bind_text(inserts_[i], t.idColumn + 1, (text + "-" + std::to_string(id)).c_str(), -1,
                                      SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_int64(inserts_[i], t.idColumn + 1, id);
                }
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
    auto company = std::make_unique<BenchCompany>();
    CommitOrder(company->handle());
    kbench::CheckpointTruncate(company->file());
    const std::string plainFile = (kbench::FreshFolder("document_bench") / "plain.db").string();
    auto plain = std::make_shared<PlainInserts>(ReadOrderRows(company->file()), plainFile);

    kbench::Pair pair;
    pair.work = "Order20";
    pair.rows = kPositions;
    pair.items = kOrders;
    pair.layer = [&company](benchmark::State& state) {
        for (auto _ : state)
            for (int i = 0; i < kOrders; ++i) CommitOrder(company->handle());
    };
    pair.plain = [plain](benchmark::State& state) {
        for (auto _ : state)
            for (int i = 0; i < kOrders; ++i) plain->order();
    };
    return kbench::RunPairs(argc, argv, {pair}, "order committed through the document interface / plain inserts");
}
