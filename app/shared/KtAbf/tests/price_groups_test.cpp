// The prices of a price group brought to its new currency and tax kind:
// the articles' flat prices and base prices and the price lists that follow
// the group, all in one transaction.
#include <string>

#include "KtAbf/price_groups.h"
#include "KtAbf/tests/article_test.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtUtils/context.h"
#include "fixture/company.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/progress.h"

namespace k = ids::KtrWin;

namespace articles::test {
namespace {

using masterdata::test::kNo;
using masterdata::test::kYes;
using qvx::fixture::kDollar;
using qvx::fixture::kEuro;
using qvx::fixture::kFranken;

// Stores one case for each rule of the price group calculation, runs the conversion or the base
// price adjustment, and reads the results back through newly opened records. Article A-1 has a
// flat price of 10, factor 1 and a 19 % tax key, A-2 has only a base price of 3, and price list 7
// holds one price of 20 dollars. Each run asks first, so its answer is queued before the call. A
// declined or cancelled run must leave these starting amounts in place.
class PriceGroups : public ArticleTest {
protected:
    void SetUp() override
    {
        ArticleTest::SetUp();
        // Output tax key 1: 19 %.
        ktfibu::TaxKeyEntry key;
        key.type = ktfibu::kOutputTax;
        key.number = 1;
        key.validFrom = tagKDATE{1, 1, 2000};
        key.rate = Currency(19);
        // The tax keys belong to the KtFibu module, so the record is created with that module's
        // instance instead of through store().
        qvx::RecordPtr tax(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sStTab", 1));
        ASSERT_TRUE(tax);
        ktfibu::WriteTaxKey(tax.get(), key);
        ASSERT_TRUE(dbStore(tax.get(), ids::KtFibu::StTabTypNummerGueltigab));

        store("*sArtikel", [](tagWUXRECORD* r) {
            const LONG taxKey = 1;
            SetFieldValue(r, k::ArtNr, "A-1");
            SetFieldValue(r, k::ArtUstSatz, &taxKey);
            // Element 0 is the flat price of group 1, the group that the tests pass as index 0.
            SetVectorFieldValue(r, k::ArtVkPreis, 0, &Amount("10").Cy());
            SetFieldValue(r, k::ArtGPFaktor, &Amount("1").Cy());
        });
        storeArticle("A-2");  // neither price nor factor: its base price stays
        qvx::RecordPtr a = open("*sArtikel");
        // The number is the search key and must be set before dbFind. The base price is set after
        // it, on the record that was found, and then written back.
        SetFieldValue(a.get(), k::ArtNr, "A-2");
        ASSERT_TRUE(dbFind(a.get(), k::ArtNr));
        SetVectorFieldValue(a.get(), k::ArtGPreis, 0, &Amount("3").Cy());
        ASSERT_TRUE(dbUpdate(a.get(), k::ArtNr));
        // A price list of group 1 kept in dollars.
        store("*sSchlbez", [](tagWUXRECORD* r) {
            const LONG kind = 20, number = 7, group = 1, currency = kDollar;
            // The group is stored counting from 1, so 1 makes the list follow the group with index
            // 0. Its dollars differ from the group's euros on purpose, to show which currency a
            // conversion starts from.
            SetFieldValue(r, k::SchlbezTyp, &kind);
            SetFieldValue(r, k::SchlbezNr, &number);
            SetFieldValue(r, k::SchlbezDefPreis, &group);
            SetFieldValue(r, k::SchlbezPrsLstWaehrungIdx, &currency);
        });
        store("*ArtPreis", [](tagWUXRECORD* r) {
            // The entry belongs to its list only by this number, which matches the description
            // stored above.
            const LONG list = 7;
            SetFieldValue(r, k::ArtPreisListe, &list);
            SetFieldValue(r, k::ArtPreisArtNr, "A-1");
            SetFieldValue(r, k::ArtPreisPreis, &Amount("20").Cy());
        });
    }
    // Gives a default amount when the article is not found; `index` picks the price group, counted
    // from 0.
    Currency articleValue(const char* number, WORD field, int index)
    {
        qvx::RecordPtr a = open("*sArtikel", 3);
        SetFieldValue(a.get(), k::ArtNr, number);
        Currency v;
        if (dbFind(a.get(), k::ArtNr)) GetVectorFieldValue(a.get(), field, index, v.CyPtr());
        return v;
    }
    // Reads the first entry in the table, which is enough because the fixture stores just one.
    Currency listPrice()
    {
        qvx::RecordPtr p = open("*ArtPreis", 3);
        Currency v;
        if (dbGetFirst(p.get(), 0)) GetFieldValue(p.get(), k::ArtPreisPreis, v.CyPtr());
        return v;
    }
    // Expected amounts go through DoConvert too, so the tests do not depend on particular exchange
    // rates.
    static Currency converted(const char* amount, int from, int to)
    {
        Currency v = Amount(amount);
        v.DoConvert(from, to);
        return v;
    }
};

TEST_F(PriceGroups, ConversionToAnotherCurrency)
{
    // Starts at -1 so that both outcomes are seen to be written: 0 after declining, 1 after
    // agreeing.
    LONG confirmed = -1;
    qvx::HeadlessMessages().answer(kNo);
    EXPECT_EQ(PreisgruppeUmrechnen(window(), window(), 0, kEuro, kFranken, &confirmed), 0);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(S(articleValue("A-1", k::ArtVkPreis, 0)), S(Amount("10")));

    qvx::HeadlessMessages().answer(kYes);
    EXPECT_EQ(PreisgruppeUmrechnen(window(), window(), 0, kEuro, kFranken, &confirmed), 1);
    EXPECT_EQ(confirmed, 1);
    const Currency price = converted("10", kEuro, kFranken);
    EXPECT_EQ(S(articleValue("A-1", k::ArtVkPreis, 0)), S(price));
    // A net group: the base price carries the 19 % of the article's tax key.
    Currency gross = price;
    // The percentage goes on the price already converted. Without a conversion the same step would
    // turn 10 into 11.90.
    CurrAddPercent(gross.CyPtr(), Currency(19).Cy(), 1);
    EXPECT_EQ(S(articleValue("A-1", k::ArtGPreis, 0)), S(gross));
    EXPECT_EQ(S(articleValue("A-2", k::ArtGPreis, 0)), S(Amount("3")));
    // The list converts from its own currency and takes the group's new one.
    EXPECT_EQ(S(listPrice()), S(converted("20", kDollar, kFranken)));
    qvx::RecordPtr lists = open("*sSchlbez", 3);
    LONG currency = -1;
    // Ends with the currency of the last description of kind 20, of which there is one here, or
    // with -1 if none is found.
    for (bool on = dbGetFirst(lists.get(), 0); on; on = dbGetNext(lists.get(), 0))
        if (qvx::LongField(lists.get(), k::SchlbezTyp) == 20) currency = qvx::LongField(lists.get(), k::SchlbezPrsLstWaehrungIdx);
    EXPECT_EQ(currency, kFranken);
}

TEST_F(PriceGroups, CancelRollsEverythingBack)
{
    // Cancels the run through its progress display once it has begun, after the question was
    // agreed to. The result 0 with `confirmed` 1 tells this apart from declining, which gives 0
    // and 0.
    qvx::HeadlessProgress().cancelAfter(1);
    qvx::HeadlessMessages().answer(kYes);
    LONG confirmed = -1;
    EXPECT_EQ(PreisgruppeUmrechnen(window(), window(), 0, kEuro, kFranken, &confirmed), 0);
    EXPECT_EQ(confirmed, 1) << "a confirmed run that failed";
    EXPECT_EQ(S(articleValue("A-1", k::ArtVkPreis, 0)), S(Amount("10")));
    EXPECT_EQ(S(listPrice()), S(Amount("20")));
}

TEST_F(PriceGroups, BasePricesForANewTaxKind)
{
    // Unlike the currency conversion, declining here returns 1, so a caller cannot tell from the
    // result whether prices were changed.
    qvx::HeadlessMessages().answer(kNo);
    EXPECT_EQ(GrundpreiseAnpassen(window(), window(), 0, 0), 1) << "declining is no failure";
    EXPECT_EQ(S(articleValue("A-1", k::ArtGPreis, 0)), S(Currency()));
    qvx::HeadlessMessages().answer(kYes);
    // The last argument is the tax kind. With 0 the flat price is net and the base price becomes
    // 10 plus 19 %, 11.90; with 1 it is gross and the base price becomes 10 times factor 1, 10.
    EXPECT_EQ(GrundpreiseAnpassen(window(), window(), 0, 0), 1);
    EXPECT_EQ(S(articleValue("A-1", k::ArtGPreis, 0)), S(Amount("11.9")));
    qvx::HeadlessMessages().answer(kYes);
    EXPECT_EQ(GrundpreiseAnpassen(window(), window(), 0, 1), 1);
    EXPECT_EQ(S(articleValue("A-1", k::ArtGPreis, 0)), S(Amount("10")));
}

}  // namespace
}  // namespace articles::test
