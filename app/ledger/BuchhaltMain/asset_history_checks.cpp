// The checks of an asset's movements before saving.
#include "BuchhaltMain/asset_history_checks.h"

#include <algorithm>
#include <iterator>

#include "KtFibu3/depreciation_rows.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

// Empty means that day, month and year are all 0; a date with only some parts at 0 counts as
// filled.
bool dateEmpty(const tagKDATE& d) { return d.day == 0 && d.month == 0 && d.year == 0; }
unsigned yearOf(const HistoryRow& row) { return PeriodeGetJahr(row.period); }

// The row stays the 0-based index into the rows passed in, which HistoryRowsOf keeps equal to the
// table row, so that the focus can go to the refused cell.
HistoryRefusal refuse(UINT message, std::size_t row, WORD field)
{
    return HistoryRefusal{message, static_cast<int>(row), field};
}

// The first row after the acquisition that the checks test: for a
// taken-over asset the row after its first takeover; rows.size() when none.
std::size_t firstTested(const std::vector<HistoryRow>& rows, const HistoryAsset& asset)
{
    // Row 0 is the acquisition, so testing starts at 1. With a takeover in row 2 it starts at 3,
    // and later takeover rows are tested like any other row.
    if (!asset.takenOver) return 1;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == kTakeover) return i + 1;
    return rows.size();
}

// Whether the date of a row suits the asset's posted years and its life.
bool dateAllowed(const HistoryRow& row, const HistoryAsset& asset)
{
    // While nothing is posted, the row may not lie before the acquisition period. An end period of
    // 0 sets no upper limit, and a sale or loss may also come after the end.
    if (!asset.lastPosted) {
        if (row.period < asset.acquiredPeriod) return false;
        return !asset.endPeriod || row.kind == kSale || row.kind == kLoss || row.period <= asset.endPeriod;
    }
    // The last period of the row's year must lie after the last posted one. With 12/2020 posted, a
    // row in 2020 is refused and one in 2021 passes; with 6/2020 posted, 2020 still passes. The
    // upper limit compares years only, so a row later in the final year is accepted.
    if (asset.lastPosted < asset.endPeriod)
        return MakePeriode(12, yearOf(row)) > asset.lastPosted && yearOf(row) <= PeriodeGetJahr(asset.endPeriod);
    return asset.lastPosted > asset.endPeriod;
}

// The data a row's kind needs; the field left empty, 0 when complete.
WORD missingField(const HistoryRow& row, const HistoryAsset& asset)
{
    const bool noAmount = row.amount.Value() == 0;
    // The value returned is the field that takes the focus, so the order of tests matters: a
    // partial disposal lacking both date and amount is sent to the date first. Loss and special
    // rows need no further data.
    switch (row.kind) {
    case kSwitchLinear: return asset.method == AbschrLeistung && row.life == 0 ? k::sHistND : 0;
    case kUsefulLife: return row.life == 0 ? k::sHistND : 0;
    case kPartialDisposal:
        if (row.additionDate.empty()) return k::sHistDatumZu;
        return noAmount ? k::sHistWert : 0;
    case kAddition:
    case kSale:
    case kWriteUp:
    case kUnscheduled:
    case kFairValue: return noAmount ? k::sHistWert : 0;
    case kTransfer: return row.account.empty() ? k::sHistKonto : 0;
    default: return 0;
    }
}

// A partial disposal takes from an addition of the asset made on or before
// its own day: "Zugang war am" must be the date of one.
bool namesAnAddition(const std::vector<HistoryRow>& rows, const HistoryRow& disposal)
{
    // Text that gave no date leaves additionDay empty; without this test it would match an
    // addition whose own date is empty.
    if (dateEmpty(disposal.additionDay)) return false;
    // All rows are searched, including the acquisition and rows of closed years. A disposal on 5
    // March naming an addition of 10 March finds none, because the addition must not be later than
    // the disposal.
    return std::any_of(rows.begin(), rows.end(), [&](const HistoryRow& r) {
        return r.kind == kAddition && DateCmp(&r.date, &disposal.additionDay) == 0 &&
               DateCmp(&r.date, &disposal.date) <= 0;
    });
}

}  // namespace

std::optional<HistoryRefusal> HistoryNonsense(const std::vector<HistoryRow>& rows, const HistoryAsset& asset)
{
    const std::size_t first = firstTested(rows, asset);
    // Rows up to and including the takeover only need a date. If no takeover row exists, first
    // equals rows.size(), so each row gets this date test and the loop below does nothing.
    if (asset.takenOver)
        for (std::size_t i = 0; i < first && i < rows.size(); ++i)
            if (dateEmpty(rows[i].date)) return refuse(m::sDatumNichtZulaessig, i, k::sHistDatum);
    // Follows the method from row to row. Starting with AbschrLeistung, a switch to linear
    // followed by a useful life row passes, while the reverse order is refused at the useful life
    // row. Closed rows are skipped without updating it, so methodAtStart must already include
    // their switches.
    int method = asset.methodAtStart;
    for (std::size_t i = first; i < rows.size(); ++i) {
        const HistoryRow& row = rows[i];
        if (row.closedYear) continue;
        if (!dateAllowed(row, asset)) return refuse(m::sDatumNichtZulaessig, i, k::sHistDatum);
        const bool wrongMethod = (row.kind == kSwitchLinear && method == AbschrLinear) ||
                                 ((row.kind == kUsefulLife || row.kind == kSpecial) && method == AbschrLeistung);
        if (wrongMethod) return refuse(m::sTypNichtZulaessig, i, k::sHistVorgang);
        if (row.kind == kSwitchLinear) method = AbschrLinear;
        if (row.kind == kSpecial && asset.austria) return refuse(m::sSonderAfAOesterreich, i, k::sHistVorgang);
        if (row.kind == kTakeover && !asset.takenOver) return refuse(m::sUebernahmeNichtSinnvoll, i, k::sHistVorgang);
        // A sale or loss must be the last row. The refusal names the row after it: a sale in row 3
        // of five rows puts the focus on the date of row 4.
        if ((row.kind == kSale || row.kind == kLoss) && i + 1 < rows.size())
            return refuse(m::sDatumNichtZulaessig, i + 1, k::sHistDatum);
    }
    return std::nullopt;
}

