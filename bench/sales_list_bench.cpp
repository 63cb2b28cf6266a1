// The customer sales list (its print over every customer of a year of
// invoices, laid out on the form's pages into an output that keeps the last
// page) against one SQL aggregate of the same sums (the turnover per
// customer, summed) on a plain connection. Every run checks that the list's
// printed grand total equals the aggregate's.
//
// The company is made from the shipped SKR 03 chart as a user makes it,
// with 100 customers; the 100,000 invoices (KONTORA_BENCH_INVOICES) enter
// the sales statistics through the store function of the invoice posting
// (BuchPosStat), an article line each.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "AuftragLib/sales_statistics.h"
#include "AuftragReport/customer_sales.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/currencies.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "forms/output.h"
#include "ids/KtrWin.h"
#include "last_page.h"
#include "paired.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

namespace k = ids::KtrWin;
constexpr int kCustomers = 100;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "sales_list_bench: %s\n", what.c_str());
    std::exit(1);
}

long Invoices()
{
    const char* n = std::getenv("KONTORA_BENCH_INVOICES");
    return n && std::atol(n) > 0 ? std::atol(n) : 100000;
}

std::string Customer(long i)
{
    char number[16];
    std::snprintf(number, sizeof number, "D%06ld", 1 + i % kCustomers);
    return number;
}

class BenchCompany : public ktabf2::test::DocumentInterfaceTest {
public:
    BenchCompany()
    {
        SetUp();
        if (!documents()) Fail("company");
        company().frame().global_forms = KONTORA_FORMS;
        for (long i = 1; i < kCustomers; ++i)
            masterdata::test::StoreNewPerson(window(), Customer(i), [i](tagWUXRECORD* r) {
                SetFieldValue(r, k::PersKtoName1, ("Kunde " + std::to_string(i)).c_str());
                SetFieldValue(r, k::PersKtoKurzbez, ("Kunde " + std::to_string(i)).c_str());
            });
    }
    ~BenchCompany() override { TearDown(); }
    void TestBody() override {}
    HWND handle() const { return window(); }

    // The invoices' statistics: invoice i for customer i mod 100, on day
    // i mod 365 of the year, i mod 7 + 1 cables.
    void fill(long invoices)
    {
        qvx::RecordPtr doc(CreateRecord(window(), nullptr, "*ABFDok"));
        qvx::RecordPtr pos(CreateRecord(window(), nullptr, "*ABFPos"));
        qvx::RecordPtr articles(dbCreateOpenRecord(window(), nullptr, "*ArtStat", 1));
        qvx::RecordPtr sales(dbCreateOpenRecord(window(), nullptr, "*AbfStat", 1));
        int euro = 0;
        if (!doc || !pos || !articles || !sales || !KtGetWaehrungIndex("EUR", &euro) || !dbBeginTrans(window()))
            Fail("records");
        tagKDATE first{1, 1, WORD(year())};
        const DWORD start = DateToJulian(&first);
        for (long i = 0; i < invoices; ++i) {
            ClearRecord(doc.get());
            qvx::SetLongField(doc.get(), k::ABFDocId, LONG(i + 1));
            qvx::SetLongField(doc.get(), k::ABFDocAuftragId, LONG(i + 1));
            qvx::SetLongField(doc.get(), k::ABFDocType, 4 + 32);
            qvx::SetLongField(doc.get(), k::ABFDocWaehrungIdx, euro);
            SetFieldValue(doc.get(), k::ABFDocKundenNr, Customer(i).c_str());
            SetFieldValue(doc.get(), k::ABFDocAuftragNr, ("A" + std::to_string(i + 1)).c_str());
            tagKDATE date{};
            JulianToDate(&date, start + DWORD(i % 365));
            SetFieldValue(doc.get(), k::ABFDocDatum, &date);
            ClearRecord(pos.get());
            SetFieldValue(pos.get(), k::ABFPosArtNr, ktabf2::test::kArticle);
            const int quantity = int(i % 7) + 1;
            qvx::SetMoneyField(pos.get(), k::ABFPosMenge, Currency(quantity));
            Currency net(12, 5000);
            net *= Currency(quantity);
            qvx::SetMoneyField(pos.get(), k::ABFPosBuchNetto, net);
            if (!BuchPosStat(doc.get(), pos.get(), articles.get(), sales.get(), auftraglib::kStatAdd))
                Fail("statistics");
        }
        if (!dbEndTrans(window())) Fail("commit");
    }
    std::string file()
    {
        CTlnInfo* info = nullptr;
        char path[1024] = "";
        if (!GetTlnInfo(window(), &info) || !info->GetMandantDatei(path, sizeof path)) Fail("company file");
        return path;
    }
};

// The turnover per customer of the year, summed, on a plain connection.
std::string PlainTotal(const std::string& file)
{
    sqlite3* db = kbench::OpenPlainReadOnly(file);
    sqlite3_stmt* s = nullptr;
    const char* sql = "SELECT ABFStatKundenNr, Sum(ABFStatUmsatz) FROM AbfStat"
                      " WHERE ABFStatKundenNr BETWEEN 'D000000' AND 'D999999' GROUP BY ABFStatKundenNr";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    tagCY sum{};
    long customers = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        sum.int64 += sqlite3_column_int64(s, 1);
        ++customers;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    if (customers != kCustomers) Fail("customers " + std::to_string(customers));
    return Currency(sum).ToStr(2, 1);
}

}  // namespace

int main(int argc, char** argv)
{
    const long invoices = Invoices();
    auto company = std::make_unique<BenchCompany>();
    company->fill(invoices);
    const std::string expected = PlainTotal(company->file());

    kbench::LastPageField output("UmsatzKdGesamtUmsatz");
    kbench::Pair pair;
    pair.work = "KundenUmsatz";
    pair.rows = invoices;
    pair.items = invoices;
    pair.layer = [&](benchmark::State& state) {
        qvx::forms::SetFormOutput(&output);
        auftragreport::CustomerSalesSelection selection;
        selection.sort = auftragreport::CustomerSort::kTurnover;
        selection.currency = auftragreport::StatisticsCurrency(company->handle());
        for (auto _ : state)
            if (const auto result = auftragreport::PrintCustomerSales(company->handle(), selection);
                result != auftragreport::Result::kDone)
                Fail("list: " + std::to_string(int(result)));
        qvx::forms::SetFormOutput(nullptr);
        if (!kbench::SameAmount(output.text, expected)) Fail("list total " + output.text + ", aggregate " + expected);
    };
    pair.plain = [&](benchmark::State& state) {
        for (auto _ : state)
            if (PlainTotal(company->file()) != expected) Fail("aggregate changed");
    };
    return kbench::RunPairs(argc, argv, {pair}, "customer sales list / SQL aggregate");
}
