#pragma once
// Choosing a register and its period: the periods a register's cash book
// can be opened in, and the selection dialog of the registers.
#include <string>
#include <vector>

#include "utils/date.h"
#include "win/types.h"

namespace kasse {

// One row of a register's period list.
struct KassenPeriode {
    PERIODE periode = 0;
    std::string text;        // the period, a tab and its month's name
    bool gedruckt = false;   // its cash report is printed (the row ends in code 3)
};

// The periods of the register from the later of its opening period and the
// ledger's first open period (back to the first period not yet printed
// when that is earlier) up to the ledger's last open period, without the
// closing period 13; *vorwahl (may be null) the index of its last-posting
// period, -1 when it is not among them. Empty when the register does not
// exist or the ledger has no open period.
std::vector<KassenPeriode> KassenPerioden(HWND mainWindow, LONG nummer, int* vorwahl);
// Fills the list item with the registers in number order ("name<TAB>account
// <TAB>currency", the number as the entry's value) and selects the one of
// the number (the first when it is not listed); the number of rows.
int FillKassenListe(HWND mainWindow, HWND dialog, WORD item, LONG vorwahl);

}  // namespace kasse

// The selection dialog of the registers: the chosen register becomes the
// current register with the ledger's last open period (December for the
// closing period) as working period
// (it is not locked). Nonzero when a register was chosen, 0 on cancel.
LONG SelectKasse(HWND mainWindow);
// The register list: the user chooses register and period, creates,
// changes, copies or deletes registers. *nummer in: the register in use
// (released while the list is open); out: the register now current and
// locked for this workstation, its working period the chosen one. 1 when a
// register was taken, 0 on cancel (the register in use locked again).
LONG BrowseKassen(HWND mainWindow, LONG* nummer);
