#pragma once
// The stock-movement row a delivering position writes (*artbeweg kinds 2
// "Lieferung" and 4 "Rücklieferung"), one home for the store of a document
// and the rebuild of the consistency check. A row belongs to its document
// and position id: storing a changed document replaces it, whatever the
// document's date or the position's article became.
#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf2 {

// The currency of the sales statistics (-1 when the constants cannot be
// read).
int StatisticsCurrency(HWND mainWindow);
// Converts an amount between two currency indexes at today's rate;
// unchanged when they are equal or one is unknown.
void ConvertAmount(Currency& amount, int from, int to);

// Whether the position's article keeps stock: the article's options when
// the article record (may be null) finds it, else those the position took
// over. *found (may be null) tells whether the article was found; it is
// then loaded in the record.
bool PositionKeepsStock(tagWUXRECORD* position, tagWUXRECORD* articles, bool* found = nullptr);

// The quantity a line counts for stock, fed the lines of documents in
// ABFPosIdKey order: a component line's quantity is per piece of the
// nearest article or alternative line above it in its document (with none,
// the line counts its own quantity).
class ComponentParents {
public:
    Currency quantityOf(tagWUXRECORD* position);
    // The quantity per piece the last component line was multiplied by.
    const Currency& parent() const { return parent_; }

private:
    LONG document_ = 0;
    Currency parent_{1};
};

// Stores the delivery movement of the position with the given quantity
// (the position's, or for a component line its quantity times its main
// line's); a reversing document gives kind 4 with quantity and amount
// negated. The amount is the position total after its discount.
bool StoreDeliveryMovement(tagWUXRECORD* movements, tagWUXRECORD* document, tagWUXRECORD* position,
                           const Currency& quantity, int statCurrency);
// Removes the delivery movements of one position of a document.
bool DeleteDeliveryMovement(HWND mainWindow, LONG documentId, LONG positionId);

}  // namespace ktabf2
