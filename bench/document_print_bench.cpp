// Printing 100 invoices (an order of 8 article positions each, invoiced
// and numbered through the document interface) as info prints by mode
// through the document print run, each job written as a PDF file, against
// the ledger's posting journal of as many pages written as one PDF file, on
// one company from the shipped SKR 03. The journal's year holds just enough ledger
// invoices (posted through the flat posting interface) to fill those pages.
// Both sides go through the form runtime and the same PDF writer; the
// medians are per page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/invoice_number.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtFibu/evaluation/journal.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "forms/output.h"
#include "paired.h"
#include "qtui/print_options_dialog.h"
#include "qtui/print_output.h"

namespace {

namespace k = ids::KtrWin;
namespace fs = std::filesystem;

constexpr int kInvoices = 100;
constexpr int kPositions = 8;
constexpr char kRevenue[] = "S840000";  // Erlöse 19 % USt
constexpr LONG kKeyOutput19 = 1;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "document_print_bench: %s\n", what.c_str());
    std::exit(1);
}

std::string ArticleNumber(int i) { return "ART-" + std::to_string(i); }

// Writes every job as a PDF file of the folder and counts jobs and pages.
class PdfFiles : public qvx::forms::FormOutput {
public:
    explicit PdfFiles(fs::path folder) : folder_(std::move(folder)) {}
    int output(HFORM form, qvx::forms::OutputChannel) override
    {
        ++jobs;
        pages += form->LastPageIndex + 1;
        const std::string file = (folder_ / ("job-" + std::to_string(jobs % kInvoices) + ".pdf")).string();
        if (write && !pdf_.writePdf(form, file, 1)) Fail("PDF " + file);
        return 1;
    }
    bool write = true;
    long jobs = 0, pages = 0;

private:
    fs::path folder_;
    qvx::QtPdfOutput pdf_;
};

// The SKR 03 company of the document tests with its customer, the articles
// of the orders and the program's forms.
class BenchCompany : public ktabf2::test::DocumentInterfaceTest {
public:
    BenchCompany()
    {
        SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        for (int i = 1; i <= kPositions; ++i)
            ktabf2::test::StoreArticle(window(), ArticleNumber(i), "Artikel", Currency(10 + i, 2500));
        documents_ = ktabf2::OpenDocuments(window(), 1);
        if (!documents_) Fail("documents");
    }
    ~BenchCompany() override
    {
        documents_.reset();
        TearDown();
    }
    void TestBody() override {}
    HWND handle() const { return window(); }

    // An order of the articles committed, its invoice taking over every
    // position, numbered; the invoice's id.
    LONG invoice()
    {
        Doc order = records();
        if (!create(order, ktabf2::doc_kind::kAuftrag, 0)) Fail("order");
        for (int i = 1; i <= kPositions; ++i) {
            tagCY quantity = Currency(i).Cy();
            if (!ABFDocAddPosition(order.handle, 0, ktabf2::pos_type::kNormal, nullptr, ArticleNumber(i).c_str(),
                                   nullptr, nullptr, &quantity, 0, nullptr))
                Fail("order position");
        }
        LONG orderId = 0, id = 0;
        if (commit(order, &orderId).empty()) Fail("order commit");
        Doc invoice = records();
        if (!create(invoice, ktabf2::doc_kind::kRechnung, orderId)) Fail("invoice");
        for (int i = 1; i <= kPositions; ++i) {
            tagCY taken{};
            if (!ABFDocAddPosition(invoice.handle, i, ktabf2::pos_type::kNormal, nullptr, ArticleNumber(i).c_str(),
                                   nullptr, nullptr, &taken, 0, nullptr))
                Fail("invoice position");
        }
        if (commit(invoice, &id).empty()) Fail("invoice commit");
        if (!ktabf2::FindDocument(documents_.get(), id) || SetRechnungNr(window(), documents_.get()) != 1)
            Fail("invoice number");
        return id;
    }

    // Info prints of the invoices by mode, without the print dialog: the
    // print run over header, positions and footer, each a job of its own.
    void print(const std::vector<LONG>& invoices)
    {
        for (LONG id : invoices)
            if (!ktabf2::FindDocument(documents_.get(), id) ||
                PrintDocumentExEx(window(), documents_.get(), 1, 0, 0, 0) != 1)
                Fail("print of invoice " + std::to_string(id));
    }

