// The order backlog of orders made through the document interface: an open
// order is listed with its rests, a position delivered in full but not
// invoiced with rest 0 to deliver, one invoiced but not delivered with rest
// 0 to invoice;
// the ranges are open on an empty side; the print by article groups the
// positions under their article.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragReport/order_backlog.h"
#include "AuftragReport/report_frame.h"
#include "AuftragReport/tests/journal_test.h"
#include "KtAbf2/document_kinds.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"

namespace ordrep_order_backlog {
namespace {

namespace kind = ktabf2::doc_kind;
using auftragreport::BacklogSort;

class OrderBacklog : public auftragreport::test::JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        if (HasFatalFailure()) return;
        committed(kind::kAuftrag, 0, 3, today_);                                     // A000001, open
        committed(kind::kLieferschein, committed(kind::kAuftrag, 0, 2, today_), 2, today_);  // A000002, delivered
        postedInvoice(4);  // A000003, invoiced but not delivered
    }
    // Order, article, the rests to deliver and to invoice and the value, a
    // line a position.
    std::vector<std::string> lines(const auftragreport::BacklogSelection& s)
    {
        std::vector<std::string> out;
        for (const auto& l : auftragreport::SelectBacklog(window(), s))
            out.push_back(l.orderNr + " " + l.article + " " + l.toDeliver.ToStr(2, 0) + " " +
                          l.toInvoice.ToStr(2, 0) + " " + l.value.ToStr(2, 0) + " " + l.valueToInvoice.ToStr(2, 0));
        return out;
    }
};

TEST_F(OrderBacklog, OpenPositionsWithTheirRests)
{
    EXPECT_EQ(lines({}), (std::vector<std::string>{"A000001 KABEL-10 3,00 3,00 37,50 37,50",
                                                   "A000002 KABEL-10 0,00 2,00 25,00 25,00",
                                                   "A000003 KABEL-10 4,00 0,00 50,00 0,00"}));
    auftragreport::BacklogSelection customers;
    customers.customerFrom = "D000002";
    EXPECT_TRUE(lines(customers).empty());
    customers.customerFrom = "";
    customers.customerTo = ktabf2::test::kCustomer;
    EXPECT_EQ(lines(customers).size(), 3u);
    auftragreport::BacklogSelection articles;
    articles.articleFrom = "KABEL-11";
    EXPECT_TRUE(lines(articles).empty());
}

TEST_F(OrderBacklog, PrintByArticleOrByOrder)
{
    auftragreport::BacklogSelection s;
    s.sort = BacklogSort::Article;
    EXPECT_EQ(auftragreport::PrintBacklog(window(), s), 1);
    ASSERT_EQ(printedPages().size(), 1u);
    const auto& page = printedPages()[0];
    EXPECT_TRUE(page.hasBlock(13) && page.hasBlock(9) && page.hasBlock(15) && page.hasBlock(11));
    // The article's total value 62,50, to deliver 37,50.
    EXPECT_NE(page.allText().find("62,50"), std::string::npos) << page.allText();

    s.sort = BacklogSort::Order;
    EXPECT_EQ(auftragreport::PrintBacklog(window(), s), 1);
    EXPECT_TRUE(printedPages()[0].hasBlock(7) && printedPages()[0].hasBlock(14) && printedPages()[0].hasBlock(10));
    s.articleFrom = "ZZZ";
    EXPECT_EQ(auftragreport::PrintBacklog(window(), s), 3);
}

// The chart sums an order's (or an article's) positions into one point;
// its title names the first range with a bound; the sort by delivery date
// has no chart.
TEST_F(OrderBacklog, ChartPointsAndTitle)
{
    auftragreport::BacklogSelection s;
    std::vector<std::string> points;
    s.sort = BacklogSort::Article;
    for (const auto& p : auftragreport::BacklogChartPoints(window(), s))
        points.push_back(p.label + " " + p.value.ToStr(2, 0) + " " + p.toDeliver.ToStr(2, 0) + " " +
                         p.toInvoice.ToStr(2, 0));
    EXPECT_EQ(points, std::vector<std::string>{"KABEL-10 112,50 87,50 62,50"});
    s.sort = BacklogSort::Order;
    EXPECT_EQ(auftragreport::BacklogChartPoints(window(), s).size(), 3u);

    EXPECT_EQ(auftragreport::BacklogChartTitle(s), "Auftragsbestandsliste  (Alle)");
    s.agentTo = "M000005";
    s.articleFrom = "KABEL";
    EXPECT_EQ(auftragreport::BacklogChartTitle(s), "Auftragsbestandsliste von M000000 bis M000005");

    qvx::ScriptDialog("GrafikDlg", [](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.cancel()); });
    s = {};
    EXPECT_EQ(auftragreport::ShowBacklogChart(window(), s), 1);
    s.sort = BacklogSort::Date;
    EXPECT_EQ(auftragreport::ShowBacklogChart(window(), s), 0);
}

