// The special-depreciation types and their rates per acquisition year.
#include "BuchhaltMain/special_depreciation_types.h"

#include <algorithm>

#include "BuchhaltMain/asset_register.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

WORD rateField(int index) { return static_cast<WORD>(k::SAfAPJ1 + index); }

// Stopping at the last rate that is not zero loses nothing, since the rest are zeros.
Currency sumOfRates(const SpecialRateRow& row)
{
    Currency sum;
    for (int i = 0; i < RatesLength(row); ++i) sum += row.rates[static_cast<std::size_t>(i)];
    return sum;
}

SpecialRateRow rowOf(const tagWUXRECORD* record)
{
    SpecialRateRow row;
    row.year = qvx::LongField(record, k::SJAfAJahr);
    for (int i = 0; i < kRateYears; ++i) row.rates[static_cast<std::size_t>(i)] = qvx::MoneyField(record, rateField(i));
    return row;
}

// Sets the key fields as well as the rates, so the record is ready both for storing and for a
// search by type and year.
void putRow(tagWUXRECORD* record, LONG type, const SpecialRateRow& row)
{
    ClearRecord(record);
    qvx::SetLongField(record, k::SJAfATyp, type);
    qvx::SetLongField(record, k::SJAfAJahr, row.year);
    for (int i = 0; i < kRateYears; ++i) qvx::SetMoneyField(record, rateField(i), row.rates[static_cast<std::size_t>(i)]);
}

// Positions the record on the type's first row from the year on; false
// when there is none.
bool findFrom(tagWUXRECORD* record, LONG type, LONG year)
{
    ClearRecord(record);
    qvx::SetLongField(record, k::SJAfATyp, type);
    qvx::SetLongField(record, k::SJAfAJahr, year);
    // The search may land on the first row of the next type when this one has none left, hence the
    // comparison of the type.
    return dbFindGreaterEq(record, k::SJAfATypJahr) && qvx::LongField(record, k::SJAfATyp) == type;
}

// Deletes the type's rows from the year on.
bool deleteFrom(tagWUXRECORD* record, LONG type, LONG year)
{
    // Searches anew after each deletion and so does not depend on where the record stands
    // afterwards; a failed deletion must leave the loop, as the same row would be found again.
    while (findFrom(record, type, year))
        if (!dbDeleteCurr(record)) return false;
    return true;
}

}  // namespace

// The position of the last rate that is not zero, gaps included: 20, 0, 10 gives 3, and a row of
// zeros gives 0.
int RatesLength(const SpecialRateRow& row)
{
    for (int i = kRateYears; i > 0; --i)
        if (row.rates[static_cast<std::size_t>(i - 1)].Value() != 0) return i;
    return 0;
}

std::vector<SpecialRateRow> ProposeSpecialRates(const SpecialTypeLimits& limits, LONG firstOpenYear)
{
    std::vector<SpecialRateRow> rows;
    if (limits.duration <= 0 || limits.from == 0 || limits.to == 0 || limits.maxRate.Value() == 0) return rows;
    // The highest rate is spread evenly: 50 over 5 years gives 10 for each.
    Currency share = limits.maxRate / static_cast<int>(limits.duration);
    share.Round(2, 2);
    // A row holds kRateYears rates, so a longer duration fills just those.
    const int years = std::min<int>(static_cast<int>(limits.duration), kRateYears);
    // Closed years get no proposal: valid from 1999 to 2003 with 2001 as the first open year gives
    // rows for 2001, 2002 and 2003, and a first open year after 2003 gives none.
    for (LONG year = std::max(limits.from, firstOpenYear); year <= limits.to; ++year) {
        SpecialRateRow row;
        row.year = year;
        for (int i = 0; i < years; ++i) row.rates[static_cast<std::size_t>(i)] = share;
        rows.push_back(row);
    }
    return rows;
}

