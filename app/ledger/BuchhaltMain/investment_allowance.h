#pragma once
// The investment allowance ("IFB"): a rate of an addition's amount bound to
// the asset for a retention period of whole years. A disposal within that
// period takes back the allowance in proportion: a partial disposal its
// share of the addition (negative), a sale or loss what is still bound
// (positive). The reversals are computed from the history on demand and
// never stored by a list. Allocations are kept in memory while the
// allocation dialog is open and stored with the year's protocol row in one
// transaction when it closes with OK.
#include <optional>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace buchhaltmain {

// History kinds that take part.
enum AllowanceKind : LONG { kIfbZugang = 2, kIfbTeilabgang = 3, kIfbVerkauf = 7, kIfbVerlust = 8 };

// Whether the addition still binds its allowance at the disposal: the
// fiscal year of the disposal lies within the addition's year plus its
// retention period.
bool AllowanceBinds(const tagWUXRECORD* addition, const tagWUXRECORD* disposal);
// The share a partial disposal of `part` takes back of an allowance given
// on an addition of `value`: -(allowance × part / value), not rounded; 0
// for an addition of value 0.
Currency AllowanceShare(const Currency& allowance, const Currency& part, const Currency& value);

// One entry of the overview: an addition whose allowance a disposal takes
// back, with the amount taken back.
struct DisposalEntry {
    tagKDATE added{};
    LONG asset = 0;
    std::string name;
    tagKDATE disposed{};
    Currency amount;
};
using DisposalList = std::vector<DisposalEntry>;  // in order of addition date

// One addition found by the allocation dialog's search, with what the user
// gave it.
struct AllowanceEntry {
    DWORD position = 0;  // of its history row, for writing it back
    LONG asset = 0;
    std::string name;
    tagKDATE date{};
    Currency value, rate, amount;
    LONG years = 0;
    bool marked = false;
    bool changed = false;
};

// The additions of the fiscal year (period 1 to the last day of the month
// of period 12) in order of date and asset, with the asset's short name.
// `history` is the dialog's read-write *sAnlHist record whose positions
// the entries keep.
std::vector<AllowanceEntry> FindAdditions(HWND mainWindow, tagWUXRECORD* history, LONG year);
// Gives rate and retention period to the marked entries (amount = value ×
// rate / 100, not rounded) and returns the total changed by their old and
// new amounts. An empty rate and 0 years reset them.
Currency AssignAllowance(std::vector<AllowanceEntry>& entries, const Currency& rate, LONG years, Currency total);
// Writes the changed entries into their history rows and the year's
// protocol row (total and account), all in one transaction. False (nothing
// stored) when a row cannot be written.
bool StoreAllowances(HWND mainWindow, tagWUXRECORD* history, const std::vector<AllowanceEntry>& entries, LONG year,
                     const Currency& total, const std::string& account);
// Prints the overview of the fiscal year; 1 when a list was printed, 0
// when the year has nothing to show or the form cannot be opened.
int PrintAllowanceOverview(HWND mainWindow, LONG year, int printCurrency);
// The year's protocol row: its total and account, empty when none.
std::optional<std::pair<Currency, std::string>> ReadAllowanceProtocol(HWND mainWindow, LONG year);

}  // namespace buchhaltmain

// The allowance a partial disposal row takes back, into its
// sHistIFBBetrag (emptied when its addition carries none or no longer
// binds). 1; 0 when *sAnlHist cannot be opened.
int UndoIFBTeilab(HWND mainWindow, tagWUXRECORD* partial);
// The same for a row of kind 3; for a sale or loss (7, 8) the allowance
// still bound at it: the bound additions less the shares of their partial
// disposals. Other kinds change nothing. Only the record changes.
int UndoIFB(HWND mainWindow, LONG kind, tagWUXRECORD* row, LONG asset);
// Adds the entries a disposal row takes back to the list, each behind the
// entries of the same or an earlier addition date. For kind 3 the addition
// is the one of `added`; a sale or loss takes back every bound addition of
// its asset less the shares of that addition's partial disposals.
int PutAbgangInPtrList(HWND mainWindow, const tagWUXRECORD* disposal, tagKDATE added, buchhaltmain::DisposalList* list,
                       LONG kind);
// The allocation dialog AnIFB. 1; 0 when a table cannot be opened.
int DotierungIFB(HWND mainWindow);
// The overview of a year: dialog IFBListe and form "IFB-Übersicht". 1 when
// a list was printed.
int IFBListe(HWND mainWindow);
