#pragma once
// The purchasing document window: one main dialog "MainDlg" per module
// instance that shows one purchasing document (price inquiry, purchase
// order, goods receipt, inventory count or inventory page) with its header
// line, its positions as the rows of a table and its totals. The state
// below is module-wide: it lives from ModuleOpen to ModuleClose and is
// touched on the user-interface thread only.
//
// The header is held in `docRec` (a record of *BestDok); every row of the
// position table is a record of the work table $BESTPosWork (BestellLib's
// dictionary), which carries the fields of *BestPos under the same field
// ids plus the window's section PosZusatz (stock figures, what the row held
// when it was loaded, entered and last stored).
//
// The files:
//   module_window.cpp   module entry and life cycle, set-up of the dialog,
//                       the save question, menus and toolbar by rights
//   window_events.cpp   the dialog's events: header fields, cells, rows
//   doc_store.cpp       loading, deriving and storing documents
//   recalc.cpp          recalculation, row layouts, print of the window
//   clipboard.cpp       the position clipboard
//   commands.cpp        the exported commands of the window
// The article entry of a row, the header dialog, the order from a sales
// order, the inventory control and the article details are in their own
// files (declared at the end of this header).
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"
#include "wux/record_ptr.h"

struct tagWUXRECORD;
struct tagDLGEVENTPARAMS;
class CMiniBrowserRoot;

