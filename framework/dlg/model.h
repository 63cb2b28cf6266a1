#pragma once
// The model behind the dialog functions: a dialog (a plain dialog or a
// multi-page frame) holds forms (the dialog itself or its pages), a form
// holds the items of its template. Every dialog, page and item has a window
// handle; the model hangs at window properties. The headless driver and
// the Qt view work on this model; user actions go through dlg/user.h.
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "controls/library_classes.h"
#include "dlg/dlg.h"
#include "res/dialog.h"
#include "res/menu.h"
#include "res/toolbar.h"
#include "win/types.h"

class CDlg;

namespace qvx {

class TableGrid;

// The control library's class code of a template control (controls/
// library_classes.h), by its window class and style.
int DlgClassOf(const DialogControl& control);

// Items whose window is the control library's control itself, made by the
// engine without a screen (the class table's engine-backed classes: tables,
// charts, list and tree views, rich-text memos, text viewers): the modules
// talk to those windows directly, and the control keeps the item's
// contents. All other items keep their value in the model.
bool DlgControlBacked(int cls);
// The control library's window class that shows an item of the class;
// null for none (the dialog's own toolbar, classes that are no dialog
// items, unknown classes).
const char* DlgLibraryClass(int cls);

// Dialog units to pixels (the base units of an 8-point dialog font), for the
// engine's own controls and every view alike.
inline constexpr double kDluX = 1.5;
inline constexpr double kDluY = 1.625;
struct DlgPixels {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const DlgPixels&) const = default;
};
DlgPixels PixelsOf(const DialogControl& control);

// Window style bits the engine reads.
enum : DWORD {
    DLGS_VISIBLE = 0x10000000,
    DLGS_DISABLED = 0x08000000,
    DLGS_GROUP = 0x00020000,
    DLGS_READONLY = 0x0800,     // edit
    DLGS_BUTTONTYPE = 0x000F,   // button
    DLGS_DEFPUSH = 0x0001,
    DLGS_3STATE = 0x0005,
    DLGS_AUTO3STATE = 0x0006,
    DLGS_LISTSORT = 0x0002,     // list box
    DLGS_COMBOSORT = 0x0100,    // combo box
};

// Splitter bars (DlgSetSplitbar): how the user drags them.
inline constexpr int kSplitSideways = 1;
inline constexpr int kSplitUpDown = 2;

struct DlgListEntry {
    std::string text;
    LONG data = 0;
    int sortId = 0;      // order of adding
    bool selected = false;  // multiple-selection lists
};

struct DlgForm;
struct Dialog;

struct DlgItem {
    DlgForm* form = nullptr;
    HWND hwnd = nullptr;
    WORD id = 0;
    int cls = CC_OTHER;
    DialogControl control;   // as the template places it
    bool managed = false;    // the layout names it
    LayoutItem layout;       // when managed
    std::string caption;     // the template text without its mask codes
    DWORD format = 0;        // format handle (owned); text items
    WORD formatField = 0;    // the field whose mask the format carries
    std::vector<std::string> setMasks;  // laid over by DlgItemSetFormat, in order
    bool enabled = true;
    bool visible = true;
    bool readOnly = false;
    std::string text;        // the window text: edit text, caption, value text
    int selStart = 0;        // text items: the selection in characters, the caret when equal
    int selEnd = 0;
    bool modified = false;
    int check = 0;           // check boxes and radio buttons: 0, 1, 2
    std::vector<DlgListEntry> entries;
    int current = -1;
    int nextSortId = 0;
    tagWUXRECORD* tableRecord = nullptr;  // tables: an empty record of the rows' definition (owned)
    std::optional<Menu> buttonMenu;       // a push button's menu ("$M[NAME]"), entries greyed as the program set them
    DlgPixels moved;         // how far the program moved and sized the item from its fitted place (DlgSetItemPlace)
    int splitbar = 0;        // DlgSetSplitbar: kSplitSideways or kSplitUpDown

    DlgItem() = default;
    DlgItem(const DlgItem&) = delete;
    DlgItem& operator=(const DlgItem&) = delete;
    ~DlgItem();

