// System commands through the host's module registry: backup, the payments
// starters without the payments application, and the reorganisation dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "KtSys/module.h"
#include "KtSys/tests/test_support.h"
#include "db/db.h"
#include "host/module_exports.h"
#include "host/services.h"
#include "ids/KtSys.h"
#include "ids/KtrWin.h"
#include "qtui/dialog_view.h"
#include "testing/qt_app.h"
#include "utils/files.h"
#include "utils/process.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

using namespace qvx;
using ktsys::test::Messages;
using ktsys::test::PicturePath;

namespace id = ids::KtSys;

namespace {

// The suite's own application alone: no payments application installed.
qvx::fixture::FixtureOptions suiteOnly()
{
    return {.libraries = {}, .applications = {{"KtrWin", "KTSYS", 0, "", {}, {{11, "KtSys"}}}}};
}

class Commands : public ktsys::test::SystemTest {
protected:
    LONG run(const char* exportName)
    {
        auto handler = GetModuleProc<MODULEHANDLERPROC>("KtSys", exportName);
        EXPECT_NE(handler, nullptr) << exportName;
        return handler ? handler(0) : -1;
    }
    // The backup files, the company's first, then the global database's.
    std::vector<std::string> backups() const
    {
        const auto dir = std::filesystem::path(company_->folder()) / "Backup";
        std::vector<std::string> files;
        if (!std::filesystem::exists(dir)) return files;
        for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path().string());
        std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
            return (a.find("/Global_") == std::string::npos) > (b.find("/Global_") == std::string::npos);
        });
        return files;
    }
};

TEST_F(Commands, BackupWritesACopyOfTheCompany)
{
    open(suiteOnly());
    EXPECT_TRUE(backups().empty());
    EXPECT_EQ(run("DatenSichern"), 1);
    // The company and the global database.
    const std::vector<std::string> files = backups();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[1].find("/Global_"), std::string::npos) << files[1];
    // The user learns where the company's went.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Die Datensicherung wurde gespeichert:\n" + files[0]}));
    // Closed, the module runs nothing.
    company_->frame().closeAll();
    EXPECT_EQ(ktsys::DatenSichern(0), 0);
}

// Reading a backup back: the user chooses among the company's backups in
// the folder "Backup" and is asked before it replaces the company; a
// cancelled choice or a "Nein" leaves everything as it was.
TEST_F(Commands, ABackupIsReadBackOnlyAfterTheChoiceAndTheQuestion)
{
    open(suiteOnly());
    ASSERT_EQ(run("DatenSichern"), 1);
    const std::string backup = backups().at(0);
    HeadlessMessages().reset();
    const std::string folder = (std::filesystem::path(company_->folder()) / "Backup").string() + "/";

    HeadlessFiles().reset();
    HeadlessFiles().cancel();
    EXPECT_EQ(run("DatenSichernEin"), 1);
    const auto requests = HeadlessFiles().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Datensicherung einlesen");
    EXPECT_EQ(requests[0].name, folder);
    const std::string stem = std::filesystem::path(company_->companyFile()).stem().string();
    ASSERT_EQ(requests[0].filters.size(), 1u);
    EXPECT_EQ(requests[0].filters[0].pattern, stem + "_*.ktr");
    EXPECT_TRUE(Messages().empty());

    const std::string question = "Der Mandant \"" + std::filesystem::path(company_->companyFile()).filename().string() +
                                 "\" wird durch die Datensicherung\n" + backup +
                                 "\nersetzt. Alle Eingaben seit dieser Sicherung gehen verloren.\n\nWollen Sie die "
                                 "Datensicherung einlesen?";
    HeadlessFiles().pick(backup);
    HeadlessMessages().answer(IDNO);
    EXPECT_EQ(run("DatenSichernEin"), 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{question}));

    HeadlessFiles().pick(backup);
    HeadlessMessages().answer(IDYES);
    EXPECT_EQ(run("DatenSichernEin"), 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{question, question, "Die Datensicherung wurde eingelesen."}));
    HeadlessFiles().reset();
}

