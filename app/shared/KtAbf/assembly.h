#pragma once
// Assembly: a number of pieces of a main article is made from the stock of
// its components as its bill of materials lists them. Every stock-kept
// component is booked out (quantity x count), the main article in, each
// with a stock movement (*artbeweg), all in one transaction: either every
// row is booked or none. Not enough stock of a component, a component or
// stock row that has gone, or a main article without stock keeping leaves
// the database unchanged with a message.
#include <string>

#include "win/types.h"

namespace ktabf {

// Assembles count pieces of the article; the messages go to owner. True
// when booked (the new stock is shown).
bool AssembleArticle(HWND mainWindow, HWND owner, const std::string& article, LONG count);

}  // namespace ktabf

// The dialog "Montage": a main article chosen with its components listed,
// and the count. 1 after the dialog ran, 0 when it cannot be opened.
LONG KtStckListMontage(HWND mainWindow);
// The dialog "Montage1" for the article of the bill-of-materials editor:
// only the count. 0 with a message when the article has no stored list.
LONG KtStckListMontageAusArtikelstamm(HWND mainWindow, const char* article);
