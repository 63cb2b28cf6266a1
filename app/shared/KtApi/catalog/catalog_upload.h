#pragma once
// Sending a catalogue to its web shop: the document of the tree goes
// through the host's online services; the pictures sent are marked in the
// article master only when the shop confirms (answer code 0), in a short
// transaction after the answer, so that no transaction stays open while
// the network is waited for. Every other outcome is told and keeps nothing.
#include <string>

#include "KtApi/catalog/catalog_store.h"
#include "KtApi/catalog/catalog_tree.h"
#include "win/types.h"

namespace ktutils {
class OnlineServices;
}

namespace ktapi::catalog {

// The shop's capacity: the capacity text as a number, any number for
// "unbegrenzt".
long ShopCapacity(const std::string& capacityText);

// Builds and sends the catalogue to shop number shop (from 1); messages go
// to owner. True only when the shop confirmed it.
bool UploadCatalog(HWND mainWindow, HWND owner, ktutils::OnlineServices& services, int shop, const std::string& capacityText,
                   const CatalogTree& tree, const CatalogEntry& entry, bool allPictures);

}  // namespace ktapi::catalog
