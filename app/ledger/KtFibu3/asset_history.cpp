// The history walks: the entries of an asset's history put where the plan
// looks for them (year rows, basis, useful life, disposal, special
// depreciation start).
#include <algorithm>

#include "KtFibu3/depreciation_method.h"
#include "KtFibu3/queries.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktfibu3 {

namespace {

// Carries the entries of an asset's history, read from a dialog table or from the database, into
// the year rows and the plan fields of CLinear. Each walk first calls historyStart(), which takes
// over the results of the year before, and then passes its entries one by one to historyEntry().
// Their order matters, since amounts add up while a later useful life or partial value replaces an
// earlier one. ZugaengeImJahr() reads the table remembered by HistorieAusTabelle(), so that table
// must outlive the call.
tagKDATE DateOf(const tagWUXRECORD* r, WORD id)
{
    tagKDATE d{};
    GetFieldValue(r, id, &d);
    return d;
}

}  // namespace

int DialogHistoryTable::size() const { return DlgTableGetSize(dialog_, item_); }

// A row counts as read when the dialog returns the very index asked for.
bool DialogHistoryTable::read(int row, tagWUXRECORD* entry) const
{
    return DlgTableGetRecord(dialog_, item_, entry, row) == row;
}

void CLinear::historyStart(PERIODE from, AuswertungMap& map)
{
    sonderTyp_ = 0;
    const unsigned year = PeriodeGetJahr(from);
    // In the starting year there is nothing to take over. For a start in 2020 and a plan from 2023
    // on, the row of 2022 supplies residual value, accumulated and special depreciation; if it is
    // missing, the fields keep their values.
    if (year <= PeriodeGetJahr(effPeriode_)) return;
    auto previous = map.find(YearRow(year - 1));
    if (previous == map.end()) return;
    effKosten_ = previous->second.GetRest();
    vorAfA_ = previous->second.GetKum();
    sonderVorjahre_ = previous->second.GetSonderSumme();
}

void CLinear::historyEntry(tagWUXRECORD* asset, const tagWUXRECORD* entry, PERIODE from, AuswertungMap& map,
                           bool fromDatabase)
{
    const LONG kind = qvx::LongField(entry, k::sHistVorgang);
    const Currency amount = qvx::MoneyField(entry, k::sHistWert);
    const tagKDATE date = DateOf(entry, k::sHistDatum);
    PERIODE per = settings_->period(date);
    const unsigned year = PeriodeGetJahr(per);
    MonatsAuswertung* yearRow = nullptr;
    // Fetches the year row on first use and keeps it, so kinds that do not need it never ask for
    // it. The result can be null, hence the tests at each use.
    auto theYearRow = [&]() { return yearRow ? yearRow : (yearRow = row(map, YearRow(year))); };

    switch (kind) {
    case kHistWechselLinear:
        if (abschrArt_ == AbschrDegressiv) WechselLinear(&per, map);
        break;
    case kHistNutzungsdauer: {
        LONG nd = 0;
        if (!GetFieldValue(entry, k::sHistND, &nd)) break;
        // The life ends in the period before the start period, nd years on: a start in 4/2020 with
        // 5 years ends in 3/2025. A start in period 1 steps back into period 13, which is moved to
        // period 12.
        PERIODE end = PrevPeriode(MakePeriode(PeriodeGetPeriode(startPeriode_), PeriodeGetJahr(startPeriode_) + nd));
        if (PeriodeGetPeriode(end) == 13) end = MakePeriode(12, PeriodeGetJahr(end));
        // An end in the same year changes nothing, so duration and rate stay as well.
        if (PeriodeGetJahr(end) == PeriodeGetJahr(perFertig_)) break;
        perFertig_ = end;
        dauer_ = nd;
        jahrFertig_ = static_cast<int>(PeriodeGetJahr(end));
        if (nd > 0) {
            // The division drops its fraction before the tripling: 8 years give 12 * 3 = 36, not
            // 37.5. The maximum rate is applied afterwards. A life of 0 leaves the rate alone and
            // avoids a division by zero.
            degrSatz_ = Currency(static_cast<int>(100 / nd) * 3);
            degrSatz_.Round(2, 0);
            // An unset maximum (no date of the ledger constants reached)
            // limits nothing.
            if (maxDegrSatz_ > Currency()) degrSatz_ = std::min(degrSatz_, maxDegrSatz_);
        }
        // Rate and end go into the caller's record as well as asset_, so both show the same plan;
        // the useful life is set in asset_ alone.
        for (tagWUXRECORD* target : {asset_.get(), asset}) {
            qvx::SetMoneyField(target, k::AnlDegrP, degrSatz_);
            qvx::SetLongField(target, k::AnlPerFertig, static_cast<LONG>(perFertig_));
            qvx::SetLongField(target, k::AnlJahrFertig, jahrFertig_);
        }
        qvx::SetLongField(asset_.get(), k::AnlDauer, nd);
        break;
    }
    case kHistZugang:
    case kHistZuschreibung:
        if (theYearRow()) yearRow->SetZugang(yearRow->GetZugang() + amount);
        // Additions of earlier years belong to the basis already. With a plan from 2023, one of
        // 2022 raises basis_, while one of 2023 stands in its year row alone.
        if (year < PeriodeGetJahr(from)) basis_ += amount;
        break;
    case kHistTeilabgang:
        // The disposal lowers what the year added: an addition of the same
        // year stays in the plan.
        if (theYearRow()) yearRow->SetZugang(yearRow->GetZugang() - amount);
        if (YearRow(year) <= from) basis_ -= amount;
        break;
    case kHistApAfA:
        // Each unscheduled depreciation of the year adds to the others.
        if (theYearRow()) yearRow->SetApAfA(yearRow->GetApAfA() + amount);
        if (fromDatabase) basis_ -= amount;
        break;
    case kHistTeilwert:
        // The value is set, not added, so the last entry of a year counts. Years before the plan's
        // start are ignored.
        if (year >= PeriodeGetJahr(from) && theYearRow()) yearRow->SetTeilwert(amount);
        break;
    case kHistVerkauf:
    case kHistVerlust: {
        jahrFertig_ = static_cast<int>(year);
        qvx::SetLongField(asset_.get(), k::AnlJahrFertig, jahrFertig_);
        qvx::SetLongField(asset, k::AnlJahrFertig, jahrFertig_);
        // An Austrian sale counts at the end of its half-year.
        if (kind == kHistVerkauf && !fromDatabase && settings_->country() == kCountryAustria)
            per = MakePeriode(PeriodeGetPeriode(per) > 6 ? 12 : 6, year);
        // The disposal is marked in the row of its period and in the year row, each with the full
        // result.
        for (MonatsAuswertung* r : {row(map, per), theYearRow()}) {
            if (!r) continue;
            if (kind == kHistVerkauf)
                r->SetVerkauf(1);
            else
                r->SetVerlust(1);
            r->SetGewinn(amount);
        }
        break;
    }
    case kHistSonderAfA:
        sonderTyp_ = qvx::LongField(asset, k::AnlSonderTyp);
        qvx::SetLongField(asset_.get(), k::AnlSonderTyp, sonderTyp_);
        sonderStart_ = per;
        break;
    default: break;
    }
}

