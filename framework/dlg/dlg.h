#pragma once
// The dialog engine of the run time. A dialog is named by a resource name of
// a module instance: the dialog template (type 5) places its controls, the
// dialog layout (type 1005) of the same name gives caption, toolbar, menu
// and the items the engine manages. Dialogs, pages and their items are
// window handles (win/window.h): a function that takes a dialog and an item
// id also takes an item window with id 0.
//
// Item values travel in buffers typed by the type codes of utils/values.h
// (3 long, 4 short, 8 yes/no, 11 money as tagCY, 12 text, 13 tagKDATE,
// 15 option set, 16 choice, 17 list value, 18 memo as a const char*, 24 a
// whole Currency ...). Edit fields and static texts carry their value as
// text under their display mask; check boxes and radio buttons, combo boxes
// and list boxes by their own rules (a list entry has a 32-bit data word,
// which numeric values select).
//
// Text buffers: functions that write a text take the buffer's size last; 0
// stands for DLG_TEXT_SIZE. A text that does not fit is not cut: the call
// fails and leaves the empty text.
//
// Events reach handlers registered with DlgOnEvent (and the operations of a
// CDlg object). A handler returns 1 when it handled the event; the engine
// then skips its own handling (for OK and Cancel: the dialog stays open).
//
// DlgDo runs a dialog modally: with a screen through the Qt view
// (qtui/dialog_view.h), headless through the script a test queued for the
// dialog's name (dlg/dlg_driver.h).
#include <cstddef>

#include "controls/grid_api.h"
#include "win/types.h"

struct tagWUXRECORD;
namespace qvx {
struct Menu;
}

inline constexpr std::size_t DLG_TEXT_SIZE = 260;

// Event codes; DlgOnEvent takes a mask of them (-1: all). The table event
// 0x40400 matches a mask with either of its bits.
enum : int {
    DLGEVENT_CLICK = 0x1,          // a control was used: button, check box, radio
                                   // button, a list or combo choice, a toolbar or
                                   // menu command (the item id is the command id),
                                   // a tree view's selection changed
    DLGEVENT_DBLCLICK = 0x2,       // an item double-clicked, a list entry activated
                                   // (lParam 1: by the keyboard, a list box's Space)
    DLGEVENT_FOCUS = 0x4,          // an item or table cell receives the focus
    DLGEVENT_EXIT = 0x8,           // an item or table cell is left (bChanged)
    DLGEVENT_LOOKUP = 0x10,        // the look-up key or button of an item or cell
    DLGEVENT_TABLENEWROW = 0x40400,// the user moves past the last row of a table
    DLGEVENT_RCLICK = 0x40000,     // a list view right-clicked; the row under the
                                   // mouse became its selected row (nRow: the
                                   // selected row, -1 for none)
    DLGEVENT_CUSTOM = 0x800,       // DlgCustomEvent (lParam id, lParam2 parameter)
    DLGEVENT_TIMER = 0x1000,       // a timer of DlgSetTimer (lParam the timer id)
    DLGEVENT_SELPAGE = 0x2000,     // a page became current (nPage, nPrevPage)
    DLGEVENT_CANCEL = 0x8000,      // the user closes the dialog without OK
    DLGEVENT_OK = 0x10000,         // the user confirms
    DLGEVENT_INIT = 0x20000,       // the dialog starts running
    DLGEVENT_CHANGE = 0x80000,     // the user changed the text of an edit field or
                                   // combo box (each keystroke); the exit event
                                   // still follows when the item is left
};

// Parameters of one event.
struct tagDLGEVENTPARAMS {
    HWND hDlg = nullptr;    // the dialog, or the page that holds the item
    HWND hFrame = nullptr;  // the multi-page frame; the dialog itself otherwise
    WORD nItemID = 0;       // item: control or field id; a table cell's field id
    HWND hItem = nullptr;   // the item's window (a table cell: the table's)
    int nPage = -1;         // page of the item, -1 in a plain dialog; page
                            // events: the page now current
    int nPrevPage = -1;     // page events: the page left, -1 for none
    int nRow = -1;          // table events: the row
    BOOL bChanged = FALSE;  // exit events: the value changed while it had the focus
    LPARAM lParam = 0;      // custom events: the id; timer events: the timer id;
                            // double clicks: 1 when the keyboard gave it
    LPARAM lParam2 = 0;     // custom events: the parameter
    LPARAM lUser = 0;       // the user word of the handler
};
using DLGEVENTPARAMS = tagDLGEVENTPARAMS;

