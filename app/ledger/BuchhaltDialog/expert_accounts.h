#pragma once
// What the expert posting mask reads of an account text: a general-ledger
// account ("S" alone, or "S" followed by "*" or a digit) gives the kind,
// tax kind, blocked mark, tax key and name of its *sSachKto row; any other
// text is a person account whose first letter is its kind ('D' customer,
// 'K' supplier) and whose tax kind is '-'.
#include <string>

#include "win/types.h"

namespace buchhalt {

// The word that stands for a split side in an account field.
inline constexpr char kSplitWord[] = "SDIV";

struct AccountFacts {
    bool ledger = false;  // a general-ledger text
    bool found = false;   // the general-ledger row exists (always true for persons)
    char kind = 0;        // SachKtoKontenArt, or the person's first letter
    char taxKind = '-';   // SachKtoStArt; '-' for persons
    bool blocked = false;
    LONG taxKey = 0;
    std::string name;
};

bool IsLedgerAccountText(const std::string& text);
// Whether the text holds the split word, in any case.
bool HoldsSplitWord(const std::string& text);
// Whether the text is a customer or supplier account.
bool IsPersonAccountText(const std::string& text);

// A customer or supplier account as the mask shows it.
struct PersonFacts {
    bool found = false;
    std::string name;   // PersKtoKurzbez
    LONG taxKey = 0;    // PersKtoStSchl, the tax group of the proposals
    LONG currency = 0;  // PersKtoDefWaehrungIdx
};
PersonFacts FindPerson(HWND mainWindow, const std::string& account);

// The collective account of a revenue key of income-surplus accounting
// (key descriptions of kind 21); empty when the key does not exist.
std::string RevenueKeyAccount(HWND mainWindow, LONG key);

// The facts of the account text; a general-ledger account that does not
// exist gives found = false, kind 0.
AccountFacts FactsOf(HWND mainWindow, const std::string& text);

}  // namespace buchhalt
