// The overview's balance-sheet item over a company of 100,000 postings
// (KONTORA_BENCH_INVOICES) against one hand-written SQL aggregate of the
// same balances on a plain connection: the accounts' balances of the year
// summed by the first two characters of their key. Every run checks that
// both give the same sums.
//
// The company is the posting fixture's, with the invoices posted through the
// posting interface; its accounts carry evaluation keys below the balance
// sheet "B" (the bank, receivables and output tax) and the keys' texts.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>

#include "KtChef/balance_items.h"
#include "KtFibu/tests/evaluation_support.h"
#include "ledger_company.h"
#include "paired.h"

namespace {

using kbench::Fail;

using Sums = std::map<std::string, long long>;

// The item's rows as key and amount in ten-thousandths.
Sums ItemSums(CCLBilanz& item)
{
    Sums sums;
    for (const auto& row : item.Rows()) sums[row.at(1)] = ktchef::CellAmount(row.at(2)).Value();
    return sums;
}

constexpr char kAggregate[] =
    "SELECT substr(kz, 1, 2), sum(saldo) FROM (SELECT CASE WHEN saldo < 0 AND length(s.SachKtoSysAuswertKz2) > 0 "
    "THEN s.SachKtoSysAuswertKz2 ELSE s.SachKtoSysAuswertKz1 END AS kz, saldo FROM (SELECT SaldenKonto, "
    "SaldenSaldo_0 + SaldenSaldo_1 + SaldenSaldo_2 + SaldenSaldo_3 + SaldenSaldo_4 + SaldenSaldo_5 + SaldenSaldo_6 "
    "+ SaldenSaldo_7 + SaldenSaldo_8 + SaldenSaldo_9 + SaldenSaldo_10 + SaldenSaldo_11 + SaldenSaldo_12 AS saldo "
    "FROM bSalden WHERE SaldenJahr = 2001) AS b JOIN sSachKto AS s ON s.SachKtoNummer = b.SaldenKonto) "
    "WHERE kz LIKE 'B%' GROUP BY 1";

Sums PlainSums(sqlite3* db)
{
    Sums sums;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, kAggregate, -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    while (sqlite3_step(s) == SQLITE_ROW)
        sums[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = sqlite3_column_int64(s, 1);
    sqlite3_finalize(s);
    return sums;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace ledger::test;
    const long invoices = kbench::InvoicesPerRun();
    auto company = std::make_unique<kbench::LedgerBenchCompany>();
    HWND window = company->handle();
    kbench::PostInvoices(window, 1, invoices);
    for (const DefinitionRow& d : {Row("B", ktfibu::kRowText), Row("BA", ktfibu::kRowText), Row("BA1"), Row("BA2"),
                                   Row("BP", ktfibu::kRowText), Row("BP1")})
        StoreDefinition(window, d);
    SetCodes(window, kBank, "BA1");
    SetCodes(window, kReceivables, "BA2");
    SetCodes(window, kOutputTaxAccount, "BP1");
    kbench::CheckpointTruncate(company->file());

    auto item = std::make_shared<CCLBilanz>(window, nullptr, nullptr, nullptr, nullptr);
    const PERIODE closing = MakePeriode(13, kYear);
    item->Calculate(&closing, 0);
    sqlite3* db = kbench::OpenPlainReadOnly(company->file());
    const Sums expected = PlainSums(db);
    if (!item->IsCalculated() || ItemSums(*item) != expected || expected.size() != 2)
        Fail("the item's sums differ from the aggregate's");

    kbench::Pair pair;
    pair.work = "BalanceSheet";
    pair.rows = invoices;
    pair.items = 1;
    pair.iterations = 20;
    pair.layer = [item, closing, expected](benchmark::State& state) {
        for (auto _ : state) {
            item->Calculate(&closing, 0);
            if (ItemSums(*item) != expected) Fail("the item's sums changed");
        }
    };
    pair.plain = [db, expected](benchmark::State& state) {
        for (auto _ : state)
            if (PlainSums(db) != expected) Fail("the aggregate changed");
    };
    const int rc = kbench::RunPairs(argc, argv, {pair}, "balance-sheet item / plain SQL aggregate");
    sqlite3_close(db);
    return rc;
}
