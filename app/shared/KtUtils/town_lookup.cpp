/*
 * Keeps a single look-up pointer: a later SetTownLookup replaces it, nullptr switches it off.
 */
#include "KtUtils/town_lookup.h"

namespace ktutils {

namespace {
TownLookupProc installed = nullptr;
}

void SetTownLookup(TownLookupProc lookup) { installed = lookup; }

bool LookUpTown(HWND mainWindow, TownAddress& address) { return installed && installed(mainWindow, address); }

}  // namespace ktutils
