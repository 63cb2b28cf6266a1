// Windows of rows for lists: counts, reads by position from either end, reads
// after a row, positions of rows, all under a filter condition with bound
// values; filters that name other columns or tables are refused.
#include <string>
#include <vector>

#include "db/connection.h"
#include "db_fixture.h"
#include "res/dictionary.h"
#include "res/source.h"
#include "win/module.h"
#include "wux/wux.h"

using qvx::DbRowFilter;
using qvx::SqlValue;

namespace {

enum : WORD { PNr = 19200, PName, PGruppe, KeyGruppeAb = 0x8400 };

constexpr std::string_view kWindowDictionary = R"(
dictionary part=9 {
    table *Posten 150 {
        field PNr long key=0 keyflags=2
        field PName text[21]
        field PGruppe long
        index GruppeAbsteigend key=1 PGruppe:65 PName:65
    }
}
)";

HINSTANCE windowLibrary()
{
    static HINSTANCE inst = [] {
        HINSTANCE h = ModuleRegister("DbWindowLib");
        qvx::Diagnostics d;
        qvx::SourceSet set;
        set.blocks = qvx::ParseResourceSource(kWindowDictionary, "DbWindowLib", d);
        for (auto& r : qvx::dict::CompileDictionaries(set, d)) ModuleAddResource(h, r.type, r.name, std::move(r.data));
        return h;
    }();
    return inst;
}

// A company file "Firma.ktr" with 40 rows in Posten.
class RowWindow : public dbtest::WindowFixture {
protected:
    virtual dbtest::Backend backend() const { return dbtest::Backend::File; }

    void SetUp() override
    {
        if (backend() == dbtest::Backend::Server && !dbtest::pgSocketFolder())
            GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server (scripts/pg_cluster.sh)";
        WindowFixture::SetUp();
        openEmptyCompany(backend());
        rec = dbCreateOpenRecord(win, windowLibrary(), "*Posten", 1);
        ASSERT_NE(rec, nullptr);
        // Numbers 1..40 stored in scrambled order; group = number % 4, name "P<nr>".
        for (LONG i = 0; i < 40; ++i) {
            LONG nr = (i * 17) % 40 + 1, gruppe = nr % 4;
            std::string name = "P" + std::to_string(nr);
            ClearRecord(rec);
            SetFieldValue(rec, PNr, &nr);
            SetFieldValue(rec, PName, name.c_str());
            SetFieldValue(rec, PGruppe, &gruppe);
            ASSERT_TRUE(dbStore(rec, PNr));
        }
    }
    void TearDown() override
    {
        dbCloseDestroyRecord(rec);
        WindowFixture::TearDown();
    }

    std::vector<LONG> read(WORD key, const DbRowFilter& f, long first, long count, bool backward)
    {
        std::vector<LONG> out;
        long n = qvx::dbReadRows(rec, key, f, first, count, backward, [&](std::int64_t) {
            LONG nr = 0;
            GetFieldValue(rec, PNr, &nr);
            out.push_back(nr);
            return true;
        });
        EXPECT_EQ(n, static_cast<long>(out.size()));
        return out;
    }

    tagWUXRECORD* rec = nullptr;
};

// The same on a company file and on a company of the test server.
class RowWindowOn : public RowWindow, public ::testing::WithParamInterface<dbtest::Backend> {
protected:
    dbtest::Backend backend() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Backends, RowWindowOn, ::testing::Values(dbtest::Backend::File, dbtest::Backend::Server),
                         dbtest::backendName);

