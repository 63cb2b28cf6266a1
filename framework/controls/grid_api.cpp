/*
 * Ties a grid model to a window and offers it to callers that hold just window handles. Creating a
 * TableControl builds the TableGrid and its callbacks to the parent; after that, messages reach
 * TableControl::message, which handles place, size and text and hands the rest to the model. The
 * free functions first resolve a handle to the model through TableFromWindow or FindGridWindow,
 * then call the model directly or go through a window message. The drop-down functions take one
 * step more, from the model to the control that edits a field's cells. The model belongs to the
 * control and dies in destroy, so a looked-up pointer is for immediate use.
 */
#include "controls/grid_api.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "controls/edit_control.h"
#include "controls/header_control.h"
#include "controls/library.h"
#include "controls/library_classes.h"
#include "res/resource.h"
#include "utils/strings.h"
#include "win/window.h"

namespace qvx {

namespace {

// The nearest ancestor dialog (class code 18) that answers the currency pair.
bool dialogCurrencyPair(HWND grid, LONG& first, LONG& second)
{
    // The walk starts at the parent and does not stop at the first dialog: one that answers 0 is
    // passed over and the next outer one is asked.
    for (HWND w = GetParent(grid); w; w = GetParent(w)) {
        // The class type is looked up first; a window that fails this test is still asked by
        // message for its class code, and counts as a dialog when either says so.
        if (GetClassType(w) != CC_DIALOG && SendMessage(w, TBM_CLASSCODE, 0, 0) != CC_DIALOG) continue;
        // The answer goes into locals, so first and second keep the caller's values when no dialog
        // replies.
        LONG a = -1, b = -1;
        if (SendMessage(w, TBM_CURRENCYPAIR, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b))) {
            first = a;
            second = b;
            return true;
        }
    }
    return false;
}

// A missing child and a window that is no grid both end as null here, so callers need one test.
TableGrid* gridOf(HWND window, int id) { return TableFromWindow(FindGridWindow(window, id)); }

}  // namespace

// Just keeps the place; the model does not exist until create has run. Since grid() and message
// dereference grid_ unchecked, neither may be used before create or after destroy.
TableControl::TableControl(const ControlCreate& create, int x, int y, int width, int height)
    : Control(create), x_(x), y_(y), width_(width), height_(height)
{
}

// Builds the model first, then its callbacks, then sizes the window from the model, because the
// model works out its own window rectangle from the text and the place given.
bool TableControl::create(const ControlCreate& create)
{
    HWND hwnd = window();
    GridCreate c;
    c.style = create.style;
    // Borrowed from create.text, which has to outlive the construction of the grid below.
    c.text = create.text.c_str();
    c.x = x_;
    c.y = y_;
    c.width = width_;
    c.height = height_;
    c.id = create.id;
    c.window = hwnd;
    c.baseX = DialogBaseUnitX();
    grid_ = std::make_unique<TableGrid>(c);
    // The callbacks capture the window handle, not the parent, and look the parent up on each
    // call, so they follow a window that is given another parent.
    grid_->sendToParent = [hwnd](UINT msg, WPARAM w, LPARAM l) { return SendMessage(GetParent(hwnd), msg, w, l); };
    grid_->postToParent = [hwnd](UINT msg, WPARAM w, LPARAM l) { PostControlMessage(GetParent(hwnd), msg, w, l); };
    grid_->currencyPair = [hwnd](LONG& first, LONG& second) { return dialogCurrencyPair(hwnd, first, second); };
    grid_->measureText = [](std::string_view text, bool) { return MeasureText(text, FONT_DIALOG); };
    // A size change that starts in the grid keeps the top left corner and alters width and height
    // alone. The captured this is good for as long as the grid, which this control owns.
    grid_->onResize = [this](int w, int h) { setRectXYWH(rect().left, rect().top, w, h); };
    setClassCode(TABLE_CLASS_CODE);
    setRectXYWH(x_, y_, grid_->windowRect().width(), grid_->windowRect().height());
    // The properties lend out raw pointers to the grid and its row and column lines; they own
    // nothing. The casts only drop const, because SetProp takes a plain handle.
    SetProp(hwnd, "CtlInfo", grid_.get());
    SetProp(hwnd, "RowInfo", const_cast<GridLines*>(&grid_->rows()));
    SetProp(hwnd, "ColInfo", const_cast<GridLines*>(&grid_->columns()));
    // The default cell control of field 0: an edit field.
    ControlCreate edit;
    edit.parent = hwnd;
    edit.style = WS_CHILD | WS_BORDER | WS_TABSTOP;
    edit.exStyle = WS_EX_CLIENTEDGE;
    edit.instance = create.instance;
    // The edit window is handed over to the grid inside a GridWindowCell. If it cannot be created,
    // the grid goes without a default cell control and create still succeeds.
    if (HWND e = CreateLibraryControl(kEditClass.name, edit)) grid_->setDefaultCellControl(std::make_unique<GridWindowCell>(e));
    return true;
}

