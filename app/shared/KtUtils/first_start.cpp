/*
 * Takes the user from program start to a logged-in participant and an open, upgraded company.
 * AppStartWizard keeps one StartWizard on its stack, and the page handlers reach it through a
 * property of the wizard frame. buildStartWizard chooses the pages from the stored participants
 * and settings. Leaving a login page performs the login and then fills the company list, since
 * that list depends on the participant's rights. Clicks on the company page set the chosen
 * company, from which updateButtons derives Next and OK. okStep then creates, opens and upgrades
 * that company, and its failure keeps the wizard open.
 */
#include "KtUtils/first_start.h"

#include <cstring>
#include <filesystem>

#include "KtUtils/company_dialog.h"
#include "KtUtils/company_files.h"
#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/participants.h"
#include "KtUtils/setup_wizard.h"
#include "KtUtils/tlninfo.h"
#include "KtUtils/upgrade.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/module_exports.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/password.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace ktutils {

namespace {

constexpr char kAdministrator[] = "QVX";
// Stands in StartWizard::company in place of a path. A lone colon is no valid Windows file name,
// so it cannot be mistaken for a chosen company file.
constexpr char kNewCompany[] = ":";
constexpr char kStartStateProperty[] = "AppStartWizard";
// Global values: document date, use the system date, ask on company change.
constexpr int kDocumentDate = 20004;
constexpr int kUseSystemDate = 20008;
constexpr int kAskOnChange = 20009;

enum class Page { Admin, Login, Company, Date };

// Lives in AppStartWizard for as long as the frame is open; the handlers hold no copy of it.
struct StartWizard {
    HWND mainWindow = nullptr;
    HWND frame = nullptr;
    // A page's position here is also its page number in the frame, because buildStartWizard opens
    // the sub-dialogs in this order. indexOf and the lookups by nPage depend on that.
    std::vector<Page> pages;
    std::string company;  // ":" a new one, "" none
    bool loggedIn = false;
};

// Dereferences the property unchecked, so it has to be set on the frame before a handler can run.
StartWizard& startStateOf(HWND frame) { return *static_cast<StartWizard*>(GetProp(frame, kStartStateProperty)); }

// Position of the page, or -1 when this run does not show it. With the pages Login and Company,
// Company gives 1 and Date gives -1.
int indexOf(const StartWizard& w, Page p)
{
    for (std::size_t i = 0; i < w.pages.size(); ++i)
        if (w.pages[i] == p) return static_cast<int>(i);
    return -1;
}

HWND startPage(const StartWizard& w, Page p) { return DlgMultiGetDlg(w.frame, indexOf(w, p)); }
bool hasDatePage(const StartWizard& w) { return indexOf(w, Page::Date) >= 0; }

// A table that cannot be opened counts as 0 participants.
long participantCount(HWND mainWindow)
{
    qvx::RecordPtr tln(dbCreateOpenRecord(mainWindow, Instance(), "sTln", kOpenRead));
    return tln ? dbGetRecordCount(tln.get()) : 0;
}

// The context of the window, made when it has none; participant 1 must exist.
CTlnInfo* context(HWND mainWindow)
{
    CTlnInfo* info = nullptr;
    if (GetTlnInfo(mainWindow, &info)) return info;
    info = new CTlnInfo;
    // The object is deleted here only when Create fails. After success the callers use the pointer
    // without freeing it.
    if (!info->Create(mainWindow, TRUE)) {
        delete info;
        return nullptr;
    }
    return info;
}

// Overwrites loggedIn with the result, so a failed attempt also withdraws an earlier login from
// the wizard's state.
bool logInNumber(StartWizard& w, LONG number)
{
    CTlnInfo* info = context(w.mainWindow);
    w.loggedIn = info && info->SetTlnNr(number);
    return w.loggedIn;
}

bool logIn(StartWizard& w, const std::string& name, const std::string& password)
{
    LONG number = 0;
    // The number comes from KtCheckTln, so the context is touched only after name and password
    // were accepted.
    w.loggedIn = KtCheckTln(w.mainWindow, name.c_str(), password.c_str(), &number) && logInNumber(w, number);
    return w.loggedIn;
}

// The file of the selected list entry ("name<TAB>path"); a missing file
// leaves the list and the company list.
void validateSelection(StartWizard& w)
{
    const HWND p = startPage(w, Page::Company);
    // The function also runs after a click in the list itself, so the matching option button has
    // to be set along with it.
    SetChecked(p, u::itStartBestehend, true);
    const int index = DlgListGetCurIndex(p, u::itStartMandanten);
    // Without a selection the company becomes empty, which makes updateButtons turn Next and OK
    // off.
    if (index < 0) {
        w.company.clear();
        return;
    }
    char text[DLG_TEXT_SIZE * 2] = "";
    DlgListGetString(p, u::itStartMandanten, index, text, sizeof text);
    const char* tab = std::strchr(text, '\t');
    // The entry "Muster<TAB>C:\daten\muster.x" gives "C:\daten\muster.x"; an entry without a tab
    // gives an empty path.
    const std::string path = tab ? tab + 1 : "";
    // A path that is already the chosen company has passed the file check and is not checked a
    // second time.
    if (path == w.company) return;
    if (!CheckMandantFile(w.mainWindow, path.c_str(), TRUE)) {
        RemoveMandant(w.mainWindow, path.c_str());
        DlgListDelIndex(p, u::itStartMandanten, index);
        w.company.clear();
        return;
    }
    w.company = path;
}

// The company list, or only the participant's default company for one who
// may not choose.
void fillCompanies(StartWizard& w)
{
    const HWND p = startPage(w, Page::Company);
    DlgListClear(p, u::itStartMandanten);
    CTlnInfo* info = nullptr;
    GetTlnInfo(w.mainWindow, &info);
    // A window without participant context counts as one without the right to choose.
    const bool mayChoose = info && (info->GetRights(0) & kMayChooseCompany);
    std::string example;
    CompanyExamplePath(w.mainWindow, example);
    // Used when there is no usable existing company: sets the option button and the path together
    // so that they agree.
    auto chooseExample = [&] {
        SetChecked(p, u::itStartBeispiel, true);
        w.company = example;
    };
    DlgItemEnable(p, u::itStartNeu, mayChoose);
    DlgItemEnable(p, u::itStartWeitere, mayChoose);
    if (mayChoose) {
        if (FillMandantList(w.mainWindow, p, u::itStartMandanten)) {
            // Emptied first, as validateSelection would otherwise skip the file check when the
            // selected path equals the one chosen before.
            w.company.clear();
            validateSelection(w);
        } else {
            chooseExample();
        }
        return;
    }
    char path[260] = "";
    if (info) info->GetDefaultMandantDatei(path, sizeof path);
    if (IsCompanyFile(w.mainWindow, path)) {
        // Written in the same "name<TAB>path" form as the list's other entries, since
        // validateSelection reads the path from behind the tab.
        DlgListAddString(p, u::itStartMandanten, (std::string(fs::path(path).stem()) + "\t" + path).c_str(), 0);
        DlgListSetCurIndex(p, u::itStartMandanten, 0);
        SetChecked(p, u::itStartBestehend, true);
        w.company = path;
    } else {
        chooseExample();
        // The list is empty in this case, so the option for an existing company would have nothing
        // to select.
        DlgItemEnable(p, u::itStartBestehend, FALSE);
    }
}

// Derives both buttons afresh after each page change and company click. On a login page Next stays
// on, because the check takes place when the page is left. With the pages Company and Date, an
// existing company gives Next on and OK off, while ":" gives Next off and OK on.
void updateButtons(StartWizard& w, int current)
{
    const bool last = current + 1 == static_cast<int>(w.pages.size());
    const Page p = w.pages[current];
    bool next = !last;
    bool ok = last && w.loggedIn && !w.company.empty();
    if (p == Page::Company) {
        // A new company is made at once; its document date is today's.
        const bool creating = w.company == kNewCompany;
        next = next && w.loggedIn && !w.company.empty() && !creating;
        ok = w.loggedIn && !w.company.empty() && (last || creating);
    }
    DlgMultiEnableNext(w.frame, next);
    DlgMultiEnableOk(w.frame, ok);
}

void storeDocumentDate(StartWizard& w)
{
    // Without the date page buildStartWizard has already stored today's date, and there are no
    // fields to read.
    if (!hasDatePage(w)) return;
    const HWND p = startPage(w, Page::Date);
    const LONG useSystem = IsChecked(p, u::itStartSystemdatum), ask = IsChecked(p, u::itStartDatumFragen);
    tagKDATE date{};
    DlgGetItemValue(p, u::itStartBelegdatum, QVT_DATE, &date);
    // An empty or impossible entry is replaced by today's date, so an invalid date is not stored.
    if (!DateIsValid(&date)) GetCurDate(&date);
    GlobSetValue(w.mainWindow, kUseSystemDate, QVT_LONG, &useSystem);
    GlobSetValue(w.mainWindow, kAskOnChange, QVT_LONG, &ask);
    GlobSetValue(w.mainWindow, kDocumentDate, QVT_DATE, &date);
}

// The picture folder of the company, with an empty file named after it.
void preparePictures(HWND mainWindow)
{
    char folder[260] = "";
    if (!GetPicturePath(mainWindow, folder, 0, sizeof folder) || !folder[0]) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories reports no error for a folder that already exists, so this is reached
    // only when the folder could not be made.
    if (ec) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, mainWindow, u::sBilderVerzeichnisFehlt);
        return;
    }
    char name[260] = "";
    GetMandantName(mainWindow, name, sizeof name);
    std::string clean;
    // Drops the characters Windows forbids in file names: "A/B: Co" becomes "AB Co". A name made
    // up of nothing else leaves no marker to write.
    for (const char* c = name; *c; ++c)
        if (!std::strchr("\\/:\"*?<>|", *c)) clean += *c;
    if (clean.empty()) return;
    const fs::path marker = fs::path(folder) / clean;
    // A marker that is already there is left untouched.
    if (!fs::exists(marker, ec)) qvx::WriteFileAtomically(marker.string(), std::string_view());
}

