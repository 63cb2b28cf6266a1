// The office documents of the correspondence: the document properties that
// tie a file to company and account, documents made from templates, new
// documents recorded as rows (with the defaults and through the dialog),
// files added, rows changed, and the folder scan that records documents
// saved outside the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/correspondence.h"
#include "KtMain2/correspondence_documents.h"
#include "KtMain2/correspondence_files.h"
#include "KtMain2/fields.h"
#include "KtMain2/office_documents.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtMain2/tests/korres_support.h"
#include "br/br_driver.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "testing/test_dir.h"
#include "utils/files.h"
#include "utils/process.h"
#include "utils/zip.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using namespace ktmain2;
using Texts = std::vector<std::string>;

// Follows office documents from the file to the recorded row: properties and templates are tested
// on files in a test folder, then the correspondence functions with the database, scripted dialogs
// and scripted file choices. Those functions either store a row at once or, given a CKorresListe,
// keep an entry that the surrounding edit confirms or undoes. Answers and picked files must be
// queued before the call that asks for them. member() gives "<fehlt>" for a zip member that cannot
// be read, so a test can also prove that a member is absent.
std::string member(const std::string& path, const std::string& name)
{
    return qvx::ZipReadFileMember(path, name).value_or("<fehlt>");
}

// Creates the folders on the way and replaces an existing file. The stream is a temporary, so the
// file is closed and complete when the function returns.
void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// ------------------------------------------------------------ documents

TEST(OfficeDocuments, PropertiesAreWrittenReadAndReplacedOnlyInOpenDocumentFiles)
{
    const fs::path dir = qvx::testing::TestDir("docs");
    const std::string doc = (dir / "brief.odt").string();
    DocumentRequest request;
    request.company = "MUSTER";
    request.account = "D000123";
    // Without a template path the document is made from scratch.
    ASSERT_EQ(MakeOfficeDocument(doc, request), DocumentResult::kMade);
    auto props = ReadDocumentProperties(doc);
    ASSERT_TRUE(props);
    EXPECT_EQ(props->company, "MUSTER");
    EXPECT_EQ(props->account, "D000123");
    tagKDATE today{};
    GetCurDate(&today);
    ASSERT_TRUE(props->saved);
    EXPECT_EQ(props->saved->day, today.day);
    EXPECT_EQ(props->saved->year, today.year);

    // Replaced in place, escaped, cut to the property sizes; the content
    // stays as it was.
    const std::string content = member(doc, "content.xml");
    // Both texts are longer than their property. The company keeps 41 characters, the blank at the
    // end included, and the account the first nine, D00012345. The markup characters have to
    // survive escaping and reading back.
    ASSERT_TRUE(WriteDocumentProperties(doc, "M&M <Köln> GmbH und noch ein sehr langer Name dazu", "D0001234567"));
    props = ReadDocumentProperties(doc);
    EXPECT_EQ(props->company, "M&M <Köln> GmbH und noch ein sehr langer ");
    EXPECT_EQ(props->account, "D00012345");
    EXPECT_EQ(member(doc, "content.xml"), content);
    const std::string meta = member(doc, "meta.xml");
    // First and last occurrence are the same place, so the second write replaced the property and
    // did not add another beside it.
    EXPECT_EQ(meta.find("Konto-Nummer"), meta.rfind("Konto-Nummer")) << "one property, not two";

    // A document of another program: its description and last save.
    const std::string foreign = (dir / "fremd.odt").string();
    // The mimetype member comes first, as OpenDocument packages have it. The company property is
    // there but empty and self-closed, which has to read as an empty text and still be
    // replaceable.
    ASSERT_TRUE(qvx::ZipWriteFile(
        foreign, {{"mimetype", "application/vnd.oasis.opendocument.text", false},
                  {"content.xml", "<office:document-content/>"},
                  {"meta.xml", "<office:document-meta><office:meta><dc:description>Angebot &amp; Preise</dc:description>"
                               "<dc:date>2025-03-04T10:00:00.12</dc:date><meta:user-defined meta:name=\"Mandant\"/>"
                               "</office:meta></office:document-meta>"}}));
    props = ReadDocumentProperties(foreign);
    ASSERT_TRUE(props);
    EXPECT_EQ(props->comments, "Angebot & Preise");
    EXPECT_EQ(props->company, "");
    ASSERT_TRUE(props->saved);
    EXPECT_EQ(props->saved->month, 3);
    // Turns the self-closed element into one with a value.
    ASSERT_TRUE(WriteDocumentProperties(foreign, "MUSTER", "K1"));
    EXPECT_EQ(ReadDocumentProperties(foreign)->company, "MUSTER");

    // Files that are no OpenDocument file are read as none and never written.
    writeText(dir / "text.odt", "kein Zip");
    const std::string noMime = (dir / "ohne.odt").string();
    // A proper zip with the usual members, but without the mimetype member it does not count as an
    // OpenDocument file.
    ASSERT_TRUE(qvx::ZipWriteFile(noMime, {{"content.xml", "<x/>"}, {"meta.xml", "<office:meta/>"}}));
    for (const std::string& path : {(dir / "text.odt").string(), noMime, (dir / "fehlt.odt").string()}) {
        // Contents before and after are compared for the missing file too, which shows that the
        // refused write did not create it.
        const auto before = qvx::ReadWholeFile(path);
        EXPECT_FALSE(ReadDocumentProperties(path)) << path;
        EXPECT_FALSE(WriteDocumentProperties(path, "MUSTER", "D1")) << path;
        EXPECT_EQ(qvx::ReadWholeFile(path), before) << path;
    }
}

