// The turnover item's definition and titles, and the tree it grows below
// itself: the breakdowns a year total and a filtered breakdown get, the
// drill-down directions a breakdown offers, and the children a drill-down
// makes or finds again. Its figures are tested where sales can be posted
// (ChefMain's tests).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtChef/formula_items.h"
#include "KtChef/tests/chef_support.h"
#include "KtChef/turnover_item.h"
#include "br/br_driver.h"

namespace ktchef::test {
namespace {

// Supplies the tree as plain text and ids: child titles from top to bottom and the command ids of
// a drill-down menu. The tests can then compare whole lists, which checks order and duplicates
// together with content.
class TurnoverTree : public ChefTest {
protected:
    // A turnover item with no SetData call is the year total: kind 0, no filters, customer group
    // -1 and month 0.
    CCLUmsatz* root() { return placed(make<CCLUmsatz>()); }
    // The children a filtered item of the kind gets, in tree order.
    std::vector<std::string> childrenOf(int kind, const char* customer, const char* order, const char* article,
                                        int month, int group, const char* articleGroup, const char* rep)
    {
        CCLUmsatz* item = make<CCLUmsatz>();
        // The filters are set before CreateChildren because they decide which breakdowns are made.
        // A null argument leaves the fresh item's empty field as it is, so it means the same here
        // as "no filter".
        item->SetData(kind, customer, order, article, nullptr, month, group, articleGroup, rep);
        placed(item)->CreateChildren();
        return childTexts(item->GetTreeItem());
    }
    HTREEITEM next(HTREEITEM node) const
    {
        // TreeViewGetChildItem gives the first child; this steps to the following sibling and
        // yields null after the last one, which ends the loops below.
        return reinterpret_cast<HTREEITEM>(
            SendMessage(windows_.tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(node)));
    }
    static std::vector<unsigned> commands(CCLItem& item)
    {
        std::vector<unsigned> ids;
        // An offer without a menu gives an empty list. The ids come in menu order, and the
        // comparisons in the tests depend on that order.
        const DrillDownOffer offer = item.GetDrillDownDirection();
        if (offer.menu)
            for (const auto& [id, text] : offer.menu->commands) ids.push_back(id);
        return ids;
    }
};

// Covers the stored form both ways. The fields are order, customer, article, article group,
// customer group, month, kind and project, each ended by \x01 after the class id.
TEST_F(TurnoverTree, TheDefinitionKeepsTheFiltersAndTheOlderFormIsReadWithoutProject)
{
    CCLUmsatz* made = make<CCLUmsatz>();
    std::string definition;
    made->Save(definition);
    // The literals are split after \x01 because a hex escape swallows every hex digit that
    // follows: "\x010" would be read as one character and not as the separator and a nought.
    EXPECT_EQ(definition, std::string("12\x01\x01\x01\x01\x01-1\x01" "0\x01" "0\x01\x01"));
    delete made;

    CCLUmsatz* filtered = make<CCLUmsatz>();
    filtered->SetData(kUmsArtikel, "D000001", "A-1", "HZ-VENTIL", "P1", 3, 2, "HZ", "M000001");
    definition.clear();
    filtered->Save(definition);
    delete filtered;
    // The class id is split off first, since it selects the creator; id->second is where the
    // item's own fields begin.
    const auto id = DefinitionClassId(definition.c_str());
    ASSERT_TRUE(id);
    const char* end = nullptr;
    auto* read = dynamic_cast<CCLUmsatz*>(CreateItemFromDefinition(id->first, windows_, id->second, &end));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ViewKind(), kUmsArtikel);
    EXPECT_EQ(read->Customer(), "D000001");
    EXPECT_EQ(read->Order(), "A-1");
    EXPECT_EQ(read->Article(), "HZ-VENTIL");
    EXPECT_EQ(read->Project(), "P1");
    EXPECT_EQ(read->ArticleGroup(), "HZ");
    EXPECT_EQ(read->Month(), 3);
    EXPECT_EQ(read->CustomerGroup(), 2);
    EXPECT_EQ(read->SalesRep(), "");  // the representative is not stored
    // The end pointer must stand behind the project, the last field. Inside a list the next member
    // would be read from there.
    EXPECT_EQ(*end, '\0');
    delete read;

