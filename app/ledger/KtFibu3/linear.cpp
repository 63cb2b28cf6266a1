// The method object's set-up and the linear plan.
#include <algorithm>

#include "KtFibu3/depreciation_method.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktfibu3 {

namespace {

unsigned Year(PERIODE p) { return PeriodeGetJahr(p); }
unsigned Month(PERIODE p) { return PeriodeGetPeriode(p); }

PERIODE PeriodField(const tagWUXRECORD* r, WORD id) { return static_cast<PERIODE>(qvx::LongField(r, id)); }

bool IsNullDate(const tagKDATE& d) { return d.day == 0 && d.month == 0 && d.year == 0; }

}  // namespace

// Kinds without a class yield null, which callers must test before use.
std::unique_ptr<CLinear> MakeMethod(LONG abschrArt)
{
    switch (abschrArt) {
    case AbschrLinear: return std::make_unique<CLinear>();
    case AbschrDegressiv: return std::make_unique<CDegr>();
    case AbschrLeistung: return std::make_unique<CLstg>();
    default: return nullptr;
    }
}

// basis_ holds AnlEffKosten only until Init moves that value to effKosten_ and puts the full cost
// in its place. CLstg extends this step with its own fields.
void CLinear::ReadFromRecord(const tagWUXRECORD* a)
{
    abschrArt_ = static_cast<tagAbschreibungsart>(qvx::LongField(a, k::AnlAbschrArt));
    beweglich_ = qvx::LongField(a, k::AnlBeweglich) ? 1 : 0;
    anlDate_ = qvx::FieldValue<tagKDATE>(a, k::AnlDate);
    anlEffDate_ = qvx::FieldValue<tagKDATE>(a, k::AnlEffDate);
    kosten_ = qvx::MoneyField(a, k::AnlKosten);
    basis_ = qvx::MoneyField(a, k::AnlEffKosten);
    dauer_ = qvx::LongField(a, k::AnlDauer);
    gering_ = qvx::LongField(a, k::AnlGering) ? 1 : 0;
    vereinfachung_ = qvx::LongField(a, k::AnlVereinfachung) ? 1 : 0;
    jahrFertig_ = qvx::LongField(a, k::AnlJahrFertig);
    perFertig_ = PeriodField(a, k::AnlPerFertig);
    sonderTyp_ = qvx::LongField(a, k::AnlSonderTyp);
    nAbnutzbar_ = qvx::LongField(a, k::AnlNAbnutzbar) ? 1 : 0;
    alt_ = qvx::LongField(a, k::AnlAlt) ? 1 : 0;
}

void CLinear::WriteToRecord(tagWUXRECORD* a) const
{
    qvx::SetLongField(a, k::AnlAbschrArt, abschrArt_);
    qvx::SetLongField(a, k::AnlBeweglich, beweglich_);
    SetFieldValue(a, k::AnlDate, &anlDate_);
    SetFieldValue(a, k::AnlEffDate, &anlEffDate_);
    qvx::SetMoneyField(a, k::AnlKosten, kosten_);
    qvx::SetMoneyField(a, k::AnlEffKosten, basis_);
    qvx::SetLongField(a, k::AnlDauer, dauer_);
    qvx::SetLongField(a, k::AnlGering, gering_);
    qvx::SetLongField(a, k::AnlVereinfachung, vereinfachung_);
    qvx::SetLongField(a, k::AnlJahrFertig, jahrFertig_);
    qvx::SetLongField(a, k::AnlPerFertig, static_cast<LONG>(perFertig_));
    qvx::SetLongField(a, k::AnlSonderTyp, sonderTyp_);
    qvx::SetLongField(a, k::AnlNAbnutzbar, nAbnutzbar_);
    qvx::SetLongField(a, k::AnlAlt, alt_);
}

