// The representative turnover and the sales by article group on posted
// invoices: lines, subtotals per level (a customer change closes its
// article group), a representative-less customer left out, credit notes
// counted or left out, group totals with and without article lines and per
// customer, and their charts.
#include <gtest/gtest.h>

#include <algorithm>

#include "AuftragReport/article_group_sales.h"
#include "AuftragReport/representative_sales.h"
#include "AuftragReport/tests/report_support.h"
#include "controls/chart.h"
#include "controls/chart_server.h"
#include "ids/KtUtils.h"

namespace representative_sales_test {
namespace {

using namespace auftragreport::test;
using qvx::testing::HasLine;

// Counts the occurrences of a text. The search moves on by one character, so overlapping ones
// count too: "aa" is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Adds Adler as a second customer of the representative to the posted sales. The representative's
// turnover is then 135,00 + 25,00 = 160,00, and Huber's 37,50 + 4,00 without a representative
// bring the whole to 201,50.
class RepresentativeSales : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        if (HasFatalFailure()) return;
        // The statistics rows carry the representative's number, so Adler gets his representative
        // before his invoice is posted.
        masterdata::test::ChangePerson(window(), kAdler,
                                       [](tagWUXRECORD* r) { SetFieldValue(r, k::PersKtoVertreter, kRepresentative); });
        sales();
        invoice(kAdler, day(3, 2), {{kArticle, 2}});  // 25,00
    }
    // Prints one of the two lists for the whole year and returns its text. Both dialogs share the
    // item ids for the date bounds, so one helper serves both commands.
    std::string print(LONG (*command)(HWND), const char* dialog, const std::string& name,
                      const std::function<void(qvx::DlgDriver&)>& choose = {})
    {
        std::string text;
        EXPECT_EQ(run(command, dialog, name,
                      [&](qvx::DlgDriver& d) {
                          EXPECT_TRUE(d.enter(auftragreport::item::kDatumVon, DateText(day(1, 1)))) << d.error();
                          EXPECT_TRUE(d.enter(auftragreport::item::kDatumBis, DateText(day(31, 12)))) << d.error();
                          // Runs after the dates are entered, so a test can also override them.
                          // Calling an empty std::function would throw, hence the check.
                          if (choose) choose(d);
                          EXPECT_TRUE(d.ok()) << d.error();
                          EXPECT_TRUE(d.cancel());
                      },
                      &text),
                  1);
        return text;
    }
    // Runs the chart of the dialog and checks its points (label, turnover).
    void chart(LONG (*command)(HWND), const char* dialog, const std::string& picture, const char* xTitle,
               const std::vector<std::pair<std::string, double>>& points)
    {
        // The command answers 1 after a chart as well, although nothing is printed and the dialog
        // is cancelled.
        EXPECT_EQ(run(command, dialog, picture,
                      [&](qvx::DlgDriver& d) {
                          EXPECT_TRUE(d.enter(auftragreport::item::kDatumVon, DateText(day(1, 1)))) << d.error();
                          EXPECT_TRUE(d.enter(auftragreport::item::kDatumBis, DateText(day(31, 12)))) << d.error();
                          // Registered inside the outer script and before the click, since the
                          // click opens the chart dialog and needs its script ready.
                          qvx::ScriptDialog("GrafikDlg", [&](qvx::DlgDriver& g) {
                              const GraphicCtlInfo* info =
                                  GetGraphicCtlInfo(DlgGetItem(g.window(), ids::KtUtils::itGrafik));
                              const qvx::ChartPicture* pic =
                                  info ? qvx::chartserver::picture(info->chartNumber) : nullptr;
                              // A fatal failure leaves only this lambda; the cancel of the chart
                              // dialog at its end is then skipped.
                              ASSERT_NE(pic, nullptr);
                              EXPECT_EQ(pic->xTitle, xTitle);
                              EXPECT_EQ(pic->legends, (std::vector<std::string>{"Roherlös", "Umsatz"}));
                              // Checked fatally before the loop, which would otherwise index
                              // labels that do not exist.
                              ASSERT_EQ(pic->points, int(points.size()));
                              for (std::size_t i = 0; i < points.size(); ++i) {
                                  EXPECT_EQ(pic->labels[i], points[i].first);
                                  // Index 1 is the second legend, the turnover. The values of the
                                  // first series are not compared.
                                  EXPECT_DOUBLE_EQ(pic->valueAt(int(i), 1), points[i].second);
                              }
                              // The picture is taken of the live window, so it has to come before
                              // the cancel.
                              ktutils::test::Picture(g.window(), picture + ".png", kFolder);
                              EXPECT_TRUE(g.cancel());
                          });
                          EXPECT_TRUE(d.click(auftragreport::item::kGrafik)) << d.error();
                          EXPECT_TRUE(d.cancel());
                      }),
                  1);
    }
};

