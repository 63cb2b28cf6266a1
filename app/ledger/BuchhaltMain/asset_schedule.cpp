// The values of one asset in the fixed-asset schedule and the asset
// register of a fiscal year.
#include "BuchhaltMain/asset_schedule.h"

#include "BuchhaltMain/asset_register.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtFibu3/depreciation_rows.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace buchhaltmain {

namespace {

// History kinds the lists read.
enum : LONG { kZugang = 2, kTeilabgang = 3, kZuschreibung = 4, kVerkauf = 7, kVerlust = 8, kUmbuchung = 9 };

tagWUXRECORD* openRead(HWND mainWindow, const char* table)
{
    tagWUXRECORD* record = dbCreateOpenRecord(mainWindow, nullptr, table, ktutils::kOpenRead);
    if (record) ClearRecord(record);
    return record;
}

PERIODE periodOf(HWND mainWindow, const tagKDATE& date)
{
    PERIODE periode = 0;
    DateToPeriode(mainWindow, &date, &periode);
    return periode;
}

LONG yearOf(PERIODE periode) { return static_cast<LONG>(PeriodeGetJahr(periode)); }

// The stored row of the asset for the period, loaded into tables.rows;
// false when there is none.
bool findRow(AssetTables& tables, LONG asset, PERIODE periode)
{
    ClearRecord(tables.rows.get());
    qvx::SetLongField(tables.rows.get(), k::tAnlID, asset);
    qvx::SetLongField(tables.rows.get(), k::sAuswPer, static_cast<LONG>(periode));
    return dbFind(tables.rows.get(), k::AuswIdPer) != 0;
}

// The first stored row of the asset at or after the period.
bool findRowFrom(AssetTables& tables, LONG asset, PERIODE periode)
{
    ClearRecord(tables.rows.get());
    qvx::SetLongField(tables.rows.get(), k::tAnlID, asset);
    qvx::SetLongField(tables.rows.get(), k::sAuswPer, static_cast<LONG>(periode));
    return dbFindGreaterEq(tables.rows.get(), k::AuswIdPer) && qvx::LongField(tables.rows.get(), k::tAnlID) == asset;
}

Currency rowValue(const AssetTables& tables, WORD field) { return qvx::MoneyField(tables.rows.get(), field); }

PERIODE yearRow(LONG year) { return ktfibu3::YearRow(static_cast<unsigned>(year)); }

// The asset in a year outside its life; empty when it ended early (a sale
// or loss) before the year.
std::optional<PastLife> outsideLife(AssetTables& tables, const tagWUXRECORD* asset, LONG year, const Currency& memo)
{
    const LONG lastYear = qvx::LongField(asset, k::AnlJahrFertig);
    const PERIODE lastPeriod = static_cast<PERIODE>(qvx::LongField(asset, k::AnlPerFertig));
    if (lastYear != yearOf(lastPeriod) && year > lastYear) return std::nullopt;
    return AfterLife(tables.rows.get(), asset, memo);
}

// The asset's value at the start of the year when it started depreciating
// in that year: the take-over value of an asset taken over, else 0.
std::optional<Currency> startedInYear(HWND mainWindow, const tagWUXRECORD* asset, LONG year)
{
    const tagKDATE effective = qvx::FieldValue<tagKDATE>(asset, k::AnlEffDate);
    if (!DateIsValid(&effective) || yearOf(periodOf(mainWindow, effective)) != year) return std::nullopt;
    return qvx::LongField(asset, k::AnlAlt) ? qvx::MoneyField(asset, k::AnlEffKosten) : Currency();
}

}  // namespace

