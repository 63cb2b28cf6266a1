#pragma once
// Creating and deleting cash registers: the checks of the register dialog
// before a new register is stored, and deleting a register with all its
// lines. Messages are shown here; the results say whether it was done.
#include "KasseLib/registers.h"
#include "win/types.h"

// Stores a new (or copied) register after the checks: a name (an empty one
// becomes "(ohne Bezeichnung)") and a cash account that no other register
// uses, a cash account of kind 'F' with an opening date in the ledger's open
// periods (without an account the user confirms), and no carry-forward
// already posted on the account when an opening balance is given (which is
// then cleared). The register gets the next number, is printed up to the
// period of its opening date, and posts into the ledger when it has an
// account and the ledger is installed; the ledger's own entry then no
// longer posts to that account. The new number, 0 when it was refused (the
// values in *kasse as corrected).
LONG StoreNeueKasse(HWND mainWindow, kasse::KassenDaten* kasse);
// Stores the name, the negative-balance permission and the note of a changed
// register (account, opening values and currency stay); an account that is
// no longer a cash account is named and the change made all the same. 1
// when stored, 0 when the name is taken or the row cannot be written.
LONG AendereKasse(HWND mainWindow, const kasse::KassenDaten& kasse);
// Deletes the register with every line of it after the user confirmed; not
// the current register nor one in use, and when lines of a register that
// posts are not yet posted, only after a second question. 1 when deleted.
LONG KasseLoeschen(HWND mainWindow, LONG nummer);
