#pragma once
// The euro conversion run of the confirmed wizard. It works on a copy and
// leaves the user in a defined company whatever happens:
//
// - variant 1: a consistent copy of the company is written to the copy's
//   file; the window switches to the copy, which is converted inside one
//   transaction. The source company is only read. On failure the window
//   switches back and the copy is deleted.
// - variant 2: the safety copy is written first; the company is then
//   converted inside one transaction, which a failure rolls back whole, so
//   that the company stays as it was.
//
// Both variants run only while the company is opened exclusively (no
// other workstation in it). The protocol is a private temporary file,
// shown at the end and then removed.
#include <string>

#include "KtUtils/euro_conversion.h"

namespace ktutils {

// The run; true when the company was converted (the wizard's result).
// summary is the text of the summary page, written into the protocol.
bool RunEuroConversion(EuroRun& run, const std::string& summary);

// Master data and statistics of the window's company converted; false when
// a step failed or the user cancelled (the caller rolls back).
bool ConvertEuroMasterData(EuroRun& run);

// The company constants of the converted company: the ledger currency set
// to the euro; in variant 1 also the copy's name and the start of its first
// euro year. False when they could not be written.
bool SetEuroCompanyConstants(EuroRun& run);

}  // namespace ktutils
