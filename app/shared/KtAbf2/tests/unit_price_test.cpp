// Unit-price finding and the purchase price of an article position, on a
// company made from the shipped SKR 03 with its articles, price lists,
// tiers and suppliers stored as their lists store them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "KtAbf/article_record.h"
#include "KtAbf2/article_position.h"
#include "KtAbf2/position_pricing.h"
#include "KtAbf2/unit_price.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtMain2/article_suppliers.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/shipped_charts.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "fixture/made_file_cache.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace docprice_test {
namespace {

namespace k = ids::KtrWin;
using ktabf2::PricedPosition;
using ktabf2::PricingDocument;
using Fill = std::function<void(tagWUXRECORD*)>;

constexpr char kSkr03[] = "SKR03 für Personengesellschaften und Einzelunternehmen";
// Both kinds share the table *sSchlbez and are told apart by this number, so price group 3 and
// price list 3 can exist side by side.
constexpr LONG kPriceGroupKind = 10, kPriceListKind = 20;
// A new company holds its national currency at 0 and the euro at 1; the
// tests keep prices and statistics in the national currency (set in the
// order constants, as a firm still pricing in marks does).
constexpr LONG kEuro = 1;

// Reads amounts with a decimal point, while S prints them with a comma. This is why the tests give
// "1.234" and expect "1,25".
Currency Amount(const char* text)
{
    tagCY v{};
    EXPECT_TRUE(atocurr(text, &v, 1)) << text;
    return Currency(v);
}
// Two decimals, so the comparisons below are exact to the cent and no finer.
std::string S(const Currency& c) { return c.ToStr(2, 0); }

// Each test works on its own copy of the company with statistics in the national currency. The
// store helpers write rows directly, and the pricing functions then read them through the same
// window. Rows that a test relies on must therefore be stored before the first call that looks
// them up.
class UnitPriceTest : public ledger::test::LedgerTest {
protected:
    void SetUp() override
    {
        ledger::test::LedgerTest::SetUp();
        // The shipped charts must be in place and registered before a company can be made from one
        // of them by name.
        const auto stamm = ledger::test::CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
        ktutils::RegisterShippedCharts(window());
        const std::string path = (stamm.parent_path() / "Preise.ktr").string();
        // The callback builds the company at the path it is handed, and the tests change the copy
        // at their own path.
        ASSERT_TRUE(qvx::fixture::CopyMadeFile("prices-skr03-2026", path, [&](const std::filesystem::path& made) {
            return ktutils::CreateCompanyFromChart(window(), {made.string(), "PREISE", "Preise GmbH", 49, kSkr03, 2026});
        }));
        CTlnInfo* info = nullptr;
        // Switches the window to the new company first; the constants fetched below would
        // otherwise belong to the company opened before.
        ASSERT_TRUE(GetTlnInfo(window(), &info) && info->SetMandantDatei(path.c_str()));
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
        const LONG national = 0;
        // Sets the three entries to index 0, so that a flat price in a document of index 0 needs
        // no conversion.
        for (int i = 0; i < 3; ++i) SetVectorFieldValue(constants, k::FKAbfCurrencyIdx, i, &national);
        qvx::SetLongField(constants, k::FKAbfStatistikIdx, national);
        // The changes so far are in the record in memory; this call writes them.
        ASSERT_TRUE(KtUpdateFKAbf(window()));
    }

