// The data-import wizard driven headless with stand-in importers: the
// source list from the switches, the pages a source's capabilities show,
// the navigation over pages passed by, the options kept per source, and
// the finish with its protocol.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KtApi/import/import_wizard.h"
#include "KtApi/module_instance.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "host/host_dialogs.h"
#include "ids/KtApi.h"
#include "testing/test_dir.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/values.h"
#include "win/module.h"

namespace {

namespace s = ids::KtApi;
using qvx::DlgDriver;

// The scripts are matched to the dialog by this title, so it has to equal the caption the wizard
// really shows.
constexpr char kTitle[] = "Datenübernahme-Assistent";

// What the stand-in importers offer and what they saw.
struct Stage {
    // What GetDefaults reports as offered by the source. It limits the boxes a user may tick but
    // ticks none of the detail boxes itself.
    tagIMPORTOPTIONS caps{};
    int pages = 0;
    std::set<int> inactive;  // own pages (0-based) that are passed over
    bool complete = true;
    // Text and value of the entries that FillSelection puts into the company list.
    std::vector<std::pair<std::string, LONG>> selection;
    int inits = 0;
    bool refuseSecondInit = false;
    int imports = 0;
    // Copied inside Import, so a test can look at it after the wizard and its importer are gone.
    tagIMPORTOPTIONS imported{};
    // The path of the last FillSelection call, which shows that the wizard asked for a new list.
    std::string selectedPath;
};
// The wizard creates its importers through the registered factories, so a test has no object to
// talk to. This shared state is the way in and out; SetUp puts it back to its defaults.
Stage& stage()
{
    static Stage s;
    return s;
}

// These are arrays and not string literals, because a template argument needs an object with an
// address of its own. The same address also tells the classes apart.
constexpr char kDos[] = "CKTRDosImport", kMvo[] = "CMVODosImport", kEur[] = "CEURImport", kLar[] = "CLARImport",
               kZvk[] = "CZVKImport", kCopy[] = "CKTRW32Import", kAscii[] = "CAsciiImport",
               kQuickBooks[] = "CQuickBooksImport";

// A stand-in importer; the QuickBooks one offers no groups, as QuickBooks
// files have none to choose.
template <const char* Name>
class StandIn : public CDatenImport {
public:
    // With refuseSecondInit the first call still succeeds, so the wizard can be walked through and
    // the refusal comes with the run itself.
    BOOL Init(HWND main) override
    {
        CDatenImport::Init(main);
        ++stage().inits;
        return !(stage().refuseSecondInit && stage().inits > 1);
    }
    std::string GetName() override { return Name; }
    // The comparison with kQuickBooks is one of addresses, which works because the template
    // argument is that very array. The caps of the stage therefore reach the other sources even
    // while this one is listed too.
    BOOL GetDefaults(tagIMPORTOPTIONS* caps) override
    {
        *caps = Name == kQuickBooks ? tagIMPORTOPTIONS{} : stage().caps;
        return TRUE;
    }
    int GetPageCount() override { return stage().pages; }
    // The importer learns here at which wizard index its own pages begin. IsPageActive gets wizard
    // indexes and needs first_ to turn them back: with first 5, wizard page 6 is own page 1.
    bool AddPages(CImportWizard* wizard, int first) override
    {
        first_ = first;
        // Three templates exist, so stage().pages must not exceed 3.
        const char* names[] = {"WIZ1", "WIZ2", "WIZ3"};
        for (int i = 0; i < stage().pages; ++i) wizard->AddPage(ModuleFind("DlgFixture"), names[i]);
        return true;
    }
    bool IsPageActive(int page, const tagIMPORTOPTIONS*) override { return !stage().inactive.count(page - first_); }
    bool IsPageComplete(int) override { return stage().complete; }
    // The value given with a text is what later arrives in ImpAuswahlIndex when that entry is
    // chosen.
    BOOL FillSelection(HWND list, const char* path) override
    {
        stage().selectedPath = path;
        for (const auto& [text, value] : stage().selection) DlgListAddString(list, 0, text.c_str(), value);
        return TRUE;
    }
    // Notes the call and its options, then writes one line to the protocol of this run. The
    // placeholder %1!d! takes the 3, which gives "Eingelesen: 3 Adressen".
    bool Import(tagIMPORTOPTIONS* options) override
    {
        ++stage().imports;
        stage().imported = *options;
        ImportMessageTo(this, ktapi::ImportProtocolOf(*options), "Eingelesen: %1!d! Adressen", 3);
        return true;
    }

private:
    int first_ = 0;
};

template <const char* Name>
std::unique_ptr<CDatenImport> Make()
{
    return std::make_unique<StandIn<Name>>();
}

// Every test starts with fresh stage data, recorders, scripts and settings, and with the one
// source that needs no switch. Tests that need further sources register them locally, so these
// vanish at the end of the test.
class ImportWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage() = Stage{};
        qvx::HeadlessMessages().reset();
        qvx::HeadlessHostDialogs().reset();
        qvx::HeadlessProgress().reset();
        // A script left over from a failed test could otherwise be taken by the next wizard.
        qvx::ClearDialogScripts();
        qvx::ClearHeadlessDialogRuns();
        // The settings outlive a test: each starts without switches and
        // without saved choices, in a file of its own that no other test
        // program reads.
        qvx::SetSettingsPath((qvx::testing::TestDir("ktapi") / "settings.ini").string());
        RegistryDeleteKey(window(), "DatenImport", 1);
        RegistryDeleteKey(window(), "Import", 0);
        file_ = (qvx::testing::TestDir("ktapi") / "adressen.txt").string();
        // The file has to exist, as the wizard keeps Next disabled for a path that does not.
        std::ofstream(file_) << "Meier;Müller\n";
    }
    void TearDown() override
    {
        // A script still pending means that a dialog the test expected never opened; a pending
        // message answer means the same for a box.
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
        EXPECT_EQ(qvx::HeadlessMessages().pending(), 0u);
        qvx::SetSettingsPath("");
    }
    HWND window() { return company_.window(); }

    void setSwitch(const char* name, DWORD on)
    {
        // Key and last argument must be those of the first RegistryDeleteKey call in SetUp, or a
        // switch would survive into the next test.
        ASSERT_TRUE(RegistrySetValue(window(), "DatenImport", name, &on, QVT_ULONG, 1));
    }
    // Runs the wizard with the script; its result.
    int run(qvx::DialogScript script)
    {
        // The script is registered first, because RunImportWizard comes back only when the dialog
        // has ended. Whatever a test wants to see of the dialog it has to read within the script.
        qvx::ScriptDialog(kTitle, std::move(script));
        return RunImportWizard(window());
    }
    // Master data: customers and suppliers; accounting: chart and balances.
    static tagIMPORTOPTIONS bothGroups()
    {
        tagIMPORTOPTIONS c{};
        c.ImpKunden = c.ImpLieferanten = 1;
        c.ImpKontenrahmen = c.ImpSalden = c.ImpPersSalden = 1;
        c.ImpPfadAktiv = 1;
        return c;
    }

    qvx::fixture::FixtureCompany company_;
    // Registered for as long as the fixture lives, so that all tests have at least this source.
    ktapi::ScopedImporterClass ascii_{kAscii, Make<kAscii>};
    std::string file_;
};

