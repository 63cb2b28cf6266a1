#pragma once
// What the dialogs of the purchasing lists share: the currency list preset
// with the ledger currency of the posting date's year, the look-ups of
// supplier and article bounds, and the from-to selection table (record
// 5004: row 0 "von", row 1 "bis", the columns each dialog chooses) with
// the range rule of its bounds.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "utils/date.h"
#include "win/types.h"

struct tagDLGEVENTPARAMS;
struct tagWUXRECORD;

namespace bestelllib {

// Fills the dialog's currency list and chooses the ledger currency of the
// year of the current posting date (none when it cannot be read).
void FillPostingYearCurrency(HWND mainWindow, HWND dialog, WORD item);
// The supplier (accounts of kind 'K') or article chosen from its browse
// list opened at the start text; none when nothing was chosen.
std::optional<std::string> ChooseSupplier(HWND mainWindow, const std::string& start);
std::optional<std::string> ChooseArticle(HWND mainWindow, const std::string& start);
// Opens the supplier browse list (accounts of kind 'K') or the article
// browse list at the item's text and puts the chosen number into the item.
void LookUpSupplier(HWND mainWindow, HWND dialog, WORD item);
void LookUpArticle(HWND mainWindow, HWND dialog, WORD item);
// The date of a date item; none when it is empty or no valid date.
std::optional<tagKDATE> ItemDate(HWND dialog, WORD item);

// The items every purchasing report dialog with a selection gives the same
// ids: its from-to table and its currency list.
inline constexpr WORD kSelectionTable = 3090;
inline constexpr WORD kSelectionCurrency = 3091;

// The dialog parameter of BestRepSel: the application's main window (the
// company the look-ups read) and the item id of the from-to table.
struct ReportSelection {
    HWND mainWindow = nullptr;
    WORD table = kSelectionTable;
};

// Binds the from-to table to the fields of the row record (the first one
// takes the row's caption) and adds the rows "von" (0) and "bis" (1), both
// empty but for their caption; false when a step fails.
bool AddFromToRows(HWND dialog, WORD table, tagWUXRECORD* row, const std::vector<WORD>& fields);

// Gives the article-group cells (field) of a from-to table the article
// groups learned in the article master as their drop-down list, an empty
// entry first for "no bound"; false when no table of the dialog has the
// field.
bool OfferArticleGroups(HWND mainWindow, HWND dialog, WORD field);

// Binds the dialog's selection table to the selection record with the row
// caption and the given columns (fields of record 5004), adds the rows
// "von" and "bis" and prepares them and the currency list (BestRepSelInit);
// false when the record cannot be made or the table is missing (the user
// was told).
bool AddReportSelection(HWND mainWindow, HWND dialog, std::initializer_list<WORD> columns);

// The bounds of one column; an empty text or no number is no bound.
struct TextBounds {
    std::string from, to;
};
struct NumberBounds {
    std::optional<LONG> from, to;
};
struct ReportBounds {
    NumberBounds supplierGroup, revenueGroup, storage;
    TextBounds supplier, articleGroup, article;
};
// The bounds of the table's two rows; a column the dialog lacks, an empty
// cell and a storage location -1 give no bound.
ReportBounds ReadReportBounds(HWND mainWindow, HWND dialog, WORD table = kSelectionTable);

// The range rule of the report selections: an empty lower bound is no
// restriction (an upper bound alone is ignored), a lower bound alone means
// equal to it, both bounds the closed range (texts without regard to case).
bool InBounds(const std::string& value, const TextBounds& bounds);
bool InBounds(LONG value, const NumberBounds& bounds);

}  // namespace bestelllib

// Prepares the selection of a purchasing report dialog: the key
// descriptions of the supplier-group (kind 2), revenue-group (kind 9) and
// storage-location (kind 12) columns the table has, from the lowest to the
// highest number up to 100, the learned article groups in its
// article-group column, and the currency list preset with the ledger
// currency of the posting date's year. A column or list the dialog lacks is
// left out. 1.
LONG BestRepSelInit(HWND mainWindow, HWND dialog);
// The event handler of the report selections (selection: a
// bestelllib::ReportSelection): a look-up in a supplier cell opens the
// supplier list, in an article cell the article list, each from the cell's
// text, and puts the chosen number into the cell. Every other event is
// left to the dialog. 1 when it handled the event, else 0.
int BestRepSel(int event, tagDLGEVENTPARAMS* params, LPARAM selection);
