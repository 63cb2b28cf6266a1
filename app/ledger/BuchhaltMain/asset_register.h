#pragma once
// The fixed-asset register: the browse list of the company's assets with
// its low-value-asset and useful-life filters, and the proposal of the next
// asset number.
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace buchhaltmain {

// What the list's filter looks at of one asset and of the ledger settings.
struct AssetFilterView {
    bool showLowValue = false;    // ledger setting "GwG anzeigen"
    bool showDepreciated = false;  // ledger setting "abgeschr. Anlagen anzeigen"
    bool lowValue = false;        // the asset is a low-value asset
    bool inLife = false;          // the first open fiscal year lies in the asset's useful life
    bool boughtLater = false;     // acquired on or after the start of the next fiscal year
};

// Whether the list shows the asset: a low-value asset only while they are
// shown; otherwise every asset while depreciated ones are shown, else those
// in their useful life and those bought in a later fiscal year.
bool AssetShown(const AssetFilterView& view);

// Whether the fiscal year lies between the fiscal year of the asset's
// acquisition and its last year of depreciation (AnlJahrFertig when set and
// not after the year of AnlPerFertig, else the year of AnlPerFertig).
bool YearInAssetLife(HWND mainWindow, const tagWUXRECORD* asset, LONG year);

// Sets the field (a long field that keys its table) of the record to the
// highest stored number + 1, 1 for an empty table; only that field changes.
// 1 when the table held a row, else 0.
LONG SetNextFreeNumber(HWND mainWindow, tagWUXRECORD* record, const char* table, WORD field);

}  // namespace buchhaltmain

// Sets AnlNummer of the record (on *sAnlagen) to the highest stored number
// + 1; gaps are never reused. 1 when the table held an asset, 0 when it was
// empty (the number is then 1). Only AnlNummer of the record changes.
LONG FindNextFreeNumber(HWND mainWindow, tagWUXRECORD* record);

// The browse list of the fixed assets, positioned on the preselection (may
// be null). Afterwards the asset accruals and the investment-allowance
// allocation are enabled exactly when assets exist. 1 after the list
// closed, 0 when it could not be opened.
LONG BrowseAnl2(HWND mainWindow, tagWUXRECORD* preselection, LONG unused);
