// The navigator's sheet on the fixture company: which pages it shows by
// product variant, country and ledger, its pictures, and what its links do
// (run through the host's executor after the rights check, or refused).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KtSys/module.h"
#include "RegieMain/navigator.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "host/html_view.h"
#include "host/window_services.h"
#include "ids/Regie.h"
#include "ids/RegieMain.h"
#include "qtui/html_view.h"
#include "testing/qt_app.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/values.h"
#include "wux/wux.h"

using namespace qvx;
using namespace qvx::fixture;
namespace id = ids::RegieMain;

namespace {

std::string picturePath(const std::string& name) { return PicturePath("navigator", name); }

// Opens the application on a fixture company and gives the tests its window, sheet and workspace.
// The sheet comes from the navigator's own module state, so view() is null as soon as the
// navigator closes.
class Navigator : public PageApplicationTest {
protected:
    Navigator() : PageApplicationTest(KONTORA_PROGRAM_FOLDER) {}

    // The variant is the product variant as text, "1" for the standard edition and "7" for the
    // office edition. The result is null when the application does not open, so each test asserts
    // it before going on.
    HWND open(const std::string& variant = "1")
    {
        Workspace* ws = OpenApplication(company_, "Regie", variant);
        // The system module's start-string catalogue checks the rights, as
        // after the start.
        ktsys::LoadRights(company_.window());
        return ws ? ws->window() : nullptr;
    }
    HWND view() const { return regie::NavigatorView(); }
    // Looked up anew on each call, since the workspace disappears when all modules are closed.
    Workspace* workspace() { return company_.frame().workspaceFor(*company_.frame().findApplication("Regie")); }
    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (const HtmlPage& p : HtmlViewPages(view())) out.push_back(p.caption);
        return out;
    }

};

// Takes the preferred file of each tab, before any check of what is installed. Each tab must
// therefore name at least one file.
std::vector<std::string> firstFiles(const std::vector<regie::NavigatorTab>& tabs)
{
    std::vector<std::string> out;
    for (const auto& t : tabs) out.push_back(t.files.front());
    return out;
}

// NavigatorTabs depends on nothing but the facts passed in, so this runs without a company or a
// window.
TEST(NavigatorTabs, ByVariantCountryAndLedger)
{
    using F = regie::NavigatorFacts;
    // The facts are given in the order variant, country, income surplus, euro pending. F{4, 43,
    // false, false} is thus variant 4 in Austria with neither ledger fact set, which expects seven
    // tabs and the Austrian cash book caption.
    struct Case {
        const char* what;
        F facts;
        std::vector<std::string> files;  // the first choice of each tab
        UINT cashBook;
    } cases[] = {
        {"standard, German, euro pending",
         F{1, 49, false, true},
         {"grundlagen.htm", "fibu.htm", "abf.htm", "best.htm", "kabu.htm", "zvk.htm", "EUROKonv.htm",
          "navigator_info.htm"},
         id::sTabKassenbuch},
        {"office edition",
         F{7, 49, false, true},
         {"grundlagen.htm", "fibu_start.htm", "abf.htm", "best_start.htm", "kabu.htm", "zvk_start.htm",
          "EUROKonv_Start.htm", "navigator_info.htm"},
         id::sTabKassenbuch},
        {"income surplus beats the office page",
         F{7, 49, true, false},
         {"grundlagen.htm", "fibu_eur.htm", "abf.htm", "best_start.htm", "kabu.htm", "zvk_start.htm",
          "navigator_info.htm"},
         id::sTabKassenbuch},
        {"ledger edition, Austria",
         F{4, 43, false, false},
         {"grundlagen_fibu.htm", "fibu.htm", "abf.htm", "best.htm", "kabu.htm", "zvk.htm", "navigator_info.htm"},
         id::sTabKassabuch},
        {"start edition, Switzerland never converts",
         F{5, 41, false, true},
         {"grundlagen_abf.htm", "fibu.htm", "abf.htm", "best.htm", "kabu.htm", "zvk.htm", "navigator_info.htm"},
         id::sTabKassenbuch},
    };
    for (const Case& c : cases) {
        const auto tabs = regie::NavigatorTabs(c.facts);
        EXPECT_EQ(firstFiles(tabs), c.files) << c.what;
        // Guards the index below. The cash book is the fifth tab in all cases, because the
        // optional euro tab comes after it.
        ASSERT_GE(tabs.size(), 5u);
        EXPECT_EQ(tabs[4].caption, c.cashBook) << c.what;
        // Every variant page falls back to the general one.
        EXPECT_EQ(tabs[1].files.back(), "fibu.htm") << c.what;
        EXPECT_TRUE(tabs.back().info) << c.what;
    }
}

