#pragma once
// The account cell of the payment grids (the payment and debit list of the
// workspace, the lines of the statement reconciliation): the quick look-up
// of the cell and the check of a general-ledger account typed into it.
#include <string>

#include "KtMain2/account_lookup.h"
#include "win/types.h"

namespace zvkdlg {

// The quick look-up of an account cell. A text beginning with a digit from
// 1 to 8 is a person account of the cell's digit kind ("12345" searches
// K12345 in a supplier cell). With short forms, the reconciliation's short
// forms of an account ("$S", "#", "SDIV" ...) are taken as typed: the cell
// resolves them when it is left.
class KontoZellenBrowser : public CMiniBrowserKonto {
public:
    KontoZellenBrowser(char digitKind, bool shortForms) : digitKind_(digitKind), shortForms_(shortForms) {}
    int Do(HWND edit, int mode) override;

private:
    char digitKind_;
    bool shortForms_;
};

// Gives the account cell of the dialog's grid a look-up of the account
// kinds (letters of CMiniBrowserKonto::SetKontoArt); false when the grid
// has no such cell yet.
bool KontoBrowserAnhaengen(HWND dialog, WORD grid, WORD field, const char* kinds, char digitKind, bool shortForms);

// Whether the general-ledger account may stand in a payment line: it
// exists, is of kind A, B, E or F and is not locked. Otherwise the reason is
// shown (line counted from 0) and false.
bool SachkontoZulaessig(HWND mainWindow, const std::string& account, int line);

}  // namespace zvkdlg