// The ledger's data corrections for companies of earlier releases; the
// ledger stands above these services and is reached through the module
// registry (an installation without it has nothing to correct).
bool upgradeLedgerData(HWND mainWindow)
{
    using KtFibuUpgradeLedgerProc = LONG (*)(HWND);
    // The function is looked up by name at run time, so the compiler cannot compare the signature
    // above with the export; both must be changed together.
    const auto upgrade = qvx::GetModuleProc<KtFibuUpgradeLedgerProc>("KtFibu", "KtFibuUpgradeLedger");
    return !upgrade || upgrade(mainWindow) != 0;
}

// Creates (when asked), opens and upgrades the chosen company: false keeps
// the wizard open.
bool okStep(StartWizard& w)
{
    if (w.company == kNewCompany) {
        std::string created;
        if (!RunSetupWizard(w.mainWindow, created)) return false;
        // Remembered before the next steps, so that a repeated OK after a later failure opens this
        // company instead of creating another one.
        w.company = created;
    }
    // Comes before the other steps because they work through the main window; preparePictures, for
    // one, asks that window for the company's folder and name.
    if (!SetWindowMandantDatei(w.mainWindow, w.company.c_str())) return false;
    storeDocumentDate(w);
    // A result equal to kUpgradeNotRun or below it counts as failure and keeps the wizard open.
    if (DatenAktualisierung(w.mainWindow, w.company.c_str(), FALSE) <= kUpgradeNotRun) return false;
    preparePictures(w.mainWindow);
    // The ledger corrections run only once CopyABFKonst has succeeded; either failure returns to
    // the wizard.
    return CopyABFKonst(w.mainWindow) != 0 && upgradeLedgerData(w.mainWindow);
}

