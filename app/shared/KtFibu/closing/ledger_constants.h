#pragma once
// The ledger constants ($sFibuK, one record per company) and the ledger
// information every module asks for: items of the fiscal-year header, of
// the constants and of the company constants, the fixed-asset rate, the
// posting date and period the user works with, the last posting, the
// control sum of the posting dialog, and the module start check.
//
// Nothing is cached: each call opens what it reads. Calls report by their
// result and leave the caller's buffer alone where they find nothing.
#include <optional>
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// The origin code (BuchFlag) of postings entered by hand.
inline constexpr DWORD kBuchFlagManuell = 1;
// The origin code "Stat." the carry-forwards of the euro conversion bear.
inline constexpr DWORD kBuchFlagStat = 4;

// The global values of the posting date and period the user works with.
inline constexpr int kGlobBuchDatum = 20004;
inline constexpr int kGlobBuchPeriode = 20005;

// Items of LedgerInfo beyond those KtUtils names (ledger_info.h).
inline constexpr int kInfoClosedThrough = 1;       // FKopfAbgMonat
inline constexpr int kInfoChart = 2;               // FKopfKontenRahmen
inline constexpr int kInfoMaxDiscount = 6;         // FKFibuMaxSkonto (amount)
inline constexpr int kInfoStatisticsAccount = 26;  // fixed account kind 1 (result always 0)
inline constexpr int kInfoPrivatePosted = 27;      // FKopfPrivatGebucht
inline constexpr int kInfoDepreciationPosted = 31;
// FKopfIstVersteuerung: 0 tax on invoices, 1 output tax on payment, 2 input
// tax on payment too.
inline constexpr int kInfoCashBasis = 32;
inline constexpr LONG kCashBasisInputToo = 2;
inline constexpr int kInfoLastYearIncomeSurplus = 41;

// Fills the record (on $sFibuK) with the constants: true when a record
// exists; false with the defaults in it when the table cannot be opened,
// and with it cleared when the table is empty.
bool ReadFibuKonst(HWND mainWindow, tagWUXRECORD* record);
// Stores the record's values as the one constants record.
bool WriteFibuKonst(HWND mainWindow, tagWUXRECORD* record);

// One ledger information item for the year into the caller's buffer (32-bit
// numbers, 8-byte amounts, 9-byte account texts by the item): 1 when found,
// 0 for an unknown item or a missing source (buffer then untouched).
LONG LedgerInfo(HWND mainWindow, LONG year, int item, void* buffer);

// The highest cash-discount rate (per cent) the ledger constants allow;
// empty when none is set.
std::optional<Currency> MaxDiscountRate(HWND mainWindow);

// The first period (1 to 12) of the fiscal year whose monthly
// depreciation accrual posting still exists; 0 when none does.
LONG FirstAccrualPostingPeriod(HWND mainWindow, LONG year);

// The company's assignment of receivables (FKZession): 0 none, 1 silent,
// 2 open.
LONG ReceivablesAssignmentMode(HWND mainWindow);

// Whether the account matches the control-sum pattern: the pattern's
// characters from the start, "?" standing for any one character.
bool MatchesControlPattern(const std::string& account, const std::string& pattern);

// Whether a posting date of the global values is taken: day 1-31, month
// 1-12, year 1901-2099, day and month not tested against each other.
bool PlausiblePostingDate(const tagKDATE& date);

// Whether the fiscal year lies between the year of the acquisition date and
// the year the asset is finished with (finishedYear when set and not after
// the year of finishedPeriod, else that year).
bool YearInAssetLife(HWND mainWindow, const tagKDATE& acquired, LONG finishedYear, PERIODE finishedPeriod, LONG year);

// The highest declining-balance rate of the constants record ($sFibuK)
// valid at the date: the last of the three entries whose start date is not
// after it, into *value; false, *value untouched, when none applies.
bool HighestDecliningRate(const tagWUXRECORD* constants, const tagKDATE& date, tagCY* value);

}  // namespace ktfibu

// The rate of the fixed-asset item valid at the date (item 1: the last
// declining-balance maximum whose start date is not after it): 1 for item
// 1 with constants, else 0.
LONG AnbuGetInfo(HWND mainWindow, LONG item, tagKDATE date, tagCY* value);
// The posting date the user works with when it is plausible, else today:
// always 1.
LONG FibuGetBuchDatum(HWND mainWindow, tagKDATE* date);
// The posting period the user works with when plausible, else the period of
// the posting date: always 1.
LONG FibuGetBuchPeriode(HWND mainWindow, PERIODE* periode);
// The newest posting (manualOnly: the newest manual one); every output may
// be null and is cleared first. 1 when found.
LONG FibuGetLast(HWND mainWindow, DWORD* number, PERIODE* periode, std::string* belegNr, tagKDATE* belegDatum,
                 BOOL manualOnly);
// Adds the amount to the stored control sum and hands the total back (1);
// for an account outside the pattern hands back the stored sum unchanged (0).
LONG FibuUpdateKontrollSumme(HWND mainWindow, const char* account, tagCY* amount);
// The earliest year whose depreciation is not posted and that is neither
// closed nor printed through period 13 (0 when none): 1 when the query ran.
LONG GetFirstAfAJahr(HWND mainWindow, LONG* year);
// 1 when the fiscal year lies in the life of the asset (a *sAnlagen
// record): from the year of its acquisition to its last depreciation year.
LONG BuchJahrInAnlLife(HWND mainWindow, const tagWUXRECORD* asset, LONG year);
// Called when a ledger module opens: asks to create a year when none is
// open (No: 0), makes sure a constants record exists. 1 when the ledger may
// be used.
LONG FibuInit(HWND mainWindow);
LONG FibuExit(HWND mainWindow);
