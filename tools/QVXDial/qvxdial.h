#pragma once
// The installer support library: plain functions the installer calls while
// installing, updating and removing the suite. Every function returns a
// number and never throws; messages are shown only where the debug settings
// ask for them (the user settings' key "Shared Tools\QVXDial.dll\Debug":
// "File" names a debug log, "ShowMsgBox" "TRUE" or "YES" shows error boxes
// and asks whether to go on).
//
// Form libraries are changed in memory and written whole, under the
// library's lock, when the call ends: forms copied before a failure that
// stops the run are written too, a failure to write leaves the library as
// it was (result 0).
#include <functional>
#include <string>
#include <vector>

#include "win/types.h"

extern "C" {

// Copies variants of forms from the source library into the target library
// (created when missing or not a library), as the form list file says: one
// line per copy, "form<TAB>master variant<TAB>variant"; other lines are
// skipped. With `master` set the source's master variant goes into the
// target's variant, else the variant of the same name. With
// `libraryHeader` set the library header is copied too. An error log, when
// named, gets one English line per failure. 1 on success, else 0.
int FormExplodeExEx(const char* source, const char* target, const char* list, const char* errorLog, int libraryHeader,
                    int master);
int FormExplodeEx(const char* source, const char* target, const char* list, const char* errorLog, int libraryHeader);
int FormExplode(const char* source, const char* target, const char* list, const char* errorLog);

// Removes blocks: list lines "form<TAB>block", the block taken from every
// variant of the form. 1 when every listed form could be opened.
int FormDelBlocks(const char* library, const char* list, const char* errorLog);
// Removes a form (a missing one is no error); 1 when the library could be
// opened and written.
int FormDelete(const char* library, const char* form);

// 1 when the form designer or the main program of this user runs.
int FindFormDesigner();
int FindKtr();

// Asks the spool watcher to end; 0 when none ran or it was gone after two
// seconds, 1 when it still runs.
int StopTiffSpooler();

// The mail printer "TIFF-MAIL" in the print system (CUPS, lpadmin): the
// print processor becomes the queue's backend (its file copied into the
// print system's backend folder under its name), the queue's make and
// model is "TIFFMAIL" (what the form runtime knows the mail printer by),
// and the data type is a queue option. Failures show "AddPrinter:Fehler"
// and still give 1.
int AddTiffMailer(int platform1, int platform2, int platform3, const char* processorFile, const char* processorName);
int RemoveTiffMailer(const char* printer, const char* processorName, const char* driver);
int UninstInitialize();
int UninstUnInitialize();

// The file dialog: `file` (260 bytes) holds the start name and gets the
// chosen path. 1 when a file was chosen.
int QVXOpenFile(HWND owner, const char* title, char* file, const char* filterDescription, const char* filterPattern);

// Copies a settings key with everything below it; always 1.
int CopyRegKey(const char* source, const char* target);
}

namespace qvx::qvxdial {

inline constexpr char kDebugKey[] = "Shared Tools\\QVXDial.dll\\Debug";
inline constexpr char kCaption[] = "QVXDial.dll";
inline constexpr char kMailPrinter[] = "TIFF-MAIL";
inline constexpr char kMailDriver[] = "TIFFMAIL";

// The waits of StopTiffSpooler and UninstInitialize (tests shorten them).
void SetWait(std::function<void(int milliseconds)> wait);
// The program that administers the print system: lpadmin by default
// (tests record the calls). Gets the program and its arguments, answers
// the exit code (-1: it could not run).
using AdminRunner = std::function<int(const std::string& program, const std::vector<std::string>& args)>;
void SetAdminRunner(AdminRunner runner);

// A process of this user with that program name runs.
bool ProgramRunning(const std::string& name);

}  // namespace qvx::qvxdial
