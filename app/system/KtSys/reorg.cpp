/*
 * Runs the reorganisation of one database file, picked in a modal dialog from the global database,
 * the open company or a file of the user's choice. While the dialog runs, one handler keeps the
 * file field in step with the options and another turns the choice into a path on OK. That path
 * goes back to the command through a state object on its stack, and only then does the database
 * run start. A company that was open beforehand is opened again at the end.
 */
#include <filesystem>
#include <string>

#include "KtSys/module.h"
#include "KtSys/module_state.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtSys.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/window.h"
#include "wux/wux.h"

namespace ktsys {
namespace {

namespace id = ids::KtSys;

// The global database as the host creates it (file names are case-sensitive here).
constexpr char kGlobalFile[] = "Global.qvx";

bool checked(HWND dialog, WORD item)
{
    BOOL on = FALSE;
    DlgGetItemValue(dialog, item, QVT_BOOL, &on);
    return on != FALSE;
}

// Switching off also empties the field, so a return to the file option starts without the earlier
// path.
void enablePath(HWND dialog, bool enable)
{
    if (!enable) DlgSetItemValue(dialog, id::itReorgPfad, QVT_TEXT, "");
    DlgItemEnable(dialog, id::itReorgPfad, enable);
    DlgItemEnable(dialog, id::itReorgSuchen, enable);
}

void choosePath(HWND dialog)
{
    // The string goes in as the file pattern and comes back as the chosen file; a cancelled
    // selection leaves the field as it was.
    std::string path = "*.ktr";
    if (DlgOpenFile(dialog, LoadText(id::sDateiauswahl).c_str(), LoadText(id::sMandantenFilter).c_str(), path, 0))
        DlgSetItemValue(dialog, id::itReorgPfad, QVT_TEXT, path.c_str());
}

int onEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    const WORD item = p->nItemID;
    const bool search = (event == DLGEVENT_LOOKUP && item == id::itReorgPfad) ||
                        (event == DLGEVENT_CLICK && item == id::itReorgSuchen);
    if (search) {
        choosePath(p->hDlg);
        return 1;
    }
    // The options keep the engine's own handling; only the file field follows them.
    if (event == DLGEVENT_CLICK && (item == id::itReorgGlobal || item == id::itReorgMandant))
        enablePath(p->hDlg, false);
    if (event == DLGEVENT_CLICK && item == id::itReorgDatei) enablePath(p->hDlg, true);
    return 0;
}

// The file the dialog's choice names; empty when there is none.
std::string chosenPath(HWND mainWindow, HWND dialog, const std::string& company)
{
    if (checked(dialog, id::itReorgGlobal)) {
        char folder[HOST_TEXT_BUFFER] = "";
        SendMessage(GetTopLevelWindow(mainWindow), HM_DATA_FOLDER, 0, reinterpret_cast<LPARAM>(folder));
        // An empty folder must not yield a bare file name, which would point into the current
        // directory; the empty result keeps the dialog open instead.
        return folder[0] ? (std::filesystem::path(folder) / kGlobalFile).string() : std::string();
    }
    if (checked(dialog, id::itReorgMandant)) return company;
    if (checked(dialog, id::itReorgDatei)) return ItemText(dialog, id::itReorgPfad);
    return {};
}

struct ReorgState {
    HWND mainWindow;
    std::string company;
    std::string path;
};

// OK takes the choice; without a file to reorganise the dialog stays.
int onOk(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto& state = *reinterpret_cast<ReorgState*>(user);
    state.path = chosenPath(state.mainWindow, p->hDlg, state.company);
    return state.path.empty() ? 1 : 0;
}

}  // namespace

LONG Reorg(UINT)
{
    HWND mainWindow = MainWindow();
    if (!mainWindow) return 0;
    const std::string company = OpenCompanyFile(mainWindow);
    // The dialog holds only a pointer to this object, so it has to live until the dialog is
    // closed.
    ReorgState state{mainWindow, company, {}};
    HWND dialog = DlgOpen(mainWindow, Instance(), "Reorg", reinterpret_cast<LPARAM>(&state));
    if (!dialog) return 0;
    const BOOL on = TRUE;
    enablePath(dialog, company.empty());
    DlgItemEnable(dialog, id::itReorgMandant, !company.empty());
    // The preselected option matches the enabling above: the company when one is open, otherwise
    // the file option with its path field usable.
    DlgSetItemValue(dialog, company.empty() ? id::itReorgDatei : id::itReorgMandant, QVT_BOOL, &on);
    DlgOnEvent(dialog, 0, DLGEVENT_LOOKUP | DLGEVENT_CLICK, onEvent);
    DlgOnEvent(dialog, 0, DLGEVENT_OK, onOk);
    if (DlgDo(dialog) != IDOK) {
        DlgClose(dialog);
        return 0;
    }
    const std::string& path = state.path;
    long count1 = 0;
    long count2 = 0;
    const int failed = dbReorg(mainWindow, path.c_str(), &count1, &count2);
    if (failed)
        DLLErrBox(Instance(), __LINE__, "Reorg", "KtSys", MB_OK | MB_ICONERROR, dialog, id::sReorgFehler, path.c_str());
    else
        Inform(dialog, id::sReorgOk, path.c_str());
    // Runs after success and failure alike, and whichever file was chosen, using the path saved
    // before the dialog opened.
    if (!company.empty()) dbOpenMandant(mainWindow, company.c_str());
    DlgClose(dialog);
    return 1;
}

}  // namespace ktsys
