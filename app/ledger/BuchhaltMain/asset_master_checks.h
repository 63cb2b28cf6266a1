#pragma once
// The check of an asset's master data before it is saved. It reads a plain
// picture of the asset and of the ledger settings and changes nothing; the
// first refusal names the message and the field whose cell takes the focus.
#include <optional>
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace buchhaltmain {

struct AssetMaster {
    std::string shortName;  // AnlKurzBez
    tagKDATE acquired{};    // AnlDate; empty: day 0
    PERIODE acquiredPeriod = 0;
    Currency cost;          // AnlKosten
    LONG life = 0;          // AnlDauer
    int method = 0;         // AnlAbschrArt
    bool takenOver = false;  // AnlAlt
    bool lowValue = false;   // AnlGering
    bool groupExists = true;
    Currency decliningRate;  // AnlDegrP
    Currency expectedUnits, monthlyUnits;  // AnlLeiEh, AnlLeiGuessMtl
};

// What the check reads of the company.
struct AssetMasterLimits {
    PERIODE lastClosedPeriod = 0;  // closing period of the last completely closed fiscal year
    Currency lowValueLimit;        // FKAnbuGwG
    Currency recordingThreshold;   // FKAnbuAb
    Currency legalDecliningRate;   // highest declining rate at the acquisition date; 0: none
};

struct AssetMasterRefusal {
    UINT message = 0;
    WORD field = 0;

    friend bool operator==(const AssetMasterRefusal&, const AssetMasterRefusal&) = default;
};

// Empty fields (13709), an acquisition in a closed year (13705), a
// low-value asset above the limit (13707), a life below two years (13820),
// a cost not above the recording threshold (13708), a missing group (13704)
// and the rate or units of the method. The declining rate may reach three
// times the linear rate as the dialog proposes it (rounded to cents) and
// the legal maximum; performance-based assets have no useful life. A
// declining-balance asset without useful life is refused without a message
// (message 0).
std::optional<AssetMasterRefusal> CheckAssetMaster(const AssetMaster& asset, const AssetMasterLimits& limits);

}  // namespace buchhaltmain
