#pragma once
// Statistics and stock of stored documents. When a document is stored,
// deleted or changed, its positions move the order statistics (*ABFPStat),
// stock and reservations (*ArtMenge) and the stock-movement log
// (*artbeweg), and the document moves the sums of its project (*ABFProj).
// Add mode puts the document's current values in, less what went in
// before; remove mode takes them out.
//
// The callers open the tables and hold the transaction; these functions
// never begin, end or abort one. On failure they return 0 with a German
// text in *error (never shown here) and the caller rolls back: rows already
// written in the call stay written until then.
//
// The rules (which flags move which quantities, the reservation of an
// order position) are those of statistics_rules.h, shared with the rebuild
// of the consistency check (reorganisation.h).
#include <string>
#include <vector>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

// One position: document and position records (the position's
// ABFPosAuftrPosId and purchase price may change; the caller stores the
// position), the open *ABFPStat, *ArtStat (not used here), *ArtMenge,
// *artbeweg and *sArtikel records (movements and articles may be null),
// the quantity and posting net that went in before (add mode), the mode.
LONG ABFDocDoPosStatEx(tagWUXRECORD* document, tagWUXRECORD* position, tagWUXRECORD* positionStats,
                       tagWUXRECORD* articleStats, tagWUXRECORD* quantities, tagWUXRECORD* movements,
                       tagWUXRECORD* articles, const Currency& oldQuantity, int add, std::string* error,
                       const Currency& oldPostingNet);
// The same with no posting net before.
LONG ABFDocDoPosStat(tagWUXRECORD* document, tagWUXRECORD* position, tagWUXRECORD* positionStats,
                     tagWUXRECORD* articleStats, tagWUXRECORD* quantities, tagWUXRECORD* movements,
                     tagWUXRECORD* articles, const Currency& oldQuantity, int add, std::string* error);

// The document's sums into its project (*ABFProj record open read-write)
// and, for orders, the customer's prospect mark cleared (*sPersKto record
// open read-write, may be null). Add mode subtracts the values of the
// document's stored row, so storing it unchanged again moves nothing.
LONG ABFDocDoStat(HWND mainWindow, tagWUXRECORD* projects, tagWUXRECORD* document, tagWUXRECORD* persons, int add,
                  std::string* error);

// Carries the document's entry number (ABFDocErfNr) into its stock
// movements. 1; 0 for a null record or a failed update.
LONG KtUpdateArtBeweg(HWND mainWindow, tagWUXRECORD* document);

namespace ktabf2 {

// What a position held when it was stored before (add mode of a changed
// document): its id, quantity and posting net.
struct PositionBefore {
    LONG positionId = 0;
    Currency quantity;
    Currency postingNet;
};

// The order statistics row of the position's order position loaded into
// the *ABFPStat record (true), or prepared new from document and position
// (false): a position that names its order position keeps that number.
bool LoadOrderStatRow(tagWUXRECORD* document, tagWUXRECORD* position, tagWUXRECORD* stats);
// Adds quantity and values (statistics and document currency) to the
// quantities ordered, delivered and invoiced that the flags move.
void AddToOrderStatRow(tagWUXRECORD* stats, LONG flags, const Currency& quantity, const Currency& valueStat,
                       const Currency& value);

// Every position 1..ABFDocPosCount of the stored document moved in or out
// (ABFDocDoPosStatEx; a component row counts its quantity times that of
// its main row), each position stored again (it may have received its
// order position number), then the project and customer (ABFDocDoStat).
// Add mode takes the positions' earlier values from `before` (none: the
// document is new). Call it before the document row itself is stored
// again: add mode subtracts the sums of the stored row. Inside the caller's transaction; 0 with *error set on
// failure.
bool UpdateDocumentStatistics(HWND mainWindow, tagWUXRECORD* document, bool add,
                              const std::vector<PositionBefore>& before, std::string* error);

}  // namespace ktabf2
