// The rows of a browse list: column texts, the current row, searching,
// marks and refreshing, and the tree beside a linked list.
#include "br/browser_p.h"

#include <algorithm>
#include <array>

#include "controls/format_table.h"
#include "controls/format_value.h"
#include "db/text.h"
#include "rtf/rtftext.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace qvx::br {

int treeDepth(const tagTREEVAL& code)
{
    int depth = 0;
    for (int i = 9; i >= 0 && code.level[i] != 0; --i) ++depth;
    return depth;
}

namespace {

constexpr size_t kColumnTextSize = 256;

}  // namespace

// ------------------------------------------------------------ rows

std::string Browser::columnText(tagWUXRECORD* rec, Column& column)
{
    if (!column.field) {
        char text[kColumnTextSize] = "";
        tagBROWSEREVENTPARAMS p = params(rec);
        p.nID = column.id;
        p.pszText = text;
        p.nTextSize = sizeof text;
        fire(BREVENT_COLUMNTEXT, p);
        text[sizeof text - 1] = 0;
        return text;
    }
    const FIELDDEF* f = FindField(rec, column.id);
    if (!f) return {};
    if (f->type == QVT_MEMO) {
        const char* memo = nullptr;
        GetFieldValue(rec, column.id, &memo);
        std::string plain = rtfToPlain(memo ? memo : "");
        plain = plain.substr(0, plain.find_first_of("\r\n"));
        return std::string(utf8Left(plain, 80));
    }
    // The value's bytes, on the stack for every usual field.
    const size_t size = static_cast<size_t>(f->size) + 32;
    std::array<std::uint8_t, 512> onStack{};
    std::vector<std::uint8_t> onHeap;
    std::uint8_t* value = onStack.data();
    if (size > onStack.size()) {
        onHeap.assign(size, 0);
        value = onHeap.data();
    }
    if (!GetFieldValue(rec, column.id, value)) return {};
    std::string text;
    FormatSethGlobal(column.format, f->type, value, &text);
    return text;
}

ListRow Browser::formatRow(tagWUXRECORD* rec, std::int64_t rowid)
{
    ListRow r;
    r.rowid = rowid;
    r.texts.reserve(m_columns.size());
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
    if (m_object && m_objectFilter) {
        verdict = m_object->OnFilter(rec);
    } else if (m_filter) {
        verdict = m_filter(rec, m_parameter);
    }
    if ((verdict == BRFILTER_SHOW || verdict == BRFILTER_MARK) && isTree() && m_treeFilter &&
        !m_treeFilter(rec, m_parameter))
        verdict = BRFILTER_SKIP;
    return verdict;
}

long Browser::rowCount() { return m_rows->count(); }

const ListRow* Browser::row(long index, bool texts)
{
    const ListRow* r = m_rows->row(index, texts);
    if (m_rows->corrections() != m_corrections) {
        // Estimated positions were corrected: the current row moved with them.
        m_corrections = m_rows->corrections();
        if (m_current >= 0) m_current = std::clamp(m_current + m_rows->shifted() - m_shifted, 0L, std::max(0L, rowCount() - 1));
        m_shifted = m_rows->shifted();
    }
    return r;
}

bool Browser::loadCurrent()
{
    if (!m_currentRowid) return false;
    if (!m_quick) return dbFindRowId(m_record, m_key, m_currentRowid) != 0;
    // A query's row: stepped to from its first row.
    bool ok = dbStepFirst(m_record) != 0;
    for (std::int64_t i = 1; ok && i < m_currentRowid; ++i) ok = dbStepNext(m_record) != 0;
    return ok;
}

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
    bool changed = false;
    const bool placed = place(index, changed);
    if (changed) announceCurrent(loadShown());
    return placed;
}

// The list's record loaded with the current row, whose texts are made from
// it while it holds the row as read: the row is read once for both.
tagWUXRECORD* Browser::loadShown()
{
    tagWUXRECORD* loaded = currentRecord();
    if (loaded) m_rows->formatFrom(m_current, m_currentRowid, loaded);
    return loaded;
}

