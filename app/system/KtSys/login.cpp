#include "KtSys/login.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "KtSys/command_line.h"
#include "KtSys/module_state.h"
#include "KtUtils/context.h"
#include "KtUtils/first_start.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtSys.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/password.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktsys {
namespace {

namespace id = ids::KtSys;
namespace k = ids::KtrWin;

std::function<void(int)> g_wait;

void wait(int ms)
{
    if (ms <= 0) return;
    if (g_wait)
        g_wait(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Clears the password item and the buffer it was read into.
void wipeItem(HWND dialog, WORD item, std::string& text)
{
    DlgSetItemValue(dialog, item, QVT_TEXT, "");
    StartArguments::Wipe(text);
}

// Checks the two entries; the German reason when they cannot be used.
UINT refusal(const std::string& password, const std::string& repeated)
{
    if (password.size() < ktutils::kMinAdminPassword) return id::sKennwortZuKurz;
    if (password != repeated) return id::sKennwortUngleich;
    return 0;
}

// Shows why a password was not stored: the refusal, else the failed write.
// 1 when a box was shown, the dialog stays open.
int tellRefusal(HWND dialog, UINT why, bool stored, UINT notStored)
{
    if (why == id::sKennwortZuKurz)
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, dialog, why, static_cast<int>(ktutils::kMinAdminPassword));
    else if (why || !stored)
        Inform(dialog, why ? why : notStored);
    return why || !stored ? 1 : 0;
}

struct AdminEntry {
    HWND mainWindow;
    bool stored = false;
};

// OK of the administrator password: stored when long enough and typed the
// same twice; else the reason is shown and the dialog stays.
int onAdminOk(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto& entry = *reinterpret_cast<AdminEntry*>(user);
    std::string password = ItemText(p->hDlg, id::itAdminKennwort);
    std::string repeated = ItemText(p->hDlg, id::itAdminWiederholung);
    const UINT why = refusal(password, repeated);
    if (!why) entry.stored = ktutils::SetAdministratorPassword(entry.mainWindow, password);
    wipeItem(p->hDlg, id::itAdminKennwort, password);
    wipeItem(p->hDlg, id::itAdminWiederholung, repeated);
    tellRefusal(p->hDlg, why, entry.stored, id::sKennwortNichtGespeichert);
    return why ? 1 : 0;
}

struct LoginState {
    HWND mainWindow;
    std::string companyFile;
    int failures = 0;
    int result = 0;
};

// OK of the login dialog: the attempt waits by the failures so far; a wrong
// name or password keeps the dialog open with a hint.
int onLoginOk(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto& state = *reinterpret_cast<LoginState*>(user);
    wait(LoginDelayMs(state.failures));
    const std::string name = ItemText(p->hDlg, id::itLoginName);
    std::string password = ItemText(p->hDlg, id::itLoginKennwort);
    state.result = KtFastLogin(state.mainWindow, name.c_str(), password.c_str(), state.companyFile.c_str());
    wipeItem(p->hDlg, id::itLoginKennwort, password);
    if (state.result != 0) return 0;
    ++state.failures;
    LogMsg(1, "Anmeldung fehlgeschlagen: %s", name.c_str());
    DlgSetItemValue(p->hDlg, id::itLoginHinweis, QVT_TEXT, LoadText(id::sLoginFalsch).c_str());
    return 1;
}

struct PasswordChange {
    HWND mainWindow;
    LONG participant = 0;
    std::string name;
    bool changed = false;
};

// OK of the password change: the present password must match, the new one
// be long enough and typed the same twice; else the reason is shown and
// the dialog stays.
int onChangeOk(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto& change = *reinterpret_cast<PasswordChange*>(user);
    std::string present = ItemText(p->hDlg, id::itKennwortAlt);
    std::string password = ItemText(p->hDlg, id::itKennwortNeu);
    std::string repeated = ItemText(p->hDlg, id::itKennwortWiederholung);
    LONG number = 0;
    const bool known = KtCheckTln(change.mainWindow, change.name.c_str(), present.c_str(), &number) &&
                       number == change.participant;
    const UINT why = !known ? id::sKennwortAltFalsch : refusal(password, repeated);
    if (!why) change.changed = ktutils::SetParticipantPassword(change.mainWindow, change.participant, password);
    wipeItem(p->hDlg, id::itKennwortAlt, present);
    wipeItem(p->hDlg, id::itKennwortNeu, password);
    wipeItem(p->hDlg, id::itKennwortWiederholung, repeated);
    if (why == id::sKennwortAltFalsch) LogMsg(1, "Kennwortänderung abgewiesen: %s", change.name.c_str());
    return tellRefusal(p->hDlg, why, change.changed, id::sKennwortNichtGeaendert);
}

}  // namespace

bool ChangeOwnPassword(HWND mainWindow)
{
    CTlnInfo* info = nullptr;
    if (!GetTlnInfo(mainWindow, &info) || info->GetTlnNr() <= 0) return false;
    tagWUXRECORD* tln = info->GetTln(FALSE);
    if (!tln) return false;
    PasswordChange change{mainWindow, info->GetTlnNr(), qvx::TextField(tln, k::TlnName)};
    HWND dialog = DlgOpen(mainWindow, Instance(), "KennwortAendern", reinterpret_cast<LPARAM>(&change));
    if (!dialog) return false;
    DlgOnEvent(dialog, 0, DLGEVENT_OK, onChangeOk);
    DlgDo(dialog);
    DlgClose(dialog);
    if (change.changed) Inform(mainWindow, id::sKennwortGeaendert);
    return change.changed;
}

bool EnsureAdministratorPassword(HWND mainWindow)
{
    if (!ktutils::AdministratorNeedsPassword(mainWindow)) return true;
    AdminEntry entry{mainWindow};
    HWND dialog = DlgOpen(mainWindow, Instance(), "AdminKennwort", reinterpret_cast<LPARAM>(&entry));
    if (!dialog) return false;
    DlgOnEvent(dialog, 0, DLGEVENT_OK, onAdminOk);
    DlgDo(dialog);
    DlgClose(dialog);
    return entry.stored;
}

int LoginDelayMs(int failures)
{
    if (failures < 3) return 0;
    const int shift = std::min(failures - 3, 4);
    return std::min(2000 << shift, 30000);
}

void SetLoginWait(std::function<void(int ms)> waitFn) { g_wait = std::move(waitFn); }

int LoginWithDialog(HWND mainWindow, const std::string& name, std::string& password, const std::string& companyFile)
{
    LoginState state{mainWindow, companyFile};
    // Without a name there is nothing to try before the dialog.
    if (!name.empty()) {
        state.result = KtFastLogin(mainWindow, name.c_str(), password.c_str(), companyFile.c_str());
        StartArguments::Wipe(password);
        if (state.result != 0) return state.result;
        LogMsg(1, "Anmeldung fehlgeschlagen: %s", name.c_str());
        state.failures = 1;
    }
    StartArguments::Wipe(password);
    HWND dialog = DlgOpen(mainWindow, Instance(), "LoginDlg", reinterpret_cast<LPARAM>(&state));
    if (!dialog) return 0;
    DlgSetItemValue(dialog, id::itLoginName, QVT_TEXT, name.c_str());
    DlgOnEvent(dialog, 0, DLGEVENT_OK, onLoginOk);
    if (DlgDo(dialog) != IDOK) state.result = 0;
    DlgClose(dialog);
    return state.result;
}

}  // namespace ktsys
