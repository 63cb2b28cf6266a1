// The PostgreSQL backend against a throwaway server (scripts/pg_cluster.sh):
// its socket folder comes from KONTORA_PG_SOCKET. Without it the server tests
// skip, saying so; the dialect texts are checked without a server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/jet_sql.h"
#include "db/pg_connection.h"
#include "db/schema.h"
#include "db/server_company.h"
#include "db/text.h"
#include "db_fixture.h"
#include "utils/files.h"
#include "wux/record.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

using qvx::SqlValue;
using qvx::db::DbError;
using qvx::db::PgConnection;
using qvx::db::PgStmt;

constexpr std::string_view kPgDictionary = R"(
dictionary part=9 {
    table *Kunde 160 {
        field KdNr long key=0 keyflags=2
        field KdName text[30]
        field KdUmsatz currency
        field KdSeit date
        field KdRabatt double
        index KdNameEindeutig key=1 KdName:2
    }
}
)";

const qvx::RecordDef& kundeDef()
{
    static HINSTANCE inst = dbtest::compileLibrary("PgTestLib", kPgDictionary);
    static qvx::RecordPtr rec(CreateRecord(nullptr, inst, "*Kunde"));
    return *qvx::RecordGetDef(rec.get());
}

const char* socketFolder() { return std::getenv("KONTORA_PG_SOCKET"); }

qvx::db::ServerDatabase testServer()
{
    return {socketFolder() ? socketFolder() : "", "", "kontora", "kontora"};
}

// A connection to the test server working in a schema of its own, emptied
// for each test.
class PgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!socketFolder())
            GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server (scripts/pg_cluster.sh)";
        pg_ = PgConnection::open(testServer());
        std::string schema = qvx::quoteIdent(std::string("t_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        pg_->exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
        pg_->exec("CREATE SCHEMA " + schema);
        pg_->exec("SET search_path = " + schema + ", public");
        pg_->ensureTable("Kunde", kundeDef());
    }

    // Stores a customer; its rowid.
    std::int64_t store(int nr, const std::string& name, std::int64_t umsatz = 0)
    {
        PgStmt s = pg_->prepare("INSERT INTO \"Kunde\" (\"KdNr\", \"KdName\", \"KdUmsatz\", \"KdSeit\", \"KdRabatt\") "
                                "VALUES ($1, $2, $3, $4, $5)");
        s.bindNumbered({nr, name, umsatz, 2461400, 0.5});
        s.step();
        return pg_->lastInsertRowid();
    }

    std::vector<std::string> names(const std::string& sql, const std::vector<SqlValue>& params = {})
    {
        PgStmt s = pg_->prepare(sql);
        s.bindNumbered(params);
        std::vector<std::string> out;
        while (s.step()) out.push_back(s.column(0).text());
        return out;
    }

    std::int64_t number(const std::string& sql, const std::vector<SqlValue>& params = {})
    {
        PgStmt s = pg_->prepare(sql);
        s.bindNumbered(params);
        return s.step() ? s.columnInt(0) : -1;
    }

    std::unique_ptr<PgConnection> pg_;
};

// The server orders and compares key texts as the file database's collation:
// without case, umlauts among their base letters, ß as ss but not equal to it.
TEST_F(PgTest, TextKeysCollateAsInTheFileDatabase)
{
    std::vector<std::string> words = {"Zebra", "Öl",     "Ofen",     "oel",  "Über", "Ubahn", "uebel", "Ärger", "Arzt",
                                      "apfel", "Straße", "Strassen", "Maß",  "Masse", "Mass", "a1",   "a2",    "b"};
    for (size_t i = 0; i < words.size(); ++i) store(static_cast<int>(i + 1), words[i]);
    std::vector<std::string> expected = words;
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return qvx::compareText(a, b) < 0; });
    EXPECT_EQ(names("SELECT \"KdName\" FROM \"Kunde\" ORDER BY \"KdName\""), expected);

    struct Case {
        const char *a, *b;
    } cases[] = {{"Ärger", "ärger"}, {"STRASSE", "strasse"}, {"Straße", "Strasse"}, {"Ä", "A"}, {"Öl", "oel"}, {"ß", "ss"}};
    for (const Case& c : cases) {
        const bool same = qvx::compareText(c.a, c.b) == 0;
        EXPECT_EQ(number("SELECT CAST(CAST($1 AS TEXT) COLLATE qvxtext = $2 AS INTEGER)", {c.a, c.b}), same ? 1 : 0)
            << c.a << " / " << c.b;
    }
    // The unique key refuses a name that differs only in case, not one with
    // ss for ß.
    try {
        store(100, "ZEBRA");
        ADD_FAILURE() << "ZEBRA stored beside Zebra";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), DBERR_DUPLICATE) << e.what();
    }
    EXPECT_NO_THROW(store(101, "Strasse"));
}

