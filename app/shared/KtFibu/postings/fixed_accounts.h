#pragma once
// Fixed accounts ("Festkonten", company table $sFestKto): the general-ledger
// accounts the ledger posts to for its own work, by the year from which they
// apply. A look-up for a year takes the entry of the latest year not after
// it, so one entry of year 0 serves every year until a later one is made.
// Other code asks for an account by its kind number (FixedAccountKind).
//
// Functions take the main window first; a record argument may be null (the
// function then opens the table itself).
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

enum FixedAccountKind : LONG {
    kFestSammelUStStat = 1,  // collective account of the VAT statistics
    kFestSVDebitor = 2,      // carry-forward of customer balances
    kFestSVKreditor = 3,     // carry-forward of supplier balances
    kFestSVSachkonten = 4,   // carry-forward of general-ledger balances
    kFestSVMitarbeiter = 5,  // carry-forward of employee balances
    kFestIstVerst = 6,       // clearing account of cash-basis taxation
    kFestInterZvk = 7,       // interim account of payment transactions
    kFestPrivatAnteil = 8,   // collective account of private shares
    kFestNAbzAnteil = 9,     // non-deductible costs
    kFestRundung = 10,       // rounding differences
    kFestDATEVSummen = 11,   // DATEV sum carry-forward
};

// The field of a kind, 0 for kinds outside 1 to 11.
WORD FixedAccountField(LONG kind);

}  // namespace ktfibu

// The account of the kind for the year into *account (at least 9 bytes);
// its length, 0 when no entry lies at or before the year or the kind is not
// 1 to 11 (the output is then untouched).
LONG GetFestKto(HWND mainWindow, tagWUXRECORD* record, LONG kind, char* account, LONG year);
// The four carry-forward accounts of the year; 1 when an entry exists.
LONG GetAllFestKto(HWND mainWindow, tagWUXRECORD* record, LONG reserved, char* customers, char* suppliers, char* ledger,
                   char* datevSums, LONG year);
// Replaces the account of a kind 2 to 10 in the entry valid for the year.
// The account must exist; the user needs the right to change the ledger
// master data. The result of the update, else 0.
LONG SetFestKto(HWND mainWindow, LONG kind, const char* account, LONG year);
// Prints the list of the entries; 1 when printed.
LONG FestKtoList(HWND mainWindow, tagWUXRECORD* record);
// The maintenance dialog; its end code.
LONG BrowseFestKto(HWND mainWindow);
