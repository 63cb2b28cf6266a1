#pragma once
// Split postings of the expert posting mask: one side of a posting spread
// over several general-ledger accounts, each line with its amount, tax key
// and tax. The split's tax mode says how a line's tax relates to its
// amount: none, contained in it (inclusive) or added to it (exclusive). A
// tax is rounded once to the cent (KtFibu's tax arithmetic); a key without
// a rate at the voucher date gives its line no tax.
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace buchhalt {

inline constexpr char kSplitNoTax = '-';
inline constexpr char kSplitInclusive = 'I';
inline constexpr char kSplitExclusive = 'E';

// A tax key not chosen yet: it has no rate, so its line has no tax.
inline constexpr LONG kNoTaxKey = -1;

struct SplitLine {
    std::string account;
    LONG taxKey = 0;
    Currency amount;  // in the voucher currency
    Currency tax;
};
using SplitLines = std::vector<SplitLine>;

// What the expert mask hands the split mask, and the tax mode it gets back.
struct SplitInfo {
    std::string kinds;  // account kinds allowed for the lines
    char mainKind = 0;  // 'D' or 'K' when the other side is a customer or supplier
    char taxMode = kSplitInclusive;
    LONG personTaxKey = 0;  // tax group of that customer or supplier
    tagKDATE date{};        // voucher date, for the rates
    int currency = 0;       // voucher currency, for the currency calculator
};

// The key a customer ('D', proposal table 1) or supplier ('K', table 2) of
// the tax group takes for the key: the group's proposal, else the key
// itself. Any other kind keeps the key.
LONG PersonTaxKey(HWND mainWindow, char personKind, LONG personTaxKey, LONG key);

// The tax of the amount under the tax mode at the rate of (tax kind, key)
// valid at the date: exclusive the tax of a net amount, inclusive the tax
// contained in a gross amount. Null for mode '-', tax kind '-', a null
// amount or no rate.
Currency LineTax(HWND mainWindow, char taxMode, char taxKind, LONG key, const tagKDATE& date, const Currency& amount);

// The tax kind a split line works with: an account of tax kind 'B' takes
// the kind remembered from an earlier line; the first line with a kind
// other than '-' sets the remembered one.
char LineTaxKind(char accountTaxKind, char* remembered);

// The split's gross amount (the amounts, plus the taxes in exclusive mode)
// and its tax.
struct SplitSums {
    Currency gross, tax;
};
SplitSums SumLines(const SplitLines& lines, char taxMode);

}  // namespace buchhalt