TEST_F(RepresentativeSales, ListsTheRepresentativesCustomersWithSubtotals)
{
    // Read from the statistics directly. If the posted data is already off, the test stops here
    // instead of blaming the list.
    ASSERT_EQ(turnover("ABFStatVertreterNr = ?", {kRepresentative}), "160,00");
    const std::string text = print(auftragreport::VertreterUmsatzListe, "PrintUmsatzVert", "vertreterumsatz");
    EXPECT_TRUE(HasLine(text, {kRepresentative, kMaier, kArticle, "10,00", "125,00"})) << text;
    EXPECT_TRUE(HasLine(text, {kPlug, "5,00", "10,00"})) << text;
    EXPECT_TRUE(HasLine(text, {"Summe Kunde", kMaier, "135,00"})) << text;
    EXPECT_TRUE(HasLine(text, {"Summe Kunde", kAdler, "25,00"})) << text;
    EXPECT_TRUE(HasLine(text, {"Summe Vertreter", kRepresentative, "160,00"})) << text;
    EXPECT_TRUE(HasLine(text, {"Gesamtsumme", "160,00"})) << text;
    // Maier's cable and plug share one article group, so there is one subtotal for him and one for
    // Adler. Without the close at a customer change there would be fewer.
    EXPECT_EQ(Count(text, "Summe Artikelgruppe"), 2u) << "each customer closes its article group\n" << text;
    EXPECT_EQ(text.find(kHuber), std::string::npos) << "no representative\n" << text;

    // One representative has turnover, so the chart has a single point with the list's grand
    // total.
    chart(auftragreport::VertreterUmsatzListe, "PrintUmsatzVert", "vertreterumsatz_grafik", "Vertreter",
          {{kRepresentative, 160.0}});
}

TEST_F(RepresentativeSales, CreditNotesCountOnlyWhenAsked)
{
    // A credit note of its own (2,00), and one of an order of 10 plugs
    // invoiced (20,00, credited 6,00): the latter's rows stay in its order's
    // chain either way, the former's only when credit notes count.
    creditNote(kMaier, day(25, 2), {{kPlug, 1}});
    // Invoice and credit note below are both derived from this order id, which puts them into one
    // chain, unlike the credit note above.
    const LONG orderId = order(kMaier, day(1, 3), {{kPlug, 10}});
    post(derived(ktabf2::doc_kind::kRechnung, orderId, kMaier, day(2, 3), {{kPlug, 10}}));
    post(derived(ktabf2::doc_kind::kGutschrift, orderId, kMaier, day(3, 3), {{kPlug, 3}}));
    // 160,00 - 2,00 for the separate credit note + 20,00 invoiced - 6,00 credited = 172,00.
    ASSERT_EQ(turnover("ABFStatVertreterNr = ?", {kRepresentative}), "172,00");
    std::string text = print(auftragreport::VertreterUmsatzListe, "PrintUmsatzVert", "vertreterumsatz_gutschrift");
    EXPECT_TRUE(HasLine(text, {kPlug, "-1,00", "-2,00"})) << text;
    EXPECT_TRUE(HasLine(text, {kPlug, "-3,00", "-6,00"})) << text;
    EXPECT_TRUE(HasLine(text, {"Gesamtsumme", "172,00"})) << text;
    // In this dialog the second check box decides about credit notes. Switched off, it drops only
    // the separate one: 172,00 + 2,00 = 174,00, with the 6,00 credited on the order still taken
    // off.
    text = print(auftragreport::VertreterUmsatzListe, "PrintUmsatzVert", "vertreterumsatz_ohne_gutschrift",
                 [](qvx::DlgDriver& d) { EXPECT_TRUE(d.setCheck(auftragreport::item::kCheck2, 0)) << d.error(); });
    EXPECT_FALSE(HasLine(text, {kPlug, "-1,00", "-2,00"})) << "the credit note of its own\n" << text;
    EXPECT_TRUE(HasLine(text, {kPlug, "10,00", "20,00", "20,00"})) << "the order's own amounts\n" << text;
    EXPECT_TRUE(HasLine(text, {"Gesamtsumme", "174,00"})) << text;
}