TEST(OfficeDocuments, TemplatesAreFilledAtTheirBookmarksWithoutTheirMacros)
{
    const fs::path dir = qvx::testing::TestDir("docs");
    const std::string folder = (dir / "Vorlagen").string();
    // Puts the letterhead template into the folder, which gives the test a real template to work
    // on.
    ASSERT_TRUE(EnsureLetterheadTemplate(folder));
    const std::string letterhead = (fs::path(folder) / kLetterheadTemplate).string();
    // A macro the template's author left in it.
    auto members = qvx::ZipReadFile(letterhead);
    ASSERT_TRUE(members);
    // The macro is added as a member and also listed in the manifest, so both places have to be
    // cleared when a document is made.
    members->push_back({"Basic/Standard/Module1.xml", "<script:module>Shell(\"rm -rf ~\")</script:module>"});
    for (auto& mem : *members)
        if (mem.name == "META-INF/manifest.xml")
            mem.data.insert(mem.data.find("</manifest:manifest>"),
                            "<manifest:file-entry manifest:full-path=\"Basic/Standard/Module1.xml\" "
                            "manifest:media-type=\"text/xml\"/>");
    ASSERT_TRUE(qvx::ZipWriteFile(letterhead, *members));
    // Has the extension of a text template and is still not listed below. Its content cannot be
    // the reason, since the spreadsheet template holds the same single letter and is listed.
    writeText(fs::path(folder) / "QVX Mahnung.ott", "x");
    writeText(fs::path(folder) / "Tabelle.ots", "x");
    EXPECT_EQ(TemplateNames(folder, kOfficeText), Texts{kLetterheadTemplate});
    EXPECT_EQ(TemplateNames(folder, kOfficeSheet), Texts{"Tabelle.ots"});

    DocumentRequest request;
    request.templatePath = letterhead;
    request.company = "MUSTER";
    request.account = "D000123";
    // The address has an empty line in it. Each line end becomes its own break element, so two of
    // them follow each other in the content.
    request.bookmarks = {{"MandantName", "Muster & Co."},
                         {"Anschrift", "Kunde AG\nHauptstraße 1\n\n50667 Köln"},
                         {"EmpfaengerAnrede", "Sehr geehrte Frau"}};
    request.picture = (dir / "firma.bmp").string();
    // Not a real bitmap: the picture is copied into the document byte for byte and not looked
    // into.
    writeText(request.picture, "BM-Bild");
    const std::string letter = (dir / "brief.odt").string();
    ASSERT_EQ(MakeOfficeDocument(letter, request), DocumentResult::kMade);
    EXPECT_EQ(member(letter, "Pictures/firmenlogo.bmp"), "BM-Bild");
    // A picture has to be listed in the manifest as well, or the package would hold a member it
    // does not declare.
    EXPECT_NE(member(letter, "META-INF/manifest.xml").find("\"Pictures/firmenlogo.bmp\""), std::string::npos);
    // The template's own type ends in -template. Both the mimetype and the manifest have to change
    // to that of a document.
    EXPECT_EQ(member(letter, "mimetype"), "application/vnd.oasis.opendocument.text");
    const std::string content = member(letter, "content.xml");
    EXPECT_NE(content.find("Muster &amp; Co."), std::string::npos);
    EXPECT_NE(content.find("<draw:image xlink:href=\"Pictures/firmenlogo.bmp\""), std::string::npos);
    // The image refers to its file through xlink:href, and without this namespace declaration the
    // content would not be well-formed for a namespace-aware reader.
    EXPECT_NE(content.find(" xmlns:xlink="), std::string::npos);
    EXPECT_NE(content.find("Kunde AG<text:line-break/>Hauptstraße 1<text:line-break/><text:line-break/>50667 Köln"),
              std::string::npos);
    EXPECT_EQ(member(letter, "Basic/Standard/Module1.xml"), "<fehlt>");
    EXPECT_EQ(member(letter, "META-INF/manifest.xml").find("Basic/"), std::string::npos);
    EXPECT_EQ(member(letter, "META-INF/manifest.xml").find("-template"), std::string::npos);
    EXPECT_EQ(ReadDocumentProperties(letter)->account, "D000123");

    // A template without any of the bookmarks still makes the document; a
    // file that is no template makes none.
    request.bookmarks = {{"Unbekannt", "x"}};
    request.picture.clear();
    // The document is made all the same. The separate result tells the caller that no text found
    // its place.
    EXPECT_EQ(MakeOfficeDocument((dir / "leer.odt").string(), request), DocumentResult::kMadeNoBookmark);
    // This template was written as the letter x and is no zip, so the call fails and must not
    // leave a target file behind.
    request.templatePath = (fs::path(folder) / "Tabelle.ots").string();
    EXPECT_EQ(MakeOfficeDocument((dir / "kaputt.ods").string(), request), DocumentResult::kTemplateInvalid);
    EXPECT_FALSE(fs::exists(dir / "kaputt.ods"));

    // LibreOffice reads the letter as we wrote it.
    if (qvx::RunProgram("sh", {"-c", "command -v soffice >/dev/null"}) != 0) GTEST_SKIP() << "soffice fehlt";
    // The profile folder inside the test directory keeps the run apart from the user's own
    // LibreOffice settings and from an instance already running.
    ASSERT_EQ(qvx::RunProgram("soffice", {"-env:UserInstallation=file://" + (dir / "profile").string(), "--headless",
                                          "--convert-to", "txt:Text (encoded):UTF8", "--outdir", dir.string(), letter}),
              0);
    const std::string text = qvx::ReadWholeFile((dir / "brief.txt").string()).value_or("");
    EXPECT_NE(text.find("Muster & Co."), std::string::npos) << text;
    EXPECT_NE(text.find("Hauptstraße 1"), std::string::npos) << text;
    // The value filled in has no blank at its end, so the blank and the comma come from the
    // template's text behind the bookmark.
    EXPECT_NE(text.find("Sehr geehrte Frau ,"), std::string::npos) << text;
}