    // The older form (class 5) has seven fields; what follows it is the next
    // member of a list, which must still be read.
    const std::string old = "5\x01" "A-1\x01" "D000002\x01\x01\x01-1\x01" "0\x01" "1\x01";
    // The list is written as class 10, its title and the member count 2. The older member is
    // followed directly by "12", so a reader that expected an eighth field would take that class
    // id for the project and lose the second member.
    const std::string list = std::string("10\x01Liste\x01" "2\x01") + old + "12\x01\x01\x01\x01\x01-1\x01" "0\x01" "6\x01\x01";
    // The + 3 steps over "10\x01", because the class id is passed separately as kClassList.
    auto* members = dynamic_cast<CCLList*>(CreateItemFromDefinition(kClassList, windows_, list.c_str() + 3, &end));
    ASSERT_NE(members, nullptr);
    ASSERT_EQ(members->Members().size(), 2u);
    auto* first = dynamic_cast<CCLUmsatz*>(members->Members()[0].get());
    auto* second = dynamic_cast<CCLUmsatz*>(members->Members()[1].get());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Customer(), "D000002");
    EXPECT_EQ(first->ViewKind(), kUmsKunden);
    EXPECT_EQ(first->Project(), "");
    EXPECT_EQ(second->ViewKind(), kUmsMonate);
    // Saved again, the older member is of the current class.
    definition.clear();
    // The order A-1, customer D000002 and kind 1 survive; the class changes from 5 to 12 and an
    // empty project field is added at the end.
    members->Save(definition);
    EXPECT_EQ(definition, std::string("10\x01Liste\x01" "2\x01") + "12\x01" "A-1\x01" "D000002\x01\x01\x01-1\x01" "0\x01" "1\x01\x01" +
                              "12\x01\x01\x01\x01\x01-1\x01" "0\x01" "6\x01\x01");
    delete members;
}

// A title is the item's own filter if it has one and otherwise the name of its breakdown.
TEST_F(TurnoverTree, TitlesNameTheFilterOrTheBreakdown)
{
    CCLUmsatz* item = root();
    EXPECT_EQ(item->GetTitle(0), "Umsatz");
    PERIODE p = period(4, 2001);
    // The year in the detailed title comes from the calculated period, so the item is calculated
    // for period 4 of 2001 before the title is asked for.
    item->Calculate(&p, 0);
    EXPECT_EQ(item->GetTitle(1), "Umsatz [2001]");
    struct Case {
        int kind;
        const char* customer;
        int month, group;
        const char* title;
    } cases[] = {
        {kUmsKunden, "", 0, -1, "Nach Kunden"},       {kUmsKunden, "D000001", 0, -1, "D000001"},
        {kUmsKundengruppen, "", 0, 0, "0"},           {kUmsKundengruppen, "", 0, -1, "Nach Kundengruppen"},
        {kUmsMonate, "", 3, -1, "März"},              {kUmsMonate, "", 0, -1, "Nach Monaten"},
        {kUmsAuftraege, "", 0, -1, "Nach Auftragsnummern"}, {kUmsProjekte, "", 0, -1, "Nach Projekten"},
    };
    // Customer group 0 is a real group and gives the title "0"; -1 is the value for no group. For
    // months it is 0 that means no filter.
    for (const Case& c : cases) {
        // A fresh item for each case, because SetData leaves the fields passed as null unchanged
        // and a filter would otherwise carry over to the next case.
        CCLUmsatz u(windows_.main, windows_.chart, windows_.list, windows_.picture, windows_.tree);
        u.SetData(c.kind, c.customer, nullptr, nullptr, nullptr, c.month, c.group, nullptr, nullptr);
        EXPECT_EQ(u.GetTitle(0), c.title) << c.kind;
    }
}

