#pragma once
// Balances of one account per fiscal year (*bSalden): the balance dialog
// with its period page and two charts, the question whether an account has
// balances at all, and the computations behind the dialog (deviation from
// the budget, the year range it may show).
//
// An empty amount is zero, as the records store it: an empty budget leaves
// the deviation empty. Functions with a window answer 1 on
// success and 0 on failure, as the exports of the master data do.
#include <array>
#include <optional>
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;
struct tagDLGEVENTPARAMS;

namespace ktmain2 {

inline constexpr int kPeriods = 13;  // twelve periods and the closing period

// Per period the five stored amounts of one balance row.
struct PeriodAmounts {
    std::array<Currency, kPeriods> vortrag, soll, haben, saldo, budget;
};

// The actual value a budget is compared with: the debit of a customer
// account ("D..."), the credit of a supplier account ("K..."), else the
// balance.
enum class ActualKind { Debit, Credit, Balance };
ActualKind ActualKindOf(const std::string& account);

// actual x 100 / budget - 100, limited to -999 ... 999; empty when the
// budget is empty or zero.
std::optional<Currency> BudgetDeviation(const Currency& actual, const Currency& budget);

// The years the dialog may show: first and last default from the stored
// rows (else the current calendar year), the year defaults to the current
// one and is moved into first..last.
struct YearRange {
    LONG first = 0, last = 0, year = 0;
};
YearRange BalanceYears(HWND mainWindow, LONG year, LONG first, LONG last);

// Reads and writes the amounts of a bSalden row.
PeriodAmounts ReadAmounts(const tagWUXRECORD* balance);
void WriteBudgets(tagWUXRECORD* balance, const PeriodAmounts& amounts);

// The fiscal year of today's date (the calendar year without company).
LONG CurrentFiscalYear(HWND mainWindow);

// Whether the row has a non-empty balance in any period.
bool HasSaldo(const tagWUXRECORD* balance);

}  // namespace ktmain2

// Period buttons call the callback with this event.
inline constexpr int kSaldenEventPeriod = 1;

struct SaldenDialogData;
using SALDENCALLBACK = int (*)(int event, tagDLGEVENTPARAMS* params, SaldenDialogData* data);

// The balance dialog of one account and year. first and last year 0: from
// the stored rows; year 0: the current year. Without callback the period
// buttons are hidden. 1 when it ran; 0 when its records or the table cannot
// be opened.
int PromptSaldenEx(HWND mainWindow, const char* account, LONG year, LONG firstYear, LONG lastYear,
                   SALDENCALLBACK callback, const char* name);
int PromptSalden(HWND mainWindow, const char* account, LONG year, const char* name);
// The balance dialog of an account as the account lists open it: the
// ledger's, whose period buttons list the postings behind a period. The
// ledger stands above the master data and is reached through the module
// registry ("KtFibu"/"FibuBrowseSalden", (main window, year, account,
// caption) -> 1 when shown). Where the ledger has no dialog for the account
// (a customer or supplier without collective account) or is not part of the
// installation, the balances show without period buttons. Year 0: the
// current one.
using FibuBrowseSaldenProc = int (*)(HWND mainWindow, LONG year, const char* account, const char* caption);
int KontoSaldenDialog(HWND mainWindow, const char* account, const char* name);
// The period chosen by a period button (1-13, 0 the whole year) in the low
// word and the year in the high word. 1.
int PromptSaldenGetSel(const SaldenDialogData* data, PERIODE* periode);

// 1 when any balance row of the account (any year) is marked as posted or
// holds a non-empty carry-forward, debit, credit or balance in any period;
// else 0, also when the table cannot be opened.
int KontoHatUmsaetze(HWND mainWindow, const char* account);
