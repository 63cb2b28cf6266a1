#pragma once
// The payment types' properties per house bank (online-banking access,
// home-banking programs, VESR account, cheque forms) as the house-bank
// dialog edits them. That dialog builds below the payments library and
// reaches these functions by name. One dialog at a time: what the user
// confirmed waits in its session until the house bank is stored, or is
// dropped when the dialog is cancelled.
#include "win/types.h"

namespace ktzvk {

// Whether the payment type keeps properties per house bank.
LONG ZvkHatHBInfo(LONG type);
// Whether a house bank with the bank code may agree the type (a refusal is
// shown).
LONG ZvkDarfHBAnlegen(HWND mainWindow, LONG type, const char* bankCode);
// Shows the type's properties of the house bank; 1 when confirmed.
LONG ZvkHBInfo(HWND mainWindow, LONG houseBank, LONG type);
// Stores the confirmed properties of the stored house bank; 1 when every one
// was stored (a failure is shown).
LONG ZvkSaveHBInfo(HWND mainWindow, LONG houseBank);
// Drops the confirmed properties not stored.
LONG ZvkDropHBInfo();
// Removes the properties of the types in the mask of a deleted house bank.
LONG ZvkRemoveHBData(HWND mainWindow, LONG houseBank, DWORD types);

}  // namespace ktzvk
