/*
 * Prices a document position by copying record fields into plain structures, letting FindUnitPrice
 * work on the copy and writing the results back. The record is changed only after the calculation
 * has succeeded, so a failure leaves it as it was. The exported functions form a chain in which
 * each shorter one fills in one more default, and all of them end in PricePosition.
 */
#include "KtAbf2/position_pricing.h"

#include "KtAbf/article_record.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktabf2 {
namespace {

// The size of the target array decides how many vector elements are read: an array of three takes
// elements 0 to 2. Changing an array's size in the structure therefore changes what is read here.
template <std::size_t N>
void readPricingMoney(const tagWUXRECORD* record, WORD vector, std::array<Currency, N>& values)
{
    for (std::size_t i = 0; i < N; ++i) values[i] = ktabf::MoneyElement(record, vector, int(i));
}

}  // namespace

// Reads the document's side of the calculation and writes nothing back. It does not test for null;
// PricePosition does that before calling.
PricingDocument PricingDocumentOf(const tagWUXRECORD* document)
{
    PricingDocument d;
    d.currency = qvx::LongField(document, k::ABFDocWaehrungIdx);
    d.customerTaxKind = qvx::LongField(document, k::ABFDocKdUstArt);
    d.priceBasis = qvx::LongField(document, k::ABFDocPreis);
    d.timeBasis = qvx::LongField(document, k::ABFDocZeit);
    d.priceFactor = qvx::MoneyField(document, k::ABFDocPreisFaktor);
    d.timeFactor = qvx::MoneyField(document, k::ABFDocZeitFaktor);
    // The options are stored as numbers, and any value other than 0 switches them on.
    d.inclusive = qvx::LongField(document, k::ABFDocOptInclusive) != 0;
    d.hideDiscounts = qvx::LongField(document, k::ABFDocOptRabatteIntern) != 0;
    d.metalDifference = qvx::LongField(document, k::ABFDocOptNEDifferenz) != 0;
    readPricingMoney(document, k::ABFDocNEKurs, d.metalRates);
    readPricingMoney(document, k::ABFDocNEAngKurs, d.offerMetalRates);
    d.date = qvx::FieldValue<tagKDATE>(document, k::ABFDocDatum);
    return d;
}

// Takes over the inputs and also the results of an earlier calculation. Each field that
// WritePricedPosition stores must be read here too: a value the calculation leaves alone then
// returns unchanged, while an unread one would replace the record's value with the structure's
// initial one.
PricedPosition PricedPositionOf(const tagWUXRECORD* position)
{
    PricedPosition p;
    p.type = qvx::LongField(position, k::ABFPosType);
    p.article = qvx::TextField(position, k::ABFPosArtNr);
    p.priceBasis = qvx::LongField(position, k::ABFPosPreisBasis);
    p.timeBasis = qvx::LongField(position, k::ABFPosZeitBasis);
    p.manual = qvx::LongField(position, k::ABFPosManuell);
    p.purchasePrice = qvx::MoneyField(position, k::ABFPosEkPreis);
    p.priceFactor = qvx::MoneyField(position, k::ABFPosPreisFaktor);
    p.timeFactor = qvx::MoneyField(position, k::ABFPosZeitFaktor);
    p.waste = qvx::MoneyField(position, k::ABFPosVerschnitt);
    p.materialSurcharge = qvx::MoneyField(position, k::ABFPosZuschlMat);
    p.timeSurcharge = qvx::MoneyField(position, k::ABFPosZuschlZeit);
    readPricingMoney(position, k::ABFPosZeit, p.times);
    readPricingMoney(position, k::ABFPosVkPreis, p.flatPrices);
    readPricingMoney(position, k::ABFPosVkRabatt, p.flatDiscounts);
    readPricingMoney(position, k::ABFPosNEGewicht, p.metalWeight);
    readPricingMoney(position, k::ABFPosNENotierung, p.metalNotation);
    readPricingMoney(position, k::ABFPosNEBasisMenge, p.metalBaseQuantity);
    p.discountTier = qvx::LongField(position, k::ABFPosRabattStaffel);
    p.articleOptions = qvx::LongField(position, k::ABFPosArtOption);
    p.taxKind = qvx::LongField(position, k::ABFPosUStArt);
    p.taxKey = qvx::LongField(position, k::ABFPosUStIdx);
    p.priceUnit = qvx::LongField(position, k::ABFPosPreisEinheit);
    // The quantity is read twice, here as text and further down as a number; only the number is
    // written back.
    p.quantityText = qvx::TextField(position, k::ABFPosMengeStr);
    p.internalPrice = qvx::MoneyField(position, k::ABFPosEPreisInt);
    p.internalDiscount = qvx::MoneyField(position, k::ABFPosRabattSatzInt);
    p.visibleDiscount = qvx::MoneyField(position, k::ABFPosRabattSatz);
    p.tierDiscount = qvx::MoneyField(position, k::ABFPosStaffelRabatt);
    p.taxRate = qvx::MoneyField(position, k::ABFPosUStSatz);
    // From here on come mainly values the calculation produces, read so that they survive when it
    // does not set them.
    p.unitPrice = qvx::MoneyField(position, k::ABFPosEPreis);
    p.quantity = qvx::MoneyField(position, k::ABFPosMenge);
    p.total = qvx::MoneyField(position, k::ABFPosGPreis);
    p.discount = qvx::MoneyField(position, k::ABFPosRabatt);
    p.totalAfterDiscount = qvx::MoneyField(position, k::ABFPosGPreisEnd);
    return p;
}

