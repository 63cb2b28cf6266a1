// Committing an order of 20 positions through the document interface
// (create, 20 article positions priced from their articles, commit with
// calculation, entry number, order statistics and reservations) against
// plain SQLite inserts of the same rows (the document, its positions, their
// order statistics and the articles' quantities) into a file of the same
// tables and indexes, one transaction per order.
#include <benchmark/benchmark.h>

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
#include "ids/KtrWin.h"
#include "paired.h"
#include "plain_inserts.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace {

namespace k = ids::KtrWin;

constexpr int kPositions = 20;
constexpr int kOrders = 50;  // per timed iteration
constexpr char kCustomer[] = "D000001";
// The tables a commit writes rows into, with the column that carries the
// document's (or order's) id.
const std::vector<kbench::IdColumn> kTables = {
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

}  // namespace

int main(int argc, char** argv)
{
    auto company = std::make_unique<BenchCompany>();
    CommitOrder(company->handle());
    kbench::CheckpointTruncate(company->file());
    const std::string plainFile = (kbench::FreshFolder("document_bench") / "plain.db").string();
    auto plain = std::make_shared<kbench::PlainInserts>(company->file(), kTables, plainFile);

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
            for (int i = 0; i < kOrders; ++i) plain->document();
    };
    return kbench::RunPairs(argc, argv, {pair}, "order committed through the document interface / plain inserts");
}
