#pragma once
// The article dialog: the edit pages of the article list ("Hauptdaten",
// "Kalkulation", "Statistik", "Abbildung") that show and edit an article
// with its quantities, the sales prices of the three price groups with
// their base prices including VAT, the planned statistics, the long text,
// dimension text and memo, its bill of materials and its picture.
//
// The article row itself is stored by the list; before it, the check of the
// pages refuses an empty number, a zero factor of the alternative unit and
// a search code that names no node of the search tree (the pages stay open
// with the message), and stores the quantities, the statistics, the bill of
// materials and a newly chosen picture. An old picture file goes only after
// the article row was stored; a failed store takes the new file back.
#include <memory>
#include <optional>
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;
struct tagBROWSEREVENTPARAMS;
struct tagDLGEVENTPARAMS;
using HBROWSER = HWND;

namespace ktabf {

inline constexpr int kPriceGroups = 3;

// The base price including VAT of a sales price: sales price x factor, with
// the tax rate (when known) added for a net price group, rounded to the
// cent. A zero factor or sales price gives zero.
Currency BasePriceOf(const Currency& sales, const Currency& factor, bool netGroup, const Currency* rate);
// The sales price of a base price: the tax rate (when known) taken out for a
// net price group, divided by the factor, rounded to the cent; zero for a
// zero base price. Nothing (the sales price stays) without a factor.
std::optional<Currency> SalesPriceOf(const Currency& base, const Currency& factor, bool netGroup, const Currency* rate);

// The path of the search code through the article search tree, the top
// level first, "\" between the levels' names ("" without levels).
std::string SearchTreePath(HWND mainWindow, const tagTREEVAL& code);

// The edit pages of one article list and their state.
class ArticleEditor {
public:
    explicit ArticleEditor(HWND mainWindow);
    ~ArticleEditor();
    ArticleEditor(const ArticleEditor&) = delete;
    ArticleEditor& operator=(const ArticleEditor&) = delete;

    // Adds the pages to the list; false when one cannot be added.
    bool addPages(HBROWSER list);
    // The list's events that concern the pages; nullopt for the others.
    std::optional<int> onEvent(int event, tagBROWSEREVENTPARAMS* p);

    // The same pages in a frame of their own, for the article of the number
    // (a new one when no article has it); the dialog stores the article
    // itself. Nonzero when it was stored; the record then holds it.
    int runAlone(const char* number, tagWUXRECORD* article, int startPage);

private:
    struct State;
    static int onAloneEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user);
    bool openTables();
    std::unique_ptr<State> s_;
};

}  // namespace ktabf

// The article dialog on its own, for document entry: the article of the
// number shown (or a new one under it, from what the record holds) and
// stored by the dialog. Nonzero when the article was stored, 0 when the
// dialog was cancelled or could not open (also without a record).
LONG EditArtikel(HWND mainWindow, const char* number, tagWUXRECORD* article);
LONG EditArtikelEx(HWND mainWindow, const char* number, tagWUXRECORD* article, LONG startPage);
