/*
 * Plays a user's actions on a dialog's items, cells, menus and pages and raises the events those
 * actions cause. The usual path checks that the action is possible, opens an EngineCall, moves the
 * focus through LeaveFocus or UserFocus, changes the item and then fires its event, so a handler
 * finds the new state. The dialog's focus, focusRow, focusField and focusText are the shared
 * record of where the user is. A focus that cannot leave its item stops most item actions with
 * false, while the confirming and command paths still report true.
 */
#include "dlg/user.h"

#include <algorithm>
#include <vector>

#include "controls/chart.h"
#include "controls/chart_layout.h"
#include "controls/chart_server.h"
#include "controls/control_messages.h"
#include "controls/edit_control.h"
#include "controls/edit_text.h"
#include "controls/format_table.h"
#include "controls/grid_api.h"
#include "controls/listview.h"
#include "controls/win_messages.h"
#include "dlg/auto_size.h"
#include "dlg/item_places.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/window.h"

namespace qvx {
namespace {

// Covers the classes that take typed text. Of these, UserTypeText sends just CC_EDIT through a
// format mask.
bool typingItem(const DlgItem& item)
{
    return item.cls == CC_EDIT || item.cls == CC_MLEDIT || item.cls == CC_COMBO;
}

bool validEntry(const DlgItem& item, int index)
{
    return index >= 0 && index < static_cast<int>(item.entries.size());
}

// GridOf is tested first, so an item without a grid is turned away before its rows are counted.
bool validRow(const DlgItem& grid, int row) { return GridOf(grid) && row >= 0 && row < GridRows(grid); }

// The cell gets the focus as a click on it gives it: activated when it can
// be, else the row becomes current and the dialog's focus rests on the
// cell (a look-up in a cell the user cannot edit).
void focusCell(DlgItem& grid, int row, WORD field)
{
    // Resting on the same cell already, the focus stays and no second click or focus event is
    // raised.
    Dialog& d = grid.dialog();
    if (d.focus == &grid && d.focusRow == row && d.focusField == field) return;
    if (GridCellEditable(grid, row, field) && GridFocusCell(grid, row, field)) return;
    if (!LeaveFocus(d)) return;
    // The click is fired just when the current row changes, and before the focus event, so the
    // dialog hears of the row before it hears of the cell.
    if (GridCurrent(grid) != row) {
        GridSetCurrent(grid, row);
        FireItemEvent(grid, DLGEVENT_CLICK, row);
    }
    d.focus = &grid;
    d.focusRow = row;
    d.focusField = field;
    // Keeps the cell's text as it is when the focus arrives, as UserFocus does with an item's
    // text.
    d.focusText = GridCellText(grid, row, field);
    FireItemEvent(grid, DLGEVENT_FOCUS, row, false, field);
}

// Types text into an edit state through the mask; false at the first
// character it refuses.
bool typeInto(DWORD format, EditState& s, std::string_view text)
{
    // Without a usable format there is no mask: the whole text is appended at the end, whatever
    // the selection in s, and nothing is refused.
    FormatAccess f(format);
    if (!f) {
        s.text.append(text);
        return true;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c;
        i += utf8Next(text, i, c);
        // What was typed before a refusal stays in s. If the third character of "12x4" is refused,
        // s holds the result of "12" and the "4" is not tried.
        if (editTypeChar(*f.get(), s, c) == TypeResult::Refused) return false;
    }
    return true;
}

// Searches submenus to any depth. A popup entry leads to its own items and its id is not compared,
// so a command equal to a popup's id is not found through it.
bool commandKnown(const std::vector<MenuItem>& items, WORD command)
{
    for (const auto& m : items)
        if ((m.popup && commandKnown(m.items, command)) || (!m.popup && m.id == command && !(m.flags & kMenuGrayed)))
            return true;
    return false;
}

// The toolbar is asked first and its separators are passed over; a command missing there may still
// come from the menu.
bool hasCommand(const Dialog& d, WORD command)
{
    if (d.toolbar)
        for (const auto& t : d.toolbar->items)
            if (!t.isSeparator() && t.id == command) return true;
    return d.menu && commandKnown(d.menu->items, command);
}

// OK or Cancel through the dialog's own button (its click event first),
// else directly.
bool confirm(Dialog& d, WORD id)
{
    // A multi-page dialog skips this search and goes the direct way. Through the button, UserClick
    // fires the item's click event and then requests OK or Cancel itself, so nothing below may run
    // as well.
    if (!d.multi)
        if (DlgItem* button = d.forms.front()->find(id))
            if (button->cls == CC_PUSHBUTTON) return UserClick(*button);
    // The result says that the user could act, not that the dialog closes: a focus that refuses to
    // leave, or a click event that returns true, ends here with true.
    if (!LeaveFocus(d, id != IDCANCEL)) return true;
    if (FireEvent(d, DLGEVENT_CLICK, EventParams(d, nullptr, id))) return true;
    if (id == IDOK) RequestOk(d);
    else RequestCancel(d);
    return true;
}

}  // namespace

bool UserCanReach(const DlgItem& item)
{
    // The page counts just for a multi-page dialog; elsewhere a visible, enabled item with a
    // window is enough.
    const Dialog& d = item.dialog();
    if (!item.hwnd || !item.visible || !item.enabled) return false;
    return !d.multi || item.form->index == d.page;
}

bool UserFocus(DlgItem& item)
{
    if (!UserCanReach(item)) return false;
    EngineCall call;
    Dialog& d = item.dialog();
    // An item that has the focus keeps it without a new event, so its modified flag and focusText
    // survive repeated calls while the user goes on typing.
    if (d.focus == &item) return true;
    // For the Cancel button LeaveFocus gets false as its second argument, the same value that
    // confirm and UserCommand pass for IDCANCEL.
    if (!LeaveFocus(d, !(item.cls == CC_PUSHBUTTON && item.id == IDCANCEL))) return false;
    d.focus = &item;
    d.focusField = 0;
    if (item.cls == CC_TABLE) {
        // The table as a whole; a cell the grid activates takes it over.
        d.focusRow = GridCurrent(item);
        d.focusText.clear();
        FireItemEvent(item, DLGEVENT_FOCUS, d.focusRow, false, item.id);
        return true;
    }
    // Outside tables focusRow is -1 and focusField 0. The flag is cleared here, so callers that
    // set modified must do so after this call.
    d.focusRow = -1;
    d.focusText = item.text;
    item.modified = false;
    FireItemEvent(item, DLGEVENT_FOCUS);
    return true;
}

// False also comes back when LeaveFocus refuses, in which case the item may still hold the focus.
bool UserLeave(Dialog& d)
{
    if (!d.focus) return false;
    EngineCall call;
    return LeaveFocus(d);
}

// A refused character makes the result false but does not undo the typing: the accepted part is
// stored and the change event fires all the same.
bool UserTypeText(DlgItem& item, std::string_view text, bool replace)
{
    if (!typingItem(item) || item.readOnly || !UserFocus(item)) return false;
    EngineCall call;
    const bool masked = item.cls == CC_EDIT;
    // Appending "cd" to an item holding "ab" starts from "ab" with the caret behind it and gives
    // "abcd"; replacing starts from an empty text.
    EditState s{replace ? std::string() : item.text, 0, 0};
    s.selStart = s.selEnd = static_cast<int>(s.text.size());
    bool ok = true;
    if (masked) {
        ok = typeInto(item.format, s, text);
    } else {
        s.text.append(text);
    }
    // Must follow UserFocus, which clears the flag when the item gains the focus.
    item.modified = true;
    item.dialog().refusedItem = nullptr;  // typed anew: a refusal is told again
    if (item.cls == CC_COMBO) {
        // A combo's current entry follows its typed text: "berlin" picks the entry "Berlin", and a
        // text that equals no entry leaves -1. Where several entries match, the last one is taken.
        item.current = -1;
        for (std::size_t i = 0; i < item.entries.size(); ++i)
            if (compareNoCase(item.entries[i].text, s.text) == 0) item.current = static_cast<int>(i);
    }
    SetItemText(item, s.text);
    // Counted in characters from the item's text after it was set, not in bytes: "über" puts the
    // caret at 4 although it takes five bytes in UTF-8.
    item.selStart = item.selEnd = static_cast<int>(utf8Length(item.text));  // typed at the end
    FireItemEvent(item, DLGEVENT_CHANGE);
    return ok;
}

bool UserSetSelection(DlgItem& item, int start, int end)
{
    // Positions count characters, and the end of the text is a valid one: for "abc", 3 to 3 puts
    // the caret last and 4 is refused. A read-only item can be selected in, since nothing is
    // changed.
    const int length = static_cast<int>(utf8Length(item.text));
    if (!typingItem(item) || start < 0 || end < start || end > length) return false;
    if (item.dialog().focus != &item && !UserFocus(item)) return false;
    item.selStart = start;
    item.selEnd = end;
    NotifyItem(item);
    return true;
}

bool UserEditText(DlgItem& item, const std::string& text)
{
    if (!typingItem(item) || item.readOnly || !UserCanReach(item)) return false;
    if (item.dialog().focus != &item && !UserFocus(item)) return false;
    // The item counts as modified even when the text is the same; the change event is kept for a
    // real difference. No mask is applied here, unlike in UserTypeText.
    item.modified = true;
    if (item.text == text) return true;
    item.dialog().refusedItem = nullptr;
    EngineCall call;
    SetItemText(item, text);
    FireItemEvent(item, DLGEVENT_CHANGE);
    return true;
}

bool UserClick(DlgItem& item)
{
    if (!UserCanReach(item)) return false;
    if (item.cls != CC_PUSHBUTTON && item.cls != CC_CHECKBOX && item.cls != CC_RADIOBUTTON) return false;
    EngineCall call;
    Dialog& d = item.dialog();
    if (!UserFocus(item)) return false;
    if (item.cls == CC_CHECKBOX) {
        // Three states go round 0, 1, 2 and back to 0; two states just toggle.
        item.check = item.threeState() ? (item.check + 1) % 3 : !item.check;
        NotifyItem(item);
    } else if (item.cls == CC_RADIOBUTTON) {
        // The neighbours are switched off before this button goes on, so no notification shows two
        // buttons of the group on at once.
        for (DlgItem* other : RadioGroup(item))
            if (other != &item && other->check) {
                other->check = 0;
                NotifyItem(*other);
            }
        item.check = 1;
        NotifyItem(item);
    }
    // The state has already changed when the event fires. A handler that returns true has dealt
    // with the click, and then an OK or Cancel button makes no request of its own.
    if (FireItemEvent(item, DLGEVENT_CLICK) || item.cls != CC_PUSHBUTTON) return true;
    if (item.id == IDOK) RequestOk(d);
    else if (item.id == IDCANCEL) RequestCancel(d);
    return true;
}

bool UserSetCheck(DlgItem& item, int state)
{
    if (item.cls != CC_CHECKBOX && item.cls != CC_RADIOBUTTON) return false;
    if (state < 0 || state > (item.threeState() ? 2 : 1) || (item.cls == CC_RADIOBUTTON && state == 0 && item.check))
        return false;  // a radio button is switched off only by its neighbours
    // Each step is a full click with its events. Going from 2 to 1 in a three-state box takes two
    // clicks, through 0. An item already in the state is not clicked and yields true even where it
    // could not be reached.
    for (int i = 0; i < 3 && item.check != state; ++i)
        if (!UserClick(item)) return false;
    // Compared anew because a click handler may have changed the state.
    return item.check == state;
}

bool UserSelect(DlgItem& item, int index)
{
    // Index -1 is let through and stands for no entry; other negative values are refused.
    if (!item.isList() || !UserCanReach(item) || (index != -1 && !validEntry(item, index))) return false;
    EngineCall call;
    if (!UserFocus(item)) return false;
    // Taken before SelectEntry, since afterwards the old entry could no longer be compared. A
    // multiple-selection list counts as changed even on the same index.
    const bool changed = item.current != index || item.cls == CC_LISTBOX_MULTI;
    SelectEntry(item, index);
    if (item.cls == CC_COMBO) item.modified = true;
    if (changed) FireItemEvent(item, DLGEVENT_CLICK);
    return true;
}

bool UserToggleEntry(DlgItem& item, int index, bool selected)
{
    if (item.cls != CC_LISTBOX_MULTI || !UserCanReach(item) || !validEntry(item, index)) return false;
    EngineCall call;
    if (!UserFocus(item)) return false;
    // Sets the given state rather than toggling it, and the click event fires even if the entry
    // had that state already.
    item.entries[index].selected = selected;
    item.current = index;
    NotifyItem(item);
    FireItemEvent(item, DLGEVENT_CLICK);
    return true;
}

bool UserActivate(DlgItem& item, int index, bool byKey)
{
    if (!UserCanReach(item)) return false;
    EngineCall call;
    // With an index the entry is selected first, so a changed selection raises its click before
    // the double click. A negative index just focuses the item.
    if (index >= 0) {
        if (!item.isList() || !UserSelect(item, index)) return false;
    } else if (!UserFocus(item)) {
        return false;
    }
    // The last argument tells the handler the source: 1 for the keyboard, 0 for the mouse.
    FireItemEvent(item, DLGEVENT_DBLCLICK, -1, false, 0, byKey ? 1 : 0);
    return true;
}

bool UserLookup(DlgItem& item)
{
    // Tables are turned away because their look-up needs a row and a field, which UserLookupCell
    // supplies.
    if (item.cls == CC_TABLE || !UserFocus(item)) return false;
    EngineCall call;
    FireItemEvent(item, DLGEVENT_LOOKUP);
    return true;
}

bool UserMoveSplitbar(DlgItem& bar, int position)
{
    if (!bar.splitbar || !UserCanReach(bar)) return false;
    EngineCall call;
    DlgPixels place = ItemPlace(bar);
    const DlgPixels page = PageSize(*bar.form);
    if (bar.splitbar == kSplitSideways)
        place.x = std::clamp(position, 0, std::max(0, page.width - place.width));
    else
        place.y = std::clamp(position, 0, std::max(0, page.height - place.height));
    SetItemPlace(bar, place);
    FireItemEvent(bar, DLGEVENT_CHANGE);
    return true;
}

// Lays the chart out as the view would, looks for a spot that really hits the wanted point and
// sends a mouse move there. The focus stays where it is.
bool UserHoverChart(DlgItem& chart, int point, int series)
{
    const GraphicCtlInfo* info = chart.cls == CC_CHART ? GetGraphicCtlInfo(chart.hwnd) : nullptr;
    if (!info || !info->chartWindow || !UserCanReach(chart)) return false;
    const ChartPicture* picture = chartserver::picture(info->chartNumber);
    if (!picture) return false;
    // Without a screen the chart has not been given its size yet: it takes
    // its place as a screen would show it.
    if (chartserver::chartWidth(info->chartNumber) <= 0 || chartserver::chartHeight(info->chartNumber) <= 0) {
        const DlgPixels place = ItemPlace(chart);
        SendMessage(chart.hwnd, wm::Size, 0, wm::makeLong(place.width, place.height));
    }
    // The sizes are read again here, since the message above may have just set them.
    const ChartScene scene = layoutChartForView(*picture, chartserver::chartWidth(info->chartNumber),
                                                chartserver::chartHeight(info->chartNumber));
    for (const ChartHitRegion& hit : scene.hits) {
        if (hit.point != point || hit.series != series || hit.polygon.empty()) continue;
        // The middle of the point's shape; for a shape whose middle lies
        // outside it (a large slice), halfway from the middle to a corner.
        ChartPointF centre;
        // The mean of the corners: a square from (0,0) to (10,10) gives (5,5), and the first try
        // towards its corner (0,0) is then (2.5,2.5).
        for (const ChartPointF& p : hit.polygon) {
            centre.x += p.x / static_cast<double>(hit.polygon.size());
            centre.y += p.y / static_cast<double>(hit.polygon.size());
        }
        std::vector<ChartPointF> tries{centre};
        for (const ChartPointF& p : hit.polygon) tries.push_back({(centre.x + p.x) / 2, (centre.y + p.y) / 2});
        for (const ChartPointF& at : tries) {
            int hp = -1, hs = -1;
            // The hit test has the last word: a spot covered by another point's shape, or outside
            // this one, is passed over. If all spots fail, the next region of the same point is
            // tried.
            if (!chartHitTest(scene, at.x, at.y, hp, hs) || hp != point || hs != series) continue;
            EngineCall call;
            SendMessage(info->chartWindow, wm::MouseMove, 0,
                        wm::makeLong(static_cast<int>(at.x), static_cast<int>(at.y)));
            return true;
        }
    }
    return false;
}

bool UserEditNodeText(DlgItem& tree, HTREEITEM node, std::string_view text)
{
    auto* t = ControlAs<TreeView>(tree.hwnd);
    if (tree.cls != CC_TREEVIEW || !t || !t->editable() || !t->contains(node) || !UserCanReach(tree)) return false;
    EngineCall call;
    // The result is the tree's own answer, so false can mean that the text was not taken as well
    // as that the node could not be edited.
    return t->endLabelEdit(node, text);
}

bool UserExpandNode(DlgItem& tree, HTREEITEM node)
{
    auto* t = ControlAs<TreeView>(tree.hwnd);
    if (tree.cls != CC_TREEVIEW || !t || !t->contains(node) || !UserCanReach(tree)) return false;
    EngineCall call;
    // The result tells that the user could ask for the opening, not that the node is open now.
    t->userExpand(node);
    return true;
}

bool UserSelectRow(DlgItem& grid, int row)
{
    if (!UserCanReach(grid) || !validRow(grid, row)) return false;
    EngineCall call;
    Dialog& d = grid.dialog();
    // A focus inside one of the row's cells has a non-zero focusField and must be left too, even
    // though the row stays the same. LeaveFocus comes before GridSetCurrent, so a refusal keeps
    // the old row current.
    if (d.focus != &grid || d.focusRow != row || d.focusField) {
        if (!LeaveFocus(d)) return false;
        GridSetCurrent(grid, row);
        d.focus = &grid;
        d.focusRow = row;
        d.focusField = 0;
        d.focusText.clear();
    }
    // Clicking the row that already has the focus still raises the click.
    FireItemEvent(grid, DLGEVENT_CLICK, row);
    return true;
}

bool UserEnterCell(DlgItem& grid, int row, WORD field, std::string_view text)
{
    if (!UserCanReach(grid) || !validRow(grid, row) || !GridCellEditable(grid, row, field)) return false;
    EngineCall call;
    const bool typed = UserTypeCell(grid, row, field, text);
    // A text the field's type cannot hold is refused when the cell is left.
    const bool left = LeaveFocus(grid.dialog());
    return typed && left;
}

namespace {

// A drop-down list takes the offered entry of the typed text (without
// regard to case), else the first offered one that begins with it; false
// when none does.
// Nothing typed chooses nothing.
bool chooseEntry(ComboControl& list, std::string_view text)
{
    // The list keeps the choice it has, and the typing counts as successful.
    if (text.empty()) return true;
    const auto& items = list.items();
    int found = -1;
    // Whole matches are sought through all entries before beginnings, so with "Northwest" ahead of
    // "North" the text "north" picks the second. An entry not offered is skipped in both passes.
    for (std::size_t i = 0; i < items.size() && found < 0; ++i)
        if (items[i].offered && compareNoCase(items[i].text, text) == 0) found = static_cast<int>(i);
    for (std::size_t i = 0; i < items.size() && found < 0 && !text.empty(); ++i)
        if (items[i].offered && startsWithNoCase(items[i].text, text)) found = static_cast<int>(i);
    if (found < 0) return false;
    list.choose(found);
    return true;
}

}  // namespace

bool UserTypeCell(DlgItem& grid, int row, WORD field, std::string_view text)
{
    if (!UserCanReach(grid) || !validRow(grid, row) || !GridCellEditable(grid, row, field)) return false;
    EngineCall call;
    // Activating the cell yields the control that does the editing, and its class decides how the
    // text goes in: a drop-down chooses an entry, an edit field takes characters.
    HWND cell = GridFocusCell(grid, row, field);
    grid.dialog().refusedItem = nullptr;
    if (auto* list = ControlAs<ComboControl>(cell)) return chooseEntry(*list, text);
    auto* edit = ControlAs<EditControl>(cell);
    if (!edit) return false;
    // The cell's edit field takes the characters through its mask, as the
    // user types them over its text, which activation selected.
    const std::string shown = GetWindowText(cell);
    // With "abc" shown the selection runs from 0 to 3, the whole text.
    EditState s{shown, 0, static_cast<int>(utf8Length(shown))};
    const bool typed = typeInto(edit->format(), s, text);
    edit->replaceText(s.text, static_cast<int>(s.text.size()));
    // The row takes the value when the edit ends; a text the field's type
    // cannot hold is refused there (the cell keeps its value).
    std::vector<char> probe(s.text.size() + 256, 0);
    const int type = DlgTableItemGetType(grid.hwnd, 0, field);
    const bool stored = SendMessage(cell, QM_GETVALUE, MakeWParam(static_cast<WORD>(type), static_cast<WORD>(probe.size())),
                                    reinterpret_cast<LPARAM>(probe.data())) != 0;
    // The value is asked for even after a refused character, because the part typed up to there is
    // in the field.
    return typed && stored;
}

bool UserLookupCell(DlgItem& grid, int row, WORD field)
{
    TableGrid* g = GridOf(grid);
    // The field has to be a column of the table but need not be editable; focusCell deals with
    // both kinds.
    if (!g || !UserCanReach(grid) || !validRow(grid, row) || g->fieldIndex(field) < 0) return false;
    EngineCall call;
    focusCell(grid, row, field);
    FireItemEvent(grid, DLGEVENT_LOOKUP, row, false, field);
    return true;
}

// As the view does: the cell becomes current (its row's click, its focus),
// then the menu's command reaches the dialog as a menu's entry does.
bool UserContextCommand(DlgItem& grid, int row, WORD field, WORD command)
{
    TableGrid* g = GridOf(grid);
    if (!g || !UserCanReach(grid) || !validRow(grid, row) || g->fieldIndex(field) < 0) return false;
    const Menu* menu = g->contextMenu(field);
    // Checked before the focus moves, so an unknown or greyed command leaves the dialog as it was.
    if (!menu || !commandKnown(menu->items, command)) return false;
    EngineCall call;
    focusCell(grid, row, field);
    Dialog& d = grid.dialog();
    // The event carries the grid's own form, unlike a toolbar or menu command, which passes none.
    FireEvent(d, DLGEVENT_CLICK, EventParams(d, grid.form, command));
    return true;
}

bool UserRightClick(DlgItem& list, int row)
{
    if (list.cls != CC_LISTVIEW || !UserCanReach(list) || row < -1 || row >= ListViewGetItemCount(list.hwnd))
        return false;
    EngineCall call;
    if (!UserFocus(list)) return false;
    // As the view does: the right button's press chooses the row under
    // the mouse, beside the rows the selection stays.
    if (row >= 0) ListViewSetCurSel(list.hwnd, row);
    // The event's row is read back from the list, so a click beside the rows (-1) reports the row
    // that was selected before.
    FireItemEvent(list, DLGEVENT_RCLICK, ListViewGetCurSel(list.hwnd));
    return true;
}

bool UserPopupCommand(Dialog& d, WORD command)
{
    if (!d.popupMenu || !commandKnown(d.popupMenu->items, command)) return false;
    EngineCall call;
    // Owner and menu are taken off the dialog before the event fires. A handler may offer a new
    // menu at once, and clearing afterwards would remove that one.
    const HWND owner = d.popupOwner;
    d.popupMenu.reset();
    d.popupOwner = nullptr;
    // As the menu's entry does: a command posted to the owner.
    DlgForm* form = FormOf(owner);
    FireEvent(d, DLGEVENT_CLICK, EventParams(d, form, command));
    return true;
}

bool MenuButtonOffers(const DlgItem& button, WORD command)
{
    return button.buttonMenu && commandKnown(button.buttonMenu->items, command);
}

bool UserMenuButtonCommand(DlgItem& button, WORD command)
{
    // Reach and menu are tested before the focus moves, so a refused command raises no focus
    // events.
    if (!UserCanReach(button) || !MenuButtonOffers(button, command)) return false;
    EngineCall call;
    if (!UserFocus(button)) return false;
    // The menu's owner is the button's page, as when the view posts the entry.
    Dialog& d = button.dialog();
    FireEvent(d, DLGEVENT_CLICK, EventParams(d, button.form, command));
    return true;
}

bool UserActivateRow(DlgItem& grid, int row)
{
    // The row's click comes first, then the double click, the order in which a mouse gives them.
    if (!UserSelectRow(grid, row)) return false;
    EngineCall call;
    FireItemEvent(grid, DLGEVENT_DBLCLICK, row);
    return true;
}

bool UserNewRow(DlgItem& grid)
{
    if (!GridOf(grid) || !UserCanReach(grid)) return false;
    // With five rows the current one must be 4. An empty table gives -1 here, so the step then
    // depends on GridCurrent reporting -1 too.
    const int last = GridRows(grid) - 1;
    if (GridCurrent(grid) != last) return false;
    EngineCall call;
    FireItemEvent(grid, DLGEVENT_TABLENEWROW, last);
    return true;
}

bool UserTableTab(DlgItem& grid, bool backward)
{
    TableGrid* g = GridOf(grid);
    // Works just while a cell is being edited; a table that merely has a current row refuses the
    // key.
    if (!g || !UserCanReach(grid) || !g->editing()) return false;
    EngineCall call;
    // An edit field takes the key first (its look-up searches the text)
    // and hands it to the table.
    GridCellControl* active = g->activeControl();
    if (auto* edit = active ? ControlAs<EditControl>(reinterpret_cast<HWND>(active->handle())) : nullptr)
        edit->keyDown(EditKey::Tab, backward);
    else
        g->keyDown(VK_TAB_KEY, backward ? UINT{MK_SHIFT_KEY} : 0u);
    return true;
}

bool UserCommand(Dialog& d, WORD command)
{
    if (!hasCommand(d, command)) return false;
    EngineCall call;
    // OK and Cancel as commands raise the dialog's click event directly and do not look for a push
    // button, as confirm does.
    if (command == IDOK || command == IDCANCEL) {
        if (!LeaveFocus(d, command != IDCANCEL)) return true;
        if (FireEvent(d, DLGEVENT_CLICK, EventParams(d, nullptr, command))) return true;
        if (command == IDOK) RequestOk(d);
        else RequestCancel(d);
        return true;
    }
    // True even when the focus stays: the command was there to choose, but its event is not fired.
    if (!LeaveFocus(d)) return true;
    FireEvent(d, DLGEVENT_CLICK, EventParams(d, nullptr, command));
    return true;
}

bool UserOk(Dialog& d)
{
    // The okEnabled switch is looked at for wizards only; UserCancel has no such condition.
    if (d.wizard() && !d.okEnabled) return false;
    EngineCall call;
    return confirm(d, IDOK);
}

bool UserCancel(Dialog& d)
{
    EngineCall call;
    return confirm(d, IDCANCEL);
}

bool UserSelectPage(Dialog& d, int page)
{
    // A wizard's pages are reached through UserNext and UserPrev, which obey its button switches.
    if (!d.multi || d.wizard()) return false;
    EngineCall call;
    return SelectPage(d, page);
}

bool UserNext(Dialog& d)
{
    if (!d.wizard() || !d.nextEnabled) return false;
    EngineCall call;
    // The neighbouring page is handed on without a range check here; SelectPage gives the result.
    return SelectPage(d, d.page + 1);
}

bool UserPrev(Dialog& d)
{
    if (!d.wizard() || !d.prevEnabled) return false;
    EngineCall call;
    return SelectPage(d, d.page - 1);
}

bool UserTimer(Dialog& d, UINT id)
{
    for (const auto& t : d.timers)
        if (t.id == id) {
            EngineCall call;
            tagDLGEVENTPARAMS p = EventParams(d, nullptr, 0);
            p.lParam = static_cast<LPARAM>(id);
            FireEvent(d, DLGEVENT_TIMER, p);
            // Returns at once after the event: a handler may start or stop timers, and the loop
            // must not go on over a changed list.
            return true;
        }
    return false;
}

}  // namespace qvx
