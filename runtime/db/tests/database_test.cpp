// Company and global databases, transactions, SQL texts, backup,
// reorganisation, errors and the protocol.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "db_fixture.h"
#include "db/workspace.h"
#include "wux/wux.h"

using dbtest::runChild;
using qvx::SqlValue;

namespace {

CHILD_PROCESS_TEST

const char* kCompanySql =
    "CREATE TABLE Konto(Nr TEXT COLLATE QVXTEXT, Betrag INTEGER, Datum INTEGER);"
    "CREATE UNIQUE INDEX KontoNr ON Konto(Nr);"
    "INSERT INTO Konto VALUES('S1000', 10000, 2452641), ('S1200', 25000, 2452655);";

class DatabaseTest : public dbtest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        company = makeCompany("Firma.ktr", kCompanySql);
        ASSERT_TRUE(dbInit(win));
        ASSERT_TRUE(dbOpenMandant(win, company.c_str()));
    }
    long count() { return dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Konto"); }
    BOOL insert(const char* nr) { return dbCommandSQL(win, "INSERT INTO Konto (Nr, Betrag) VALUES (?, 1)", {nr}); }

    std::string company;
};

TEST_F(DatabaseTest, GlobalDatabaseIsMadeInTheDataFolderAndCompaniesMustExist)
{
    EXPECT_TRUE(dbtest::fs::exists(dir / "Global.qvx"));
    EXPECT_FALSE(dbOpenMandant(win, (dir / "Fehlt.ktr").c_str()));
    EXPECT_EQ(dbError(win), DBERR_NOTFOUND);
    EXPECT_EQ(dbError(win), DBERR_NONE);  // read and forgotten
    // A file name as Windows spells it, in other letter case.
    EXPECT_TRUE(dbOpenMandant(win, (dir / "FIRMA.KTR").c_str()));
    EXPECT_EQ(count(), 2);
    // A table only the global database has is found there.
    {
        auto g = qvx::db::Connection::open((dir / "Global.qvx").string(), false, false);
        g->exec("CREATE TABLE sLand(LandCode INTEGER, LandLand TEXT COLLATE QVXTEXT); INSERT INTO sLand VALUES(49, 'Deutschland');");
    }
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT LandCode FROM sLand WHERE LandLand = 'deutschland'"), 49);
    EXPECT_TRUE(dbOpenMandant(win, nullptr));
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Konto"), 0);
    EXPECT_EQ(dbError(win), DBERR_SQL);  // no company: the global database has no Konto
}

TEST_F(DatabaseTest, ANewCompanyFileIsCreatedOnlyWhereNoneIs)
{
    const std::string neu = (dir / "Neu.ktr").string();
    ASSERT_TRUE(dbCreateMandant(win, neu.c_str()));
    EXPECT_TRUE(dbtest::fs::exists(neu));
    EXPECT_EQ(dbGetMandTableDefsCount(win), 0);
    // An existing file is never taken over: neither another nor the same one.
    EXPECT_FALSE(dbCreateMandant(win, company.c_str()));
    EXPECT_EQ(dbError(win), DBERR_DUPLICATE);
    EXPECT_FALSE(dbCreateMandant(win, neu.c_str()));
    EXPECT_FALSE(dbCreateMandant(win, ""));
    EXPECT_TRUE(dbOpenMandant(win, company.c_str()));
    EXPECT_EQ(count(), 2);
}

