// Account balances per period: the updates of the posting engine and the
// look-ups.
#include "KtFibu/postings/balances.h"

#include <algorithm>
#include <array>
#include <utility>

#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktfibu {

// Period 1 gives slot 0 and period 13 slot 12; period 0 and anything above 13 give -1, which
// callers must test before indexing.
int BalanceSlot(PERIODE periode)
{
    const unsigned period = PeriodeGetPeriode(periode);
    return period >= 1 && period <= kBalancePeriods ? static_cast<int>(period) - 1 : -1;
}

// Keeps Saldo = Vortrag + Soll - Haben in the slot. Debit 100 and credit 30 add 100 to soll, 30 to
// haben and 70 to saldo; as a carry-forward they add 70 to vortrag and 70 to saldo, while soll and
// haben stay.
bool BalanceChange::add(int slot, tagCY debit, tagCY credit, bool carryForward)
{
    if (slot < 0 || slot >= kBalancePeriods) return false;
    tagCY net = debit;
    if (!CurrSub(&net, credit)) return false;
    // Every new value first, so that an amount out of range changes nothing.
    tagCY v = vortrag[slot], d = soll[slot], c = haben[slot], b = saldo[slot];
    // Only one branch changes its copies; the others still hold the old values, so writing all
    // four back below is harmless.
    const bool added = carryForward ? CurrAdd(&v, net) : (CurrAdd(&d, debit) && CurrAdd(&c, credit));
    if (!added || !CurrAdd(&b, net)) return false;
    vortrag[slot] = v;
    soll[slot] = d;
    haben[slot] = c;
    saldo[slot] = b;
    return true;
}

bool BalanceChange::add(const BalanceChange& other)
{
    // Sums into a copy that replaces this object only after all thirteen slots have succeeded; an
    // overflow in the last slot therefore leaves no earlier slot changed.
    BalanceChange sum = *this;
    for (int slot = 0; slot < kBalancePeriods; ++slot) {
        if (!CurrAdd(&sum.vortrag[slot], other.vortrag[slot]) || !CurrAdd(&sum.soll[slot], other.soll[slot]) ||
            !CurrAdd(&sum.haben[slot], other.haben[slot]) || !CurrAdd(&sum.saldo[slot], other.saldo[slot]))
            return false;
    }
    *this = sum;
    return true;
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
    // Clears what an earlier row left in the record, so that the search runs on account and year
    // alone.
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
    // The new row is looked up again after storing, so the record stands on it just as on a row
    // that existed before; AddToBalanceRow then reads and updates it the same way.
    return dbStore(balance, k::SaldenMainIndex) && findRow(balance, konto, year);
}

// The row's four period vectors: each field with the figures' slots.
std::array<std::pair<WORD, std::array<tagCY, kBalancePeriods>*>, 4> figureVectors(ktfibu::BalanceChange& figures)
{
    // The pairs point into the caller's figures, so the result may be used only while that object
    // lives. Reading and writing both go through this one table, which keeps field and vector
    // matched.
    return {{{k::SaldenVortrag, &figures.vortrag},
             {k::SaldenSoll, &figures.soll},
             {k::SaldenHaben, &figures.haben},
             {k::SaldenSaldo, &figures.saldo}}};
}

// Each vector is read and set whole: thirteen amounts, one per slot.
static_assert(k::SaldenSoll - k::SaldenVortrag == kBalancePeriods && k::SaldenHaben - k::SaldenSoll == kBalancePeriods &&
              k::SaldenSaldo - k::SaldenHaben == kBalancePeriods && k::SaldenBudget - k::SaldenSaldo == kBalancePeriods);

// The figures the record holds.
ktfibu::BalanceChange readFigures(const tagWUXRECORD* balance)
{
    // Starts at zero, so a vector that cannot be read counts as zero.
    ktfibu::BalanceChange figures;
    for (const auto& [field, values] : figureVectors(figures)) GetFieldValue(balance, field, values->data());
    return figures;
}

// Sets the figures into the record and marks the row posted.
void setFigures(tagWUXRECORD* balance, ktfibu::BalanceChange figures)
{
    // The mark goes with every write of figures, so a row changed by a posting cannot miss it. The
    // figures come by value because figureVectors needs an object it can change.
    const LONG posted = 1;
    SetFieldValue(balance, k::SaldenHasBuchung, &posted);
    for (const auto& [field, values] : figureVectors(figures)) SetFieldValue(balance, field, values->data());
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
    // Must stay declared before record_: members are initialized in this order, and record_ takes
    // its pointer from own_. A caller's record is only borrowed and is not closed here.
    qvx::RecordPtr own_;
    tagWUXRECORD* record_;
};

