// The correspondence of person accounts on the fixture company: the columns
// of a row, the list of an account or a project, the store of an edit in
// one go, the row recorded twice for one file, the files that go with a
// deleted or cancelled row (only inside the document folder and only when
// agreed), the browse list and the edit page, and what a row without a file
// of its own shows (a dunning letter's items, an order document).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/correspondence.h"
#include "KtMain2/correspondence_documents.h"
#include "KtMain2/correspondence_files.h"
#include "KtMain2/fields.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtMain2/tests/accounts_support.h"
#include "KtMain2/tests/korres_support.h"
#include "KtUtils/currencies.h"
#include "br/br_driver.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "ids/KtMain2.h"
#include "ids/KtMain2Test.h"
#include "ids/KtrWin.h"
#include "qtui/browse_view.h"
#include "utils/currency.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using namespace ktmain2;
using Texts = std::vector<std::string>;

// Answers the delete question on the edit dialog's page. The browse list's delete question is
// answered with kYes instead, as is the question about the file in both places.
constexpr int kOk = 1;
// The correspondence page of a customer in the list: after address,
// invoicing and bank.
constexpr int kCorrespondencePage = 3;

// One row to be stored, filled by position, so the order of the fields is part of every test that
// calls store(). The defaults give a Word row without file, document number or project. For a
// dunning letter foreign is the number its positions are stored under: the row with 41 belongs to
// storeDunning(41, ...).
struct Row {
    std::string account;
    tagKDATE date;
    std::string shortName;
    std::string path = {};
    LONG source = kKorrWord;
    LONG foreign = 0;
    std::string project = {};
};

// Each test starts with the document folder, a second folder outside it and an opener that only
// records paths. The store helpers write directly through the database layer, so a test can
// prepare rows without using the list class it checks.
class Correspondence : public MasterDataTest {
protected:
    void SetUp() override
    {
        // The base class goes first because window() and company() are used right after it.
        MasterDataTest::SetUp();
        docs_ = CorrespondenceFolder(window());
        ASSERT_FALSE(docs_.empty());
        fs::create_directories(docs_);
        // The folder must stand beside the document folder: a later case reaches it as docs_ +
        // "/../anderswo" and expects that path to exist.
        outside_ = (fs::path(company().folder()) / "anderswo").string();
        fs::create_directories(outside_);
        // Opening a file only notes its path and reports success, so no program is started and
        // tests can compare opened_ with the files they expect.
        SetCorrespondenceOpener([this](const std::string& path) {
            opened_.push_back(path);
            return true;
        });
    }
    void TearDown() override
    {
        // The opener captured this fixture, so it has to be taken out before the fixture is
        // destroyed. The library name is global as well and would otherwise carry over from the
        // dunning letter test into the next one.
        SetCorrespondenceOpener({});
        SetDunningPositionsLibrary({});
        MasterDataTest::TearDown();
    }

    std::string file(const std::string& folder, const std::string& name)
    {
        const std::string path = (fs::path(folder) / name).string();
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement and exists when the path is returned. The folder must already exist, as the
        // stream does not create it.
        std::ofstream(path) << "Brief";
        return path;
    }
    LONG store(const Row& r)
    {
        // The helpers that return a value check with EXPECT, since the ASSERT macros of googletest
        // can only be used in functions returning void; storeDunning can use them.
        qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*sperskor", 1));
        EXPECT_TRUE(row);
        const LONG zero = 0;
        // The running number goes in as 0 and is read from the same record after dbStore, so the
        // caller gets what the record holds then.
        SetFieldValue(row.get(), k::PersKorrLfdNr, &zero);
        SetFieldValue(row.get(), k::PersKorrNummer, r.account.c_str());
        SetFieldValue(row.get(), k::PersKorrDatum, &r.date);
        SetFieldValue(row.get(), k::PersKorrKurzbez, r.shortName.c_str());
        SetFieldValue(row.get(), k::PersKorrPath, r.path.c_str());
        SetFieldValue(row.get(), k::PersKorrQuelle, &r.source);
        SetFieldValue(row.get(), k::PersKorrFremdDokNr, &r.foreign);
        SetFieldValue(row.get(), k::PersKorrProjekt, r.project.c_str());
        EXPECT_TRUE(dbStore(row.get(), k::PersKorrDate));
        return qvx::LongField(row.get(), k::PersKorrLfdNr);
    }
    Texts rows() { return StoredKorresRows(window()); }
    void storeDunning(LONG number, LONG item)
    {
        // The positions table is opened through the module KtMain2Test, unlike the correspondence
        // rows, which are opened without a module.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ModuleFind("KtMain2Test"), "*MahnPositionen", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), ids::KtMain2Test::MahnPosLfdMahnNr, &number);
        SetFieldValue(r.get(), ids::KtMain2Test::MahnPosLfdPosNr, &item);
        ASSERT_TRUE(dbStore(r.get(), 0));
    }
    long dunningCount(LONG number)
    {
        return dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM MahnPositionen WHERE MahnPosLfdMahnNr = ?",
                                  {qvx::SqlValue(number)});
    }
    qvx::RecordPtr person(const char* number, const char* name1, const char* town)
    {
        return StoreKorresPerson(window(), number, name1, town);
    }

    std::string docs_;
    std::string outside_;
    Texts opened_;
};

