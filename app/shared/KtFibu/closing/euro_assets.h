#pragma once
// The euro conversion of the fixed assets, in both variants of the
// conversion wizard: the amounts of the asset master, the asset history and
// the stored depreciation results converted from the national currency to
// the euro, row by row. Rates, units, quantities, dates and lives stay.
#include "KtUtils/euro_conversion.h"

namespace ktfibu {

// 0 when the three tables were converted (or a table is missing), 1 when
// the user cancelled.
int ConvertAnBu(ktutils::EuroRun& run);

}  // namespace ktfibu
