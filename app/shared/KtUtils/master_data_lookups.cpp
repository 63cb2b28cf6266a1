/*
 * Keeps one replaceable function pointer for each look-up; while it is null, the look-up returns
 * false without touching the caller's values.
 */
#include "KtUtils/master_data_lookups.h"

namespace ktutils {

namespace {
TownLookupProc town = nullptr;
HouseBankLookupProc houseBank = nullptr;
}  // namespace

void SetTownLookup(TownLookupProc lookup) { town = lookup; }

bool LookUpTown(HWND mainWindow, TownAddress& address) { return town && town(mainWindow, address); }

void SetHouseBankLookup(HouseBankLookupProc lookup) { houseBank = lookup; }

bool LookUpHouseBank(HWND mainWindow, LONG& number, std::string& name)
{
    return houseBank && houseBank(mainWindow, number, name);
}

}  // namespace ktutils
