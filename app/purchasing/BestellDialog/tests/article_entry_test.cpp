// The article of a purchasing position: the quantity proposal as a table of
// stock figures, and a position filled from a supplier article (price in
// the document currency, discount with the supplier's discount group) or
// from an article the supplier does not carry.
#include <gtest/gtest.h>

#include "BestellDialog/article_entry.h"
#include "BestellDialog/header_dialog.h"
#include "BestellDialog/tests/entry_test.h"
#include "KtAbf/rounding.h"
#include "KtUtils/currencies.h"
#include "fixture/company.h"
#include "ids/BestellLib.h"
#include "utils/week_date.h"

namespace bestelldlg::test {
namespace {

namespace kind = bestelllib::doc_kind;
namespace l = ids::BestellLib;

// The table rows below are filled by position, so the seven figures must stay in this order. They
// are whole numbers here and become Currency in the loop.
struct ProposalCase {
    const char* what;
    LONG kind;
    StockSource source;
    int stock, minimum, reorder, maximum, ordered, reserved, minimumOrder;
    int proposal;
};

TEST(ProposedQuantity, FollowsTheStockFiguresAndTheMinimumOrder)
{
    using S = StockSource;
    // The shortfall is the reorder level less stock and ordered plus reserved; without a reorder
    // level the minimum takes its place. With 5 in stock, 3 ordered and 4 reserved it is 10 - 5 -
    // 3 + 4 = 6, so the order fills up to the maximum: 50 - 5 - 3 + 4 = 46. With 10 ordered it is
    // -1 and nothing is proposed. A shortfall of exactly 0 without a maximum still gives 1.
    const ProposalCase cases[] = {
        {"up to the maximum", kind::kBestellung, S::kFound, 5, 0, 10, 50, 0, 0, 0, 45},
        {"ordered and reserved count", kind::kBestellung, S::kFound, 5, 0, 10, 50, 3, 4, 0, 46},
        {"on order already: the shortfall is negative", kind::kBestellung, S::kFound, 5, 0, 10, 50, 10, 4, 0, 0},
        {"no maximum: up to the reorder level", kind::kBestellung, S::kFound, 5, 0, 10, 0, 0, 0, 0, 5},
        {"no reorder level: the minimum", kind::kBestellung, S::kFound, 2, 8, 0, 0, 0, 0, 0, 6},
        {"at the level exactly, nothing to reach: 1", kind::kBestellung, S::kFound, 10, 0, 10, 0, 0, 0, 0, 1},
        {"above the level: no proposal", kind::kBestellung, S::kFound, 20, 0, 10, 50, 0, 0, 0, 0},
        {"above the level: the minimum order", kind::kBestellung, S::kFound, 20, 0, 10, 50, 0, 0, 12, 12},
        {"below the minimum order: raised", kind::kPreisanfrage, S::kFound, 5, 0, 10, 0, 0, 0, 25, 25},
        {"no stock figures: 0 despite a minimum order", kind::kBestellung, S::kNoRow, 0, 0, 0, 0, 0, 0, 12, 0},
        {"figures unreadable: 1", kind::kBestellung, S::kTableClosed, 0, 0, 0, 0, 0, 0, 0, 1},
        {"figures unreadable: the minimum order", kind::kBestellung, S::kTableClosed, 0, 0, 0, 0, 0, 0, 6, 6},
        {"inventory count: the stock", kind::kInventur, S::kFound, 7, 0, 10, 50, 0, 0, 0, 7},
        {"goods receipt: 0", kind::kWareneingang, S::kFound, 5, 0, 10, 50, 0, 0, 3, 0},
        {"inventory page: 0", kind::kInventurseite, S::kFound, 5, 0, 10, 50, 0, 0, 3, 0},
    };
    for (const ProposalCase& c : cases) {
        bestelllib::StockFigures f;
        f.stock = Currency(c.stock);
        f.minimum = Currency(c.minimum);
        f.reorder = Currency(c.reorder);
        f.maximum = Currency(c.maximum);
        f.ordered = Currency(c.ordered);
        f.reserved = Currency(c.reserved);
        // The case's text is added to the message because a failed comparison does not stop the
        // loop, and several rows of the table may fail in one run.
        EXPECT_EQ(ProposedQuantity(c.kind, c.source, f, Currency(c.minimumOrder)), Currency(c.proposal)) << c.what;
    }
}

TEST(RowLayout, FormatsAndCellStatesByKind)
{
    // The number of decimals appears in the format, and 7 falls back to 0 decimals. The range of a
    // goods receipt starts below zero, that of an order at 0.
    EXPECT_EQ(QuantityFormat(2, kind::kBestellung), "$FC$K[2]$W[0;10000000]");
    EXPECT_EQ(QuantityFormat(7, kind::kWareneingang), "$FC$K[0]$W[-10000000;10000000]") << "returns are negative";
    EXPECT_EQ(PriceUnitIndex(12), 0);
    // Looks a field up in the list of cell states. The result -1 means the list has no entry for
    // the field, which is how the last check tells an untouched cell from one that gets a state.
    const auto state = [](LONG docKind, bool editable, bool derived, WORD field) {
        for (const auto& [f, s] : RowCellStates(docKind, editable, derived))
            if (f == field) return int(s);
        return -1;
    };
    EXPECT_EQ(state(kind::kBestellung, true, false, k::BestPosBestNr), 21);
    EXPECT_EQ(state(kind::kBestellung, false, false, k::BestPosBestNr), 4) << "a stored order's rows";
    EXPECT_EQ(state(kind::kBestellung, true, true, k::BestPosBestNr), 5) << "an order made from an inquiry";
    // The flag that changes the order number from 21 to 5 leaves the unit price at 21, so a price
    // can differ from cell to cell in how it reacts to the document's origin.
    EXPECT_EQ(state(kind::kBestellung, true, true, k::BestPosEPreis), 21);
    EXPECT_EQ(state(kind::kPreisanfrage, true, false, k::BestPosUStIdx), 6);
    EXPECT_EQ(state(kind::kBestellung, true, false, k::BestPosType), -1) << "left as it is";
}

// The function returns true when it replaces the date and then writes the Monday of the week to
// the result; false means the date may stay. For the Monday 2 March 2026 the dates kept run up to
// and including 9 March, the Monday after.
TEST(DeliveryWeek, KeepsADateOfTheWeekAndTheDayAfter)
{
    const tagKDATE monday = KWToDate(MakeKW(10, 2026));
    // Day and month are packed into one number for the comparison: 2 * 100 + 3 = 203.
    EXPECT_EQ(monday.day * 100 + monday.month, 203) << "week 10 of 2026 starts on 2 March";
    tagKDATE result{};
    EXPECT_FALSE(DeliveryDateForWeek(tagKDATE{9, 3, 2026}, monday, &result)) << "7 days after stays";
    EXPECT_TRUE(DeliveryDateForWeek(tagKDATE{10, 3, 2026}, monday, &result)) << "8 days after is replaced";
    EXPECT_EQ(result.day, 2);
    EXPECT_TRUE(DeliveryDateForWeek(tagKDATE{1, 3, 2026}, monday, &result)) << "the day before is replaced";
    EXPECT_TRUE(DeliveryDateForWeek(tagKDATE{}, monday, &result)) << "no date yet";
}

class ArticleEntry : public EntryTest {
protected:
    // The position of a purchase order filled from the article and the
    // supplier's row of it (none: an empty supplier article).
    qvx::RecordPtr fill(tagWUXRECORD* doc, bool carried, LONG docKind = kind::kBestellung)
    {
        // Builds the three records the pricing needs: an empty position, the article and the
        // supplier's row of it. Without a carried article the row stays as created, and the
        // pricing must still return 1.
        qvx::RecordPtr work = bestelllib::CreatePositionWork(window());
        qvx::RecordPtr article = record("*sArtikel", k::ArtNr, kArticle);
        qvx::RecordPtr row(CreateRecord(window(), nullptr, "*ArtLief"));
        if (carried) {
            qvx::RecordPtr stored(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 3));
            // The key consists of article and supplier, so both fields must be set before the
            // search.
            SetFieldValue(stored.get(), k::ArtLiefArtNr, kArticle);
            SetFieldValue(stored.get(), k::ArtLiefLiefNr, kSupplier);
            EXPECT_TRUE(dbFind(stored.get(), k::ArtLiefArtLief));
            // The pricing is handed a plain record holding the values found, not the record opened
            // on the table.
            CopyRecord(row.get(), stored.get());
        }
        EXPECT_EQ(PricePosFromArticle(window(), doc, work.get(), article.get(), row.get(), docKind), 1);
        return work;
    }
    // Computes the expected price independently of the position code, at today's rate. Equal
    // currencies return the value untouched, so no rounding of a conversion can enter the
    // comparison.
    static Currency converted(Currency v, int from, int to)
    {
        if (from == to) return v;
        tagKDATE today{};
        GetCurDate(&today);
        v.DoConvert(from, to, &today);
        return v;
    }
};

TEST_F(ArticleEntry, TakesTheSuppliersPriceInTheDocumentCurrencyAndTheGroupDiscount)
{
    // The supplier article refers to the group by its name RG1. Its own discount is 10 %, the
    // group adds 5 %, and the minimum order is 3.
    ASSERT_NO_FATAL_FAILURE(storeDiscountGroup("RG1", Currency(5)));
    ASSERT_NO_FATAL_FAILURE(storeSupplierArticle("S-8", Currency(200), Currency(10), "RG1", Currency(3)));
    // Stock 5 (the fixture's), minimum 10, reorder level 10, maximum 50.
    ASSERT_NO_FATAL_FAILURE(bestelllib::test::TypeStockLimits(window(), kArticle, {10, 10, 50}));
    struct Case {
        const char* what;
        int supplierCurrency, documentCurrency;
    };
    const Case cases[] = {
        {"both in euro", qvx::fixture::kEuro, qvx::fixture::kEuro},
        {"supplier in dollars, order in euro", qvx::fixture::kDollar, qvx::fixture::kEuro},
        {"supplier in euro, order in francs", qvx::fixture::kEuro, qvx::fixture::kFranken},
    };
    for (const Case& c : cases) {
        // The supplier's currency belongs to the stored person, so each case changes that record
        // before the position is filled. The document's currency is set on its header record
        // instead.
        masterdata::test::ChangePerson(window(), kSupplier, [&](tagWUXRECORD* r) {
            qvx::SetLongField(r, k::PersKtoDefWaehrungIdx, c.supplierCurrency);
        });
        qvx::RecordPtr doc = header(kind::kBestellung);
        qvx::SetLongField(doc.get(), k::BestDocWaehrungIdx, c.documentCurrency);
        qvx::RecordPtr w = fill(doc.get(), true);
        const Currency price = converted(Currency(200), c.supplierCurrency, c.documentCurrency);
        EXPECT_EQ(qvx::MoneyField(w.get(), k::BestPosEPreis), price) << c.what;
        // 10 % and then 5 % of the rest: 14,5 %.
        const Currency discount = Currency(145) / 10;
        EXPECT_EQ(qvx::MoneyField(w.get(), k::BestPosRabattSatz), discount) << c.what;
        EXPECT_EQ(qvx::MoneyField(w.get(), l::BestPosTmpRabatt), discount) << c.what;
        EXPECT_EQ(qvx::TextField(w.get(), k::BestPosBestNr), "S-8") << c.what;
        EXPECT_EQ(qvx::TextField(w.get(), l::BestPosBestNrAlt), "S-8") << c.what;
        EXPECT_EQ(qvx::MoneyField(w.get(), l::BestPosBestMin), Currency(3)) << c.what;
        // The proposal is 50 - 5 = 45. The minimum order of 3 lies below it and changes nothing.
        EXPECT_EQ(qvx::MoneyField(w.get(), k::BestPosMenge), Currency(45)) << "stock 5, reorder 10, maximum 50";
        EXPECT_EQ(qvx::TextField(w.get(), k::BestPosMengeStr), "45") << c.what;
        EXPECT_EQ(qvx::MoneyField(w.get(), l::BestPosMaxBestand), Currency(50)) << c.what;
        // Rounded once, after the discount is deducted. With both sides in euro: 200 * 45 = 9000,
        // less 14.5 % or 1305, gives 7695.
        tagCY total = (price * Currency(45) - price * Currency(45) * discount / 100).Cy();
        ABFRoundSumme(window(), &total, FALSE);
        EXPECT_EQ(qvx::MoneyField(w.get(), k::BestPosGPreis), Currency(total)) << c.what;
    }
}

TEST_F(ArticleEntry, AnArticleTheSupplierDoesNotCarryIsOrderedAtItsMeanPrice)
{
    qvx::RecordPtr article(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
    SetFieldValue(article.get(), k::ArtNr, kArticle);
    ASSERT_TRUE(dbFind(article.get(), k::ArtNr));
    qvx::SetMoneyField(article.get(), k::ArtEkQuer, Currency(7));
    // The mean price has to be in the table, because fill() reads the article into a record of its
    // own.
    ASSERT_TRUE(dbUpdate(article.get(), k::ArtNr));
    int statistics = -1;
    // The mean price is held in the statistics currency, so the expected value is converted from
    // that one and not from the supplier's currency.
    KtGetAbfStatWaehrung(window(), &statistics);
    qvx::RecordPtr doc = header(kind::kBestellung);
    qvx::SetLongField(doc.get(), k::BestDocWaehrungIdx, qvx::fixture::kDollar);
    qvx::RecordPtr w = fill(doc.get(), false);
    EXPECT_EQ(qvx::MoneyField(w.get(), k::BestPosEPreis), converted(Currency(7), statistics, qvx::fixture::kDollar));
    EXPECT_EQ(qvx::TextField(w.get(), k::BestPosBestNr), kArticle) << "the article number orders it";
    // Without a supplier row there is neither a discount of its own nor a discount group to add.
    EXPECT_EQ(qvx::MoneyField(w.get(), k::BestPosRabattSatz), Currency());
    EXPECT_EQ(qvx::TextField(w.get(), k::BestPosArtNr), kArticle);
    EXPECT_EQ(qvx::TextField(w.get(), k::BestPosName1), "Schraube M8");
}

}  // namespace
}  // namespace bestelldlg::test