    // The ASSERT macros leave just this helper and not the calling test, but they still mark it as
    // failed.
    void store(const char* table, WORD key, const Fill& fill)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, table, 1));
        ASSERT_TRUE(r) << table;
        ClearRecord(r.get());
        fill(r.get());
        ASSERT_TRUE(dbStore(r.get(), key)) << table;
    }
    // An article as the article list stores a new one: its defaults, then
    // what is typed.
    void storeArticle(const char* number, const Fill& fill)
    {
        // The caller's fill runs last and can override the defaults, the number and the name.
        store("*sArtikel", k::ArtNr, [&](tagWUXRECORD* r) {
            ArtInitRecord(window(), r);
            SetFieldValue(r, k::ArtNr, number);
            SetFieldValue(r, k::ArtName1, "Artikel");
            fill(r);
        });
    }
    // Opened for reading and positioned on the stored article, ready to be handed to the functions
    // under test.
    qvx::RecordPtr article(const char* number)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 3));
        SetFieldValue(r.get(), k::ArtNr, number);
        EXPECT_TRUE(dbFind(r.get(), k::ArtNr)) << number;
        return r;
    }
    void storeKey(LONG kind, LONG number, const Fill& fill)
    {
        // Kind and number form the key of the row; the name is the same for all because no test
        // looks at it.
        store("*sSchlbez", k::SchlbezTypNr, [&](tagWUXRECORD* r) {
            qvx::SetLongField(r, k::SchlbezTyp, kind);
            qvx::SetLongField(r, k::SchlbezNr, number);
            SetFieldValue(r, k::SchlbezBez, "Schlüssel");
            fill(r);
        });
    }
    void storeListPrice(LONG list, const char* number, const char* price, const char* discount, const char* name1 = "",
                        const char* name2 = "")
    {
        // One row per list and article. Names left empty here mean that the list has no name of
        // its own for the article.
        store("*ArtPreis", k::ArtPreisKey, [&](tagWUXRECORD* r) {
            qvx::SetLongField(r, k::ArtPreisListe, list);
            SetFieldValue(r, k::ArtPreisArtNr, number);
            SetFieldValue(r, k::ArtPreisName1, name1);
            SetFieldValue(r, k::ArtPreisName2, name2);
            qvx::SetMoneyField(r, k::ArtPreisPreis, Amount(price));
            qvx::SetMoneyField(r, k::ArtPreisRabatt, Amount(discount));
        });
    }
    // Tier 1: 3 percent from 10 pieces.
    void storeTier()
    {
        store("*PrsStaff", k::PrsStaffNr, [&](tagWUXRECORD* r) {
            qvx::SetLongField(r, k::PrsStaffNr, 1);
            SetFieldValue(r, k::PrsStaffBez, "Menge");
            const tagCY from = Currency(10).Cy(), rate = Currency(3).Cy();
            // The first entry of both vectors belongs together: from 10 pieces on, 3 percent.
            SetVectorFieldValue(r, k::PrsStaffMenge, 0, &from);
            SetVectorFieldValue(r, k::PrsStaffRabatt, 0, &rate);
        });
    }
    // Supplier K000001 (prices in euro) with discount group RG1 of 5
    // percent, delivering the stored article 4711 at 200.00 less 10
    // percent; article 4712 has no supplier and an average purchase price
    // of 150.00.
    void storeSupplier();
    // The order-processing constants changed as their dialog stores them.
    void changeConstants(const Fill& change)
    {
        tagWUXRECORD* constants = nullptr;
        // Fetched with TRUE for changing. The change is made in the shared record, and the update
        // after it stores it for later pricing calls.
        ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE) && constants);
        change(constants);
        ASSERT_TRUE(KtUpdate(window()));
    }
};

// A position as the article gives it: flat price 1 of 80.00 with 5 percent,
// discountable, two pieces.
PricedPosition Position()
{
    // Gives the base of the tables below: 2 x 80.00 = 160.00, less 5 percent 152.00. Flat prices 2
    // and 3 differ from 1 and carry no discount, so a mix-up would show in price and discount
    // alike.
    PricedPosition p;
    p.article = "4711";
    p.flatPrices = {Amount("80"), Amount("90"), Amount("100")};
    p.flatDiscounts = {Amount("5"), Currency(), Currency()};
    p.articleOptions = 7;
    p.taxKind = 1;
    // The quantity is given as text, as in the field of the position; cases that need a tier set
    // it to "10".
    p.quantityText = "2";
    return p;
}

PricingDocument Document()
{
    // Price basis 1 takes flat price 1, and the currency is left at its default, the national one
    // in these tests.
    PricingDocument d;
    d.customerTaxKind = 1;
    d.priceBasis = 1;
    d.date = ledger::test::Date(15, 6, 2026);
    return d;
}

// Purchase price 10.00, 10 percent waste and material surcharge, 30
// minutes at factor 0.80 with 10 percent labour surcharge.
void Calculated(PricedPosition& p, PricingDocument& d)
{
    // Material is 10.00 x 1.1 x 1.1 x 1.5 = 18.15 and labour 30 x 0.8 x 1.1 = 26.40, together the
    // 44,55 of the tables.
    p.purchasePrice = Amount("10");
    p.waste = Amount("10");
    p.materialSurcharge = Amount("10");
    p.times = {Amount("30"), Currency(), Currency()};
    p.timeSurcharge = Amount("10");
    // Basis 4 calculates from the purchase price with the factors held in the document, in
    // contrast to a flat price or a list.
    d.priceBasis = 4;
    d.timeBasis = 1;
    d.priceFactor = Amount("1.5");
    d.timeFactor = Amount("0.8");
}

