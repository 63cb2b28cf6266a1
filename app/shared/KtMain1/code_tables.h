#pragma once
// The code tables of the address and account screens: postal codes (sPlz),
// banks (sBank), countries (sLand), salutations and attention lines
// (sAnrede, global database) and the discount groups of a supplier
// (*ABFRabat, company file). Each has a browse list with its edit page and
// list print, the whole table moves to and from its standard table file in
// the data folder's STAMM folder, and other screens look values up.
//
// Results are 32-bit: nonzero on success. Records passed in stay the
// caller's; a chosen row is copied into them. Browse lists offer editing
// only to participants holding right 8 of the system module.
#include <cstddef>

#include "win/types.h"

struct tagWUXRECORD;

// Browse lists; nonzero when the user chose a row (the record holds it).
// key: a field id or index id the list is ordered and searched by, start:
// the search text it starts at.
LONG BrowsePlz(HWND mainWindow, tagWUXRECORD* record, const char* start, WORD key);
LONG BrowseBank(HWND mainWindow, tagWUXRECORD* record, const char* start, WORD key);
LONG BrowseLand(HWND mainWindow, tagWUXRECORD* record, WORD key, const char* start);
// kind nonzero: salutations, 0: attention lines; country nonzero restricts
// the rows to that country.
LONG BrowseAnrede(HWND mainWindow, tagWUXRECORD* record, LONG country, LONG kind);
// The discount groups of one supplier (account number "K…").
LONG BrowseRabattGr(HWND mainWindow, tagWUXRECORD* record, const char* supplier);

// Completes postal code and town (buffers of the sizes given) from sPlz:
// the code is looked up when the town is empty, the town when the code is
// empty; an ambiguous code, or force, opens the browse list. Afterwards an
// empty phone buffer gets the town's area code, and an empty fax buffer the
// phone number's area code. Nonzero when a row was taken.
struct PlzFindBuffers {
    char* plz = nullptr;
    std::size_t plzSize = 0;
    char* ort = nullptr;
    std::size_t ortSize = 0;
    char* telefon = nullptr;  // may be null
    std::size_t telefonSize = 0;
    char* telefax = nullptr;  // may be null
    std::size_t telefaxSize = 0;
};
LONG PlzFind(HWND mainWindow, const PlzFindBuffers& buffers, BOOL force);
// The same for bank name and bank code; 1 unless sBank cannot be opened.
LONG BankFind(HWND mainWindow, char* name, std::size_t nameSize, char* code, std::size_t codeSize, BOOL force);
// The name of the country (empty when unknown); nonzero when found.
LONG GetLaendercodeName(HWND mainWindow, LONG country, char* name, std::size_t size);
// One list entry per country, text its language, data its code; in the
// order of the country names / of the languages. 0.
LONG FillComboSprachen(HWND mainWindow, HWND dialog, WORD item);
LONG FillComboMahnsprache(HWND mainWindow, HWND dialog, WORD item);

// The whole table to (import 0) or from (import nonzero) its standard table
// file (SPLZ.STD, SBANK.STD, SLAND.STD, SANREDE.STD in STAMM). A damaged
// file is refused whole, with a message naming its line.
LONG ImExPlz(HWND mainWindow, BOOL import);
LONG ImExBank(HWND mainWindow, BOOL import);
LONG ImExLand(HWND mainWindow, BOOL import);
LONG ImExAnrede(HWND mainWindow, BOOL import);

// The kind and country a salutation list shows.
struct AnredeAuswahl {
    LONG kind = 1;     // 1 salutations, 0 attention lines
    LONG country = 0;  // 0: every country
};
// Prints the salutations or attention lines (record: an open sAnrede record
// or null).
LONG AnredeList(HWND mainWindow, tagWUXRECORD* record, const AnredeAuswahl* selection);
