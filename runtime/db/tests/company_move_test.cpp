// Backups that both backends read: a company moves from a file to the
// server and back with every table, row, rowid and unique key.
#include <fstream>
#include <map>

#include "db_fixture.h"
#include "db/workspace.h"
#include "utils/files.h"
#include "win/text.h"

namespace {

// Values of every kind, a row deleted (a gap in the rowids), a unique key,
// and the layer's own table of running numbers with its key.
const char* kFileCompanySql =
    "CREATE TABLE Konto(Nr TEXT COLLATE QVXTEXT, Name TEXT COLLATE QVXTEXT, Betrag INTEGER, Kurs REAL, Code BLOB);"
    "CREATE UNIQUE INDEX qvx_Konto_8401 ON Konto(Nr);"
    "CREATE INDEX qvx_Konto_8402 ON Konto(Name DESC, Betrag);"
    "CREATE INDEX qvx_Konto_8403 ON Konto(Betrag);"
    "INSERT INTO Konto VALUES('S1000', 'Ärger & Straße', 9007199254740993, 1.25, x'00ff10'),"
    " ('S1100', 'gelöscht', 0, 0, NULL), ('S1200', NULL, -5, NULL, x''), ('S1300', '', 7, 0.1, NULL);"
    "DELETE FROM Konto WHERE Nr = 'S1100';"
    "CREATE TABLE Leer(x INTEGER);"
    "CREATE TABLE _qvx_sequence(name TEXT PRIMARY KEY, last INTEGER);"
    "INSERT INTO _qvx_sequence VALUES('Konto.Lfd', 41);";

// Every table of a database, by its name in lower case: its rows with their
// rowid, in rowid order, as kind-tagged texts.
using Content = std::map<std::string, std::vector<std::string>>;

std::string describe(const qvx::db::SqlStatement& s)
{
    std::string row;
    for (int i = 0; i < s.columnCount(); ++i) {
        qvx::SqlValue v = s.column(i);
        row += std::to_string(static_cast<int>(v.kind())) + ":" + (v.isNull() ? "" : v.text()) + "|";
    }
    return row;
}

Content contentOf(qvx::db::SqlBackend& c, bool server)
{
    Content content;
    auto tables = c.prepareStatement(server ? "SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                              "current_schema() AND table_type = 'BASE TABLE'"
                                            : "SELECT name FROM sqlite_schema WHERE type = 'table'");
    while (tables->step()) {
        std::string t = tables->column(0).text();
        bool rowid = true;
        if (server) {
            auto hasRowid = c.prepareStatement("SELECT 1 FROM information_schema.columns WHERE table_name = ?1 "
                                               "AND column_name = 'rowid' AND table_schema = current_schema()");
            hasRowid->bind(1, qvx::SqlValue(t));
            rowid = hasRowid->step();
        }
        // The server's rowid is its first column; SQLite's is hidden.
        auto rows = c.prepareStatement(std::string("SELECT ") + (rowid && !server ? "rowid, " : "") + "* FROM \"" + t +
                                       "\"" + (rowid ? " ORDER BY rowid" : " ORDER BY 1"));
        auto& out = content[qvx::asciiLower(t)];
        while (rows->step()) out.push_back(describe(*rows));
    }
    return content;
}

// The columns of an index in order, in lower case.
std::vector<std::string> indexColumns(qvx::db::SqlBackend& c, bool server, const std::string& index)
{
    auto s = c.prepareStatement(server ? "SELECT a.attname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
                                         "CROSS JOIN LATERAL unnest(x.indkey::int2[]) WITH ORDINALITY AS k(attnum, n) "
                                         "JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = k.attnum "
                                         "WHERE i.relname = ?1 AND i.relnamespace = "
                                         "(SELECT oid FROM pg_namespace WHERE nspname = current_schema()) ORDER BY k.n"
                                       : "SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
    s->bind(1, qvx::SqlValue(index));
    std::vector<std::string> columns;
    while (s->step()) columns.push_back(qvx::asciiLower(s->column(0).text()));
    return columns;
}

class CompanyMoveTest : public dbtest::WindowFixture {
protected:
    void SetUp() override
    {
        if (!dbtest::pgSocketFolder())
            GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server (scripts/pg_cluster.sh)";
        WindowFixture::SetUp();
        file = makeCompany("Firma.ktr", kFileCompanySql);
        server = (dir / "Server.ktr").string();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dbtest::makeServerCompany(server, info->name());
        ASSERT_TRUE(dbInit(win));
    }
    Content serverContent()
    {
        return contentOf(*qvx::db::companyConnection(server, false), true);
    }

    std::string file, server;
};

TEST_F(CompanyMoveTest, AFileCompanyMovesToTheServerAndBackWithoutLoss)
{
    const Content original = contentOf(*qvx::db::Connection::open(file, false, false), false);
    ASSERT_EQ(original.at("konto").size(), 3u);
    const std::string toServer = (dir / "Zum-Server.ktr").string(), back = (dir / "Zurueck.ktr").string();
    ASSERT_TRUE(dbOpenMandant(win, file.c_str()));
    ASSERT_TRUE(DatenSicherung(win, toServer.c_str()));

    // The server company holds a table of its own before: it goes.
    ASSERT_TRUE(dbOpenMandant(win, server.c_str()));
    qvx::db::companyConnection(server, false)->exec("CREATE TABLE alt (x BIGINT)");
    ASSERT_TRUE(DatenSicherungEinspielen(win, toServer.c_str())) << dbErrorMessage(win);
    EXPECT_EQ(serverContent(), original);
    // Keys stay unique without regard to case, and new rows follow the copied rowids.
    EXPECT_FALSE(dbCommandSQL(win, "INSERT INTO Konto (Nr) VALUES ('s1000')"));
    EXPECT_EQ(dbError(win), DBERR_DUPLICATE);
    ASSERT_TRUE(dbCommandSQL(win, "INSERT INTO Konto (Nr) VALUES ('S1400')"));
    EXPECT_GT(dbGetNumberFromSQL(win, "SELECT rowid FROM Konto WHERE Nr = 'S1400'"), 4);
    ASSERT_TRUE(dbCommandSQL(win, "DELETE FROM Konto WHERE Nr = 'S1400'"));

    // A backup of the server company, named after its company file, back into a new file company.
    ASSERT_TRUE(DatenSicherung(win));
    ASSERT_TRUE(dbCreateMandant(win, back.c_str()));
    const auto backups = dbtest::fs::directory_iterator(dir / "Backup");
    std::string newest;
    for (const auto& e : backups)
        if (e.path().filename().string().rfind("Server_", 0) == 0) newest = e.path().string();
    ASSERT_NE(newest.find("Server_"), std::string::npos) << newest;
    ASSERT_TRUE(DatenSicherungEinspielen(win, newest.c_str())) << dbErrorMessage(win);
    EXPECT_EQ(contentOf(*qvx::db::Connection::open(back, false, false), false), original);
    // A key index that is not unique ends with the rowid on the server and
    // comes back as it was.
    EXPECT_EQ(indexColumns(*qvx::db::companyConnection(server, false), true, "qvx_konto_8403"),
              (std::vector<std::string>{"betrag", "rowid"}));
    auto moved = qvx::db::Connection::open(back, false, false);
    EXPECT_EQ(indexColumns(*moved, false, "qvx_Konto_8403"), std::vector<std::string>{"betrag"});
    EXPECT_THROW(moved->exec("INSERT INTO _qvx_sequence VALUES ('Konto.Lfd', 1)"), qvx::db::DbError);
}

TEST_F(CompanyMoveTest, ARestoreThatFailsLeavesTheServerCompanyAsItWas)
{
    // A text where the backup's column holds whole numbers does not fit the server's column.
    const std::string bad = makeCompany("Fremd.ktr", "CREATE TABLE Konto(Nr TEXT, Betrag INTEGER);"
                                                     "INSERT INTO Konto VALUES('S1', 1), ('S2', 'viel');");
    ASSERT_TRUE(dbOpenMandant(win, server.c_str()));
    qvx::db::companyConnection(server, false)->exec("CREATE TABLE alt (x BIGINT); INSERT INTO alt VALUES (1)");
    const Content before = serverContent();
    EXPECT_FALSE(DatenSicherungEinspielen(win, bad.c_str()));
    EXPECT_EQ(serverContent(), before);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT x FROM Alt"), 1);
    // A backup that is no database is refused before anything changes.
    const std::string broken = (dir / "Kaputt.ktr").string();
    { std::ofstream(broken) << "keine Datenbank"; }
    EXPECT_FALSE(DatenSicherungEinspielen(win, broken.c_str()));
    EXPECT_EQ(dbError(win), DBERR_CORRUPT);
    EXPECT_EQ(serverContent(), before);
}

}  // namespace

namespace {

// A company made on this machine moves onto an empty server database whose
// user logs in by password: asked through the installed prompt, never
// written into the company file or the log.
TEST_F(CompanyMoveTest, ANewCompanyMovesOntoAnEmptyServerDatabase)
{
    const std::string password = "Geheim-42;x", database = "c_neu_mit_kennwort";
    auto admin = qvx::db::PgConnection::open({dbtest::pgSocketFolder(), "", "kontora", "kontora"});
    admin->exec("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    admin->exec("DROP ROLE IF EXISTS kontora_move");
    admin->exec("CREATE ROLE kontora_move LOGIN PASSWORD " + qvx::jetQuote(password));
    admin->exec("CREATE DATABASE " + database + " OWNER kontora_move");
    const std::string passfile = (dir / "pgpass").string();  // none: ~/.pgpass is not read
    setenv("PGPASSFILE", passfile.c_str(), 1);
    int asked = 0;
    qvx::dbSetPasswordPrompt([&](const qvx::DbServerName& s) -> std::optional<std::string> {
        EXPECT_EQ(s.user, "kontora_move");
        return ++asked == 1 ? "falsch" : password;
    });
    struct Cleanup {
        HWND win;
        qvx::db::PgConnection& admin;
        std::string database;
        ~Cleanup()
        {
            dbOpenMandant(win, nullptr);
            qvx::dbSetPasswordPrompt({});
            unsetenv("PGPASSFILE");
            admin.execQuietly("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
        }
    } cleanup{win, *admin, database};

    const qvx::DbServerName server{dbtest::pgSocketFolder(), "", database, "kontora_move"};
    const std::string path = (dir / "Neu.ktr").string();
    EXPECT_FALSE(dbCreateServerMandant(win, path.c_str(), server, file.c_str()));
    EXPECT_EQ(dbError(win), DBERR_OPEN);
    EXPECT_FALSE(dbtest::fs::exists(path));
    ASSERT_TRUE(dbCreateServerMandant(win, path.c_str(), server, file.c_str())) << dbErrorMessage(win);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(qvx::ReadWholeFile(path)->find(password), std::string::npos);

    ASSERT_TRUE(dbOpenMandant(win, path.c_str())) << dbErrorMessage(win);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Konto WHERE Name LIKE 'ärger*'"), 1);
    // A database that holds tables already is not filled again.
    const std::string again = (dir / "Nochmal.ktr").string();
    EXPECT_FALSE(dbCreateServerMandant(win, again.c_str(), server, file.c_str()));
    EXPECT_EQ(dbError(win), DBERR_DUPLICATE);
    EXPECT_FALSE(dbtest::fs::exists(again));
    if (const char* log = std::getenv("KONTORA_LOG")) {
        EXPECT_EQ(qvx::ReadWholeFile(log).value_or("").find(password), std::string::npos);
    }
}

}  // namespace
