// The table items of the dialog engine on the control library's table grid:
// the item's window is a "QVXTable32" window (controls/grid_api.h) whose
// grid keeps the rows, cell states and the current cell. The engine binds
// the grid to the rows' record definition (one field per column, an edit
// field under the field's display mask as cell control), moves records in
// and out, and turns the grid's notifications into the dialog's events.
#include <algorithm>
#include <span>
#include <vector>

#include "controls/combo_control.h"
#include "controls/control_messages.h"
#include "controls/edit_control.h"
#include "controls/format_mask.h"
#include "controls/format_table.h"
#include "controls/grid_api.h"
#include "controls/grid_cell.h"
#include "controls/library.h"
#include "dlg/model.h"
#include "dlg/user.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/record.h"
#include "wux/wux.h"
#include "wux/record_ptr.h"

namespace qvx {
namespace {

// Column titles and widths of a table definition: "$W[30'Nr'|200'Name']".
std::vector<std::pair<std::string, int>> definitionTitles(const std::string& text)
{
    std::vector<std::pair<std::string, int>> out;
    const size_t start = text.find("$W[");
    if (start == std::string::npos) return out;
    size_t i = start + 3;
    std::pair<std::string, int> entry{"", 0};
    bool any = false;
    while (i < text.size() && text[i] != ']') {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            entry.second = entry.second * 10 + (c - '0');
            any = true;
            ++i;
        } else if (c == '\'') {
            const size_t end = text.find('\'', i + 1);
            if (end == std::string::npos) break;
            entry.first = text.substr(i + 1, end - i - 1);
            any = true;
            i = end + 1;
        } else if (c == '|' || c == '#' || c == '/' || c == ';' || c == ',') {
            // '#' (a stretch column), '/' (a line break) and ';' or ',' (no
            // separator line) end a column as '|' does.
            out.push_back(entry);
            entry = {"", 0};
            any = false;
            ++i;
        } else {
            ++i;
        }
    }
    if (any) out.push_back(entry);
    return out;
}

// The fields a table shows: every field but the vectors (their elements
// would be shown one per row by the grid).
std::vector<const dict::FieldDef*> tableFields(const tagWUXRECORD* record)
{
    std::vector<const dict::FieldDef*> out;
    if (const RecordDef* def = RecordGetDef(record))
        for (const auto& f : def->fields())
            if (f.isText() || f.count <= 1) out.push_back(&f);
    return out;
}

// The cell control of a choice field: a drop-down list of the entries of
// its mask ("$[Zahlen;Scheck]"), each at its position as value; null when
// the mask is not one a list reads.
HWND makeChoiceList(const ControlCreate& edit)
{
    ComboFormat f;
    if (!ParseComboFormat(edit.text, f)) return nullptr;
    ControlCreate c = edit;
    c.style |= CBS_DROPDOWNLIST;
    return CreateLibraryControl(kComboClass.name, c);
}

// The cell control of a field: a drop-down list for a choice, else an edit
// field under the field's mask.
HWND makeCellControl(HWND grid, HINSTANCE instance, const tagWUXRECORD* record, const dict::FieldDef& field)
{
    ControlCreate c;
    c.parent = grid;
    c.id = field.id;
    c.style = WS_CHILD | WS_BORDER;
    c.instance = instance;
    c.text = RecordFieldFormat(record, field.id);
    if (field.type == QVT_CHOICE)
        if (HWND list = makeChoiceList(c)) return list;
    HWND edit = CreateLibraryControl(kEditClass.name, c);
    if (!edit) {
        LogMsg(-1, "Tabelle: Maske \"%s\" von Feld %u unlesbar", c.text.c_str(), field.id);
        c.text.clear();
        edit = CreateLibraryControl(kEditClass.name, c);
    }
    if (edit && field.isText() && field.size > 1) EditLimitText(edit, field.size - 1);
    return edit;
}

int rowCount(const DlgItem& item)
{
    const TableGrid* g = TableFromWindow(item.hwnd);
    return g ? static_cast<int>(g->recordCount()) : 0;
}

// The grid now has a cell active: the dialog's focus moves there.
void cellFocused(DlgItem& item)
{
    TableGrid* g = GridOf(item);
    LONG row = -1;
    int field = 0;
    if (!g || !g->getFocus(&row, &field)) return;
    Dialog& d = item.dialog();
    if (d.focus == &item && d.focusRow == row && d.focusField == field) return;
    if (d.focus != &item && !LeaveFocus(d)) return;
    d.focus = &item;
    d.focusRow = static_cast<int>(row);
    d.focusField = static_cast<WORD>(field);
    d.focusText = GridCellText(item, d.focusRow, d.focusField);
    RequestFocus(d, &item, false);  // a cell the module activated takes the screen's focus too
    FireItemEvent(item, DLGEVENT_FOCUS, d.focusRow, false, d.focusField);
}

// The grid ends the edit of its cell: the exit event with whether the
// value changed while the cell had the focus.
void cellLeft(DlgItem& item)
{
    Dialog& d = item.dialog();
    if (d.focus != &item || !d.focusField) return;
    const int row = d.focusRow;
    const WORD field = d.focusField;
    const bool changed = GridCellText(item, row, field) != d.focusText;
    d.focus = nullptr;
    d.focusRow = -1;
    d.focusField = 0;
    FireItemEvent(item, DLGEVENT_EXIT, row, changed, field);
}

// The record in the layout of the grid's rows: itself when it has the
// table record's definition (the grid reads it and copies what it keeps),
// else a copy of the table record taking the fields they share, by id; a
// record of none gives an empty row. Null when the copy cannot be made.
const tagWUXRECORD* tableLayout(const DlgItem& item, const tagWUXRECORD* record, qvx::RecordPtr* copy)
{
    if (record && RecordGetDef(record) == RecordGetDef(item.tableRecord)) return record;
    copy->reset(CreateDuplicateRecord(item.tableRecord));
    if (*copy && record) CopyRecordFields(copy->get(), record);
    return copy->get();
}

}  // namespace