TEST_F(TurnoverTree, TheYearTotalGetsEveryBreakdownAndTheUnfilteredOnesANewNode)
{
    // The year total has no filter, so all seven breakdowns from customers to orders are made.
    // Projects are not among them.
    CCLUmsatz* item = root();
    EXPECT_EQ(childTexts(item->GetTreeItem()), (std::vector<std::string>{""}));  // the expand placeholder
    item->CreateChildren();
    item->CreateChildren();  // made once
    EXPECT_EQ(childTexts(item->GetTreeItem()),
              (std::vector<std::string>{"Nach Auftragsnummern", "Nach Monaten", "Nach Vertretern",
                                        "Nach Artikelgruppen", "Nach Artikeln", "Nach Kundengruppen",
                                        "Nach Kunden"}));
    // Each breakdown but the months offers a free choice of its key.
    for (HTREEITEM n = TreeViewGetChildItem(windows_.tree, item->GetTreeItem()); n; n = next(n)) {
        // The children are reached through their nodes, as they belong to the tree and the test
        // holds no pointers to them.
        auto* child = dynamic_cast<CCLUmsatz*>(ItemOfNode(windows_.tree, n));
        ASSERT_NE(child, nullptr);
        // Placing a child has already called its CreateChildren, so this further call must not add
        // a second "Neu". Breakdowns without a filter get no breakdowns below them.
        child->CreateChildren();
        EXPECT_EQ(childTexts(n), child->ViewKind() == kUmsMonate ? std::vector<std::string>{}
                                                                  : std::vector<std::string>{"Neu"});
    }
}

// A breakdown is left out when its key is already fixed, or follows from a filter that is set.
TEST_F(TurnoverTree, AFilteredBreakdownGetsTheBreakdownsThatStillApply)
{
    using V = std::vector<std::string>;
    // Shown in the reverse of their making: the last made is on top.
    EXPECT_EQ(childrenOf(kUmsAuftraege, nullptr, "A-1", nullptr, 0, -1, nullptr, nullptr),
              (V{"Nach Artikelgruppen", "Nach Artikeln"}));
    // The customer group follows from the customer, so both are missing. Kinds 3 to 7 are made in
    // that order and, each being inserted on top, appear as 7, 6, 5, 4, 3.
    EXPECT_EQ(childrenOf(kUmsKunden, "D000001", nullptr, nullptr, 0, -1, nullptr, nullptr),
              (V{"Nach Auftragsnummern", "Nach Monaten", "Nach Vertretern", "Nach Artikelgruppen", "Nach Artikeln"}));
    // A given article settles its article group, so that breakdown is missing beside the articles
    // themselves.
    EXPECT_EQ(childrenOf(kUmsArtikel, nullptr, nullptr, "PF-22", 0, -1, nullptr, nullptr),
              (V{"Nach Auftragsnummern", "Nach Monaten", "Nach Vertretern", "Nach Kundengruppen", "Nach Kunden"}));
    // A month settles nothing but itself: of the seven kinds the other six remain.
    EXPECT_EQ(childrenOf(kUmsMonate, nullptr, nullptr, nullptr, 5, -1, nullptr, nullptr),
              (V{"Nach Auftragsnummern", "Nach Vertretern", "Nach Artikelgruppen", "Nach Artikeln",
                 "Nach Kundengruppen", "Nach Kunden"}));
    // A filtered article group has no free choice; the unfiltered one has.
    EXPECT_EQ(childrenOf(kUmsArtikelgruppen, nullptr, nullptr, nullptr, 0, -1, "HZ", nullptr).size(), 6u);
    // An empty string counts as no filter, just like null on a fresh item.
    EXPECT_EQ(childrenOf(kUmsArtikelgruppen, nullptr, nullptr, nullptr, 0, -1, "", nullptr), (V{"Neu"}));
}