    bool isText() const;       // value carried as text under the format
    bool isList() const { return cls == CC_COMBO || cls == CC_DROPLIST || cls == CC_LISTBOX || cls == CC_LISTBOX_MULTI; }
    bool sorted() const;
    bool threeState() const;
    bool isDefault() const { return cls == CC_PUSHBUTTON && (control.style & DLGS_BUTTONTYPE) == DLGS_DEFPUSH; }
    bool hasLookup() const;    // the format asks for a look-up button
    Dialog& dialog() const;
};

struct DlgForm {
    Dialog* dialog = nullptr;
    int index = 0;           // page number; 0 for a plain dialog
    HWND hwnd = nullptr;
    std::string name;
    HINSTANCE instance = nullptr;
    DialogTemplate tpl;
    DialogLayout layout;
    std::vector<std::unique_ptr<DlgItem>> items;  // in template order
    int grownX = 0, grownY = 0;  // how far the view made the page larger than its template (automatic sizing)

    DlgItem* find(WORD id) const;
    std::string caption() const;  // layout caption, else the template's
};

struct DlgHandler {
    WORD item = 0;
    int mask = 0;
    DLGEVENTPROC proc = nullptr;
    LPARAM user = 0;
    int page = -1;  // -1 every page
};

struct DlgTimer {
    UINT id = 0;
    UINT interval = 0;
};

// Told about every change of the model (the Qt view).
class DialogObserver {
public:
    virtual ~DialogObserver() = default;
    virtual void itemChanged(DlgItem& item) = 0;
    // Page, buttons, title, toolbar, timers.
    virtual void dialogChanged() = 0;
    virtual void dialogEnded() = 0;
    // The model is about to be freed.
    virtual void dialogClosed() = 0;
    // A control asks for the focus to move: to the item, or (null) to the
    // next tab stop, backward on request (a table left by Tab or Enter).
    virtual void focusRequested(DlgItem* item, bool backward)
    {
        (void)item;
        (void)backward;
    }
};

struct Dialog {
    HWND hwnd = nullptr;       // the dialog, or the frame of a multi-page dialog
    HWND mainWindow = nullptr;
    HINSTANCE instance = nullptr;
    LPARAM user = 0;
    bool multi = false;
    DWORD style = 0;           // multi-page style
    std::string title;         // multi-page title; a plain dialog's caption set by the program
    std::string text, text2;   // multi-page texts of the caller
    std::vector<std::unique_ptr<DlgForm>> forms;
    int page = 0;
    bool prevEnabled = false, nextEnabled = false, okEnabled = true;
    std::vector<DlgHandler> handlers;
    CDlg* object = nullptr;
    bool running = false;
    bool ended = false;
    int endCode = 0;
    bool closePending = false;
    int initCount = 0;         // runs initialised
    DlgItem* focus = nullptr;
    int focusRow = -1;         // table cell with the focus
    WORD focusField = 0;
    std::string focusText;     // text when the focus came
    // The date or amount text last refused when the focus would leave it:
    // the same text refused again is not told a second time.
    const DlgItem* refusedItem = nullptr;
    std::string refusedText;
    std::optional<Toolbar> toolbar;
    std::set<WORD> toolbarChecked;  // checked check and radio items of the toolbar
    std::optional<Menu> menu;
    // The context menu of DlgTrackPopupMenu while it is offered, and the
    // window its commands go to.
    std::optional<Menu> popupMenu;
    HWND popupOwner = nullptr;
    std::vector<DlgTimer> timers;
    int currency = -1, secondCurrency = -1;
    std::vector<DialogObserver*> observers;
    int pageEventDepth = 0;
    bool buttonsTouched = false;  // wizard buttons set since the last page change
    WORD autoSizeItem = 0;        // reference item of the automatic sizing, 0: fixed size
    std::set<WORD> autoSizeCentred;  // items kept centred by the automatic sizing

    Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    bool wizard() const { return multi && (style & DLGMULTI_WIZARD) == DLGMULTI_WIZARD; }
    DlgForm* currentForm() const;
    std::string name() const;  // the dialog's name; a frame: its title
    std::string caption() const;
};

