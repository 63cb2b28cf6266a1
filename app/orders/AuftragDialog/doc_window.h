#pragma once
// The document window of order processing: one main dialog per module
// instance that shows one document (offer, order, delivery note, invoice,
// credit note, ...) with its header, its positions as the rows of a table
// and its totals. The state below is module-wide: it lives from ModuleOpen
// to ModuleClose and is touched on the user-interface thread only.
//
// The header is held in `docRec` (a record of *ABFDok); every row of the
// position table is a record of the module's work table $ABFPosWork, which
// carries the fields of *ABFPos under the same field ids (so the document
// engine of KtAbf2 reads a row directly) and the window-only fields that
// remember a row's state before an edit.
//
// The files:
//   module_window.cpp   module entry and life cycle, menu and toolbar state,
//                       the save question, the main dialog and its commands
//   recalc.cpp          recalculation, credit limit, customer note, prices
//                       inclusive/exclusive of tax, project data
//   doc_store.cpp       loading, deriving and storing document and positions
//   clipboard.cpp       the position clipboard
//   pos_table.cpp       the position table: rows, kinds, row commands, layout
//   article_rows.cpp    article rows: set-up, article entry, recomputation,
//                       status figures and the stock warning
//   pos_rows.cpp        text, subtotal, page-break and component rows
//   header_pages.cpp    the header pages (address, terms, texts) and the
//                       pre-calculation and revenue pages
//                       (header_pages_calc.cpp, rules in header_pages.h)
//   web_order*.cpp      the orders of the web shop: download window, stored
//                       orders, conversion into sales orders (web_orders.h)
//   article_detail.cpp  the article detail dialog of an article row
//                       (its price rules in article_detail_rules.h)
//   window_print.cpp    the information print and the material and time
//                       lists of the document in the window
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "dlg/dlg.h"
#include "utils/currency.h"
#include "win/types.h"
#include "wux/record_ptr.h"

class CMiniBrowserRoot;
namespace qvx {
struct GridBitmapResource;
}
struct tagDLGEVENTPARAMS;
struct tagTBLEVENTPARAMS;

