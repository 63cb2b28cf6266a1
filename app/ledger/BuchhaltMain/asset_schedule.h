#pragma once
// The values of one asset in the fixed-asset schedule and in the asset
// register of a fiscal year: its movements of the year from the history,
// its book values and depreciation from the stored year-end rows. Nothing
// is computed of the depreciation itself; amounts are added exactly. A
// missing year-end row is no error: the ledger's memo value (or 0) stands
// for it. The callers open the tables once per list (AssetTables).
#include <optional>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"
#include "wux/record_ptr.h"

struct tagWUXRECORD;

namespace buchhaltmain {

// The tables a list reads, each opened for reading; ok() is false when
// one of them cannot be opened.
struct AssetTables {
    explicit AssetTables(HWND mainWindow);
    bool ok() const { return assets && history && rows && accounts && groups; }
    qvx::RecordPtr assets, history, rows, accounts, groups;
};

// What the history of an asset holds between two fiscal periods (both
// included): additions, disposals (a sale or loss at the book value it
// left with: its amount less the result of the year-end row), transfers and
// write-ups.
struct AssetMovements {
    Currency zu, ab, umb, zuschr;
    bool disposed = false;
    bool found = false;  // at least one history row in the range
};
AssetMovements GetAnlBewegungen(HWND mainWindow, AssetTables& tables, const tagWUXRECORD* asset, PERIODE start,
                                PERIODE end);

// One line of the schedule (also the sums of a group): `ahk` is the
// acquisition cost at the start of the year (0 for an asset acquired in the
// year, whose cost stands in the additions `zu`).
struct ScheduleLine {
    Currency ahk, zu, ab, zuschr, umb, afa, kafa, rw1, rw31, rwAbgang;
    ScheduleLine& operator+=(const ScheduleLine& o);
};
// One line of the register: `afa` is the depreciation of the year, `rw31`
// the book value at its end.
struct RegisterLine {
    Currency rw1, zu, ab, zuschr, afa, rw31;
    RegisterLine& operator+=(const RegisterLine& o);
};

// An asset after its life: its book value and what was written off of it.
// Both 0 when its life ended early (a sale or loss), else those of its
// last period (without that row: the memo value, the rest of the cost
// written off). `rows` is an opened *sAusw record.
struct PastLife {
    Currency rw, kafa;
};
PastLife AfterLife(tagWUXRECORD* rows, const tagWUXRECORD* asset, const Currency& memo);

// The asset's schedule line for the fiscal year; empty when the asset
// ended its life in an earlier year and is left out of the list.
std::optional<ScheduleLine> ScheduleValues(HWND mainWindow, AssetTables& tables, const tagWUXRECORD* asset,
                                           LONG year, const Currency& memo);
// The asset's register line for the fiscal year; `monthly` tells that the
// company books monthly depreciation accruals (year-end rows then read at
// period 12).
std::optional<RegisterLine> RegisterValues(HWND mainWindow, AssetTables& tables, const tagWUXRECORD* asset,
                                           LONG year, const Currency& memo, bool monthly);

// The last day of the month of period 12 of the fiscal year (invalid date
// when the company constants cannot be read).
tagKDATE YearEndDate(HWND mainWindow, LONG year);

}  // namespace buchhaltmain

// The number of days of the date's month into *days (February by the
// Gregorian leap rule); a month outside 1-12 leaves *days alone. 1.
int GetMonatsEnde(tagKDATE date, DWORD* days);