// Serves the four option buttons and the list. A click on the list or on the button for an
// existing company ends in the last branch, which takes the path from the selected entry.
int onCompanyClick(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    StartWizard& w = startStateOf(p->hFrame);
    if (p->nItemID == u::itStartNeu) {
        w.company = kNewCompany;
    } else if (p->nItemID == u::itStartBeispiel) {
        CompanyExamplePath(w.mainWindow, w.company);
    } else if (p->nItemID == u::itStartWeitere) {
        std::string path, name;
        int slot = 0;
        if (SelectMandant(w.mainWindow, p->hDlg, &slot, path, name)) {
            // The list is filled again before slot is used, so that the chosen company is among
            // the entries when it is selected. A cancelled selection leaves the company unchanged.
            FillMandantList(w.mainWindow, p->hDlg, u::itStartMandanten);
            DlgListSetCurIndex(p->hDlg, u::itStartMandanten, slot);
            validateSelection(w);
        }
    } else {
        validateSelection(w);
    }
    updateButtons(w, p->nPage);
    // A double-click replaces OK only when no date page follows, since the document date would
    // otherwise go unasked. The code 1 is the one AppStartWizard takes as success.
    if (event == DLGEVENT_DBLCLICK && !w.company.empty() && !hasDatePage(w) && okStep(w)) DlgMultiEnd(w.frame, 1);
    return 1;
}

