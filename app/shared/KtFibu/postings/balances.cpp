// Account balances per period: the updates of the posting engine and the
// look-ups.
#include "KtFibu/postings/balances.h"

#include <algorithm>
#include <array>

#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktfibu {

int BalanceSlot(PERIODE periode)
{
    const unsigned period = PeriodeGetPeriode(periode);
    return period >= 1 && period <= kBalancePeriods ? static_cast<int>(period) - 1 : -1;
}

}  // namespace ktfibu

namespace {

using ktfibu::kBalancePeriods;

tagCY slotValue(const tagWUXRECORD* balance, WORD field, int slot)
{
    tagCY value{};
    GetVectorFieldValue(balance, field, slot, &value);
    return value;
}

void setKey(tagWUXRECORD* balance, const char* konto, LONG year)
{
    SetFieldValue(balance, k::SaldenKonto, konto);
    SetFieldValue(balance, k::SaldenJahr, &year);
}

// Positions the record on the account's row of the year.
bool findRow(tagWUXRECORD* balance, const char* konto, LONG year)
{
    ClearRecord(balance);
    setKey(balance, konto, year);
    return dbFind(balance, k::SaldenMainIndex);
}

// Finds the row, storing an empty one first when there is none.
bool findOrCreateRow(tagWUXRECORD* balance, const char* konto, LONG year)
{
    if (findRow(balance, konto, year)) return true;
    ClearRecord(balance);
    setKey(balance, konto, year);
    return dbStore(balance, k::SaldenMainIndex) && findRow(balance, konto, year);
}

// The caller's record, or one of our own opened for reading.
class BalanceReader {
public:
    BalanceReader(HWND mainWindow, tagWUXRECORD* callers)
        : own_(callers ? nullptr : dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenRead)),
          record_(callers ? callers : own_.get())
    {
    }
    tagWUXRECORD* get() const { return record_; }

private:
    qvx::RecordPtr own_;
    tagWUXRECORD* record_;
};

// *sum := the sum of the field's slots 0..count-1 (count at most 13); false
// when it leaves the money range.
bool slotSum(const tagWUXRECORD* balance, WORD field, int count, Currency* sum)
{
    tagCY total{};
    for (int slot = 0; slot < std::min(count, kBalancePeriods); ++slot)
        if (!CurrAdd(&total, slotValue(balance, field, slot))) return false;
    *sum = Currency(total);
    return true;
}

}  // namespace

int UpdateSaldo(tagWUXRECORD* balance, const char* konto, PERIODE periode, tagCY soll, tagCY haben, BOOL carryForward,
                BOOL negate)
{
    const int slot = ktfibu::BalanceSlot(periode);
    if (!balance || !konto || !*konto || slot < 0) return 0;
    if (negate && (!CurrNeg(&soll) || !CurrNeg(&haben))) return 0;
    tagCY net = soll;
    if (!CurrSub(&net, haben)) return 0;

    if (!findOrCreateRow(balance, konto, static_cast<LONG>(PeriodeGetJahr(periode)))) return 0;
    // Every new value first, so that an amount out of range changes nothing.
    tagCY vortrag = slotValue(balance, k::SaldenVortrag, slot);
    tagCY debit = slotValue(balance, k::SaldenSoll, slot);
    tagCY credit = slotValue(balance, k::SaldenHaben, slot);
    tagCY saldo = slotValue(balance, k::SaldenSaldo, slot);
    const bool added = carryForward ? CurrAdd(&vortrag, net) : (CurrAdd(&debit, soll) && CurrAdd(&credit, haben));
    if (!added || !CurrAdd(&saldo, net)) return 0;

    const LONG posted = 1;
    SetFieldValue(balance, k::SaldenHasBuchung, &posted);
    SetVectorFieldValue(balance, k::SaldenVortrag, slot, &vortrag);
    SetVectorFieldValue(balance, k::SaldenSoll, slot, &debit);
    SetVectorFieldValue(balance, k::SaldenHaben, slot, &credit);
    SetVectorFieldValue(balance, k::SaldenSaldo, slot, &saldo);
    return dbUpdate(balance, k::SaldenMainIndex) ? 1 : 0;
}

int GetSaldo(HWND mainWindow, tagWUXRECORD* balance, const char* konto, PERIODE periode, Currency* result)
{
    if (result) *result = Currency();
    const BalanceReader reader(mainWindow, balance);
    if (!reader.get() || !konto) return 0;
    if (!findRow(reader.get(), konto, static_cast<LONG>(PeriodeGetJahr(periode)))) return 0;
    Currency sum;
    if (!slotSum(reader.get(), k::SaldenSaldo, static_cast<int>(PeriodeGetPeriode(periode)), &sum)) return 0;
    if (result) *result = sum;
    return 1;
}

int GetSaldoVortrag(HWND mainWindow, tagWUXRECORD* balance, const char* konto, PERIODE periode, Currency* result,
                    BOOL cumulative)
{
    if (result) *result = Currency();
    const BalanceReader reader(mainWindow, balance);
    if (!reader.get()) return 0;
    if (!konto || !findRow(reader.get(), konto, static_cast<LONG>(PeriodeGetJahr(periode)))) return 1;
    const int period = static_cast<int>(PeriodeGetPeriode(periode));
    if (!result) return 1;
    if (cumulative)
        slotSum(reader.get(), k::SaldenVortrag, period, result);
    else
        *result = Currency(slotValue(reader.get(), k::SaldenVortrag, std::clamp(period, 1, kBalancePeriods) - 1));
    return 1;
}