namespace bestelldlg {

// ------------------------------------------------------------ window state

struct DocWindow {
    HWND mainWnd = nullptr;           // the host's main window
    qvx::RecordPtr docRec;            // the document in the window (*BestDok)
    qvx::RecordPtr posWorkRec;        // scratch record for one row ($BESTPosWork)
    qvx::RecordPtr supplierArticles;  // *ArtLief, for the supplier prices of a receipt's save
    qvx::RecordPtr inventoryRec;      // *Inventur: the inventory list (kind 2)
    qvx::RecordPtr pageLineRec;       // *SeitIPos: lines of an inventory page (kind 3)
    qvx::RecordPtr pageRec;           // *SeitInv: inventory pages (kind 3)
    qvx::RecordPtr clipTable;         // the position clipboard ($BESTPosWork, a temporary table); empty when absent
    HWND mainDlg = nullptr;           // the main dialog "MainDlg"; null while closed
    HWND posTable = nullptr;          // its position table (item 17924)
    LONG currentDocType = 0;          // BestDocType shown (bestelllib::doc_kind)
    int currentRow = -1;              // row being edited, -1 none
    bool isSaved = false;             // loaded, saved or printed and unchanged since
    bool canDelete = false;           // stored: "Löschen" (1942) offered
    bool canPrint = false;            // the print commands (1940, 1941) offered
    LONG inventoryPageNo = 0;         // the inventory page being entered (kind 3)
    bool menuSetupPending = false;    // the one-time trimming of the menu by rights is due
};

// The one window state of the module.
DocWindow& Win();
inline HWND MainWnd() { return Win().mainWnd; }

// The module instance of BestellDialog (its resources and strings).
HINSTANCE Instance();
// A string of BestellDialog ("" when it has none).
std::string Text(UINT id);

// Items of the main dialog: the document line, delivery-note number,
// open-item number, positions (the field id of BestPosType), totals and
// the status control.
inline constexpr WORD kItemHeader = 17794, kItemDeliveryNote = 17799, kItemOpNumber = 17800, kItemPositions = 17924,
                      kItemTotals = 17827, kItemStatus = 3000;

// Rights of purchasing (module 3 of the rights administration).
inline constexpr int kPurchaseRights = 3;
inline constexpr DWORD kRightInquiry = 1, kRightOrder = 2, kRightReceipt = 4, kRightInventory = 8,
                       kRightInventoryClose = 16, kRightReports = 32, kRightJournal = 64, kRightPurge = 128;
// Whether the user holds the purchasing right (no message).
bool HasRight(DWORD right);
// The right that entering documents of the kind needs (1, 2, 4 or 8).
DWORD RightForKind(LONG kind);
// The user holds the right; without it the user is told so and false comes
// back. Every command checks its right itself, not only through the menu.
bool MayUse(DWORD right);

// Error box of the run time: OK, stop sign.
inline constexpr UINT kErrorBox = 1040;
// The document in the window.
inline tagWUXRECORD* DocRec() { return Win().docRec.get(); }
// Normal and manual positions carry an article row's values.
bool IsArticleType(LONG type);
// The date of a new document: the posting date of the session, else today.
tagKDATE DefaultDocDate();

// Cell states of the table control as the window sets them.
inline constexpr BYTE kStateHidden = 2, kStateShown = 4, kStateEdit = 5, kStateReadOnly = 6, kStateStop = 21,
                      kStateShortName = 36;

// ---------------------------------------------------- module_window.cpp

LONG OpenModule(HWND mainWindow);
LONG QueryEndModule(HWND mainWindow);
LONG CloseModule(HWND mainWindow);
// Set-up of the main dialog (1 ready, 0 not: no table record, no right)
// and its tear-down (handlers off, dialog unregistered).
LONG MainDlgInit(HWND dialog);
void MainDlgDetach();
// The save question: 1 go on, 0 stop. The command form offers Yes, No and
// Cancel, the closing form Yes and No.
LONG QuerySave(bool commandForm);
// Clears isSaved and the printed and posted marks of the document.
void MarkChanged();
// Brings menu and toolbar into step with the window (the custom event).
LONG UpdateMenus();
// Raises the dialog's custom event, which updates the menus.
void RaiseCustomEvent();
// The layout of header, delivery-note item, column titles and totals for
// the kind.
LONG LayoutForKind(LONG kind);
// The document currency into the titles of the totals; removing the stale
// mark "*" from one totals title.
LONG ShowDocCurrency(HWND dialog, tagWUXRECORD* doc);
LONG ClearTotalsMark(HWND dialog, WORD totalsItem);
// The image of the note button (1950) by whether the document has a note.
LONG ShowNoteState(HWND window, UINT item, bool hasNote);
// The header record into the dialog and back.
void PushDocument();
void PullDocument();

// ---------------------------------------------------- window_events.cpp

// A new row at the index (-1 appends); its index, -1 when an inventory
// count has no further article.
int InsertPosition(int at);
// The row carries nothing to keep.
bool IsRowEmpty(int row);
// The row cursor bookkeeping (current row, its layout and status).
LONG OnRowChanged(HWND dialog);
// A quantity, unit price or discount cell was left (field: its id).
LONG OnCellChanged(WORD field);
// The rows of the position table through a $BESTPosWork record.
int RowCount();
bool ReadRow(int row, tagWUXRECORD* record);
bool WriteRow(int row, tagWUXRECORD* record);
LONG RowType(int row);
// The position table's record list (attached by the set-up, detached
// before the dialog closes), its events and those of the dialog.
bool AttachPosTable(HWND dialog);
void DetachPosTable(HWND dialog);
int MainDlgEvent(int event, tagDLGEVENTPARAMS* params, LPARAM user);
int OnTableAppend(int event, tagDLGEVENTPARAMS* params, LPARAM user);
int OnOrderNoEvent(int event, tagDLGEVENTPARAMS* params, LPARAM user);
// A row type or the type cell of a row changed.
LONG OnPosTypeChanged(HWND dialog, int row);
// The quick entry of the order-number column (the table takes it over).
CMiniBrowserRoot* NewOrderNumberBrowser();
// An empty $BESTPosWork record.
qvx::RecordPtr NewPosRecord();
// Copies a supplier (a *sPersKto record) into the document header: address,
// terms, tax key, currency, prices with or without tax. 1.
LONG SetDocLieferant(tagWUXRECORD* doc, tagWUXRECORD* supplier);

// ---------------------------------------------------------- doc_store.cpp

// Fills the table from the positions of the document (derive: a new
// document of the target kind from it); 0 when a table cannot be opened.
LONG LoadDocPositions(HWND dialog, tagWUXRECORD* doc, LONG targetKind, bool derive);
// Stores the window's purchase order, goods receipt or price inquiry with
// its positions in one transaction; 1 stored, 0 not (nothing written).
LONG StoreDoc();
// No position of the order has an outstanding quantity left.
LONG CheckBestellungGeliefert(LONG orderId, tagWUXRECORD* position);
// Stores the inventory count (kind 2) / inventory page (kind 3).
LONG StoreInventur();
LONG StoreInvSeite(LONG pageNo);

// ------------------------------------------------------------- recalc.cpp

// Recalculates rows, tax buckets and totals; previousCurrency: the currency
// index the unit prices are in (-1: the document's). 1.
LONG RecalcDoc(HWND dialog, LONG flag, LONG previousCurrency = -1);
// Prints the window's content; the footer's result, 0 when it did not start.
LONG PrintCurrentDoc(HWND mainWindow, HWND table, LONG info, LONG toolbar);
// Row layouts of text and page-break rows, the text-block look-ups of a
// text row and the status line.
LONG SetTextPosState(HWND dialog, int row);
LONG SetSeitenwechselState(HWND dialog, int row);
LONG TextPosEnter(HWND dialog, int row);
LONG TextPosBrowse(HWND dialog, int row, tagWUXRECORD* work);
LONG TextPosLookup(HWND dialog, int row, tagWUXRECORD* work);
LONG ClearPosStatus(HWND dialog);

// ---------------------------------------------------------- clipboard.cpp

LONG PosClipOpen();
LONG PosClipClose();
LONG PosClipCopy(HWND dialog, bool cut);
LONG PosClipPaste(HWND dialog);

// ----------------------------------------------------------- commands.cpp
// The exported commands (command ids of Zudi, module 13).

LONG DateiNeu(UINT id);
LONG DateiLaden(UINT id);
LONG DateiSpeichern(UINT id);
LONG DateiLoeschen(UINT id);
LONG DateiDrucken(UINT id);
LONG Clipboard(UINT id);
LONG BearbeitenLoeschen(UINT id);
LONG BearbeitenAllesMarkieren(UINT id);
LONG BearbeitenEinfuegen(UINT id);
LONG BearbeitenKopfdaten(UINT id);
LONG BearbeitenNotiz(UINT id);
LONG BearbeitenText(UINT id);
LONG BearbeitenDetails(UINT id);
LONG BearbeitenDurchrechnen(UINT id);
LONG BearbeitenNumerieren(UINT id);
LONG DeleteBew(UINT id);
// A document chosen in the document list into the window: as stored, or
// (derive) as the base of a new document of the kind; fullList: chosen
// from the full list, where a derived order or inquiry is a copy for a
// supplier the user chooses. 1 when shown (after a failed load a new
// document follows), 0 when the supplier choice was cancelled.
LONG TakeListedDocument(tagWUXRECORD* chosen, LONG kind, bool derive, bool fullList);
LONG CheckBest(UINT id);
// The renumbering of one row: the counter text walked to the row's level
// and advanced (rows 1, 1.1, 1.2, 2 keep their levels).
std::string NextRowNumber(std::string& counter, const std::string& rowNumber);

// ======================================================================
// Called by the window, built in their own files of this module (the
// article entry, the header dialog, the order from a sales order, the
// inventory control and the article details). dialog: the main dialog; row:
// the index in the position table; work: a $BESTPosWork record.

// Article entry of a row.
LONG SetRowCellStates(HWND dialog, int row, tagWUXRECORD* work, LONG kind, LONG editable, LONG derivedOrder);
LONG ShowRowFormats(HWND dialog, int row);
LONG ShowRowStock(HWND dialog, int row);
// quantities: an open *ArtMenge record, or null (the function opens one).
LONG LoadPosStock(tagWUXRECORD* work, tagWUXRECORD* quantities);
LONG RecalcRow(HWND dialog, int row, WORD changedField, LONG ask);
LONG EnterPosArticle(HWND dialog, int row, LONG kind);
LONG BrowsePosArticle(HWND dialog, int row, LONG kind);
LONG AddToTotals(HWND dialog, HWND table, int row, const Currency& amount);
LONG RepriceForSupplier(const char* supplier, LONG propose);
LONG PosFromInventory(tagWUXRECORD* work, tagWUXRECORD* inventory);
LONG PosFromInventoryPage(tagWUXRECORD* work, tagWUXRECORD* pageLine);
// Header dialog; 0 when cancelled.
LONG EditDocKopf(HWND mainWindow, tagWUXRECORD* doc);
// Purchase order from a sales order; 0 when it was not made.
LONG OrderFromSalesDlg(HWND mainWindow, tagWUXRECORD* doc);
// Inventory control (command 1988).
LONG InventurMainDlg(UINT id);
// Article details of a row; 0 after Cancel.
LONG PosDetailsDlg(HWND mainWindow, tagWUXRECORD* work);
// ======================================================================

}  // namespace bestelldlg
