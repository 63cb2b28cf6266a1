#pragma once
// The opening balances of a company that starts its ledger in the middle
// of its life: lines of balance-sheet and financial accounts, customers'
// and suppliers' open items and movement totals of expense and income
// accounts, kept in the work table *tSVAssist until they are posted as
// carry-forward postings into a period of the first fiscal year. Only
// while the first fiscal year is open through period 12.
#include <array>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// The pages a line comes from (tHerkunft).
enum OpeningPage : LONG { kPageGeneral = 0, kPageCustomers = 1, kPageSuppliers = 2, kPageMovements = 3 };
inline constexpr int kOpeningPages = 4;

// One line of the assistant: the fields of *tSVAssist.
struct OpeningLine {
    std::string konto, name;
    Currency soll, haben;
    LONG steuerSchl = 0;
    LONG page = kPageGeneral;
    std::string opNr;
    LONG zkdNr = 0, days1 = 0, days2 = 0, netDays = 0;
    Currency rate1, rate2;
    tagKDATE date{};  // invoice date; for general accounts the voucher date
    BYTE inkassoFlags = 0;
    LONG mahnKz = 0;
    // Neither amount is filled: the line is neither saved nor posted.
    bool empty() const { return soll == Currency() && haben == Currency(); }
};

// The first fiscal year and its first open period (the later of the
// closed and the journal-printed period, plus 1); false when the company
// has no year or that year is closed or printed through period 12.
bool OpeningBalanceStart(HWND mainWindow, LONG* year, LONG* firstOpenPeriod);

// Whether the account may stand on the page; its name when it may.
// Refusals carry their message (a string of KtFibu); clear: the account
// cell is emptied. pageAccounts: the accounts of the page's other rows.
struct OpeningAccountCheck {
    bool accepted = false;
    bool clear = false;
    UINT message = 0;
    std::string name;
};
OpeningAccountCheck CheckOpeningAccount(HWND mainWindow, const std::string& konto, LONG page, LONG firstYear,
                                        const std::vector<std::string>& pageAccounts);

// Payment terms number (below kZkdManuell) into the line: its days and
// rates; false (line unchanged) when the terms do not exist.
bool ApplyOpeningTerms(HWND mainWindow, LONG number, OpeningLine* line);

// A line from or into a record with the fields of *tSVAssist (fields the
// record lacks stay empty).
OpeningLine ReadOpeningLine(const tagWUXRECORD* record);
void WriteOpeningLine(tagWUXRECORD* record, const OpeningLine& line);

// Replaces the waiting lines by the non-empty ones given, in one
// transaction: false when nothing was changed.
bool SaveOpeningLines(HWND mainWindow, const std::vector<OpeningLine>& lines);
// The waiting lines in account order.
std::vector<OpeningLine> LoadOpeningLines(HWND mainWindow);

// What a posting run did: the lines posted per page, and the lines that
// could not be posted, which stay waiting for the next call.
struct OpeningPostResult {
    std::array<int, kOpeningPages> posted{};
    std::vector<OpeningLine> kept;
};
// Posts every non-empty line into the period, each line one posting in a
// transaction of its own; a line that fails is not counted and the run goes
// on. Afterwards only the lines that failed are waiting.
OpeningPostResult PostOpeningLines(HWND mainWindow, PERIODE periode, const std::vector<OpeningLine>& lines);

}  // namespace ktfibu

// The assistant: 1 after posting or saving, 0 when it was closed or cannot
// start (the first fiscal year is closed through 12).
LONG SaldovortragDlg(HWND mainWindow);