TEST_F(ImportWizard, TheSourceListFollowsTheSwitches)
{
    // All eight importers are there in both runs, so the difference between the lists comes from
    // the switches alone.
    ktapi::ScopedImporterClass dos(kDos, Make<kDos>), mvo(kMvo, Make<kMvo>), eur(kEur, Make<kEur>),
        lar(kLar, Make<kLar>), zvk(kZvk, Make<kZvk>), copy(kCopy, Make<kCopy>), qb(kQuickBooks, Make<kQuickBooks>);
    std::vector<std::string> without, with;
    run([&](DlgDriver& d) { without = d.entries(s::itImpQuellen); });
    EXPECT_EQ(without, (std::vector<std::string>{kAscii}));

    // Four switches bring seven further sources, so a switch can stand for more than one. The
    // order is fixed: kAscii keeps its place before kQuickBooks and does not move to the front.
    for (const char* name : {"Kontora DOS", "Tessaro", "Kontora 32 Bit", "Quickbooks"}) setSwitch(name, 1);
    run([&](DlgDriver& d) { with = d.entries(s::itImpQuellen); });
    EXPECT_EQ(with, (std::vector<std::string>{kDos, kMvo, kEur, kLar, kZvk, kCopy, kAscii, kQuickBooks}));
}

TEST_F(ImportWizard, AClassThatIsNotThereIsNotListed)
{
    // The company copy is switched on but no such importer exists here.
    ktapi::ScopedImporterClass none(kCopy, nullptr);
    setSwitch("Kontora 32 Bit", 1);
    std::vector<std::string> entries;
    run([&](DlgDriver& d) { entries = d.entries(s::itImpQuellen); });
    // The switch alone is not enough: a source is listed when it is switched on and its class can
    // be created.
    EXPECT_EQ(entries, (std::vector<std::string>{kAscii}));
}

