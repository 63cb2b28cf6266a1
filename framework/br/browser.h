#pragma once
// The model of a browse list: definition, records, columns, rows, the
// current row and the marks, the toolbar commands, the tree beside a linked
// list, and what the user does (move, search, choose, new, change, copy,
// delete, print, close). The API of br/br.h, the headless driver and the Qt
// view all act through it. Internal to the run time.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "br/br.h"
#include "br/rows.h"
#include "res/browse.h"

namespace qvx::br {

// The name under which quick lists run (scripts: ScriptBrowser).
inline constexpr const char* kQuickListName = "MiniBrowser";

struct Column {
    WORD id = 0;
    bool field = false;  // a field of the record; otherwise computed by the module
    std::string title;
    int width = 10;  // characters
    bool hidden = false;
    std::string mask;  // display mask set by the module (empty: the record's)
    DWORD format = 0;  // format handle of the mask in use
};

struct Command {
    WORD id = 0;
    std::string text;
    bool enabled = true;
    bool visible = true;
    bool own = false;  // the list's own command (not of the definition's toolbar)
    // The picture of the button (controls/library_icons.h): its number, 0
    // for none, and its module (null: the control library).
    DWORD picture = 0;
    HINSTANCE pictureModule = nullptr;
    // An entry of the menu of a toolbar button ("$M[NAME]" in its text):
    // the button's id; 0 for a button.
    WORD menu = 0;
    bool checked = false;  // an entry marked as the current choice
};

struct EditPage {
    HINSTANCE instance = nullptr;
    std::string name;
};

struct TreeNode {
    std::int64_t rowid = 0;
    std::string text;
    int level = 0;
};

class Browser;

// Runs a list modally: headless (scripts) or with a screen (Qt).
class BrowsePresenter {
public:
    virtual ~BrowsePresenter() = default;
    // Until the list has ended (Browser::ended); a list left running is
    // closed with code 0.
    virtual void run(Browser& b) = 0;
};
// Installs the presenter of the process (not owned); null: headless.
void SetBrowsePresenter(BrowsePresenter* presenter);
BrowsePresenter& CurrentBrowsePresenter();

// A change of the list that a view shows.
class BrowseObserver {
public:
    virtual ~BrowseObserver() = default;
    virtual void rowsChanged() = 0;        // count and rows read again
    virtual void currentChanged() = 0;     // the current row or the marks
    virtual void settingsChanged() = 0;    // title, columns, commands, tree
};

class Browser {
public:
    // Null with the reason logged when the list cannot be opened.
    static std::unique_ptr<Browser> Open(HWND mainWindow, HINSTANCE instance, const char* name,
                                         tagWUXRECORD* record, DWORD flags, LPARAM parameter);
    // A list from a definition the caller holds.
    static std::unique_ptr<Browser> Create(HWND mainWindow, HINSTANCE instance, const std::string& name,
                                           const BrowseDef& def, tagWUXRECORD* record, DWORD flags,
                                           LPARAM parameter);
    // A quick list (named kQuickListName) over the rows of the query the
    // record is open on, sorted by the key field, with the columns given;
    // the record (not owned) is stepped to the chosen row.
    static std::unique_ptr<Browser> CreateQuick(HWND mainWindow, tagWUXRECORD* query, WORD key,
                                                const std::vector<WORD>& columns, BROWSERFILTERPROC filter,
                                                LPARAM parameter);
    ~Browser();
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    // ---- identity
    HBROWSER window() const { return m_window; }
    HWND mainWindow() const { return m_main; }
    HINSTANCE instance() const { return m_instance; }
    const std::string& name() const { return m_name; }
    const BrowseDef& definition() const { return m_def; }
    DWORD flags() const { return m_flags; }
    bool allows(DWORD flag) const { return (m_flags & flag) != 0; }
    LPARAM parameter() const { return m_parameter; }
    tagWUXRECORD* record() const { return m_record; }
    tagWUXRECORD* callerRecord() const { return m_caller; }

