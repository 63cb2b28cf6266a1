#pragma once
// The table grid as a window of the run time and its programming
// interface: the window procedure, the Table... functions of the dialog
// engine and the DlgTable... functions of the modules. Each takes a window
// and a control id: id 0 means the window itself is the grid, another id
// the child grid of that id. A missing grid answers 0 (-1 for the functions
// that return an index or a count) and does nothing. Field arguments of
// 8192 and more are field ids, smaller ones field indexes; records count
// from 0.
#include <cstddef>
#include <functional>
#include <vector>

#include "controls/combo_control.h"
#include "controls/control.h"
#include "controls/grid.h"
#include "controls/grid_types.h"

class CMiniBrowserRoot;

namespace qvx {

// The grid model of a grid window, or null.
TableGrid* TableFromWindow(HWND hwnd);
// The grid addressed by window and control id, or null.
HWND FindGridWindow(HWND window, int id);

// The control object of a grid window: binds the model to its window (the
// window's messages go to TableGrid::message, the grid's notifications to
// the parent window, its posted messages into the library's message queue)
// and gives it a "QVXEdit32" field as its default cell control. Whoever
// lays the dialog out sends the grid WM_SIZE with its new size (and 1288
// once the dialog is laid out).
class TableControl : public Control {
public:
    TableControl(const ControlCreate& create, int x, int y, int width, int height);
    TableGrid& grid() { return *grid_; }
    // The place the window was created with (a dialog template's): the grid
    // fits its window to its rows and columns inside it, its view keeps the
    // whole place.
    GridRect place() const { return {x_, y_, x_ + width_, y_ + height_}; }
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    int x_, y_, width_, height_;
    std::unique_ptr<TableGrid> grid_;
};

// A grid window as a dialog template creates it ("QVXTable32"); the size
// is the template's, which the grid then fits to its rows and columns.
HWND CreateTableControl(const ControlCreate& create, int x = 0, int y = 0, int width = 0, int height = 0);

}  // namespace qvx

// Creates a grid window below parent from its definition string (the
// window text of a dialog template) with window style bits qvx::TBS_*.
HWND TableCreate(HWND parent, HINSTANCE instance, WORD id, DWORD style, const char* text, int x, int y, int width,
                 int height);

// The window procedure of "QVXTable32" and its record and value part.
LRESULT TableWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT TableDataWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// For the dialog engine.
LONG TableReSize(HWND grid, int keepWidth);
int TableInitOnRecord(HWND grid, const TableInitInfo* info);
int TableSetHCtrl(HWND grid, int index, const TableFieldInfo* info);
int TableGetFieldIndex(HWND grid, int field);
int TableGetFieldInfo(HWND grid, int index, TableFieldInfo* out);
// The help context id of the field under a point of the grid's client
// area (the point of the help request), 0 when no cell is hit.
DWORD GetTblElementContextHelpId(HWND grid, int x, int y);