TEST_F(ImportWizard, PagesOfBothGroupsAndTheImporterUpToTheFinish)
{
    stage().caps = bothGroups();
    stage().pages = 3;
    // Own page 1 of the importer, which is wizard page 6 behind the five pages of the wizard.
    stage().inactive = {1};
    std::string summary;
    const int result = run([&](DlgDriver& d) {
        EXPECT_EQ(d.caption(), kTitle);
        // Five pages of the wizard, three of the importer, then options and summary. Pages passed
        // over are counted as well, so the indexes run from 0 to 9 whatever is active.
        EXPECT_EQ(d.pageCount(), 5 + 3 + 2);
        EXPECT_EQ(d.text(s::itImpSalden), "&Salden für das Buchungsjahr 2026");
        EXPECT_TRUE(d.selectText(s::itImpQuellen, kAscii));
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_EQ(d.page(), CImportWizard::kWiz01b);
        EXPECT_TRUE(d.visible(s::itImpStammdaten));
        EXPECT_TRUE(d.visible(s::itImpBuchhaltung));
        EXPECT_TRUE(d.visible(s::itImpDateiText));
        EXPECT_FALSE(d.visible(s::itImpAuswahl));
        // Next needs an existing path and a chosen group. The steps below add one condition at a
        // time, so a check that is dropped shows up at its own line.
        EXPECT_FALSE(d.nextEnabled()) << "no path yet";
        EXPECT_TRUE(d.enter(s::itImpPfad, "/gibt/es/nicht.txt"));
        EXPECT_FALSE(d.nextEnabled());
        EXPECT_TRUE(d.enter(s::itImpPfad, file_));
        // Entering a path asks the importer for its selection, although the list itself is hidden
        // for this source.
        EXPECT_EQ(stage().selectedPath, file_);
        EXPECT_FALSE(d.nextEnabled()) << "no group chosen";
        EXPECT_TRUE(d.click(s::itImpStammdaten)) << d.error() << " page " << d.page();
        EXPECT_TRUE(d.click(s::itImpBuchhaltung)) << d.error() << " page " << d.page();
        EXPECT_TRUE(d.nextEnabled());
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();

        // Master data: the boxes the source offers.
        EXPECT_EQ(d.page(), CImportWizard::kWiz02);
        // The boxes follow the caps: customers are offered, employees are not, and the article box
        // is not even shown.
        EXPECT_TRUE(d.enabled(s::itImpKunden));
        EXPECT_FALSE(d.enabled(s::itImpMitarbeiter));
        EXPECT_FALSE(d.visible(s::itImpArtikel));
        // Offered is not chosen: the page wants at least one ticked box.
        EXPECT_FALSE(d.nextEnabled());
        EXPECT_TRUE(d.click(s::itImpKunden)) << d.error() << " page " << d.page();
        EXPECT_TRUE(d.nextEnabled());
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();

        EXPECT_EQ(d.page(), CImportWizard::kWiz03);
        EXPECT_FALSE(d.enabled(s::itImpGrundlagen));
        EXPECT_FALSE(d.enabled(s::itImpAnlagen));
        EXPECT_TRUE(d.click(s::itImpSalden)) << d.error() << " page " << d.page();
        // The box for the personal accounts depends on the one for balances. It is enabled here
        // but left unticked, which is why ImpPersSalden arrives as 0 below.
        EXPECT_TRUE(d.enabled(s::itImpPersSalden));
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();

        // The importer's pages: its second one is passed over both ways.
        EXPECT_EQ(d.page(), 5);
        // Own page 1 is refused by IsPageActive, so Next goes from 5 to 7 and Back from 7 to 5.
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_EQ(d.page(), 7);
        ASSERT_TRUE(d.prev());
        EXPECT_EQ(d.page(), 5);
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();

        EXPECT_EQ(d.page(), 8);  // options
        // Finishing is possible on the last page and not yet on the options page.
        EXPECT_FALSE(d.okEnabled());
        // These two clicks become ImpOverwrite 2 and ImpStopOnError 1. For this pair the summary
        // has no line on existing records, just the one on stopping.
        EXPECT_TRUE(d.click(s::itImpFragen)) << d.error() << " page " << d.page();
        EXPECT_TRUE(d.click(s::itImpStopOnError)) << d.error() << " page " << d.page();
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_EQ(d.page(), 9);
        EXPECT_TRUE(d.okEnabled());
        // Has to be read before ok(), while the dialog and its controls still exist.
        summary = d.text(s::itImpBeschreibung);
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(summary,
              "Stammdaten:\r\n\tPersonenkonten (Kunden)\r\n\r\nBuchhaltungsdaten:\r\n\tKontensalden für das Jahr "
              "2026\r\naus CAsciiImport, Mandant " +
                  file_ + "\r\n\r\n\tBeim ersten Fehler wird die Verarbeitung abgebrochen.\r\n");

    // The run got the chosen groups, the options and the last fiscal year.
    ASSERT_EQ(stage().imports, 1);
    const tagIMPORTOPTIONS& o = stage().imported;
    EXPECT_EQ(o.ImpKunden, 1);
    // The caps offered suppliers too, so a 0 here shows that the run gets the ticked boxes and not
    // the offer.
    EXPECT_EQ(o.ImpLieferanten, 0);
    EXPECT_EQ(o.ImpSalden, 1);
    EXPECT_EQ(o.ImpPersSalden, 0);
    EXPECT_EQ(o.ImpOverwrite, 2);
    EXPECT_EQ(o.ImpStopOnError, 1);
    EXPECT_EQ(o.ImpJahr, 2026);
    EXPECT_EQ(std::string(o.ImpPfad), file_);

    // The protocol: head, summary, the importer's line, end; shown and gone.
    const auto views = qvx::HeadlessHostDialogs().views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].title, "Resultate");
    // rfind with position 0 finds a match at the very start or none, so this checks the beginning
    // of the text without knowing the time behind it.
    EXPECT_EQ(views[0].text.rfind("Protokoll Datenimport vom ", 0), 0u) << views[0].text;
    EXPECT_NE(views[0].text.find("Stammdaten:"), std::string::npos);
    // The line breaks on both sides show that the importer's message stands on a line of its own.
    EXPECT_NE(views[0].text.find("\nEingelesen: 3 Adressen\n"), std::string::npos);
    EXPECT_NE(views[0].text.find("Datenimport beendet: "), std::string::npos);
    // The protocol file is deleted by the time the wizard returns, so its contents are checked in
    // the text recorded when it was shown.
    EXPECT_FALSE(std::ifstream(views[0].path).good());
    const auto progress = qvx::HeadlessProgress().shown();
    ASSERT_EQ(progress.size(), 1u);
    // A progress window left open would outlast the import.
    EXPECT_TRUE(progress[0].closed);
}

