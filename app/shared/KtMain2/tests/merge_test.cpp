// Mail merge and labels: the selections and their data file, the merged
// OpenDocument letters (read back from the archive and by LibreOffice), the
// dialogs with their correspondence rows, and the labels' print.
#include <gtest/gtest.h>

#include <cstdio>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/correspondence_files.h"
#include "KtMain2/mail_merge.h"
#include "KtMain2/mail_merge_dialog.h"
#include "KtMain2/merge_document.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/tests/accounts_support.h"
#include "controls/control_types.h"
#include "db/db.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "res/menu.h"
#include "res/resource.h"
#include "utils/files.h"
#include "utils/list.h"
#include "utils/process.h"
#include "utils/strings.h"
#include "utils/zip.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using ktmain2::MergeKind;
using ktmain2::MergeRow;
using Texts = std::vector<std::string>;

// One account of the fixture. The first letter of the number settles the account kind in store(),
// so there is no separate field for it.
struct MergePerson {
    std::string number;
    std::string name;
    std::string landPlz = "80331";
    std::string selection = {};
    std::string representative = {};
    bool marked = false;
};

// The postal codes of the customers run against their numbers (80331, 10115, 20095), so an order
// by postal code cannot be mistaken for one by number. D000001 alone has a representative, and S1
// is shared by D000001 and D000003. Changing a row changes the expected lists of several tests.
const MergePerson kPersons[] = {
    {"D000001", "Alpha AG", "80331", "S1", "M000002"},
    {"D000002", "Beta GmbH", "10115", "S2"},
    {"D000003", "Gamma KG", "20095", "S1"},
    {"K000001", "Lieferant AG"},
    {"A000001", "Adresse"},
    {"A000002", "Interessent", "80331", "", "", true},
    {"M000001", "Müller"},
    {"M000002", "Vertreter Huber", "80331", "", "", true},
};

// Stores kPersons before each test and offers helpers for sales, articles and the correspondence
// rows. Files that the code under test would open in a program are collected in opened_, and
// generated documents go to the folder "briefe" inside the company's folder.
class MailMerge : public MasterDataTest {
protected:
    void SetUp() override
    {
        // The base class comes first, since store() needs its window and the output folder needs
        // its company.
        MasterDataTest::SetUp();
        for (const MergePerson& p : kPersons) store(p);
        // Returning true reports the file as opened, so the dialogs go on as if a program had
        // started.
        ktmain2::SetCorrespondenceOpener([this](const std::string& path) {
            opened_.push_back(path);
            return true;
        });
        // Clears the scripted file picks, so that a path queued by one test cannot answer a file
        // dialog of the next.
        qvx::HeadlessFiles().reset();
        out_ = fs::path(company().folder()) / "briefe";
        fs::create_directories(out_);
    }
    void TearDown() override
    {
        // The opener holds this fixture's address and has to go before the fixture does.
        ktmain2::SetCorrespondenceOpener({});
        MasterDataTest::TearDown();
    }

