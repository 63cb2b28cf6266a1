// The customer sales list on posted invoices: the printed turnover per
// customer in each sort order against the statistics summed by SQL, the
// period and number bounds, the remembered from-date (written by a print,
// not by a chart), the chart, and an empty selection.
#include <gtest/gtest.h>

#include "AuftragReport/customer_sales.h"
#include "AuftragReport/tests/report_support.h"
#include "controls/chart.h"
#include "controls/chart_server.h"
#include "ids/AuftragReport.h"
#include "ids/KtUtils.h"
#include "utils/registry.h"

namespace customer_sales_test {
namespace {

namespace r = ids::AuftragReport;
using namespace auftragreport::test;

// Drives the customer sales list through its dialog and compares the printed text with known sums.
// The tests pass run a script that fills in the dialog, prints or opens the chart and then
// cancels, because a print leaves the dialog open; run gives back the command's result and, where
// asked for, the printed text. The setup clears the stored settings before it builds the sales, so
// the default dates are those of a first opening. The sums rest on two customers with sales,
// kHuber with 41,50 and kMaier with 135,00, together 176,50.
class CustomerSalesList : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // A fatal failure in the base setup returns from that function alone, so it has to be
        // asked for here before window() and the sales are used.
        if (HasFatalFailure()) return;
        // The third test expects 1 January as from-date at its first opening and then has another
        // date remembered, so settings left by an earlier test must not survive into the next one.
        RegistryDeleteKey(window(), "Globals\\Abf", 1);
        sales();
    }
    static void select(qvx::DlgDriver& d, int sort, const std::string& from, const std::string& to)
    {
        // The sort is the position in the selection field, 0 to 3 in these tests. The dates go in
        // as text, so an empty string clears the field and leaves that side of the period open.
        EXPECT_TRUE(d.select(auftragreport::item::kSortierung, sort)) << d.error();
        EXPECT_TRUE(d.enter(auftragreport::item::kDatumVon, from)) << d.error();
        EXPECT_TRUE(d.enter(auftragreport::item::kDatumBis, to)) << d.error();
    }
};

TEST_F(CustomerSalesList, PrintsEachCustomersTurnoverInTheChosenOrder)
{
    // Both bounds are inclusive. The customer condition is put in front of this text, so its value
    // has to come first in the parameter list.
    const std::string all = "ABFStatDatum >= ? AND ABFStatDatum <= ?";
    const std::vector<qvx::SqlValue> year = {day(1, 1), day(31, 12)};
    // These sums check the test data itself. They are assertions that stop the test, since the
    // printed figures below mean nothing if the posted sales differ: 41,50 + 135,00 = 176,50.
    ASSERT_EQ(turnover("ABFStatKundenNr = ? AND " + all, {kHuber, day(1, 1), day(31, 12)}), "41,50");
    ASSERT_EQ(turnover("ABFStatKundenNr = ? AND " + all, {kMaier, day(1, 1), day(31, 12)}), "135,00");
    ASSERT_EQ(turnover(all, year), "176,50");

    struct Case {
        int sort;
        const char* heading;
        std::vector<const char*> order;  // customers from top to bottom
    };
    // Sorts 0 and 1 give the same sequence here, by number and by name. Sort 2 puts the highest
    // turnover first, 135,00 before 41,50, and sort 3 the lowest postal code, 80331 before 93047;
    // both therefore turn the two customers round.
    for (const Case& c : {Case{0, "Kundenumsatzliste", {kHuber, kMaier}},
                          Case{1, "Kundenumsatzliste", {kHuber, kMaier}},  // "Elektro Huber" before "Maier Bau"
                          Case{2, "Kundenumsatzliste nach Umsatz", {kMaier, kHuber}},
                          Case{3, "Kundenumsatzliste nach Postleitzahl", {kMaier, kHuber}}}) {
        SCOPED_TRACE(c.sort);
        std::string text;
        // The result is 1 although the script ends with Cancel: what counts is that something was
        // printed while the dialog was open.
        EXPECT_EQ(run(auftragreport::KundenUmsatzListe, "PrintUmsatzKd", "kundenumsatz_" + std::to_string(c.sort),
                      [&](qvx::DlgDriver& d) {
                          select(d, c.sort, DateText(day(1, 1)), DateText(day(31, 12)));
                          EXPECT_TRUE(d.ok()) << d.error();
                          EXPECT_FALSE(d.ended()) << "the dialog stays open";
                          EXPECT_TRUE(d.cancel());
                      },
                      &text),
                  1);
        EXPECT_TRUE(qvx::testing::HasLine(text, {c.heading})) << text;
        EXPECT_TRUE(qvx::testing::HasLine(text, {"Von : " + DateText(day(1, 1)), "Bis :" + DateText(day(31, 12))}))
            << text;
        if (c.sort == 3) {  // postal code and town first
            EXPECT_TRUE(qvx::testing::HasLine(text, {"93047", "Regensburg", kHuber, "Elektro Huber", "41,50"})) << text;
            EXPECT_TRUE(qvx::testing::HasLine(text, {"80331", "München", kMaier, "Maier Bau", kRepresentative,
                                                     "135,00"}))
                << text;
        } else {
            EXPECT_TRUE(qvx::testing::HasLine(text, {kHuber, "Elektro Huber", "93047", "41,50"})) << text;
            EXPECT_TRUE(qvx::testing::HasLine(text, {kMaier, "Maier Bau", "80331", "München", kRepresentative,
                                                     "135,00"}))
                << text;
        }
        // A text that is not found gives npos, which is greater than any position, so this
        // comparison relies on the line checks above to prove that both customers were printed.
        EXPECT_LT(text.find(c.order[0]), text.find(c.order[1])) << text;
        EXPECT_TRUE(qvx::testing::HasLine(text, {"Gesamtumsatz", "176,50"})) << text;
        EXPECT_EQ(text.find(kAdler), std::string::npos) << "no sales, not listed\n" << text;
    }
    // Checked once after the loop, so a message box in any of the four prints fails the test.
    EXPECT_TRUE(ktutils::test::Messages().empty()) << ::testing::PrintToString(ktutils::test::Messages());
}

