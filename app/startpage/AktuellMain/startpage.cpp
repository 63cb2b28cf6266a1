/*
 * Builds the start page's HTML and keeps the one view that shows it. OpenStartPage creates the
 * view and installs FillStartPage as its page filter, so a page's marks are replaced by FillMarks
 * with values read from the main window when the page is shown. Clicked links come back through
 * StartPageLink and the menu message through InitMenu. The shared view_ is set only once opening
 * has succeeded; CloseStartPage, or a second open, empties it.
 */
#include "AktuellMain/startpage.h"

#include <memory>

#include "KtUtils/context.h"
#include "KtUtils/entry.h"
#include "KtUtils/html_pages.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/todo_due.h"
#include "QVXCOM/ktr_object.h"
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
constexpr long kViewId = 1000;

std::unique_ptr<qvx::HtmlView> view_;

std::string text(UINT stringId) { return ktutils::LoadText(stringId, ModuleFind("AktuellMain")); }

// The company's name from its constants, else the short name the host knows.
std::string companyName(HWND mainWindow)
{
    // Starting with an empty string lets the test of name[0] tell whether the constants supplied a
    // name. A company record whose name field is empty therefore falls back to GetMandantName too.
    char name[260] = "";
    tagWUXRECORD* konst = nullptr;
    if (KtGetFKonst(mainWindow, &konst, FALSE)) GetFieldValue(konst, ids::KtrWin::FKonstName1, name);
    if (!name[0]) GetMandantName(mainWindow, name, sizeof name);
    return name;
}

// The product and its version as the application answers the page's
// questions; empty when it answers neither.
std::string productLine(HWND mainWindow)
{
    qvxcom::KTRObject app(mainWindow);
    std::string product, version;
    if (app.SetSrcApp("NL") != qvxcom::KtrStatus::Ok) return {};
    app.ProductName(&product);
    app.Productversion(&version);
    // Product "Suite" with version "3" gives "Suite 3"; without a product it is "Version 3", and
    // without a version the product stands alone.
    if (!version.empty()) product += (product.empty() ? "Version " : " ") + version;
    return product;
}

std::string dueList(HWND mainWindow, const tagKDATE& today)
{
    const std::vector<ktutils::DueToDo> due = ktutils::DueToDos(mainWindow, today);
    if (due.empty()) return "<p>" + qvx::HtmlEscape(text(id::sKeineAufgaben)) + "</p>";
    std::string list = "<ul>";
    // Only the entry's text is escaped here. The tags around it are real markup, which is why
    // FillStartPage passes the finished list on without escaping it again.
    for (const ktutils::DueToDo& entry : due) list += "<li>" + qvx::HtmlEscape(ktutils::DueToDoLine(entry)) + "</li>";
    return list + "</ul>";
}

}  // namespace

std::string FillMarks(std::string page, const std::vector<std::pair<std::string, std::string>>& marks)
{
    for (const auto& [name, value] : marks) {
        const std::string mark = "{{" + name + "}}";
        // The search resumes behind the inserted value, so a value containing its own mark is not
        // replaced again and the loop ends.
        for (std::size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + value.size()))
            page.replace(at, mark.size(), value);
    }
    return page;
}

std::string StartPageHtml(HWND mainWindow)
{
    const qvx::HtmlPage page = ktutils::LoadPageFile(mainWindow, kPageFile);
    return FillStartPage(mainWindow, page.html);
}

std::string FillStartPage(HWND mainWindow, std::string html)
{
    char participant[260] = "", date[16] = "";
    GetTeilnehmerName(mainWindow, participant, sizeof participant);
    tagKDATE today{};
    GetCurDate(&today);
    DateToStr(&today, date);
    return FillMarks(std::move(html), {{"FIRMA", qvx::HtmlEscape(companyName(mainWindow))},
                                       {"PRODUKT", qvx::HtmlEscape(productLine(mainWindow))},
                                       {"TEILNEHMER", qvx::HtmlEscape(participant)},
                                       {"DATUM", qvx::HtmlEscape(date)},
                                       {"AUFGABEN", dueList(mainWindow, today)}});
}

LONG OpenStartPage(HWND mainWindow)
{
    if (view_) CloseStartPage(mainWindow);
    auto control = std::make_unique<qvx::HtmlView>();
    // This hook and the page filter are set before Navigate, so the first page already has its
    // marks filled.
    control->SetOwnerProc([mainWindow](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
        return msg == HM_INIT_MENU ? InitMenu(mainWindow) : 0;
    });
    // The page's marks are filled as each page of the folder is shown.
    control->SetPageFilter([mainWindow](const std::string&, std::string html) {
        return FillStartPage(mainWindow, std::move(html));
    });
    // On failure view_ stays null: an earlier view was closed above, and the new one is still
    // owned by the local pointer, which destroys it on return.
    if (control->CreateFromWnd(
            mainWindow, kViewId, mainWindow,
            [mainWindow](const std::string& address, std::intptr_t) { StartPageLink(mainWindow, address); },
            0) != qvx::HtmlViewResult::Ok)
        return 0;
    // A page file that cannot be read gives a page that says so.
    if (control->Navigate(kPageFile) != qvx::HtmlViewResult::Ok)
        qvx::HtmlViewSetPages(control->Window(), {ktutils::LoadPageFile(mainWindow, kPageFile, text(id::sStartSeite))});
    SetMainDialog(mainWindow, control->Window(), 0);
    view_ = std::move(control);
    return 1;
}

LONG CloseStartPage(HWND mainWindow)
{
    if (!view_) return 0;
    RemoveMainDialog(mainWindow);
    // The window handle comes from view_, so the object may be released only after this call. The
    // main window gives up the view first.
    DestroyWindow(view_->Window());
    view_.reset();
    return 1;
}

HWND StartPageView() { return view_ ? view_->Window() : nullptr; }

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
    // Each row holds a first and a last command id and the rights bit they need. A command whose
    // id falls inside a range is governed by that range's bit, so renumbering ids can change who
    // may use them.
    static constexpr ktutils::MenuRights kRanges[] = {
        {cmd::cmdCmds_StBezKunden, cmd::cmdCmds_RabattStaffeln, 8},
        {cmd::cmdCmds_FKonst, cmd::cmdCmds_FKonst, 2},
        {cmd::cmdCmds_StartFormDesigner, cmd::cmdCmds_ChangeBuchdate, 0x200},
    };
    static constexpr UINT kKeep[] = {cmd::cmdCmds_PersKtoSA};
    ktutils::EnableMenuByRights(mainWindow, rights, kRanges, kKeep);
    ktutils::GreyPortalMenu(mainWindow, rights);
    // These two commands leave the menu whatever the rights are, although the handler table still
    // lists them. The redraw comes after all changes.
    MenuDeleteItem(mainWindow, cmd::cmdCmds_Artikel2);
    MenuDeleteItem(mainWindow, cmd::cmdCmds_SerBrief);
    MenuRedraw(mainWindow);
    return 1;
}

}  // namespace aktuell