    void store(const MergePerson& p)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        ASSERT_TRUE(r);
        // Addresses are numbered with A but stored with kind R; the other letters are the kind
        // itself, so K000001 becomes K.
        const char kind = p.number[0] == 'A' ? 'R' : p.number[0];
        // The mark has two uses: on an address it makes a prospect (A000002), on an employee a
        // representative (M000002).
        const LONG marked = p.marked ? 1 : 0;
        SetFieldValue(r.get(), k::PersKtoNummer, p.number.c_str());
        SetFieldValue(r.get(), k::PersKtoArt, &kind);
        SetFieldValue(r.get(), k::PersKtoKurzbez, p.name.c_str());
        SetFieldValue(r.get(), k::PersKtoName1, p.name.c_str());
        SetFieldValue(r.get(), k::PersKtoStrasse, "Hauptstraße 1");
        SetFieldValue(r.get(), k::PersKtoLandPlz, p.landPlz.c_str());
        SetFieldValue(r.get(), k::PersKtoOrt, "München");
        SetFieldValue(r.get(), k::PersKtoSelmerkmal, p.selection.c_str());
        SetFieldValue(r.get(), k::PersKtoVertreter, p.representative.c_str());
        SetFieldValue(r.get(), k::PersKtoIsVertreter, &marked);
        ASSERT_TRUE(dbStore(r.get(), k::PersKtoNummer));
    }
    // Stores one purchase. The selection of buyers reads customer, article and date from these
    // rows, and the same customer may buy the same article on several days.
    void sale(const std::string& customer, const std::string& article, tagKDATE date)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*AbfStat", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::ABFStatKundenNr, customer.c_str());
        SetFieldValue(r.get(), k::ABFStatArtNr, article.c_str());
        SetFieldValue(r.get(), k::ABFStatDatum, &date);
        ASSERT_TRUE(dbStore(r.get(), k::ABFStatPrimKey));
    }
    void article(const std::string& number, const std::string& name, const std::string& group,
                 const char* searchCode = "01")
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
        ASSERT_TRUE(r);
        // The search code is stored as a tree value, so the text has to be parsed first; a text
        // that does not parse ends the helper before anything is stored.
        tagTREEVAL code{};
        ASSERT_TRUE(atotreeval(searchCode, &code));
        SetFieldValue(r.get(), k::ArtSuchCode, &code);
        SetFieldValue(r.get(), k::ArtNr, number.c_str());
        SetFieldValue(r.get(), k::ArtName1, name.c_str());
        SetFieldValue(r.get(), k::ArtGruppe, group.c_str());
        // A tagCY counts ten-thousandths, so 125000 is 12.50. The field takes three prices at once
        // from the array, and the label test reads the first one back as "12,50".
        const tagCY prices[3] = {{125000}, {0}, {0}};
        SetFieldValue(r.get(), k::ArtVkPreis, prices);
        ASSERT_TRUE(dbStore(r.get(), k::ArtNr));
    }
    std::string target(const std::string& name) const { return (out_ / name).string(); }
    // The rows of *sperskor: account and source, in storing order.
    Texts correspondence()
    {
        Texts rows;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sperskor", 3));
        // A record that could not be opened makes ok false at the start, so the result is then an
        // empty list. A row reads like "D000001 8".
        for (bool ok = r && dbGetFirst(r.get(), k::PersKorrDate); ok; ok = dbGetNext(r.get(), k::PersKorrDate))
            rows.push_back(qvx::TextField(r.get(), k::PersKorrNummer) + " " +
                           std::to_string(qvx::LongField(r.get(), k::PersKorrQuelle)));
        return rows;
    }

    Texts opened_;
    fs::path out_;
};

// Builds a selection in one expression for the case tables. A range left out, or one side of it
// left empty, sets no bound there. For buyers the number range holds article numbers, not
// accounts.
ktmain2::MergeSelection Sel(MergeKind kind, int sort = 0, ktmain2::MergeRange number = {},
                            ktmain2::MergeRange landPlz = {}, ktmain2::MergeRange code = {},
                            ktmain2::MergeRange representative = {})
{
    ktmain2::MergeSelection s;
    s.kind = kind;
    s.sort = sort;
    s.number = std::move(number);
    s.landPlz = std::move(landPlz);
    s.selection = std::move(code);
    s.representative = std::move(representative);
    return s;
}

// An unreadable file counts as empty text, so the comparison in the test fails instead of the test
// crashing.
std::string fileText(const std::string& path) { return qvx::ReadWholeFile(path).value_or(""); }

// The first column of every data line of a data file.
Texts firstColumn(const std::string& path)
{
    Texts out;
    const std::vector<std::string> lines = qvx::split(fileText(path), '\n');
    // Starts at 1 to pass over the column titles. The last line break leaves an empty piece behind
    // it, which is skipped as well.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty()) out.push_back(lines[i].substr(0, lines[i].find(';')));
    return out;
}

// A command of a menu button's menu, sent to the dialog as the menu sends it.
void choose(qvx::DlgDriver& d, WORD command)
{
    // The message is sent, not posted: the command and a dialog it opens are finished when
    // choose() returns. Scripts for such a dialog must therefore be registered before the call.
    SendMessage(d.window(), qvx::WM_COMMAND, qvx::MakeWParam(command, 0), 0);
}

