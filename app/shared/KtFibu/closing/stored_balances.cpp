/*
 * Reads a fiscal year's balance rows with one query and hands them one by one to the caller's
 * function. A failed query and a finished or stopped pass differ in the return value.
 */
#include "KtFibu/closing/stored_balances.h"

#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "db/db.h"

namespace ktfibu {

bool EachStoredBalance(HWND mainWindow, LONG year, const std::function<bool(const StoredBalance&)>& row)
{
    using detail::MoneyAt;
    constexpr int n = ktmain2::kPeriods;
    // The columns of sql::kJahrSaldenZahlen: the account, the four vectors
    // in turn, the print figures and the posted mark.
    constexpr int druck = 1 + 4 * n;
    // One object serves the whole pass and is overwritten with each row, so a caller that keeps
    // figures must copy them.
    StoredBalance b;
    return dbEachRowSQL(mainWindow, sql::kJahrSaldenZahlen, {qvx::SqlValue(year)}, [&](const qvx::DbRow& r) {
               b.konto = r.text(0);
               for (int i = 0; i < n; ++i) {
                   b.vortrag[i] = MoneyAt(r, 1 + i);
                   b.soll[i] = MoneyAt(r, 1 + n + i);
                   b.haben[i] = MoneyAt(r, 1 + 2 * n + i);
                   b.saldo[i] = MoneyAt(r, 1 + 3 * n + i);
               }
               b.druckVortrag = MoneyAt(r, druck);
               b.druckSoll = MoneyAt(r, druck + 1);
               b.druckHaben = MoneyAt(r, druck + 2);
               b.druckSaldo = MoneyAt(r, druck + 3);
               b.posted = static_cast<LONG>(r.integer(druck + 4));
               // False from the caller ends the pass early; with n periods, the posted mark just
               // read sits in column 4 * n + 5.
               return row(b);
           }) != 0;
}

}  // namespace ktfibu
