// The suite's application definitions as the host reads them: the command
// maps lead every command to a registered module and export, the task trees
// load and lead to handlers as well, the menus cover the maps, and the
// suite's commands reach the system module's exports by id.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "fixture/entry_support.h"
#include "host/application.h"
#include "host/frame.h"
#include "host/module_exports.h"
#include "ids/Abf.h"
#include "ids/Kabu.h"
#include "ids/KtrWin.h"
#include "res/dictionary.h"
#include "res/resource.h"
#include "utils/msgbox.h"
#include "win/module.h"

using namespace qvx;

namespace {

// The system module is built on its own: where it is not linked, the test
// stands in for it.
constexpr const char* kSystemModule = "KtSys";

// What one application library defines, as walk reads it. The tree commands point to nodes owned
// by trees, so they are valid only as long as that vector is unchanged, and a copy of a Walk would
// still point into the original.
struct Walk {
    std::map<std::uint16_t, CommandMapEntry> entries;  // command map by id
    std::vector<const TaskNode*> treeCommands;
    std::vector<TaskTree> trees;
};

// Gathers the command ids of a menu, going down into popups. A popup's own id is not taken, items
// with id 0 add nothing, and an id used twice counts once.
void collect(const std::vector<MenuItem>& items, std::set<std::uint16_t>& ids)
{
    for (const MenuItem& it : items) {
        if (it.popup)
            collect(it.items, ids);
        else if (it.id)
            ids.insert(it.id);
    }
}

Walk walk(HINSTANCE lib)
{
    Walk w;
    for (const auto& r : ModuleListResources(lib)) {
        // Resources of type 1001 are command map entries whose numeric name is the command id;
        // type 1007 holds the task trees.
        if (r.type == ResId(1001)) {
            auto entry = LoadCommandMapEntry(lib, r.name.num);
            EXPECT_TRUE(entry) << ModuleName(lib) << " " << r.name.num;
            // An entry that cannot be read is reported but does not stop the walk, so one run
            // shows all the broken ones.
            if (entry) w.entries[r.name.num] = *entry;
        } else if (r.type == ResId(1007)) {
            std::string err;
            auto tree = LoadTaskTree(lib, r.name, &err);
            EXPECT_TRUE(tree) << ModuleName(lib) << " " << r.name.toString() << ": " << err;
            if (tree) w.trees.push_back(*tree);
        }
    }
    // Collected only after the last tree is stored, because a growing vector may move its trees
    // and leave earlier node pointers dangling.
    for (const TaskTree& t : w.trees) fixture::CollectTreeCommands(t.nodes, w.treeCommands);
    return w;
}

// The handler a module number and text lead to in the application; "" when
// it is there, else what is missing.
std::string missingHandler(const HostApplication& app, std::uint16_t module, const std::string& handler)
{
    auto it = app.modules.find(module);
    if (it == app.modules.end()) return "keine Modulnummer " + std::to_string(module);
    // The system module is excused only while it is not registered; once it is linked, its exports
    // are checked like any other.
    if (it->second == kSystemModule && !IsModuleRegistered(kSystemModule)) return {};
    if (!IsModuleRegistered(it->second)) return it->second + " ist nicht registriert";
    std::string name(HandlerExportName(handler));
    if (!GetModuleProc<MODULEHANDLERPROC>(it->second, name)) return it->second + " exportiert " + name + " nicht";
    return {};
}

TEST(ApplicationDefinitions, EveryMappedCommandAndTreeNodeReachesAModuleExport)
{
    std::size_t mapped = 0, trees = 0;
    for (const HostApplication& app : SuiteApplications()) {
        HINSTANCE lib = ModuleFind(app.library);
        ASSERT_NE(lib, nullptr) << app.library;
        // The short name in the library's own strings has to equal the name it is registered
        // under.
        EXPECT_EQ(AppString(lib, APPSTR_SHORT_NAME), app.library);
        Walk w = walk(lib);
        mapped += w.entries.size();
        trees += w.trees.size();
        for (const auto& [id, e] : w.entries)
            EXPECT_EQ(missingHandler(app, e.module, e.handler), "") << app.library << " " << id << " " << e.handler;
        for (const TaskNode* n : w.treeCommands)
            EXPECT_EQ(missingHandler(app, n->module, n->command), "") << app.library << " " << n->command;
    }
    // The totals over all applications catch entries or trees that vanish altogether, which the
    // loops above would not notice. Adding or removing a command means changing them.
    EXPECT_EQ(mapped, 474u);
    EXPECT_EQ(trees, 16u);
}

// Every application definition carries its table list, named as the rights
// name the application, beginning with the tables all applications share:
// the data-structure upgrade reads them all.
TEST(ApplicationDefinitions, EveryApplicationListsTheSharedTables)
{
    // The list's resource name often differs from the library's: Zavi keeps its list as FIBU, Zudi
    // as BEST.
    const std::map<std::string, std::string> listName = {
        {"KtrWin", "KTRWIN"}, {"Zavi", "FIBU"},       {"Abf", "ABF"},         {"Zudi", "BEST"},  {"Zvk", "ZVK"},
        {"Kabu", "KABU"},     {"ChefDef", "CHEFDEF"}, {"Aktuell", "AKTUELL"}, {"Regie", "REGIE"}};
    // A missing resource and an unreadable one both come back as an empty optional.
    auto listOf = [](HINSTANCE lib, const std::string& name) -> std::optional<dict::TableList> {
        const auto* bytes = ModuleFindResource(lib, ResId(dict::kTableListType), ResId(name));
        return bytes ? dict::ReadTableList(*bytes) : std::nullopt;
    };
    const auto shared = listOf(ModuleFind("KtrWin"), "KTRWIN");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->names.size(), 81u);
    for (const HostApplication& app : SuiteApplications()) {
        ASSERT_TRUE(listName.count(app.library)) << app.library;
        const auto list = listOf(ModuleFind(app.library), listName.at(app.library));
        ASSERT_TRUE(list) << app.library;
        // Has to be asserted before the comparison, since std::equal reads as many names from this
        // list as the shared one has.
        ASSERT_GE(list->names.size(), shared->names.size()) << app.library;
        EXPECT_TRUE(std::equal(shared->names.begin(), shared->names.end(), list->names.begin())) << app.library;
    }
}