// A check translates and prepares, naming what is wrong, and changes nothing.
TEST_F(DatabaseTest, CheckingSqlFindsWrongNamesWithoutRunningIt)
{
    const struct {
        const char* text;
        const char* error;  // part of the message; null when the text is sound
    } cases[] = {
        {"SELECT Nr, Betrag FROM Konto WHERE Nr = ? AND Datum > #1/1/2003#", nullptr},
        {"DELETE FROM Konto WHERE Betrag > ?", nullptr},
        {"INSERT INTO Konto (Nr, Betrag) VALUES (?, ?)", nullptr},
        {"SELECT Nr INTO KontoKopie FROM Konto", nullptr},
        {"SELECT Saldo FROM Konto", "Saldo"},
        {"SELECT Nr FROM Konten WHERE Nr = ?", "Konten"},
        {"UPDATE Konto SET Stand = ? WHERE Nr = ?", "Stand"},
        {"SELECT FROM WHERE", ""},
    };
    for (const auto& c : cases) {
        std::string error;
        const BOOL ok = dbCheckSQL(win, c.text, &error);
        EXPECT_EQ(ok != FALSE, c.error == nullptr) << c.text << ": " << error;
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
        }
    }
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Konto WHERE Betrag > 0"), 2);
    EXPECT_FALSE(dbCheckSQL(win, "SELECT COUNT(*) FROM KontoKopie"));
}

TEST_F(DatabaseTest, InnerRollbackKeepsOuterWork)
{
    ASSERT_TRUE(dbBeginTrans(win));
    ASSERT_TRUE(insert("S1300"));
    ASSERT_TRUE(dbBeginTrans(win));
    ASSERT_TRUE(insert("S1400"));
    EXPECT_EQ(count(), 4);
    ASSERT_TRUE(dbAbortTrans(win));
    EXPECT_EQ(count(), 3);
    ASSERT_TRUE(dbBeginTrans(win));
    ASSERT_TRUE(insert("S1500"));
    ASSERT_TRUE(dbEndTrans(win, 0));  // inner commit: not yet in the file
    EXPECT_EQ(committedCount(company, "Konto"), 2);
    ASSERT_TRUE(dbEndTrans(win, 0));
    EXPECT_EQ(committedCount(company, "Konto"), 4);
    EXPECT_FALSE(dbEndTrans(win, 0));
    EXPECT_EQ(dbError(win), DBERR_TRANS);
}

TEST_F(DatabaseTest, AbortedOuterTransactionLeavesTheFileUnchanged)
{
    auto before = dbtest::fs::file_size(company);
    ASSERT_TRUE(dbBeginTrans(win));
    ASSERT_TRUE(insert("S1300"));
    ASSERT_TRUE(dbBeginTrans(win));
    ASSERT_TRUE(dbCommandSQL(win, "DELETE * FROM Konto WHERE Nr LIKE 'S1*'"));
    ASSERT_TRUE(dbEndTrans(win, 0));  // the inner level is undone with the outer one
    EXPECT_EQ(count(), 0);
    ASSERT_TRUE(dbAbortTrans(win));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(committedCount(company, "Konto"), 2);
    EXPECT_TRUE(dbReOpenNormal(win));  // everything in the file itself
    EXPECT_EQ(dbtest::fs::file_size(company), before);
}

TEST_F(DatabaseTest, SecondProcessSeesNothingUntilCommit)
{
    ASSERT_TRUE(dbBeginTrans(win));
    ASSERT_TRUE(insert("S1300"));
    ASSERT_TRUE(insert("S1400"));
    EXPECT_EQ(runChild("count", company, "Konto"), 2);
    // The other workstation cannot write meanwhile; it waits, then fails.
    EXPECT_EQ(runChild("insert", company, "INSERT INTO Konto VALUES('X', 0, 0)"), 100 + DBERR_LOCKED);
    ASSERT_TRUE(dbEndTrans(win));
    EXPECT_EQ(runChild("count", company, "Konto"), 4);
}

TEST_F(DatabaseTest, WritersWaitForAnotherWorkstationsTransaction)
{
    qvx::db::Connection::open(company, false, false)->exec("CREATE TABLE Posten(n INTEGER, t TEXT)");
    // This workstation holds the database longer than a short busy timeout;
    // three others commit their transactions meanwhile and after it.
    ASSERT_TRUE(dbBeginTrans(win));
    ASSERT_TRUE(insert("S1300"));
    pid_t writers[3];
    for (pid_t& w : writers) w = dbtest::startChild("commit", company, "20|100");
    std::this_thread::sleep_for(std::chrono::milliseconds(5500));
    ASSERT_TRUE(dbEndTrans(win));
    for (pid_t w : writers) EXPECT_EQ(dbtest::waitChild(w), 0);
    EXPECT_EQ(committedCount(company, "Posten"), 3 * 20 * 100);
}