TEST_F(UnitPriceTest, PriceOfEachBasis)
{
    storeArticle("4711", [](tagWUXRECORD*) {});
    // The same factors as in Calculated, so the case of price group 5 must come to the same 44,55.
    storeKey(kPriceGroupKind, 5, [](tagWUXRECORD* r) {
        qvx::SetMoneyField(r, k::SchlbezMatFaktor, Amount("1.5"));
        qvx::SetMoneyField(r, k::SchlbezLohnFaktor, Amount("0.8"));
    });
    // List 2 (in euro) has no row for the article and names flat price 1;
    // list 3 has one.
    storeKey(kPriceListKind, 2, [](tagWUXRECORD* r) {
        // Names flat price 1 for articles without a row in this list. That price keeps its own
        // currency: 80.00 stays 80,00 although the list is in euro, where reading it as euro would
        // give 156,47.
        qvx::SetLongField(r, k::SchlbezDefPreis, 1);
        qvx::SetLongField(r, k::SchlbezFlag1, 1);
        qvx::SetLongField(r, k::SchlbezPrsLstWaehrungIdx, kEuro);
    });
    // Names no flat price to fall back on; the article gets its own row in the next line.
    storeKey(kPriceListKind, 3, [](tagWUXRECORD*) {});
    storeListPrice(3, "4711", "120", "10");
    storeTier();

    // Each case changes the base position and document, and the columns give the results of one
    // call. The position's basis wins over the document's where it is set, and a basis above 500
    // names a price list, 503 being list 3.
    const struct {
        const char* name;
        std::function<void(PricedPosition&, PricingDocument&)> set;
        const char* internal;  // the price found
        const char* discount;  // visible discount
        const char* unit;
        const char* total;
        const char* end;  // total less discount
    } cases[] = {
        {"flat price 1 with its discount", [](PricedPosition&, PricingDocument&) {}, "80,00", "5,00", "80,00", "160,00",
         "152,00"},
        {"customer's factors", Calculated, "44,55", "0,00", "44,55", "89,10", "89,10"},
        {"price group 5's factors",
         [](PricedPosition& p, PricingDocument& d) {
             // The factor 9 in the document would show at once if it were used, since the
             // position's own basis 5 must take the factors of the price group.
             Calculated(p, d);
             d.priceFactor = d.timeFactor = Amount("9");
             p.priceBasis = 5;
         },
         "44,55", "0,00", "44,55", "89,10", "89,10"},
        {"metal difference at the current rate",
         [](PricedPosition& p, PricingDocument& d) {
             // The metal adds (500 - 400) x 2.5 / 100 = 2.50 to the 44.55. Had the offer's rate of
             // 600 been taken, it would be 5.00 and the price 49,55.
             Calculated(p, d);
             p.metalWeight[0] = Amount("2.5");
             p.metalNotation[0] = Amount("400");
             d.metalDifference = true;
             d.metalRates[0] = Amount("500");
             d.offerMetalRates[0] = Amount("600");
         },
         "47,05", "0,00", "47,05", "94,10", "94,10"},
        {"metal at the offer's rate, per base quantity 2",
         [](PricedPosition& p, PricingDocument& d) {
             // The offer's rate counts because the metal difference is off: (600 - 400) x 2.5 /
             // 100 = 5.00, divided by the base quantity 2 gives 2.50. The second entry of the
             // vectors is used to cover more than the first metal.
             Calculated(p, d);
             p.metalWeight[1] = Amount("2.5");
             p.metalNotation[1] = Amount("400");
             p.metalBaseQuantity[1] = Amount("2");
             d.offerMetalRates[1] = Amount("600");
         },
         "47,05", "0,00", "47,05", "94,10", "94,10"},
        {"metal without a rate in the document",
         [](PricedPosition& p, PricingDocument& d) {
             // A missing rate means no metal share at all; taken as a rate of 0 it would lower the
             // price by 10.00.
             Calculated(p, d);
             p.metalWeight[0] = Amount("2.5");
             p.metalNotation[0] = Amount("400");
         },
         "44,55", "0,00", "44,55", "89,10", "89,10"},
        {"list row", [](PricedPosition&, PricingDocument& d) { d.priceBasis = 503; }, "120,00", "10,00", "120,00",
         "240,00", "216,00"},
        {"list without a row falls back to its flat price with the list's tiers",
         [](PricedPosition& p, PricingDocument& d) {
             // No row for the article in list 2, so flat price 1 with its 5 percent applies, and
             // 10 pieces reach the tier of 3 percent: 8 percent off 800.00 leaves 736.00.
             d.priceBasis = 502;
             p.discountTier = 1;
             p.quantityText = "10";
         },
         "80,00", "8,00", "80,00", "800,00", "736,00"},
        {"flat price 1 has no tiers",
         [](PricedPosition& p, PricingDocument&) {
             // The same tier and quantity as in the case before, but priced directly by flat price
             // 1: the 3 percent are not added.
             p.discountTier = 1;
             p.quantityText = "10";
         },
         "80,00", "5,00", "80,00", "800,00", "760,00"},
        {"a list that does not exist keeps the stored price",
         [](PricedPosition& p, PricingDocument& d) {
             // There is no list 4. The price already in the position is kept, and the article's
             // flat discount is not brought in either.
             d.priceBasis = 504;
             p.internalPrice = Amount("33.33");
         },
         "33,33", "0,00", "33,33", "66,66", "66,66"},
        {"basis 950 keeps the stored price",
         [](PricedPosition& p, PricingDocument&) {
             p.priceBasis = 950;
             p.internalPrice = Amount("33.33");
         },
         "33,33", "0,00", "33,33", "66,66", "66,66"},
        {"a price entered by hand stays",
         [](PricedPosition& p, PricingDocument&) {
             // The price is marked as entered by hand, so flat price 1 does not replace it and its
             // 5 percent are not applied.
             p.manual = ktabf2::pos_manual::kEPreis;
             p.internalPrice = Amount("12.50");
         },
         "12,50", "0,00", "12,50", "25,00", "25,00"},
        {"not discountable",
         [](PricedPosition& p, PricingDocument&) {
             // Just the stock option is left, and without the discount option both the flat
             // discount and the tier are dropped.
             p.articleOptions = ktabf::kOptionStock;
             p.discountTier = 1;
             p.quantityText = "10";
         },
         "80,00", "0,00", "80,00", "800,00", "800,00"},
        {"hidden discounts are taken off the unit price",
         [](PricedPosition&, PricingDocument& d) { d.hideDiscounts = true; }, "80,00", "0,00", "76,00", "152,00",
         "152,00"},
        {"price unit 10 divides like price unit 0", [](PricedPosition& p, PricingDocument&) { p.priceUnit = 10; },
         "80,00", "5,00", "80,00", "160,00", "152,00"},
        {"price unit 1 divides by 10", [](PricedPosition& p, PricingDocument&) { p.priceUnit = 1; }, "80,00", "5,00",
         "80,00", "16,00", "15,20"},
        {"a flat price in another currency than the document's",
         [](PricedPosition&, PricingDocument& d) { d.currency = kEuro; }, "40,90", "5,00", "40,90", "81,80", "77,71"},
    };
    // In the last rows, hidden discounts go into the unit price, 80.00 less 5 percent being 76.00.
    // Price units 10 and 0 leave the total undivided, whereas unit 1 gives 160.00 / 10 = 16.00.
    // The conversion to euro makes 80.00 / 1.95583 = 40,90, and the total is built from this
    // rounded price: 2 x 40.90 = 81,80.
    for (const auto& c : cases) {
        // Position and document are made anew because the call writes its results into the
        // position, and a case must not start from the last one's.
        PricedPosition p = Position();
        PricingDocument d = Document();
        c.set(p, d);
        ASSERT_TRUE(ktabf2::FindUnitPrice(window(), d, p)) << c.name;
        EXPECT_EQ(S(p.internalPrice), c.internal) << c.name;
        EXPECT_EQ(S(p.visibleDiscount), c.discount) << c.name;
        EXPECT_EQ(S(p.unitPrice), c.unit) << c.name;
        // The total is before the discount, the next line compares it after the discount.
        EXPECT_EQ(S(p.total), c.total) << c.name;
        EXPECT_EQ(S(p.totalAfterDiscount), c.end) << c.name;
    }
}

