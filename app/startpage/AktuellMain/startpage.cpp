#include "AktuellMain/startpage.h"

#include "KtUtils/context.h"
#include "KtUtils/entry.h"
#include "KtUtils/html_pages.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/todo_due.h"
#include "host/html_view.h"
#include "host/window_services.h"
#include "ids/Aktuell.h"
#include "ids/AktuellMain.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/module.h"
#include "wux/wux.h"

namespace aktuell {
namespace {

namespace id = ids::AktuellMain;
namespace cmd = ids::Aktuell;

constexpr char kPageFile[] = "Start.html";
constexpr std::string_view kTicketQuery = "qvx://TicketQuery";

HWND view_ = nullptr;

std::string text(UINT stringId) { return ktutils::LoadText(stringId, ModuleFind("AktuellMain")); }

// The company's name from its constants, else the short name the host knows.
std::string companyName(HWND mainWindow)
{
    char name[260] = "";
    tagWUXRECORD* konst = nullptr;
    if (KtGetFKonst(mainWindow, &konst, FALSE)) GetFieldValue(konst, ids::KtrWin::FKonstName1, name);
    if (!name[0]) GetMandantName(mainWindow, name, sizeof name);
    return name;
}

std::string dueList(HWND mainWindow, const tagKDATE& today)
{
    const std::vector<ktutils::DueToDo> due = ktutils::DueToDos(mainWindow, today);
    if (due.empty()) return "<p>" + qvx::HtmlEscape(text(id::sKeineAufgaben)) + "</p>";
    std::string list = "<ul>";
    for (const ktutils::DueToDo& entry : due) list += "<li>" + qvx::HtmlEscape(ktutils::DueToDoLine(entry)) + "</li>";
    return list + "</ul>";
}

}  // namespace

std::string FillMarks(std::string page, const std::vector<std::pair<std::string, std::string>>& marks)
{
    for (const auto& [name, value] : marks) {
        const std::string mark = "{{" + name + "}}";
        for (std::size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + value.size()))
            page.replace(at, mark.size(), value);
    }
    return page;
}

std::string StartPageHtml(HWND mainWindow)
{
    char participant[260] = "", date[16] = "";
    GetTeilnehmerName(mainWindow, participant, sizeof participant);
    tagKDATE today{};
    GetCurDate(&today);
    DateToStr(&today, date);
    const qvx::HtmlPage page = ktutils::LoadPageFile(mainWindow, kPageFile);
    return FillMarks(page.html, {{"FIRMA", qvx::HtmlEscape(companyName(mainWindow))},
                                 {"TEILNEHMER", qvx::HtmlEscape(participant)},
                                 {"DATUM", qvx::HtmlEscape(date)},
                                 {"AUFGABEN", dueList(mainWindow, today)}});
}

LONG OpenStartPage(HWND mainWindow)
{
    if (view_) CloseStartPage(mainWindow);
    HWND view = qvx::HtmlViewCreate(
        mainWindow, [mainWindow](const std::string& address) { StartPageLink(mainWindow, address); },
        [mainWindow](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
            return msg == HM_INIT_MENU ? InitMenu(mainWindow) : 0;
        });
    if (!view) return 0;
    qvx::HtmlPage page = ktutils::LoadPageFile(mainWindow, kPageFile, text(id::sStartSeite));
    page.html = StartPageHtml(mainWindow);
    qvx::HtmlViewSetPages(view, {std::move(page)});
    view_ = view;
    SetMainDialog(mainWindow, view, 0);
    return 1;
}

LONG CloseStartPage(HWND mainWindow)
{
    if (!view_) return 0;
    RemoveMainDialog(mainWindow);
    DestroyWindow(view_);
    view_ = nullptr;
    return 1;
}

HWND StartPageView() { return view_; }

void StartPageLink(HWND mainWindow, const std::string& address)
{
    // The online services' query is not part of this installation.
    if (qvx::startsWithNoCase(address, kTicketQuery)) {
        DLLMsgBox(ktutils::Instance(), ktutils::kInfoBox, mainWindow, ids::KtUtils::sNichtEnthalten,
                  text(id::sOnlineAnfrage).c_str());
        return;
    }
    ktutils::RunPageLink(mainWindow, address, false);
}

LONG InitMenu(HWND mainWindow)
{
    const DWORD rights = GetModuleRights(mainWindow, 0);
    static constexpr ktutils::MenuRights kRanges[] = {
        {cmd::cmdCmds_StBezKunden, cmd::cmdCmds_RabattStaffeln, 8},
        {cmd::cmdCmds_FKonst, cmd::cmdCmds_FKonst, 2},
        {cmd::cmdCmds_StartFormDesigner, cmd::cmdCmds_ChangeBuchdate, 0x200},
    };
    static constexpr UINT kKeep[] = {cmd::cmdCmds_PersKtoSA};
    ktutils::EnableMenuByRights(mainWindow, rights, kRanges, kKeep);
    ktutils::GreyPortalMenu(mainWindow, rights);
    MenuDeleteItem(mainWindow, cmd::cmdCmds_Artikel2);
    MenuDeleteItem(mainWindow, cmd::cmdCmds_SerBrief);
    MenuRedraw(mainWindow);
    return 1;
}

}  // namespace aktuell
