#pragma once
// The checks of a tax-key entry before it is stored: each account field
// must hold an existing general-ledger account of the kinds the field
// allows, and an automatic transfer posting needs its account and share.
#include <string>
#include <vector>

#include "KtFibu/postings/tax_keys.h"
#include "win/types.h"

namespace ktfibu {

// One account field of an entry: the kinds it allows (empty: any) and the
// text shown when it fails.
struct AccountRule {
    WORD field;
    const char* kinds;
    UINT message;
};

// Whether the account has exactly seven characters and exists in the
// general-ledger accounts with one of the first two kinds (any kind for an
// empty list). The account is a bound value, never part of the SQL text.
bool AccountHasKind(HWND mainWindow, const std::string& account, const char* kinds);

// The account fields of a type in the order they are checked before
// storing; the private-share account only with income-surplus accounting.
std::vector<AccountRule> AccountRules(char type, bool incomeSurplus);

// The text of the first failed check of the entry, 0 when it passes.
UINT RefusalOf(HWND mainWindow, const TaxKeyEntry& entry, bool incomeSurplus);

// Whether the company keeps its latest fiscal year by income-surplus
// accounting.
bool IncomeSurplusAccounting(HWND mainWindow);

}  // namespace ktfibu
