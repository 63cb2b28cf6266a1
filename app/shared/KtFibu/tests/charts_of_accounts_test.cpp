// Charts of accounts: the catalogue, the list of charts, loading a chart from
// the STAMM folder and removing it, on the small test chart of
// tests/fixture/skr.
#include <filesystem>
#include <fstream>
#include <map>

#include "KtFibu/postings/charts_of_accounts.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu/tests/posting_support.h"
#include "dlg/dlg.h"
#include "ids/KtFibuTest.h"
#include "utils/values.h"

namespace fs = std::filesystem;
namespace k = ids::KtrWin;

namespace {

using ledger::test::LedgerTest;
using ledger::test::Messages;

// The tables of a chart.
const char* const kChartTableNames[] = {"$sStTab",   "*sSchlbez", "*sSachKto", "$sFestKto",
                                        "*sBilzTxt", "*sUstVor",  "$sStVor"};

// The chart files are put into the STAMM folder before each test, so a test may append to,
// overwrite or remove files under stamm_ without upsetting the next one. Helpers read the database
// back directly, which keeps the checks independent of the return values of the functions under
// test.
class ChartsOfAccounts : public LedgerTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because copying the files already needs its window.
        LedgerTest::SetUp();
        stamm_ = ledger::test::CopyIntoStamm(window(), fs::path(__FILE__).parent_path() / "fixture" / "skr");
    }

    // Row counts of the chart's tables.
    std::map<std::string, long> counts()
    {
        // Keyed by table name, so one comparison covers the seven tables and a mismatch shows
        // which table differs.
        std::map<std::string, long> c;
        for (const char* table : kChartTableNames) c[table] = ledger::test::CountRows(window(), table);
        return c;
    }

    long count(const char* sql, std::vector<qvx::SqlValue> params = {})
    {
        return dbGetNumberFromSQL(window(), sql, params);
    }

    // An account the company had before any chart was loaded.
    void storeOwnAccount()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSachKto", 1));
        // A failed ASSERT leaves only this helper; the calling test runs on, and its later count
        // of S9999 would then fail as well.
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::SachKtoNummer, "S9999");
        SetFieldValue(r.get(), k::SachKtoBezeichnung, "Eigenes Konto");
        ASSERT_TRUE(dbStore(r.get(), k::SachKtoNummer));
    }

    fs::path stamm_;
};

TEST(ChartCatalogueText, SectionsAndKeysWithoutCaseDefaultAndWindows1252Names)
{
    // The input mixes what the parser must accept: section and keys in another case, CRLF line
    // ends, blanks around the equals sign, and the single byte FC for ü, which has to come back as
    // UTF-8.
    const auto c = ktfibu::ChartCatalogue::Parse(
        "[skr]\r\n3 = SKR 03\r\nDEFAULT=4\r\nKommentar=x\r\n4=F\xfcr Vereine\r\n[3]\r\nSSACHKTO= SK03.STD \r\n");
    // Only the numeric keys 3 and 4 count as charts; DEFAULT and Kommentar stand in the same
    // section but must not appear as entries.
    ASSERT_EQ(c.charts().size(), 2u);
    EXPECT_EQ(c.name(3), "SKR 03");
    EXPECT_EQ(c.name(4), "Für Vereine");
    // An unlisted chart yields an empty name rather than an error, and so does a value of chart 4,
    // which has no section of its own.
    EXPECT_EQ(c.name(5), "");
    EXPECT_EQ(c.defaultChart(), 4);
    EXPECT_EQ(c.value(3, "sSachKto"), "SK03.STD");
    EXPECT_EQ(c.value(4, "sSachKto"), "");
    // Without a Default key the built-in default applies; this text also ends its lines with a
    // bare LF.
    EXPECT_EQ(ktfibu::ChartCatalogue::Parse("[SKR]\n3=SKR 03\n").defaultChart(), ktfibu::kDefaultChart);
}