TEST_P(RowWindowOn, ReadsWindowsFromBothEndsUnderAFilter)
{
    DbRowFilter even{"PGruppe = ? OR PGruppe = ?", {SqlValue(0), SqlValue(2)}};
    EXPECT_EQ(qvx::dbRowCount(rec, {}), 40);
    EXPECT_EQ(qvx::dbRowCount(rec, even), 20);
    EXPECT_EQ(read(PNr, even, 0, 3, false), (std::vector<LONG>{2, 4, 6}));
    EXPECT_EQ(read(PNr, even, 18, 5, false), (std::vector<LONG>{38, 40}));
    EXPECT_EQ(read(PNr, even, 0, 2, true), (std::vector<LONG>{40, 38}));
    EXPECT_EQ(read(PNr, even, 19, 4, true), (std::vector<LONG>{2}));
    EXPECT_TRUE(read(PNr, even, 20, 4, false).empty());

    // The last row visited is the record's current row: stepping goes on from it.
    read(PNr, {}, 10, 1, false);
    EXPECT_TRUE(dbGetNext(rec, PNr));
    LONG nr = 0;
    GetFieldValue(rec, PNr, &nr);
    EXPECT_EQ(nr, 12);

    // A descending composite key: group 3 first, names falling within a group.
    DbRowFilter three{"PGruppe = ?", {SqlValue(3)}};
    EXPECT_EQ(read(KeyGruppeAb, {}, 0, 3, false), (std::vector<LONG>{7, 39, 35}));
    EXPECT_EQ(read(KeyGruppeAb, three, 0, 2, true), (std::vector<LONG>{11, 15}));
}

// A read scope keeps one snapshot for its reads, but a write or a
// transaction inside it is done at once, as without the scope.
TEST_F(RowWindow, AReadScopeGivesWayToWritesAndTransactions)
{
    auto outside = qvx::db::Connection::open((dir / "Firma.ktr").string(), false, false);
    auto countOutside = [&] {
        qvx::db::Stmt s = outside->prepare("SELECT count(*) FROM Posten");
        return s.step() ? s.columnInt(0) : -1;
    };
    auto store = [&](LONG nr) {
        ClearRecord(rec);
        SetFieldValue(rec, PNr, &nr);
        return dbStore(rec, PNr);
    };
    {
        qvx::DbReadScope scope(rec);
        EXPECT_EQ(qvx::dbRowCount(rec, {}), 40);
        outside->exec("INSERT INTO Posten (PNr, PName, PGruppe) VALUES (41, 'P41', 1)");
        EXPECT_EQ(qvx::dbRowCount(rec, {}), 40);  // the scope's snapshot
        ASSERT_TRUE(store(42));
        EXPECT_EQ(countOutside(), 42);
        EXPECT_EQ(qvx::dbRowCount(rec, {}), 42);
        ASSERT_TRUE(dbBeginTrans(win));
        ASSERT_TRUE(store(43));
        ASSERT_TRUE(dbEndTrans(win));
        EXPECT_EQ(countOutside(), 43);
    }
    EXPECT_EQ(qvx::dbRowCount(rec, {}), 43);
}

// Estimates inside read scopes keep the ends of the list for the next one
// until the file changes, also by another connection.
TEST_F(RowWindow, EstimatesKeepTheEndsOfTheListUntilTheFileChanges)
{
    LONG ten = 10;
    SetFieldValue(rec, PNr, &ten);
    ASSERT_TRUE(dbFind(rec, PNr));
    const std::int64_t tenth = qvx::dbGetRowId(rec);
    auto estimate = [&] {
        qvx::DbReadScope scope(rec);
        return qvx::dbRowPositionEstimate(rec, PNr, {}, tenth, 40);
    };
    EXPECT_EQ(estimate(), 9);
    const std::uint64_t fetched = qvx::dbRowsFetched();
    EXPECT_EQ(estimate(), 9);
    EXPECT_EQ(qvx::dbRowsFetched() - fetched, 1u);  // the row alone
    qvx::db::Connection::open((dir / "Firma.ktr").string(), false, false)
        ->exec("INSERT INTO Posten (PNr, PName, PGruppe) VALUES (400, 'P400', 0)");
    EXPECT_EQ(estimate(), 1);  // 9 of 399 steps, of 39 positions
}