// Loads the fields, then derives the periods, amounts and template row the plan works with. The
// other methods rely on settings_, so Init must have succeeded before they run.
int CLinear::Init(HWND window, const tagWUXRECORD* asset)
{
    window_ = window;
    if (!asset) return 0;
    ReadFromRecord(asset);
    // The private copy is created once; a repeated Init refreshes it in place.
    if (!asset_) asset_.reset(CreateDuplicateRecord(asset));
    if (!asset_ || !CopyRecord(asset_.get(), asset)) return 0;
    settings_ = AssetSettings::For(window);
    startPeriode_ = settings_->period(anlDate_);
    // The fallback must come before effPeriode_ is derived from the date.
    if (IsNullDate(anlEffDate_)) anlEffDate_ = anlDate_;
    effPeriode_ = settings_->period(anlEffDate_);
    // An empty AnlEffKosten means nothing was written off beforehand. With a cost of 1000 and 800
    // in that field, effKosten_ is 800, vorAfA_ 200 and basis_ 1000; with 0 in it, effKosten_ is
    // 1000 and vorAfA_ 0.
    const Currency eff = basis_ == Currency() ? kosten_ : basis_;
    effKosten_ = eff;
    vorAfA_ = kosten_ - eff;
    basis_ = kosten_;
    sonderEnde_ = MakePeriode(Month(perFertig_), Year(perFertig_) + 1);
    maxDegrSatz_ = settings_->highestRate(anlDate_);
    // This row is initialised once from the copied record and then serves as the template for new
    // map rows in row().
    freshRow_ = MonatsAuswertung();
    freshRowValid_ = freshRow_.Init(asset_.get()) != 0;
    return 1;
}

// Returns the row of p, adding a copy of the template when there is none; an existing row keeps
// its values. If the template could not be initialised, only existing rows are found, so callers
// must expect null. bookYear keeps the returned pointer while further rows are added, so the map
// must not move its elements.
MonatsAuswertung* CLinear::row(AuswertungMap& map, PERIODE p)
{
    if (!freshRowValid_) {
        auto it = map.find(p);
        return it != map.end() ? &it->second : nullptr;
    }
    auto [it, added] = map.try_emplace(p, freshRow_);
    if (added) it->second.SetPeriode(p);
    return &it->second;
}

Currency CLinear::memoValue() const { return settings_->memo(); }

PERIODE CLinear::halfYearEnd(PERIODE to)
{
    // Goes back to the last completed half-year: March 2028 becomes December 2027, August 2028
    // becomes June 2028, and a period of 12 or above stays.
    const unsigned m = Month(to);
    if (m < 6) return MakePeriode(12, Year(to) - 1);
    if (m < 12) return MakePeriode(6, Year(to));
    return to;
}

int CLinear::MonateZwischen(PERIODE a, PERIODE b)
{
    // Both end months count: April 2024 to March 2025 gives 12 - 4 + 3 + 1 = 12. A year row,
    // period 13, counts as December, and a reversed range gives 0.
    if (b < a) return 0;
    const int pa = std::min<int>(Month(a), 12), pb = std::min<int>(Month(b), 12);
    return (static_cast<int>(Year(b)) - static_cast<int>(Year(a))) * 12 - pa + pb + 1;
}