// The text of an OpenDocument file is in content.xml. A missing archive or member gives an empty
// string, so counts become 0 and searches fail.
std::string contentOf(const std::string& odt) { return qvx::ZipReadFileMember(odt, "content.xml").value_or(""); }

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    // Goes on behind each hit, so overlapping hits count once. The text searched for must not be
    // empty, or the position would never move.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST_F(MailMerge, PersonSelectionsTakeTheKindAndEveryRangeWithBothBoundsIncluded)
{
    struct Case {
        const char* what;
        ktmain2::MergeSelection selection;
        Texts accounts;
    };
    // Both bounds belong to a range: postal codes from 20095 to 80331 keep D000003 and D000001,
    // which lie exactly on them, and drop D000002 with 10115. The order of the accounts is
    // compared too.
    const Case cases[] = {
        {"customers", Sel(MergeKind::kCustomers), {"D000001", "D000002", "D000003"}},
        {"addresses with prospects", Sel(MergeKind::kAddresses), {"A000001", "A000002"}},
        {"prospects", Sel(MergeKind::kProspects), {"A000002"}},
        {"employees with representatives", Sel(MergeKind::kEmployees), {"M000001", "M000002"}},
        {"representatives", Sel(MergeKind::kRepresentatives), {"M000002"}},
        {"from bound alone", Sel(MergeKind::kCustomers, 0, {"D000002", ""}), {"D000002", "D000003"}},
        {"to bound alone", Sel(MergeKind::kCustomers, 0, {"", "D000002"}), {"D000001", "D000002"}},
        {"postal codes", Sel(MergeKind::kCustomers, 0, {}, {"20095", "80331"}), {"D000001", "D000003"}},
        {"selection code", Sel(MergeKind::kCustomers, 0, {}, {}, {"S1", "S1"}), {"D000001", "D000003"}},
        {"representative", Sel(MergeKind::kCustomers, 0, {}, {}, {}, {"M000002", "M000002"}), {"D000001"}},
        {"by postal code", Sel(MergeKind::kCustomers, ktmain2::kMergeSortLandPlz), {"D000002", "D000003", "D000001"}},
    };
    // One object serves all cases, so each one also shows that a new selection replaces the data
    // of the one before.
    ktmain2::MergeData data;
    for (const Case& c : cases) {
        // The returned count, the list of accounts and the file on disk have to agree.
        EXPECT_EQ(data.writePersons(window(), c.selection), static_cast<int>(c.accounts.size())) << c.what;
        EXPECT_EQ(data.accounts(), c.accounts) << c.what;
        EXPECT_EQ(firstColumn(data.path()), c.accounts) << c.what;
    }
    // The data file: the column titles first, ";"-separated, in a folder of
    // the run's own that no one else may enter.
    const std::string text = fileText(data.path());
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Kontonummer;Anrede;Zu Händen;Name 1;Name 2;Straße/Postfach;PLZ;Ort;Straße (Hausanschrift);"
              "PLZ (Hausanschrift);Ort (Hausanschrift);Ansprechpartner;Telefon;Telefax");
    struct stat folder {};
    ASSERT_EQ(stat(fs::path(data.path()).parent_path().c_str(), &folder), 0);
    // The mask leaves the permission bits: read, write and enter for the owner, nothing for group
    // and others.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    // An empty selection writes nothing: the earlier data stay.
    EXPECT_EQ(data.writePersons(window(), Sel(MergeKind::kSuppliers, 0, {"K000005", ""})), 0);
    // This is the order by postal code left by the last case of the table, so a case added behind
    // it changes what is expected here.
    EXPECT_EQ(firstColumn(data.path()), (Texts{"D000002", "D000003", "D000001"}));
    EXPECT_EQ(data.accounts().size(), 3u);
}

TEST_F(MailMerge, BuyersComeOncePerArticleAndTypedBoundsStayValues)
{
    // The dates are day, month, year. The two purchases of A-100 in January give one row; with
    // B-200 for both customers that makes three rows, two of them for D000001.
    sale("D000001", "A-100", {10, 1, 2026});
    sale("D000001", "A-100", {12, 1, 2026});
    sale("D000001", "B-200", {15, 2, 2026});
    sale("D000002", "B-200", {1, 3, 2026});
    ktmain2::MergeData data;
    ktmain2::MergeSelection s = Sel(MergeKind::kBuyers);
    EXPECT_EQ(data.writePersons(window(), s), 3);
    EXPECT_EQ(data.accounts(), (Texts{"D000001", "D000001", "D000002"}));

    // From 1 February on, the January purchases drop out. B-200 is left, bought on 15 February by
    // D000001 and on 1 March by D000002, which is the order by date.
    s.boughtFrom = {1, 2, 2026};
    s.sort = ktmain2::kMergeSortPurchaseDate;
    EXPECT_EQ(data.writePersons(window(), s), 2);
    EXPECT_EQ(data.accounts(), (Texts{"D000001", "D000002"}));

    // A bound is compared as a value, whatever it holds.
    for (const char* typed : {"A-100\" OR \"1\"=\"1", "' OR 1=1 --", "A-100#"}) {
        // The text stands in both bounds and no article has such a number, so the right answer is
        // 0. If a quote or the OR were read as part of the condition, rows could get through.
        const ktmain2::MergeSelection odd = Sel(MergeKind::kBuyers, 0, {typed, typed});
        EXPECT_EQ(data.writePersons(window(), odd), 0) << typed;
    }
    // Both customers bought B-200, and the postal code then leaves D000002 alone, so the two
    // ranges apply together.
    EXPECT_EQ(data.writePersons(window(), Sel(MergeKind::kBuyers, 0, {"B-200", "B-200"}, {"10115", "10115"})),
              1);
    EXPECT_EQ(data.accounts(), Texts{"D000002"});
}