TEST_F(Commands, PaymentsStartersWithoutThePaymentsApplication)
{
    HWND w = open(suiteOnly());
    EXPECT_EQ(run("StartVorschlagLZ"), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Diese Funktion ist nicht in diesem Programm enthalten."}));
    LONG value = -1;
    EXPECT_TRUE(RegistryGetValue(w, "Profile", "ZVKVorschlagIntro", &value, QVT_LONG, 0));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(RegistryGetValue(w, "Profile", "ZVKohneIntroZL", &value, QVT_LONG, 0));
    EXPECT_EQ(run("StartRepLast"), 0);
}

TEST_F(Commands, MasterDataListsFormDesignerAndImportWizard)
{
    open(suiteOnly());
    auto stamm = GetModuleProc<MODULEHANDLERPROC>("KtSys", "Stamm");
    ASSERT_NE(stamm, nullptr);
    EXPECT_EQ(stamm(1026), 0);  // the participants belong to Teilnehmer
    EXPECT_EQ(stamm(1041), 0);
    EXPECT_TRUE(Messages().empty());
    // The quick change of articles needs the order-processing constants,
    // which a company of the suite alone does not have: nothing opens.
    ClearHeadlessDialogRuns();
    EXPECT_EQ(stamm(1037), 1);
    EXPECT_TRUE(HeadlessDialogRuns().empty());
    bool articles = false;
    ScriptBrowser("BrArtikel", [&](BrowseDriver& list) {
        articles = true;
        list.close();
    });
    EXPECT_EQ(stamm(1035), 1);
    EXPECT_TRUE(articles) << "the articles open their list";
    // The form designer is a program of its own, started where it is
    // installed (here it is not: nothing starts, nothing is said).
    int started = 0;
    SetProgramStarter([&](const std::string&, const std::vector<std::string>&) { return ++started, 1; });
    EXPECT_EQ(run("StartFormDesigner"), 1);
    SetProgramStarter({});
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(Messages().empty());
    // The import wizard opens on the main window.
    ClearHeadlessDialogRuns();
    EXPECT_EQ(run("ImportWizard"), 1);
    ASSERT_EQ(HeadlessDialogRuns().size(), 1u);
    EXPECT_EQ(HeadlessDialogRuns()[0].name, "Datenübernahme-Assistent");
}

// The currency table opens its dialog; the line watch says plainly that
// there is no telephony here; the host's services open a person account.
TEST_F(Commands, CurrenciesTelephoneLineAndThePersonAccountOfTheServices)
{
    HWND w = open(suiteOnly());
    ClearHeadlessDialogRuns();
    EXPECT_EQ(run("WaehrungBearbeiten"), 1);
    ASSERT_EQ(HeadlessDialogRuns().size(), 1u);
    EXPECT_EQ(HeadlessDialogRuns()[0].name, "WAEHRUNGEX");
    EXPECT_TRUE(Messages().empty());

    EXPECT_EQ(run("ListenLine"), 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Eine Telefonleitung kann auf diesem System nicht überwacht "
                                                    "werden: es gibt hier keine Telefonie."}));

    qvx::RecordPtr account(dbCreateOpenRecord(w, nullptr, "*sPersKto", 1));
    ASSERT_TRUE(account);
    const char kind = 'D';
    SetFieldValue(account.get(), ids::KtrWin::PersKtoNummer, "D000001");
    SetFieldValue(account.get(), ids::KtrWin::PersKtoArt, &kind);
    SetFieldValue(account.get(), ids::KtrWin::PersKtoKurzbez, "MUELLER");
    ASSERT_TRUE(dbStore(account.get(), ids::KtrWin::PersKtoNummer));
    ASSERT_TRUE(KtStart(w, FALSE, FALSE));
    ASSERT_EQ(ktsys::LoadRights(w), 1);
    const QVXSYSSERVICES* services = GetSysServices(w);
    ASSERT_NE(services, nullptr);
    bool shown = false;
    ScriptDialog("Kunde D000001", [&shown](DlgDriver& d) {
        shown = true;
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(services->EditPersKtoByNumber(w, "D000001"), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(PendingDialogScripts(), 0u);
    EXPECT_EQ(services->EditPersKtoByNumber(w, "D999999"), 0);
}

TEST_F(Commands, ReorganisationOfTheGlobalDatabaseAndOfAMissingFile)
{
    HWND w = open(suiteOnly());
    char folder[HOST_TEXT_BUFFER] = "";
    SendMessage(GetTopLevelWindow(w), HM_DATA_FOLDER, 0, reinterpret_cast<LPARAM>(folder));
    const std::string global = (std::filesystem::path(folder) / "Global.qvx").string();

    ScriptDialog("Reorg", [](DlgDriver& d) {
        // A company is open: it is the first choice, the file field waits.
        EXPECT_EQ(d.checked(id::itReorgMandant), 1);
        EXPECT_FALSE(d.enabled(id::itReorgPfad));
        std::string why;
        EXPECT_TRUE(RenderDialogToPng(d.window(), PicturePath("reorg.png"), &why)) << why;
        EXPECT_TRUE(d.click(id::itReorgGlobal));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(run("Reorg"), 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Die Datei " + global + " wurde reorganisiert."}));
    char company[260] = "";
    char name[260] = "";
    EXPECT_TRUE(GetMandantInfo(w, 0, company, name, sizeof company, sizeof name));
    EXPECT_EQ(std::string(company), company_->companyFile());

    HeadlessMessages().reset();
    const std::string missing = company_->folder() + "/fehlt.ktr";
    ScriptDialog("Reorg", [&](DlgDriver& d) {
        EXPECT_TRUE(d.click(id::itReorgDatei));
        EXPECT_TRUE(d.enabled(id::itReorgPfad));
        EXPECT_TRUE(d.ok());  // no path: the dialog stays
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(id::itReorgPfad, missing));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(run("Reorg"), 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Fehler beim Reorganisieren der Datei " + missing), std::string::npos)
        << Messages()[0];

    ScriptDialog("Reorg", [](DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    EXPECT_EQ(run("Reorg"), 0);
}

}  // namespace
