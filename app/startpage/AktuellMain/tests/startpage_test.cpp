// The start page on the fixture company: the page with the company, the
// participant, the date and the due to-do entries, its picture, its links,
// the menu by rights and the handler's ids.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AktuellMain/startpage.h"
#include "KtSys/module.h"
#include "KtUtils/form_designer.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "host/html_view.h"
#include "host/window_services.h"
#include "ids/Aktuell.h"
#include "ids/KtrWin.h"
#include "qtui/html_view.h"
#include "testing/qt_app.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

using namespace qvx;
using namespace qvx::fixture;
namespace k = ids::KtrWin;

namespace {

std::string picturePath(const std::string& name) { return PicturePath("startpage", name); }

// One to-do entry to store. The date is an offset from today, so the cases hold on whatever day
// the test runs.
struct ToDo {
    LONG number;
    const char* name;
    int daysFromToday;
    DWORD active;
    LONG howOften;  // 2: deactivated
    DWORD showFlag;
    const char* account;
};

class StartPage : public PageApplicationTest {
protected:
    StartPage() : PageApplicationTest(KONTORA_PROGRAM_FOLDER) {}

    // Opens the application and then loads the participant's rights. The result is null when the
    // application cannot be opened, so the tests assert on it before they touch the view.
    HWND open()
    {
        Workspace* ws = OpenApplication(company_, "Aktuell");
        ktsys::LoadRights(company_.window());
        return ws ? ws->window() : nullptr;
    }
    HWND view() const { return aktuell::StartPageView(); }
    std::string html() const
    {
        // Without a page the text is empty, so a test that searches it fails with a message
        // instead of reading a missing element.
        const auto& pages = HtmlViewPages(view());
        return pages.empty() ? std::string() : pages.front().html;
    }

    // Must run before open(), since the page's list is made when the page is filled. A failed
    // ASSERT in here leaves only this helper, not the calling test.
    void addToDos(const std::vector<ToDo>& entries)
    {
        RecordPtr todo(dbCreateOpenRecord(company_.window(), nullptr, "*ToDo", 1));
        ASSERT_TRUE(todo);
        tagKDATE today{};
        GetCurDate(&today);
        for (const ToDo& e : entries) {
            // The one record is reused for all entries; clearing it keeps a value of the previous
            // entry from being stored with the next.
            ClearRecord(todo.get());
            tagKDATE date{};
            // Counting in day numbers carries the offset across month and year ends: 29 January
            // plus 5 becomes 3 February.
            JulianToDate(&date, DateToJulian(&today) + e.daysFromToday);
            SetFieldValue(todo.get(), k::ToDoNr, &e.number);
            SetFieldValue(todo.get(), k::ToDoName, e.name);
            SetFieldValue(todo.get(), k::ToDoNextDate, &date);
            SetFieldValue(todo.get(), k::ToDoAktiv, &e.active);
            SetFieldValue(todo.get(), k::ToDoWieOft, &e.howOften);
            SetFieldValue(todo.get(), k::ToDoShowFlag, &e.showFlag);
            SetFieldValue(todo.get(), k::ToDoPersKto, e.account);
            ASSERT_TRUE(dbStore(todo.get(), k::ToDoNr)) << e.name;
        }
    }

};

TEST_F(StartPage, ShowsTheCompanyAndTheDueToDos)
{
    // Entries 1 and 2 must be listed. Each of the others fails one condition: 3 the date, 4 the
    // active flag, 5 howOften, 6 showFlag. Entry 2 carries showFlag 2, so a flag that is merely
    // not zero does not hide an entry.
    addToDos({
        {1, "Umsatzsteuer <b>melden</b>", -1, 1, 1, 0, "D100001"},  // due; its markup stays text
        {2, "Inventur vorbereiten", 0, 1, 0, 2, ""},                // due today, listed here
        {3, "Jahresabschluss", 5, 1, 0, 0, ""},                     // not yet due
        {4, "Alte Aufgabe", -3, 0, 0, 0, ""},                       // done
        {5, "Abgeschaltet", -2, 1, 2, 0, ""},                       // deactivated
        {6, "Nur anderswo", -2, 1, 0, 4, ""},                       // listed elsewhere only
    });
    // Set before opening, because the product line is asked for while the page is being filled.
    // The ampersand shows that the answer is escaped.
    company_.frame().product_name = "Kontora & Co";
    HWND main = open();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(IsHtmlView(view()));
    const std::string page = html();
    char date[16] = "";
    tagKDATE today{};
    GetCurDate(&today);
    DateToStr(&today, date);
    for (const std::string& expected :
         {std::string(date), std::string("Test"), std::string("Muster GmbH"), std::string("Inventur vorbereiten"),
          std::string("Umsatzsteuer &lt;b&gt;melden&lt;/b&gt;"), std::string("D100001")})
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    // A remaining "{{" would mean a mark that got no value, and "<b>melden" an entry whose markup
    // reached the page unescaped.
    for (const char* absent : {"{{", "Jahresabschluss", "Alte Aufgabe", "Abgeschaltet", "Nur anderswo", "<b>melden"})
        EXPECT_EQ(page.find(absent), std::string::npos) << absent;
    // The latest first.
    EXPECT_LT(page.find("Inventur"), page.find("Umsatzsteuer"));
    // The product line is the application's answer to the page's question.
    EXPECT_NE(page.find("Kontora &amp; Co"), std::string::npos);
    // The page is a file of the page folder, shown in the browser.
    EXPECT_TRUE(HtmlViewIsBrowser(view()));
    EXPECT_EQ(std::filesystem::path(HtmlViewPages(view()).front().address).filename(), "Start.html");

    std::string why;
    EXPECT_TRUE(RenderHtmlViewToPng(view(), picturePath("start.png"), 800, 560, &why)) << why;
}

TEST_F(StartPage, WithoutDueToDosSaysSo)
{
    ASSERT_NE(open(), nullptr);
    EXPECT_NE(html().find("Keine Aufgaben fällig."), std::string::npos);
}

TEST_F(StartPage, MarksAreReplacedEverywhere)
{
    // Replacing A gives "x{{A}}-{{B}}-x{{A}}": the marks inside the inserted values stay, as the
    // search goes on behind them. B is empty, so its mark vanishes and two hyphens meet.
    EXPECT_EQ(aktuell::FillMarks("{{A}}-{{B}}-{{A}}", {{"A", "x{{A}}"}, {"B", ""}}), "x{{A}}--x{{A}}");
}

TEST_F(StartPage, LinksRunMappedCommandsOrAreRefused)
{
    ASSERT_NE(open(), nullptr);
    bool shown = false;
    // The dialog's answer is registered before the click, because the click runs the command, and
    // with it the dialog, before it returns.
    ScriptDialog("BuchDate", [&](DlgDriver& d) {
        shown = true;
        EXPECT_TRUE(d.cancel());
    });
    HtmlViewClickLink(view(), "qvx://KtSys:ChangeBuchdate/");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ShownTexts().empty());