// A handler: (event, parameters, user word) -> 1 handled, 0 not.
using DLGEVENTPROC = int (*)(int event, tagDLGEVENTPARAMS* params, LPARAM user);

// ------------------------------------------------------------- dialogs

// Opens the dialog `name` of the instance (a pointer value below 65536 is
// a numeric name) below the main window; parameter is the user word its
// handlers receive. Null when the template or the layout is missing or
// unreadable (reported in the log).
HWND DlgOpen(HWND mainWindow, HINSTANCE instance, const char* name, LPARAM parameter);
HWND DlgOpen(HWND mainWindow, HINSTANCE instance, int numericName, LPARAM parameter);
// Registers a handler for an item (0: any item) and the events of mask. On
// a page window it hears that page only.
BOOL DlgOnEvent(HWND dialog, WORD item, int mask, DLGEVENTPROC proc);
// Runs the dialog modally: the end code, 1 for OK, 0 for Cancel or when
// the dialog cannot run (unknown, already running).
int DlgDo(HWND dialog);
BOOL DlgEnd(HWND dialog, int code);
// Frees the dialog; while it runs, it ends (code 0) and is freed when its
// run returns.
BOOL DlgClose(HWND dialog);

// ------------------------------------------------------------- items

BOOL DlgGetItemValue(HWND dialog, WORD item, int type, void* buffer, std::size_t size = 0);
BOOL DlgSetItemValue(HWND dialog, WORD item, int type, const void* value);
// Field 0 stands for the field whose id equals the item. Set: the field's
// value (and its display mask, its protection) into the item; Get: the
// item's value into the field.
BOOL DlgSetField(HWND dialog, WORD item, tagWUXRECORD* record, WORD field);
BOOL DlgGetField(HWND dialog, WORD item, tagWUXRECORD* record, WORD field);
// Every item whose id is a field of the record, tables excepted. On a
// multi-page frame: all pages.
BOOL DlgSetRecord(HWND dialog, tagWUXRECORD* record);
BOOL DlgGetRecord(HWND dialog, tagWUXRECORD* record);
BOOL DlgItemEnable(HWND dialog, WORD item, BOOL enable);
// Greys (enable FALSE) or enables one entry of a menu button's menu ("$M[NAME]"
// in the button's text), found by its command id: a greyed entry is shown
// but cannot be chosen. FALSE when the item is no menu button or its menu
// has no such entry.
BOOL DlgItemEnableMenuEntry(HWND dialog, WORD item, WORD command, BOOL enable);
BOOL DlgItemShow(HWND dialog, WORD item, BOOL show);
// The caption of a push button, check box, radio button or group box (a
// label the program words at run time); FALSE for other items.
BOOL DlgItemSetCaption(HWND dialog, WORD item, const char* text);
// Moves the focus to the item as a user's click would (the item left gets
// its exit event, the view follows); false when a user could not reach it.
BOOL DlgItemSetFocus(HWND dialog, WORD item);
// The selection of an edit or multi-line edit item in characters (the
// caret where start equals end), as the user left it or the program set it.
BOOL DlgItemGetSel(HWND dialog, WORD item, int* start, int* end);
BOOL DlgItemSetSel(HWND dialog, WORD item, int start, int end);
// Replaces the selection by the text (inserts it at the caret); the caret
// follows the text inserted.
BOOL DlgItemReplaceSel(HWND dialog, WORD item, const char* text);
HWND DlgGetItem(HWND dialog, WORD item);
// Lays the display mask over the item's format (a table column's when the
// id is a field of a table) and shows the value again under it.
BOOL DlgItemSetFormat(HWND dialog, WORD item, const char* mask);
// Empties the item: text, check, choice; a table loses its rows.
BOOL DlgClearItem(HWND dialog, WORD item);
// The item window's answer; items answer 1280 (mask), 1282/1283 (value
// with type and pointer), 1289 (class code).
LRESULT DlgItemSendMessage(HWND dialog, WORD item, UINT msg, WPARAM wParam, LPARAM lParam);

// ------------------------------------------------- lists and combo boxes

