#pragma once
// What the files of the main window share beyond doc_window.h: the
// document date a new document starts with, the metal rates of a date and
// putting a customer into the document in the window.
#include "utils/date.h"
#include "win/types.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

struct tagWUXRECORD;

namespace auftragdlg {

// Global values: the document date, the display options (yes/no).
inline constexpr int kGlobDocDate = 20004, kGlobLangtext = 20102, kGlobDimtext = 20103, kGlobZeile2 = 20104;

// The date a new document gets: the global document date (value 20004),
// today when none is set.
tagKDATE DefaultDocDate();
// With metal surcharges in the constants: the metal rates valid at the
// date, in the document's currency, as offer rates (unless the document is
// a reversal) and as the document's rates (unless it is an offer), as far
// as `which` names them.
inline constexpr int kOfferRates = 1, kDocumentRates = 2;
void SetMetalRates(tagWUXRECORD* document, const tagKDATE& date, int which = kOfferRates | kDocumentRates);
// The customer (a *sPersKto record positioned on it) becomes the customer
// of the document in the window: header, conditions, first row, totals.
void TakeCustomer(tagWUXRECORD* customer);
// Whether the customer number is that of a customer; the record then holds it.
bool FindCustomer(tagWUXRECORD* customer, const char* number);
// A record of the same definition holding the same values.
inline qvx::RecordPtr CopyOfRecord(const tagWUXRECORD* record)
{
    qvx::RecordPtr copy(CreateDuplicateRecord(record));
    if (copy && !CopyRecord(copy.get(), record)) copy.reset();
    return copy;
}
// A copy of a stored document becomes a new document of its own: no id,
// number, print, posting or completion of the stored one goes with it, and
// it is dated as a new document is.
void StartAsNewDocument(tagWUXRECORD* doc);
// The command that makes the final invoice of the order in docRec (the
// final-invoice path of the new-document commands).
inline constexpr UINT kFinalFromOrder = 63367;
// The position table's row count.
int PosRowCount();

}  // namespace auftragdlg
