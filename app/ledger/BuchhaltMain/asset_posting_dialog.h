#pragma once
// The posting data of one movement of an asset's history: before an
// addition or a sale is posted, the user gives the voucher number, the
// posting text, the period and the tax key with the tax amount. The
// movement's period, tax key and tax are written into the history row only
// when the user confirms data that pass the check; cancelling leaves the row
// as it was.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace buchhaltmain {

// The period the dialog proposes for a movement dated in `period`: the
// period after the last closed one of its fiscal year, period 1 when none is
// closed.
PERIODE ProposedPostingPeriod(HWND mainWindow, PERIODE period);

}  // namespace buchhaltmain

// Kind 2 (addition), 7 (sale) or 8 (loss; no voucher number, no tax); the
// text goes in as the proposal and comes back as accepted, like the voucher
// number. 1 when confirmed, 0 when cancelled or the dialog cannot open.
int DlgBuchData(HWND mainWindow, tagWUXRECORD* hist, std::string* text, std::string* voucher, int kind,
                const char* assetName);
