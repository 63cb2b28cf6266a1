#pragma once
// What the statement readers share: the reconciliation line of one
// movement, and the record of the lines a house bank has taken in, so that
// a statement read again, or an export that overlaps an earlier one, never
// gives a line twice.
#include <memory>
#include <string>
#include <vector>

#include "KtFibu/postings/payments.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktzvk {

// A line: value date, signed booking amount (no converted amount), currency
// index, reversal flag, person account (a kind letter and "??????" until the
// workspace finds the account) and purpose text.
std::unique_ptr<ktfibu::CEinzelZahlung> StatementLine(const tagKDATE& valueDate, const Currency& amount,
                                                      int currency, bool reversal, const std::string& account,
                                                      const std::string& purpose);

// The fingerprints of the lines: value date, amount, currency, reversal and
// purpose, and how often the same line came before it in the list (two
// equal payments on one day stay two).
std::vector<std::string> LineKeys(const std::vector<std::unique_ptr<ktfibu::CEinzelZahlung>>& lines);

// Whether the house bank has taken in the line of the fingerprint (a
// failed look-up counts as taken, so that nothing is taken twice).
bool LineKnown(HWND window, LONG houseBank, const std::string& key);
// Records the fingerprints as taken in, all or none.
bool RememberLines(HWND window, LONG houseBank, const std::vector<std::string>& keys);

// Drops the lines the house bank has taken in before (each named in the
// log); keys gets the fingerprints of the others, in their order. Nothing
// is recorded: the workspace records the lines it keeps (RememberLines)
// together with them. The number of lines dropped, -1 when the record
// could not be read (then lines is emptied).
int DropKnownLines(HWND window, LONG houseBank, std::vector<std::unique_ptr<ktfibu::CEinzelZahlung>>& lines,
                   std::string* log, std::vector<std::string>* keys);

}  // namespace ktzvk
