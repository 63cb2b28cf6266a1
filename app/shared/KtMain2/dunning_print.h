#pragma once
// The ledger's dunning print as the master data calls it. The print itself
// belongs to the open items of the ledger core (KtFibu), which stands above
// the master data; it is reached through the module registry under
// "KtFibu" / "FibuMahnListe" with the signature FibuMahnListeProc.
#include <string>

#include "utils/date.h"
#include "win/types.h"

namespace ktmain2 {

// (main window, run mode, dunning letters, account statements, first and
// last customer number, first and last customer group, print date, due
// date, book dunning fees as new open items, further dates or null) ->
// nonzero when the run printed something.
using FibuMahnListeProc = LONG (*)(HWND mainWindow, LONG runMode, BOOL letters, BOOL statements,
                                   const char* firstCustomer, const char* lastCustomer, LONG firstGroup,
                                   LONG lastGroup, tagKDATE printDate, tagKDATE dueDate, BOOL bookFees,
                                   const tagKDATE* furtherDates);

inline constexpr char kDunningLibrary[] = "KtFibu";
inline constexpr char kDunningExport[] = "FibuMahnListe";

// Run modes of the dunning print: the information print (nothing is booked
// or marked as dunned) and the dunning print proper.
inline constexpr LONG kDunningInfoPrint = 0;
inline constexpr LONG kDunningPrint = 1;

// Every customer group.
inline constexpr LONG kFirstCustomerGroup = 0;
inline constexpr LONG kLastCustomerGroup = 99;

// The dunning letter and account statement of one account, as the
// information print: 1 when something was printed. Without the ledger's
// dunning print in this installation the user is told so (string 9951) and
// 0 comes back.
LONG PrintAccountDunning(HWND mainWindow, const std::string& account, const tagKDATE& printDate,
                         const tagKDATE& dueDate);

}  // namespace ktmain2
