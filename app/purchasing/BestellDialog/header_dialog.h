#pragma once
// The header dialog of the purchasing window (EditDocKopf, doc_window.h)
// and what it is built from.
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace bestelldlg {

// The delivery date after the delivery week changed to the week starting
// on `monday`: a date from 0 to 7 days after that Monday stays (false),
// any other becomes the Monday (true, *result set).
bool DeliveryDateForWeek(const tagKDATE& date, const tagKDATE& monday, tagKDATE* result);

// Edits the memo field in the text editor with the button that inserts a
// text block; 1 when the text was changed and stored in the field.
LONG EditDocText(tagWUXRECORD* record, WORD field, const char* title);

}  // namespace bestelldlg
