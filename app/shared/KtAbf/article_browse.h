#pragma once
// The article list (browse list BrArtikel over *sArtikel, the article search
// tree beside it) and the quick entry of article numbers.
//
// The list shows the stock of an article with stock keeping ("0" when it
// has no quantities row, "---" without stock keeping), the three flat sales
// prices with the price groups' names and currencies as titles, and a mark
// for articles with a bill of materials. Deleting an article in the list
// removes the rows that hang on it in the same transaction; when one of
// them cannot go, the article stays as well. The list edits nothing else:
// who lacks the right to edit master data only views and chooses.
//
// One multi-select list at a time: BrowseArtikel with multiSelect keeps the
// chosen rows for BrowseMultiArtikelNextRecord until BrowseMultiArtikelClose.
#include <string>

#include "br/minibrowser.h"
#include "win/types.h"

struct tagWUXRECORD;

// Runs the list: nonzero when the user chose. Single-select: the record (or
// null) holds the chosen article. startKey is a field or index id of
// *sArtikel (0: by number), startValue positions the list.
LONG BrowseArtikel(HWND mainWindow, tagWUXRECORD* article, WORD startKey, const char* startValue,
                   BOOL suppliersButton, BOOL multiSelect, BOOL handOver);
// Single-select over the articles with stock keeping only.
LONG BrowseArtikelMitLF(HWND mainWindow, tagWUXRECORD* article, WORD startKey, const char* startValue,
                        BOOL suppliersButton);
// Single-select over the articles that have a bill of materials only.
LONG BrowseArtikelMitStListe(HWND mainWindow, tagWUXRECORD* article, WORD startKey, const char* startValue,
                             BOOL suppliersButton);
// The next chosen row of the multi-select list into *row: 1, or 0 when all
// were handed out.
LONG BrowseMultiArtikelNextRecord(tagWUXRECORD** row);
// Releases the multi-select list; always 1.
LONG BrowseMultiArtikelClose();

// The quick entry of an article-number field: a typed number of an existing
// article stands; otherwise the favourite articles whose number, names or
// match code start with the text are offered.
class CMiniBrowserArtikel : public CMiniBrowser {
public:
    int OnFilter(HWND, tagWUXRECORD*) override { return 1; }
    int Do(HWND edit, int mode) override;
};

namespace ktabf {

// The menu command of the article list (a route action of the
// applications' entries): opens the list on the main window; always 1.
LONG ArticleListCommand(HWND mainWindow, UINT commandId);

}  // namespace ktabf
