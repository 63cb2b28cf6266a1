#pragma once
// Taking over the balances of customers and suppliers from another
// company's database when a company is created from an existing one: each
// person account's balance of the other company's last fiscal year is
// brought into this company by one carry-forward posting of the difference
// into the first open period. All postings of a run are one transaction.
#include "win/types.h"

// 1 when done (also with nothing to take over), 0 when a person account is
// missing here or a posting failed (nothing is kept then).
LONG PersKontoWrite(HWND mainWindow, const char* otherCompanyFile);
