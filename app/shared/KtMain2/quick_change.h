#pragma once
// The quick change of many person accounts: chosen master fields of the
// customers or suppliers selected by ranges or by hand are set at once.
//
// The whole run is one transaction: when the user cancels the progress
// window, or answers an account that cannot be written with "abort", every
// account of the run stays as it was. An account that cannot be written and
// that the user lets go keeps all its old values (its own savepoint is
// rolled back) while the others are committed. A supplier whose purchase
// prices cannot be converted to a new currency keeps its currency (and its
// credit limit) instead of mixing prices of two currencies.
//
// Range bounds are inclusive; an empty text bound imposes no condition.
// Values are bound to the selection query, never pasted into it.
#include <optional>
#include <string>
#include <vector>

#include "win/types.h"

namespace ktmain2 {

// Tax calculation in the order of its choices: "Keine Steuer",
// "Exklusive", "Inklusive", and the characters stored for them.
inline constexpr char kQuickTaxCodes[] = {'-', 'E', 'I'};

struct QuickChangeRange {
    std::string numberFrom, numberTo;
    LONG taxFrom = 0, taxTo = 2;  // choices, see kQuickTaxCodes
    LONG currencyFrom = 0, currencyTo = 0;
    LONG groupFrom = 0, groupTo = 0;
    LONG termsFrom = 0, termsTo = 0;
    std::string selectionFrom, selectionTo;
};

struct QuickChangeSelection {
    char kind = 'D';                                 // customers or suppliers
    std::optional<QuickChangeRange> range;           // none: no restriction
    std::optional<std::vector<std::string>> picked;  // hand-picked numbers
};

// The fields to write; an empty one stays as it is. Price group, collective
// invoice, dunning flag and direct debit are for customers only.
struct QuickChange {
    std::optional<LONG> taxChoice;  // 0-2, see kQuickTaxCodes
    std::optional<LONG> currency;
    std::optional<LONG> group;
    std::optional<LONG> favourite;
    std::optional<LONG> terms;
    std::optional<LONG> collection;
    std::optional<LONG> dunning;
    std::optional<LONG> directDebit;
    std::optional<LONG> priceGroup;
    std::optional<LONG> collectiveInvoice;
};

// The numbers of the selected accounts in number order; hand-picked numbers
// as picked. Nullopt when the accounts cannot be read.
std::optional<std::vector<std::string>> QuickChangeAccounts(HWND mainWindow, const QuickChangeSelection& selection);

enum class QuickChangeResult { Done, NothingSelected, Cancelled, Failed };

// Runs the change with its progress window and messages ("Sätze wurden
// erfolgreich bearbeitet.", "Keine Sätze zum Bearbeiten ausgewählt!", the
// failure message); owner is the window the messages belong to.
QuickChangeResult RunQuickChange(HWND mainWindow, HWND owner, const QuickChangeSelection& selection,
                                 const QuickChange& change);

}  // namespace ktmain2

// The quick-change wizard; its end code (1 when the change was made), 0
// when it cannot be opened or the user lacks the master-data right.
int PersSAWizWizard(HWND mainWindow);
