#pragma once
// The ledger side of the euro conversion into a new company: the ledger of
// the copy starts afresh. One fiscal year (the first euro year) replaces the
// year headers, the ledger constants get their euro values, postings and
// open items are emptied, the balances from the last national year on are
// converted, and the balances of that year are posted into the euro year
// as carry-forwards ("EURO-SV"), one collected open item per customer and
// supplier, whose terms, dunning mark and due date follow the wizard's
// options.
//
// It runs on the window's company, which is the copy, inside the run's
// transaction: the old balances and open items are read from the copy
// before its ledger is emptied, so the source company is never opened. A
// failure returns 1 and the caller rolls everything back.
//
// The ledger library fills the slots of ktutils::EuroLedger() with these
// functions when it is loaded.
#include "KtUtils/euro_conversion.h"

namespace ktfibu {

// Variant 1: 0 when the ledger of the new company was converted, 1 when it
// failed or the user cancelled.
int ConvertFiBu(ktutils::EuroRun& run);

// The fixed-asset values of the ledger constants in euro, by the company's
// country (Austria: 363.36, 0, 0; else 410.00, 0.50, 50.00).
struct EuroAssetLimits {
    Currency gwg, rem, ab;
};
EuroAssetLimits EuroAssetLimitsFor(LONG country);

}  // namespace ktfibu
