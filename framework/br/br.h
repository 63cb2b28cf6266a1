#pragma once
// Browse lists of the run time. A browse list shows the rows of one table
// in the order of a key, as its browse definition (resource type 1006 of
// the library that opens it, res/browse.h) gives columns, title and
// toolbar; the user searches by typing the start of a key, chooses a row,
// creates, changes, copies and deletes rows through the edit dialog (pages
// of the dialog engine, dlg/dlg.h) and prints the list. The module takes
// part through its event handler, its row filter and the settings below.
//
// Rows are read a window at a time through the database layer: a list over
// a table of any size opens at once and scrolls to its end without reading
// the rows in between. A row filter callback needs the rows it judges; it
// reads only the filter fields (BrowserSetFilterFields) of every row once.
// Conditions that SQL can test (BrowserSetSQLFilter, selection field,
// favourites) restrict the reading itself.
//
// The handle of a list is its window, a child of the main window: the
// refresh that DlgCustomEvent sends to the windows below a main window
// reaches open lists, which read their rows again.
//
// BrowserDo runs the list modally: with a screen through the Qt view
// (qtui/browse_view.h), headless through the script a test queued for the
// list's name (br/br_driver.h).
#include <cstdarg>
#include <vector>

#include "db/value.h"
#include "win/types.h"

struct tagWUXRECORD;

using HBROWSER = HWND;

// Events sent to the handler of BrowserOnEvent. The handler answers 1 when
// it handled the event and 0 when not; where an answer decides more, it is
// said here.
enum : int {
    BREVENT_PRINT = 1,          // the print command
    BREVENT_COMMAND = 2,        // a command of the toolbar or menu (nID); 1: handled,
                                // the list does not run its own action
    BREVENT_RUN = 3,            // BrowserDo starts, before the first rows show
    BREVENT_EDITOPEN = 4,       // the edit dialog was opened (hDlg), before it shows;
                                // nSubCode 1 new, 2 change, 3 copy; 0 refuses it
    BREVENT_EDITCANCEL = 5,     // the edit dialog was cancelled
    BREVENT_NEWRECORD = 6,      // a new row, cleared, is shown in the dialog
    BREVENT_COPYRECORD = 7,     // a copy of the current row, key fields emptied
    BREVENT_LOADRECORD = 8,     // the current row is shown for change
                                // 6-8: 0 lets the list show the record again
    BREVENT_READDIALOG = 9,     // OK: take the pages' values into the record;
                                // 0 lets the list read the pages itself
    BREVENT_DELETED = 10,       // a row was deleted (the record still holds it)
    BREVENT_LOOKUP = 11,        // the look-up of a page item (nID)
    BREVENT_COLUMNTEXT = 12,    // the text of a computed column (nID) of the row
                                // in pRecord, into pszText (nTextSize bytes)
    BREVENT_CLICK = 13,         // a page item or dialog command used (nID)
    BREVENT_TABLE = 14,         // a table cell of a page got the focus (nID, nRow)
    BREVENT_CHANGED = 15,       // a page item's value was changed and left (nID)
    BREVENT_SELCHANGE = 16,     // the current row changed (pRecord: it, or null)
    BREVENT_TREEDELETE = 17,    // a node of a tree list is to be deleted; 0 refuses
    BREVENT_DELETEBEGIN = 18,   // a tree list begins to delete; 0 refuses
    BREVENT_DELETEEND = 19,     // a tree list has ended deleting
    BREVENT_CHECKSTORE = 20,    // before storing the edited row; 1 refuses
    BREVENT_CHECKDELETE = 21,   // before deleting the current row; 1 refuses
    BREVENT_PAGE = 22,          // another page of the edit dialog (nPage)
    BREVENT_LISTSEL = 25,       // a list entry of a page was activated (nID)
    BREVENT_TABLENEWROW = 27,   // the user moves past the last row of a page's table
    BREVENT_STORED = 28,        // the edited row was stored
    BREVENT_STOREFAILED = 29,   // storing the edited row failed
};

// Option bits of BrowserOpen. Other bits of the modules' option words are
// kept and have no effect here.
enum : DWORD {
    BRF_EDIT = 0x4,           // rows may be changed in the edit dialog
    BRF_DELETE = 0x8,         // rows may be deleted
    BRF_COPY = 0x10,          // rows may be copied
    BRF_CHOOSE = 0x20,        // a row may be chosen ("Übernehmen")
    BRF_SEARCH = 0x40,        // the search field
    BRF_PRINT = 0x80,         // the print command
    BRF_MULTISELECT = 0x200,  // several rows may be marked and chosen
    BRF_NEW = 0x800,          // new rows may be made
    BRF_DDE = 0x1000,         // the list offers its rows to DDE
    BRF_NORECORD = 0x2000,    // the caller gave no record
    BRF_PORTAL = 0x80000,     // the address side panel
};

