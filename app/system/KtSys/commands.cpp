/*
 * Carries out menu commands of the system module: master data, currency, backup and restore,
 * password change and the starts of the payments application. Each command fetches the window from
 * MainWindow() anew and gives 0 when there is none, so nothing runs while the module is closed.
 * Otherwise it hands over to a service of another module and returns that service's result, or 1
 * once the user has been served or told why not. Only Stamm reads its command number. The payment
 * starts share startPayments, which leaves its choice in the registry before the start string is
 * run.
 */
#include <filesystem>
#include <string>

#include "KtAbf/article_browse.h"
#include "KtAbf/article_deletion.h"
#include "KtAbf/article_quick_change.h"
#include "KtAbf/discount_tiers.h"
#include "KtAbf/module_instance.h"
#include "KtAbf/price_lists.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtMain2/correspondence_documents.h"
#include "KtMain2/mail_merge_dialog.h"
#include "KtMain2/master_data_commands.h"
#include "KtSys/login.h"
#include "KtSys/module.h"
#include "KtSys/module_state.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/company_services.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/euro_conversion_wizard.h"
#include "KtUtils/participants.h"
#include "KtUtils/setup_dialog.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/executor.h"
#include "ids/KtSys.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/window.h"

namespace ktsys {
namespace {

namespace id = ids::KtSys;

// How the payments application was started (registry value ZVKohneIntroZL).
enum PaymentsStart : LONG { kPaymentProposal = 1, kDebitProposal = 2, kPaymentsOther = 3 };

constexpr char kProfile[] = "Profile";

// The master-data commands of the suite's menu.
constexpr UINT kStammFirst = 1002;
// Lies inside the range 1002 to 1040, so Stamm has to leave it out by name.
constexpr UINT kStammTeilnehmer = 1026;
constexpr UINT kStammLast = 1040;

// The registry function takes the value by address, with QVT_LONG naming its type; the address of
// the parameter stays valid until the call returns.
bool setProfileLong(HWND mainWindow, const char* name, LONG value)
{
    return RegistrySetValue(mainWindow, kProfile, name, &value, QVT_LONG, 0);
}

// Starts a command of the payments application when it is installed.
LONG startPayments(PaymentsStart how, const char* startString, bool bringToFront)
{
    // The result is 0 without a window or without the payments module, and 1 once the start string
    // has been handed on.
    HWND mainWindow = MainWindow();
    if (!mainWindow) return 0;
    // The two proposals share the start string "Zvk:" and differ only in registry values: the
    // payment proposal writes 0 here, the debit proposal 1. The other starts leave the value as it
    // is.
    if (how != kPaymentsOther) setProfileLong(mainWindow, "ZVKVorschlagIntro", how == kDebitProposal ? 1 : 0);
    // The top-level window answers for the host. It is asked for the bare module name, without the
    // colon of the start string.
    if (!SendMessage(GetTopLevelWindow(mainWindow), HM_MODULE_INSTALLED, 0, reinterpret_cast<LPARAM>("Zvk"))) {
        Inform(mainWindow, id::sNichtEnthalten);
        return 0;
    }
    // Written before the start string runs, so the value is in place by then: 1 for
    // StartVorschlagZL, 2 for StartVorschlagLZ, 3 for the other three.
    setProfileLong(mainWindow, "ZVKohneIntroZL", how);
    ToDoExecEx(mainWindow, startString, bringToFront, bringToFront, FALSE);
    return 1;
}

}  // namespace

LONG Mandanten(UINT)
{
    HWND mainWindow = MainWindow();
    if (!mainWindow) return 0;
    return KtEditMandant(mainWindow);
}

LONG EuroUmstellung(UINT)
{
    HWND mainWindow = MainWindow();
    return mainWindow ? EuroCnvWizard(mainWindow) : 0;
}

LONG EuroUmstellungImMandant(UINT)
{
    HWND mainWindow = MainWindow();
    return mainWindow ? EuroCnvWizardInMandant(mainWindow) : 0;
}

LONG SystemSetup(UINT)
{
    HWND mainWindow = MainWindow();
    if (!mainWindow) return 0;
    return SetupDlg(mainWindow);
}

LONG SerBrief(UINT)
{
    HWND mainWindow = MainWindow();
    if (!mainWindow) return 0;
    return ::KtSerBrief(mainWindow);
}

LONG KorresAktualisieren(UINT)
{
    HWND mainWindow = MainWindow();
    if (!mainWindow) return 0;
    return ::KtKorresAktualisieren(mainWindow);
}

LONG WaehrungBearbeiten(UINT)
{
    HWND mainWindow = MainWindow();
    if (!mainWindow) return 0;
    // The result of the currency list is not used; the command counts as handled once the list has
    // returned.
    KtBrowseWaehrung(mainWindow);
    return 1;
}

// There is no telephony on this platform, so no line can be watched.
LONG ListenLine(UINT)
{
    HWND mainWindow = MainWindow();
    if (!mainWindow) return 0;
    Inform(mainWindow, id::sKeineTelefonie);
    return 1;
}

// The DATEV exchange, after the warning when no tax key has a DATEV key.
LONG DatevImExport(UINT)
{
    HWND mainWindow = MainWindow();
    if (!mainWindow) return 0;
    // Has to come first to warn before the exchange. Its result is not read, so the wizard opens
    // after a warning as well.
    ktfibu2::CheckDATEVVerweise(mainWindow);
    return ktfibu2::DatevWizard(mainWindow);
}

LONG Stamm(UINT commandId)
{
    // The master-data lists of the general services; 1026 belongs to Teilnehmer.
    // Those not part of this version say so in the system module's words.
    const bool master = commandId >= kStammFirst && commandId <= kStammLast && commandId != kStammTeilnehmer;
    // Both ends of the range count: 1002 and 1040 pass, while 1001, 1041 and 1026 give 0 without a
    // message.
    if (!master || !MainWindow()) return 0;
    // The commands of order processing are picked out by number before the general lookup by name,
    // so a command listed here never reaches MasterDataActionOf.
    if (commandId == ids::KtrWin::cmdStamm_Artikel || commandId == ids::KtrWin::cmdStamm_Artikel2)
        return ktabf::ArticleListCommand(MainWindow(), commandId);
    if (commandId == ids::KtrWin::cmdStamm_RabattStaffeln)
        return ktabf::RunEntry<ktabf::BrowseDiscountTiers>(MainWindow(), commandId);
    if (commandId == ids::KtrWin::cmdStamm_Preislisten)
        return ktabf::RunEntry<ktabf::BrowsePriceLists>(MainWindow(), commandId);
    if (commandId == ids::KtrWin::cmdStamm_ArtAendern)
        return ktabf::RunEntry<ArtSAWizWizard>(MainWindow(), commandId);
    if (commandId == ids::KtrWin::cmdStamm_ArtLoeschen)
        return ktabf::RunEntry<ArtikelLoeschProc>(MainWindow(), commandId);
    // The lookup goes by the command's name, not its number. An empty result means no action
    // exists, and the user gets the message instead; both ways end in 1.
    if (auto action = ktmain2::MasterDataActionOf(KtCommandName(commandId)))
        action(MainWindow());
    else
        Inform(MainWindow(), id::sNochNichtEnthalten);
    return 1;
}

LONG ChangeBuchdate(UINT)
{
    HWND mainWindow = MainWindow();
    return mainWindow ? KtChangeBuchDate(mainWindow) : 0;
}

LONG Teilnehmer(UINT)
{
    HWND mainWindow = MainWindow();
    return mainWindow ? KtBrowseTln(mainWindow) : 0;
}

// The company files keep no password of their own: the logged-in
// participant's password is the one to change.
LONG SetPasswort(UINT)
{
    HWND mainWindow = MainWindow();
    if (!mainWindow) return 0;
    // Tells the user about success itself, so its result is dropped: a cancelled change also ends
    // in 1.
    ChangeOwnPassword(mainWindow);
    return 1;
}

LONG DatenSichern(UINT)
{
    HWND mainWindow = MainWindow();
    if (!mainWindow) return 0;
    // The user is told where the backup went, or why there is none.
    std::string file;
    // On success file holds the name shown in the message. A failed backup also returns 1, because
    // the user has been told the reason.
    if (DatenSicherung(mainWindow, nullptr, &file))
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, mainWindow, id::sSicherungGespeichert, file.c_str());
    else
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, mainWindow, id::sSicherungFehlgeschlagen,
                  dbErrorMessage(mainWindow).c_str());
    return 1;
}

