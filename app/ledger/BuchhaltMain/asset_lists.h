#pragma once
// The printed lists of the fixed assets through the form runtime: the
// asset register ("Anlagevermögen") and the fixed-asset schedule
// ("Anlagespiegel") of a fiscal year, grouped by asset group or asset
// account with a sum line per group. The selection dialog is AnlListe.
#include "utils/currency.h"
#include "win/types.h"

namespace buchhaltmain {

// What one list run prints.
struct AssetListChoice {
    bool schedule = false;  // the fixed-asset schedule, else the register
    bool byAccount = false;  // grouped by asset account, else by asset group
    bool detail = false;     // one line per asset ("Einzelnachweis")
    LONG year = 0;           // fiscal year
    LONG fromNumber = 0, toNumber = 0;  // both 0: every asset
    int printCurrency = -1;
};

// Prints the list; the form is opened at the first asset in the range.
// 1 when a list header was printed, 0 when nothing was (no asset, or the
// form could not be opened).
int PrintAssetList(HWND mainWindow, const AssetListChoice& choice);

}  // namespace buchhaltmain

// The selection dialog and the chosen list. 1 when a list was printed.
int AnlageSpiegelVermoegen(HWND mainWindow);
