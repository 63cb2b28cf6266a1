// The declining-balance method and its switch to linear depreciation.
#include <algorithm>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu3/depreciation_method.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"

namespace k = ids::KtrWin;

namespace ktfibu3 {

// Computes a declining-balance plan year by year: a year's amount is normally a percentage of the
// book value left, until the linear method takes over or the last year writes off the rest.
// SwitchK feeds applySwitchRule, which sets wechselPeriode_; CDegr::Berechne books the years
// before that period and passes the remaining basis to CLinear::Berechne. Rate, useful life and
// the start and effective periods must be set before that, because the switch is derived from them
// when wechsel_ is set.
int SwitchK(Currency satz, int dauer)
{
    // Avoids dividing by zero; with this k applySwitchRule arrives at the start year itself, or
    // the next one for a late start.
    if (satz == Currency()) return dauer + 1;
    // Rounded up: the switch year is then the first in which linear
    // depreciation of the rest over the remaining years reaches the
    // declining amount.
    Currency k = Currency(100) / satz;
    k.Round(0, 1);
    // Value() counts ten-thousandths: 30 percent gives 3.3333, rounded up to 4.0000, which is
    // 40000 here and returns 4.
    return static_cast<int>(k.Value() / 10000);
}

void CDegr::applySwitchRule()
{
    // Ten years at 30 percent from period 1 of 2003: k is 4, so the year is 2003 + 10 + 1 - 4 =
    // 2010. A start in period 7 or later moves it to 2011.
    const int k = SwitchK(degrSatz_, dauer_);
    const int late = PeriodeGetPeriode(startPeriode_) >= 7 ? 1 : 0;
    const int year = static_cast<int>(PeriodeGetJahr(startPeriode_)) + dauer_ + 1 - k + late;
    wechselPeriode_ = MakePeriode(1, static_cast<unsigned>(year));
    // The linear part must not begin before the asset's effective period.
    if (wechselPeriode_ < effPeriode_) wechselPeriode_ = effPeriode_;
}

void CDegr::SetDegrSatz(Currency satz)
{
    // Stored before the rule runs, because applySwitchRule reads degrSatz_.
    degrSatz_ = satz;
    if (wechsel_) applySwitchRule();
}

int CDegr::WechselLinear(PERIODE* periode, AuswertungMap&)
{
    *periode = MakePeriode(1, PeriodeGetJahr(*periode));
    // Holds for the plan while wechsel_ is 0; otherwise Berechne derives the period again and
    // overwrites it.
    wechselPeriode_ = *periode;
    return 1;
}

void CDegr::ReadFromRecord(const tagWUXRECORD* asset)
{
    CLinear::ReadFromRecord(asset);
    degrSatz_ = qvx::MoneyField(asset, k::AnlDegrP);
    wechsel_ = qvx::LongField(asset, k::AnlWechselAfAArt) ? 1 : 0;
}

void CDegr::WriteToRecord(tagWUXRECORD* asset) const
{
    CLinear::WriteToRecord(asset);
    qvx::SetMoneyField(asset, k::AnlDegrP, degrSatz_);
    qvx::SetLongField(asset, k::AnlWechselAfAArt, wechsel_);
}

int CDegr::Berechne(Currency basis, PERIODE from, PERIODE to, AuswertungMap& map)
{
    if (from > to || static_cast<int>(PeriodeGetJahr(from)) > jahrFertig_) return 0;
    if (wechsel_)
        applySwitchRule();
    else if (wechselPeriode_ == 0)
        wechselPeriode_ = MakePeriode(PeriodeGetPeriode(perFertig_), PeriodeGetJahr(perFertig_) + 1);
    // Without the switch rule an unset period was placed one year after perFertig_, so a plan
    // ending there stays declining throughout, while a period set by WechselLinear is kept.
    const unsigned switchYear = PeriodeGetJahr(wechselPeriode_);
    if (PeriodeGetJahr(from) >= switchYear) return CLinear::Berechne(basis, wechselPeriode_, to, map);
    if (vereinfachung_) to = halfYearEnd(to);
    const Currency memo = memoValue();

    unsigned y = PeriodeGetJahr(from);
    if (MonatsAuswertung* r = row(map, YearRow(y))) basis += r->GetZugang();
    // Must come before the first year is booked, since the special depreciation is read from the
    // row below and deducted from the basis.
    if (sonderTyp_) SonderAfA(sonderStart_, map);
    Currency yearAmount = basis.GetPercent(degrSatz_, 1);
    const PERIODE startMonth = from;

    if (y < PeriodeGetJahr(to)) {
        if (MonatsAuswertung* r = row(map, YearRow(y))) {
            if (y == PeriodeGetJahr(effPeriode_)) {
                const unsigned eff = PeriodeGetPeriode(effPeriode_);
                if (vereinfachung_) {
                    // The simplified rule grants a full year for periods 1 to 6 and half a year
                    // from period 7 on.
                    if (eff >= 7) yearAmount = yearAmount / 2;
                } else {
                    // Counts the effective month itself: period 4 leaves 9 months, so 12,000 a
                    // year becomes 9,000.
                    yearAmount = yearAmount / 12 * static_cast<int>(13 - eff);
                }
            }
            yearAmount.Round(0, 0, 1);
            Currency first = yearAmount + r->GetApAfA();
            // A Teilwert replaces the scheduled amount, ApAfA included: basis 10,000 and Teilwert
            // 6,000 give 4,000.
            if (r->GetTeilwert() != Currency()) first = basis - r->GetTeilwert();
            const Currency total = first + r->GetSonder();
            r->SetAfA(first);
            r->SetAfAGes(total);
            r->SetPeriode(YearRow(y));
            VerteileAfA(startMonth, MakePeriode(12, y), first, AbschrDegressiv, map);
            basis -= total;
            if (wechsel_ && y + 1 == switchYear) {
                // The year before the switch hands its book value to the
                // linear plan.
                r->SetRest(basis);
                return CLinear::Berechne(basis, wechselPeriode_, to, map);
            }
        }
    }

    // Stops before the year of `to`, whose amount is the whole rest and not a percentage.
    for (++y; y < PeriodeGetJahr(to); ++y) {
        if (basis <= memo) break;
        MonatsAuswertung* r = row(map, YearRow(y));
        if (!r) break;
        basis += r->GetZugang();
        yearAmount = basis.GetPercent(degrSatz_, 1);
        yearAmount.Round(0, 0, 1);
        Currency first = yearAmount + r->GetApAfA();
        if (r->GetTeilwert() != Currency()) first = basis - r->GetTeilwert();
        // Takes basis by reference and lowers it, so the next pass and the linear plan start from
        // the new book value.
        bookYear(r, y, first, basis, memo, MakePeriode(1, y), AbschrDegressiv, map);
        if (wechsel_ && y + 1 == switchYear) {
            r->SetRest(basis);
            return CLinear::Berechne(basis, wechselPeriode_, to, map);
        }
    }

    // A plan inside one fiscal year (a taken-over asset in its last year)
    // writes off its basis in that year, from its first month on.
    const bool oneYear = PeriodeGetJahr(startMonth) == PeriodeGetJahr(to);
    // The loop header has already advanced y past the single year, so it is set back.
    if (oneYear) y = PeriodeGetJahr(to);
    if (basis > memo) {
        MonatsAuswertung* r = row(map, YearRow(y));
        if (!r) return 1;
        Currency first = basis - memo;
        first.Round(2, 0);
        r->SetAfA(first);
        r->SetAfAGes(first + r->GetSonder());
        r->SetPeriode(YearRow(y));
        VerteileAfA(oneYear ? startMonth : MakePeriode(1, y), to, first, AbschrDegressiv, map);
    }
    return 1;
}

}  // namespace ktfibu3

// Ten years at 30 percent: 10 - 4 + 2 = 8, the same year applySwitchRule finds for an early start,
// 2010 being the eighth from 2003.
int WechselJahr(Currency satz, int dauer) { return dauer - ktfibu3::SwitchK(satz, dauer) + 2; }
