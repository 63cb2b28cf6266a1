#pragma once
// The customer card ("Kundenkartei": per customer every article sold, with
// date, order number, quantity, sales, purchase value, discount and gross
// profit, totals per customer and overall) and the article card
// ("Artikelkartei": per article every customer who bought it), printed from
// the sales statistics (*AbfStat) in the form "Kd.+Art. Kartei".
#include <optional>
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktabf2 {

enum class CardKind { kCustomer = 0, kArticle = 1 };

// The selection of a card: each filter has a lower and an upper bound, an
// empty (unset) bound is open.
struct CardSelection {
    CardKind kind = CardKind::kCustomer;
    std::optional<LONG> groupFrom, groupTo;  // customer group
    std::string customerFrom, customerTo;
    std::string articleGroupFrom, articleGroupTo;
    std::string articleFrom, articleTo;
    std::optional<tagKDATE> dateFrom, dateTo;
    // Articles filed in the search tree under the code (and its name for
    // the title); articles missing from the article master pass.
    std::optional<tagTREEVAL> searchCode;
    std::string searchName;
    bool commissionReduces = false;  // gross profit less commission
    int currency = -1;               // the print currency; -1: the statistics currency
};

// One statistics row as the filter sees it.
struct CardRow {
    LONG group = 0;
    std::string customer, articleGroup, article;
    tagKDATE date{};
    std::optional<tagTREEVAL> articleCode;  // none: the article does not exist
};

// Whether an article filed under the code lies in the subtree of the chosen
// code: their levels agree up to the chosen code's first empty level.
bool SearchCodeSelects(const tagTREEVAL& chosen, const tagTREEVAL& article);

enum class CardVerdict { kTake, kSkip, kStop };
// Whether the row, met in the order of the card's index (customer or
// article, then date), is taken, skipped, or ends the walk (past the upper
// bound of the card's own group field).
CardVerdict FilterCardRow(const CardSelection& selection, const CardRow& row);

// The title lines of the print, one per active filter, each ended by CR LF.
std::string CardTitle(HWND mainWindow, const CardSelection& selection);

// Prints the card; 1 when printed, 0 when nothing was selected (message
// "Keine Daten im selektierten Bereich vorhanden.") or the print failed.
int PrintCard(HWND mainWindow, const CardSelection& selection);

}  // namespace ktabf2

// The selection dialogs "KundenKartei" and "ArtikelKartei": "Druck..."
// prints the card and the dialog stays open until it is closed; 0.
LONG KundenKarteiEx(HWND mainWindow);
LONG ArtikelKarteiEx(HWND mainWindow);