TEST(ChartCatalogueText, OnlyPlainFileNamesInTheStammFolder)
{
    // A name is refused when it is empty, is exactly one or two dots, or contains a slash or
    // backslash. "..SK03.STD" passes: it starts with two dots but has no separator, so it still
    // names a file inside the folder.
    const std::pair<const char*, bool> cases[] = {
        {"SK03.STD", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../SK03.STD", false},
        {"/etc/passwd", false},
        {"sub\\SK03.STD", false},
        {"..SK03.STD", true},
    };
    for (auto [name, plain] : cases) EXPECT_EQ(ktfibu::IsPlainFileName(name), plain) << name;
}

// All tables are read; loading again updates by each table's key. A chart
// without tax proposals loads the others.
TEST_F(ChartsOfAccounts, LoadsTheTablesOfTheChart)
{
    // The second round expects the same counts as the first: a load that appended instead of
    // updating by key would show 8 accounts in place of 4.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(FibuInitSKR(window(), 3, 0), 1) << round;
        const std::map<std::string, long> expected = {{"$sStTab", 2},   {"*sSchlbez", 2}, {"*sSachKto", 4},
                                                      {"$sFestKto", 1}, {"*sBilzTxt", 2}, {"*sUstVor", 1},
                                                      {"$sStVor", 2}};
        EXPECT_EQ(counts(), expected) << round;
    }
    // Row counts alone would not reveal values stored in the wrong fields, so the following checks
    // look up single rows by their contents.
    EXPECT_EQ(ktfibu::ProposedTaxKey(window(), ktfibu::kProposalSupplierArticle, 1, 1), 9);
    EXPECT_EQ(count("SELECT Count(*) FROM sSachKto WHERE SachKtoNummer = ? AND SachKtoBezeichnung = ?",
                    {"S8400", "Erlöse 19 %"}),
              1);
    EXPECT_EQ(count("SELECT Count(*) FROM sStTab WHERE StTabNummer = 9 AND StTabSteuerKonto = ?", {"S1576"}), 1);
    EXPECT_EQ(count("SELECT Count(*) FROM sFestKto WHERE FestJahr = 2020 AND FestRundung = ?", {"S8400"}), 1);
    // A successful load is silent. This has to be checked before the removal below, which asks a
    // question.
    EXPECT_TRUE(Messages().empty());

    // The answer is set beforehand, because the question is asked and answered inside
    // FibuDeleteSKR.
    qvx::HeadlessMessages().answer(masterdata::test::kYes);
    // Chart 3 must go first: its two rows in sStVor would otherwise remain, and the count of 0 for
    // chart 8 could not hold.
    ASSERT_EQ(FibuDeleteSKR(window(), 0), 1);
    ASSERT_EQ(FibuInitSKR(window(), 8, 0), 1) << ::testing::PrintToString(Messages());
    EXPECT_EQ(ledger::test::CountRows(window(), "*sSachKto"), 4);
    EXPECT_EQ(ledger::test::CountRows(window(), "$sStVor"), 0);
}

// A missing key or file, a path out of STAMM, an unlisted chart or a damaged file:
// nothing of the chart stays, the company's own rows stay, and the message
// names the chart and the key.
TEST_F(ChartsOfAccounts, AFailedLoadLeavesTheCompanyAsItWas)
{
    storeOwnAccount();
    // Chart 3 loads in the other tests, so this appended line alone makes it fail here. The valid
    // content before it must not stay behind either.
    std::ofstream(stamm_ / "UV03.STD", std::ios::app) << "kaputt\n";
    // Each chart is paired with the key its message has to name.
    const std::pair<int, const char*> cases[] = {{5, "sBilzTxt"}, {6, "sBilzTxt"}, {7, "sStTab"}, {9, "sStTab"}, {3, "sUStVor"}, {10, "sStVor"}};
    // Taken after the own account is stored, so the comparison also covers that row.
    const auto before = counts();
    for (auto [chart, key] : cases) {
        // Drops the messages of the previous chart; otherwise a chart that failed silently would
        // still find a message in the list.
        qvx::HeadlessMessages().reset();
        EXPECT_EQ(FibuInitSKR(window(), chart, 0), 0) << chart;
        EXPECT_EQ(counts(), before) << chart;
        const auto shown = Messages();
        ASSERT_FALSE(shown.empty()) << chart;
        // For chart 5 the text looked for is "5 (sBilzTxt)".
        EXPECT_NE(shown.back().find(std::to_string(chart) + " (" + key + ")"), std::string::npos) << shown.back();
    }
    // Equal counts could hide one row exchanged for another, so the company's own account is
    // looked up by number.
    EXPECT_EQ(count("SELECT Count(*) FROM sSachKto WHERE SachKtoNummer = ?", {"S9999"}), 1);
}

