/*
 * Runs dialogs without a screen by handing each one to a queued script and logging how the run
 * ended. The presenter takes the first script whose name fits the dialog and gives it a DlgDriver.
 * A driver action finds its target, calls the matching User... function and passes the outcome
 * through result(), which delivers posted messages and sets the error text. The reading methods
 * look the dialog up afresh and fall back to a neutral value when it or the item is missing. The
 * script queue and the run log are one static object, so they outlast a single dialog until they
 * are cleared.
 */
#include "dlg/dlg_driver.h"

#include "controls/grid_api.h"

#include <deque>
#include <utility>

#include "controls/control.h"
#include "dlg/auto_size.h"
#include "dlg/model.h"
#include "dlg/user.h"
#include "utils/strings.h"

namespace qvx {
namespace {

struct Scripts {
    // Kept in the order of the ScriptDialog() calls; run() searches from the front, so the oldest
    // matching script goes first.
    std::deque<std::pair<std::string, DialogScript>> queue;
    std::vector<HeadlessRun> runs;
};

Scripts& scripts()
{
    // A function-local static is built on first use, so a script can be queued even from another
    // file's static initializer.
    static Scripts s;
    return s;
}

bool nameMatches(const Dialog& d, const std::string& name)
{
    if (compareNoCase(d.name(), name) == 0) return true;
    // Page names count for multi-page dialogs only; a plain dialog answers to its own name alone.
    if (!d.multi) return false;
    for (const auto& f : d.forms)
        if (compareNoCase(f->name, name) == 0) return true;
    return false;
}

class HeadlessPresenter : public DialogPresenter {
public:
    void run(Dialog& d) override
    {
        // The name is copied before the script runs; the other values are filled in as the run
        // proceeds.
        HeadlessRun run{d.name(), false, false, 0};
        auto& queue = scripts().queue;
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if (!nameMatches(d, it->first)) continue;
            // The script is moved out and its entry erased before it is called. A script may open
            // another dialog, which enters run() again and searches the same queue; it must not
            // find this script a second time, and the script may itself queue or clear others.
            DialogScript script = std::move(it->second);
            queue.erase(it);
            run.scripted = true;
            DlgDriver driver(d.hwnd);
            script(driver);
            // The erase made the iterator invalid and the script may have changed the queue, so
            // the loop must not go on. One run uses at most one script.
            break;
        }
        // Also reached when no script matched, so an unscripted dialog is ended here instead of
        // waiting for input.
        if (!d.ended) {
            run.leftOpen = true;
            EndDialog(d, 0);
        }
        run.endCode = d.endCode;
        // Logged only after the script has returned, so a dialog opened from within a script
        // stands before its parent in the log.
        scripts().runs.push_back(run);
    }
};

// Names the first obstacle that applies, so a hidden and disabled item reads "hidden". The last
// text is what remains when the item itself shows no obstacle but UserCanReach() still refused it.
const char* why(const DlgItem* item)
{
    if (!item) return "no such item";
    if (!item->visible) return "hidden";
    if (!item->enabled) return "disabled";
    if (!item->hwnd) return "closed";
    return "on another page";
}

}  // namespace

DialogPresenter& HeadlessDialogPresenter()
{
    static HeadlessPresenter presenter;
    return presenter;
}

void ScriptDialog(std::string name, DialogScript script)
{
    scripts().queue.emplace_back(std::move(name), std::move(script));
}

// Leaves the run log alone, just as ClearHeadlessDialogRuns() leaves the queue alone. A script
// that is already running is no longer in the queue and goes on.
void ClearDialogScripts() { scripts().queue.clear(); }

// A script whose name never matched a dialog stays queued and is counted here, so a count above 0
// at the end of a test points to a dialog that did not open.
std::size_t PendingDialogScripts() { return scripts().queue.size(); }

std::vector<HeadlessRun> HeadlessDialogRuns() { return scripts().runs; }

void ClearHeadlessDialogRuns() { scripts().runs.clear(); }

// ----------------------------------------------------------------- driver

