#pragma once
// A purchase order from a sales order, and the supplier articles that link
// an article to a supplier.
//
// GenFromAuftrag makes one purchase order for a supplier from the
// stock-kept article positions of a sales document (component positions
// count per unit of the article position above them). Articles the
// supplier does not carry yet can be linked on the spot (GetArtLief), and a
// quantity below the supplier's minimum is raised on request. Every
// question comes first; the order is then written in one transaction
// (order_generation.h), so no question waits inside it.
#include "win/types.h"

struct tagWUXRECORD;
struct tagDLGEVENTPARAMS;

namespace bestelllib {
struct BestVorContext;
}

// doc (may be null) receives the order's header; supplier is a *sPersKto
// record on the supplier, salesDocument an *ABFDok record on the document.
// 1 when an order with at least one position was stored, else 0 (the user
// was told why).
LONG GenFromAuftrag(HWND mainWindow, tagWUXRECORD* doc, tagWUXRECORD* supplier, tagWUXRECORD* salesDocument);
// Fills the context's position record from one sales position for the
// context's supplier article and article (asks when the quantity is below
// the supplier's minimum); 1.
LONG MakeBestPosAuftrag(bestelllib::BestVorContext* context, tagWUXRECORD* salesPosition);
// The supplier article of supplierArticle's supplier for its order number,
// or without one for the article's number (article: an *sArtikel record
// holding it); offers to create it when there is none. Nonzero when it
// exists or was created (the record then holds it); 0 without supplier,
// when declined or cancelled.
LONG GetArtLief(HWND mainWindow, tagWUXRECORD* supplierArticle, tagWUXRECORD* article);
// The event handler of "CreateArtLief".
int CreateArtLiefDlgEvent(int event, tagDLGEVENTPARAMS* params, LPARAM state);