int CLinear::HistorieAusTabelle(tagWUXRECORD* asset, PERIODE from, const HistoryTable* table, AuswertungMap& map)
{
    qvx::RecordPtr entry(CreateRecord(window_, nullptr, "*sAnlHist"));
    if (!entry) return 0;
    // Remembered before the early return, so a call without a table also clears the one of an
    // earlier walk.
    history_ = table;
    historyStart(from, map);
    if (!table || !asset_) return 1;
    // Row 0 is not passed on, nor is row 1 when alt_ is set. Entries before effPeriode_ and kinds
    // beyond the special depreciation are skipped too.
    for (int i = alt_ ? 2 : 1; i < table->size(); ++i) {
        if (!table->read(i, entry.get())) continue;
        const tagKDATE date = DateOf(entry.get(), k::sHistDatum);
        const PERIODE per = settings_->period(date);
        if (per < effPeriode_ || qvx::LongField(entry.get(), k::sHistVorgang) > kHistSonderAfA) continue;
        historyEntry(asset, entry.get(), from, map, false);
    }
    return 1;
}

// Leaves history_ untouched, so entries read here are not seen by ZugaengeImJahr().
int CLinear::HistorieAusDatenbank(tagWUXRECORD* asset, PERIODE from, AuswertungMap& map)
{
    qvx::RecordPtr entry(CreateRecord(window_, nullptr, "*sAnlHist"));
    if (!entry) return 0;
    historyStart(from, map);
    if (!asset_) return 1;
    const std::vector<qvx::SqlValue> params{qvx::LongField(asset, k::AnlNummer), anlDate_};
    dbReadQuerySQL(entry.get(), sql::kHistorieNachKauf, params, [&] {
        if (qvx::LongField(entry.get(), k::sHistVorgang) <= kHistSonderAfA)
            historyEntry(asset, entry.get(), from, map, true);
        return true;
    });
    return 1;
}

int CLinear::ZugaengeImJahr(LONG year, Currency* sum) const
{
    *sum = Currency();
    if (!history_) return 0;
    qvx::RecordPtr entry(CreateRecord(window_, nullptr, "*sAnlHist"));
    if (!entry) return 0;
    bool found = false;
    for (int i = 1; i < history_->size(); ++i) {
        if (!history_->read(i, entry.get()) || qvx::LongField(entry.get(), k::sHistVorgang) != kHistZugang) continue;
        const tagKDATE date = DateOf(entry.get(), k::sHistDatum);
        const PERIODE per = settings_->period(date);
        if (per < effPeriode_ || static_cast<LONG>(PeriodeGetJahr(per)) != year) continue;
        *sum += qvx::MoneyField(entry.get(), k::sHistWert);
        found = true;
    }
    // The result tells a year without additions from one whose additions sum to zero; the sum is 0
    // in both cases.
    return found ? 1 : 0;
}

}  // namespace ktfibu3
