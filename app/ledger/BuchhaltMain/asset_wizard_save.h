#pragma once
// What the new-asset wizard makes of its pages: the asset record completed
// with its depreciation dates, its first history rows, the check of the
// past depreciation of an asset taken over, and the saving of the asset
// with its plan, history, past depreciation and, for a new asset bought
// from a supplier, its purchase posting, all in one transaction.
#include <vector>

#include "KtFibu3/depreciation_rows.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace buchhaltmain {

// One row of the wizard's table of earlier movements (takeover).
struct WizardMovement {
    tagKDATE date{};
    LONG kind = 0;
    Currency amount, quantity;
};
// The depreciation of one past calendar year (takeover).
struct PastDepreciation {
    LONG year = 0;
    Currency amount;
};

// Completes the record collected from the pages: AnlAlt, AnlEffDate (the
// first open day for a takeover, else the acquisition date), AnlPerFertig
// and AnlJahrFertig (the period before acquisition + useful life, period 12
// at the latest; period 12 of the acquisition year for a low-value asset).
// The depreciation start: the period of AnlEffDate.
PERIODE CompleteWizardAsset(HWND mainWindow, tagWUXRECORD* asset, bool takeover, const tagKDATE& firstOpenDay);
// The acquisition row (kind 2 at AnlDate with AnlKosten) or, for a
// takeover, the takeover row (kind 11 at AnlEffDate with AnlEffKosten) into
// the cleared history record.
void FillWizardHistoryRow(HWND mainWindow, const tagWUXRECORD* asset, tagWUXRECORD* hist, bool takeover);
// Whether past depreciation fits the asset: none at all, or a sum equal
// to cost minus residual value.
bool PastDepreciationFits(const std::vector<PastDepreciation>& past, const Currency& cost, const Currency& residual);

// Everything the wizard saves.
struct NewAsset {
    tagWUXRECORD* asset = nullptr;  // completed, on *sAnlagen
    const AuswertungMap* plan = nullptr;
    bool takeover = false;
    std::vector<WizardMovement> movements;  // takeover: first the acquisition, last the takeover
    std::vector<PastDepreciation> past;     // takeover
    Currency purchaseTax;                   // new asset with a supplier
};

// Saves in one transaction; false with nothing stored when a table cannot
// be opened or any step fails (a refused purchase posting has told the
// user already). The asset group's accounts become the asset's accounts.
bool SaveNewAsset(HWND mainWindow, const NewAsset& data);

}  // namespace buchhaltmain

// The new-asset wizard; 1 when an asset was saved, 0 when cancelled or the
// wizard cannot be built.
int AnlageWizard2(HWND mainWindow);
