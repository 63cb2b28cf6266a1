/*
 * Lets a module work with the logged-in participant and the open company from whatever window it
 * has, by looking up one shared CTlnInfo object and passing the call on to it. KtStart creates
 * that object and must run before KtFastLogin, KtSetTln or the record getters can succeed; KtStop
 * takes it away again. KtCheckTln, KtCheckTlnNotActive and KtGetDefaultMandant do without it and
 * read the sTln row into a short-lived record of their own. The application type and the
 * installation date are asked of the host by window message.
 */
#include "KtUtils/context.h"

#include <cstring>
#include <string>

#include "KtUtils/company_files.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/server_login.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/password.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KtUtils;

namespace {

constexpr int kDefaultCompany = 20002;  // global value: the default company file

// Child windows and dialogs reach the same object as their main window because the property is
// read from the top-level window only. Null before KtStart and after KtStop, so each caller has to
// test it.
CTlnInfo* contextOf(HWND window)
{
    return static_cast<CTlnInfo*>(GetProp(GetTopLevelWindow(window), kTlnInfoProperty));
}

// The record through *record (null when the context gives none).
BOOL giveRecord(tagWUXRECORD** record, tagWUXRECORD* found)
{
    if (!record) return FALSE;
    *record = found;
    return found != nullptr;
}

// The participant row of the number, read from the global database.
qvx::RecordPtr readParticipant(HWND mainWindow, LONG number)
{
    qvx::RecordPtr r(CreateRecord(mainWindow, ktutils::Instance(), "sTln"));
    if (!r) return nullptr;
    // The record doubles as the search key: the number is put into its field first, then dbFind
    // looks for the row with that value and the remaining fields can be read from the same record.
    SetFieldValue(r.get(), k::TlnNr, &number);
    if (!dbOpenRecord(r.get(), ktutils::kOpenRead) || !dbFind(r.get(), k::TlnNr)) return nullptr;
    return r;
}

// The company a login opens: the participant's default, else global value
// 20002, else (a text shorter than 4 characters) the example company.
std::string startCompany(HWND mainWindow, const CTlnInfo& info)
{
    char path[260] = {};
    info.GetDefaultMandantDatei(path, sizeof path);
    // The global value is asked only when the participant has no default at all. A participant's
    // text of three characters, such as "a.b", skips it and ends at the example company through
    // the length test below.
    if (!path[0]) GlobGetValue(mainWindow, kDefaultCompany, QVT_TEXT, "", path, sizeof path);
    if (std::strlen(path) >= 4) return path;
    std::string example;
    CompanyExamplePath(mainWindow, example);
    return example;
}

}  // namespace

BOOL GetTlnInfo(HWND window, CTlnInfo** info)
{
    CTlnInfo* found = contextOf(window);
    if (info) *info = found;
    return found != nullptr;
}

// The DDE server of a module window has no peer on this platform: company
// changes reach the host through SetMandant instead.
BOOL KtStart(HWND mainWindow, BOOL noLogin, BOOL skip)
{
    if (skip) return TRUE;
    // Set up before SetMandantDatei opens a company further down, since a company may lie on a
    // database server.
    ktutils::InstallServerPasswordPrompt(mainWindow);
    CTlnInfo* info = contextOf(mainWindow);
    if (!info) {
        info = new CTlnInfo;
        // The first start of a new data folder finds no participant yet: it
        // makes the built-in one, which the first-start wizard gives its
        // password before anyone logs in.
        const bool created = info->Create(mainWindow, !noLogin) ||
                             (noLogin && StoreStandardParticipant(mainWindow) && info->Create(mainWindow, TRUE));
        if (!created) {
            delete info;
            return FALSE;
        }
    }
    // A context that already holds a participant keeps him, so a repeated KtStart does not ask the
    // host again.
    if (!noLogin && !info->GetTln(FALSE)) {
        // Only a participant the host has logged in after checking him.
        const long number = GetTeilnehmerNr(mainWindow);
        if (number <= 0) {
            LogMsg(-1, "KtStart: kein Teilnehmer angemeldet");
            return FALSE;
        }
        if (!info->SetTlnNr(number)) return FALSE;
    }
    const std::string company = startCompany(mainWindow, *info);
    // Without a login (the first start) the first-start wizard chooses the
    // company: one that does not exist yet is no failure here.
    if (noLogin && !FileExist(company.c_str())) return TRUE;
    // When the company cannot be opened, the result is FALSE but the context stays with its
    // participant. A later KtStart finds it and tries only the remaining steps.
    return info->SetMandantDatei(company.c_str());
}

