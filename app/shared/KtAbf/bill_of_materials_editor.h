#pragma once
// The editor of an article's bill of materials ("Stückliste"): one table
// row per component with its quantity, unit and description. A component
// must be an article of the master, not the main article itself, and not
// an article whose own list holds the main article. Only the list in
// memory changes; the article dialog stores it with the article.
#include "win/types.h"

struct tagWUXRECORD;
class CStueckliste;

// Nonzero when the user confirmed with OK (and editable was set).
int PromptArtStckList(HWND mainWindow, HWND ownerPage, CStueckliste* list, tagWUXRECORD* article, LONG editable);
