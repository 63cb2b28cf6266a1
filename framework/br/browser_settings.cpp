// What the module sets on a browse list (filters, selection, favourites,
// column titles and masks, the title, memo and search fields, the commands
// it enables or shows) and the one row filter the settings make.
#include "br/browser_p.h"

#include <algorithm>

#include "controls/format_table.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/wux.h"

namespace qvx::br {

// ------------------------------------------------------------ settings

std::string columnNameOf(const tagWUXRECORD* rec, WORD id)
{
    // Text fields and single values use the plain field name. An element of an array field gets
    // its index appended, so element 2 of a field named x with a count of 3 becomes x_2. An
    // unknown id gives an empty string.
    int element = 0;
    const dict::FieldDef* f = rec->def->field(id, &element);
    if (!f) return {};
    if (f->isText() || f->count <= 1) return f->name;
    return f->name + "_" + std::to_string(element);
}

// Both sides are put in brackets so that an OR inside one of them cannot reach across the AND: "a
// = ? OR b = ?" joined with "c <> 0" becomes "(a = ? OR b = ?) AND (c <> 0)". The values are
// appended in the same order as their question marks; changing one order without the other would
// bind values to the wrong columns.
void addCondition(DbRowFilter& into, const std::string& condition, std::vector<SqlValue> params)
{
    into.condition = into.condition.empty() ? condition : "(" + into.condition + ") AND (" + condition + ")";
    for (SqlValue& v : params) into.params.push_back(std::move(v));
}

bool Browser::keyIsSearchCode() const { return GetFieldType(m_record, m_key) == QVT_SEARCHCODE; }

// The conditions of the list as one filter, the callback as accept.
void Browser::reconfigure()
{
    // A quick list takes none of the conditions built below; its rows are only invalidated.
    if (m_quick) {
        m_rows->invalidate();
        return;
    }
    // Works on a copy, so m_sql keeps just the module's own condition and repeated calls do not
    // pile up the selection, favourite and node parts.
    DbRowFilter filter = m_sql;
    if (m_selectionField)
        addCondition(filter, columnNameOf(m_record, m_selectionField) + " = ?", {m_selectionValue});
    if (m_favouritesOnly && m_favourite) addCondition(filter, columnNameOf(m_record, m_favourite) + " <> 0", {});
    if (m_node >= 0 && m_def.linkField && treeNodeRecord()) {
        std::string link = columnNameOf(m_record, m_def.linkField);
        if (GetFieldType(m_treeRecord, m_def.secondKey) == QVT_SEARCHCODE) {
            // A node stands for its branch: the codes from it to its last descendant.
            tagTREEVAL code{}, last{};
            GetFieldValue(m_treeRecord, m_def.secondKey, &code);
            last = code;
            // level[9] is the top of the tree and level[0] the deepest. With a depth of 2, levels
            // 7 down to 0 become 0xFFFF while 9 and 8 stay, which gives the highest code possible
            // under the node. At depth 10 nothing is filled and the range is the single code.
            for (int i = 9 - treeDepth(code); i >= 0; --i) last.level[i] = 0xFFFF;
            // The upper bound goes through a duplicate record so that dbFieldSqlValue converts it
            // just like the lower one, while the node's own record keeps its code.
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
    // The callback stays empty when neither a module filter, an object filter nor a tree filter
    // has anything to decide.
    if (m_filter || m_objectFilter || (isTree() && m_treeFilter))
        acceptFn = [this](tagWUXRECORD* rec, std::int64_t rowid) {
            // BRFILTER_MARK is resolved here: the row is premarked by its row id and reported as
            // shown. Other verdicts pass through unchanged.
            const int verdict = accept(rec);
            if (verdict != BRFILTER_MARK) return verdict;
            premark(rowid);
            return int(BRFILTER_SHOW);
        };
    // The scanner reads what the callback judges: the filter fields and the key.
    std::vector<WORD> io;
    // The field list is narrowed only when the module has named its filter fields; otherwise io
    // stays empty. Key segments with a negative field index have no record field and are left out.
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
    // Returns the zero-based index of the new page, so the first page gets 0, or -1 when there is
    // no name.
    if (!name || !*name) return -1;
    m_pages.push_back({instance, name});
    return static_cast<int>(m_pages.size()) - 1;
}

// A null proc takes the module's filter off. As in the other filter setters, reconfigure comes
// before refill, because the rows must be read under the new conditions.
bool Browser::setFilterProc(BROWSERFILTERPROC proc)
{
    m_filter = proc;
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
    // Every id is checked before anything is assigned, so one unknown field leaves the previous
    // list in force.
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
    // A condition that fails the check leaves the old filter in place. An empty condition is
    // accepted unchecked, as reconfigure then starts with no module condition.
    if (!condition.empty() && !dbCheckRowFilter(m_record, f, error)) return false;
    m_sql = std::move(f);
    reconfigure();
    refill();
    return true;
}

bool Browser::setSelection(WORD field, const char* value)
{
    // A null value ends the selection. Clearing the field id is enough, since reconfigure looks at
    // the value only when the id is set.
    if (!value) {
        m_selectionField = 0;
    } else {
        const FIELDDEF* f = FindField(m_record, field);
        if (!f) return false;
        tagWUXRECORD* scratch = CreateDuplicateRecord(m_record);
        // The text is converted to the field's type, written into a scratch record and read back
        // as an SQL value, so the parameter matches the column and the list's own record is
        // untouched. The members change only once all of this has worked; a text that does not
        // convert keeps the earlier selection.
        std::vector<std::uint8_t> buffer(static_cast<size_t>(f->size) + 32, 0);
        bool ok = scratch && StrToValue(value, f->type, buffer.data(), 0, buffer.size()) &&
                  SetFieldValue(scratch, field, buffer.data());
        if (ok) {
            m_selectionField = field;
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
    // Nodes already loaded were chosen under the old filter, so they are marked as not loaded.
    // Outside a tree the row conditions do not depend on this filter and need no rebuilding.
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
    // A negative width hides the column, a positive one shows it at that width, and 0 shows it at
    // the width it already has. A null title keeps the present title.
    it->hidden = width < 0;
    if (width > 0) it->width = width;
    m_rows->invalidateTexts();
    notifySettings();
    return true;
}

bool Browser::setColumnFormat(WORD column, const char* mask)
{
    auto it = std::find_if(m_columns.begin(), m_columns.end(), [&](const Column& c) { return c.id == column; });
    if (it == m_columns.end() || !it->field) return false;
    // A null mask falls back to the record's own format and is remembered as an empty mask. The
    // new handle is created before the old one is destroyed, so a mask that is refused leaves the
    // column's format usable.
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
    // Three or more parts set article, noun and list title, and parts after the third are ignored.
    // With fewer, the whole text is the list title, semicolon included, and article and noun stay
    // as they were.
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
    // Field 0 switches the memo off; any other field must be of the memo type.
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
    // The type matters because the edit dialog writes a tagKDATE into this field just before it
    // stores a row. Field 0 stops that.
    if (field && GetFieldType(m_record, field) != QVT_DATE) return false;
    m_changeDate = field;
    return true;
}

bool Browser::setFavouriteField(WORD field)
{
    if (field && GetFieldType(m_record, field) != QVT_BOOL) return false;
    m_favourite = field;
    // Favourites-only cannot stay on without a field to test; showFavouritesOnly refuses the same
    // combination.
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
    // The fields keep pointers into these strings, so the vector must not reallocate while it is
    // filled. Each field adds at most two texts, a name and a value, so 3 fields need room for 6.
    // A null name becomes an empty text, while a null value stays null.
    m_portalTexts.reserve(fields.size() * 2);
    for (tagBROWSERPORTALFIELD& f : fields) {
        m_portalTexts.push_back(f.name ? f.name : "");
        f.name = m_portalTexts.back().c_str();
        if (f.value) {
            m_portalTexts.push_back(f.value);
            f.value = m_portalTexts.back().c_str();
        }
    }
    m_portalFields = std::move(fields);
}

bool Browser::enableCommand(WORD id, bool enable)
{
    // An id that is not in the list changes nothing, sends no notification and returns false; the
    // three setters below behave the same way.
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

bool Browser::checkCommand(WORD id, bool check)
{
    for (Command& c : m_commands)
        if (c.id == id) {
            c.checked = check;
            notifySettings();
            return true;
        }
    return false;
}

bool Browser::setCommandText(WORD id, const std::string& text)
{
    for (Command& c : m_commands)
        if (c.id == id) {
            c.text = commandText(text);
            notifySettings();
            return true;
        }
    return false;
}

const Command* Browser::command(WORD id) const
{
    // The pointer refers to an element of m_commands and must not be kept across changes to that
    // container.
    for (const Command& c : m_commands)
        if (c.id == id) return &c;
    return nullptr;
}

bool Browser::commandUsable(WORD id) const
{
    const Command* c = command(id);
    // A menu's entry only while its button can be used.
    return c && c->enabled && c->visible && (!c->menu || commandUsable(c->menu));
}

int Browser::treeColumn() const
{
    if (!isTree()) return -1;
    // The index counts hidden columns too. The result is -1 outside a tree or when the shown field
    // is not among the columns.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].id == m_def.shownField) return static_cast<int>(i);
    return -1;
}

}  // namespace qvx::br