TEST_F(RepresentativeSales, ArticleGroupsWithArticlesAndPerCustomer)
{
    std::string text = print(auftragreport::AGRUmsatzliste, "PrintUmsatzAGR", "agr_umsatz");
    // The cables of all three customers: 3 + 10 + 2 = 15, at 12,50 each 187,50.
    EXPECT_TRUE(HasLine(text, {kArticle, "Kabel 10 m", "15,00", "187,50"})) << text;
    // Huber's 2 and Maier's 5 plugs, together 14,00.
    EXPECT_TRUE(HasLine(text, {kPlug, "Stecker", "7,00", "14,00"})) << text;
    EXPECT_TRUE(HasLine(text, {"Summe Artikelgruppe", "201,50", "201,50"})) << text;
    // The amount stands twice in the group total and twice in the grand total. A further group or
    // a repeated total would change the count.
    EXPECT_EQ(Count(text, "201,50"), 4u) << "the group total and the grand total\n" << text;

    // The same check box id controls the article lines here, whereas in the representative list it
    // controls credit notes.
    text = print(auftragreport::AGRUmsatzliste, "PrintUmsatzAGR", "agr_umsatz_gruppen",
                 [](qvx::DlgDriver& d) { EXPECT_TRUE(d.setCheck(auftragreport::item::kCheck2, 0)) << d.error(); });
    EXPECT_EQ(text.find(kArticle), std::string::npos) << "group totals only\n" << text;
    EXPECT_TRUE(HasLine(text, {"Artikelgruppe", "201,50"})) << text;

    // The third check box splits the groups by customer. The lower bound D000002 leaves out
    // Huber's 41,50, so 201,50 shrinks to 160,00.
    text = print(auftragreport::AGRUmsatzliste, "PrintUmsatzAGR", "agr_umsatz_kunden", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.setCheck(auftragreport::item::kCheck3, 1)) << d.error();
        EXPECT_TRUE(d.enter(auftragreport::item::kKundeVon, kMaier)) << d.error();
    });
    EXPECT_TRUE(HasLine(text, {kMaier, "Maier Bau,"})) << text;
    EXPECT_TRUE(HasLine(text, {"Summe", kMaier, "135,00"})) << text;
    EXPECT_TRUE(HasLine(text, {"Summe", kAdler, "25,00"})) << text;
    EXPECT_TRUE(HasLine(text, {"Gesamtsumme", "160,00"})) << text;
    EXPECT_EQ(text.find(kHuber), std::string::npos) << text;

    // All the articles fall into one group, so one point carries the whole turnover.
    chart(auftragreport::AGRUmsatzliste, "PrintUmsatzAGR", "agr_umsatz_grafik", "Artikelgruppen", {{"", 201.5}});
}

}  // namespace
}  // namespace representative_sales_test
