#pragma once
// The fixture of the evaluation-list tests: the posting fixture with list
// definitions, evaluation codes of accounts and balances stored directly,
// and the reader of a recorded print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/evaluation/balance_lists.h"
#include "KtFibu/tests/posting_support.h"
#include "KtFibu/tests/recorded_pages.h"
#include "ids/KtrWin.h"

namespace ledger::test {

// One row of the list definitions.
struct DefinitionRow {
    std::string code;
    int kind = ktfibu::kRowAmount;
    std::string reference;
    int formBlock = 3;
    std::string text;
    bool sign = false;
    std::string position;
    int advance = 0;
};

inline DefinitionRow Row(std::string code, int kind = ktfibu::kRowAmount, std::string reference = "", int formBlock = 3,
                         std::string text = "")
{
    DefinitionRow d;
    d.code = std::move(code);
    d.kind = kind;
    d.reference = std::move(reference);
    d.formBlock = formBlock;
    d.text = std::move(text);
    return d;
}

inline void StoreDefinition(HWND window, const DefinitionRow& d)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sBilzTxt", 1));
    ASSERT_TRUE(r);
    const LONG kind = d.kind, block = d.formBlock, sign = d.sign, advance = d.advance;
    SetFieldValue(r.get(), k::BilanzTxtKz, d.code.c_str());
    SetFieldValue(r.get(), k::BilanzTxtPosArt, &kind);
    SetFieldValue(r.get(), k::BilanzTxtSummenbezug, d.reference.c_str());
    SetFieldValue(r.get(), k::BilanzTxtFormblock, &block);
    SetFieldValue(r.get(), k::BilanzTxtText, (d.text.empty() ? d.code : d.text).c_str());
    SetFieldValue(r.get(), k::BilanzTxtIsVorzeichen, &sign);
    SetFieldValue(r.get(), k::BilanzTxtPosNummer, d.position.c_str());
    SetFieldValue(r.get(), k::BilanzTxtIsFF, &advance);
    ASSERT_TRUE(dbStore(r.get(), k::BilanzTxtKz)) << d.code;
}

// Sets the two evaluation codes of a general account.
inline void SetCodes(HWND window, const std::string& account, const std::string& first, const std::string& second = "")
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sSachKto", 1));
    ASSERT_TRUE(r);
    SetFieldValue(r.get(), k::SachKtoNummer, account.c_str());
    ASSERT_TRUE(dbFind(r.get(), k::SachKtoNummer)) << account;
    SetFieldValue(r.get(), k::SachKtoSysAuswertKz1, first.c_str());
    SetFieldValue(r.get(), k::SachKtoSysAuswertKz2, second.c_str());
    ASSERT_TRUE(dbUpdate(r.get(), k::SachKtoNummer));
}

// One period's amounts of an account's balances row; the balance is
// carry-forward + debit - credit. Other periods stay as they are.
struct BalanceSlot {
    int period = 1;
    Currency vortrag, soll, haben, budget;
};

inline void StoreBalances(HWND window, const std::string& account, LONG year, const std::vector<BalanceSlot>& periods)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*bSalden", 1));
    ASSERT_TRUE(r);
    SetFieldValue(r.get(), k::SaldenKonto, account.c_str());
    SetFieldValue(r.get(), k::SaldenJahr, &year);
    const bool exists = dbFind(r.get(), k::SaldenMainIndex);
    for (const BalanceSlot& s : periods) {
        const int i = s.period - 1;
        const Currency saldo = s.vortrag + s.soll - s.haben;
        SetVectorFieldValue(r.get(), k::SaldenVortrag, i, &s.vortrag.Cy());
        SetVectorFieldValue(r.get(), k::SaldenSoll, i, &s.soll.Cy());
        SetVectorFieldValue(r.get(), k::SaldenHaben, i, &s.haben.Cy());
        SetVectorFieldValue(r.get(), k::SaldenSaldo, i, &saldo.Cy());
        SetVectorFieldValue(r.get(), k::SaldenBudget, i, &s.budget.Cy());
    }
    ASSERT_TRUE(exists ? dbUpdate(r.get(), k::SaldenMainIndex) : dbStore(r.get(), k::SaldenMainIndex));
}

// A closing balance in period 1: positive on the debit side, negative on
// the credit side.
inline void StoreBalance(HWND window, const std::string& account, LONG year, const Currency& balance)
{
    const Currency zero;
    StoreBalances(window, account, year,
                  {BalanceSlot{1, zero, balance > zero ? balance : zero, balance < zero ? -balance : zero, zero}});
}

}  // namespace ledger::test
