#pragma once
// The dialog "Aconto" that makes or edits a down-payment request of an
// order or project: it proposes the amount from the documents made for it
// so far, stores the request (AuftragLib, down_payments.h) and prints it.
#include "win/types.h"

struct tagWUXRECORD;

namespace auftragdlg {

// Runs the dialog on the record: with isNew the record is the base (an
// order, a document of the window or a header made from a project) that a
// new request is made of; else a stored request that is edited. The
// window's own document is not touched. Always 1: the dialog tells the user
// what happened.
LONG AcontoDlg(HWND mainWindow, tagWUXRECORD* record, bool isNew);

}  // namespace auftragdlg
