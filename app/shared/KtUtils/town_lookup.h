#pragma once
// The town look-up of address fields: postal code and town completed from
// the postal-code table, the telephone and fax numbers prefilled with the
// area code. The table and its look-up belong to the master data, a library
// above this one; it installs the look-up when it is linked.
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

}  // namespace ktutils
