// Records bound to tables made from the data dictionary: finding, stepping,
// positions, changes, locks, queries, temporary tables, table files.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "db/schema.h"
#include "db/workspace.h"
#include "db_fixture.h"
#include "res/dictionary.h"
#include "res/source.h"
#include "win/module.h"
#include "wux/record.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

using qvx::SqlValue;

namespace {

// Field ids: table 150 x 128 + field number.
enum : WORD {
    BuchNr = 19200,
    BuchKonto,
    BuchJahr,
    BuchBetrag,
    BuchDatum,
    BuchText,
    BuchNotiz,
    BuchSaldo,  // three elements: 19207-19209
    BuchGedruckt = 19210,
    KeyKontoJahrDatum = 0x8400,  // composite key, duplicates allowed
    KeyUnique = 0x8401,          // (Konto, Jahr, Text) unique
    KeyDescending = 0x8402,      // (Jahr, Datum) both descending, duplicates allowed
    KeyMixed = 0x8403,           // Konto ascending, Datum descending
    GNr = 19328,
    GName,
};

constexpr std::string_view kRecordsDictionary = R"(
dictionary part=9 {
    table *Buchung 150 {
        field BuchNr serial key=0 keyflags=2
        field BuchKonto text[9]
        field BuchJahr long
        field BuchBetrag currency
        field BuchDatum date
        field BuchText text[41]
        field BuchNotiz memo
        field BuchSaldo currency[3]
        field BuchGedruckt yesno
        index BuchKontoJahr key=1 BuchKonto BuchJahr BuchDatum
        index BuchEindeutig key=2 BuchKonto:2 BuchJahr:2 BuchText:2
        index BuchAbsteigend key=3 BuchJahr:65 BuchDatum:65
        index BuchGemischt key=4 BuchKonto:1 BuchDatum:65
    }
    table sGlobal 151 {
        field GNr long key=0 keyflags=2
        field GName text[20]
    }
    table *Zahlen 153 {
        field ZLang long key=0 keyflags=2
        field ZKurz short
        field ZByte byte
        field ZOhne ulong
        field ZBetrag currency
        field ZText text[5]
    }
    table *Notizen 154 {
        field NotizNr long key=0 keyflags=2
        field NotizText memo[3]
    }
    table *Zaehler 155 {
        field ZNr text[9] key=0 keyflags=2
        field ZLfd serial
    }
    table *Belege 156 {
        field BelNr long key=0 keyflags=2
        field BelText text[9]
        index BelAbsteigend key=1 keyflags=1 BelNr:64
    }
    table *Stempel 157 {
        field SNr long key=0 keyflags=2
        field SText text[9]
        field SGeaendert date lastchange
    }
    record $KdUmsatz 152 {
        field KdNr text[9]
        field KdSumme currency
        index KdSummeIndex key=0 KdSumme:65
    }
}
)";

HINSTANCE recordsLibrary()
{
    static HINSTANCE inst = dbtest::compileLibrary("DbTestLib", kRecordsDictionary);
    return inst;
}

enum : WORD { ZLang = 19584, ZOhne = 19587 };

// One locked increment of ZOhne in the row ZLang = 1: find, lock, read
// again, write. Inside a transaction a locked row fails at once and the
// whole transaction is repeated.
bool incrementOnce(HWND win, tagWUXRECORD* z, bool inTransaction)
{
    if (inTransaction && !dbBeginTrans(win)) return false;
    ClearRecord(z);
    LONG one = 1;
    SetFieldValue(z, ZLang, &one);
    bool ok = dbFind(z, ZLang) && dbLock(z, 1000) && dbGetCur(z, ZLang);
    DWORD n = 0;
    GetFieldValue(z, ZOhne, &n);
    ++n;
    SetFieldValue(z, ZOhne, &n);
    ok = ok && dbUpdate(z, ZLang);
    if (inTransaction) ok = ok ? dbEndTrans(win) : (dbAbortTrans(win), false);
    return ok;
}

