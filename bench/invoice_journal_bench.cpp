// The invoice-out journal (its info print: every row not printed finally,
// one line per tax rate with the line in the second currency, running
// totals and the tax summary laid out on the form's pages, into an output
// that keeps only the last page) over 100,000 invoices against a
// hand-written SQL aggregate of the same rows on a plain connection. Every
// run checks that the journal's closing net total equals the aggregate's.
//
// The company is one from the shipped SKR 03; ten invoices are made,
// numbered and posted through the document interface and the posting (which
// write their journal rows), and their rows are then copied under new
// document ids and numbers up to the wanted count
// (KONTORA_BENCH_INVOICES, default 100,000).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AuftragLib/document_posting.h"
#include "AuftragLib/invoice_number.h"
#include "AuftragReport/invoice_journal.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtUtils/currencies.h"
#include "forms/output.h"
#include "forms/qvxform.h"
#include "forms/spool.h"
#include "paired.h"

namespace {

namespace k = ids::KtrWin;

constexpr int kPosted = 10;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "invoice_journal_bench: %s\n", what.c_str());
    std::exit(1);
}

long InvoicesPerRun()
{
    const char* text = std::getenv("KONTORA_BENCH_INVOICES");
    const long n = text ? std::atol(text) : 100000;
    return n > 0 ? n : 100000;
}

// Keeps the closing net total of the last page of a job.
class LastPageTotal : public qvx::forms::FormOutput {
public:
    int output(HFORM form, qvx::forms::OutputChannel) override
    {
        qvx::forms::RecordingPainter painter;
        const int saved = form->PageIndex;
        form->PageIndex = form->LastPageIndex;
        qvx::forms::ReplayPage(form, painter);
        form->PageIndex = saved;
        const qvx::forms::RecordedItem* net =
            painter.pages.empty() ? nullptr : painter.pages.back().fieldText("RAZwSumNetto");
        total = net ? net->text : "";
        pages = form->LastPageIndex + 1;
        return 1;
    }
    std::string total;
    int pages = 0;
};

class BenchCompany : public ktabf2::test::DocumentInterfaceTest {
public:
    BenchCompany()
    {
        SetUp();
        company().frame().global_forms = KONTORA_FORMS;
    }
    ~BenchCompany() override { TearDown(); }
    void TestBody() override {}
    HWND handle() const { return window(); }
    // The company file the test's company was copied into.
    std::string file() const
    {
        char data[260] = {};
        if (!GetDataPath(window(), data, sizeof data)) Fail("data folder");
        return (std::filesystem::path(data) / "Auftrag.ktr").string();
    }

    // An order of `quantity` of the article and its invoice, numbered and
    // posted.
    void postInvoice(int quantity)
    {
        LONG ids[2] = {};
        for (int i = 0; i < 2; ++i) {
            Doc d = records();
            if (!create(d, i ? ktabf2::doc_kind::kRechnung : ktabf2::doc_kind::kAuftrag, ids[0])) Fail("create");
            tagCY amount = Currency(quantity).Cy();
            if (!ABFDocAddPosition(d.handle, i, ktabf2::pos_type::kNormal, nullptr, ktabf2::test::kArticle, nullptr,
                                   nullptr, i ? nullptr : &amount, 0, nullptr))
                Fail("position");
            if (commit(d, &ids[i]).empty()) Fail("commit");
        }
        if (!ktabf2::FindDocument(documents(), ids[1]) || SetRechnungNr(window(), documents()) != 1 ||
            !ktabf2::FindDocument(documents(), ids[1]) || BuchSingleDoc(window(), documents(), nullptr) != 1)
            Fail("posting");
    }

    // Copies the posted rows under new ids and numbers up to count rows.
    void copyRows(long count)
    {
        qvx::RecordPtr rows(dbCreateOpenRecord(window(), nullptr, "*RABuch", 1));
        if (!rows || !dbGetFirst(rows.get(), k::RADocId)) Fail("journal rows");
        std::vector<qvx::RecordPtr> posted;
        for (bool on = true; on; on = dbGetNext(rows.get(), k::RADocId)) {
            posted.emplace_back(CreateRecord(window(), nullptr, "*RABuch"));
            CopyRecord(posted.back().get(), rows.get());
        }
        if (!dbBeginTrans(window())) Fail("transaction");
        for (long i = long(posted.size()); i < count; ++i) {
            tagWUXRECORD* source = posted[std::size_t(i) % posted.size()].get();
            CopyRecord(rows.get(), source);
            qvx::SetLongField(rows.get(), k::RADocId, LONG(1000000 + i));
            char number[32];
            std::snprintf(number, sizeof number, "X%06ld", i % 1000000);
            SetFieldValue(rows.get(), k::RADocErfNr, number);
            if (!dbStore(rows.get(), k::RADocId)) Fail("copy of a journal row");
        }
        if (!dbEndTrans(window())) Fail("commit");
    }

    // A plain read-only connection with the layer's memory settings. The
    // aggregate keeps it open over its runs as the journal keeps the
    // company's: opened anew each time, its page cache came from the heap at
    // every run, and its time then followed how much freed memory the run
    // before had left to the allocator.
    sqlite3* openPlain() const
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail("open");
        kbench::UseLayerMemory(db);
        return db;
    }

    // The net total of the journal in the reference currency, as the
    // closing footer prints it (every row is in that currency).
    static std::string plainTotal(sqlite3* db)
    {
        std::string buckets;
        for (int i = 0; i < 10; ++i) buckets += std::string(i ? " + " : "") + "IFNULL(RADocSummeNetto_" + std::to_string(i) + ", 0)";
        const std::string sql = "SELECT Sum(CASE WHEN RADocVisType IN (4, 6) THEN -(" + buckets + ") ELSE " + buckets +
                                " END) FROM RABuch WHERE RADocOptGedruckt = 0";
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
        if (sqlite3_step(s) != SQLITE_ROW) Fail(sqlite3_errmsg(db));
        tagCY net{};
        net.int64 = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return Currency(net).ToStr(2, 1);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const long invoices = InvoicesPerRun();
    auto company = std::make_unique<BenchCompany>();
    for (int i = 1; i <= kPosted; ++i) company->postInvoice(i);
    company->copyRows(invoices);
    sqlite3* plainDb = company->openPlain();
    const std::string expected = BenchCompany::plainTotal(plainDb);

    LastPageTotal output;
    kbench::Pair journal;
    journal.work = "Journal";
    journal.rows = invoices;
    journal.items = invoices;
    journal.layer = [&](benchmark::State& state) {
        qvx::forms::SetFormOutput(&output);
        for (auto _ : state)
            if (auftragreport::RunInvoiceJournal(company->handle(), false, 1).result == 0) Fail("journal");
        qvx::forms::SetFormOutput(nullptr);
        if (output.total != expected) Fail("journal total " + output.total + ", aggregate " + expected);
    };
    journal.plain = [&](benchmark::State& state) {
        for (auto _ : state)
            if (BenchCompany::plainTotal(plainDb) != expected) Fail("aggregate changed");
    };
    const int code = kbench::RunPairs(argc, argv, {journal}, "invoice-out journal / SQL aggregate");
    std::printf("journal: %ld invoices on %d pages\n", invoices, output.pages);
    sqlite3_close(plainDb);
    company.reset();
    return code;
}
