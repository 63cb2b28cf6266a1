#pragma once
// Down-payment requests (documents of kind 12; ABFDocSumme is the amount
// requested, ABFDocRoherloes what was paid on it; a request is open while
// its total exceeds what was paid): the list of (open) requests grouped by
// customer printed from the dialog "PrintAkonto" (form "Akontoliste"), and
// the dialog "ActoAusgleich" that lists every request with its payment.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf2 {

// The customer range of the list (an empty bound is open) and whether only
// open requests are listed.
struct AkontoSelection {
    std::string from, to;
    bool openOnly = true;
};

// Prints the list of the requests selected, one detail line per request in
// the order of customer and order number and a total per customer. 1 when
// printed; 0 when nothing was selected (the message "Keine Daten im
// selektierten Bereich vorhanden." is shown) or the form could not be
// opened.
int PrintAkontoListe(HWND mainWindow, const AkontoSelection& selection);

// One row of the list of "ActoAusgleich" for a request: customer number,
// short name, order number, entry number, total, paid, first tax rate (2
// decimals each) and due date, separated by tabs.
std::string AcontoAusgleichRow(const tagWUXRECORD* request);

}  // namespace ktabf2

// The dialog "PrintAkonto" (customer range, switch "Nur offene
// Forderungen"; "Druck..." prints the list); the run's result, 0 when the
// dialog could not be opened.
LONG PrnAkto(HWND mainWindow);
// The dialog "ActoAusgleich" listing every down-payment request, on the
// open document table given or, when null, on one it opens itself; 0 only
// when it had to open the table and could not.
LONG DoAcontoAusgleich(HWND mainWindow, tagWUXRECORD* documents);