TEST_F(Correspondence, EachSourceShowsItsTextFileColumnAndOpening)
{
    const std::string present = file(docs_, "angebot.docx");
    const std::string gone = (fs::path(docs_) / "weg.docx").string();
    struct Case {
        LONG source;
        std::string path;
        const char* text;
        std::string column;
        bool opens;
    };
    // A path alone decides nothing. The existing file shows and opens for a Word row but gives an
    // empty column for an invoice, a replaced row shows its old name without opening, and a
    // missing file turns the column into a notice. Source numbers without a text, here 21 and -1,
    // give empty texts and cannot be opened.
    for (const Case& c :
         {Case{kKorrErsetzt, "alt.docx", "Ersetzt", "alt.docx", false}, Case{kKorrWord, present, "Word", present, true},
          Case{kKorrPowerPoint, gone, "PowerPoint", "Datei verschoben/gelöscht", false},
          Case{kKorrSerienbrief, gone, "Serienbrief", "Datei verschoben/gelöscht", false},
          Case{kKorrRechnung, present, "Rechnung", "", false},
          Case{kKorrSchlussrechnung, "", "Schlußrechnung", "", false}, Case{kKorrMahnung, "", "Mahnung", "", false},
          Case{kKorrFax, "", "Fax ", "", false}, Case{kKorrPreisanfrage, "", "Preisanfrage", "", false},
          Case{21, present, "", "", false}, Case{-1, present, "", "", false}}) {
        KorresEintrag e;
        e.source = c.source;
        e.path = c.path;
        EXPECT_EQ(KorresSourceText(c.source), c.text) << c.source;
        EXPECT_EQ(KorresFileColumn(e), c.column) << c.source;
        EXPECT_EQ(KorresCanOpen(e), c.opens) << c.source;
    }
}

TEST_F(Correspondence, AccountAndProjectViewsListTheirRowsInDateOrder)
{
    // Stored out of date order on purpose: 3, 1, 2 and 4 February. The list must come back sorted,
    // and the P1 rows belong to two accounts so that the project view has something to join.
    store({"D000001", {3, 2, 2026}, "Zweiter Brief", "", kKorrFax, 0, "P1"});
    store({"D000001", {1, 2, 2026}, "Erster Brief", "", kKorrEMail});
    store({"D000002", {2, 2, 2026}, "Anderer Kunde", "", kKorrFax, 0, "P1"});
    store({"D000001", {4, 2, 2026}, "Projekt 2", "", kKorrFax, 0, "P2"});

    CKorresListe list(window());
    ASSERT_EQ(list.InitListe("D000001", nullptr), 1);
    Texts names;
    for (const auto& e : list.current) names.push_back(e.shortName);
    EXPECT_EQ(names, (Texts{"Erster Brief", "Zweiter Brief", "Projekt 2"}));
    EXPECT_EQ(list.Snapshot().size(), 3u);

    // With a project filter the lines keep the ordinal of their entry.
    const std::vector<KorresLine> lines = list.Lines("P1", false, true);
    ASSERT_EQ(lines.size(), 1u);
    // The whole list is Erster Brief 0, Zweiter Brief 1, Projekt 2 2. The filter leaves one line,
    // yet its ordinal is 1 and not 0, because At() counts in the unfiltered list; a renumbered
    // line would lead to the wrong entry.
    EXPECT_EQ(lines[0].ordinal, 1);
    // The second argument of Lines picks the first column: false puts the project there, true the
    // account number. The blank after Fax belongs to the source text.
    EXPECT_EQ(lines[0].text, "P1\t03.02.2026\tZweiter Brief\t\tFax ");
    EXPECT_EQ(list.At(lines[0].ordinal)->shortName, "Zweiter Brief");

    ASSERT_EQ(list.InitListe(nullptr, "P1"), 1);
    const std::vector<KorresLine> project = list.Lines(nullptr, true, true);
    ASSERT_EQ(project.size(), 2u);
    EXPECT_EQ(project[0].text, "D000002\t02.02.2026\tAnderer Kunde\t\tFax ") << "the account number comes first";
    EXPECT_EQ(project[1].text.substr(0, 8), "D000001\t");

    // With both an account and a project given, a row has to match both: D000001 has three rows,
    // but only one of them is in P2.
    ASSERT_EQ(list.InitListe("D000001", "P2"), 1);
    ASSERT_EQ(list.current.size(), 1u);
    EXPECT_EQ(list.current.front().shortName, "Projekt 2");
}

