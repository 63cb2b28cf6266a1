#pragma once
// The inventory control dialog "Inventur": it leads through a stock-taking
// (print the lists, enter the counts, close the inventory) and keeps the
// progress in the company's single row of *InvFortschritt, so that the user
// can leave and come back. Entered through InventurMainDlg (doc_window.h).
#include "win/types.h"

namespace bestelldlg {

namespace inventory_status {
inline constexpr LONG kInactive = 0;  // "Nicht aktiv"
inline constexpr LONG kListed = 1;    // "Listendruck": lists printed
inline constexpr LONG kCounting = 2;  // "Erfassung": counts entered
}  // namespace inventory_status
namespace inventory_type {
inline constexpr LONG kUndefined = 0;
inline constexpr LONG kCountList = 1;   // count list from the article master (kind 2)
inline constexpr LONG kBlankLists = 2;  // blank lists entered as inventory pages (kind 3)
}  // namespace inventory_type

struct InventoryProgress {
    LONG status = inventory_status::kInactive;
    LONG type = inventory_type::kUndefined;
};

// What the dialog shows for a progress: the menu entries of the list
// button, the two step buttons, the guidance (string ids) and the step
// markers (string ids; 0 empty).
struct InventoryView {
    bool countList = true, blankLists = true;
    bool enter = false, close = false;
    UINT guide1 = 0, guide2 = 0;
    UINT listDone = 0, countDone = 0;
};
InventoryView ViewOfInventory(const InventoryProgress& progress);

// Whether counts may be entered: after the lists were printed, and with
// blank lists also while counting.
bool MayEnterCounts(const InventoryProgress& progress);

// The progress as found when the dialog opens: from the registry values of
// an older version (taken and removed), else from the progress row, then
// raised to "Erfassung" once counting has advanced far enough (every
// article of the count list counted, or an inventory page entered).
InventoryProgress LoadInventoryProgress(HWND mainWindow);
// Stores the progress into the progress row (updated or inserted).
bool StoreInventoryProgress(HWND mainWindow, const InventoryProgress& progress);

}  // namespace bestelldlg