BOOL KtStop(HWND window, BOOL keep)
{
    if (keep) return TRUE;
    HWND top = GetTopLevelWindow(window);
    // RemoveProp hands back the pointer and clears the property in one step, so no lookup can find
    // the object while it is being destroyed. A second call gets null, which delete ignores.
    // Pointers obtained from GetTlnInfo are invalid from here on.
    delete static_cast<CTlnInfo*>(RemoveProp(top, kTlnInfoProperty));
    return TRUE;
}

// Checks only: the participant in the context stays as he was, and logging in takes a SetTlnNr
// with the number returned. An unknown name and a wrong password give the same FALSE, and *number
// is then left untouched.
BOOL KtCheckTln(HWND mainWindow, const char* name, const char* password, LONG* number)
{
    if (!name) return FALSE;
    qvx::RecordPtr r(CreateRecord(mainWindow, ktutils::Instance(), "sTln"));
    if (!r) return FALSE;
    SetFieldValue(r.get(), k::TlnName, name);
    if (!dbOpenRecord(r.get(), ktutils::kOpenRead) || !dbFind(r.get(), k::TlnName)) return FALSE;
    char stored[101] = {};
    GetFieldValue(r.get(), k::TlnPassword, stored);
    // A null password is checked as an empty one.
    if (!qvx::VerifyPassword(password ? password : "", stored)) return FALSE;
    if (number) GetFieldValue(r.get(), k::TlnNr, number);
    return TRUE;
}

int KtFastLogin(HWND mainWindow, const char* name, const char* password, const char* companyFile)
{
    LONG number = 0;
    CTlnInfo* info = contextOf(mainWindow);
    // The order matters: KtCheckTln supplies the number that SetTlnNr needs, and a failed check
    // stops before the context changes. A missing context also gives 0.
    if (!KtCheckTln(mainWindow, name, password, &number) || !info || !info->SetTlnNr(number)) return 0;
    const std::string path = companyFile && *companyFile ? std::string(companyFile) : startCompany(mainWindow, *info);
    if (info->SetMandantDatei(path.c_str())) return 1;
    DLLErrBox(ktutils::Instance(), __LINE__, "TlnInfo", "KtUtils", MB_OK | MB_ICONERROR, mainWindow, s::sMandantBeschaedigt);
    // The participant set above remains logged in, so the caller can still offer another company
    // through SetWindowMandantDatei.
    return -1;
}

BOOL KtSetTln(HWND window, LONG number)
{
    CTlnInfo* info = contextOf(window);
    return info && info->SetTlnNr(number);
}

// Without a context *record becomes null, so one test of the result covers both a missing context
// and a failed read. KtGetFKonst and KtGetFKAbf behave alike.
BOOL KtGetTln(HWND window, tagWUXRECORD** record, BOOL lock)
{
    CTlnInfo* info = contextOf(window);
    return giveRecord(record, info ? info->GetTln(lock) : nullptr);
}

BOOL KtGetFKonst(HWND window, tagWUXRECORD** record, BOOL lock)
{
    CTlnInfo* info = contextOf(window);
    return giveRecord(record, info ? info->GetFKonst(lock) : nullptr);
}

BOOL KtGetFKAbf(HWND window, tagWUXRECORD** record, BOOL lock)
{
    CTlnInfo* info = contextOf(window);
    return giveRecord(record, info ? info->GetFKAbf(lock, FALSE) : nullptr);
}

// A missing context is no failure here: the result is TRUE with number 0. Only a null pointer
// gives FALSE.
BOOL KtGetTlnNr(HWND window, LONG* number)
{
    if (!number) return FALSE;
    CTlnInfo* info = contextOf(window);
    *number = info ? info->GetTlnNr() : 0;
    return TRUE;
}