// The command id is the base 1992 plus the kind less one, so article groups (kind 4) are 1995 and
// orders (kind 7) are 1998.
TEST_F(TurnoverTree, TheDrillDownOffersTheRemainingDirections)
{
    CCLUmsatz order(windows_.main, windows_.chart, windows_.list, windows_.picture, windows_.tree);
    // An order fixes customer, group, representative and month, which leaves articles (1994) and
    // article groups (1995).
    order.SetData(kUmsAuftraege, nullptr, "A-1", nullptr, nullptr, 0, -1, nullptr, nullptr);
    EXPECT_EQ(commands(order), (std::vector<unsigned>{1994, 1995}));
    CCLUmsatz article(windows_.main, windows_.chart, windows_.list, windows_.picture, windows_.tree);
    // No article is filtered here, yet article groups (1995) are missing: the menu judges by the
    // item's kind, since the row drilled into will supply the article.
    article.SetData(kUmsArtikel, nullptr, nullptr, nullptr, nullptr, 0, -1, nullptr, nullptr);
    EXPECT_EQ(commands(article), (std::vector<unsigned>{1992, 1993, 1996, 1997, 1998}));
    CCLUmsatz customer(windows_.main, windows_.chart, windows_.list, windows_.picture, windows_.tree);
    customer.SetData(kUmsKunden, nullptr, nullptr, nullptr, nullptr, 0, -1, nullptr, nullptr);
    EXPECT_EQ(commands(customer), (std::vector<unsigned>{1994, 1995, 1996, 1997, 1998}));
    CCLUmsatz year(windows_.main, windows_.chart, windows_.list, windows_.picture, windows_.tree);
    EXPECT_EQ(commands(year), (std::vector<unsigned>{1992, 1993, 1994, 1995, 1996, 1997, 1998}));
}

// Drilling into a row makes two levels, the row's key as a filtered child and the chosen breakdown
// below it. A repeat must find both again.
TEST_F(TurnoverTree, DrillingIntoARowMakesItsChildOnceAndReadsMonthNames)
{
    CCLUmsatz* item = root();
    item->CreateChildren();
    // The by-month child of the year total; its rows come from a calculation.
    CCLUmsatz* months = nullptr;
    // Looks the month breakdown up by its kind and not by its position, so the test doesn't depend
    // on the order of the children.
    for (HTREEITEM n = TreeViewGetChildItem(windows_.tree, item->GetTreeItem()); n && !months; n = next(n))
        if (auto* u = dynamic_cast<CCLUmsatz*>(ItemOfNode(windows_.tree, n)); u && u->ViewKind() == kUmsMonate)
            months = u;
    ASSERT_NE(months, nullptr);
    // GetDrillDownChild takes the key from the calculated rows, so without this step row 0 would
    // not exist and the result would be null.
    calculate(*months, period(12));
    ASSERT_FALSE(months->Rows().empty());
    EXPECT_EQ(months->Rows()[0][0], "Dez");  // the sample's sales are of December

    // Month row, direction "by customer" (0): the December child, below it
    // the customers; the same drill-down again finds both.
    CCLItem* customers = months->GetDrillDownChild(0, 0);
    ASSERT_NE(customers, nullptr);
    // The call returns the lower of the two items; the December item is found as the parent of its
    // node.
    auto* december = dynamic_cast<CCLUmsatz*>(ItemOfNode(windows_.tree, TreeViewGetParentItem(
                                                                             windows_.tree, customers->GetTreeItem())));
    ASSERT_NE(december, nullptr);
    // The row shows "Dez" and not a number, so the drill-down has to turn the name back into month
    // 12.
    EXPECT_EQ(december->Month(), 12);
    EXPECT_EQ(dynamic_cast<CCLUmsatz*>(customers)->ViewKind(), kUmsKunden);
    // The same pointer is expected, not just an equal item: the second call discards its copy and
    // returns the child already in the tree.
    EXPECT_EQ(months->GetDrillDownChild(0, 0), customers);
    // Counts the nodes as well, because the pointer comparison alone would not show a surplus
    // December child left in the tree.
    int decembers = 0;
    for (HTREEITEM n = TreeViewGetChildItem(windows_.tree, months->GetTreeItem()); n; n = next(n))
        if (auto* u = dynamic_cast<CCLUmsatz*>(ItemOfNode(windows_.tree, n)); u && u->Month() == 12) ++decembers;
    EXPECT_EQ(decembers, 1);
    // The December child has its breakdowns, each once.
    EXPECT_EQ(childTexts(december->GetTreeItem()),
              (std::vector<std::string>{"Nach Auftragsnummern", "Nach Vertretern", "Nach Artikelgruppen",
                                        "Nach Artikeln", "Nach Kundengruppen", "Nach Kunden"}));
}