PastLife AfterLife(tagWUXRECORD* rows, const tagWUXRECORD* asset, const Currency& memo)
{
    const LONG lastYear = qvx::LongField(asset, k::AnlJahrFertig);
    const PERIODE lastPeriod = static_cast<PERIODE>(qvx::LongField(asset, k::AnlPerFertig));
    if (lastYear != yearOf(lastPeriod)) return PastLife{};
    ClearRecord(rows);
    qvx::SetLongField(rows, k::tAnlID, qvx::LongField(asset, k::AnlNummer));
    qvx::SetLongField(rows, k::sAuswPer, static_cast<LONG>(lastPeriod));
    if (dbFind(rows, k::AuswIdPer))
        return PastLife{qvx::MoneyField(rows, k::sAuswRest), qvx::MoneyField(rows, k::sAuswKAfA)};
    return PastLife{memo, qvx::MoneyField(asset, k::AnlKosten) - memo};
}

AssetTables::AssetTables(HWND mainWindow)
    : assets(openRead(mainWindow, "*sAnlagen")),
      history(openRead(mainWindow, "*sAnlHist")),
      rows(openRead(mainWindow, "*sAusw")),
      accounts(openRead(mainWindow, "*sSachKto")),
      groups(openRead(mainWindow, "*sSchlbez"))
{
}

ScheduleLine& ScheduleLine::operator+=(const ScheduleLine& o)
{
    ahk += o.ahk, zu += o.zu, ab += o.ab, zuschr += o.zuschr, umb += o.umb;
    afa += o.afa, kafa += o.kafa, rw1 += o.rw1, rw31 += o.rw31, rwAbgang += o.rwAbgang;
    return *this;
}

RegisterLine& RegisterLine::operator+=(const RegisterLine& o)
{
    rw1 += o.rw1, zu += o.zu, ab += o.ab, zuschr += o.zuschr, afa += o.afa, rw31 += o.rw31;
    return *this;
}

AssetMovements GetAnlBewegungen(HWND mainWindow, AssetTables& tables, const tagWUXRECORD* asset, PERIODE start,
                                PERIODE end)
{
    AssetMovements m;
    const LONG number = qvx::LongField(asset, k::AnlNummer);
    const LONG endYear = yearOf(end);
    tagWUXRECORD* hist = tables.history.get();
    ClearRecord(hist);
    qvx::SetLongField(hist, k::wAnlID, number);
    for (BOOL row = dbFindGreaterEq(hist, k::HistIdDatumVor); row && qvx::LongField(hist, k::wAnlID) == number;
         row = dbGetNext(hist, k::HistIdDatumVor)) {
        const PERIODE p = periodOf(mainWindow, qvx::FieldValue<tagKDATE>(hist, k::sHistDatum));
        if (p < start || p > end) continue;
        m.found = true;
        const Currency value = qvx::MoneyField(hist, k::sHistWert);
        const LONG kind = qvx::LongField(hist, k::sHistVorgang);
        switch (kind) {
        case kZugang: m.zu += value; break;
        case kTeilabgang: m.ab += value; break;
        case kZuschreibung: m.zuschr += value; break;
        case kVerkauf:
        case kVerlust:
            m.disposed = true;
            // What leaves is the book value at the disposal, the year's
            // depreciation up to it deducted: the amount less the result of
            // the year-end row. Without that row a sale counts at its
            // amount, a loss at the last year-end value with the additions
            // seen so far.
            if (findRow(tables, number, yearRow(endYear)))
                m.ab += value - rowValue(tables, k::sAuswGewinn);
            else if (kind == kVerkauf)
                m.ab += value;
            else
                m.ab += m.zu +
                        (findRow(tables, number, yearRow(endYear - 1)) ? rowValue(tables, k::sAuswRest) : Currency());
            break;
        case kUmbuchung:
            if (findRow(tables, number, yearRow(endYear - 1))) m.umb += rowValue(tables, k::sAuswRest);
            break;
        default: break;
        }
    }
    return m;
}

namespace {

// The movements of periods 1 to 12 of the fiscal year.
AssetMovements yearMovements(HWND mainWindow, AssetTables& tables, const tagWUXRECORD* asset, LONG year)
{
    return GetAnlBewegungen(mainWindow, tables, asset, MakePeriode(1, static_cast<unsigned>(year)),
                            MakePeriode(12, static_cast<unsigned>(year)));
}

}  // namespace