TEST(ApplicationDefinitions, MenusCoverTheCommandMapsInTheirOwnIdRanges)
{
    // The ids expected of one application: first to last without gaps, plus the exceptions on
    // either side.
    struct Range {
        const char* app;
        UINT first, last;
        std::set<std::uint16_t> mapOnly;  // toolbar commands without a menu item
        std::set<std::uint16_t> beyond;  // menu commands added after the range
    } ranges[] = {
        {"KtrWin", 1000, 1057, {}, {}},
        {"Zavi", 1770, 1839, {}, {}},
        {"Abf", 2135, 2256, {2257, 2258, 2259}, {2261}},
        {"Zudi", 1930, 1992, {1993, 1994, 1995, 1996}, {}},
        {"Zvk", 1400, 1436, {}, {}},
        {"Kabu", 1670, 1698, {}, {}},
        {"ChefDef", 2090, 2116, {}, {}},
        {"Aktuell", 2615, 2658, {}, {}},
        {"Regie", 2715, 2763, {}, {}},
    };
    for (const Range& r : ranges) {
        HINSTANCE lib = ModuleFind(r.app);
        auto menu = LoadMenuResource(lib, ResId("MAINMENU"));
        ASSERT_TRUE(menu) << r.app;
        std::set<std::uint16_t> ids;
        collect(menu->items, ids);
        // Every id of the range is a menu item with its status text; the
        // workspace commands join them.
        for (UINT id = r.first; id <= r.last; ++id) {
            EXPECT_TRUE(ids.count(id)) << r.app << " " << id;
            EXPECT_FALSE(AppString(lib, id).empty()) << r.app << " " << id;
        }
        EXPECT_TRUE(ids.count(ids::Abf::cmdArbeitsbereichSpeichern)) << r.app;
        // Every application except KtrWin also offers the command to close the workspace.
        EXPECT_EQ(ids.count(ids::Abf::cmdArbeitsbereichSchliessen), std::string(r.app) == "KtrWin" ? 0u : 1u) << r.app;
        for (UINT id : r.beyond) EXPECT_FALSE(AppString(lib, id).empty()) << r.app << " " << id;
        // The exact count rules out menu ids nobody expects. Abf has 2256 - 2135 + 1 = 122 in its
        // range, one beyond it and two workspace commands, so 125; KtrWin has 58 and one, so 59.
        EXPECT_EQ(ids.size(), r.last - r.first + 1 + r.beyond.size() + (std::string(r.app) == "KtrWin" ? 1 : 2))
            << r.app;
        // The converse check: a mapped command must be in the menu or be listed as map-only, as
        // 2257 is for Abf.
        for (const auto& [id, e] : walk(lib).entries)
            EXPECT_TRUE(ids.count(id) || r.mapOnly.count(id)) << r.app << " " << id;
        // Accelerators lead to menu commands.
        if (auto keys = LoadAcceleratorResource(lib, ResId("MAINMENU"))) {
            // A library without accelerators passes; those that exist may not point to an id
            // outside the menu.
            for (const Accelerator& a : *keys) EXPECT_TRUE(ids.count(a.id)) << r.app << " " << a.id;
        }
    }
}

