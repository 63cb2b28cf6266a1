/*
 * Puts a sheet of HTML pages into the main window and answers its links and its menu. Opening
 * reads the facts of the company, turns them into a list of tabs, loads a page file for each and
 * hands the sheet to the host as the main view. The open sheet and the fallback for the help
 * option are module state, so one navigator exists at a time. Closing takes the help option from
 * the sheet before the window goes and stores it for the next opening. A link runs straight away
 * unless its command needs all modules closed, which takes the navigator down first.
 */
#include "RegieMain/navigator.h"

#include <algorithm>

#include "KtUtils/context.h"
#include "KtUtils/entry.h"
#include "KtUtils/html_pages.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "controls/control_types.h"
#include "host/executor.h"
#include "host/html_view.h"
#include "host/window_services.h"
#include "ids/Regie.h"
#include "ids/RegieMain.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/module.h"
#include "wux/wux.h"

namespace regie {
namespace {

namespace id = ids::RegieMain;
namespace cmd = ids::Regie;

constexpr char kProfile[] = "Profile";
constexpr char kHelpOption[] = "NavMitHilfe";
constexpr char kPageSuffix[] = ".htm";

// The module-and-command strings that need every module closed first.
constexpr const char* kClosingCommands[] = {"KtSys:EuroCnvWizard", "KtSys:EuroCnvWizardInMandant",
                                            "KtSys:DatenSichern"};

// Null while no navigator is open. OpenNavigator sets it once the sheet has its pages,
// CloseNavigator clears it again.
HWND view_ = nullptr;
bool help_ = true;  // the help option while the sheet has no page with it

HINSTANCE instance() { return ModuleFind("RegieMain"); }

// The index of the information page, -1 when the sheet has none.
int infoPage(HWND view)
{
    // The page is recognised by its option text, which loadTab gives to the tab marked as info, so
    // the position of the tab does not matter.
    const auto& pages = qvx::HtmlViewPages(view);
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (!pages[i].optionText.empty()) return static_cast<int>(i);
    return -1;
}

bool helpOption()
{
    // The sheet's own page holds the user's latest choice, help_ only what was read when the
    // navigator opened.
    const int info = infoPage(view_);
    return info >= 0 ? qvx::HtmlViewPages(view_)[static_cast<std::size_t>(info)].option : help_;
}

// The variant's page file when it is installed, else the last one named.
qvx::HtmlPage loadTab(HWND mainWindow, const NavigatorTab& tab)
{
    const std::string caption = ktutils::LoadText(tab.caption, instance());
    char folder[260] = "";
    GetPagePath(mainWindow, folder, sizeof folder);
    // The search stops one short of the end, so finding nothing yields the last file itself, which
    // is taken without a check. With fibu_start.htm and fibu.htm, a missing first file gives
    // fibu.htm. The list must not be empty.
    auto chosen = std::find_if(tab.files.begin(), tab.files.end() - 1,
                               [&](const std::string& f) { return FileExist((std::string(folder) + f).c_str()); });
    qvx::HtmlPage page = ktutils::LoadPageFile(mainWindow, *chosen, caption);
    if (tab.info) {
        page.optionText = qvx::StripMnemonic(ktutils::LoadText(id::sHilfeMitstarten, instance()));
        page.option = help_;
    }
    return page;
}

bool needsClosing(const std::string& command)
{
    // The whole command is compared, not its beginning, which is why both euro wizards are listed.
    return std::any_of(std::begin(kClosingCommands), std::end(kClosingCommands),
                       [&](const char* c) { return qvx::compareNoCase(command, c) == 0; });
}

}  // namespace

NavigatorFacts ReadNavigatorFacts(HWND mainWindow)
{
    NavigatorFacts facts;
    facts.variant = KtGetAppType(mainWindow);
    facts.country = KtGetLand(mainWindow);
    LONG last = 0;
    // Both ledger facts come from the last fiscal year alone. Without a year they stay false, so
    // the general ledger page shows and the euro tab does not.
    if (FibuGetFirstLastJahr(mainWindow, nullptr, &last) && last > 0) {
        LONG value = 0;
        facts.incomeSurplus = FibuGetInfo(mainWindow, last, ktutils::kInfoIncomeSurplus, &value) && value != 0;
        value = 0;
        facts.euroPending = FibuGetInfo(mainWindow, last, ktutils::kInfoYearCurrency, &value) &&
                            value != ktutils::kEuro;
    }
    return facts;
}

std::vector<NavigatorTab> NavigatorTabs(const NavigatorFacts& f)
{
    const bool office = f.variant == ktutils::kVariantOffice;
    // The variant's own file first; the last one is the general page.
    auto files = [](std::initializer_list<const char*> names) {
        // Null names are dropped, so a variant without a page of its own gets a list with just the
        // general page. Each caller ends with a real name, which keeps the list from being empty
        // as loadTab requires.
        std::vector<std::string> out;
        for (const char* n : names)
            if (n) out.push_back(std::string(n) + kPageSuffix);
        return out;
    };
    const char* basics = f.variant == 4                        ? "grundlagen_fibu"
                         : f.variant == ktutils::kVariantStart ? "grundlagen_abf"
                                                               : nullptr;
    // The order here is the order of the tabs. The income-surplus page wins over the office page:
    // office with income surplus gets fibu_eur, then fibu, and no fibu_start.
    std::vector<NavigatorTab> tabs = {
        {id::sTabGrundlagen, files({basics, "grundlagen"})},
        {id::sTabZavi,
         f.incomeSurplus ? files({"fibu_eur", "fibu"}) : files({office ? "fibu_start" : nullptr, "fibu"})},
        {id::sTabAbf, files({"abf"})},
        {id::sTabBestellwesen, files({office ? "best_start" : nullptr, "best"})},
        {f.country == ktutils::kOesterreich ? id::sTabKassabuch : id::sTabKassenbuch, files({"kabu"})},
        {id::sTabZvk, files({office ? "zvk_start" : nullptr, "zvk"})},
    };
    if (f.country != ktutils::kSchweiz && f.euroPending)
        tabs.push_back({id::sTabEuro, files({office ? "EUROKonv_Start" : nullptr, "EUROKonv"})});
    tabs.push_back({id::sTabInfo, files({"navigator_info"}), true});
    return tabs;
}

LONG OpenNavigator(HWND mainWindow)
{
    // Closing first stores the help option of the old sheet, which is then read back below.
    if (view_) CloseNavigator(mainWindow);
    std::int32_t stored = 1;
    // The value is set to 1 again on failure, so the default holds whatever the failed read left
    // in it.
    if (!RegistryGetValue(mainWindow, kProfile, kHelpOption, &stored, QVT_BOOL, ktutils::kProfileScope)) stored = 1;
    help_ = stored != 0;

    // Both handlers copy the window handle, because they run long after this function has
    // returned.
    HWND view = qvx::HtmlViewCreate(
        mainWindow, [mainWindow](const std::string& address) { NavigatorLink(mainWindow, address); },
        [mainWindow](HWND, UINT msg, WPARAM wParam, LPARAM) -> LRESULT {
            if (msg == HM_INIT_MENU) InitNavigatorMenu(mainWindow);
            // The incoming-calls item of the menu is the system module's line watch.
            if (msg == qvx::WM_COMMAND && (wParam & 0xFFFF) == cmd::cmdCmds_ListenLine)
                return ToDoExecEx(mainWindow, "KtSys:ListenLine", FALSE, TRUE, FALSE);
            return 0;
        });
    if (!view) return 0;
    std::vector<qvx::HtmlPage> pages;
    for (const NavigatorTab& tab : NavigatorTabs(ReadNavigatorFacts(mainWindow)))
        pages.push_back(loadTab(mainWindow, tab));
    qvx::HtmlViewSetPages(view, std::move(pages));
    view_ = view;
    SetMainDialog(mainWindow, view, -1);
    return 1;
}

LONG CloseNavigator(HWND mainWindow)
{
    if (!view_) return 0;
    // Must come before DestroyWindow, as the option is read from the pages of the sheet.
    const std::int32_t help = helpOption() ? 1 : 0;
    RegistrySetValue(mainWindow, kProfile, kHelpOption, &help, QVT_BOOL, ktutils::kProfileScope);
    RemoveMainDialog(mainWindow);
    const BOOL destroyed = DestroyWindow(view_);
    view_ = nullptr;
    return destroyed ? 1 : 0;
}

HWND NavigatorView() { return view_; }

void NavigatorLink(HWND mainWindow, const std::string& address)
{
    // Read now, because after the modules are closed there is no sheet left to ask.
    const bool help = helpOption();
    const auto command = ktutils::PageLinkCommand(address);
    // An address that gives no command goes to RunPageLink as well, which tells the user why it
    // cannot run.
    if (!command || !needsClosing(*command)) {
        ktutils::RunPageLink(mainWindow, address, help);
        return;
    }
    HINSTANCE inst = instance();
    if (DLLMsgBox(inst, MB_YESNO | MB_ICONQUESTION, mainWindow, id::sModuleSchliessen) != IDYES) return;
    // Closing the modules closes the navigator too: the command runs on the
    // suite's own window, which stays.
    HWND top = GetTopLevelWindow(mainWindow);
    // Zero means that not everything closed; the command is then dropped.
    if (!SendMessage(mainWindow, HM_CLOSE_ALL, 0, 0)) {
        DLLMsgBox(inst, MB_OK | MB_ICONINFORMATION, top, id::sNichtGeschlossen);
        return;
    }
    ktutils::RunPageLink(top, address, help);
}

void InitNavigatorMenu(HWND mainWindow)
{
    const DWORD rights = GetModuleRights(mainWindow, 0);
    // Each row is the first and last command of a range and the right bits it depends on. With
    // rights 0x4008 bit 8 is there, but 2 and 0x200 are missing, so FKonst and the form designer
    // are greyed.
    static constexpr ktutils::MenuRights kRanges[] = {
        {cmd::cmdCmds_StBezKunden, cmd::cmdCmds_RabattStaffeln, 8},
        {cmd::cmdCmds_FKonst, cmd::cmdCmds_FKonst, 2},
        {cmd::cmdCmds_StartFormDesigner, cmd::cmdCmds_ChangeBuchdate, 0x200},
        {cmd::cmdCmds_EuroCnvWizard, cmd::cmdCmds_EuroCnvWizard, 0},
    };
    static constexpr UINT kKeep[] = {cmd::cmdCmds_PersKtoSA};
    ktutils::EnableMenuByRights(mainWindow, rights, kRanges, kKeep);
    ktutils::GreyPortalMenu(mainWindow, rights);
    MenuDeleteItem(mainWindow, cmd::cmdCmds_Artikel2);
    MenuDeleteItem(mainWindow, cmd::cmdCmds_SerBrief);
    const LONG country = KtGetLand(mainWindow);
    if (country != ktutils::kDeutschland) MenuDeleteItem(mainWindow, cmd::cmdCmds_DatevImExport);
    if (country == ktutils::kSchweiz) {
        MenuDeleteItem(mainWindow, cmd::cmdCmds_EuroCnvWizard);
    } else {
        LONG currency = 0;
        FibuGetInfo(mainWindow, 0, ktutils::kInfoLedgerCurrency, &currency);
        // This only ever disables the item. The currency starts at 0, so nothing changes unless
        // the ledger reports one.
        if (currency != 0) MenuEnableItem(mainWindow, cmd::cmdCmds_EuroCnvWizard, FALSE);
    }
    MenuRedraw(mainWindow);
}

}  // namespace regie