// Works in three stages: the first year with its partial amount, the full years before the year of
// to, and a last year that takes whatever is left above memo. remaining carries the book value
// through all of them.
int CLinear::Berechne(Currency basis, PERIODE from, PERIODE to, AuswertungMap& map)
{
    if (from > to || static_cast<int>(Year(from)) > jahrFertig_) return 0;
    // With gering_ set the whole basis is written off in the first year, down to zero instead of
    // the memo value.
    const Currency memo = gering_ ? Currency() : memoValue();
    const unsigned y = Year(from);
    if (MonatsAuswertung* r = row(map, YearRow(y))) basis += r->GetZugang();
    Currency remaining = basis;
    if (sonderTyp_) {
        // remaining was taken before this point, so sonderVorjahre_ raises only the basis from
        // which the yearly amount is computed, not the book value still to be written off.
        SonderAfA(sonderStart_, map);
        if (Year(sonderEnde_) < y)
            sonderTyp_ = 0;
        else
            basis += sonderVorjahre_;
    }

    // Remaining life in whole years or in months.
    int years = static_cast<int>(Year(perFertig_)) - static_cast<int>(y);
    int months = 0;
    // From January 2024 to December 2028 gives 5 whole years. An end in September 2028 gives 9 +
    // 48 = 57 months, or 54 with vereinfachung_, which counts half-years; an end in March then
    // leaves 4 whole years. A start in a later month uses the plain difference of the years.
    if (Month(from) == 1 && !gering_ && !nAbnutzbar_) {
        const int fp = static_cast<int>(Month(perFertig_));
        if (fp >= 12)
            ++years;
        else if (!vereinfachung_)
            months = fp + 12 * years;
        else if (fp >= 6)
            months = 12 * years + 6;
    }

    Currency yearAmount;
    if (gering_) {
        yearAmount = basis - memo;
    } else if (!nAbnutzbar_) {
        if (months == 0) {
            // No whole year left: only a plan inside its last year (a
            // taken-over asset) goes on, to write off its rest below.
            if (years == 0 && y != Year(to)) return 0;
            if (years != 0) yearAmount = basis / years;
        } else {
            yearAmount = basis / months * 12;
        }
        yearAmount.Round(0, 0);
        // When a single year remains, its amount must leave the memo value standing.
        if ((months > 0 && months <= 12) || years == 1) yearAmount -= memo;
    }

    const PERIODE startMonth = from;
    MonatsAuswertung* first = nullptr;
    // A plan that ends in its first year skips this block and is booked as a last year below,
    // unless gering_ is set.
    if (y < Year(to) || gering_) {
        first = row(map, YearRow(y));
        if (first) {
            Currency amount = yearAmount;
            if (y == Year(startPeriode_) && !gering_) {
                // With a yearly amount of 1200, a start in April books 1200 / 12 * 9 = 900. With
                // vereinfachung_ it books the full 1200, and a start in August books half, 600.
                if (vereinfachung_)
                    amount = Month(startPeriode_) <= 6 ? yearAmount : yearAmount / 2;
                else
                    amount = yearAmount / 12 * static_cast<int>(13 - Month(startPeriode_));
                amount.Round(0, 0);
            }
            if (vereinfachung_) to = halfYearEnd(to);
            amount += first->GetApAfA();
            // A Teilwert replaces the computed amount: the year writes off exactly the difference,
            // so that the book value lands on it.
            if (first->GetTeilwert() != Currency()) amount = remaining - first->GetTeilwert();
            bookYear(first, y, amount, remaining, memo, startMonth, AbschrLinear, map);
        }
    }
    // After a Teilwert the plan starts afresh next January, with the reached book value as basis
    // over the remaining life. The qualified call keeps an overriding Berechne of a derived class
    // out of it.
    if (auto it = map.find(YearRow(y)); it != map.end() && it->second.GetTeilwert() != Currency())
        return CLinear::Berechne(remaining, MakePeriode(1, y + 1), to, map);

    for (unsigned yy = y + 1; yy < Year(to) && remaining > memo; ++yy) {
        MonatsAuswertung* r = row(map, YearRow(yy));
        if (!r) break;
        // An addition, or the end of the special depreciation, changes what is left to spread, so
        // the yearly amount is recomputed: 3600 over 36 remaining months gives 1200. In other
        // years the previous amount carries on.
        if (r->GetZugang() != Currency() || Year(sonderEnde_) == 0 || Year(sonderEnde_) < yy) {
            remaining += r->GetZugang();
            if (const int m = MonateZwischen(MakePeriode(1, yy), to); m > 0) {
                yearAmount = remaining / m * 12;
                yearAmount.Round(0, 0);
            }
        }
        if (nAbnutzbar_) yearAmount = Currency();
        Currency amount = yearAmount + r->GetApAfA();
        if (r->GetTeilwert() != Currency()) amount = remaining - r->GetTeilwert();
        bookYear(r, yy, amount, remaining, memo, MakePeriode(1, yy), AbschrLinear, map);
        if (r->GetTeilwert() != Currency()) return CLinear::Berechne(remaining, MakePeriode(1, yy + 1), to, map);
        // Extra depreciation lowers the book value, so the following years get a new amount
        // computed from the months after this year.
        if (r->GetApAfA() > Currency()) {
            if (const int m = MonateZwischen(MakePeriode(1, yy + 1), to); m > 0) {
                yearAmount = remaining / m * 12;
                yearAmount.Round(0, 2);
            }
            if (nAbnutzbar_) yearAmount = Currency();
        }
    }

    // The last year takes the entire rest above memo, which also absorbs the rounding of earlier
    // years.
    if (remaining > memo) {
        const unsigned ly = Year(to);
        MonatsAuswertung* r = row(map, YearRow(ly));
        if (!r) return 1;
        const Currency amount = nAbnutzbar_ ? Currency() : remaining - memo;
        r->SetAfA(amount);
        r->SetAfAGes(amount);
        r->SetPeriode(YearRow(ly));
        // A plan inside one year starts with its first month.
        VerteileAfA(ly == y ? startMonth : MakePeriode(1, ly), to, amount, AbschrLinear, map);
    }
    return 1;
}