// Child mode "increment": arg = "count|first|leave", increments alternating
// inside and outside a transaction (first: 1 begins inside), then keeps the
// company open until the file `leave` exists (at most two minutes), so that
// the parent sees it in use however fast the increments ran. 0 when all were
// done, 1 when one failed other than by a transaction's locked row.
int incrementChild(const std::string& company, const std::string& arg)
{
    const std::size_t bar = arg.find('|'), bar2 = arg.find('|', bar + 1);
    const int count = std::stoi(arg.substr(0, bar)), first = std::stoi(arg.substr(bar + 1, bar2 - bar - 1));
    const std::string leave = arg.substr(bar2 + 1);
    HeadlessHost host;
    HWND win = dbtest::openCompanyWindow(host, company);
    tagWUXRECORD* z = win ? dbCreateOpenRecord(win, recordsLibrary(), "*Zahlen", 1) : nullptr;
    if (!z) return 1;
    for (int i = 0; i < count; ++i) {
        bool inTransaction = (i + first) % 2 == 1;
        while (!incrementOnce(win, z, inTransaction)) {
            if (!inTransaction || dbError(win) != DBERR_LOCKED) return 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    for (int waited = 0; !std::filesystem::exists(leave) && waited < 12000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    dbCloseDestroyRecord(z);
    return 0;
}

const bool kIncrementMode = dbtest::childModes().emplace("increment", incrementChild).second;

// Child mode "counted": the value the increments reached, as another
// workstation reads it (at most 200, an exit status).
int countedChild(const std::string& company, const std::string&)
{
    HeadlessHost host;
    HWND win = dbtest::openCompanyWindow(host, company);
    return win ? static_cast<int>(std::min(200L, dbGetNumberFromSQL(win, "SELECT Max(ZOhne) FROM Zahlen"))) : 250;
}

// Child mode "exclusive": 0 when the company opens for exclusive use, else
// 100 + the error number.
int exclusiveChild(const std::string& company, const std::string&)
{
    HeadlessHost host;
    HWND win = dbtest::openCompanyWindow(host, company);
    if (!win) return 250;
    return dbReOpenExclusive(win) ? 0 : 100 + dbError(win);
}

const bool kCountedMode = dbtest::childModes().emplace("counted", countedChild).second;
// Rows each workstation of TwoWorkstationsNeverTakeTheSameNumber stores.
constexpr long kNumberRows = 100;

// Child mode "numbers": arg "name|other" stores kNumberRows rows with
// running numbers, five per transaction, once the other workstation is
// ready too (each notes a file named after it beside the company), and
// pauses between transactions so that the two take turns. A transaction
// refused while the other holds the company is repeated. 0 when all were
// stored, 3 when the other workstation never got ready.
int numbersChild(const std::string& company, const std::string& arg)
{
    const std::string name = arg.substr(0, arg.find('|')), otherName = arg.substr(arg.find('|') + 1);
    HeadlessHost host;
    HWND win = dbtest::openCompanyWindow(host, company);
    tagWUXRECORD* r = win ? dbCreateOpenRecord(win, recordsLibrary(), "*Buchung", 1) : nullptr;
    if (!r) return 1;
    { std::ofstream(company + "." + name) << "bereit"; }
    if (!qvx::testing::WaitUntil([&] { return std::filesystem::exists(company + "." + otherName); })) return 3;
    for (long done = 0; done < kNumberRows;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        bool ok = dbBeginTrans(win);
        for (long i = 0; ok && i < 5; ++i) {
            ClearRecord(r);
            const std::string text = arg + std::to_string(done + i);
            SetFieldValue(r, BuchKonto, "S7000");
            SetFieldValue(r, BuchText, text.c_str());
            ok = dbStore(r, 0);
        }
        if (ok && dbEndTrans(win)) {
            done += 5;
            continue;
        }
        dbAbortAllTrans(win);
        if (dbError(win) != DBERR_LOCKED && dbError(win) != DBERR_TRANS) return 2;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    dbCloseDestroyRecord(r);
    return 0;
}

const bool kNumbersMode = dbtest::childModes().emplace("numbers", numbersChild).second;

const bool kExclusiveMode = dbtest::childModes().emplace("exclusive", exclusiveChild).second;

struct Row {
    const char* konto;
    long jahr;
    tagKDATE datum;
    const char* text;
};

// r1..r4 in the order of key 0x8400.
const Row kRows[] = {
    {"S1000", 2003, {1, 1, 2003}, "eins"},
    {"S1000", 2003, {15, 1, 2003}, "zwei"},
    {"S1000", 2004, {1, 1, 2004}, "drei"},
    {"S2000", 2003, {1, 1, 2003}, "vier"},
};

// Each test runs on a company file and on a company of the test server.
class RecordsTest : public dbtest::WindowFixture, public ::testing::WithParamInterface<dbtest::Backend> {
protected:
    void SetUp() override
    {
        if (server() && !dbtest::pgSocketFolder())
            GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server (scripts/pg_cluster.sh)";
        WindowFixture::SetUp();
        company = openEmptyCompany(GetParam());
        rec = dbCreateOpenRecord(win, recordsLibrary(), "*Buchung", 1);
        ASSERT_NE(rec, nullptr);
    }
    void TearDown() override
    {
        dbCloseDestroyRecord(rec);
        WindowFixture::TearDown();
    }

    void set(tagWUXRECORD* r, const Row& row)
    {
        ClearRecord(r);
        SetFieldValue(r, BuchKonto, row.konto);
        LONG j = static_cast<LONG>(row.jahr);
        SetFieldValue(r, BuchJahr, &j);
        SetFieldValue(r, BuchDatum, &row.datum);
        SetFieldValue(r, BuchText, row.text);
    }
    void fill()
    {
        for (const Row& row : kRows) {
            set(rec, row);
            ASSERT_TRUE(dbStore(rec, KeyKontoJahrDatum));
        }
    }
    std::string text(tagWUXRECORD* r = nullptr)
    {
        char buf[41];
        GetFieldValue(r ? r : rec, BuchText, buf);
        return buf;
    }
    LONG number(tagWUXRECORD* r = nullptr)
    {
        DWORD n = 0;
        GetFieldValue(r ? r : rec, BuchNr, &n);
        return static_cast<LONG>(n);
    }
    // The key fields for a find.
    void key(const char* konto, long jahr, tagKDATE datum)
    {
        ClearRecord(rec);
        set(rec, {konto, jahr, datum, ""});
    }

    bool server() const { return GetParam() == dbtest::Backend::Server; }

    std::string company;
    tagWUXRECORD* rec = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Backends, RecordsTest, ::testing::Values(dbtest::Backend::File, dbtest::Backend::Server),
                         dbtest::backendName);

TEST_P(RecordsTest, FindVerbsAtTheEdgesAndBetweenRows)
{
    using Verb = BOOL (*)(tagWUXRECORD*, WORD);
    struct Case {
        const char* name;
        Verb verb;
        Row at;
        const char* expect;  // text of the row found, null: none
    } cases[] = {
        {"find", dbFind, {"S1000", 2003, {15, 1, 2003}, ""}, "zwei"},
        {"find without case", dbFind, {"s1000", 2003, {1, 1, 2003}, ""}, "eins"},
        {"find missing", dbFind, {"S1000", 2003, {2, 1, 2003}, ""}, nullptr},
        {">= before first", dbFindGreaterEq, {"A", 0, {}, ""}, "eins"},
        {">= at first", dbFindGreaterEq, {"S1000", 2003, {1, 1, 2003}, ""}, "eins"},
        {">= between", dbFindGreaterEq, {"S1000", 2003, {2, 1, 2003}, ""}, "zwei"},
        {">= past last", dbFindGreaterEq, {"S3000", 0, {}, ""}, nullptr},
        {"> at first", dbFindGreater, {"S1000", 2003, {1, 1, 2003}, ""}, "zwei"},
        {"> between", dbFindGreater, {"S1000", 2003, {20, 1, 2003}, ""}, "drei"},
        {"> at last", dbFindGreater, {"S2000", 2003, {1, 1, 2003}, ""}, nullptr},
        {"<= before first", dbFindLessEq, {"A", 0, {}, ""}, nullptr},
        {"<= at first", dbFindLessEq, {"S1000", 2003, {1, 1, 2003}, ""}, "eins"},
        {"<= between", dbFindLessEq, {"S1000", 2003, {2, 1, 2003}, ""}, "eins"},
        {"<= past last", dbFindLessEq, {"Z", 0, {}, ""}, "vier"},
        {"< at first", dbFindLess, {"S1000", 2003, {1, 1, 2003}, ""}, nullptr},
        {"< at second", dbFindLess, {"S1000", 2003, {15, 1, 2003}, ""}, "eins"},
        {"< past last", dbFindLess, {"Z", 0, {}, ""}, "vier"},
    };
    for (bool empty : {true, false}) {
        if (!empty) fill();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (empty ? " (empty table)" : ""));
            key(c.at.konto, c.at.jahr, c.at.datum);
            BOOL found = c.verb(rec, KeyKontoJahrDatum);
            if (empty || !c.expect) {
                EXPECT_FALSE(found);
                EXPECT_EQ(text(), "");  // a failed find leaves the record as it was
            } else {
                EXPECT_TRUE(found);
                EXPECT_EQ(text(), c.expect);
            }
        }
    }
    EXPECT_EQ(dbError(win), DBERR_NONE);  // not finding is no failure
}

TEST_P(RecordsTest, StepVerbsInKeyOrder)
{
    EXPECT_FALSE(dbGetFirst(rec, KeyKontoJahrDatum));
    EXPECT_FALSE(dbGetLast(rec, KeyKontoJahrDatum));
    EXPECT_FALSE(dbGetNext(rec, KeyKontoJahrDatum));
    EXPECT_EQ(dbError(win), DBERR_NOCURRENT);
    fill();
    auto walk = [&](WORD k, bool forward) {
        std::string out;
        for (BOOL ok = forward ? dbGetFirst(rec, k) : dbGetLast(rec, k); ok;
             ok = forward ? dbGetNext(rec, k) : dbGetPrev(rec, k))
            out += text() + " ";
        return out;
    };
    EXPECT_EQ(walk(KeyKontoJahrDatum, true), "eins zwei drei vier ");
    EXPECT_EQ(walk(KeyKontoJahrDatum, false), "vier drei zwei eins ");
    EXPECT_EQ(walk(KeyDescending, true), "drei zwei vier eins ");
    EXPECT_EQ(walk(KeyDescending, false), "eins vier zwei drei ");
    EXPECT_EQ(walk(KeyMixed, true), "drei zwei eins vier ");
    EXPECT_EQ(walk(KeyMixed, false), "vier eins zwei drei ");
    EXPECT_EQ(walk(BuchNr, true), "eins zwei drei vier ");
    // At the end the current row stays: one step back is the row before it.
    ASSERT_TRUE(dbGetLast(rec, KeyKontoJahrDatum));
    EXPECT_FALSE(dbGetNext(rec, KeyKontoJahrDatum));
    ASSERT_TRUE(dbGetPrev(rec, KeyKontoJahrDatum));
    EXPECT_EQ(text(), "drei");
    // Switching the key steps on from the current row in the new order.
    ASSERT_TRUE(dbGetNext(rec, KeyMixed));
    EXPECT_EQ(text(), "zwei");
    // Finding on the mixed key: at or after (S1000, 10.1.2003) in its order.
    key("S1000", 0, {10, 1, 2003});
    ASSERT_TRUE(dbFindGreaterEq(rec, KeyMixed));
    EXPECT_EQ(text(), "eins");
    EXPECT_FALSE(dbGetFirst(rec, 0x8409));
    EXPECT_EQ(dbError(win), DBERR_ARG);
    EXPECT_EQ(dbGetRecordCount(rec), 4);
}

TEST_P(RecordsTest, LongWalksReadAheadAndSeeChangesMadeMeanwhile)
{
    for (int i = 0; i < 300; ++i) {
        char t[16];
        std::snprintf(t, sizeof t, "t%03d", i);
        set(rec, {"S5000", 2003, {1, 1, 2003}, t});
        ASSERT_TRUE(dbStore(rec, 0));
    }
    tagWUXRECORD* other = dbCreateOpenRecord(win, recordsLibrary(), "*Buchung", 1);
    int n = 0;
    for (BOOL ok = dbGetFirst(rec, KeyKontoJahrDatum); ok; ok = dbGetNext(rec, KeyKontoJahrDatum), ++n) {
        if (n == 300) break;
        char t[16];
        std::snprintf(t, sizeof t, "t%03d", n);
        ASSERT_EQ(text(), t);  // equal keys in the order of storing
        if (n == 100) {
            // A row stored ahead of the walk through another record is met.
            set(other, {"S5000", 2003, {2, 1, 2003}, "neu"});
            ASSERT_TRUE(dbStore(other, 0));
        }
    }
    EXPECT_EQ(n, 300);
    EXPECT_EQ(text(), "neu");
    EXPECT_FALSE(dbGetNext(rec, KeyKontoJahrDatum));
    dbCloseDestroyRecord(other);
}

// Stepping loads rows read ahead in batches; each row must reach the record
// exactly as a single read of it does, whatever the table holds (texts and
// reals in number columns, NULLs, memos, vector elements), and only the
// fields chosen by dbSetIOFields.
TEST_P(RecordsTest, SteppedRowsMatchRowsReadOneByOne)
{
    for (int i = 0; i < 40; ++i) {
        // Key columns hold a value in every row (stepping on compares them);
        // the others may be NULL. Only a file holds texts and reals in a
        // number column; the server's columns are typed.
        const SqlValue jahr = server() || i % 3 == 2 ? SqlValue(2000 + i)
                              : i % 3 == 0          ? SqlValue("20" + std::to_string(i) + " Jahr")
                                                    : SqlValue(i + 0.5);
        const SqlValue betrag = i % 4 == 2 ? SqlValue() : SqlValue(i * 12345);
        const SqlValue textValue = i % 3 == 0 ? SqlValue() : SqlValue("Zeile " + std::to_string(i) + " mit Ärger über Öl und mehr Text");
        const SqlValue notiz = i % 2 ? SqlValue("Notiz " + std::to_string(i)) : SqlValue();
        ASSERT_TRUE(dbCommandSQL(win,
                                 "INSERT INTO Buchung (BuchNr, BuchKonto, BuchJahr, BuchBetrag, BuchDatum, BuchText, "
                                 "BuchNotiz, BuchSaldo_1, BuchGedruckt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 {SqlValue(i + 1), SqlValue("K" + std::to_string(i % 7)), jahr, betrag,
                                  SqlValue(2460000 + i % 9), textValue, notiz, i % 5 ? SqlValue(i * 7) : SqlValue(),
                                  SqlValue(i % 2)}));
    }
    tagWUXRECORD* single = dbCreateOpenRecord(win, recordsLibrary(), "*Buchung", 3);
    ASSERT_NE(single, nullptr);
    const qvx::RecordDef& def = *qvx::RecordGetDef(rec);
    // The row's bytes with the memo reference left out (each record holds its own).
    auto bytesOf = [&](tagWUXRECORD* r) {
        std::span<const std::uint8_t> all = qvx::RecordRowBytes(static_cast<const tagWUXRECORD*>(r));
        std::vector<std::uint8_t> v(all.begin(), all.end());
        for (const auto& f : def.fields())
            if (f.type == qvx::dict::ftMemo) std::fill_n(v.begin() + f.offset, 4, 0);
        return v;
    };
    auto memoOf = [&](tagWUXRECORD* r) {
        const char* m = nullptr;
        GetFieldValue(r, BuchNotiz, &m);
        return std::string(m ? m : "");
    };
    // The rows in key order as one query reads them all at once: the windows
    // of a walk (8, 16 and 32 rows here) must give the same order.
    auto keyOrder = [&](WORD k) {
        tagWUXRECORD* all = CreateRecord(win, recordsLibrary(), "*Buchung");
        ClearRecord(all);
        std::vector<std::int64_t> ids;
        if (dbOpenQueryFilter(all, 3, k))
            for (BOOL ok = dbStepFirst(all); ok; ok = dbStepNext(all)) ids.push_back(qvx::dbGetRowId(all));
        dbCloseDestroyRecord(all);
        return ids;
    };
    for (WORD k : {WORD(BuchNr), WORD(KeyKontoJahrDatum), WORD(KeyDescending)}) {
        std::vector<std::int64_t> expected = keyOrder(k);
        ASSERT_EQ(expected.size(), 40u);
        for (bool forward : {true, false}) {
            SCOPED_TRACE(std::to_string(k) + (forward ? " forward" : " backward"));
            std::vector<std::int64_t> walked;
            for (BOOL ok = forward ? dbGetFirst(rec, k) : dbGetLast(rec, k); ok;
                 ok = forward ? dbGetNext(rec, k) : dbGetPrev(rec, k)) {
                const int n = static_cast<int>(walked.size());
                walked.push_back(qvx::dbGetRowId(rec));
                ASSERT_TRUE(qvx::dbFindRowId(single, k, walked.back()));
                ASSERT_EQ(bytesOf(rec), bytesOf(single)) << "row " << n;
                ASSERT_EQ(memoOf(rec), memoOf(single)) << "row " << n;
                EXPECT_FALSE(qvx::RecordFieldChanged(rec, BuchText));
            }
            if (!forward) std::reverse(walked.begin(), walked.end());
            EXPECT_EQ(walked, expected);
        }
    }
    // Reading only number and text: the other fields keep what they hold.
    ASSERT_TRUE(dbSetIOFields(rec, 2, static_cast<int>(BuchNr), static_cast<int>(BuchText)));
    ClearRecord(rec);
    LONG jahr = 1999;
    SetFieldValue(rec, BuchJahr, &jahr);
    const char* keep = "bleibt";
    SetFieldValue(rec, BuchNotiz, &keep);
    int n = 0;
    for (BOOL ok = dbGetFirst(rec, BuchNr); ok; ok = dbGetNext(rec, BuchNr), ++n) {
        ASSERT_TRUE(qvx::dbFindRowId(single, BuchNr, qvx::dbGetRowId(rec)));
        ASSERT_EQ(text(rec), text(single));
        LONG j = 0;
        GetFieldValue(rec, BuchJahr, &j);
        ASSERT_EQ(j, 1999);
        ASSERT_EQ(memoOf(rec), "bleibt");
    }
    EXPECT_EQ(n, 40);
    // So does a read by rowid, and a find of a record that only reads.
    ASSERT_TRUE(qvx::dbFindRowId(single, BuchNr, qvx::dbGetRowId(rec)));
    ASSERT_TRUE(qvx::dbFindRowId(rec, BuchNr, qvx::dbGetRowId(single)));
    EXPECT_EQ(text(rec), text(single));
    EXPECT_EQ(memoOf(rec), "bleibt");
    ASSERT_TRUE(dbSetIOFields(single, 1, static_cast<int>(BuchText)));
    for (tagWUXRECORD* r : {rec, single}) {
        SetFieldValue(r, BuchJahr, &jahr);
        SetFieldValue(r, BuchNotiz, &keep);
        const DWORD twelve = 12;
        SetFieldValue(r, BuchNr, &twelve);
        ASSERT_TRUE(dbFind(r, BuchNr));
        EXPECT_EQ(text(r), "Zeile 11 mit Ärger über Öl und mehr T");  // as the field holds it
        LONG j = 0;
        GetFieldValue(r, BuchJahr, &j);
        EXPECT_EQ(j, 1999);
        EXPECT_EQ(memoOf(r), "bleibt");
    }
    ASSERT_TRUE(dbSetIOFields(single, 0));
    // A find reads only those fields too; stepping on from the row found
    // reads it whole, and an update writes only those fields.
    const DWORD twenty = 20;
    SetFieldValue(rec, BuchNr, &twenty);
    ASSERT_TRUE(dbFind(rec, BuchNr));
    ASSERT_TRUE(qvx::dbFindRowId(single, BuchNr, qvx::dbGetRowId(rec)));
    EXPECT_EQ(text(rec), text(single));
    EXPECT_EQ(memoOf(rec), "bleibt");
    SetFieldValue(rec, BuchText, "geändert");
    ASSERT_TRUE(dbUpdate(rec, BuchNr));
    ASSERT_TRUE(qvx::dbFindRowId(single, BuchNr, qvx::dbGetRowId(rec)));
    EXPECT_EQ(text(single), "geändert");
    EXPECT_EQ(memoOf(single), "Notiz 19");  // not written over with the record's note
    ASSERT_TRUE(dbGetNext(rec, BuchNr));
    EXPECT_EQ(number(), 21);
    dbCloseDestroyRecord(single);
}

TEST_P(RecordsTest, PositionsSurviveStoresAndDeletes)
{
    fill();
    key("S1000", 2003, {15, 1, 2003});
    ASSERT_TRUE(dbFind(rec, KeyKontoJahrDatum));
    DWORD saved = dbSavePos(rec);
    DWORD kept = dbGetPos(rec);
    ASSERT_NE(saved, 0u);
    for (int i = 0; i < 50; ++i) {
        set(rec, {"S0500", 2000 + i, {1, 1, 2003}, "davor"});
        ASSERT_TRUE(dbStore(rec, 0));
    }
    key("S1000", 2003, {1, 1, 2003});
    ASSERT_TRUE(dbFind(rec, KeyKontoJahrDatum));
    ASSERT_TRUE(dbDeleteCurr(rec));
    ASSERT_TRUE(dbGetLast(rec, KeyKontoJahrDatum));
    // Back to the saved row without reading it; stepping goes on from it.
    ASSERT_TRUE(dbRestorePos(rec, saved));
    EXPECT_EQ(text(), "vier");
    ASSERT_TRUE(dbGetNext(rec, KeyKontoJahrDatum));
    EXPECT_EQ(text(), "drei");
    EXPECT_FALSE(dbRestorePos(rec, saved));  // restoring freed it
    // A kept position reads its row and takes updates.
    ASSERT_TRUE(dbSetPos(rec, kept));
    EXPECT_EQ(text(), "zwei");
    SetFieldValue(rec, BuchText, "zwei neu");
    ASSERT_TRUE(dbGetFirst(rec, KeyKontoJahrDatum));
    SetFieldValue(rec, BuchText, "zwei neu");
    set(rec, {"S1000", 2003, {15, 1, 2003}, "zwei neu"});
    ASSERT_TRUE(dbUpdatePos(rec, KeyKontoJahrDatum, kept));
    ASSERT_TRUE(dbSetPos(rec, kept));
    EXPECT_EQ(text(), "zwei neu");
    EXPECT_TRUE(dbFreePos(rec, kept));
    EXPECT_FALSE(dbSetPos(rec, kept));
    EXPECT_EQ(dbError(win), DBERR_NOTFOUND);
}

TEST_P(RecordsTest, StoreUpdateDeleteAndRunningNumbers)
{
    fill();
    EXPECT_EQ(number(), 4);  // the store wrote the number given into the record
    // The same unique key twice is refused.
    set(rec, kRows[0]);
    EXPECT_FALSE(dbStore(rec, 0));
    EXPECT_EQ(dbError(win), DBERR_DUPLICATE);
    // Delete the last: its number is not given again.
    ASSERT_TRUE(dbGetLast(rec, BuchNr));
    ASSERT_TRUE(dbDeleteCurr(rec));
    EXPECT_FALSE(dbUpdate(rec, 0));
    EXPECT_EQ(dbError(win), DBERR_NOCURRENT);
    set(rec, {"S3000", 2003, {1, 1, 2003}, "fünf"});
    ASSERT_TRUE(dbStore(rec, 0));
    EXPECT_EQ(number(), 5);
    // KeyFind positions without reading: dbUpdate writes the record there.
    set(rec, {"S1000", 2004, {1, 1, 2004}, "drei neu"});
    tagCY amount{1234500};
    SetFieldValue(rec, BuchBetrag, &amount);
    ASSERT_TRUE(dbKeyFind(rec, KeyKontoJahrDatum));
    EXPECT_EQ(text(), "drei neu");
    ASSERT_TRUE(dbUpdate(rec, KeyKontoJahrDatum));
    key("S1000", 2004, {1, 1, 2004});
    ASSERT_TRUE(dbFind(rec, KeyKontoJahrDatum));
    EXPECT_EQ(text(), "drei neu");
    EXPECT_EQ(number(), 3);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT BuchBetrag FROM Buchung WHERE BuchNr = 3"), 1234500);
    // dbDeleteCurr: the next step reads the row after the deleted one.
    key("S1000", 2003, {15, 1, 2003});
    ASSERT_TRUE(dbFind(rec, KeyKontoJahrDatum));
    ASSERT_TRUE(dbDeleteCurr(rec));
    ASSERT_TRUE(dbGetNext(rec, KeyKontoJahrDatum));
    EXPECT_EQ(text(), "drei neu");
    key("S3000", 2003, {1, 1, 2003});
    ASSERT_TRUE(dbDelete(rec, KeyKontoJahrDatum));
    EXPECT_FALSE(dbDelete(rec, KeyKontoJahrDatum));
    EXPECT_EQ(dbGetRecordCount(rec), 2);
    ASSERT_TRUE(dbReset(rec));
    EXPECT_EQ(dbGetRecordCount(rec), 0);
    // A row written with a number of its own: the next number goes above
    // it, and stays above it after the table is emptied.
    ASSERT_TRUE(dbCommandSQL(win, "INSERT INTO Buchung (BuchNr, BuchKonto, BuchJahr, BuchText) VALUES (?, ?, ?, ?)",
                             {SqlValue(9), SqlValue("S4000"), SqlValue(2003), SqlValue("neun")}));
    for (const LONG expected : {10, 11}) {
        set(rec, {"S5000", 2003, {1, 1, 2003}, "neu"});
        ASSERT_TRUE(dbStore(rec, 0));
        EXPECT_EQ(number(), expected);
        ASSERT_TRUE(dbReset(rec));
    }
}

// A running number that leads no key gets an index of its own, also in a
// table made before without it, so that the highest number is read from the
// index instead of the whole table.
TEST(RunningNumbers, ColumnIsIndexedAlsoInAnOlderTable)
{
    auto lite = qvx::db::Connection::openMemory();
    lite->exec("CREATE TABLE Zaehler(ZNr TEXT, ZLfd INTEGER)");
    qvx::RecordPtr r(CreateRecord(nullptr, recordsLibrary(), "*Zaehler"));
    qvx::db::ensureTable(*lite, "main", "Zaehler", *qvx::RecordGetDef(r.get()));
    auto plan = lite->prepareStatement("EXPLAIN QUERY PLAN SELECT max(ZLfd) FROM Zaehler");
    ASSERT_TRUE(plan->step());
    EXPECT_NE(plan->column(3).text().find("INDEX"), std::string::npos) << plan->column(3).text();
}

// A table made before holds its columns in an order of its own, in another
// case and with one the definition no longer has: opening adds exactly the
// columns it lacks, in the definition's order, and keeps the others.
TEST(OlderTables, OnlyTheColumnsATableLacksAreAdded)
{
    auto lite = qvx::db::Connection::openMemory();
    lite->exec("CREATE TABLE Zahlen(ztext TEXT, ZAlt INTEGER, zlang INTEGER, ZKURZ INTEGER, ZBetrag INTEGER)");
    qvx::RecordPtr r(CreateRecord(nullptr, recordsLibrary(), "*Zahlen"));
    qvx::db::ensureTable(*lite, "main", "Zahlen", *qvx::RecordGetDef(r.get()));
    std::string columns;
    for (const std::string& c : lite->tableColumns("main", "Zahlen")) columns += c + " ";
    EXPECT_EQ(columns, "ztext ZAlt zlang ZKURZ ZBetrag ZByte ZOhne ");
}

// A key whose columns another key's index holds in the same order gets no
// index of its own on a company file: the unique index of the number orders
// the rows of the descending key both ways (SQLite ends an index with the
// rowid), and a file that has the key's index from before loses it.
TEST(KeyIndexes, AKeyAnotherIndexServesHasNoneOfItsOwn)
{
    auto lite = qvx::db::Connection::openMemory();
    lite->exec("CREATE TABLE Belege(BelNr INTEGER, BelText TEXT)");
    lite->exec("CREATE INDEX qvx_Belege_8400 ON Belege(BelNr)");
    qvx::RecordPtr r(CreateRecord(nullptr, recordsLibrary(), "*Belege"));
    qvx::db::ensureTable(*lite, "main", "Belege", *qvx::RecordGetDef(r.get()));
    auto indexes = lite->prepareStatement("SELECT group_concat(name) FROM pragma_index_list('Belege')");
    ASSERT_TRUE(indexes->step());
    EXPECT_EQ(indexes->column(0).text(), "qvx_Belege_4E00");
    for (const char* order : {"BelNr DESC, rowid DESC", "BelNr, rowid"}) {
        auto plan = lite->prepareStatement(std::string("EXPLAIN QUERY PLAN SELECT * FROM Belege ORDER BY ") + order);
        ASSERT_TRUE(plan->step());
        EXPECT_EQ(plan->column(3).text(), "SCAN Belege USING INDEX qvx_Belege_4E00") << order;
        EXPECT_FALSE(plan->step()) << order;  // no sort of its own
    }
}

TEST_P(RecordsTest, AKeyServedByAnotherIndexStepsAndFinds)
{
    enum : WORD { BelNr = 19968, BelText, KeyBelAbsteigend = 0x8400 };
    tagWUXRECORD* b = dbCreateOpenRecord(win, recordsLibrary(), "*Belege", 1);
    ASSERT_NE(b, nullptr);
    for (LONG n : {2, 3, 1}) {
        ClearRecord(b);
        SetFieldValue(b, BelNr, &n);
        SetFieldValue(b, BelText, std::to_string(n).c_str());
        ASSERT_TRUE(dbStore(b, 0));
    }
    auto walk = [&](bool forward) {
        std::string out;
        char buf[9];
        for (BOOL ok = forward ? dbGetFirst(b, KeyBelAbsteigend) : dbGetLast(b, KeyBelAbsteigend); ok;
             ok = forward ? dbGetNext(b, KeyBelAbsteigend) : dbGetPrev(b, KeyBelAbsteigend)) {
            GetFieldValue(b, BelText, buf);
            out += buf;
        }
        return out;
    };
    EXPECT_EQ(walk(true), "321");
    EXPECT_EQ(walk(false), "123");
    ClearRecord(b);
    LONG two = 2;
    SetFieldValue(b, BelNr, &two);
    ASSERT_TRUE(dbFind(b, KeyBelAbsteigend));
    ASSERT_TRUE(dbGetNext(b, KeyBelAbsteigend));
    LONG next = 0;
    GetFieldValue(b, BelNr, &next);
    EXPECT_EQ(next, 1);
    dbCloseDestroyRecord(b);
}

// A store and an update stamp the field marked "last change" with today's
// date; a table without such a field has nothing stamped.
TEST_P(RecordsTest, WritesStampTheDateOfTheLastChange)
{
    enum : WORD { SNr = 20096, SText, SGeaendert };
    tagWUXRECORD* s = dbCreateOpenRecord(win, recordsLibrary(), "*Stempel", 1);
    ASSERT_NE(s, nullptr);
    tagKDATE today{};
    GetCurDate(&today);
    const long julian = static_cast<long>(DateToJulian(&today));
    LONG nr = 1;
    SetFieldValue(s, SNr, &nr);
    ASSERT_TRUE(dbStore(s, 0));
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT SGeaendert FROM Stempel"), julian);
    ASSERT_TRUE(dbCommandSQL(win, "UPDATE Stempel SET SGeaendert = 0"));
    SetFieldValue(s, SText, "neu");
    ASSERT_TRUE(dbUpdate(s, SNr));
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT SGeaendert FROM Stempel WHERE SText = 'neu'"), julian);
    dbCloseDestroyRecord(s);
}

// An update writes the fields the record set, also to the value the row had,
// and every field whose value differs from the row as the record last read
// or wrote it; a field it neither set nor changed keeps what another record
// wrote meanwhile. Many different sets of fields are all written.
TEST_P(RecordsTest, UpdatesWriteTheFieldsSetOrChanged)
{
    set(rec, kRows[0]);
    tagCY amount{1000000};
    SetFieldValue(rec, BuchBetrag, &amount);
    ASSERT_TRUE(dbStore(rec, 0));
    tagWUXRECORD* other = dbCreateOpenRecord(win, recordsLibrary(), "*Buchung", 1);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(dbGetFirst(other, BuchNr));
    const tagCY otherAmount{2000000};
    SetFieldValue(other, BuchBetrag, &otherAmount);
    SetFieldValue(other, BuchText, "anders");
    ASSERT_TRUE(dbUpdate(other, BuchNr));

    const tagCY saldo{30000};
    SetVectorFieldValue(rec, BuchSaldo, 1, &saldo);
    LONG jahr = 2005;
    SetFieldValue(rec, BuchJahr, &jahr);
    qvx::RecordMarkLoaded(rec);            // changes the record's marks do not show
    SetFieldValue(rec, BuchText, "eins");  // as the record wrote it
    ASSERT_TRUE(dbUpdate(rec, BuchNr));
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT count(*) FROM Buchung WHERE BuchText = 'eins' AND BuchJahr = 2005 AND "
                                      "BuchSaldo_1 = 30000 AND BuchBetrag = 2000000"),
              1);

    for (LONG i = 1; i <= 24; ++i) {
        const tagCY value{i};
        if (i & 1) SetFieldValue(rec, BuchBetrag, &value);
        SetVectorFieldValue(rec, BuchSaldo, static_cast<int>(i % 3), &value);
        if (i & 2) SetFieldValue(rec, BuchJahr, &i);
        if (i & 4) SetFieldValue(rec, BuchText, std::to_string(i).c_str());
        ASSERT_TRUE(dbUpdate(rec, BuchNr)) << i;
        ASSERT_TRUE(dbGetFirst(other, BuchNr));
        tagCY read{};
        GetVectorFieldValue(other, BuchSaldo, static_cast<int>(i % 3), &read);
        EXPECT_EQ(read.int64, i) << i;
    }
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT BuchBetrag + BuchJahr FROM Buchung"), 23 + 23);

    // A record that reads only some fields compares with what it read.
    ASSERT_TRUE(dbSetIOFields(rec, 3, static_cast<int>(BuchNr), static_cast<int>(BuchBetrag),
                              static_cast<int>(BuchSaldo)));
    ASSERT_TRUE(dbFind(rec, BuchNr));
    // Another record writes the amount, then the record one element of the
    // balance: the amount stays as the other one wrote it.
    auto afterOther = [&](std::int64_t otherBetrag, int slot, std::int64_t saldoValue) {
        const tagCY betrag{otherBetrag}, value{saldoValue};
        if (!dbGetFirst(other, BuchNr) || !SetFieldValue(other, BuchBetrag, &betrag) || !dbUpdate(other, BuchNr))
            return false;
        SetVectorFieldValue(rec, BuchSaldo, slot, &value);
        qvx::RecordMarkLoaded(rec);
        return dbUpdate(rec, BuchNr) != FALSE;
    };
    ASSERT_TRUE(afterOther(2000000, 2, 99));
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT BuchSaldo_2 * 10000000 + BuchBetrag FROM Buchung"),
              99 * 10000000 + 2000000);
    // ... and, after an update, with what it wrote.
    ASSERT_TRUE(afterOther(3000000, 1, 77));
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT BuchSaldo_1 * 10000000 + BuchBetrag FROM Buchung"),
              77 * 10000000 + 3000000);
    dbCloseDestroyRecord(other);
}