TEST_P(RowWindowOn, ReadsOnFromARowAndTellsItsPosition)
{
    DbRowFilter odd{"PGruppe IN (?, ?)", {SqlValue(1), SqlValue(3)}};
    ASSERT_TRUE(dbGetFirst(rec, PNr));  // row 1
    std::int64_t first = qvx::dbGetRowId(rec);
    ASSERT_NE(first, 0);
    LONG ten = 10;
    SetFieldValue(rec, PNr, &ten);
    ASSERT_TRUE(dbFind(rec, PNr));
    std::int64_t tenth = qvx::dbGetRowId(rec);

    std::vector<LONG> seen;
    auto collect = [&](std::int64_t) {
        LONG nr = 0;
        GetFieldValue(rec, PNr, &nr);
        seen.push_back(nr);
        return seen.size() < 3;  // the visitor may stop early
    };
    EXPECT_EQ(qvx::dbReadRowsFrom(rec, PNr, odd, tenth, 10, false, collect), 3);
    EXPECT_EQ(seen, (std::vector<LONG>{11, 13, 15}));
    seen.clear();
    EXPECT_EQ(qvx::dbReadRowsFrom(rec, PNr, odd, tenth, 2, true, collect), 2);
    EXPECT_EQ(seen, (std::vector<LONG>{9, 7}));
    // The same rows as rowids alone, the record left as it is.
    std::vector<std::int64_t> visited, ids;
    qvx::dbReadRowsFrom(rec, PNr, odd, tenth, 3, true, [&](std::int64_t id) {
        visited.push_back(id);
        return true;
    });
    SetFieldValue(rec, PNr, &ten);
    ASSERT_TRUE(dbFind(rec, PNr));
    EXPECT_EQ(qvx::dbReadRowIdsFrom(rec, PNr, odd, tenth, 3, true, ids), 3);
    EXPECT_EQ(ids, visited);
    EXPECT_EQ(qvx::dbGetRowId(rec), tenth);
    // Including the row itself: first when it passes the filter.
    LONG eleven = 11;
    SetFieldValue(rec, PNr, &eleven);
    ASSERT_TRUE(dbFind(rec, PNr));
    const std::int64_t eleventh = qvx::dbGetRowId(rec);
    const struct {
        std::int64_t from;
        const DbRowFilter* filter;
        bool backward;
        std::vector<LONG> numbers;
    } including[] = {
        {eleventh, &odd, false, {11, 13}},
        {eleventh, &odd, true, {11, 9}},
        {tenth, &odd, false, {11, 13}},  // left out by the filter
        {tenth, &odd, true, {9, 7}},
        {tenth, nullptr, false, {10, 11}},
    };
    auto numbersOf = [&](const std::vector<std::int64_t>& rowids) {
        std::vector<LONG> numbers;
        for (std::int64_t id : rowids) {
            EXPECT_TRUE(qvx::dbFindRowId(rec, PNr, id));
            GetFieldValue(rec, PNr, &numbers.emplace_back());
        }
        return numbers;
    };
    const DbRowFilter none;
    for (const auto& c : including) {
        ASSERT_EQ(qvx::dbReadRowIdsFrom(rec, PNr, c.filter ? *c.filter : none, c.from, 2, c.backward, ids, true), 2);
        EXPECT_EQ(numbersOf(ids), c.numbers) << c.from << (c.backward ? " backward" : " forward");
    }
    // From the key's values in the record: at or after them, or before them.
    const struct {
        WORD key;
        LONG nr;
        LONG group;
        const char* name;
        const DbRowFilter* filter;
        bool backward;
        std::vector<LONG> numbers;
    } atKey[] = {
        {PNr, 11, 0, "", &odd, false, {11, 13}},
        {PNr, 11, 0, "", &odd, true, {9, 7}},
        {PNr, 10, 0, "", &odd, false, {11, 13}},
        {PNr, 10, 0, "", &none, true, {9, 8}},
        {PNr, 41, 0, "", &none, false, {}},
        {KeyGruppeAb, 0, 3, "P3", &none, false, {3, 27}},  // groups falling, names falling within
        {KeyGruppeAb, 0, 3, "P3", &none, true, {31, 35}},
        {KeyGruppeAb, 0, 2, "P99", &odd, false, {9, 5}},  // on into group 1
    };
    for (const auto& c : atKey) {
        ClearRecord(rec);
        SetFieldValue(rec, PNr, &c.nr);
        SetFieldValue(rec, PGruppe, &c.group);
        SetFieldValue(rec, PName, c.name);
        ASSERT_EQ(qvx::dbReadRowIdsAtKey(rec, c.key, *c.filter, 2, c.backward, ids), static_cast<long>(c.numbers.size()));
        EXPECT_EQ(numbersOf(ids), c.numbers) << c.nr << c.name << (c.backward ? " backward" : " forward");
    }
    seen.clear();
    EXPECT_EQ(qvx::dbReadRowsFrom(rec, PNr, {}, 0, 2, true, collect), 2);
    EXPECT_EQ(seen, (std::vector<LONG>{40, 39}));

    // Positions: of a passing row, and of a row the filter leaves out.
    EXPECT_EQ(qvx::dbRowPosition(rec, PNr, {}, tenth), 9);
    EXPECT_EQ(qvx::dbRowPosition(rec, PNr, odd, tenth), 5);
    EXPECT_EQ(qvx::dbRowPosition(rec, PNr, odd, first), 0);
    // Estimates from the first key column: exact for evenly spread numbers,
    // either way round; three rows read.
    const std::uint64_t fetched = qvx::dbRowsFetched();
    EXPECT_EQ(qvx::dbRowPositionEstimate(rec, PNr, {}, tenth, 40), 9);
    EXPECT_EQ(qvx::dbRowsFetched() - fetched, 3u);
    EXPECT_EQ(qvx::dbRowPositionEstimate(rec, KeyGruppeAb, {}, tenth, 40), 13);  // group 2 of 3..0
    // Reading from the key a fraction of the way: 1 + 0.5 * 39 rounds on to 21.
    seen.clear();
    EXPECT_EQ(qvx::dbReadRowsNear(rec, PNr, {}, 0.5, 2, collect), 2);
    EXPECT_EQ(seen, (std::vector<LONG>{21, 22}));
    seen.clear();
    EXPECT_EQ(qvx::dbReadRowsNear(rec, KeyGruppeAb, odd, 0.5, 2, collect), 2);  // groups 3 and 1: from 1 down
    EXPECT_EQ(seen, (std::vector<LONG>{9, 5}));
    seen.clear();
    EXPECT_EQ(qvx::dbReadRowsNear(rec, PNr, odd, 1.0, 5, collect), 1);
    EXPECT_EQ(seen, (std::vector<LONG>{39}));

    ASSERT_TRUE(qvx::dbFindRowId(rec, PNr, first));
    LONG nr = 0;
    GetFieldValue(rec, PNr, &nr);
    EXPECT_EQ(nr, 1);
    EXPECT_FALSE(qvx::dbFindRowId(rec, PNr, 999999));
    EXPECT_EQ(dbError(win), DBERR_NOTFOUND);
}