// Flat price 1 includes tax, flat price 2 does not; without stored
// proposals the article's tax kind is the key: 1 (19 percent), 2 (7
// percent); kind 0 is the tax-free kind.
TEST_F(UnitPriceTest, TaxOfThePosition)
{
    // Marks flat price 1, the first entry, as including tax. The other flat prices stay net, which
    // is why the cases switch to basis 2 for a net price.
    changeConstants([](tagWUXRECORD* c) {
        const LONG gross = 1;
        SetVectorFieldValue(c, k::FKAbfUSTPauschal, 0, &gross);
    });
    const struct {
        const char* name;
        std::function<void(PricedPosition&, PricingDocument&)> set;
        LONG key;
        const char* rate;
        const char* unit;
    } cases[] = {
        {"gross price, net document", [](PricedPosition& p, PricingDocument&) { p.flatPrices[0] = Amount("119"); }, 1,
         "19,00", "100,00"},
        {"gross price, inclusive document",
         [](PricedPosition& p, PricingDocument& d) {
             // Price and document both include tax, so the 119.00 passes through unchanged.
             p.flatPrices[0] = Amount("119");
             d.inclusive = true;
         },
         1, "19,00", "119,00"},
        {"net price, net document", [](PricedPosition&, PricingDocument& d) { d.priceBasis = 2; }, 1, "19,00", "90,00"},
        {"net price, inclusive document",
         [](PricedPosition&, PricingDocument& d) {
             // The tax is added to the net flat price 2: 90.00 x 1.19 = 107.10.
             d.priceBasis = 2;
             d.inclusive = true;
         },
         1, "19,00", "107,10"},
        {"gross price of a reduced article",
         [](PricedPosition& p, PricingDocument& d) {
             // 107.00 includes 7 percent, and tax kind 2 leads to key 2 with that rate.
             p.flatPrices[0] = Amount("107");
             p.taxKind = 2;
             d.inclusive = true;
         },
         2, "7,00", "107,00"},
        {"tax-free kind keeps its key",
         [](PricedPosition& p, PricingDocument&) {
             // The key stays but the rate is set to 0, so the 80.00 is neither reduced nor raised.
             p.taxKind = 0;
             p.taxKey = 2;
             p.taxRate = Amount("7");
         },
         2, "0,00", "80,00"},
        {"tax entered by hand",
         [](PricedPosition& p, PricingDocument& d) {
             // Tax kind 1 would lead to key 1 and 19 percent; the mark for tax entered by hand
             // keeps key 2 and its 7 percent.
             d.priceBasis = 2;
             p.manual = ktabf2::pos_manual::kSteuer;
             p.taxKey = 2;
             p.taxRate = Amount("7");
         },
         2, "7,00", "90,00"},
        {"calculated prices are net",
         [](PricedPosition& p, PricingDocument& d) {
             // The calculated 44.55 is taken as net and raised for the inclusive document: 44.55 x
             // 1.19 = 53.01.
             Calculated(p, d);
             p.taxKey = 1;
             d.inclusive = true;
         },
         1, "19,00", "53,01"},
    };
    for (const auto& c : cases) {
        PricedPosition p = Position();
        PricingDocument d = Document();
        c.set(p, d);
        ASSERT_TRUE(ktabf2::FindUnitPrice(window(), d, p)) << c.name;
        EXPECT_EQ(p.taxKey, c.key) << c.name;
        EXPECT_EQ(S(p.taxRate), c.rate) << c.name;
        EXPECT_EQ(S(p.unitPrice), c.unit) << c.name;
    }
}