DlgDriver::DlgDriver(HWND dialog) : m_dialog(dialog), m_messagesBefore(HeadlessMessages().shown().size())
{
    // The handle may be that of a page; it is replaced by the dialog's own, since dialog() accepts
    // no other. A handle without a dialog is kept as given and leaves the driver invalid.
    if (Dialog* d = DialogOf(dialog)) m_dialog = d->hwnd;
}

bool DlgDriver::valid() const { return dialog() != nullptr; }

// Looks the dialog up by handle on each call instead of keeping a pointer, because an action can
// end and remove the dialog. Callers must expect null, even between two steps of one action.
Dialog* DlgDriver::dialog() const
{
    Dialog* d = DialogOf(m_dialog);
    return d && d->hwnd == m_dialog ? d : nullptr;
}

DlgItem* DlgDriver::item(WORD id) const
{
    Dialog* d = dialog();
    if (!d) return nullptr;
    // An id may occur on several pages: if pages 0 and 2 both have item 100 and page 2 is current,
    // page 2's item is returned. The search over the other forms lets reachable() tell an item on
    // another page from one that does not exist.
    if (DlgForm* f = d->currentForm())
        if (DlgItem* i = f->find(id)) return i;
    for (const auto& f : d->forms)
        if (DlgItem* i = f->find(id)) return i;
    return nullptr;
}

// Writes m_error only on failure and does not clear it, so callers clear it first.
DlgItem* DlgDriver::reachable(WORD id)
{
    DlgItem* i = item(id);
    if (i && UserCanReach(*i)) return i;
    m_error = "item " + std::to_string(id) + ": " + why(i);
    return nullptr;
}

// The common end of the actions. A reason left by reachable() is kept when an id is given; with an
// empty m_error, "click on" and 12 become "click on 12 refused". With id 0 the text is always
// rewritten, since leave(), ok() and next() do not clear an older one beforehand.
bool DlgDriver::result(bool ok, const char* what, WORD id)
{
    // What the controls posted on the way (a table left, a focus asked
    // for) arrives as an event loop would deliver it.
    DispatchPostedMessages();
    if (ok) {
        m_error.clear();
    } else if (m_error.empty() || id == 0) {
        m_error = std::string(what) + (id ? " " + std::to_string(id) : std::string()) + " refused";
    }
    return ok;
}

// The one-line actions go through act(), which calls the lambda only for a reachable item. The
// wording is chosen so that the id can follow it, as in "typing into 12 refused".
bool DlgDriver::focus(WORD id) { return act(id, "focus", [&](DlgItem& i) { return UserFocus(i); }); }
bool DlgDriver::type(WORD id, std::string_view text) { return act(id, "typing into", [&](DlgItem& i) { return UserTypeText(i, text, true); }); }

bool DlgDriver::enter(WORD id, std::string_view text)
{
    m_error.clear();
    DlgItem* i = reachable(id);
    if (!i) return false;
    const bool typed = UserTypeText(*i, text, true);
    // Typing can run the dialog's own code, so the dialog is looked up again. If it is gone or the
    // focus has already moved, there is nothing left to leave and this step counts as done. The
    // item is only compared by address here, as it may no longer exist. The focus is left even
    // when the typing was refused.
    const bool left = !dialog() || dialog()->focus != i || UserLeave(*dialog());
    return result(typed && left, "typing into", id);
}

bool DlgDriver::leave()
{
    Dialog* d = dialog();
    return result(d && UserLeave(*d), "leaving the focus", 0);
}

bool DlgDriver::click(WORD id) { return act(id, "click on", [&](DlgItem& i) { return UserClick(i); }); }
bool DlgDriver::setCheck(WORD id, int state) { return act(id, "check", [&](DlgItem& i) { return UserSetCheck(i, state); }); }
bool DlgDriver::select(WORD id, int index) { return act(id, "choice in", [&](DlgItem& i) { return UserSelect(i, index); }); }

bool DlgDriver::selectText(WORD id, std::string_view text)
{
    m_error.clear();
    DlgItem* i = reachable(id);
    if (!i) return false;
    // Only the first match is tried: with "Rot" and "rot" in the list, "ROT" means index 0, and if
    // that choice is refused the second entry is not attempted.
    for (std::size_t k = 0; k < i->entries.size(); ++k)
        if (compareNoCase(i->entries[k].text, text) == 0) return result(UserSelect(*i, static_cast<int>(k)), "choice in", id);
    m_error = "no entry \"" + std::string(text) + "\" in " + std::to_string(id);
    return false;
}

