#pragma once
// The quotation stock ("Angebotsbestand"): the quotations of a customer,
// representative and date range with their positions and values (all, only
// open or only successful ones), by entry number, customer or
// representative, or the quoted positions by article; prices in the chosen
// currency. Printed through the form "Angebotsbestand"; no chart.
#include <string>
#include <vector>

#include "AuftragReport/report_frame.h"

namespace auftragreport {

enum class QuotationSort { kEntryNumber = 0, kCustomer = 1, kArticle = 2, kRepresentative = 3 };
enum class QuotationKind { kAll = 0, kOpen = 1, kSuccessful = 2 };

struct QuotationSelection {
    TextRange customers, articles, representatives;
    DateRange period;
    QuotationKind kind = QuotationKind::kAll;
    QuotationSort sort = QuotationSort::kEntryNumber;
    int currency = -1;
};

// A position of a quotation, prices in the chosen currency.
struct QuotedPosition {
    LONG type = 0;
    std::string article, name1, name2, quantity, unit;
    Currency unitPrice, total;
};

struct Quotation {
    std::string number, customer, shortName, representative, representativeName;
    tagKDATE date{};
    // The counting positions (normal, alternative, manual) of the article range.
    std::vector<QuotedPosition> positions;
    // The sum of the positions but the alternative ones.
    Currency total() const;
};

// The quotations of the selection in the order of the sort (article order:
// by entry number); each with its positions.
std::vector<Quotation> SelectQuotations(HWND mainWindow, const QuotationSelection& selection);

// The document list, or for the article order the article list.
Result PrintQuotationStock(HWND mainWindow, const QuotationSelection& selection);

// The command "An&gebotsübersicht...": the result of its dialog run.
LONG AngebotsBestand(HWND mainWindow);

}  // namespace auftragreport