// A record keeps the statements of its list reads by key, kind of read and
// condition: more conditions than it keeps, read twice in turn, each read
// their own rows.
TEST_P(RowWindowOn, ManyConditionsInTurnEachReadTheirOwnRows)
{
    for (int round = 0; round < 2; ++round) {
        for (LONG above = 0; above < 24; ++above) {
            const DbRowFilter f{"PNr > " + std::to_string(above) + " AND PGruppe >= ?", {SqlValue(0)}};
            std::vector<std::int64_t> ids;
            ASSERT_EQ(qvx::dbReadRowIdsFrom(rec, PNr, f, 0, 2, round == 1, ids), 2) << above;
            ASSERT_TRUE(qvx::dbFindRowId(rec, PNr, ids[0]));
            LONG nr = 0;
            GetFieldValue(rec, PNr, &nr);
            EXPECT_EQ(nr, round == 1 ? 40 : above + 1) << above;
        }
    }
}

TEST_P(RowWindowOn, FiltersBindTheirValuesAndNameOnlyTheTablesColumns)
{
    // A value that looks like SQL is compared as the text it is.
    DbRowFilter quoted{"PName = ?", {SqlValue("P1' OR '1'='1")}};
    EXPECT_EQ(qvx::dbRowCount(rec, quoted), 0);
    EXPECT_EQ(qvx::dbRowCount(rec, {"PName LIKE ?", {SqlValue("p1*")}}), 11);

    struct Case {
        DbRowFilter filter;
        int error;
    };
    const Case refused[] = {
        {{"Passwort = ?", {SqlValue("x")}}, DBERR_SQL},           // no column of the table
        {{"sTln.PNr = 1", {}}, DBERR_SQL},                        // another table's name
        {{"PNr = ? AND PGruppe = ?", {SqlValue(1)}}, DBERR_ARG},  // a value missing
        {{"", {SqlValue(1)}}, DBERR_ARG},                         // a value without a condition
        {{"PNr = 1; DELETE FROM Posten", {}}, DBERR_SQL},         // no single condition
        {{"EXISTS (SELECT * FROM sqlite_schema)", {}}, DBERR_SQL},  // sub-queries read other tables
        {{"PNr IN (SELECT rootpage FROM sqlite_schema)", {}}, DBERR_SQL},
        {{"PNr > (SELECT count(*) FROM sqlite_schema)", {}}, DBERR_SQL},
    };
    for (const Case& c : refused) {
        std::string why;
        EXPECT_FALSE(qvx::dbCheckRowFilter(rec, c.filter, &why)) << c.filter.condition;
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(qvx::dbRowCount(rec, c.filter), -1) << c.filter.condition;
        EXPECT_EQ(dbError(win), c.error) << c.filter.condition;
    }
    EXPECT_TRUE(qvx::dbCheckRowFilter(rec, {"posten.pnr > ?", {SqlValue(5)}}));
    EXPECT_EQ(qvx::dbRowCount(rec, {"posten.pnr > ?", {SqlValue(5)}}), 35);
    EXPECT_EQ(qvx::dbRowCount(rec, {}), 40);  // the table is untouched
}

