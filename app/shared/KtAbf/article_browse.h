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
#include <vector>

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

// The multi-select article list other libraries use (the same one list as
// above): all articles by number, several chosen at once.
// The number of rows chosen, the list kept open for handing them out; 0
// when the user cancelled or chose nothing (then nothing stays open).
LONG BrowseLeistungOpen(HWND mainWindow);
// With a title ("der;Artikel;Artikel"; null: the list's own) and the
// articles of a selection table (TmpArtNr of KtMain2; null: none) shown
// already marked. The last argument is not read.
LONG BrowseLeistungOpenEx(HWND mainWindow, const char* title, tagWUXRECORD* preselection, BOOL reserved);
// The next chosen row into *row (the list's record): 1; 0 after the last,
// *row untouched.
LONG BrowseLeistungNextRecord(tagWUXRECORD** row);
// Closes the list; always 1.
LONG BrowseLeistungClose();

// The numbers of the rows the open list still hands out, in a new
// temporary selection table (*table, the caller's to close). 1; 0 when the
// table cannot be made or a number not stored (then *table is null).
LONG ArtAuswahlFillTmp(HWND mainWindow, tagWUXRECORD** table);
// The same with the wait cursor; *count gets the numbers stored (0 on a
// failure).
LONG ArtAuswahlFillTmpCount(HWND mainWindow, tagWUXRECORD** table, LONG* count);
// Closes a selection table and nulls *table; 0 when there was none.
LONG ArtAuswahlCloseTmp(HWND mainWindow, tagWUXRECORD** table);

// The quick entry of an article-number field: a typed number of an existing
// article stands; otherwise the favourite articles whose number, names or
// match code start with the text are offered.
class CMiniBrowserArtikel : public CMiniBrowser {
public:
    int OnFilter(HWND, tagWUXRECORD*) override { return 1; }
    int Do(HWND edit, int mode) override;
};

namespace ktabf {

// The numbers of a selection table in its order; none without a table.
std::vector<std::string> SelectionNumbers(tagWUXRECORD* table);

// The menu command of the article list (a route action of the
// applications' entries): opens the list on the main window; always 1.
LONG ArticleListCommand(HWND mainWindow, UINT commandId);

}  // namespace ktabf