TEST_F(Correspondence, AStoreWritesAddedChangedAndRemovedRowsWithTheirDunningPositions)
{
    store({"D000001", {1, 3, 2026}, "Bleibt", "", kKorrEMail});
    store({"D000001", {2, 3, 2026}, "Wird geändert", "", kKorrFax});
    store({"D000001", {3, 3, 2026}, "Mahnung 1", "", kKorrMahnung, 41});
    for (LONG item : {1, 2}) storeDunning(41, item);
    storeDunning(42, 1);

    CKorresListe list(window());
    ASSERT_EQ(list.InitListe("D000001", nullptr), 1);
    auto it = list.current.begin();
    // The list is in date order, so entry 1 is the fax of 2 March and entry 2 the dunning letter
    // of 3 March. The entry is taken by address because the setters work on the entry itself.
    CKorresListe::Entry* changed = &*std::next(it, 1);
    // Both texts are longer than their fields. The 60 characters come back as 41, and the project
    // P1234567 comes back as P12345.
    list.SetKurzBez(changed, std::string(60, 'x').c_str());
    list.SetProjekt(changed, "P1234567");
    CKorresListe::SetModified(changed);
    ASSERT_EQ(list.Remove(&*std::next(it, 2), true), 1);
    const tagKDATE day{5, 3, 2026};
    list.AddNew("D000001", &day, "Neu", "", kKorrEMail, "");

    qvx::RecordPtr record(dbCreateOpenRecord(window(), nullptr, "*sperskor", 1));
    // One call writes three kinds of change: the fax is updated, the dunning letter goes together
    // with its two positions under 41, and the new e-mail is inserted. The result is 1 for success
    // and 0 for failure.
    ASSERT_EQ(list.StoreKorresListe("D000001", record.get(), FALSE), 1);
    EXPECT_EQ(rows(), (Texts{"D000001|Bleibt||19", "D000001|" + std::string(41, 'x') + "||18", "D000001|Neu||19"}));
    EXPECT_EQ(dunningCount(41), 0);
    EXPECT_EQ(dunningCount(42), 1) << "the positions of other dunning letters stay";
    EXPECT_NE(list.current.back().runningNumber, 0) << "the new row's number is read back";

    // Storing again changes nothing.
    ASSERT_EQ(list.StoreKorresListe("D000001", record.get(), FALSE), 1);
    EXPECT_EQ(rows().size(), 3u);
    // The list is read anew so that the project compared below is the stored one and not the text
    // still held in memory.
    list.InitListe("D000001", nullptr);
    EXPECT_EQ(std::next(list.current.begin(), 1)->project, "P12345");
}

TEST_F(Correspondence, AFailedStoreChangesNothing)
{
    store({"D000001", {3, 3, 2026}, "Mahnung 1", "", kKorrMahnung, 41});
    storeDunning(41, 1);
    CKorresListe list(window());
    ASSERT_EQ(list.InitListe("D000001", nullptr), 1);
    list.Remove(&list.current.front(), false);
    // A record open for reading only cannot delete the row: the dunning
    // positions already deleted come back with the rollback.
    qvx::RecordPtr readOnly(dbCreateOpenRecord(window(), nullptr, "*sperskor", 3));
    // The failure has to leave both tables as they were: one row and one position under 41,
    // although the entry is already gone from the list in memory.
    EXPECT_EQ(list.StoreKorresListe("D000001", readOnly.get(), FALSE), 0);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(dunningCount(41), 1);
}

TEST_F(Correspondence, RecordingAFileAgainReplacesItsOlderRow)
{
    const std::string path = file(docs_, "brief.docx");
    const tagKDATE first{1, 4, 2026}, second{2, 4, 2026};
    // Four calls, one replacement. The third names the same file for the same account, so the
    // first row stays but drops to source 0 and keeps only the file name brief.docx. K000002 has
    // the same file and is left alone, since the match is per account, and the fax without a path
    // replaces nothing.
    ASSERT_NE(AddKorrespondenz(window(), "K000001", &first, "Brief", path.c_str(), 0, "", kKorrWord), 0);
    ASSERT_NE(AddKorrespondenz(window(), "K000002", &first, "Gleiche Datei", path.c_str(), 0, "", kKorrWord), 0);
    ASSERT_NE(AddKorrespondenz(window(), "K000001", &second, "Brief neu", path.c_str(), 0, "", kKorrWord), 0);
    ASSERT_NE(AddKorrespondenz(window(), "K000001", &second, "Fax", "", 0, "", kKorrFax), 0);
    EXPECT_EQ(rows(), (Texts{"K000001|Brief|brief.docx|0", "K000002|Gleiche Datei|" + path + "|1",
                             "K000001|Brief neu|" + path + "|1", "K000001|Fax||18"}));
}

