#pragma once
// The prices of a price group when the order-processing constants give the
// group another currency or tax kind: the group's flat sales prices of all
// articles and the prices of the price lists that follow the group are
// converted at today's rates, and the base prices (always gross: a net
// group adds the article's sales tax) are computed again. Each run is one
// transaction; a failure or a cancel in the progress leaves every price as
// it was.
#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf {

// price x factor, plus the tax rate when the group is net.
Currency BasePrice(Currency price, Currency factor, bool netGroup, Currency taxRate);

// Sets the article's base price of the group (0 to 2) from its sales price
// and its factor, with today's rate of its tax key for a net group.
void UpdateBasePrice(HWND mainWindow, tagWUXRECORD* article, int group);

}  // namespace ktabf

// Converts the prices of the group (index 0 to 2) from currency `from` to
// `to`. Nonzero when all was converted and committed; 0 when the user
// declined (*confirmed then 0), on failure or cancel.
LONG PreisgruppeUmrechnen(HWND mainWindow, HWND dialog, int group, int from, int to, LONG* confirmed);
// Recomputes the group's base prices for the new tax kind (0 net, 1 gross):
// nonzero on success and when the user declined, 0 on failure.
LONG GrundpreiseAnpassen(HWND mainWindow, HWND dialog, int group, LONG taxKind);
// Converts the prices of one price list from currency `from` to `to` after
// the user agreed, in one transaction. Nonzero when all was converted; 0
// when the user declined (*confirmed then 0), on failure or cancel (nothing
// changed).
LONG PreislistePreiseUmrechnen(HWND mainWindow, HWND dialog, LONG list, LONG from, LONG to, LONG* confirmed);