TEST_F(DatabaseTest, BadSqlFailsNamingTheStatementAndWritesNothing)
{
    const char* texts[] = {
        "UPDATE Konto SET Betrag = 0 WHERE Datum = #2/30/2003#",  // not readable
        "UPDATE Konto SET Nr = 'S9999'",                          // second row breaks the unique key
        "DELETE * FROM Fehlt",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(dbCommandSQL(win, text));
        char function[32];
        EXPECT_NE(dbErrorState(win, function, sizeof function), DBERR_NONE);
        EXPECT_STREQ(function, "dbCommandSQL");
        EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT Sum(Betrag) FROM Konto"), 35000);
        EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Konto WHERE Nr = 'S9999'"), 0);
    }
    // The message names the statement.
    EXPECT_FALSE(dbCommandSQL(win, "UPDATE Konto SET Nr = 'S9999'"));
    qvx::db::Workspace* ws = qvx::db::workspaceOf(win);
    EXPECT_NE(ws->errorMessage.find("UPDATE Konto SET Nr = 'S9999'"), std::string::npos) << ws->errorMessage;
    EXPECT_EQ(dbError(win), DBERR_DUPLICATE);
    // An action query is no number query.
    EXPECT_EQ(dbGetNumberFromSQL(win, "DELETE * FROM Konto"), 0);
    EXPECT_EQ(dbError(win), DBERR_SQL);
    EXPECT_EQ(count(), 2);
}

TEST_F(DatabaseTest, NumbersFromSqlAreWideAndTellFailureApart)
{
    // 300.000,00 + 500.000,00 in ten-thousandths is beyond 32 bits.
    ASSERT_TRUE(dbCommandSQL(win, "UPDATE Konto SET Betrag = ? WHERE Nr = 'S1000'", {SqlValue(tagCY{3000000000LL})}));
    ASSERT_TRUE(dbCommandSQL(win, "UPDATE Konto SET Betrag = ? WHERE Nr = 'S1200'", {SqlValue(tagCY{5000000000LL})}));
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT Sum(Betrag) FROM Konto"), 8000000000L);
    std::int64_t v = -1;
    EXPECT_TRUE(dbGetNumberFromSQLEx(win, "SELECT Sum(Betrag) FROM Konto WHERE Nr = ?", {"fehlt"}, &v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(dbGetNumberFromSQLEx(win, "SELECT Sum(Betrag) FROM", {}, &v));
    tagKDATE d{15, 1, 2003};
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Konto WHERE Datum = ?", {SqlValue(d)}), 1);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Konto WHERE Datum < #1/15/2003#"), 1);
}

TEST_F(DatabaseTest, StoredQueriesGetUniqueNames)
{
    char a[32], b[32];
    ASSERT_TRUE(dbCreateUniqueQueryDef(win, "BL1A", "SELECT Nr AS SumKonto, Betrag AS SumSaldo FROM Konto WHERE Nr LIKE 'S1*'", a, sizeof a));
    ASSERT_TRUE(dbCreateUniqueQueryDef(win, "BL1A", "SELECT Nr AS SumKonto, Betrag * 2 AS SumSaldo FROM Konto", b, sizeof b));
    EXPECT_STREQ(a, "BL1A1");
    EXPECT_STREQ(b, "BL1A2");
    std::string join = std::string("SELECT Sum(VJ.SumSaldo) FROM ") + a + " AS AJ LEFT JOIN " + b + " AS VJ ON AJ.SumKonto = VJ.SumKonto";
    EXPECT_EQ(dbGetNumberFromSQL(win, join.c_str()), 70000);
    EXPECT_TRUE(dbDeleteQueryDef(win, a));
    EXPECT_FALSE(dbDeleteQueryDef(win, a));
    EXPECT_FALSE(dbCreateUniqueQueryDef(win, "X", "DELETE * FROM Konto", a, sizeof a));
    EXPECT_FALSE(dbCreateUniqueQueryDef(win, "X", "SELECT * FROM Konto WHERE Nr = ?", a, sizeof a));
}

