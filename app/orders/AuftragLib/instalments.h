#pragma once
// The instalment plan of a document (*ABFTZ): its rows in due-date order,
// as the posting books them and the print lists them, the plan of equal
// instalments the schedule dialog proposes, and the store of a plan.
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace auftraglib {

struct Instalment {
    Currency amount;
    tagKDATE due{};
};

// At most this many instalments make up a plan.
inline constexpr int kMaxInstalments = 120;

// The rows of the document in `plan` (an open *ABFTZ record); none for a
// null record.
std::vector<Instalment> ReadInstalments(tagWUXRECORD* plan, LONG documentId);

// The due date `months` months after `first`, on the same day of the
// month; a day the month lacks becomes its last day (31 January, one
// month on: 28 or 29 February; two months on: 31 March).
tagKDATE DueMonthsAfter(const tagKDATE& first, int months);

// `count` instalments of the total, due a month apart from `first`: each
// the total divided by the count, cut to the cent, the last one the total
// less the others. None for a count below 1.
std::vector<Instalment> EqualInstalments(const Currency& total, int count, const tagKDATE& first);

// What the plan leaves of the total to be scheduled.
Currency UnscheduledRest(const Currency& total, const std::vector<Instalment>& rows);

// Replaces the stored plan of the document by the rows that carry an
// amount, in one transaction; false with the stored plan unchanged.
bool StoreInstalments(HWND window, LONG documentId, const std::vector<Instalment>& rows);

}  // namespace auftraglib
