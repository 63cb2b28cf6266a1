#pragma once
// The converter's main dialog "Datenkonvertierung": the choice of the run
// (shared tables or one company), of source and target, the checks and
// questions before a run, and the protocol viewer. The runs themselves are
// runs.h.
//
// The dialog runs on the converter's main window, whose host answers the
// data folder (1375) and the company file (1366) for BtrieveReader and the
// database layer; the window carries the reader's marker.
//
// The data of the old company is always copied before a run: the reader
// rewrites files of an outdated layout and creates missing ones, which must
// never happen to the only copy of the old data.
#include <string>
#include <vector>

#include "win/types.h"

class HeadlessHost;

namespace legacy {

struct ConverterStart {
    std::string moduleDir;    // the program's folder
    bool formsAvailable = true;
};

// The switch "NoForms" ("/" or "-", any letter case) among the arguments.
bool NoFormsSwitch(const std::vector<std::string>& args);

// The settings files of the older products (section "Path": ExecDir,
// BaseDir) and, for one of them, the company file relative to the program
// folder.
struct OldProduct {
    const char* settingsFile;
    const char* product;
    const char* companyFile;  // null for none
};
const std::vector<OldProduct>& OldProducts();
// The folder holding the settings files: the setting
// "Einstellungsverzeichnis" of the key "LegacyConverter" (empty: none, the
// lists stay empty).
std::string SettingsFolder(HWND window);

struct SourceLists {
    std::vector<std::string> sources;   // list 1000
    std::vector<std::string> programs;  // list 1005
};
SourceLists FindSources(const std::string& settingsFolder, bool sharedData);
// A source entry (the text before a "->") that holds "stln.seq" (shared
// tables) or "sfkonst.seq" (company).
bool SourceValid(const std::string& entry, bool sharedData);

// Runs the dialog; false when an engine could not be started (after its
// message).
bool RunConverterDialog(HWND mainWindow, HeadlessHost& host, const ConverterStart& start);

}  // namespace legacy