void TableControl::destroy()
{
    // RowInfo and ColInfo point into the grid, so they go before reset frees it. CurInfo is there
    // only if DlgTableCellSetCurIdx has been called; removing an absent property does nothing.
    for (const char* name : {"RowInfo", "ColInfo", "CurInfo"}) RemoveProp(window(), name);
    grid_.reset();
}

LRESULT TableControl::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // Gathers the window rectangles of the other grids under the same parent, leaving this one out
    // so that it is not aligned with itself.
    case TBM_ALIGN: {
        std::vector<GridRect> others;
        for (HWND sibling : GetChildWindows(GetParent(window())))
            if (TableGrid* g = TableFromWindow(sibling); g && g != grid_.get()) others.push_back(g->windowRect());
        // The model takes over the control's present position before aligning, since alignWith has
        // to start from where the window now stands.
        grid_->moveWindow(rect().left, rect().top);
        grid_->alignWith(others);
        return 0;
    }
    case wm::SetText:
        // A null text leaves the window text alone, but the grid still gets the message.
        if (const char* text = reinterpret_cast<const char*>(lParam)) SetWindowText(window(), text);
        return grid_->message(msg, wParam, lParam);
    case wm::Size:
        // The low word is the width and the high word the height: lParam 0x00C80140 gives 320 by
        // 200. The control's rectangle is updated before the grid reacts to the message.
        setRectXYWH(rect().left, rect().top, LoWord(static_cast<WPARAM>(lParam)), HiWord(static_cast<WPARAM>(lParam)));
        return grid_->message(msg, wParam, lParam);
    default:
        return grid_->message(msg, wParam, lParam);
    }
}

HWND CreateTableControl(const ControlCreate& create, int x, int y, int width, int height)
{
    return BindControl(std::make_unique<TableControl>(create, x, y, width, height), create);
}

TableGrid* TableFromWindow(HWND hwnd)
{
    auto* c = ControlAs<TableControl>(hwnd);
    return c ? &c->grid() : nullptr;
}

HWND FindGridWindow(HWND window, int id)
{
    // An id other than 0 is cut to 16 bits for the child search. The result is checked again, so a
    // child that exists but is no grid gives null as well.
    HWND grid = id == 0 ? window : ControlChild(window, static_cast<WORD>(id));
    return TableFromWindow(grid) ? grid : nullptr;
}

}  // namespace qvx

using namespace qvx;

// ------------------------------------------------------------------ window

HWND TableCreate(HWND parent, HINSTANCE instance, WORD id, DWORD style, const char* text, int x, int y, int width,
                 int height)
{
    ControlCreate c;
    c.parent = parent;
    c.id = id;
    c.style = style;
    // A std::string cannot be made from a null pointer, so null becomes the empty text.
    c.text = text ? text : "";
    c.instance = instance;
    return CreateTableControl(c, x, y, width, height);
}

