#pragma once
// The catalogues of a company as the editor keeps them: the list (table
// WebShop, one row per catalogue) and each catalogue's tree (table
// WebShopCatalogTreeNew, one row per item). Writes run in a transaction of
// the main window and keep nothing when one step fails.
#include <string>
#include <vector>

#include "KtApi/catalog/catalog_tree.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktapi::catalog {

inline constexpr std::size_t kCatalogNameLength = 44;  // kept in the editor
inline constexpr LONG kNetto = 0;
inline constexpr LONG kBrutto = 1;
inline constexpr LONG kPriceListBase = 500;  // price group 500 + n: price list n

struct CatalogEntry {
    LONG number = 0;
    LONG listKey = 0;  // the item data of its entry in the "Katalog" list
    std::string name;
    LONG currency = 0;
    LONG priceGroup = 1;
    LONG taxKind = kBrutto;
};

// A catalogue entry as a new one starts: "Neuer Katalog", currency 0, the
// first flat price, gross prices.
CatalogEntry NewCatalogEntry(LONG number, LONG listKey);

// The rows of "*WebShop" (the record open read-write) in number order, each
// with its position as list key.
std::vector<CatalogEntry> LoadCatalogList(HWND mainWindow, tagWUXRECORD* shops);

enum class Saved { NoTransaction, Failed, Done };
// Writes the list anew: every row goes, one row per entry is stored.
Saved SaveCatalogList(HWND mainWindow, tagWUXRECORD* shops, const std::vector<CatalogEntry>& entries);

// The stored items of a catalogue ("*WebShopCatalogTreeNew" open read-write)
// in code order.
std::vector<CatalogNode> LoadCatalogRows(tagWUXRECORD* tree, LONG number);
// Writes the catalogue's tree anew, items in pre-order.
Saved SaveCatalogTree(HWND mainWindow, tagWUXRECORD* tree, LONG number, const CatalogTree& items);
// Deletes the catalogue's tree rows (the list row goes when the list is
// saved).
Saved DeleteCatalogTree(HWND mainWindow, LONG number);

}  // namespace ktapi::catalog