// Leaving the administrator page: the password twice, then the login.
bool leaveAdmin(StartWizard& w)
{
    const HWND p = startPage(w, Page::Admin);
    const std::string password = ItemText(p, u::itAdminKennwort);
    // Length is tested before equality, so a password that is too short gets that message even if
    // both fields differ.
    if (password.size() < kMinAdminPassword) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, w.frame, u::sAdminKennwortFehlt);
        return false;
    }
    if (password != ItemText(p, u::itAdminKennwort2)) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, w.frame, u::sKennwoerterUngleich);
        return false;
    }
    if (!SetAdministratorPassword(w.mainWindow, password)) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, w.frame, u::sAdminKennwortNichtGespeichert);
        return false;
    }
    // The fields keep no password once it is stored.
    DlgSetItemValue(p, u::itAdminKennwort, QVT_TEXT, "");
    DlgSetItemValue(p, u::itAdminKennwort2, QVT_TEXT, "");
    // Logs in by number without asking for name and password again, as the user has just set the
    // password of this participant.
    return logInNumber(w, kStandardParticipant);
}

bool leaveLogin(StartWizard& w)
{
    const HWND p = startPage(w, Page::Login);
    const bool ok = logIn(w, ItemText(p, u::itStartName), ItemText(p, u::itStartKennwort));
    // Cleared after success and failure alike; a new attempt needs the password typed again, while
    // the name stays.
    DlgSetItemValue(p, u::itStartKennwort, QVT_TEXT, "");
    if (!ok) DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, w.frame, u::sAnmeldungFalsch);
    return ok;
}

int onStartPage(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    StartWizard& w = startStateOf(p->hFrame);
    const int previous = p->nPrevPage;
    // The event arrives with the new page already selected, so the page left is checked
    // afterwards. Only forward moves are checked; going back needs no valid entries, and a
    // negative previous page means none was left.
    if (previous >= 0 && previous < p->nPage) {
        const Page left = w.pages[previous];
        const bool ok = left == Page::Admin ? leaveAdmin(w) : left == Page::Login ? leaveLogin(w) : true;
        if (!ok) {
            DlgMultiSelect(w.frame, previous);
            return 1;
        }
        // Rights and default company are those of the participant just logged in, so the list is
        // filled again after each such login.
        if (left == Page::Admin || left == Page::Login) fillCompanies(w);
    }
    updateButtons(w, p->nPage);
    return 1;
}

