#pragma once
// The movements of an asset in the table of its edit dialog: filling the
// table from the stored rows, the rules which cells of a row may be entered,
// the picture of the rows the checks read, storing the rows with the
// postings of new additions and sales, and deleting the postings and rows
// of an asset.
//
// Storing and deleting work inside the caller's transaction: a function
// that fails leaves the rest to the caller's rollback.
#include <string>
#include <vector>

#include "BuchhaltMain/asset_history_checks.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace buchhaltmain {

// A posted movement whose posting goes at the next saving.
struct PostingToDelete {
    DWORD number = 0;
    PERIODE period = 0;
};

// The stored rows of the asset into the table, the acquisition (an
// addition at AnlDate) as row 0 and read-only. 0 when the history cannot be
// read.
LONG FillHistoryTable(HWND mainWindow, HWND page, WORD table, const tagWUXRECORD* asset);
// The cells of row `row` by its kind: cleared and locked, or editable
// (locked when the row is locked: its year is closed, or `locked`).
void ShowHistoryRow(HWND mainWindow, HWND page, WORD table, int row, int methodInEffect, bool locked);
// Row 0 again from the master data (date, account, cost, useful life).
void UpdateFirstHistoryRow(HWND page, WORD table, const tagWUXRECORD* asset);
// The drop-down of the "Zugang war am" column (field id `column`) offers the
// dates of the table's additions whose period is empty or not after the
// period of `date`, each with the running count as item data. `text` stays
// when it equals one of them (without regard to case), else it is emptied.
// The number of entries.
int UpdateComboMitDatumZugang(HWND mainWindow, HWND page, WORD table, WORD column, const tagKDATE& date,
                              std::string& text);
// The rows as the checks read them.
std::vector<HistoryRow> HistoryRowsOf(HWND mainWindow, HWND page, WORD table);
// What the checks read of the asset.
HistoryAsset HistoryAssetOf(HWND mainWindow, const tagWUXRECORD* asset, int specialChoice);

// Replaces the stored rows of the asset by the table's rows, posting each
// new addition after row 0 and each sale with an account (the posting data
// asked from the user) and reminding of a loss. False when a posting is
// cancelled or fails or a row cannot be stored.
bool HistoryToDB(HWND mainWindow, tagWUXRECORD* asset, HWND page, WORD table);
// The postings of the asset's movements (with the payment of a sale) and
// of its depreciation rows.
std::vector<PostingToDelete> AssetPostings(HWND mainWindow, const tagWUXRECORD* asset);
// Deletes the postings; false when one cannot be deleted.
bool DeletePostings(HWND mainWindow, const std::vector<PostingToDelete>& postings);
// Every stored movement of the asset.
bool DeleteAnlHistorie(HWND mainWindow, const tagWUXRECORD* asset);

}  // namespace buchhaltmain
