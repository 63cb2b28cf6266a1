// The model of a browse list: opening, columns, commands, rows, moving,
// searching, marks, the tree beside a linked list, choosing, deleting and
// printing. The edit dialog is in edit.cpp.
#include "br/browser.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "br/strings.h"
#include "controls/format_table.h"
#include "controls/format_value.h"
#include "db/text.h"
#include "dlg/dlg.h"
#include "res/resource.h"
#include "rtf/rtftext.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/wux.h"

namespace qvx::br {

namespace {

// The window property that leads from a handle back to its Browser: makeWindow() sets it,
// BrowserOf() reads it and the destructor removes it.
constexpr const char* kBrowserProp = "QVXBrowser";
constexpr size_t kColumnTextSize = 256;

// Not owned. While it is null, CurrentBrowsePresenter() falls back to the headless one.
BrowsePresenter* g_presenter = nullptr;

// Owns the registered browsers by window handle; erasing an entry destroys the Browser along with
// its window and records.
std::map<HBROWSER, std::unique_ptr<Browser>>& registry()
{
    static std::map<HBROWSER, std::unique_ptr<Browser>> browsers;
    return browsers;
}

// A toolbar text without its leading image and layout codes ("$A$I9[1,2]")
// and the trailing "_" that places the text beside the image.
std::string commandText(const std::string& text)
{
    // Each pass skips one code: "$" and its letter, digits, then a bracketed part.
    // "$A$I9[1,2]Neu_" loses "$A", then "$I9[1,2]", and ends as "Neu". A bracket without its end
    // swallows the rest of the text.
    size_t i = 0;
    while (i + 1 < text.size() && text[i] == '$') {
        i += 2;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i < text.size() && text[i] == '[') {
            size_t close = text.find(']', i);
            i = close == std::string::npos ? text.size() : close + 1;
        }
    }
    std::string out = text.substr(i);
    if (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

// Depth of a search code: the levels set from the top (the last element).
int treeDepth(const tagTREEVAL& code)
{
    int depth = 0;
    // Counting stops at the first zero: level[9] = 3, level[8] = 1 and level[7] = 0 give depth 2,
    // whatever the lower elements hold.
    for (int i = 9; i >= 0 && code.level[i] != 0; --i) ++depth;
    return depth;
}

// Any of these flags makes setup() open the list's own record in mode 1 instead of 3.
bool editing(DWORD flags) { return (flags & (BRF_EDIT | BRF_DELETE | BRF_COPY | BRF_NEW)) != 0; }

// Gives a second record on the same table with a position of its own. The caller owns the result;
// when opening fails the duplicate is destroyed here, so null leaves nothing to free.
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

Browser* BrowserOf(HBROWSER browser)
{
    // The handle may belong to a window already destroyed, so it is tested before its property is
    // read.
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
    b->m_def = def;
    // When setup() fails half-way, the unique_ptr destroys the object, and the destructor closes
    // whatever records were already stored in members.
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
    // A caller's record of the same table is duplicated; for another table, or without a caller's
    // record, a new one is created from the table name in the definition. In both cases the
    // browser moves its own record and not the caller's.
    tagWUXRECORD* proto = sameTable ? CreateDuplicateRecord(record) : CreateRecord(mainWindow, instance, m_def.table.c_str());
    if (!proto) {
        LogMsg(-1, "Liste %s: Datensatz %s unbekannt", cname, m_def.table.c_str());
        return false;
    }
    if (!dbOpenRecord(proto, editing(flags) ? 1 : 3)) {
        LogMsg(-1, "Liste %s: Tabelle %s nicht zu öffnen", cname, m_def.table.c_str());
        // Must be destroyed by hand: m_record is not set yet, so the destructor would not find it.
        DestroyRecord(proto);
        return false;
    }
    m_record = proto;
    m_reader = openDuplicate(m_record, 3);
    m_scanner = openDuplicate(m_record, 3);
    if (!m_reader || !m_scanner) return false;
    // The tree is optional. If its table cannot be opened, m_treeRecord stays null, loadTree()
    // yields no nodes and the list opens without them.
    if (m_def.linkKind == kBrowseLookup && !m_def.secondTable.empty()) {
        m_treeRecord = CreateRecord(mainWindow, instance, m_def.secondTable.c_str());
        if (m_treeRecord && !dbOpenRecord(m_treeRecord, 3)) {
            DestroyRecord(m_treeRecord);
            m_treeRecord = nullptr;
        }
    }
    m_key = m_def.key;
    // Key 0 passes unchecked; any other key must exist in the record's definition, since rows are
    // ordered and found by it.
    if (m_key && !m_record->def->key(m_key)) {
        LogMsg(-1, "Liste %s: Schlüssel %u unbekannt", cname, m_key);
        return false;
    }

    // The window does not exist yet, so this just stores the texts; makeWindow() takes the title
    // from there. The caption, columns and rows below need m_key and m_record, which is why they
    // come after the key check.
    setTitle(m_def.title);
    initSearchCaption();
    buildColumns();
    buildCommands();
    m_rows = std::make_unique<RowSource>(m_reader, m_scanner);
    // Must be set before rows are asked for. The callback holds this, so the row source may not
    // outlive the browser.
    m_rows->setFormat([this](tagWUXRECORD* rec, std::int64_t rowid) { return formatRow(rec, rowid); });
    reconfigure();
    makeWindow();
    return true;
}

void Browser::initSearchCaption()
{
    const RecordKey* k = m_record->def->key(m_key);
    const char* caption = nullptr;
    // The caption names the first field of the key, since that is where typed text normally goes.
    // A key whose first segment is no field falls back to the general search text.
    if (k && !k->segments.empty() && k->segments[0].field >= 0)
        caption = GetFieldTitle(m_record, m_record->def->fields()[static_cast<size_t>(k->segments[0].field)].id);
    m_searchCaption = caption && *caption ? std::string(caption) + ":" : BrText(kStrSearch);
}

void Browser::makeWindow()
{
    m_window = CreateWindowHandle(m_main, m_instance, title());
    SetProp(m_window, kBrowserProp, this);
    SetWindowProc(m_window, [this](HWND h, UINT msg, WPARAM, LPARAM) -> LRESULT {
        // A custom event posted to the list's window makes it read its rows again, unless it has
        // ended.
        if (msg == DLGM_CUSTOMEVENT && !m_ended) refill();
        if (msg == WM_DESTROY) {
            // The main window goes: the list goes with it.
            m_window = nullptr;
            // During a run the object is still in use further up the call stack, so it is ended
            // and marked for closing instead of being freed. With no run, ReleaseBrowser()
            // destroys this object if it is registered; nothing after that may touch a member, and
            // h is passed because m_window has just been cleared.
            if (m_running) {
                end(0);
                setClosePending();
            } else {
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
    // For a quick list the key is a field of the query, not an index of a table; it sorts the rows
    // and is what the search compares.
    if (!query || !query->def || !FindField(query, key)) return nullptr;
    std::unique_ptr<Browser> b(new Browser());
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
    // The query belongs to the caller, so the destructor must leave it open. The list does move
    // its position.
    b->m_ownRecord = false;
    b->m_key = key;
    b->m_listTitle = BrText(kStrQuickTitle);
    const char* caption = GetFieldTitle(query, key);
    b->m_searchCaption = caption && *caption ? std::string(caption) + ":" : BrText(kStrSearch);
    b->buildColumns();
    b->buildCommands();
    // There is no reader or scanner, as a query is not read by row id; queryRows() supplies all
    // rows in one go.
    b->m_rows = std::make_unique<RowSource>(nullptr, nullptr);
    // The object stays at its address when the unique_ptr is moved to the registry, so the plain
    // pointer remains valid for the loader's lifetime.
    Browser* self = b.get();
    b->m_rows->setLoader([self] { return self->queryRows(); });
    b->makeWindow();
    return b;
}

// Reads the query from start to end, applies the filter callback, and builds for each accepted row
// its texts and a formatted key for sorting.
std::vector<ListRow> Browser::queryRows()
{
    std::vector<ListRow> rows;
    Column keyColumn;
    keyColumn.id = m_key;
    keyColumn.field = true;
    keyColumn.format = FormatCreate(RecordFieldFormat(m_record, m_key).c_str());
    long position = 0;
    // The position counts skipped rows too, because it stands in the step part of the loop that
    // continue also runs. If the first row is filtered out, the second gets row id 2, and
    // loadCurrent() can step to it in the unfiltered query.
    for (bool more = dbStepFirst(m_record); more; more = dbStepNext(m_record), ++position) {
        const int verdict = accept(m_record);
        if (verdict == BRFILTER_STOP) break;
        if (verdict != BRFILTER_SHOW) continue;
        // Positions are stored from 1, since row id 0 means that there is no current row.
        ListRow r = formatRow(m_record, position + 1);
        r.key = columnText(m_record, keyColumn);
        rows.push_back(std::move(r));
    }
    if (keyColumn.format) FormatDestroy(keyColumn.format);
    // Keys are compared as formatted text without regard to case, the same comparison search()
    // uses for quick lists; the two must agree. Rows with equal keys stay in query order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ListRow& a, const ListRow& b) { return compareNoCase(a.key, b.key) < 0; });
    return rows;
}

Browser::~Browser()
{
    for (Column& c : m_columns)
        if (c.format) FormatDestroy(c.format);
    // The row source works on the reader and the scanner, so it goes before they are closed.
    m_rows.reset();
    if (m_window && IsWindow(m_window)) {
        // The property and the window procedure are detached first. Otherwise WM_DESTROY from
        // DestroyWindow would reach the handler and release an object already being destroyed.
        RemoveProp(m_window, kBrowserProp);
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
        // An id below 123, the id 125 and an id the record does not know are no fields;
        // columnText() asks the module for their text with BREVENT_COLUMNTEXT.
        const FIELDDEF* f = id >= 123 && id != 125 ? FindField(m_record, id) : nullptr;
        c.field = f != nullptr;
        if (f) {
            const char* t = GetFieldTitle(m_record, id);
            c.title = t ? t : "";
            c.format = FormatCreate(RecordFieldFormat(m_record, id).c_str());
            // A field whose own format cannot be created gets the empty mask, so the column still
            // has a format to show its values with.
            if (!c.format) c.format = FormatCreate("");
            WORD len = c.format ? FormatGetFieldLen(c.format) : 0;
            int size = f->isText() ? f->count - 1 : 10;
            // The format's length wins over the field's size, and the result is held between 3 and
            // 40. A text field with count 61 and no format length comes to 60 and is cut to 40.
            c.width = std::clamp(len ? static_cast<int>(len) : size, 3, 40);
        }
        // Comes after the limit so that a title is not cut: a title of 45 characters widens the
        // column to 45.
        c.width = std::max(c.width, static_cast<int>(utf8Length(c.title)));
        m_columns.push_back(std::move(c));
    }
}

void Browser::buildCommands()
{
    struct Own {
        WORD id;
        UINT text;
        DWORD flag;
    };
    const Own own[] = {
        {BRCMD_NEW, kStrNew, BRF_NEW},         {BRCMD_EDIT, kStrEdit, BRF_EDIT},
        {BRCMD_COPY, kStrCopy, BRF_COPY},      {BRCMD_DELETE, kStrDelete, BRF_DELETE},
        {BRCMD_PRINT, kStrPrint, BRF_PRINT},   {BRCMD_CHOOSE, kStrChoose, BRF_CHOOSE},
        {BRCMD_CLOSE, kStrClose, 0},
    };
    // A command is offered when the list's flags allow it. Close has flag 0 and is therefore there
    // in each list.
    for (const Own& o : own)
        if (!o.flag || allows(o.flag)) m_commands.push_back({o.id, BrText(o.text), true, true, true});
    if (m_def.toolbar.empty()) return;
    std::string error;
    auto bar = LoadToolbarResource(m_instance, ResId(m_def.toolbar), &error);
    if (!bar) {
        // A toolbar that cannot be loaded does not stop the list from opening; it has just the
        // built-in commands then.
        LogMsg(-1, "Liste %s: Werkzeugleiste %s: %s", m_name.c_str(), m_def.toolbar.c_str(), error.c_str());
        return;
    }
    for (const ToolbarItem& item : bar->items) {
        const auto kind = static_cast<ToolbarItemKind>(item.kind);
        if (item.isSeparator() || kind == ToolbarItemKind::Label || item.id == 0) continue;
        // An id already present is skipped, so a toolbar button for a built-in command does not
        // add a second entry, nor does an id repeated in the toolbar.
        if (std::any_of(m_commands.begin(), m_commands.end(), [&](const Command& c) { return c.id == item.id; }))
            continue;
        m_commands.push_back({item.id, commandText(item.text), true, true, false});
    }
}

// ------------------------------------------------------------ settings

namespace {

// Gives the SQL column of a field id. An element of an array field has a column of its own:
// element 2 of field F is "F_2". An unknown id gives an empty name.
std::string columnNameOf(const tagWUXRECORD* rec, WORD id)
{
    int element = 0;
    const dict::FieldDef* f = rec->def->field(id, &element);
    if (!f) return {};
    // For text fields the count is a length and not a number of elements, so they keep the plain
    // name.
    if (f->isText() || f->count <= 1) return f->name;
    return f->name + "_" + std::to_string(element);
}

void addCondition(DbRowFilter& into, const std::string& condition, std::vector<SqlValue> params)
{
    // Both sides are put in brackets so that an OR inside one cannot swallow the other: "a = ? OR
    // b = ?" joined with "c = ?" becomes "(a = ? OR b = ?) AND (c = ?)". The values are appended
    // in the same order as their question marks.
    into.condition = into.condition.empty() ? condition : "(" + into.condition + ") AND (" + condition + ")";
    for (SqlValue& v : params) into.params.push_back(std::move(v));
}

}  // namespace

bool Browser::keyIsSearchCode() const { return GetFieldType(m_record, m_key) == QVT_SEARCHCODE; }

// The conditions of the list as one filter, the callback as accept.
void Browser::reconfigure()
{
    // A quick list has no SQL filter; dropping its rows is enough, as queryRows() calls accept()
    // itself.
    if (m_quick) {
        m_rows->invalidate();
        return;
    }
    // Starts from a copy of the caller's filter each time, so the selection, favourites and node
    // conditions do not pile up over repeated calls.
    DbRowFilter filter = m_sql;
    if (m_selectionField)
        addCondition(filter, columnNameOf(m_record, m_selectionField) + " = ?", {m_selectionValue});
    if (m_favouritesOnly && m_favourite) addCondition(filter, columnNameOf(m_record, m_favourite) + " <> 0", {});
    // treeNodeRecord() also places the tree record on the chosen node, which the reads below rely
    // on. Without a node, or when its row cannot be found, the list is not narrowed.
    if (m_node >= 0 && m_def.linkField && treeNodeRecord()) {
        std::string link = columnNameOf(m_record, m_def.linkField);
        if (GetFieldType(m_treeRecord, m_def.secondKey) == QVT_SEARCHCODE) {
            // A node stands for its branch: the codes from it to its last descendant.
            tagTREEVAL code{}, last{};
            GetFieldValue(m_treeRecord, m_def.secondKey, &code);
            last = code;
            // Fills the unused lower levels with the highest value. For a node with level[9] = 3
            // and level[8] = 1 the depth is 2, so levels 7 to 0 become 0xFFFF and the range runs
            // from 3,1,0... to 3,1,FFFF..., taking in the node itself.
            for (int i = 9 - treeDepth(code); i >= 0; --i) last.level[i] = 0xFFFF;
            // The upper bound is put into a separate record just to turn it into an SQL value. The
            // tree record keeps the node's own code, which the lower bound reads.
            tagWUXRECORD* bound = CreateDuplicateRecord(m_treeRecord);
            SetFieldValue(bound, m_def.secondKey, &last);
            addCondition(filter, link + " BETWEEN ? AND ?",
                         {dbFieldSqlValue(m_treeRecord, m_def.secondKey), dbFieldSqlValue(bound, m_def.secondKey)});
            DestroyRecord(bound);
        } else {
            addCondition(filter, link + " = ?", {dbFieldSqlValue(m_treeRecord, m_def.secondKey)});
        }
    }
    RowSource::Accept acceptFn;
    // Set just when a callback can have a say. isTree() matters because in a linked list the tree
    // filter judges the nodes in loadTree(), not the rows.
    if (m_filter || m_objectFilter || (isTree() && m_treeFilter))
        acceptFn = [this](tagWUXRECORD* rec) { return accept(rec); };
    // The scanner reads what the callback judges: the filter fields and the key.
    std::vector<WORD> io;
    if (acceptFn && !m_filterFields.empty()) {
        io = m_filterFields;
        if (const RecordKey* k = m_record->def->key(m_key))
            for (const auto& s : k->segments)
                if (s.field >= 0) io.push_back(m_record->def->fields()[static_cast<size_t>(s.field)].id);
    }
    dbSetIOFields(m_scanner, io);
    m_rows->configure(m_key, std::move(filter), acceptFn);
}

int Browser::addEditPage(HINSTANCE instance, const char* name)
{
    if (!name || !*name) return -1;
    m_pages.push_back({instance, name});
    // Returns the page's index, counted from 0; -1 means that no name was given.
    return static_cast<int>(m_pages.size()) - 1;
}

bool Browser::setFilterProc(BROWSERFILTERPROC proc)
{
    m_filter = proc;
    // Order matters: reconfigure() decides whether the row source needs the callback at all, and
    // refill() then reads the rows under the new setting while keeping the current one if it is
    // still there.
    reconfigure();
    refill();
    return true;
}

bool Browser::setObjectFilter(bool on)
{
    m_objectFilter = on;
    reconfigure();
    refill();
    return true;
}

bool Browser::setFilterFields(const std::vector<WORD>& fields)
{
    // All ids are checked before anything is stored, so one unknown field leaves the former set in
    // force.
    for (WORD id : fields)
        if (!FindField(m_record, id)) return false;
    m_filterFields = fields;
    reconfigure();
    refill();
    return true;
}

bool Browser::setSqlFilter(const std::string& condition, const std::vector<SqlValue>& params, std::string* error)
{
    DbRowFilter f{condition, params};
    // A condition that fails the check leaves the old filter in place and returns the reason
    // through error. An empty condition skips the check and removes the filter.
    if (!condition.empty() && !dbCheckRowFilter(m_record, f, error)) return false;
    m_sql = std::move(f);
    reconfigure();
    refill();
    return true;
}

bool Browser::setSelection(WORD field, const char* value)
{
    // A null value lifts the selection; an empty text is a value like others and must convert to
    // the field's type.
    if (!value) {
        m_selectionField = 0;
    } else {
        const FIELDDEF* f = FindField(m_record, field);
        if (!f) return false;
        tagWUXRECORD* scratch = CreateDuplicateRecord(m_record);
        std::vector<std::uint8_t> buffer(static_cast<size_t>(f->size) + 32, 0);
        // The text is converted and passed through a scratch record, so the stored value has the
        // form the field itself would give, and a text that does not convert changes no setting.
        bool ok = scratch && StrToValue(value, f->type, buffer.data(), 0, buffer.size()) &&
                  SetFieldValue(scratch, field, buffer.data());
        if (ok) {
            m_selectionField = field;
            // The text is kept beside the SQL value because search() needs it to fill the selected
            // field of the key.
            m_selectionText = value;
            m_selectionValue = dbFieldSqlValue(scratch, field);
        }
        DestroyRecord(scratch);
        if (!ok) return false;
    }
    reconfigure();
    refill();
    return true;
}

bool Browser::setTreeFilter(BROWSERTREEFILTERPROC proc)
{
    m_treeFilter = proc;
    // In a linked list the filter decides which nodes appear, so they are read again at the next
    // request. In a tree list it judges the rows, and reconfigure() puts it into the accept
    // callback.
    m_nodesLoaded = false;
    if (isTree()) reconfigure();
    refill();
    notifySettings();
    return true;
}

bool Browser::setColumnTitle(WORD column, const char* title, int width)
{
    auto it = std::find_if(m_columns.begin(), m_columns.end(), [&](const Column& c) { return c.id == column; });
    if (it == m_columns.end()) return false;
    if (title) it->title = title;
    // A negative width hides the column, 0 leaves the width as it was but shows the column, and a
    // positive one sets it. A null title keeps the old title.
    it->hidden = width < 0;
    if (width > 0) it->width = width;
    // formatRow() stores an empty text for a hidden column, so the stored texts must be made anew
    // when a column is shown again.
    m_rows->invalidateTexts();
    notifySettings();
    return true;
}

bool Browser::setColumnFormat(WORD column, const char* mask)
{
    auto it = std::find_if(m_columns.begin(), m_columns.end(), [&](const Column& c) { return c.id == column; });
    if (it == m_columns.end() || !it->field) return false;
    // The new format is created before the old one is destroyed, so a mask that is refused leaves
    // the column as it was. A null mask goes back to the field's own format.
    DWORD handle = FormatCreate(mask ? mask : RecordFieldFormat(m_record, column).c_str());
    if (!handle) return false;
    if (it->format) FormatDestroy(it->format);
    it->format = handle;
    it->mask = mask ? mask : "";
    m_rows->invalidateTexts();
    notifyRows();
    return true;
}

void Browser::setTitle(const std::string& title)
{
    std::vector<std::string> parts = split(title, ';');
    // "die;Adresse;Adressen" gives the article "die", the noun "Adresse" and the title "Adressen";
    // askDelete() puts the first two into its question. With fewer than three parts the whole text
    // is the title, and article and noun keep their values.
    if (parts.size() >= 3) {
        m_article = parts[0];
        m_noun = parts[1];
        m_listTitle = parts[2];
    } else {
        m_listTitle = title;
    }
    if (m_window) SetWindowText(m_window, m_listTitle);
    notifySettings();
}

std::string Browser::title() const { return m_listTitle; }

bool Browser::setMemoField(WORD field)
{
    // Field 0 switches the memo off; any other must be a memo field, as memoText() reads a text
    // pointer from it.
    if (field && GetFieldType(m_record, field) != QVT_MEMO) return false;
    m_memo = field;
    notifySettings();
    return true;
}

void Browser::setSearchCaption(const std::string& caption)
{
    m_searchCaption = caption;
    notifySettings();
}

bool Browser::setAlphaField(WORD field)
{
    if (field && !FindField(m_record, field)) return false;
    m_alpha = field;
    notifySettings();
    return true;
}

bool Browser::setChangeDateField(WORD field)
{
    if (field && GetFieldType(m_record, field) != QVT_DATE) return false;
    m_changeDate = field;
    return true;
}

bool Browser::setFavouriteField(WORD field)
{
    if (field && GetFieldType(m_record, field) != QVT_BOOL) return false;
    m_favourite = field;
    // Without a favourite field there is no column to test, so the restriction to favourites is
    // switched off with it.
    if (!field) m_favouritesOnly = false;
    notifySettings();
    return true;
}

bool Browser::showFavouritesOnly(bool only)
{
    if (only && !m_favourite) return false;
    m_favouritesOnly = only;
    reconfigure();
    refill();
    return true;
}

void Browser::setPortalFields(std::vector<tagBROWSERPORTALFIELD> fields)
{
    // The names and values are copied: the caller's texts may be temporary.
    m_portalTexts.clear();
    // The fields keep pointers into these strings, and a short string holds its characters inside
    // itself, so the vector must not move its elements while it grows. Two places per field, 6 for
    // 3 fields, cover each name and value.
    m_portalTexts.reserve(fields.size() * 2);
    for (tagBROWSERPORTALFIELD& f : fields) {
        m_portalTexts.push_back(f.name ? f.name : "");
        f.name = m_portalTexts.back().c_str();
        // A null value stays null and takes no place, so it remains distinct from an empty text.
        if (f.value) {
            m_portalTexts.push_back(f.value);
            f.value = m_portalTexts.back().c_str();
        }
    }
    m_portalFields = std::move(fields);
}

bool Browser::enableCommand(WORD id, bool enable)
{
    for (Command& c : m_commands)
        if (c.id == id) {
            c.enabled = enable;
            notifySettings();
            return true;
        }
    return false;
}

bool Browser::showCommand(WORD id, bool show)
{
    for (Command& c : m_commands)
        if (c.id == id) {
            c.visible = show;
            notifySettings();
            return true;
        }
    return false;
}

const Command* Browser::command(WORD id) const
{
    for (const Command& c : m_commands)
        if (c.id == id) return &c;
    return nullptr;
}

// A hidden command cannot be run even when it is enabled; runCommand(), activate() and the driver
// all rely on this test.
bool Browser::commandUsable(WORD id) const
{
    const Command* c = command(id);
    return c && c->enabled && c->visible;
}

int Browser::treeColumn() const
{
    if (!isTree()) return -1;
    // Finds the position of the field that shows the tree; -1 means that the list is no tree or
    // has no such column.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].id == m_def.shownField) return static_cast<int>(i);
    return -1;
}

// ------------------------------------------------------------ rows

std::string Browser::columnText(tagWUXRECORD* rec, Column& column)
{
    if (!column.field) {
        char text[kColumnTextSize] = "";
        // The module writes the text straight into this buffer. The buffer starts empty, so a
        // handler that does nothing leaves an empty cell.
        tagBROWSEREVENTPARAMS p = params(rec);
        p.nID = column.id;
        p.pszText = text;
        p.nTextSize = sizeof text;
        fire(BREVENT_COLUMNTEXT, p);
        // Ends the text even if the handler filled the whole buffer.
        text[sizeof text - 1] = 0;
        return text;
    }
    const FIELDDEF* f = FindField(rec, column.id);
    if (!f) return {};
    if (f->type == QVT_MEMO) {
        const char* memo = nullptr;
        GetFieldValue(rec, column.id, &memo);
        // The formatting is removed before the first line is cut out, since line breaks in the RTF
        // source are not those of the text. A cell shows that line, up to a length of 80.
        std::string plain = rtfToPlain(memo ? memo : "");
        plain = plain.substr(0, plain.find_first_of("\r\n"));
        return std::string(utf8Left(plain, 80));
    }
    std::vector<std::uint8_t> value(static_cast<size_t>(f->size) + 32, 0);
    if (!GetFieldValue(rec, column.id, value.data())) return {};
    std::string text;
    FormatSethGlobal(column.format, f->type, value.data(), &text);
    return text;
}

ListRow Browser::formatRow(tagWUXRECORD* rec, std::int64_t rowid)
{
    ListRow r;
    r.rowid = rowid;
    r.texts.reserve(m_columns.size());
    // Hidden columns get an empty text instead of being left out, which keeps texts[i] in step
    // with m_columns[i]. Their text is not fetched, so no column event is fired for them.
    for (Column& c : m_columns) r.texts.push_back(c.hidden ? std::string() : columnText(rec, c));
    if (isTree() && keyIsSearchCode()) {
        tagTREEVAL code{};
        GetFieldValue(rec, m_key, &code);
        r.level = treeDepth(code);
    }
    return r;
}

int Browser::accept(tagWUXRECORD* rec)
{
    int verdict = BRFILTER_SHOW;
    // The object's filter, when switched on, replaces the filter callback; the two are not
    // combined. The tree filter is asked after that and just for a row to be shown, so a skip or
    // stop verdict passes through unchanged.
    if (m_object && m_objectFilter) {
        verdict = m_object->OnFilter(rec);
    } else if (m_filter) {
        verdict = m_filter(rec, m_parameter);
    }
    if (verdict == BRFILTER_SHOW && isTree() && m_treeFilter && !m_treeFilter(rec, m_parameter))
        verdict = BRFILTER_SKIP;
    return verdict;
}

long Browser::rowCount() { return m_rows->count(); }

const ListRow* Browser::row(long index) { return m_rows->row(index); }

bool Browser::loadCurrent()
{
    // Brings m_record to the current row. Code that reads or changes m_record calls this first,
    // because choosing, deleting and selectedRecord() move it.
    if (!m_currentRowid) return false;
    if (!m_quick) return dbFindRowId(m_record, m_key, m_currentRowid) != 0;
    // A query's row: stepped to from its first row.
    bool ok = dbStepFirst(m_record) != 0;
    // Row id 3 means the first row and two steps on; a step that fails ends the walk with false.
    for (std::int64_t i = 1; ok && i < m_currentRowid; ++i) ok = dbStepNext(m_record) != 0;
    return ok;
}

// Returns the browser's own record and not a copy, so its contents hold until the record is next
// moved.
tagWUXRECORD* Browser::currentRecord() { return loadCurrent() ? m_record : nullptr; }

std::string Browser::memoText()
{
    if (!m_memo || !loadCurrent()) return {};
    const char* memo = nullptr;
    GetFieldValue(m_record, m_memo, &memo);
    return rtfToPlain(memo ? memo : "");
}

bool Browser::setCurrent(long index)
{
    const long n = rowCount();
    if (n < 0) return false;
    // The index is clamped, so 99 in a list of 10 selects row 9. An empty list has current row -1
    // and row id 0, and the function then returns false although that state has been stored.
    index = n == 0 ? -1 : std::clamp(index, 0L, n - 1);
    const ListRow* r = index >= 0 ? row(index) : nullptr;
    if (index >= 0 && !r) return false;
    const std::int64_t rowid = r ? r->rowid : 0;
    // Both are compared: after a refill the same row can stand at another index, or another row at
    // the same index, and each counts as a change.
    const bool changed = rowid != m_currentRowid || index != m_current;
    // Stored before the event is fired, because currentRecord() loads the row by m_currentRowid
    // and the handler must find the new state.
    m_current = index;
    m_currentRowid = rowid;
    if (changed) {
        fire(BREVENT_SELCHANGE, params(currentRecord()));
        notifyCurrent();
    }
    return index >= 0;
}

bool Browser::search(const std::string& typed, bool alpha)
{
    // The text ends at the first wildcard: "Mei*er" looks for "Mei". A lone "*" leaves nothing and
    // goes to the first row.
    std::string text = typed.substr(0, typed.find_first_of("*?"));
    const long n = rowCount();
    if (n <= 0) return false;
    if (text.empty()) return setCurrent(0);
    long pos = -1;
    if (m_quick) {
        // Walks to the first row whose key is not below the text. If all are below, the position
        // is the row count and the last line brings it back to the last row.
        pos = 0;
        while (pos < n && compareNoCase(row(pos)->key, text) < 0) ++pos;
    } else if (alpha && m_alpha) {
        // Searches under a copy of the filter in force, so rows excluded by its conditions are not
        // found. The typed text is escaped to be taken literally and the added "*" makes it match
        // the beginning of the field.
        DbRowFilter f = m_rows->filter();
        addCondition(f, columnNameOf(m_record, m_alpha) + " LIKE ?", {SqlValue(jetLikeEscape(text) + "*")});
        std::int64_t found = 0;
        dbReadRows(m_scanner, m_key, f, 0, 1, false, [&](std::int64_t rowid) {
            found = rowid;
            // Stops at the first match; its row id is all that is needed.
            return false;
        });
        // Unlike the search by key, this one reports failure when nothing matches and leaves the
        // current row alone.
        if (!found) return false;
        pos = m_rows->positionAtOrAfter(found);
    } else {
        // The typed text goes into the first key field that the selection
        // does not fix; the search finds the first row at or after it.
        const RecordKey* k = m_record->def->key(m_key);
        if (!k) return false;
        // Values left by the last scan would otherwise take part in the search through the key
        // fields that are not set below.
        ClearRecord(m_scanner);
        bool placed = false;
        for (const auto& s : k->segments) {
            if (s.field < 0) break;
            const FIELDDEF& f = m_record->def->fields()[static_cast<size_t>(s.field)];
            // A field fixed by the selection gets the selected value, so the search starts inside
            // the selected rows. With a key of two fields and a selection on the first, the typed
            // text goes into the second.
            if (f.id == m_selectionField) {
                std::vector<std::uint8_t> v(static_cast<size_t>(f.size) + 32, 0);
                if (StrToValue(m_selectionText.c_str(), f.type, v.data(), 0, v.size()))
                    SetFieldValue(m_scanner, f.id, v.data());
                continue;
            }
            std::vector<std::uint8_t> v(static_cast<size_t>(f.size) + 32, 0);
            // Text that does not convert to the field's type, such as letters for a number, ends
            // the search without moving.
            if (!StrToValue(text.c_str(), f.type, v.data(), 0, v.size()) || !SetFieldValue(m_scanner, f.id, v.data()))
                return false;
            placed = true;
            break;
        }
        if (!placed) return false;
        if (dbFindGreaterEq(m_scanner, m_key)) {
            // The key search does not know the list's filter, so the row found may not be in the
            // list; the row source gives the position of it or of the next listed row.
            pos = m_rows->positionAtOrAfter(dbGetRowId(m_scanner));
        } else {
            // Nothing lies at or after the text, so the search goes to the last row.
            pos = n;
        }
    }
    if (pos < 0) return false;
    return setCurrent(std::min(pos, n - 1));
}

bool Browser::toggleMark(long index)
{
    if (!allows(BRF_MULTISELECT)) return false;
    const ListRow* r = row(index);
    if (!r) return false;
    // Marks are kept as row ids, not as positions, so they stay with their rows when the order or
    // the filter changes.
    auto it = std::find(m_marks.begin(), m_marks.end(), r->rowid);
    if (it == m_marks.end()) {
        m_marks.push_back(r->rowid);
    } else {
        m_marks.erase(it);
    }
    notifyCurrent();
    return true;
}

bool Browser::marked(long index)
{
    const ListRow* r = m_rows->row(index);
    return r && std::find(m_marks.begin(), m_marks.end(), r->rowid) != m_marks.end();
}

std::vector<long> Browser::markedRows()
{
    std::vector<long> out;
    // The positions come in the order of marking. Marked rows that the list does not show at
    // present are left out, so there can be fewer than selectedCount() says.
    for (std::int64_t rowid : m_marks) {
        long pos = m_rows->positionOf(rowid);
        if (pos >= 0) out.push_back(pos);
    }
    return out;
}

int Browser::selectedCount()
{
    // Marks take precedence: as soon as one exists, the current row no longer counts as selected
    // unless it is marked itself.
    if (!m_marks.empty()) return static_cast<int>(m_marks.size());
    return m_currentRowid ? 1 : 0;
}

tagWUXRECORD* Browser::selectedRecord(int index)
{
    if (index < 0 || index >= selectedCount()) return nullptr;
    // A quick list offers just its current row, as its row ids are positions in the query and
    // cannot be looked up by key.
    if (m_quick) return index == 0 && loadCurrent() ? m_record : nullptr;
    std::int64_t rowid = m_marks.empty() ? m_currentRowid : m_marks[static_cast<size_t>(index)];
    // This moves the shared record, so each call overwrites the row returned by the one before.
    return dbFindRowId(m_record, m_key, rowid) ? m_record : nullptr;
}

void Browser::refill() { refillKeeping(m_currentRowid); }

void Browser::refillKeeping(std::int64_t rowid)
{
    m_rows->invalidate();
    m_nodesLoaded = false;
    // Asked after invalidating, so that the position comes from the rows as they are now. Row id 0
    // means that no row is to be kept. If the last of 10 rows, index 9, was deleted, setCurrent(9)
    // is clamped to 8.
    long pos = rowid ? m_rows->positionOf(rowid) : -1;
    notifyRows();
    // The row itself, else the row now at its place; no change, no event.
    setCurrent(pos >= 0 ? pos : std::max(m_current, 0L));
    // When neither row nor index changed, setCurrent() does not load the record, so it is read
    // here to pick up new field values.
    loadCurrent();
}

void Browser::refreshCurrent()
{
    // Drops the texts but keeps the rows and their order, which is less work than refill() and
    // fits a change that moves no row.
    m_rows->invalidateTexts();
    loadCurrent();
    notifyRows();
}

// ------------------------------------------------------------ tree

void Browser::loadTree()
{
    // Set before the reading, so a tree filter that asks for treeNodes() gets the nodes read so
    // far instead of starting the load again.
    m_nodesLoaded = true;
    m_treeRowLoaded = 0;  // the reading moves the tree record
    m_nodes.clear();
    if (!m_treeRecord) return;
    const bool codes = GetFieldType(m_treeRecord, m_def.secondKey) == QVT_SEARCHCODE;
    Column shown;
    shown.id = m_def.shownField;
    shown.field = true;
    shown.format = FormatCreate(RecordFieldFormat(m_treeRecord, m_def.shownField).c_str());
    // The row count is passed as the limit so that the whole table is read in key order. Returning
    // true goes on to the next row, also for a node that the filter leaves out.
    dbReadRows(m_treeRecord, m_def.secondKey, {}, 0, dbRowCount(m_treeRecord, {}), false, [&](std::int64_t rowid) {
        if (m_treeFilter && !m_treeFilter(m_treeRecord, m_parameter)) return true;
        TreeNode node;
        node.rowid = rowid;
        node.text = columnText(m_treeRecord, shown);
        if (codes) {
            tagTREEVAL code{};
            GetFieldValue(m_treeRecord, m_def.secondKey, &code);
            node.level = treeDepth(code);
        }
        m_nodes.push_back(std::move(node));
        return true;
    });
    if (shown.format) FormatDestroy(shown.format);
    // The choice is an index into the nodes; if the list has shrunk below it, no node is chosen
    // any more.
    if (m_node >= static_cast<int>(m_nodes.size())) m_node = -1;
}

const std::vector<TreeNode>& Browser::treeNodes()
{
    if (!m_nodesLoaded) loadTree();
    return m_nodes;
}

bool Browser::selectNode(int index)
{
    // Calling treeNodes() here also loads the nodes if needed, which treeNodeRecord() depends on
    // when reconfigure() builds the condition. Index -1 is valid and stands for all rows.
    if (index < -1 || index >= static_cast<int>(treeNodes().size())) return false;
    m_node = index;
    reconfigure();
    m_rows->invalidate();
    // Forgetting the current row makes setCurrent(0) count as a change in a list with rows, so the
    // selection event comes even when the same row is first again.
    m_currentRowid = 0;
    m_current = -1;
    notifyRows();
    setCurrent(0);
    return true;
}

// ------------------------------------------------------------ actions

bool Browser::runCommand(WORD id)
{
    if (!commandUsable(id)) return false;
    tagBROWSEREVENTPARAMS p = params(currentRecord());
    p.nID = id;
    // The module is asked before the built-in action. An answer other than 0 means that it has
    // dealt with the command, and the command then counts as successful.
    if (fire(BREVENT_COMMAND, p)) return true;
    switch (id) {
    case BRCMD_CHOOSE: return choose();
    case BRCMD_CLOSE: end(0); return true;
    case BRCMD_NEW: return edit(BREDIT_NEW);
    case BRCMD_EDIT: return edit(BREDIT_CHANGE);
    case BRCMD_COPY: return edit(BREDIT_COPY);
    case BRCMD_DELETE: return deleteCurrent();
    case BRCMD_PRINT: return print();
    default: return true;  // the module's command, not handled by it
    }
}

bool Browser::activate()
{
    // A default command set for the list is final: if it cannot be used, the double click fails
    // and does not fall back to choosing or editing.
    if (m_defaultCommand) return runCommand(m_defaultCommand);
    if (commandUsable(BRCMD_CHOOSE)) return runCommand(BRCMD_CHOOSE);
    if (commandUsable(BRCMD_EDIT)) return runCommand(BRCMD_EDIT);
    return false;
}

bool Browser::choose()
{
    if (!allows(BRF_CHOOSE)) return false;
    // With marks the caller's record is not filled; the chosen rows are available through
    // selectedCount() and selectedRecord().
    if (allows(BRF_MULTISELECT) && !m_marks.empty()) {
        end(1);
        return true;
    }
    if (!loadCurrent()) return false;
    if (m_caller) {
        // The caller's record holds the row, as its own current row when it
        // is open on the table.
        if (dbRecordIsOpen(m_caller)) {
            // If the row cannot be found for the caller, the list stays open and nothing is
            // chosen.
            if (!dbFindRowId(m_caller, m_key, m_currentRowid)) return false;
        } else if (!CopyRecord(m_caller, m_record)) {
            // When the record cannot be copied as a whole, its fields are copied instead.
            CopyRecordFields(m_caller, m_record);
        }
    }
    end(1);
    return true;
}

bool Browser::print()
{
    // Printing is left to the module's handler; its answer is not looked at.
    fire(BREVENT_PRINT, params(currentRecord()));
    return true;
}

namespace {

int askDelete(const Browser& b)
{
    // Without a noun from the title there is nothing to put into the sentence, so a general
    // question is asked.
    if (b.noun().empty()) return DLLMsgBox(BrLibrary(), MB_YESNO | MB_ICONQUESTION, b.window(), kStrAskDeleteRow);
    return DLLMsgBox(BrLibrary(), MB_YESNO | MB_ICONQUESTION, b.window(), kStrAskDelete, b.article().c_str(),
                     b.noun().c_str());
}

void reportDbFailure(const Browser& b, UINT what)
{
    int error = dbError(b.mainWindow());
    // A duplicate or a lock has its own message; other errors get the message the caller passed
    // in.
    UINT id = error == DBERR_DUPLICATE ? kStrDuplicate : error == DBERR_LOCKED ? kStrLocked : what;
    DLLMsgBox(BrLibrary(), MB_OK | MB_ICONINFORMATION, b.window(), id);
}

}  // namespace

bool Browser::deleteCurrent()
{
    if (!allows(BRF_DELETE) || !loadCurrent()) return false;
    if (askDelete(*this) != IDYES) return false;
    // While the question was open, other code may have moved the record or the row may have gone,
    // so it is loaded again before the module checks it.
    if (!loadCurrent()) return false;
    // An answer other than 0 forbids the deletion. Without a handler the answer is 0 and the
    // deletion goes on.
    if (fire(BREVENT_CHECKDELETE, params(m_record))) return false;
    if (isTree()) return deleteTreeNode(m_currentRowid);
    // The row and what the module removes with it (event 10) go together.
    if (!dbBeginTrans(m_main)) return false;
    // Loaded once more inside the transaction, since the handler just called may have moved the
    // record.
    if (!loadCurrent() || !dbDeleteCurr(m_record, m_key)) {
        reportDbFailure(*this, kStrDeleteFailed);
        dbAbortTrans(m_main);
        return false;
    }
    // Fired before the transaction ends, so what the module changes here through the same
    // connection is undone if ending it fails.
    fire(BREVENT_DELETED, params(m_record));
    if (!dbEndTrans(m_main)) {
        dbAbortTrans(m_main);
        reportDbFailure(*this, kStrDeleteFailed);
        return false;
    }
    // The deleted row is not looked for; the row that has moved to its index becomes current, or
    // the last one if it stood at the end.
    refillKeeping(0);
    return true;
}

// A node of a tree list goes with its branch, all or nothing: the module
// hears the deletion begin (18), each node (17) and its end (19).
bool Browser::deleteTreeNode(std::int64_t rowid)
{
    // A refusal here comes before the transaction and before any change, and no end event follows
    // it.
    if (!fire(BREVENT_DELETEBEGIN, params(m_record))) return false;
    std::vector<std::int64_t> branch{rowid};
    if (keyIsSearchCode()) {
        // The branch: the codes from the node's own to its last descendant.
        tagTREEVAL code{}, last{};
        GetFieldValue(m_record, m_key, &code);
        last = code;
        // The same range as for a chosen node in reconfigure(): the levels below the node's own
        // are filled with the highest value.
        for (int i = 9 - treeDepth(code); i >= 0; --i) last.level[i] = 0xFFFF;
        tagWUXRECORD* scratch = CreateDuplicateRecord(m_record);
        SetFieldValue(scratch, m_key, &code);
        SqlValue low = dbFieldSqlValue(scratch, m_key);
        SetFieldValue(scratch, m_key, &last);
        SqlValue high = dbFieldSqlValue(scratch, m_key);
        DestroyRecord(scratch);
        // Holds just the range and not the list's own conditions, so descendants that the list
        // does not show belong to the branch as well.
        DbRowFilter f{columnNameOf(m_record, m_key) + " BETWEEN ? AND ?", {low, high}};
        // The range includes the node itself, which would otherwise be in the branch twice.
        branch.clear();
        dbReadRows(m_reader, m_key, f, 0, dbRowCount(m_reader, f), true, [&](std::int64_t id) {
            branch.push_back(id);  // the last and deepest first
            return true;
        });
    }
    // Every node is asked first; then all go, with the module's own changes,
    // in one transaction.
    bool ok = dbBeginTrans(m_main) != 0;
    // The first refusal ends the loop before a row is deleted, and the transaction is rolled back
    // below.
    for (size_t i = 0; ok && i < branch.size(); ++i)
        ok = dbFindRowId(m_record, m_key, branch[i]) && fire(BREVENT_TREEDELETE, params(m_record)) != 0;
    for (size_t i = 0; ok && i < branch.size(); ++i) {
        // Each row is found again by its id, because the events may have moved the record since
        // the first loop.
        ok = dbFindRowId(m_record, m_key, branch[i]) && dbDeleteCurr(m_record, m_key);
        if (!ok) {
            reportDbFailure(*this, kStrDeleteFailed);
            break;
        }
        fire(BREVENT_DELETED, params(m_record));
    }
    if (ok) ok = dbEndTrans(m_main) != 0;
    if (!ok) dbAbortTrans(m_main);
    // Sent on success and on failure alike, once the transaction is closed, so a module can undo
    // what it set up at the beginning.
    fire(BREVENT_DELETEEND, params(nullptr));
    // After a failure the node still exists and stays current; after success there is nothing to
    // keep.
    refillKeeping(ok ? 0 : rowid);
    return ok;
}

// ------------------------------------------------------------ the run

int Browser::run(WORD key, const char* start)
{
    // A list runs once at a time; a nested call returns 0 and leaves the outer run as it is.
    if (m_running) return 0;
    // Key 0 means the order of the definition, so an order chosen for an earlier run does not
    // carry over.
    const WORD order = key ? key : m_def.key;
    if (order != m_key) {
        if (!m_record->def->key(order)) return 0;
        m_key = order;
        reconfigure();
    }
    m_ended = false;
    m_endCode = 0;
    m_running = true;
    // Fired before a row is placed, so the module can still change the settings of the run.
    fire(BREVENT_RUN, params(nullptr));
    // Whatever the module or an earlier run left as current is forgotten, so that the first row
    // placed below is reported as a new selection.
    m_currentRowid = 0;
    m_current = -1;
    // If there is no start text, or nothing is found for it, the list begins at its first row.
    if (!(start && *start && search(start))) setCurrent(0);
    CurrentBrowsePresenter().run(*this);
    // A presenter that returns without ending the list gives code 0, the same as closing it.
    if (!m_ended) end(0);
    m_running = false;
    return m_endCode;
}

void Browser::end(int code)
{
    // Just notes the end; leaving its loop is up to the presenter, which sees it through ended().
    // A later call replaces the code.
    m_ended = true;
    m_endCode = code;
}

// ------------------------------------------------------------ events

tagBROWSEREVENTPARAMS Browser::params(tagWUXRECORD* record) const
{
    tagBROWSEREVENTPARAMS p;
    p.hMainWnd = m_main;
    p.hBrowser = m_window;
    p.pRecord = record;
    p.lUser = m_parameter;
    // Null unless a node is chosen; asking for it can move the tree record.
    p.pTreeRecord = treeNodeRecord();
    return p;
}

// The tree record holding the chosen node (read again only when it was
// moved), or null without a node.
tagWUXRECORD* Browser::treeNodeRecord() const
{
    // The index is checked against the loaded nodes, as a reload may have left fewer of them.
    if (m_node < 0 || !m_treeRecord || m_node >= static_cast<int>(m_nodes.size())) return nullptr;
    const std::int64_t rowid = m_nodes[static_cast<size_t>(m_node)].rowid;
    // m_treeRowLoaded remembers where the record stands and spares a search for each event. Code
    // that moves the tree record must set it to 0, as loadTree() does.
    if (m_treeRowLoaded != rowid) {
        if (!dbFindRowId(m_treeRecord, m_def.secondKey, rowid)) return nullptr;
        m_treeRowLoaded = rowid;
    }
    return m_treeRecord;
}

// The parameters are passed by value, so what a handler changes in the structure does not come
// back; a column text returns through the buffer that pszText points to.
int Browser::fire(int event, tagBROWSEREVENTPARAMS p)
{
    // An object takes precedence over the plain callback, which is then not called.
    if (m_object) return m_object->OnEvent(event, &p);
    if (m_proc) return m_proc(event, &p, m_parameter);
    // Without a handler the list goes on wherever an answer is needed.
    return event == BREVENT_EDITOPEN || event == BREVENT_TREEDELETE || event == BREVENT_DELETEBEGIN ? 1 : 0;
}

void Browser::notifyRows()
{
    if (m_observer) m_observer->rowsChanged();
}

void Browser::notifyCurrent()
{
    if (m_observer) m_observer->currentChanged();
}

void Browser::notifySettings()
{
    if (m_observer) m_observer->settingsChanged();
}

// ------------------------------------------------------------ registry

HBROWSER RegisterBrowser(std::unique_ptr<Browser> browser)
{
    // Read before the move, which leaves the pointer empty.
    HBROWSER h = browser->window();
    registry()[h] = std::move(browser);
    return h;
}

bool ReleaseBrowser(HBROWSER browser)
{
    auto& r = registry();
    auto it = r.find(browser);
    if (it == r.end()) return false;
    // A running list must not be destroyed under its own run, so it is told to end and marked for
    // closing. It stays in the registry, and the call still answers true.
    if (it->second->running()) {
        it->second->end(0);
        it->second->setClosePending();
        return true;
    }
    // Destroys the Browser, so pointers to it are invalid from here on.
    r.erase(it);
    return true;
}

}  // namespace qvx::br