std::optional<HistoryRefusal> HistoryIncomplete(const std::vector<HistoryRow>& rows, const HistoryAsset& asset)
{
    for (std::size_t i = firstTested(rows, asset); i < rows.size(); ++i) {
        const HistoryRow& row = rows[i];
        if (row.closedYear) continue;
        if (dateEmpty(row.date)) return refuse(m::sFeldLeer, i, k::sHistDatum);
        // This compares days where dateAllowed compares periods, so it catches a row a few days
        // before the acquisition but in the same period.
        if (DateCmp(&row.date, &asset.acquired) < 0) return refuse(m::sDatumVorAnschaffung, i, k::sHistDatum);
        if (row.kind == kSpecial && !asset.specialTypeChosen) return refuse(m::sSonderTypFehlt, i, k::sHistVorgang);
        if (const WORD field = missingField(row, asset)) return refuse(m::sFeldLeer, i, field);
        if (row.kind == kPartialDisposal && !namesAnAddition(rows, row))
            return refuse(m::sZugangUnbekannt, i, k::sHistDatumZu);
    }
    // The rule for the acquisition year below applies only until the first depreciation is posted.
    if (asset.lastPosted) return std::nullopt;
    // Starts at row 0 instead of firstTested, so rows before a takeover are looked at too. A
    // transfer is refused in the acquisition year only when the asset has no supplier.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const HistoryRow& row = rows[i];
        const bool notInFirstYear = row.kind == kSwitchLinear || row.kind == kUsefulLife ||
                                    (row.kind == kTransfer && !asset.hasSupplier);
        if (!row.closedYear && notInFirstYear && yearOf(row) == PeriodeGetJahr(asset.acquiredPeriod))
            return refuse(m::sNichtImAnschaffungsjahr, i, k::sHistVorgang);
    }
    return std::nullopt;
}

std::optional<HistoryRefusal> HistoryTwice(const std::vector<HistoryRow>& rows, const HistoryAsset& asset)
{
    // Kinds counted per fiscal year and kinds counted per period.
    constexpr int kYearly[] = {kSwitchLinear, kUsefulLife, kSale, kLoss, kSpecial};
    // Additions, partial disposals, takeovers and later costs are in neither list and may repeat
    // freely.
    constexpr int kPeriodic[] = {kWriteUp, kUnscheduled, kFairValue, kTransfer};
    int counts[13] = {};
    unsigned lastYear = 0;
    PERIODE lastPeriod = 0;
    bool first = true;
    for (std::size_t i = firstTested(rows, asset); i < rows.size(); ++i) {
        const HistoryRow& row = rows[i];
        if (row.closedYear) continue;
        // The counters are reset when the year or period differs from the previous tested row, so
        // rows of one year must stand together in the table. Useful life rows in periods 3 and 9
        // of one year clash, but write-ups in those periods do not.
        if (first || yearOf(row) != lastYear)
            for (int kind : kYearly) counts[kind] = 0;
        if (first || row.period != lastPeriod)
            for (int kind : kPeriodic) counts[kind] = 0;
        first = false;
        lastYear = yearOf(row);
        lastPeriod = row.period;
        // The kind comes from the table and indexes counts, so a value outside 0 to 12 must not
        // get past here.
        if (row.kind < 0 || row.kind >= 13) continue;
        const bool counted = std::find(std::begin(kYearly), std::end(kYearly), row.kind) != std::end(kYearly) ||
                             std::find(std::begin(kPeriodic), std::end(kPeriodic), row.kind) != std::end(kPeriodic);
        if (counted && ++counts[row.kind] > 1) return refuse(m::sBewegungDoppelt, i, k::sHistVorgang);
        // A change to the life or account that the asset already has would change nothing, so it
        // is refused; accounts are compared without regard to case.
        if (row.kind == kUsefulLife && row.life == asset.life) return refuse(m::sNutzungsdauerStimmt, i, k::sHistND);
        if (row.kind == kTransfer && qvx::compareNoCase(row.account, asset.account) == 0)
            return refuse(m::sAnlagekontoStimmt, i, k::sHistKonto);
    }
    return std::nullopt;
}

std::optional<HistoryRefusal> CheckHistory(const std::vector<HistoryRow>& rows, const HistoryAsset& asset)
{
    if (auto r = HistoryNonsense(rows, asset)) return r;
    if (auto r = HistoryIncomplete(rows, asset)) return r;
    return HistoryTwice(rows, asset);
}

}  // namespace buchhaltmain