TEST(ApplicationDefinitions, TheWorkedExamplesAreStoredByteForByte)
{
    // A missing resource gives an empty string, so the comparison fails with a readable difference
    // instead of a null access.
    auto bytes = [](const char* app, const ResId& type, const ResId& name) {
        const std::vector<std::uint8_t>* b = FindResourceBytes(ModuleFind(app), type, name);
        return b ? std::string(b->begin(), b->end()) : std::string();
    };
    using namespace std::string_literals;
    // The module number follows the first two bytes, low byte first, so 0B 00 is 11; then comes
    // the handler name with its closing zero. The s suffix keeps the embedded zeros, and the
    // literal is split because a hex escape would swallow the D and a of the name.
    EXPECT_EQ(bytes("KtrWin", ResId(1001), ResId(1043)), "\x01\x00\x0B\x00"s + "DatenSichern"s + '\0');
    EXPECT_EQ(bytes("Zavi", ResId(1001), ResId(1804)), "\x01\x00\x0B\x00"s + "Report_Buchungsjournal"s + '\0');
    // Texts are preceded by their length including the closing zero: 07 00 for Extras, 0F 00 for
    // Datensicherung. Command ids are stored low byte first as well, so 13 04 is 0x0413, or 1043,
    // the id of DatenSichern.
    const std::string nordst = "\x01\x00"s + "\x07\x00"s + "Extras\0"s + "\x01\x00\x00"s + "\x00\x00"s + "\x02\x00"s +
                               "\x0F\x00"s + "Datensicherung\0"s + "\x01\x00\x00"s + "\x0B\x00"s + "\x0D\x00"s +
                               "DatenSichern\0"s + "\x13\x04"s + "\x01\x00"s + "\x00\x00"s + "\x1C\x00"s +
                               "Korrespondenz aktualisieren\0"s + "\x01\x00\x00"s + "\x0B\x00"s + "\x14\x00"s +
                               "KorresAktualisieren\0"s + "\x1C\x04"s + "\x09\x00"s + "\x00\x00"s;
    // Checks the expected value itself: a literal without its s suffix would end at its first zero
    // and make the string too short.
    ASSERT_EQ(nordst.size(), 124u);
    EXPECT_EQ(bytes("KtrWin", ResId(1007), ResId("NORDST")), nordst);
}

// The system module's stand-in: which export got which id.
std::vector<std::string> systemCalls;
// The handlers record name and id in the shared list, so the test can check both the routing and
// the order of calls. The 1 they return has to come back from frame.command.
LONG mandanten(UINT id)
{
    systemCalls.push_back("Mandanten " + std::to_string(id));
    return 1;
}
LONG datenSichern(UINT id)
{
    systemCalls.push_back("DatenSichern " + std::to_string(id));
    return 1;
}

