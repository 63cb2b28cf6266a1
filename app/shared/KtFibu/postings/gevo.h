#pragma once
// The maintenance of the business transactions (booking types of the empty
// mask): their browse list with the edit page, the list print, the tree of
// business transactions with its level dialog, and the sort dialog. Without
// the right to change the ledger master data the lists only show.
#include <string>
#include <vector>

#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// Stores the top node "Geschäftsvorfälle" of the tree when it is missing;
// false when the table cannot be written.
bool EnsureGevoTopNode(HWND mainWindow);

bool BuchArtNumberExists(HWND mainWindow, LONG number);
bool BuchArtNameUsed(HWND mainWindow, const std::string& name);

// The booking types with a sort number, in their order; the order stored
// as 5, 10, 15, ... in one transaction (false: nothing changed).
struct SortEntry {
    LONG number;
    std::string name;
};
std::vector<SortEntry> SortedBookingTypes(HWND mainWindow);
bool StoreSortOrder(HWND mainWindow, const std::vector<SortEntry>& entries);
// Moves the entry one place up (step -1) or down (+1); its new index, the
// old one at either end.
int MoveSortEntry(std::vector<SortEntry>& entries, int index, int step);

}  // namespace ktfibu

// The list of every booking type to choose one; its number into *number
// (may be null). The list's result.
LONG BrowseBuchArt(HWND mainWindow, LONG* number);
// The list of the business transactions, started at the number; 1 after it
// ran, 0 when it could not open.
LONG BrowseBuchArtGevo(HWND mainWindow, LONG start);
// Loads the description of the record into the rich-text item window, or
// with store set takes the item's text into the record. 1.
LONG BearbeiteGevoBez(HWND mainWindow, HWND richEdit, tagWUXRECORD* record, BOOL store);
// Prints the list of the business transactions (the record or an own).
LONG GevoList(HWND mainWindow, tagWUXRECORD* record);
// The sort dialog of the booking types; 1 when the order was stored.
LONG InitGevoSortDlg(HWND mainWindow);
// The tree list of the business transactions, started at the code (may be
// null); the chosen node into the tree record (may be null). The list's
// result.
LONG BrowseGevoBaum(HWND mainWindow, tagWUXRECORD* treeRecord, const tagTREEVAL* start);