// Price steps of 0.05 up to 10.00: by the unit price ("Einzelpreis") the
// total is only rounded to the cent, by the total ("Einzelsumme") the unit
// price is.
TEST_F(UnitPriceTest, RoundingByTheConstants)
{
    // Sets the rounding constants for one kind, prices 3 pieces at 1.234 and returns unit price
    // and total as one text.
    const auto priced = [&](LONG kind) {
        changeConstants([&](tagWUXRECORD* c) {
            qvx::SetMoneyField(c, k::FKAbfRundenBis1, Amount("10"));
            qvx::SetMoneyField(c, k::FKAbfRundung1, Amount("0.05"));
            qvx::SetLongField(c, k::FKAbfRundungArt, kind);
        });
        PricedPosition p = Position();
        p.flatPrices[0] = Amount("1.234");
        // The 5 percent of the base position are taken away, so the rounding works on the bare
        // price.
        p.flatDiscounts[0] = Currency();
        p.quantityText = "3";
        EXPECT_TRUE(ktabf2::FindUnitPrice(window(), Document(), p));
        return S(p.unitPrice) + " " + S(p.total);
    };
    // The unit price goes to the step: 1.234 becomes 1.25, and 3 x 1.25 = 3.75 follows from it.
    EXPECT_EQ(priced(1), "1,25 3,75");
    // The unit price is cut to the cent, 1.23, and the total goes to the step: 3 x 1.23 = 3.69 as
    // well as 3 x 1.234 = 3.702 give 3.70.
    EXPECT_EQ(priced(0), "1,23 3,70");
}

// The document currency changed from the national currency to the euro:
// the purchase price and a price as entered or typed by hand come from the
// previous currency; without recalculating, the stored price and discounts stay.
TEST_F(UnitPriceTest, StoredPricesAndACurrencyChange)
{
    // The document is already in the new currency; the previous one is passed as the second option
    // of the call.
    PricingDocument d = Document();
    d.currency = kEuro;
    PricedPosition p = Position();
    p.priceBasis = ktabf2::kBasisAsEntered;
    p.internalPrice = Amount("19.5583");
    p.purchasePrice = Amount("195.583");
    p.visibleDiscount = Amount("3");
    // The options are recalculate, previous currency index and a switch used with stored
    // discounts. Index 0 is the national currency, so amounts are divided by 1.95583: 195.583
    // becomes 100.00 and 19.5583 becomes 10.00.
    ASSERT_TRUE(ktabf2::FindUnitPrice(window(), d, p, {true, 0, false}));
    EXPECT_EQ(S(p.purchasePrice), "100,00");
    EXPECT_EQ(S(p.unitPrice), "10,00");
    EXPECT_EQ(S(p.visibleDiscount), "3,00") << "the discount as entered stays";

    p = Position();
    p.manual = ktabf2::pos_manual::kEPreis;
    // 39.1166 / 1.95583 = 20.00: the mark for a price entered by hand protects it from the flat
    // price, not from the change of currency.
    p.internalPrice = Amount("39.1166");
    ASSERT_TRUE(ktabf2::FindUnitPrice(window(), d, p, {true, 0, false}));
    EXPECT_EQ(S(p.unitPrice), "20,00") << "a price entered by hand";

    p = Position();
    // A price unlike the flat price of 80.00, so that taking it anew would show.
    p.internalPrice = Amount("50");
    p.internalDiscount = Amount("4");
    p.tierDiscount = Amount("1");
    // Without recalculation, and with -1 for no previous currency. The third option turns the
    // internal discount into the visible one.
    ASSERT_TRUE(ktabf2::FindUnitPrice(window(), Document(), p, {false, -1, true}));
    EXPECT_EQ(S(p.internalPrice), "50,00") << "not taken anew from flat price 1";
    EXPECT_EQ(S(p.visibleDiscount), "4,00") << "the internal discount shown";
    // The 4 percent have moved to the visible discount and must not remain here, where they could
    // count twice.
    EXPECT_EQ(S(p.internalDiscount), "0,00");
    EXPECT_EQ(S(p.tierDiscount), "1,00");
    // 2 x 50.00 = 100.00 less the visible 4 percent. The tier's 1 percent is kept in its field and
    // not taken off again.
    EXPECT_EQ(S(p.totalAfterDiscount), "96,00");
}

