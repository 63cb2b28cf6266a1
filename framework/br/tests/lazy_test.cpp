// Long lists read only what they show: a table of 100,000 rows opens,
// scrolls to its end and finds a key in the middle with a few hundred rows
// read, a million rows are searched and paged a block or two at a time; a
// row filter callback judges every row once and then positions as the
// database does.
#include <string>
#include <vector>

#include "br_fixture.h"
#include "db/connection.h"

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
    // Rows 1..n of *sPosten in one statement, written beside the open
    // company (the table is made by opening a record on it).
    void makePostenAtOnce(long n)
    {
        tagWUXRECORD* r = dbCreateOpenRecord(win, fixture(), "*sPosten", 1);
        ASSERT_NE(r, nullptr);
        dbCloseDestroyRecord(r);
        qvx::db::Connection::open((dir / "Firma.ktr").string(), false, false)
            ->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) +
                   ") INSERT INTO sPosten (PNr, PText, PBetrag) SELECT i, 'Posten ' || i, i * 100 FROM n");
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
    EXPECT_EQ(qvx::dbRowsFetched() - before < 250, true) << qvx::dbRowsFetched() - before << " rows read";
    LONG nr = 0;
    GetFieldValue(BrowserGetRecord(b), PNr, &nr);
    EXPECT_EQ(nr, 50001);
    BrowserClose(b);
}

// A million rows: searching, paging and both ends read a few blocks by key,
// whatever the position; a search far from both ends places its rows by an
// estimate that is exact for keys spread evenly.
TEST_F(LongLists, AMillionRowsAreSearchedAndPagedByKey)
{
    makePostenAtOnce(1000000);
    HBROWSER b = BrowserOpen(win, fixture(), "BrPosten", nullptr, BRF_SEARCH, 0);
    ASSERT_NE(b, nullptr);
    BrowseDriver d(b);
    ASSERT_EQ(d.rowCount(), 1000000);
    struct Step {
        const char* what;
        std::function<bool()> act;
        long current;
        const char* nr;
    };
    const std::vector<Step> steps = {
        {"end", [&] { return d.end(); }, 999999, "1000000"},
        {"page up at the end", [&] { return d.pageUp(); }, 999979, "999980"},
        {"search in the middle", [&] { return d.search("500000"); }, 499999, "500000"},
        {"page down", [&] { return d.pageDown(); }, 500019, "500020"},
        {"page up twice", [&] { return d.pageUp() && d.pageUp(); }, 499979, "499980"},
        {"search near the start", [&] { return d.search("7"); }, 6, "7"},
        {"search near the end", [&] { return d.search("999990"); }, 999989, "999990"},
        {"search past the last key", [&] { return d.search("2000000"); }, 999999, "1000000"},
        {"home", [&] { return d.home(); }, 0, "1"},
        {"search at a quarter", [&] { return d.search("250001"); }, 250000, "250001"},
        {"scroll bar jump", [&] { return d.select(700000); }, 700000, "700001"},
        {"line down after the jump", [&] { return d.lineDown(); }, 700001, "700002"},
    };
    for (const Step& s : steps) {
        const std::uint64_t before = qvx::dbRowsFetched();
        ASSERT_TRUE(s.act()) << s.what;
        EXPECT_EQ(d.current(), s.current) << s.what;
        EXPECT_EQ(d.rowTexts(d.current())[0], s.nr) << s.what;
        EXPECT_LE(qvx::dbRowsFetched() - before, 250u) << s.what;
    }
    // Paging on from an estimated place reaches the true end.
    ASSERT_TRUE(d.search("999800"));
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(d.pageDown());
    EXPECT_EQ(d.current(), 999999);
    EXPECT_EQ(d.rowTexts(999999)[0], "1000000");
    // Under an SQL condition: counted once, searched by key.
    ASSERT_TRUE(BrowserSetSQLFilter(b, "PNr Mod 2 = 0"));
    ASSERT_EQ(d.rowCount(), 500000);
    const std::uint64_t before = qvx::dbRowsFetched();
    ASSERT_TRUE(d.search("600001"));
    EXPECT_EQ(d.rowTexts(d.current())[0], "600002");
    EXPECT_EQ(d.current(), 300000);
    ASSERT_TRUE(d.end());
    EXPECT_EQ(d.rowTexts(d.current())[0], "1000000");
    EXPECT_EQ(d.current(), 499999);
    EXPECT_LE(qvx::dbRowsFetched() - before, 400u);
    // Unevenly spread keys: estimates too high and too low are corrected
    // when paging reaches the end; no row is skipped or shown twice.
    const struct {
        const char* condition;
        long count;
        const char* key;
        long position;  // the true one
    } uneven[] = {
        {"PNr <= 100000 Or PNr > 400000", 700000, "999000", 698999},
        {"PNr <= 20000 Or PNr Mod 100 = 0", 29800, "980000", 29599},
    };
    for (const auto& u : uneven) {
        ASSERT_TRUE(BrowserSetSQLFilter(b, u.condition));
        ASSERT_EQ(d.rowCount(), u.count);
        ASSERT_TRUE(d.search(u.key));
        EXPECT_EQ(d.rowTexts(d.current())[0], u.key) << u.condition;
        std::string previous = d.rowTexts(d.current())[0];
        long steps = 0;
        while (d.current() < u.count - 1) {
            ASSERT_TRUE(d.lineDown());
            const std::string nr = d.rowTexts(d.current())[0];
            ASSERT_LT(std::stol(previous), std::stol(nr)) << u.condition;
            previous = nr;
            ++steps;
        }
        EXPECT_EQ(previous, "1000000") << u.condition;
        EXPECT_EQ(u.count - 1 - steps, u.position) << u.condition;  // every row on the way
    }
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
