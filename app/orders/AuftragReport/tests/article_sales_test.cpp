// The article sales list on posted invoices: quantity, gross profit and
// turnover per article against the statistics summed by SQL, in number and
// in turnover order, the article and period bounds, an article no longer
// in the article master, and the chart.
#include <gtest/gtest.h>

#include "AuftragReport/article_sales.h"
#include "AuftragReport/tests/report_support.h"
#include "KtAbf/article_record.h"
#include "controls/chart.h"
#include "controls/chart_server.h"
#include "ids/KtUtils.h"

namespace article_sales_test {
namespace {

using namespace auftragreport::test;
using qvx::testing::HasLine;

// Runs the article list through its real dialog on the invoices that sales() posts before each
// test, and offers the expected gross profit from a separate SQL sum.
class ArticleSalesList : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it is checked here
        // before anything is posted.
        if (HasFatalFailure()) return;
        sales();
    }
    // Runs the list once and returns the printed text. The callback sets the bounds and sort order
    // before OK is pressed; the cancel afterwards is needed because the dialog stays open after a
    // run. The result must be 1, meaning that something was printed.
    std::string print(const std::string& name, const std::function<void(qvx::DlgDriver&)>& choose)
    {
        std::string text;
        EXPECT_EQ(run(auftragreport::ArtikelUmsatzListe, "PrintUmsatzArt", name,
                      [&](qvx::DlgDriver& d) {
                          // Checked before the callback can change the box: profit() subtracts the
                          // commission, so its figures match the list only while this default
                          // stands.
                          EXPECT_EQ(d.checked(auftragreport::item::kCheck1), 1) << "commission lowers the profit";
                          choose(d);
                          EXPECT_TRUE(d.ok()) << d.error();
                          EXPECT_TRUE(d.cancel());
                      },
                      &text),
                  1);
        return text;
    }
    // The article's gross profit less commission, summed by SQL.
    std::string profit(const char* article)
    {
        // The sum is taken as the raw integer of a tagCY, which counts ten-thousandths: 15000
        // stands for 1,50.
        const long sum = dbGetNumberFromSQL(
            window(), "SELECT SUM(ABFStatRoherloes) - SUM(ABFStatProvision) FROM AbfStat WHERE ABFStatArtNr = ?",
            {article});
        return Currency(tagCY{sum}).ToStr(2, 1);
    }
};

TEST_F(ArticleSalesList, SumsEachArticleInNumberOrTurnoverOrder)
{
    // Pins the posted data first, so that a change in the posted sales stops the test here and is
    // not mistaken for an error of the list.
    ASSERT_EQ(turnover("ABFStatArtNr = ?", {kArticle}), "162,50");
    ASSERT_EQ(turnover("ABFStatArtNr = ?", {kPlug}), "14,00");
    const std::string cables = profit(kArticle), plugs = profit(kPlug);

    struct Case {
        int sort;
        const char* sortText;
        const char* first;
    };
    // The same selection runs under both sort entries; the amounts must not depend on the order,
    // while the line naming the sort order must follow the choice.
    for (const Case& c : {Case{0, "Artikelnummer", kArticle}, Case{1, "Umsatz", kArticle}}) {
        SCOPED_TRACE(c.sort);
        const std::string text = print("artikelumsatz_" + std::to_string(c.sort), [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.select(auftragreport::item::kSortierung, c.sort)) << d.error();
            EXPECT_TRUE(d.enter(auftragreport::item::kDatumVon, DateText(day(1, 1)))) << d.error();
            EXPECT_TRUE(d.enter(auftragreport::item::kDatumBis, DateText(day(31, 12)))) << d.error();
        });
        EXPECT_TRUE(HasLine(text, {std::string("Sortiert nach: ") + c.sortText})) << text;
        // 13 cables for 162,50 are 12,50 each, and 7 plugs for 14,00 are 2,00 each; together they
        // make the grand total of 176,50 below.
        EXPECT_TRUE(HasLine(text, {kArticle, "Kabel 10 m", "13,00", cables, "162,50"})) << text;
        EXPECT_TRUE(HasLine(text, {kPlug, "Stecker", "7,00", plugs, "14,00"})) << text;
        EXPECT_TRUE(HasLine(text, {"Gesamtsumme", "176,50"})) << text;
    }
    // March: only the plugs of Huber's second invoice.
    const std::string march = print("artikelumsatz_maerz", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.select(auftragreport::item::kSortierung, 1)) << d.error();
        EXPECT_TRUE(d.enter(auftragreport::item::kDatumVon, DateText(day(1, 3)))) << d.error();
        EXPECT_TRUE(d.enter(auftragreport::item::kDatumBis, DateText(day(31, 3)))) << d.error();
    });
    EXPECT_EQ(march.find(kArticle), std::string::npos) << "no cable sold in March\n" << march;
    // Two of the seven plugs fall into March, at 2,00 each 4,00, which shows that the period
    // limits the quantity and the turnover alike.
    EXPECT_TRUE(HasLine(march, {kPlug, "2,00", "4,00"})) << march;
}