// A run's look-ups are read once: a list price stored during the run does
// not reach its later positions (the list had no row for the article:
// the stored price, none, stays); the next run reads it.
TEST_F(UnitPriceTest, ARunReadsTheListPriceOnceAndTheNextRunAnew)
{
    // List 3 exists but has neither a row for the article nor a flat price to fall back on.
    storeKey(kPriceListKind, 3, [](tagWUXRECORD*) {});
    PricingDocument d = Document();
    d.priceBasis = 503;
    // Prices a fresh position with the given look-ups, so that nothing but the look-ups carries
    // over from one call to the next.
    const auto unitPrice = [&](ktabf2::PricingLookups& lookups) {
        PricedPosition p = Position();
        EXPECT_TRUE(ktabf2::FindUnitPrice(window(), d, p, {true, -1, false, &lookups}));
        return S(p.unitPrice);
    };
    // One object stands for one run; its life decides how long a look-up is remembered.
    ktabf2::PricingLookups run(window());
    EXPECT_EQ(unitPrice(run), "0,00");
    storeListPrice(3, "4711", "130", "0");
    // The missing row is remembered too: the price just stored is in the table, but this run does
    // not look again.
    EXPECT_EQ(unitPrice(run), "0,00");
    // A new object starts without remembered look-ups and therefore finds the 130.00.
    ktabf2::PricingLookups next(window());
    EXPECT_EQ(unitPrice(next), "130,00");
}

TEST_F(UnitPriceTest, OnlyArticlePositionsArePriced)
{
    namespace t = ktabf2::pos_type;
    // These types carry no article price. The call must return false and leave the position alone,
    // although it has flat prices that could be used.
    for (LONG type :
         {t::kText, t::kZwischensumme, t::kSeitenwechsel, t::kZuschlag, t::kLieferscheinNr, t::kBerechnet}) {
        PricedPosition p = Position();
        p.type = type;
        // A price of 1.00 on entry shows that the field is not overwritten, while the total stays
        // at its initial 0.
        p.internalPrice = Amount("1");
        EXPECT_FALSE(ktabf2::FindUnitPrice(window(), Document(), p)) << type;
        EXPECT_EQ(S(p.internalPrice), "1,00") << type;
        EXPECT_EQ(S(p.total), "0,00") << type;
    }
}

void UnitPriceTest::storeSupplier()
{
    // The person is stored first, because the rows below refer to the supplier by number.
    masterdata::test::StoreNewPerson(window(), "K000001", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Lieferant");
        SetFieldValue(r, k::PersKtoKurzbez, "LIEF");
    });
    store("*ABFRabat", k::RGrKeyNr, [](tagWUXRECORD* r) {
        // Supplier and group number together name the discount group; the supplier row at the end
        // points to it through RG1.
        SetFieldValue(r, k::RGrLieferant, "K000001");
        SetFieldValue(r, k::RGrNr, "RG1");
        qvx::SetMoneyField(r, k::RGrSatz, Amount("5"));
    });
    // This function stores 4712 but not 4711, which the calling test has to store itself.
    storeArticle("4712", [](tagWUXRECORD* r) { qvx::SetMoneyField(r, k::ArtEkQuer, Amount("150")); });
    store("*ArtLief", k::ArtLiefArtLief, [](tagWUXRECORD* r) {
        // The row gets its initial values for this supplier first, and the fields set afterwards
        // replace some of them.
        ktmain2::ArtLiefInitRow(r, "K000001");
        SetFieldValue(r, k::ArtLiefArtNr, "4711");
        SetFieldValue(r, k::ArtLiefBestellNr, "B-4711");
        qvx::SetMoneyField(r, k::ArtLiefEKPreis, Amount("200"));
        qvx::SetMoneyField(r, k::ArtLiefRabatt, Amount("10"));
        SetFieldValue(r, k::ArtRabattGrp, "RG1");
    });
}

