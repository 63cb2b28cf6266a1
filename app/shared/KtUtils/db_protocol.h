#pragma once
// The database protocol of a company: the lines the database layer writes
// into "<company>.Log" (every byte XOR-encoded; encoded, not protected:
// whoever can read the company folder can decode it) are taken into the
// company table $DbProt with running numbers that never repeat, printed
// for a date range on the form "Datenbankprotokoll" and, when the print
// came out right, deleted by an administrator.
//
// Import and deletion are each one transaction: a failure or a cancel keeps
// nothing of the run, and the protocol lines stay for the next import.
#include <string>

#include "forms/form.h"
#include "win/types.h"

// Takes the protocol file into the table, then lets the user print a range;
// 1 when the import succeeded or there was nothing to import, 0 when it
// failed or the participant lacks the protocol right (0x100 of the system
// module).
int ShowDbProtocol(HWND mainWindow);
// The import alone: 1 when done or nothing to do, 0 on failure (shown).
int ImportDbProtocol(HWND mainWindow);
// Prints the rows of the range of the dialog "ProtAusw" and offers to
// delete them; 1 when printed (or the output failed), 0 when nothing was
// printed.
int PrintDbProtocol(HWND mainWindow, HWND rangeDialog);
// Deletes the rows of the range; only administrators may. 1 when deleted.
int DeleteDbProtocol(HWND mainWindow, HWND rangeDialog);
// The form's event procedure: delivers the changed fields (field code 10).
int DbProtFormEvent(unsigned long event, tagFORMEVENTPARAMS* params, void* user);

namespace ktutils {

// The protocol file of the open company, and the file an import works on
// (lines taken out of the protocol file until they are stored).
std::string ProtocolFile(HWND mainWindow);
std::string ProtocolImportFile(HWND mainWindow);

}  // namespace ktutils
