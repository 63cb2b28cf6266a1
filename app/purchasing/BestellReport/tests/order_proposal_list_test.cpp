// The order proposal list through its dialog: the quantity of each basis
// (minimum 10, reorder level 20, maximum 30, on hand 4, on order 3,
// reserved 12), raised to a supplier's minimum order; by supplier one page
// per supplier with its total; a lower supplier bound alone names that
// supplier; an article whose stock covers the basis is left out; the
// progress window's cancel prints nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BestellLib/report_dialogs.h"
#include "BestellLib/tests/print_test.h"
#include "BestellLib/tests/purchase_test.h"
#include "BestellLib/tests/stock_setup.h"
#include "BestellReport/order_proposal_list.h"
#include "KtAbf2/tests/printed_text.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "ids/BestellLib.h"
#include "ids/BestellReport.h"
#include "utils/progress.h"

namespace purch_order_proposal_list {
namespace {

namespace k = ids::KtrWin;
namespace r = ids::BestellReport;
namespace b = ids::BestellLib;
using bestelllib::test::FieldTexts;
using bestelllib::test::kArticle;
using bestelllib::test::kSecondSupplier;
using bestelllib::test::kSupplier;

TEST(OrderProposalListValues, LineValueAfterEachDiscount)
{
    struct Case {
        const char* what;
        Currency price, quantity, unit, article, supplier, group, expected;
    } cases[] = {
        {"plain", Currency(3), Currency(12), Currency(1), {}, {}, {}, Currency(36)},
        {"per 100", Currency(250), Currency(12), Currency(100), {}, {}, {}, Currency(30)},
        // 100,00 less 10 % = 90,00, less 5 % = 85,50, less 2 % = 83,79.
        {"discounts on the reduced value", Currency(10), Currency(10), Currency(1), Currency(10), Currency(5),
         Currency(2), Currency(83, 7900)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bestellreport::ProposalLineValue(c.price, c.quantity, c.unit, c.article, c.supplier, c.group),
                  c.expected)
            << c.what;
}

class OrderProposalList : public bestelllib::test::PrintTest {
protected:
    OrderProposalList()
    {
        openingStock_ = 4;
        openingLimits_ = kLimits;
    }
    void SetUp() override
    {
        PrintTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(storeSecondSupplier());
        masterdata::test::StoreNewPerson(window(), kCustomer, [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, "Elektro Huber");
            SetFieldValue(r, k::PersKtoKurzbez, "HUBER");
        });
        ASSERT_NO_FATAL_FAILURE(storeSupplierArticle(kSupplier, kArticle, "", Currency(3)));
        ASSERT_NO_FATAL_FAILURE(storeSupplierArticle(kSecondSupplier, kArticle, "40", Currency(2)));
        ASSERT_NO_FATAL_FAILURE(orderAndReserve(kArticle));
        qvx::HeadlessProgress().reset();
    }

    static constexpr char kCustomer[] = "D000001";
    static constexpr bestelllib::test::StockLimits kLimits{10, 20, 30};

    // 3 of the article on order by a stored purchase order, 12 reserved by
    // a committed sales order.
    void orderAndReserve(const char* article)
    {
        ASSERT_NE(storeDocument(bestelllib::doc_kind::kBestellung, {{article, 3, Currency(3)}}), 0);
        ASSERT_NO_FATAL_FAILURE(bestelllib::test::ReserveBySalesOrder(window(), kCustomer, article, 12));
        EXPECT_EQ(stockFigure(k::ArtBestellt, article), Currency(3));
        EXPECT_EQ(stockFigure(k::ArtReserviert, article), Currency(12));
    }

    // Runs the list with the sort and basis and what `fill` sets; the text
    // of the PDF printed.
    LONG run(int sort, int basis, std::string* text, const std::function<void(qvx::DlgDriver&)>& fill = {})
    {
        ktabf2::test::PrintedText out("BestVorschlag", "bestellreport");
        qvx::ScriptDialog("BestVorschlag", [&](qvx::DlgDriver& dlg) {
            EXPECT_EQ(dlg.cellText(bestelllib::kSelectionTable, 0, b::BBBereich), "von");
            EXPECT_EQ(dlg.cellText(bestelllib::kSelectionTable, 1, b::BBBereich), "bis");
            EXPECT_TRUE(dlg.select(r::itBvSortierung, sort));
            EXPECT_TRUE(dlg.select(r::itBvBasis, basis));
            if (fill) fill(dlg);
            EXPECT_TRUE(dlg.ok()) << dlg.error();
            if (!dlg.ended()) {
                EXPECT_TRUE(dlg.cancel());
            }
        });
        const LONG result = Bestellvorschlag(window());
        *text = out.text;
        return result;
    }
};

TEST_F(OrderProposalList, EachBasisProposesItsShortfallAtLeastTheSuppliersMinimum)
{
    struct Case {
        int basis;
        const char* title;
        const char* first;   // first supplier: no minimum
        const char* second;  // second supplier: at least 40
    } cases[] = {
        {0, "Basis: Minimalbestand", "15", "40"},   // 10 - 4 - 3 + 12
        {1, "Basis: Meldebestand", "25", "40"},     // 20 - 4 - 3 + 12
        {2, "Basis: Maximalbestand", "35", "40"},   // 30 - 4 - 3 + 12
        {3, "Basis: Auftragsbestand", "5", "40"},   // 12 - 4 - 3
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(run(1, c.basis, &text), 1) << c.title;
        EXPECT_NE(text.find(c.title), std::string::npos) << text;
        EXPECT_EQ(FieldTexts("BVMenge"), (std::vector<std::string>{c.first, c.second})) << c.title;
    }
    // 5 x 3,00 and 40 x 2,00.
    EXPECT_EQ(FieldTexts("BVWert"), (std::vector<std::string>{"15,00", "80,00"}));
    // The header names the supplier groups the selection was preset with.
    EXPECT_EQ(FieldTexts("BRSLiefGrp"), std::vector<std::string>{"Lieferanten Inland - Lieferanten Drittland"});
}

TEST_F(OrderProposalList, BySupplierEachSupplierHasItsPageAndTotal)
{
    ASSERT_NO_FATAL_FAILURE(
        bestelllib::test::StoreStockedArticle(window(), "MUTTER-8", "Mutter M8", Currency(1), 4, kLimits));
    ASSERT_NO_FATAL_FAILURE(storeSupplierArticle(kSupplier, "MUTTER-8", "", Currency(1)));
    ASSERT_NO_FATAL_FAILURE(orderAndReserve("MUTTER-8"));
    std::string text;
    ASSERT_EQ(run(0, 0, &text), 1);
    const auto& pages = qvx::forms::DefaultRecordingOutput().last.pages;
    ASSERT_EQ(pages.size(), 2u) << text;
    EXPECT_NE(pages[0].allText().find(kSupplier), std::string::npos);
    EXPECT_EQ(pages[0].allText().find(kSecondSupplier), std::string::npos);
    EXPECT_NE(pages[1].allText().find(kSecondSupplier), std::string::npos);
    // Supplier 1: 15 x 1,00 and 15 x 3,00 make 60,00; supplier 2: 40 x 2,00.
    EXPECT_EQ(FieldTexts("BVWert"), (std::vector<std::string>{"15,00", "45,00", "60,00", "80,00", "80,00"}));
}

TEST_F(OrderProposalList, SelectionNarrowsAndCoveredStockIsLeftOut)
{
    // A lower supplier bound alone, chosen from the supplier list: only
    // that supplier's line.
    std::string text;
    ASSERT_EQ(run(1, 0, &text, [](qvx::DlgDriver& dlg) {
                  qvx::ScriptBrowser("BrLieferanten", [](qvx::BrowseDriver& list) {
                      EXPECT_TRUE(list.search(kSecondSupplier));
                      EXPECT_TRUE(list.choose()) << list.error();
                  });
                  EXPECT_TRUE(dlg.lookupCell(bestelllib::kSelectionTable, 0, b::BBLiefNr)) << dlg.error();
                  EXPECT_EQ(dlg.cellText(bestelllib::kSelectionTable, 0, b::BBLiefNr), kSecondSupplier);
              }),
              1);
    EXPECT_EQ(FieldTexts("BVMenge"), std::vector<std::string>{"40"});
    EXPECT_NE(text.find(kSecondSupplier), std::string::npos) << "the header names the selection\n" << text;

    // Stock 40 (a receipt of 36) covers every basis: nothing to list, the
    // dialog stays.
    ASSERT_NE(storeDocument(bestelllib::doc_kind::kWareneingang, {{kArticle, 36, Currency(3)}}), 0);
    ASSERT_EQ(stockFigure(k::ArtBestand), Currency(40));
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(run(1, 2, &text), 0);
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(qvx::HeadlessMessages().shown()[0].plain, "Keine Daten im selektierten Bereich vorhanden.");
    qvx::HeadlessMessages().reset();
}

TEST_F(OrderProposalList, CancelInTheProgressPrintsNothing)
{
    std::string text;
    qvx::HeadlessProgress().cancelAfter(1);
    EXPECT_EQ(run(1, 0, &text), 0);
    EXPECT_TRUE(text.empty()) << text;
    const auto shown = qvx::HeadlessProgress().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Bestellvorschlagsliste");
    ASSERT_FALSE(shown[0].texts.empty());
    EXPECT_EQ(shown[0].texts[0], "Initialisierung...");
    EXPECT_TRUE(shown[0].closed);
}

}  // namespace
}  // namespace purch_order_proposal_list
