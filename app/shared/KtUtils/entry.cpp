#include "KtUtils/entry.h"

#include <cstdio>

#include "KtUtils/context.h"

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

}  // namespace ktutils
