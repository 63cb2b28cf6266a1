// Tax and sums of split lines.
#include "BuchhaltDialog/split_posting.h"

#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/postings/tax_amounts.h"
#include "KtFibu/postings/tax_keys.h"

namespace buchhalt {

LONG PersonTaxKey(HWND mainWindow, char personKind, LONG personTaxKey, LONG key)
{
    LONG table = 0;
    if (personKind == 'D') table = ktfibu::kProposalCustomerAccount;
    if (personKind == 'K') table = ktfibu::kProposalSupplierAccount;
    if (!table) return key;
    return ktfibu::ProposedTaxKey(mainWindow, table, personTaxKey, key);
}

Currency LineTax(HWND mainWindow, char taxMode, char taxKind, LONG key, const tagKDATE& date, const Currency& amount)
{
    if (taxMode == kSplitNoTax || taxKind == '-' || amount == Currency()) return Currency();
    Currency rate;
    // A negative key such as kNoTaxKey is sorted out before the rate is looked up.
    if (key < 0 || !GetStTab(mainWindow, taxKind, key, &date, &rate, nullptr, nullptr, nullptr, nullptr, nullptr, 0))
        return Currency();
    // At 19 %, exclusive 100.00 gives 19.00, and inclusive 119.00 contains the same 19.00.
    return taxMode == kSplitExclusive ? ktfibu::TaxOfNet(amount, rate) : ktfibu::TaxInGross(amount, rate);
}

char LineTaxKind(char accountTaxKind, char* remembered)
{
    if (accountTaxKind == 'B') return *remembered;
    // The first kind sticks: with 'U' remembered, an account of kind 'V' answers 'V' but leaves
    // 'U' for later 'B' accounts.
    if (accountTaxKind != '-' && (*remembered == '-' || *remembered == accountTaxKind)) *remembered = accountTaxKind;
    return accountTaxKind;
}

SplitSums SumLines(const SplitLines& lines, char taxMode)
{
    SplitSums sums;
    for (const SplitLine& line : lines) {
        sums.gross += line.amount;
        sums.tax += line.tax;
    }
    // Amounts of 100.00 and 50.00 with taxes of 19.00 and 9.50 make 178.50 gross here; in
    // inclusive mode the gross stays 150.00.
    if (taxMode == kSplitExclusive) sums.gross += sums.tax;
    return sums;
}

}  // namespace buchhalt