TEST_F(ImportWizard, OptionsAndSourceAreKeptForTheNextStart)
{
    stage().caps = bothGroups();
    // The first run is carried through to the finish, so that there are saved choices for the
    // second one.
    run([&](DlgDriver& d) {
        EXPECT_TRUE(d.selectText(s::itImpQuellen, kAscii));
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_TRUE(d.enter(s::itImpPfad, file_));
        EXPECT_TRUE(d.click(s::itImpStammdaten)) << d.error() << " page " << d.page();
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_TRUE(d.click(s::itImpLieferanten)) << d.error() << " page " << d.page();
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        // Without importer pages there are seven, and the options page has index 5. The accounting
        // page before it is passed over because its group was not ticked.
        EXPECT_EQ(d.page(), d.pageCount() - 2) << "no accounting page without accounting data";
        EXPECT_TRUE(d.click(s::itImpUeberspringen)) << d.error() << " page " << d.page();
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_TRUE(d.ok());
    });
    tagIMPORTOPTIONS saved{};
    // The options are stored as the bytes of the whole structure, so a change to tagIMPORTOPTIONS
    // also changes what older settings mean. The 0 in the name equals the number found under
    // ImportType below.
    ASSERT_TRUE(RegistryGetValue(window(), "Import", "New2Modul 0", &saved, 0, 0, sizeof saved));
    EXPECT_EQ(saved.ImpLieferanten, 1);
    EXPECT_EQ(saved.ImpOverwrite, 1);
    // The protocol belongs to a single run, so no trace of it may remain in the saved options.
    EXPECT_EQ(saved.ImpProtokoll, 0u);
    EXPECT_EQ(std::string(saved.ImpPfad), file_);
    LONG type = -1;
    ASSERT_TRUE(RegistryGetValue(window(), "Import", "ImportType", &type, QVT_LONG, 0));
    EXPECT_EQ(type, 0);

    // The next start opens on that source with those choices.
    run([&](DlgDriver& d) {
        // The source is already selected, so this script goes on without selectText. It leaves the
        // dialog without ok(), since the restored boxes are all it looks at.
        EXPECT_EQ(d.curIndex(s::itImpQuellen), 0);
        EXPECT_TRUE(d.nextEnabled());
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_EQ(d.text(s::itImpPfad), file_);
        EXPECT_EQ(d.checked(s::itImpStammdaten), 1);
        EXPECT_EQ(d.checked(s::itImpBuchhaltung), 0);
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_EQ(d.checked(s::itImpLieferanten), 1);
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_EQ(d.checked(s::itImpUeberspringen), 1);
    });
}

