#pragma once
// The instalment plan of an invoice paid in instalments: the dialog
// "ABFTeilzahlung" that shows the stored plan (or proposes one), lets the
// user split the total into equal instalments or enter them, and stores
// the plan before the invoice is printed or queued.
#include "win/types.h"

struct tagWUXRECORD;

namespace auftragdlg {

// The plan of the document (an *ABFDok record of the window, stored):
// 1 without a dialog when the document is no invoice (kinds 3 and 5) or is
// not paid in instalments; else 1 when the user confirmed a plan that
// covers the total (stored, and the document record marked paid in
// instalments without cash discount), 0 when cancelled or the dialog
// cannot open.
LONG DoTeilzahlungDlg(HWND mainWindow, tagWUXRECORD* document);

}  // namespace auftragdlg
