// The order proposal over 100,000 supplier articles of one supplier, every
// article stock-kept with a quantities row, none below its minimum (so the
// run writes nothing and can be repeated): the run of "Bestellungen
// erzeugen" against the plain SQLite join that selects the same articles
// with their stock figures and keeps those below the minimum.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BestellLib/order_proposal.h"
#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/tests/dialog_store.h"
#include "db/sql_functions.h"
#include "paired.h"

namespace {

// Serves as row count, item count and expected result at once: the fill loop stores this many
// articles, and SelectArticles reports an error when it reads any other number.
constexpr long kArticles = 100000;
constexpr char kSupplier[] = "K000001";

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "order_proposal_bench: %s\n", what.c_str());
    std::abort();
}

// The number padded with zeros to seven digits, so text order equals numeric order: 42 gives
// "A0000042". At eight characters and the terminator it fits the buffer with room to spare.
std::string numberOf(long n)
{
    char text[16];
    std::snprintf(text, sizeof text, "A%07ld", n);
    return text;
}

// The fixture company with the supplier and its 100,000 articles, set up
// once for the program.
class ProposalBenchCompany : public masterdata::test::MasterDataTest {
public:
    ProposalBenchCompany()
    {
        namespace k = ids::KtrWin;
        // No test runner drives this class, so the constructor calls SetUp itself and the
        // destructor TearDown.
        SetUp();
        masterdata::test::StoreNewPersonOfKind(window(), 'K', kSupplier, [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, "Schrauben Maier");
            SetFieldValue(r, k::PersKtoOrt, "Augsburg");
        });
        qvx::RecordPtr account(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
        SetFieldValue(account.get(), k::PersKtoNummer, kSupplier);
        // Reads the supplier back by its number, so a store that failed ends the program here and
        // not as an empty selection later.
        if (!account || !dbFind(account.get(), k::PersKtoNummer)) fail("supplier not stored");
        qvx::RecordPtr article(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
        qvx::RecordPtr quantities(dbCreateOpenRecord(window(), nullptr, "*ArtMenge", 1));
        qvx::RecordPtr supplier(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 1));
        // One transaction spans all 300,000 stores (three records per article); without it each
        // store would be committed on its own.
        if (!article || !quantities || !supplier || !dbBeginTrans(window())) fail("open");
        for (long n = 1; n <= kArticles; ++n) {
            const std::string number = numberOf(n);
            // The value 7 has the lowest bit set, which is the bit the plain query tests with
            // ArtOptionen & 1.
            const LONG options = 7;
            // The three record buffers are reused for every article, so each is cleared first;
            // otherwise fields of the previous article could be stored again.
            ClearRecord(article.get());
            SetFieldValue(article.get(), k::ArtNr, number.c_str());
            SetFieldValue(article.get(), k::ArtName1, ("Artikel " + number).c_str());
            SetFieldValue(article.get(), k::ArtOptionen, &options);
            if (!dbStore(article.get(), 0)) fail("store " + number);
            ClearRecord(quantities.get());
            SetFieldValue(quantities.get(), k::ArtMengeNr, number.c_str());
            // Stock 20 against a minimum of 10 keeps every article above its minimum, so the
            // proposal has nothing to order.
            qvx::SetMoneyField(quantities.get(), k::ArtBestand, Currency(20));
            qvx::SetMoneyField(quantities.get(), k::ArtMinBestand, Currency(10));
            if (!dbStore(quantities.get(), 0)) fail("store quantities " + number);
            ClearRecord(supplier.get());
            SetFieldValue(supplier.get(), k::ArtLiefArtNr, number.c_str());
            SetFieldValue(supplier.get(), k::ArtLiefLiefNr, kSupplier);
            SetFieldValue(supplier.get(), k::ArtLiefBestellNr, number.c_str());
            qvx::SetMoneyField(supplier.get(), k::ArtLiefEKPreis, Currency(2));
            if (!dbStore(supplier.get(), 0)) fail("store supplier article " + number);
        }
        if (!dbEndTrans(window())) fail("commit");
        kbench::CheckpointTruncate(company().companyFile());
    }
    ~ProposalBenchCompany() override
    {
        // The plain connection belongs to this class and is closed before the fixture takes its
        // company down.
        if (plain_) sqlite3_close(plain_);
        TearDown();
    }
    void TestBody() override {}
    HWND handle() const { return window(); }
    // Opened at the first call, when the constructor has already committed the articles, and then
    // kept for all later rounds.
    sqlite3* plain()
    {
        if (!plain_) plain_ = kbench::OpenPlainReadOnly(company().companyFile());
        return plain_;
    }

private:
    sqlite3* plain_ = nullptr;
};

