// The performance-based method: the basis written off by the units the
// asset delivers, a year taken as twelve times the monthly estimate.
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu3/depreciation_method.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktfibu3 {

int CLstg::Init(HWND window, const tagWUXRECORD* asset)
{
    const int result = CLinear::Init(window, asset);
    if (!asset) return result;
    if (leiEh_ == Currency()) return 0;
    ehSatz_ = basis_ / leiEh_;
    ehSatz_.Round(4, 0, 1);
    return result;
}

void CLstg::ReadFromRecord(const tagWUXRECORD* asset)
{
    CLinear::ReadFromRecord(asset);
    leiEh_ = qvx::MoneyField(asset, k::AnlLeiEh);
    leiGuessMtl_ = qvx::MoneyField(asset, k::AnlLeiGuessMtl);
    leiDim_ = qvx::TextField(asset, k::AnlLeiDim);
}

void CLstg::WriteToRecord(tagWUXRECORD* asset) const
{
    CLinear::WriteToRecord(asset);
    qvx::SetMoneyField(asset, k::AnlLeiEh, leiEh_);
    qvx::SetMoneyField(asset, k::AnlLeiGuessMtl, leiGuessMtl_);
    SetFieldValue(asset, k::AnlLeiDim, leiDim_.c_str());
}

int CLstg::Berechne(PERIODE from, PERIODE to, AuswertungMap& map) { return Berechne(leiGuessMtl_ * 12, from, to, map); }

int CLstg::Berechne(Currency units, PERIODE from, AuswertungMap& map) { return Berechne(units, from, 0, map); }

int CLstg::Berechne(Currency units, PERIODE from, PERIODE to, AuswertungMap& map)
{
    const bool open = to == 0;  // a plan without end period
    if (!open && from > to) return 0;
    if (static_cast<int>(PeriodeGetJahr(from)) > jahrFertig_) return 0;
    const Currency memo = memoValue();
    const Currency yearAmount = ehSatz_ * units;
    Currency remaining = basis_ - vorAfA_;
    // Without units the plan would never reach memo.
    if (open && yearAmount <= Currency()) return 0;

    auto take = [&](Currency amount) {
        if (remaining < amount + memo) {
            amount = remaining - memo;
            remaining = memo;
        } else {
            remaining -= amount;
        }
        return amount;
    };
    auto store = [&](MonatsAuswertung* r, unsigned year, const Currency& amount, PERIODE first, PERIODE last) {
        r->SetAfA(amount);
        r->SetAfAGes(amount);
        r->SetPeriode(YearRow(year));
        VerteileAfA(first, last, amount, AbschrLeistung, map);
    };

    unsigned y = PeriodeGetJahr(from);
    if (MonatsAuswertung* r = row(map, YearRow(y))) {
        Currency amount = yearAmount;
        if (y == PeriodeGetJahr(effPeriode_) && PeriodeGetPeriode(effPeriode_) != 13)
            amount = yearAmount / 12 * static_cast<int>(13 - PeriodeGetPeriode(effPeriode_));
        amount = take(amount + r->GetApAfA());
        // A plan that ends in its first year ends its months there too.
        store(r, y, amount, from, !open && y == PeriodeGetJahr(to) ? to : MakePeriode(12, y));
    }
    for (;;) {
        ++y;
        if (!open && y >= PeriodeGetJahr(to)) break;
        if (remaining <= memo) break;
        MonatsAuswertung* r = row(map, YearRow(y));
        if (!r) break;
        store(r, y, take(yearAmount + r->GetApAfA()), MakePeriode(1, y), MakePeriode(12, y));
    }
    if (!open && y > PeriodeGetJahr(to)) {
        // The plan ended with its first year. When that is the last year of
        // the useful life (an asset taken over in its last year) it also
        // takes the rest, as the last year of a longer plan does; a plan of
        // one earlier year writes no row after it.
        const unsigned last = PeriodeGetJahr(to);
        if (last < PeriodeGetJahr(perFertig_) || remaining <= memo) return 1;
        MonatsAuswertung* r = row(map, YearRow(last));
        if (r) store(r, last, r->GetAfA() + remaining - memo, from, to);
        return 1;
    }
    if (remaining > memo) {
        MonatsAuswertung* r = row(map, YearRow(y));
        if (!r) return 1;
        store(r, y, remaining - memo, MakePeriode(1, y), open ? MakePeriode(12, y) : to);
    }
    return 1;
}

}  // namespace ktfibu3