    // Ledger invoices first .. first + count - 1 of 119.00 with their open
    // items, in January of the company's year.
    void postLedgerInvoices(long first, long count)
    {
        BUCHHANDLE h = nullptr;
        if (!BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h)) Fail("BuchungOpen");
        const tagCY gross = Currency(119).Cy();
        const tagKDATE date{1, 1, static_cast<WORD>(year())};
        for (long i = first; i < first + count; ++i) {
            const std::string number = "L" + std::to_string(i);
            if (!BuchungBegin(h, MakePeriode(1, year()), ktfibu::kOpArtRA, ktabf2::test::kCustomer, number.c_str(),
                              date, "Rechnung", 'U', 'H', 1, 0, 0, 0) ||
                !BuchungAddBuchZeile(h, ktabf2::test::kCustomer, kRevenue, Currency(119), Currency(), 0, Currency(),
                                     1) ||
                !BuchungAddBuchZeile(h, kRevenue, ktabf2::test::kCustomer, Currency(), Currency(100), kKeyOutput19,
                                     Currency(19), 1) ||
                !BuchungAddOp(h, 1, number.c_str(), nullptr, &gross, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr,
                              0, nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr) ||
                !BuchungEnd(h, nullptr)) {
                std::string error;
                BuchungGetError(h, &error);
                Fail("ledger invoice " + number + ": " + error);
            }
        }
        if (!BuchungClose(h, 1)) Fail("BuchungClose");
    }

    // The posting journal of the company's year, an information print.
    void printJournal()
    {
        const ktfibu::JournalRequest request{year(), 1, 12, false, -1, false, ktfibu::JournalSort::ByNumber, false};
        if (!ktfibu::PrintPostingJournal(window(), request)) Fail("journal");
    }

private:
    qvx::RecordPtr documents_;
};

// The pages a print makes.
template <typename Print>
long PagesOf(PdfFiles& out, Print print)
{
    const long before = out.pages;
    print();
    return out.pages - before;
}

// Posts ledger invoices until the journal of the year prints `pages` pages:
// a first batch shows how many fill a page, then batches of nine tenths of
// what the rest should take, down to single postings.
void FillJournal(BenchCompany& company, PdfFiles& out, long pages)
{
    out.write = false;
    long posted = 0, printed = 0;
    while (printed < pages) {
        const long more = printed == 0 ? 50 : std::max(1L, (pages - printed) * posted / printed * 9 / 10);
        company.postLedgerInvoices(posted, more);
        posted += more;
        printed = PagesOf(out, [&] { company.printJournal(); });
    }
    if (printed != pages) Fail("journal of " + std::to_string(printed) + " pages, not " + std::to_string(pages));
    std::printf("journal: %ld ledger invoices on %ld pages\n", posted, printed);
    out.write = true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    auto company = std::make_unique<BenchCompany>();
    std::vector<LONG> invoices;
    for (int i = 0; i < kInvoices; ++i) invoices.push_back(company->invoice());

    // The Qt output draws the PDF files; the journal's print options are
    // confirmed as loaded.
    qvx::InstallQtFormOutput();
    qvx::SetPrintOptionsDriver([](qvx::PrintOptionsDialog&) { return true; });
    PdfFiles out(kbench::FreshFolder("document_print_bench"));
    qvx::forms::SetFormOutput(&out);
    const long pages = PagesOf(out, [&] { company->print(invoices); });
    if (out.jobs != kInvoices) Fail(std::to_string(out.jobs) + " jobs for " + std::to_string(kInvoices) + " invoices");
    FillJournal(*company, out, pages);

    kbench::Pair pair;
    pair.work = "Print";
    pair.rows = pages;
    pair.items = pages;
    pair.layer = [&](benchmark::State& state) {
        for (auto _ : state)
            if (PagesOf(out, [&] { company->print(invoices); }) != pages) Fail("invoice pages changed");
    };
    pair.plain = [&](benchmark::State& state) {
        for (auto _ : state)
            if (PagesOf(out, [&] { company->printJournal(); }) != pages) Fail("journal pages changed");
    };
    const int code = kbench::RunPairs(argc, argv, {pair}, "100 invoices printed / posting journal of as many pages");
    qvx::SetPrintOptionsDriver(nullptr);
    qvx::RemoveQtFormOutput();
    company.reset();
    return code;
}