// The user chooses one of the company's backups in the folder "Backup" and
// agrees before it replaces the open company; the other applications close
// first, so that none keeps what the backup replaces.
LONG DatenSichernEin(UINT)
{
    HWND mainWindow = MainWindow();
    if (!mainWindow) return 0;
    // Starts empty, so that a host that fills in nothing is recognised below by the first
    // character.
    char company[HOST_TEXT_BUFFER] = "";
    char data[HOST_TEXT_BUFFER] = "";
    const HWND top = GetTopLevelWindow(mainWindow);
    SendMessage(top, HM_COMPANY_FILE, 0, reinterpret_cast<LPARAM>(company));
    // Without an open company or a data folder there is nothing to choose from, and the command
    // ends quietly.
    if (!company[0] || !GetDataPath(mainWindow, data, sizeof data)) return 1;
    const std::filesystem::path file(company);
    // For a company file "Firma.dat" the stem is "Firma" and the extension ".dat", dot included.
    // The filter text takes the stem twice and then the extension, so its placeholders must keep
    // that order.
    const std::string stem = file.stem().string();
    const std::string extension = file.extension().string();
    // The closing slash makes this a folder without a file name, where the dialog starts. The same
    // string is used afterwards as the backup to read.
    std::string chosen = (std::filesystem::path(data) / "Backup").string() + "/";
    const std::string filter = qvx::LoadFormatted(Instance(), id::sEinlesenFilter, stem.c_str(), stem.c_str(),
                                                  extension.c_str());
    if (!DlgOpenFile(mainWindow, LoadText(id::sEinlesenTitel).c_str(), filter.c_str(), chosen, 0)) return 1;
    // No is the default button, so pressing Enter by habit leaves the company as it is. Any answer
    // but Yes ends the command before an application is closed.
    if (DLLMsgBox(Instance(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, mainWindow, id::sEinlesenFrage,
                  file.filename().c_str(), chosen.c_str()) != IDYES)
        return 1;
    // Asked only after the user has agreed. If the host reports 0, the restore is not begun and
    // the company file stays untouched by this command.
    if (!SendMessage(top, HM_CLOSE_ALL, 0, 0)) {
        Inform(mainWindow, id::sEinlesenProgrammeOffen);
        return 1;
    }
    // From here on the open company is being replaced, so every check that may still call it off
    // belongs above this line.
    if (DatenSicherungEinspielen(mainWindow, chosen.c_str()))
        Inform(mainWindow, id::sEingelesen);
    else
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, mainWindow, id::sEinlesenFehlgeschlagen,
                  dbErrorMessage(mainWindow).c_str());
    return 1;
}

LONG BrowseBuchJahr(UINT)
{
    HWND mainWindow = MainWindow();
    if (!mainWindow) return 0;
    DlgCustomEvent(mainWindow, 0, 0);
    return 1;
}

// "Zvk:" with nothing after the colon opens the module itself, here brought to the front. The
// three starts with a command after the colon pass false instead.
LONG StartVorschlagZL(UINT) { return startPayments(kPaymentProposal, "Zvk:", true); }
LONG StartVorschlagLZ(UINT) { return startPayments(kDebitProposal, "Zvk:", true); }
LONG StartDoAbgleich(UINT) { return startPayments(kPaymentsOther, "Zvk:DMisc_DoAbgleich", false); }
LONG StartRepZahlung(UINT) { return startPayments(kPaymentsOther, "Zvk:DMisc_RepZahlung", false); }
LONG StartRepLast(UINT) { return startPayments(kPaymentsOther, "Zvk:DMisc_RepLast", false); }

}  // namespace ktsys
