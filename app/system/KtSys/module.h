#pragma once
// The system module of the suite's own application (KtrWin): the two ways
// the host starts the application (Startup, DirectStartup), the login, the
// switch of participant and company, the main menu by rights and country,
// the system services table, the system commands, the reorganisation and
// the look-up of an incoming caller.
//
// Every export works on the main window ModuleOpen remembered; without one
// (not opened, or closed) the commands do nothing and return 0.
#include "win/types.h"

namespace ktsys {

// The main window of the open module, null when it is not open.
HWND MainWindow();

// Start-up (the host's start functions).
LONG Startup(HWND mainWindow, BOOL firstStart);
LONG DirectStartup(HWND mainWindow, const char* commandLine);
LONG ChangeTeilnehmer(UINT commandId);
LONG KtSaveWorkspace(UINT commandId);
// Enables, greys and removes the system menu's items by the participant's
// system rights word and the company's country.
void SetUpMainMenu(HWND mainWindow);

// System commands of the KtrWin command map.
LONG Mandanten(UINT commandId);
LONG Teilnehmer(UINT commandId);
LONG SetPasswort(UINT commandId);
LONG DatenSichern(UINT commandId);
LONG DatenSichernEin(UINT commandId);
LONG BrowseBuchJahr(UINT commandId);
LONG ChangeBuchdate(UINT commandId);
LONG SystemSetup(UINT commandId);
// The euro conversion wizard, for a new company or the open one only.
LONG EuroUmstellung(UINT commandId);
LONG EuroUmstellungImMandant(UINT commandId);
// Mail merge and labels ("SerBriefundEtiketten", "SerBrief").
LONG SerBrief(UINT commandId);
// Records the office documents of a chosen folder as correspondence.
LONG KorresAktualisieren(UINT commandId);
// The currency table dialog; 1.
LONG WaehrungBearbeiten(UINT commandId);
// Watching a telephone line: there is no telephony on this platform, which
// a message says plainly; 1.
LONG ListenLine(UINT commandId);
// The master-data lists 1002-1040 (1026 excepted): 1 for each of them, 0 for
// any other id.
LONG Stamm(UINT commandId);
// The DATEV exchange, after the warning when no tax key has a DATEV key.
LONG DatevImExport(UINT commandId);
LONG StartVorschlagZL(UINT commandId);
LONG StartVorschlagLZ(UINT commandId);
LONG StartDoAbgleich(UINT commandId);
LONG StartRepZahlung(UINT commandId);
LONG StartRepLast(UINT commandId);

// Reorganisation of one database file: 1 after a run, 0 when cancelled.
LONG Reorg(UINT commandId);
// Brings the person account of the caller's number to the screen; 1.
LONG InComingCall(HWND mainWindow, const char* number);

// Installs the system services table at the main window; 1.
LONG LoadRights(HWND mainWindow);

}  // namespace ktsys