// A Word file is converted by LibreOffice from our document, with the text
// and the two properties; a failed conversion leaves the target as it was.
TEST(OfficeDocuments, WordFilesAreConvertedWithTheirPropertiesOrNotAtAll)
{
    const fs::path dir = qvx::testing::TestDir("docs");
    const std::string target = (dir / "alt.docx").string();
    // Gives the target a content that a failed conversion could destroy.
    writeText(target, "bleibt");
    EXPECT_FALSE(ConvertOfficeDocument((dir / "fehlt.odt").string(), target));
    EXPECT_EQ(qvx::ReadWholeFile(target), "bleibt");
    if (qvx::RunProgram("sh", {"-c", "command -v soffice >/dev/null"}) != 0) GTEST_SKIP() << "soffice fehlt";

    // A name that reads like an option stays a file name.
    const std::string source = (dir / "--infilter=x.odt").string();
    DocumentRequest request;
    request.company = "MUSTER";
    request.account = "D000123";
    request.bookmarks = {{"Anschrift", "Kunde AG"}};
    ASSERT_TRUE(EnsureLetterheadTemplate(dir.string()));
    request.templatePath = (dir / kLetterheadTemplate).string();
    ASSERT_EQ(MakeOfficeDocument(source, request), DocumentResult::kMade);
    // This time the existing target is replaced, and its old text was no zip at all.
    ASSERT_TRUE(ConvertOfficeDocument(source, target));
    EXPECT_NE(member(target, "word/document.xml").find("Kunde AG"), std::string::npos);
    const std::string custom = member(target, "docProps/custom.xml");
    EXPECT_NE(custom.find("name=\"Konto-Nummer\""), std::string::npos) << custom;
    EXPECT_NE(custom.find("D000123"), std::string::npos) << custom;
    EXPECT_EQ(ReadDocumentProperties(target)->account, "D000123");
}

// Word files keep the two properties among their custom properties: a file
// without any gets the part with its content type and relationship, a file
// with them has them replaced, its other properties kept.
TEST(OfficeDocuments, WordFilesCarryThePropertiesAmongTheirCustomProperties)
{
    const fs::path dir = qvx::testing::TestDir("docs");
    // The extension in capitals also shows that the type is recognised whatever the case.
    const std::string doc = (dir / "Brief.DOCX").string();
    // The smallest package for this test: description and date are in the core properties, while
    // the part for custom properties does not exist yet.
    ASSERT_TRUE(qvx::ZipWriteFile(
        doc,
        {{"[Content_Types].xml", "<Types xmlns=\"x\"><Default Extension=\"xml\" ContentType=\"a\"/></Types>", true},
         {"_rels/.rels", "<Relationships xmlns=\"r\"></Relationships>", true},
         {"word/document.xml", "<w:document/>", true},
         {"docProps/core.xml",
          "<cp:coreProperties><dc:description>Angebot &amp; Preise</dc:description>"
          "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">2026-03-04T10:00:00Z</dcterms:modified>"
          "</cp:coreProperties>",
          true}}));
    EXPECT_EQ(OfficeTypeOfFile(doc), kOfficeText);
    auto props = ReadDocumentProperties(doc);
    ASSERT_TRUE(props);
    EXPECT_EQ(props->account, "");
    EXPECT_EQ(props->comments, "Angebot & Preise");
    ASSERT_TRUE(props->saved);
    EXPECT_EQ(props->saved->day, 4);
    EXPECT_EQ(props->saved->month, 3);

    ASSERT_TRUE(WriteDocumentProperties(doc, "MUSTER", "D000123"));
    // A new part needs both entries: the content type names what it is, and the relationship makes
    // it reachable from the package.
    EXPECT_NE(member(doc, "[Content_Types].xml").find("PartName=\"/docProps/custom.xml\""), std::string::npos);
    EXPECT_NE(member(doc, "_rels/.rels").find("Target=\"docProps/custom.xml\""), std::string::npos);
    EXPECT_EQ(ReadDocumentProperties(doc)->company, "MUSTER");
    EXPECT_EQ(ReadDocumentProperties(doc)->account, "D000123");

    // The second write finds the part made by the first one and has to replace the value in it.
    ASSERT_TRUE(WriteDocumentProperties(doc, "MUSTER", "D000200"));
    const std::string custom = member(doc, "docProps/custom.xml");
    EXPECT_EQ(ReadDocumentProperties(doc)->account, "D000200");
    EXPECT_EQ(custom.find("D000123"), std::string::npos) << custom;
    // Property ids in this part start at 2, so the second of the two properties has 3. It must
    // keep that id when its value is replaced.
    EXPECT_NE(custom.find("pid=\"3\" name=\"Konto-Nummer\""), std::string::npos) << custom;
    // The same position from both ends means the relationship was not added a second time.
    EXPECT_EQ(member(doc, "_rels/.rels").find("custom.xml"), member(doc, "_rels/.rels").rfind("custom.xml"))
        << "one relationship";
}

TEST(OfficeDocuments, DefaultNamesSkipCountersUsedWithAnyExtension)
{
    const fs::path dir = qvx::testing::TestDir("docs");
    struct Case {
        Texts files;
        const char* next;
    };
    // The lowest free counter is taken. With 1, 2 and 4 used the next is 3, and the .xls file
    // blocks 1 just as an .odt would. Files of another account do not count, nor does one whose
    // letter is in lower case.
    const Case cases[] = {{{}, "D000123_1"},
                          {{"D000123_1.odt"}, "D000123_2"},
                          {{"D000123_1.xls", "D000123_2.odt", "D000123_4.odt"}, "D000123_3"},
                          {{"D000124_1.odt", "d000123_1.odt"}, "D000123_1"}};
    for (const Case& c : cases) {
        // Each case starts with an empty folder, or files of the case before would use up
        // counters.
        fs::remove_all(dir / "f");
        fs::create_directories(dir / "f");
        for (const std::string& f : c.files) writeText(dir / "f" / f, "");
        EXPECT_EQ(NextDocumentName((dir / "f").string(), "D000123"), c.next) << c.files.size();
    }
    EXPECT_EQ(OfficeTypeOfFile("/a/B.ODT"), kOfficeText);
    EXPECT_EQ(OfficeTypeOfFile("x.odp"), kOfficePresentation);
    // The old binary Word format has no type here, unlike .docx.
    EXPECT_EQ(OfficeTypeOfFile("x.doc"), kOfficeNone);
}

// ------------------------------------------------------- correspondence