// A record that reads only some fields writes them into a row by its rowid,
// found by another record, without finding it: the row's other columns keep
// their values. A file counts every row of the table that any record or SQL
// text writes; the server counts nothing.
TEST_P(RecordsTest, UpdateByRowIdAndTheCountOfChangedRows)
{
    fill();
    key("S1000", 2003, {15, 1, 2003});
    ASSERT_TRUE(dbFind(rec, KeyKontoJahrDatum));
    const std::int64_t rowid = qvx::dbGetRowId(rec);
    const std::uint64_t before = dbTableChanges(rec);
    tagWUXRECORD* other = dbCreateOpenRecord(win, recordsLibrary(), "*Buchung", 1);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(dbSetIOFields(other, 2, static_cast<int>(BuchBetrag), static_cast<int>(BuchText)));
    ASSERT_TRUE(dbGetLast(other, BuchNr));
    set(other, {"S9000", 1999, {1, 1, 1999}, "neu"});
    const tagCY amount{770000};
    SetFieldValue(other, BuchBetrag, &amount);
    ASSERT_TRUE(dbUpdateRowId(other, BuchNr, rowid));
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT count(*) FROM Buchung WHERE BuchKonto = 'S1000' AND BuchJahr = 2003 AND "
                                      "BuchText = 'neu' AND BuchBetrag = 770000"),
              1);
    ASSERT_TRUE(dbCommandSQL(win, "UPDATE Buchung SET BuchBetrag = 0")) << dbErrorMessage(win);
    EXPECT_EQ(dbTableChanges(rec), server() ? 0u : before + 1 + 4);
    EXPECT_FALSE(dbUpdateRowId(other, BuchNr, rowid + 100));
    EXPECT_EQ(dbError(win), DBERR_NOTFOUND);
    dbCloseDestroyRecord(other);
}

