/*
 * Works through one supplier's *ArtLief rows with a single record: the first row is found over the
 * index, its amounts are rewritten in place, and the walk goes on until the supplier number
 * changes. The entry function sorts out the cases without work and asks the user before it begins
 * the transaction, so no question waits inside an open one. The helpers report failure by
 * returning false and leave the rollback to that function.
 */
#include "KtMain2/supplier_prices.h"

#include "KtMain2/fields.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

// The amounts of a row that are kept in the supplier's currency.
constexpr WORD kPriceFields[] = {k::ArtLiefEKPreis, k::ArtEKEffPreis};

// Positions the row on the supplier's first article; false when it has none.
bool firstRowOf(tagWUXRECORD* row, const char* supplier)
{
    SetFieldValue(row, k::ArtLiefLiefNr, supplier);
    // The empty article number sorts before the others, so the search lands on the supplier's
    // lowest article.
    SetFieldValue(row, k::ArtLiefArtNr, "");
    // The search may stop at the next supplier: K000001 without rows can land on a row of K000002,
    // so the number is compared.
    return dbFindGreaterEq(row, k::ArtLiefLiefArt) && TextField(row, k::ArtLiefLiefNr) == supplier;
}

bool convertRow(tagWUXRECORD* row, LONG from, LONG to, const tagKDATE& today)
{
    for (WORD field : kPriceFields) {
        tagCY amount;
        GetFieldValue(row, field, &amount);
        Currency price(amount);
        // A failure at the second amount leaves the row unwritten, since dbUpdate comes after the
        // loop.
        if (!price.DoConvert(static_cast<int>(from), static_cast<int>(to), &today) || !price.Round(2, 0)) return false;
        SetFieldValue(row, field, &price.Cy());
    }
    return dbUpdate(row, k::ArtLiefLiefArt) != 0;
}

// Converts every row of the supplier, the first one current; false when a
// row could not be converted or written.
bool convertPriceRows(tagWUXRECORD* row, const char* supplier, LONG from, LONG to)
{
    // The date is read once, so all rows are converted for the same day even when the run passes
    // midnight.
    tagKDATE today;
    GetCurDate(&today);
    // The current row is converted before dbGetNext moves on, so the caller must have positioned
    // the record.
    for (bool on = true; on; on = dbGetNext(row, k::ArtLiefLiefArt) && TextField(row, k::ArtLiefLiefNr) == supplier)
        if (!convertRow(row, from, to, today)) return false;
    return true;
}

}  // namespace

LONG ConvertSupplierPurchasePrices(HWND mainWindow, HWND dialog, const char* supplier, LONG from, LONG to, LONG* state,
                                   bool ask)
{
    LONG ignored = 0;
    LONG& result = state ? *state : ignored;
    result = kPriceConversionNothingToDo;
    if (from == to || !supplier || !*supplier || !CompanyHasTable(mainWindow, "ArtLief")) return 1;
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, nullptr, "*ArtLief", ktutils::kOpenReadWrite));
    // From here on the state says failed, so the plain returns of 0 below need not set it.
    result = kPriceConversionFailed;
    if (!row) return 0;
    if (!firstRowOf(row.get(), supplier)) {
        result = kPriceConversionNothingToDo;
        return 1;
    }
    if (ask && DLLMsgBox(Instance(), ktutils::kYesNoBox, dialog ? dialog : mainWindow, m::sPersKtoEkUmrechnen,
                         supplier) != IDYES) {
        result = kPriceConversionDeclined;
        return 0;
    }
    if (!dbBeginTrans(mainWindow)) return 0;
    if (!convertPriceRows(row.get(), supplier, from, to)) {
        dbAbortTrans(mainWindow);
        return 0;
    }
    return dbEndTrans(mainWindow) ? 1 : (dbAbortTrans(mainWindow), 0);
}

}  // namespace ktmain2
