// The ledger's items on the sample company: every figure equals what the
// ledger's own reports give for the same period (the open-item list's
// totals, the evaluation sums of the balance sheet and the profit and loss,
// the balances of the accounts), the period decides which balance columns
// count, and the auxiliary stored queries exist only during a calculation.
#include <cstdio>
#include <map>
#include <set>

#include "KtChef/account_items.h"
#include "KtChef/balance_items.h"
#include "KtChef/constants.h"
#include "KtChef/op_item.h"
#include "KtChef/queries.h"
#include "KtChef/tests/chef_support.h"
#include "KtFibu/evaluation/balance_lists.h"
#include "KtFibu/open_items/op_list_print.h"
#include "KtUtils/currencies.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "ids/KtChef.h"

namespace ktchef::test {
namespace {

std::string Amount(const Currency& value) { return value.ToStr(2, 1); }

// The section totals ("Gesamtsumme") of the recorded open-item list by its
// item kind letter: gross and remaining total. The customers' section is
// headed "(Umsatzsteuer)", the suppliers' "(Vorsteuer)".
std::map<char, std::pair<std::string, std::string>> OpListTotals()
{
    std::map<char, std::pair<std::string, std::string>> totals;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) {
        char kind = 0;
        std::vector<std::string> cells;
        for (const auto* item : page.texts()) {
            if (item->text.find("(Umsatzsteuer)") != std::string::npos) kind = 'D';
            if (item->text.find("(Vorsteuer)") != std::string::npos) kind = 'K';
            if (item->source.blockId == 15) cells.push_back(item->text);
        }
        if (kind && cells.size() >= 4) totals[kind] = {cells[1], cells.back()};
    }
    return totals;
}

class LedgerItemsTest : public ChefTest {};

TEST_F(LedgerItemsTest, OpenItemsByKindShowTheTotalsOfTheLedgersOpenItemList)
{
    company().frame().global_forms = KONTORA_FORMS;
    qvx::forms::DefaultRecordingOutput().last = {};
    ktfibu::OpListSelection all;
    all.customerFrom = "D000000";
    all.customerTo = "D999999";
    all.supplierFrom = "K000000";
    all.supplierTo = "K999999";
    all.customerGroupTo = all.supplierGroupTo = 99;
    all.levelTo = 9;
    ASSERT_EQ(ktfibu::PrintOpList(window(), all), 1);
    const auto totals = OpListTotals();
    ASSERT_TRUE(totals.count('D'));

    // Without a display currency the currency titles end in empty brackets.
    CCLOp* op = placed(make<CCLOp>());
    calculate(*op, period(13));
    EXPECT_EQ(op->Titles(), (std::vector<std::string>{"Konto", "Bruttobetrag []", "Restbetrag []"}));
    op->SetCurrencyIdx(op->GetInternCurrencyIdx());
    calculate(*op, period(13));
    EXPECT_EQ(op->Titles(), (std::vector<std::string>{"Konto", "Bruttobetrag [€]", "Restbetrag [€]"}));
    const auto gross = column(*op, 1);
    const auto rest = column(*op, 2);
    Currency allGross;
    for (auto [kind, name] : {std::pair{'D', "Debitoren"}, std::pair{'K', "Kreditoren"}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(gross.count(name), totals.count(kind));
        if (!totals.count(kind)) continue;
        EXPECT_EQ(gross.at(name), totals.at(kind).first);
        EXPECT_EQ(rest.at(name), totals.at(kind).second);
        allGross += CellAmount(totals.at(kind).first);
    }
    EXPECT_EQ(op->Rows().size(), totals.size());
    EXPECT_EQ(Currency(op->GetValue()), allGross);

    // The children: suppliers above customers, each with "Neu", "Nach
    // Fälligkeit" and "Nach OP-Nummern"; a second run changes nothing.
    op->CreateChildren();
    op->CreateChildren();
    EXPECT_EQ(childTexts(op->GetTreeItem()), (std::vector<std::string>{"Kreditoren", "Debitoren"}));
    auto* customers = static_cast<CCLOp*>(op->GetDrillDownChild(0, 0));
    ASSERT_TRUE(customers);
    EXPECT_EQ(customers->Account(), "D*");
    EXPECT_EQ(childTexts(customers->GetTreeItem()),
              (std::vector<std::string>{"Neu", "Nach Fälligkeit", "Nach OP-Nummern"}));

    // By person account: the customers' rows add up to the section total,
    // the first column holds the accounts (serial letters possible).
    calculate(*customers, period(13));
    EXPECT_EQ(customers->CanBeSentAsLetter(), 1);
    Currency sum;
    for (const auto& row : customers->Rows()) sum += CellAmount(row.at(3));
    EXPECT_EQ(Amount(sum), totals.at('D').second);

    // Drilling down one customer "nach OP-Nummer" inserts its account item
    // once and returns its item list.
    const std::string account = customers->Rows().at(0).at(0);
    CCLItem* numbers = customers->GetDrillDownChild(1, 0);
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->GetTitle(0), "Nach OP-Nummern");
    EXPECT_EQ(customers->GetDrillDownChild(1, 0), numbers);
    EXPECT_EQ(childTexts(customers->GetTreeItem()).front(), account);
    calculate(*numbers, period(13));
    Currency accountRest;
    for (const auto& row : numbers->Rows()) accountRest += CellAmount(row.at(6));
    EXPECT_EQ(Amount(accountRest), customers->Rows().at(0).at(3));

    // By due month: a month drilled down gives the items due in it, once.
    CCLOp* byDue = nullptr;
    for (HTREEITEM c = TreeViewGetChildItem(windows_.tree, customers->GetTreeItem()); c;
         c = reinterpret_cast<HTREEITEM>(
             SendMessage(windows_.tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(c))))
        if (auto* o = dynamic_cast<CCLOp*>(ItemOfNode(windows_.tree, c)); o && o->ViewKind() == kOpByDueMonth)
            byDue = o;
    ASSERT_TRUE(byDue);
    calculate(*byDue, period(13));
    ASSERT_FALSE(byDue->Rows().empty());
    auto* month = static_cast<CCLOp*>(byDue->GetDrillDownChild(0, 0));
    ASSERT_TRUE(month);
    EXPECT_EQ(byDue->GetDrillDownChild(0, 0), month);
    EXPECT_EQ(month->ViewKind(), kOpInMonth);
    char name[40] = "";
    GetLongMonName(month->Month(), name);
    EXPECT_EQ(month->GetTitle(0),
              std::string("Nach OP-Nummern im ") + name + " [" + std::to_string(month->Year()) + "]");
    calculate(*month, period(13));
    Currency dueRest;
    for (const auto& row : month->Rows()) dueRest += CellAmount(row.at(6));
    EXPECT_EQ(Amount(dueRest), byDue->Rows().at(0).at(2));
}

TEST_F(LedgerItemsTest, BalanceSheetAndProfitAndLossEqualTheLedgersEvaluationSums)
{
    for (unsigned p : {3u, 13u}) {
        for (bool profitAndLoss : {false, true}) {
            SCOPED_TRACE(testing::Message() << "Periode " << p << (profitAndLoss ? " GuV" : " Bilanz"));
            CCLBilanz* item = profitAndLoss ? placed(make<CCLGuV>()) : placed(make<CCLBilanz>());
            calculate(*item, period(p));
            ktfibu::BalanceListOptions options;
            options.start = period(1);
            options.end = period(p);
            // The report sums the profit and loss first: the balance sheet
            // carries its result. A key with the sign flag is printed negated.
            ktfibu::BalanceListSums sums(window(), options);
            ASSERT_TRUE(sums.ready());
            ASSERT_TRUE(sums.sumAccounts(ktfibu::kListGuV));
            ASSERT_TRUE(sums.sumAccounts(ktfibu::kListBilanz));
            const int list = profitAndLoss ? ktfibu::kListGuV : ktfibu::kListBilanz;
            ASSERT_FALSE(item->Rows().empty());
            for (const auto& row : item->Rows()) {
                ktfibu::LineValues values;
                sums.lookUpLineValues(list, row.at(1), &values);
                const bool negated = dbGetNumberFromSQL(
                                         window(), "SELECT BilanzTxtIsVorzeichen FROM sBilzTxt WHERE BilanzTxtKz = ?",
                                         {row.at(1)}) != 0;
                EXPECT_EQ(row.at(2), Amount(negated ? -values.current : values.current))
                    << row.at(1) << " " << row.at(0);
            }
        }
    }
}

TEST_F(LedgerItemsTest, ThePeriodDecidesTheBalanceColumnsThatCount)
{
    // The accounts query of period 3 sums the columns 0 to 2; period 13 all.
    EXPECT_NE(sql::BilanzKontenQuery(2025, 3, false).find("(B.SALDENSALDO_0+B.SALDENSALDO_1+B.SALDENSALDO_2)"),
              std::string::npos);
    EXPECT_EQ(sql::BilanzKontenQuery(2025, 3, false).find("SALDENSALDO_3"), std::string::npos);
    EXPECT_NE(sql::BilanzKontenQuery(2025, 13, false).find("+B.SALDENSALDO_12)"), std::string::npos);
    // Every built text translates and prepares, for every period.
    CCLKonto konto(window(), nullptr, nullptr, nullptr, nullptr);
    konto.SetKonto("S");
    for (int p = 1; p <= 13; ++p) {
        for (bool gv : {false, true}) {
            std::string error;
            const std::string accounts = sql::BilanzKontenQuery(2025, p, gv);
            EXPECT_TRUE(dbCheckSQL(window(), accounts.c_str(), &error)) << p << ": " << error;
        }
        for (int v : {0, 1, 2})
            for (int cash : {0, 1, 2}) {
                const VatColumns c = VatReturnColumns(v, p);
                const std::string vat = sql::UmsatzSteuerQuery(2025, c.first, c.count, p == 13 ? 12 : p, cash);
                std::string error;
                EXPECT_TRUE(dbCheckSQL(window(), vat.c_str(), &error)) << p << ": " << error;
            }
    }
    // Each account's balance cumulated to period 3 and to period 13 equals
    // the ledger's closing values over the same periods.
    for (unsigned p : {3u, 13u}) {
        ktfibu::BalanceListOptions options;
        options.start = period(1);
        options.end = period(p);
        ktfibu::BalanceListSums sums(window(), options);
        ASSERT_TRUE(sums.ready());
        for (const char* account : {"S120000", "S140000", "S840000", "D000001", "K000001"}) {
            CCLKonto item(window(), windows_.chart, windows_.list, windows_.picture, windows_.tree);
            item.SetKonto(account);
            calculate(item, period(p));
            ASSERT_EQ(item.Rows().size(), 1u);
            EXPECT_EQ(item.Rows()[0].at(1),
                      Amount(sums.accountValue(account, period(1), period(p)).value_or(Currency())))
                << account << " bis " << p;
        }
    }
    // Another display currency converts every amount from the ledger's.
    ASSERT_GT(KtGetWaehrungCount(), 1);
    CCLKonto bank(window(), windows_.chart, windows_.list, windows_.picture, windows_.tree);
    bank.SetKonto("S120000");
    const int ledgerCurrency = bank.GetInternCurrencyIdx();
    const int other = ledgerCurrency == 0 ? 1 : 0;
    bank.SetCurrencyIdx(other);
    calculate(bank, period(13));
    ktfibu::BalanceListOptions options;
    options.start = period(1);
    options.end = period(13);
    ktfibu::BalanceListSums sums(window(), options);
    Currency converted = sums.accountValue("S120000", period(1), period(13)).value_or(Currency());
    ASSERT_NE(converted, Currency());
    ASSERT_TRUE(converted.DoConvert(ledgerCurrency, other));
    EXPECT_EQ(bank.Rows().at(0).at(1), Amount(converted));
}

TEST_F(LedgerItemsTest, WithComparisonTheStoredQueriesExistDuringTheRunAndNoneAfterIt)
{
    // A calculation whose query reads the stored queries sees them; after
    // it, also after one that failed, none is left.
    struct Probe : CCLBilanz {
        using CCLBilanz::CCLBilanz;
        std::vector<std::string> seen;
        std::optional<ItemQuery> GetSQLQueryString() override
        {
            seen = StoredQueries();
            return CCLBilanz::GetSQLQueryString();
        }
    };
    auto* item = placed(make<Probe>());
    item->ToBeCompared(1);
    calculate(*item, period(13));
    ASSERT_EQ(item->seen.size(), 4u);
    EXPECT_EQ(item->seen[0].rfind("BL1A", 0), 0u);
    EXPECT_EQ(item->seen[1].rfind("BL1V", 0), 0u);
    EXPECT_EQ(item->seen[2].rfind("BL2A", 0), 0u);
    EXPECT_EQ(item->seen[3].rfind("BL2V", 0), 0u);
    EXPECT_TRUE(storedQueries("BL").empty());
    EXPECT_TRUE(item->StoredQueries().empty());
    // The previous year (2024) has no balances: its cells stay empty.
    ASSERT_FALSE(item->Rows().empty());
    EXPECT_EQ(item->Rows()[0].size(), 5u);
    EXPECT_EQ(item->VisibleColumns(), 13u);

    // Without comparison nothing is stored; the account item keeps two
    // during its calculation with comparison.
    item->ToBeCompared(0);
    calculate(*item, period(13));
    EXPECT_TRUE(item->seen.empty());
    EXPECT_TRUE(storedQueries("BL").empty());

    CCLKonto konto(window(), windows_.chart, windows_.list, windows_.picture, windows_.tree);
    konto.SetKonto("S8");
    konto.ToBeCompared(1);
    calculate(konto, period(13));
    EXPECT_EQ(konto.Rows().size(), 1u);
    EXPECT_EQ(konto.Rows()[0].size(), 7u);
    EXPECT_TRUE(storedQueries("KTO").empty());
    konto.SetGroup(kByPeriod);
    calculate(konto, period(13));
    EXPECT_EQ(konto.Rows().size(), 13u);
    EXPECT_EQ(konto.Rows().back().at(0), "Abschluß");
    EXPECT_TRUE(storedQueries("KTO").empty());
}

TEST_F(LedgerItemsTest, VatLiabilityTakesTheColumnsOfTheReturnPeriod)
{
    struct Case {
        int returnPeriod, period;
        VatColumns columns;
        const char* title;
    };
    const Case cases[] = {{kVatMonthly, 5, {4, 1}, "Umsatzsteuerschuld, Monatlich 5.2025"},
                          {kVatMonthly, 13, {12, 1}, "Umsatzsteuerschuld, Monatlich 13.2025"},
                          {kVatQuarterly, 5, {3, 3}, "Umsatzsteuerschuld, Quartalsweise 2.2025"},
                          {kVatQuarterly, 13, {9, 3}, "Umsatzsteuerschuld, Quartalsweise 4.2025"},
                          {kVatYearly, 7, {0, 13}, "Umsatzsteuerschuld [2025]"}};
    int owing = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const VatColumns got = VatReturnColumns(c.returnPeriod, c.period);
        EXPECT_EQ(got.first, c.columns.first);
        EXPECT_EQ(got.count, c.columns.count);
        qvx::ScriptDialog("ClKonst", [&](qvx::DlgDriver& d) {
            static const char* const entries[] = {"Monatlich", "Quartalsweise", "Jährlich"};
            EXPECT_TRUE(d.enterCell(ids::KtChef::itUStVaZeit, 0, ids::KtChef::CKUStVaZeit, entries[c.returnPeriod]))
                << d.error();
            EXPECT_TRUE(d.ok()) << d.error();
        });
        const PERIODE p = period(static_cast<unsigned>(c.period));
        ASSERT_NE(PromptClKonst(window(), nullptr, &p), 0);
        EXPECT_EQ(VatReturnPeriod(), c.returnPeriod);
        CCLUmsatzSteuerSchuld vat(window(), windows_.chart, windows_.list, windows_.picture, windows_.tree);
        calculate(vat, p);
        EXPECT_EQ(vat.GetTitle(1), c.title);
        ASSERT_EQ(vat.Rows().size(), 1u);
        // The figure is the ledger's balances of the tax accounts over the
        // return period's periods, negated (the sample's year taxes on
        // invoices: both accounts of every tax entry valid before the month).
        const tagKDATE firstDay{1, static_cast<BYTE>(c.period == 13 ? 12 : c.period), 2025};
        std::set<std::string> accounts;
        ASSERT_TRUE(dbEachRowSQL(window(),
                                 "SELECT StTabSteuerKonto, StTabSteuerKontoIst FROM sStTab WHERE "
                                 "Nz(StTabGueltigAb, 0) = 0 OR StTabGueltigAb < ?",
                                 {firstDay}, [&](const qvx::DbRow& r) {
                                     for (int i : {0, 1})
                                         if (!r.text(i).empty()) accounts.insert(std::string(r.text(i)));
                                     return true;
                                 }));
        ASSERT_FALSE(accounts.empty());
        ktfibu::BalanceListOptions options;
        ktfibu::BalanceListSums sums(window(), options);
        Currency owed;
        for (const std::string& account : accounts)
            owed -= sums.accountValue(account, period(static_cast<unsigned>(c.columns.first + 1)),
                                      period(static_cast<unsigned>(c.columns.first + c.columns.count)))
                        .value_or(Currency());
        EXPECT_EQ(vat.Rows()[0].at(0), Amount(owed));
        if (owed != Currency()) ++owing;
    }
    // The sample's postings leave tax owed in most of these periods.
    EXPECT_GE(owing, 2);
    // An item that holds a result is not calculated again in the background
    // (the module's request); a direct request calculates it again.
    CCLUmsatzSteuerSchuld vat(window(), windows_.chart, windows_.list, windows_.picture, windows_.tree);
    const PERIODE may = period(5), june = period(6);
    calculate(vat, may);
    EXPECT_EQ(vat.Calculate(&june, 1), 0);
    EXPECT_EQ(vat.CalculationPeriod(), may);
    EXPECT_EQ(vat.Calculate(&june, 0), 1);
    EXPECT_EQ(vat.CalculationPeriod(), june);
    EXPECT_TRUE(vat.IsCalculated());
}

}  // namespace
}  // namespace ktchef::test