// 0 lets the wizard close, 1 keeps it open for another attempt.
int onStartOk(int, tagDLGEVENTPARAMS* p, LPARAM) { return okStep(startStateOf(p->hFrame)) ? 0 : 1; }

void buildStartWizard(StartWizard& w)
{
    // The order of the tests matters: a missing administrator password comes before everything
    // else, and the login with an empty password is tried only when there is at most one
    // participant.
    if (AdministratorNeedsPassword(w.mainWindow))
        w.pages.push_back(Page::Admin);
    else if (participantCount(w.mainWindow) > 1 || !logIn(w, kAdministrator, ""))
        w.pages.push_back(Page::Login);
    // Whoever is logged in leaves first (his row is written back on leaving,
    // which must come before a new password).
    if (!w.loggedIn && GetTlnInfo(w.mainWindow, nullptr)) KtSetTln(w.mainWindow, 0);
    // Present in each run, so startPage and indexOf can rely on finding this page.
    w.pages.push_back(Page::Company);
    LONG ask = 1;
    // If the setting cannot be read, the date is asked for.
    if (!GlobGetValue(w.mainWindow, kAskOnChange, QVT_LONG, "1", &ask)) ask = 1;
    if (ask) {
        w.pages.push_back(Page::Date);
    } else {
        tagKDATE today{};
        GetCurDate(&today);
        GlobSetValue(w.mainWindow, kDocumentDate, QVT_DATE, &today);
    }
    // Must follow the order of w.pages, as page numbers are used as indexes into it.
    for (Page p : w.pages) {
        const char* name = p == Page::Admin     ? "AppStartAdmin"
                           : p == Page::Login   ? "AppStart1"
                           : p == Page::Company ? "AppStart2"
                                                : "AppStart3";
        DlgMultiSubOpen(w.frame, Instance(), name);
    }
    if (hasDatePage(w)) {
        const HWND d = startPage(w, Page::Date);
        LONG useSystem = 1;
        if (!GlobGetValue(w.mainWindow, kUseSystemDate, QVT_LONG, "1", &useSystem)) useSystem = 1;
        tagKDATE date{};
        GlobGetValue(w.mainWindow, kDocumentDate, QVT_DATE, "", &date);
        // The stored date is shown only if the system date is switched off and the stored date is
        // valid; otherwise today's is proposed.
        if (useSystem || !DateIsValid(&date)) GetCurDate(&date);
        SetChecked(d, u::itStartDatumFragen, ask != 0);
        SetChecked(d, u::itStartSystemdatum, useSystem != 0);
        DlgSetItemValue(d, u::itStartBelegdatum, QVT_DATE, &date);
    }
    // After a login made above no login page will be left, so onStartPage would not fill the list.
    if (w.loggedIn) fillCompanies(w);
    DlgMultiOnEvent(w.frame, -1, 0, DLGEVENT_SELPAGE, onStartPage);
    const int company = indexOf(w, Page::Company);
    for (WORD item : {u::itStartNeu, u::itStartBeispiel, u::itStartBestehend, u::itStartWeitere})
        DlgMultiOnEvent(w.frame, company, item, DLGEVENT_CLICK, onCompanyClick);
    DlgMultiOnEvent(w.frame, company, u::itStartMandanten, DLGEVENT_CLICK | DLGEVENT_DBLCLICK, onCompanyClick);
    DlgMultiOnEvent(w.frame, -1, 0, DLGEVENT_OK, onStartOk);
}

// The host writes its title into the buffer during SendMessage, which returns only when the
// message has been handled. If the buffer stays empty, the title comes from the resources.
std::string applicationTitle(HWND mainWindow)
{
    char title[HOST_TEXT_BUFFER] = "";
    SendMessage(mainWindow, HM_APP_TITLE, 0, reinterpret_cast<LPARAM>(title));
    return title[0] ? title : LoadText(u::sMandantTitel);
}

}  // namespace

