#pragma once
// The sales representative turnover ("Vertreterumsatzliste"): the sales
// statistics of a period per representative, customer, article group and
// article with subtotals per article group, customer and representative
// and a grand total, printed through the form "Vertreterumsatz" or charted
// with gross profit and turnover per representative. Its statistics line
// also serves the article-group list.
#include <string>
#include <vector>

#include "AuftragReport/report_frame.h"

namespace auftragreport {

struct RepresentativeSalesSelection {
    TextRange representatives;
    DateRange period;
    bool commissionReduces = true;  // gross profit less the commission
    bool creditNotes = true;        // credit notes and cancellations as rows of their own
    int currency = -1;
};

// One statistics row as the lists print it (statistics currency).
struct StatisticsLine {
    std::string representative, customer, articleGroup, article, articleName, order;
    tagKDATE date{};
    LONG orderId = 0;
    Currency quantity, profit, turnover;
};

// Every statistics row of the period, its gross profit less the commission
// when asked, its article named as the lists name it (ArticleName; a
// missing article gets the text missing).
std::vector<StatisticsLine> StatisticsRows(HWND mainWindow, const DateRange& period, bool commissionReduces,
                                           const std::string& missing);

// The statistics rows of the period with a representative inside the
// range, in the order representative, customer, article group, date,
// article. Without credit notes, the rows of an order chain that starts
// with a credit note or cancellation invoice are left out; the credit notes
// of an order's chain stay in it as the negative rows their posting wrote,
// so the order's turnover is net of them.
std::vector<StatisticsLine> SelectRepresentativeSales(HWND mainWindow, const RepresentativeSalesSelection& selection);

Result PrintRepresentativeSales(HWND mainWindow, const RepresentativeSalesSelection& selection);
Result ChartRepresentativeSales(HWND mainWindow, const RepresentativeSalesSelection& selection);

// The command "&Vertreter...".
LONG VertreterUmsatzListe(HWND mainWindow);

}  // namespace auftragreport
