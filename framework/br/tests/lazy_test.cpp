// Long lists read only what they show: a table of 100,000 rows opens,
// scrolls to its end and finds a key in the middle with a few hundred rows
// read; a row filter callback judges every row once and then positions as
// the database does.
#include <string>
#include <vector>

#include "br_fixture.h"

using namespace brtest;
using qvx::BrowseDriver;
using qvx::SqlValue;

namespace {

class LongLists : public BrowseFixture {
protected:
    // Rows 1..n of *sPosten, made by doubling inside the database.
    void makePosten(long n)
    {
        tagWUXRECORD* r = dbCreateOpenRecord(win, fixture(), "*sPosten", 1);
        ASSERT_NE(r, nullptr);
        LONG one = 1;
        SetFieldValue(r, PNr, &one);
        SetFieldValue(r, PText, "Posten 1");
        ASSERT_TRUE(dbStore(r, PNr));
        dbCloseDestroyRecord(r);
        for (long have = 1; have < n; have *= 2)
            ASSERT_TRUE(dbCommandSQL(win,
                                     "INSERT INTO sPosten (PNr, PText, PBetrag) "
                                     "SELECT PNr + ?, 'Posten ' & CStr(PNr + ?), (PNr + ?) * 100 FROM sPosten",
                                     {SqlValue(have), SqlValue(have), SqlValue(have)}));
        ASSERT_TRUE(dbCommandSQL(win, "DELETE FROM sPosten WHERE PNr > ?", {SqlValue(n)}));
        ASSERT_EQ(dbGetNumberFromSQL(win, "SELECT Count(*) FROM sPosten"), n);
    }
};

TEST_F(LongLists, OpenAndScrollToTheEndReadingOnlyWhatIsShown)
{
    makePosten(100000);
    const std::uint64_t before = qvx::dbRowsFetched();
    HBROWSER b = BrowserOpen(win, fixture(), "BrPosten", nullptr, BRF_SEARCH | BRF_CHOOSE, 0);
    ASSERT_NE(b, nullptr);
    qvx::ScriptBrowser("BrPosten", [](BrowseDriver& d) {
        ASSERT_EQ(d.rowCount(), 100000);
        EXPECT_EQ(d.visibleRows().front()[0], "1");
        ASSERT_TRUE(d.end());
        EXPECT_EQ(d.current(), 99999);
        std::vector<std::vector<std::string>> shown = d.visibleRows();
        ASSERT_EQ(shown.size(), 20u);
        EXPECT_EQ(shown.front()[0], "99981");
        EXPECT_EQ(shown.back(), (std::vector<std::string>{"100000", "Posten 100000", "1.000,00"}));
        ASSERT_TRUE(d.pageUp());
        EXPECT_EQ(d.current(), 99979);
        ASSERT_TRUE(d.search("50000"));
        EXPECT_EQ(d.current(), 49999);
        EXPECT_EQ(d.rowTexts(d.current())[1], "Posten 50000");
        ASSERT_TRUE(d.lineDown());
        EXPECT_EQ(d.rowTexts(d.current())[0], "50001");
        EXPECT_TRUE(d.choose());
    });
    EXPECT_EQ(BrowserDo(b, 0, nullptr), 1);
    EXPECT_EQ(qvx::dbRowsFetched() - before < 400, true) << qvx::dbRowsFetched() - before << " rows read";
    LONG nr = 0;
    GetFieldValue(BrowserGetRecord(b), PNr, &nr);
    EXPECT_EQ(nr, 50001);
    BrowserClose(b);
}

int evenOnly(tagWUXRECORD* r, LPARAM)
{
    LONG nr = 0;
    GetFieldValue(r, PNr, &nr);
    return nr % 2 == 0 ? BRFILTER_SHOW : BRFILTER_SKIP;
}

int belowLimit(tagWUXRECORD* r, LPARAM limit)
{
    LONG nr = 0;
    GetFieldValue(r, PNr, &nr);
    return nr < limit ? BRFILTER_SHOW : BRFILTER_STOP;
}

TEST_F(LongLists, AFilterCallbackJudgesEachRowOnce)
{
    makePosten(3000);
    HBROWSER b = BrowserOpen(win, fixture(), "BrPosten", nullptr, BRF_SEARCH, 1000);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(BrowserSetFilterFields(b, 1, PNr));
    ASSERT_TRUE(BrowserSetFilter(b, evenOnly));
    BrowseDriver d(b);
    const std::uint64_t before = qvx::dbRowsFetched();
    ASSERT_EQ(d.rowCount(), 1500);
    EXPECT_LE(qvx::dbRowsFetched() - before, 3000u + 50u);
    ASSERT_TRUE(d.end());
    EXPECT_EQ(d.rowTexts(1499)[0], "3000");
    // A key the filter leaves out finds the next row it shows.
    ASSERT_TRUE(d.search("1001"));
    EXPECT_EQ(d.current(), 500);
    EXPECT_EQ(d.rowTexts(500)[0], "1002");
    // A later SQL condition narrows the judged rows as well.
    ASSERT_TRUE(BrowserSetSQLFilter(b, "PNr <= ?", {SqlValue(10)}));
    EXPECT_EQ(d.rowCount(), 5);
    // Answer 2 ends the list at the first row past the limit.
    ASSERT_TRUE(BrowserSetSQLFilter(b, nullptr));
    ASSERT_TRUE(BrowserSetFilter(b, belowLimit));
    EXPECT_EQ(d.rowCount(), 999);
    BrowserClose(b);
}

}  // namespace
