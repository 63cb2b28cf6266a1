// The turnover item's figures on sales posted into the statistics the way
// posting a sales document does (BuchPosStat), in two fiscal years that
// hold no other sales: every breakdown, the filters, the previous-year
// comparison with its deviations, and a drill-down, each against sums
// reckoned by hand from the posted positions.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "AuftragLib/sales_statistics.h"
#include "KtChef/tests/chef_support.h"
#include "KtChef/turnover_item.h"
#include "KtUtils/currencies.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace chefmain::test {
namespace {

namespace k = ids::KtrWin;
using namespace ktchef;

constexpr LONG kYear = 2024;
constexpr LONG kInvoiceFlag = 4;

struct Sale {
    const char* customer;
    const char* order;
    const char* representative;
    LONG group;
    const char* article;
    const char* articleGroup;
    tagKDATE date;
    int turnover, profit;
};
// Previous year: one sale. This year: three, in March and May.
const Sale kSales[] = {
    {"D000001", "A-90", "", 1, "HZ-VENTIL", "HZ", {10, 1, kYear - 1}, 100, 40},
    {"D000001", "A-100", "", 1, "HZ-VENTIL", "HZ", {5, 3, kYear}, 150, 60},
    {"D000002", "A-101", "M000001", 2, "PF-22", "PF", {20, 3, kYear}, 80, 20},
    {"D000001", "A-102", "", 1, "PF-22", "PF", {2, 5, kYear}, 20, 5},
};

class TurnoverFigures : public ktchef::test::ChefTest {
protected:
    void SetUp() override
    {
        ChefTest::SetUp();
        if (HasFatalFailure()) return;
        int currency = -1;
        ASSERT_TRUE(KtGetAbfStatWaehrung(window(), &currency));
        qvx::RecordPtr doc(CreateRecord(window(), nullptr, "*ABFDok"));
        qvx::RecordPtr pos(CreateRecord(window(), nullptr, "*ABFPos"));
        qvx::RecordPtr articles(dbCreateOpenRecord(window(), nullptr, "*ArtStat", 1));
        qvx::RecordPtr sales(dbCreateOpenRecord(window(), nullptr, "*AbfStat", 1));
        ASSERT_TRUE(doc && pos && articles && sales);
        LONG id = 900;
        for (const Sale& s : kSales) {
            ClearRecord(doc.get());
            qvx::SetLongField(doc.get(), k::ABFDocId, ++id);
            qvx::SetLongField(doc.get(), k::ABFDocAuftragId, id);
            qvx::SetLongField(doc.get(), k::ABFDocType, kInvoiceFlag);
            qvx::SetLongField(doc.get(), k::ABFDocWaehrungIdx, currency);
            qvx::SetLongField(doc.get(), k::ABFDocKdGruppe, s.group);
            SetFieldValue(doc.get(), k::ABFDocKundenNr, s.customer);
            SetFieldValue(doc.get(), k::ABFDocAuftragNr, s.order);
            SetFieldValue(doc.get(), k::ABFDocVertreter, s.representative);
            SetFieldValue(doc.get(), k::ABFDocDatum, &s.date);
            ClearRecord(pos.get());
            SetFieldValue(pos.get(), k::ABFPosArtNr, s.article);
            SetFieldValue(pos.get(), k::ABFPosArtGrp, s.articleGroup);
            qvx::SetMoneyField(pos.get(), k::ABFPosMenge, Currency(1));
            qvx::SetMoneyField(pos.get(), k::ABFPosBuchNetto, Currency(s.turnover));
            qvx::SetMoneyField(pos.get(), k::ABFPosRoherloes, Currency(s.profit));
            ASSERT_EQ(BuchPosStat(doc.get(), pos.get(), articles.get(), sales.get(), auftraglib::kStatAdd), 1);
        }
    }
    // A calculated item of the breakdown with filters, as a list.
    std::unique_ptr<CCLUmsatz> item(int kind, bool compared = false, const char* customer = nullptr,
                                    int month = 0)
    {
        auto u = std::make_unique<CCLUmsatz>(windows_.main, windows_.chart, windows_.list, windows_.picture,
                                             windows_.tree);
        u->SetData(kind, customer, nullptr, nullptr, nullptr, month, -1, nullptr, nullptr);
        u->SetViewType(kViewList);
        u->ToBeCompared(compared ? 1 : 0);
        calculate(*u, period(5, kYear));
        return u;
    }
    // The amounts of a column by the first cell.
    static std::map<std::string, Currency> amounts(const CCLItem& item, std::size_t c)
    {
        std::map<std::string, Currency> out;
        for (const auto& [key, cell] : column(item, c)) out[key] = CellAmount(cell);
        return out;
    }
    using Sums = std::map<std::string, Currency>;
};

TEST_F(TurnoverFigures, EachBreakdownSumsTheYearsSales)
{
    // Year total: turnover 250, gross profit 85 (the previous year apart).
    auto total = item(kUmsJahr);
    ASSERT_EQ(total->Rows().size(), 1u);
    EXPECT_EQ(CellAmount(total->Rows()[0][0]), Currency(250));
    EXPECT_EQ(CellAmount(total->Rows()[0][1]), Currency(85));
    EXPECT_EQ(Currency(total->GetValue()), Currency(250));

    // Rows by turnover, highest first; turnover in column 2.
    auto customers = item(kUmsKunden);
    ASSERT_EQ(customers->Rows().size(), 2u);
    EXPECT_EQ(customers->Rows()[0][0], "D000001");
    EXPECT_EQ(amounts(*customers, 2), (Sums{{"D000001", Currency(170)}, {"D000002", Currency(80)}}));
    EXPECT_EQ(amounts(*customers, 3), (Sums{{"D000001", Currency(65)}, {"D000002", Currency(20)}}));
    EXPECT_EQ(amounts(*item(kUmsArtikel), 2), (Sums{{"HZ-VENTIL", Currency(150)}, {"PF-22", Currency(100)}}));
    EXPECT_EQ(amounts(*item(kUmsArtikelgruppen), 1), (Sums{{"HZ", Currency(150)}, {"PF", Currency(100)}}));
    EXPECT_EQ(amounts(*item(kUmsKundengruppen), 2), (Sums{{"1", Currency(170)}, {"2", Currency(80)}}));
    EXPECT_EQ(amounts(*item(kUmsVertreter), 2), (Sums{{"", Currency(170)}, {"M000001", Currency(80)}}));
    auto months = item(kUmsMonate);
    ASSERT_EQ(months->Rows().size(), 2u);
    EXPECT_EQ(months->Rows()[0][0], "Mär");
    EXPECT_EQ(amounts(*months, 1), (Sums{{"Mai", Currency(20)}, {"Mär", Currency(230)}}));
    auto orders = item(kUmsAuftraege);
    EXPECT_EQ(amounts(*orders, 5), (Sums{{"A-100", Currency(150)}, {"A-101", Currency(80)}, {"A-102", Currency(20)}}));
    EXPECT_EQ(column(*orders, 3).at("A-101"), "M000001");
    // No sale belongs to a project.
    auto projects = item(kUmsProjekte);
    ASSERT_EQ(projects->Rows().size(), 1u);
    EXPECT_EQ(projects->Rows()[0][1], "Ohne Project");
    EXPECT_EQ(CellAmount(projects->Rows()[0][2]), Currency(250));
}

TEST_F(TurnoverFigures, FiltersRestrictEveryBreakdownButTheYearTotal)
{
    EXPECT_EQ(amounts(*item(kUmsArtikel, false, "D000001"), 2),
              (Sums{{"HZ-VENTIL", Currency(150)}, {"PF-22", Currency(20)}}));
    EXPECT_EQ(amounts(*item(kUmsKunden, false, nullptr, 3), 2),
              (Sums{{"D000001", Currency(150)}, {"D000002", Currency(80)}}));
    EXPECT_EQ(CellAmount(item(kUmsJahr, false, "D000002")->Rows()[0][0]), Currency(250));
    // A filter value is a value, not SQL.
    EXPECT_TRUE(item(kUmsArtikel, false, "D\" OR 1=1 --")->Rows().empty());
}

TEST_F(TurnoverFigures, TheComparisonShowsThePreviousYearAndTheDeviation)
{
    // By article: 150 against 100 is 50 %; an article without previous
    // year shows no previous values and 0 %.
    auto articles = item(kUmsArtikel, true);
    ASSERT_EQ(articles->Rows().size(), 2u);
    const auto& ventil = articles->Rows()[0];
    ASSERT_EQ(ventil.size(), 8u);
    EXPECT_EQ(ventil[0], "HZ-VENTIL");
    EXPECT_EQ(CellAmount(ventil[2]), Currency(150));
    EXPECT_EQ(CellAmount(ventil[3]), Currency(100));
    EXPECT_EQ(CellAmount(ventil[4]), Currency(50));
    EXPECT_EQ(CellAmount(ventil[5]), Currency(60));
    EXPECT_EQ(CellAmount(ventil[6]), Currency(40));
    EXPECT_EQ(CellAmount(ventil[7]), Currency(50));
    const auto& fitting = articles->Rows()[1];
    EXPECT_EQ(fitting[0], "PF-22");
    EXPECT_EQ(fitting[3], "");
    EXPECT_EQ(fitting[6], "");
    EXPECT_FALSE(fitting[4].empty());
    EXPECT_EQ(CellAmount(fitting[4]), Currency());
    EXPECT_EQ(articles->ValueColumns(), 108u);

    // As a chart the current year's top rows are compared the same way.
    auto* chart = make<CCLUmsatz>();
    std::unique_ptr<CCLUmsatz> ownedChart(chart);
    chart->SetData(kUmsKunden, nullptr, nullptr, nullptr, nullptr, 0, -1, nullptr, nullptr);
    chart->ToBeCompared(1);
    calculate(*chart, period(5, kYear));
    EXPECT_EQ(amounts(*chart, 3), (Sums{{"D000001", Currency(100)}, {"D000002", Currency()}}));

    // The year total: 250 against 100.
    auto total = item(kUmsJahr, true);
    ASSERT_EQ(total->Rows().size(), 1u);
    EXPECT_EQ(CellAmount(total->Rows()[0][0]), Currency(250));
    EXPECT_EQ(CellAmount(total->Rows()[0][1]), Currency(100));
    EXPECT_EQ(CellAmount(total->Rows()[0][2]), Currency(150));
    // Nothing is left in the company file.
    EXPECT_TRUE(storedQueries("UMS").empty());
    // Orders are not compared: asked to, they show this year alone.
    auto orders = item(kUmsAuftraege, true);
    EXPECT_EQ(orders->CanBeCompared(), 0);
    EXPECT_EQ(amounts(*orders, 5), (Sums{{"A-100", Currency(150)}, {"A-101", Currency(80)}, {"A-102", Currency(20)}}));
}

TEST_F(TurnoverFigures, DrillingIntoACustomerShowsItsArticles)
{
    auto* customers = placed(make<CCLUmsatz>());
    customers->SetData(kUmsKunden, nullptr, nullptr, nullptr, nullptr, 0, -1, nullptr, nullptr);
    customers->SetViewType(kViewList);
    calculate(*customers, period(5, kYear));
    ASSERT_EQ(customers->Rows()[1][0], "D000002");
    // Direction 2: by article, for the second row.
    auto* articles = dynamic_cast<CCLUmsatz*>(customers->GetDrillDownChild(2, 1));
    ASSERT_NE(articles, nullptr);
    EXPECT_EQ(articles->Customer(), "D000002");
    EXPECT_EQ(articles->ViewKind(), kUmsArtikel);
    articles->SetViewType(kViewList);
    calculate(*articles, period(5, kYear));
    EXPECT_EQ(amounts(*articles, 2), (Sums{{"PF-22", Currency(80)}}));
    EXPECT_EQ(articles->GetCompleteTitle(1), " - Nach Kunden - D000002 - Nach Artikeln [2024]");
}

TEST_F(TurnoverFigures, TheSampleCompanysDecemberInvoicesByCustomer)
{
    // The sample invoices of December 2025: D000001 10 valves at 24,90 and
    // 10 thermostats at the quoted 16,90; D000002 40 fittings at 3,20 and
    // 2 books at 39,80.
    auto* customers = make<CCLUmsatz>();
    customers->SetData(kUmsKunden, nullptr, nullptr, nullptr, nullptr, 0, -1, nullptr, nullptr);
    std::unique_ptr<CCLUmsatz> owned(customers);
    calculate(*customers, period(12, 2025));
    EXPECT_EQ(amounts(*customers, 2),
              (Sums{{"D000001", Currency(418)}, {"D000002", Currency(207, 6000)}}));
}

}  // namespace
}  // namespace chefmain::test
