#pragma once
// Window handles of the run time: opaque objects with a parent, a module
// instance, a text, numbered (and named) properties and a message handler.
// They stand in for the windows that the modules pass around: every exported
// operation takes the main window, walks to its top-level window and finds
// the participant context and the host there.
//
// All functions accept stale or null handles and then fail (0 / null); a
// handle is valid from CreateWindowHandle until DestroyWindow.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

// Window properties with a fixed meaning.
enum : UINT {
    PROP_TLNINFO = 272,          // participant context (top-level window)
    PROP_SERVICES = 1001,        // system services table (main window)
    PROP_ONLINE_SERVICES = 1010, // the host's online-services object
    PROP_TOOLBAR = 1011,
    PROP_STATUSBAR = 1013,
    PROP_DRAGDROP_ID = 1014,     // drag-and-drop name of a control
    PROP_DDE_SERVER = 1015,      // 1 while the window's DDE server runs
};

// Standard messages the layer itself sends.
enum : UINT {
    WM_DESTROY = 0x0002,  // sent to a window's handler before it is freed
};

using WNDPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// Creates a window below parent (null for a top-level window).
HWND CreateWindowHandle(HWND parent, HINSTANCE instance = nullptr, std::string_view text = {});
// Sends WM_DESTROY, destroys the children (last created first) and frees the
// window. FALSE for an unknown handle.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// How many windows were destroyed so far: what a caller keeps about a handle
// stays valid while this does not change (a handle's address is reused only
// after its window was destroyed, and windows never change their parent).
std::uint64_t WindowsDestroyed();

HWND GetParent(HWND hwnd);
// The window reached by following GetParent up to the window without parent
// (the window itself when it has none); null for an unknown handle.
HWND GetTopLevelWindow(HWND hwnd);
// Top-level windows in the order of creation.
std::vector<HWND> GetTopLevelWindows();
// Direct children in the order of creation.
std::vector<HWND> GetChildWindows(HWND hwnd);

HINSTANCE GetWindowInstance(HWND hwnd);
std::string GetWindowText(HWND hwnd);
BOOL SetWindowText(HWND hwnd, std::string_view text);

// Properties by number; a property holds a pointer or a small integer.
// GetProp gives null when the property is not set; RemoveProp gives the
// value it removed.
BOOL SetProp(HWND hwnd, UINT id, void* value);
void* GetProp(HWND hwnd, UINT id);
void* RemoveProp(HWND hwnd, UINT id);
BOOL HasProp(HWND hwnd, UINT id);
// Properties by name (case-insensitive), as the control library keeps them.
BOOL SetProp(HWND hwnd, std::string_view name, void* value);
void* GetProp(HWND hwnd, std::string_view name);
void* RemoveProp(HWND hwnd, std::string_view name);

// The handler that receives SendMessage; an empty handler removes it.
BOOL SetWindowProc(HWND hwnd, WNDPROC proc);
WNDPROC GetWindowProc(HWND hwnd);
// Calls the window's handler; 0 when the window is unknown or has none.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
