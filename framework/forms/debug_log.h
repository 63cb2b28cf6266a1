#pragma once
// The debug log of the form runtime: when the setting "File" under
// "Shared Tools\QVXForm.dll\Debug" names a file, every logged step of
// printing, opening, options and fax handling is appended to it. Each entry
// begins with "\n\nQVXForm::". Without the setting nothing is written; a log
// file that cannot be opened drops the entry.
#include <string>

#include "forms/form.h"

namespace qvx::forms {

// The log file named by the setting; empty when logging is off.
std::string DebugLogPath();
void DebugLog(const std::string& entry);
// The handle as the entries show it: eight hex digits.
std::string FormHandleText(HFORM form);
// "<step>(hForm=%08X)".
void DebugLogStep(const char* step, HFORM form);
// "<function>(...) = OK" or "= Fehler".
void DebugLogResult(const char* function, bool ok);
// The start of a job: a line with the time, then the FormInitExtra entry
// with its arguments.
void DebugLogStart(HWND mainWindow, const std::string& title, const std::string& globalPath,
                   const std::string& mandantPath, const std::string& user, const std::string& mandantName);

}  // namespace qvx::forms