namespace auftragdlg {

// ------------------------------------------------------------ window state

struct DocWindow {
    HWND mainWnd = nullptr;        // the host's main window
    qvx::RecordPtr docRec;         // the document in the window (*ABFDok)
    qvx::RecordPtr posWorkRec;     // scratch record for one row ($ABFPosWork)
    HWND mainDlg = nullptr;        // the main dialog "MainDlg"
    HWND posTable = nullptr;       // its position table (item 16389)
    qvx::RecordPtr posClipboard;   // the position clipboard (*ABFPos, temporary table); empty when absent
    LONG docTypeFlags = 0;         // ABFDocType of the document in the window
    LONG docVisType = 0;           // ABFDocVisType of the document in the window
    bool docStored = false;        // the document exists in the company database
    bool docClean = false;         // no change since it was loaded or saved
    bool docEmpty = true;          // no position has content yet
    bool recalcPending = false;    // position values changed since the last recalculation
    bool postingRecalcPending = false;  // changed since the last recalculation with posting amounts
    bool menuSetupPending = false; // the one-time menu set-up has not run yet
    int curPosRow = -1;            // current row of the position table, -1 none
    bool stockWarningPending = false;  // invoice made from a delivery note: stock notice still due
    bool showLongText = true;      // display options of the rows
    bool showDimText = true;
    bool showSecondLine = false;
    // The pictures of the indicator cells (bitmaps 500 to 503), loaded by
    // the dialog's set-up and freed when it closes.
    std::array<const qvx::GridBitmapResource*, 4> indicatorImages{};
};

// The one window state of the module.
DocWindow& Win();
// The host's main window of the module (null while it is closed).
inline HWND MainWnd() { return Win().mainWnd; }

// The module instance of AuftragDialog (its resources and strings).
HINSTANCE Instance();
// A string of AuftragDialog ("" when it has none).
std::string Text(UINT id);

// ---------------------------------------------------- module_window.cpp

// Rights of order processing (module 2 of the rights administration) that
// the window's commands check: edit and store, print finally, delete, the
// invoice-out journal, the reports, the purge of movement data.
inline constexpr int kOrderRights = 2;
inline constexpr DWORD kRightEdit = 1, kRightFinalPrint = 2, kRightDelete = 4, kRightJournal = 8,
                       kRightReports = 16, kRightPurge = 32;
// The user holds the right of order processing; without it the user is
// told so and false comes back. Every command checks its right itself.
bool MayUse(DWORD right);

// Cell states of the table control as the window sets them: hidden, shown,
// editable, shown read-only, editable and a stop of Enter, editable with
// the field's image.
inline constexpr BYTE kStateHidden = 2, kStateShown = 4, kStateEdit = 5, kStateReadOnly = 6, kStateStop = 21,
                      kStateImage = 69;

// Columns of the position table that a field fills twice, by index: the
// indicator cells of dimension and long text in the first lines and the
// text lines of the last ones.
inline constexpr int kColDimMark = 8, kColLongMark = 9, kColLongText = 20, kColDimText = 23;

// Module entry (the host's ModuleOpen/ModuleQueryEnd/ModuleClose) and the
// maintenance commands of the order menu.
LONG OpenModule(HWND mainWindow);
LONG QueryEndModule(HWND mainWindow);
LONG CloseModule(HWND mainWindow);
LONG Delete(UINT id);
LONG CheckAbf(UINT id);
// Set-up of the main dialog after it was opened (1; 0 without the table
// record) and its tear-down before it is closed.
LONG InitMainDlg(HWND dialog);
LONG CloseMainDlg();
// The header of docRec into the dialog (header strip, totals), and back.
void PushDocument();
void PullDocument();
// Asks whether the document's rows in the print queue go (Yes deletes them).
LONG RemoveFromPrintQueue(HWND mainWindow, tagWUXRECORD* document);

// The save question (string 16421): 1 go on, 0 stop. With cancel the box
// offers Yes, No and Cancel, else Yes and No.
LONG AskSaveChanges(bool withCancel);
// Clears docClean and marks the document for recalculation; every change
// of the header or of a position made in the window calls it.
LONG MarkDocChanged();
// Brings menu and toolbar into step with the document in the window.
LONG UpdateMenuState();
// Fills the drop-down of the position table's kind column (item: its field
// id) with the kinds the document in the window offers; 0 without it.
LONG FillPosTypeList(HWND dialog, WORD item);
// The position kinds a document of the flags offers, in the list's order:
// alternatives only in an offer, "already paid" only in an external invoice
// with quantities that is no order, the delivery-note line never.
std::vector<LONG> PosKindsOffered(LONG flags);
// The one event handler of the main dialog: commands, look-ups, custom
// events and changed header fields go to the handlers of the window.
int MainDlgEvent(int event, tagDLGEVENTPARAMS* params, LPARAM user);
// Writes the document's currency into the titles of the totals.
LONG ShowDocCurrency(HWND dialog, tagWUXRECORD* doc);
// Removes the stale mark "*" from the title of one total.
LONG ClearTotalMark(HWND dialog, WORD totalField);
// The command handlers of the document window (command ids of Abf).
LONG DateiNeu(UINT id);
LONG DateiLaden(UINT id);
LONG DateiErzeugen(UINT id);
LONG DateiAbleiten(UINT id);
LONG DateiSpeichern(UINT id);
LONG DateiLoeschen(UINT id);
LONG DateiDrucken(UINT id);
LONG DoSammelrechnung(UINT id);
LONG ErfOpt(UINT id);

// ------------------------------------------------------------- recalc.cpp

// Recalculates the document in the window (rows and header). With posting
// the posting amounts and rounding remainders are written too; force runs
// it even when nothing changed. priceArg1: the previous currency of the
// position prices (-1 unchanged); priceArg2: internal-to-visible flag.
LONG RecalcDocument(bool posting, bool force, LONG priceArg1 = -1, LONG priceArg2 = 0);
// Sets recalcPending and postingRecalcPending.
void MarkChanged();
// Converts the prices of all article rows to gross (true) or net.
LONG ConvertPricesInclusive(bool toGross);
// The credit-limit warning for a customer put into a document.
LONG CheckCreditLimit(tagWUXRECORD* doc, tagWUXRECORD* customer);
// Shows and lets the user edit the customer's note when due.
LONG ShowCustomerNote(tagWUXRECORD* customer);
// Copies project data into a document.
LONG SetDocFromProject(tagWUXRECORD* doc, tagWUXRECORD* project);
// The export ForcedRecalc: a recalculation without posting amounts, forced
// (the command id is not used).
LONG ForcedRecalc(UINT id);

// ---------------------------------------------------------- doc_store.cpp

// Puts the stored positions of a document into the table; 0 when it has none.
LONG LoadPositions(HWND dialog, tagWUXRECORD* doc);
// Appends or inserts one row (see the implementation for the flags).
LONG AddPositionRow(HWND dialog, HWND table, int row, tagWUXRECORD* doc, tagWUXRECORD* pos,
                    tagWUXRECORD* work, bool textRow, bool asNew);
// Takes the positions of a source document into the window for a new
// document of the given flags.
LONG DerivePositions(HWND dialog, tagWUXRECORD* source, LONG targetFlags, bool derive, bool followUp,
                     bool takeAlternatives, bool asCopy, LONG currencyIndex);
// Stores the document and its positions in one transaction; 1 stored.
LONG StoreDocument(HWND dialog, bool bookAll);
// Gives a new document its record number from the counters of the constants.
LONG AssignRecordNumber(tagWUXRECORD* constants, tagWUXRECORD* doc);
// The document kind (ABFDocVisType) that goes with type flags.
LONG TypeToKind(LONG typeFlags);

// ---------------------------------------------------------- clipboard.cpp

bool OpenPosClipboard();
void ClosePosClipboard();
bool PosClipboardHasData();
// Copies the selected rows into the clipboard (rows of kinds 8 and 9
// stay out); cut removes them from the table. 0 when the table is empty.
LONG CopyPositions(HWND dialog, bool cut);
// Inserts the clipboard's rows at the current row as new rows priced for
// the document in the window; 0 when nothing was pasted.
LONG PastePositions(HWND dialog);
// The export Clipboard: cut, copy and paste (commands 2172 to 2174); 1 for
// those commands, 0 for any other.
LONG Clipboard(UINT id);

// ---------------------------------------------------------- pos_table.cpp

// Adds a row at the position (-1 appends); its index, -1 without customer.
int AddPosRow(int at);
LONG DeletePosRow(int row);
bool IsPosRowEmpty(int row);
LONG EnterPosRow(HWND dialog);
LONG ChangePosKind(HWND table, int row);
void EnablePosTextCommands(LONG kind);
// The command that explodes a bill of materials: offered on a component
// row and on the row its components follow.
void EnableExplodeCommand(int row);
LONG PosRowChanged(tagWUXRECORD* row, const Currency& oldValue, int rowIndex);
LONG SetPosRowLayout(HWND table, int row, LONG kind);
// The pictures of the indicator cells: a note for a long text, a ruler for
// a dimension text, faint where the row has none. Loaded into the table of
// the dialog, and taken out of it and freed again.
void LoadIndicatorImages(HWND dialog);
void FreeIndicatorImages();

// The rows of the position table through a record of $ABFPosWork.
bool ReadPosRow(int row, tagWUXRECORD* record);
bool WritePosRow(int row, tagWUXRECORD* record);
// The kind (ABFPosType) of a row; -1 for a row that does not exist.
LONG PosRowKind(int row);
// The row commands (command ids of Abf); 1 when they took the command,
// also when it was cancelled or did not apply.
LONG BearbeitenLoeschen(UINT id);
LONG BearbeitenAllesMarkieren(UINT id);
LONG BearbeitenEinfuegen(UINT id);
LONG BearbeitenAltNormPos(UINT id);
// Converts the current row between the article kinds 0, 4 and 7.
LONG BearbeitenAltNormPosEx(LONG newKind, LONG oldKind);
// The row events of the table's record list (user: the CRecDataList).
int PosTableEvent(int event, tagTBLEVENTPARAMS* params, LPARAM user);
// The table asks for a row after its last (DLGEVENT_TABLENEWROW); 0.
int PosTableAppendRequest(int event, tagDLGEVENTPARAMS* params, LPARAM user);
// Every event of the article-number cell ABFPosArtNr.
int ArticleCellEvent(int event, tagDLGEVENTPARAMS* params, LPARAM user);
// A cell of a position row was left changed (the position share of
// MainDlgFieldChanged: the exit event of the table with bChanged); 1 when
// the cell is one of the table's.
LONG PosCellChanged(WORD field, int row);
// A look-up in a position cell (long text, dimension text, quantity); 1
// when handled.
LONG PosCellLookup(WORD field, int row);
// The article look-up of the article-number cell (DlgTableSetMiniBrowser
// takes it over).
CMiniBrowserRoot* NewArticleCellBrowser();

// ------------------------------------------------------- article_rows.cpp

// The rows of kinds 0 (normal), 4 (alternative), 7 (manual) and, where
// said, 5 (component).
LONG SetupArticleRow(HWND dialog, int row, tagWUXRECORD* record, LONG mayChange);
void EnterArticleRow(HWND dialog, int row);
void ShowArticleStatus(HWND dialog, int row);
// 1 when the row has no article or no quantity.
LONG IsArticleRowEmpty(const tagWUXRECORD* record);
// Kinds 0, 4, 5 and 7.
bool IsArticleKind(LONG kind);
LONG PickArticles(HWND dialog, int row);
LONG ArticleNumberChanged(HWND dialog, int row);
// Nonzero when a bill of materials was loaded below the row; 0 also when
// the choice of an order position was cancelled.
LONG SetArticleInRow(HWND dialog, int row, tagWUXRECORD* article);
// The article of the row is already part of the order: the user takes one
// of its positions (*orderPositionId) or a new one (0); 0 when cancelled.
LONG ChooseOrderPosition(HWND dialog, int row, bool skipPresent, LONG orderId, LONG* orderPositionId);
LONG CopyOrderPosition(tagWUXRECORD* record, LONG orderId, LONG orderPositionId);
// An article number not in the master: 1 when the article was created or
// the row made manual, 2 when cancelled or the dialog cannot open.
LONG ArticleNotFoundDlg(HWND mainWindow, tagWUXRECORD* record, tagWUXRECORD* article, int row);
// Fills the row record from the article (a positioned *sArtikel record).
LONG SetArticle(tagWUXRECORD* record, const tagWUXRECORD* article);
// Puts the four status-bar figures of the row's article into its fields
// ABFPosMenge1 to ABFPosMenge4; 1.
LONG LoadArticleQuantities(const tagWUXRECORD* document, tagWUXRECORD* record);
// Recomputes a row after its cell `field` changed; 0 without constants.
LONG RecalcArticleRow(HWND dialog, int row, WORD field);
// The reorder and minimum stock warning of a delivery note; 1.
LONG CheckStockLevel(HWND table, int row);

// ----------------------------------------------------------- pos_rows.cpp
// Text rows (kind 1), subtotal rows (kind 2), page breaks (kind 3) and
// bill-of-materials components (kind 5). Every function reads the rows as
// they stand in the table: the caller writes its row back first. The
// subtotal functions book the change of a subtotal's discount into the
// header totals themselves; PosRowChanged books nothing more for kind 2.

// A text row without text-block key and without long text.
bool IsTextRowEmpty(const tagWUXRECORD* row);
// The cell states of a row put into the table as text or subtotal row.
LONG SetupTextRow(HWND dialog, int row);
LONG SetupSubtotalRow(HWND dialog, int row);
// What entering a text or subtotal row shows (cell formats, status bar).
LONG EnterTextRow(HWND dialog);
LONG EnterSubtotalRow(HWND dialog, int row);
// The text-block list for the row's key; the block chosen fills the row.
LONG PickTextBlock(HWND dialog, int row);
// After the key of a text row was typed: a key naming a text block brings
// its text; another key stays as typed.
LONG TextKeyChanged(HWND dialog, int row);
// The subtotal row sums its block anew (keepPercent: its percent cell is
// applied again, else the discount goes); the subtotal below it then
// closes only the rows below this one.
LONG ComputeSubtotal(HWND dialog, int row, bool keepPercent);
// Before a subtotal row is deleted: its discount goes and the subtotal
// below takes its rows back.
LONG RemoveSubtotal(HWND dialog, int row);
// The first subtotal below the row sums its block anew; 0 when none.
LONG RecomputeNextSubtotal(int row);
// After a cell of a subtotal row changed: the percent cell
// (ABFPosMengeStr) or the discount typed as an amount (another field).
LONG ApplySubtotalDiscount(HWND dialog, int row, WORD changedField);
LONG ShowSubtotalStatus(HWND dialog, int row);
// The value of a counted row (kinds 0, 6, 7) changed by change: the
// subtotal below and the header totals follow.
LONG CarryRowChange(int row, const Currency& change, const Currency& taxRate, bool discountable);
// The discount of the subtotal (its record) changed by change: the header
// totals follow.
LONG AddToHeaderTotals(const tagWUXRECORD* subtotal, const Currency& change);

// The cell states of a page-break row: nothing can be edited.
LONG SetupPageBreakRow(HWND dialog, int row);
// The cell states of a component row; its article cell is read-only
// unless editableArticle.
LONG SetupComponentRow(HWND dialog, int row, bool editableArticle);
// The article list (look-up of the article cell) or the typed number
// (article cell left) fills a component row.
LONG PickComponentArticle(HWND dialog, int row);
LONG ComponentArticleChanged(HWND dialog, int row);
// The unit and purchase price of the main position of the row (the row
// itself or the one its components belong to) from its components.
LONG RecalcMainFromComponents(HWND dialog, int row);
// The status of a component row: the quantity needed for the main position.
LONG ShowNeededQuantity(HWND dialog, int row);
// The percentages of the covered surcharge rows that reach the position
// into its ABFPosZuschlMat and ABFPosZuschlZeit.
LONG SumSurchargeRows(tagWUXRECORD* position);

// Asks whether the bill of materials of the article (null: the position's
// article) is to be loaded and puts its components (those still in the
// article master) as component rows below the row; 1 when one was added.
LONG LoadBillOfMaterials(const tagWUXRECORD* position, const tagWUXRECORD* article, int row);
// Explodes the main position of the current row (CurPosRow) for good
// after the question: its components become normal positions; 1 when done.
LONG ExplodeBillOfMaterials();
// Command 2179: the same with the right to edit documents; always 1.
LONG StueckListeAufloesen(UINT id);

// ------------------------------------------------------ surcharge_rows.cpp
// Surcharge rows (kind 6): a percentage on the positions in a range, shown
// as a row of its own or covered in their prices (rules: surcharge_rules.h).

struct SurchargeDef;  // header_pages.h
// A row just turned into a surcharge row: its start values and cells.
LONG StartSurchargeRow(int row);
// Masks, style and cell states by the row's options; the status bar when it
// is the current row.
LONG SetupSurchargeRow(HWND dialog, int row);
// Basis, tax and amount of the row from the positions it reaches; 0 when
// the order-processing constants cannot be read.
LONG ComputeSurchargeRow(int row);
// After a change of the row's amount: the new amount booked into the
// subtotal below and the totals (a covered surcharge books none).
LONG RebookSurchargeRow(int row);
LONG ShowSurchargeStatus(int row);
// A covered surcharge changed from `before` to `after` (either may be
// null): the material and working-time surcharges of the positions it
// reaches follow, and their prices.
LONG UpdateCoveredPositions(int row, const SurchargeDef* before, const SurchargeDef* after);
// The export PosZuschlagChangeValue: after the percentage (ABFPosMengeStr)
// or the total (ABFPosGPreis) of the row was typed; previous is the
// percentage before the change.
void PosZuschlagChangeValue(HWND window, int row, WORD field, Currency previous);
// The number cell: its list, and a number typed into it (a number the
// master lacks is refused and the previous one comes back).
LONG PickSurcharge(HWND dialog, int row);
LONG SurchargeNumberChanged(HWND dialog, int row);
// Applies the surcharge of the master (*Zuschlag record) to the row.
LONG TakeMasterSurcharge(int row, const tagWUXRECORD* master);
// Before the row is deleted: its covered percentages leave the positions.
LONG RemoveSurcharge(int row);
// The dialog "Zuschlag" on the row (surcharge_dialog.cpp): nonzero when
// confirmed (the row is written, computed and booked), 0 when cancelled or
// when it cannot be shown.
LONG SurchargeDlg(HWND mainWindow, int row);

// ------------------------------------------------------ article_detail.cpp

// The article detail dialog on the record of an article row (the row's
// index in the table): nonzero after OK, the record then written into the
// row and priced anew; 0 after Cancel, the record then read back from the
// row, or when a page cannot be opened.
LONG ArticleDetailDlg(HWND mainWindow, tagWUXRECORD* record, int row);

// ------------------------------------------------------- window_print.cpp

// The information print of the document as it stands in the window, saved
// or not (its rows with content; an invoice with delivery and a collective
// invoice print as invoices); withDialog shows the print dialog. Nonzero
// when the job was output.
LONG PrintWindowDocument(HWND mainWindow, HWND table, LONG withDialog);
// The material list (timeList 0: normal and component rows) or the time
// list (normal rows) of the window's rows, read through the work record;
// a document without content is refused with a message.
LONG PrintMatZeitList(tagWUXRECORD* work, LONG timeList, const tagCY* factor);

// ------------------------------------------------------- header_pages.cpp

// The positions the header pages value and write back: copies of the rows
// in table order (records with the fields of *ABFPos), the write of one
// row, and the recalculation that brings the rows' posting amounts up to
// date before the revenue overview reads them.
struct HeaderPositions {
    std::function<std::vector<qvx::RecordPtr>()> rows;
    std::function<bool(int row, tagWUXRECORD* record)> write;
    std::function<void()> refresh;
};
// The header dialog on the document record: nonzero when the user
// confirmed (the pages' values are then in the record), 0 when cancelled or
// when a page could not be opened; the record is unchanged then.
LONG EditDocHeaderOn(HWND mainWindow, tagWUXRECORD* doc, const HeaderPositions& positions);
// The same on the document and the positions of the window.
LONG EditDocHeader(HWND mainWindow, tagWUXRECORD* doc);
// A new document opens the header dialog on its first page again.
void ResetHeaderPage();
// The header dialog or the article detail dialog was left on its
// calculation page: both open on it the next time.
bool HeaderOnCalcPage();
void SetHeaderOnCalcPage(bool onCalcPage);
// Edits the note (2181), the header text (2182, 2184) or the footer text
// (2183, 2185) of the document in the text editor; 1 when it changed.
LONG EditDocText(HWND mainWindow, tagWUXRECORD* doc, UINT command);
// Commands 2180 (header dialog) and 2181-2183 (texts) of the window.
LONG BearbeitenKopfdaten(UINT id);
LONG BearbeitenKopfText(UINT id);

// ------------------------------------------------------ edit_commands.cpp

// The editing commands (command ids of Abf): long and dimension text of
// the current row (2184, 2185), its details (2186), prices anew from the
// article master (2187), recalculation (2188), renumbering (2189). 1 when
// the command ran (also when refused for want of the right, which the
// user was told), 0 when there was nothing to do it on or it was cancelled.
LONG BearbeitenText(UINT id);
LONG BearbeitenDetail(UINT id);
LONG BearbeitenAktualisieren(UINT id);
LONG BearbeitenDurchrechnen(UINT id);
LONG BearbeitenNumerieren(UINT id);
// A row of an earlier invoice or down payment in a final invoice (kind 9):
// its cell states and grey style, and what the status bar says of it.
LONG SetupBilledRow(HWND dialog, int row);
LONG ShowBilledRowStatus(int row);

// ------------------------------------------------------- cancel_basis.cpp

// What a credit note or cancellation invoice rests on: customer, order
// and invoice (entry numbers), and whether the order's quantities are
// taken back (cancellation only).
struct CancelBasis {
    std::string customer;
    std::string order;
    std::string invoice;
    bool takeBackQuantities = false;
};
// The dialog "Storno" on the basis (filled in and read back); 1 when the
// user confirmed with an invoice or, for a credit note, without an order,
// 0 when cancelled or the dialog cannot be shown.
LONG StornoBasisDlg(HWND mainWindow, CancelBasis* basis, bool creditNote);

// -------------------------------------------------- final_invoice_check.cpp

// Before a final invoice is made from the order (its *ABFDok record): 2
// to stop (an invoice of the order is not posted, a table cannot be read,
// the question was cancelled), else how the rest is billed: 3003 the
// delivered quantities, 3005 the ordered ones, 3008 a delivery note over
// the rest first. An order delivered in full gives 3003 without asking.
LONG CheckSchlussRg(HWND mainWindow, tagWUXRECORD* order);

// ------------------------------------------------- web_order_window.cpp

// Command 2250: the window of the web shop's orders; 0 when the save
// question was cancelled, else 1.
LONG OrderDownload(UINT id);

}  // namespace auftragdlg
