// The company settings of the depreciation plans.
#include "KtFibu3/asset_settings.h"

#include <map>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtUtils/context.h"
#include "KtUtils/periods.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktfibu3 {

namespace {

// One entry for each window with a live DepreciationRun. A plan that took the settings shares
// their ownership, so erasing the entry at the end of the run does not pull them away from a plan
// still at work.
std::map<HWND, std::shared_ptr<const AssetSettings>>& Runs()
{
    static std::map<HWND, std::shared_ptr<const AssetSettings>> runs;
    return runs;
}

}  // namespace

AssetSettings::AssetSettings(HWND window)
{
    tagWUXRECORD* konst = nullptr;
    if (KtGetFKonst(window, &konst, FALSE) && konst)
        hasStart_ = GetFieldValue(konst, ids::KtrWin::FKonstAnfBuchJahr, &start_) != FALSE;
    constants_.reset(CreateRecord(window, ktfibu::Instance(), "$sFibuK"));
    // When the ledger constants cannot be read the record is dropped, so a null constants_ is the
    // one sign of missing constants: memo_ then stays 0 and highestRate() returns 0.
    if (constants_ && !ktfibu::ReadFibuKonst(window, constants_.get())) constants_.reset();
    if (constants_) memo_ = qvx::MoneyField(constants_.get(), ids::KtFibu::FKAnbuRem);
    country_ = KtGetLand(window);
}

PERIODE AssetSettings::period(const tagKDATE& date) const
{
    PERIODE p = 0;
    if (hasStart_) ktutils::PeriodOfDate(start_, date, &p);
    return p;
}

Currency AssetSettings::highestRate(const tagKDATE& date) const
{
    tagCY rate{};
    if (constants_) ktfibu::HighestDecliningRate(constants_.get(), date, &rate);
    return Currency(rate);
}

std::shared_ptr<const AssetSettings> AssetSettings::For(HWND window)
{
    auto it = Runs().find(window);
    // Settings made here are not entered in the map. They belong to the caller, and the next call
    // outside a run builds new ones.
    return it != Runs().end() ? it->second : std::make_shared<const AssetSettings>(window);
}

DepreciationRun::DepreciationRun(HWND window) : window_(window)
{
    Runs()[window] = std::make_shared<const AssetSettings>(window);
}

DepreciationRun::~DepreciationRun() { Runs().erase(window_); }

}  // namespace ktfibu3
