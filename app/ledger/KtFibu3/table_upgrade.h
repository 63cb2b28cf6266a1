#pragma once
// The fixed-asset step of a company's data-structure upgrade: data versions
// 1 and 2 numbered the kinds of history entries differently. The upgrade
// calls it twice in one run: first with a nonzero phase, which remembers
// the company's data version (FKonstVersion), then, after its other steps,
// with phase 0, which converts by the remembered version and records
// version 3. A company at version 3 or later is left alone, so the
// renumbering runs once.
//
// The company constants are locked for the whole step ("Mehrere
// Programmteile ..." when another part holds them). The renumbering and the
// new version are written in one transaction: a failure leaves both as they
// were and shows "Beim Update der Datenbank ...". Nonzero on success.
#include "win/types.h"

int UpdateAnbuTabellen(HWND mainWindow, int phase);
