#pragma once
// Sales statistics of posted positions: the monthly article statistics
// (*ArtStat) and the sales statistics per customer, order, date and article
// (*AbfStat). Posting adds a position; reversing a posting and deleting a
// posted document take it out again, so that add then remove leaves the
// rows as they were (a row whose sums come back to zero goes). Amounts are
// kept in the statistics currency (converted at the document date) and, in
// *AbfStat, also in the document currency.
#include "win/types.h"

struct tagWUXRECORD;

namespace auftraglib {
inline constexpr int kStatRemove = 0;
inline constexpr int kStatAdd = 1;
// The article number under which manual positions are counted.
inline constexpr char kManualArticle[] = "(Manuell)";
}  // namespace auftraglib

// Adds (mode 1) or removes (mode 0) the position of the document in the
// open *ArtStat and *AbfStat records. 1 on success or when the position is
// not counted (only article and manual positions are); 0 when a row cannot
// be stored, updated or deleted (the caller rolls back).
LONG BuchPosStat(tagWUXRECORD* document, tagWUXRECORD* position, tagWUXRECORD* articleStats,
                 tagWUXRECORD* salesStats, int mode);