TEST_F(Navigator, OpensWithItsPagesAndShowsThem)
{
    HWND main = open();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(IsHtmlView(view()));
    Workspace* ws = workspace();
    ASSERT_NE(ws, nullptr);
    EXPECT_EQ(ws->mainDialog(), view());
    // The fixture's ledger runs in its national currency: the conversion tab shows.
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"Grundlagen", "Finanzbuchhaltung", "Auftragsbearbeitung", "Bestellwesen",
                                        "Kassenbuch", "Zahlungsverkehr", "€-Konv.", "Info"}));
    // The index of the info page is taken from the size of this list, as the euro tab shifts it:
    // eight pages put it at 7, seven at 6.
    const auto& pages = HtmlViewPages(view());
    EXPECT_NE(pages[0].html.find("qvx://KtSys:Mandanten"), std::string::npos);
    EXPECT_TRUE(pages.back().option);  // the help option defaults to on
    EXPECT_EQ(pages.back().optionText, "Hilfe immer mitstarten");

    // Receives the reason when a picture cannot be rendered, so that a failing check prints it.
    std::string why;
    EXPECT_TRUE(RenderHtmlViewToPng(view(), picturePath("grundlagen.png"), 760, 640, &why)) << why;
    ASSERT_TRUE(HtmlViewSetCurrentPage(view(), 1));
    EXPECT_TRUE(RenderHtmlViewToPng(view(), picturePath("zavi.png"), 760, 640, &why)) << why;
    ASSERT_TRUE(HtmlViewSetCurrentPage(view(), static_cast<int>(pages.size()) - 1));
    EXPECT_TRUE(RenderHtmlViewToPng(view(), picturePath("info.png"), 760, 640, &why)) << why;
}

TEST_F(Navigator, AVariantPageThatIsNotInstalledFallsBackToTheGeneralOne)
{
    // The office edition's own ledger page is not part of the installation.
    ASSERT_NE(open("7"), nullptr);
    const auto& pages = HtmlViewPages(view());
    ASSERT_GE(pages.size(), 2u);
    // The text of the general page must be there and the notice of a missing page must not. Either
    // check alone would miss a page that holds both.
    EXPECT_NE(pages[1].html.find("Finanzbuchhaltung"), std::string::npos);
    EXPECT_EQ(pages[1].html.find("nicht installiert"), std::string::npos);

    // Without the page folder every page says what is missing.
    company_.frame().app_folder = company_.folder();
    HWND main = open();
    ASSERT_NE(main, nullptr);
    // The pages are read when the sheet is built, so it is built once more with the changed folder
    // in force. The notice names grundlagen.htm, the last and here the only choice of the first
    // tab.
    regie::OpenNavigator(main);
    EXPECT_NE(HtmlViewPages(view())[0].html.find("grundlagen.htm ist nicht installiert"), std::string::npos);
}

TEST_F(Navigator, TheHelpOptionIsKeptInTheProfile)
{
    HWND main = open();
    ASSERT_NE(main, nullptr);
    const int info = static_cast<int>(HtmlViewPages(view()).size()) - 1;
    // The option is switched on the sheet, not in the profile, so the check covers the way from
    // the page to the stored value.
    ASSERT_TRUE(HtmlViewSetOption(view(), info, false));
    EXPECT_EQ(regie::CloseNavigator(main), 1);
    // Starts at a value the navigator does not store, so the 0 below can only come from the
    // profile.
    std::int32_t stored = -1;
    ASSERT_TRUE(RegistryGetValue(main, "Profile", "NavMitHilfe", &stored, QVT_BOOL, 0));
    EXPECT_EQ(stored, 0);
    ASSERT_EQ(regie::OpenNavigator(main), 1);
    // The new sheet got its option from the profile, as the old one was destroyed with its pages.
    EXPECT_FALSE(HtmlViewPages(view()).back().option);
}

