// The table items of the dialog engine: rows of records of one definition,
// a current row, and a state byte per cell (defaults per column for rows
// added later). Cell values show through the column field's display mask.
#include <cstring>
#include <vector>

#include "controls/edit_text.h"
#include "controls/format_mask.h"
#include "controls/format_table.h"
#include "dlg/model.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace qvx {
namespace {

// Bits of a cell's state byte. A cell takes input only with both set, so a state of 5 is editable
// and a state of 1 is not.
constexpr BYTE kEditable = 1;
constexpr BYTE kVisible = 4;

bool rowValid(const DlgGrid& g, int row) { return row >= 0 && row < static_cast<int>(g.rows.size()); }

// Gives the grid its definition from the first record it sees.
bool adopt(DlgGrid& g, const tagWUXRECORD* record)
{
    // The definition is taken once. Later records may have another one; their values are copied
    // field by field into duplicates of proto.
    if (g.proto) return true;
    if (!record) return false;
    g.proto = CreateDuplicateRecord(record);
    if (!g.proto) return false;
    GridBuildColumns(g);
    return true;
}

DlgGridRow newRow(DlgGrid& g, const tagWUXRECORD* record)
{
    DlgGridRow row;
    // Made from proto, not from the given record, so that all rows share one definition. The
    // caller checks for a null record.
    row.record = CreateDuplicateRecord(g.proto);
    if (row.record && record) CopyRecordFields(row.record, record);
    // The states run parallel to the columns: one column index serves both.
    for (const auto& c : g.columns) row.states.push_back(c.state);
    return row;
}

// A field value in a buffer of its own; texts as std::string.
struct CellValue {
    std::vector<std::uint8_t> bytes;
    // Filled with a pointer by GetFieldValue; it is not freed here.
    const char* memo = nullptr;
};

bool readCell(const DlgGridRow& row, const DlgGridColumn& col, CellValue& v)
{
    if (col.type == QVT_MEMO) return GetFieldValue(row.record, col.field, &v.memo);
    // Zeroed and 16 bytes larger than the field (size 30 gives 46), because callers read a text
    // from it up to its terminating zero.
    v.bytes.assign(col.size + 16, 0);
    return GetFieldValue(row.record, col.field, v.bytes.data());
}

}  // namespace

// Titles are matched to fields by position, not by name. Two titles for the scalar fields A, C and
// D with a vector B after A go to A and C; B uses up no title, and D gets a column that is not
// shown.
void GridBuildColumns(DlgGrid& g)
{
    const RecordDef* def = RecordGetDef(g.proto);
    if (!def) return;
    std::size_t titleIndex = 0;
    for (const auto& f : def->fields()) {
        if (!f.isText() && f.count > 1) continue;  // vectors are not shown in cells
        DlgGridColumn col;
        col.field = f.id;
        col.type = f.type;
        col.size = f.size;
        col.title = f.caption;
        col.shown = g.titles.empty() || titleIndex < g.titles.size();
        if (titleIndex < g.titles.size()) {
            // An empty title keeps the field's own caption, but its width still counts.
            if (!g.titles[titleIndex].first.empty()) col.title = g.titles[titleIndex].first;
            col.width = g.titles[titleIndex].second;
        }
        ++titleIndex;
        col.format = FormatCreate(RecordFieldFormat(g.proto, f.id).c_str());
        if (!col.format) col.format = FormatCreate("");
        g.columns.push_back(std::move(col));
    }
}

DlgGrid* GridOf(DlgItem& item) { return item.cls == DLGC_GRID ? item.grid.get() : nullptr; }

// Returns the new row's index or -1. With 3 rows, a negative position or 3 appends and 4 is
// refused; a first record has given the grid its definition even then.
int GridAddRow(DlgItem& item, const tagWUXRECORD* record, int position)
{
    DlgGrid* g = GridOf(item);
    if (!g || !adopt(*g, record)) return -1;
    const int count = static_cast<int>(g->rows.size());
    if (position < 0) position = count;
    if (position > count) return -1;
    DlgGridRow row = newRow(*g, record);
    if (!row.record) return -1;
    g->rows.insert(g->rows.begin() + position, std::move(row));
    // Keeps the current row on the same record: with row 2 current, an insertion at 1 makes it 3.
    // Without a current row, -1 stays.
    if (g->current >= position) ++g->current;
    NotifyItem(item);
    return position;
}