// For the modules.
BOOL DlgTableItemGetValue(HWND window, int id, LONG record, WORD field, WORD type, void* value);
// A null value empties the cell.
BOOL DlgTableItemSetValue(HWND window, int id, LONG record, WORD field, WORD type, const void* value);
BOOL DlgTableItemSetState(HWND window, int id, WORD row, WORD column, BYTE state);
void DlgTableItemSetFocus(HWND window, int id, LONG record, int field);
BOOL DlgTableItemPostSetFocus(HWND window, int id, WORD row, WORD column);
// Ends the edit of a grid that does not have the focus; with forgetCell the
// focus comes back to the grid's first stop, not to the cell it left.
BOOL DlgTableEndEdit(HWND window, int id, BOOL forgetCell);
// which: nonzero the column title, 0 the row title.
BOOL DlgTableItemSetTitle(HWND window, int id, int field, WORD which, const char* text);
BOOL DlgTableItemGetTitle(HWND window, int id, int field, WORD which, char* buffer, std::size_t size = 260);
int DlgTableItemGetType(HWND window, int id, int fieldId);
BOOL DlgTableGetFocus(HWND window, int id, LONG* record, int* fieldId);
BOOL DlgTableSelectControlByTitle(HWND window, int id, LONG record, const char* title);
BOOL DlgTableSetItemData(HWND window, int id, LONG record, DWORD data);
BOOL DlgTableGetItemData(HWND window, int id, LONG record, DWORD* data);
LONG DlgTableFindItemData(HWND window, int id, LONG start, DWORD data);
// The pictures of a field's cells with the bitmap state: filled for a cell
// with a value, empty for one without; null shows none.
int DlgTableSetItemBitmap(HWND window, int id, int fieldId, qvx::GridBitmap filled, qvx::GridBitmap empty);
// A bitmap resource of the module for DlgTableSetItemBitmap; null when the
// module has none of that id. Freed with DlgTableFreeBitmap once no grid
// shows it any more.
qvx::GridBitmap DlgTableLoadBitmap(HINSTANCE module, WORD bitmapId);
void DlgTableFreeBitmap(qvx::GridBitmap bitmap);
BOOL DlgTableGetItemInfo(HWND window, int id, int field, LONG* width, int* state, char* title, int* type,
                         qvx::GridBitmap* filled, qvx::GridBitmap* empty, std::size_t titleSize = 260);
BOOL DlgTableSetItemInfo(HWND window, int id, int field, const LONG* width, const int* state, const char* title,
                         const int* type, const qvx::GridBitmap* filled, const qvx::GridBitmap* empty);
BOOL DlgTableGetColWidth(HWND window, int id, LONG* widths, int n);
int DlgTableScroll(HWND window, int id, int code, int position);
LONG DlgTableGetSelCount(HWND window, int id);
int DlgTableGetSel(HWND window, int id, int n, LONG* records);
BOOL DlgTableSetSel(HWND window, int id, LONG record, BOOL select);
int DlgTableSetStyle(HWND window, int id, LONG record, WORD bits, BOOL set);
BOOL DlgTableFlush(HWND window, int id);
BOOL DlgTableOnEvent(HWND window, int id, TBLEVENTPROC callback, tagWUXRECORD* record, LPARAM user);
void DlgTableCellSetCurIdx(HWND window, int id, int row, int column, int index);
// The quick look-up of the cell edit field of a field (id): the field takes
// the provider over. 0 when the grid or the field's edit field is missing;
// the provider is then deleted.
BOOL DlgTableSetMiniBrowser(HWND window, int id, WORD field, CMiniBrowserRoot* provider);
// The drop-down list of a field's cells (field id). Each entry is a text
// and its item data; a choice field takes the item data of the entry chosen
// as its value, a text field the entry's text. Clearing the list of a field
// whose cells are edit fields gives them a drop-down list, whose entries
// are then all the cells offer (a cell whose value is none of them shows
// no entry and keeps its value). 0 (-1 for the count) when the grid or the
// field is missing.
BOOL DlgTableComboClear(HWND window, int id, WORD field);
// Appends an entry; the number of entries, -1 on failure.
int DlgTableComboAdd(HWND window, int id, WORD field, const char* text, WORD data);
// Withholds the entries of the item data from the choice: cells holding
// the value still show its text, but the list no longer offers it. 0 when
// the field has no list or no such entry.
BOOL DlgTableComboWithhold(HWND window, int id, WORD field, WORD data);
// The entries offered, in order; empty without a list.
std::vector<qvx::ComboItem> DlgTableComboItems(HWND window, int id, WORD field);
// The menu resource named so in instance as the context menu of the cells
// of a field (field id; 0: every field without a menu of its own). A right
// click on a cell makes the cell current and offers the menu; the entry
// chosen reaches the dialog as a command of its id, as a menu's entry does.
// 0 when the grid or the menu is missing.
BOOL DlgTableSetContextMenu(HWND window, int id, WORD field, HINSTANCE instance, const char* menu);
