// The article record: its defaults, its stock figures, its deletion with the
// rows that hang on it, discount tiers, and the rounding by the company's
// constants.
#include <string>
#include <vector>

#include "KtAbf/article_record.h"
#include "KtAbf/discount_tiers.h"
#include "KtAbf/quantities.h"
#include "KtAbf/rounding.h"
#include "KtAbf/tax_buckets.h"
#include "KtAbf/tests/article_test.h"
#include "KtUtils/context.h"

namespace k = ids::KtrWin;

namespace articles::test {
namespace {

// Fixture for the record tests. It stores an article together with dependent rows in known
// numbers, counts those rows per table, and deletes an article, so a test can compare the counts
// before and after.
class ArticleRecord : public ArticleTest {
protected:
    // An article with one row in each table that hangs on it.
    void storeArticleWithRows(const char* number)
    {
        // One call leaves 1 article, 1 quantity row, 2 suppliers, 1 reference, 2 bill-of-materials
        // rows and 3 statistics rows. The counts expected in the deletion tests rest on these
        // numbers.
        storeArticle(number);
        store("*ArtMenge", [&](tagWUXRECORD* r) { SetFieldValue(r, k::ArtMengeNr, number); });
        for (const char* supplier : {"K000001", "K000002"})
            store("*ArtLief", [&](tagWUXRECORD* r) {
                SetFieldValue(r, k::ArtLiefArtNr, number);
                SetFieldValue(r, k::ArtLiefLiefNr, supplier);
                // The order number joins supplier and article, as in K000001A-1, so rows of
                // different articles never share one.
                SetFieldValue(r, k::ArtLiefBestellNr, (std::string(supplier) + number).c_str());
            });
        store("*ArtVerw", [&](tagWUXRECORD* r) {
            SetFieldValue(r, k::ArtVerweisNr, (std::string("V-") + number).c_str());
            SetFieldValue(r, k::ArtVerweisArtNr, number);
        });
        for (LONG row = 0; row < 2; ++row)
            store("*StckList", [&](tagWUXRECORD* r) {
                SetFieldValue(r, k::StckListNr, number);
                SetFieldValue(r, k::StckListLfdNr, &row);
                SetFieldValue(r, k::StckListArtNr, row ? "TEIL-2" : "TEIL-1");
            });
        for (LONG period = 1; period <= 3; ++period)
            store("*ArtStat", [&](tagWUXRECORD* r) {
                const LONG year = 2026;
                SetFieldValue(r, k::ArtStatNr, number);
                SetFieldValue(r, k::ArtStatJahr, &year);
                SetFieldValue(r, k::ArtStatPeriode, &period);
            });
    }
    // How many rows of each table carry the number, in the order articles,
    // quantities, suppliers, references, bill of materials, statistics.
    std::vector<long> rowsOf(const char* number)
    {
        // The bill of materials is counted by the article that owns the list, not by the
        // component, so a row naming the article as a part of another one does not count here.
        return {count("*sArtikel", k::ArtNr, number),         count("*ArtMenge", k::ArtMengeNr, number),
                count("*ArtLief", k::ArtLiefArtNr, number),     count("*ArtVerw", k::ArtVerweisArtNr, number),
                count("*StckList", k::StckListNr, number),      count("*ArtStat", k::ArtStatNr, number)};
    }
    bool deleteArticle(const char* number)
    {
        qvx::RecordPtr article = open("*sArtikel");
        SetFieldValue(article.get(), k::ArtNr, number);
        // The article must be found first, since the deletion works on the record passed in. False
        // means either that the number is not stored or that the deletion did not answer 1.
        return article && dbFind(article.get(), k::ArtNr) && DeleteArtikelEx(window(), article.get()) == 1;
    }
};

TEST_F(ArticleRecord, NewArticleDefaults)
{
    // The record is only created, never stored: the defaults are set by ArtInitRecord in memory.
    qvx::RecordPtr article(CreateRecord(window(), nullptr, "*sArtikel"));
    ASSERT_TRUE(article);
    EXPECT_EQ(ArtInitRecord(window(), article.get()), 1);
    tagCY factor{};
    // The variables start at 0, which is none of the expected defaults, so a field that yields
    // nothing cannot pass by chance.
    LONG options = 0, tax = 0, dimension = 0;
    GetFieldValue(article.get(), k::ArtAltFaktor, &factor);
    GetFieldValue(article.get(), k::ArtOptionen, &options);
    GetFieldValue(article.get(), k::ArtUstSatz, &tax);
    GetFieldValue(article.get(), k::ArtDimension, &dimension);
    EXPECT_EQ(S(Currency(factor)), S(Currency(1)));
    EXPECT_EQ(options, 7);
    EXPECT_EQ(tax, 1);
    EXPECT_EQ(dimension, 1);
}

TEST_F(ArticleRecord, DeletionTakesEveryRowOfTheArticleOnly)
{
    storeArticleWithRows("A-1");
    // A-1 is also the beginning of A-10. A deletion that matched numbers by their beginning would
    // take rows of A-10 too.
    storeArticleWithRows("A-10");
    // A-1 as a component of another article's list stays there.
    store("*StckList", [&](tagWUXRECORD* r) {
        // Row number 5 keeps clear of the rows 0 and 1 that storeArticleWithRows gave the list of
        // A-10.
        const LONG row = 5;
        SetFieldValue(r, k::StckListNr, "A-10");
        SetFieldValue(r, k::StckListLfdNr, &row);
        SetFieldValue(r, k::StckListArtNr, "A-1");
    });
    ASSERT_TRUE(deleteArticle("A-1"));
    EXPECT_EQ(rowsOf("A-1"), (std::vector<long>{0, 0, 0, 0, 0, 0}));
    // The fifth count is 3, not 2: the two rows of its own list plus the row that names A-1 as a
    // component.
    EXPECT_EQ(rowsOf("A-10"), (std::vector<long>{1, 1, 2, 1, 3, 3}));

    // With no dependent rows, each of the other tables has nothing to delete, and that must not
    // count as a failure.
    storeArticle("LEER");
    EXPECT_TRUE(deleteArticle("LEER")) << "an article without any rows";
}

TEST_F(ArticleRecord, FailureAtTheLastDeleteKeepsEverything)
{
    storeArticleWithRows("A-1");
    // Another workstation holds the last statistics row, deleted last.
    qvx::RecordPtr held = open("*ArtStat");
    // Number, year and period together pick one statistics row; period 3 is the last of the three
    // stored.
    const LONG year = 2026, period = 3;
    SetFieldValue(held.get(), k::ArtStatNr, "A-1");
    SetFieldValue(held.get(), k::ArtStatJahr, &year);
    SetFieldValue(held.get(), k::ArtStatPeriode, &period);
    ASSERT_TRUE(dbFind(held.get(), k::ArtKeyArtikel));
    ASSERT_TRUE(dbLock(held.get(), 1));
    EXPECT_FALSE(deleteArticle("A-1"));
    // The lock has to go before the second attempt, which is expected to succeed on the same rows.
    dbUnlock(held.get());
    // The full set of counts shows that rows deleted before the locked one was reached came back,
    // so the deletion is all or nothing.
    EXPECT_EQ(rowsOf("A-1"), (std::vector<long>{1, 1, 2, 1, 2, 3}));
    EXPECT_TRUE(deleteArticle("A-1")) << "once the row is free";
}

TEST_F(ArticleRecord, AvailableQuantity)
{
    // Available is stock less minimum less reserved plus ordered: 100 - 10 - 30 + 5 = 65. In the
    // second case the reservation of -30 counts as 0, so 100 stays available. In the third, a
    // stock of 20000000 is shown as 10000000 and nothing is available. The fourth shows that a
    // negative stock passes through as -50.
    struct Case {
        const char *stock, *minimum, *reserved, *ordered;
        LONG decimals;
        const char *available, *availableText, *stockText, *reservedText;
    } cases[] = {
        {"100", "10", "30", "5", 2, "65", "65,00", "100,00", "30,00"},
        {"100", "0", "-30", "0", 0, "100", "100", "100", "0"},
        {"20000000", "0", "0", "0", 0, "0", "0", "10000000", "0"},
        {"-50", "0", "0", "0", 1, "-50", "-50,0", "-50,0", "0,0"},
    };
    for (const Case& c : cases) {
        qvx::RecordPtr q(CreateRecord(window(), nullptr, "*ArtMenge"));
        ASSERT_TRUE(q);
        // The address points into a temporary Amount that lives only to the end of the statement,
        // so the value must be set within this one call.
        SetFieldValue(q.get(), k::ArtBestand, &Amount(c.stock).Cy());
        SetFieldValue(q.get(), k::ArtMinBestand, &Amount(c.minimum).Cy());
        SetFieldValue(q.get(), k::ArtReserviert, &Amount(c.reserved).Cy());
        SetFieldValue(q.get(), k::ArtBestellt, &Amount(c.ordered).Cy());
        // The number of decimals governs the text fields only: 65 reads "65,00" with 2, "100" with
        // 0 and "-50,0" with 1.
        SetFieldValue(q.get(), k::ArtMengeNKS, &c.decimals);
        EXPECT_EQ(ArtCalcVerfuegbar(q.get()), 1);
        tagCY available{}, reserved{};
        GetFieldValue(q.get(), k::ArtVerfuegbar, &available);
        // The reservation is read back because the calculation also corrects that field in the
        // record.
        GetFieldValue(q.get(), k::ArtReserviert, &reserved);
        EXPECT_EQ(S(Currency(available)), S(Amount(c.available))) << c.stock;
        EXPECT_EQ(qvx::TextField(q.get(), k::ArtVerfuegbarStr), c.availableText) << c.stock;
        EXPECT_EQ(qvx::TextField(q.get(), k::ArtBestandStr), c.stockText) << c.stock;
        EXPECT_EQ(qvx::TextField(q.get(), k::ArtReserviertStr), c.reservedText) << c.stock;
        EXPECT_GE(Currency(reserved), Currency()) << "a negative reservation is stored as 0";
    }
}

TEST_F(ArticleRecord, DiscountTierFromTheTable)
{
    store("*PrsStaff", [](tagWUXRECORD* r) {
        const LONG number = 4;
        SetFieldValue(r, k::PrsStaffNr, &number);
        const char* thresholds[] = {"5", "10", "20"};
        const char* rates[] = {"2", "5", "8"};
        // Threshold and rate belong together by index. A quantity of 12 has reached 10 but not 20,
        // so the rate at index 1, which is 5, applies.
        for (int i = 0; i < 3; ++i) {
            SetVectorFieldValue(r, k::PrsStaffMenge, i, &Amount(thresholds[i]).Cy());
            SetVectorFieldValue(r, k::PrsStaffRabatt, i, &Amount(rates[i]).Cy());
        }
    });
    // 99 is not a rate of the table, so it shows whether the call wrote to the variable: it
    // becomes 5 for table 4 and stays 99 for table 5, which does not exist.
    tagCY rate = Amount("99").Cy();
    EXPECT_EQ(GetStaffelRabatt(window(), 4, Amount("12"), &rate), 1);
    EXPECT_EQ(S(Currency(rate)), S(Amount("5")));
    rate = Amount("99").Cy();
    EXPECT_EQ(GetStaffelRabatt(window(), 5, Amount("12"), &rate), 0);
    EXPECT_EQ(S(Currency(rate)), S(Amount("99"))) << "a missing tier leaves the rate";
}

TEST_F(ArticleRecord, RoundingByTheCompanyConstants)
{
    tagWUXRECORD* abf = nullptr;
    // The constants are set in this record without storing them; the rounding calls below read
    // them from there. The same pointer is used again further down to change the choice.
    ASSERT_TRUE(KtGetFKAbf(window(), &abf, FALSE));
    const LONG choice = 2;
    SetFieldValue(abf, k::FKAbfRundenBis1, &Amount("50").Cy());
    SetFieldValue(abf, k::FKAbfRundung1, &Amount("0.05").Cy());
    SetFieldValue(abf, k::FKABFRundungSumme, &choice);

    tagCY price = Amount("12.32").Cy();
    // On steps of 0.05, 12.32 lies between 12.30 and 12.35 and goes to the nearer 12.30.
    EXPECT_EQ(ABFRoundSumme(window(), &price, TRUE), 1);
    EXPECT_EQ(S(Currency(price)), S(Amount("12.3")));

    // 0.07 under "0,05" is not spread: it lands whole on the largest bucket.
    Currency sums[10] = {Amount("10"), Amount("20")};
    EXPECT_EQ(AdjustSteuerTopf(window(), sums, nullptr, Amount("0.07"), TRUE), 1);
    // The largest bucket gives up the whole amount, 20 - 0.07 = 19.93, and the bucket of 10 is not
    // touched. The other eight buckets are zero.
    EXPECT_EQ(S(sums[0]) + " " + S(sums[1]), S(Amount("10")) + " " + S(Amount("19.93")));

    // Country and choice are changed only now, because the checks above depend on choice 2.
    setCountry(43);
    const LONG coarse = 3;
    SetFieldValue(abf, k::FKABFRundungSumme, &coarse);
    tagCY tax = Amount("12.34").Cy();
    EXPECT_EQ(ABFRoundSteuer(window(), &tax), 1);
    // 12.34 comes to 12.3, while steps of 0.05 would have given 12.35, so the result tells the two
    // choices apart.
    EXPECT_EQ(S(Currency(tax)), S(Amount("12.3")));
}

}  // namespace
}  // namespace articles::test
