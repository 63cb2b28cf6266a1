/*
 * Finds the workspace behind a window and acts on its menu tree, status bar, toolbar or dialogs.
 * Menu calls work in two steps: the item is looked up, by command id from the menu bar or through
 * itemOf from a level handle, and a shared helper then changes it. The helpers answer a null item
 * with FALSE, so the lookups can pass a miss straight on. After the tree has been altered, changed
 * tells the frame.
 */
#include "host/window_services.h"

#include <algorithm>

#include "host/application.h"
#include "utils/strings.h"
#include "controls/control.h"
#include "controls/status_control.h"
#include "win/window.h"

namespace qvx {
namespace {

HostMenu* menuOf(HWND window)
{
    Workspace* ws = WorkspaceOf(window);
    return ws ? ws->menu() : nullptr;
}

// The item an Ex form addresses: by position in the level, or by command id
// below it.
HostMenu* itemOf(HMENU menu, UINT item, UINT flags)
{
    // The handle is checked before it is read, and it must be a popup, since a plain item has no
    // level below it.
    if (!IsHostMenu(menu) || !menu->popup) return nullptr;
    if (flags & MF_BYPOSITION) return item < menu->items.size() ? menu->items[item].get() : nullptr;
    return menu->findCommand(item);
}

BOOL changed(HostMenu* item)
{
    // An item without an owner is changed without notifying a frame; the call still counts as
    // done.
    if (item->owner) item->owner->frame().notifyMenu(*item->owner);
    return TRUE;
}

BOOL enableItem(HostMenu* item, bool enable)
{
    if (!item) return FALSE;
    // Both states are cleared first, so enabling lifts either one, and disabling an inactive item
    // leaves it grayed and no longer inactive.
    item->flags &= ~static_cast<UINT>(kMenuGrayed | kMenuInactive);
    if (!enable) item->flags |= kMenuGrayed;
    return changed(item);
}

BOOL checkItem(HostMenu* item, bool check)
{
    if (!item || item->popup) return FALSE;
    item->flags = check ? (item->flags | kMenuChecked) : (item->flags & ~static_cast<UINT>(kMenuChecked));
    return changed(item);
}

BOOL deleteItem(HostMenu* item)
{
    // The root of a menu has no parent to be taken out of, so it cannot be deleted here.
    if (!item || !item->parent) return FALSE;
    HostMenu* parent = item->parent;
    auto& items = parent->items;
    auto it = std::find_if(items.begin(), items.end(), [&](auto& p) { return p.get() == item; });
    if (it == items.end()) return FALSE;
    // Ownership moves to a local first: the item, with whatever it holds below it, lives until the
    // frame has been notified, then is destroyed on return. The parent is reported because the
    // item is no longer in the tree.
    std::unique_ptr<HostMenu> gone = std::move(*it);
    items.erase(it);
    return changed(parent);
}

BOOL setItemText(HostMenu* item, const char* text)
{
    if (!item || !text || item->isSeparator()) return FALSE;
    item->text = text;
    return changed(item);
}

}  // namespace

}  // namespace qvx

using namespace qvx;

HMENU MenuGetHandle(HWND mainWindow) { return menuOf(mainWindow); }

BOOL MenuEnableItem(HWND mainWindow, UINT commandId, BOOL enable)
{
    HostMenu* m = menuOf(mainWindow);
    return enableItem(m ? m->findCommand(commandId) : nullptr, enable != 0);
}

BOOL MenuCheckItem(HWND mainWindow, UINT commandId, BOOL check)
{
    HostMenu* m = menuOf(mainWindow);
    return checkItem(m ? m->findCommand(commandId) : nullptr, check != 0);
}

BOOL MenuDeleteItem(HWND mainWindow, UINT commandId)
{
    HostMenu* m = menuOf(mainWindow);
    return deleteItem(m ? m->findCommand(commandId) : nullptr);
}

BOOL MenuSetItemText(HWND mainWindow, UINT commandId, const char* text)
{
    HostMenu* m = menuOf(mainWindow);
    return setItemText(m ? m->findCommand(commandId) : nullptr, text);
}

BOOL MenuIsItemEnabled(HWND mainWindow, UINT commandId)
{
    HostMenu* m = menuOf(mainWindow);
    HostMenu* item = m ? m->findCommand(commandId) : nullptr;
    return item && item->enabled() ? TRUE : FALSE;
}

BOOL MenuRedraw(HWND mainWindow)
{
    Workspace* ws = WorkspaceOf(mainWindow);
    if (!ws) return FALSE;
    ws->frame().notifyMenu(*ws);
    return TRUE;
}