// A stamp taken outside a transaction, before a read, is the stamp of a
// later write transaction only while no row of the table changed since: not
// through the window's connection, not through another one; rows of another
// table do not count. None inside a transaction and on the server.
TEST_P(RecordsTest, StampBeforeAReadSeesEveryChangeSince)
{
    fill();
    if (server()) {
        EXPECT_FALSE(dbTableStampBeforeRead(rec));
        return;
    }
    struct Case {
        std::string change;  // "window", "other" (another connection), "window, other table"
        bool same;
    };
    for (const Case& c :
         {Case{"", true}, Case{"window", false}, Case{"other", false}, Case{"window, other table", true}}) {
        SCOPED_TRACE(c.change);
        const std::optional<DbTableStamp> before = dbTableStampBeforeRead(rec);
        ASSERT_TRUE(before);
        ASSERT_TRUE(dbGetFirst(rec, BuchNr));
        if (c.change == "window") {
            ASSERT_TRUE(dbCommandSQL(win, "UPDATE Buchung SET BuchText = 'Fenster' WHERE BuchNr = 1"));
        } else if (c.change == "other") {
            qvx::db::Connection::open(company, false)->exec("UPDATE Buchung SET BuchText = 'andere' WHERE BuchNr = 2");
        } else if (!c.change.empty()) {
            ASSERT_TRUE(dbCommandSQL(win, "INSERT INTO Leer VALUES (1)"));
        }
        ASSERT_TRUE(dbBeginTrans(win));
        EXPECT_FALSE(dbTableStampBeforeRead(rec)) << "inside a transaction";
        const std::optional<DbTableStamp> inWrite = dbTableStamp(rec);
        ASSERT_TRUE(dbEndTrans(win));
        ASSERT_TRUE(inWrite);
        EXPECT_EQ(*before == *inWrite, c.same);
    }
}