bool GridSetRow(DlgItem& item, const tagWUXRECORD* record, int row)
{
    DlgGrid* g = GridOf(item);
    if (!g || !record) return false;
    // The row just past the end appends, but only once the grid has a definition; before that the
    // call fails.
    if (g->proto && row == static_cast<int>(g->rows.size())) return GridAddRow(item, record, row) >= 0;
    if (!rowValid(*g, row)) return false;
    // Cleared first, so that no old value stays in a field the given record does not supply.
    ClearRecord(g->rows[row].record);
    CopyRecordFields(g->rows[row].record, record);
    NotifyItem(item);
    return true;
}

// A negative row means the current one, and the result tells which row was read; without a current
// row it is -1.
int GridGetRow(DlgItem& item, tagWUXRECORD* record, int row)
{
    DlgGrid* g = GridOf(item);
    if (!g || !record) return -1;
    if (row < 0) row = g->current;
    if (!rowValid(*g, row)) return -1;
    if (RecordGetDef(record) == RecordGetDef(g->rows[row].record)) {
        if (!CopyRecord(record, g->rows[row].record)) return -1;
    } else {
        CopyRecordFields(record, g->rows[row].record);
    }
    return row;
}

bool GridDeleteRow(DlgItem& item, int row)
{
    DlgGrid* g = GridOf(item);
    if (!g || !rowValid(*g, row)) return false;
    DestroyRecord(g->rows[row].record);
    g->rows.erase(g->rows.begin() + row);
    const int count = static_cast<int>(g->rows.size());
    // With rows 0 to 4 and row 3 current, deleting row 1 makes it 2. Deleting the current row
    // leaves the index on its successor, or on the new last row if it was the last; deleting the
    // only row gives -1.
    if (g->current > row || g->current >= count) --g->current;
    Dialog& d = item.dialog();
    if (d.focus == &item && d.focusRow >= count) d.focusRow = g->current;
    NotifyItem(item);
    return true;
}

// The definition, the columns and their default states stay, so rows added afterwards look like
// the earlier ones.
void GridClear(DlgItem& item)
{
    DlgGrid* g = GridOf(item);
    if (!g) return;
    for (auto& r : g->rows) DestroyRecord(r.record);
    g->rows.clear();
    g->current = -1;
    Dialog& d = item.dialog();
    if (d.focus == &item) d.focusRow = -1;
    NotifyItem(item);
}

bool GridSetCurrent(DlgItem& item, int row)
{
    DlgGrid* g = GridOf(item);
    if (!g || (row != -1 && !rowValid(*g, row))) return false;
    g->current = row;
    NotifyItem(item);
    return true;
}

bool GridSetState(DlgItem& item, int row, WORD field, BYTE state)
{
    DlgGrid* g = GridOf(item);
    if (!g) return false;
    const int col = g->column(field);
    if (col < 0) return false;
    // With 3 rows, row 3 addresses the column default that newRow copies; rows 0 to 2 keep their
    // own states.
    if (row == static_cast<int>(g->rows.size())) {
        g->columns[col].state = state;  // the default of rows added later
    } else if (rowValid(*g, row)) {
        g->rows[row].states[col] = state;
    } else {
        return false;
    }
    NotifyItem(item);
    return true;
}

BYTE GridState(const DlgItem& item, int row, WORD field)
{
    const DlgGrid* g = item.grid.get();
    if (!g) return 0;
    const int col = g->column(field);
    if (col < 0) return 0;
    if (row == static_cast<int>(g->rows.size())) return g->columns[col].state;
    return rowValid(*g, row) ? g->rows[row].states[col] : 0;
}

bool GridCellEditable(const DlgItem& item, int row, WORD field)
{
    const BYTE s = GridState(item, row, field);
    // The row is checked again because GridState answers for the row past the end with the column
    // default, which may have both bits set.
    return item.grid && rowValid(*item.grid, row) && (s & (kEditable | kVisible)) == (kEditable | kVisible);
}

std::string GridCellText(DlgItem& item, int row, WORD field)
{
    DlgGrid* g = GridOf(item);
    if (!g || !rowValid(*g, row)) return {};
    const int c = g->column(field);
    // A hidden cell reads as empty, whatever its record holds.
    if (c < 0 || !(g->rows[row].states[c] & kVisible)) return {};
    const DlgGridColumn& col = g->columns[c];
    CellValue v;
    if (!readCell(g->rows[row], col, v)) return {};
    if (col.type == QVT_MEMO) return v.memo ? v.memo : "";
    std::string text;
    if (col.type == QVT_TEXT) return reinterpret_cast<const char*>(v.bytes.data());
    if (!editTextFromValue(col.format, col.type, v.bytes.data(), text)) return {};
    FormatAccess f(col.format);
    EditState s{text, 0, 0};
    if (f && editNormalise(*f.get(), s)) text = s.text;
    return text;
}

