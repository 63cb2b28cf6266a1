#pragma once
// Two tools of the payments application's extras: the reorganisation of the
// house banks' dependent data and the update of the bank data through the
// outside online-banking program.
#include "win/types.h"

namespace ktzvk {

// After the user's yes: removes the online-banking settings and cheque
// numbers of house banks that no longer exist and gives the online-banking
// settings the bank code and account of their house bank, in one
// transaction. Always 1 (the command is handled).
LONG ReorgBankdaten(HWND window);

// With module right 128 only: after the user confirms in the dialog that
// names the last update, runs the online-banking program with the update
// job, shows the protocol it leaves and notes today as the last update.
// Always 1.
LONG BankdatenAktualisieren(HWND window);

}  // namespace ktzvk