TableGrid* GridOf(const DlgItem& item)
{
    return item.cls == CC_TABLE ? TableFromWindow(item.hwnd) : nullptr;
}

bool GridBind(DlgItem& item, const tagWUXRECORD* record) { return GridBindColumns(item, record, {}); }

bool GridBindColumns(DlgItem& item, const tagWUXRECORD* record, std::span<const WORD> columns)
{
    TableGrid* g = GridOf(item);
    if (!g) return false;
    if (item.tableRecord) return true;
    if (!record) return false;
    std::vector<const dict::FieldDef*> fields;
    if (columns.empty()) {
        fields = tableFields(record);
    } else {
        // Columns named by field id, in the caller's order; a field may
        // stand in more than one column.
        const RecordDef* def = RecordGetDef(record);
        for (WORD id : columns) {
            const dict::FieldDef* f = def ? def->field(id) : nullptr;
            if (!f || f->id != id) return false;
            fields.push_back(f);
        }
    }
    if (fields.empty()) return false;
    item.tableRecord = CreateDuplicateRecord(record);
    if (!item.tableRecord) return false;
    ClearRecord(item.tableRecord);
    // The grid's own rows have the record's layout: each field at its offset.
    // A grid its definition turned (one column, titled rows) keeps one
    // record per column and a field per row.
    const bool transposed = (g->flags() & TBL_TRANSPOSED) != 0;
    TableInitInfo info{transposed ? 1u : 0u, static_cast<DWORD>(fields.size()),
                       static_cast<DWORD>(GetRecordDataSize(record))};
    if (!TableInitOnRecord(item.hwnd, &info)) return false;
    const auto titles = definitionTitles(item.control.text);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const dict::FieldDef& f = *fields[i];
        TableFieldInfo fi;
        fi.fieldId = f.id;
        fi.control = makeCellControl(item.hwnd, item.form->instance, record, f);
        fi.type = f.type;
        fi.recordOffset = f.offset;
        fi.size = f.size;
        fi.gridOffset = f.offset;
        if (!TableSetHCtrl(item.hwnd, static_cast<int>(i), &fi)) {
            if (fi.control) DestroyWindow(fi.control);
            return false;
        }
        // The rows of a turned grid carry the titles of its row list; its
        // column list does not name the fields.
        if (transposed) continue;
        // Columns past the definition's titles stay hidden; a column without
        // a title of its own shows the field's caption.
        const bool shown = titles.empty() || i < titles.size();
        const int index = static_cast<int>(i);
        if (!shown) {
            const LONG width = 0;
            const int state = 0;
            g->setItemInfo(index, &width, &state, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        const std::string title = i < titles.size() && !titles[i].first.empty() ? titles[i].first : f.caption;
        if (titles.empty()) {
            const LONG width = std::max(g->defaultColumnWidth(), MeasureText(title, FONT_DIALOG) + 8);
            g->setItemInfo(index, &width, nullptr, title.c_str(), nullptr, nullptr, nullptr);
        } else if (titles[i].first.empty()) {
            g->setItemInfo(index, nullptr, nullptr, title.c_str(), nullptr, nullptr, nullptr);
        }
    }
    TableReSize(item.hwnd, 0);
    return true;
}

int GridAddRow(DlgItem& item, const tagWUXRECORD* record, int position)
{
    TableGrid* g = GridOf(item);
    if (!g || !GridBind(item, record)) return -1;
    const int count = rowCount(item);
    if (position < 0) position = count;
    if (position > count) return -1;
    qvx::RecordPtr copy;
    const tagWUXRECORD* row = tableLayout(item, record, &copy);
    if (!row) return -1;
    const LRESULT ok = SendMessage(item.hwnd, TBM_INSERTRECORD, static_cast<WPARAM>(position),
                                   reinterpret_cast<LPARAM>(const_cast<tagWUXRECORD*>(row)));
    if (!ok) return -1;
    NotifyItem(item);
    return position;
}

bool GridSetRow(DlgItem& item, const tagWUXRECORD* record, int row)
{
    if (!GridOf(item) || !record || !item.tableRecord) return false;
    if (row == rowCount(item)) return GridAddRow(item, record, row) >= 0;
    if (row < 0 || row > rowCount(item)) return false;
    qvx::RecordPtr copy;
    const tagWUXRECORD* given = tableLayout(item, record, &copy);
    if (!given) return false;
    const LRESULT ok = SendMessage(item.hwnd, TBM_SETRECORD, static_cast<WPARAM>(row),
                                   reinterpret_cast<LPARAM>(const_cast<tagWUXRECORD*>(given)));
    if (ok) NotifyItem(item);
    return ok != 0;
}

int GridGetRow(DlgItem& item, tagWUXRECORD* record, int row)
{
    TableGrid* g = GridOf(item);
    if (!g || !record || !item.tableRecord) return -1;
    if (row < 0) row = g->currentRecord();
    if (row < 0 || row >= rowCount(item)) return -1;
    if (RecordGetDef(record) == RecordGetDef(item.tableRecord))
        return static_cast<int>(SendMessage(item.hwnd, TBM_READRECORD, static_cast<WPARAM>(row),
                                            reinterpret_cast<LPARAM>(record)));
    // A record of another definition takes the fields it shares, by id.
    qvx::RecordPtr copy(CreateDuplicateRecord(item.tableRecord));
    if (!copy) return -1;
    const LRESULT read =
        SendMessage(item.hwnd, TBM_READRECORD, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(copy.get()));
    if (read >= 0) CopyRecordFields(record, copy.get());
    return read >= 0 ? row : -1;
}

bool GridDeleteRow(DlgItem& item, int row)
{
    if (!GridOf(item) || row < 0 || row >= rowCount(item)) return false;
    if (!SendMessage(item.hwnd, TBM_DELETERECORD, static_cast<WPARAM>(row), 0)) return false;
    Dialog& d = item.dialog();
    if (d.focus == &item && !d.focusField) d.focusRow = GridOf(item)->currentRecord();
    NotifyItem(item);
    return true;
}

void GridClear(DlgItem& item)
{
    if (!GridOf(item)) return;
    SendMessage(item.hwnd, gwm::LB_RESETCONTENT, 0, 0);
    Dialog& d = item.dialog();
    if (d.focus == &item) d.focusRow = -1;
    NotifyItem(item);
}

int GridCurrent(const DlgItem& item)
{
    const TableGrid* g = GridOf(item);
    return g ? g->currentRecord() : -1;
}

bool GridSetCurrent(DlgItem& item, int row)
{
    if (!GridOf(item) || row < 0 || row >= rowCount(item)) return false;
    if (SendMessage(item.hwnd, gwm::LB_SETCURSEL, static_cast<WPARAM>(row), 0) < 0) return false;
    NotifyItem(item);
    return true;
}

int GridRows(const DlgItem& item) { return rowCount(item); }

bool GridCellEditable(const DlgItem& item, int row, WORD field)
{
    const TableGrid* g = GridOf(item);
    if (!g || row < 0 || row >= g->recordCount()) return false;
    const int column = g->fieldIndex(field);
    return column >= 0 && g->canActivate(row, column);
}

std::string GridCellText(const DlgItem& item, int row, WORD field)
{
    TableGrid* g = GridOf(item);
    if (!g) return {};
    const int column = g->fieldIndex(field);
    if (column < 0 || !(g->cellState(row, column) & TCS_VISIBLE)) return {};
    return g->cellText(row, column, 1024);
}

bool GridSetColumnFormat(DlgItem& item, WORD field, const char* mask)
{
    TableGrid* g = GridOf(item);
    if (!g || !mask || g->fieldIndex(field) < 0) return false;
    // The mask goes on top of the column's format: a window of its own
    // takes it as a set-format message, the grid's own edit cell in its
    // format slot.
    GridCellControl* cell = g->cellControl(field);
    if (!cell) return false;
    bool set = false;
    if (auto* window = dynamic_cast<GridWindowCell*>(cell)) {
        set = SendMessage(window->window(), QM_SETFORMAT, 0, reinterpret_cast<LPARAM>(mask)) != 0;
    } else {
        FormatAccess f(cell->format());
        set = f && ParseMask(f.get(), mask, nullptr) != 0;
    }
    if (!set) return false;
    g->markAllDirty();
    NotifyItem(item);
    return true;
}

HWND GridFocusCell(DlgItem& item, int row, WORD field)
{
    TableGrid* g = GridOf(item);
    if (!g) return nullptr;
    Dialog& d = item.dialog();
    if (d.focus != &item && !LeaveFocus(d)) return nullptr;
    GridCellControl* c = g->setItemFocus(row, field);
    return c ? reinterpret_cast<HWND>(c->handle()) : nullptr;
}

bool GridLeave(DlgItem& item)
{
    TableGrid* g = GridOf(item);
    if (!g || !g->editing()) return false;
    g->deactivate();
    return true;
}

LRESULT GridNotification(HWND from, WORD id, WORD code)
{
    // The grid's notifications carry the grid, the end of a cell's edit the
    // cell control; commands of a cell control (its look-up, a double click)
    // come through the grid with the cell.
    DlgItem* item = ItemOf(from);
    const bool fromCell = !item;
    if (fromCell) item = ItemOf(GetParent(from));
    if (!item || item->cls != CC_TABLE) return 0;
    TableGrid* g = GridOf(*item);
    if (!g) return 0;
    EngineCall call;
    if (code == TN_KILLFOCUS) {
        cellLeft(*item);
        return 0;
    }
    if (fromCell) {
        if (code == QN_LOOKUP) FireItemEvent(*item, DLGEVENT_LOOKUP, g->currentRecord(), false, id);
        else if (code == QN_DBLCLK) FireItemEvent(*item, DLGEVENT_DBLCLICK, g->currentRecord());
        return 0;
    }
    switch (code) {
    case TN_SETFOCUS: cellFocused(*item); return 0;
    case TN_RECORDCHANGED: {
        Dialog& d = item->dialog();
        if (d.focus == item) d.focusRow = g->currentRecord();
        FireItemEvent(*item, DLGEVENT_CLICK, g->currentRecord());
        return 0;
    }
    case TN_DOUBLECLICK: FireItemEvent(*item, DLGEVENT_DBLCLICK, g->currentRecord()); return 0;
    case TN_PASTLAST:
        // The module may add a row for the user to move into; an answer of
        // 1 keeps the grid where it is.
        return FireItemEvent(*item, DLGEVENT_TABLENEWROW, rowCount(*item) - 1) != 0;
    case TN_ESCAPE: UserCancel(item->dialog()); return 0;
    default: return 0;
    }
}

}  // namespace qvx
