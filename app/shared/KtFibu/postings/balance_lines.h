#pragma once
// The balance dialog of an account with the posting lines behind a period.
//
// The balance dialog is the master data's (PromptSaldenEx); its period
// buttons open the list "SaldenBuchSub" of the posting lines that moved the
// balance: the lines on the account in the year (and period), and for a
// customer or supplier, whose lines are posted on the collective account of
// its group, only the lines of postings whose header carries that personal
// account. The list only shows: a posting line is never changed or deleted
// on its own, which would leave header, balance and open items behind.
#include <string>

#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

// The ledger look-ups the dialog needs: the collective account of a
// customer or supplier (false when its group has none) and the short text
// of a line's origin code.
struct SaldenLookups {
    bool (*collectiveAccount)(HWND mainWindow, const char* personalAccount, std::string* collective) = nullptr;
    std::string (*flagText)(LONG flag) = nullptr;
};

// The lines a list shows: the account asked for, the account its lines are
// posted on (the same for a general-ledger account), the year and the
// period (0: every period of the year).
struct SaldenLineSelection {
    std::string konto;
    std::string sammelKonto;
    LONG year = 0;
    unsigned period = 0;
};

// Whether the selection is that of a customer or supplier ("D…", "K…").
bool IsPersonalAccount(const std::string& konto);

// Lists the selection's lines until the user closes the list. 1; 0 when
// the list cannot be opened.
int BrowseSaldenBuchSub(HWND mainWindow, const SaldenLineSelection& selection, const SaldenLookups& lookups);

// The balance dialog of the account in the year (its title: the account and
// caption) with the period buttons leading to the lines. 0 when the
// collective account of a customer or supplier cannot be found (nothing
// shown), else 1.
int FibuBrowseSalden(HWND mainWindow, LONG year, const char* konto, const char* caption, const SaldenLookups& lookups);
// The same with the ledger's own look-ups: GetPersSammelKonto and
// GetBuchFlagText.
int FibuBrowseSalden(HWND mainWindow, LONG year, const char* konto, const char* caption);

}  // namespace ktfibu
