// The master-data commands of every application definition on the fixture
// company: each command-map entry and task-tree command whose name the
// master-data table knows opens its list (cancelled by the script) instead
// of the not-included message, and one list opened from the menu of the
// host window is drawn for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KtMain2/master_data_commands.h"
#include "KtSys/catalogue.h"
#include "br/br_driver.h"
#include "fixture/company.h"
#include "fixture/entry_support.h"
#include "host/application.h"
#include "host/frame.h"
#include "qtui/browse_view.h"
#include "qtui/host_window.h"
#include "res/resource.h"
#include "utils/msgbox.h"
#include "utils/settingsfile.h"
#include "utils/strings.h"
#include "win/module.h"

using namespace qvx;

namespace {

// The browse list each master-data command opens, by the command's name
// after its handler's "_".
const std::map<std::string, std::string> kListOf = {
    {"KundenGr", "KundenGr"},
    {"LieferantenGr", "LieferantenGr"},
    {"MitarbeiterZeilen", "BrMaZusatzZeilen"},
    {"StBezKunden", "SteuerKunden"},
    {"StBezLieferanten", "SteuerLieferanten"},
    {"StBezSachkonten", "SteuerSachkonten"},
    {"StBezArtikel", "SteuerArtikel"},
    {"VersandArt", "VersandArt"},
    {"ErloesGr", "Erloesgr"},
    {"PreisGr", "Preisgr"},
    {"Lagerorte", "Lagerorte"},
    {"StBezUSt", "StbezUst"},
    {"StBezVSt", "StbezVst"},
    {"ProvArtikel", "ProvArtikel"},
    {"ProvMitarb", "ProvVertreter"},
    {"AnlageGr", "AnlGruppe"},
    {"ZKD", "BrZkd"},
    {"Inkasso", "BrInkasso"},
    {"MahnStufen", "BrMahn"},
    {"Anrede", "BrAnrede"},
    {"ZuHaenden", "BrZuHaenden"},
    {"Land", "BrLand"},
    {"Plz", "BrPlz"},
    {"Bank", "BrBank"},
    {"Banken", "BrBank"},
    {"Hausbanken", "BrHausBank"},
    {"TBS", "BrowserTbs"},
    {"ArtSuchbaum", "BrArtSuchBaum"},
    {"Formeln", "BrFormeln"},
    {"Sachkonten", "BrSachkto"},
    {"SachKto", "BrSachkto"},
    // The ledger, the only application with this command, opens the plain list.
    {"BilanzTxt", "BrBilzNormal"},
    {"EditUStVor", "BrUstVor"},
    {"SteuerTabUSt", "BrStTabUst"},
    {"SteuerTabVSt", "BrStTabVst"},
    {"Kunden", "BrKunden"},
    {"Lieferanten", "BrLieferanten"},
    {"Liefer", "BrLieferanten"},
    {"Mitarbeiter", "BrMitarbeiter"},
    {"Adressen", "BrAdressen"},
};

// The list each master-data entry of the system module's start-string
// catalogue opens, by its caption.
const std::map<std::string, std::string> kListOfCaption = {
    {"Steuerbezeichnungen Kunden", "SteuerKunden"},
    {"Steuerbezeichnungen Lieferanten", "SteuerLieferanten"},
    {"Steuerbezeichnungen Sachkonten", "SteuerSachkonten"},
    {"Steuerbezeichnungen Artikel", "SteuerArtikel"},
    {"Bezeichnungen Umsatzsteuer", "StbezUst"},
    {"Bezeichnungen Vorsteuer", "StbezVst"},
    {"Sachkonten", "BrSachkto"},
    {"Bilanztexte", "BrBilzNormal"},
    {"Umsatzsteuervoranmeldung einrichten", "BrUstVor"},
    {"Umsatzsteuertabelle bearbeiten", "BrStTabUst"},
    {"Vorsteuertabelle bearbeiten", "BrStTabVst"},
    {"Kundengruppen", "KundenGr"},
    {"Lieferantengruppen", "LieferantenGr"},
    {"Banken", "BrBank"},
    {"Hausbanken", "BrHausBank"},
    {"Länder", "BrLand"},
    {"Postleitzahlen", "BrPlz"},
    {"Anreden", "BrAnrede"},
    {"Zuhänden-Texte", "BrZuHaenden"},
    {"Zahlungskonditionen", "BrZkd"},
    {"Inkassoverfahren", "BrInkasso"},
    {"Mahnstufen", "BrMahn"},
    {"Textbausteine", "BrowserTbs"},
    {"Provisionsgruppen Artikel", "ProvArtikel"},
    {"Provisionsgruppen Vertreter", "ProvVertreter"},
    {"Erlösgruppen", "Erloesgr"},
    {"Versandarten", "VersandArt"},
    {"Lagerorte", "Lagerorte"},
    {"Anlagengruppen", "AnlGruppe"},
    {"Kunden", "BrKunden"},
    {"Lieferanten", "BrLieferanten"},
    {"Mitarbeiter", "BrMitarbeiter"},
    {"Adressen", "BrAdressen"},
};

// Master-data commands that open a wizard, a folder question, the mail
// merge or the tax proposals, not a list.
bool opensNoList(const std::string& command)
{
    // With no "_" in the command, find gives npos, and npos + 1 wraps to 0, so the whole string is
    // taken as the name. Otherwise the cut is at the first "_", and later ones stay in the name.
    const std::string name = command.substr(command.find('_') + 1);
    // Whole names are compared, so "SerBriefundEtiketten" needs its own entry beside "SerBrief".
    for (const char* other :
         {"PersKtoSA", "KorresAktualisieren", "SerBrief", "SerBriefundEtiketten", "SteuerVorUSt", "SteuerVorVSt"})
        if (compareNoCase(name, other) == 0) return true;
    return false;
}

// The list of a command name, found without regard to ASCII case; "" when
// the test knows none.
std::string listOf(const std::string& command)
{
    const std::string name = command.substr(command.find('_') + 1);
    // The map is walked rather than asked with find(), because its order and lookup are
    // case-sensitive: "KUNDEN" would miss the key "Kunden".
    for (const auto& [key, list] : kListOf)
        if (compareNoCase(key, name) == 0) return list;
    // run() turns the empty name into the failure "keine Liste bekannt", so a command the
    // master-data table gains has to be entered in kListOf or among the exceptions of
    // opensNoList().
    return {};
}

// The menu item of that text, searched through the sub-menus; null when none.
QAction* menuItem(const QList<QAction*>& actions, const QString& text)
{
    // Depth first: an action with a sub-menu is searched but not matched by its own caption. The
    // text has to agree exactly, with the "&" of the shortcut and the trailing dots.
    for (QAction* a : actions) {
        if (a->menu()) {
            if (QAction* found = menuItem(a->menu()->actions(), text)) return found;
        } else if (a->text() == text) {
            return a;
        }
    }
    return nullptr;
}

// Gives a test its own company and clears the recorded messages and browse scripts, which are
// reached through free functions and would otherwise carry over from the test before. Tests either
// go through run(), which scripts a list, runs a command and returns the reason of a failure as
// text, or script a list themselves.
class MasterDataCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::FixtureOptions options;
        options.libraries = {"KtUtils", "KtMain1", "KtMain2"};
        company_ = std::make_unique<fixture::FixtureCompany>(std::move(options));
        // The settings path is built from the company's folder, so the company has to exist first.
        SetSettingsPath((std::filesystem::path(company_->folder()) / "settings.ini").string());
        HeadlessMessages().reset();
        ClearBrowseScripts();
    }
    void TearDown() override
    {
        // run() clears a script that was not used, so this catches one that a test set up itself,
        // such as "BrZkd" in the menu test. EXPECT lets the clean-up below go on after a failure.
        EXPECT_EQ(PendingBrowseScripts(), 0u) << "a scripted browse list never opened";
        company_.reset();
        SetSettingsPath("");
    }

    // Runs one command with its list scripted to close; what went wrong, or "".
    std::string run(const std::string& list, const std::function<LONG()>& command)
    {
        // Returns before the command is started, so no list is opened without a script to close
        // it.
        if (list.empty()) return "keine Liste bekannt";
        // Messages of an earlier command must not count against this one, as many commands run
        // within one test.
        HeadlessMessages().reset();
        bool opened = false;
        // The script holds a reference to the local "opened", so it must not outlive this call. It
        // runs while the command does, which is why the flag can be read straight afterwards.
        ScriptBrowser(list, [&opened](BrowseDriver& d) {
            opened = true;
            EXPECT_TRUE(d.close()) << d.error();
        });
        const LONG result = command();
        if (!opened) {
            // Takes back the unused script; left in place, it could be met by a later command and
            // write to a variable that is gone.
            ClearBrowseScripts();
            return list + " nicht geöffnet";
        }
        // A command has to return 1 to pass. The checks go from the missing list to the result to
        // the messages, and the first that fails is the one reported.
        if (result != 1) return "Ergebnis " + std::to_string(result);
        const auto texts = fixture::ShownTexts();
        return texts.empty() ? std::string() : "Meldung: " + texts.front();
    }

    std::unique_ptr<fixture::FixtureCompany> company_;
};