// Numbers taken ahead of the store count as given: the next take or store
// goes on after them, the store keeps them, and a rollback gives them back.
TEST_P(RecordsTest, NumbersTakenAheadOfTheStore)
{
    fill();
    ASSERT_TRUE(dbBeginTrans(win));
    set(rec, {"S3000", 2003, {1, 1, 2003}, "fünf"});
    ASSERT_TRUE(dbTakeNumbers(rec));
    EXPECT_EQ(number(), 5);
    ASSERT_TRUE(dbTakeNumbers(rec));  // a number held is kept
    EXPECT_EQ(number(), 5);
    tagWUXRECORD* other = dbCreateOpenRecord(win, recordsLibrary(), "*Buchung", 1);
    ASSERT_NE(other, nullptr);
    set(other, {"S3000", 2004, {1, 1, 2004}, "sechs"});
    ASSERT_TRUE(dbStore(other, 0));
    EXPECT_EQ(number(other), 6);
    ASSERT_TRUE(dbStore(rec, 0));
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT BuchNr FROM Buchung WHERE BuchText = 'fünf'"), 5);
    ASSERT_TRUE(dbAbortTrans(win));
    set(other, {"S3000", 2004, {1, 1, 2004}, "sieben"});
    ASSERT_TRUE(dbTakeNumbers(other));
    EXPECT_EQ(number(other), 5);
    dbCloseDestroyRecord(other);
}

// Running numbers taken inside transactions, as steps: t take a number,
// [ ] < begin, end and roll back an inner level, B C A begin, commit and roll
// back the transaction, h a row stored by SQL with base + 10, q the sequence
// raised by SQL to base + 20, s the row of the last number stored and d
// deleted, f a store whose insert fails. Numbers and the stored counter
// after the steps are relative to the highest number before them. On a file
// the numbers of a transaction are kept in memory; every case gives the
// numbers and counter of one statement per number (the server's way).
TEST_P(RecordsTest, RunningNumbersInTransactions)
{
    fill();
    struct Case {
        const char* steps;
        std::vector<LONG> taken;
        LONG counter;
    };
    const Case cases[] = {
        {"BttC", {1, 2}, 2},
        {"Bt[tt<tC", {1, 2, 3, 2}, 2},        // an inner level rolled back gives its numbers back
        {"Bt[tt]tC", {1, 2, 3, 4}, 4},        // one ended keeps them
        {"Bt[t[t<t]tC", {1, 2, 3, 3, 4}, 4},  // numbers written out when a level begins
        {"Btt[h<tC", {1, 2, 3}, 3},           // one given before a level rolled back stays given
        {"BttABtC", {1, 2, 1}, 1},            // a transaction rolled back forgets them
        {"BthtC", {1, 11}, 11},               // a higher row stored by SQL
        {"BtqtC", {1, 21}, 21},               // the sequence raised by SQL
        {"BtsdtC", {1, 2}, 2},                // the highest row deleted: its number stays given
        {"BtftC", {1, 2}, 2},                 // a failed store gives its number back
        {"Bt[tst<tC", {1, 2, 3, 2}, 2},       // a stored row rolled back with its level
        {"tBtC", {1, 2}, 2},                  // outside a transaction and inside
    };
    qvx::db::Workspace* ws = qvx::db::workspaceOf(win);
    ASSERT_NE(ws, nullptr);
    auto readNumber = [&](const std::string& sql) {
        qvx::db::SqlStatement& st = qvx::db::companyOf(*ws)->cached(sql);
        const LONG n = st.step() ? static_cast<LONG>(st.columnInt(0)) : -1;
        st.reset();
        return n;
    };
    auto counter = [&] { return readNumber("SELECT last FROM _qvx_sequence WHERE name = 'Buchung.BuchNr'"); };
    tagWUXRECORD* other = dbCreateOpenRecord(win, recordsLibrary(), "*Buchung", 1);
    ASSERT_NE(other, nullptr);
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const LONG base = std::max(counter(), readNumber("SELECT max(BuchNr) FROM Buchung"));
        std::vector<LONG> taken;
        for (const char* step = c.steps; *step; ++step) {
            const std::string text = "z" + std::to_string(++row);
            switch (*step) {
            case 't':
                set(other, {"S5000", 2005, {1, 1, 2005}, text.c_str()});
                ASSERT_TRUE(dbTakeNumbers(other)) << dbErrorMessage(win);
                taken.push_back(number(other) - base);
                break;
            case 's':
                ASSERT_TRUE(dbStore(other, 0)) << dbErrorMessage(win);
                break;
            case 'd':
                ASSERT_TRUE(dbDeleteCurr(other, 0)) << dbErrorMessage(win);
                break;
            case 'f':
                set(rec, kRows[1]);  // its unique key is taken
                EXPECT_FALSE(dbStore(rec, 0));
                break;
            case 'h':
                qvx::db::companyOf(*ws)->exec("INSERT INTO Buchung (BuchNr, BuchKonto, BuchText) VALUES (" +
                                              std::to_string(base + 10) + ", 'S6000', '" + text + "')");
                break;
            case 'q':
                qvx::db::companyOf(*ws)->exec("UPDATE _qvx_sequence SET last = " + std::to_string(base + 20) +
                                              " WHERE name = 'Buchung.BuchNr'");
                break;
            case '[':
            case 'B':
                ASSERT_TRUE(dbBeginTrans(win));
                break;
            case ']':
            case 'C':
                ASSERT_TRUE(dbEndTrans(win)) << dbErrorMessage(win);
                break;
            case '<':
            case 'A':
                ASSERT_TRUE(dbAbortTrans(win));
                break;
            }
        }
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(counter() - base, c.counter);
    }
    dbCloseDestroyRecord(other);
}

// Two workstations store rows with running numbers at the same time, in
// transactions of five rows: no number is given twice, and the counter is
// the highest number.
TEST_P(RecordsTest, TwoWorkstationsNeverTakeTheSameNumber)
{
    fill();
    dbCloseDestroyRecord(rec);
    rec = nullptr;
    ASSERT_TRUE(dbOpenMandant(win, nullptr));
    pid_t a = dbtest::startChild("numbers", company, "a|b");
    pid_t b = dbtest::startChild("numbers", company, "b|a");
    EXPECT_EQ(dbtest::waitChild(a), 0);
    EXPECT_EQ(dbtest::waitChild(b), 0);
    ASSERT_TRUE(dbOpenMandant(win, company.c_str()));
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT count(*) FROM Buchung"), 4 + 2 * kNumberRows);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT count(*) FROM (SELECT DISTINCT BuchNr FROM Buchung) AS n"),
              4 + 2 * kNumberRows);
    qvx::db::Workspace* ws = qvx::db::workspaceOf(win);
    ASSERT_NE(ws, nullptr);
    qvx::db::SqlStatement& st = qvx::db::companyOf(*ws)->cached(
        "SELECT (SELECT last FROM _qvx_sequence WHERE name = 'Buchung.BuchNr') - (SELECT max(BuchNr) FROM Buchung)");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnInt(0), 0);
    st.reset();
}

