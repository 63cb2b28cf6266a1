#pragma once
// Helpers shared by the evaluation lists of the ledger core (not for other
// modules): the form library, the progress window of a step, its titles,
// the walk over the definition rows of one list, balance elements and the
// trimmed evaluation codes.
#include <string>

#include "KtUtils/periods.h"
#include "utils/currency.h"
#include "utils/progress.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// The ledger's form library, the option that opens a job's first form
// with the print dialog, and the system field of a form's page number.
inline constexpr char kFormLibrary[] = "KtFibu";
inline constexpr DWORD kShowPrintDialog = 6;
inline constexpr int kPageNumberField = 0;

// The last month of a fiscal year and the closing period after it.
inline constexpr unsigned kLastMonth = 12;
using ktutils::kClosingPeriod;

// A progress window for one step of a list run, closed when it goes.
class ProgressWindow {
public:
    ProgressWindow(HWND mainWindow, const std::string& title, long range);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;
    // Moves the bar; false once the user cancelled.
    bool step(long position);

private:
    HDLGCOMP comp_;
};

// The title of a step of a list: the format string (one %s) filled with
// the list's word ("Bilanz-Konten", "GUV-Konten", ...) out of the list
// string of words.
std::string EvaluationProgressTitle(UINT formatId, int list, UINT wordsId = 0);

// Element slot (period slot + 1) of a money vector of a balances row.
Currency BalanceElement(const tagWUXRECORD* balances, WORD field, int slot);
// The slot's value of a value kind: 1 the carry-forward, 2 debit minus
// credit, otherwise the balance.
Currency ValueKindElement(const tagWUXRECORD* balances, int valueKind, int slot);

// Whether the currency of the run time's list at the index is the euro.
bool IsEuroCurrency(int currency);

// An evaluation code of a record's field without surrounding blanks.
std::string EvaluationCode(const tagWUXRECORD* record, WORD id);

// The definition rows (*sBilzTxt) of a list in code order: the first row
// whose code begins with the letter, and the next one; false past the
// list's last row.
bool FirstDefinitionRow(tagWUXRECORD* definitions, char letter);
bool NextDefinitionRow(tagWUXRECORD* definitions, char letter);

}  // namespace ktfibu