// Walks the resources of each application's library and runs the commands found there through
// run(), command-map entries by their number and task-tree nodes by the node itself. EXPECT keeps
// the walk going after a failing command, while an application that does not open ends the test.
TEST_F(MasterDataCommands, EveryMasterDataCommandOfEveryApplicationOpensItsList)
{
    std::size_t mapped = 0, tree = 0;
    for (const HostApplication& app : SuiteApplications()) {
        Workspace* ws = fixture::OpenApplication(*company_, app.library);
        ASSERT_NE(ws, nullptr) << app.library;
        HINSTANCE lib = ModuleFind(app.library);
        for (const auto& r : ModuleListResources(lib)) {
            if (r.type == ResId(1001)) {
                auto entry = LoadCommandMapEntry(lib, r.name.num);
                // Entries passed over here leave no trace in the output; the totals at the end are
                // what shows if too many are skipped.
                if (!entry || !ktmain2::MasterDataActionOf(entry->handler) || opensNoList(entry->handler)) continue;
                ++mapped;
                const UINT id = r.name.num;
                EXPECT_EQ(run(listOf(entry->handler), [&] { return company_->frame().command(ws, id, false); }), "")
                    << app.library << " " << id << " " << entry->handler;
            } else if (r.type == ResId(1007)) {
                auto loaded = LoadTaskTree(lib, r.name);
                if (!loaded) continue;
                // The vector holds bare pointers and owns no nodes, so "loaded" has to stay alive
                // until the loop below is done.
                std::vector<const TaskNode*> commands;
                fixture::CollectTreeCommands(loaded->nodes, commands);
                for (const TaskNode* node : commands) {
                    if (!ktmain2::MasterDataActionOf(node->command) || opensNoList(node->command)) continue;
                    ++tree;
                    EXPECT_EQ(run(listOf(node->command), [&] { return company_->frame().taskCommand(ws, *node); }), "")
                        << app.library << " " << r.name.toString() << " " << node->command;
                }
            }
        }
    }
    // Exact totals, because a master-data table that recognised nothing would otherwise pass with
    // no command run. A command counts once per place it appears in, so adding or removing one in
    // a library's resources changes these numbers.
    EXPECT_EQ(mapped, 164u);
    EXPECT_EQ(tree, 127u);
}

