#pragma once
// The article lists of the article list's print command: master-data lists
// (with or without suppliers), the list of mean purchase prices and price
// lists of one or all three price groups, printed through the form runtime
// ("Artikel-Liste", "Preisliste"), exported to a file or copied to the
// clipboard. The articles are those inside every range of the choice, in
// the order of the chosen key.
#include <string>

#include "KtAbf/article_deletion.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf {

enum ArticleListKind : int {
    kStammdaten = 0,
    kStammdatenLieferanten = 1,
    kEkListe = 2,
    kPreislisteVk1 = 3,
    kPreislisteVk2 = 4,
    kPreislisteVk3 = 5,
    kPreislisteAlle = 6,
};

struct ArticleListChoice {
    int kind = kStammdaten;
    WORD key = 0;  // ArtNr or one of the indexes of name, group, search tree
    ArticleRange range;
    std::string eanSupplier;  // the supplier whose EAN numbers are printed
    bool longText = true;
    int currency = -1;  // the currency the lists of kinds 0 to 2 show amounts in; -1 the form's own
};

// Prints the list: 1 printed, 3 no article in the ranges, 2 the form did not
// open, 0 a table or record failed.
int PrintArticleList(HWND mainWindow, const ArticleListChoice& choice);
// Exports the articles in the ranges (the export's columns) to a file the
// user chooses or the clipboard; the number of rows, negative on failure.
int ExportArticles(HWND mainWindow, const ArticleListChoice& choice, bool clipboard);

// The dialog "Artikellisten"; the result of an export, else 0.
LONG ArticleListsDialog(HWND mainWindow);

}  // namespace ktabf
