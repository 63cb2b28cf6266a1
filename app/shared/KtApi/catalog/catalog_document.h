#pragma once
// The catalogue document a web shop takes: the category tree with the
// article numbers of each category, and every article once with its name,
// tax class and rate, unit, currency, description, selling price in the
// catalogue's currency and tax kind, decimal places and its picture.
//
//   <?xml version="1.0" encoding="windows-1252"?>
//   <Request><CATALOGS> CATALOG blocks </CATALOGS>
//   <PRODUCTS> PRODUCT blocks </PRODUCTS></Request>
//
// Lines end in CR LF; every value is escaped for XML. Pictures (files of
// the company's picture folder, at most 50 KB) go as Base64 on one line,
// only when not sent before or when every picture is to be sent again.
#include <string>
#include <vector>

#include "KtApi/catalog/catalog_store.h"
#include "KtApi/catalog/catalog_tree.h"
#include "win/types.h"

namespace ktapi::catalog {

inline constexpr long kMaxPictureBytes = 51200;

struct CatalogDocument {
    bool made = false;       // false: an article, price or picture failed
    std::string text;        // UTF-8
    int articles = 0;        // different articles
    std::vector<std::string> picturesSent;   // articles whose picture data went
    std::vector<std::string> picturesTooBig; // articles whose picture was left out
};

// The document of the tree for the catalogue entry (currency, price group,
// tax kind); allPictures sends pictures that were sent before as well.
CatalogDocument BuildCatalogDocument(HWND mainWindow, const CatalogTree& tree, const CatalogEntry& entry,
                                     bool allPictures);

// The value of an amount as the document writes it: the internal text
// form with two decimals ("12.3400" gives "12.34").
std::string DocumentAmount(const Currency& amount);

}  // namespace ktapi::catalog
