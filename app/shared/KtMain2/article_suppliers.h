#pragma once
// The articles a supplier delivers (company table *ArtLief): one row per
// article and supplier account ("K" and six digits) with the supplier's
// order number, purchase price, minimum order quantity, discount and the
// calculation of the four non-ferrous metals. Rows are keyed by supplier and
// article; the supplier's name comes from its person account, the
// article's from *sArtikel.
//
// The checks before storing name their message and its values instead of
// showing it; adding articles is all or nothing. The list of a supplier's
// articles and its edit page show their messages through DLLMsgBox (notice).
#include <string>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

// Why a row may not be stored: a message of KtMain2 and the values for its
// "%s" places; message 0 when it may be stored.
struct ArtLiefRefusal {
    UINT message = 0;
    std::string article;
    std::string supplier;
    std::string orderNumber;
};
// Another row of the row's supplier under its order number for another
// article, or with sameArticle also another row of the supplier for its
// article under another order number: the message sArtLiefBestNrDoppelt with
// the found row's article, supplier and order number; message 0 when none.
ArtLiefRefusal ArtLiefDuplicate(HWND mainWindow, const tagWUXRECORD* row, bool sameArticle);
// Checks an edited row: an article number that names an article, an order
// number, and no other article of the same supplier under that order number
// (the same order number at another supplier is allowed).
ArtLiefRefusal ArtLiefStoreRefusal(HWND mainWindow, const tagWUXRECORD* row);

// The name (ArtName1) and the decimals of quantities (ArtNKS) of an article;
// false when the article does not exist.
struct ArticleInfo {
    std::string name;
    int quantityDecimals = 0;
};
bool FindArticle(HWND mainWindow, const std::string& number, ArticleInfo* info);

// Empties the row and fills what every new row of the supplier starts with:
// the supplier's number and today as the date of the purchase price.
void ArtLiefInitRow(tagWUXRECORD* row, const char* supplier);
// Adds one row per article number of the temporary table (record TmpArtNr)
// that the supplier does not have yet, with the article number as order
// number; in one transaction. The number of rows added, or -1 when the
// table holds no article or a row could not be stored (nothing is added).
int ArtLiefAddArticles(HWND mainWindow, const char* supplier, tagWUXRECORD* articles);
// The display mask of a minimum order quantity with the article's decimals
// (only 1 to 4 are taken; others show whole numbers).
std::string MinQuantityMask(int decimals);
// The value of a minimum order quantity as entered ("1.250,5"); 0 for a
// text that is no number.
tagCY MinQuantityValue(const std::string& text);

}  // namespace ktmain2

// The list of the articles that the supplier of the person-account record
// delivers, with their edit page and the adding of articles from the
// article list. 0 when the supplier is not found, else the list's result.
LONG BrowserLiefArt(HWND mainWindow, tagWUXRECORD* supplier);
namespace ktmain2 {
// The same list for the supplier's account number, in the order of the
// key (a field or index id of *ArtLief, e.g. by order number).
LONG BrowseSupplierArticles(HWND mainWindow, const char* supplier, WORD key);
// The order data of one stored supplier row (positioned on the record,
// holding the values to show) on the list's page: the purchase price in
// the supplier's currency, the minimum quantity with the article's
// decimals, the metal data. OK checks the row as the list does and stores
// it; 1 then, 0 when cancelled or the dialog cannot open.
LONG EditOrderData(HWND mainWindow, HWND owner, tagWUXRECORD* row);
}  // namespace ktmain2
// The edit page of a supplier's article as a plain dialog; OK and Cancel
// both end it. 1, or 0 when it cannot be opened.
LONG InitLiefArtDlg(HWND parent);
