#pragma once
// The special-depreciation types of a company (*SAfATab) and their rates per
// acquisition year (*SJAfA): the proposal that spreads a type's maximal
// rate over its benefit period, the checks of the rates before a type is
// saved, and storing, reading and deleting the rates of a type.
//
// Rates of closed years (a year not after the last closed fiscal year) are
// never rewritten: storing keeps the stored rows of those years.
#include <array>
#include <optional>
#include <vector>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace buchhaltmain {

inline constexpr int kRateYears = 10;

// The rates of one acquisition year: rates[k] for year k + 1 of the
// benefit period; a zero rate is empty.
struct SpecialRateRow {
    LONG year = 0;
    std::array<Currency, kRateYears> rates{};

    friend bool operator==(const SpecialRateRow&, const SpecialRateRow&) = default;
};

// The basic values of a type.
struct SpecialTypeLimits {
    Currency maxRate;   // SAfAP, percent
    LONG duration = 0;  // SAfADauer, years
    LONG from = 0;      // SAfAVon, first acquisition year of validity
    LONG to = 0;        // SAfABis, last acquisition year of validity
};

// A refusal: the message, the grid row (from 0), the cell's field and the
// acquisition year the message names.
struct SpecialRefusal {
    UINT message = 0;
    int row = 0;
    WORD field = 0;
    LONG year = 0;

    friend bool operator==(const SpecialRefusal&, const SpecialRefusal&) = default;
};

// 1 + the position of the last nonzero rate; 0 when all are zero.
int RatesLength(const SpecialRateRow& row);

// One row per year from the validity's start (at the earliest the first
// year whose depreciation is not posted) to its end, each with the maximal
// rate / benefit period (cut to two decimals) in the years of the benefit
// period. Empty when a basic value is missing or no year remains.
std::vector<SpecialRateRow> ProposeSpecialRates(const SpecialTypeLimits& limits, LONG firstOpenYear);

// Drops a trailing row without rates, then checks every row of an open year:
// a year is given, the row has rates, they end within the benefit period,
// the year lies in the validity and the rates add up to at most the
// maximal rate.
std::optional<SpecialRefusal> CheckSpecialRates(std::vector<SpecialRateRow>& rows, const SpecialTypeLimits& limits,
                                                LONG lastClosedYear);

// The stored rates of the type, in year order.
std::vector<SpecialRateRow> LoadSpecialRates(HWND mainWindow, LONG type);

// Replaces the type's rates of the open years by the rows that have rates,
// in one transaction. A row of a closed year that is not stored is refused
// (13773) and nothing changes. False with that refusal, or with an empty
// one when the table cannot be opened or written.
bool SaveSpecialRates(HWND mainWindow, LONG type, const std::vector<SpecialRateRow>& rows, LONG lastClosedYear,
                      SpecialRefusal* refusal);

// Deletes every rate row of the type, closed years included.
bool DeleteSpecialRates(HWND mainWindow, LONG type);

}  // namespace buchhaltmain

// Sets SAfATyp of the record to the highest stored type number + 1 (1 for
// an empty table). 1 when the table held a type, else 0.
LONG FindNextFreeSAfATyp(HWND mainWindow, tagWUXRECORD* record);

// The browse list of the special-depreciation types with their edit
// dialog: the rates per acquisition year are proposed from the basic values,
// checked and stored with the type, and deleted with it. The result of the
// list; 0 when it could not be opened.
LONG BrowseSAfATabelle(HWND mainWindow, tagWUXRECORD* preselection, LONG start);

// The printed list of the types with their rates for one acquisition year,
// after the user chose the year and the range of types. 1 when printed.
LONG SonderAfAListe(HWND mainWindow);