    // ---- settings
    void setEventProc(BROWSEREVENTPROC proc) { m_proc = proc; }
    void setObject(CBrowser* object) { m_object = object; }
    int addEditPage(HINSTANCE instance, const char* name);
    const std::vector<EditPage>& editPages() const { return m_pages; }
    bool setFilterProc(BROWSERFILTERPROC proc);
    bool setObjectFilter(bool on);
    bool setFilterFields(const std::vector<WORD>& fields);
    // false with the reason in *error when the condition cannot be used.
    bool setSqlFilter(const std::string& condition, const std::vector<SqlValue>& params, std::string* error);
    bool setSelection(WORD field, const char* value);
    bool setTreeFilter(BROWSERTREEFILTERPROC proc);
    bool setColumnTitle(WORD column, const char* title, int width);
    bool setColumnFormat(WORD column, const char* mask);
    void setTitle(const std::string& title);
    bool setMemoField(WORD field);
    void setDefaultCommand(WORD command) { m_defaultCommand = command; }
    void setSearchCaption(const std::string& caption);
    bool setAlphaField(WORD field);
    bool setChangeDateField(WORD field);
    bool setFavouriteField(WORD field);
    bool showFavouritesOnly(bool only);
    void setPortal(std::string name) { m_portal = std::move(name); }
    void setPortalFields(std::vector<tagBROWSERPORTALFIELD> fields);
    bool enableCommand(WORD id, bool enable);
    bool showCommand(WORD id, bool show);
    bool checkCommand(WORD id, bool check);
    bool setCommandText(WORD id, const std::string& text);
    void setObserver(BrowseObserver* observer) { m_observer = observer; }

    // ---- what is shown
    // The list title; the noun and its article from the definition.
    std::string title() const;
    const std::string& article() const { return m_article; }
    const std::string& noun() const { return m_noun; }
    const std::vector<Column>& columns() const { return m_columns; }
    const std::vector<Command>& commands() const { return m_commands; }
    const Command* command(WORD id) const;
    bool commandUsable(WORD id) const;
    const std::string& searchCaption() const { return m_searchCaption; }
    WORD key() const { return m_key; }
    WORD alphaField() const { return m_alpha; }
    WORD memoField() const { return m_memo; }
    bool favouritesOnly() const { return m_favouritesOnly; }
    WORD favouriteField() const { return m_favourite; }
    const std::string& portal() const { return m_portal; }
    const std::vector<tagBROWSERPORTALFIELD>& portalFields() const { return m_portalFields; }
    bool isTree() const { return m_def.linkKind == kBrowseTree; }
    // The column index of the tree's shown field (indented by level); -1.
    int treeColumn() const;

    long rowCount();
    // The row with its texts; without texts perhaps only its rowid (rows
    // are formatted when they are shown).
    const ListRow* row(long index, bool texts = true);
    long current() const { return m_current; }
    // Changes whenever the positions of rows held were corrected (a search
    // far from both ends estimates them): a view then shows its rows anew.
    std::uint64_t positionCorrections() const { return m_corrections; }
    // The memo of the current row (empty without memo field or row).
    std::string memoText();
    bool marked(long index);
    std::vector<long> markedRows();

    // The tree beside a linked list (link kind 1): its nodes, the chosen
    // one (-1: all rows).
    const std::vector<TreeNode>& treeNodes();
    int currentNode() const { return m_node; }
    bool selectNode(int index);

    // ---- what the user does
    bool setCurrent(long index);
    // A typed search text: the first row whose key (alpha: the alpha field)
    // starts at or after it.
    bool search(const std::string& text, bool alpha = false);
    bool toggleMark(long index);
    // A command as the toolbar or menu gives it; false when the command is
    // not offered, off or hidden.
    bool runCommand(WORD id);
    // Double click or Return on the current row.
    bool activate();
    // Reads the rows again, keeping the current row where it stays.
    void refill();
    void refillKeeping(std::int64_t rowid);
    // Re-reads the current row into the list.
    void refreshCurrent();

    // ---- the run
    int run(WORD key, const char* start);
    bool running() const { return m_running; }
    void end(int code);
    // Closed while running: freed when the run returns.
    void setClosePending() { m_closePending = true; }
    bool closePending() const { return m_closePending; }
    bool ended() const { return m_ended; }
    int endCode() const { return m_endCode; }

    // ---- records
    // The browser's record loaded with the current row; null without one.
    tagWUXRECORD* currentRecord();
    tagWUXRECORD* selectedRecord(int index);
    int selectedCount();