// Each address is clicked on the sheet, so the whole way from the link to the host is covered. A
// command that runs is seen by the document-date dialog it opens, a refused one by exactly one
// message box.
TEST_F(Navigator, LinksRunOnlyMappedCommandsTheUserMayRun)
{
    HWND main = open();
    ASSERT_NE(main, nullptr);
    struct Case {
        const char* address;
        bool runs;            // the document-date dialog opens
        const char* message;  // the start of the box shown, or null
    } cases[] = {
        {"qvx://KtSys:ChangeBuchdate", true, nullptr},
        {"qvx://KtSys:ChangeBuchdate/", true, nullptr},  // one trailing slash is dropped
        {"QVX://ktsys:changebuchdate", true, nullptr},
        {"qvx://KtSys:Gibtsnicht", false,
         "Die Programmfunktion \"KtSys:Gibtsnicht\" kann nicht ausgeführt werden:\nunbekannter Befehl"},
        {"qvx://Fremd:Format", false,
         "Die Programmfunktion \"Fremd:Format\" kann nicht ausgeführt werden:\nunbekanntes oder nicht installiertes "
         "Modul"},
        {"qvx://KtSys:Change Buchdate;rm", false,
         "Die Programmfunktion \"KtSys:Change Buchdate;rm\" kann nicht ausgeführt werden:\nungültige Zeichen"},
        {"http://example.com/", false, "Der Verweis \"http://example.com/\" kann nicht ausgeführt werden:"},
        {"grundlagen.htm", false, "Der Verweis \"grundlagen.htm\" kann nicht ausgeführt werden:"},
        {"qvx://", false, "Der Verweis \"qvx://\" kann nicht ausgeführt werden:"},
    };
    for (const Case& c : cases) {
        // Clears the boxes of the case before, since the count below is per address.
        HeadlessMessages().reset();
        bool shown = false;
        if (c.runs)
            ScriptDialog("BuchDate", [&](DlgDriver& d) {
                shown = true;
                // The dialog is cancelled, so the cases do not depend on a changed document date.
                EXPECT_TRUE(d.cancel());
            });
        ASSERT_TRUE(HtmlViewClickLink(view(), c.address));
        EXPECT_EQ(shown, c.runs) << c.address;
        const auto texts = ShownTexts();
        if (c.message) {
            ASSERT_EQ(texts.size(), 1u) << c.address;
            // A result of 0 from rfind with start 0 means that the text begins with the message.
            // Whatever follows the beginning is left open.
            EXPECT_EQ(texts[0].rfind(c.message, 0), 0u) << c.address << ": " << texts[0];
        } else {
            EXPECT_TRUE(texts.empty()) << c.address;
        }
    }

    // A link longer than the executor takes is refused before it runs.
    HeadlessMessages().reset();
    // The address is 312 characters long, 12 for the prefix and 300 for the name. The refusal
    // speaks of the link and not of a program function, which shows that it never got as far as a
    // command.
    HtmlViewClickLink(view(), "qvx://KtSys:" + std::string(300, 'A'));
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_EQ(ShownTexts()[0].rfind("Der Verweis \"qvx://KtSys:AAAA", 0), 0u);

    // Without the rights of the system module the same command is refused.
    const DWORD none[50] = {};
    // All rights are zero now. The address clicked next is the first one of the table, which ran
    // before, so the rights are the only difference.
    ASSERT_TRUE(SetModuleRights(GetTopLevelWindow(main), -1, none));
    HeadlessMessages().reset();
    HtmlViewClickLink(view(), "qvx://KtSys:ChangeBuchdate");
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Die Programmfunktion \"KtSys:ChangeBuchdate\" kann nicht "
                                                     "ausgeführt werden:\nfehlende Berechtigung"});
}