// Which files go with removed rows: only files of Word, Excel and PowerPoint
// rows, only when the user agreed, and only inside the document folder.
TEST_F(Correspondence, ARemovedRowTakesItsFileOnlyWhenAgreedAndInsideTheDocumentFolder)
{
    fs::create_directories(fs::path(docs_) / "D000001");
    const std::string link = (fs::path(docs_) / "verweis.docx").string();
    // The link lies inside the document folder while its target does not. Judging by the link's
    // own path would let it pass, so the check has to follow it to the real place.
    fs::create_symlink(file(outside_, "ziel.docx"), link);
    struct Case {
        std::string path;
        LONG source;
        bool agreed;
        bool deleted;
    };
    // Only the first two cases meet every condition. The third lacks the user's agreement, the
    // fourth is a form letter, whose file stays even when agreed, and the last three lead outside
    // the folder: directly, through "..", and through the link.
    const std::vector<Case> cases = {
        {file(docs_, "a.docx"), kKorrWord, true, true},
        {file(docs_ + "/D000001", "b.xlsx"), kKorrExcel, true, true},
        {file(docs_, "c.docx"), kKorrWord, false, false},
        {file(docs_, "d.odt"), kKorrSerienbrief, true, false},
        {file(outside_, "e.docx"), kKorrWord, true, false},
        {docs_ + "/../anderswo/f.docx", kKorrWord, true, false},
        {link, kKorrWord, true, false},
    };
    // Creates the file that the case with ".." in its path points to; without it the check for its
    // existence would fail for the wrong reason.
    file(outside_, "f.docx");
    // The year grows with the index, 2000 for case 0 and 2006 for case 6, so the date order of the
    // list equals the order of the cases. The removal below depends on this when it pairs the
    // front entry with cases[i].
    for (std::size_t i = 0; i < cases.size(); ++i)
        store({"D000001", {1, 5, WORD(2000 + i)}, "Fall " + std::to_string(i), cases[i].path, cases[i].source});

    CKorresListe list(window());
    ASSERT_EQ(list.InitListe("D000001", nullptr), 1);
    std::size_t i = 0;
    while (!list.current.empty()) list.Remove(&list.current.front(), cases[i++].agreed);
    qvx::RecordPtr record(dbCreateOpenRecord(window(), nullptr, "*sperskor", 1));
    ASSERT_EQ(list.StoreKorresListe("D000001", record.get(), FALSE), 1);
    EXPECT_TRUE(rows().empty());
    // All rows are gone, so only the files tell the cases apart. fs::exists follows links, so for
    // the link it is true only while its target exists too.
    for (const Case& c : cases) EXPECT_EQ(fs::exists(c.path), !c.deleted) << c.path;
    EXPECT_TRUE(fs::exists(fs::path(outside_) / "ziel.docx"));
    const Texts refused = Messages();
    // One message for each of the three cases outside the folder. The file without agreement and
    // the form letter are kept silently.
    ASSERT_EQ(refused.size(), 3u);
    for (const std::string& text : refused)
        EXPECT_NE(text.find("nicht im Dokumentenordner"), std::string::npos) << text;
}

TEST_F(Correspondence, CancellingDeletesOnlyTheFilesMadeDuringTheEdit)
{
    const std::string made = file(docs_, "neu.docx");
    const std::string added = file(docs_, "vorhanden.docx");
    const std::string madeOutside = file(outside_, "fremd.docx");
    CKorresListe list(window());
    ASSERT_EQ(list.InitListe("D000001", nullptr), 1);
    const tagKDATE day{1, 6, 2026};
    // AddNewWithFlag marks the file as made during this edit, AddNew takes in a file that was
    // there before. Undoing therefore deletes neu.docx, keeps vorhanden.docx for lack of the mark,
    // and keeps fremd.docx in spite of it because of its folder.
    list.AddNewWithFlag("D000001", &day, "Neu", made.c_str(), kKorrWord, "");
    list.AddNew("D000001", &day, "Hinzugefügt", added.c_str(), kKorrWord, "");
    list.AddNewWithFlag("D000001", &day, "Fremd", madeOutside.c_str(), kKorrWord, "");
    EXPECT_EQ(list.UnDoKorresListe(), 1);
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(fs::exists(added));
    EXPECT_TRUE(fs::exists(madeOutside)) << "nothing outside the document folder is deleted";
    EXPECT_TRUE(rows().empty());
}