TEST_F(MailMerge, HandedInAccountsSkipNumbersThatNoLongerExist)
{
    ktmain2::MergeData data;
    // The handed-in order is kept: D000003 stays ahead of A000001, which sorting by number would
    // turn round.
    EXPECT_EQ(data.writeAccounts(window(), {"D000003", "D999999", "A000001"}), 2);
    EXPECT_EQ(data.accounts(), (Texts{"D000003", "A000001"}));
    // A new object is needed here, because an earlier one keeps its data when nothing is found.
    ktmain2::MergeData none;
    EXPECT_EQ(none.writeAccounts(window(), {"D999999"}), 0);
    EXPECT_EQ(none.content(), ktmain2::MergeContent::kNone);
}

TEST_F(MailMerge, ArticlesTakeTheirRangesAndOrder)
{
    article("A-1", "Schraube", "EIS", "01.02");
    article("A-2", "Mutter", "EIS", "01.03.01");
    article("B-1", "Dübel", "KUN", "02");
    ktmain2::MergeData data;
    ktmain2::ArticleSelection s;
    // By name the order is Dübel, Mutter, Schraube, the reverse of the article numbers.
    s.sort = ktmain2::kArticleSortName;
    EXPECT_EQ(data.writeArticles(window(), s), 3);
    EXPECT_EQ(firstColumn(data.path()), (Texts{"B-1", "A-2", "A-1"}));
    // The group leaves Schraube and Mutter, and the name from "N" on then drops Mutter.
    s.group = {"EIS", "EIS"};
    s.name = {"N", ""};
    EXPECT_EQ(data.writeArticles(window(), s), 1);
    EXPECT_EQ(firstColumn(data.path()), Texts{"A-1"});
    EXPECT_EQ(data.content(), ktmain2::MergeContent::kArticles);

    // Search codes: both ends included, a subtree below its node.
    auto code = [](const char* text) {
        tagTREEVAL v{};
        // ASSERT_TRUE returns without a value and does not compile in a lambda with a result,
        // hence EXPECT_TRUE.
        EXPECT_TRUE(atotreeval(text, &v));
        return v;
    };
    // Drops the group, name and order set above, which would otherwise narrow the search codes
    // too.
    s = {};
    // 01.03.01 lies below 01.03 and is taken, 02 follows it, and 01.02 comes before it.
    s.searchFrom = code("01.03");
    EXPECT_EQ(data.writeArticles(window(), s), 2);
    EXPECT_EQ(firstColumn(data.path()), (Texts{"A-2", "B-1"}));
    s.searchFrom = code("01.02");
    s.searchTo = code("01.02");
    EXPECT_EQ(data.writeArticles(window(), s), 1);
    EXPECT_EQ(firstColumn(data.path()), Texts{"A-1"});
}

MergeRow row(const std::string& name, const std::string& city)
{
    // The first text of each pair is the column title, which has to match the field name in the
    // main document exactly.
    return MergeRow{{{"Name 1", name}, {"Ort", city}}};
}

