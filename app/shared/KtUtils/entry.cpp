/*
 * Wraps the context calls for the entry libraries and switches menus by a rights word that the
 * caller passes in. EntryOpen reduces the result of KtStart to 1 or 0, while EntryClose reports 1
 * whatever KtStop does.
 */
#include "KtUtils/entry.h"

#include <cstdio>

#include "KtUtils/context.h"
#include "host/window_services.h"

namespace ktutils {

LONG EntryOpen(HWND mainWindow, BOOL skip) { return KtStart(mainWindow, FALSE, skip) ? 1 : 0; }

LONG EntryClose(HWND mainWindow, BOOL keep)
{
    KtStop(mainWindow, keep);
    return 1;
}

LONG EntryQueryToDo(HWND mainWindow, char* buffer, const EntryVariants& trees)
{
    const LONG variant = KtGetAppType(mainWindow);
    const char* name = variant == kVariantStart ? trees.start : variant == kVariantOffice ? trees.office : trees.other;
    std::snprintf(buffer, MODULE_TODO_NAME_SIZE, "%s", name);
    return 1;
}

void EnableMenuByRights(HWND mainWindow, DWORD rights, std::span<const MenuRights> ranges, std::span<const UINT> keep)
{
    // Ranges are applied in order, so where two overlap the later one decides.
    for (const MenuRights& r : ranges)
        for (UINT c = r.first; c <= r.last; ++c)
            if (std::find(keep.begin(), keep.end(), c) == keep.end())
                MenuEnableItem(mainWindow, c, r.right ? (rights & r.right) != 0 : rights != 0);
}

void GreyPortalMenu(HWND mainWindow, DWORD rights)
{
    constexpr DWORD kRightPortal = 0x400;
    HMENU menu = MenuGetHandle(mainWindow);
    // The entry is addressed by its position, and a menu without it is left alone.
    const int portal = FindMenu(menu, "Portal");
    if (portal >= 0)
        MenuEnableItemEx(menu, static_cast<UINT>(portal),
                         MF_BYPOSITION | ((rights & kRightPortal) ? MF_ENABLED : MF_GRAYED));
}

}  // namespace ktutils