TEST_F(MasterDataCommands, TheMasterDataStartStringsOfTheSystemModuleOpenTheirLists)
{
    ASSERT_NE(company_->frame().openMain(), nullptr);
    std::size_t started = 0;
    for (const ktsys::StartEntry& entry : ktsys::StartCatalogue()) {
        const std::string start = entry.startString;
        // The part after the first ":" is used for the lookups, or the whole string when there is
        // none; exec() below still gets the full start string.
        const std::string command = start.substr(start.find(':') + 1);
        // The low byte of the group decides: 0x102 would pass, 0x201 would not.
        if ((entry.group & 0xFF) != 2 || !ktmain2::MasterDataActionOf(command) || opensNoList(command)) continue;
        ++started;
        auto list = kListOfCaption.find(entry.caption);
        if (list == kListOfCaption.end()) {
            ADD_FAILURE() << "keine Liste für " << entry.caption;
            // Goes on to the next entry, so one run names all the captions missing from the table.
            continue;
        }
        EXPECT_EQ(run(list->second, [&] { return company_->frame().exec(start, {}); }), "") << entry.caption;
    }
    // Unknown captions have failed above, so this finds the opposite case: a caption in the table
    // that the catalogue no longer offers leaves "started" too small. A caption offered twice
    // makes it too large.
    EXPECT_EQ(started, kListOfCaption.size());
}

TEST_F(MasterDataCommands, TheMenuOfTheHostWindowOpensThePaymentTermsList)
{
    Workspace* ws = fixture::OpenApplication(*company_, "Zavi");
    ASSERT_NE(ws, nullptr);
    QtHostWindow window(company_->frame());
    window.resize(1000, 720);
    window.show();
    window.refresh();
    QApplication::processEvents();
    QAction* item = menuItem(window.menuBar()->actions(), "&Zahlungskonditionen...");
    ASSERT_NE(item, nullptr);
    bool drawn = false;
    // The script has to be in place before the menu item is triggered, since it acts on the list
    // while that is open. The picture is taken before close() for the same reason.
    ScriptBrowser("BrZkd", [&drawn](BrowseDriver& d) {
        std::string why;
        drawn = RenderBrowseToPng(d.window(), fixture::PicturePath("masterdata", "menu-zahlungskonditionen.png"), &why);
        EXPECT_TRUE(drawn) << why;
        EXPECT_TRUE(d.close()) << d.error();
    });
    item->trigger();
    // Still false if the list never opened, so this covers both the opening and the drawing.
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(fixture::ShownTexts().empty());
}

}  // namespace