BOOL MenuEnableItemEx(HMENU menu, UINT item, UINT flags)
{
    // Enabling is the absence of both bits: flags 0x0400 enables the item at a position, 0x0401
    // grays it. MF_DISABLED has the same effect as MF_GRAYED.
    return enableItem(itemOf(menu, item, flags), (flags & (MF_GRAYED | MF_DISABLED)) == 0);
}

BOOL MenuCheckItemEx(HMENU menu, UINT item, UINT flags)
{
    return checkItem(itemOf(menu, item, flags), (flags & MF_CHECKED) != 0);
}

BOOL MenuDeleteItemEx(HMENU menu, UINT item, UINT flags) { return deleteItem(itemOf(menu, item, flags)); }

BOOL MenuSetItemTextEx(HMENU menu, UINT item, UINT flags, const char* text)
{
    return setItemText(itemOf(menu, item, flags), text);
}

BOOL MenuIsItemEnabledEx(HMENU menu, UINT item, UINT flags)
{
    HostMenu* m = itemOf(menu, item, flags);
    return m && m->enabled() ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU menu)
{
    return IsHostMenu(menu) && menu->popup ? static_cast<int>(menu->items.size()) : -1;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    // A negative position turns into a huge unsigned one, which itemOf finds outside the level.
    HostMenu* m = itemOf(menu, static_cast<UINT>(position), MF_BYPOSITION);
    return position >= 0 && m && m->popup ? m : nullptr;
}

int GetMenuItemID(HMENU menu, int position)
{
    HostMenu* m = position >= 0 ? itemOf(menu, static_cast<UINT>(position), MF_BYPOSITION) : nullptr;
    if (!m || m->popup) return -1;
    return static_cast<int>(m->id);
}

int FindMenu(HMENU menu, const char* caption)
{
    if (!IsHostMenu(menu) || !menu->popup || !caption) return -1;
    std::string wanted = StripMnemonic(caption);
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const HostMenu& m = *menu->items[i];
        // A plain command with the same caption is passed over, and the first matching popup wins:
        // "&Datei" is found by "datei".
        if (m.popup && compareNoCase(StripMnemonic(m.text), wanted) == 0) return static_cast<int>(i);
    }
    return -1;
}

BOOL StatusSetText(HWND window, int pane, const char* text)
{
    HWND status = StatusGetHandle(window);
    // A null text is sent as an empty one. The result is the status bar's own answer to the
    // message.
    return status ? static_cast<BOOL>(SendMessage(status, QM_STATUS_PANETEXT, static_cast<WPARAM>(pane),
                                                  reinterpret_cast<LPARAM>(text ? text : "")))
                  : FALSE;
}

HWND StatusGetHandle(HWND window)
{
    Workspace* ws = WorkspaceOf(window);
    return ws ? ws->statusWindow() : nullptr;
}

HWND ToolbarGetHandle(HWND window)
{
    Workspace* ws = WorkspaceOf(window);
    return ws ? ws->toolbarWindow() : nullptr;
}

BOOL ToolbarArrange(HWND window)
{
    Control* toolbar = ControlFromWindow(ToolbarGetHandle(window));
    if (!toolbar) return FALSE;
    // This is the control's own method, not the menu helper above.
    toolbar->changed();
    return TRUE;
}

BOOL SetMainDialog(HWND mainWindow, HWND dialog, int accelerators)
{
    Workspace* ws = WorkspaceOf(mainWindow);
    if (!ws || !ws->setMainDialog(dialog, accelerators)) return FALSE;
    // Sent after the registration has succeeded, so the dialog sets up the menu as the registered
    // main view; a refused dialog gets no message.
    SendMessage(dialog, HM_INIT_MENU, 0, 0);
    return TRUE;
}

BOOL RemoveMainDialog(HWND mainWindow)
{
    Workspace* ws = WorkspaceOf(mainWindow);
    return ws && ws->removeMainDialog() ? TRUE : FALSE;
}

BOOL SetModelessDialog(HWND mainWindow, HWND dialog)
{
    Workspace* ws = WorkspaceOf(mainWindow);
    // Unlike SetMainDialog, this sends no HM_INIT_MENU.
    return ws && ws->addModelessDialog(dialog) ? TRUE : FALSE;
}

BOOL RemoveModelessDialog(HWND mainWindow, HWND dialog)
{
    Workspace* ws = WorkspaceOf(mainWindow);
    return ws && ws->removeModelessDialog(dialog) ? TRUE : FALSE;
}
