/*
 * Connects the system module with the host. While the program loads, a static registration object
 * lists the functions under the names the host calls them by. The host's open call then stores the
 * main window, which the command handlers here and in the other sources read through MainWindow(),
 * and close clears it again. Between the two the handlers work on that one window; outside that
 * time they get null. Small adapters fit services that need a window to the handler form, which
 * passes only a command number.
 */
#include "KtSys/module.h"

#include <cstdio>

#include "KtApi/export/exports.h"
#include "KtApi/import/import_wizard.h"
#include "KtSys/module_state.h"
#include "KtUtils/context.h"
#include "KtUtils/form_designer.h"
#include "KtUtils/tips.h"
#include "host/module_exports.h"

namespace ktsys {
namespace {

// Set by open and cleared by close, and by nothing else. The module only remembers the window here
// and never destroys it.
HWND g_mainWindow = nullptr;

LONG open(HWND mainWindow, LPARAM, BOOL)
{
    // Must be stored before any command runs, since the handlers receive no window of their own.
    g_mainWindow = mainWindow;
    return 1;
}

LONG close(HWND mainWindow, BOOL keep)
{
    // The order matters: the session is stopped while the services are still loaded, and the
    // window is forgotten last, so code that runs during both steps can still get it from
    // MainWindow(). The host's keep flag goes to KtStop unchanged.
    KtStop(mainWindow, keep);
    UnloadServices();
    g_mainWindow = nullptr;
    return 1;
}

// The task tree of the suite's own application.
LONG queryToDo(HWND mainWindow, char* buffer)
{
    // The caller's buffer must hold at least MODULE_TODO_NAME_SIZE characters; snprintf cuts a
    // longer name and always ends it with a zero. Application type 5 gets "NORDST", every other
    // type "KTRWIN". With a null buffer nothing is written and the answer is still 1.
    if (buffer) std::snprintf(buffer, MODULE_TODO_NAME_SIZE, "%s", KtGetAppType(mainWindow) == 5 ? "NORDST" : "KTRWIN");
    return 1;
}

// The tip of the day on demand; the two values are not read.
LONG tipOfTheDay(LONG, LONG)
{
    HWND mainWindow = MainWindow();
    return mainWindow ? ShowTips(mainWindow, 1) : 0;
}

LONG endSession(HWND mainWindow, BOOL ending)
{
    // With ending FALSE nothing is stopped and the answer is still 1. The stored window stays set
    // here, because unloading the services and clearing the window are left to close.
    if (ending) KtStop(mainWindow, FALSE);
    return 1;
}

// The master-data export and the export for the extended retention, on the
// open main window.
LONG exportMasterData(UINT)
{
    // The handler form carries no window, so it is fetched here; without one the result is 0 and
    // no export starts.
    HWND mainWindow = MainWindow();
    return mainWindow ? RunExport(mainWindow) : 0;
}

LONG exportArchive(UINT)
{
    HWND mainWindow = MainWindow();
    return mainWindow ? KtErweiterteAufbewahrung(mainWindow) : 0;
}

// The form designer on the open company's form library.
LONG startFormDesigner(UINT commandId) { return ktutils::StartFormDesignerCommand(MainWindow(), commandId); }

// The data-import wizard on the main window.
LONG importWizard(UINT commandId) { return ImportWizardCommand(MainWindow(), commandId); }

// The strings are the names the host looks up, so they must stay as they are even when a C++
// function is renamed; "EuroCnvWizard", for one, leads to EuroUmstellung. Two names may share a
// function, as "SerBriefundEtiketten" and "SerBrief" do. Functions that take just a command
// number, such as Stamm, go in through handler, those with other parameters, such as endSession,
// through add. The object is built during static initialisation, before open has stored a window,
// so the list may only name functions and not call them.
const qvx::ModuleRegistration kRegistration(qvx::ModuleExports("KtSys")
                                                             .open(open)
                                                             .close(close)
                                                             .queryToDo(queryToDo)
                                                             .add("EndSession", endSession)
                                                             .add("TipOfTheDay", tipOfTheDay)
                                                             .add("Startup", Startup)
                                                             .add("DirectStartup", DirectStartup)
                                                             .handler("ChangeTeilnehmer", ChangeTeilnehmer)
                                                             .handler("KtSaveWorkspace", KtSaveWorkspace)
                                                             .handler("Mandanten", Mandanten)
                                                             .handler("DatevImExport", DatevImExport)
                                                             .handler("ImportWizard", importWizard)
                                                             .handler("EuroCnvWizard", EuroUmstellung)
                                                             .handler("EuroCnvWizardInMandant", EuroUmstellungImMandant)
                                                             .handler("Teilnehmer", Teilnehmer)
                                                             .handler("StartFormDesigner", startFormDesigner)
                                                             .handler("SetPasswort", SetPasswort)
                                                             .handler("DatenSichern", DatenSichern)
                                                             .handler("DatenSichernEin", DatenSichernEin)
                                                             .handler("BrowseBuchJahr", BrowseBuchJahr)
                                                             .handler("StartVorschlagZL", StartVorschlagZL)
                                                             .handler("StartVorschlagLZ", StartVorschlagLZ)
                                                             .handler("StartDoAbgleich", StartDoAbgleich)
                                                             .handler("StartRepZahlung", StartRepZahlung)
                                                             .handler("StartRepLast", StartRepLast)
                                                             .handler("Reorg", Reorg)
                                                             .handler("Stamm", Stamm)
                                                             .handler("ChangeBuchdate", ChangeBuchdate)
                                                             .handler("SystemSetup", SystemSetup)
                                                             .handler("SerBriefundEtiketten", SerBrief)
                                                             .handler("SerBrief", SerBrief)
                                                             .handler("KorresAktualisieren", KorresAktualisieren)
                                                             .handler("WaehrungBearbeiten", WaehrungBearbeiten)
                                                             .handler("ListenLine", ListenLine)
                                                             .handler("Export", exportMasterData)
                                                             .handler("ErweiterteAufbewahrung", exportArchive)
                                                             .add("LoadRights", LoadRights));

}  // namespace

// Null before open and after close. Callers test the result and ask again for each command instead
// of keeping the handle, which would outlive close.
HWND MainWindow() { return g_mainWindow; }

}  // namespace ktsys