// Commands of the list's own toolbar; the browse definition's toolbar adds
// the module's commands.
enum : WORD {
    BRCMD_CHOOSE = 1,  // "&Übernehmen"
    BRCMD_CLOSE = 2,   // "&Zurück"
    BRCMD_NEW = 184,
    BRCMD_EDIT = 185,
    BRCMD_COPY = 186,
    BRCMD_DELETE = 187,
    BRCMD_PRINT = 188,
};

// Sub-codes of BREVENT_EDITOPEN.
enum : int { BREDIT_NEW = 1, BREDIT_CHANGE = 2, BREDIT_COPY = 3 };

struct tagBROWSEREVENTPARAMS {
    HWND hMainWnd = nullptr;
    HWND hDlg = nullptr;       // the edit dialog (its frame; a page for page events)
    HBROWSER hBrowser = nullptr;
    tagWUXRECORD* pRecord = nullptr;      // the row the event is about
    tagWUXRECORD* pTreeRecord = nullptr;  // the current node of the tree, or null
    WORD nID = 0;              // command, item, field or column id
    int nSubCode = 0;
    int nPage = -1;            // page of the edit dialog
    int nRow = -1;             // row of a page's table
    char* pszText = nullptr;   // column texts
    size_t nTextSize = 0;
    LPARAM lUser = 0;          // the parameter of BrowserOpen
};
using BROWSEREVENTPARAMS = tagBROWSEREVENTPARAMS;

// (event, parameters, the parameter of BrowserOpen) -> answer.
using BROWSEREVENTPROC = int (*)(int event, tagBROWSEREVENTPARAMS* params, LPARAM user);
// Row filter: 1 shows the row, 0 leaves it out, 2 leaves it and every row
// after it in key order out, 3 shows it marked (a list with several marked
// marks it when it first judges the row; the user may unmark it).
enum : int { BRFILTER_SKIP = 0, BRFILTER_SHOW = 1, BRFILTER_STOP = 2, BRFILTER_MARK = 3 };
using BROWSERFILTERPROC = int (*)(tagWUXRECORD* record, LPARAM user);
// Tree filter: 1 shows the node (a row of a tree list, a node of the tree
// beside a linked list).
using BROWSERTREEFILTERPROC = int (*)(tagWUXRECORD* node, LPARAM user);

// ------------------------------------------------------------- lists

// Opens the list `name` of the instance over the record's table (the record
// stays the caller's and receives the chosen row; null: the list makes a
// record of its own). Null when the definition is missing or unreadable or
// the table cannot be opened (reported in the log).
HBROWSER BrowserOpen(HWND mainWindow, HINSTANCE instance, const char* name, tagWUXRECORD* record, DWORD flags,
                     LPARAM parameter);
// The same with the address side panel named portal (its fields:
// BrowserSetPortalFields).
HBROWSER BrowserOpenPortal(HWND mainWindow, HINSTANCE instance, const char* name, tagWUXRECORD* record,
                           DWORD flags, const char* portal, LPARAM parameter);
BOOL BrowserClose(HBROWSER browser);
BOOL BrowserOnEvent(HBROWSER browser, BROWSEREVENTPROC proc);
// Adds a page of the edit dialog; its number (0, 1, ...) or -1.
int BrowserAddEditDlg(HBROWSER browser, HINSTANCE instance, const char* name);

// Runs the list from the first row at or after start (the start of a key
// value as typed; "*" and what follows it are left out) on key (a field id
// or index id; 0: the definition's key). 1 when a row was chosen (the
// caller's record holds it, or, with several marked, BrowserGetSel gives
// them), 0 when closed without, else the code of BrowserEnd.
int BrowserDo(HBROWSER browser, WORD key, const char* start);
// Ends the run with the code.
BOOL BrowserEnd(HBROWSER browser, int code);
// Reads the rows again (after the module changed the table).
BOOL BrowserFill(HBROWSER browser);
BOOL BrowserUpdate(HBROWSER browser);
// Reads the current row again / drops it after the module deleted it.
BOOL BrowserUpdateCurSel(HBROWSER browser);
BOOL BrowserDeleteCurSel(HBROWSER browser);
// Reads the rows again and positions at the node with that key value of a
// tree (as the tree's key field holds it; null: the current row again).
BOOL BrowserTreeRefresh(HBROWSER browser, const void* code);

// The browser's record loaded with the current row; null without one.
tagWUXRECORD* BrowserGetRecord(HBROWSER browser);
// The browser's own record, as it stands.
tagWUXRECORD* BrowserGetBrowserRecord(HBROWSER browser);
// Marked rows of a list with several marked (the current row when none is
// marked): their number, and the browser's record loaded with one of them.
int BrowserGetSelCount(HBROWSER browser);
tagWUXRECORD* BrowserGetSel(HBROWSER browser, int index);

// ------------------------------------------------------------- settings