// Stores only what pricing may change. Type, article, price basis, surcharges, times, flat prices
// and metal data are left out, so a change to them in the structure does not reach the record. The
// time basis is stored although the price basis is not.
void WritePricedPosition(const PricedPosition& p, tagWUXRECORD* position)
{
    qvx::SetMoneyField(position, k::ABFPosEkPreis, p.purchasePrice);
    qvx::SetLongField(position, k::ABFPosZeitBasis, p.timeBasis);
    qvx::SetMoneyField(position, k::ABFPosPreisFaktor, p.priceFactor);
    qvx::SetMoneyField(position, k::ABFPosZeitFaktor, p.timeFactor);
    qvx::SetMoneyField(position, k::ABFPosEPreisInt, p.internalPrice);
    qvx::SetMoneyField(position, k::ABFPosRabattSatzInt, p.internalDiscount);
    qvx::SetMoneyField(position, k::ABFPosRabattSatz, p.visibleDiscount);
    qvx::SetMoneyField(position, k::ABFPosStaffelRabatt, p.tierDiscount);
    qvx::SetLongField(position, k::ABFPosUStIdx, p.taxKey);
    qvx::SetMoneyField(position, k::ABFPosUStSatz, p.taxRate);
    qvx::SetMoneyField(position, k::ABFPosEPreis, p.unitPrice);
    qvx::SetMoneyField(position, k::ABFPosMenge, p.quantity);
    qvx::SetMoneyField(position, k::ABFPosGPreis, p.total);
    qvx::SetMoneyField(position, k::ABFPosRabatt, p.discount);
    qvx::SetMoneyField(position, k::ABFPosGPreisEnd, p.totalAfterDiscount);
}

// Returns false for a missing record or when FindUnitPrice fails, in both cases with the position
// untouched. The document is only read. The position is changed in memory; saving it is left to
// the caller.
bool PricePosition(HWND mainWindow, const tagWUXRECORD* document, tagWUXRECORD* position, const PricingRun& run)
{
    if (!document || !position) return false;
    PricedPosition priced = PricedPositionOf(position);
    if (!FindUnitPrice(mainWindow, PricingDocumentOf(document), priced, run)) return false;
    WritePricedPosition(priced, position);
    return true;
}

}  // namespace ktabf2

// Turns the numeric switches into flags, so 2 counts as on just like 1, and passes the previous
// currency through as a number. The result is 1 when the position was priced, else 0.
LONG ABFPosCalcEPreisExExEx(HWND mainWindow, const tagWUXRECORD* document, tagWUXRECORD* position, LONG recalculate,
                            LONG previousCurrency, LONG internalToVisible)
{
    const ktabf2::PricingRun run{recalculate != 0, previousCurrency, internalToVisible != 0};
    return ktabf2::PricePosition(mainWindow, document, position, run) ? 1 : 0;
}

// Leaves internalToVisible switched off.
LONG ABFPosCalcEPreisExEx(HWND mainWindow, const tagWUXRECORD* document, tagWUXRECORD* position, LONG recalculate,
                          LONG previousCurrency)
{
    return ABFPosCalcEPreisExExEx(mainWindow, document, position, recalculate, previousCurrency, 0);
}

// Passes -1 as the previous currency, for callers that have none to name.
LONG ABFPosCalcEPreisEx(HWND mainWindow, const tagWUXRECORD* document, tagWUXRECORD* position, LONG recalculate)
{
    return ABFPosCalcEPreisExEx(mainWindow, document, position, recalculate, -1);
}

// Shortest form, with recalculation switched on: through the chain it arrives at the longest one
// as recalculate 1, previousCurrency -1, internalToVisible 0.
LONG ABFPosCalcEPreis(HWND mainWindow, const tagWUXRECORD* document, tagWUXRECORD* position)
{
    return ABFPosCalcEPreisEx(mainWindow, document, position, 1);
}