ProposalBenchCompany& company()
{
    static ProposalBenchCompany c;
    return c;
}

// The run over the supplier's articles with basis "Minimalbestand".
void ProposalRun(benchmark::State& state, long)
{
    for (auto _ : state) {
        // A fresh context per iteration, so the order count checked below belongs to this run
        // alone.
        bestelllib::ProposalContext context;
        context.selection.supplierFrom = kSupplier;
        context.selection.supplierTo = kSupplier;
        // An order written here would change the data for the following iterations. A run marked
        // with an error is left out of the medians by PairReporter.
        if (!GenerateBestellungen(company().handle(), &context) || context.orders != 0)
            state.SkipWithError("run failed or ordered");
        qvx::HeadlessMessages().reset();
    }
    state.SetItemsProcessed(state.iterations() * kArticles);
}

// The same articles with their stock figures in plain SQLite, those below
// the minimum kept.
void SelectArticles(benchmark::State& state, long)
{
    sqlite3_stmt* s = nullptr;
    const char* sql = "SELECT ArtLief.ArtLiefArtNr, ArtMenge.ArtMinBestand, ArtMenge.ArtBestand, ArtMenge.ArtBestellt "
                      "FROM ArtLief JOIN sArtikel ON sArtikel.ArtNr = ArtLief.ArtLiefArtNr "
                      "JOIN ArtMenge ON ArtMenge.ArtMengeNr = ArtLief.ArtLiefArtNr "
                      "WHERE ArtLief.ArtLiefLiefNr = ?1 AND (sArtikel.ArtOptionen & 1) = 1 "
                      "ORDER BY ArtLief.ArtLiefLiefNr, ArtLief.ArtLiefArtNr";
    // Prepared once outside the loop, so the timed part holds only binding, stepping and
    // resetting.
    if (sqlite3_prepare_v2(company().plain(), sql, -1, &s, nullptr) != SQLITE_OK) fail("prepare");
    long below = 0, rows = 0;
    for (auto _ : state) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, which is allowed because
        // kSupplier lives as long as the program.
        sqlite3_bind_text(s, 1, kSupplier, -1, SQLITE_STATIC);
        rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++rows;
            // Minimum less stock less ordered quantity: 10 - 20 is already negative, so no article
            // of this company counts as below.
            if (sqlite3_column_int64(s, 1) - sqlite3_column_int64(s, 2) - sqlite3_column_int64(s, 3) > 0) ++below;
        }
        // Needed before the next iteration, as SQLite refuses to bind to a statement that has been
        // stepped and not reset.
        sqlite3_reset(s);
        // The loop above ends on an error just as on the last row; the row count tells the two
        // apart.
        if (rows != kArticles) state.SkipWithError("rows not read");
    }
    benchmark::DoNotOptimize(below);
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kArticles);
}

}  // namespace

int main(int argc, char** argv)
{
    // Builds the company before any benchmark starts, so that storing the articles is not part of
    // a measured time.
    company();
    std::vector<kbench::Pair> pairs{kbench::pairOf("Proposal", kArticles, kArticles, ProposalRun, SelectArticles)};
    return kbench::RunPairs(argc, argv, pairs,
                            "order proposal run / plain SQLite join of the same articles (us per article)");
}