// The tax-key file in the place of the accounts is refused by the table its
// first line names: no account without a number, nothing of the chart stays.
TEST_F(ChartsOfAccounts, AFileOfAnotherTableIsNotLoaded)
{
    // SK03.STD is already in the folder, and without overwrite_existing copy_file would throw.
    fs::copy_file(stamm_ / "ST03.STD", stamm_ / "SK03.STD", fs::copy_options::overwrite_existing);
    const auto before = counts();
    EXPECT_EQ(FibuInitSKR(window(), 3, 0), 0);
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(count("SELECT Count(*) FROM sSachKto WHERE SachKtoNummer = ?", {""}), 0);
    const auto shown = Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("3 (sSachKto)"), std::string::npos) << shown.back();
}

// Chart 4's account file is missing, so it is not offered; Default (5) is
// selected.
TEST_F(ChartsOfAccounts, TheListOffersChartsWhoseAccountFileExists)
{
    HWND dlg = DlgOpen(window(), ModuleFind("KtFibuTest"), "SKRWAHL", 0);
    ASSERT_NE(dlg, nullptr);
    // A leftover entry with number 99: filling must clear the list first, as 99 is not among the
    // expected numbers.
    DlgListAddString(dlg, ids::KtFibuTest::itSkrListe, "alt", 99);
    ASSERT_EQ(FillComboSKR(window(), dlg, ids::KtFibuTest::itSkrListe), 1);
    std::vector<LONG> offered;
    // The item data carry the chart number, which ties an entry to its chart independently of the
    // displayed name.
    for (int i = 0; i < DlgListGetSize(dlg, ids::KtFibuTest::itSkrListe); ++i)
        offered.push_back(DlgListGetItemData(dlg, ids::KtFibuTest::itSkrListe, i));
    EXPECT_EQ(offered, (std::vector<LONG>{3, 5, 6, 7, 8, 10}));
    // The index counts from zero, so 1 is the second entry, chart 5.
    EXPECT_EQ(DlgListGetCurIndex(dlg, ids::KtFibuTest::itSkrListe), 1);
    ledger::test::Picture(dlg, "skr_choice.png");
    DlgClose(dlg);

    // Without the catalogue a freshly opened dialog stays empty and the call returns 0.
    fs::remove(stamm_ / ktfibu::kChartCatalogue);
    HWND empty = DlgOpen(window(), ModuleFind("KtFibuTest"), "SKRWAHL", 0);
    EXPECT_EQ(FillComboSKR(window(), empty, ids::KtFibuTest::itSkrListe), 0);
    EXPECT_EQ(DlgListGetSize(empty, ids::KtFibuTest::itSkrListe), 0);
    DlgClose(empty);
    // Exactly one message in the whole test also proves that the first, successful fill showed
    // none.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("SKR.INF"), std::string::npos) << Messages()[0];
}

TEST_F(ChartsOfAccounts, NamesAndEntriesOfTheCatalogue)
{
    char name[81] = {};
    EXPECT_EQ(GetSKRName(window(), 3, name, sizeof name), 1);
    EXPECT_STREQ(name, "SKR 03 Testrahmen");
    // An unlisted chart still returns 1 and gets a placeholder name, so callers cannot tell from
    // the result whether the chart exists.
    EXPECT_EQ(GetSKRName(window(), 42, name, sizeof name), 1);
    EXPECT_STREQ(name, "Unbekannter Kontenrahmen");

    char file[129] = {};
    // The key is matched without regard to case here too.
    EXPECT_EQ(GetSKRInfo(window(), 3, "ssachkto", QVT_TEXT, file, sizeof file), 1);
    EXPECT_STREQ(file, "SK03.STD");
    LONG year = 0;
    EXPECT_EQ(GetSKRInfo(window(), 3, "Jahr", QVT_LONG, &year), 1);
    EXPECT_EQ(year, 2020);
    EXPECT_EQ(GetSKRInfo(window(), 5, "sBilzTxt", QVT_TEXT, file, sizeof file), 0);
    EXPECT_EQ(GetSKRInfo(window(), 3, "sSachKto", QVT_LONG, &year), 0);  // no number
    // The same query succeeded above; that it now fails shows that the catalogue is read again and
    // not kept from the earlier calls.
    fs::remove(stamm_ / ktfibu::kChartCatalogue);
    EXPECT_EQ(GetSKRInfo(window(), 3, "sSachKto", QVT_TEXT, file, sizeof file), 0);
    EXPECT_EQ(GetSKRName(window(), 3, name, sizeof name), 1);
    EXPECT_STREQ(name, "Unbekannter Kontenrahmen");
}

