// The open orders on orders made through the document interface: an order
// without delivery keeps its whole value to deliver and to invoice, a part
// delivery lowers what is left to deliver, an over-delivery turns it
// negative and raises what is left to invoice, an order marked done is gone;
// both sort orders with their subtotals, the ranges, and the chart.
#include <gtest/gtest.h>

#include "AuftragReport/open_orders.h"
#include "AuftragLib/order_completion.h"
#include "AuftragReport/tests/report_support.h"
#include "controls/chart.h"
#include "controls/chart_server.h"
#include "ids/KtUtils.h"

namespace open_orders_test {
namespace {

using namespace auftragreport::test;
namespace kind = ktabf2::doc_kind;

// Builds a small set of orders in every state the list must tell apart, then reads the list back
// as text or as a chart. The orders are numbered A000001 to A000004 in the order SetUp makes them,
// and the tests rely on that. The print helper drives the dialog from sort choice to closing and
// returns the printed text, so each test only states its sort, its bounds and the expected lines.
class OpenOrders : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // orders would be made on a company that failed to open.
        if (HasFatalFailure()) return;
        order(kHuber, day(10, 1), {{kArticle, 3}});                 // 37,50, nothing delivered
        const LONG part = order(kMaier, day(12, 1), {{kArticle, 10}});  // 125,00, 4 delivered
        derived(kind::kLieferschein, part, kMaier, day(13, 1), {{kArticle, 4}});
        const LONG over = order(kHuber, day(14, 1), {{kPlug, 3}});  // 6,00, 5 delivered
        derived(kind::kLieferschein, over, kHuber, day(15, 1), {{kPlug, 5}});
        // Invoiced and marked done as the final print of its invoice does:
        // not listed.
        const LONG invoiced = invoice(kMaier, day(16, 1), {{kPlug, 1}});
        qvx::RecordPtr doc(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 1));
        qvx::RecordPtr stats(dbCreateOpenRecord(window(), nullptr, "*ABFPStat", 1));
        qvx::RecordPtr quantities(dbCreateOpenRecord(window(), nullptr, "*ArtMenge", 1));
        // The id is put into the key field first, because dbFind looks up the record by the value
        // the field holds.
        qvx::SetLongField(doc.get(), k::ABFDocId, invoiced);
        ASSERT_TRUE(dbFind(doc.get(), k::ABFDocId));
        ASSERT_EQ(SetAuftragReady(doc.get(), stats.get(), quantities.get(), FALSE, TRUE), 1);
    }
    // The bounds callback runs after the sort is chosen and before the print. Printing leaves the
    // dialog open, so the script has to cancel it to let the command return.
    std::string print(int sort, const std::string& name, const std::function<void(qvx::DlgDriver&)>& bounds = {})
    {
        std::string text;
        EXPECT_EQ(run(auftragreport::OffeneAuftraege, "PrintOfAuftrag", name,
                      [&](qvx::DlgDriver& d) {
                          EXPECT_TRUE(d.select(auftragreport::item::kSortierung, sort)) << d.error();
                          if (bounds) bounds(d);
                          EXPECT_TRUE(d.ok()) << d.error();
                          EXPECT_TRUE(d.cancel());
                      },
                      &text),
                  1);
        return text;
    }
};

TEST_F(OpenOrders, ListsWhatIsLeftToDeliverAndToInvoice)
{
    const std::string text = print(0, "offene_auftraege");
    using qvx::testing::HasLine;
    EXPECT_TRUE(HasLine(text, {"Sortiert nach:", "Erfassungsnummer"})) << text;
    EXPECT_TRUE(HasLine(text, {"A000001", kHuber, "37,50", "37,50", "37,50"})) << text;
    // Four of ten are delivered, so 6 x 12,50 = 75,00 is left to deliver; nothing is invoiced yet,
    // so the full 125,00 is left to invoice.
    EXPECT_TRUE(HasLine(text, {"A000002", kMaier, "125,00", "75,00", "125,00"})) << text;
    // Three plugs at 2,00 are ordered and five delivered: (3 - 5) x 2,00 = -4,00 to deliver, and
    // the five delivered make 10,00 to invoice.
    EXPECT_TRUE(HasLine(text, {"A000003", kHuber, "6,00", "-4,00", "10,00"})) << "over-delivered\n" << text;
    EXPECT_EQ(text.find("A000004"), std::string::npos) << "the invoiced order\n" << text;
    // The negative rest counts in the sum: 37,50 + 75,00 - 4,00 = 108,50.
    EXPECT_TRUE(HasLine(text, {"Gesamtsumme", "168,50", "108,50", "172,50"})) << text;
    EXPECT_LT(text.find("A000001"), text.find("A000002"));
    EXPECT_LT(text.find("A000002"), text.find("A000003"));
}

