/*
 * Reads and evaluates the yearly balance rows of *bSalden, whose amounts are vectors with one
 * element per period. ReadAmounts copies a row's vectors into a PeriodAmounts, while WriteBudgets
 * puts only the budgets back, so changes to the other amounts in that struct do not reach the row.
 * BalanceYears settles which years a dialog may show, falling back from the caller's limits to the
 * stored rows and then to the calendar. KontoSaldenDialog offers an account to the KtFibu module
 * first and opens the budget dialog only when that yields nothing.
 */
#include "KtMain2/balances.h"
#include "KtMain2/list_support.h"

#include <algorithm>

#include "KtUtils/periods.h"
#include "db/db.h"
#include "host/module_exports.h"
#include "ids/KtrWin.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktmain2 {

namespace {

// The budget is left out on purpose of this list: an account that has only budgets does not count
// as having turnover.
constexpr WORD kAmountFields[] = {k::SaldenVortrag, k::SaldenSoll, k::SaldenHaben, k::SaldenSaldo};

Currency amountAt(const tagWUXRECORD* balance, WORD field, int period)
{
    tagCY value{};
    GetVectorFieldValue(balance, field, period, &value);
    return Currency(value);
}

LONG calendarYear()
{
    tagKDATE today{};
    GetCurDate(&today);
    return today.year;
}

// The year of the first or last row in year order; 0 when there is none.
LONG storedYear(HWND mainWindow, bool last)
{
    qvx::RecordPtr balance(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", kOpenRead));
    if (!balance) return 0;
    // The search is not narrowed to an account, so the year found is the first or last of the
    // whole table.
    const BOOL found = last ? dbGetLast(balance.get(), k::SaldenSuchIndex)
                            : dbGetFirst(balance.get(), k::SaldenSuchIndex);
    LONG year = 0;
    if (found) GetFieldValue(balance.get(), k::SaldenJahr, &year);
    return year;
}

}  // namespace

ActualKind ActualKindOf(const std::string& account)
{
    if (!account.empty() && account[0] == 'D') return ActualKind::Debit;
    if (!account.empty() && account[0] == 'K') return ActualKind::Credit;
    return ActualKind::Balance;
}

std::optional<Currency> BudgetDeviation(const Currency& actual, const Currency& budget)
{
    if (budget.Value() == 0) return std::nullopt;
    // In ten-thousandths of a per cent, computed wide so that no actual
    // value overflows before the limit applies.
    constexpr __int128 kHundred = 100 * 10000, kLimit = 999 * 10000;
    // A budget of 200 and an actual of 250 give 1250000 - 1000000 = 250000, which is 25 per cent;
    // an actual of 150 gives -25. Anything beyond 999 per cent either way is cut to that limit.
    const __int128 percent = static_cast<__int128>(actual.Value()) * kHundred / budget.Value() - kHundred;
    return Currency(tagCY{static_cast<std::int64_t>(std::clamp(percent, -kLimit, kLimit))});
}

YearRange BalanceYears(HWND mainWindow, LONG year, LONG first, LONG last)
{
    YearRange r;
    r.first = first ? first : storedYear(mainWindow, false);
    if (!r.first) r.first = calendarYear();
    r.last = last ? last : storedYear(mainWindow, true);
    if (!r.last) r.last = r.first;
    // A last year before the first is raised to it, so 2020 and 2018 become the single year 2020.
    // std::clamp below requires limits in this order.
    r.last = std::max(r.last, r.first);
    r.year = std::clamp(year ? year : calendarYear(), r.first, r.last);
    return r;
}

PeriodAmounts ReadAmounts(const tagWUXRECORD* balance)
{
    PeriodAmounts a;
    for (int p = 0; p < kPeriods; ++p) {
        a.vortrag[p] = amountAt(balance, k::SaldenVortrag, p);
        a.soll[p] = amountAt(balance, k::SaldenSoll, p);
        a.haben[p] = amountAt(balance, k::SaldenHaben, p);
        a.saldo[p] = amountAt(balance, k::SaldenSaldo, p);
        a.budget[p] = amountAt(balance, k::SaldenBudget, p);
    }
    return a;
}

void WriteBudgets(tagWUXRECORD* balance, const PeriodAmounts& amounts)
{
    for (int p = 0; p < kPeriods; ++p) SetVectorFieldValue(balance, k::SaldenBudget, p, &amounts.budget[p].Cy());
}

LONG CurrentFiscalYear(HWND mainWindow)
{
    tagKDATE today{};
    GetCurDate(&today);
    PERIODE periode = 0;
    DateToPeriode(mainWindow, &today, &periode);
    // If no period results for today, the calendar year stands in for the fiscal year.
    return periode ? static_cast<LONG>(PeriodeGetJahr(periode)) : today.year;
}

bool HasSaldo(const tagWUXRECORD* balance)
{
    // Tests each period by itself, so 100 in one and -100 in another still count although their
    // sum is zero.
    for (int p = 0; p < kPeriods; ++p)
        if (amountAt(balance, k::SaldenSaldo, p).Value() != 0) return true;
    return false;
}

}  // namespace ktmain2

int KontoHatUmsaetze(HWND mainWindow, const char* account)
{
    using namespace ktmain2;
    if (!account || !*account) return 0;
    qvx::RecordPtr balance(CreateRecord(mainWindow, nullptr, "*bSalden"));
    if (!balance) return 0;
    SetFieldValue(balance.get(), k::SaldenKonto, account);
    // The year left empty: every year of the account.
    if (!dbOpenQueryFilter(balance.get(), kOpenRead, k::SaldenMainIndex)) return 0;
    for (BOOL row = dbStepFirst(balance.get()); row; row = dbStepNext(balance.get())) {
        LONG posted = 0;
        GetFieldValue(balance.get(), k::SaldenHasBuchung, &posted);
        // A row marked as posted counts even if all its amounts are zero; the amounts are examined
        // only for rows without the mark.
        if (posted) return 1;
        for (WORD field : kAmountFields)
            for (int p = 0; p < kPeriods; ++p)
                if (amountAt(balance.get(), field, p).Value() != 0) return 1;
    }
    return 0;
}

int KontoSaldenDialog(HWND mainWindow, const char* account, const char* name)
{
    if (!account || !*account) return 0;
    const auto ledger = qvx::GetModuleProc<FibuBrowseSaldenProc>("KtFibu", "FibuBrowseSalden");
    // The procedure pointer is tested first because the module may not provide it. A result of 0
    // from the module also leads on to the budget dialog.
    if (ledger && ledger(mainWindow, 0, account, name)) return 1;
    LONG first = 0, last = 0;
    FibuGetFirstLastJahr(mainWindow, &first, &last);
    // Year 0 opens the current calendar year, moved into the range when it lies outside.
    return PromptSaldenEx(mainWindow, account, 0, first, last, nullptr, name);
}