TEST_F(Correspondence, AccountNumbersNameAFolderOnlyAsPlainNames)
{
    EXPECT_EQ(AccountDocumentFolder(window(), "D000001"), (fs::path(docs_) / "D000001").string());
    // Empty text, the dot names and both kinds of slash are refused, since joined to the document
    // folder they would name the folder itself or some other place. AccountDocumentFolder then
    // answers with an empty text instead of a path.
    for (const char* bad : {"", ".", "..", "../D000001", "D00/001", "D00\\001"}) {
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
        EXPECT_EQ(AccountDocumentFolder(window(), bad), "") << bad;
    }
}

TEST_F(Correspondence, TheBrowseListShowsOpensAndDeletesTheAccountsRows)
{
    const std::string letter = file(docs_, "brief.docx");
    const std::string kept = file(docs_, "bleibt.docx");
    store({"D000001", {1, 7, 2026}, "Angebot Fenster", letter, kKorrWord, 0, "100001"});
    store({"D000001", {2, 7, 2026}, "Rückfrage", "", kKorrEMail});
    store({"D000001", {3, 7, 2026}, "Zweite Fassung", kept, kKorrWord});
    store({"D000002", {1, 7, 2026}, "Anderer Kunde", "", kKorrFax});
    qvx::RecordPtr customer = person("D000001", "Fensterbau Huber", "Rosenheim");

    // The script is only registered here and runs inside BrowseKorrespondenz further down. What it
    // captures by reference must live until then.
    qvx::ScriptBrowser("Korrespondenz", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.title(), "Korrespondenzen - D000001 - Fensterbau Huber");
        EXPECT_EQ(list.columnTitles(), (Texts{"Datum", "Kurzbezeichnung", "Dateiname", "Quelle", "Projekt"}));
        ASSERT_EQ(list.rowCount(), 3);
        EXPECT_EQ(list.rowTexts(0), (Texts{"01.07.2026", "Angebot Fenster", letter, "Word", "100001"}));
        EXPECT_FALSE(list.commands().empty());
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("korrespondenz.png"), &why)) << why;

        EXPECT_TRUE(list.select(1));
        EXPECT_FALSE(list.commandEnabled(m::cmdKorrOeffnen)) << "an e-mail has no file";
        EXPECT_TRUE(list.select(0));
        EXPECT_TRUE(list.commandEnabled(m::cmdKorrOeffnen));
        EXPECT_TRUE(list.doubleClick(0));
        EXPECT_EQ(opened_, Texts{letter});
        // Details of the current row are written at once.
        qvx::ScriptDialog("KorresKurzbezeichnung", [](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(m::itKorrKurzbez, "Angebot Türen"));
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.command(m::cmdKorrDetails));
        EXPECT_EQ(list.rowTexts(0)[1], "Angebot Türen");

        // Answers are queued before the command that asks for them, and in the order of the
        // questions: first the row, then its file. A row without a file would use up only the
        // first.
        qvx::BrowseDriver::answer(kYes);  // delete the row
        qvx::BrowseDriver::answer(kYes);  // and its file
        EXPECT_TRUE(list.deleteRow());
        // With the first row gone, Rückfrage is row 0 and Zweite Fassung has moved up to row 1, so
        // this selects the letter whose file is to stay.
        EXPECT_TRUE(list.select(1));
        qvx::BrowseDriver::answer(kYes);
        qvx::BrowseDriver::answer(kNo);  // the file stays
        EXPECT_TRUE(list.deleteRow());
        EXPECT_EQ(list.rowCount(), 1);
        EXPECT_TRUE(list.close());
    });
    BrowseKorrespondenz(window(), customer.get());
    EXPECT_FALSE(fs::exists(letter));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(rows(), (Texts{"D000002|Anderer Kunde||18", "D000001|Rückfrage||19"}));

    // An empty town is enough to refuse the list: the call returns 0 with a message, so no browser
    // script is registered for it.
    qvx::RecordPtr noTown = person("D000003", "Ohne Ort", "");
    EXPECT_EQ(BrowseKorrespondenz(window(), noTown.get()), 0);
    EXPECT_EQ(Messages().back(), "Die Felder für 'Name1' und 'Ort' müssen ausgefüllt und abgespeichert sein!");
}

