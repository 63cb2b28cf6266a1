#pragma once
// Renumbering the voucher numbers of a loaded cash book: the rows that are
// not taken over and have a voucher number get consecutive numbers from a
// first number the user confirms; a posted row becomes changed ('K') so
// that the next posting run carries its new number into the ledger.
#include <string>
#include <vector>

#include "KasseLib/lines.h"
#include "win/types.h"

namespace kasse {

// The proposal for the first number: the number after the last row taken
// over that has a voucher number, else "1".
std::string RenumberVorschlag(const std::vector<KassenZeile>& zeilen);
// Renumbers the rows from the first number in their order; the indexes of
// the rows changed.
std::vector<std::size_t> RenumberZeilen(std::vector<KassenZeile>& zeilen, std::string erste);

}  // namespace kasse

// The renumbering dialog on the rows of the cash-book window: the first
// number proposed and confirmed, then the rows renumbered (*geaendert: the
// indexes of the rows changed). The dialog's end code, 0 when cancelled
// (the rows then as they were).
LONG KabuRenumber(HWND mainWindow, std::vector<kasse::KassenZeile>* zeilen, std::vector<std::size_t>* geaendert);
