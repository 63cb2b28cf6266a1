#pragma once
// The rules of a dunning run that need no database: when an item is due
// for a letter, how its level rises, the letter's fee, the texts with their
// "$" placeholders, and the payment purpose and amount of the payment
// forms (their reference number and code line are the payments library's,
// slip_services.h). Plain values in, plain values out; nothing fails except
// where a result says so.
#include <map>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktfibu::dunning {

// What the due test reads of an item.
struct DueFacts {
    Currency rest;            // open amount in the ledger currency
    tagKDATE due{};           // OpMainFaelligDatum
    LONG periodDays = 0;      // payment period of the item's current level
    bool hasPosting = false;  // the item's first movement and its posting exist
};

// An item with a negative rest (a credit) is always shown; a settled one
// never. Otherwise it is due when its due date plus the period lies on or
// before the key date, its posting exists, and the customer was not dunned
// fewer days before the print date than that period (lastDunning empty:
// never dunned).
bool IsDue(const DueFacts& item, const tagKDATE& lastDunning, const tagKDATE& printDate, const tagKDATE& keyDate);

// The level after one more letter: one up, but never above the highest
// level defined (0 when none: levels never rise).
LONG RaisedLevel(LONG level, LONG highest);

// The date as the settings write it ("" for the null date).
std::string DateText(const tagKDATE& date);

// The date plus a number of days (the null date stays null).
tagKDATE AddDays(const tagKDATE& date, LONG days);

// Replaces "$<letter>" by the value given for that letter; a pair without
// a value and a "$" at the very end are dropped.
std::string ExpandPlaceholders(const std::string& text, const std::map<char, std::string>& values);

// The fee of a letter in the account currency: a percentage of the letter
// total (rounded to cents), or the level's amount converted from the ledger
// currency.
Currency LetterFee(const Currency& levelFee, bool percent, const Currency& total, int ledgerCurrency,
                   int accountCurrency);

// The purpose of a payment form: the head, then " " and each line while
// the text stays below 108 characters; a line that does not fit ends it
// with "..." (within the 108 characters). Split into two lines of 54.
struct Purpose {
    std::string line1, line2;
};
Purpose PaymentPurpose(const std::string& head, const std::vector<std::string>& lines);

// The amount as text with two decimals and the parts before and after the
// decimal separator.
struct AmountText {
    std::string whole, units, cents;
};
AmountText SplitAmount(const Currency& amount, char decimalSeparator);

}  // namespace ktfibu::dunning
