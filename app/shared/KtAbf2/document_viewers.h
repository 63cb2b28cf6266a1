#pragma once
// Read-only viewers on a stored document: the overview of one document with
// its positions and their order statistics (dialog "DocView"), the list of
// the other documents of the same order (dialog "DocDetails") and the
// overview of one purchasing document with its outstanding quantities
// (dialog "BestDocView"). Nothing here writes to the database.
#include <optional>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf2 {

// The overview's window title for the order number and the entry number:
// "Übersicht zu Vorgang E" without order number, "Übersicht zu Auftrag O"
// when both are the same (ignoring case), else "Übersicht zu Auftrag O,
// Vorgang E".
std::string DocViewTitle(const std::string& orderNumber, const std::string& entryNumber);

// What the overview lists: one tab-separated row per article or manual
// position of the document (position number, article, name, amount before
// the line discount, currency, ordered, delivered, charged) and, for an
// order, one row marked "*" per position that another document of the order
// added; the total and what is left to deliver and to charge (empty unless
// more than 0).
struct DocViewContent {
    std::vector<std::string> rows;
    Currency total;
    std::optional<Currency> toDeliver, toCharge;
};
DocViewContent ReadDocView(HWND mainWindow, const tagWUXRECORD* document);

// The rows of the order list: the other documents of the document's order
// by date (entry number, date, kind, total, currency, "Ja"/"Nein" posted),
// with their ids and kinds.
struct DependRow {
    LONG id = 0, kind = 0;
    std::string text;
};
std::vector<DependRow> ReadDependDocuments(HWND mainWindow, const tagWUXRECORD* document);

// What the purchasing overview shows: its window title ("Info zu
// Bestellung N", "Info zu Lieferschein L - N", "Info zur Preisanfrage N"),
// one tab-separated row per article or manual position (position number,
// order number or else article number, quantity and unit, line price,
// currency; for a purchase order further the outstanding quantity and unit,
// its value and the currency), the sum of the line prices (0 for a price
// inquiry, whose prices are not shown) and of the outstanding values.
struct BestDocViewContent {
    std::string title;
    std::vector<std::string> rows;
    Currency total, outstanding;
};
BestDocViewContent ReadBestDocView(HWND mainWindow, const tagWUXRECORD* document);

// The overview of a down-payment request belongs to order processing, which
// sits above this library; it registers it here (main window, dialog
// window, document id). The order list opens a request with it, or with the
// document overview while none is registered.
using AcontoViewer = void (*)(HWND mainWindow, HWND dialog, LONG documentId);
void SetAcontoViewer(AcontoViewer viewer);
// Opens the registered overview of the request; false when none is.
bool ShowAcontoRequest(HWND mainWindow, HWND dialog, LONG documentId);

}  // namespace ktabf2

// The overview "DocView" of the document; 0 when the record is null, has no
// id or the dialog cannot be opened, else 1 after the dialog closed.
LONG ViewAbfDocument(HWND mainWindow, tagWUXRECORD* document);
// The purchasing overview "BestDocView" of a *BestDok record; with takeOver
// nonzero it shows "Übernehmen" and "Kommun&ikation" (the supplier's
// communication). 0 when the record is null, has no id or the dialog cannot
// be opened; else 1 with the dialog's end code (1 take over, 2 cancel)
// stored through endCode when that is given.
LONG ViewBestDocument(HWND mainWindow, tagWUXRECORD* document, LONG takeOver, LONG* endCode);
// The order list "DocDetails" of the document; 0 when the record is null,
// belongs to no order or the order has no other document, else 1.
LONG ViewDependDocument(HWND mainWindow, tagWUXRECORD* document);
