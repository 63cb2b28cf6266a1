#pragma once
// The sales by article group ("Artikelgruppenumsatzliste"): gross profit
// and turnover of the sales statistics per article group within a period,
// optionally with a line per article and optionally per customer first,
// with group, customer and grand totals, printed through the form
// "AGRUmsatzliste" or charted per article group.
#include <string>
#include <vector>

#include "AuftragReport/report_frame.h"

namespace auftragreport {

struct ArticleGroupSalesSelection {
    TextRange groups, customers;  // the customers only with the customer reference
    DateRange period;
    bool commissionReduces = true;
    bool articleLines = true;
    bool customerReference = false;
    int currency = -1;
};

// What an article (or article group) sums within its group and customer.
struct ArticleGroupLine {
    std::string customer, group, article, articleName;
    Currency quantity, profit, turnover;
};

// The sums per article, in the order customer (with the customer reference,
// else all customers together), article group, article: only rows of the
// period count, articles without such rows are left out.
std::vector<ArticleGroupLine> SelectArticleGroupSales(HWND mainWindow, const ArticleGroupSalesSelection& selection);

Result PrintArticleGroupSales(HWND mainWindow, const ArticleGroupSalesSelection& selection);
// One point per article group of the group range (customers ignored).
Result ChartArticleGroupSales(HWND mainWindow, const ArticleGroupSalesSelection& selection);

// The command "Artikel&gruppen...".
LONG AGRUmsatzliste(HWND mainWindow);

}  // namespace auftragreport