bool DlgDriver::toggleEntry(WORD id, int index, bool on) { return act(id, "choice in", [&](DlgItem& i) { return UserToggleEntry(i, index, on); }); }
bool DlgDriver::dblClick(WORD id, int index) { return act(id, "double click on", [&](DlgItem& i) { return UserActivate(i, index); }); }
bool DlgDriver::spaceOn(WORD id, int index)
{
    // Items that are not lists are refused before UserActivate() is called; the extra argument
    // sets this apart from dblClick().
    return act(id, "Space on", [&](DlgItem& i) { return i.isList() && UserActivate(i, index, true); });
}
bool DlgDriver::setSelection(WORD id, int start, int end)
{
    return act(id, "selection in", [&](DlgItem& i) { return UserSetSelection(i, start, end); });
}

bool DlgDriver::lookup(WORD id) { return act(id, "look-up on", [&](DlgItem& i) { return UserLookup(i); }); }
bool DlgDriver::menuCommand(WORD button, WORD command)
{
    return act(button, "menu entry of", [&](DlgItem& i) { return UserMenuButtonCommand(i, command); });
}
bool DlgDriver::rightClick(WORD id, int row)
{
    return act(id, "right click on", [&](DlgItem& i) { return UserRightClick(i, row); });
}
bool DlgDriver::moveSplitbar(WORD id, int position)
{
    return act(id, "splitter bar", [&](DlgItem& i) { return UserMoveSplitbar(i, position); });
}
bool DlgDriver::hoverChart(WORD id, int point, int series)
{
    return act(id, "mouse over", [&](DlgItem& i) { return UserHoverChart(i, point, series); });
}
bool DlgDriver::expandNode(WORD tree, HTREEITEM node)
{
    return act(tree, "opening a node of", [&](DlgItem& i) { return UserExpandNode(i, node); });
}
bool DlgDriver::editNodeText(WORD tree, HTREEITEM node, std::string_view text)
{
    return act(tree, "node text of", [&](DlgItem& i) { return UserEditNodeText(i, node, text); });
}
bool DlgDriver::popupCommand(WORD command)
{
    // The offered menu belongs to the dialog, not to an item, so there is no reachability check.
    Dialog* d = dialog();
    return result(d && UserPopupCommand(*d, command), "context menu entry", command);
}
bool DlgDriver::selectRow(WORD table, int row) { return act(table, "row choice in", [&](DlgItem& i) { return UserSelectRow(i, row); }); }

bool DlgDriver::enterCell(WORD table, int row, WORD field, std::string_view text)
{
    return act(table, "typing into a cell of", [&](DlgItem& i) { return UserEnterCell(i, row, field, text); });
}

bool DlgDriver::typeCell(WORD table, int row, WORD field, std::string_view text)
{
    return act(table, "typing into a cell of", [&](DlgItem& i) { return UserTypeCell(i, row, field, text); });
}

bool DlgDriver::lookupCell(WORD table, int row, WORD field)
{
    return act(table, "look-up in", [&](DlgItem& i) { return UserLookupCell(i, row, field); });
}

bool DlgDriver::dblClickRow(WORD table, int row) { return act(table, "double click in", [&](DlgItem& i) { return UserActivateRow(i, row); }); }
bool DlgDriver::contextCommand(WORD table, int row, WORD field, WORD command)
{
    return act(table, "context menu of", [&](DlgItem& i) { return UserContextCommand(i, row, field, command); });
}

bool DlgDriver::newRow(WORD table) { return act(table, "new row in", [&](DlgItem& i) { return UserNewRow(i); }); }

bool DlgDriver::tabInTable(WORD table, bool backward)
{
    return act(table, "Tab in", [&](DlgItem& i) { return UserTableTab(i, backward); });
}

bool DlgDriver::command(WORD id)
{
    Dialog* d = dialog();
    return result(d && UserCommand(*d, id), "command", id);
}