// Goes through the control, so alignment, window text and size are handled before the model sees
// the message.
LRESULT TableWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* c = ControlAs<TableControl>(hwnd);
    return c ? c->message(msg, wParam, lParam) : 0;
}

// Goes straight to the model and bypasses TableControl::message: a size or text message sent this
// way does not change the control's rectangle or window text.
LRESULT TableDataWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TableGrid* grid = TableFromWindow(hwnd);
    return grid ? grid->message(msg, wParam, lParam) : 0;
}

LONG TableReSize(HWND grid, int keepWidth)
{
    TableGrid* g = TableFromWindow(grid);
    return g ? g->reSize(keepWidth != 0) : 0;
}

int TableInitOnRecord(HWND grid, const TableInitInfo* info)
{
    TableGrid* g = TableFromWindow(grid);
    return g && info ? g->initOnRecord(*info) : 0;
}

int TableSetHCtrl(HWND grid, int index, const TableFieldInfo* info)
{
    TableGrid* g = TableFromWindow(grid);
    return g && info ? g->setHCtrl(index, *info) : 0;
}

int TableGetFieldIndex(HWND grid, int field)
{
    TableGrid* g = TableFromWindow(grid);
    return g ? g->fieldIndex(field) : -1;
}

int TableGetFieldInfo(HWND grid, int index, TableFieldInfo* out)
{
    TableGrid* g = TableFromWindow(grid);
    return g && out && g->fieldInfo(index, *out) ? 1 : 0;
}

DWORD GetTblElementContextHelpId(HWND grid, int x, int y)
{
    TableGrid* g = TableFromWindow(grid);
    int row = -1, col = -1;
    if (!g || !g->hitTest(x, y, row, col) || col < 0) return 0;
    TableFieldInfo info;
    // In a transposed grid the fields run down the rows. A hit at row 2, column 5 means field
    // index 5 normally and 2 when transposed.
    const int field = (g->flags() & TBL_TRANSPOSED) ? row : col;
    return g->fieldInfo(field, info) ? info.helpId : 0;
}

// ----------------------------------------------------------------- modules

namespace {

// Shared by reading and writing, which differ in the message alone. Answers 0 without a grid,
// otherwise whatever the grid's window replies.
LRESULT sendValue(HWND window, int id, UINT msg, LONG record, WORD field, WORD type, const void* value)
{
    HWND grid = FindGridWindow(window, id);
    if (!grid) return 0;
    // The block lives on the stack, which works because SendMessage returns only after the message
    // is handled; a posted message would find it gone.
    TableValueBlock block;
    block.record = record;
    block.field = field;
    block.type = type;
    block.value = const_cast<void*>(value);
    return SendMessage(grid, msg, 0, reinterpret_cast<LPARAM>(&block));
}

// A field argument as message 1326 and 1350 take it: its index, or the
// number itself when it names no field.
WPARAM titleIndex(TableGrid* g, int field, WORD which)
{
    const int i = g->fieldIndex(field);
    // The index fills the low word and which the high word: a field id found at index 3 with which
    // 1 gives 0x00010003. The cast to WORD keeps the sign bits of a negative field from spilling
    // into the high word.
    return static_cast<WPARAM>(static_cast<WORD>(i >= 0 ? i : field)) | (static_cast<WPARAM>(which) << 16);
}

}  // namespace

BOOL DlgTableItemGetValue(HWND window, int id, LONG record, WORD field, WORD type, void* value)
{
    return sendValue(window, id, TBM_GETVALUE, record, field, type, value) ? 1 : 0;
}

BOOL DlgTableItemSetValue(HWND window, int id, LONG record, WORD field, WORD type, const void* value)
{
    return sendValue(window, id, TBM_PUTVALUE, record, field, type, value) ? 1 : 0;
}

