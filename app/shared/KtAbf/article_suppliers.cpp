/*
 * Deletes an article's supplier rows here and passes the duplicate check, the list and the
 * currency conversion on to ktmain2, turning its results into the LONG answers and notices the
 * callers expect.
 */
#include "KtAbf/article_suppliers.h"

#include "KtMain2/article_suppliers.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/supplier_prices.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

LONG DeleteArtLieferanten(tagWUXRECORD* suppliers, const char* article)
{
    // Each round clears the record and searches afresh from the article number, so no round relies
    // on the position a delete leaves behind. The loop ends at the first row of another article or
    // when nothing more is found; a failed delete leaves the earlier ones done.
    for (;;) {
        ClearRecord(suppliers);
        SetFieldValue(suppliers, k::ArtLiefArtNr, article);
        if (!dbFindGreaterEq(suppliers, k::ArtLiefArtLief) ||
            qvx::compareNoCase(qvx::TextField(suppliers, k::ArtLiefArtNr), article) != 0)
            return 1;
        if (!dbDeleteCurr(suppliers, k::ArtLiefArtLief)) return 0;
    }
}

LONG ExistArtLiefBestNr(HWND mainWindow, tagWUXRECORD* row, BOOL sameArticle)
{
    if (!row) return 0;
    const ktmain2::ArtLiefRefusal found = ktmain2::ArtLiefDuplicate(mainWindow, row, sameArticle != FALSE);
    if (!found.message) return 0;
    DLLMsgBox(ktmain2::Instance(), ktutils::kInfoBox, mainWindow, found.message, found.article.c_str(),
              found.supplier.c_str(), found.orderNumber.c_str());
    return 1;
}

LONG BrowseBestellNr(HWND mainWindow, tagWUXRECORD* row, WORD key, const char*, LONG)
{
    if (!row) return 0;
    return ktmain2::BrowseSupplierArticles(mainWindow, qvx::TextField(row, k::ArtLiefLiefNr).c_str(),
                                           key ? key : WORD(k::ArtLiefLiefBestNr));
}

LONG ConvertEKEx(HWND mainWindow, HWND parent, const char* supplier, LONG from, LONG to, LONG* answered, BOOL ask)
{
    LONG state = ktmain2::kPriceConversionNothingToDo;
    const LONG result = ktmain2::ConvertSupplierPurchasePrices(mainWindow, parent, supplier, from, to, &state, ask != FALSE);
    // Only an asking call writes the answer; any state but declined counts as 1, also nothing to
    // convert.
    if (ask && answered) *answered = state == ktmain2::kPriceConversionDeclined ? 0 : 1;
    return result;
}

LONG ConvertEK(HWND mainWindow, HWND parent, const char* supplier, LONG from, LONG to, LONG* answered)
{
    return ConvertEKEx(mainWindow, parent, supplier, from, to, answered, TRUE);
}