// An order of the week (week/year) stored with its delivery week.
class OrderBacklogWeeks : public OrderBacklog {
protected:
    void weekOrder(unsigned week, int quantity)
    {
        Doc d = records();
        ASSERT_TRUE(ABFDocCreate(window(), d.document.get(), d.position.get(), kind::kAuftrag, 0,
                                 ktabf2::test::kCustomer, &today_, 1, &d.handle));
        const KALWOCHE kw = MakeKW(week, unsigned(today_.year));
        SetFieldValue(d.document.get(), ids::KtrWin::ABFDocTerminKW, &kw);
        tagCY amount = Currency(quantity).Cy();
        ASSERT_TRUE(ABFDocAddPosition(d.handle, 0, ktabf2::pos_type::kNormal, nullptr, ktabf2::test::kArticle, nullptr,
                                      nullptr, &amount, 0, nullptr));
        ASSERT_NE(commit(d), "");
    }
};

// By delivery week every week ends with its totals (block 12), after which
// the header starts the next week on a page of its own; the last week's
// totals come before the grand totals.
TEST_F(OrderBacklogWeeks, EachWeekEndsWithItsTotalsAndTheHeaderAgain)
{
    weekOrder(10, 1);
    weekOrder(11, 2);
    auftragreport::BacklogSelection s;
    s.sort = BacklogSort::Week;
    s.weekFrom = MakeKW(10, unsigned(today_.year));
    EXPECT_EQ(auftragreport::PrintBacklog(window(), s), 1);
    const auto& pages = printedPages();
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) EXPECT_TRUE(page.hasBlock(1) && page.hasBlock(7) && page.hasBlock(12));
    EXPECT_TRUE(pages[0].hasBlock(17) && !pages[0].hasBlock(11));
    EXPECT_TRUE(pages[1].hasBlock(11));
    // Week 10 holds 12,50, week 11 25,00, the list 37,50.
    EXPECT_NE(pages[0].allText().find("12,50"), std::string::npos) << pages[0].allText();
    EXPECT_NE(pages[1].allText().find("37,50"), std::string::npos) << pages[1].allText();
}

// The dialog shows the week row, or the date row for the sort by delivery
// date; customer and article bounds come from their lists; "&Druck..."
// prints and the dialog stays open.
TEST_F(OrderBacklog, DialogRowsFollowTheSortAndBoundsComeFromTheLists)
{
    namespace item = auftragreport::item;
    constexpr WORD kWocheVon = 3022;
    qvx::ScriptBrowser("BrKunden", [](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search(ktabf2::test::kCustomer));
        EXPECT_TRUE(list.choose()) << list.error();
    });
    qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search(ktabf2::test::kArticle));
        EXPECT_TRUE(list.choose()) << list.error();
    });
    qvx::ScriptDialog("PrintAuftragbestand", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.entries(item::kSortierung),
                  (std::vector<std::string>{"Erfassungsnummer", "Kundennummer", "Lieferwoche", "Liefertermin", "Artikel"}));
        EXPECT_TRUE(d.visible(kWocheVon));
        EXPECT_FALSE(d.visible(item::kDatumVon));
        EXPECT_TRUE(d.select(item::kSortierung, 3)) << d.error();
        EXPECT_FALSE(d.visible(kWocheVon));
        EXPECT_TRUE(d.visible(item::kDatumBis));
        EXPECT_TRUE(d.select(item::kSortierung, 4)) << d.error();
        EXPECT_TRUE(d.visible(kWocheVon));
        EXPECT_FALSE(d.visible(item::kDatumBis));
        EXPECT_TRUE(d.lookup(item::kKundeVon)) << d.error();
        EXPECT_EQ(d.text(item::kKundeVon), ktabf2::test::kCustomer);
        EXPECT_TRUE(d.lookup(item::kArtikelBis)) << d.error();
        EXPECT_EQ(d.text(item::kArtikelBis), ktabf2::test::kArticle);
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(AuftragsBestandCommand(window()), 1);
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    ASSERT_EQ(printedPages().size(), 1u);
    EXPECT_TRUE(printedPages()[0].hasBlock(13) && printedPages()[0].hasBlock(15));
}

}  // namespace
}  // namespace ordrep_order_backlog