TEST(ApplicationDefinitions, SuiteCommandsReachTheSystemModuleThroughTheCommandMap)
{
    // The name differs from KtSys so that the probe cannot clash with the real system module where
    // that is linked.
    const char* probe = "KtSysProbe";
    RegisterModule(ModuleExports(probe).handler("Mandanten", mandanten).handler("DatenSichern", datenSichern));
    std::vector<HostApplication> apps = SuiteApplications();
    // The next line replaces the modules of the first application, so that one has to be KtrWin.
    ASSERT_EQ(apps.front().library, "KtrWin");
    // Module number 11, which the command map names for these commands, now leads to the probe.
    apps.front().modules = {{11, probe}};
    {
        // The inner block ends the frame's life before its module is unregistered below.
        HostFrame frame(apps);
        Workspace* ws = frame.openMain();
        ASSERT_NE(ws, nullptr);
        // Drops whatever opening the main window may have called, so that only the two commands
        // below are compared.
        systemCalls.clear();
        EXPECT_EQ(frame.command(ws, ids::KtrWin::cmdDatenSichern), 1);
        EXPECT_EQ(frame.command(ws, ids::KtrWin::cmdMandanten), 1);
        EXPECT_EQ(systemCalls, (std::vector<std::string>{"DatenSichern 1043", "Mandanten 1001"}));
        // By name, as start strings find them.
        auto target = frame.findCommand(apps.front(), "DatenSichern");
        ASSERT_TRUE(target);
        EXPECT_EQ(target->module, 11);
        EXPECT_EQ(target->id, ids::KtrWin::cmdDatenSichern);
        // The menu shows the suite's four popups and the task tree named like the application.
        auto menu = LoadMenuResource(ws->library(), ResId("MAINMENU"));
        ASSERT_TRUE(menu);
        std::vector<std::string> popups;
        for (const MenuItem& it : menu->items) popups.push_back(StripMnemonic(it.text));
        EXPECT_EQ(popups, (std::vector<std::string>{"Datei", "Stammdaten", "Verwaltung", "Extras"}));
        EXPECT_EQ(ws->taskTreeName(), "KTRWIN");
    }
    UnregisterModule(probe);
}

TEST(ApplicationDefinitions, ATreeOnlyCommandIsNamedByItsTreeNode)
{
    fixture::FixtureCompany company;
    Workspace* kabu = fixture::OpenApplication(company, "Kabu");
    ASSERT_NE(kabu, nullptr);
    auto report = company.frame().findCommand(kabu->application(), "KassenBerichtTODO");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->id, ids::Kabu::cmdKassenBerichtTODO);
    // Clears earlier messages, so the check at the end sees only what the report itself shows.
    HeadlessMessages().reset();
    // The fixture has no register: the report asks for one first.
    ScriptDialog("LSKASSEN", [](DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    // Cancelling the register dialog makes the handler return 0, and no message may follow.
    EXPECT_EQ(company.frame().runHandler(kabu, report->module, report->handler, report->id), 0);
    EXPECT_TRUE(fixture::ShownTexts().empty());
}

TEST(ApplicationDefinitions, TheLedgerShowsTheTreeOfItsVariantAndCountry)
{
    // The first two cases differ only in the country, so they show that it alone can change the
    // tree; the others use further variants.
    struct Case {
        const char* variant;
        LONG country;
        const char* tree;
    } cases[] = {
        {"1", 49, "FIBU"},
        {"1", 43, "DUVEDA"},
        {"7", 43, "VAROVUDUDA"},
        {"5", 49, "NORDSTART"},
    };
    for (const Case& c : cases) {
        // Each case builds a company of its own, because the country is among the constants it is
        // created with.
        fixture::Company constants;
        constants.countryCode = c.country;
        fixture::FixtureCompany company({.libraries = {}, .company = constants});
        Workspace* ws = fixture::OpenApplication(company, "Zavi", c.variant);
        ASSERT_NE(ws, nullptr);
        EXPECT_EQ(ws->taskTreeName(), c.tree) << c.variant << " " << c.country;
        EXPECT_TRUE(ws->taskTree());
    }
}

}  // namespace
