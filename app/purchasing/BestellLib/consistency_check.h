#pragma once
// The consistency check of purchasing ("Konsistenzprüfung des
// Bestellwesens"): removes supplier-article, article-quantity and
// stock-movement rows whose article (or supplier) is gone, removes
// purchasing positions whose document is gone (each after a question), and
// rebuilds every article's ordered quantity from the purchase orders and
// their goods receipts (order_proposal_rules.h OrderedQuantities, the rule
// the posting of a receipt follows).
//
// The rebuild is one transaction: a failure or a cancel leaves every
// ordered quantity as it was. The deletions before it stay. Every step
// writes its lines to the protocol "BestReorg", which names each ordered
// quantity the rebuild changed and is shown at the end, also after a
// failure.
#include "win/types.h"

// Asks first. 1 when the check ran through or the user declined it, 0 when
// the protocol could not be opened or the check failed or was cancelled
// (the user was told).
LONG ReorgBest(HWND mainWindow);
