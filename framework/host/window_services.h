#pragma once
// The main-window services that the record run time offers the modules:
// menus, status bar, toolbar and the registration of a module's dialogs.
// Each takes a window of the application (its main window or a window
// below it) and works on that application's workspace of the host frame;
// without a frame they fail (0, null).
#include "host/frame.h"
#include "win/types.h"

// Flags of the Ex forms, as Windows' menu functions take them.
enum : UINT {
    MF_BYCOMMAND = 0x0000,
    MF_ENABLED = 0x0000,
    MF_UNCHECKED = 0x0000,
    MF_GRAYED = 0x0001,
    MF_DISABLED = 0x0002,
    MF_CHECKED = 0x0008,
    MF_BYPOSITION = 0x0400,
};

// Host message sent to a module's main dialog when it is registered, so that
// it sets up the menu of its application (enable, delete items by rights).
inline constexpr UINT HM_INIT_MENU = 1357;

// ------------------------------------------------------------------ menus

// The menu bar of the window's application.
HMENU MenuGetHandle(HWND mainWindow);
// By command id, anywhere in the menu; nonzero when the item exists.
BOOL MenuEnableItem(HWND mainWindow, UINT commandId, BOOL enable);
BOOL MenuCheckItem(HWND mainWindow, UINT commandId, BOOL check);
BOOL MenuDeleteItem(HWND mainWindow, UINT commandId);
BOOL MenuSetItemText(HWND mainWindow, UINT commandId, const char* text);
// Nonzero when the item exists and is enabled.
BOOL MenuIsItemEnabled(HWND mainWindow, UINT commandId);
// Shows the changed menu bar.
BOOL MenuRedraw(HWND mainWindow);

// The Ex forms work on a menu level: the item by command id below it, or
// with MF_BYPOSITION by its position in that level (popups included).
BOOL MenuEnableItemEx(HMENU menu, UINT item, UINT flags);
BOOL MenuCheckItemEx(HMENU menu, UINT item, UINT flags);
BOOL MenuDeleteItemEx(HMENU menu, UINT item, UINT flags);
BOOL MenuSetItemTextEx(HMENU menu, UINT item, UINT flags, const char* text);
BOOL MenuIsItemEnabledEx(HMENU menu, UINT item, UINT flags);

// Windows' helpers on menu levels: the item count (-1 for no menu), the
// popup at a position (null when that item is no popup), the command id at a
// position (0 for separators, -1 for popups and positions outside).
int GetMenuItemCount(HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemID(HMENU menu, int position);
// The position of the popup with that caption in the level (compared
// without the & marks and without regard to case); -1 when none.
int FindMenu(HMENU menu, const char* caption);

// ------------------------------------------------------- status and toolbar

// The status bar and toolbar are the control library's ("QVXStatus32" with
// the layout of the application definition's string 97, "QVXToolbar32"
// with its resource named by string 96); its Status… and Toolbar…
// functions work on the handles given here.
//
// A text for a pane of the status bar (pane 0 the first; -1 the single
// pane that replaces them all). Nonzero when the application has a status bar.
BOOL StatusSetText(HWND window, int pane, const char* text);
HWND StatusGetHandle(HWND window);
// The toolbar window of the application; null when it has none.
HWND ToolbarGetHandle(HWND window);
// Lays the toolbar out again after its items changed.
BOOL ToolbarArrange(HWND window);

// ---------------------------------------------------------------- dialogs

// The module's dialog becomes the application's main view; accelerators is
// the id of an accelerator table of the dialog's library used while it is
// the main view, -1 for the application's own. The dialog receives
// HM_INIT_MENU. Nonzero on success.
BOOL SetMainDialog(HWND mainWindow, HWND dialog, int accelerators);
BOOL RemoveMainDialog(HWND mainWindow);
// A dialog that stays open beside the main view; the host passes keys and
// closing to it as to the main view.
BOOL SetModelessDialog(HWND mainWindow, HWND dialog);
BOOL RemoveModelessDialog(HWND mainWindow, HWND dialog);