TEST_F(UnitPriceTest, PurchasePriceFromTheStandardSupplier)
{
    // Stored before the supplier, whose row refers to this article.
    storeArticle("4711", [](tagWUXRECORD*) {});
    storeSupplier();
    // The supplier's prices are in euro, the average purchase price in the
    // statistics currency (the national one).
    const auto purchase = [&](const char* number, LONG currency = kEuro) {
        return S(ktabf2::ArticlePurchasePrice(window(), article(number).get(), currency));
    };
    // Asked for in the statistics currency, so the average purchase price comes back unconverted.
    EXPECT_EQ(purchase("4712", 0), "150,00") << "without a standard supplier";
    // 150.00 / 1.95583 = 76.69.
    EXPECT_EQ(purchase("4712"), "76,69") << "converted from the statistics currency";

    // From here on the standard supplier comes before the average price, and the option lets his
    // discounts count.
    changeConstants([](tagWUXRECORD* c) {
        SetFieldValue(c, k::FKAbfStandardLief, "K000001");
        qvx::SetLongField(c, k::FKAbfOptLiefRabatt, 1);
    });
    // The discounts are applied one after the other: 200.00 x 0.9 = 180.00, then x 0.95 = 171.00.
    // Added to 15 percent they would give 170.00.
    EXPECT_EQ(purchase("4711"), "171,00") << "200 less 10 and then 5 percent";
    // The standard supplier does not deliver 4712, so its price falls back to the average.
    EXPECT_EQ(purchase("4712"), "76,69") << "no row of the standard supplier";
    // 171.00 x 1.95583 = 334.45, converted after the discounts.
    EXPECT_EQ(purchase("4711", 0), "334,45") << "converted from the supplier's currency";

    // With the option off, neither the 10 percent of the row nor the 5 percent of the group is
    // taken off.
    changeConstants([](tagWUXRECORD* c) { qvx::SetLongField(c, k::FKAbfOptLiefRabatt, 0); });
    EXPECT_EQ(purchase("4711"), "200,00") << "supplier discounts left out";
}

// A document in euro for customers of tax kind 1, priced by group 4 from
// the purchase price at the customer's factors 1.5 and 0.8; a position of
// 3 pieces.
struct DocumentRecords {
    // Document and position live as records in memory; the tests do not store them, and the
    // functions under test write their results into them.
    qvx::RecordPtr document;
    qvx::RecordPtr position;
    DocumentRecords(HWND window, LONG basis)
        : document(CreateRecord(window, nullptr, "*ABFDok")), position(CreateRecord(window, nullptr, "*ABFPos"))
    {
        // Both records are emptied before the fields are set, so a field not named below starts
        // without a value.
        ClearRecord(document.get());
        ClearRecord(position.get());
        qvx::SetLongField(document.get(), k::ABFDocWaehrungIdx, kEuro);
        qvx::SetLongField(document.get(), k::ABFDocKdUstArt, 1);
        // The one value the tests vary: 4 for the customer's factors, 503 for list 3.
        qvx::SetLongField(document.get(), k::ABFDocPreis, basis);
        qvx::SetLongField(document.get(), k::ABFDocZeit, 1);
        qvx::SetMoneyField(document.get(), k::ABFDocPreisFaktor, Amount("1.5"));
        qvx::SetMoneyField(document.get(), k::ABFDocZeitFaktor, Amount("0.8"));
        const tagKDATE date = ledger::test::Date(15, 6, 2026);
        SetFieldValue(document.get(), k::ABFDocDatum, &date);
        qvx::SetMoneyField(position.get(), k::ABFPosMenge, Currency(3));
    }
    // The four readers return the position's fields as text, number, amount or one entry of an
    // amount vector, in the form the expectations use.
    std::string text(WORD field) const { return qvx::TextField(position.get(), field); }
    LONG number(WORD field) const { return qvx::LongField(position.get(), field); }
    std::string money(WORD field) const { return S(qvx::MoneyField(position.get(), field)); }
    std::string element(WORD vector, int i) const { return S(ktabf::MoneyElement(position.get(), vector, i)); }
};

