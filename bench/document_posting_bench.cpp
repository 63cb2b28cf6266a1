// Posting an invoice document (BuchSingleDoc: the posting with its revenue
// accounts looked up, the open item, the sales statistics, the invoice-out
// journal and the daily turnover list, the document stored) against the
// same ledger posting written straight through the ledger's flat posting
// interface (header, receivable line, two revenue lines with their
// automatic tax line, the open item), one posting handle per invoice on
// both sides.
//
// The company is made from the shipped SKR 03 chart as a user makes it; the
// invoices (four positions in two revenue groups, each of an order) are
// made through the document interface and numbered before the timing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "AuftragLib/document_posting.h"
#include "AuftragLib/invoice_number.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtUtils/periods.h"
#include "ids/KtrWin.h"
#include "paired.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace {

namespace k = ids::KtrWin;

constexpr int kInvoices = 20;  // per timed iteration
using ktabf2::test::kCustomer;
// Four articles, two in revenue group 1 and two in group 2, and the
// quantities an invoice takes of them.
const struct {
    const char* number;
    LONG group;
    int price, quantity;
} kArticles[] = {{"ART-1", 1, 10, 3}, {"ART-2", 1, 25, 1}, {"ART-3", 2, 40, 2}, {"ART-4", 2, 7, 5}};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "document_posting_bench: %s\n", what.c_str());
    std::exit(1);
}

// The company of the document tests with their customer D000001 and the
// four articles.
class BenchCompany : public ktabf2::test::DocumentInterfaceTest {
public:
    BenchCompany()
    {
        SetUp();
        if (!documents()) Fail("company");
        for (const auto& a : kArticles)
            ktabf2::test::StoreArticle(window(), a.number, "Artikel", Currency(a.price), a.group);
    }
    ~BenchCompany() override { TearDown(); }
    void TestBody() override {}
    HWND handle() const { return window(); }

    // An order of the articles and its invoice of every line, numbered as
    // its final print numbers it; the invoice's id.
    LONG invoice()
    {
        Doc order = records();
        if (!create(order, ktabf2::doc_kind::kAuftrag, 0)) Fail("order");
        for (const auto& a : kArticles) {
            tagCY quantity = Currency(a.quantity).Cy();
            if (!ABFDocAddPosition(order.handle, 0, ktabf2::pos_type::kNormal, nullptr, a.number, nullptr, nullptr,
                                   &quantity, 0, nullptr))
                Fail("order line");
        }
        LONG orderId = 0, id = 0;
        if (commit(order, &orderId).empty()) Fail("order commit");
        Doc bill = records();
        if (!create(bill, ktabf2::doc_kind::kRechnung, orderId)) Fail("invoice");
        for (LONG line = 1; line <= LONG(std::size(kArticles)); ++line)
            if (!ABFDocAddPosition(bill.handle, line, 0, nullptr, kArticles[line - 1].number, nullptr, nullptr,
                                   nullptr, 0, nullptr))
                Fail("invoice line");
        if (commit(bill, &id).empty()) Fail("invoice commit");
        if (!ktabf2::FindDocument(documents(), id) || !SetRechnungNr(window(), documents())) Fail("number");
        return id;
    }
    void post(LONG id)
    {
        if (!ktabf2::FindDocument(documents(), id) || !BuchSingleDoc(window(), documents(), nullptr)) Fail("post");
    }
    // The gross total of the invoice last posted or numbered.
    Currency total() { return qvx::MoneyField(documents(), k::ABFDocBuchSumme); }
};

// The lines BuchSingleDoc writes for one invoice, posted through the flat
// interface under an open-item number of their own.
void PostFlat(HWND window, const Currency& total, int serial)
{
    tagKDATE today{};
    GetCurDate(&today);
    PERIODE period = 0;
    DateToPeriode(window, &today, &period);
    Currency net[2];
    for (const auto& a : kArticles) net[a.group - 1] += Currency(a.price * a.quantity);
    const std::string number = "F" + std::to_string(100000 + serial);
    const std::string text = "Rechnungsausgang " + number;
    const Currency none;
    BUCHHANDLE h = nullptr;
    if (!BuchungOpen(window, ktfibu::kBuchAutoSteuer | ktfibu::kBuchOpSuchen, &h)) Fail("open");
    const tagCY gross = total.Cy();
    const bool ok =
        BuchungBeginW(h, 0, period, 3, kCustomer, number.c_str(), today, text.c_str(), 'U', 'H', 5, 0, 0, 0) &&
        BuchungAddBuchZeile(h, kCustomer, "*", total, none, 0, none, 5) &&
        BuchungAddBuchZeile(h, "S840010", kCustomer, none, net[0], 1, net[0] * Currency(19) / Currency(100), 5) &&
        BuchungAddBuchZeile(h, "S840020", kCustomer, none, net[1], 1, net[1] * Currency(19) / Currency(100), 5) &&
        BuchungAddOp(h, 1, number.c_str(), "", &gross, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr,
                     nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr) &&
        BuchungEnd(h, nullptr);
    if (!BuchungClose(h, ok ? 1 : 0) || !ok) Fail("flat posting");
}

}  // namespace

int main(int argc, char** argv)
{
    auto company = std::make_unique<BenchCompany>();
    // The first posting makes the revenue accounts of groups 1 and 2.
    company->post(company->invoice());
    const Currency total = company->total();

    kbench::Pair pair;
    pair.work = "Invoice4";
    pair.rows = int(std::size(kArticles));
    pair.items = kInvoices;
    pair.layer = [&company](benchmark::State& state) {
        std::vector<LONG> invoices;
        for (int i = 0; i < kInvoices; ++i) invoices.push_back(company->invoice());
        for (auto _ : state)
            for (LONG id : invoices) company->post(id);
    };
    pair.plain = [&company, total](benchmark::State& state) {
        static int serial = 0;
        for (auto _ : state)
            for (int i = 0; i < kInvoices; ++i) PostFlat(company->handle(), total, ++serial);
    };
    return kbench::RunPairs(argc, argv, {pair},
                            "invoice document posted / the same posting through the flat posting interface");
}