TEST_F(MailMerge, LettersRepeatTheTextPerRowWithValuesAsText)
{
    const std::string main = target("haupt.odt");
    // The ampersand has to be escaped in the XML, and the empty second line is there to show that
    // blank lines of the letterhead survive the merge.
    ktmain2::Letterhead company{"Muster & Co", "", "Marienplatz 1", "80331", "München", "089 123", ""};
    ASSERT_TRUE(ktmain2::WriteMainDocument(main, ktmain2::MainDocumentKind::kLetterhead, company,
                                           {"\u00ABName 1\u00BB", "\u00ABOrt\u00BB \u00ABUnbekannt\u00BB"}));
    // A database field of the word processor, as inserted over the data file.
    auto members = qvx::ZipReadFile(main);
    ASSERT_TRUE(members);
    for (auto& member : *members)
        if (member.name == "content.xml") {
            // The visible text of the field is a placeholder that the merge has to replace with
            // the value of the column named in the attribute.
            const std::string field = "<text:p><text:database-display text:table-name=\"Seriendaten\" "
                                      "text:column-name=\"Ort\">&lt;Ort&gt;</text:database-display></text:p>";
            member.data.insert(member.data.find("</office:text>"), field);
            // 13 is the length of "<office:text>", so the declaration lands right behind the
            // opening tag. This holds as long as that tag has no attributes.
            member.data.insert(member.data.find("<office:text>") + 13, "<text:sequence-decls/>");
        }
    ASSERT_TRUE(qvx::ZipWriteFile(main, *members));

    const std::string merged = target("briefe.odt");
    std::string error;
    ASSERT_TRUE(ktmain2::MergeLetters(main, {row("Alpha <AG>", "Bern"), row("Beta & Söhne", "Köln"), row("", "Ulm")},
                                      merged, error))
        << error;
    const std::string content = contentOf(merged);
    EXPECT_EQ(count(content, "Muster &amp; Co"), 3u * 2) << "the letterhead per letter (name and sender line)";
    // The third row has no name. Its paragraph is dropped, or there would be four empty ones
    // instead of three.
    EXPECT_EQ(count(content, "<text:p></text:p>"), 3u) << "the letterhead's empty line stays, an empty name goes";
    EXPECT_NE(content.find("<text:p>Alpha &lt;AG&gt;</text:p>"), std::string::npos);
    EXPECT_NE(content.find("<text:p>Beta &amp; Söhne</text:p>"), std::string::npos);
    EXPECT_NE(content.find("<text:p>Köln</text:p>"), std::string::npos) << "the database field";
    EXPECT_EQ(count(content, "\u00ABUnbekannt\u00BB"), 3u) << "a field without column stays";
    // Declarations belong to the document, not to a letter, so they must not be repeated with the
    // text.
    EXPECT_EQ(count(content, "<text:sequence-decls/>"), 1u);
    // The first letter needs no page break, so three letters have two.
    EXPECT_EQ(count(content, "text:style-name=\"KtSerienbriefSeite\"/>"), 2u);
    // OpenDocument wants this member first in the archive, so that the file type can be told from
    // its opening bytes.
    EXPECT_EQ(qvx::ZipReadFile(merged)->front().name, "mimetype");

    // The word processor reads the letters: two pages in that order.
    if (qvx::RunProgram("sh", {"-c", "command -v soffice >/dev/null"}) == 0) {
        // A profile of its own keeps the conversion apart from the user's settings and from a
        // LibreOffice that is already running.
        const std::string home = target("lo-profil");
        ASSERT_EQ(qvx::RunProgram("soffice", {"-env:UserInstallation=file://" + home, "--headless", "--convert-to",
                                              "txt:Text (encoded):UTF8", "--outdir", out_.string(), merged}),
                  0);
        const std::string text = fileText(target("briefe.txt"));
        EXPECT_LT(text.find("Alpha <AG>"), text.find("Beta & Söhne")) << text;
        EXPECT_LT(text.find("Beta & Söhne"), text.find("Ulm")) << text;
    }

    EXPECT_FALSE(ktmain2::MergeLetters(target("fehlt.odt"), {row("x", "y")}, merged, error));
    EXPECT_NE(error.find("kein lesbares OpenDocument"), std::string::npos) << error;

    // A small main document whose members declare sixty times 60 MB is
    // refused before anything is unpacked, and the user is told why.
    std::vector<qvx::ZipMember> parts{{"mimetype", "application/vnd.oasis.opendocument.text", false}};
    for (int i = 0; i < 60; ++i) parts.push_back({"Teil" + std::to_string(i) + ".xml", "x"});
    std::string bomb = *qvx::ZipBuild(parts);
    // This signature starts an entry of the ZIP central directory, and the unpacked size is at
    // offset 24, four bytes with the lowest first. 60 MB is 62914560, written as 00 00 C0 03. The
    // data themselves stay one letter long. One such size is below the limit of 256 MB, so the sum
    // over the members has to be checked.
    for (std::size_t at = bomb.find("PK\x01\x02"); at != std::string::npos; at = bomb.find("PK\x01\x02", at + 4)) {
        const std::uint32_t declared = 60u << 20;
        for (int b = 0; b < 4; ++b) bomb[at + 24 + b] = static_cast<char>(declared >> (8 * b));
    }
    const std::string large = target("gross.odt");
    ASSERT_TRUE(qvx::WriteFileAtomically(large, bomb));
    EXPECT_FALSE(ktmain2::MergeLetters(large, {row("x", "y")}, merged, error));
    EXPECT_NE(error.find("ist entpackt größer als 256 MB"), std::string::npos) << error;
}