BOOL BrowserSetFilter(HBROWSER browser, BROWSERFILTERPROC proc);
// The fields the row filter reads (count ids as int arguments).
BOOL BrowserSetFilterFields(HBROWSER browser, int count, ...);
BOOL BrowserSetFilterFields(HBROWSER browser, const std::vector<WORD>& fields);
// Restricts the rows to those that pass a condition in the Jet dialect
// over the table's own columns ("BuchPeriode >= ?"), its values bound to
// its "?" marks; null or "" lifts it. 0 (and the list unchanged) when the
// condition cannot be read or names other columns.
BOOL BrowserSetSQLFilter(HBROWSER browser, const char* condition, const std::vector<qvx::SqlValue>& params = {});
// Only rows whose field holds the value (given as text, read by the field's
// type); null lifts it.
BOOL BrowserSetSelectionField(HBROWSER browser, WORD field, const char* value);
BOOL BrowserSetTreeFilter(HBROWSER browser, BROWSERTREEFILTERPROC proc);
// Column title and width in characters; width -1 hides the column, null
// keeps the dictionary's caption.
BOOL BrowserSetFieldTitle(HBROWSER browser, WORD column, const char* title, int width);
// The display mask of a column.
BOOL BrowserSetFieldFormat(HBROWSER browser, WORD column, const char* mask);
// "article;noun;list title" as in the definition, or the list title alone.
BOOL BrowserSetTitle(HBROWSER browser, const char* title);
// A memo field shown beside the list for the current row.
BOOL BrowserSetMemoField(HBROWSER browser, WORD field);
// The command that a double click or Return runs (0: choose the row, or
// change it when the list offers no choice).
BOOL BrowserSetDefaultCmd(HBROWSER browser, WORD command);
// The caption of the search field.
BOOL BrowserSetScrollIdxName(HBROWSER browser, const char* name);
// A second search: a text typed with this field chosen finds the first row
// whose field starts with it.
BOOL BrowserSetAlpha(HBROWSER browser, WORD field);
// A date field set to today whenever the list stores a row.
BOOL BrowserSetChangeDateField(HBROWSER browser, WORD field);
// A yes/no field marking favourites; the list can then show them alone.
BOOL BrowserSetFavoritField(HBROWSER browser, WORD field);
BOOL BrowserShowFavorites(HBROWSER browser, BOOL only);
// Fields of the address side panel: portal name, first field, second field
// (0: none), fixed value (null: none), count entries.
struct tagBROWSERPORTALFIELD {
    const char* name;
    WORD field1;
    WORD field2;
    const char* value;
};
BOOL BrowserSetPortalFields(HBROWSER browser, const tagBROWSERPORTALFIELD* fields, int count);
// Commands of the toolbar: off (greyed) or hidden.
BOOL BrowserEnableCommand(HBROWSER browser, WORD command, BOOL enable);
BOOL BrowserShowCommand(HBROWSER browser, WORD command, BOOL show);
// A toolbar button whose text names a menu ("$M[NAME]") offers the menu's
// entries as commands of their own; an entry can be used while its button
// can. Marks an entry as the current choice, or not.
BOOL BrowserCheckCommand(HBROWSER browser, WORD command, BOOL check);
// The text of a command (a toolbar text with its codes, or a menu entry's).
BOOL BrowserSetCommandText(HBROWSER browser, WORD command, const char* text);

// ------------------------------------------------------------- classes

// A browse list as an object whose derived class handles the events.
class CBrowser {
public:
    CBrowser() = default;
    virtual ~CBrowser();
    CBrowser(const CBrowser&) = delete;
    CBrowser& operator=(const CBrowser&) = delete;

    BOOL Open(HWND mainWindow, HINSTANCE instance, const char* name, tagWUXRECORD* record, DWORD flags,
              LPARAM parameter = 0);
    int AddEditDlg(HINSTANCE instance, const char* name);
    // The row filter of the list becomes OnFilter.
    BOOL UseFilter(int count = 0, const WORD* fields = nullptr);
    int Run(WORD key = 0, const char* start = nullptr);
    BOOL End(int code);
    BOOL Fill();
    void Close();
    HBROWSER GetSafeHwnd() const { return m_browser; }
    tagWUXRECORD* GetRecord() const;

    // Every event; the default sends commands (2) to OnCommand, the change
    // of the current row (16) to OnNotify, and gives the default answers
    // (1 for the edit dialog's opening and the steps of a deletion in a
    // tree, 0 otherwise).
    virtual int OnEvent(int event, tagBROWSEREVENTPARAMS* params);
    virtual int OnCommand(WORD id, tagBROWSEREVENTPARAMS* params);
    // The row filter (after UseFilter): 1 show, 0 leave out, 2 stop.
    virtual int OnFilter(tagWUXRECORD* record);
    virtual int OnNotify(int event, tagBROWSEREVENTPARAMS* params);

private:
    HBROWSER m_browser = nullptr;
};