    const std::vector<std::pair<std::string, std::string>> refused = {
        {"qvx://TicketQuery", "Die Funktion \"Online-Anfrage\" ist in dieser Version noch nicht enthalten."},
        {"qvx://TicketQuery/Neu", "Die Funktion \"Online-Anfrage\" ist in dieser Version noch nicht enthalten."},
        {"qvx://KtSys:Format_C", "Die Programmfunktion \"KtSys:Format_C\" kann nicht ausgeführt werden:\nunbekannter "
                                 "Befehl"},
        {"file:///etc/passwd", "Der Verweis \"file:///etc/passwd\" kann nicht geöffnet werden:\nnur die Seiten "
                               "des Programms und seine Programmfunktionen (qvx://Modul:Befehl) sind erlaubt."},
    };
    for (const auto& [address, message] : refused) {
        // Emptying the message list each time lets the comparison prove that this link showed
        // exactly one message, its own.
        HeadlessMessages().reset();
        HtmlViewClickLink(view(), address);
        EXPECT_EQ(ShownTexts(), std::vector<std::string>{message}) << address;
    }
}

TEST_F(StartPage, HandlesItsOwnIdsOnly)
{
    ASSERT_NE(open(), nullptr);
    auto cmds = Handler("AktuellMain", "Cmds");
    ASSERT_NE(cmds, nullptr);
    HeadlessMessages().reset();
    // The designer starts beside the program on the company's form library,
    // with its settings written first; a program folder without it starts
    // nothing.
    company_.frame().app_folder = company_.folder();
    EXPECT_EQ(cmds(ids::Aktuell::cmdCmds_StartFormDesigner), 1);
    EXPECT_TRUE(ShownTexts().empty());
    std::string global;
    EXPECT_TRUE(RegistryGetString(company_.window(), ktutils::kFormDesignerSettings, "GlobalLibrary", global, 1));
    EXPECT_EQ(std::filesystem::path(global).filename(), "formular.frm");
    // 2614 and 2659 lie directly beside the command range 2615 to 2658, so they catch a range that
    // is off by one. The result 0 means the handler did not take the id.
    for (UINT foreign : {2614u, 2659u, 1001u}) EXPECT_EQ(cmds(foreign), 0) << foreign;
}

TEST_F(StartPage, TheMenuFollowsTheRights)
{
    HWND main = open();
    ASSERT_NE(main, nullptr);
    namespace c = ids::Aktuell;
    EXPECT_TRUE(MenuIsItemEnabled(main, c::cmdCmds_StartFormDesigner));
    // A deleted item reports as not enabled, so the same query covers deleted and greyed commands.
    EXPECT_FALSE(MenuIsItemEnabled(main, c::cmdCmds_Artikel2));  // deleted
    EXPECT_FALSE(MenuIsItemEnabled(main, c::cmdCmds_SerBrief));

    // Only the first word has bits, 0x4000 and 8; the other 49 words are zero.
    const DWORD masterDataOnly[50] = {0x4000 | 8};
    ASSERT_TRUE(SetModuleRights(GetTopLevelWindow(main), -1, masterDataOnly));
    // New rights do not change the menu by themselves; InitMenu has to run again. Fetching it by
    // name also checks that the module exports it.
    EXPECT_EQ(GetModuleProc<LONG (*)(HWND)>("AktuellMain", "InitMenu")(main), 1);
    EXPECT_TRUE(MenuIsItemEnabled(main, c::cmdCmds_Kunden));
    // The first needs bit 2 and the other two need 0x200. The word 0x4008 contains neither, so all
    // three must be greyed.
    for (UINT id : {c::cmdCmds_FKonst, c::cmdCmds_StartFormDesigner, c::cmdCmds_ChangeBuchdate})
        EXPECT_FALSE(MenuIsItemEnabled(main, id)) << id;
}

}  // namespace