// Store, find by key, step in key order, update and delete rows of a table
// made from the dictionary, every value bound.
TEST_F(PgTest, RowsStoreFindStepUpdateDelete)
{
    std::int64_t first = store(1, "Müller", 1'000'000);
    std::int64_t second = store(2, "Meier", 25'000);
    EXPECT_GT(second, first);
    PgStmt find = pg_->prepare("SELECT rowid, \"KdNr\", \"KdUmsatz\", \"KdRabatt\", \"KdName\" FROM \"Kunde\" WHERE \"KdName\" = $1");
    find.bind(1, SqlValue("MÜLLER"));
    ASSERT_TRUE(find.step());
    EXPECT_EQ(find.columnInt(0), first);
    EXPECT_EQ(find.column(2), SqlValue(std::int64_t{1'000'000}));
    EXPECT_EQ(find.column(3), SqlValue(0.5));
    EXPECT_EQ(find.column(4), SqlValue("Müller"));
    EXPECT_FALSE(find.step());
    EXPECT_EQ(names("SELECT \"KdName\" FROM \"Kunde\" WHERE \"KdName\" >= $1 ORDER BY \"KdName\"", {"m"}),
              (std::vector<std::string>{"Meier", "Müller"}));

    PgStmt update = pg_->prepare("UPDATE \"Kunde\" SET \"KdUmsatz\" = \"KdUmsatz\" + $1 WHERE rowid = $2");
    update.bindNumbered({5, second});
    update.step();
    EXPECT_EQ(pg_->changes(), 1);
    EXPECT_EQ(number("SELECT \"KdUmsatz\" FROM \"Kunde\" WHERE rowid = $1", {second}), 25'005);

    PgStmt remove = pg_->prepare("DELETE FROM \"Kunde\" WHERE rowid = $1");
    remove.bind(1, SqlValue(first));
    remove.step();
    EXPECT_EQ(pg_->changes(), 1);
    remove.reset();
    remove.bind(1, SqlValue(first));
    remove.step();
    EXPECT_EQ(pg_->changes(), 0);
    EXPECT_EQ(number("SELECT count(*) FROM \"Kunde\""), 1);
}

// A failed statement inside a transaction is undone alone; savepoints roll
// back their level; the commit keeps the rest.
TEST_F(PgTest, TransactionsAndSavepoints)
{
    pg_->exec("BEGIN");
    store(1, "Alpha");
    EXPECT_THROW(store(2, "ALPHA"), DbError);
    EXPECT_TRUE(pg_->inTransaction());
    pg_->exec("SAVEPOINT qvx_level2");
    store(3, "Beta");
    pg_->exec("ROLLBACK TO SAVEPOINT qvx_level2");
    pg_->exec("RELEASE SAVEPOINT qvx_level2");
    store(4, "Gamma");
    pg_->exec("COMMIT");
    EXPECT_FALSE(pg_->inTransaction());
    EXPECT_EQ(names("SELECT \"KdName\" FROM \"Kunde\" ORDER BY \"KdNr\""), (std::vector<std::string>{"Alpha", "Gamma"}));
}

// A table made anew keeps its rows when a later definition adds columns;
// an added key column gets the empty value.
TEST_F(PgTest, TablesGrowWithTheDictionary)
{
    store(1, "Alpha");
    pg_->exec("ALTER TABLE \"Kunde\" DROP COLUMN \"KdRabatt\"");
    const std::string index = qvx::db::indexName("Kunde", 0x8400);
    pg_->exec("DROP INDEX " + qvx::quoteIdent(index));
    pg_->ensureTable("Kunde", kundeDef());
    // The server keeps names in lower case (serverText).
    EXPECT_EQ(pg_->tableColumns("", "Kunde"), (std::vector<std::string>{"kdnr", "kdname", "kdumsatz", "kdseit", "kdrabatt"}));
    EXPECT_EQ(number("SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() AND indexname = lower($1)",
                     {index}),
              1);
    EXPECT_EQ(number("SELECT count(*) FROM \"Kunde\""), 1);
}

TEST(PgConnect, UnknownDatabaseFailsWithItsReason)
{
    if (!socketFolder()) GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server";
    qvx::db::ServerDatabase db = testServer();
    db.database = "gibt_es_nicht";
    try {
        PgConnection::open(db);
        ADD_FAILURE() << "opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), DBERR_OPEN);
        EXPECT_NE(std::string(e.what()).find("gibt_es_nicht"), std::string::npos) << e.what();
    }
}

// One Jet text, two dialects, the same answer: each text runs on a file
// database in memory and on the server, on the same rows.
TEST_F(PgTest, JetTextsGiveTheSameResultOnBothDialects)
{
    auto lite = qvx::db::Connection::openMemory();
    qvx::db::ensureTable(*lite, "main", "Kunde", kundeDef());
    const std::vector<std::vector<SqlValue>> rows = {
        {1, "Ärger GmbH", 1'500'000, 2461400, 0.25}, {2, "arzt & Co", 20'000, 2461401, 0.5},
        {3, "Straße [1]", 7, 0, 2.5},                {4, "Öl*Werk", -45'000, 2461430, 1.0}};
    const std::string insert = "INSERT INTO Kunde (KdNr, KdName, KdUmsatz, KdSeit, KdRabatt) VALUES (?, ?, ?, ?, ?)";
    for (const auto& r : rows) {
        lite->runJet(insert, r);
        qvx::JetOptions pgOptions;
        pgOptions.dialect = qvx::SqlDialect::PostgreSQL;
        PgStmt s = pg_->prepare(qvx::translateJetSql(insert, nullptr, pgOptions).statements.at(0));
        s.bindNumbered(r);
        s.step();
    }
    struct Case {
        const char* jet;
        std::vector<SqlValue> params;
    } cases[] = {
        {"SELECT Count(*) FROM Kunde WHERE KdName LIKE ?", {"ä*"}},
        {"SELECT Count(*) FROM Kunde WHERE KdName LIKE '*[[]1]'", {}},
        {"SELECT Count(*) FROM Kunde WHERE KdName LIKE '[!a-m]*'", {}},
        {"SELECT Count(*) FROM Kunde WHERE KdName LIKE '*#*' OR KdName LIKE 'ö[*]*'", {}},
        {"SELECT Sum(KdUmsatz) FROM Kunde WHERE KdNr BETWEEN ? AND ?", {3, 1}},
        {"SELECT Sum(IIf(KdUmsatz < 0, 1, 0)) FROM Kunde", {}},
        {"SELECT Len(KdName & KdNr & '') FROM Kunde WHERE KdNr = 2", {}},
        {"SELECT Sum(KdUmsatz \\ 7 + KdUmsatz MOD 7) FROM Kunde", {}},
        {"SELECT Sum(CLng(KdRabatt * 3)) + Sum(Fix(-KdRabatt * 3)) + Sum(Int(-KdRabatt)) FROM Kunde", {}},
        {"SELECT Max(Year(KdSeit) * 10000 + Month(KdSeit) * 100 + Day(KdSeit)) FROM Kunde", {}},
        {"SELECT Count(*) FROM Kunde WHERE Weekday(KdSeit) = ? OR IsNull(Year(KdSeit))", {7}},
        {"SELECT Count(*) FROM Kunde WHERE Mid(KdName, ?, 2) = 'rg' OR Left(KdName, ?) = 'arz'", {2, 3}},
        {"SELECT Count(*) FROM Kunde WHERE Right(KdName, 3) = 'erk' OR InStr(KdName, 'SSE') = 0", {}},
        {"SELECT Count(*) FROM Kunde WHERE UCase(KdName) = 'ÖL*WERK' AND Trim(' ' & KdName & ' ') = KdName", {}},
        {"SELECT Count(*) FROM Kunde WHERE KdSeit >= #12/30/2026# AND Nz(KdRabatt, 0) / 2 > 0.2", {}},
        {"SELECT Count(*) FROM (SELECT DISTINCT KdRabatt FROM Kunde WHERE KdName IN (?, 'öl*werk')) AS d", {"ÄRGER GMBH"}},
        {"SELECT First(KdNr) + 10 * Last(KdNr) FROM (SELECT TOP 3 KdNr FROM Kunde ORDER BY KdName DESC) AS t", {}},
        {"SELECT Sum(Val(?) + Val(KdNr) + Val(' -1 2x')) + Max(Val(?) * 10) + Min(Val(?)) FROM Kunde",
         {" 4 5.5e1kg", "2.", "abc"}},
        {"SELECT Count(*) FROM Kunde WHERE Val(Mid(KdName, 7)) = 1 OR Val(?) = 0", {"+-3"}},
        {"SELECT Sum(DateSerial(Year(KdSeit), Month(KdSeit) + ?, ?)) FROM Kunde WHERE KdSeit > 0", {14, -3}},
        {"SELECT DateSerial(26, 0, 31) - DateSerial(?, 13, 1) + IIf(IsNull(DateSerial(10000, 1, 1)), 1, 0) FROM Kunde "
         "WHERE KdNr = 1",
         {2026}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        qvx::db::JetResult expected = lite->runJet(c.jet, c.params);
        ASSERT_EQ(expected.rows.size(), 1u);
        EXPECT_NE(expected.rows[0][0].integer(), 0) << "a case that tells nothing apart";
        qvx::JetOptions options;
        options.dialect = qvx::SqlDialect::PostgreSQL;
        qvx::JetTranslation t = qvx::translateJetSql(c.jet, nullptr, options);
        ASSERT_EQ(t.statements.size(), 1u);
        try {
            EXPECT_EQ(number(t.statements[0], c.params), expected.rows[0][0].integer()) << t.statements[0];
        } catch (const DbError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The server's texts, written from the same tree: parameters by number,
// joins of texts through text, the server's casts.
TEST(PgDialect, TextsForTheServer)
{
    struct Case {
        const char *jet, *pg;
    } cases[] = {
        {"SELECT * FROM T WHERE a = ? AND b LIKE ?", "SELECT * FROM \"T\" WHERE ((\"a\" = $1) AND (jet_like(\"b\", $2)))"},
        {"SELECT a & b FROM T",
         "SELECT ((coalesce(CAST(\"a\" AS TEXT), '') || coalesce(CAST(\"b\" AS TEXT), '')) COLLATE \"C\") FROM \"T\""},
        {"SELECT a / 2, CDbl(a), CLng(a), Nz(a) FROM T",
         "SELECT (CAST(\"a\" AS DOUBLE PRECISION) / 2), CAST(\"a\" AS DOUBLE PRECISION), "
         "CAST(round(CAST(\"a\" AS NUMERIC)) AS BIGINT), coalesce(\"a\", 0) FROM \"T\""},
    };
    qvx::JetOptions options;
    options.dialect = qvx::SqlDialect::PostgreSQL;
    for (const Case& c : cases) EXPECT_EQ(qvx::translateJetSql(c.jet, nullptr, options).statements.at(0), c.pg) << c.jet;
    EXPECT_EQ(qvx::translateJetCondition("a >= ?", qvx::SqlDialect::PostgreSQL).sql, "(\"a\" >= $1)");
}

// The layer's texts as the server reads them: ?N as $N and quoted names in
// lower case, but nothing inside texts, collation names, comments or bodies.
TEST(PgDialect, LayerTextsForTheServer)
{
    struct Case {
        const char *layer, *server;
    } cases[] = {
        {"SELECT \"KdNr\" FROM \"Kunde\" WHERE rowid = ?1 AND \"KdName\" > ?2",
         "SELECT \"kdnr\" FROM \"kunde\" WHERE rowid = $1 AND \"kdname\" > $2"},
        {"SELECT 'Ab\"C?''d?' || $1", "SELECT 'Ab\"C?''d?' || $1"},
        {"SELECT (\"A\" COLLATE \"C\"), x collate  \"POSIX\", \"COLLATE\"", "SELECT (\"a\" COLLATE \"C\"), x collate  \"POSIX\", \"collate\""},
        {"-- \"Name\" ? here\nSELECT \"B\"", "-- \"Name\" ? here\nSELECT \"b\""},
        {"CREATE FUNCTION f() AS $f$ SELECT \"X\" WHERE ? $f$; SELECT \"Y\"",
         "CREATE FUNCTION f() AS $f$ SELECT \"X\" WHERE ? $f$; SELECT \"y\""},
    };
    for (const Case& c : cases) EXPECT_EQ(qvx::db::serverText(c.layer), c.server) << c.layer;
}

}  // namespace

namespace {

// A company file that names a server database: written and read back, and
// refused with its reason when it is not sound or holds a password.
TEST(ServerCompanyFile, WrittenReadAndRefused)
{
    namespace fs = std::filesystem;
    const fs::path folder = dbtest::freshFolder("server_company");
    const std::string path = (folder / "Firma.ktr").string();
    std::string error;
    ASSERT_TRUE(qvx::db::writeServerCompanyFile(path, {"/run/db", "5433", "firma", "anna"}, &error)) << error;
    EXPECT_TRUE(qvx::db::isServerCompanyFile(path));
    auto db = qvx::db::readServerCompanyFile(path, &error);
    ASSERT_TRUE(db) << error;
    EXPECT_EQ(db->host, "/run/db");
    EXPECT_EQ(db->port, "5433");
    EXPECT_EQ(db->database, "firma");
    EXPECT_EQ(db->user, "anna");
    EXPECT_FALSE(qvx::db::writeServerCompanyFile(path, {"", "", "", "anna"}, &error));
    EXPECT_FALSE(qvx::db::writeServerCompanyFile(path, {"h\nuser=x", "", "firma", ""}, &error));
    EXPECT_EQ(qvx::db::readServerCompanyFile(path, nullptr)->host, "/run/db") << "a refused write changed the file";

    struct Case {
        const char* content;
        const char* reason;  // a part of the message
    } cases[] = {
        {"KONTORA-DATENBANKSERVER 1\r\ndatabase = firma\r\n\r\n", nullptr},
        {"SQLite format 3", "keine Datenbank auf einem Server"},
        {"KONTORA-DATENBANKSERVER 1\nhost=h\n", "keine Datenbank"},
        {"KONTORA-DATENBANKSERVER 1\ndatabase=firma\npassword=geheim\n", "Kennwort"},
        {"KONTORA-DATENBANKSERVER 1\ndatabase=firma\nsslmode=disable\n", "Unbekannte Zeile"},
        {"KONTORA-DATENBANKSERVER 1\ndatabase\n", "Zeile 2"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(qvx::WriteFileAtomically(path, std::string_view(c.content)));
        error.clear();
        auto read = qvx::db::readServerCompanyFile(path, &error);
        EXPECT_EQ(read.has_value(), c.reason == nullptr) << c.content;
        if (c.reason) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
        EXPECT_EQ(error.find("geheim"), std::string::npos) << "the password is repeated: " << error;
    }
}

// Opening through a company file reaches the server it names.
TEST(ServerCompanyFile, OpensTheServerDatabaseItNames)
{
    if (!socketFolder()) GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server";
    const std::string path = (dbtest::freshFolder("server_company_open") / "Firma.ktr").string();
    std::string error;
    ASSERT_TRUE(qvx::db::writeServerCompanyFile(path, testServer(), &error)) << error;
    auto db = qvx::db::readServerCompanyFile(path, &error);
    ASSERT_TRUE(db) << error;
    auto pg = PgConnection::open(*db);
    PgStmt s = pg->prepare("SELECT current_database()");
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.column(0), SqlValue("kontora"));
}

}  // namespace

namespace {

// A role that must give a password: from the password file, else from the
// prompt, asked once; a cancelled or wrong one fails without repeating it.
TEST(PgConnect, PasswordFromTheFileOrThePrompt)
{
    if (!socketFolder()) GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server";
    const std::string password = "Kennwort-7;x";
    {
        auto admin = PgConnection::open(testServer());
        admin->exec("DROP ROLE IF EXISTS kontora_pw");
        admin->exec("CREATE ROLE kontora_pw LOGIN PASSWORD " + qvx::jetQuote(password));
    }
    qvx::db::ServerDatabase db = testServer();
    db.user = "kontora_pw";
    const std::string passfile = (dbtest::freshFolder("pgpass") / "pgpass").string();
    setenv("PGPASSFILE", passfile.c_str(), 1);
    int asked = 0;
    auto prompt = [&](std::optional<std::string> answer) {
        return [&asked, answer](const qvx::db::ServerDatabase& d) {
            EXPECT_EQ(d.user, "kontora_pw");
            ++asked;
            return answer;
        };
    };
    struct Case {
        std::optional<std::string> answer;
        bool opens;
    } cases[] = {{password, true}, {std::string("falsch"), false}, {std::nullopt, false}};
    for (const Case& c : cases) {
        asked = 0;
        try {
            PgConnection::open(db, prompt(c.answer));
            EXPECT_TRUE(c.opens) << c.answer.value_or("(cancelled)");
        } catch (const DbError& e) {
            EXPECT_FALSE(c.opens) << e.what();
            EXPECT_EQ(e.code(), DBERR_OPEN);
            EXPECT_EQ(std::string(e.what()).find("falsch"), std::string::npos) << e.what();
        }
        EXPECT_EQ(asked, 1);
    }
    // With the password in the file nobody is asked (chmod: libpq ignores a
    // file others can read).
    ASSERT_TRUE(qvx::WriteFileAtomically(passfile, "*:*:*:kontora_pw:" + password + "\n", 0600));
    asked = 0;
    EXPECT_NO_THROW(PgConnection::open(db, prompt(std::nullopt)));
    EXPECT_EQ(asked, 0);
    unsetenv("PGPASSFILE");
}

}  // namespace

namespace {

// Format gives the same text on both dialects: day numbers, number patterns,
// the named formats, and values bound as whole numbers, reals and texts.
TEST_F(PgTest, FormatGivesTheSameTextOnBothDialects)
{
    auto lite = qvx::db::Connection::openMemory();
    struct Case {
        const char* jet;
        std::vector<SqlValue> params;
    } cases[] = {
        {"SELECT Format(?, ?)", {2452655, "dd.mm.yyyy"}},
        {"SELECT Format(?, ?)", {2452655, "Short Date"}},
        {"SELECT Format(?, ?)", {2452700, "mmmm yy"}},
        {"SELECT Format(?, ?)", {2452700, "d. mmm yyyy"}},
        {"SELECT Format(?, ?)", {0, "dd.mm.yyyy"}},
        {"SELECT Format(#12/24/2003#, 'dd.mm.')", {}},
        {"SELECT Format(?, ?)", {1234567.891, "#,##0.00"}},
        {"SELECT Format(?, ?)", {-5.5, "0.0"}},
        {"SELECT Format(?, ?)", {-0.004, "0.00"}},
        {"SELECT Format(?, ?)", {7, "000"}},
        {"SELECT Format(?, ?)", {0.25, "#.##"}},
        {"SELECT Format(?, ?)", {2.675, "0.00 €"}},
        {"SELECT Format(?, ?)", {1234.5, "Standard"}},
        {"SELECT Format(?, ?)", {3, "Fixed"}},
        {"SELECT Format(?, ?)", {2.5, ""}},
        {"SELECT Format(?, ?)", {123456789012, "General Number"}},
        {"SELECT Format(?, ?)", {"12.5", "0.00"}},
        {"SELECT Format(?, ?)", {"abc", "0.00"}},
        {"SELECT Format(?, ?)", {SqlValue(), "0.00"}},
        {"SELECT Format(Sum(?), '#,##0')", {1234567}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.jet) + " " + (c.params.empty() ? "" : c.params[0].text()) + " " +
                     (c.params.size() > 1 ? c.params[1].text() : ""));
        qvx::db::JetResult expected = lite->runJet(c.jet, c.params);
        try {
            qvx::db::JetResult got = pg_->runJet(c.jet, c.params);
            ASSERT_EQ(got.rows.size(), 1u);
            EXPECT_EQ(got.rows[0][0].kind(), expected.rows[0][0].kind());
            EXPECT_EQ(got.rows[0][0].text(), expected.rows[0][0].text());
        } catch (const DbError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

}  // namespace

namespace {

// A Jet text stays prepared between runs; a table changed meanwhile by
// another workstation or by this connection is read as it is now.
TEST_F(PgTest, KeptJetStatementsFollowChangedTables)
{
    store(1, "Erster");
    const char* text = "SELECT * FROM Kunde WHERE KdNr = ?";
    const std::size_t before = pg_->runJet(text, {1}).columns.size();
    auto other = PgConnection::open(testServer());
    other->exec("SET search_path = " + qvx::quoteIdent(std::string("t_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    other->exec("ALTER TABLE kunde ADD COLUMN anderer BIGINT");
    EXPECT_EQ(pg_->runJet(text, {1}).columns.size(), before + 1);
    pg_->exec("ALTER TABLE kunde ADD COLUMN eigener BIGINT");
    EXPECT_EQ(pg_->runJet(text, {1}).columns.size(), before + 2);
}

// A table that is there is opened without a lock on it: a transaction that
// opens it never holds up another connection writing it (the server's
// CREATE INDEX IF NOT EXISTS would hold a share lock to its end).
TEST_F(PgTest, OpeningATableThatIsThereHoldsNoWriterUp)
{
    auto other = PgConnection::open(testServer());
    other->exec("SET search_path = " +
                qvx::quoteIdent(std::string("t_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                ", public");
    other->exec("BEGIN");
    other->ensureTable("Kunde", kundeDef());
    pg_->exec("SET lock_timeout = '200ms'");
    EXPECT_NO_THROW(store(1, "Erster"));
    other->exec("COMMIT");
}

}  // namespace

// A running number another connection is taking on the server is waited for
// as a company file's write lock is: with the wait indication, and up to the
// limit, after which the store fails as locked.
TEST_F(PgTest, WaitingForAnotherRunningNumberIsLimitedAndShown)
{
    const std::string key = "Buchung.BuchNr." + std::to_string(getpid());
    auto other = PgConnection::open(testServer());
    other->exec("BEGIN");
    other->serialize(key);
    int waits = 0;
    qvx::dbSetBusyHook([&](int) { ++waits; });
    qvx::dbSetBusyWaitLimit(300);
    pg_->exec("BEGIN");
    const auto start = std::chrono::steady_clock::now();
    try {
        pg_->serialize(key);
        ADD_FAILURE() << "the lock held elsewhere was taken";
    } catch (const qvx::db::DbError& e) {
        EXPECT_EQ(e.code(), DBERR_LOCKED);
        EXPECT_NE(std::string(e.what()).find("anderen Arbeitsplatz"), std::string::npos) << e.what();
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::seconds(5));
    EXPECT_GT(waits, 0);
    pg_->exec("ROLLBACK");
    other->exec("COMMIT");
    // Once the other has committed, the number is had at once.
    pg_->exec("BEGIN");
    EXPECT_NO_THROW(pg_->serialize(key));
    pg_->exec("COMMIT");
    qvx::dbSetBusyWaitLimit(0);
    qvx::dbSetBusyHook(nullptr);
}
