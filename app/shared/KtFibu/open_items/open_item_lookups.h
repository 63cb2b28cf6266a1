#pragma once
// Look-ups of one open item: by account and number, step by step through
// one account's items, the item of a posting, the number of items and an
// item's rest. Each call opens and closes its own records and shows
// nothing; 1 when found, else 0 with the outputs left as they were. Null
// outputs are skipped.
#include <string>

#include "KtFibu/open_items/open_items.h"

int GetOpo(HWND mainWindow, const char* konto, const char* nummer, ktfibu::OpoDetails* details);
// The payment terms (OpMainZKD) of the item into *zkd, 0 when not found.
int GetOpoMainInfo(HWND mainWindow, const char* konto, const char* nummer, LONG* zkd);
// As GetOpo; *ausgleich (may be null) is cleared before the search and then
// holds the settled mark.
int GetOpoEx(HWND mainWindow, const char* konto, const char* nummer, BOOL* ausgleich, ktfibu::OpoDetails* details);
// The account's item after number `after` in number order (empty: its
// first); calling again with the number returned walks the account.
int GetOpoFromKtoOnly(HWND mainWindow, const char* konto, const char* after, ktfibu::OpoDetails* details);
// Account and number of the item of the posting's first movement.
int GetOpoNr(HWND mainWindow, DWORD buchungsNr, PERIODE periode, std::string* konto, std::string* nummer);
// The number of items; 0 with count 0 when the table cannot be opened.
int GetMainOpoCount(HWND mainWindow, DWORD* count);
// The rest (ledger currency) of the item; 0, rest unchanged, when account
// or number is empty or the item does not exist.
int OpGetRestbetrag(HWND mainWindow, const char* konto, const char* nummer, Currency* rest);
