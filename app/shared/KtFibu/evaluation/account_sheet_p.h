#pragma once
// Inside the account-sheet run (not for other modules): what a final print
// records once the user confirmed it, and the writer of that record.
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktfibu::detail {

// An account's print state after its last printed line: the totals carried
// to the next final print, the page its next sheet starts on and the
// posting number of its last line.
struct SheetBalanceState {
    std::string konto;
    Currency vortrag, soll, haben;
    DWORD nextPage = 1;
    DWORD lastPosting = 0;
};

// One printed line as the Austrian run table keeps it.
struct SheetRunRow {
    std::string konto, kontoBez;
    PERIODE periode = 0;
    std::string buchungsNr;
    tagKDATE belegDatum{};
    std::string belegNr, gegenKonto;
    char stArt = 0;
    std::string stSchl, stSatz;
    Currency soll, haben;
    std::string buchungstext;
};

// The kinds in the order a run prints them and their letters.
inline constexpr int kSheetKinds[3] = {1, 2, 4};
int SheetKindIndex(int kind);
char SheetKindLetter(int kind);

// Everything a confirmed final print writes.
struct SheetFinalRecord {
    LONG year = 0;
    LONG periodTo = 0;
    // Per kind (index of kSheetKinds): processed, and the first period
    // whose postings are marked.
    bool processed[3] = {false, false, false};
    LONG markFrom[3] = {0, 0, 0};
    std::vector<SheetBalanceState> balances;
    std::vector<SheetRunRow> runRows;
    std::string currencyCode;  // of the print currency, for the run table
};

// Stores the run-table rows of an Austrian company's final print; false
// when a row cannot be stored.
bool WriteSheetRunRows(HWND mainWindow, const SheetFinalRecord& record);

// Writes the record in one transaction; false (and nothing written) when a
// write fails or the year is missing.
bool WriteSheetFinalRecord(HWND mainWindow, const SheetFinalRecord& record);

}  // namespace ktfibu::detail
