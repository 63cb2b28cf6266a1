#pragma once
// Discount tiers (*PrsStaff): up to ten thresholds "ab Menge", each with a
// discount rate. The rate of a quantity is that of the largest threshold not
// above it; a slot whose threshold and rate are both zero is empty and never
// counts, so a real threshold of 0 keeps its rate.
#include "utils/currency.h"
#include "win/types.h"

namespace ktabf {

inline constexpr int kTierSlots = 10;

// The rate of the quantity in a tier's slots (0 when no threshold fits).
Currency TierRate(const Currency* thresholds, const Currency* rates, Currency quantity);
// The tiers' list without a choice, as the master-data menus open it.
LONG BrowseDiscountTiers(HWND mainWindow);

// What the print of the tiers covers: the tiers from..to (0: open on that
// side), with or without their thresholds and rates.
struct TierPrint {
    LONG from = 0;
    LONG to = 0;
    bool rates = true;
};
// Prints the tiers ("Rabattstaffeln"). 1 when printed; 0 with "Es sind
// keine Daten vorhanden!" when no tier lies in the range, or with the print
// error on failure.
LONG PrintDiscountTiers(HWND mainWindow, const TierPrint& what);

}  // namespace ktabf

// The rate of tier `tier` for the quantity into *rate: 1 when the tier
// exists, 0 when the tier or its table is missing (*rate untouched).
LONG GetStaffelRabatt(HWND mainWindow, LONG tier, Currency quantity, tagCY* rate);

// Fills the combo with the discount tiers (their names, data the number)
// after an entry "(keine)" with data 0; 0 when the table cannot be read.
LONG FillComboRabattStaffeln(HWND mainWindow, HWND dialog, WORD item);
// The list of the discount tiers with their edit page: a number and name,
// ten thresholds with their rates. Nonzero when one was chosen; its number
// then goes to *tier (when given).
LONG BrowseRabattStaffeln(HWND mainWindow, LONG* tier);
