#pragma once
// The article of a purchasing position: the rules on plain values (the
// quantity proposal, decimals, price units, edit formats, cell states) and
// the record steps that fill a position work record ($BESTPosWork) from an
// article and its supplier article without a window. The window's entry
// functions (EnterPosArticle, BrowsePosArticle, RecalcRow, ...) are
// declared in doc_window.h and built on these.
#include <string>
#include <utility>
#include <vector>

#include "BestellLib/order_proposal_rules.h"
#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace bestelldlg {

// ------------------------------------------------------------ rules

// Where the stock figures of the article came from.
enum class StockSource {
    kFound,       // the article has a row of stock figures
    kNoRow,       // it has none
    kTableClosed  // the table of stock figures could not be opened
};

// The quantity proposed for a new position of the document kind:
// inventory counts the stock, goods receipts and inventory pages 0;
// purchase orders and price inquiries the way up to the maximum (else
// reorder level, else minimum) once the stock with what is ordered and
// reserved has reached the reorder level (else the minimum), or the
// shortfall below it; a proposal other than 0 below the supplier's minimum
// order quantity is raised to it. An article without stock figures is
// proposed 0, one whose figures cannot be read 1.
Currency ProposedQuantity(LONG kind, StockSource source, const bestelllib::StockFigures& figures,
                          const Currency& minimumOrder);

// Decimals of a quantity (0 to 4; anything else 0) and the index of the
// price unit (0 to 9; anything above 0).
LONG QuantityDecimals(LONG decimals);
LONG PriceUnitIndex(LONG priceUnit);

// The edit format of the quantity cells for the decimals; goods receipts
// take negative quantities (returns) too.
std::string QuantityFormat(LONG decimals, LONG kind);

// The cell states of a position row (field id, state) for the document
// kind; editable: a row entered in the window or of a new document made
// from another; derivedOrder: a row of a purchase order made from another
// document.
std::vector<std::pair<WORD, BYTE>> RowCellStates(LONG kind, bool editable, bool derivedOrder);

// ---------------------------------------------------- record steps

// The stock figures of the position's article (by BestPosArtNr, else by
// BestPosBestNr) into its stock fields; quantities: an open *ArtMenge
// record or null. 1 when the article has stock figures.
LONG LoadPosStock(tagWUXRECORD* work, tagWUXRECORD* quantities);

// Proposes the quantity of the position for the document kind (stock
// fields, BestPosMenge, BestPosMengeStr). 1.
LONG ProposeQuantity(HWND mainWindow, tagWUXRECORD* work, LONG kind);

// Tax index and rate of the position for the document (its tax key, date
// and tax mode) and its total; a document with prices including tax gets
// the tax added to the unit price. 1.
LONG CalcPosTaxAndTotal(HWND mainWindow, const tagWUXRECORD* doc, tagWUXRECORD* work);

// Fills the position from the article (a *sArtikel record on it) and the
// supplier article (*ArtLief; without order number and price the supplier
// does not carry it): texts and units, the purchase price in the document
// currency, the discount with the supplier's discount group, the quantity
// proposal, tax and total. The record only; 1.
LONG PricePosFromArticle(HWND mainWindow, const tagWUXRECORD* doc, tagWUXRECORD* work, const tagWUXRECORD* article,
                         const tagWUXRECORD* supplierArticle, LONG kind);

// The discount of a supplier article: its discount, combined with the rate
// of the supplier's discount group for the article's group when the
// supplier has one.
Currency SupplierDiscount(HWND mainWindow, const tagWUXRECORD* supplierArticle);

// The price into the document currency from the currency `from` (-1: none
// known, not converted), at today's rate.
Currency InDocumentCurrency(Currency price, int from, int documentCurrency);

// Asks in "BestOrArtNr" whether an article is looked up by the supplier's
// order number (1, the preset) or by the article number (0); -1 cancelled.
int ChooseOrderOrArticleNumber(HWND mainWindow);

}  // namespace bestelldlg