// ------------------------------------------------------------ look-up

Dialog* DialogOf(HWND window);  // dialog, frame, page or item window
DlgForm* FormOf(HWND window);   // a page or a plain dialog's window
DlgItem* ItemOf(HWND window);
// Id 0: the window is the item. Otherwise the item of the form that the
// window stands for; a frame searches its pages in order.
DlgItem* FindItem(HWND window, WORD id);
// The forms a window stands for: a page; a plain dialog; a frame's pages
// (page -1) or one of them.
std::vector<DlgForm*> FormsOf(HWND window, int page = -1);
// Open dialogs, oldest first.
std::vector<Dialog*> OpenDialogs();

// ------------------------------------------------------------ building

// The dialog templates a library holds (numbered ones as digits).
std::vector<std::string> DialogTemplateNames(HINSTANCE library);
// Whether the engine can open that template: it has its layout too.
bool DialogHasLayout(HINSTANCE library, const ResId& name);

Dialog* CreateDialogModel(HWND mainWindow, HINSTANCE instance, const ResId& name, LPARAM user);
Dialog* CreateMultiModel(HWND mainWindow, HINSTANCE instance, const char* title, DWORD style);
DlgForm* AddForm(Dialog& d, int index, HINSTANCE instance, const ResId& name);
// Frees the dialog. While it runs, or while the engine is inside a call,
// the dialog is only marked (and ended) and freed when the outermost call
// returns, so that no handler frees a dialog under the engine's feet.
void CloseDialog(Dialog& d);

// Marks an engine call: every entry point that may run handlers holds one.
class EngineCall {
public:
    EngineCall();
    ~EngineCall();
    EngineCall(const EngineCall&) = delete;
    EngineCall& operator=(const EngineCall&) = delete;
};

// ------------------------------------------------------------ changes

void NotifyItem(DlgItem& item);
void NotifyDialog(Dialog& d);
// The focus moves to the item, or (null) on to the next tab stop: the view
// follows (a table's cell activated by the module, a table left by Tab).
void RequestFocus(Dialog& d, DlgItem* item, bool backward);
void SetItemText(DlgItem& item, std::string text);
void SetDialogCaption(Dialog& d, std::string caption);
void SelectEntry(DlgItem& item, int index);  // current entry (and text of a combo)
// Enables or shows an item (an item leaving the user's reach loses the
// focus); the engine's own controls follow.
void ItemSetEnabled(DlgItem& item, bool enabled);
void ItemSetVisible(DlgItem& item, bool visible);

// ------------------------------------------------------------ values

bool ItemSetValue(DlgItem& item, int type, const void* value);
bool ItemGetValue(DlgItem& item, int type, void* buffer, std::size_t size);
bool ItemSetField(DlgItem& item, tagWUXRECORD* record, WORD field);
bool ItemGetField(DlgItem& item, tagWUXRECORD* record, WORD field);
bool ItemSetFormat(DlgItem& item, const char* mask);
void ItemClear(DlgItem& item);
// Text of the edit normalised under its mask; true when it changed.
bool ItemNormalise(DlgItem& item);
// Radio buttons of the item's group, starting with the item.
std::vector<DlgItem*> RadioGroup(DlgItem& item);
// The item window's answer: 1280 (mask), 1282/1283 (value: type in the low
// word of wParam; a text get needs the buffer size in the high word), 1289
// (class code).
LRESULT ItemMessage(DlgItem& item, UINT msg, WPARAM wParam, LPARAM lParam);

// ------------------------------------------------------------ tables
// A table item's window is the control library's grid ("QVXTable32",
// controls/grid_api.h): the grid keeps the rows, their cell states and the
// current cell; the DlgTableItem... functions of the control library reach
// it by dialog and item id. The engine binds the grid to the definition of
// its rows and turns the grid's notifications into the dialog's events.

