// The backlog items: child trees, drill-down menus and children, free
// choices, definitions, query texts, and the sales backlog of the sample
// company (its two open orders) reckoned by hand.
#include "KtChef/backlog_items.h"
#include "KtChef/constants.h"
#include "KtChef/prompts.h"
#include "KtChef/queries.h"
#include "KtChef/tests/chef_support.h"
#include "br/br_driver.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"

namespace ktchef::test {
namespace {

// Tests the sales and purchase backlog items on a real tree and the sample company's data. Most
// tests start with SetData, which sets the breakdown kind and the filters, and then check what
// follows from them: the menu of further directions, the query with its bound values, the saved
// definition or the calculated rows. Items passed through placed() belong to the tree, while those
// on the stack or in a unique_ptr stay with the test. Drill-downs read the result rows, so an item
// needs rows before GetDrillDownChild can find a child; free choices open a browser that must be
// scripted beforehand.
class BacklogItemsTest : public ChefTest {};

// A sales backlog whose result rows the test sets, to drill down from.
class BacklogRows : public CCLAuftragsBestand {
public:
    using CCLAuftragsBestand::CCLAuftragsBestand;
    // Replaces the inherited result rows directly, so a drill-down can be tested without Calculate
    // and with rows the sample company does not have.
    void setRows(std::vector<std::vector<std::string>> rows) { m_Rows = std::move(rows); }
};

// The week 7 of 2001 as the delivery-week fields hold it.
constexpr unsigned kWeek7Of2001 = 7u | (2001u << 16);

// Takes the first child and then follows the next-sibling links, so the handles come in tree
// order. The result is a finished list and is empty for a node without children.
std::vector<HTREEITEM> BacklogChildNodes(HWND tree, HTREEITEM node)
{
    std::vector<HTREEITEM> nodes;
    for (HTREEITEM c = TreeViewGetChildItem(tree, node); c;
         c = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(c))))
        nodes.push_back(c);
    return nodes;
}

// Flattens the offer to its command ids in menu order. An item that offers no menu gives an empty
// list, which is how the cases below write "no direction left"; a single-direction offer counts as
// a failure here.
std::vector<unsigned> MenuCommands(CCLItem& item)
{
    std::vector<unsigned> commands;
    const DrillDownOffer offer = item.GetDrillDownDirection();
    EXPECT_FALSE(offer.single);
    if (offer.menu)
        for (const auto& [command, text] : offer.menu->commands) commands.push_back(command);
    return commands;
}

// Expanding a module's item replaces the one empty placeholder child by the four breakdowns. A
// second CreateChildren must leave them as they are and still return 1.
TEST_F(BacklogItemsTest, TheModulesItemsGetFourBreakdownsAndThreeNewNodesOnce)
{
    struct Case {
        CCLBacklogItem* item;
        std::vector<std::string> children;
    };
    const Case cases[] = {
        {placed(make<CCLBestellBestand>()),
         {"Nach Lieferwochen", "Nach Artikeln", "Nach Lieferanten", "Nach Bestellungen"}},
        {placed(make<CCLAuftragsBestand>()),
         {"Nach Lieferwochen", "Nach Artikeln", "Nach Kunden", "Nach Auftragsnummern"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->GetTitle(0));
        HTREEITEM node = c.item->GetTreeItem();
        EXPECT_EQ(childTexts(node), std::vector<std::string>{""}) << "the expand placeholder";
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(c.item->CreateChildren(), 1);
            EXPECT_EQ(childTexts(node), c.children);
        }
        std::vector<std::vector<std::string>> grandChildren;
        for (HTREEITEM child : BacklogChildNodes(windows_.tree, node)) grandChildren.push_back(childTexts(child));
        const std::vector<std::string> none, neu{"Neu"};
        // The lists stand in the order of the children: the week breakdown comes first and has no
        // node below it, while the article, person and order breakdowns hold one "Neu" node for a
        // free choice.
        EXPECT_EQ(grandChildren, (std::vector<std::vector<std::string>>{none, neu, neu, neu}));
    }
}

