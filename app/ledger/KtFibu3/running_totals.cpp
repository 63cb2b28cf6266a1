// The running totals of a plan: residual book value, accumulated
// depreciation and special depreciation, and the result of a disposal.
#include "KtFibu3/depreciation_method.h"
#include "KtFibu3/driver.h"

namespace ktfibu3 {

int CLinear::Kumuliere(PERIODE from, PERIODE to, AuswertungMap& map)
{
    const unsigned fromYear = PeriodeGetJahr(from);
    Currency sonderSum;
    if (fromYear != PeriodeGetJahr(effPeriode_)) {
        if (auto prevYear = map.find(YearRow(fromYear - 1)); prevYear != map.end()) vorAfA_ = prevYear->second.GetKum();
        auto before = map.find(PrevPeriode(from));
        if (before == map.end()) return 0;
        sonderSum = before->second.GetSonderSumme();
    }
    if (vereinfachung_) to = halfYearEnd(to);

    Currency rest = basis_ - vorAfA_, kum = vorAfA_, yearSum, yearSonder, extra;
    unsigned currentYear = 0;
    MonatsAuswertung* disposal = nullptr;
    PERIODE disposalAt = 0;
    for (PERIODE p = from; p <= to && !disposal; p = NextPeriode(p)) {
        auto it = map.find(p);
        if (it == map.end()) continue;
        MonatsAuswertung& r = it->second;
        if (PeriodeGetJahr(p) != currentYear) {
            currentYear = PeriodeGetJahr(p);
            auto yearRow = map.find(YearRow(currentYear));
            rest += (yearRow != map.end() ? yearRow->second : r).GetZugang();
        }
        if ((r.GetVerkauf() || r.GetVerlust()) && !gering_) {
            disposal = &r;
            disposalAt = p;
            if (vereinfachung_ && jahrFertig_ == static_cast<int>(PeriodeGetJahr(startPeriode_)))
                extra = r.GetAfA() * static_cast<int>(12 - PeriodeGetPeriode(p));
        }
        if (PeriodeGetPeriode(p) <= 12) {
            // Most months carry no special depreciation and only the
            // disposal's month an extra amount: zeros are not added.
            Currency total = r.GetAfAGes();
            if (disposal) total += extra;
            if (const Currency sonder = r.GetSonder(); sonder != Currency()) {
                yearSonder += sonder;
                sonderSum += sonder;
            }
            yearSum += total;
            rest -= total;
            kum += total;
        } else {
            yearSum = Currency();
            yearSonder = Currency();
        }
        r.SetSonderSumme(sonderSum);
        r.SetRest(rest);
        r.SetKum(kum);
    }

    if (disposal) {
        // The disposal ends the plan: its result is the recorded amount less
        // the book value, and the year row holds the year up to it. The
        // months' totals already hold their special depreciation.
        const PERIODE p = disposalAt;
        disposal->SetGewinn(disposal->GetGewinn() - rest);
        MonatsAuswertung yearRow = *disposal;
        yearRow.SetAfA(yearSum - yearSonder);
        yearRow.SetAfAGes(yearSum);
        yearRow.SetSonder(yearSonder);
        yearRow.SetPeriode(YearRow(PeriodeGetJahr(p)));
        RemoveFrom(&map, NextPeriode(p));
        map[YearRow(PeriodeGetJahr(p))] = yearRow;
        return 1;
    }
    auto last = map.find(YearRow(PeriodeGetJahr(to)));
    if (last == map.end()) return 0;
    last->second.SetSonderSumme(sonderSum);
    last->second.SetRest(rest);
    last->second.SetKum(kum);
    return 1;
}

}  // namespace ktfibu3