TEST_F(OpenOrders, ByCustomerWithSubtotalsAndRanges)
{
    std::string text = print(1, "offene_auftraege_kunde");
    using qvx::testing::HasLine;
    EXPECT_TRUE(HasLine(text, {"Sortiert nach:", "Kundennummer"})) << text;
    EXPECT_TRUE(HasLine(text, {kHuber, "Elektro Huber"})) << text;
    // Both of Huber's orders together: 37,50 + 6,00 ordered, 37,50 - 4,00 to deliver, 37,50 +
    // 10,00 to invoice.
    EXPECT_TRUE(HasLine(text, {"Summe Kunde", "43,50", "33,50", "47,50"})) << text;
    // No change of customer follows the last group, so its subtotal has to come from the end of
    // the list.
    EXPECT_TRUE(HasLine(text, {"Summe Kunde", "125,00", "75,00", "125,00"})) << "the last customer too\n" << text;
    // A000003 before A000002 is possible only when the customer leads the sort, as by number they
    // stand the other way round.
    EXPECT_LT(text.find("A000003"), text.find("A000002")) << "Huber's orders first\n" << text;

    // With both bounds on the same representative only Maier's order is left. A customer without a
    // representative drops out as soon as this range is set.
    text = print(1, "offene_auftraege_vertreter", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(auftragreport::item::kVertreterVon, kRepresentative)) << d.error();
        EXPECT_TRUE(d.enter(auftragreport::item::kVertreterBis, kRepresentative)) << d.error();
    });
    EXPECT_EQ(text.find(kHuber), std::string::npos) << "Huber has no representative\n" << text;
    EXPECT_TRUE(HasLine(text, {"Gesamtsumme", "125,00", "75,00", "125,00"})) << text;

    // Only the upper bound is given: the empty lower side is open and the bound itself is
    // included, so the totals equal Huber's subtotal above.
    text = print(0, "offene_auftraege_kunde_bis", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(auftragreport::item::kKundeBis, kHuber)) << d.error();
    });
    EXPECT_EQ(text.find("A000002"), std::string::npos) << text;
    EXPECT_TRUE(HasLine(text, {"Gesamtsumme", "43,50", "33,50", "47,50"})) << text;
}

TEST_F(OpenOrders, ChartsTheEndAmountsPerCustomer)
{
    auftragreport::OpenOrderSelection s;
    EXPECT_EQ(auftragreport::OpenOrdersChartTitle(s), "Offene Aufträge  (Alle)");
    // A side left empty is filled in the title with the lowest or highest number, here M999999 for
    // the missing upper bound.
    s.representatives.from = kRepresentative;
    EXPECT_EQ(auftragreport::OpenOrdersChartTitle(s), "Offene Aufträge von M000001 bis M999999");
    // The representative bound is still set, yet the title now names the customers: their range
    // goes first when both are given.
    s.customers.to = kHuber;
    EXPECT_EQ(auftragreport::OpenOrdersChartTitle(s), "Offene Aufträge von D000000 bis D000001");

    EXPECT_EQ(run(auftragreport::OffeneAuftraege, "PrintOfAuftrag", "offene_auftraege_grafik",
                  [&](qvx::DlgDriver& d) {
                      EXPECT_TRUE(d.select(auftragreport::item::kSortierung, 1)) << d.error();
                      // The chart's script is registered before the button is clicked, because the
                      // click opens that dialog while this outer script is still running.
                      qvx::ScriptDialog("GrafikDlg", [&](qvx::DlgDriver& g) {
                          const GraphicCtlInfo* info = GetGraphicCtlInfo(DlgGetItem(g.window(), ids::KtUtils::itGrafik));
                          const qvx::ChartPicture* pic = info ? qvx::chartserver::picture(info->chartNumber) : nullptr;
                          ASSERT_NE(pic, nullptr);
                          EXPECT_EQ(pic->legends, (std::vector<std::string>{"Auftragswert", "Restwert geliefert",
                                                                            "Restwert bestellt"}));
                          EXPECT_EQ(pic->xTitle, "Kunden");
                          // Three open orders make two points, since sorting by customer joins
                          // Huber's two orders into one.
                          ASSERT_EQ(pic->points, 2);
                          EXPECT_EQ(pic->labels[0], kHuber);
                          // End amounts with 19 % tax: 44,63 + 7,14.
                          EXPECT_DOUBLE_EQ(pic->valueAt(0, 0), 51.77);
                          // The first index is the customer and the second the series, so this is
                          // Maier's order value with tax: 125,00 x 1,19 = 148,75.
                          EXPECT_DOUBLE_EQ(pic->valueAt(1, 0), 148.75);
                          ktutils::test::Picture(g.window(), "offene_auftraege_grafik.png", kFolder);
                          EXPECT_TRUE(g.cancel());
                      });
                      // The chart button takes the place of OK here, so the script shows the chart
                      // without asking for a print, and the dialog is still open to be cancelled
                      // afterwards.
                      EXPECT_TRUE(d.click(auftragreport::item::kGrafik)) << d.error();
                      EXPECT_TRUE(d.cancel());
                  }),
              1);
}

}  // namespace
}  // namespace open_orders_test
