// The check of an asset's master data before saving.
#include "BuchhaltMain/asset_master_checks.h"

#include "KtFibu3/depreciation_rows.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

// Tests a picture of an asset's master data against the company's limits and returns the first
// refusal, or nothing when the asset may be saved. Missing basic fields come first, then the rules
// on date, cost, life and group, and last the fields of the declining and the performance method.
// An amount of 0 counts as an empty field.
bool empty(const Currency& c) { return c.Value() == 0; }

std::optional<AssetMasterRefusal> refuse(UINT message, WORD field) { return AssetMasterRefusal{message, field}; }

// The highest declining rate: three times the linear rate, to cents, and
// at most the legal maximum.
Currency highestDecliningRate(LONG life, const Currency& legal)
{
    // life must not be 0 here, which CheckAssetMaster has refused before. A life of 7 gives 300 /
    // 7 = 42.86; a legal maximum of 25 lowers that to 25, and a maximum of 0 sets no limit.
    Currency rate = Currency(300) / static_cast<int>(life);
    rate.Round(2, 0);
    return !empty(legal) && legal.Value() < rate.Value() ? legal : rate;
}

}  // namespace

std::optional<AssetMasterRefusal> CheckAssetMaster(const AssetMaster& a, const AssetMasterLimits& limits)
{
    const bool performance = a.method == AbschrLeistung;
    if (a.shortName.empty()) return refuse(m::sFeldLeer, k::AnlKurzBez);
    if (a.acquired.day == 0 && a.acquired.month == 0 && a.acquired.year == 0) return refuse(m::sFeldLeer, k::AnlDate);
    if (empty(a.cost)) return refuse(m::sFeldLeer, k::AnlKosten);
    if (!performance && a.life == 0) return refuse(m::sFeldLeer, k::AnlDauer);
    if (!a.takenOver && a.acquiredPeriod <= limits.lastClosedPeriod) return refuse(m::sAnschaffungZuAlt, k::AnlDate);
    // A cost equal to the low-value limit passes here, while a cost equal to the recording
    // threshold is refused below.
    if (a.lowValue && a.cost.Value() > limits.lowValueLimit.Value()) return refuse(m::sGwGAktiviert, k::AnlKosten);
    if (!performance && a.life <= 1 && !a.lowValue) return refuse(m::sMindestensZweiJahre, k::AnlDauer);
    if (a.cost.Value() <= limits.recordingThreshold.Value()) return refuse(m::sKostenZuGering, k::AnlKosten);
    if (!a.groupExists) return refuse(m::sGruppeFehlt, k::AnlGruppe);
    if (a.method == AbschrDegressiv) {
        if (empty(a.decliningRate)) return refuse(m::sFeldLeer, k::AnlDegrP);
        if (a.life == 0) return refuse(0, k::AnlDauer);
        if (a.decliningRate.Value() > highestDecliningRate(a.life, limits.legalDecliningRate).Value())
            return refuse(m::sSatzZuHoch, k::AnlDegrP);
    }
    if (performance) {
        if (empty(a.expectedUnits)) return refuse(m::sFeldLeer, k::AnlLeiEh);
        if (empty(a.monthlyUnits)) return refuse(m::sFeldLeer, k::AnlLeiGuessMtl);
    }
    return std::nullopt;
}

}  // namespace buchhaltmain
