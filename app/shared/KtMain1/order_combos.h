#pragma once
// The choice lists of order processing: price kinds (with the price groups
// of the key descriptions), flat-rate prices, working-time kinds and price
// units from the order-processing constants, and the learning combo boxes
// of units of measure and article groups (*ABFMe).
//
// Every filler clears the list first; an entry's data is the number of the
// choice. "Compact" (above 0) leaves out the " - " between number and text.
// Results: 1, 0 when the constants cannot be had.
#include <string>

#include "dlg/learning_combo.h"
#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

LONG FillComboPreisArt(HWND mainWindow, HWND dialog, WORD item, LONG compact, BOOL withStandard);
// With price groups: every key description of kind 20 with a number above
// 0, indented, data 500 + its number.
LONG FillComboPreisArtEx(HWND mainWindow, HWND dialog, WORD item, LONG compact, BOOL withStandard,
                         BOOL withPriceGroups);
LONG FillComboPreisArtPauschal(HWND mainWindow, HWND dialog, WORD item);
LONG FillComboZeitArt(HWND mainWindow, HWND dialog, WORD item, LONG compact, BOOL withStandard);
// The price units that are set, each with its index (0 to 9); always 1.
LONG FillComboPreiseinheit(HWND mainWindow, HWND dialog, WORD item);

namespace ktmain1 {

// Element i of the price units of the order-processing constants (abf),
// whatever number type the dictionary gives them; false past the last.
bool PriceUnitValue(const tagWUXRECORD* abf, int i, tagCY& unit);

// A price unit as the list shows it: no trailing zeros of the decimals and
// no decimal separator left at the end ("100", "0,5").
std::string PriceUnitText(const tagCY& unit);

}  // namespace ktmain1

// Units of measure (type 1, six characters) learned in *ABFMe.
class CMECombo : public CLearningCombo {
public:
    CMECombo() = default;
    explicit CMECombo(HWND mainWindow);
    using CLearningCombo::Init;
    BOOL Init(HWND mainWindow);
};

// Article groups (type 2, four characters) learned in *ABFMe.
class CArtGrpCombo : public CLearningCombo {
public:
    CArtGrpCombo() = default;
    explicit CArtGrpCombo(HWND mainWindow);
    using CLearningCombo::Init;
    BOOL Init(HWND mainWindow);
};