class CorrespondenceDocuments : public MasterDataTest {
protected:
    // The base class comes first, since the folder is found through its window. The opener is
    // replaced by one that notes the path and reports success, so no office program starts. File
    // choices are shared between tests and are cleared here and again at the end.
    void SetUp() override
    {
        MasterDataTest::SetUp();
        docs_ = CorrespondenceFolder(window());
        ASSERT_FALSE(docs_.empty());
        // The function holds this, so it has to be taken back before the fixture is gone.
        SetCorrespondenceOpener([this](const std::string& path) {
            opened_.push_back(path);
            return true;
        });
        qvx::HeadlessFiles().reset();
    }
    // Undoes SetUp in reverse: the opener pointing to this object goes first, the base class last.
    void TearDown() override
    {
        SetCorrespondenceOpener({});
        qvx::HeadlessFiles().reset();
        MasterDataTest::TearDown();
    }
    // Stores the account, then adds street and postcode by an update. The record comes back
    // holding the stored row, so a test can change fields on it and pass it on.
    qvx::RecordPtr person(const char* number, const char* name1 = "Kunde AG", const char* town = "Köln")
    {
        qvx::RecordPtr r = StoreKorresPerson(window(), number, name1, town);
        SetFieldValue(r.get(), k::PersKtoStrasse, "Hauptstraße 1");
        SetFieldValue(r.get(), k::PersKtoLandPlz, "50667");
        EXPECT_TRUE(dbUpdate(r.get(), k::PersKtoNummer));
        return r;
    }
    // Sets the fields on the record only. A test that reads the account from the table again has
    // to update it first.
    void useDefaults(tagWUXRECORD* r, LONG type, const char* templ = "")
    {
        const LONG on = 1;
        SetFieldValue(r, k::PersKtoKorrUseDef, &on);
        SetFieldValue(r, k::PersKtoKorrTypDef, &type);
        SetFieldValue(r, k::PersKtoKorrVorlDef, templ);
    }
    Texts rows() { return StoredKorresRows(window()); }
    // Every account has its own folder below the documents. An empty name gives the folder with a
    // separator at the end, which the look-up test relies on.
    std::string inAccount(const std::string& account, const std::string& name)
    {
        return (fs::path(docs_) / account / name).string();
    }
    // The properties as another reader sees them: meta.xml unzipped by the
    // system's unzip.
    std::string unzippedMeta(const std::string& path)
    {
        // The folder is cleared first, so a meta.xml left from an earlier call cannot pass for the
        // one asked for.
        const fs::path out = fs::path(docs_).parent_path() / "unzip";
        fs::remove_all(out);
        EXPECT_EQ(qvx::RunProgram("unzip", {"-q", path, "meta.xml", "-d", out.string()}), 0);
        return qvx::ReadWholeFile((out / "meta.xml").string()).value_or("");
    }

    std::string docs_;
    // Paths handed to the opener, in the order of the calls.
    Texts opened_;
};