TableGrid* GridOf(const DlgItem& item);
// Binds the grid to the record's definition: one column per field (vectors
// excepted), titles and widths from the definition text, columns past its
// titles hidden, an edit field under the field's mask as cell control.
// Once bound, the grid keeps its definition.
bool GridBind(DlgItem& item, const tagWUXRECORD* record);
// The same with the columns named by field id in their order (a field may
// stand in several columns); false when the record lacks one of them.
bool GridBindColumns(DlgItem& item, const tagWUXRECORD* record, std::span<const WORD> columns);
int GridAddRow(DlgItem& item, const tagWUXRECORD* record, int position);
bool GridSetRow(DlgItem& item, const tagWUXRECORD* record, int row);
int GridGetRow(DlgItem& item, tagWUXRECORD* record, int row);
bool GridDeleteRow(DlgItem& item, int row);
void GridClear(DlgItem& item);
int GridRows(const DlgItem& item);
// The grid's current row, -1 for none.
int GridCurrent(const DlgItem& item);
bool GridSetCurrent(DlgItem& item, int row);
bool GridCellEditable(const DlgItem& item, int row, WORD field);
// The text a cell shows (empty for a cell that is not visible).
std::string GridCellText(const DlgItem& item, int row, WORD field);
// Lays the mask over the column's cell control.
bool GridSetColumnFormat(DlgItem& item, WORD field, const char* mask);
// Activates the cell; the grid's notifications move the dialog's focus
// there. The cell control's window, null when the cell cannot be activated.
HWND GridFocusCell(DlgItem& item, int row, WORD field);
// Ends the edit of the active cell (its exit event follows from the grid);
// false when no cell was active.
bool GridLeave(DlgItem& item);
// A notification of a grid, or a command of one of its cell controls,
// reaching the grid's dialog: focus, exit, row change, double click, past
// the last row, Escape, look-up.
LRESULT GridNotification(HWND from, WORD id, WORD code);

// ------------------------------------------------------------ events

tagDLGEVENTPARAMS EventParams(Dialog& d, DlgForm* form, WORD item);
// Handlers (item-specific first), then the dialog's CDlg object; the first
// nonzero answer.
int FireEvent(Dialog& d, int event, tagDLGEVENTPARAMS params);
// The focus leaves its item or table cell: an edit text takes its canonical
// form, the exit event tells whether the value changed. With judge, a date
// or amount text the field cannot take is refused with a message (once per
// text): false, the focus stays on the item and the screen's focus returns
// to it. Cancelling leaves without judging.
bool LeaveFocus(Dialog& d, bool judge = true);
// An event of the item; id overrides the item id (a table cell's field).
int FireItemEvent(DlgItem& item, int event, int row = -1, bool changed = false, WORD id = 0, LPARAM lParam = 0);

// A handler with a user word of its own (DlgOnEvent passes the dialog's);
// removal by procedure and user word.
bool AddEventHandler(HWND dialog, WORD item, int mask, DLGEVENTPROC proc, LPARAM user);
void RemoveEventHandler(HWND dialog, DLGEVENTPROC proc, LPARAM user);

// The dialog's CDlg object (dlg/cdlg.h) as handler of last resort.
int DispatchToObject(CDlg* object, int event, tagDLGEVENTPARAMS* params);

// ------------------------------------------------------------ running

// Headless or Qt: runs a dialog modally until it has ended.
class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    virtual void run(Dialog& d) = 0;
    // Shows the dialog's offered context menu (d.popupMenu) at the mouse;
    // the entry chosen goes to d.popupOwner as a menu's command. Headless,
    // the menu stays offered for the driver.
    virtual void popup(Dialog&) {}
};
// Installs the presenter of the process (not owned); null: headless.
void SetDialogPresenter(DialogPresenter* presenter);
DialogPresenter* CurrentDialogPresenter();
// The presenter in force without a screen: runs the scripts of
// dlg/dlg_driver.h.
DialogPresenter& HeadlessDialogPresenter();

int RunDialog(Dialog& d);
void EndDialog(Dialog& d, int code);
// Page change with its event; false for a page that does not exist.
bool SelectPage(Dialog& d, int page);
// OK and Cancel as the user asks for them; false when the dialog stays.
bool RequestOk(Dialog& d);
bool RequestCancel(Dialog& d);

}  // namespace qvx