    // ---- events
    int fire(int event, tagBROWSEREVENTPARAMS params);
    tagBROWSEREVENTPARAMS params(tagWUXRECORD* record = nullptr) const;

private:
    Browser() = default;
    bool setup(HWND mainWindow, HINSTANCE instance, const std::string& name, tagWUXRECORD* record, DWORD flags,
               LPARAM parameter);
    void initSearchCaption();
    void makeWindow();
    std::vector<ListRow> queryRows();
    void buildColumns();
    void buildCommands();
    void addMenuCommands(WORD button, const std::string& menuName);
    void reconfigure();
    ListRow formatRow(tagWUXRECORD* rec, std::int64_t rowid);
    std::string columnText(tagWUXRECORD* rec, Column& column);
    int accept(tagWUXRECORD* rec);
    void premark(std::int64_t rowid);
    tagWUXRECORD* treeNodeRecord() const;
    void loadTree();
    bool keyIsSearchCode() const;
    bool loadCurrent();
    tagWUXRECORD* loadShown();
    bool searchPosition(const std::string& text, bool alpha, long n, long& pos);
    bool place(long index, bool& changed);
    void announceCurrent(tagWUXRECORD* loaded);
    void notifyRows();
    void notifyCurrent();
    void notifySettings();
    // Row actions.
    bool choose();
    bool edit(int mode);
    bool deleteCurrent();
    bool deleteTreeNode(std::int64_t rowid);
    bool print();
    friend class EditSession;

    HBROWSER m_window = nullptr;
    HWND m_main = nullptr;
    HINSTANCE m_instance = nullptr;
    std::string m_name;
    BrowseDef m_def;
    DWORD m_flags = 0;
    LPARAM m_parameter = 0;
    tagWUXRECORD* m_caller = nullptr;
    bool m_ownCaller = false;
    bool m_quick = false;               // a quick list over a query's rows
    bool m_ownRecord = true;
    tagWUXRECORD* m_record = nullptr;   // the browser's record: the current row
    tagWUXRECORD* m_reader = nullptr;   // rows being shown
    tagWUXRECORD* m_scanner = nullptr;  // rows judged and searched
    tagWUXRECORD* m_treeRecord = nullptr;
    std::unique_ptr<RowSource> m_rows;

    BROWSEREVENTPROC m_proc = nullptr;
    CBrowser* m_object = nullptr;
    BROWSERFILTERPROC m_filter = nullptr;
    bool m_objectFilter = false;
    std::vector<WORD> m_filterFields;
    DbRowFilter m_sql;
    WORD m_selectionField = 0;
    std::string m_selectionText;
    SqlValue m_selectionValue;
    BROWSERTREEFILTERPROC m_treeFilter = nullptr;
    std::vector<EditPage> m_pages;
    std::vector<Column> m_columns;
    std::vector<Command> m_commands;
    std::string m_article, m_noun, m_listTitle;
    std::string m_searchCaption;
    WORD m_key = 0;
    WORD m_memo = 0, m_alpha = 0, m_changeDate = 0, m_favourite = 0;
    bool m_favouritesOnly = false;
    WORD m_defaultCommand = 0;
    std::string m_portal;
    std::vector<tagBROWSERPORTALFIELD> m_portalFields;
    std::vector<std::string> m_portalTexts;  // the texts the portal fields point to

    long m_current = -1;
    std::int64_t m_currentRowid = 0;
    std::uint64_t m_corrections = 0;
    long m_shifted = 0;
    std::vector<std::int64_t> m_marks;  // rowids in the order marked
    std::set<std::int64_t> m_premarked;  // rows the filter marked

    std::vector<TreeNode> m_nodes;
    bool m_nodesLoaded = false;
    mutable std::int64_t m_treeRowLoaded = 0;
    int m_node = -1;

    bool m_running = false;
    bool m_closePending = false;
    bool m_ended = false;
    int m_endCode = 0;
    BrowseObserver* m_observer = nullptr;
};

// The model behind a handle; null for a window that is no browse list.
Browser* BrowserOf(HBROWSER browser);
// The lists of the process own their models; release frees one (a list
// that runs is ended and freed when its run returns).
HBROWSER RegisterBrowser(std::unique_ptr<Browser> browser);
bool ReleaseBrowser(HBROWSER browser);

}  // namespace qvx::br
