// Opening a stored order of 200 positions in the document window of order
// processing and recalculating it as the command "Durchrechnen" does (the
// header into the window, every position into a row of the position table
// with its row value, then the three passes of the calculation, the posting
// amounts and the rounding rests), against reading the order's position
// rows with plain SQLite from the same company file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "AuftragDialog/doc_store.h"
#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/tests/doc_store_support.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtUtils/context.h"
#include "KtUtils/tlninfo.h"
#include "controls/grid_api.h"
#include "ids/KtrWin.h"
#include "paired.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace {

namespace k = ids::KtrWin;

constexpr int kPositions = 200;
constexpr int kArticles = 20;
constexpr const char* kCustomer = ktabf2::test::kCustomer;  // the fixture's

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "order_window_bench: %s\n", what.c_str());
    std::exit(1);
}

std::string ArticleNumber(int i) { return "ART-" + std::to_string(i); }

// The document window on the SKR 03 company of the window tests (with its
// customer), the articles and the stored order.
class BenchWindow : public auftragdlg::test::StoreTest {
public:
    BenchWindow()
    {
        SetUp();
        if (HasFailure()) Fail("window");
        for (int i = 1; i <= kArticles; ++i)
            ktabf2::test::StoreArticle(appWindow(), ArticleNumber(i), "Artikel", Currency(10 + i, 3300));
        order_ = storeOrder();
    }
    ~BenchWindow() override { TearDown(); }
    void TestBody() override {}
    // The company file the window works on.
    std::string file()
    {
        CTlnInfo* info = nullptr;
        char path[1024] = "";
        if (!GetTlnInfo(appWindow(), &info) || !info->GetMandantDatei(path, sizeof path)) Fail("company file");
        return path;
    }
    LONG order() const { return order_; }

    // The stored order into the window and recalculated, as the window opens
    // a document; the rows in the table.
    int openAndRecalculate()
    {
        auftragdlg::DocWindow& w = auftragdlg::Win();
        DlgTableClear(w.posTable, 0);
        if (!ktabf2::FindDocument(documents(), order_)) Fail("order");
        CopyRecord(w.docRec.get(), documents());
        auftragdlg::PushDocument();
        if (!auftragdlg::LoadPositions(dialog(), w.docRec.get())) Fail("load");
        // Recalculated as the command "Durchrechnen" does it.
        auftragdlg::MarkChanged();
        if (!auftragdlg::RecalcDocument(true, false)) Fail("recalculation");
        return auftragdlg::PosRowCount();
    }

private:
    LONG storeOrder()
    {
        qvx::RecordPtr document(CreateRecord(appWindow(), nullptr, "*ABFDok"));
        qvx::RecordPtr position(CreateRecord(appWindow(), nullptr, "*ABFPos"));
        tagKDATE today{};
        GetCurDate(&today);
        ABFDocHandle* h = nullptr;
        if (!ABFDocCreate(appWindow(), document.get(), position.get(), ktabf2::doc_kind::kAuftrag, 0, kCustomer, &today,
                          1, &h))
            Fail("create");
        for (int i = 0; i < kPositions; ++i) {
            tagCY quantity = Currency(1 + i % 7).Cy();
            if (!ABFDocAddPosition(h, 0, ktabf2::pos_type::kNormal, nullptr, ArticleNumber(1 + i % kArticles).c_str(),
                                   nullptr, nullptr, &quantity, 0, nullptr))
                Fail("position");
        }
        LONG id = 0;
        if (!ABFDocCommitEx(h, nullptr, FALSE, &id, nullptr)) Fail("commit");
        return id;
    }

    LONG order_ = 0;
};

// The order's positions in display order with plain SQLite, every column
// of every row read.
int ReadPlain(sqlite3* db, sqlite3_stmt* query, LONG order)
{
    sqlite3_reset(query);
    sqlite3_bind_int64(query, 1, order);
    int rows = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(query); ++c) benchmark::DoNotOptimize(sqlite3_column_text(query, c));
        ++rows;
    }
    (void)db;
    return rows;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    auto window = std::make_unique<BenchWindow>();
    if (window->openAndRecalculate() != kPositions) Fail("rows in the window");

    sqlite3* db = kbench::OpenPlainReadOnly(window->file());
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT * FROM ABFPos WHERE ABFPosDocId = ? ORDER BY ABFPosDocId, ABFPosSortId", -1,
                           &query, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(db));

    kbench::Pair pair;
    pair.work = "Open";
    pair.rows = kPositions;
    pair.items = kPositions;
    pair.layer = [&](benchmark::State& state) {
        for (auto _ : state)
            if (window->openAndRecalculate() != kPositions) Fail("rows in the window");
    };
    pair.plain = [&](benchmark::State& state) {
        for (auto _ : state)
            if (ReadPlain(db, query, window->order()) != kPositions) Fail("plain rows");
    };
    const int code =
        kbench::RunPairs(argc, argv, {pair}, "order of 200 positions opened and recalculated in the window / plain read");
    sqlite3_finalize(query);
    sqlite3_close(db);
    window.reset();
    return code;
}