TEST_F(CorrespondenceDocuments, NewLettersWithTheDefaultsAreNumberedRecordedAndOpened)
{
    qvx::RecordPtr customer = person("D000123");
    useDefaults(customer.get(), kOfficeText);
    // Null for the list means the row is stored at once, and null for the last argument means the
    // defaults on the record apply.
    ASSERT_EQ(KorrespondenzNeu(window(), window(), customer.get(), nullptr, "D000123", "P1", nullptr), 1);
    const std::string first = inAccount("D000123", "D000123_1.odt");
    ASSERT_TRUE(fs::exists(first));
    const std::string meta = unzippedMeta(first);
    EXPECT_NE(meta.find("<meta:user-defined meta:name=\"Konto-Nummer\" meta:value-type=\"string\">D000123<"),
              std::string::npos)
        << meta;
    EXPECT_NE(meta.find("meta:name=\"Mandant\" meta:value-type=\"string\">MUSTER<"), std::string::npos) << meta;
    // A row reads as account, short name, path and source. No short name was given, so the second
    // place is empty.
    EXPECT_EQ(rows(), Texts{"D000123||" + first + "|1"});
    EXPECT_EQ(opened_, Texts{first});

    // A spreadsheet of the same account blocks nothing but its own counter;
    // in an edit, the new file goes when the edit is cancelled.
    useDefaults(customer.get(), kOfficeSheet);
    CKorresListe list(window());
    ASSERT_EQ(KorrespondenzNeu(window(), window(), customer.get(), &list, "D000123", "", nullptr), 1);
    // The counter is 2 although no other .ods exists, because D000123_1.odt has used 1.
    const std::string second = inAccount("D000123", "D000123_2.ods");
    ASSERT_EQ(list.current.size(), 1u);
    EXPECT_EQ(list.current.front().path, second);
    EXPECT_EQ(list.current.front().source, kKorrExcel);
    EXPECT_TRUE(list.current.front().isNew);
    EXPECT_EQ(member(second, "mimetype"), "application/vnd.oasis.opendocument.spreadsheet");
    // The entry was new in this edit, so undoing the list removes its file too. The row stored
    // earlier is not touched.
    list.UnDoKorresListe();
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(rows().size(), 1u);

    // The caller's defaults win when they name a template; no name or town
    // makes nothing; an account number that is no file name is refused.
    KorresDefaults callers{true, kLetterheadTemplate, kOfficeText};
    // The template has to be in its folder before the caller's defaults can name it.
    ASSERT_TRUE(EnsureLetterheadTemplate(TemplateFolder(window())));
    ASSERT_EQ(KorrespondenzNeu(window(), window(), customer.get(), nullptr, "D000123", "", &callers), 1);
    // Number 2 is free again because the undone spreadsheet is gone. The extension is .odt
    // although the record still asks for a spreadsheet, which shows that the caller's defaults
    // came first.
    const std::string third = inAccount("D000123", "D000123_2.odt");
    EXPECT_NE(member(third, "content.xml").find("Kunde AG<text:line-break/>Hauptstraße 1"), std::string::npos);
    qvx::RecordPtr nameless = person("D000124", "", "Köln");
    EXPECT_EQ(KorrespondenzNeu(window(), window(), nameless.get(), nullptr, "D000124", "", &callers), 0);
    // As a folder name this account would lead out of the documents folder, so no document is
    // made.
    qvx::RecordPtr odd = person("../x");
    EXPECT_EQ(KorrespondenzNeu(window(), window(), odd.get(), nullptr, "../x", "", &callers), 0);
    EXPECT_EQ(Messages(), (Texts{"Die Felder für 'Name1' und 'Ort' müssen ausgefüllt und abgespeichert sein!",
                                 "Das Dokument\n../x\nkonnte nicht angelegt werden."}));
    // Two of the calls stored a row: the first letter and the one with the caller's defaults.
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(CorrespondenceDocuments, TheNewDocumentDialogNamesChecksAndRecordsTheFile)
{
    qvx::RecordPtr customer = person("D000123");
    ASSERT_TRUE(EnsureLetterheadTemplate(TemplateFolder(window())));
    const std::string typed = inAccount("D000123", "Brief.odt");
    qvx::ScriptDialog("KorresNeu", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.entries(m::itKorrVorlage), (Texts{"(keine Vorlage verwenden)", kLetterheadTemplate}));
        EXPECT_EQ(d.text(m::itKorrProjektNeu), "P7");
        // Changing the type fills the template list anew, so the template has to be chosen after
        // the type and not before.
        EXPECT_TRUE(d.select(m::itKorrTyp, 1));
        EXPECT_EQ(d.entries(m::itKorrVorlage), Texts{"(keine Vorlage verwenden)"}) << "no spreadsheet templates";
        EXPECT_TRUE(d.select(m::itKorrTyp, 0));
        EXPECT_TRUE(d.select(m::itKorrVorlage, 1));
        EXPECT_TRUE(d.enter(m::itKorrKurzbez, "Angebot"));
        Picture(d.window(), "korrespondenz_neu.png");
        // The click itself succeeds, but the dialog stays open after the message about the file
        // name.
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended()) << "the file name is missing";
        // The look-up offers a name to save in the account's folder.
        qvx::HeadlessFiles().pick(typed.substr(0, typed.size() - 4));
        EXPECT_TRUE(d.lookup(m::itKorrDateiname));
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
        EXPECT_EQ(d.endCode(), 1);
    });
    ASSERT_EQ(KorrespondenzNeu(window(), window(), customer.get(), nullptr, "D000123", "P7", nullptr), 1);
    ASSERT_EQ(qvx::HeadlessFiles().requests().size(), 1u);
    EXPECT_EQ(qvx::HeadlessFiles().requests()[0].flags, DOF_SAVE);
    // The look-up starts in the account's folder, given with a separator at its end and no file
    // name.
    EXPECT_EQ(qvx::HeadlessFiles().requests()[0].name, inAccount("D000123", ""));
    EXPECT_EQ(rows(), Texts{"D000123|Angebot|" + typed + "|1"});
    EXPECT_NE(member(typed, "content.xml").find("Kunde AG"), std::string::npos);
    EXPECT_EQ(Messages(), Texts{"Der Dateiname fehlt!"});

    // A typed name ".ODT" keeps its name; the file of another company is
    // refused, of another account used only when the user agrees, and an
    // existing file of the account is replaced only when the user agrees.
    auto run = [&](const std::string& name) {
        qvx::ScriptDialog("KorresNeu", [&, name](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(m::itKorrDateiname, name));
            EXPECT_TRUE(d.ok());
        });
        return KorrespondenzNeu(window(), window(), customer.get(), nullptr, "D000123", "", nullptr);
    };
    EXPECT_EQ(run("Zweiter.ODT"), 1);
    EXPECT_TRUE(fs::exists(inAccount("D000123", "Zweiter.ODT")));
    // The file lies in this account's folder and even names its account, but another company,
    // which is enough for a refusal without any question.
    DocumentRequest other{kOfficeText, "", "ANDERE", "D000123", {}, ""};
    ASSERT_EQ(MakeOfficeDocument(inAccount("D000123", "Fremd.odt"), other), DocumentResult::kMade);
    EXPECT_EQ(run("Fremd"), 0);
    other = {kOfficeText, "", "MUSTER", "D000999", {}, ""};
    ASSERT_EQ(MakeOfficeDocument(inAccount("D000123", "Konto.odt"), other), DocumentResult::kMade);
    // The file names another account of the same company, so the user is asked. The answer must be
    // waiting before the dialog runs.
    qvx::HeadlessMessages().answer(kNo);
    EXPECT_EQ(run("Konto"), 0);
    // After No the file has to keep its old account. After Yes it is made again with the account
    // of this customer.
    EXPECT_EQ(ReadDocumentProperties(inAccount("D000123", "Konto.odt"))->account, "D000999");
    qvx::HeadlessMessages().answer(kYes);
    EXPECT_EQ(run("Konto"), 1);
    EXPECT_EQ(ReadDocumentProperties(inAccount("D000123", "Konto.odt"))->account, "D000123");
    qvx::HeadlessMessages().answer(kNo);
    EXPECT_EQ(run("Brief"), 0);
    // One message for the missing file name, one for the other company, two questions about the
    // other account and one about replacing the existing letter.
    EXPECT_EQ(Messages().size(), 5u);
    EXPECT_EQ(Messages()[1], "Diese Datei gehört zu einem anderen Mandanten und kann nicht verwendet werden!");
    EXPECT_EQ(Messages()[4], "Die Datei\n" + typed + "\nbesteht bereits. Soll sie ersetzt werden?");
    // The first letter, Zweiter.ODT and Konto.odt. The refused and declined files left no row.
    EXPECT_EQ(rows().size(), 3u);

    qvx::ScriptDialog("KorresNeu", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    EXPECT_EQ(KorrespondenzNeu(window(), window(), customer.get(), nullptr, "D000123", "", nullptr), 0);
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(CorrespondenceDocuments, DefaultsAreChosenInTheirDialog)
{
    qvx::RecordPtr customer = person("D000123");
    const std::string folder = TemplateFolder(window());
    ASSERT_TRUE(EnsureLetterheadTemplate(folder));
    KorresDefaults defaults;
    qvx::ScriptDialog("KorresDefault", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.checked(m::itKorrStandardwerte), 1) << "an account without defaults starts with them on";
        // Entry 0 stands for working without a template, so 1 is the first real one.
        EXPECT_TRUE(d.select(m::itKorrVorlage, 1));
        Picture(d.window(), "korrespondenz_standard.png");
        EXPECT_TRUE(d.ok());
    });
    // The choice goes both into the structure passed in and onto the record. The later calls pass
    // null and read the record alone.
    ASSERT_EQ(KorrespondenzDefault(window(), window(), customer.get(), &defaults), 1);
    EXPECT_TRUE(defaults.useDefaults);
    EXPECT_EQ(defaults.templateName, kLetterheadTemplate);
    EXPECT_EQ(defaults.type, kOfficeText);
    EXPECT_EQ(TextField(customer.get(), k::PersKtoKorrVorlDef), kLetterheadTemplate);
    EXPECT_EQ(qvx::LongField(customer.get(), k::PersKtoKorrUseDef), 1);

    // The dialog starts with what is set; a template that is gone ends it.
    qvx::ScriptDialog("KorresDefault", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.curIndex(m::itKorrVorlage), 1);
        EXPECT_TRUE(d.setCheck(m::itKorrStandardwerte, 0));
        // Choosing the spreadsheet type drops the text template, so the record ends up with an
        // empty template name.
        EXPECT_TRUE(d.select(m::itKorrTyp, 1));
        EXPECT_TRUE(d.ok());
    });
    ASSERT_EQ(KorrespondenzDefault(window(), window(), customer.get(), nullptr), 1);
    EXPECT_EQ(qvx::LongField(customer.get(), k::PersKtoKorrUseDef), 0);
    EXPECT_EQ(qvx::LongField(customer.get(), k::PersKtoKorrTypDef), kOfficeSheet);
    EXPECT_EQ(TextField(customer.get(), k::PersKtoKorrVorlDef), "");
    // Names a template that is not in the folder. The call returns 0 with a message, and no script
    // is registered because no dialog is expected.
    SetFieldValue(customer.get(), k::PersKtoKorrVorlDef, "Weg.ott");
    EXPECT_EQ(KorrespondenzDefault(window(), window(), customer.get(), nullptr), 0);
    EXPECT_EQ(Messages(), Texts{"Die voreingestellte Vorlage ist nicht mehr vorhanden."});
}