// A new row is refused where one holds the same values of the key: by the
// insert where the index refuses duplicates, else looked up first (a key
// that admits duplicates, a unique key whose index was made without that
// because rows broke it before).
TEST_P(RecordsTest, StoreNewRefusesAKeyTaken)
{
    fill();
    set(rec, kRows[1]);
    EXPECT_FALSE(dbStoreNew(rec, KeyUnique));
    EXPECT_EQ(dbError(win), DBERR_DUPLICATE);
    set(rec, {"S1000", 2003, {15, 1, 2003}, "anders"});
    EXPECT_FALSE(dbStoreNew(rec, KeyKontoJahrDatum));
    EXPECT_EQ(dbError(win), DBERR_DUPLICATE);
    EXPECT_TRUE(dbStoreNew(rec, KeyUnique));
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT count(*) FROM Buchung"), 5);

    // A company file whose rows broke a unique key before: its index admits
    // duplicates. The table is made by hand in SQLite's own form, which a
    // server's tables (made by the layer, with their row numbers) are not.
    if (server()) return;
    qvx::db::Workspace* ws = qvx::db::workspaceOf(win);
    ASSERT_NE(ws, nullptr);
    qvx::db::companyOf(*ws)->exec("CREATE TABLE Zahlen (ZLang INTEGER); INSERT INTO Zahlen VALUES (1), (1)");
    tagWUXRECORD* z = dbCreateOpenRecord(win, recordsLibrary(), "*Zahlen", 1);
    ASSERT_NE(z, nullptr);
    for (const auto& [number, stored] : {std::pair{1, false}, {2, true}, {2, false}}) {
        ClearRecord(z);
        const LONG value = number;
        SetFieldValue(z, ZLang, &value);
        EXPECT_EQ(dbStoreNew(z, ZLang) != 0, stored) << number;
    }
    dbCloseDestroyRecord(z);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT count(*) FROM Zahlen"), 3);
}

// A find of a unique key's values on the server leaves the order out only
// where a unique index says there is one row at most. Where rows broke the
// key before, its index admits duplicates and a find gives the row first in
// key order, the lower rowid; the rows go into the table against the order
// of their rowids, so that the index alone would give the other. The
// record open before found while the index was unique.
TEST_P(RecordsTest, FindsTheFirstOfRowsThatBrokeAUniqueKey)
{
    if (!server()) GTEST_SKIP() << "a file's index of such a key: StoreNewRefusesAKeyTaken";
    qvx::db::Workspace* ws = qvx::db::workspaceOf(win);
    ASSERT_NE(ws, nullptr);
    qvx::db::SqlBackend& company = *qvx::db::companyOf(*ws);
    set(rec, {"S1000", 2003, {1, 1, 2003}, "doppelt"});
    ASSERT_FALSE(dbFind(rec, KeyUnique));
    company.exec("DROP INDEX qvx_buchung_8401");
    company.exec("CREATE INDEX qvx_buchung_8401 ON buchung (buchkonto, buchjahr, buchtext)");
    company.exec("INSERT INTO buchung (rowid, buchnr, buchkonto, buchjahr, buchbetrag, buchtext) VALUES "
                 "(20, 1, 'S1000', 2003, 2, 'doppelt'), (10, 2, 'S1000', 2003, 1, 'doppelt')");
    tagWUXRECORD* r = dbCreateOpenRecord(win, recordsLibrary(), "*Buchung", 1);
    ASSERT_NE(r, nullptr);
    set(r, {"S1000", 2003, {1, 1, 2003}, "doppelt"});
    ASSERT_TRUE(dbFind(r, KeyUnique));
    tagCY amount{};
    GetFieldValue(r, BuchBetrag, &amount);
    EXPECT_EQ(amount.int64, 1);
    dbCloseDestroyRecord(r);
}

// A key-only find reads no values; stepping on from its row goes where it
// goes from the same row found with its values.
TEST_P(RecordsTest, StepsFromAKeyOnlyFindAsFromAFind)
{
    fill();
    key("S1000", 2003, {15, 1, 2003});
    ASSERT_TRUE(dbFind(rec, KeyKontoJahrDatum));
    ASSERT_TRUE(dbGetNext(rec, KeyKontoJahrDatum));
    const std::string next = text();
    key("S1000", 2003, {15, 1, 2003});
    ASSERT_TRUE(dbKeyFind(rec, KeyKontoJahrDatum));
    ASSERT_TRUE(dbGetNext(rec, KeyKontoJahrDatum));
    EXPECT_EQ(text(), next);
}

TEST_P(RecordsTest, ValuesKeepTheirTypesInTheTable)
{
    set(rec, {"S1000", 2003, {29, 2, 2004}, "Tab\tund\nZeile"});
    tagCY amount{-5000000001LL};
    SetFieldValue(rec, BuchBetrag, &amount);
    const char* notiz = "Ein längerer Text";
    SetFieldValue(rec, BuchNotiz, &notiz);
    tagCY saldo{7};
    SetVectorFieldValue(rec, BuchSaldo, 2, &saldo);
    LONG yes = 5;
    SetFieldValue(rec, BuchGedruckt, &yes);
    ASSERT_TRUE(dbStore(rec, 0));
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT BuchSaldo_2 FROM Buchung"), 7);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Buchung WHERE BuchGedruckt = True AND BuchDatum = #2/29/2004#"), 1);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Buchung WHERE BuchNotiz LIKE '*LÄNGERER*'"), 1);
    tagWUXRECORD* copy = dbCreateOpenRecord(win, recordsLibrary(), "*Buchung", 3);
    ASSERT_TRUE(dbGetFirst(copy, BuchNr));
    tagCY back{};
    GetFieldValue(copy, BuchBetrag, &back);
    EXPECT_EQ(back.int64, -5000000001LL);
    tagKDATE d{};
    GetFieldValue(copy, BuchDatum, &d);
    EXPECT_EQ(d.day, 29);
    EXPECT_EQ(text(copy), "Tab\tund\nZeile");
    const char* memo = nullptr;
    GetFieldValue(copy, BuchNotiz, &memo);
    EXPECT_STREQ(memo, "Ein längerer Text");
    // Opened for reading: no changes through it.
    EXPECT_FALSE(dbStore(copy, 0));
    EXPECT_EQ(dbError(win), DBERR_READONLY);
    dbCloseDestroyRecord(copy);
}

// Each element of a memo vector is a column of its own, written and read
// back as that element.
TEST_P(RecordsTest, EveryElementOfAMemoVectorKeepsItsText)
{
    constexpr WORD kNr = 19712, kText = 19713;
    qvx::RecordPtr rec(dbCreateOpenRecord(win, recordsLibrary(), "*Notizen", 1));
    ASSERT_TRUE(rec);
    const char* texts[] = {"eins", "zwei", "drei"};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(SetVectorFieldValue(rec.get(), kText, i, &texts[i]));
    ASSERT_TRUE(dbStore(rec.get(), kNr));
    const char* changed = "neu";
    ASSERT_TRUE(SetVectorFieldValue(rec.get(), kText, 1, &changed));
    ASSERT_TRUE(dbUpdate(rec.get(), kNr));

    qvx::RecordPtr back(dbCreateOpenRecord(win, recordsLibrary(), "*Notizen", 3));
    ASSERT_TRUE(dbGetFirst(back.get(), kNr));
    for (const auto& [i, expected] : {std::pair{0, "eins"}, std::pair{1, "neu"}, std::pair{2, "drei"}}) {
        const char* text = nullptr;
        ASSERT_TRUE(GetVectorFieldValue(back.get(), kText, i, &text));
        EXPECT_STREQ(text, expected) << i;
    }
}

TEST_P(RecordsTest, TransactionsCoverRecordChanges)
{
    fill();
    ASSERT_TRUE(dbBeginTrans(win));
    set(rec, {"S4000", 2003, {1, 1, 2003}, "weg"});
    ASSERT_TRUE(dbStore(rec, 0));
    ASSERT_TRUE(dbBeginTrans(win));
    ASSERT_TRUE(dbGetFirst(rec, KeyKontoJahrDatum));
    ASSERT_TRUE(dbDeleteCurr(rec));
    ASSERT_TRUE(dbAbortTrans(win));
    EXPECT_EQ(dbGetRecordCount(rec), 5);
    EXPECT_EQ(dbtest::runChild("count", company, "Buchung"), 4);
    ASSERT_TRUE(dbAbortTrans(win));
    EXPECT_EQ(dbGetRecordCount(rec), 4);
    // Walking after the roll-back reads the rows as they are again.
    ASSERT_TRUE(dbGetLast(rec, BuchNr));
    EXPECT_EQ(text(), "vier");
}