TEST_P(RowWindowOn, FieldValuesInTheirStoredForm)
{
    LONG nr = 7;
    SetFieldValue(rec, PNr, &nr);
    SetFieldValue(rec, PName, "Ä7");
    EXPECT_EQ(qvx::dbFieldSqlValue(rec, PNr), SqlValue(7));
    EXPECT_EQ(qvx::dbFieldSqlValue(rec, PName), SqlValue("Ä7"));
    EXPECT_TRUE(qvx::dbFieldSqlValue(rec, 4711).isNull());
    // A filter compares a column with such a value.
    EXPECT_EQ(qvx::dbRowCount(rec, {"PName = ?", {qvx::dbFieldSqlValue(rec, PName)}}), 0);
    EXPECT_EQ(qvx::dbRowCount(rec, {"PNr = ?", {qvx::dbFieldSqlValue(rec, PNr)}}), 1);

    EXPECT_TRUE(qvx::dbRecordIsOpen(rec));
    tagWUXRECORD* loose = CreateDuplicateRecord(rec);
    EXPECT_FALSE(qvx::dbRecordIsOpen(loose));
    ASSERT_TRUE(dbOpenQuerySQL(loose, 3, "SELECT * FROM Posten"));
    EXPECT_FALSE(qvx::dbRecordIsOpen(loose));  // a query is no table
    EXPECT_EQ(qvx::dbRowCount(loose, {}), -1);
    DestroyRecord(loose);
}

TEST_P(RowWindowOn, CountsTheRowsRead)
{
    std::uint64_t before = qvx::dbRowsFetched();
    qvx::dbRowCount(rec, {});
    EXPECT_EQ(qvx::dbRowsFetched(), before);
    read(PNr, {}, 30, 5, false);
    EXPECT_EQ(qvx::dbRowsFetched(), before + 5);
}

}  // namespace
