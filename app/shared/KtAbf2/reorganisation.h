#pragma once
// The consistency check of order processing ("ABF-Konsistenzprüfung"):
// removes article side rows whose article or supplier is gone, repairs or
// removes positions whose document is gone, and rebuilds from the stored
// documents what storing them keeps up to date: the delivery movements,
// the order statistics and the reserved quantities. The rebuild follows
// the same rules as the stores (statistics_rules.h, stock_movements.h), so
// on consistent data it writes the rows the stores wrote.
//
// The rebuild (movements, reservations, statistics) is one transaction: a
// failure or a cancel in the progress dialog leaves all of it as it was.
// Deletions and repairs of the article rows and positions before it stay.
// Every step writes its lines to the protocol "AbfReorg", shown at the end.
#include "win/types.h"

namespace ktabf2 {
inline constexpr LONG kReorgArticles = 1;   // the article-data part
inline constexpr LONG kReorgDocuments = 2;  // the document part
}  // namespace ktabf2

// Asks first; runs the parts named by the flags (the module's command
// passes both). 1 when the run finished or was declined, 0 when the
// protocol could not be opened or the run failed (the user was told).
LONG ReorgAbf(HWND mainWindow, LONG flags);
