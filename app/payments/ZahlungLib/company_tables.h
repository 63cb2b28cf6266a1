#pragma once
// The work tables of the payments in a company: the executed payments with
// their items and collective orders, and the statement reconciliation with
// its held-back lines and their items. A new company gets them when it is
// made; one made before gets them when payments open it.
#include <string>

#include "win/types.h"

namespace zahlung {

// Makes the tables that are missing in the company file (empty: the open
// company); false when one cannot be made.
bool ZahlungsTabellenAnlegen(HWND mainWindow, const std::string& file = {});

}  // namespace zahlung
