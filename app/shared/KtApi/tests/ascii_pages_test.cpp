// The two wizard pages of the delimited text importer on a multi-page
// frame that hands their events on as the wizard does: the preview and
// separators, the column assignment with its definition files, the article
// options, and the run the finish starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KtApi/ascii/ascii_import.h"
#include "KtApi/tests/ascii_assign.h"
#include "KtApi/import/import_protocol.h"
#include "KtApi/module_instance.h"
#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/tests/dialog_store.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "dlg/dlg_driver.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace a = ids::KtApi;
namespace k = ids::KtrWin;

namespace ktapi::test {
namespace {

using qvx::DlgDriver;

// Drives the importer's two wizard pages with scripted input, then starts the import and looks up
// what was stored. pages() opens a frame, adds the importer's pages, hands over the options and
// runs a script while the frame passes its events to the importer. What a script assigns stays in
// the importer, so finish() with the same importer and options works after the dialog has closed.
// File choices are set with pick() before the click that asks for them, and messages are read
// afterwards. The title ties a script to its frame.
constexpr char kTitle[] = "Textimport";

// The wizard's part: the importer's events with the wizard's codes.
class Frame : public CMultiDlg {
public:
    // Holds a reference, so the importer has to outlive the frame; in pages() it belongs to the
    // calling test.
    explicit Frame(CAsciiImport& importer) : importer_(importer) {}
    // The number tells the importer which event it gets, and its answer of true goes back to the
    // frame as 1.
    int OnClick(tagDLGEVENTPARAMS* p) override { return importer_.OnPageEvent(1, p) ? 1 : 0; }
    int OnDblClick(tagDLGEVENTPARAMS* p) override { return importer_.OnPageEvent(2, p) ? 1 : 0; }
    int OnExit(tagDLGEVENTPARAMS* p) override { return importer_.OnPageEvent(8, p) ? 1 : 0; }
    int OnLookup(tagDLGEVENTPARAMS* p) override { return importer_.OnPageEvent(16, p) ? 1 : 0; }

private:
    CAsciiImport& importer_;
};

class AsciiPages : public masterdata::test::MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        folder_ = std::filesystem::path(company().folder()) / "ascii";
        std::filesystem::create_directories(folder_);
        // Clears file choices an earlier test may have left, which would otherwise answer this
        // test's load or save.
        qvx::HeadlessFiles().reset();
    }
    std::string file(const std::string& name, const std::string& text)
    {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Opens the pages for the options and runs the script on them.
    void pages(CAsciiImport& importer, tagIMPORTOPTIONS& options, const std::string& path,
               const std::function<void(DlgDriver&)>& script)
    {
        // options is the caller's own object, so the path written here is still there when
        // finish() imports.
        std::strncpy(options.ImpPfad, path.c_str(), sizeof options.ImpPfad - 1);
        ASSERT_TRUE(importer.Init(window()));
        Frame frame(importer);
        // An ASSERT in this helper leaves only the helper; the calling test goes on and then fails
        // at its own checks.
        ASSERT_TRUE(frame.Open(window(), ktapi::Instance(), kTitle, DLGMULTI_WIZARD, nullptr, nullptr, nullptr));
        ASSERT_TRUE(importer.AddPagesTo(&frame, 0));
        importer.SetOptions(nullptr, &options);
        // The script is set before Run(), which it needs in order to act on the open dialog. Run()
        // returns once the script has closed the dialog, so the captured reference stays valid.
        qvx::ScriptDialog(kTitle, [&](DlgDriver& d) { script(d); });
        frame.Run();
    }
    // The wizard's finish: the run with a protocol file.
    void finish(CAsciiImport& importer, tagIMPORTOPTIONS& options)
    {
        // Needs an importer that has been through pages() and the same options, as these carry the
        // path and the chosen kinds.
        CImportProtokoll protocol;
        ASSERT_TRUE(protocol.Open((folder_ / "protokoll.txt").string()));
        ImportRunObjects objects(options, &protocol, nullptr);
        EXPECT_TRUE(importer.Import(&options));
        protocol.Close();
    }
    // Gives a null pointer when no record has the key, so that tests can use the result as a
    // condition.
    qvx::RecordPtr find(const char* table, WORD key, const char* value)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, table, 3));
        SetFieldValue(r.get(), key, value);
        if (!dbFind(r.get(), key)) r.reset();
        return r;
    }
    std::filesystem::path folder_;
};

tagIMPORTOPTIONS Customers()
{
    tagIMPORTOPTIONS o{};
    o.ImpKunden = 1;
    return o;
}

