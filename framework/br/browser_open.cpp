// Opening and closing a browse list: the definition read, the records
// opened, columns and commands built, the list's window, the registry of
// open lists and the presenter that shows them.
#include "br/browser_p.h"

#include <algorithm>
#include <map>

#include "br/strings.h"
#include "controls/format_table.h"
#include "controls/library_icons.h"
#include "controls/toolbar_control.h"
#include "dlg/dlg.h"
#include "res/resource.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/window.h"
#include "wux/wux.h"

namespace qvx::br {

namespace {

// Ties a list's window to its Browser: makeWindow stores the object's pointer under this name,
// BrowserOf reads it back and the destructor removes it.
constexpr const char* kBrowserProp = "QVXBrowser";

// Not owned; while it is null, CurrentBrowsePresenter falls back to the headless one.
BrowsePresenter* g_presenter = nullptr;

// Owns the registered lists, keyed by window handle, so erasing an entry destroys its Browser.
std::map<HBROWSER, std::unique_ptr<Browser>>& registry()
{
    static std::map<HBROWSER, std::unique_ptr<Browser>> browsers;
    return browsers;
}

bool editing(DWORD flags) { return (flags & (BRF_EDIT | BRF_DELETE | BRF_COPY | BRF_NEW)) != 0; }

// Gives an open record or null. A duplicate that cannot be opened is destroyed here, so the caller
// has nothing to release after a failure.
tagWUXRECORD* openDuplicate(const tagWUXRECORD* like, int mode)
{
    tagWUXRECORD* r = CreateDuplicateRecord(like);
    if (r && !dbOpenRecord(r, mode)) {
        DestroyRecord(r);
        return nullptr;
    }
    return r;
}

}  // namespace

// ------------------------------------------------------------ presenters

void SetBrowsePresenter(BrowsePresenter* presenter) { g_presenter = presenter; }

BrowsePresenter& HeadlessBrowsePresenter();

BrowsePresenter& CurrentBrowsePresenter() { return g_presenter ? *g_presenter : HeadlessBrowsePresenter(); }

// Null for a null handle, a window that is gone, or one without the property. The pointer is only
// borrowed and ends with the list.
Browser* BrowserOf(HBROWSER browser)
{
    if (!browser || !IsWindow(browser)) return nullptr;
    return static_cast<Browser*>(GetProp(browser, kBrowserProp));
}

// ------------------------------------------------------------ opening

std::unique_ptr<Browser> Browser::Open(HWND mainWindow, HINSTANCE instance, const char* name, tagWUXRECORD* record,
                                       DWORD flags, LPARAM parameter)
{
    if (!name || !*name) return nullptr;
    std::string error;
    auto def = LoadBrowseDef(instance, ResId(name), &error);
    if (!def) {
        LogMsg(-1, "Liste %s: %s", name, error.c_str());
        return nullptr;
    }
    return Create(mainWindow, instance, name, *def, record, flags, parameter);
}

std::unique_ptr<Browser> Browser::Create(HWND mainWindow, HINSTANCE instance, const std::string& name,
                                         const BrowseDef& def, tagWUXRECORD* record, DWORD flags, LPARAM parameter)
{
    std::unique_ptr<Browser> b(new Browser());
    // Copied before setup, which takes the table, key and columns from it.
    b->m_def = def;
    // When setup fails, the destructor releases whatever records had already been stored in the
    // members.
    if (!b->setup(mainWindow, instance, name, record, flags, parameter)) return nullptr;
    return b;
}

bool Browser::setup(HWND mainWindow, HINSTANCE instance, const std::string& name, tagWUXRECORD* record, DWORD flags,
                    LPARAM parameter)
{
    m_main = mainWindow;
    m_instance = instance;
    m_name = name;
    m_flags = flags;
    m_parameter = parameter;
    m_caller = record;
    const char* cname = name.c_str();

    // The browser's own record holds the current row; the reader and the
    // scanner read rows without disturbing it.
    const bool sameTable = record && record->def && compareNoCase(record->def->name(), m_def.table) == 0;
    // A caller's record on the same table (names compared without case) serves only as the pattern
    // here; it is not moved until choose() hands the row over.
    tagWUXRECORD* proto = sameTable ? CreateDuplicateRecord(record) : CreateRecord(mainWindow, instance, m_def.table.c_str());
    if (!proto) {
        LogMsg(-1, "Liste %s: Datensatz %s unbekannt", cname, m_def.table.c_str());
        return false;
    }
    // Lists that may change rows open their record in mode 1, the others in mode 3. Until it is
    // stored in m_record, the record must be destroyed by hand on failure.
    if (!dbOpenRecord(proto, editing(flags) ? 1 : 3)) {
        LogMsg(-1, "Liste %s: Tabelle %s nicht zu öffnen", cname, m_def.table.c_str());
        DestroyRecord(proto);
        return false;
    }
    m_record = proto;
    m_reader = openDuplicate(m_record, 3);
    m_scanner = openDuplicate(m_record, 3);
    if (!m_reader || !m_scanner) return false;
    // The second table is optional: if its record cannot be opened, m_treeRecord stays null,
    // loadTree yields no nodes and the list opens all the same.
    if (m_def.linkKind == kBrowseLookup && !m_def.secondTable.empty()) {
        m_treeRecord = CreateRecord(mainWindow, instance, m_def.secondTable.c_str());
        if (m_treeRecord && !dbOpenRecord(m_treeRecord, 3)) {
            DestroyRecord(m_treeRecord);
            m_treeRecord = nullptr;
        }
    }
    m_key = m_def.key;
    // Key 0 passes unchecked; any other key must exist in the table's definition.
    if (m_key && !m_record->def->key(m_key)) {
        LogMsg(-1, "Liste %s: Schlüssel %u unbekannt", cname, m_key);
        return false;
    }

    setTitle(m_def.title);
    initSearchCaption();
    buildColumns();
    buildCommands();
    m_rows = std::make_unique<RowSource>(m_reader, m_scanner);
    m_rows->setFormat([this](tagWUXRECORD* rec, std::int64_t rowid) { return formatRow(rec, rowid); });
    reconfigure();
    // Comes after the last step that can fail, so a failed setup never leaves a window behind.
    makeWindow();
    return true;
}

// The caption is the title of the key's first field with a colon, so "Name" gives "Name:". A
// missing key, a segment without a field (negative index) or an empty title falls back to the
// general search text.
void Browser::initSearchCaption()
{
    const RecordKey* k = m_record->def->key(m_key);
    const char* caption = nullptr;
    if (k && !k->segments.empty() && k->segments[0].field >= 0)
        caption = GetFieldTitle(m_record, m_record->def->fields()[static_cast<size_t>(k->segments[0].field)].id);
    m_searchCaption = caption && *caption ? std::string(caption) + ":" : BrText(kStrSearch);
}

void Browser::makeWindow()
{
    m_window = CreateWindowHandle(m_main, m_instance, title());
    SetProp(m_window, kBrowserProp, this);
    SetWindowProc(m_window, [this](HWND h, UINT msg, WPARAM, LPARAM) -> LRESULT {
        // A custom event rereads the rows and keeps the current one where it can; after end() it
        // is ignored until the next run.
        if (msg == DLGM_CUSTOMEVENT && !m_ended) refill();
        if (msg == WM_DESTROY) {
            // The main window goes: the list goes with it.
            m_window = nullptr;
            // run() is still on the stack and reads the end code after the presenter returns, so a
            // running list is only ended and flagged here, not destroyed.
            if (m_running) {
                end(0);
                setClosePending();
            } else {
                // For a registered list this destroys the Browser, so no member may be touched
                // afterwards. m_window is already null, which keeps the destructor from destroying
                // the window again.
                ReleaseBrowser(h);
            }
        }
        return 0;
    });
}

// A quick list over the rows of a query that the record is open on: the
// rows are read at once (queries are read whole) and sorted by the key.
std::unique_ptr<Browser> Browser::CreateQuick(HWND mainWindow, tagWUXRECORD* query, WORD key,
                                              const std::vector<WORD>& columns, BROWSERFILTERPROC filter,
                                              LPARAM parameter)
{
    // Here the key is the id of a field in the query, not of a table key.
    if (!query || !query->def || !FindField(query, key)) return nullptr;
    std::unique_ptr<Browser> b(new Browser());
    // Changes how rows are reached: loadCurrent steps through the query and searchPosition
    // compares the stored key texts one by one.
    b->m_quick = true;
    b->m_main = mainWindow;
    b->m_instance = query->instance;
    b->m_name = kQuickListName;
    b->m_flags = BRF_CHOOSE | BRF_SEARCH;
    b->m_parameter = parameter;
    b->m_filter = filter;
    b->m_def.table = query->def->name();
    b->m_def.key = key;
    b->m_def.columns = columns;
    b->m_record = query;
    // The query's record stays the caller's: the destructor does not close it, yet reading and
    // choosing rows move it, so it must outlive the list.
    b->m_ownRecord = false;
    b->m_key = key;
    b->m_listTitle = BrText(kStrQuickTitle);
    const char* caption = GetFieldTitle(query, key);
    b->m_searchCaption = caption && *caption ? std::string(caption) + ":" : BrText(kStrSearch);
    b->buildColumns();
    b->buildCommands();
    b->m_rows = std::make_unique<RowSource>(nullptr, nullptr);
    // The loader keeps a plain pointer because b is handed to the caller. The object itself does
    // not move, and it owns m_rows, so the pointer stays good as long as the loader exists.
    Browser* self = b.get();
    b->m_rows->setLoader([self] { return self->queryRows(); });
    b->makeWindow();
    return b;
}

// Row ids are made up as position + 1, leaving 0 to mean "no row". Skipped rows are counted too:
// if the filter drops the second of three rows, the third still gets id 3, and loadCurrent reaches
// it with two steps from the first.
std::vector<ListRow> Browser::queryRows()
{
    std::vector<ListRow> rows;
    Column keyColumn;
    keyColumn.id = m_key;
    keyColumn.field = true;
    keyColumn.format = FormatCreate(RecordFieldFormat(m_record, m_key).c_str());
    long position = 0;
    for (bool more = dbStepFirst(m_record); more; more = dbStepNext(m_record), ++position) {
        const int verdict = accept(m_record);
        // Ends the reading but keeps the rows accepted so far.
        if (verdict == BRFILTER_STOP) break;
        if (verdict != BRFILTER_SHOW && verdict != BRFILTER_MARK) continue;  // a query's rows carry no marks
        ListRow r = formatRow(m_record, position + 1);
        r.key = columnText(m_record, keyColumn);
        rows.push_back(std::move(r));
    }
    if (keyColumn.format) FormatDestroy(keyColumn.format);
    // Equal keys stay in the query's order. searchPosition scans with the same comparison and
    // relies on this sorting, so the two must change together.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ListRow& a, const ListRow& b) { return compareNoCase(a.key, b.key) < 0; });
    return rows;
}

Browser::~Browser()
{
    for (Column& c : m_columns)
        if (c.format) FormatDestroy(c.format);
    // The row source works on the reader and scanner, so it goes before they are closed.
    m_rows.reset();
    if (m_window && IsWindow(m_window)) {
        RemoveProp(m_window, kBrowserProp);
        // Without the handler, WM_DESTROY from the next call cannot reach the lambda and release a
        // list that is already being destroyed.
        SetWindowProc(m_window, {});
        DestroyWindow(m_window);
    }
    if (m_ownRecord && m_record) dbCloseDestroyRecord(m_record);
    for (tagWUXRECORD* r : {m_reader, m_scanner, m_treeRecord})
        if (r) dbCloseDestroyRecord(r);
}

void Browser::buildColumns()
{
    for (WORD id : m_def.columns) {
        Column c;
        c.id = id;
        // Ids below 123, and 125, are not looked up as fields; columnText asks the handler for
        // their text through BREVENT_COLUMNTEXT.
        const FIELDDEF* f = id >= 123 && id != 125 ? FindField(m_record, id) : nullptr;
        c.field = f != nullptr;
        if (f) {
            const char* t = GetFieldTitle(m_record, id);
            c.title = t ? t : "";
            c.format = FormatCreate(RecordFieldFormat(m_record, id).c_str());
            if (!c.format) c.format = FormatCreate("");
            WORD len = c.format ? FormatGetFieldLen(c.format) : 0;
            int size = f->isText() ? f->count - 1 : 10;
            // The format's length counts if it has one, else the text size or 10, kept within 3 to
            // 40: a text field with count 61 and no format length gives 60, cut to 40.
            c.width = std::clamp(len ? static_cast<int>(len) : size, 3, 40);
        }
        // A long title may go past that limit: one of 45 characters makes the column 45 wide.
        // Characters are counted, not bytes.
        c.width = std::max(c.width, static_cast<int>(utf8Length(c.title)));
        m_columns.push_back(std::move(c));
    }
}

// Each pass skips "$" and a letter, then digits, then a bracketed part. "$A$I9[1,2]Neu_" moves
// from 0 to 2 to 10, leaving "Neu_", and loses its last "_" to give "Neu".
std::string commandText(const std::string& text)
{
    size_t i = 0;
    while (i + 1 < text.size() && text[i] == '$') {
        i += 2;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i < text.size() && text[i] == '[') {
            size_t close = text.find(']', i);
            // An unclosed bracket swallows the rest, so the text comes out empty.
            i = close == std::string::npos ? text.size() : close + 1;
        }
    }
    std::string out = text.substr(i);
    if (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

// "$M[FILE]Datei" has the code at 0 and the bracket closing at 7, so the 4 characters from 3 on
// give "FILE". Without a closing bracket the result is empty, which addMenuCommands takes as no
// menu.
std::string commandMenuName(const std::string& text)
{
    const size_t at = text.find("$M[");
    if (at == std::string::npos) return {};
    const size_t close = text.find(']', at);
    return close == std::string::npos ? std::string() : text.substr(at + 3, close - at - 3);
}

void Browser::buildCommands()
{
    struct Own {
        WORD id;
        UINT text;
        DWORD flag;
        DWORD picture;
    };
    const Own own[] = {
        {BRCMD_NEW, kStrNew, BRF_NEW, kBmpNew},         {BRCMD_EDIT, kStrEdit, BRF_EDIT, kBmpEdit},
        {BRCMD_COPY, kStrCopy, BRF_COPY, kBmpCopy},     {BRCMD_DELETE, kStrDelete, BRF_DELETE, kBmpDelete},
        {BRCMD_PRINT, kStrPrint, BRF_PRINT, kBmpPrint}, {BRCMD_CHOOSE, kStrChoose, BRF_CHOOSE, kBmpDone},
        {BRCMD_CLOSE, kStrClose, 0, kBmpBack},
    };
    // A flag of 0 means the command needs no permission, so closing is always offered.
    for (const Own& o : own)
        if (!o.flag || allows(o.flag)) m_commands.push_back({o.id, BrText(o.text), true, true, true, o.picture});
    if (m_def.toolbar.empty()) return;
    std::string error;
    auto bar = LoadToolbarResource(m_instance, ResId(m_def.toolbar), &error);
    // A toolbar that cannot be read is logged, and the list keeps its built-in commands.
    if (!bar) {
        LogMsg(-1, "Liste %s: Werkzeugleiste %s: %s", m_name.c_str(), m_def.toolbar.c_str(), error.c_str());
        return;
    }
    for (const ToolbarItem& item : bar->items) {
        const auto kind = static_cast<ToolbarItemKind>(item.kind);
        if (item.isSeparator() || kind == ToolbarItemKind::Label || item.id == 0) continue;
        // The first command with an id wins: a toolbar button repeating a built-in id is passed
        // over together with its menu.
        if (std::any_of(m_commands.begin(), m_commands.end(), [&](const Command& c) { return c.id == item.id; }))
            continue;
        const DWORD picture = ParseToolButtonText(item.text).bitmapId.value_or(0);
        // The picture's source goes with the command: null for a library picture, the module's
        // instance for its own.
        m_commands.push_back({item.id, commandText(item.text), true, true, false, picture,
                              IsLibraryPicture(picture) ? nullptr : m_instance});
        addMenuCommands(item.id, commandMenuName(item.text));
    }
}

// The entries of a button's menu become commands of the list that name
// the button; separators and nested menus are left out.
void Browser::addMenuCommands(WORD button, const std::string& menuName)
{
    if (menuName.empty()) return;
    std::string error;
    auto menu = LoadMenuResource(m_instance, ResId(menuName), &error);
    if (!menu) {
        LogMsg(-1, "Liste %s: Menü %s: %s", m_name.c_str(), menuName.c_str(), error.c_str());
        return;
    }
    for (const MenuItem& entry : PopupItems(*menu)) {
        if (entry.popup || entry.isSeparator()) continue;
        // The menu's grayed and checked states are carried over as they stand in the resource.
        Command c{entry.id, entry.text, (entry.flags & kMenuGrayed) == 0, true, false};
        c.menu = button;
        c.checked = (entry.flags & kMenuChecked) != 0;
        m_commands.push_back(std::move(c));
    }
}

// ------------------------------------------------------------ registry

HBROWSER RegisterBrowser(std::unique_ptr<Browser> browser)
{
    // Read before the move, which leaves browser empty.
    HBROWSER h = browser->window();
    registry()[h] = std::move(browser);
    return h;
}

// True means the handle was known, not that the list is gone: a running one is only ended and
// marked for closing, because run() still uses it. An idle one is destroyed at once with its
// window, and pointers from BrowserOf become invalid.
bool ReleaseBrowser(HBROWSER browser)
{
    auto& r = registry();
    auto it = r.find(browser);
    if (it == r.end()) return false;
    if (it->second->running()) {
        it->second->end(0);
        it->second->setClosePending();
        return true;
    }
    r.erase(it);
    return true;
}

}  // namespace qvx::br