TEST_P(RecordsTest, RowLocksHoldOffOtherRecords)
{
    fill();
    tagWUXRECORD* other = dbCreateOpenRecord(win, recordsLibrary(), "*Buchung", 1);
    ASSERT_TRUE(dbGetFirst(rec, KeyKontoJahrDatum));
    ASSERT_TRUE(dbLock(rec, 100));
    ASSERT_TRUE(dbGetFirst(other, KeyKontoJahrDatum));
    EXPECT_FALSE(dbLock(other, 2));
    EXPECT_EQ(dbError(win), DBERR_LOCKED);
    EXPECT_FALSE(dbUpdate(other, 0));
    EXPECT_EQ(dbError(win), DBERR_LOCKED);
    EXPECT_FALSE(dbDeleteCurr(other));
    // The holder's own update releases the lock.
    ASSERT_TRUE(dbUpdate(rec, 0));
    EXPECT_TRUE(dbLock(other, 2));
    EXPECT_TRUE(dbUnlock(other));
    EXPECT_TRUE(dbUpdate(rec, 0));
    // A lock given up inside a transaction holds the row until the
    // transaction ends, and no longer: the next transaction locks it through
    // the other record.
    ASSERT_TRUE(dbBeginTrans(win));
    ASSERT_TRUE(dbLock(rec, 100));
    ASSERT_TRUE(dbUpdate(rec, 0));
    EXPECT_FALSE(dbLock(other, 2));
    ASSERT_TRUE(dbEndTrans(win));
    ASSERT_TRUE(dbBeginTrans(win));
    EXPECT_TRUE(dbLock(other, 2));
    EXPECT_TRUE(dbUpdate(other, 0));
    ASSERT_TRUE(dbEndTrans(win));
    dbCloseDestroyRecord(other);
}

TEST_P(RecordsTest, QueriesBindRowsToFields)
{
    fill();
    tagWUXRECORD* q = CreateRecord(win, recordsLibrary(), "*Buchung");
    ASSERT_TRUE(dbOpenQuerySQL(q, 3, "SELECT BuchText, BuchJahr FROM Buchung WHERE BuchKonto = ? ORDER BY BuchText", {"S1000"}));
    EXPECT_EQ(dbGetRecordCount(q), 3);
    ASSERT_TRUE(dbStepLast(q));
    EXPECT_EQ(text(q), "zwei");
    ASSERT_TRUE(dbStepFirst(q));
    EXPECT_EQ(text(q), "drei");
    ASSERT_TRUE(dbGetNext(q, 0));
    EXPECT_EQ(text(q), "eins");
    EXPECT_FALSE(dbUpdate(q, 0));  // read only
    // Only the fields asked for are read.
    ASSERT_TRUE(dbOpenQuerySQL(q, 3, "SELECT * FROM Buchung ORDER BY BuchNr"));
    ASSERT_TRUE(dbSetIOFields(q, 1, static_cast<int>(BuchJahr)));
    SetFieldValue(q, BuchText, "bleibt");
    ASSERT_TRUE(dbStepFirst(q));
    EXPECT_EQ(text(q), "bleibt");
    // Written back, only the fields read are written.
    ASSERT_TRUE(dbOpenRecord(q, 1));
    ASSERT_TRUE(dbSetIOFields(q, 1, static_cast<int>(BuchJahr)));
    ASSERT_TRUE(dbGetFirst(q, BuchNr));
    ASSERT_TRUE(dbUpdate(q, 0));
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Buchung WHERE BuchText = 'bleibt'"), 0);
    // Read and write over the record's own table.
    ASSERT_TRUE(dbOpenQuerySQL(q, 1, "SELECT * FROM Buchung WHERE BuchJahr = 2003 ORDER BY BuchNr"));
    int n = 0;
    for (BOOL ok = dbStepFirst(q); ok; ok = dbStepNext(q)) {
        LONG year = 1999 + ++n;
        SetFieldValue(q, BuchJahr, &year);
        ASSERT_TRUE(dbUpdate(q, 0));
    }
    EXPECT_EQ(n, 3);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT Sum(BuchJahr) FROM Buchung"), 2000 + 2001 + 2002 + 2004);
    // A filter over a key: an empty key field sets no condition.
    ClearRecord(q);
    SetFieldValue(q, BuchKonto, "S1000");
    ASSERT_TRUE(dbOpenQueryFilter(q, 3, KeyKontoJahrDatum));
    EXPECT_EQ(dbGetRecordCount(q), 3);
    EXPECT_FALSE(dbOpenQuerySQL(q, 3, "DELETE * FROM Buchung"));
    EXPECT_EQ(dbError(win), DBERR_SQL);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Buchung"), 4);
    dbCloseDestroyRecord(q);
}

