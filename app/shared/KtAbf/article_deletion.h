#pragma once
// The article deletion tool: many articles deleted in one run, chosen by
// hand from the article list, by ranges of six article fields, or as the
// articles of one supplier. A run is one transaction: a missing article, a
// failed deletion or the user's choice to restore after cancelling leaves
// every article in place. Picture files of deleted articles go only after
// the commit. Only who may edit master data runs the tool.
#include <optional>
#include <string>
#include <vector>

#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf {

// The bounds of a range, one pair per field: article number, name 1,
// search code, article group, revenue group, match code, storage location. An empty bound
// does not limit; a bound of the number or name is a pattern ("10*").
struct ArticleRange {
    std::string numberFrom, numberTo;
    std::string nameFrom, nameTo;
    std::optional<tagTREEVAL> searchFrom, searchTo;
    std::string groupFrom, groupTo;
    LONG revenueFrom = -1, revenueTo = -1;  // -1: no bound
    std::string matchFrom, matchTo;
    LONG storageFrom = -1, storageTo = -1;  // storage location; -1: no bound
};

// The trimmed text of a dialog item; the data word of a combo's chosen
// entry as a bound (-1 for none or the empty first entry).
std::string TrimmedItemText(HWND dialog, WORD item);
LONG ChosenBound(HWND dialog, WORD item);

// Search codes compare from the top level (the last word) down.
int CompareSearchCodes(const tagTREEVAL& x, const tagTREEVAL& y);
// The search-tree list positioned on the code; a chosen node's code goes
// into code and its path into the dialog's item. False when none was chosen.
bool ChooseSearchCode(HWND mainWindow, HWND dialog, WORD pathItem, std::optional<tagTREEVAL>& code);

// The range dialog "ArtSchAenderBereich" on the range; true when the user
// confirmed it (the range then holds the entered bounds).
bool EditArticleRange(HWND mainWindow, ArticleRange& range);

// Whether the article lies in the range.
bool ArtBereichMatch(const tagWUXRECORD* article, const ArticleRange& range);
// The title of the first field whose lower bound lies above its upper
// bound, "" when the range is in order.
std::string RangeOutOfOrder(const ArticleRange& range);

// The three runs; count gets the articles (supplier: supplier rows)
// removed, 0 after a rollback. True when committed.
bool ArtLoeschManuell(HWND mainWindow, const std::vector<std::string>& numbers, LONG* count);
bool ArtLoeschBereich(HWND mainWindow, const ArticleRange& range, LONG* count);
bool ArtLoeschLieferant(HWND mainWindow, const std::string& supplier, LONG* count);

}  // namespace ktabf

// The deletion tool's dialog; the result of the last run (nonzero: it was
// committed), 0 when none ran, the last failed, or the user lacks the right
// to edit master data.
LONG ArtikelLoeschProc(HWND mainWindow);