// Index of the new entry (sorted lists: where it went), -1 on failure.
int DlgListAddString(HWND dialog, WORD item, const char* text, LONG data);
int DlgListInsertString(HWND dialog, WORD item, int index, const char* text, LONG data);
BOOL DlgListGetString(HWND dialog, WORD item, int index, char* buffer, std::size_t size = 0);
BOOL DlgListChangeString(HWND dialog, WORD item, const char* text, int index);
LONG DlgListGetItemData(HWND dialog, WORD item, int index);
BOOL DlgListClear(HWND dialog, WORD item);
int DlgListGetSize(HWND dialog, WORD item);
int DlgListGetCurIndex(HWND dialog, WORD item);
// -1 selects nothing.
BOOL DlgListSetCurIndex(HWND dialog, WORD item, int index);
BOOL DlgListDelIndex(HWND dialog, WORD item, int index);
// The first entry with that data word, -1 when none.
int DlgListFindIndex(HWND dialog, WORD item, LONG data);
// The order in which the entry at index (-1: the current one) was added,
// counted from 0: the entry's place before a sorted list sorted it.
int DlgListGetSortId(HWND dialog, WORD item, int index);
// Whether the entry is selected: in a list of multiple selection any
// selected entry, in the others the current one.
BOOL DlgListIsSelected(HWND dialog, WORD item, int index);

// ------------------------------------------------------------- tables
// A table item is the control library's table grid (window class
// "QVXTable32"). Rows are records of the table's definition (the record the
// layout names, else the one of the first row added); fields move by id.
// Cells go through the grid's own functions with the dialog and the item id
// (controls/grid_api.h): DlgTableItemGetValue, DlgTableItemSetValue,
// DlgTableItemSetState (row = record, column = field id; the row count as
// row sets the default of rows added later), DlgTableItemSetFocus ...

// Binds a table that its layout leaves unbound to the rows' record with
// the columns named by field id in their order; a field may stand in
// several columns (a column is then addressed by its index). Must come
// before the first row; 0 when the table is bound already or the record
// lacks a field.
BOOL DlgTableSetColumns(HWND dialog, WORD item, const tagWUXRECORD* record, const WORD* fields, int count);
// Position -1 appends. The new row's index, -1 on failure.
int DlgTableAddRecord(HWND dialog, WORD item, tagWUXRECORD* record, int position);
// Row -1: the current row. The row's index, -1 on failure.
int DlgTableGetRecord(HWND dialog, WORD item, tagWUXRECORD* record, int row);
// A row equal to the row count appends.
BOOL DlgTableSetRecord(HWND dialog, WORD item, tagWUXRECORD* record, int row);
int DlgTableGetSize(HWND dialog, WORD item);
int DlgTableGetCurIndex(HWND dialog, WORD item);
BOOL DlgTableSetCurIndex(HWND dialog, WORD item, int row);
BOOL DlgTableDelIndex(HWND dialog, WORD item, int row);
BOOL DlgTableClear(HWND dialog, WORD item);
// ---------------------------------------------------- multi-page dialogs

// Multi-page style: 0 property pages, 3 a wizard.
enum : DWORD { DLGMULTI_PAGES = 0, DLGMULTI_WIZARD = 3 };

// A frame for pages with its title and toolbar (may be null); text and
// text2 are kept for the caller.
HWND DlgMultiOpen(HWND mainWindow, HINSTANCE instance, const char* title, DWORD style,
                  const char* text, const char* toolbar, const char* text2);
