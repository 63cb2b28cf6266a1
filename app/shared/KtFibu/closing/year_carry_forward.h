#pragma once
// Carry-forward corrections: the difference between an account's closing
// balance of one fiscal year and the carry-forwards already posted into the
// next year, posted as a carry-forward posting of the next year. Running it
// again without changes in between posts nothing.
//
// Used by the year-end closing; the period closing uses the same run for
// the carry-forwards of the year it closes.
#include <string>

#include "KtFibu/postings/posting_engine.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

// The three carry-forward accounts of the first row of the fixed accounts.
struct CarryForwardAccounts {
    std::string customers, suppliers, general;
    // The carry-forward account of an account by its first letter ("" for
    // accounts that cannot be carried forward).
    std::string forAccount(const std::string& konto) const;
    bool isOneOf(const std::string& konto) const;
};

// false when the fixed accounts have no row.
bool ReadCarryForwardAccounts(HWND mainWindow, CarryForwardAccounts* accounts);

// What one run posts.
struct CarryForwardRun {
    LONG targetYear = 0;     // the year that receives the carry-forwards
    LONG targetPeriod = 0;   // its period that receives them
    LONG periods = 13;       // periods of a year
    bool balanceSheet = false;  // also balance-sheet and financial accounts
    bool persons = true;        // customers and suppliers
    tagKDATE voucherDate{};
};

// Posts the differences through the engine (open on the caller's window,
// inside the caller's transaction). Stops at the first posting that fails:
// false, with the engine's error kept. Accounts other than customers,
// suppliers and general accounts make the run fail when they need a
// posting.
bool PostCarryForwardDifferences(HWND mainWindow, CBuchungsAutomat& engine, const CarryForwardAccounts& accounts,
                                 const CarryForwardRun& run);

// One two-line carry-forward posting of the difference into the period.
bool WriteCarryForwardPosting(CBuchungsAutomat& engine, const CarryForwardAccounts& accounts,
                              const std::string& konto, const Currency& difference, PERIODE periode,
                              tagKDATE voucherDate);

}  // namespace ktfibu