// A direction drops out of the menu once the current breakdown or a filter has used it. An order
// breakdown, for example, leaves only the articles, while a person breakdown leaves orders,
// articles and weeks.
TEST_F(BacklogItemsTest, MenusOfferTheDirectionsThatStillNarrow)
{
    const unsigned byOrder = 1992, byPerson = 1993, byArticle = 1994, byWeek = 1995;
    struct Case {
        const char* what;
        int kind;
        const char *person, *order, *article, *project;
        unsigned week;
        std::vector<unsigned> sales, purchases;
    };
    // MenuCommands keeps the menu's order, so the expected lists must name the commands in this
    // order: order, person, article, week.
    const std::vector<unsigned> all{byOrder, byPerson, byArticle, byWeek};
    const Case cases[] = {
        {"total", kBacklogTotal, "", "", "", "", 0, all, all},
        {"by order", kBacklogByOrder, "", "", "", "", 0, {byArticle}, {byArticle}},
        {"by person", kBacklogByPerson, "", "", "", "", 0, {byOrder, byArticle, byWeek}, {byOrder, byArticle, byWeek}},
        {"by week", kBacklogByWeek, "", "", "", "", 0, {byOrder, byPerson, byArticle}, {byOrder, byPerson, byArticle}},
        {"project filter", kBacklogByProject, "", "", "", "P1", 0, {byPerson, byArticle, byWeek}, {}},
        {"order filter", kBacklogByOrder, "", "A000001", "", "", 0, {byArticle}, {byArticle}},
        {"nothing left", kBacklogByArticle, "", "A000001", "X", "", 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCLAuftragsBestand sales(window(), nullptr, nullptr, nullptr, nullptr);
        sales.SetData(c.kind, c.person, c.order, c.article, c.project, static_cast<int>(c.week));
        EXPECT_EQ(MenuCommands(sales), c.sales);
        // SetData of the purchase backlog takes no project, so the project row is checked for
        // sales only and its empty purchase list is not compared.
        if (c.kind == kBacklogByProject) continue;
        CCLBestellBestand purchases(window(), nullptr, nullptr, nullptr, nullptr);
        purchases.SetData(c.kind, c.person, c.order, c.article, static_cast<int>(c.week));
        EXPECT_EQ(MenuCommands(purchases), c.purchases);
    }
    CCLAuftragsBestand customers(window(), nullptr, nullptr, nullptr, nullptr);
    // Null filters are accepted like the empty strings used above.
    customers.SetData(kBacklogByPerson, nullptr, nullptr, nullptr, nullptr, 0);
    const DrillDownOffer offer = customers.GetDrillDownDirection();
    // The menu is dereferenced next, so the test must stop here if none is offered.
    ASSERT_TRUE(offer.menu);
    EXPECT_EQ(offer.menu->commands.front().second, "Nach Auftragsnummern");
}

// One drill-down from a week row creates two levels, a node for the week and below it the chosen
// breakdown, and returns the lower one. Repeating it must find both again instead of adding them.
TEST_F(BacklogItemsTest, DrillingDownTheSameRowTwiceGivesOneChild)
{
    auto* weeks = placed(make<BacklogRows>());
    weeks->SetData(kBacklogByWeek, nullptr, nullptr, nullptr, nullptr, 0);
    // Expanding first removes the placeholder, so that the week node is later the only child.
    weeks->CreateChildren();
    // The week breakdown's row: the shown week, then the packed week of its
    // hidden column.
    weeks->setRows({{"07/01", std::to_string(kWeek7Of2001), "10,00", "0,00"}});
    // Direction 2 on row 0 leads to the article breakdown, which is also the third command,
    // counted from 0, in the "by week" menu of the test above.
    CCLItem* first = weeks->GetDrillDownChild(2, 0);
    ASSERT_TRUE(first);
    const auto treeSize = [&] {
        int n = 0;
        for (HTREEITEM c = TreeViewGetFirstItem(windows_.tree); c; c = TreeViewGetNextItem(windows_.tree, c)) ++n;
        return n;
    };
    // The baseline is taken after the first drill-down, so a duplicate of the week node or of the
    // article node would raise the count.
    const int nodes = treeSize();
    EXPECT_EQ(weeks->GetDrillDownChild(2, 0), first);
    EXPECT_EQ(treeSize(), nodes);

    auto* byArticle = static_cast<CCLAuftragsBestand*>(first);
    EXPECT_EQ(byArticle->Filter().kind, kBacklogByArticle);
    // The filter carries the packed number of the hidden column, 7 + 2001 * 65536 = 131137543, and
    // not the shown text "07/01".
    EXPECT_EQ(byArticle->Filter().week, kWeek7Of2001);
    HTREEITEM week = TreeViewGetParentItem(windows_.tree, byArticle->GetTreeItem());
    auto* weekItem = static_cast<CCLAuftragsBestand*>(ItemOfNode(windows_.tree, week));
    ASSERT_TRUE(weekItem);
    EXPECT_EQ(weekItem->GetTitle(0), "07/01");
    EXPECT_EQ(weekItem->Filter().kind, kBacklogByWeek);
    // Its own children came with it: by order, by customer, by article.
    EXPECT_EQ(childTexts(week), (std::vector<std::string>{"Nach Artikeln", "Nach Kunden", "Nach Auftragsnummern"}));
    EXPECT_EQ(childTexts(weeks->GetTreeItem()), (std::vector<std::string>{"07/01"}));
    // The complete title joins the titles from the top item down, with the separator also in front
    // of the first one.
    EXPECT_EQ(byArticle->GetCompleteTitle(0), " - Nach Lieferwochen - 07/01 - Nach Artikeln");

    // A row outside the result or without a value gives nothing.
    EXPECT_FALSE(weeks->GetDrillDownChild(2, 1));
    // This row exists, but its week text is empty and its packed week is 0, so there is nothing to
    // filter by.
    weeks->setRows({{"", "0", "1,00", "0,00"}});
    EXPECT_FALSE(weeks->GetDrillDownChild(2, 0));
}

// A definition is the class id followed by its fields, each ended by the character \x01. The order
// number is stored before the person, although SetData takes the person first.
TEST_F(BacklogItemsTest, DefinitionsKeepEveryFilterAndTheOldFormGainsTheProject)
{
    std::string text;
    CCLBestellBestand purchases(window(), nullptr, nullptr, nullptr, nullptr);
    CCLAuftragsBestand sales(window(), nullptr, nullptr, nullptr, nullptr);
    // The literals are split because a hex escape takes in all hex digits that follow it: "\x01"
    // directly followed by 0, A or D would become a different character.
    EXPECT_EQ(purchases.Save(text), std::string("2\x01\x01\x01\x01"
                                                "0\x01"
                                                "0\x01"));
    // Save appends to the string it is given, so the text is emptied before the next item.
    text.clear();
    EXPECT_EQ(sales.Save(text), std::string("13\x01\x01\x01\x01"
                                            "0\x01"
                                            "0\x01\x01"));

    // The values hold a quote and dashes, and the week has both halves set, so a field lost, cut
    // or swapped on the way would make the filters differ.
    sales.SetData(kBacklogByArticle, "D000001", "A000001", "HZ-\"VENTIL", "P-7", static_cast<int>(kWeek7Of2001));
    purchases.SetData(kBacklogByWeek, "K000001", "B000002", "SCHRAUBE", static_cast<int>(kWeek7Of2001));
    for (CCLBacklogItem* item : {static_cast<CCLBacklogItem*>(&sales), static_cast<CCLBacklogItem*>(&purchases)}) {
        std::string saved;
        item->Save(saved);
        const auto id = DefinitionClassId(saved.c_str());
        ASSERT_TRUE(id);
        const char* end = nullptr;
        std::unique_ptr<CCLItem> back(CreateItemFromDefinition(id->first, windows_, id->second, &end));
        ASSERT_TRUE(back);
        // The reader must have consumed the whole definition, since end is where a following
        // definition would begin.
        EXPECT_EQ(*end, '\0');
        EXPECT_EQ(static_cast<CCLBacklogItem&>(*back).Filter(), item->Filter());
        std::unique_ptr<CCLItem> copy(DuplicateItem(item));
        ASSERT_TRUE(copy);
        EXPECT_EQ(static_cast<CCLBacklogItem&>(*copy).Filter(), item->Filter());
    }

    // Class id 1: five fields, no project; saved again as class 13.
    const char old[] = "A000002\x01"
                       "D000002\x01\x01"
                       "0\x01"
                       "1\x01"
                       "rest";
    const char* end = nullptr;
    // The class id is passed as an argument, so the text starts with the first field.
    std::unique_ptr<CCLItem> restored(CreateItemFromDefinition(kClassAuftragsBestandAlt, windows_, old, &end));
    ASSERT_TRUE(restored);
    // The old form ends after five fields; reading a project as a sixth field would run into the
    // text that follows.
    EXPECT_STREQ(end, "rest");
    std::string again;
    // The last separator ends the added project field, which is empty because the old text had
    // none.
    EXPECT_EQ(restored->Save(again), std::string("13\x01"
                                                 "A000002\x01"
                                                 "D000002\x01\x01"
                                                 "0\x01"
                                                 "1\x01\x01"));
    EXPECT_EQ(restored->GetTitle(0), "A000002");

    // Over-long stored numbers are cut to the field's width.
    CCLAuftragsBestand cut(window(), nullptr, nullptr, nullptr, nullptr);
    cut.Load("123456789012\x01\x01\x01"
             "0\x01"
             "1\x01\x01");
    EXPECT_EQ(cut.Filter().order, "12345678");
}

// Filter values travel as query parameters and must not appear in the SQL text. The TOP limit
// belongs to the person breakdown in its initial view and goes away when the view is a list.
TEST_F(BacklogItemsTest, FiltersAreBoundAndTheTopClauseStandsOnlyInChartBreakdowns)
{
    CCLBestellBestand purchases(window(), nullptr, nullptr, nullptr, nullptr);
    purchases.SetData(kBacklogByPerson, "K\"1", "", "A\"B", 0);
    auto query = purchases.GetSQLQueryString();
    ASSERT_TRUE(query);
    // Searching backwards from position 0 can only match at the start, so this tests that the text
    // begins with the clause.
    EXPECT_EQ(query->text.rfind("SELECT TOP " + std::to_string(TopCount()) + " D.BestDocLiefNr AS SumKonto", 0), 0u)
        << query->text;
    EXPECT_EQ(query->text.find('"'), std::string::npos) << "no value in the text";
    ASSERT_EQ(query->params.size(), 8u);
    // Parameters are matched by position: the article is the first bound value and the person the
    // fifth. Reordering the conditions in the query means reordering the values with them.
    EXPECT_EQ(query->params[0], qvx::SqlValue(std::string("A\"B")));
    EXPECT_EQ(query->params[4], qvx::SqlValue(std::string("K\"1")));

    purchases.SetViewType(kViewList);
    EXPECT_EQ(purchases.GetSQLQueryString()->text.find("TOP"), std::string::npos);
    for (int kind : {kBacklogTotal, kBacklogByWeek}) {
        CCLAuftragsBestand sales(window(), nullptr, nullptr, nullptr, nullptr);
        sales.SetData(kind, nullptr, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ(sales.GetSQLQueryString()->text.find("TOP"), std::string::npos) << kind;
    }
    // A stored kind the classes do not have has no query, record or title.
    CCLBestellBestand unknown(window(), nullptr, nullptr, nullptr, nullptr);
    unknown.SetData(kBacklogByProject, nullptr, nullptr, nullptr, 0);
    EXPECT_FALSE(unknown.GetSQLQueryString());
    EXPECT_EQ(unknown.GetTitle(0), "");
    PERIODE p = period(13);
    // Calculate returns 1 even though there is no query to run, so the return value alone does not
    // show that a result exists; IsCalculated does.
    EXPECT_EQ(unknown.Calculate(&p, 0), 1);
    EXPECT_FALSE(unknown.IsCalculated());
}

TEST_F(BacklogItemsTest, TheSampleCompanysOpenOrdersSumTheirPositions)
{
    // The sample's two orders, neither completed: A000001 for D000001 with
    // 10 x 24,90 and 10 x 16,90; A000002 for D000002 with 40 x 3,20 and
    // 2 x 39,80, each delivered in full.
    struct Case {
        int kind;
        const char* article;
        std::vector<std::vector<std::string>> rows;
    };
    // A000001 gives 249,00 + 169,00 = 418,00 and A000002 gives 128,00 + 79,60 = 207,60, together
    // 625,60. The article filter PF-22 leaves the one position of 40 pieces, 40 x 3,20 = 128,00.
    const Case cases[] = {
        {kBacklogTotal, "", {{"625,60", "625,60"}}},
        {kBacklogByOrder,
         "",
         {{"A000001", "D000001", "", "418,00", "418,00", ""}, {"A000002", "D000002", "", "207,60", "207,60", ""}}},
        {kBacklogByPerson, "", {{"D000001", "", "418,00", "418,00"}, {"D000002", "", "207,60", "207,60"}}},
        {kBacklogByArticle, "PF-22", {{"PF-22", "", "40,00", "40,00", "128,00", "128,00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CCLAuftragsBestand sales(window(), windows_.chart, windows_.list, windows_.picture, windows_.tree);
        sales.SetData(c.kind, nullptr, nullptr, c.article, nullptr, 0);
        calculate(sales, period(13));
        // The row count must match before the loop indexes the rows.
        ASSERT_EQ(sales.Rows().size(), c.rows.size());
        // An empty expected cell means "not compared", except in the first column, which holds the
        // key of the row.
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            for (std::size_t col = 0; col < c.rows[r].size(); ++col)
                if (!c.rows[r][col].empty() || col == 0) {
                    EXPECT_EQ(sales.Rows()[r].at(col), c.rows[r][col]) << r << "/" << col;
                }
    }
    // A filter with quotes finds nothing and breaks nothing.
    CCLAuftragsBestand quoted(window(), windows_.chart, windows_.list, windows_.picture, windows_.tree);
    quoted.SetData(kBacklogByOrder, "D\"'1", nullptr, "x\"", "'", 0);
    calculate(quoted, period(13));
    EXPECT_TRUE(quoted.Rows().empty());
}

// Choosing a customer below "Neu" creates a child for that customer, and choosing the same one
// again must return the existing child.
TEST_F(BacklogItemsTest, AFreeChoiceOfAValueThatHasAChildReturnsIt)
{
    auto* total = placed(make<CCLAuftragsBestand>());
    total->CreateChildren();
    CCLBacklogItem* customers = nullptr;
    // The customer breakdown is found by its kind, so the search does not depend on its title or
    // position.
    for (HTREEITEM c : BacklogChildNodes(windows_.tree, total->GetTreeItem()))
        if (auto* item = dynamic_cast<CCLBacklogItem*>(ItemOfNode(windows_.tree, c));
            item && item->Filter().kind == kBacklogByPerson)
            customers = item;
    ASSERT_TRUE(customers);
    CCLItem* first = nullptr;
    for (int round = 0; round < 2; ++round) {
        // GetFreeChild opens the browser itself, so the script must be set before each call. Both
        // rounds pick row 0 and thus the same customer.
        qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver& b) { EXPECT_TRUE(b.doubleClick(0)) << b.error(); });
        CCLItem* child = customers->GetFreeChild();
        ASSERT_TRUE(child);
        if (!first) first = child;
        EXPECT_EQ(child, first);
    }
    const auto texts = childTexts(customers->GetTreeItem());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Neu");
    // The new child stands before "Neu" and its text is the chosen customer number. Its own
    // children no longer offer a breakdown by customer.
    EXPECT_EQ(texts[0], static_cast<CCLBacklogItem*>(first)->Filter().person);
    EXPECT_EQ(childTexts(first->GetTreeItem()),
              (std::vector<std::string>{"Nach Lieferwochen", "Nach Artikeln", "Nach Auftragsnummern"}));
    // Cancelled: nothing.
    qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver&) {});
    EXPECT_FALSE(customers->GetFreeChild());
    EXPECT_EQ(childTexts(customers->GetTreeItem()).size(), 2u);
}

TEST_F(BacklogItemsTest, ThePurchaseOrderListShowsOnlyOpenPurchaseOrders)
{
    qvx::RecordPtr document(CreateRecord(window(), nullptr, "*BestDok"));
    ASSERT_TRUE(document);
    // Starting at -1 keeps a browser that never opened apart from one that opened with no rows.
    long shown = -1;
    qvx::ScriptBrowser("Bestell", [&](qvx::BrowseDriver& b) { shown = b.rowCount(); });
    EXPECT_EQ(ClBrowseBestell(window(), document.get()), 0);
    EXPECT_EQ(shown, 0) << "the sample company has no purchase orders";
}

}  // namespace
}  // namespace ktchef::test