TEST_F(ImportWizard, TheSearchButtonChoosesTheFile)
{
    stage().caps = bothGroups();
    qvx::HeadlessFiles().reset();
    // The answers are used up in this order: the first lookup is cancelled, the second one returns
    // the file.
    qvx::HeadlessFiles().cancel();
    qvx::HeadlessFiles().pick(file_);
    run([&](DlgDriver& d) {
        // No source is picked here: with fresh settings the one listed source is already selected.
        ASSERT_TRUE(d.next()) << d.error();
        EXPECT_TRUE(d.lookup(s::itImpPfad)) << d.error();
        EXPECT_EQ(d.text(s::itImpPfad), "") << "cancelled: the field stays";
        EXPECT_TRUE(d.lookup(s::itImpPfad)) << d.error();
        EXPECT_EQ(d.text(s::itImpPfad), file_);
        // A path from the file dialog has the same effect as a typed one: the importer is asked
        // for its selection.
        EXPECT_EQ(stage().selectedPath, file_);
    });
    const auto requests = qvx::HeadlessFiles().requests();
    // The cancelled request is recorded too.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].title, "Import-Datenpfad wählen");
    ASSERT_EQ(requests[0].filters.size(), 1u);
    EXPECT_EQ(requests[0].filters[0].description, "Alle Dateien");
    EXPECT_EQ(requests[0].filters[0].pattern, "*.*");
}

