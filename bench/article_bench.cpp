// The article list over 100,000 articles: a number typed into its search
// field (the list open, with the stock column and the article search tree)
// against one page of 20 articles read by key in plain SQLite on the same
// company file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "KtAbf/article_browse.h"
#include "KtAbf/tests/article_test.h"
#include "br/br_driver.h"
#include "db/sql_functions.h"
#include "paired.h"

namespace {

constexpr long kArticles = 100000;
constexpr int kSearches = 20;
constexpr int kPageRows = 20;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "article_bench: %s\n", what.c_str());
    std::abort();
}

std::string numberOf(long n)
{
    char text[16];
    std::snprintf(text, sizeof text, "A%07ld", n);
    return text;
}

// The n-th key searched: the middle of one of kSearches slices, in
// scrambled order.
long keyOf(int n) { return ((n * 7L) % kSearches) * kArticles / kSearches + kArticles / (2 * kSearches) + 1; }

// The fixture company with 100,000 articles, every other one with stock
// keeping and a quantities row, set up once for the program.
class ArticleBenchCompany : public articles::test::ArticleTest {
public:
    ArticleBenchCompany()
    {
        SetUp();
        qvx::RecordPtr article(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
        qvx::RecordPtr quantities(dbCreateOpenRecord(window(), nullptr, "*ArtMenge", 1));
        if (!article || !quantities || !dbBeginTrans(window())) fail("open");
        for (long n = 1; n <= kArticles; ++n) {
            const std::string number = numberOf(n);
            const LONG options = n % 2 ? 7 : 6;
            ClearRecord(article.get());
            SetFieldValue(article.get(), ids::KtrWin::ArtNr, number.c_str());
            SetFieldValue(article.get(), ids::KtrWin::ArtName1, ("Artikel " + number).c_str());
            SetFieldValue(article.get(), ids::KtrWin::ArtOptionen, &options);
            if (!dbStore(article.get(), 0)) fail("store " + number);
            if (n % 2 == 0) continue;
            ClearRecord(quantities.get());
            SetFieldValue(quantities.get(), ids::KtrWin::ArtMengeNr, number.c_str());
            SetFieldValue(quantities.get(), ids::KtrWin::ArtBestandStr, "5");
            if (!dbStore(quantities.get(), 0)) fail("store quantities " + number);
        }
        if (!dbEndTrans(window())) fail("commit");
        kbench::CheckpointTruncate(company().companyFile());
    }
    ~ArticleBenchCompany() override
    {
        if (plain_) sqlite3_close(plain_);
        TearDown();
    }
    void TestBody() override {}
    HWND handle() const { return window(); }
    sqlite3* plain()
    {
        if (!plain_) {
            if (sqlite3_open_v2(company().companyFile().c_str(), &plain_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
                fail("plain open");
            std::string error;
            // The key column compares by the layer's collation.
            if (!qvx::db::registerSqlFunctions(plain_, error)) fail(error);
            kbench::UseLayerMemory(plain_);
        }
        return plain_;
    }

private:
    sqlite3* plain_ = nullptr;
};

ArticleBenchCompany& company()
{
    static ArticleBenchCompany c;
    return c;
}

// Types each key into the list's search field and checks the row it stands
// on; the list is opened before the time.
void SearchInList(benchmark::State& state, long)
{
    qvx::ScriptBrowser("BrArtikel", [&](qvx::BrowseDriver& list) {
        if (list.rowCount() != kArticles) fail("list rows");
        for (auto _ : state) {
            for (int n = 1; n <= kSearches; ++n) {
                const std::string key = numberOf(keyOf(n));
                if (!list.search(key) || list.cell(list.current(), ids::KtrWin::ArtNr) != key)
                    state.SkipWithError("not found");
            }
        }
        list.close();
    });
    BrowseArtikel(company().handle(), nullptr, 0, nullptr, FALSE, FALSE, FALSE);
    state.SetItemsProcessed(state.iterations() * kSearches);
}

// One page of articles read by key in plain SQLite.
void ReadPageByKey(benchmark::State& state, long)
{
    sqlite3_stmt* s = nullptr;
    const std::string sql = "SELECT rowid, ArtNr, ArtName1, ArtOptionen FROM sArtikel WHERE ArtNr >= ?1 "
                            "ORDER BY ArtNr LIMIT " + std::to_string(kPageRows);
    if (sqlite3_prepare_v2(company().plain(), sql.c_str(), -1, &s, nullptr) != SQLITE_OK) fail("prepare");
    std::string text;
    for (auto _ : state) {
        for (int n = 1; n <= kSearches; ++n) {
            const std::string key = numberOf(keyOf(n));
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            int got = 0;
            for (; sqlite3_step(s) == SQLITE_ROW; ++got)
                text.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            sqlite3_reset(s);
            if (got != kPageRows) state.SkipWithError("page not read");
        }
    }
    benchmark::DoNotOptimize(text);
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kSearches);
}

}  // namespace

int main(int argc, char** argv)
{
    company();
    std::vector<kbench::Pair> pairs{kbench::pairOf("Search", kArticles, kSearches, SearchInList, ReadPageByKey)};
    pairs.front().iterations = 3;
    return kbench::RunPairs(argc, argv, pairs,
                            "search in the article list / page of 20 articles by key in plain SQLite (us per search)");
}
