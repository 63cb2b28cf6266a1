// The browse lists of the inventory: the inventory list by article number
// ("Inventur") and the printed count pages ("SeiteInv").
#include "BestellLib/inventory.h"
#include "BestellLib/inventory_p.h"
#include "br/br.h"
#include "ids/BestellLib.h"

namespace {

// Rows are chosen (the window takes the chosen row), searched and printed.
constexpr DWORD kInventoryListFlags = BRF_CHOOSE | BRF_SEARCH | BRF_PRINT;

LONG RunInventoryList(HWND mainWindow, const char* name, tagWUXRECORD* record, WORD key, const char* start)
{
    if (!mainWindow || !record || !bestelllib::inventory::OpenInventoryTables(mainWindow)) return 0;
    HBROWSER list = BrowserOpen(mainWindow, bestelllib::Instance(), name, record, kInventoryListFlags, 0);
    if (!list) return 0;
    const int result = BrowserDo(list, key, start);
    BrowserClose(list);
    return result;
}

}  // namespace

LONG BrowseInventur(HWND mainWindow, tagWUXRECORD* inventory, const char* startArtNr)
{
    return RunInventoryList(mainWindow, "Inventur", inventory, ids::BestellLib::InvArtikel,
                            startArtNr ? startArtNr : "");
}

LONG BrowseSeitenInventur(HWND mainWindow, tagWUXRECORD* pages)
{
    return RunInventoryList(mainWindow, "SeiteInv", pages, ids::BestellLib::SInvSeitNr, "");
}
