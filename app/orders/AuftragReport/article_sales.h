#pragma once
// The article sales list ("Artikelumsatzliste"): quantity, gross profit and
// turnover per article of a number range within a period, from the sales
// statistics, in article-number order or by turnover, printed through the
// form "Artikelumsatzliste" or charted with gross profit and turnover per
// article.
#include <string>
#include <vector>

#include "AuftragReport/report_frame.h"

namespace auftragreport {

enum class ArticleSort { kNumber = 0, kTurnover = 1 };

struct ArticleSalesSelection {
    TextRange articles;
    DateRange period;
    ArticleSort sort = ArticleSort::kNumber;
    bool commissionReduces = true;  // gross profit less the commission
    int currency = -1;
};

// One article with statistics rows in the period (also when its sums are
// zero); sums in the statistics currency.
struct ArticleSales {
    std::string number, name;
    Currency quantity, profit, turnover;
};

// The articles of the range, by number or by turnover (highest first,
// equal turnovers by descending number). A missing article is named
// "Artikel ist nicht mehr vorhanden!", the manual one "(Manuell)" not at all.
std::vector<ArticleSales> SelectArticleSales(HWND mainWindow, const ArticleSalesSelection& selection);

Result PrintArticleSales(HWND mainWindow, const ArticleSalesSelection& selection);
Result ChartArticleSales(HWND mainWindow, const ArticleSalesSelection& selection);

// The command "&Artikel...".
LONG ArtikelUmsatzListe(HWND mainWindow);

}  // namespace auftragreport
