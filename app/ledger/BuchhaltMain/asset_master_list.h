#pragma once
// The master list of the fixed assets with their history (form
// "Historie"): per asset its head, master data, depreciation method and
// history, and either its book value and remaining life at the end of a
// fiscal year ("Anlagenauswahl", the assets acquired up to the end of that
// calendar year, optionally limited to ranges of both) or its year-end
// values over its life ("Wertverlauf", every asset in the number range).
#include <optional>

#include "utils/currency.h"
#include "win/types.h"

namespace buchhaltmain {

struct MasterListChoice {
    bool valueHistory = false;
    LONG year = 0;                      // 0: the current fiscal year
    LONG fromNumber = 0, toNumber = 0;  // both 0: every asset
    // A missing bound leaves its end of the range open; a range with
    // neither bound is not applied.
    std::optional<Currency> fromValue, toValue;
    std::optional<LONG> fromLife, toLife;
    int printCurrency = -1;
};

// 1 when a list header was printed, 0 when no asset was printed or the
// form cannot be opened.
int PrintAssetMasterList(HWND mainWindow, const MasterListChoice& choice);

}  // namespace buchhaltmain

// The selection dialog AnlDruck and the list. 1 when a list was printed.
int AnlageListeStamm(HWND mainWindow);