// Choosing the same key twice must lead to the same child, as the lookup by filters does for a
// drill-down.
TEST_F(TurnoverTree, ACustomerChosenUnderNeuBecomesOneFilteredChild)
{
    CCLUmsatz* customers = placed(make<CCLUmsatz>());
    // The kind is changed after the item was placed but before its children are made, so
    // CreateChildren sees an unfiltered customer breakdown and adds "Neu".
    customers->SetData(kUmsKunden, nullptr, nullptr, nullptr, nullptr, 0, -1, nullptr, nullptr);
    customers->CreateChildren();
    CCLUmsatz* first = nullptr;
    for (int round = 0; round < 2; ++round) {
        // The script has to be set up before GetFreeChild, which opens the browser. The double
        // click on row 0 chooses the first customer, in both rounds.
        qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver& b) { EXPECT_TRUE(b.doubleClick(0)) << b.error(); });
        auto* chosen = dynamic_cast<CCLUmsatz*>(customers->GetFreeChild());
        ASSERT_NE(chosen, nullptr);
        if (!first) first = chosen;
        EXPECT_EQ(chosen, first);
    }
    EXPECT_EQ(first->Customer(), "D000001");
    // The chosen customer is inserted on top, so "Neu" stays below it.
    EXPECT_EQ(childTexts(customers->GetTreeItem()), (std::vector<std::string>{"D000001", "Neu"}));
    // Its breakdowns are there at once, without expand placeholder.
    EXPECT_EQ(childTexts(first->GetTreeItem()),
              (std::vector<std::string>{"Nach Auftragsnummern", "Nach Monaten", "Nach Vertretern",
                                        "Nach Artikelgruppen", "Nach Artikeln"}));
    // Cancelled: nothing.
    qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver&) {});
    // The script chooses nothing, so the key stays empty. No copy is made, and the two nodes from
    // before remain.
    EXPECT_EQ(customers->GetFreeChild(), nullptr);
    EXPECT_EQ(childTexts(customers->GetTreeItem()).size(), 2u);
}

// Reduced variants drop kinds 2, 4 and 5 from the tree and from the menu alike.
TEST_F(TurnoverTree, TheReducedVariantsLeaveOutGroupsArticleGroupsAndRepresentatives)
{
    // Set before the children are made, because the variant is asked for at that moment and nodes
    // already made are not changed.
    company().frame().variant_code = "E";  // variant 7
    CCLUmsatz* item = root();
    item->CreateChildren();
    EXPECT_EQ(childTexts(item->GetTreeItem()),
              (std::vector<std::string>{"Nach Auftragsnummern", "Nach Monaten", "Nach Artikeln", "Nach Kunden"}));
    // Kinds 1, 3, 6 and 7 remain, hence 1992, 1994, 1997 and 1998.
    EXPECT_EQ(commands(*item), (std::vector<unsigned>{1992, 1994, 1997, 1998}));
    // The order breakdown hides the representative and its name.
    CCLUmsatz orders(windows_.main, windows_.chart, windows_.list, windows_.picture, windows_.tree);
    orders.SetData(kUmsAuftraege, nullptr, nullptr, nullptr, nullptr, 0, -1, nullptr, nullptr);
    calculate(orders, period(12));
    // 0xFFE7 is 0xFFFF without bits 3 and 4, so the fourth and fifth columns are hidden.
    EXPECT_EQ(orders.VisibleColumns(), 0xFFE7u);
    company().frame().variant_code = "";
    // The visible columns are set while results are received, so the change of variant shows up
    // only after the item has been calculated anew.
    orders.ToBeCalculated();
    calculate(orders, period(12));
    EXPECT_EQ(orders.VisibleColumns(), 0xFFFFu);
}

}  // namespace
}  // namespace ktchef::test
