#pragma once
// The instalment plan of a document (*ABFTZ): its rows in due-date order,
// as the posting books them and the print lists them.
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

// The rows of the document in `plan` (an open *ABFTZ record); none for a
// null record.
std::vector<Instalment> ReadInstalments(tagWUXRECORD* plan, LONG documentId);

}  // namespace auftraglib
