#pragma once
// The open items of one account as rows of a list view, as the payment and
// dunning dialogs show them. Settled items are listed only when the ledger
// settings ask for them. Reads only; shows no message.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// The row of one item: number, invoice date, gross and rest, due date,
// dunning level, reference, gross and rest in the item's currency and that
// currency's code, each followed by a tab.
std::string OpoListRow(const tagWUXRECORD* item);

}  // namespace ktfibu

// Appends the account's open items to the list view. 1 when they could be
// read, else 0 (the list unchanged).
LONG FillOPListView(HWND mainWindow, HWND listView, const char* konto);
