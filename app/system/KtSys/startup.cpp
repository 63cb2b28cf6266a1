#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "KtMain2/todo.h"
#include "KtSys/command_line.h"
#include "KtSys/login.h"
#include "KtSys/module.h"
#include "KtSys/module_state.h"
#include "KtUtils/context.h"
#include "KtUtils/entry.h"
#include "KtUtils/first_start.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/tips.h"
#include "KtUtils/tlninfo.h"
#include "controls/toolbar_control.h"
#include "db/db.h"
#include "host/window_services.h"
#include "ids/KtSys.h"
#include "utils/date.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "win/host.h"
#include "win/window.h"
#include "wux/wux.h"

namespace ktsys {
namespace {

namespace id = ids::KtSys;

// Commands of the suite's main menu (the KtrWin command map) that the
// set-up enables or removes.
enum : UINT {
    kMenuCompanyConstants = 1001,
    kMenuMasterDataFirst = 1002,
    kMenuParticipants = 1026,
    kMenuQuickChange = 1029,
    kMenuMasterDataLast = 1040,
    kMenuExtrasFirst = 1041,
    kMenuDatev = 1046,
    kMenuExtendedExport = 1049,
    kMenuExtrasLast = 1057,
    kMenuExchangeRates = 1054,
    kMenuEuroConversion = 1056,
};

// Rights of the system word.
constexpr DWORD kRightCompanyConstants = 2;
constexpr DWORD kRightMasterData = 8;
constexpr DWORD kRightToDo = 32;
constexpr DWORD kRightExtras = 0x200;

void removeEverywhere(HWND mainWindow, UINT command)
{
    MenuDeleteItem(mainWindow, command);
    if (HWND toolbar = ToolbarGetHandle(mainWindow)) ToolbarDeleteItem(toolbar, static_cast<WORD>(command));
}

// The picture folder of the company; a folder that cannot be made is told
// and the start goes on.
void makePictureFolder(HWND mainWindow)
{
    char path[260] = "";
    if (!GetPicturePath(mainWindow, path, 0, sizeof path) || !path[0]) return;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (!std::filesystem::is_directory(path, ec)) Inform(mainWindow, id::sBilderOrdnerFehlt);
}

// The list of the to-do entries due; nothing is shown when none is due.
void showDueToDos(HWND mainWindow) { ktmain2::CToDo(mainWindow).ShowList(0, 0); }

// The participant's start module (scope 0: the one now logged in) opens.
void openStartModule(HWND mainWindow)
{
    std::string startModule;
    if (RegistryGetString(mainWindow, "Profile\\Startmodule", "Module", startModule, 0) && !startModule.empty())
        SendMessage(GetTopLevelWindow(mainWindow), HM_START_MODULE, 0, static_cast<LPARAM>(startModule[0]));
}

// The end of every successful start and participant switch: the menu by
// rights and country, the participant's start module, the tip of the day
// (at a start, when the participant wants it) and the to-do entries due
// (for a participant with the to-do right).
LONG ready(HWND mainWindow, bool tips = true)
{
    SetUpMainMenu(mainWindow);
    openStartModule(mainWindow);
    if (tips) ShowTips(mainWindow, 0);
    if (HasModuleRight(mainWindow, -1, kRightToDo)) showDueToDos(mainWindow);
    return 1;
}

LONG giveUp(HWND mainWindow)
{
    KtStop(mainWindow, FALSE);
    return 0;
}

// The participant context without a login and without a company: the login
// that follows opens the company.
bool makeContext(HWND mainWindow)
{
    if (GetTlnInfo(mainWindow, nullptr)) return true;
    auto info = std::make_unique<CTlnInfo>();
    if (!info->Create(mainWindow, TRUE)) return false;
    info.release();  // owned by the window now; KtStop frees it
    return true;
}

// Asks for the administrator password where it is missing, then logs in
// with the name and password given, else through the login dialog.
bool logIn(HWND mainWindow, const std::string& name, std::string& password, const std::string& companyFile)
{
    if (!makeContext(mainWindow)) return false;
    if (!EnsureAdministratorPassword(mainWindow)) return false;
    return LoginWithDialog(mainWindow, name, password, companyFile) == 1;
}

}  // namespace

void SetUpMainMenu(HWND mainWindow)
{
    const DWORD rights = GetModuleRights(mainWindow, 0);
    MenuEnableItem(mainWindow, kMenuCompanyConstants, (rights & kRightCompanyConstants) != 0);
    for (UINT c = kMenuMasterDataFirst; c <= kMenuMasterDataLast; ++c)
        if (c != kMenuParticipants && c != kMenuQuickChange)
            MenuEnableItem(mainWindow, c, (rights & kRightMasterData) != 0);
    for (UINT c = kMenuExtrasFirst; c <= kMenuExtrasLast; ++c)
        if (c != kMenuExtendedExport) MenuEnableItem(mainWindow, c, (rights & kRightExtras) != 0);

    const LONG country = KtGetLand(mainWindow);
    if (country != 41) MenuDeleteItem(mainWindow, kMenuExchangeRates);
    if (country != 49) removeEverywhere(mainWindow, kMenuDatev);
    if (country == 41) {
        MenuDeleteItem(mainWindow, kMenuEuroConversion);
    } else {
        LONG currency = 0;
        FibuGetInfo(mainWindow, 0, ktutils::kInfoLedgerCurrency, &currency);
        if (currency != 0) MenuEnableItem(mainWindow, kMenuEuroConversion, FALSE);
    }
    if (country == 43)
        MenuEnableItem(mainWindow, kMenuExtendedExport, (rights & kRightExtras) != 0);
    else
        MenuDeleteItem(mainWindow, kMenuExtendedExport);

    ktutils::GreyPortalMenu(mainWindow, rights);
    MenuRedraw(mainWindow);
}

LONG Startup(HWND mainWindow, BOOL firstStart)
{
    LoadRights(mainWindow);
    // The first start: the wizard sets the administrator password, logs in
    // and opens or creates the company.
    if (firstStart) {
        if (!KtStart(mainWindow, TRUE, FALSE)) return 0;
        if (!AppStartWizard(mainWindow)) {
            KtStop(mainWindow, FALSE);
            return 0;
        }
        return ready(mainWindow);
    }
    if (GetTeilnehmerNr(mainWindow) > 0) {
        // The host has logged the participant in already.
        if (!KtStart(mainWindow, FALSE, FALSE)) return 0;
    } else {
        std::string password;
        if (!logIn(mainWindow, "", password, "")) return giveUp(mainWindow);
    }
    return ready(mainWindow);
}

LONG DirectStartup(HWND mainWindow, const char* commandLine)
{
    if (!commandLine || !*commandLine) return 0;
    LoadRights(mainWindow);
    StartArguments args = ParseStartArguments(commandLine);
    // Without a company file the start logs in as a normal start does, so
    // that nobody works without a login.
    if (args.companyFile.empty()) return Startup(mainWindow, FALSE);
    if (!logIn(mainWindow, args.name, args.password, args.companyFile)) return giveUp(mainWindow);
    makePictureFolder(mainWindow);
    return ready(mainWindow);
}

LONG ChangeTeilnehmer(UINT)
{
    HWND mainWindow = MainWindow();
    if (!mainWindow) return 0;
    // The start wizard logs the current participant out, the new one in and
    // opens the company; given up, the participant and the company of
    // before come back.
    const std::string path = OpenCompanyFile(mainWindow);
    const LONG participant = GetTeilnehmerNr(mainWindow);
    if (!AppStartWizard(mainWindow)) {
        if (participant > 0 && GetTeilnehmerNr(mainWindow) != participant) KtSetTln(mainWindow, participant);
        if (!path.empty() && OpenCompanyFile(mainWindow) != path) SetWindowMandantDatei(mainWindow, path.c_str());
        return 1;
    }
    // The applications still open show and hold what they read from the
    // company before (a posting mask its voucher number and control sum):
    // with another company they close, and open afresh on the new one.
    if (OpenCompanyFile(mainWindow) != path && !SendMessage(mainWindow, HM_CLOSE_ALL, 0, 0))
        Inform(mainWindow, id::sAnwendungenOffen);
    return ready(mainWindow, false);
}

LONG KtSaveWorkspace(UINT)
{
    HWND mainWindow = MainWindow();
    return mainWindow ? KtSave(mainWindow) : 0;
}

}  // namespace ktsys
