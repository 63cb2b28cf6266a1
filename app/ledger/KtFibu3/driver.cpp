// The depreciation driver.
#include "KtFibu3/driver.h"

#include <algorithm>

#include "KtFibu/closing/ledger_constants.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

using ktfibu3::CLinear;
using ktfibu3::YearRow;

namespace {

// Room for the rows of the asset's plan (13 a year), so that filling the
// map does not rehash it again and again.
void ReserveRows(AuswertungMap* map, const tagWUXRECORD* asset, PERIODE from)
{
    // The record's end period can lie before from, so the years are counted signed. From 2024 to
    // 2028 gives 4 + 2 = 6 years, room for 78 more rows. A count outside 1 to 199 reserves
    // nothing, so an implausible end period cannot claim a huge table; the rows are still added
    // one by one later.
    const auto end = static_cast<PERIODE>(qvx::LongField(asset, k::AnlPerFertig));
    const long years = static_cast<long>(PeriodeGetJahr(end)) - static_cast<long>(PeriodeGetJahr(from)) + 2;
    if (years > 0 && years < 200) map->reserve(map->size() + static_cast<std::size_t>(years) * 13);
}

}  // namespace

int Auswertung(HWND window, tagWUXRECORD* asset, PERIODE from, const ktfibu3::HistoryTable* history, AuswertungMap* map)
{
    if (!asset || !map) return 0;
    const LONG art = qvx::LongField(asset, k::AnlAbschrArt);
    std::unique_ptr<CLinear> method = ktfibu3::MakeMethod(art);
    if (!method) return 1;
    method->Init(window, asset);
    // The order matters: old rows go first, then the history step gets the map, then Berechne
    // runs, because the plan reads additions, extra depreciation and Teilwert from rows already
    // present. Removing later would erase them.
    RemoveFrom(map, from);
    ReserveRows(map, asset, from);
    method->HistorieAusTabelle(asset, from, history, *map);
    method->Berechne(from, *map);
    if (art == AbschrLinear) {
        PERIODE end = 0;
        method->GetPerFertig(&end);
        // A plan that starts after its end period is still cumulated through the year row of its
        // first year.
        if (from > end) end = YearRow(PeriodeGetJahr(from));
        method->Kumuliere(from, end, *map);
    } else {
        method->Kumuliere(from, *map);
    }
    return 1;
}

int AuswertungWiz(HWND window, tagWUXRECORD* asset, PERIODE from, AuswertungMap* map)
{
    if (!asset || !map) return 1;
    std::unique_ptr<CLinear> method = ktfibu3::MakeMethod(qvx::LongField(asset, k::AnlAbschrArt));
    if (method) ReserveRows(map, asset, from);
    // Kumuliere runs only when both Init and Berechne answer nonzero; the function answers 1
    // either way.
    if (method && method->Init(window, asset) && method->Berechne(from, *map)) method->Kumuliere(from, *map);
    return 1;
}

int AuswertungDummy(HWND window, tagWUXRECORD* asset, PERIODE from, AuswertungMap* map)
{
    if (!asset || !map) return 1;
    const LONG art = qvx::LongField(asset, k::AnlAbschrArt);
    if (art != AbschrLinear) {
        // CLinear is created directly, since MakeMethod would return the asset's own method again.
        ktfibu3::CLinear linear;
        if (linear.Init(window, asset) && linear.Berechne(from, *map)) linear.Kumuliere(from, *map);
        return 1;
    }
    if (!qvx::LongField(asset, k::AnlBeweglich)) return 1;
    tagKDATE acquired{};
    GetFieldValue(asset, k::AnlDate, &acquired);
    tagCY highest{};
    AnbuGetInfo(window, 1, acquired, &highest);
    const LONG dauer = qvx::LongField(asset, k::AnlDauer);
    // A dauer of 10 gives 300 / 10 = 30, then capped at highest. A dauer of 0 or less divides by
    // 1, so the cap normally decides.
    Currency satz = Currency(300) / Currency(dauer > 0 ? static_cast<int>(dauer) : 1);
    satz = std::min(satz, Currency(highest));
    ktfibu3::CDegr degr;
    // Init reads the method from the record and copies the record, so the kind is switched before
    // it and set back once the plan is done. Linear is the right value to restore, because other
    // kinds returned above.
    qvx::SetLongField(asset, k::AnlAbschrArt, AbschrDegressiv);
    degr.Init(window, asset);
    degr.SetDegrSatz(satz);
    degr.Berechne(from, *map);
    degr.Kumuliere(from, *map);
    qvx::SetLongField(asset, k::AnlAbschrArt, AbschrLinear);
    return 1;
}

int AuswertJahr(HWND window, tagWUXRECORD* asset, LONG year, Currency rest, AuswertungMap* map)
{
    if (!asset || !map) return 0;
    const LONG art = qvx::LongField(asset, k::AnlAbschrArt);
    std::unique_ptr<CLinear> method = ktfibu3::MakeMethod(art);
    if (!method) return 1;
    const auto y = static_cast<unsigned>(year);
    method->Init(window, asset);
    if (art == AbschrLeistung) {
        const PERIODE first = MakePeriode(1, y);
        method->HistorieAusDatenbank(asset, first, *map);
        // This method's Berechne takes units as its first argument, so rest counts as the units of
        // the year itself; the years after it are planned by a second run.
        method->Berechne(rest, first, YearRow(y), *map);
        method->Kumuliere(first, YearRow(y), *map);
        method->Berechne(MakePeriode(1, y + 1), *map);
        method->Kumuliere(MakePeriode(1, y + 1), *map);
    } else {
        const PERIODE next = MakePeriode(1, y + 1);
        method->HistorieAusDatenbank(asset, next, *map);
        method->Berechne(rest, next, *map);
        method->Kumuliere(next, *map);
    }
    return 1;
}

int RemoveFrom(AuswertungMap* map, PERIODE from)
{
    if (!map) return 1;
    PERIODE p = from;
    // The walk stops at the first period without a row, and rows behind that gap stay. When from
    // itself has no row, just the year row of its year is erased.
    while (!map->empty()) {
        auto it = map->find(p);
        if (it == map->end()) break;
        map->erase(it);
        p = ktfibu3::NextPeriode(p);
    }
    map->erase(YearRow(PeriodeGetJahr(p)));
    return 1;
}

int AddAusArray(const tagCY* values, int count, tagCY* total)
{
    Currency sum;
    for (int i = 0; i < count; ++i) sum += Currency(values[i]);
    if (total) *total = sum.Cy();
    return 1;
}