TEST_F(ImportWizard, ASavedSourceThatIsNotListedSelectsNothing)
{
    // The number of a source that is not in the list, as when its switch has been turned off
    // since.
    const LONG type = 5;
    ASSERT_TRUE(RegistrySetValue(window(), "Import", "ImportType", &type, QVT_LONG, 0));
    run([&](DlgDriver& d) {
        // The wizard does not fall back to the first entry, and Next stays disabled until a source
        // is chosen.
        EXPECT_EQ(d.curIndex(s::itImpQuellen), -1);
        EXPECT_FALSE(d.nextEnabled());
        EXPECT_TRUE(d.selectText(s::itImpQuellen, kAscii));
        EXPECT_TRUE(d.nextEnabled());
    });
}

TEST_F(ImportWizard, MasterDataOnlyHidesTheAccountingChoice)
{
    stage().caps.ImpKunden = 1;
    stage().caps.ImpPfadAktiv = 1;
    // A stale accounting choice from an earlier version of the source.
    tagIMPORTOPTIONS old{};
    old.ImpKontenrahmen = 1;
    // Written under the name and in the form the wizard itself uses, so that it is loaded as a
    // saved choice when the source is opened.
    ASSERT_TRUE(RegistrySetValue(window(), "Import", "New2Modul 0", &old, 0, 0, sizeof old));
    run([&](DlgDriver& d) {
        EXPECT_TRUE(d.selectText(s::itImpQuellen, kAscii));
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        // The one group the source offers is ticked without a click. The stored accounting choice
        // is dropped, because the source does not offer that group now.
        EXPECT_EQ(d.checked(s::itImpStammdaten), 1);
        EXPECT_TRUE(d.visible(s::itImpStammdaten));
        EXPECT_EQ(d.checked(s::itImpBuchhaltung), 0);
        EXPECT_FALSE(d.visible(s::itImpBuchhaltung));
        EXPECT_TRUE(d.enter(s::itImpPfad, file_));
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_TRUE(d.click(s::itImpKunden)) << d.error() << " page " << d.page();
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        // Next passes over the accounting page, and Back has to do the same, or the user would
        // land on a page without anything to choose.
        EXPECT_EQ(d.page(), d.pageCount() - 2);
        ASSERT_TRUE(d.prev());
        EXPECT_EQ(d.page(), CImportWizard::kWiz02);
    });
}

TEST_F(ImportWizard, ExclusiveGroupsWithACompanyList)
{
    tagIMPORTOPTIONS& c = stage().caps;
    // The assignment replaces the whole structure, so the two extra options have to be set after
    // it.
    c = bothGroups();
    c.ImpExklusiv = c.ImpAuswahlNoetig = 1;
    // The values differ from the list positions 0 and 1, so the 14 checked at the end can only be
    // the value of the entry and not its place.
    stage().selection = {{"Firma Alt", 12}, {"Firma Neu", 14}};
    // An existing folder is accepted as a path here, as a file is in the other tests.
    const std::string folder = qvx::testing::TestDir("ktapi-alt").string();
    run([&](DlgDriver& d) {
        EXPECT_TRUE(d.selectText(s::itImpQuellen, kAscii));
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_TRUE(d.visible(s::itImpAuswahl));
        EXPECT_FALSE(d.visible(s::itImpDateiText));
        EXPECT_TRUE(d.enter(s::itImpPfad, folder));
        EXPECT_EQ(d.entries(s::itImpAuswahl), (std::vector<std::string>{"Firma Alt", "Firma Neu"}));
        // The two groups are alternatives.
        EXPECT_TRUE(d.click(s::itImpStammdaten)) << d.error() << " page " << d.page();
        // With exclusive groups only one of the two may be ticked, so choosing master data leaves
        // accounting data off.
        EXPECT_EQ(d.checked(s::itImpBuchhaltung), 0);
        // ImpAuswahlNoetig adds a third condition for Next: path and group are there, but the list
        // has no chosen entry yet.
        EXPECT_FALSE(d.nextEnabled()) << "no company chosen";
        EXPECT_TRUE(d.selectText(s::itImpAuswahl, "Firma Neu"));
        EXPECT_TRUE(d.nextEnabled());
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        // The page with the person group replaces the plain master page;
        // without the group its boxes count for nothing.
        EXPECT_EQ(d.page(), CImportWizard::kWiz02a);
        EXPECT_TRUE(d.click(s::itImpPersonen)) << d.error() << " page " << d.page();
        EXPECT_TRUE(d.click(s::itImpKunden)) << d.error() << " page " << d.page();
        EXPECT_TRUE(d.nextEnabled());
        // Unticking the group disables the customers box without clearing it. When the group is
        // ticked again, Next works without another click on customers.
        EXPECT_TRUE(d.click(s::itImpPersonen)) << d.error() << " page " << d.page();
        EXPECT_FALSE(d.enabled(s::itImpKunden));
        EXPECT_FALSE(d.nextEnabled());
        EXPECT_TRUE(d.click(s::itImpPersonen)) << d.error() << " page " << d.page();
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_EQ(d.page(), d.pageCount() - 2);
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_TRUE(d.ok());
    });
    ASSERT_EQ(stage().imports, 1);
    EXPECT_EQ(stage().imported.ImpKunden, 1);
    EXPECT_EQ(stage().imported.ImpAuswahlIndex, 14);
    EXPECT_EQ(std::string(stage().imported.ImpAuswahl), "Firma Neu");
    // The accounting options offered in the caps must not slip into a run with master data alone.
    EXPECT_EQ(stage().imported.ImpKontenrahmen, 0);
}

