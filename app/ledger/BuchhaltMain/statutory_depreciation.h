#pragma once
// The statutory depreciation table (global table AfATabel, one for every
// company of the installation): per country the kinds of assets with their
// usual useful life, linear rate and asset group, filed in a tree. Element 9
// of the search code is the chapter; chapter 1 holds the tax authority's
// entries, which can be neither deleted nor extended. An entry with a useful
// life is a kind of asset, one without is a heading.
//
// Changing the table changes it for every company: editing and deleting
// need the ledger's closing right; without it the list only shows.
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace buchhaltmain {

// One entry below a heading, as the editor's grid holds it.
struct StatutoryEntry {
    LONG number = 0;  // its element of the code
    std::string name;
    LONG life = 0;
    LONG group = 0;  // 0: none
};

// The level the children of the heading fill: the index of its first zero
// element counted from element 9 down; -1 when there is none.
int StatutoryChildLevel(const tagTREEVAL& heading);
// The number proposed for a row after one numbered so: number + 6, rounded
// down to a multiple of 5 (after 5: 10, after 9: 15).
LONG NextStatutoryNumber(LONG after);
// The linear rate of a useful life, to cents.
Currency StatutoryRate(LONG life);

// Makes sure the country's table has its root "AfA-Tabellen".
bool EnsureStatutoryRoot(HWND mainWindow, LONG country);
// The direct children of the heading, in code order.
std::vector<StatutoryEntry> StatutoryChildren(HWND mainWindow, LONG country, const tagTREEVAL& heading);
// Stores the entries below the heading in one transaction (an entry without
// number or name is passed over): a kind keeps its stored rate while its
// useful life stays, a heading has neither rate nor group. False, with the
// index of a kind without a group of 1-99 in *badRow, when nothing was
// stored.
bool SaveStatutoryChildren(HWND mainWindow, LONG country, const tagTREEVAL& heading,
                           const std::vector<StatutoryEntry>& entries, int* badRow);

}  // namespace buchhaltmain

// The tree list of the company's country; the record (may be null) receives
// the chosen row. The list's result; 0 when it cannot be opened.
LONG BrowseAfATabelle(HWND mainWindow, tagWUXRECORD* preselection, tagWUXRECORD* record, LONG unused);
