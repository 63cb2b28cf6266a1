#pragma once
// Account balances as postings move them: one *bSalden row per account and
// fiscal year with thirteen period slots (element i is period i + 1, the
// thirteenth the closing period). The posting engine adds every posting
// line and the personal account of every posting; deleting a posting
// subtracts the same amounts again (negate).
//
// UpdateSaldo keeps, per period, Saldo = Vortrag + Soll - Haben, and writes
// only those four vectors and the posted mark. It runs inside the caller's
// transaction on the caller's record and changes nothing when it fails: a
// period outside 1..13, an amount that would leave the money range, or a
// row that cannot be stored or updated. Amounts are exact money.
#include <array>
#include <cstdint>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

inline constexpr int kBalancePeriods = 13;

// The period's slot (0..12), or -1 for a period outside 1..13.
int BalanceSlot(PERIODE periode);

// What postings add to one balance row, per period slot.
struct BalanceChange {
    std::array<tagCY, kBalancePeriods> vortrag{}, soll{}, haben{}, saldo{};
    // Adds one posting's amounts to the slot (a carry-forward adds debit
    // minus credit to Vortrag); false and nothing changed when a sum leaves
    // the money range.
    bool add(int slot, tagCY debit, tagCY credit, bool carryForward);
    // Adds every slot of other; false and nothing changed when a sum leaves
    // the money range.
    bool add(const BalanceChange& other);
};

// Lets the record read and write only the four period vectors and the
// posted mark of a row (over 150 columns): a row is found by the key set
// in the record, and an update leaves the key's columns and indexes alone.
bool ReadBalanceFiguresOnly(tagWUXRECORD* balance);

// *figures := the stored figures of the account's row of the year, all zero
// when there is no row; the row's rowid, 0 when there is none. balance: as
// for UpdateSaldo.
std::int64_t ReadBalanceRow(tagWUXRECORD* balance, const char* konto, LONG year, BalanceChange* figures);

// Writes the figures as the whole figures of the account's row of the year
// and marks it posted: into the row with the rowid, as ReadBalanceRow gave
// it in this transaction, without reading the row again; rowid 0 stores a
// new row. The caller knows that nothing else changed the row since it was
// read. False when the row cannot be written (no row with the rowid: the
// table was emptied meanwhile) or stored. balance: a record on *bSalden of
// the caller, open read-write, that reads only the figures
// (ReadBalanceFiguresOnly): the row's other columns keep their values.
bool WriteBalanceRow(tagWUXRECORD* balance, const char* konto, LONG year, std::int64_t rowid,
                     const BalanceChange& figures);

// Adds the change to the account's row of the year, creating the row on
// first use, in one update; marks the row posted. False and the row
// unchanged when a sum leaves the money range or the row cannot be stored
// or updated. balance: as for UpdateSaldo.
bool AddToBalanceRow(tagWUXRECORD* balance, const char* konto, LONG year, const BalanceChange& change);

}  // namespace ktfibu

// Adds debit and credit (both negated with negate) to the account's row of
// the period's year, creating the row on first use. carryForward: the
// posting is a carry-forward (into Vortrag instead of Soll/Haben). balance:
// a record of the caller open read-write on *bSalden. Nonzero on success.
int UpdateSaldo(tagWUXRECORD* balance, const char* konto, PERIODE periode, tagCY soll, tagCY haben, BOOL carryForward,
                BOOL negate);
// *result := the account's balance up to and including the period (period 0:
// empty; 13: the closing balance with carry-forwards). balance: the caller's
// record on *bSalden or null. 1 when the row exists, else 0 (result empty).
int GetSaldo(HWND mainWindow, tagWUXRECORD* balance, const char* konto, PERIODE periode, Currency* result);
// *result := the carry-forward posted in the period (period 0: in the first
// one), or with cumulative the carry-forwards up to and including it
// (period 0: empty). 1 also when the row does not exist (result empty); 0
// only when no record could be opened.
int GetSaldoVortrag(HWND mainWindow, tagWUXRECORD* balance, const char* konto, PERIODE periode, Currency* result,
                    BOOL cumulative);
