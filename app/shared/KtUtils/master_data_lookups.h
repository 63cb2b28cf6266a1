#pragma once
// The look-ups of the master data that the dialogs of this library offer:
// the town of an address (postal code and town completed from the
// postal-code table, telephone and fax prefilled with the area code) and
// the house bank of the payment defaults. The tables and their lists belong
// to the master-data libraries above this one; they install the look-ups
// when they are linked.
#include <string>

#include "win/types.h"

namespace ktutils {

struct TownAddress {
    std::string plz, ort, telefon, telefax;
};

// True when a row of the postal-code table was taken (the address is then
// completed).
using TownLookupProc = bool (*)(HWND mainWindow, TownAddress& address);
void SetTownLookup(TownLookupProc lookup);
// False without an installed look-up.
bool LookUpTown(HWND mainWindow, TownAddress& address);

// True when the user chose a house bank from the list that starts at the
// number given (number and name are then the chosen bank's).
using HouseBankLookupProc = bool (*)(HWND mainWindow, LONG& number, std::string& name);
void SetHouseBankLookup(HouseBankLookupProc lookup);
// False without an installed look-up.
bool LookUpHouseBank(HWND mainWindow, LONG& number, std::string& name);

}  // namespace ktutils
