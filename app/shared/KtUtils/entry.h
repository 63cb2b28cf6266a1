#pragma once
// What the entry libraries of the applications share: ModuleOpen starts the
// participant context on the main window and remembers the window for the
// handlers, ModuleClose stops it, ModuleQueryToDo names the task tree by
// product variant.
#include <algorithm>
#include <span>

#include "host/module_exports.h"
#include "win/types.h"

namespace ktutils {

// KtStart on the main window; 1 when the context is ready (or skip is set).
LONG EntryOpen(HWND mainWindow, BOOL skip);
// KtStop; with keep set the context stays. Always 1.
LONG EntryClose(HWND mainWindow, BOOL keep);

// Product variants (KtGetAppType) with task trees of their own.
inline constexpr LONG kVariantStart = 5;
inline constexpr LONG kVariantOffice = 7;

// The task tree of each product variant: the start edition, the office
// edition, any other.
struct EntryVariants {
    const char* start;
    const char* office;
    const char* other;
};
// Writes the tree of the participant's product variant into buffer
// (MODULE_TODO_NAME_SIZE bytes); 1.
LONG EntryQueryToDo(HWND mainWindow, char* buffer, const EntryVariants& trees);

// Enabling menu items by the rights word of the system module: every
// command from first to last that keep does not name.
struct MenuRights {
    UINT first;
    UINT last;
    DWORD right;  // 0: any right at all
};
void EnableMenuByRights(HWND mainWindow, DWORD rights, std::span<const MenuRights> ranges,
                        std::span<const UINT> keep = {});
// Greys the top-level menu "Portal" without the portal right (0x400).
void GreyPortalMenu(HWND mainWindow, DWORD rights);

// The entry points of the module library Library; window() is the main
// window given to ModuleOpen until ModuleClose.
template <const char* Library>
struct Entry {
    static HWND window() { return mainWindow_; }
    static qvx::ModuleExports exports()
    {
        qvx::ModuleExports e(Library);
        e.open([](HWND w, LPARAM, BOOL skip) -> LONG {
            mainWindow_ = w;
            return EntryOpen(w, skip);
        });
        e.close([](HWND w, BOOL keep) -> LONG {
            mainWindow_ = nullptr;
            return EntryClose(w, keep);
        });
        return e;
    }
    // The same for a module that fills the main window with a view of its
    // own: OpenView after the context started (its result is ModuleOpen's),
    // CloseView before the context stops.
    template <LONG (*OpenView)(HWND), LONG (*CloseView)(HWND)>
    static qvx::ModuleExports exportsWithView()
    {
        qvx::ModuleExports e(Library);
        e.open([](HWND w, LPARAM, BOOL skip) -> LONG {
            mainWindow_ = w;
            return EntryOpen(w, skip) ? OpenView(w) : 0;
        });
        e.close([](HWND w, BOOL keep) -> LONG {
            CloseView(w);
            mainWindow_ = nullptr;
            return EntryClose(w, keep);
        });
        return e;
    }

private:
    static inline HWND mainWindow_ = nullptr;
};

}  // namespace ktutils