TEST_F(MailMerge, LettersFromTheLetterheadRecordOneCorrespondenceRowPerAddressee)
{
    const std::string main = target("Hauptdokument.odt");
    const std::string letters = target("Serienbrief");
    // Picks are used up in the order they are queued: the first names the new main document, the
    // second the merged letters. The second has no extension, and the dialog adds ".odt".
    qvx::HeadlessFiles().pick(main);
    qvx::HeadlessFiles().pick(letters);
    // The script is only registered here; it runs when KtSerBrief opens the dialog further down.
    qvx::ScriptDialog("SerBriefMain", [&](qvx::DlgDriver& d) {
        // Without a main document and data there is nothing to merge yet.
        EXPECT_FALSE(d.enabled(m::itSerAusfuehren));
        EXPECT_FALSE(d.visible(m::itSerBearbeiten));
        Picture(d.window(), "serbriefmain.png");
        choose(d, m::cmdSerBriefkopf);
        EXPECT_TRUE(d.visible(m::itSerBearbeiten));
        // Registered before the click on itSerErzeugen, which opens this dialog and returns after
        // it has closed.
        qvx::ScriptDialog("SerBrief", [&](qvx::DlgDriver& s) {
            EXPECT_TRUE(s.visible(m::itSerVertreterVon));
            EXPECT_FALSE(s.visible(m::itSerDatumVon));
            // Buyers are selected by article and date, so the date fields appear and the sort list
            // starts with the article number.
            ASSERT_TRUE(s.selectText(m::itSerArt, "Käufer"));
            EXPECT_TRUE(s.visible(m::itSerDatumVon));
            EXPECT_EQ(s.entries(m::itSerSortierung).front(), "Artikelnummer");
            Picture(s.window(), "serbrief-kaeufer.png");
            // Nothing bought: the dialog stays with message 9800.
            ASSERT_TRUE(s.ok());
            EXPECT_FALSE(s.ended());
            ASSERT_TRUE(s.selectText(m::itSerArt, "Kunden"));
            // With this upper bound D000003 stays out, which gives two letters and two
            // correspondence rows.
            ASSERT_TRUE(s.enter(m::itSerNummerBis, "D000002"));
            Picture(s.window(), "serbrief.png");
            ASSERT_TRUE(s.ok());
        });
        ASSERT_TRUE(d.click(m::itSerErzeugen));
        EXPECT_TRUE(d.enabled(m::itSerAusfuehren));
        EXPECT_EQ(d.text(m::itSerZeile1), "Kunden sort. nach Kontonummer");
        EXPECT_EQ(d.text(m::itSerZeile2), "Kto.Nr:\tBeginn bis D000002");
        Picture(d.window(), "serbriefmain-daten.png");
        ASSERT_TRUE(d.click(m::itSerAusfuehren));
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(KtSerBrief(window()), 1);
    // The failed search for buyers is the one message of the whole run.
    EXPECT_EQ(Messages(), Texts{"Es wurden keine passenden Datensätze gefunden!\nBitte die Selektion wiederholen."});
    // The main document is opened when it is created, the letters after the merge.
    EXPECT_EQ(opened_, (Texts{main, letters + ".odt"}));
    const std::string content = contentOf(letters + ".odt");
    // The closing tag limits the count to paragraphs that end with the company's name, one per
    // letter.
    EXPECT_EQ(count(content, "Muster GmbH</text:p>"), 2u);
    EXPECT_NE(content.find("<text:p>Alpha AG</text:p>"), std::string::npos);
    EXPECT_NE(content.find("<text:p>80331 München</text:p>"), std::string::npos);
    EXPECT_EQ(correspondence(), (Texts{"D000001 8", "D000002 8"}));
}

TEST_F(MailMerge, ListLettersUseTheHandedInAccountsAndRecordNothing)
{
    const std::string main = target("vorlage.odt");
    // A blank document has no letterhead, so an empty one is passed and the name field is its
    // text.
    ASSERT_TRUE(ktmain2::WriteMainDocument(main, ktmain2::MainDocumentKind::kBlank, {}, {"\u00ABName 1\u00BB"}));
    HLIST list = ListNew(9);
    for (const char* number : {"D000003", "D999999"}) {
        char entry[9] = {};  // the list copies whole 9-byte entries
        std::snprintf(entry, sizeof entry, "%s", number);
        ListAppend(list, entry);
    }
    // One pick for opening the main document, one for saving the letters.
    qvx::HeadlessFiles().pick(main);
    qvx::HeadlessFiles().pick(target("liste.odt"));
    qvx::ScriptDialog("SerBriefAusListe", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Serienbriefe erstellen");
        EXPECT_FALSE(d.visible(m::itSerErzeugen));
        // The main-document menu offers no labels here.
        EXPECT_EQ(d.text(m::itSerHauptDok), "$M[MHAUPTDOKLISTE]&Hauptdokument");
        const auto menu = qvx::LoadMenuResource(ktmain2::Instance(), ResId("MHAUPTDOKLISTE"));
        ASSERT_TRUE(menu);
        std::vector<UINT> commands;
        for (const qvx::MenuItem& item : qvx::PopupItems(*menu)) commands.push_back(item.id);
        // Comparing the whole list also catches a command added to the menu, not just a missing
        // one.
        EXPECT_EQ(commands, (std::vector<UINT>{m::cmdSerNeuesHauptDok, m::cmdSerHauptDokOeffnen, m::cmdSerBriefkopf}));
        Picture(d.window(), "serbrief_liste.png");
        choose(d, m::cmdSerHauptDokOeffnen);
        ASSERT_TRUE(d.click(m::itSerAusfuehren));
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(KtSerBriefList(window(), list), 1);
    EXPECT_EQ(ListGetCount(list), 2) << "the list stays the caller's";
    ListFree(list);
    const std::string content = contentOf(target("liste.odt"));
    EXPECT_NE(content.find("<text:p>Gamma KG</text:p>"), std::string::npos);
    // Of the two numbers handed in, D999999 does not exist. A single letter has no page break.
    EXPECT_EQ(count(content, "KtSerienbriefSeite\"/>"), 0u) << "one letter";
    EXPECT_EQ(correspondence(), Texts{});

    // No account left: message 9799, the dialog stays.
    HLIST gone = ListNew(9);
    // The initializer fills the rest of the nine bytes with zeros, so the list copies defined
    // bytes throughout.
    const char goneEntry[9] = "D999999";
    ListAppend(gone, goneEntry);
    // Earlier messages are cleared, so the comparison below sees those of this run alone.
    qvx::HeadlessMessages().reset();
    // No name for the letters is queued, since the run stops before it would have to ask for one.
    qvx::HeadlessFiles().pick(main);
    qvx::ScriptDialog("SerBriefAusListe", [&](qvx::DlgDriver& d) {
        choose(d, m::cmdSerHauptDokOeffnen);
        ASSERT_TRUE(d.click(m::itSerAusfuehren));
        EXPECT_FALSE(d.ended());
        ASSERT_TRUE(d.cancel());
    });
    KtSerBriefList(window(), gone);
    ListFree(gone);
    EXPECT_EQ(Messages(), Texts{"Es konnten keine Anschriften gefunden werden!"});

    // Saved under a Word name, the letters are converted by LibreOffice.
    if (qvx::RunProgram("sh", {"-c", "command -v soffice >/dev/null"}) != 0) GTEST_SKIP() << "soffice fehlt";
    HLIST word = ListNew(9);
    const char wordEntry[9] = "D000003";
    ListAppend(word, wordEntry);
    qvx::HeadlessFiles().pick(main);
    qvx::HeadlessFiles().pick(target("liste.docx"));
    qvx::ScriptDialog("SerBriefAusListe", [&](qvx::DlgDriver& d) {
        choose(d, m::cmdSerHauptDokOeffnen);
        ASSERT_TRUE(d.click(m::itSerAusfuehren));
        EXPECT_TRUE(d.ended());
    });
    KtSerBriefList(window(), word);
    ListFree(word);
    // The text of a Word file is in this member. If the file or the member is missing, the search
    // runs over an empty string and the check fails.
    EXPECT_NE(qvx::ZipReadFileMember(target("liste.docx"), "word/document.xml").value_or("").find("Gamma KG"),
              std::string::npos);
    // The letters are merged as OpenDocument first, and that intermediate file must not stay
    // beside the result.
    EXPECT_FALSE(fs::exists(target("liste.docx.odt")));
}

TEST_F(MailMerge, LabelsPrintThroughTheFormsOfTheLibrary)
{
    // Has to exist before the dialog prints, since the checks below read the printed fields and
    // the number of jobs from it.
    RecordedListPrint print(company());
    // Gets the default search code 01, the same as the tree node stored next, so the range chosen
    // below finds it.
    article("A-1", "Schraube", "EIS");
    qvx::RecordPtr node(dbCreateOpenRecord(window(), nullptr, "*ABFBaum", 1));
    tagTREEVAL tools{};
    ASSERT_TRUE(atotreeval("01", &tools));
    SetFieldValue(node.get(), k::ABFBaumCode, &tools);
    SetFieldValue(node.get(), k::ABFBaumName, "Werkzeug");
    ASSERT_TRUE(dbStore(node.get(), k::ABFBaumCode));
    qvx::ScriptDialog("SerBriefMain", [&](qvx::DlgDriver& d) {
        choose(d, m::cmdSerEtikettendruck);
        // Choosing labels swaps the buttons: the label button appears and the one that runs the
        // letters goes.
        EXPECT_TRUE(d.visible(m::itSerEtiketten));
        EXPECT_FALSE(d.visible(m::itSerAusfuehren));
        Picture(d.window(), "serbriefmain-etiketten.png");
        qvx::ScriptDialog("SerBrief", [&](qvx::DlgDriver& s) {
            ASSERT_TRUE(s.selectText(m::itSerArt, "Vertreter"));
            ASSERT_TRUE(s.ok());
        });
        // Opens the selection scripted above, and the labels are printed by the time it returns.
        // M000002 is the one marked employee.
        choose(d, m::cmdSerAdressEtiketten);
        EXPECT_EQ(PrintedField(print, "PersKtoName1"), Texts{"Vertreter Huber"});
        qvx::ScriptDialog("ArtEtiketten", [&](qvx::DlgDriver& s) {
            // The name of a node is not a search code. OK is refused with the message checked at
            // the end, and the dialog stays open for the lookup.
            ASSERT_TRUE(s.enter(m::itEtiSuchcodeVon, "Werkzeug"));
            Picture(s.window(), "artetiketten.png");
            ASSERT_TRUE(s.ok());
            EXPECT_FALSE(s.ended()) << "no search code";
            // The list opens inside lookup(), so its script comes first. Choosing row 1 puts the
            // code of the node into the field, not its name.
            qvx::ScriptBrowser("BrArtSuchBaum", [&](qvx::BrowseDriver& list) {
                ASSERT_EQ(list.rowCount(), 2);  // the root and "Werkzeug"
                EXPECT_TRUE(list.select(1));
                EXPECT_TRUE(list.choose());
            });
            ASSERT_TRUE(s.lookup(m::itEtiSuchcodeVon));
            EXPECT_EQ(s.text(m::itEtiSuchcodeVon), "01");
            // The upper bound has no node in the tree; a code in the right form is enough. The
            // article's code 01 is the lower bound itself.
            ASSERT_TRUE(s.enter(m::itEtiSuchcodeBis, "01.99"));
            ASSERT_TRUE(s.ok());
        });
        choose(d, m::cmdSerArtikelEtiketten);
        EXPECT_EQ(PrintedField(print, "ArtName1"), Texts{"Schraube"});
        EXPECT_EQ(PrintedField(print, "ArtVkPreis#0"), Texts{"12,50"});
        // Printing labels leaves the main dialog open, unlike running the letters, so the script
        // has to close it.
        ASSERT_TRUE(d.cancel());
    });
    KtSerBrief(window());
    // One job for the addresses and one for the articles; the refused OK printed nothing.
    EXPECT_EQ(print.jobs(), 2);
    EXPECT_EQ(Messages(), Texts{"Der Suchcode 'Werkzeug' ist ungültig. Bitte geben Sie ihn in der Form 01.02.03 ein."});
}

}  // namespace
}  // namespace masterdata::test