// The page of the customer's edit dialog, after the bank page: opened and
// deleted rows, the deletion written on OK; a failed write keeps the dialog
// open and a cancelled edit changes nothing.
TEST_F(Correspondence, TheEditDialogsPageDeletesAndOpensRowsAndStoresThemOnOk)
{
    const std::string letter = file(docs_, "brief.docx");
    store({"D000001", {1, 8, 2026}, "Angebot", letter, kKorrWord, 0, "100001"});
    store({"D000001", {2, 8, 2026}, "Mahnung", "", kKorrMahnung, 7});
    store({"D000001", {3, 8, 2026}, "Auftrag", "", kKorrAuftrag, 12, "100002"});
    storeDunning(7, 1);
    qvx::RecordPtr customer = person("D000001", "Muster GmbH", "Köln");
    const char kind = kKindCustomer;
    SetFieldValue(customer.get(), k::PersKtoArt, &kind);
    SetFieldValue(customer.get(), k::PersKtoKurzbez, "Muster");
    // No customer groups are defined: OK asks nothing about a changed group.
    ASSERT_TRUE(dbUpdate(customer.get(), k::PersKtoNummer));
    // Runs one edit of the customer from the browse list. The scripts nest as the windows do: the
    // browser script registers the dialog script, and editRow opens the dialog that runs it. The
    // flag stored is the expected result of editRow, true after OK and false after a cancelled
    // edit.
    auto editCustomer = [&](bool stored, const std::function<void(qvx::DlgDriver&, HWND)>& script) {
        qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver& list) {
            EXPECT_TRUE(list.search("D000001"));
            qvx::ScriptDialog("PersKtoAdresse", [&](qvx::DlgDriver& d) {
                EXPECT_EQ(d.pageCount(), 7);
                EXPECT_TRUE(d.selectPage(kCorrespondencePage));
                script(d, DlgGetItem(DlgMultiGetDlg(d.window(), kCorrespondencePage), m::itKorrListe));
            });
            EXPECT_EQ(list.editRow(), stored);
            EXPECT_TRUE(list.close());
        });
        BrowsePersKto(window(), nullptr, nullptr, kKindCustomer);
    };

    editCustomer(true, [&](qvx::DlgDriver& d, HWND view) {
        ASSERT_EQ(ListViewGetItemCount(view), 3);
        EXPECT_TRUE(d.visible(m::itKorrNeu));
        Picture(d.window(), "korrespondenz_seite.png");
        EXPECT_TRUE(d.click(m::itKorrOeffnen));  // nothing selected
        ListViewSetCurSel(view, 0);
        EXPECT_TRUE(d.click(m::itKorrOeffnen));
        EXPECT_EQ(opened_, Texts{letter});

        // The project field filters the page: only the order has 100002, so one line remains. It
        // has to be emptied again before the selection below, where index 1 must mean the dunning
        // letter.
        EXPECT_TRUE(d.enter(m::itKorrProjekt, "100002"));
        EXPECT_EQ(ListViewGetItemCount(view), 1);
        EXPECT_TRUE(d.enter(m::itKorrProjekt, ""));
        ListViewSetCurSel(view, 1);
        // The dunning letter has no file, so a single answer is enough; the Word row deleted in
        // the second edit needs two.
        qvx::HeadlessMessages().answer(kOk);
        EXPECT_TRUE(d.click(m::itKorrLoeschen));
        EXPECT_EQ(ListViewGetItemCount(view), 2);
        EXPECT_EQ(rows().size(), 3u) << "nothing written before OK";
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    const Texts stored{"D000001|Angebot|" + letter + "|1", "D000001|Auftrag||5"};
    EXPECT_EQ(rows(), stored);
    EXPECT_EQ(dunningCount(7), 0);
    EXPECT_EQ(Messages(), (Texts{"Bitte wählen Sie zuerst eine Korrespondenz aus.",
                                 "Wollen Sie die Korrespondenz\nvom 02.08.2026\nwirklich löschen?"}));

    // Two rows deleted, the letter's file too: the write fails, the dialog
    // stays, and cancelling keeps both rows and the file.
    // Another participant holds the order's row.
    qvx::RecordPtr held(dbCreateOpenRecord(window(), nullptr, "*sperskor", 1));
    // The last row by date is the order of 3 August. Its lock is held through a separate record,
    // so the store fails at this row when the dialog tries to delete it.
    ASSERT_TRUE(dbGetLast(held.get(), k::PersKorrDate));
    ASSERT_EQ(TextField(held.get(), k::PersKorrKurzbez), "Auftrag");
    ASSERT_TRUE(dbLock(held.get(), 1));
    editCustomer(false, [&](qvx::DlgDriver& d, HWND view) {
        ASSERT_EQ(ListViewGetItemCount(view), 2);
        ListViewSetCurSel(view, 0);
        qvx::HeadlessMessages().answer(kOk);
        qvx::HeadlessMessages().answer(kYes);
        EXPECT_TRUE(d.click(m::itKorrLoeschen));
        // The letter has left the list, so the order is now at index 0. It has no file and asks
        // only once.
        ListViewSetCurSel(view, 0);
        qvx::HeadlessMessages().answer(kOk);
        EXPECT_TRUE(d.click(m::itKorrLoeschen));
        EXPECT_EQ(ListViewGetItemCount(view), 0);
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended()) << "a failed write keeps the dialog open";
        EXPECT_EQ(Messages().back(), "Die Korrespondenz konnte nicht gespeichert werden.\nEs wurde nichts geändert.");
        EXPECT_TRUE(d.cancel());
    });
    dbUnlock(held.get());
    EXPECT_EQ(rows(), stored);
    // The user had agreed to delete this file. It may go only once the rows are written, so a
    // failed store followed by cancel has to leave it in place.
    EXPECT_TRUE(fs::exists(letter));
}

