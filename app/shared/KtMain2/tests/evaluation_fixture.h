/*
 * Writes test rows straight into three database tables through generic field access. Each helper
 * opens a record on the table, fills its fields from a plain struct, and writes it under a key.
 * Balances are looked up first and merged into an existing row, while ledger accounts and
 * evaluation texts are stored without a lookup. Failures are reported with ASSERT macros, which
 * leave only the helper, so the calling test carries on unless it checks for fatal failures.
 */
#pragma once
// Rows of the balances, evaluation texts and ledger accounts for the tests
// of the account master data.
#include <string>
#include <vector>

#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {

struct BalanceRow {
    std::string account;
    LONG year = 0;
    int period = 0;  // 0-12
    // Whole currency units, all belonging to the one period above.
    long saldo = 0, soll = 0, haben = 0, vortrag = 0, budget = 0;
    bool posted = false;
};

// Stores (or adds to) the row of account and year.
inline void StoreBalance(HWND window, const BalanceRow& r)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr b(dbCreateOpenRecord(window, nullptr, "*bSalden", 1));
    ASSERT_NE(b, nullptr);
    SetFieldValue(b.get(), k::SaldenKonto, r.account.c_str());
    SetFieldValue(b.get(), k::SaldenJahr, &r.year);
    const bool found = dbFind(b.get(), k::SaldenMainIndex);
    // Clearing also wipes the search key, so account and year are set again before the row is
    // filled.
    if (!found) {
        ClearRecord(b.get());
        SetFieldValue(b.get(), k::SaldenKonto, r.account.c_str());
        SetFieldValue(b.get(), k::SaldenJahr, &r.year);
    }
    const std::pair<WORD, long> amounts[] = {{k::SaldenSaldo, r.saldo},
                                             {k::SaldenSoll, r.soll},
                                             {k::SaldenHaben, r.haben},
                                             {k::SaldenVortrag, r.vortrag},
                                             {k::SaldenBudget, r.budget}};
    for (const auto& [field, units] : amounts) {
        const Currency value(static_cast<int>(units));
        // Only the element for this period is written. Calls for periods 3 and 5 of the same
        // account and year therefore end up in one row.
        SetVectorFieldValue(b.get(), field, r.period, &value.Cy());
    }
    // The field is passed by address, so the bool is widened to a LONG first. The flag belongs to
    // the whole row: a later call with posted false resets it, whatever period it names.
    const LONG posted = r.posted;
    SetFieldValue(b.get(), k::SaldenHasBuchung, &posted);
    ASSERT_TRUE(found ? dbUpdate(b.get(), k::SaldenMainIndex) : dbStore(b.get(), k::SaldenMainIndex));
}

struct LedgerAccount {
    std::string number, name, code1, code2;
};

inline void StoreLedgerAccount(HWND window, const LedgerAccount& a)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sSachKto", 1));
    ASSERT_NE(r, nullptr);
    SetFieldValue(r.get(), k::SachKtoNummer, a.number.c_str());
    SetFieldValue(r.get(), k::SachKtoBezeichnung, a.name.c_str());
    SetFieldValue(r.get(), k::SachKtoSysAuswertKz1, a.code1.c_str());
    SetFieldValue(r.get(), k::SachKtoSysAuswertKz2, a.code2.c_str());
    ASSERT_TRUE(dbStore(r.get(), k::SachKtoNummer));
}

struct EvaluationText {
    std::string code;
    LONG kind = 0;  // 0 amount, 1 text, 2 sum, 3 auxiliary position
    std::string text;
    std::string sumLine;
};

inline void StoreEvaluationText(HWND window, const EvaluationText& t)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sBilzTxt", 1));
    ASSERT_NE(r, nullptr);
    SetFieldValue(r.get(), k::BilanzTxtKz, t.code.c_str());
    SetFieldValue(r.get(), k::BilanzTxtPosArt, &t.kind);
    SetFieldValue(r.get(), k::BilanzTxtText, t.text.c_str());
    SetFieldValue(r.get(), k::BilanzTxtSummenbezug, t.sumLine.c_str());
    ASSERT_TRUE(dbStore(r.get(), k::BilanzTxtKz));
}

}  // namespace masterdata::test