// The plug is deleted from the article master after its sales were posted. Its statistics rows
// remain, so the list and the chart must still count it.
TEST_F(ArticleSalesList, BoundsAMissingArticleAndTheChart)
{
    {  // the plug deleted since, as the article list deletes it
        qvx::RecordPtr article(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
        SetFieldValue(article.get(), k::ArtNr, kPlug);
        // The record must stand on the plug before the deletion, which works on the record it is
        // given.
        ASSERT_TRUE(dbFind(article.get(), k::ArtNr));
        ASSERT_EQ(DeleteArtikelEx(window(), article.get()), 1);
    }
    std::string text = print("artikelumsatz_ab", [&](qvx::DlgDriver& d) {
        // Only the lower bound is set, so the cables drop out because their number sorts before
        // the plug's.
        EXPECT_TRUE(d.enter(auftragreport::item::kArtikelVon, kPlug)) << d.error();
        EXPECT_TRUE(d.enter(auftragreport::item::kDatumVon, DateText(day(1, 1)))) << d.error();
        EXPECT_TRUE(d.enter(auftragreport::item::kDatumBis, DateText(day(31, 12)))) << d.error();
    });
    EXPECT_EQ(text.find(kArticle), std::string::npos) << text;
    EXPECT_TRUE(HasLine(text, {kPlug, "Artikel ist nicht mehr vorhanden!", "7,00"})) << text;

    EXPECT_EQ(run(auftragreport::ArtikelUmsatzListe, "PrintUmsatzArt", "artikelumsatz_grafik",
                  [&](qvx::DlgDriver& d) {
                      EXPECT_TRUE(d.enter(auftragreport::item::kDatumVon, DateText(day(1, 1)))) << d.error();
                      EXPECT_TRUE(d.enter(auftragreport::item::kDatumBis, DateText(day(31, 12)))) << d.error();
                      EXPECT_TRUE(d.setCheck(auftragreport::item::kCheck1, 0)) << d.error();
                      // The script for the chart window is registered before the click on the
                      // chart button, because that window opens while the click is still being
                      // handled.
                      qvx::ScriptDialog("GrafikDlg", [&](qvx::DlgDriver& g) {
                          const GraphicCtlInfo* info = GetGraphicCtlInfo(DlgGetItem(g.window(), ids::KtUtils::itGrafik));
                          const qvx::ChartPicture* pic = info ? qvx::chartserver::picture(info->chartNumber) : nullptr;
                          ASSERT_NE(pic, nullptr);
                          EXPECT_EQ(pic->legends, (std::vector<std::string>{"Roherlös", "Umsatz"}));
                          EXPECT_EQ(pic->xTitle, "Artikel");
                          // Asserted rather than expected, since the labels and values below are
                          // read by index.
                          ASSERT_EQ(pic->points, 2);
                          EXPECT_EQ(pic->labels[0], kArticle);
                          // The first index is the point and the second the series, so (0, 1) is
                          // the turnover of the cables. The deleted plug still has its own point
                          // with 14,0.
                          EXPECT_DOUBLE_EQ(pic->valueAt(0, 1), 162.5);
                          EXPECT_DOUBLE_EQ(pic->valueAt(1, 1), 14.0);
                          ktutils::test::Picture(g.window(), "artikelumsatz_grafik.png", kFolder);
                          EXPECT_TRUE(g.cancel());
                      });
                      EXPECT_TRUE(d.click(auftragreport::item::kGrafik)) << d.error();
                      EXPECT_TRUE(d.cancel());
                  }),
              1);
}

}  // namespace
}  // namespace article_sales_test
