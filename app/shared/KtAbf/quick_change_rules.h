#pragma once
// The arithmetic of the article quick change, on plain values: how an old
// value becomes the new one by a change kind, the rounding steps of the
// calculation rules, the standard and the extended threshold prices, the
// check of the extended threshold table, and the substitution of the
// operands "#01".."#12" into a rule's formula.
//
// Nothing here touches a record or the database; a value that cannot be
// computed is reported as std::nullopt and the caller leaves the field as
// it was.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "utils/currency.h"
#include "win/types.h"

namespace ktabf {

// How a change entry makes the new value; the numbers are the stored kinds.
enum class ChangeKind : LONG {
    Add = 0,        // old + amount (the amount carries its sign)
    Percent = 1,    // old + amount per cent, rounded to the cent
    Rule = 4,       // a calculation rule
    Set = 5,        // the amount
    Threshold = 6,  // the threshold price of the old price
    SearchKey = 7,
    Number = 8,
    Text = 9,
    Options = 10,
    BillOfMaterials = 11,  // average purchase price rolled up from the bill
    Copy = 12,             // alternative number from the number or the order number
};

// The new amount of the kinds Add, Percent and Set; nullopt for another
// kind or on overflow.
std::optional<Currency> ChangedAmount(ChangeKind kind, const Currency& old, const Currency& amount);

// Rounds by a rule's rounding choice 0..6 ("0.01", "0.05", "0.10", "0.50",
// "1.00", "10.00", "100.00"); false for another choice.
bool RoundByChoice(Currency& value, LONG choice);

// 12.49 -> 11.98: rounded to a whole amount, less 0.02.
Currency StandardThreshold(const Currency& price);

// One line of the extended threshold table.
struct ThresholdRule {
    Currency upTo;       // "Preis bis"; 0 ends the table
    Currency roundFrom;  // "Aufrunden ab"
    Currency roundTo;    // "Runden auf"
    Currency deduction;  // "Abzug"
};
using ThresholdRules = std::array<ThresholdRule, 6>;

// The rule of the table that takes the price: the first whose limit is not
// below it, the last defined one above all limits; nullopt when the table
// defines none.
std::optional<int> ThresholdRuleFor(const ThresholdRules& rules, const Currency& price);
// The threshold price by the extended table (4,73 with 5,00 | 0,03 | 0,10 |
// 0,02 gives 4,78); nullopt when no rule is defined or the rule's rounding
// step is 0.
std::optional<Currency> ExtendedThreshold(const ThresholdRules& rules, const Currency& price);

// Why the table the user entered cannot be stored: the row and which
// column, or nullopt when it can. Rows after the first empty limit are
// cleared in `rules`.
struct ThresholdTableError {
    int row;
    bool rounding;  // false: the limit is not above the one before
};
std::optional<ThresholdTableError> CheckThresholdRules(ThresholdRules& rules);

// Replaces every operand "#NN" (01..12) of the formula by the value that
// valueOf gives for NN, written with four decimals; nullopt when a '#' is
// not followed by such a number or valueOf has no value for it.
std::optional<std::string> SubstituteOperands(const std::string& formula,
                                              const std::function<std::optional<Currency>(int)>& valueOf);

}  // namespace ktabf