TEST_F(UnitPriceTest, SettingTheArticleOfAPosition)
{
    storeArticle("4711", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::ArtName1, "Kupferrohr");
        SetFieldValue(r, k::ArtName2, "15 mm");
        SetFieldValue(r, k::ArtME, "m");
        const char* text = "Kupfer, halbhart";
        // The long text field takes the address of the pointer, unlike the short text fields
        // above, which take the text itself.
        SetFieldValue(r, k::ArtLangText, &text);
        qvx::SetLongField(r, k::ArtNKS, 2);
        // Chosen as a value outside the known price units, to show that the position gets 0
        // instead.
        qvx::SetLongField(r, k::ArtPE, 12);
        const tagCY flat = Amount("80").Cy(), discount = Amount("5").Cy(), time = Amount("30").Cy();
        // Index 1 is flat price 2, since the vector counts from 0. Flat price 1 is left at its
        // default.
        SetVectorFieldValue(r, k::ArtVkPreis, 1, &flat);
        SetVectorFieldValue(r, k::ArtVkRabatt, 1, &discount);
        SetVectorFieldValue(r, k::ArtZeit, 0, &time);
        qvx::SetMoneyField(r, k::ArtVerschnitt, Amount("10"));
        const tagCY weight = Amount("2.5").Cy(), notation = Amount("400").Cy();
        SetVectorFieldValue(r, k::ArtNEGewicht, 0, &weight);
        SetVectorFieldValue(r, k::ArtNENotierung, 0, &notation);
        // The second unit holds 2.5 kg per metre, from which the position's second quantity is
        // worked out.
        SetFieldValue(r, k::ArtAltME, "kg");
        qvx::SetMoneyField(r, k::ArtAltFaktor, Amount("2.5"));
    });
    storeSupplier();
    changeConstants([](tagWUXRECORD* c) {
        SetFieldValue(c, k::FKAbfStandardLief, "K000001");
        qvx::SetLongField(c, k::FKAbfOptLiefRabatt, 1);
    });
    storeKey(kPriceListKind, 3, [](tagWUXRECORD*) {});
    // The list has names of its own, which must replace the article's when the document is priced
    // by this list.
    storeListPrice(3, "4711", "120", "0", "Rohr in Liste 3", "Liste 3, 15 mm");

    DocumentRecords group(window(), 4);
    // Bases left over in the position, set so that the test can see them being reset to 0 when the
    // last argument is 0.
    qvx::SetLongField(group.position.get(), k::ABFPosPreisBasis, 7);
    qvx::SetLongField(group.position.get(), k::ABFPosZeitBasis, 2);
    EXPECT_EQ(ABFPosSetArtikel(window(), group.document.get(), group.position.get(), article("4711").get(), 0), 1);
    EXPECT_EQ(group.text(k::ABFPosArtNr), "4711");
    EXPECT_EQ(group.text(k::ABFPosName1) + " / " + group.text(k::ABFPosName2), "Kupferrohr / 15 mm");
    EXPECT_EQ(group.text(k::ABFPosEinheit), "m");
    EXPECT_EQ(group.text(k::ABFPosLangText), "Kupfer, halbhart");
    EXPECT_EQ(group.number(k::ABFPosPreisEinheit), 0) << "price unit 12 does not exist";
    // The supplier's euro price after both discounts, without conversion because the document is
    // in euro too.
    EXPECT_EQ(group.money(k::ABFPosEkPreis), "171,00");
    // 400.00 / 1.95583 = 204.52.
    EXPECT_EQ(group.element(k::ABFPosNENotierung, 0), "204,52") << "from the statistics currency";
    // The article's two decimals shape the text of the quantity 3.
    EXPECT_EQ(group.text(k::ABFPosMengeStr), "3,00");
    // 3 m x 2.5 = 7.50 kg.
    EXPECT_EQ(group.text(k::ABFPosAltMengeStr), "7,50");
    EXPECT_EQ(group.number(k::ABFPosUStIdx), 1);
    EXPECT_EQ(group.number(k::ABFPosPreisBasis), 0);
    EXPECT_EQ(group.number(k::ABFPosZeitBasis), 0);
    // 171.00 x 1.5 x 1.1 + 30 x 0.8, no metal rate in the document.
    EXPECT_EQ(group.money(k::ABFPosEPreis), "306,15");
    EXPECT_EQ(group.money(k::ABFPosGPreis), "918,45");
    EXPECT_EQ(group.money(k::ABFPosUStSatz), "19,00");

    DocumentRecords list(window(), 503);
    EXPECT_EQ(ABFPosSetArtikel(window(), list.document.get(), list.position.get(), article("4711").get(), 0), 1);
    EXPECT_EQ(list.text(k::ABFPosName1) + " / " + list.text(k::ABFPosName2), "Rohr in Liste 3 / Liste 3, 15 mm");
    // 120.00 / 1.95583 = 61.36.
    EXPECT_EQ(list.money(k::ABFPosEPreis), "61,36") << "120.00 of the list in the national currency";

    // Taken over from outside: the position's own name, decimals, tax kind
    // (the tax-free kind: no key) and price basis (flat price 2) stay; the
    // article is no longer commissionable.
    DocumentRecords own(window(), 503);
    // The first name alone is given and has to survive; the empty second name is filled from the
    // list.
    SetFieldValue(own.position.get(), k::ABFPosName1, "Bestellter Name");
    qvx::SetLongField(own.position.get(), k::ABFPosUStArt, 0);
    qvx::SetLongField(own.position.get(), k::ABFPosPreisBasis, 2);
    // With 1 as last argument, values already in the position are kept where the calls above
    // replaced or reset them.
    EXPECT_EQ(ABFPosSetArtikel(window(), own.document.get(), own.position.get(), article("4711").get(), 1), 1);
    // The second name comes from list 3 of the document, even though the position's own basis
    // takes the price from flat price 2.
    EXPECT_EQ(own.text(k::ABFPosName1) + " / " + own.text(k::ABFPosName2), "Bestellter Name / Liste 3, 15 mm");
    // The position's 0 decimals hold against the 2 of the article, so the quantity reads 3 and not
    // 3,00.
    EXPECT_EQ(own.text(k::ABFPosMengeStr), "3");
    EXPECT_EQ(own.number(k::ABFPosUStIdx), 0);
    EXPECT_EQ(own.number(k::ABFPosPreisBasis), 2);
    // Of the article's options just stock and discount reach the position.
    EXPECT_EQ(own.number(k::ABFPosArtOption), ktabf::kOptionStock | ktabf::kOptionDiscount);
    // 80.00 / 1.95583 = 40.90, with the 5 percent that belong to flat price 2.
    EXPECT_EQ(own.money(k::ABFPosEPreis) + " " + own.money(k::ABFPosRabattSatz), "40,90 5,00")
        << "flat price 2 in the national currency";
}

}  // namespace
}  // namespace docprice_test