TEST_F(AsciiPages, PreviewAssignmentsDefinitionsAndTheRun)
{
    const std::string path = file("kunden.txt",
                                  "# Nummer;Kurzbez;Name;Ort\n"
                                  "101;Meier;\"Meier; Söhne\";Ulm\n"
                                  "102;Schulz;Schulz GmbH;Bonn\n");
    const std::string definition = (folder_ / "kunden.Def").string();
    CAsciiImport importer;
    tagIMPORTOPTIONS options = Customers();
    // Filled inside the script and compared after it, when the dialog and its lists no longer
    // exist.
    std::vector<std::string> preview, afterComma, mapping, loaded;
    std::string secondLine;
    pages(importer, options, path, [&](DlgDriver& d) {
        // The preview holds all three lines of the file, the comment line included, although the
        // import later passes over it.
        preview = d.entries(a::itAscVorschau);
        EXPECT_EQ(d.checked(a::itAscSemikolon), 1);
        EXPECT_FALSE(d.visible(a::ImpHauptLieferantID)) << "articles are not chosen";
        EXPECT_FALSE(d.enabled(a::itAscTrennzeichen));
        // The text has no comma, so each line becomes a single column. It does not begin with a
        // qualifier, and the quotes inside it therefore stay visible.
        ASSERT_TRUE(d.click(a::itAscKomma)) << d.error();
        afterComma = d.entries(a::itAscVorschau);
        ASSERT_TRUE(d.click(a::itAscSemikolon)) << d.error();
        ASSERT_TRUE(d.next()) << d.error();

        EXPECT_EQ(d.entries(a::itAscZuordnung).size(), 4u);
        AssignAsciiField(d, 0, "PersKtoNummer");
        AssignAsciiField(d, 1, "PersKtoKurzbez");
        AssignAsciiField(d, 2, "PersKtoName1");
        // The helper checks just that the button could be clicked, so the refusal shows in the
        // list: row 4 must still have no field.
        AssignAsciiField(d, 3, "PersKtoNummer");  // assigned already: nothing changes
        mapping = d.entries(a::itAscZuordnung);
        // Moves the sample text in the rows from the comment line to the line of 101; the assigned
        // fields stay.
        ASSERT_TRUE(d.click(a::itAscNaechster)) << d.error();
        secondLine = d.entries(a::itAscZuordnung).at(2);

        // The choice has to be in place before the click, because saving asks for a file name at
        // once. Loading needs a choice of its own.
        qvx::HeadlessFiles().pick(definition);
        ASSERT_TRUE(d.click(a::itAscSpeichern)) << d.error();
        // Row 2 is emptied after saving, so that its field can come back only from the definition
        // file.
        ASSERT_TRUE(d.select(a::itAscZuordnung, 1)) << d.error();
        ASSERT_TRUE(d.click(a::itAscEntfernen)) << d.error();
        EXPECT_EQ(d.entries(a::itAscZuordnung).at(1), "2\tMeier\t");
        qvx::HeadlessFiles().pick(definition);
        ASSERT_TRUE(d.click(a::itAscLaden)) << d.error();
        loaded = d.entries(a::itAscZuordnung);
        // Cancelling closes the dialog but does not discard the assignments, which finish() uses
        // below.
        d.cancel();
    });
    ASSERT_EQ(preview.size(), 3u);
    // Columns are joined by tabs and lose their qualifiers, while the semicolon inside the name
    // stays.
    EXPECT_EQ(preview[1], "101\tMeier\tMeier; Söhne\tUlm");
    ASSERT_EQ(afterComma.size(), 3u);
    EXPECT_EQ(afterComma[1], "101;Meier;\"Meier; Söhne\";Ulm") << "one column: its qualifiers are text";
    ASSERT_EQ(mapping.size(), 4u);
    EXPECT_EQ(mapping[0], "1\t# Nummer\tPersKtoNummer");
    EXPECT_EQ(mapping[3], "4\tOrt\t");
    EXPECT_EQ(secondLine, "3\tMeier; Söhne\tPersKtoName1");
    EXPECT_EQ(loaded.at(1), "2\tMeier\tPersKtoKurzbez") << "the definition as saved";

    finish(importer, options);
    // The file's 101 has no letter and is stored as the customer D000101.
    qvx::RecordPtr customer = find("*sPersKto", k::PersKtoNummer, "D000101");
    ASSERT_TRUE(customer);
    EXPECT_EQ(qvx::TextField(customer.get(), k::PersKtoName1), "Meier; Söhne");
    EXPECT_TRUE(find("*sPersKto", k::PersKtoNummer, "D000102"));
}