DWORD KtGetRights(HWND window, int module)
{
    CTlnInfo* info = contextOf(window);
    return info ? info->GetRights(module) : 0;
}

BOOL KtGetLand(HWND window, LONG* code)
{
    CTlnInfo* info = contextOf(window);
    if (!info || !code) return FALSE;
    *code = info->GetLand();
    return TRUE;
}

// Falls back to 49 without a context, where the overload above returns FALSE and leaves *code
// alone. Use that one when the difference matters.
LONG KtGetLand(HWND window)
{
    CTlnInfo* info = contextOf(window);
    return info ? info->GetLand() : 49;
}

// TRUE says nothing about whether the records were stored, as the three results are not passed on;
// KtUpdateFKAbf does return its own.
BOOL KtUpdate(HWND window)
{
    if (CTlnInfo* info = contextOf(window)) {
        info->UpdateTln();
        info->UpdateFKAbf();
        info->UpdateFKonst();
    }
    return TRUE;
}

BOOL KtSave(HWND window)
{
    if (CTlnInfo* info = contextOf(window)) {
        info->UpdateTln();
        info->UpdateFKonst();
        info->UpdateFKAbf();
    }
    return TRUE;
}

BOOL KtUpdateFKAbf(HWND window)
{
    CTlnInfo* info = contextOf(window);
    return info && info->UpdateFKAbf();
}

// Gives the lock back without storing, for a caller that locked through KtGetFKAbf and has nothing
// to write.
BOOL KtUnlockFKAbf(HWND window)
{
    if (CTlnInfo* info = contextOf(window)) info->UnlockFKAbf();
    return TRUE;
}

BOOL KtCheckTlnNotActive(HWND mainWindow, LONG number, char* computer)
{
    qvx::RecordPtr r = readParticipant(mainWindow, number);
    // FALSE also stands for a participant that cannot be read, so it does not prove that he is
    // active. The computer name is filled in only on TRUE.
    if (!r || !FieldValueIsNull(r.get(), k::TlnActive)) return FALSE;
    if (computer) GetFieldValue(r.get(), k::TlnComputer, computer);
    return TRUE;
}

BOOL KtGetDefaultMandant(HWND mainWindow, LONG number, char* buffer)
{
    if (!buffer) return FALSE;
    // Cleared first, so an unknown participant and one without a default both leave an empty
    // string and give FALSE. The fallbacks of startCompany are not applied.
    buffer[0] = 0;
    if (qvx::RecordPtr r = readParticipant(mainWindow, number)) GetFieldValue(r.get(), k::TlnMandantDatei, buffer);
    return buffer[0] != 0;
}

BOOL SetWindowMandantDatei(HWND window, const char* path)
{
    CTlnInfo* info = contextOf(window);
    return info && info->SetMandantDatei(path);
}

// Only the first character of the host's code counts: a code starting with "K" gives 7, one
// starting with "F" gives 5. If the host does not answer, the zeroed buffer leads to 0.
LONG KtGetAppType(HWND window)
{
    char code[20] = {};
    SendMessage(window, HM_VARIANT_CODE, sizeof code, reinterpret_cast<LPARAM>(code));
    switch (code[0]) {
    case '1': return 1;
    case '4': return 4;
    case '5':
    case 'F':
    case 'f': return 5;
    case '6': return 6;
    case '7':
    case 'E':
    case 'K':
    case 'e':
    case 'k': return 7;
    case '9': return 9;
    default: return 0;
    }
}

BOOL KtGetAppType(HWND window, LONG* type)
{
    if (type) *type = KtGetAppType(window);
    return TRUE;
}

BOOL KtGetInstDate(HWND window, tagKDATE* date)
{
    char text[9] = {};
    SendMessage(window, HM_INSTALL_DATE, sizeof text, reinterpret_cast<LPARAM>(text));
    // The zeroed buffer makes an unanswered message fail here, and a text of fewer than five
    // characters is refused before it is parsed.
    return date && text[3] && text[4] && StrToDateEx(text, date, 1, 0);
}
