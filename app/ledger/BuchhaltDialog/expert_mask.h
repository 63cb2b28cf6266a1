#pragma once
// The expert posting mask "ExpMask", the second posting-entry window of the
// ledger workspace: the user keys a voucher head, a debit and a credit
// account, a gross amount, a tax key and a text; the mask finds the business
// transaction from the kinds of the two accounts, works out the tax and
// posts (expert_posting.h). A side whose account is "SDIV" (or the split
// buttons) is split in the split-posting mask (split_mask.h). With
// income-surplus accounting the user chooses income or expense and a
// revenue key instead of the debit account.
//
// The mask is the module's main dialog while the profile value
// "FibuExpertModus" is set; everything works from the keyboard (Tab, Enter
// on the default button "&Ok", Ctrl+Return, Alt+L/Alt+H to split, the
// look-up key on the accounts, the text and the amount).
#include "win/types.h"

namespace buchhalt {

// Opens the mask on the main window as the module's main dialog; false when
// its dialog cannot be made or the income-surplus mode finds no revenue key
// (after its message; nothing stays open then).
bool OpenExpertMask(HWND mainWindow);
// Closes the open mask: the posting period goes into the global value
// "BuchPeriode". Nothing when it is closed.
void CloseExpertMask();
// The open mask's dialog, null when it is closed.
HWND ExpertMaskDialog();

}  // namespace buchhalt

// Switches the workspace to the expert mask: nothing (0) when the profile
// value "FibuExpertModus" is already set; otherwise closes the standard
// mask, sets the value and opens this mask (1 when it opened).
LONG ExpertMode(HWND mainWindow);
// The toolbar commands 1770 to 1773 for the expert mask; 1 for a command it
// handled, else 0.
LONG ExpertToolbar(HWND mainWindow, LONG command);
