// The list to load an order-processing document, over 100,000 documents: a
// project number typed into its search field (the list open with every
// kind and state shown, its project name and currency columns computed)
// against one page of 20 documents read by the list's key in plain SQLite
// on the same company file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AuftragLib/document_browse.h"
#include "KtAbf2/tests/document_test.h"
#include "KtUtils/tlninfo.h"
#include "br/br_driver.h"
#include "ids/KtrWin.h"
#include "paired.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace {

namespace k = ids::KtrWin;

constexpr long kDocuments = 100000;
constexpr long kPerProject = 10;
constexpr int kSearches = 20;
constexpr int kPageRows = 20;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "document_browse_bench: %s\n", what.c_str());
    std::abort();
}

std::string projectOf(long n)
{
    char text[16];
    std::snprintf(text, sizeof text, "P%05ld", n);
    return text;
}

// The n-th project searched: the middle of one of kSearches slices, in
// scrambled order.
long keyOf(int n)
{
    const long projects = kDocuments / kPerProject;
    return ((n * 7L) % kSearches) * projects / kSearches + projects / (2 * kSearches) + 1;
}

// The company of the document tests with 100,000 documents of every kind,
// ten to a project, and their projects; set up once for the program.
class BrowseBenchCompany : public ktabf2::test::DocumentTest {
public:
    BrowseBenchCompany()
    {
        SetUp();
        qvx::RecordPtr doc(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 1));
        qvx::RecordPtr project(dbCreateOpenRecord(window(), nullptr, "*ABFProj", 1));
        if (!doc || !project || !dbBeginTrans(window())) fail("open");
        tagKDATE date{};
        GetCurDate(&date);
        const LONG kinds[][2] = {{0, 0x21}, {1, 0x22}, {2, 0x28}, {3, 0x24}, {5, 0x2C}};
        for (long n = 1; n <= kDocuments; ++n) {
            const long p = (n - 1) / kPerProject + 1;
            const std::string projectNr = projectOf(p);
            if ((n - 1) % kPerProject == 0) {
                ClearRecord(project.get());
                SetFieldValue(project.get(), k::ABFProjNr, projectNr.c_str());
                SetFieldValue(project.get(), k::ABFProjName, ("Projekt " + projectNr).c_str());
                if (!dbStore(project.get(), 0)) fail("store project " + projectNr);
            }
            const auto& kind = kinds[n % 5];
            char number[16];
            std::snprintf(number, sizeof number, "V%06ld", n);
            ClearRecord(doc.get());
            qvx::SetLongField(doc.get(), k::ABFDocId, n);
            qvx::SetLongField(doc.get(), k::ABFDocAuftragId, n - (n - 1) % kPerProject);
            qvx::SetLongField(doc.get(), k::ABFDocVisType, kind[0]);
            qvx::SetLongField(doc.get(), k::ABFDocType, kind[1]);
            SetFieldValue(doc.get(), k::ABFDocErfNr, number);
            SetFieldValue(doc.get(), k::ABFDocProjektNr, projectNr.c_str());
            SetFieldValue(doc.get(), k::ABFDocKundenNr, "D000001");
            SetFieldValue(doc.get(), k::ABFDocKundeKurzbez, "Elektro Huber");
            SetFieldValue(doc.get(), k::ABFDocDatum, &date);
            if (!dbStore(doc.get(), 0)) fail(std::string("store ") + number);
        }
        if (!dbEndTrans(window())) fail("commit");
        // The list shows every kind and state.
        const LONG all = 0;
        GlobSetValue(window(), 20204, QVT_LONG, &all);
        GlobSetValue(window(), 20205, QVT_LONG, &all);
        // The document tests work in a company file of their own.
        CTlnInfo* info = nullptr;
        char file[1024] = "";
        if (!GetTlnInfo(window(), &info) || !info->GetMandantDatei(file, sizeof file)) fail("company file");
        plain_ = kbench::OpenPlainReadOnly(file);
    }
    ~BrowseBenchCompany() override
    {
        sqlite3_close(plain_);
        TearDown();
    }
    void TestBody() override {}
    HWND handle() const { return window(); }
    sqlite3* plain() const { return plain_; }

private:
    sqlite3* plain_ = nullptr;
};

BrowseBenchCompany& bench()
{
    static BrowseBenchCompany c;
    return c;
}

// Types each project number into the list's search field and checks the
// row it stands on; the list is opened before the time.
void SearchInList(benchmark::State& state, long)
{
    qvx::ScriptBrowser("DocLoad", [&](qvx::BrowseDriver& list) {
        if (list.rowCount() != kDocuments) fail("list rows");
        for (auto _ : state) {
            for (int n = 1; n <= kSearches; ++n) {
                const std::string key = projectOf(keyOf(n));
                if (!list.search(key) || list.cell(list.current(), k::ABFDocProjektNr) != key)
                    state.SkipWithError("not found");
            }
        }
        list.close();
    });
    qvx::RecordPtr chosen(CreateRecord(bench().handle(), nullptr, "*ABFDok"));
    LONG flags = 0, derive = 0, followUp = 0;
    BrowseDocument(bench().handle(), chosen.get(), nullptr, &flags, &derive, &followUp);
    state.SetItemsProcessed(state.iterations() * kSearches);
}

// One page of documents read by the list's key in plain SQLite.
void ReadPageByKey(benchmark::State& state, long)
{
    sqlite3_stmt* s = nullptr;
    const std::string sql =
        "SELECT rowid, ABFDocAuftragNr, ABFDocErfNr, ABFDocVisType, ABFDocDatum, ABFDocKundenNr, ABFDocKundeKurzbez, "
        "ABFDocProjektNr, ABFDocSumme FROM ABFDok WHERE ABFDocProjektNr >= ?1 "
        "ORDER BY ABFDocProjektNr, ABFDocAuftragId, ABFDocDatum, ABFDocId LIMIT " +
        std::to_string(kPageRows);
    if (sqlite3_prepare_v2(bench().plain(), sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        fail(std::string("prepare: ") + sqlite3_errmsg(bench().plain()));
    std::string text;
    for (auto _ : state) {
        for (int n = 1; n <= kSearches; ++n) {
            const std::string key = projectOf(keyOf(n));
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            int got = 0;
            for (; sqlite3_step(s) == SQLITE_ROW; ++got)
                text.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
            if (got != kPageRows) fail(key + ": " + std::to_string(got) + " rows");
            sqlite3_reset(s);
        }
    }
    benchmark::DoNotOptimize(text);
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kSearches);
}

}  // namespace

int main(int argc, char** argv)
{
    bench();
    std::vector<kbench::Pair> pairs{kbench::pairOf("Search", kDocuments, kSearches, SearchInList, ReadPageByKey)};
    pairs.front().iterations = 3;
    return kbench::RunPairs(argc, argv, pairs,
                            "search in the document list / page of 20 documents by key in plain SQLite (us per search)");
}
