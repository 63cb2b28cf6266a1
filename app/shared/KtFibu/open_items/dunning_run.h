#pragma once
// The dunning run: for every customer in the chosen range whose open items
// are overdue, a dunning letter ("Mahnung") or an account statement
// ("Kontoauszug") printed through the form runtime, one print job (and so
// one PDF or mail) per customer.
//
// A final run ("Druck") records each printed dunning letter when its job
// was printed: the items' dunning levels rise by one (up to the highest
// level) with the print date as their last dunning, one row per line goes
// to the dunning positions under the letter's number, the customer gets a
// correspondence entry and the date of the last dunning, and the fee can be
// posted through the posting engine as an open item "Mahnung". Each letter
// is one transaction, committed once its job was printed, so the marks
// always match the letters that went out; a letter whose job failed or
// whose print the user did not confirm keeps nothing. An information run
// ("Infodruck") prints the same letters and writes nothing.
//
// Messages are shown by the run itself; the result is 1 when the run
// completed and 0 when it failed or found nothing to print.
#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

// Run modes: the information print and the final dunning print.
inline constexpr LONG kMahnInfodruck = 0;
inline constexpr LONG kMahnDruck = 1;

}  // namespace ktfibu

// (main window, run mode, print dunning letters, print account statements,
// first and last customer number (empty: open), first and last customer
// group, print date, key date, post the fees as open items, payment
// deadline or null: the print date plus the level's payment period).
LONG FibuMahnListe(HWND mainWindow, LONG runMode, BOOL letters, BOOL statements, const char* firstCustomer,
                   const char* lastCustomer, LONG firstGroup, LONG lastGroup, tagKDATE printDate, tagKDATE keyDate,
                   BOOL feesAsItems, const tagKDATE* paymentDeadline);

// The dialog "MAHNUNGEN": the choices of a run, then the final run
// ("&Druck...") or the information run ("&Infodruck..."); the run's result,
// 0 when cancelled.
LONG MahnungenDialog(HWND mainWindow);
