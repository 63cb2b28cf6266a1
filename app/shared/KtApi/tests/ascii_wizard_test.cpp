// The delimited text importer in the data-import wizard, driven headless:
// its pages with the preview, the column assignment with a definition file
// saved and loaded, and the run that stores what the file holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KtApi/ascii/ascii_import.h"
#include "KtApi/tests/ascii_assign.h"
#include "KtApi/import/import_wizard.h"
#include "KtMain1/tests/master_data_test.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "host/host_dialogs.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace a = ids::KtApi;
namespace k = ids::KtrWin;

namespace ktapi::test {
namespace {

using qvx::DlgDriver;

class AsciiWizard : public masterdata::test::MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        // Settings left in the registry by an earlier run would change what the pages show at
        // first, such as the separator expected below.
        RegistryDeleteKey(window(), "DatenImport", 1);
        RegistryDeleteKey(window(), "Import", 0);
        qvx::HeadlessMessages().reset();
        qvx::HeadlessHostDialogs().reset();
        qvx::HeadlessFiles().reset();
        folder_ = std::filesystem::path(company().folder()) / "ascii";
        std::filesystem::create_directories(folder_);
        file_ = (folder_ / "kunden.txt").string();
        // The first line holds headings, and the quoted name contains the separator itself. Binary
        // mode keeps the line ends as written, and the temporary stream closes the file at the end
        // of the statement, before the wizard reads it.
        std::ofstream(file_, std::ios::binary) << "# Nummer;Kurzbez;Name;Ort\n"
                                                  "101;Meier;\"Meier; Söhne\";Ulm\n"
                                                  "102;Schulz;Schulz GmbH;Bonn\n";
    }
    // The wizard's own pages up to the importer's first: the source, the
    // file, customers.
    void toOwnPages(DlgDriver& d)
    {
        ASSERT_TRUE(d.selectText(a::itImpQuellen, "Textdateien (.txt, .asc, ...)")) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        ASSERT_TRUE(d.enter(a::itImpPfad, file_)) << d.error();
        ASSERT_TRUE(d.click(a::itImpStammdaten)) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
        // The person boxes open with the person group.
        EXPECT_FALSE(d.enabled(a::itImpKunden));
        // The group has to be clicked first, since the customer box is disabled until then.
        ASSERT_TRUE(d.click(a::itImpPersonen)) << d.error();
        ASSERT_TRUE(d.click(a::itImpKunden)) << d.error();
        ASSERT_TRUE(d.next()) << d.error();
    }
    std::filesystem::path folder_;
    std::string file_;
};

TEST_F(AsciiWizard, CustomersFromATextFileThroughBothPages)
{
    const std::string definition = (folder_ / "kunden.Def").string();
    // Filled inside the script and compared after the wizard has closed.
    std::vector<std::string> preview, mapping, afterComma;
    // The script is only registered here; it runs when RunImportWizard opens the dialog further
    // down.
    qvx::ScriptDialog("Datenübernahme-Assistent", [&](DlgDriver& d) {
        toOwnPages(d);
        // An assertion that fails in the helper returns from the helper alone, so the script has
        // to stop itself.
        if (HasFatalFailure()) return;
        preview = d.entries(a::itAscVorschau);
        EXPECT_EQ(d.checked(a::itAscSemikolon), 1);
        ASSERT_TRUE(d.click(a::itAscKomma)) << d.error();
        afterComma = d.entries(a::itAscVorschau);
        // Back to the semicolon, or the next page would list one column instead of four.
        ASSERT_TRUE(d.click(a::itAscSemikolon)) << d.error();
        ASSERT_TRUE(d.next()) << d.error();

        EXPECT_EQ(d.entries(a::itAscZuordnung).size(), 4u) << "one row per column of the chosen file";
        AssignAsciiField(d, 0, "PersKtoNummer");
        AssignAsciiField(d, 1, "PersKtoKurzbez");
        AssignAsciiField(d, 2, "PersKtoName1");
        AssignAsciiField(d, 3, "PersKtoNummer");  // taken: nothing changes
        mapping = d.entries(a::itAscZuordnung);
        // Moves on to the next line of the file: the sample texts change while the assignments
        // stay.
        ASSERT_TRUE(d.click(a::itAscNaechster)) << d.error();
        const std::vector<std::string> second = d.entries(a::itAscZuordnung);
        ASSERT_EQ(second.size(), 4u);
        EXPECT_EQ(second[2], "3\tMeier; Söhne\tPersKtoName1");

        // The file name must be set before the click, as the button asks for it at once; it is set
        // anew for loading.
        qvx::HeadlessFiles().pick(definition);
        ASSERT_TRUE(d.click(a::itAscSpeichern)) << d.error();
        // One assignment is removed so that the comparison after loading can hold only if the
        // definition file brings it back.
        ASSERT_TRUE(d.select(a::itAscZuordnung, 1)) << d.error();
        ASSERT_TRUE(d.click(a::itAscEntfernen)) << d.error();
        qvx::HeadlessFiles().pick(definition);
        ASSERT_TRUE(d.click(a::itAscLaden)) << d.error();
        EXPECT_EQ(d.entries(a::itAscZuordnung), second) << "loaded as saved";
        ASSERT_TRUE(d.next()) << d.error();  // the options
        ASSERT_TRUE(d.next()) << d.error();  // the summary
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_EQ(RunImportWizard(window()), 1);
    // The text of the first message is read only if the check fails, so an empty list is never
    // indexed.
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty()) << qvx::HeadlessMessages().shown()[0].plain;
    EXPECT_EQ(preview.size(), 3u);
    ASSERT_GE(preview.size(), 2u);
    // Entry 0 is the heading line, so the first customer is entry 1. The qualifiers are gone and
    // the semicolon inside them has not split the name.
    EXPECT_EQ(preview[1], "101\tMeier\tMeier; Söhne\tUlm");
    ASSERT_GE(afterComma.size(), 2u);
    EXPECT_EQ(afterComma[1], "101;Meier;\"Meier; Söhne\";Ulm") << "one column: its qualifiers are text";
    ASSERT_EQ(mapping.size(), 4u);
    // This list was read before moving on, so its samples are still the headings.
    EXPECT_EQ(mapping[0], "1\t# Nummer\tPersKtoNummer");
    // The number was already assigned to the first column, so the fourth one stays without a
    // field.
    EXPECT_EQ(mapping[3], "4\tOrt\t");

    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
    // The file says 101; with customers chosen it is stored as D000101.
    SetFieldValue(r.get(), k::PersKtoNummer, "D000101");
    ASSERT_TRUE(dbFind(r.get(), k::PersKtoNummer));
    EXPECT_EQ(qvx::TextField(r.get(), k::PersKtoName1), "Meier; Söhne");
    SetFieldValue(r.get(), k::PersKtoNummer, "D000102");
    EXPECT_TRUE(dbFind(r.get(), k::PersKtoNummer));

    // The protocol of the run is shown.
    const auto views = qvx::HeadlessHostDialogs().views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].title, "Resultate");
    // Only the start of the closing line is looked for, as the rest is not fixed here.
    EXPECT_NE(views[0].text.find("Datenimport beendet: "), std::string::npos) << views[0].text;
}

}  // namespace
}  // namespace ktapi::test