BOOL DlgTableItemSetState(HWND window, int id, WORD row, WORD column, BYTE state)
{
    HWND grid = FindGridWindow(window, id);
    if (!grid) return 0;
    // Row in the low word, column in the high word: row 2, column 3 gives 0x00030002. The column
    // is widened to DWORD before the shift, because a WORD would become a signed int and a column
    // of 0x8000 or more would reach its sign bit.
    const LPARAM cell = static_cast<LPARAM>(row | (static_cast<DWORD>(column) << 16));
    return SendMessage(grid, TBM_SETSTATE, state, cell) ? 1 : 0;
}

void DlgTableItemSetFocus(HWND window, int id, LONG record, int field)
{
    if (TableGrid* g = gridOf(window, id)) g->setItemFocus(record, field);
}

// Posts the request to the window passed in, with the grid's handle in wParam, so the focus moves
// when that message is handled. The result 1 means the grid was found, not that the focus has
// moved.
BOOL DlgTableItemPostSetFocus(HWND window, int id, WORD row, WORD column)
{
    HWND grid = FindGridWindow(window, id);
    if (!grid) return 0;
    PostControlMessage(window, TBM_GIVEFOCUS, reinterpret_cast<WPARAM>(grid),
                static_cast<LPARAM>(row | (static_cast<DWORD>(column) << 16)));
    return 1;
}

// Needs both forms of the grid: the model to turn the field into an index, the handle to send the
// message.
BOOL DlgTableItemSetTitle(HWND window, int id, int field, WORD which, const char* text)
{
    HWND grid = FindGridWindow(window, id);
    TableGrid* g = TableFromWindow(grid);
    if (!g) return 0;
    return SendMessage(grid, TBM_SETTITLE, titleIndex(g, field, which), reinterpret_cast<LPARAM>(text)) ? 1 : 0;
}

BOOL DlgTableItemGetTitle(HWND window, int id, int field, WORD which, char* buffer, std::size_t size)
{
    TableGrid* g = gridOf(window, id);
    if (!g || !buffer || size == 0) return 0;
    // Packs the field as the setter does and takes the low word back out, so both functions
    // resolve a field argument alike. On failure the buffer is left untouched.
    const WPARAM w = titleIndex(g, field, which);
    std::string title;
    if (!g->getTitle(static_cast<int>(w & 0xFFFF), which != 0, title)) return 0;
    copyText(buffer, size, title);
    return 1;
}

int DlgTableItemGetType(HWND window, int id, int fieldId)
{
    TableGrid* g = gridOf(window, id);
    // Accepts field ids only: an index, which lies below TABLE_FIELD_ID_BASE, gives 0 even if such
    // a field exists.
    if (!g || fieldId < TABLE_FIELD_ID_BASE) return 0;
    TableFieldInfo info;
    return g->fieldInfo(g->fieldIndex(fieldId), info) ? static_cast<int>(info.type) : 0;
}

BOOL DlgTableGetFocus(HWND window, int id, LONG* record, int* fieldId)
{
    TableGrid* g = gridOf(window, id);
    return g && g->getFocus(record, fieldId) ? 1 : 0;
}

BOOL DlgTableSelectControlByTitle(HWND window, int id, LONG record, const char* title)
{
    TableGrid* g = gridOf(window, id);
    return g && title && g->selectControlByTitle(record, title) ? 1 : 0;
}

BOOL DlgTableSetItemData(HWND window, int id, LONG record, DWORD data)
{
    TableGrid* g = gridOf(window, id);
    return g ? g->setItemData(record, data) : 0;
}

BOOL DlgTableGetItemData(HWND window, int id, LONG record, DWORD* data)
{
    TableGrid* g = gridOf(window, id);
    return g && data && g->getItemData(record, *data) ? 1 : 0;
}

LONG DlgTableFindItemData(HWND window, int id, LONG start, DWORD data)
{
    TableGrid* g = gridOf(window, id);
    return g ? g->findItemData(start, data) : -1;
}

int DlgTableSetItemBitmap(HWND window, int id, int fieldId, GridBitmap filled, GridBitmap empty)
{
    TableGrid* g = gridOf(window, id);
    return g ? g->setItemBitmap(fieldId, filled, empty) : 0;
}