std::optional<ScheduleLine> ScheduleValues(HWND mainWindow, AssetTables& tables, const tagWUXRECORD* asset,
                                           LONG year, const Currency& memo)
{
    ScheduleLine line;
    const LONG number = qvx::LongField(asset, k::AnlNummer);
    if (YearInAssetLife(mainWindow, asset, year)) {
        const AssetMovements m = yearMovements(mainWindow, tables, asset, year);
        line.zu = m.zu, line.ab = m.ab, line.umb = m.umb, line.zuschr = m.zuschr;
        if (findRow(tables, number, yearRow(year))) {
            line.rw31 = rowValue(tables, k::sAuswRest);
            line.afa = rowValue(tables, k::sAuswAfAGes);
            line.kafa = rowValue(tables, k::sAuswKAfA);
            if (m.disposed) line.rwAbgang = line.rw31, line.rw31 = Currency();
        } else {
            line.rw31 = memo;
        }
    } else {
        const std::optional<PastLife> past = outsideLife(tables, asset, year, memo);
        if (!past) return std::nullopt;
        line.rw1 = line.rw31 = past->rw;
        line.kafa = past->kafa;
    }
    // The cost at the start of the year: an asset acquired in the year has
    // none yet, its acquisition is an addition of the year.
    const PERIODE acquired = periodOf(mainWindow, qvx::FieldValue<tagKDATE>(asset, k::AnlDate));
    if (yearOf(acquired) < year) line.ahk = qvx::MoneyField(asset, k::AnlKosten);
    if (const std::optional<Currency> start = startedInYear(mainWindow, asset, year))
        line.rw1 = *start;
    else if (findRow(tables, number, yearRow(year - 1)))
        line.rw1 = rowValue(tables, k::sAuswRest);
    return line;
}

std::optional<RegisterLine> RegisterValues(HWND mainWindow, AssetTables& tables, const tagWUXRECORD* asset,
                                           LONG year, const Currency& memo, bool monthly)
{
    RegisterLine line;
    const LONG number = qvx::LongField(asset, k::AnlNummer);
    const unsigned closing = monthly ? 12u : 13u;
    if (YearInAssetLife(mainWindow, asset, year)) {
        const AssetMovements m = yearMovements(mainWindow, tables, asset, year);
        line.zu = m.zu, line.ab = m.ab, line.zuschr = m.zuschr;
        if (findRowFrom(tables, number, MakePeriode(closing, static_cast<unsigned>(year)))) {
            line.rw31 = m.disposed ? Currency() : rowValue(tables, k::sAuswRest);
            line.afa = rowValue(tables, k::sAuswAfAGes);
        } else {
            line.rw31 = memo;
        }
    } else {
        const std::optional<PastLife> past = outsideLife(tables, asset, year, memo);
        if (!past) return std::nullopt;
        line.rw1 = line.rw31 = past->rw;
    }
    if (const std::optional<Currency> start = startedInYear(mainWindow, asset, year))
        line.rw1 = *start;
    else if (findRowFrom(tables, number, MakePeriode(closing, static_cast<unsigned>(year - 1))))
        line.rw1 = rowValue(tables, k::sAuswRest);
    return line;
}

tagKDATE YearEndDate(HWND mainWindow, LONG year)
{
    tagKDATE end{};
    if (!PeriodeToDate(mainWindow, MakePeriode(12, static_cast<unsigned>(year)), &end)) return tagKDATE{};
    DWORD days = end.day;
    GetMonatsEnde(end, &days);
    end.day = static_cast<BYTE>(days);
    return end;
}

}  // namespace buchhaltmain

int GetMonatsEnde(tagKDATE date, DWORD* days)
{
    if (const int n = qvx::daysInMonth(date.month, date.year)) *days = static_cast<DWORD>(n);
    return 1;
}
