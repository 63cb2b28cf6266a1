#pragma once
// The browse lists of the person accounts (customers, suppliers, employees
// and addresses) with the account's edit dialog as their edit pages. Each
// takes the caller's sPersKto record (or null) and answers nonzero when the
// user chose an account, which the record then holds. An empty start text
// starts at the kind's first number.
#include "win/types.h"

struct tagWUXRECORD;

LONG BrowsePersKto(HWND mainWindow, tagWUXRECORD* record, const char* start, char kind);
LONG BrowsePersKtoReadOnly(HWND mainWindow, tagWUXRECORD* record, const char* start, char kind);
// Employees marked as representatives / addresses marked as prospects.
LONG BrowseVertreter(HWND mainWindow, tagWUXRECORD* record, const char* start);
LONG BrowseVertreterReadOnly(HWND mainWindow, tagWUXRECORD* record, const char* start);
LONG BrowseInteressentReadOnly(HWND mainWindow, tagWUXRECORD* record, const char* start);
// Several accounts of the kind marked at once: the number of marked
// accounts (0 when the user chose none). The list stays open until
// BrowsePersKtoClose; BrowsePersKtoNextRecord gives the marked accounts one
// by one (the list's record loaded with it) and 0 after the last, leaving
// *row unchanged. One such selection at a time.
LONG BrowsePersKtoMulti(HWND mainWindow, tagWUXRECORD* record, const char* start, char kind);
LONG BrowsePersKtoNextRecord(tagWUXRECORD** row);
LONG BrowsePersKtoClose();

// The list commands of the person-account lists that other parts of the
// master data carry out (correspondence, dunning letter, customer card,
// the supplier's articles), and the print of the lists. Their modules install them; a command without one
// shows the not-included message.
namespace ktmain2 {

using PersonCommand = LONG (*)(HWND mainWindow, tagWUXRECORD* account, char kind);
void SetPersonCommand(WORD command, PersonCommand action);
void SetPersonListPrint(PersonCommand print);

}  // namespace ktmain2