GridBitmap DlgTableLoadBitmap(HINSTANCE module, WORD bitmapId)
{
    constexpr std::uint16_t kBitmapType = 2;
    // Checks that the resource exists before allocating, so a non-null result names a bitmap that
    // was found in the module.
    if (!module || !FindResourceBytes(module, ResId(kBitmapType), ResId(bitmapId))) return nullptr;
    // The caller owns this object and returns it through DlgTableFreeBitmap. It is built from the
    // module handle and the id, not from the bitmap's bytes.
    return new GridBitmapResource{module, bitmapId};
}

void DlgTableFreeBitmap(GridBitmap bitmap) { delete bitmap; }

BOOL DlgTableGetItemInfo(HWND window, int id, int field, LONG* width, int* state, char* title, int* type,
                         GridBitmap* filled, GridBitmap* empty, std::size_t titleSize)
{
    TableGrid* g = gridOf(window, id);
    if (!g) return 0;
    std::string text;
    // The title is fetched through a local string, and only when the caller wants it; the other
    // pointers go to the grid as they came. Title must have room for titleSize characters.
    if (!g->getItemInfo(field, width, state, title ? &text : nullptr, type, filled, empty)) return 0;
    if (title) copyText(title, titleSize, text);
    return 1;
}

BOOL DlgTableSetItemInfo(HWND window, int id, int field, const LONG* width, const int* state, const char* title,
                         const int* type, const GridBitmap* filled, const GridBitmap* empty)
{
    TableGrid* g = gridOf(window, id);
    return g ? g->setItemInfo(field, width, state, title, type, filled, empty) : 0;
}

BOOL DlgTableGetColWidth(HWND window, int id, LONG* widths, int n)
{
    TableGrid* g = gridOf(window, id);
    return g ? g->getColWidth(widths, n) : 0;
}

int DlgTableScroll(HWND window, int id, int code, int position)
{
    TableGrid* g = gridOf(window, id);
    return g ? g->scroll(true, code, position) : -1;
}

LONG DlgTableGetSelCount(HWND window, int id)
{
    TableGrid* g = gridOf(window, id);
    // The -1 tells a missing grid from a grid that reports a count of 0.
    return g ? g->selCount() : -1;
}

int DlgTableGetSel(HWND window, int id, int n, LONG* records)
{
    TableGrid* g = gridOf(window, id);
    return g ? g->getSel(n, records) : -1;
}

BOOL DlgTableSetSel(HWND window, int id, LONG record, BOOL select)
{
    TableGrid* g = gridOf(window, id);
    return g ? g->setSel(record, select != 0) : 0;
}

int DlgTableSetStyle(HWND window, int id, LONG record, WORD bits, BOOL set)
{
    TableGrid* g = gridOf(window, id);
    return g ? g->setRowStyle(record, bits, set != 0) : -1;
}

BOOL DlgTableEndEdit(HWND window, int id, BOOL forgetCell)
{
    TableGrid* g = gridOf(window, id);
    return g ? g->endEdit(forgetCell != 0) : 0;
}

BOOL DlgTableFlush(HWND window, int id)
{
    TableGrid* g = gridOf(window, id);
    return g ? g->flush() : 0;
}

BOOL DlgTableOnEvent(HWND window, int id, TBLEVENTPROC callback, tagWUXRECORD* record, LPARAM user)
{
    TableGrid* g = gridOf(window, id);
    return g ? g->onEvent(callback, record, user) : 0;
}

void DlgTableCellSetCurIdx(HWND window, int id, int row, int column, int index)
{
    HWND grid = FindGridWindow(window, id);
    TableGrid* g = TableFromWindow(grid);
    if (!g) return;
    CTableCurInfo* info = g->curInfo(true);
    // Set again on every call before the index is stored, so the property names the object the
    // grid has just returned.
    SetProp(grid, "CurInfo", info);
    info->SetCellCurIdx(row, column, index);
}