bool GridSetCellText(DlgItem& item, int row, WORD field, const std::string& text)
{
    DlgGrid* g = GridOf(item);
    if (!g || !rowValid(*g, row)) return false;
    const int c = g->column(field);
    if (c < 0) return false;
    const DlgGridColumn& col = g->columns[c];
    if (col.type == QVT_MEMO) {
        const char* memo = text.c_str();
        return SetFieldValue(g->rows[row].record, field, &memo) && (NotifyItem(item), true);
    }
    std::string typed = text;
    {
        // The format access ends with this block, before editValueFromText works with the same
        // format.
        FormatAccess f(col.format);
        EditState s{typed, 0, 0};
        if (f && editNormalise(*f.get(), s)) typed = s.text;
    }
    CellValue v;
    v.bytes.assign(col.size + 16, 0);
    const bool ok = col.type == QVT_TEXT
                        ? StrToValue(typed.c_str(), QVT_TEXT, v.bytes.data(), 0, col.size)
                        : editValueFromText(col.format, typed, col.type, v.bytes.data(), col.size);
    // The text is converted in a local buffer first, so input that does not convert leaves the
    // record unchanged.
    if (!ok || !SetFieldValue(g->rows[row].record, field, v.bytes.data())) return false;
    NotifyItem(item);
    return true;
}

// A size of 0 stands for the field's size when a text column is read as text, and for
// DLG_TEXT_SIZE when another type is converted to text.
bool GridCellGet(DlgItem& item, int row, WORD field, int type, void* value, std::size_t size)
{
    DlgGrid* g = GridOf(item);
    if (!g || !value || !rowValid(*g, row)) return false;
    const int c = g->column(field);
    if (c < 0) return false;
    const DlgGridColumn& col = g->columns[c];
    if (type == col.type) {
        if (type == QVT_TEXT) {
            CellValue v;
            if (!readCell(g->rows[row], col, v)) return false;
            const char* text = reinterpret_cast<const char*>(v.bytes.data());
            const std::size_t cap = size ? size : col.size;
            // The terminating zero must fit too: a capacity of 10 takes 9 bytes of text. Longer
            // text is refused, not cut.
            if (std::strlen(text) >= cap) return false;
            std::memcpy(value, text, std::strlen(text) + 1);
            return true;
        }
        // The size is not consulted here; the caller's buffer must hold the field's whole value.
        return GetFieldValue(g->rows[row].record, field, value);
    }
    // Other types are converted by way of the displayed text, so the column's mask and the visible
    // bit affect the result.
    const std::string text = GridCellText(item, row, field);
    if (type == QVT_TEXT) {
        const std::size_t cap = size ? size : DLG_TEXT_SIZE;
        if (text.size() >= cap) return false;
        std::memcpy(value, text.c_str(), text.size() + 1);
        return true;
    }
    return editValueFromText(col.format, text, type, value, size) != 0;
}

bool GridCellSet(DlgItem& item, int row, WORD field, int type, const void* value)
{
    DlgGrid* g = GridOf(item);
    if (!g || !rowValid(*g, row)) return false;
    const int c = g->column(field);
    if (c < 0) return false;
    const DlgGridColumn& col = g->columns[c];
    bool ok;
    // A null value clears the field.
    if (!value) {
        ok = ClearField(g->rows[row].record, field);
    } else if (type == col.type) {
        ok = SetFieldValue(g->rows[row].record, field, value);
    } else {
        std::string text;
        if (type == QVT_TEXT) {
            text = static_cast<const char*>(value);
        } else {
            char buffer[1024];
            if (!ValueToStr(type, value, buffer)) return false;
            text = buffer;
        }
        // Returns directly because GridSetCellText notifies the item itself.
        return GridSetCellText(item, row, field, text);
    }
    if (ok) NotifyItem(item);
    return ok;
}

bool GridSetColumnFormat(DlgItem& item, WORD field, const char* mask)
{
    DlgGrid* g = GridOf(item);
    if (!g || !mask) return false;
    const int c = g->column(field);
    if (c < 0) return false;
    {
        // The mask is parsed into the column's existing format, and the access to it ends before
        // the item is notified.
        FormatAccess f(g->columns[c].format);
        if (!f || !ParseMask(f.get(), mask, nullptr)) return false;
    }
    NotifyItem(item);
    return true;
}

}  // namespace qvx