// Makes the row at the position (kept inside the list) current without
// telling anyone; changed when another row or position became current.
bool Browser::place(long index, bool& changed)
{
    const long n = rowCount();
    if (n < 0) return false;
    index = n == 0 ? -1 : std::clamp(index, 0L, n - 1);
    const long was = m_current;
    const std::uint64_t corrections = m_corrections;
    const ListRow* r = index >= 0 ? row(index, false) : nullptr;
    if (m_corrections != corrections && index > 0 && index < n - 1 && was >= 0) {
        // Reading corrected the positions: a step from the current row is
        // taken from where that row is now (the ends stay where they are).
        index = std::clamp(index + m_current - was, 0L, n - 1);
        r = row(index, false);
    }
    if (index >= 0 && !r) return false;
    const std::int64_t rowid = r ? r->rowid : 0;
    changed = rowid != m_currentRowid || index != m_current;
    m_current = index;
    m_currentRowid = rowid;
    return index >= 0;
}

// Tells the handlers (with the record holding the row, null when it could
// not be read) and the view of a new current row.
void Browser::announceCurrent(tagWUXRECORD* loaded)
{
    fire(BREVENT_SELCHANGE, params(loaded));
    notifyCurrent();
}

bool Browser::search(const std::string& typed, bool alpha)
{
    std::string text = typed.substr(0, typed.find_first_of("*?"));
    const long n = rowCount();
    if (n <= 0) return false;
    if (text.empty()) return setCurrent(0);
    long pos = -1;
    bool placed = false, changed = false;
    tagWUXRECORD* loaded = nullptr;
    {
        // The row, the rows around it and the new current row with its
        // texts are read in one snapshot; the other events come after it.
        DbReadScope read(m_reader);
        if (!searchPosition(text, alpha, n, pos) || pos < 0) return false;
        placed = place(std::min(pos, n - 1), changed);
        if (changed) loaded = loadShown();
    }
    if (changed) announceCurrent(loaded);
    return placed;
}

// The position of the first row at or after the typed text (n when none
// follows); false when the text cannot be searched for.
bool Browser::searchPosition(const std::string& text, bool alpha, long n, long& pos)
{
    if (m_quick) {
        pos = 0;
        while (pos < n && compareNoCase(row(pos)->key, text) < 0) ++pos;
    } else if (alpha && m_alpha) {
        DbRowFilter f = m_rows->filter();
        addCondition(f, columnNameOf(m_record, m_alpha) + " LIKE ?", {SqlValue(jetLikeEscape(text) + "*")});
        std::vector<std::int64_t> found;
        if (dbReadRowIdsFrom(m_scanner, m_key, f, 0, 1, false, found) <= 0) return false;
        pos = m_rows->positionAtOrAfter(found.front());
    } else {
        // The typed text goes into the first key field that the selection
        // does not fix; the search finds the first row at or after it. An
        // account number is read as the key's account mask reads it, so
        // "8400" finds S840000.
        const RecordKey* k = m_record->def->key(m_key);
        if (!k) return false;
        tagFORMATINFO keyFormat;
        const std::string number = FormatParse(RecordFieldFormat(m_record, m_key).c_str(), &keyFormat, nullptr)
                                       ? AccountNumberText(&keyFormat, text)
                                       : std::string();
        ClearRecord(m_scanner);
        bool placed = false;
        for (const auto& s : k->segments) {
            if (s.field < 0) break;
            const FIELDDEF& f = m_record->def->fields()[static_cast<size_t>(s.field)];
            if (f.id == m_selectionField) {
                std::vector<std::uint8_t> v(static_cast<size_t>(f.size) + 32, 0);
                if (StrToValue(m_selectionText.c_str(), f.type, v.data(), 0, v.size()))
                    SetFieldValue(m_scanner, f.id, v.data());
                continue;
            }
            std::vector<std::uint8_t> v(static_cast<size_t>(f.size) + 32, 0);
            const std::string& typed = number.empty() ? text : number;
            if (!StrToValue(typed.c_str(), f.type, v.data(), 0, v.size()) || !SetFieldValue(m_scanner, f.id, v.data()))
                return false;
            placed = true;
            break;
        }
        if (!placed) return false;
        pos = m_rows->positionAtKey();
    }
    return true;
}