TEST_F(CustomerSalesList, BoundsCutThePeriodAndTheCustomers)
{
    std::string text;
    EXPECT_EQ(run(auftragreport::KundenUmsatzListe, "PrintUmsatzKd", "kundenumsatz_bereich",
                  [&](qvx::DlgDriver& d) {
                      // 1 February to 31 March. Of kHuber's 41,50 just 4,00 falls into this
                      // period, while kMaier's 135,00 lies wholly inside it, which makes the total
                      // 139,00.
                      select(d, 0, DateText(day(1, 2)), DateText(day(31, 3)));
                      EXPECT_TRUE(d.ok()) << d.error();
                      EXPECT_TRUE(d.cancel());
                  },
                  &text),
              1);
    EXPECT_TRUE(qvx::testing::HasLine(text, {kHuber, "4,00"})) << "only the March invoice\n" << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Gesamtumsatz", "139,00"})) << text;

    EXPECT_EQ(run(auftragreport::KundenUmsatzListe, "PrintUmsatzKd", "kundenumsatz_kunde",
                  [&](qvx::DlgDriver& d) {
                      // Without dates the whole turnover counts, and the lower customer bound
                      // alone has to drop kHuber, whose number sorts before kMaier. The total is
                      // then kMaier's 135,00.
                      select(d, 0, "", "");
                      EXPECT_TRUE(d.enter(auftragreport::item::kKundeVon, kMaier)) << d.error();
                      EXPECT_TRUE(d.ok()) << d.error();
                      EXPECT_TRUE(d.cancel());
                  },
                  &text),
              1);
    // The first print did contain kHuber, so this also requires run to replace the text instead of
    // appending to it.
    EXPECT_EQ(text.find(kHuber), std::string::npos) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Gesamtumsatz", "135,00"})) << text;
}