bool AdministratorNeedsPassword(HWND mainWindow)
{
    qvx::RecordPtr tln(dbCreateOpenRecord(mainWindow, Instance(), "sTln", kOpenRead));
    // An unreadable table and a missing participant both answer true, so in doubt the wizard asks
    // for a password.
    if (!tln) return true;
    SetFieldValue(tln.get(), k::TlnNr, &kStandardParticipant);
    if (!dbFind(tln.get(), k::TlnNr)) return true;
    char stored[101] = "";
    GetFieldValue(tln.get(), k::TlnPassword, stored);
    // A stored hash of the empty password counts as no password too, although the field is not
    // empty.
    return !stored[0] || qvx::VerifyPassword("", stored);
}

bool SetParticipantPassword(HWND mainWindow, LONG number, const std::string& password)
{
    if (password.size() < kMinAdminPassword) return false;
    const std::string hash = qvx::HashPassword(password);
    qvx::RecordPtr tln(dbCreateOpenRecord(mainWindow, Instance(), "sTln", kOpenReadWrite));
    // An empty hash is treated as a failure; once stored, it would read as "no password" in
    // AdministratorNeedsPassword.
    if (hash.empty() || !tln) return false;
    SetFieldValue(tln.get(), k::TlnNr, &number);
    // The existing row is found first and only its password field is set before the update.
    if (!dbFind(tln.get(), k::TlnNr)) return false;
    SetFieldValue(tln.get(), k::TlnPassword, hash.c_str());
    return dbUpdate(tln.get(), k::TlnNr) != 0;
}

// Tries the update of an existing participant 1 first. That fails both for a missing row and for a
// failed write, so the row is looked up again and created only if it is really missing.
bool SetAdministratorPassword(HWND mainWindow, const std::string& password)
{
    if (password.size() < kMinAdminPassword) return false;
    if (SetParticipantPassword(mainWindow, kStandardParticipant, password)) return true;
    const std::string hash = qvx::HashPassword(password);
    qvx::RecordPtr tln(dbCreateOpenRecord(mainWindow, Instance(), "sTln", kOpenReadWrite));
    if (hash.empty() || !tln) return false;
    SetFieldValue(tln.get(), k::TlnNr, &kStandardParticipant);
    if (dbFind(tln.get(), k::TlnNr)) return false;  // there, but the write failed
    ClearRecord(tln.get());
    SetFieldValue(tln.get(), k::TlnNr, &kStandardParticipant);
    SetFieldValue(tln.get(), k::TlnName, kAdministrator);
    SetFieldValue(tln.get(), k::TlnPassword, hash.c_str());
    const DWORD all = 0xFFFFFFFF;
    // Sets all 32 bits in each of the kTlnRightsCount entries, which gives the new administrator
    // every right.
    for (int i = 0; i < kTlnRightsCount; ++i) SetVectorFieldValue(tln.get(), k::TlnRights, i, &all);
    return dbStore(tln.get(), k::TlnNr) != 0;
}

}  // namespace ktutils

int AppStartWizard(HWND mainWindow)
{
    using namespace ktutils;
    StartWizard w;
    w.mainWindow = mainWindow;
    w.frame = DlgMultiOpen(mainWindow, Instance(), applicationTitle(mainWindow).c_str(), DLGMULTI_WIZARD, nullptr,
                           nullptr, nullptr);
    if (!w.frame) return 0;
    // Has to precede buildStartWizard, which registers the handlers that read this property.
    SetProp(w.frame, kStartStateProperty, &w);
    buildStartWizard(w);
    const int code = DlgMultiDo(w.frame);
    DlgMultiClose(w.frame);
    // Both OK and the double-click end with 1; any other code counts as cancelled, and the host is
    // not notified.
    if (code != 1) return 0;
    SendMessage(mainWindow, HM_FIRST_START_DONE, 0, 0);
    return 1;
}
