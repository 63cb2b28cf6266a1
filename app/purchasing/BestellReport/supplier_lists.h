#pragma once
// The supplier turnover list ("LiefUmsatzliste": the purchase statistics
// summed per supplier in a period, by supplier number or by turnover) and
// the supplier articles list ("LiefArtikelliste": the articles each
// supplier delivers with their purchase prices in the chosen currency), and
// the batch print of purchasing documents, which prints nothing.
#include <optional>
#include <string>

#include "utils/date.h"
#include "win/types.h"

namespace bestellreport {

// Bounds of the supplier lists; an empty supplier bound becomes "K000000"
// or "K999999", an empty date or article bound is open.
struct SupplierSelection {
    std::string supplierFrom, supplierTo, articleFrom, articleTo;
    std::optional<tagKDATE> from, to;
    int sort = 0;  // turnover: 0 supplier number, 1 turnover (highest first)
    int currency = -1;
};

// 1 printed, 2 the form cannot be opened, 3 nothing selected, 0 a failure.
LONG PrintSupplierTurnover(HWND mainWindow, const SupplierSelection& selection);
LONG PrintSupplierArticles(HWND mainWindow, const SupplierSelection& selection);

}  // namespace bestellreport

// The commands "Lieferantenumsatz..." (dialog "LiefUmsatz") and "Artikel je
// Lieferant..." (dialog "LiefArtikel"), 1 when a list was printed, and the
// batch print (dialog "SDruck"), 1 after OK.
LONG LiefUmsatz(HWND mainWindow);
LONG LiefArtikel(HWND mainWindow);
LONG Stapeldruck(HWND mainWindow);