void CLinear::bookYear(MonatsAuswertung* r, unsigned year, Currency amount, Currency& remaining, const Currency& memo,
                       PERIODE firstMonth, tagAbschreibungsart art, AuswertungMap& map)
{
    Currency total = amount + r->GetSonder();
    // With remaining 500, amount 300, special depreciation 400 and memo 1, the special part is cut
    // to 199, the total is 499 and the amount stays 300. With an amount of 600 the special part
    // becomes 0 and the amount 499.
    if (remaining < total + memo) {
        // The year takes the book value down to the memo value: the special
        // depreciation is cut first, and what it still takes leaves that
        // much less scheduled depreciation, so that the month rows add up to
        // the year and the book value ends at memo.
        const Currency sonder = std::max(remaining - (amount + memo), Currency());
        VerteileSonderAfA(MakePeriode(1, year), MakePeriode(12, year), sonder, map);
        r->SetSonder(sonder);
        total = remaining - memo;
        amount = total - sonder;
        remaining = memo;
    } else {
        remaining -= total;
    }
    r->SetAfA(amount);
    r->SetAfAGes(total);
    r->SetPeriode(YearRow(year));
    // The months' special depreciation must already be in place, since VerteileAfA adds it into
    // each month's total.
    VerteileAfA(firstMonth, MakePeriode(12, year), amount, art, map);
}

int CLinear::VerteileAfA(PERIODE from, PERIODE to, Currency amount, tagAbschreibungsart art, AuswertungMap& map)
{
    // Only ranges within one year can be spread; otherwise no row is touched.
    if (Year(from) != Year(to) || Month(from) > Month(to)) return 0;
    const unsigned year = Year(from);
    const unsigned last = std::min(Month(to), 12u);
    int n = static_cast<int>(last) - static_cast<int>(Month(from)) + 1;
    if (vereinfachung_) {
        if (year == Year(perFertig_)) {
            const int fp = static_cast<int>(Month(perFertig_));
            n = settings_->country() == kCountryAustria ? (fp > 6 ? 12 : 6) : fp;
        } else {
            // Here n sets the monthly share, not the number of rows written. For a plan starting
            // in March, 1200 over n = 12 gives 100 each for April to December, and March takes the
            // remaining 300.
            n = year == Year(startPeriode_) && Month(startPeriode_) >= 7 ? 6 : 12;
        }
    }
    if (n <= 0) return 0;
    Currency monthly = amount / n;
    monthly.Round(0, 2);
    Currency rest = amount;
    auto put = [&](unsigned month, const Currency& value) {
        MonatsAuswertung* r = row(map, MakePeriode(month, year));
        if (!r) return;
        r->SetAbschrArt(art);
        r->SetAfA(value);
        r->SetAfAGes(value + r->GetSonder());
        r->SetPeriode(MakePeriode(month, year));
    };
    // Months are filled backwards so that the first month receives the rest, rounding differences
    // included, and the rows add up to the amount.
    for (unsigned m = last; m > Month(from); --m) {
        rest -= monthly;
        put(m, monthly);
    }
    rest.Round(2, 0);
    put(Month(from), rest);
    return 1;
}

int CLinear::VerteileSonderAfA(PERIODE from, PERIODE to, Currency amount, AuswertungMap& map)
{
    if (Year(from) != Year(to) || Month(from) > Month(to)) return 0;
    const unsigned year = Year(from);
    const unsigned last = std::min(Month(to), 12u);
    int n = static_cast<int>(last) - static_cast<int>(Month(from)) + 1;
    // The two half-year cases mirror each other: an end month before June gives 12 shares in the
    // year of effPeriode_ and 6 in the end year, a later one the reverse. Other years keep the
    // counted months.
    if (vereinfachung_) {
        const bool shortEnd = Month(perFertig_) < 6;
        if (year == Year(effPeriode_))
            n = shortEnd ? 12 : 6;
        else if (year == Year(perFertig_))
            n = shortEnd ? 6 : 12;
    }
    if (n <= 0) return 0;
    Currency monthly;
    // An amount of zero still passes through the loop and so clears special depreciation left in
    // the months. Only SetSonder is called here; the months' totals follow when bookYear goes on
    // to VerteileAfA.
    if (amount > Currency()) {
        monthly = amount / n;
        monthly.Round(0, 0);
    }
    Currency rest = amount;
    for (unsigned m = last; m > Month(from); --m) {
        rest -= monthly;
        if (MonatsAuswertung* r = row(map, MakePeriode(m, year))) {
            r->SetSonder(monthly);
            r->SetPeriode(MakePeriode(m, year));
        }
    }
    rest.Round(2, 0);
    if (MonatsAuswertung* r = row(map, MakePeriode(Month(from), year))) {
        r->SetSonder(rest);
        r->SetPeriode(MakePeriode(Month(from), year));
    }
    return 1;
}

}  // namespace ktfibu3