TEST_F(CustomerSalesList, RemembersThePrintedFromDateAndShowsTheChart)
{
    tagKDATE today{};
    GetCurDate(&today);
    const tagKDATE newYear{1, 1, today.year};
    // First opening: 1 January to today; the chart leaves the value alone,
    // the print keeps its from-date.
    EXPECT_EQ(run(auftragreport::KundenUmsatzListe, "PrintUmsatzKd", "kundenumsatz_grafik",
                  [&](qvx::DlgDriver& d) {
                      EXPECT_EQ(d.text(auftragreport::item::kDatumVon), DateText(newYear));
                      EXPECT_EQ(d.text(auftragreport::item::kDatumBis), DateText(today));
                      select(d, 2, DateText(day(1, 1)), DateText(day(31, 12)));
                      // The chart dialog's script must be in place before the click on kGrafik
                      // below, because the chart dialog runs during that click.
                      qvx::ScriptDialog("GrafikDlg", [&](qvx::DlgDriver& g) {
                          const GraphicCtlInfo* info = GetGraphicCtlInfo(DlgGetItem(g.window(), ids::KtUtils::itGrafik));
                          // Without a chart control the picture stays null, and the assertion ends
                          // this inner script before anything is read from it.
                          const qvx::ChartPicture* pic = info ? qvx::chartserver::picture(info->chartNumber) : nullptr;
                          ASSERT_NE(pic, nullptr);
                          EXPECT_EQ(g.caption(), "Kundenumsatzliste von " + DateText(day(1, 1)) + " bis " +
                                                     DateText(day(31, 12)));
                          EXPECT_EQ(pic->xTitle, "Kunden");
                          EXPECT_EQ(pic->yTitle, "Umsatz [€]");
                          // The number of points is asserted before the labels and values are read
                          // by index. Sort 2 applies to the chart too, so point 0 is kMaier with
                          // 135,00.
                          ASSERT_EQ(pic->points, 2);
                          EXPECT_EQ(pic->labels[0], kMaier) << "turnover order";
                          EXPECT_DOUBLE_EQ(pic->valueAt(0, 0), 135.0);
                          EXPECT_DOUBLE_EQ(pic->valueAt(1, 0), 41.5);
                          ktutils::test::Picture(g.window(), "kundenumsatz_grafik.png", kFolder);
                          EXPECT_TRUE(g.cancel());
                      });
                      EXPECT_TRUE(d.click(auftragreport::item::kGrafik)) << d.error();
                      EXPECT_TRUE(d.cancel());
                  }),
              1);
    EXPECT_EQ(run(auftragreport::KundenUmsatzListe, "PrintUmsatzKd", "kundenumsatz_merken",
                  [&](qvx::DlgDriver& d) {
                      // The run before showed the chart but printed nothing, so the from-date is
                      // still the default. This run then prints from 1 March, which is the value
                      // to be remembered.
                      EXPECT_EQ(d.text(auftragreport::item::kDatumVon), DateText(newYear));
                      select(d, 0, DateText(day(1, 3)), DateText(day(31, 3)));
                      EXPECT_TRUE(d.ok()) << d.error();
                      EXPECT_TRUE(d.cancel());
                  }),
              1);
    EXPECT_EQ(run(auftragreport::KundenUmsatzListe, "PrintUmsatzKd", "kundenumsatz_gemerkt",
                  [&](qvx::DlgDriver& d) {
                      EXPECT_EQ(d.text(auftragreport::item::kDatumVon), DateText(day(1, 3)));
                      // The to-date is not remembered: 31 March was entered for the print, yet the
                      // field shows today again.
                      EXPECT_EQ(d.text(auftragreport::item::kDatumBis), DateText(today));
                      EXPECT_TRUE(d.cancel());
                  }),
              0)
        << "nothing printed";
}

TEST_F(CustomerSalesList, AnEmptySelectionSaysSoAndKeepsTheDialogOpen)
{
    EXPECT_EQ(run(auftragreport::KundenUmsatzListe, "PrintUmsatzKd", "kundenumsatz_leer",
                  [&](qvx::DlgDriver& d) {
                      // No customer has sales in April, so neither the print nor the chart finds
                      // data, and the result stays 0.
                      select(d, 0, DateText(day(1, 4)), DateText(day(30, 4)));
                      EXPECT_TRUE(d.ok()) << d.error();
                      EXPECT_FALSE(d.ended());
                      EXPECT_TRUE(d.click(auftragreport::item::kGrafik)) << d.error();
                      EXPECT_TRUE(d.cancel());
                  }),
              0);
    // One message comes from OK and one from the chart button. The second can appear because the
    // first left the dialog open.
    EXPECT_EQ(ktutils::test::Messages(), (std::vector<std::string>{"Keine Daten im selektierten Bereich vorhanden.",
                                                                   "Keine Daten im selektierten Bereich vorhanden."}));
}

}  // namespace
}  // namespace customer_sales_test
