#pragma once
// The master lists of the person accounts and the dunning letter of one
// account.
//
// PersKtoPrintLists asks for the range, the list (master data or addresses)
// and the order, then prints the list of the kind ("Kundenliste",
// "Lieferantenliste", "Mitarbeiterliste", "Adressliste" of the form library
// KtMain2) or exports it to a file or the clipboard. Every range of the
// dialog is applied by the list's row filter before the browser's own
// filter, so a list never shows accounts of another kind. A failed print
// shows "Es ist ein Fehler beim Druck der Liste aufgetreten!".
//
// PersKtoDunningLetter asks for the due date and the print date and runs the
// ledger's dunning print for this one account (dunning_print.h).
#include "forms/list_print.h"
#include "win/types.h"

struct tagWUXRECORD;

// kind: D, K, M or R; unused is passed by the browsers and not read. filter
// and filterData: the browser's row filter, handed on unchanged (may be
// null). 1 when printed or exported, else 0 (another kind, cancelled,
// failed).
LONG PersKtoPrintLists(HWND mainWindow, tagWUXRECORD* browserRecord, char kind, WORD unused,
                       PRINTFILTERPROC filter, void* filterData);

// account: a *sPersKto record holding the account. Without name 1 or city
// the account cannot be dunned (message 9740) and 0 comes back; else the
// dialog's result: 1 when the dunning print printed something.
int PersKtoDunningLetter(HWND mainWindow, tagWUXRECORD* account);

namespace ktmain2 {

// The 44 columns of every export of person accounts, zero-terminated.
extern const WORD kPersonExportColumns[45];
// The record's two bank column pairs (PersKtoBLZ1/PersKtoBankKto1 and
// PersKtoBLZ2/PersKtoBankKto2) show the account's connections as the person
// dialog keeps them, the one payments use first; a pair without a
// connection is empty. Only the record changes, not the table.
void ShowBankConnections(HWND mainWindow, tagWUXRECORD* record);

}  // namespace ktmain2
