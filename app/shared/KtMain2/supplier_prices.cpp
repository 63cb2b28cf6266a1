#include "KtMain2/supplier_prices.h"

#include "KtMain2/list_support.h"

namespace ktmain2 {

namespace {

PurchasePriceConverter installedConverter = nullptr;

}  // namespace

void SetPurchasePriceConverter(PurchasePriceConverter converter) { installedConverter = converter; }

LONG ConvertSupplierPurchasePrices(HWND mainWindow, HWND dialog, const char* supplier, LONG from, LONG to, LONG* state)
{
    LONG ignored = 0;
    LONG& result = state ? *state : ignored;
    result = kPriceConversionNothingToDo;
    if (from == to || !CompanyHasTable(mainWindow, "ArtLief") || !installedConverter) return 1;
    return installedConverter(mainWindow, dialog, supplier, from, to, &result);
}

}  // namespace ktmain2
