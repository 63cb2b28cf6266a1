#pragma once
// What a user does in a dialog, for the headless driver and the Qt view
// alike. Each action raises the events a user's action raises (the focus
// moves first: the item left gets its exit event) and is refused (false)
// where a user could not act: an item hidden, disabled or on another page,
// a read-only field, a cell that is not editable, a wizard button that is
// off, a character the field's mask does not take.
#include <string>
#include <string_view>

#include "controls/treeview.h"
#include "dlg/model.h"

namespace qvx {

bool UserCanReach(const DlgItem& item);

bool UserFocus(DlgItem& item);
// The focus leaves its item (exit event); false when no item has it.
bool UserLeave(Dialog& d);
// Types the text into the item character by character through its mask,
// replacing (replace) or appending to its text. The item gets the focus
// first and keeps it.
bool UserTypeText(DlgItem& item, std::string_view text, bool replace = true);
// The text as an edit widget holds it after the user changed it.
bool UserEditText(DlgItem& item, const std::string& text);
// The user puts the caret (start == end) or selects characters start to
// end of a text item; the item gets the focus.
bool UserSetSelection(DlgItem& item, int start, int end);
bool UserClick(DlgItem& item);
// Check box or radio button to the state, clicking as often as needed.
bool UserSetCheck(DlgItem& item, int state);
bool UserSelect(DlgItem& item, int index);
// Multiple-selection lists: one entry on or off.
bool UserToggleEntry(DlgItem& item, int index, bool selected);
// Double click on an entry (index -1: on the item itself); byKey: the
// keyboard's double click, Space in a list box.
bool UserActivate(DlgItem& item, int index, bool byKey = false);
bool UserLookup(DlgItem& item);
// A right click on a list view's row (-1: beside the rows): the row becomes
// the selected one and the dialog hears the right click.
bool UserRightClick(DlgItem& list, int row);
// The entry of the dialog's offered context menu chosen: refused when no
// menu is offered or the entry is not in it or greyed. The menu closes.
bool UserPopupCommand(Dialog& d, WORD command);
// A splitter bar dragged to the position (its left edge, or its top edge
// for a bar dragged up and down, in pixels of its page; kept on the page):
// the dialog hears the change of the bar and lays out what is beside it.
bool UserMoveSplitbar(DlgItem& bar, int position);
// The mouse moved onto a point of a chart (point and series as the chart
// numbers them); refused when the chart shows no such point.
bool UserHoverChart(DlgItem& chart, int point, int series);
// A tree view's node text edited in place: the dialog decides whether the
// text is taken (DLGEVENT_CHANGE of the tree).
bool UserEditNodeText(DlgItem& tree, HTREEITEM node, std::string_view text);
// A tree view's node opened by the user (DLGEVENT_EXPAND first).
bool UserExpandNode(DlgItem& tree, HTREEITEM node);

bool UserSelectRow(DlgItem& grid, int row);
bool UserEnterCell(DlgItem& grid, int row, WORD field, std::string_view text);
// Types into the cell as UserEnterCell does; the cell stays active.
bool UserTypeCell(DlgItem& grid, int row, WORD field, std::string_view text);
bool UserLookupCell(DlgItem& grid, int row, WORD field);
bool UserActivateRow(DlgItem& grid, int row);
// A right click on the cell and the entry of its context menu chosen:
// refused when the cell's field has no menu or the entry is not in it or
// greyed.
bool UserContextCommand(DlgItem& grid, int row, WORD field, WORD command);
// A click on a menu button and the entry of its menu chosen: refused when
// the button cannot be reached, has no menu or the entry is not in it or
// greyed.
bool UserMenuButtonCommand(DlgItem& button, WORD command);
// Whether the button's menu offers the entry, not greyed.
bool MenuButtonOffers(const DlgItem& button, WORD command);
// Moving past the last row.
bool UserNewRow(DlgItem& grid);
// Tab (Shift+Tab) in the table's active cell: an edit field's look-up
// searches its text, then the table moves on.
bool UserTableTab(DlgItem& grid, bool backward);

// A toolbar or menu command; 1 and 2 also confirm and cancel.
bool UserCommand(Dialog& d, WORD command);
bool UserOk(Dialog& d);
bool UserCancel(Dialog& d);
bool UserSelectPage(Dialog& d, int page);
bool UserNext(Dialog& d);
bool UserPrev(Dialog& d);
bool UserTimer(Dialog& d, UINT id);

}  // namespace qvx
