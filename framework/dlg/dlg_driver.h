#pragma once
// Headless driving of dialogs, for tests and programs without a screen.
//
// A DlgDriver acts on one open dialog as a user would: it types into items
// through their display masks, clicks, chooses list entries and table rows,
// turns pages, presses OK, Cancel, Next and Previous, and reads what the
// dialog shows. Every action answers whether a user could do it (an item
// hidden, disabled, read-only or on another page, a wizard button that is
// off, a character the mask refuses: false, with the reason in error()).
//
// While no Qt presenter is installed, DlgDo runs the script queued for the
// dialog's name (ScriptDialog): the script gets a driver on the dialog; a
// dialog its script leaves open (or that has no script) is cancelled with
// end code 0 and reported in HeadlessDialogRuns().
//
// Message boxes that the dialog raises are answered by the headless
// responder of utils/msgbox.h: answer() queues the next answers, messages()
// lists the boxes shown since the driver was made.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/treeview.h"
#include "dlg/dlg.h"
#include "dlg/model.h"
#include "utils/msgbox.h"

namespace qvx {

struct Dialog;
struct DlgItem;

class DlgDriver {
public:
    // A dialog, frame or page window.
    explicit DlgDriver(HWND dialog);

    bool valid() const;
    HWND window() const { return m_dialog; }
    const std::string& error() const { return m_error; }

    // Items are found on the current page first (a plain dialog has one).
    // Typing puts the focus on the item and leaves it there; enter() types
    // and leaves the item, as Tab does.
    bool focus(WORD item);
    bool type(WORD item, std::string_view text);
    bool enter(WORD item, std::string_view text);
    bool leave();
    bool click(WORD item);
    bool setCheck(WORD item, int state);
    bool select(WORD item, int index);
    // The first entry with that text (without regard to case).
    bool selectText(WORD item, std::string_view text);
    bool toggleEntry(WORD item, int index, bool selected);
    bool dblClick(WORD item, int index = -1);
    // Space on the entry of a list box: chosen, and the keyboard's double click.
    bool spaceOn(WORD item, int index);
    bool lookup(WORD item);
    // A right click on a list view's row (-1: beside the rows).
    bool rightClick(WORD item, int row);
    // The entry of the context menu the dialog offers (DlgTrackPopupMenu)
    // chosen; refused when no menu is offered or the entry is greyed or
    // not in it.
    bool popupCommand(WORD command);
    // A splitter bar dragged to the position (its left or top edge, pixels
    // of its page).
    bool moveSplitbar(WORD item, int position);
    // The mouse moved onto a point of a chart.
    bool hoverChart(WORD chart, int point, int series);
    // A tree's node opened, and its text edited in place (refused when the
    // tree's texts are not editable or the dialog does not take the text).
    bool expandNode(WORD tree, HTREEITEM node);
    bool editNodeText(WORD tree, HTREEITEM node, std::string_view text);
    // A menu button clicked and the entry of its menu chosen (refused when
    // the entry is greyed or not in the menu).
    bool menuCommand(WORD button, WORD command);
    // Puts the caret (start == end) or selects characters of a text item.
    bool setSelection(WORD item, int start, int end);
    // Tables.
    bool selectRow(WORD table, int row);
    bool enterCell(WORD table, int row, WORD field, std::string_view text);
    // Types into the cell and leaves it active (tabInTable moves on); a
    // drop-down list takes the entry of that text, or the first beginning
    // with it.
    bool typeCell(WORD table, int row, WORD field, std::string_view text);
    bool lookupCell(WORD table, int row, WORD field);
    bool dblClickRow(WORD table, int row);
    bool newRow(WORD table);
    // A right click on the cell and the entry of its context menu chosen.
    bool contextCommand(WORD table, int row, WORD field, WORD command);
    // Tab (Shift+Tab) in the table's active cell: an edit field's quick
    // look-up searches its text first, then the table moves to its next
    // cell; past the last row it asks the module for a new one, past its
    // last cell the focus leaves it.
    bool tabInTable(WORD table, bool backward = false);
    // Dialog.
    bool command(WORD id);
    bool ok();
    bool cancel();
    bool next();
    bool prev();
    bool selectPage(int page);
    bool timer(UINT id);

    // What the dialog shows.
    std::string text(WORD item) const;
    bool enabled(WORD item) const;
    bool visible(WORD item) const;
    // The item's place on its page in pixels, as the view shows it.
    DlgPixels place(WORD item) const;
    bool readOnly(WORD item) const;
    int checked(WORD item) const;
    std::vector<std::string> entries(WORD item) const;
    int curIndex(WORD item) const;
    int rows(WORD table) const;
    int curRow(WORD table) const;
    std::string cellText(WORD table, int row, WORD field) const;
    bool cellEditable(WORD table, int row, WORD field) const;
    // The entries of the drop-down list of the field's cells.
    std::vector<std::string> cellEntries(WORD table, WORD field) const;
    // The entries of the cell field's context menu as shown ("" for a
    // separator); empty without a menu.
    std::vector<std::string> contextEntries(WORD table, WORD field) const;
    // The entries of the offered context menu, depth first, each with the
    // text of the pop-up it is in ("" at the top); empty when none is
    // offered.
    struct PopupEntry {
        WORD id = 0;
        std::string text;
        std::string popup;
        bool greyed = false;
        bool checked = false;
    };
    std::vector<PopupEntry> popupEntries() const;
    // Whether a menu button's menu offers the entry (in it and not greyed).
    bool menuOffers(WORD button, WORD command) const;
    std::string caption() const;
    int page() const;
    int pageCount() const;
    bool nextEnabled() const;
    bool prevEnabled() const;
    bool okEnabled() const;
    bool ended() const;
    int endCode() const;
    WORD focused() const;
    std::vector<WORD> toolbarCommands() const;
    // The text of the toolbar item with its display format ("" without one).
    std::string toolbarText(WORD command) const;

    // Message boxes.
    static void answer(int button);
    std::vector<ScriptedResponder::Shown> messages() const;

private:
    Dialog* dialog() const;
    DlgItem* item(WORD id) const;
    DlgItem* reachable(WORD id);
    bool result(bool ok, const char* what, WORD id);
    // An action on a reachable item.
    template <typename F>
    bool act(WORD id, const char* what, F f)
    {
        m_error.clear();
        DlgItem* i = reachable(id);
        return result(i && f(*i), what, id);
    }

    HWND m_dialog;
    std::size_t m_messagesBefore;
    std::string m_error;
};

using DialogScript = std::function<void(DlgDriver&)>;

// Queues a script for the next run of the dialog named so (a dialog's
// resource name, a frame's title or one of its pages' names; without
// regard to case). Scripts of one name run in the order queued.
void ScriptDialog(std::string name, DialogScript script);
void ClearDialogScripts();
std::size_t PendingDialogScripts();

struct HeadlessRun {
    std::string name;
    bool scripted = false;
    bool leftOpen = false;  // the run had to be cancelled
    int endCode = 0;
};
std::vector<HeadlessRun> HeadlessDialogRuns();
void ClearHeadlessDialogRuns();

}  // namespace qvx