TEST_F(AsciiPages, ArticlesWithASupplierLayoutNeedASupplier)
{
    masterdata::test::StoreNewPerson(window(), "K000010", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoKurzbez, "Holz");
        SetFieldValue(r, k::PersKtoName1, "Holz GmbH");
    });
    CAsciiImport importer;
    tagIMPORTOPTIONS options{};
    options.ImpArtikel = 1;
    std::vector<std::string> prices;
    pages(importer, options, file("artikel.txt", "4711;Schraube;1,5\n4712;Mutter;2\n"), [&](DlgDriver& d) {
        EXPECT_TRUE(d.visible(a::ImpHauptLieferantID));
        EXPECT_TRUE(importer.IsPageComplete(0));
        ASSERT_TRUE(d.select(a::ImpHauptArtAufbau, 1)) << d.error();
        // Article files can go on without a supplier until a layout is chosen that puts the
        // supplier into the article number.
        EXPECT_FALSE(importer.IsPageComplete(0)) << "a supplier layout without a supplier";
        // An unknown number is emptied on entry, so the page stays incomplete until a stored
        // supplier is given.
        ASSERT_TRUE(d.enter(a::ImpHauptLieferantID, "K999999")) << d.error();
        EXPECT_EQ(d.text(a::ImpHauptLieferantID), "") << "not a stored supplier";
        ASSERT_TRUE(d.enter(a::ImpHauptLieferantID, "K000010")) << d.error();
        EXPECT_EQ(d.text(a::ImpHauptLieferantKurzbez), "Holz");
        EXPECT_TRUE(importer.IsPageComplete(0));
        ASSERT_TRUE(d.next()) << d.error();
        // Collects the labels that begin with ArtVkPreis. The price vector is offered element by
        // element, numbered from 1.
        for (const std::string& f : d.entries(a::itAscFelder))
            if (f.rfind("ArtVkPreis", 0) == 0) prices.push_back(f);
        AssignAsciiField(d, 0, "ArtNr");
        AssignAsciiField(d, 1, "ArtName1");
        AssignAsciiField(d, 2, "ArtVkPreis[1]");
        d.cancel();
    });
    EXPECT_EQ(prices, (std::vector<std::string>{"ArtVkPreis[1]", "ArtVkPreis[2]", "ArtVkPreis[3]"}));
    finish(importer, options);
    // The file says just 4711; the supplier part comes from the number entered on the first page.
    qvx::RecordPtr article = find("*sArtikel", k::ArtNr, "4711-K000010");
    ASSERT_TRUE(article);
    EXPECT_EQ(qvx::TextField(article.get(), k::ArtName1), "Schraube");
}

TEST_F(AsciiPages, AFaultyLineIsReportedOnceAndTheSortedListReplacesTheOther)
{
    CAsciiImport importer;
    tagIMPORTOPTIONS options = Customers();
    std::vector<std::string> sorted;
    pages(importer, options, file("fehler.txt", "\"a\"b;1\n\"c\"d;2\nD1;Eins\n"), [&](DlgDriver& d) {
        // Lines that cannot be split keep their rows, so the preview still has one row for each
        // line.
        EXPECT_EQ(d.entries(a::itAscVorschau).size(), 3u);
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_TRUE(d.visible(a::itAscFelder));
        EXPECT_FALSE(d.visible(a::itAscFelderSortiert));
        // Two separate lists hold the fields, and the switch shows one and hides the other.
        ASSERT_TRUE(d.click(a::itAscSortiert)) << d.error();
        EXPECT_FALSE(d.visible(a::itAscFelder));
        EXPECT_TRUE(d.visible(a::itAscFelderSortiert));
        sorted = d.entries(a::itAscFelderSortiert);
        d.cancel();
    });
    const auto shown = qvx::HeadlessMessages().shown();
    // Two of the three lines are faulty, yet a single message covers the file.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].plain, "Die Import-Datei enthält fehlerhaft formatierte Datensätze!");
    // An empty or very short list would pass the order check without showing anything. The order
    // ignores case.
    ASSERT_GT(sorted.size(), 2u);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
                               [](const std::string& x, const std::string& y) { return qvx::compareNoCase(x, y) < 0; }));
}

TEST_F(AsciiPages, AnUnreadableFileOrDefinitionIsReported)
{
    CAsciiImport importer;
    tagIMPORTOPTIONS options = Customers();
    // Eighty bytes are exactly one definition record, so the length is right and the content alone
    // makes the file unreadable.
    const std::string bad = file("falsch.def", std::string(80, 'x'));
    pages(importer, options, (folder_ / "fehlt.txt").string(), [&](DlgDriver& d) {
        EXPECT_TRUE(d.entries(a::itAscVorschau).empty());
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_TRUE(d.entries(a::itAscZuordnung).empty());
        // Without lines there are no columns to assign, and the second page cannot be finished.
        EXPECT_FALSE(importer.IsPageComplete(1));
        qvx::HeadlessFiles().pick(bad);
        ASSERT_TRUE(d.click(a::itAscLaden)) << d.error();
        d.cancel();
    });
    const auto shown = qvx::HeadlessMessages().shown();
    // The import file is reported first, when the pages are filled, and the definition second, at
    // the click on load.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].plain.find("wurde nicht gefunden"), std::string::npos) << shown[0].plain;
    EXPECT_EQ(shown[1].plain, "Fehler beim Einlesen der Import-Definitionsdatei");
}

}  // namespace
}  // namespace ktapi::test
