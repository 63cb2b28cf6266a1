#pragma once
// The cash-book exchange files: the lines of one register over a range of
// periods written to a line file and their split rows to a split file, and
// such a pair read back into the current register, for example to carry a
// laptop register's entries into the office. Both files are export files of
// the run time (db/export_file.h) in the format the chosen file implies.
//
// The split file lies beside the line file: its name is the line file's
// name with "Spl" put before its first "." (or appended without one).
//
// An import stores every line of the file or none; an export marks lines
// as exported only when the whole run succeeded (or was cancelled part-way,
// which keeps the lines written so far).
#include <string>

#include "utils/date.h"
#include "win/types.h"

namespace kasse {

// The split file of a line file; the rule applies to the file's name only.
std::string SplitDateiName(const std::string& zeilenDatei);

}  // namespace kasse

// Writes the register's complete lines of the periods (not deleted; with
// nurNeue only those not yet exported) after the user chose the file. 1 on
// success or when the user cancelled the file choice; 0 after the message
// "Beim Exportieren ist ein Fehler aufgetreten".
LONG KabuExport(HWND mainWindow, LONG kasse, PERIODE von, PERIODE bis, LONG nurNeue);
// Reads a pair of files into the register after the user chose the line
// file. Without opErlaubt a line paying an open item is refused. Each line
// gets the next running number of its period, its split rows new split ids
// above every existing one. *anzahl: the lines stored (0 after a cancel or
// a failure). 1 on success and on cancel, 0 on failure; a message always
// reports the outcome.
LONG KabuImport(HWND mainWindow, LONG kasse, LONG opErlaubt, LONG* anzahl);
// The export dialog: year and period range of the current register, then
// KabuExport of all lines or of those not yet exported. 1 after an export
// was started, 0 when cancelled.
LONG KabuExportDialog(HWND mainWindow);