BOOL DlgTableSetContextMenu(HWND window, int id, WORD field, HINSTANCE instance, const char* menu)
{
    TableGrid* g = gridOf(window, id);
    if (!g || !menu) return FALSE;
    std::optional<Menu> loaded = LoadMenuResource(instance, ResId(menu));
    // Loading comes before the grid is touched, so a menu that cannot be loaded leaves the field's
    // present menu in place.
    if (!loaded) return FALSE;
    g->setContextMenu(field, std::move(*loaded));
    return TRUE;
}

BOOL DlgTableSetMiniBrowser(HWND window, int id, WORD field, CMiniBrowserRoot* provider)
{
    TableGrid* g = gridOf(window, id);
    GridCellControl* cell = g ? g->cellControl(field) : nullptr;
    // A failed EditSetMiniBrowser leaves the provider with this function, which deletes it. Either
    // way the caller has given the pointer up and must not use or delete it afterwards.
    if (!cell || !EditSetMiniBrowser(reinterpret_cast<HWND>(cell->handle()), provider)) {
        delete provider;
        return FALSE;
    }
    return TRUE;
}

namespace {

// The drop-down list of a field's cells, null when its cells have none.
ComboControl* comboOf(HWND window, int id, WORD field)
{
    TableGrid* g = gridOf(window, id);
    GridCellControl* cell = g ? g->cellControl(field) : nullptr;
    // Null has three causes: no grid, no cell control for the field, or a cell control of another
    // kind such as an edit field.
    return cell ? ControlAs<ComboControl>(reinterpret_cast<HWND>(cell->handle())) : nullptr;
}

}  // namespace

// Two cases: a field that already has a list keeps its control and loses the entries; another
// field gets a new, empty list window in place of its cell control. Call it before
// DlgTableComboAdd when the cells are still edit fields, as adding fails without a list.
BOOL DlgTableComboClear(HWND window, int id, WORD field)
{
    if (ComboControl* combo = comboOf(window, id, field)) {
        combo->clearItems();
        return TRUE;
    }
    HWND grid = FindGridWindow(window, id);
    TableGrid* g = TableFromWindow(grid);
    // The field is checked before a window is created, so an unknown field costs nothing to undo.
    if (!g || g->fieldIndex(field) < 0) return FALSE;
    ControlCreate c;
    c.parent = grid;
    c.id = field;
    c.style = WS_CHILD | WS_BORDER | CBS_DROPDOWNLIST;
    HWND list = CreateLibraryControl(kComboClass.name, c);
    if (!list) return FALSE;
    // On success the list window passes to the grid. On refusal it still belongs here and is
    // destroyed, or it would linger as a child of the grid.
    if (!g->replaceCellControl(field, list)) {
        DestroyWindow(list);
        return FALSE;
    }
    return TRUE;
}

int DlgTableComboAdd(HWND window, int id, WORD field, const char* text, WORD data)
{
    ComboControl* combo = comboOf(window, id, field);
    if (!combo || !text) return -1;
    combo->addItem(text, data);
    // Cells may already hold the value of the new entry and can now show its text, so the whole
    // grid is marked for redrawing.
    if (TableGrid* g = gridOf(window, id)) g->markAllDirty();
    // Counts withheld entries too, so after adding three and withholding one the next call returns
    // 4, while DlgTableComboItems lists 3.
    return static_cast<int>(combo->items().size());
}

BOOL DlgTableComboWithhold(HWND window, int id, WORD field, WORD data)
{
    ComboControl* combo = comboOf(window, id, field);
    return combo && combo->withhold(data);
}

// Returns copies, so the result stays usable after the list is cleared or its window destroyed.
std::vector<ComboItem> DlgTableComboItems(HWND window, int id, WORD field)
{
    std::vector<ComboItem> offered;
    if (const ComboControl* combo = comboOf(window, id, field))
        std::ranges::copy_if(combo->items(), std::back_inserter(offered), &ComboItem::offered);
    return offered;
}