// *sum := the sum of the field's slots 0..count-1 (count at most 13); false
// when it leaves the money range.
bool slotSum(const tagWUXRECORD* balance, WORD field, int count, Currency* sum)
{
    tagCY total{};
    // A count of 3 adds slots 0 to 2, a count of 0 adds nothing and gives zero, and a count above
    // 13 stops at the last slot. *sum is written only when every addition succeeded.
    for (int slot = 0; slot < std::min(count, kBalancePeriods); ++slot)
        if (!CurrAdd(&total, slotValue(balance, field, slot))) return false;
    *sum = Currency(total);
    return true;
}

}  // namespace

bool ktfibu::ReadBalanceFiguresOnly(tagWUXRECORD* balance)
{
    return dbSetIOFields(balance, {k::SaldenVortrag, k::SaldenSoll, k::SaldenHaben, k::SaldenSaldo,
                                   k::SaldenHasBuchung}) != FALSE;
}

std::int64_t ktfibu::ReadBalanceRow(tagWUXRECORD* balance, const char* konto, LONG year, BalanceChange* figures)
{
    *figures = BalanceChange{};
    // The figures are already zero here, so a missing row reads as an empty balance with rowid 0,
    // which WriteBalanceRow in turn takes as the order to store a new row.
    if (!balance || !konto || !findRow(balance, konto, year)) return 0;
    *figures = readFigures(balance);
    return qvx::dbGetRowId(balance);
}

bool ktfibu::WriteBalanceRow(tagWUXRECORD* balance, const char* konto, LONG year, std::int64_t rowid,
                             const BalanceChange& figures)
{
    if (!balance || !konto || !*konto) return false;
    // Nothing is read back: the record is built from key and figures alone, so the figures must be
    // the full new totals and not just a change.
    ClearRecord(balance);
    setKey(balance, konto, year);
    setFigures(balance, figures);
    return (rowid ? dbUpdateRowId(balance, k::SaldenMainIndex, rowid) : dbStore(balance, k::SaldenMainIndex)) != FALSE;
}

bool ktfibu::AddToBalanceRow(tagWUXRECORD* balance, const char* konto, LONG year, const BalanceChange& change)
{
    if (!balance || !konto || !*konto || !findOrCreateRow(balance, konto, year)) return false;
    // Every new value first, so that an amount out of range changes nothing.
    BalanceChange sum = readFigures(balance);
    // The sum is built outside the record, so the stored figures are replaced only if every slot
    // fits.
    if (!sum.add(change)) return false;
    setFigures(balance, sum);
    return dbUpdate(balance, k::SaldenMainIndex) != FALSE;
}

int UpdateSaldo(tagWUXRECORD* balance, const char* konto, PERIODE periode, tagCY soll, tagCY haben, BOOL carryForward,
                BOOL negate)
{
    const int slot = ktfibu::BalanceSlot(periode);
    if (!balance || !konto || !*konto || slot < 0) return 0;
    // Deleting a posting passes its original amounts with negate: a debit of 100 becomes -100 and
    // cancels the earlier addition. An amount that cannot be negated stops the update before the
    // row is touched.
    if (negate && (!CurrNeg(&soll) || !CurrNeg(&haben))) return 0;
    ktfibu::BalanceChange change;
    if (!change.add(slot, soll, haben, carryForward)) return 0;
    return ktfibu::AddToBalanceRow(balance, konto, static_cast<LONG>(PeriodeGetJahr(periode)), change) ? 1 : 0;
}

int GetSaldo(HWND mainWindow, tagWUXRECORD* balance, const char* konto, PERIODE periode, Currency* result)
{
    if (result) *result = Currency();
    const BalanceReader reader(mainWindow, balance);
    if (!reader.get() || !konto) return 0;
    if (!findRow(reader.get(), konto, static_cast<LONG>(PeriodeGetJahr(periode)))) return 0;
    Currency sum;
    // Adds up the Saldo slots from the start of the year: period 3 sums slots 0 to 2. Period 0
    // sums nothing, so an existing row gives an empty balance and still returns 1.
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
    // An account without a row simply has no carry-forward, so this counts as success, unlike in
    // GetSaldo.
    if (!konto || !findRow(reader.get(), konto, static_cast<LONG>(PeriodeGetJahr(periode)))) return 1;
    const int period = static_cast<int>(PeriodeGetPeriode(periode));
    if (!result) return 1;
    // For period 5 the cumulative form adds slots 0 to 4, the other one reads slot 4 alone. The
    // clamp sends period 0 to the first slot and a period above 13 to the last, so the index stays
    // valid.
    if (cumulative)
        slotSum(reader.get(), k::SaldenVortrag, period, result);
    else
        *result = Currency(slotValue(reader.get(), k::SaldenVortrag, std::clamp(period, 1, kBalancePeriods) - 1));
    return 1;
}
