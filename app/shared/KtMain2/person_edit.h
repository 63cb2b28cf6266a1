#pragma once
// The edit dialog of a person account: its pages (address, invoicing or
// employee extras, bank connections, communication rows, payment terms,
// ledger data and correspondence), the reactions of the
// pages and the storing of the account's companion rows on OK. The same
// pages serve the person-account browse lists and the stand-alone dialog
// (EditPersKtoEx).
//
// Nothing is written before OK except what the bank and correspondence
// operations write themselves; OK writes the companion rows before the
// caller stores the account record. Editing needs the master-data right.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

// The salutation text with its placeholders filled in: "$$" gives "$";
// "$1", "$2", "$3" give Name 1, Name 2 and the contact person, and a digit
// 1-9 right after the code only that word of it (words are the runs between
// single blanks). Any other character after "$" leaves the text unchanged.
std::string PersKtoAnredeExpand(const std::string& text, const std::string& name1, const std::string& name2,
                                const std::string& contact);

// The short name the town field proposes when the short name is empty:
// "Name 1 - town"; empty when either is missing.
std::string ProposedShortName(const std::string& name1, const std::string& town);

}  // namespace ktmain2

// The account of the record (an sPersKto record) in the stand-alone edit
// dialog from the start page; title null: the kind's title word and the
// number. The dialog's end code (1 confirmed); 0 for kind '-', or when the
// dialog cannot be built. The caller writes the record back.
LONG EditPersKtoEx(HWND mainWindow, tagWUXRECORD* record, LONG startPage, const char* title);
LONG EditPersKto(HWND mainWindow, tagWUXRECORD* record);
// Finds the account by number, runs the dialog and, when confirmed and the
// user may edit master data, writes the account back; 0 when not found.
LONG KtEditPersKto(HWND mainWindow, const char* number, LONG startPage);
