#pragma once
// Discount groups of a supplier (*ABFRabat): the number of a new group and
// the coupling of discount rate and price factor. Amounts are exact
// Currency values (utils/currency.h).
#include <string>

#include "utils/currency.h"
#include "win/types.h"

namespace ktmain1 {

// The number after the supplier's highest group number (numbers compared as
// numbers where both are digits: "10" follows "9"), stepped on past numbers
// already taken; "1" for a supplier without groups. Empty when the table
// cannot be read or no number fits the field.
std::string NextRabattGrNr(HWND mainWindow, const std::string& supplier);
// The price factor of a rate in percent: (100 - rate) / 100; 12.5 -> 0.875.
tagCY RabattFaktor(const tagCY& rate);
// The rate of a price factor: 100 - factor * 100; 0.9 -> 10.
tagCY RabattSatz(const tagCY& factor);

}  // namespace ktmain1