std::optional<SpecialRefusal> CheckSpecialRates(std::vector<SpecialRateRow>& rows, const SpecialTypeLimits& limits,
                                                LONG lastClosedYear)
{
    // Removes the empty typing row from the caller's list; an empty row further up is kept and
    // refused below.
    if (!rows.empty() && RatesLength(rows.back()) == 0) rows.pop_back();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SpecialRateRow& row = rows[i];
        const int r = static_cast<int>(i);
        if (row.year == 0) return SpecialRefusal{m::sAnschaffungsjahrFehlt, r, k::SJAfAJahr, 0};
        // Closed years are not checked against the limits, because SaveSpecialRates() leaves their
        // stored rates as they are.
        if (row.year <= lastClosedYear) continue;
        const int length = RatesLength(row);
        if (length == 0) return SpecialRefusal{m::sProzentwerteFehlen, r, k::SJAfAJahr, row.year};
        if (length > limits.duration) return SpecialRefusal{m::sZeitraumUeberschritten, r, 0, row.year};
        const Currency sum = sumOfRates(row);
        // Rates that cancel out, such as 10 and -10, count as none; SaveSpecialRates() does not
        // store such a row.
        if (sum.Value() == 0) continue;
        if (row.year < limits.from || row.year > limits.to)
            return SpecialRefusal{m::sJahrAusserhalbGueltigkeit, r, k::SJAfAJahr, row.year};
        // The sum over all years is what counts: 20, 20 and 15 make 55 and exceed a highest rate
        // of 50.
        if (sum.Value() > limits.maxRate.Value()) return SpecialRefusal{m::sSatzUeberschritten, r, k::SAfAPJ1, row.year};
    }
    return std::nullopt;
}

// The result is empty both when the type has no rates and when the table cannot be opened.
std::vector<SpecialRateRow> LoadSpecialRates(HWND mainWindow, LONG type)
{
    std::vector<SpecialRateRow> rows;
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, "*SJAfA", ktutils::kOpenRead));
    if (!record || !findFrom(record.get(), type, 0)) return rows;
    do
        rows.push_back(rowOf(record.get()));
    while (dbGetNext(record.get(), k::SJAfATypJahr) && qvx::LongField(record.get(), k::SJAfATyp) == type);
    return rows;
}

bool SaveSpecialRates(HWND mainWindow, LONG type, const std::vector<SpecialRateRow>& rows, LONG lastClosedYear,
                      SpecialRefusal* refusal)
{
    *refusal = SpecialRefusal{};
    const LONG firstOpen = lastClosedYear + 1;
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, "*SJAfA", ktutils::kOpenReadWrite));
    if (!record || !dbBeginTrans(mainWindow)) return false;
    // All open years are deleted and written again, so a row the user removed from the grid
    // disappears from the table too.
    bool ok = deleteFrom(record.get(), type, firstOpen);
    for (std::size_t i = 0; ok && i < rows.size(); ++i) {
        const SpecialRateRow& row = rows[i];
        putRow(record.get(), type, row);
        // With 2001 closed, rows from 2002 on are stored. An earlier row is only looked up: if it
        // exists its stored rates stay, otherwise the save is refused, as a closed year cannot be
        // added.
        if (row.year >= firstOpen) {
            if (sumOfRates(row).Value() != 0) ok = dbStore(record.get(), k::SJAfATypJahr);
        } else if (!dbFind(record.get(), k::SJAfATypJahr)) {
            *refusal = SpecialRefusal{m::sJahrAbgeschlossen, static_cast<int>(i), k::SJAfAJahr, row.year};
            ok = false;
        }
    }
    if (!ok) {
        // Brings back the rows deleted above, so a refused or failed save leaves the old rates in
        // place.
        dbAbortTrans(mainWindow);
        return false;
    }
    return dbEndTrans(mainWindow, 0);
}

bool DeleteSpecialRates(HWND mainWindow, LONG type)
{
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, "*SJAfA", ktutils::kOpenReadWrite));
    // Starting at year 0 takes in the closed years too, unlike a save.
    return record && deleteFrom(record.get(), type, 0);
}

}  // namespace buchhaltmain

LONG FindNextFreeSAfATyp(HWND mainWindow, tagWUXRECORD* record)
{
    return buchhaltmain::SetNextFreeNumber(mainWindow, record, "*SAfATab", k::SAfATyp);
}
