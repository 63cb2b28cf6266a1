// The master-data export on a company made from a shipped chart: person
// accounts of the kinds chosen with their bank connections, articles with
// the dummy article of the currencies, the dialog's choice and what a
// cancel or a bad target leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KtAbf2/tests/document_articles.h"
#include "KtAbf2/tests/document_test.h"
#include "KtApi/export/exports.h"
#include "KtApi/export/master_data_export.h"
#include "KtMain2/tests/dialog_store.h"
#include "db/export_file.h"
#include "dlg/dlg_driver.h"
#include "ids/KtApi.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"

namespace ktapi::test {
namespace {

namespace a = ids::KtApi;
namespace k = ids::KtrWin;
namespace fs = std::filesystem;
using Texts = std::vector<std::string>;
using masterdata::test::Messages;

// The parts between separators, empty ones at the end included.
Texts Split(const std::string& text, char separator)
{
    // Starting with one empty part makes the count always separators plus one: "a;;b;" on ';'
    // gives "a", "", "b" and "", and an empty text gives one empty part. The column counts below
    // rely on this, since empty cells at a row's end still count.
    Texts parts{""};
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The clipboard's lines, without the empty one after the last line feed.
Texts ClipboardLines()
{
    // A clipboard without text is read as an empty one. Split then returns a single empty part,
    // which the next line removes, so the result is no lines at all rather than one blank line.
    Texts lines = Split(qvx::CurrentExportClipboard().text().value_or(""), '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// The first value of each line after the head.
Texts Keys(const Texts& lines)
{
    // Begins at index 1 to leave out the head; with no lines at all the loop does not run. The
    // first part can be taken unasked because Split returns at least one.
    Texts keys;
    for (std::size_t i = 1; i < lines.size(); ++i) keys.push_back(Split(lines[i], '\t').at(0));
    return keys;
}

// The company holds two customers, two suppliers and one employee, so the record counts in the
// messages tell which kinds were exported. The tests go through the clipboard, the queued dialog
// answers and the recorded messages, which live outside the fixture.
class MasterDataExportTest : public ktabf2::test::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failed base set-up would
        // otherwise run on into storing accounts without a usable company.
        if (HasFatalFailure()) return;
        // The name holds both a semicolon and quotation marks, the characters a file separated by
        // semicolons has to quote. Three connections are one more than the export has columns for.
        person('D', "D10001", "Kunde; \"Eins\" Müller",
               {{"37040044", "Commerzbank", "DE89370400440532013000"},
                {"12030000", "Deutsche Kreditbank", "DE02120300000000202051"},
                {"50010517", "ING", "DE02500105170137075030"}});
        person('D', "D10002", "Kunde Zwei", {});
        person('K', "K70001", "Lieferant Eins", {{"37040044", "Commerzbank", "DE89370400440532013000"}});
        person('K', "K70002", "Lieferant Zwei", {});
        person('M', "M00001", "Mitarbeiterin", {});
        // Cleared last, so that a test sees only what its own export wrote and said. The cancel
        // test in particular expects an empty clipboard afterwards, which would prove nothing if
        // the text were left from before.
        qvx::CurrentExportClipboard().setText("");
        qvx::HeadlessMessages().reset();
    }

    void person(char kind, const std::string& number, const char* name,
                const std::vector<ktmain2::BankDetails>& banks)
    {
        masterdata::test::StoreNewPersonOfKind(
            window(), kind, number,
            [name](tagWUXRECORD* r) {
                SetFieldValue(r, k::PersKtoName1, name);
                SetFieldValue(r, k::PersKtoOrt, "Wien");
            },
            banks);
    }

    long articleRows() { return dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM sArtikel"); }
};

TEST_F(MasterDataExportTest, PersonAccountsOfTheCheckedKindsCarryTheirFirstTwoBankConnections)
{
    MasterChoice suppliers;
    suppliers.suppliers = true;
    // The last argument chooses the target: false fills the clipboard, true asks for a file, as
    // the cancel test does. The result is 1 for a finished export and 0 for one that was cancelled
    // or failed.
    ASSERT_EQ(ExportMasterData(window(), window(), suppliers, false), 1);
    EXPECT_EQ(Keys(ClipboardLines()), (Texts{"K70001", "K70002"}));
    EXPECT_EQ(Messages(), Texts{"Es wurden 2 Datensätze exportiert."});

    MasterChoice customers;
    customers.customers = true;
    ASSERT_EQ(ExportMasterData(window(), window(), customers, false), 1);
    // The second export replaces the clipboard text instead of adding to it, so no supplier may be
    // among the keys.
    const Texts lines = ClipboardLines();
    ASSERT_EQ(Keys(lines), (Texts{"D10001", "D10002"}));
    const Texts head = Split(lines[0], '\t');
    ASSERT_EQ(head.size(), 44u);
    const Texts first = Split(lines[1], '\t');
    // The count must hold before the cells are read by position; a missing or additional column
    // would shift every index after it.
    ASSERT_EQ(first.size(), 44u) << lines[1];
    // Between tabs the name stands as it was entered. The same name is quoted in the semicolon
    // file of the dialog test.
    EXPECT_EQ(first[3], "Kunde; \"Eins\" Müller");
    // BLZ 1, account 1, BLZ 2, account 2: the first two connections only.
    EXPECT_EQ(first[33], "37040044");
    EXPECT_EQ(first[34], "DE89370400440532013000");
    EXPECT_EQ(first[35], "12030000");
    EXPECT_EQ(first[36], "DE02120300000000202051");
    // Searches the whole line, so the third account may not turn up in some other column either.
    EXPECT_EQ(lines[1].find("DE02500105170137075030"), std::string::npos);
    const Texts second = Split(lines[2], '\t');
    EXPECT_EQ(second[33], "");
    EXPECT_EQ(second[34], "");
    // The export changes nothing of the accounts.
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM sPersKto WHERE PersKtoBLZ1 <> ''"), 0);
}

TEST_F(MasterDataExportTest, AnArticleExportBeginsWithTheDummyArticleOfTheCurrencies)
{
    // Numbers A101 to A110 have equal length, so sorting them as text and by number gives the same
    // order, and A101 is the first real article.
    for (int i = 1; i <= 10; ++i)
        ktabf2::test::StoreArticle(window(), "A" + std::to_string(100 + i), "Schraube", Currency(i));
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
    // Each of the three currency places gets its own position as index, 0, 1 and 2. The dummy
    // article must show them as the prices "0,00", "1,00" and "2,00", which also reveals swapped
    // columns.
    for (LONG i = 0; i < 3; ++i) SetVectorFieldValue(constants, k::FKAbfCurrencyIdx, i, &i);
    qvx::SetLongField(constants, k::FKAbfStatistikIdx, 2);
    // The indexes are set in the record only; they have to be stored before the export runs.
    ASSERT_TRUE(KtUpdateFKAbf(window()));

    MasterChoice articles;
    articles.articles = true;
    ASSERT_EQ(ExportMasterData(window(), window(), articles, false), 1);
    EXPECT_EQ(Messages(), Texts{"Es wurden 11 Datensätze exportiert."});
    const Texts lines = ClipboardLines();
    // One head line, the dummy article and ten stored articles.
    ASSERT_EQ(lines.size(), 12u);
    const Texts dummy = Split(lines[1], '\t');
    ASSERT_EQ(dummy.size(), 22u) << lines[1];
    EXPECT_EQ(dummy[0], "                 !!!!");
    EXPECT_EQ(dummy[1], "Dummy-Artikel zur Übertragung der Währung");
    EXPECT_EQ(dummy[2], "Bei Nichtgebrauch bitte löschen");
    EXPECT_EQ(dummy[9], "2,00") << "the statistics' currency as the average purchase price";
    EXPECT_EQ((Texts{dummy[11], dummy[12], dummy[13]}), (Texts{"0,00", "1,00", "2,00"}));
    EXPECT_EQ(Split(lines[2], '\t').at(0), "A101");
    EXPECT_EQ(articleRows(), 10) << "the dummy article is not stored";
}

TEST_F(MasterDataExportTest, TheDialogJudgesTheChoiceAndWritesTheFileOfTheChosenFormat)
{
    const fs::path file = fs::path(company().folder()) / "kunden.csv";
    // The steps only wait here; they run when RunExport opens the dialog further down. The
    // captured path must therefore live until that call returns.
    qvx::ScriptDialog("Export", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.checked(a::itExpPersonen), 1);
        for (WORD kind : {a::itExpKunden, a::itExpLieferanten, a::itExpMitarbeiter, a::itExpAdressen})
            EXPECT_EQ(d.checked(kind), 1) << kind;
        // No kind of person account: nothing to export.
        for (WORD kind : {a::itExpKunden, a::itExpLieferanten, a::itExpMitarbeiter, a::itExpAdressen})
            EXPECT_TRUE(d.click(kind));
        // Without a kind the button brings the first of the two messages checked below and leaves
        // the dialog open.
        EXPECT_TRUE(d.click(a::itExpOk));
        EXPECT_FALSE(d.ended());
        // Articles: the kinds are off and cannot be chosen.
        EXPECT_TRUE(d.click(a::itExpArtikel));
        EXPECT_EQ(d.checked(a::itExpKunden), 0);
        EXPECT_FALSE(d.enabled(a::itExpKunden));
        // Back to the person accounts, customers only; the file dialog
        // cancelled first keeps the dialog open.
        EXPECT_TRUE(d.click(a::itExpPersonen));
        // Returning to the person accounts has ticked all four kinds again, so three clicks leave
        // the customers. Had the kinds stayed off, the clicks would choose two suppliers and one
        // employee, three records instead of the two reported.
        for (WORD kind : {a::itExpLieferanten, a::itExpMitarbeiter, a::itExpAdressen}) EXPECT_TRUE(d.click(kind));
        // The answer must be queued before the click, because the file dialog opens and closes
        // within it.
        qvx::HeadlessFiles().cancel();
        EXPECT_TRUE(d.click(a::itExpOk));
        EXPECT_FALSE(d.ended());
        qvx::HeadlessFiles().pick(file.string());
        EXPECT_TRUE(d.click(a::itExpOk));
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(RunExport(window()), 1);
    EXPECT_EQ(Messages(), (Texts{"Bitte wählen Sie die zu\nexportierenden Stammdaten aus.",
                                 "Es wurden 2 Datensätze exportiert."}));
    std::ifstream in(file, std::ios::binary);
    std::string head, first;
    std::getline(in, head);
    std::getline(in, first);
    // A search from the right limited to position 0 is a test for the beginning of the line.
    EXPECT_EQ(first.rfind("D10001;", 0), 0u) << first;
    // The whole cell is enclosed in quotation marks and each mark inside it is doubled, so the
    // semicolon in the name does not split the cell.
    EXPECT_NE(first.find(";\"Kunde; \"\"Eins\"\" Müller\";"), std::string::npos) << first;
}

TEST_F(MasterDataExportTest, ACancelOrABadTargetWritesNothing)
{
    MasterChoice everyone;
    everyone.customers = everyone.suppliers = everyone.employees = everyone.addresses = true;
    // The progress window cancels while records are being exported, yet the message counts 0 and
    // the clipboard stays empty: a partial result is not handed over.
    qvx::HeadlessProgress().cancelAfter(2);
    EXPECT_EQ(ExportMasterData(window(), window(), everyone, false), 0);
    EXPECT_EQ(qvx::CurrentExportClipboard().text().value_or(""), "");
    EXPECT_EQ(Messages(), Texts{"Es wurden 0 Datensätze exportiert."});

    qvx::HeadlessMessages().reset();
    const fs::path plain = fs::path(company().folder()) / "plain";
    // "plain" becomes an ordinary file, so a path that uses it as a folder cannot be created,
    // whatever rights the test runs with. The temporary stream closes at the end of the statement.
    std::ofstream(plain) << "x";
    qvx::HeadlessFiles().pick((plain / "export.csv").string());
    EXPECT_EQ(ExportMasterData(window(), window(), everyone, true), 0);
    // The error comes first and the count of 0 follows it; the size is asserted because both are
    // read by index.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_NE(Messages()[0].find("Fehler beim Export"), std::string::npos) << Messages()[0];
    EXPECT_EQ(Messages()[1], "Es wurden 0 Datensätze exportiert.");
}

}  // namespace
}  // namespace ktapi::test