TEST_F(ImportWizard, QuickBooksGoesFromTheFileToTheSummary)
{
    ktapi::ScopedImporterClass qb(kQuickBooks, Make<kQuickBooks>);
    setSwitch("Quickbooks", 1);
    stage().caps = bothGroups();
    std::string summary;
    run([&](DlgDriver& d) {
        EXPECT_EQ(d.entries(s::itImpQuellen), (std::vector<std::string>{kAscii, kQuickBooks}));
        EXPECT_TRUE(d.selectText(s::itImpQuellen, kAscii));
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        // Another source keeps its groups while QuickBooks is listed.
        EXPECT_TRUE(d.visible(s::itImpDatenGruppe));
        EXPECT_TRUE(d.visible(s::itImpStammdaten));
        ASSERT_TRUE(d.prev());
        // Going back and choosing another source has to build the second page anew: the groups
        // shown for kAscii a moment ago must disappear.
        EXPECT_TRUE(d.selectText(s::itImpQuellen, kQuickBooks));
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_FALSE(d.visible(s::itImpDatenGruppe));
        EXPECT_FALSE(d.visible(s::itImpStammdaten));
        EXPECT_TRUE(d.enabled(s::itImpPfad));
        EXPECT_TRUE(d.enter(s::itImpPfad, file_));
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        // With no groups to choose, Next leads from the path straight to the last page, past the
        // options page as well. Back takes the same way in reverse.
        EXPECT_EQ(d.page(), d.pageCount() - 1);
        summary = d.text(s::itImpBeschreibung);
        ASSERT_TRUE(d.prev());
        EXPECT_EQ(d.page(), CImportWizard::kWiz01b);
    });
    // The text begins directly with the source, which shows that no group block was written before
    // it.
    EXPECT_EQ(summary.rfind("aus CQuickBooksImport, Mandant " + file_ + "\r\n\r\n", 0), 0u) << summary;
}

TEST_F(ImportWizard, AnImporterThatRefusesTheRunImportsNothing)
{
    stage().caps = bothGroups();
    // The first Init call succeeds, so the pages work as usual; the second one is refused.
    stage().refuseSecondInit = true;
    run([&](DlgDriver& d) {
        EXPECT_TRUE(d.selectText(s::itImpQuellen, kAscii));
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_TRUE(d.enter(s::itImpPfad, file_));
        EXPECT_TRUE(d.click(s::itImpStammdaten));
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        EXPECT_TRUE(d.click(s::itImpKunden)) << d.error() << " page " << d.page();
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        ASSERT_TRUE(d.next()) << d.error() << " page " << d.page();
        // The refusal does not keep the wizard open: the finish is accepted and the dialog ends.
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(stage().imports, 0);
    // Without an import there is no protocol to show either.
    EXPECT_TRUE(qvx::HeadlessHostDialogs().views().empty());
}

}  // namespace
