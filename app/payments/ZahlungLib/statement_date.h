#pragma once
// The date from which the next statement query of a house bank fetches the
// account's movements ("Einlesedatum ändern"): kept in the house bank's
// home-banking data for the home-banking type, else in the profile value
// "ALTES MT940StartDatum" as eight digits (day, month, year).
#include "win/types.h"

namespace zahlung {

// 1 when the date was taken, and without a dialog when the participant may
// not change the bank access data; 0 when cancelled or the dialog failed.
// houseBank -1: no particular house bank.
int DlgGetAuszugDatum(HWND window, LONG houseBank);

}  // namespace zahlung