TEST_F(DatabaseTest, BackupAndRestoreWhileOpen)
{
    ASSERT_TRUE(DatenSicherung(win));
    ASSERT_TRUE(insert("S1300"));
    ASSERT_TRUE(dbCommandSQL(win, "DELETE * FROM Konto WHERE Nr = 'S1000'"));
    // Newer files of backup names that are no whole backup are passed over:
    // a damaged one, and an empty database beside the journal of its cut-off
    // write.
    const dbtest::fs::path backups = dir / "Backup";
    { std::ofstream(backups / "Firma_29991231-235959.ktr") << "keine Datenbank"; }
    { qvx::db::Connection::open((backups / "Firma_29991231-235958.ktr").string(), true, false); }
    { std::ofstream(backups / "Firma_29991231-235958.ktr-wal") << "Journal eines abgebrochenen Schreibens"; }
    ASSERT_TRUE(DatenSicherungEinspielen(win));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Konto WHERE Nr = 'S1000'"), 1);
    // An explicit target, and no backup inside a transaction.
    std::string target = (dir / "Kopie.ktr").string();
    ASSERT_TRUE(DatenSicherung(win, target.c_str()));
    EXPECT_EQ(committedCount(target, "Konto"), 2);
    ASSERT_TRUE(dbBeginTrans(win));
    EXPECT_FALSE(DatenSicherung(win, target.c_str()));
    EXPECT_EQ(dbError(win), DBERR_TRANS);
    ASSERT_TRUE(dbAbortTrans(win));
    // A damaged backup is not restored.
    std::string broken = (dir / "Kaputt.ktr").string();
    { std::ofstream(broken) << "keine Datenbank"; }
    EXPECT_FALSE(dbRestoreMandant(win, company.c_str(), broken.c_str()));
    EXPECT_EQ(count(), 2);
}

// Files in a folder (none when it does not exist).
size_t filesIn(const dbtest::fs::path& folder)
{
    std::error_code ec;
    size_t n = 0;
    for (dbtest::fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) ++n;
    return n;
}

// Sets the time a file was last changed one hour back.
void ageByAnHour(const dbtest::fs::path& file)
{
    dbtest::fs::last_write_time(file, dbtest::fs::last_write_time(file) - std::chrono::hours(1));
}

