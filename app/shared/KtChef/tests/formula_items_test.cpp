// Formula and list items over account items of the sample company: the
// formula's value against the ledger's own balances, the letters that move
// when a member goes, a list's rows and chart columns, nested members in
// the definition, the display currency reaching every member, and a formula
// error shown by the evaluator with an empty value.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KtChef/account_items.h"
#include "KtChef/formula_items.h"
#include "KtChef/tests/chef_support.h"
#include "KtFibu/evaluation/balance_lists.h"
#include "KtUtils/currencies.h"
#include "controls/listview.h"
#include "utils/msgbox.h"

namespace ktchef::test {
namespace {

class FormulaItems : public ChefTest {
protected:
    std::unique_ptr<CCLKonto> account(const char* number)
    {
        auto item = std::make_unique<CCLKonto>(windows_.main, windows_.chart, windows_.list, windows_.picture,
                                               windows_.tree);
        item->SetKonto(number);
        item->SetTitle(std::string("Konto ") + number);
        return item;
    }
    // The ledger's balance of the account over the year up to period 13.
    Currency balance(const char* number)
    {
        ktfibu::BalanceListOptions options;
        options.start = period(1);
        options.end = period(13);
        ktfibu::BalanceListSums sums(window(), options);
        EXPECT_TRUE(sums.ready());
        return sums.accountValue(number, period(1), period(13)).value_or(Currency());
    }
    template <class Item>
    Item* withMembers(std::initializer_list<const char*> accounts)
    {
        Item* item = make<Item>();
        for (const char* a : accounts) item->AddItem(account(a).get());
        return item;
    }
    static Currency value(CCLItem& item) { return Currency(item.GetValue()); }
    // The member list's rows.
    std::vector<std::string> memberRows(HWND list)
    {
        std::vector<std::string> rows;
        for (int r = 0; r < ListViewGetItemCount(list); ++r) {
            char text[300] = "";
            ListViewGetItemText(list, r, text, sizeof text);
            rows.push_back(text);
        }
        return rows;
    }
};

TEST_F(FormulaItems, AFormulaOverTwoAccountsIsTheirSumAndRemovingAMemberRenamesTheNext)
{
    const Currency bank = balance("S120000"), revenue = balance("S840000"), receivable = balance("S140000");
    ASSERT_NE(bank, Currency());
    ASSERT_NE(revenue, Currency());

    std::unique_ptr<CCLCalculator> formula(withMembers<CCLCalculator>({"S120000", "S840000", "S140000"}));
    formula->SetFormula("A+B");
    calculate(*formula, period(13));
    ASSERT_EQ(formula->Rows().size(), 1u);
    EXPECT_EQ(value(*formula), bank + revenue);
    formula->SetFormula("C-A");
    formula->ToBeCalculated();
    calculate(*formula, period(13));
    EXPECT_EQ(value(*formula), receivable - bank);

    // B goes: the former C is now B, the formula text stays as written.
    qvx::ControlCreate c = control(3012);
    HWND members = qvx::CreateListView(c);
    formula->SetExtraWindows(members, nullptr, nullptr);
    formula->BeginEdit();
    EXPECT_EQ(memberRows(members), (std::vector<std::string>{"A\t - S120000 - Konto S120000", "B\t - S840000 - Konto S840000",
                                        "C\t - S140000 - Konto S140000"}));
    formula->DelItem(1);
    EXPECT_EQ(memberRows(members), (std::vector<std::string>{"A\t - S120000 - Konto S120000", "B\t - S140000 - Konto S140000"}));
    formula->EndEdit();
    formula->SetFormula("A+B");
    formula->ToBeCalculated();
    calculate(*formula, period(13));
    EXPECT_EQ(value(*formula), bank + receivable);
}

TEST_F(FormulaItems, AFormulaWithoutMembersAndErrorsInFormulas)
{
    std::unique_ptr<CCLCalculator> formula(make<CCLCalculator>());
    formula->SetFormula("100");
    calculate(*formula, period(3));
    EXPECT_EQ(value(*formula), Currency(100));

    // An error: the evaluator tells why, the item shows one empty row.
    qvx::HeadlessMessages().reset();
    formula->SetFormula("(2+");
    formula->ToBeCalculated();
    calculate(*formula, period(3));
    ASSERT_EQ(formula->Rows().size(), 1u);
    EXPECT_EQ(formula->Rows()[0][0], "");
    EXPECT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    // No formula: an empty value, nothing shown.
    qvx::HeadlessMessages().reset();
    formula->SetFormula("");
    formula->ToBeCalculated();
    calculate(*formula, period(3));
    EXPECT_EQ(formula->Rows()[0][0], "");
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
}

TEST_F(FormulaItems, AListShowsOneRowPerMemberAndNestsWithFormulasInItsDefinition)
{
    std::unique_ptr<CCLList> list(withMembers<CCLList>({"S120000", "S840000"}));
    list->SetTitle("Meine Liste");
    std::unique_ptr<CCLCalculator> formula(withMembers<CCLCalculator>({"S120000", "S840000"}));
    formula->SetTitle("Summe");
    formula->SetFormula("A+B");
    list->AddItem(formula.get());
    calculate(*list, period(13));
    ASSERT_EQ(list->Rows().size(), 3u);
    EXPECT_EQ(list->Rows()[0][0], "S120000 - Konto S120000");
    EXPECT_EQ(list->Rows()[2][0], "Summe");
    EXPECT_EQ(CellAmount(list->Rows()[2][1]), CellAmount(list->Rows()[0][1]) + CellAmount(list->Rows()[1][1]));
    EXPECT_EQ(list->ValueColumns(), 2u);
    EXPECT_EQ(list->LabelColumns(), 1u);
    EXPECT_EQ(list->GetTitle(1), "Meine Liste [13/2025]");

    // The nested definition reads back member by member, in order.
    std::string definition;
    list->Save(definition);
    const auto id = DefinitionClassId(definition.c_str());
    ASSERT_TRUE(id);
    const char* end = nullptr;
    std::unique_ptr<CCLItem> read(CreateItemFromDefinition(id->first, windows_, id->second, &end));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*end, '\0');
    std::string again;
    read->Save(again);
    EXPECT_EQ(again, definition);
    auto* readList = dynamic_cast<CCLList*>(read.get());
    ASSERT_NE(readList, nullptr);
    auto* nested = dynamic_cast<CCLCalculator*>(readList->Members().at(2).get());
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetFormula(), "A+B");
    EXPECT_EQ(nested->Members().size(), 2u);

    // A copy has copies of the members; the display currency reaches the
    // nested members too.
    std::unique_ptr<CCLItem> copy(DuplicateItem(read.get()));
    ASSERT_NE(copy, nullptr);
    ASSERT_GT(KtGetWaehrungCount(), 1);
    copy->SetCurrencyIdx(1);
    auto* copied = dynamic_cast<CCLList*>(copy.get());
    ASSERT_EQ(copied->Members().size(), 3u);
    EXPECT_NE(copied->Members()[2].get(), readList->Members()[2].get());
    EXPECT_EQ(dynamic_cast<CCLCalculator&>(*copied->Members()[2]).Members()[1]->GetCurrencyIdx(), 1);
}

}  // namespace
}  // namespace ktchef::test