bool DlgDriver::ok()
{
    Dialog* d = dialog();
    // A dialog that has ended can still exist while its script runs, so a second OK or Cancel is
    // refused here.
    return result(d && !d->ended && UserOk(*d), "OK", 0);
}

bool DlgDriver::cancel()
{
    Dialog* d = dialog();
    return result(d && !d->ended && UserCancel(*d), "Cancel", 0);
}

bool DlgDriver::next()
{
    Dialog* d = dialog();
    return result(d && UserNext(*d), "Next", 0);
}

bool DlgDriver::prev()
{
    Dialog* d = dialog();
    return result(d && UserPrev(*d), "Previous", 0);
}

bool DlgDriver::selectPage(int page)
{
    Dialog* d = dialog();
    // The page also serves as the number in the error text. Page 0 counts as no number there, so
    // its failure reads "page refused".
    return result(d && UserSelectPage(*d, page), "page", static_cast<WORD>(page));
}

bool DlgDriver::timer(UINT id)
{
    Dialog* d = dialog();
    // The cast to WORD affects only the error text; UserTimer() gets the full id.
    return result(d && UserTimer(*d, id), "timer", static_cast<WORD>(id));
}

// An empty result can mean an empty item, an unknown id or a dialog that is gone; valid() tells
// the last case apart.
std::string DlgDriver::text(WORD id) const
{
    const DlgItem* i = item(id);
    return i ? i->text : std::string();
}

bool DlgDriver::enabled(WORD id) const
{
    const DlgItem* i = item(id);
    return i && i->enabled;
}

// Reads the item's own flag, not whether a user can reach it: an item on a page that is not
// current can be visible here while a click on it is refused.
bool DlgDriver::visible(WORD id) const
{
    const DlgItem* i = item(id);
    return i && i->visible;
}

DlgPixels DlgDriver::place(WORD id) const
{
    const DlgItem* i = item(id);
    return i ? ItemPlace(*i) : DlgPixels{};
}

bool DlgDriver::readOnly(WORD id) const
{
    const DlgItem* i = item(id);
    return i && i->readOnly;
}

int DlgDriver::checked(WORD id) const
{
    const DlgItem* i = item(id);
    return i ? i->check : 0;
}

std::vector<std::string> DlgDriver::contextEntries(WORD table, WORD field) const
{
    std::vector<std::string> out;
    const DlgItem* i = item(table);
    const TableGrid* g = i ? GridOf(*i) : nullptr;
    const Menu* menu = g ? g->contextMenu(field) : nullptr;
    if (!menu) return out;
    // Separators stay in as empty strings, so indexes match the positions in the menu.
    for (const MenuItem& m : PopupItems(*menu)) out.push_back(m.isSeparator() ? std::string() : m.text);
    return out;
}

namespace {

// Walks the menu recursively. A pop-up is not listed itself but hands its text to its entries, and
// only the innermost text is kept: an entry under "File", then "Send", gets "Send". Separators are
// dropped, unlike in contextEntries().
void collectEntries(const std::vector<MenuItem>& items, const std::string& popup,
                    std::vector<DlgDriver::PopupEntry>& out)
{
    for (const MenuItem& m : items) {
        if (m.popup) collectEntries(m.items, m.text, out);
        else if (!m.isSeparator())
            out.push_back({m.id, m.text, popup, (m.flags & kMenuGrayed) != 0, (m.flags & kMenuChecked) != 0});
    }
}

}  // namespace

std::vector<DlgDriver::PopupEntry> DlgDriver::popupEntries() const
{
    std::vector<PopupEntry> out;
    const Dialog* d = dialog();
    if (d && d->popupMenu) collectEntries(d->popupMenu->items, "", out);
    return out;
}

bool DlgDriver::menuOffers(WORD button, WORD command) const
{
    const DlgItem* i = item(button);
    return i && MenuButtonOffers(*i, command);
}

std::vector<std::string> DlgDriver::entries(WORD id) const
{
    std::vector<std::string> out;
    if (const DlgItem* i = item(id))
        for (const auto& e : i->entries) out.push_back(e.text);
    return out;
}