// Names in a folder that hold text.
std::vector<std::string> namesWith(const dbtest::fs::path& folder, const std::string& text)
{
    std::vector<std::string> names;
    for (const auto& entry : dbtest::fs::directory_iterator(folder)) {
        std::string n = entry.path().filename().string();
        if (n.find(text) != std::string::npos) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DatabaseTest, BackupKilledMidwayIsNeverRestoredNorReplacesAnOlderOne)
{
    qvx::db::companyOf(*qvx::db::workspaceOf(win))
        ->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
               "INSERT INTO Konto SELECT 'K' || i, i, 2452641 FROM n");
    const long rows = count();
    ASSERT_EQ(rows, 300002);
    const std::string cutOff = "2000000";  // bytes; the company has several megabytes
    const dbtest::fs::path folder = dir / "Backup";

    // Killed while it writes: nothing whole to restore, and restoring says so.
    ASSERT_EQ(runChild("backup", company, cutOff), -1);
    ASSERT_GT(filesIn(folder), 0u);  // the child was killed while writing, not before
    EXPECT_FALSE(DatenSicherungEinspielen(win));
    EXPECT_EQ(dbError(win), DBERR_NOTFOUND);
    EXPECT_EQ(count(), rows);

    // With a whole backup older than the killed one, that one is restored.
    ASSERT_TRUE(DatenSicherung(win));
    size_t before = filesIn(folder);
    ASSERT_EQ(runChild("backup", company, cutOff), -1);
    ASSERT_GT(filesIn(folder), before);
    ASSERT_TRUE(dbCommandSQL(win, "DELETE * FROM Konto"));
    ASSERT_TRUE(DatenSicherungEinspielen(win));
    EXPECT_EQ(count(), rows);
    // Restoring left no scratch copy beside the company.
    for (const auto& entry : dbtest::fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();

    // Once they are old, the next backup removes what the killed ones left.
    ASSERT_FALSE(namesWith(folder, ".tmp-").empty());
    for (const auto& n : namesWith(folder, ".tmp-")) ageByAnHour(folder / n);
    ASSERT_TRUE(DatenSicherung(win));
    EXPECT_EQ(namesWith(folder, ".tmp-"), std::vector<std::string>{});

    // A named old backup stays as it was when its replacement fails.
    std::string target = (dir / "Kopie.ktr").string();
    ASSERT_TRUE(DatenSicherung(win, target.c_str()));
    ASSERT_EQ(runChild("backup", company, cutOff + "|" + target), -1);
    EXPECT_EQ(committedCount(target, "Konto"), rows);
}

TEST_F(DatabaseTest, NextBackupRemovesOnlyWhatKilledBackupsLeft)
{
    const dbtest::fs::path folder = dir / "Backup";
    dbtest::fs::create_directories(folder);
    const std::vector<std::string> left = {
        "Firma_20260101-120000.ktr.tmp-Ab12Cd", "Firma_20260101-120000.ktr.tmp-Ab12Cd-wal",
        "Firma_20260101-120000.ktr.tmp-Ab12Cd-journal",
        "Firma_20260101-130000.ktr.tmp-Zz99Yy-shm",  // its copy is gone already
    };
    const std::vector<std::string> kept = {
        "Firma_20260101-120000.ktr",               // a backup
        "Firma_20260101-120000.ktr.tmp-Ab12C",     // five letters
        "Firma_20260101-120000.ktr.tmp-Ab1-Cd",    // not a letter
        "Firma_20260101-120000.ktr.tmp-Ab12Cd.x",  // more after them
        "Firma.ktr.tmp-Ab12Cd",                    // the company's scratch, no backup's
        "Andere_20260101-120000.ktr.tmp-Ab12Cd",   // another company's
        "Firma_20260101-140000.ktr.tmp-Locked",    // a copy a backup holds open
        "Firma_20260101-150000.ktr.tmp-Fresh1",    // changed a moment ago
        "notizen.txt",
    };
    for (const auto& n : left) std::ofstream(folder / n) << "Rest";
    for (const auto& n : kept) std::ofstream(folder / n) << "Rest";
    for (const auto& n : left) ageByAnHour(folder / n);
    for (const auto& n : kept)
        if (n.find("Fresh") == std::string::npos) ageByAnHour(folder / n);
    // SQLite holds a lock on a database it has open.
    int fd = ::open((folder / "Firma_20260101-140000.ktr.tmp-Locked").c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);

    ASSERT_TRUE(DatenSicherung(win));
    ::close(fd);
    for (const auto& n : left) EXPECT_FALSE(dbtest::fs::exists(folder / n)) << n;
    for (const auto& n : kept) EXPECT_TRUE(dbtest::fs::exists(folder / n)) << n;
    EXPECT_EQ(filesIn(folder), kept.size() + 1);  // and the new backup
}

TEST_F(DatabaseTest, ReorganisationChecksCompactsAndCounts)
{
    long tables = -1, rows = -1;
    ASSERT_TRUE(dbOpenMandant(win, nullptr));
    EXPECT_EQ(dbReorg(win, company.c_str(), &tables, &rows), 0);
    EXPECT_EQ(tables, 1);
    EXPECT_EQ(rows, 2);
    // The global database as callers name it, in lower case.
    EXPECT_EQ(dbReorg(win, (dir / "global.qvx").c_str(), &tables, &rows), 0);
    EXPECT_EQ(dbReorg(win, (dir / "fehlt.ktr").c_str(), &tables, &rows), DBERR_NOTFOUND);
    std::string text = (dir / "text.ktr").string();
    { std::ofstream(text) << "keine Datenbank, sondern Text, lang genug fuer einen Kopf .........................."; }
    EXPECT_EQ(dbReorg(win, text.c_str(), &tables, &rows), DBERR_CORRUPT);
    EXPECT_TRUE(dbOpenMandant(win, company.c_str()));
    EXPECT_EQ(count(), 2);
}

TEST_F(DatabaseTest, ExclusiveUseKeepsOtherWorkstationsOut)
{
    EXPECT_EQ(runChild("open", company), 0);
    ASSERT_TRUE(dbReOpenExclusive(win));
    EXPECT_EQ(runChild("open", company), 100 + DBERR_LOCKED);
    ASSERT_TRUE(dbReOpenNormal(win));
    EXPECT_EQ(runChild("open", company), 0);
}

TEST_F(DatabaseTest, TransactionOfOneWindowRefusesWritesOfAnother)
{
    HWND other = CreateWindowHandle(nullptr);
    SetWindowHost(other, &host);
    ASSERT_TRUE(dbOpenMandant(other, company.c_str()));
    ASSERT_TRUE(dbBeginTrans(win));
    EXPECT_FALSE(dbCommandSQL(other, "DELETE * FROM Konto"));
    EXPECT_EQ(dbError(other), DBERR_LOCKED);
    ASSERT_TRUE(dbEndTrans(win));
    EXPECT_TRUE(dbCommandSQL(other, "DELETE * FROM Konto WHERE Nr = 'S1000'"));
    dbExit(other);
    DestroyWindow(other);
    EXPECT_EQ(count(), 1);
}

// The state of a window is looked up once and kept for the next call; a
// window made after another was destroyed (often at its address) still gets
// a state of its own.
TEST_F(DatabaseTest, ANewWindowGetsAFreshStateAlsoAtAReusedAddress)
{
    for (int i = 0; i < 3; ++i) {
        HWND other = CreateWindowHandle(nullptr);
        SetWindowHost(other, &host);
        EXPECT_EQ(dbError(other), DBERR_NONE);  // not the error its predecessor left
        ASSERT_TRUE(dbOpenMandant(other, company.c_str()));
        EXPECT_EQ(dbGetNumberFromSQL(other, "SELECT Count(*) FROM Konto"), count());
        EXPECT_EQ(dbError(win), DBERR_NONE);
        EXPECT_FALSE(dbCommandSQL(other, "DELETE * FROM Nirgends"));
        EXPECT_NE(dbError(other), DBERR_NONE);  // the last look-up: of this window
        DestroyWindow(other);
    }
}

TEST_F(DatabaseTest, ProtocolLinesAreScrambledTabSeparatedLines)
{
    SetTeilnehmer(win, 7, "Anna");
    ASSERT_TRUE(ProtoWriteString(win, "Protokoll eingeschaltet!"));
    ASSERT_TRUE(ProtoWriteString(win, "zwei\tTeile\nund Zeile"));
    std::ifstream in(dbtest::fs::path(company).replace_extension(".Log"), std::ios::binary);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(qvx::ProtoDecodeLine(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\tProtokoll eingeschaltet!"), std::string::npos);
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = lines[1].find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(lines[1].substr(start, tab - start));
    fields.push_back(lines[1].substr(start));
    ASSERT_EQ(fields.size(), 6u);
    tagKDATE d;
    EXPECT_TRUE(StrToDate(fields[0].c_str(), &d));
    EXPECT_EQ(fields[3], "Text");
    EXPECT_EQ(fields[4], "Anna");
    EXPECT_EQ(fields[5], "zwei Teile und Zeile");
    // Without a company there is no protocol file.
    ASSERT_TRUE(dbOpenMandant(win, nullptr));
    EXPECT_FALSE(ProtoWriteString(win, "x"));
}

TEST_F(DatabaseTest, DisplayErrorStateShowsTheLastFailure)
{
    EXPECT_FALSE(dbDisplayErrorState(win));
    EXPECT_FALSE(dbCommandSQL(win, "SELEC 1"));
    EXPECT_TRUE(dbDisplayErrorState(win));
    EXPECT_EQ(dbError(win), DBERR_SQL);
}

}  // namespace