// Removing needs the right and a Yes; then the chart's tables are empty but
// for the standard key descriptions, and the first fiscal year's start is
// cleared.
TEST_F(ChartsOfAccounts, RemovingTheChartNeedsTheRightAndAYes)
{
    ASSERT_EQ(FibuInitSKR(window(), 3, 0), 1);
    const auto loaded = counts();

    DWORD rights = GetModuleRights(window(), 0);
    // Clears the bit of value 8 and leaves the others: rights of 15 would become 7.
    DWORD noEdit = rights & ~DWORD{8};
    ASSERT_TRUE(SetModuleRights(window(), 0, &noEdit));
    EXPECT_EQ(FibuDeleteSKR(window(), 0), 0);
    EXPECT_EQ(counts(), loaded);
    // The rights are restored before the next step, so that the refusal there comes from the No
    // and not from the missing right.
    ASSERT_TRUE(SetModuleRights(window(), 0, &rights));

    qvx::HeadlessMessages().answer(masterdata::test::kNo);
    EXPECT_EQ(FibuDeleteSKR(window(), 0), 0);
    EXPECT_EQ(counts(), loaded);

    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &constants, TRUE));
    // The date has to be filled first, or the check for null at the end would prove nothing about
    // the removal.
    const tagKDATE start = ledger::test::Date(1, 1, 2020);
    SetFieldValue(constants, k::FKonstAnfBuchJahr, &start);
    ASSERT_TRUE(KtUpdate(window()));

    qvx::HeadlessMessages().answer(masterdata::test::kYes);
    EXPECT_EQ(FibuDeleteSKR(window(), 0), 1);
    // sSchlbez goes from two rows to one, the row "Standard".
    const std::map<std::string, long> emptied = {{"$sStTab", 0},   {"*sSchlbez", 1}, {"*sSachKto", 0},
                                                 {"$sFestKto", 0}, {"*sBilzTxt", 0}, {"*sUstVor", 0},
                                                 {"$sStVor", 0}};
    EXPECT_EQ(counts(), emptied);
    EXPECT_EQ(count("SELECT Count(*) FROM sSchlbez WHERE SchlbezBez = ?", {"Standard"}), 1);
    // Fetched again, because the record was read before the removal changed the constants.
    ASSERT_TRUE(KtGetFKonst(window(), &constants, FALSE));
    tagKDATE after{};
    GetFieldValue(constants, k::FKonstAnfBuchJahr, &after);
    EXPECT_TRUE(ValueIsNull(&after, QVT_DATE));
    const auto shown = Messages();
    // One message for each of the three removal calls; the first is the refusal for the missing
    // right.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[0].find("Berechtigung"), std::string::npos) << shown[0];
}

// Without the standard key descriptions the removal is refused whole.
TEST_F(ChartsOfAccounts, RemovingRollsBackWhenTheStandardKeysAreMissing)
{
    ASSERT_EQ(FibuInitSKR(window(), 3, 0), 1);
    const auto loaded = counts();
    // Removed only after the load, so that just the removal is affected.
    fs::remove(stamm_ / "SSCHLBEZ.STD");
    qvx::HeadlessMessages().answer(masterdata::test::kYes);
    EXPECT_EQ(FibuDeleteSKR(window(), 0), 0);
    // The Yes was given, yet the counts match the loaded chart: whatever the removal had already
    // deleted must be back.
    EXPECT_EQ(counts(), loaded);
    EXPECT_NE(Messages().back().find("SSCHLBEZ.STD"), std::string::npos) << Messages().back();
}

}  // namespace