int DlgDriver::curIndex(WORD id) const
{
    const DlgItem* i = item(id);
    return i ? i->current : -1;
}

int DlgDriver::rows(WORD table) const
{
    const DlgItem* i = item(table);
    return i ? GridRows(*i) : 0;
}

int DlgDriver::curRow(WORD table) const
{
    const DlgItem* i = item(table);
    return i ? GridCurrent(*i) : -1;
}

// Also empty for an unknown field or a cell that is not visible, so an empty string does not prove
// that the cell holds nothing.
std::string DlgDriver::cellText(WORD table, int row, WORD field) const
{
    const DlgItem* i = item(table);
    return i ? GridCellText(*i, row, field) : std::string();
}

std::vector<std::string> DlgDriver::cellEntries(WORD table, WORD field) const
{
    std::vector<std::string> out;
    if (const DlgItem* i = item(table))
        for (const ComboItem& entry : DlgTableComboItems(i->hwnd, 0, field)) out.push_back(entry.text);
    return out;
}

bool DlgDriver::cellEditable(WORD table, int row, WORD field) const
{
    const DlgItem* i = item(table);
    return i && GridCellEditable(*i, row, field);
}

std::string DlgDriver::caption() const
{
    const Dialog* d = dialog();
    return d ? d->caption() : std::string();
}

// Gives -1 for a dialog that is not multi-page, although pageCount() still counts its single form.
int DlgDriver::page() const
{
    const Dialog* d = dialog();
    return d && d->multi ? d->page : -1;
}

int DlgDriver::pageCount() const
{
    const Dialog* d = dialog();
    return d ? static_cast<int>(d->forms.size()) : 0;
}

bool DlgDriver::nextEnabled() const
{
    const Dialog* d = dialog();
    return d && d->wizard() && d->nextEnabled;
}

bool DlgDriver::prevEnabled() const
{
    const Dialog* d = dialog();
    return d && d->wizard() && d->prevEnabled;
}

bool DlgDriver::okEnabled() const
{
    const Dialog* d = dialog();
    // The okEnabled flag is consulted for wizards only; for other dialogs OK counts as available
    // as long as the dialog exists.
    return d && (!d->wizard() || d->okEnabled);
}

bool DlgDriver::ended() const
{
    const Dialog* d = dialog();
    // A dialog that no longer exists counts as ended. endCode() then gives 0, which looks the same
    // as a cancelled run.
    return !d || d->ended;
}

int DlgDriver::endCode() const
{
    const Dialog* d = dialog();
    return d ? d->endCode : 0;
}

WORD DlgDriver::focused() const
{
    const Dialog* d = dialog();
    if (!d || !d->focus) return 0;
    // With a cell active in a table, the answer is the cell's field id instead of the table's:
    // table 200 with field 31 active gives 31. Without an active cell focusField is 0 and the
    // table's id is returned.
    return d->focus->cls == CC_TABLE && d->focusField ? d->focusField : d->focus->id;
}

std::vector<WORD> DlgDriver::toolbarCommands() const
{
    std::vector<WORD> out;
    const Dialog* d = dialog();
    if (d && d->toolbar)
        for (const auto& t : d->toolbar->items)
            if (!t.isSeparator()) out.push_back(t.id);
    return out;
}

std::string DlgDriver::toolbarText(WORD command) const
{
    const Dialog* d = dialog();
    if (d && d->toolbar)
        for (const auto& t : d->toolbar->items)
            if (!t.isSeparator() && t.id == command) return t.text;
    return "";
}

// Static because the responder is shared and not tied to one driver; an answer can be queued
// before a dialog opens.
void DlgDriver::answer(int button) { HeadlessMessages().answer(button); }

std::vector<ScriptedResponder::Shown> DlgDriver::messages() const
{
    auto all = HeadlessMessages().shown();
    // The responder's list may have become shorter since the driver was made; without this check
    // the start iterator could lie past the end. With 3 boxes before and 5 now, the last 2 are
    // returned, whichever dialog raised them.
    if (m_messagesBefore >= all.size()) return {};
    return {all.begin() + static_cast<std::ptrdiff_t>(m_messagesBefore), all.end()};
}

}  // namespace qvx