// Adds a page (a dialog of the instance) at the end / at index; its window.
HWND DlgMultiSubOpen(HWND frame, HINSTANCE instance, const char* name);
HWND DlgMultiInsertPage(HWND frame, int index, HINSTANCE instance, const char* name);
// Brings the page to the front; its window.
HWND DlgMultiSelect(HWND frame, int page);
HWND DlgMultiGetDlg(HWND frame, int page);
// The page now current (-1 for an unknown frame).
int DlgMultiGetDlgNum(HWND frame);
int DlgMultiGetPageCount(HWND frame);
// page -1: all pages.
BOOL DlgMultiOnEvent(HWND frame, int page, WORD item, int mask, DLGEVENTPROC proc);
int DlgMultiDo(HWND frame);
BOOL DlgMultiEnd(HWND frame, int code);
BOOL DlgMultiClose(HWND frame);
BOOL DlgMultiSetRecord(HWND frame, int page, tagWUXRECORD* record);
BOOL DlgMultiGetRecord(HWND frame, int page, tagWUXRECORD* record);
// Whether an entry the user closes without OK may go: when its pages still
// show what `shown` holds (a record they were read into as they opened) and
// `edited` is off, or else when the user agrees to throw the changes away.
BOOL DlgMultiMayDiscard(HWND frame, const tagWUXRECORD* shown, BOOL edited);
BOOL DlgMultiSetField(HWND frame, int page, WORD item, tagWUXRECORD* record, WORD field);
BOOL DlgMultiGetField(HWND frame, int page, WORD item, tagWUXRECORD* record, WORD field);
BOOL DlgMultiSetItemValue(HWND frame, int page, WORD item, int type, const void* value);
BOOL DlgMultiGetItemValue(HWND frame, int page, WORD item, int type, void* buffer, std::size_t size = 0);
// Wizard buttons (OK is "Fertig stellen").
BOOL DlgMultiEnableNext(HWND frame, BOOL enable);
BOOL DlgMultiEnablePrev(HWND frame, BOOL enable);
BOOL DlgMultiEnableOk(HWND frame, BOOL enable);

// ------------------------------------------------------------- further

// Raises the custom event (id, parameter) on every open dialog of the
// window: the window itself when it is a dialog, else the dialogs below it
// (every dialog of a main window); other windows below it receive message
// DLGM_CUSTOMEVENT (wParam id, lParam parameter). The number of dialogs
// reached.
inline constexpr UINT DLGM_CUSTOMEVENT = 0x8101;
int DlgCustomEvent(HWND window, LPARAM id, LPARAM parameter);
// Shows the menu's entries as a context menu at the mouse; the entry chosen
// raises the click event of its command id, as a menu's command does.
// Headless, the menu stays offered until the driver chooses one of its
// entries (DlgDriver::popupCommand) or the next menu takes its place. FALSE
// for a window that is no dialog or an empty menu.
BOOL DlgTrackPopupMenu(HWND dialog, const qvx::Menu& menu);
// Display currency of the dialog's real-currency amount fields and the
// second currency shown beside them (-1: none).
BOOL DlgSetCurrency(HWND dialog, int currency, int second);
// The caption of a plain dialog or multi-page frame (a page or item window
// names its dialog).
BOOL DlgSetCaption(HWND dialog, const char* caption);
// Shows the toolbar resource of the instance in the dialog; its buttons
// raise click events with their command ids (1 = OK, 2 = Cancel).
BOOL DlgSetToolbar(HWND dialog, HINSTANCE instance, const char* name);
// Removes the item with the command id from the dialog's toolbar (the view
// follows); false when the dialog has no toolbar or no such item.
BOOL DlgToolbarDeleteItem(HWND dialog, WORD command);
// Checks or clears a check or radio item of the dialog's toolbar; checking
// a radio item clears the other radio items of its run (radio items side by
// side). False when the dialog has no such item.
BOOL DlgToolbarCheckItem(HWND dialog, WORD command, BOOL check);
BOOL DlgToolbarIsItemChecked(HWND dialog, WORD command);
// Gives the toolbar item a new text with its display format ("$A$I9[…]…").
BOOL DlgToolbarSetItemText(HWND dialog, WORD command, const char* text);
// A timer raising DLGEVENT_TIMER every interval milliseconds while the
// dialog runs; interval 0 removes it.
BOOL DlgSetTimer(HWND dialog, UINT id, UINT interval);

// ---------------------------------------------------- automatic sizing

// Makes a plain dialog resizable while it is shown: the bottom-right corner
// of the reference item keeps its distance to the right and bottom edges.
// Items past it move with those edges, items reaching across it grow and
// shrink with the dialog, items before it stay (the rule: dlg/auto_size.h).
// The view follows from the next time it shows the dialog. False for a
// multi-page frame or an item the dialog does not have.
BOOL DlgAutoSizeBegin(HWND dialog, WORD reference);
// An item that would move with an edge moves by half as much instead, so
// that it stays in the middle of what grows around it (a centred note).
BOOL DlgAutoSizeCentre(HWND dialog, WORD item);
// The dialog keeps its template size again; false when it did not size
// automatically.
BOOL DlgAutoSizeEnd(HWND dialog);