// Opening a dunning letter's row lists the items the letter named, in
// their order, from the edit page as from the browse list; a letter whose
// positions are gone shows an empty list.
TEST_F(Correspondence, ADunningLetterShowsTheItemsItNamed)
{
    namespace t = ids::KtMain2Test;
    // Makes the letter's items come from the test module's table, the same one that position()
    // fills below. TearDown resets it.
    SetDunningPositionsLibrary("KtMain2Test");
    auto position = [&](LONG letter, LONG pos, const char* item, tagKDATE invoice, LONG euroCents, const char* text) {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ModuleFind("KtMain2Test"), "*MahnPositionen", 1));
        ASSERT_TRUE(r);
        // The due date is the same day one month later, 12 April giving 12 May. There is no carry
        // into the next year, so invoice dates must lie before December and on a day the next
        // month also has.
        const tagKDATE due{invoice.day, static_cast<BYTE>(invoice.month + 1), invoice.year};
        const LONG level = 2, currency = 0;
        // The second argument counts ten-thousandths: 23850 cents become 238 and 50 * 100 = 5000,
        // which is 238,50.
        const tagCY amount = Currency(euroCents / 100, (euroCents % 100) * 100).Cy();
        SetFieldValue(r.get(), t::MahnPosLfdMahnNr, &letter);
        SetFieldValue(r.get(), t::MahnPosLfdPosNr, &pos);
        SetFieldValue(r.get(), t::MahnPosNummer, item);
        SetFieldValue(r.get(), t::MahnPosRgDatum, &invoice);
        SetFieldValue(r.get(), t::MahnPosDatumseit, &due);
        SetFieldValue(r.get(), t::MahnPosBetrag, &amount);
        SetFieldValue(r.get(), t::MahnPosMKZ, &level);
        SetFieldValue(r.get(), t::MahnPosWaehrungIdx, &currency);
        SetFieldValue(r.get(), t::MahnPosBuchText, text);
        ASSERT_TRUE(dbStore(r.get(), 0));
    };
    // Position 2 is stored before position 1, so the expected order can only come from sorting by
    // position number. Letter 8 must not show up among the items of letter 7.
    position(7, 2, "RE-2026-0412", {12, 4, 2026}, 23850, "Rechnung Wartung April");
    position(7, 1, "RE-2026-0311", {11, 3, 2026}, 119000, "Rechnung Lizenz");
    position(8, 1, "RE-2026-0999", {1, 1, 2026}, 100, "andere Mahnung");
    // The code of currency 0 is asked for, not written out, so the expected lines follow whatever
    // the currency table holds.
    const std::string code = [] {
        char c[16] = "";
        KtGetWaehrungCode(0, c, sizeof c);
        return std::string(c);
    }();
    const Texts lines{"RE-2026-0311\t11.03.2026\t11.04.2026\t1.190,00\t" + code + "\t2\tRechnung Lizenz",
                      "RE-2026-0412\t12.04.2026\t12.05.2026\t238,50\t" + code + "\t2\tRechnung Wartung April"};
    EXPECT_EQ(DunningLetterLines(window(), 7), lines);
    EXPECT_EQ(DunningLetterLines(window(), 9), Texts{});

    store({"D000001", {2, 8, 2026}, "Mahnung", "", kKorrMahnung, 7});
    store({"D000001", {3, 8, 2026}, "Kontoauszug", "", kKorrKontoauszug, 9});
    // Registers the script for the dialog, runs the given action that should open it, and returns
    // the lines it showed. An empty result alone does not tell an empty list from a dialog that
    // did not open.
    auto shown = [&](const std::function<void()>& open) {
        Texts got;
        qvx::ScriptDialog("KorresMahnView", [&](qvx::DlgDriver& d) {
            HWND view = DlgGetItem(d.window(), m::itKorrMahnPositionen);
            for (int i = 0; i < ListViewGetItemCount(view); ++i) {
                char text[512] = "";
                ListViewGetItemText(view, i, text, sizeof text);
                got.push_back(text);
            }
            if (got.size() == 2) Picture(d.window(), "korrespondenz_mahnung.png");
            EXPECT_TRUE(d.ok());
        });
        open();
        return got;
    };
    // This record hides the fixture's rows() for the rest of the test. KorrespondenzOeffnen gets
    // only the record here, positioned first on the letter with number 7 and then on the account
    // statement with number 9, which opens the same dialog without items.
    qvx::RecordPtr rows(dbCreateOpenRecord(window(), nullptr, "*sperskor", 3));
    ASSERT_TRUE(dbGetFirst(rows.get(), k::PersKorrDate));
    EXPECT_EQ(shown([&] { EXPECT_EQ(KorrespondenzOeffnen(window(), nullptr, rows.get(), nullptr, nullptr), 1); }),
              lines);
    ASSERT_TRUE(dbGetNext(rows.get(), k::PersKorrDate));
    EXPECT_EQ(shown([&] { EXPECT_EQ(KorrespondenzOeffnen(window(), nullptr, rows.get(), nullptr, nullptr), 1); }),
              Texts{});

    qvx::RecordPtr customer = person("D000001", "Muster GmbH", "Köln");
    // Goes the long way through the browse list: its open command must bring up the same dialog
    // with the same lines as the direct call.
    const Texts fromList = shown([&] {
        qvx::ScriptBrowser("Korrespondenz", [&](qvx::BrowseDriver& list) {
            EXPECT_TRUE(list.select(0));
            EXPECT_TRUE(list.commandEnabled(m::cmdKorrOeffnen));
            EXPECT_TRUE(list.command(m::cmdKorrOeffnen));
            EXPECT_TRUE(list.close());
        });
        BrowseKorrespondenz(window(), customer.get());
    });
    EXPECT_EQ(fromList, lines);
}