TEST_P(RecordsTest, ReadQueryPutsEachRowIntoTheFieldsOnce)
{
    fill();
    tagWUXRECORD* q = CreateRecord(win, recordsLibrary(), "*Buchung");
    const char* byText = "SELECT BuchText, BuchJahr FROM Buchung WHERE BuchKonto = ? ORDER BY BuchText";
    std::vector<std::string> seen;
    // Other texts run while the rows are read.
    ASSERT_TRUE(dbReadQuerySQL(q, byText, {"S1000"}, [&] {
        seen.push_back(text(q) + "/" + std::to_string(dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Buchung")));
        return true;
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"drei/4", "eins/4", "zwei/4"}));
    // False from the reader stops the reading.
    seen.clear();
    ASSERT_TRUE(dbReadQuerySQL(q, byText, {"S1000"}, [&] {
        seen.push_back(text(q));
        return false;
    }));
    EXPECT_EQ(seen, std::vector<std::string>{"drei"});
    // An open record reads only its fields and keeps its own rows and place.
    ASSERT_TRUE(dbOpenQuerySQL(q, 3, byText, {"S1000"}));
    ASSERT_TRUE(dbSetIOFields(q, 1, static_cast<int>(BuchJahr)));
    ASSERT_TRUE(dbStepFirst(q));
    SetFieldValue(q, BuchText, "bleibt");
    seen.clear();
    ASSERT_TRUE(dbReadQuerySQL(q, "SELECT * FROM Buchung ORDER BY BuchNr", {}, [&] {
        seen.push_back(text(q));
        return true;
    }));
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.back(), "bleibt");
    ASSERT_TRUE(dbSetIOFields(q, 0));
    ASSERT_TRUE(dbStepNext(q));
    EXPECT_EQ(text(q), "eins");
    EXPECT_FALSE(dbReadQuerySQL(q, "DELETE * FROM Buchung", {}, [] { return true; }));
    EXPECT_EQ(dbError(win), DBERR_SQL);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Buchung"), 4);
    dbCloseDestroyRecord(q);
}

// A table made inside a transaction that is rolled back goes with it: the
// next record of it makes it again, and rows stored there stay.
TEST_P(RecordsTest, ATableMadeInARolledBackTransactionIsMadeAgain)
{
    enum : WORD { BelNr = 19968, BelText };
    ASSERT_TRUE(dbBeginTrans(win));
    tagWUXRECORD* made = dbCreateOpenRecord(win, recordsLibrary(), "*Belege", 1);
    ASSERT_NE(made, nullptr);
    dbCloseDestroyRecord(made);
    ASSERT_TRUE(dbAbortTrans(win));
    tagWUXRECORD* b = dbCreateOpenRecord(win, recordsLibrary(), "*Belege", 1);
    ASSERT_NE(b, nullptr);
    ClearRecord(b);
    const LONG one = 1;
    SetFieldValue(b, BelNr, &one);
    SetFieldValue(b, BelText, "1");
    EXPECT_TRUE(dbStore(b, 0));
    EXPECT_EQ(dbGetRecordCount(b), 1);
    dbCloseDestroyRecord(b);
}

TEST_P(RecordsTest, TemporaryTablesAndTheGlobalDatabase)
{
    tagWUXRECORD* t = dbCreateOpenRecord(win, recordsLibrary(), "$KdUmsatz", 2);
    ASSERT_NE(t, nullptr);
    for (long v : {300L, 100L, 200L}) {
        tagCY c{v};
        SetFieldValue(t, 19456 + 1, &c);
        SetFieldValue(t, 19456, "K");
        ASSERT_TRUE(dbStore(t, 0));
    }
    ASSERT_TRUE(dbGetFirst(t, 0x8400));  // descending amounts
    tagCY c{};
    GetFieldValue(t, 19457, &c);
    EXPECT_EQ(c.int64, 300);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT Sum(KdSumme) FROM KdUmsatz"), 600);
    dbCloseDestroyRecord(t);
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT Sum(KdSumme) FROM KdUmsatz"), 0);
    EXPECT_EQ(dbError(win), DBERR_SQL);
    t = dbCreateOpenRecord(win, recordsLibrary(), "$KdUmsatz", 2);
    EXPECT_EQ(dbGetRecordCount(t), 0);
    dbCloseDestroyRecord(t);
    // A table without mark lives in the global database.
    tagWUXRECORD* g = dbCreateOpenRecord(win, recordsLibrary(), "sGlobal", 1);
    ASSERT_NE(g, nullptr);
    LONG nr = 7;
    SetFieldValue(g, GNr, &nr);
    SetFieldValue(g, GName, "global");
    ASSERT_TRUE(dbStore(g, GNr));
    dbCloseDestroyRecord(g);
    EXPECT_EQ(committedCount((dir / "Global.qvx").string(), "sGlobal"), 1);
}

TEST_P(RecordsTest, TablesAreExtendedWithoutLosingRows)
{
    std::string other = makeCompany("Alt.ktr",
                                    "CREATE TABLE Buchung(BuchNr INTEGER, BuchText TEXT);"
                                    "INSERT INTO Buchung VALUES(1, 'alt'), (2, 'älter');");
    // Reading another company's table as it is changes nothing.
    tagWUXRECORD* r = CreateRecord(win, recordsLibrary(), "*Buchung");
    ASSERT_TRUE(dbOpenRecordEx(r, other.c_str(), 3));
    ASSERT_TRUE(dbGetFirst(r, BuchNr));
    EXPECT_EQ(text(r), "alt");
    EXPECT_EQ(qvx::db::Connection::open(other, false, false)->columnsOf("", "Buchung").size(), 2u);
    // Opened for writing, the table gets the missing columns.
    ASSERT_TRUE(dbOpenMandant(win, other.c_str()));
    ASSERT_TRUE(dbOpenRecord(r, 1));
    EXPECT_EQ(dbGetRecordCount(r), 2);
    ASSERT_TRUE(dbGetFirst(r, KeyKontoJahrDatum));  // added key columns hold values
    ASSERT_TRUE(dbGetNext(r, KeyKontoJahrDatum));
    EXPECT_EQ(text(r), "älter");
    EXPECT_EQ(dbGetNumberFromSQL(win, "SELECT COUNT(*) FROM Buchung WHERE BuchNotiz IS NULL"), 2);
    dbCloseDestroyRecord(r);
}

TEST_P(RecordsTest, TableFilesRoundTripAndFailWhole)
{
    fill();
    set(rec, {"S9000", 2003, {31, 12, 2003}, "Tab\tBack\\slash"});
    tagCY amount{-12345};
    SetFieldValue(rec, BuchBetrag, &amount);
    ASSERT_TRUE(dbStore(rec, 0));
    std::string folder = dir.string();
    ASSERT_TRUE(dbExport(folder.c_str(), "BUCHUNG.STD", rec, KeyKontoJahrDatum));
    std::ifstream in(dir / "BUCHUNG.STD");
    std::string head, names, first;
    std::getline(in, head);
    std::getline(in, names);
    std::getline(in, first);
    EXPECT_EQ(head, "QVXSTD\t1\tBuchung");
    EXPECT_EQ(names.substr(0, 26), "BuchNr\tBuchKonto\tBuchJahr\t");
    EXPECT_NE(first.find("\t2003-01-01\teins\t"), std::string::npos) << first;
    // Into an empty table and back: the same rows.
    ASSERT_TRUE(dbReset(rec));
    ASSERT_TRUE(dbImport(folder.c_str(), "BUCHUNG.STD", rec, KeyKontoJahrDatum));
    EXPECT_EQ(dbGetRecordCount(rec), 5);
    key("S9000", 2003, {31, 12, 2003});
    ASSERT_TRUE(dbFind(rec, KeyKontoJahrDatum));
    EXPECT_EQ(text(), "Tab\tBack\\slash");
    tagCY back{};
    GetFieldValue(rec, BuchBetrag, &back);
    EXPECT_EQ(back.int64, -12345);
    // Importing again updates by key instead of doubling.
    ASSERT_TRUE(dbImport(folder.c_str(), "BUCHUNG.STD", rec, KeyKontoJahrDatum));
    EXPECT_EQ(dbGetRecordCount(rec), 5);
    // A bad value in the last line: nothing of the file is kept.
    {
        std::ofstream out(dir / "BAD.STD");
        out << "QVXSTD\t1\tBuchung\nBuchKonto\tBuchJahr\tBuchText\tBuchBetrag\n"
            << "S7000\t2003\tgut\t1.5\nS7001\t2003\tschlecht\t1,5\n";
    }
    EXPECT_FALSE(dbImport(folder.c_str(), "BAD.STD", rec, KeyKontoJahrDatum));
    EXPECT_EQ(dbError(win), DBERR_IO);
    EXPECT_EQ(dbGetRecordCount(rec), 5);
    EXPECT_FALSE(dbImport(folder.c_str(), "FEHLT.STD", rec, 0));
    // A file of another table, or one that names none, fills nothing.
    for (const char* first : {"QVXSTD\t1\tZahlen\n", "QVXSTD\t1\n", "QVXSTD\t1\t\n"}) {
        SCOPED_TRACE(first);
        std::ofstream(dir / "ANDERE.STD") << first << "BuchKonto\tBuchJahr\tBuchText\n" << "S7002\t2003\tfremd\n";
        EXPECT_FALSE(dbImport(folder.c_str(), "ANDERE.STD", rec, KeyKontoJahrDatum));
        EXPECT_EQ(dbErrorState(win), DBERR_IO);
        const std::string message = qvx::db::workspaceOf(win)->errorMessage;
        EXPECT_NE(message.find("passt nicht zur Tabelle \"Buchung\""), std::string::npos) << message;
        EXPECT_EQ(dbGetRecordCount(rec), 5);
    }
}

TEST_P(RecordsTest, TableFileValuesBeyondTheirFieldAreRefused)
{
    tagWUXRECORD* z = dbCreateOpenRecord(win, recordsLibrary(), "*Zahlen", 1);
    ASSERT_NE(z, nullptr);
    std::string folder = dir.string();
    const std::string head = "QVXSTD\t1\tZahlen\nZLang\tZKurz\tZByte\tZOhne\tZBetrag\tZText\n";
    const std::string good = "1\t-32768\t255\t4294967295\t-922337203685477.5807\tvier\n";
    struct Case {
        const char* line;
        const char* field;
    } cases[] = {
        {"2\t0\t0\t0\t0\t\n99999999999\t0\t0\t0\t0\t", "ZLang"},
        {"2\t100000\t0\t0\t0\t", "ZKurz"},
        {"2\t32768\t0\t0\t0\t", "ZKurz"},
        {"2\t0\t300\t0\t0\t", "ZByte"},
        {"2\t0\t-1\t0\t0\t", "ZByte"},
        {"2\t0\t0\t-1\t0\t", "ZOhne"},
        {"2\t0\t0\t4294967296\t0\t", "ZOhne"},
        {"2\t0\t0\t0\t922337203685477.5808\t", "ZBetrag"},
        {"2\t0\t0\t0\t99999999999999999999\t", "ZBetrag"},
        {"2\t0\t0\t0\t0\tfünf", "ZText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::ofstream(dir / "Z.STD") << head << good << c.line << "\n";
        EXPECT_FALSE(dbImport(folder.c_str(), "Z.STD", z, 0));
        char function[64];
        EXPECT_EQ(dbErrorState(win, function, sizeof function), DBERR_IO);
        std::string message = qvx::db::workspaceOf(win)->errorMessage;
        EXPECT_NE(message.find(std::string("Zeile ") + (std::string(c.line).find('\n') == std::string::npos ? "4" : "5")),
                  std::string::npos) << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << message;
        EXPECT_EQ(dbGetRecordCount(z), 0);
    }
    // The limits themselves fit and come back unchanged.
    std::ofstream(dir / "Z.STD") << head << good;
    ASSERT_TRUE(dbImport(folder.c_str(), "Z.STD", z, 0));
    ASSERT_TRUE(dbGetFirst(z, 0));
    std::int16_t kurz = 0;
    BYTE byte = 0;
    DWORD ohne = 0;
    tagCY betrag{};
    char text[5] = {};
    GetFieldValue(z, 19585, &kurz);
    GetFieldValue(z, 19586, &byte);
    GetFieldValue(z, 19587, &ohne);
    GetFieldValue(z, 19588, &betrag);
    GetFieldValue(z, 19589, text);
    EXPECT_EQ(kurz, -32768);
    EXPECT_EQ(byte, 255);
    EXPECT_EQ(ohne, 4294967295u);
    EXPECT_EQ(betrag.int64, -INT64_MAX);
    EXPECT_STREQ(text, "vier");
    dbCloseDestroyRecord(z);
}

// Two workstations increment one row under its lock, a thousand times each,
// alternately inside and outside transactions: none is lost and neither
// fails. Meanwhile a third cannot open the company exclusively.
TEST_P(RecordsTest, LockedIncrementsOfTwoWorkstationsAllCount)
{
    tagWUXRECORD* z = dbCreateOpenRecord(win, recordsLibrary(), "*Zahlen", 1);
    ASSERT_NE(z, nullptr);
    LONG one = 1;
    SetFieldValue(z, ZLang, &one);
    ASSERT_TRUE(dbStore(z, ZLang));
    dbCloseDestroyRecord(z);
    // Only the two workstations use the company now.
    dbCloseDestroyRecord(rec);
    rec = nullptr;
    ASSERT_TRUE(dbOpenMandant(win, nullptr));
    ASSERT_EQ(dbtest::runChild("exclusive", company), 0);
    const std::string leave = company + ".leave";
    std::filesystem::remove(leave);
    pid_t a = dbtest::startChild("increment", company, "1000|0|" + leave);
    pid_t b = dbtest::startChild("increment", company, "1000|1|" + leave);
    int counted = 0;
    for (int i = 0; i < 500 && counted < 10; ++i) counted = dbtest::runChild("counted", company);
    const bool begun = counted >= 10;
    if (begun) {
        EXPECT_EQ(dbtest::runChild("exclusive", company), 100 + DBERR_LOCKED);
    }
    std::ofstream{leave};
    ASSERT_TRUE(begun) << "the increments did not begin";
    EXPECT_EQ(dbtest::waitChild(a), 0);
    EXPECT_EQ(dbtest::waitChild(b), 0);
    EXPECT_EQ(dbtest::runChild("exclusive", company), 0) << "refused after the others left";
    ASSERT_TRUE(dbOpenMandant(win, company.c_str()));
    z = dbCreateOpenRecord(win, recordsLibrary(), "*Zahlen", 1);
    ASSERT_NE(z, nullptr);
    SetFieldValue(z, ZLang, &one);
    ASSERT_TRUE(dbFind(z, ZLang));
    DWORD n = 0;
    GetFieldValue(z, ZOhne, &n);
    EXPECT_EQ(n, 2000u);
    dbCloseDestroyRecord(z);
}

TEST_P(RecordsTest, ChangesAreWrittenToTheProtocolWhenSwitchedOn)
{
    set(rec, kRows[0]);
    ASSERT_TRUE(dbStore(rec, 0));  // protocol off: no line
    SetTeilnehmer(win, 3, "Bert");
    ASSERT_TRUE(SetProtoOn(win, TRUE));
    set(rec, kRows[1]);
    ASSERT_TRUE(dbStore(rec, 0));
    SetFieldValue(rec, BuchText, "geändert");
    ASSERT_TRUE(dbUpdate(rec, 0));
    ASSERT_TRUE(dbDeleteCurr(rec));
    std::ifstream in(dbtest::fs::path(company).replace_extension(".Log"), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(qvx::ProtoDecodeLine(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\tBuchung\tNeu\tBert\t"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("BuchText=zwei"), std::string::npos);
    EXPECT_NE(lines[1].find("\tÄndern\tBert\tBuchText=geändert"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("\tLösch\tBert\tBuchNr=2"), std::string::npos) << lines[2];
}

}  // namespace