TEST_F(Navigator, TheBackupAsksToCloseEveryModuleHoweverItIsSpelt)
{
    HWND main = open();
    ASSERT_NE(main, nullptr);
    const std::filesystem::path backups = std::filesystem::path(company_.folder()) / "Backup";
    // The company's backups (the global database's goes along).
    auto backupCount = [&] {
        // With an error code the iterator does not throw. A backup folder that does not exist yet
        // ends the loop at once and counts as 0, which the refused backups rely on.
        std::error_code ec;
        int count = 0;
        // The comparison adds 1 for a name that does not begin with "Global_" and 0 for one that
        // does.
        for (std::filesystem::directory_iterator it(backups, ec), end; !ec && it != end; it.increment(ec))
            count += it->path().filename().string().rfind("Global_", 0) != 0;
        return count;
    };
    const std::string question = "Für diese Programmfunktion müssen alle Module geschlossen werden!";
    for (const char* address : {"qvx://KtSys:DatenSichern/", "qvx://ktsys:datensichern"}) {
        HeadlessMessages().reset();
        // The answer has to be queued before the click, because the question is asked and answered
        // within it.
        HeadlessMessages().answer(IDNO);
        HtmlViewClickLink(view(), address);
        // Just the question and nothing after it: a No ends the link without a further message.
        ASSERT_EQ(ShownTexts().size(), 1u) << address;
        EXPECT_EQ(ShownTexts()[0].rfind(question, 0), 0u) << address;
        EXPECT_EQ(backupCount(), 0) << address;
    }

    // Yes closes the modules, the navigator among them, and then backs up
    // and says where.
    HeadlessMessages().reset();
    HeadlessMessages().answer(IDYES);
    HtmlViewClickLink(view(), "qvx://KtSys:DatenSichern");
    // The first text is the question, the second the report of the backup with its folder.
    ASSERT_EQ(ShownTexts().size(), 2u);
    EXPECT_EQ(ShownTexts()[1].rfind("Die Datensicherung wurde gespeichert:\n" + backups.string(), 0), 0u);
    // The sheet and its workspace are both gone, yet the backup was made, so the command did run
    // on the window that stays.
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(workspace(), nullptr);
    EXPECT_EQ(backupCount(), 1);
}

TEST_F(Navigator, TheMenuFollowsRightsAndCountry)
{
    HWND main = open();
    ASSERT_NE(main, nullptr);
    namespace c = ids::Regie;
    // Every right: all enabled; the second article entry and the mail merge
    // without labels are gone, DATEV stays in Germany.
    EXPECT_TRUE(MenuIsItemEnabled(main, c::cmdCmds_Kunden));
    EXPECT_TRUE(MenuIsItemEnabled(main, c::cmdCmds_DatevImExport));
    // An item deleted from the menu reads as not enabled, so this covers the removal.
    EXPECT_FALSE(MenuIsItemEnabled(main, c::cmdCmds_Artikel2));
    EXPECT_FALSE(MenuIsItemEnabled(main, c::cmdCmds_SerBrief));

    // Only the first entry is set, the others are zero. It lacks the bits 2 and 0x200 that FKonst
    // and the form designer need.
    const DWORD masterDataOnly[50] = {0x4000 | 8};
    ASSERT_TRUE(SetModuleRights(GetTopLevelWindow(main), -1, masterDataOnly));
    // Called directly, because the menu is set up from the rights at the time of the call.
    regie::InitNavigatorMenu(main);
    EXPECT_TRUE(MenuIsItemEnabled(main, c::cmdCmds_Kunden));
    EXPECT_FALSE(MenuIsItemEnabled(main, c::cmdCmds_FKonst));
    EXPECT_FALSE(MenuIsItemEnabled(main, c::cmdCmds_StartFormDesigner));
    EXPECT_TRUE(MenuIsItemEnabled(main, c::cmdCmds_ListenLine));  // keeps its state
}

TEST_F(Navigator, TheIncomingCallsItemGoesToTheSystemModule)
{
    HWND main = open();
    ASSERT_NE(main, nullptr);
    // The handler leaves the id to the sheet, which starts the line watch.
    EXPECT_EQ(Handler("RegieMain", "Cmds")(ids::Regie::cmdCmds_ListenLine), 0);
    HeadlessMessages().reset();
    // Sent through the frame like a choice from the menu. The notice about missing telephony comes
    // from the line watch itself, so it proves that the command arrived there.
    company_.frame().command(workspace(), ids::Regie::cmdCmds_ListenLine, true);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Eine Telefonleitung kann auf diesem System nicht überwacht "
                                                     "werden: es gibt hier keine Telefonie."});
}

}  // namespace