// Order-processing and purchasing documents show through the viewer their
// subsystem installs; without one, or when the document is gone, the user
// is told, and a down-payment request then counts as not shown.
TEST_F(Correspondence, OrderDocumentsShowThroughTheirViewerOrSayTheyAreGone)
{
    std::vector<std::pair<LONG, LONG>> viewed;
    struct Case {
        LONG source;
        LONG document;
        LONG result;
        bool told;
    };
    auto open = [&](const Case& c) {
        // The entry exists only in memory and is passed with its list instead of a record. The
        // list has to outlive the call because the entry is handed over by address.
        CKorresListe list(window());
        KorresEintrag e;
        e.source = c.source;
        e.foreignNumber = c.document;
        list.current.push_back(e);
        // Clears the messages of the case before, so the comparison sees only what this call said.
        qvx::HeadlessMessages().reset();
        EXPECT_EQ(KorrespondenzOeffnen(window(), nullptr, nullptr, &list, &list.current.front()), c.result) << c.source;
        EXPECT_EQ(Messages(), c.told ? Texts{"Für dieses Dokument sind keine\nInformationen mehr verfügbar."} : Texts{})
            << c.source;
    };
    // No viewer is installed yet. The order and the purchase order tell the user but still return
    // 1, the down-payment request returns 0, and the e-mail says nothing because it is no such
    // document.
    for (const Case& c : {Case{kKorrAuftrag, 12, 1, true}, Case{kKorrAkonto, 12, 0, true},
                          Case{kKorrBestellung, 12, 1, true}, Case{kKorrEMail, 12, 1, false}})
        open(c);

    // Stands in for a subsystem that knows only document 12. Document 13 is refused and has to end
    // like a missing viewer, with the message and the result 0.
    SetCorrespondenceDocumentViewer([&](HWND, LONG source, LONG document) {
        viewed.push_back({source, document});
        return document == 12;
    });
    for (const Case& c : {Case{kKorrAkonto, 12, 1, false}, Case{kKorrAkonto, 13, 0, true},
                          Case{kKorrPreisanfrage, 12, 1, false}, Case{kKorrFax, 12, 1, false}})
        open(c);
    // The viewer refers to the local vector, and TearDown does not reset this hook, so it has to
    // be removed before the test ends.
    SetCorrespondenceDocumentViewer({});
    // The refused request for 13 was still passed on, while the fax did not reach the viewer at
    // all.
    EXPECT_EQ(viewed,
              (std::vector<std::pair<LONG, LONG>>{{kKorrAkonto, 12}, {kKorrAkonto, 13}, {kKorrPreisanfrage, 12}}));
}

}  // namespace
}  // namespace masterdata::test