bool Browser::toggleMark(long index)
{
    if (!allows(BRF_MULTISELECT)) return false;
    const ListRow* r = row(index, false);
    if (!r) return false;
    auto it = std::find(m_marks.begin(), m_marks.end(), r->rowid);
    if (it == m_marks.end()) {
        m_marks.push_back(r->rowid);
    } else {
        m_marks.erase(it);
    }
    notifyCurrent();
    return true;
}

// A row the filter wants marked: marked once, so that a row the user
// unmarked stays so when the rows are judged again.
void Browser::premark(std::int64_t rowid)
{
    if (allows(BRF_MULTISELECT) && m_premarked.insert(rowid).second) m_marks.push_back(rowid);
}

bool Browser::marked(long index)
{
    const ListRow* r = m_rows->row(index, false);
    return r && std::find(m_marks.begin(), m_marks.end(), r->rowid) != m_marks.end();
}

std::vector<long> Browser::markedRows()
{
    std::vector<long> out;
    for (std::int64_t rowid : m_marks) {
        long pos = m_rows->positionOf(rowid);
        if (pos >= 0) out.push_back(pos);
    }
    return out;
}

int Browser::selectedCount()
{
    if (!m_marks.empty()) return static_cast<int>(m_marks.size());
    return m_currentRowid ? 1 : 0;
}

tagWUXRECORD* Browser::selectedRecord(int index)
{
    if (index < 0 || index >= selectedCount()) return nullptr;
    if (m_quick) return index == 0 && loadCurrent() ? m_record : nullptr;
    std::int64_t rowid = m_marks.empty() ? m_currentRowid : m_marks[static_cast<size_t>(index)];
    return dbFindRowId(m_record, m_key, rowid) ? m_record : nullptr;
}

void Browser::refill() { refillKeeping(m_currentRowid); }

void Browser::refillKeeping(std::int64_t rowid)
{
    m_rows->invalidate();
    m_nodesLoaded = false;
    long pos = rowid ? m_rows->positionOf(rowid) : -1;
    notifyRows();
    // The row itself, else the row now at its place; no change, no event.
    setCurrent(pos >= 0 ? pos : std::max(m_current, 0L));
    loadCurrent();
}

void Browser::refreshCurrent()
{
    m_rows->invalidateTexts();
    loadCurrent();
    notifyRows();
}

// ------------------------------------------------------------ tree

void Browser::loadTree()
{
    m_nodesLoaded = true;
    m_treeRowLoaded = 0;  // the reading moves the tree record
    m_nodes.clear();
    if (!m_treeRecord) return;
    const bool codes = GetFieldType(m_treeRecord, m_def.secondKey) == QVT_SEARCHCODE;
    Column shown;
    shown.id = m_def.shownField;
    shown.field = true;
    shown.format = FormatCreate(RecordFieldFormat(m_treeRecord, m_def.shownField).c_str());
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
    if (m_node >= static_cast<int>(m_nodes.size())) m_node = -1;
}

const std::vector<TreeNode>& Browser::treeNodes()
{
    if (!m_nodesLoaded) loadTree();
    return m_nodes;
}

bool Browser::selectNode(int index)
{
    if (index < -1 || index >= static_cast<int>(treeNodes().size())) return false;
    m_node = index;
    reconfigure();
    m_rows->invalidate();
    m_currentRowid = 0;
    m_current = -1;
    notifyRows();
    setCurrent(0);
    return true;
}

}  // namespace qvx::br