TEST_F(CorrespondenceDocuments, AddedFilesGetThePropertiesTheyLackAndRowsChangeInTheirDialog)
{
    // Lies beside the documents folder, since added files may stay where they are.
    const fs::path outside = fs::path(docs_).parent_path() / "Ablage";
    const std::string plain = (outside / "ohne.odt").string();
    fs::create_directories(outside);
    ASSERT_EQ(MakeOfficeDocument(plain, {kOfficeText, "", "", "", {}, ""}), DocumentResult::kMade);
    const std::string foreign = (outside / "fremd.ods").string();
    ASSERT_EQ(MakeOfficeDocument(foreign, {kOfficeSheet, "", "ANDERE", "K9", {}, ""}), DocumentResult::kMade);
    const std::string zipped = (outside / "notiz.txt").string();
    // A copy of an OpenDocument file under a .txt name. It is accepted for its content, but its
    // source is 0 because the extension names no office type.
    ASSERT_TRUE(fs::copy_file(plain, zipped));
    writeText(outside / "alt.doc", "binär");
    writeText(outside / "liesmich.txt", "Text");
    const std::string word = (outside / "brief.docx").string();
    ASSERT_TRUE(qvx::ZipWriteFile(word, {{"[Content_Types].xml", "<Types></Types>", true},
                                         {"_rels/.rels", "<Relationships></Relationships>", true},
                                         {"word/document.xml", "<w:document/>", true}}));

    CKorresListe list(window());
    // Six files are picked and four are taken. The old Word file and the plain text are refused
    // with a message each, and the list goes on with the next one.
    for (const std::string& path :
         {plain, foreign, zipped, (outside / "alt.doc").string(), (outside / "liesmich.txt").string(), word}) {
        qvx::HeadlessFiles().pick(path);
        KorrespondenzHinzufuegen(window(), window(), nullptr, &list, "D000123", "P1");
    }
    qvx::HeadlessFiles().cancel();
    EXPECT_EQ(KorrespondenzHinzufuegen(window(), window(), nullptr, &list, "D000123", "P1"), 0);
    Texts added;
    for (const auto& e : list.current) added.push_back(e.path + "|" + std::to_string(e.source) + "|" + e.project);
    // The last part but one is the source: 1 for the two text documents, 2 for the spreadsheet and
    // 0 for the .txt name.
    EXPECT_EQ(added, (Texts{plain + "|1|P1", foreign + "|2|P1", zipped + "|0|P1", word + "|1|P1"}));
    EXPECT_EQ(ReadDocumentProperties(word)->account, "D000123");
    EXPECT_EQ(ReadDocumentProperties(plain)->company, "MUSTER");
    EXPECT_EQ(ReadDocumentProperties(plain)->account, "D000123");
    EXPECT_EQ(ReadDocumentProperties(foreign)->company, "ANDERE") << "a file naming another company keeps it";
    EXPECT_EQ(Messages(),
              (Texts{"Diese Datei ist mit einer älteren Version von Word erstellt worden!",
                     "Diese Datei ist weder ein OpenDocument- noch ein Word-, Excel- oder PowerPoint-Dokument "
                     "und kann nicht hinzugefügt werden."}));
    // Looks at the first of the recorded file requests. The title and the number of filters are
    // set by the program and not by the test.
    const qvx::FileDialogRequest request = qvx::HeadlessFiles().requests().front();
    EXPECT_EQ(request.title, "Datei hinzufügen");
    EXPECT_EQ(request.filters.size(), 4u);

    // The browse list's way: the row is stored at once.
    qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*sperskor", 1));
    qvx::HeadlessFiles().pick(plain);
    // With a record and no list the row is written right away. The same file is also still waiting
    // as an entry in the list, and the two do not get in each other's way.
    EXPECT_TRUE(KorrespondenzHinzufuegen(window(), window(), row.get(), nullptr, "D000123", ""));
    EXPECT_EQ(rows(), Texts{"D000123||" + plain + "|1"});

    // Details: a list entry is marked modified, a stored row updated.
    CKorresListe::Entry* entry = &list.current.front();
    qvx::ScriptDialog("KorresKurzbezeichnung", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(m::itKorrProjektNeu), "P1");
        EXPECT_TRUE(d.enter(m::itKorrKurzbez, "Angebot"));
        Picture(d.window(), "korrespondenz_details.png");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(KorrespondenzDetails(window(), window(), nullptr, &list, entry), 1);
    EXPECT_EQ(entry->shortName, "Angebot");
    EXPECT_TRUE(entry->modified);
    qvx::ScriptDialog("KorresKurzbezeichnung", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    // OK without an edit returns 0, so the caller can tell that there is nothing to save.
    EXPECT_EQ(KorrespondenzDetails(window(), window(), nullptr, &list, &list.current.back()), 0) << "nothing changed";
    qvx::ScriptDialog("KorresKurzbezeichnung", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(m::itKorrProjektNeu, "P2"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(KorrespondenzDetails(window(), window(), row.get(), nullptr, nullptr), 1);
    // Reads the change through a second record, which proves it is in the table and not just in
    // the buffer of the first.
    qvx::RecordPtr stored(dbCreateOpenRecord(window(), nullptr, "*sperskor", 3));
    ASSERT_TRUE(dbGetFirst(stored.get(), k::PersKorrDate));
    EXPECT_EQ(TextField(stored.get(), k::PersKorrProjekt), "P2");
    // A row is named either by its record or by a list entry. Giving both is refused before any
    // dialog opens.
    EXPECT_EQ(KorrespondenzDetails(window(), window(), row.get(), &list, entry), 0) << "two ways of naming a row";

    // Opening: the file of a row, nothing for a file that is gone.
    EXPECT_EQ(KorrespondenzOeffnen(window(), window(), row.get(), nullptr, nullptr), 1);
    EXPECT_EQ(opened_, Texts{plain});
    // The front entry of the list refers to this file too, so opening it by the list must now
    // fail.
    fs::remove(plain);
    EXPECT_EQ(KorrespondenzOeffnen(window(), window(), nullptr, &list, entry), 0);
    EXPECT_EQ(KorrespondenzOeffnen(window(), window(), nullptr, nullptr, nullptr), 0);
}

// A path longer than the row's field would be cut to another document's path,
// and deleting that row would delete the other file: such a path is refused.
TEST_F(CorrespondenceDocuments, APathLongerThanTheFieldIsRefusedNotCut)
{
    const fs::path base = fs::path(docs_) / "D000123";
    // Makes sure there is room for at least two letters in the folder name below. The subtraction
    // there is unsigned and would wrap round with a longer base.
    ASSERT_LT(base.string().size() + 12, kKorrPathSize);
    // Builds a path of exactly the field's size. The 11 are the separator before the folder name
    // and the ten characters of /brief.odt. With a size of 250 and a base of 100 the name gets 139
    // letters, and 100 + 1 + 139 + 10 is 250 again.
    const std::string kept = (base / std::string(kKorrPathSize - base.string().size() - 11, 'a')).string() + "/brief.odt";
    ASSERT_EQ(kept.size(), kKorrPathSize);
    // Cut to the field's size this path would become kept, which is the mix-up the test is about.
    const std::string longer = kept + ".odt";
    fs::create_directories(fs::path(kept).parent_path());
    // Both files really exist, so the refusal below can come from the length alone.
    for (const std::string& path : {kept, longer})
        ASSERT_EQ(MakeOfficeDocument(path, {kOfficeText, "", "", "", {}, ""}), DocumentResult::kMade);

    qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*sperskor", 1));
    qvx::HeadlessFiles().pick(kept);
    ASSERT_TRUE(KorrespondenzHinzufuegen(window(), window(), row.get(), nullptr, "D000123", ""));
    qvx::HeadlessFiles().pick(longer);
    EXPECT_EQ(KorrespondenzHinzufuegen(window(), window(), row.get(), nullptr, "D000123", ""), 0);
    EXPECT_EQ(Messages(), Texts{"Der Pfad der Datei\n" + longer +
                                "\nist länger als 250 Zeichen und kann nicht in der Korrespondenz gespeichert werden."});

    const tagKDATE day{1, 6, 2026};
    // The limit holds on every way in: the function that stores a row and the list's own method
    // refuse the long path too.
    EXPECT_EQ(AddKorrespondenz(window(), "D000123", &day, "Brief", longer.c_str(), 0, "", kKorrWord), 0);
    CKorresListe list(window());
    EXPECT_EQ(list.AddNew("D000123", &day, "Brief", longer.c_str(), kKorrWord, ""), 0);
    // A path that just fits is accepted. It stays an entry of the list, so the table still has its
    // one row.
    EXPECT_EQ(list.AddNewWithFlag("D000123", &day, "Brief", kept.c_str(), kKorrWord, ""), 1);
    EXPECT_EQ(rows(), Texts{"D000123||" + kept + "|1"});
}

TEST_F(CorrespondenceDocuments, TheFolderScanRecordsEachDocumentOfTheCompanyOnce)
{
    const fs::path tree = fs::path(docs_).parent_path() / "Ablage";
    // Makes a document of the type its extension names and puts company and account into it,
    // creating the folders on the way.
    auto make = [&](const fs::path& path, const char* company, const char* account) {
        fs::create_directories(path.parent_path());
        ASSERT_EQ(MakeOfficeDocument(path.string(), {OfficeTypeOfFile(path.string()), "", company, account, {}, ""}),
                  DocumentResult::kMade);
    };
    // Four documents are to be found: this one, the two under 2026 and the Word file made below.
    // The others drop out for another company, a hidden folder, a hidden name, missing properties
    // or a content that is no zip.
    make(tree / "brief.odt", "MUSTER", "D000123");
    make(tree / "2026" / "Angebot.ODT", "MUSTER", "K000001");  // an account that does not exist
    make(tree / "2026" / "zahlen.ods", "MUSTER", "D000123");
    make(tree / "fremd.odt", "ANDERE", "D000123");
    make(tree / ".local" / "share" / "Trash" / "files" / "geloescht.odt", "MUSTER", "D000123");
    make(tree / ".versteckt.odt", "MUSTER", "D000123");
    make(tree / "ohne.odt", "", "");
    writeText(tree / "kaputt.odt", "kein Zip");
    // A link back to the top of the tree. Following it would bring up the same documents again
    // under ever longer paths.
    fs::create_directory_symlink(tree, tree / "2026" / "schleife");
    const fs::path word = tree / "2026" / "Angebot.docx";
    ASSERT_TRUE(qvx::ZipWriteFile(word.string(), {{"[Content_Types].xml", "<Types></Types>", true},
                                                  {"_rels/.rels", "<Relationships></Relationships>", true},
                                                  {"word/document.xml", "<w:document/>", true}}));
    ASSERT_TRUE(WriteDocumentProperties(word.string(), "MUSTER", "D000123"));

    // The folder is picked with a separator at its end here and without one for the second scan.
    // Both have to give the same paths, or the second would record everything twice.
    qvx::HeadlessFiles().pick(tree.string() + "/");
    EXPECT_EQ(KtKorresAktualisieren(window()), 1);
    EXPECT_EQ(qvx::HeadlessFiles().requests()[0].flags, DOF_FOLDER);
    EXPECT_EQ(qvx::HeadlessFiles().requests()[0].name, docs_ + "/");
    Texts recorded = rows();
    // The order in which a folder's entries are visited is not fixed, so the rows are sorted
    // before the comparison.
    std::sort(recorded.begin(), recorded.end());
    EXPECT_EQ(recorded,
              (Texts{"D000123||" + word.string() + "|1", "D000123||" + (tree / "2026" / "zahlen.ods").string() + "|2",
                     "D000123||" + (tree / "brief.odt").string() + "|1",
                     "K000001||" + (tree / "2026" / "Angebot.ODT").string() + "|1"}));

    qvx::HeadlessFiles().pick(tree.string());
    EXPECT_EQ(KtKorresAktualisieren(window()), 1);
    // The second scan finds the paths already recorded and adds nothing.
    EXPECT_EQ(rows().size(), 4u);

    // A moved file is recorded again under its new path; the old row stays.
    fs::create_directories(tree / "archiv");
    fs::rename(tree / "brief.odt", tree / "archiv" / "brief.odt");
    // Rows are recognised by their path, so the moved file counts as the one new document. The
    // result is the number of rows added.
    EXPECT_EQ(RecordFolderDocuments(window(), tree.string()), 1);
    EXPECT_EQ(rows().size(), 5u);
    qvx::HeadlessFiles().cancel();
    EXPECT_EQ(KtKorresAktualisieren(window()), 0);
    // One message for each completed scan from the menu. The direct call and the cancelled choice
    // of a folder show none.
    EXPECT_EQ(Messages(), (Texts{"Es wurden 4 neue Dateien gefunden.", "Es wurden keine neuen Dateien gefunden."}));
}

// The edit dialog's page makes a document with the account's defaults: the
// file goes when the edit is cancelled and is recorded when it is confirmed.
TEST_F(CorrespondenceDocuments, ThePageMakesDocumentsThatTheEditKeepsOrUndoes)
{
    qvx::RecordPtr customer = person("D000001", "Muster GmbH");
    const char kind = kKindCustomer;
    SetFieldValue(customer.get(), k::PersKtoArt, &kind);
    SetFieldValue(customer.get(), k::PersKtoKurzbez, "Muster");
    useDefaults(customer.get(), kOfficeText);
    // The browse list reads the account from the table, so unlike in the other tests the defaults
    // have to be stored.
    ASSERT_TRUE(dbUpdate(customer.get(), k::PersKtoNummer));
    const std::string made = inAccount("D000001", "D000001_1.odt");
    // Plays one edit from the browse list. The dialog's script is registered inside the browser's,
    // just before editRow opens the dialog, and BrowsePersKto at the end sets it all going.
    auto edit = [&](bool confirm) {
        qvx::ScriptBrowser("BrKunden", [&](qvx::BrowseDriver& list) {
            EXPECT_TRUE(list.search("D000001"));
            qvx::ScriptDialog("PersKtoAdresse", [&](qvx::DlgDriver& d) {
                EXPECT_TRUE(d.selectPage(3));
                HWND page = DlgMultiGetDlg(d.window(), 3);
                EXPECT_TRUE(d.click(m::itKorrNeu));
                EXPECT_EQ(ListViewGetItemCount(DlgGetItem(page, m::itKorrListe)), 1);
                // The file exists as soon as the button is clicked, before the edit is decided.
                EXPECT_TRUE(fs::exists(made));
                EXPECT_TRUE(confirm ? d.ok() : d.cancel());
            });
            // The browser reports whether the edit was confirmed, so the result has to match the
            // way the dialog was left.
            EXPECT_EQ(list.editRow(), confirm);
            EXPECT_TRUE(list.close());
        });
        BrowsePersKto(window(), nullptr, nullptr, kKindCustomer);
    };
    edit(false);
    // With the file gone its counter is free, so the second edit makes the same name again.
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(rows().empty());
    edit(true);
    EXPECT_TRUE(fs::exists(made));
    EXPECT_EQ(rows(), Texts{"D000001||" + made + "|1"});
    // The document was opened in both edits, the cancelled one included.
    EXPECT_EQ(opened_, (Texts{made, made}));
}

}  // namespace
}  // namespace masterdata::test
