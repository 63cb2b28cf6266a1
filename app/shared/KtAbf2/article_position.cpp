/*
 * Fills a document position from an article: texts, units, prices, discounts, times, metal data
 * and tax key, and then has the unit price calculated. ABFPosSetArtikel runs the steps in a fixed
 * order, because later ones read fields of the position that earlier ones set, such as the
 * decimals and the tax kind. The purchase price comes from the standard supplier if it has one for
 * the article, else from the article itself, and is converted to the document's currency. Tables
 * are opened for each lookup, and a failed lookup falls back to a default instead of stopping the
 * transfer.
 */
#include "KtAbf2/article_position.h"

#include <string>

#include "KtAbf/article_record.h"
#include "KtAbf/price_lists.h"
#include "KtAbf2/position_pricing.h"
#include "KtAbf2/unit_price.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktabf2 {
namespace {

// The price of a purchase and the currency it is in.
struct SupplierPurchase {
    Currency price;
    LONG currency = 0;
};

// The returned pointer owns the record, so each lookup has its own, released at the end of the
// helper. It can be null, which each caller checks before it sets key fields.
qvx::RecordPtr openPricingTable(HWND mainWindow, const char* table)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, table, ktutils::kOpenRead));
}

// The rate of the supplier's discount group; 0 when it has none.
Currency supplierGroupRate(HWND mainWindow, const std::string& supplier, const std::string& group)
{
    qvx::RecordPtr r = openPricingTable(mainWindow, "*ABFRabat");
    if (!r) return Currency();
    SetFieldValue(r.get(), k::RGrLieferant, supplier.c_str());
    SetFieldValue(r.get(), k::RGrNr, group.c_str());
    // A group without a row counts like no discount: a rate of 0 leaves the price unchanged in
    // LessDiscounts.
    if (!dbFind(r.get(), k::RGrKeyNr)) return Currency();
    return qvx::MoneyField(r.get(), k::RGrSatz);
}

// The currency of the supplier's prices: its account's, else the
// document's (a price without a known currency is not converted).
LONG supplierCurrency(HWND mainWindow, const std::string& supplier, LONG documentCurrency)
{
    qvx::RecordPtr r = openPricingTable(mainWindow, "*sPersKto");
    if (!r) return documentCurrency;
    SetFieldValue(r.get(), k::PersKtoNummer, supplier.c_str());
    // With the document's currency returned here, ArticlePurchasePrice sees equal currencies and
    // skips the conversion.
    if (!dbFind(r.get(), k::PersKtoNummer)) return documentCurrency;
    return qvx::LongField(r.get(), k::PersKtoDefWaehrungIdx);
}

// The standard supplier's price of the article; false without one.
bool standardSupplierPrice(HWND mainWindow, const tagWUXRECORD* constants, const std::string& article,
                           LONG documentCurrency, SupplierPurchase* found)
{
    // Each return of false comes before the first write to found, so the caller's price and
    // currency then stay as they were. Keep it that way, since ArticlePurchasePrice relies on it
    // and ignores the result.
    const std::string supplier = qvx::TextField(constants, k::FKAbfStandardLief);
    if (supplier.empty()) return false;
    qvx::RecordPtr r = openPricingTable(mainWindow, "*ArtLief");
    if (!r) return false;
    SetFieldValue(r.get(), k::ArtLiefArtNr, article.c_str());
    SetFieldValue(r.get(), k::ArtLiefLiefNr, supplier.c_str());
    if (!dbFind(r.get(), k::ArtLiefArtLief)) return false;
    found->price = qvx::MoneyField(r.get(), k::ArtLiefEKPreis);
    // The supplier's discounts count only when this option is set. With a price of 200, a discount
    // of 10 % and a group rate of 5 % the result is 171; without the option it stays 200.
    if (qvx::LongField(constants, k::FKAbfOptLiefRabatt))
        found->price = LessDiscounts(found->price, qvx::MoneyField(r.get(), k::ArtLiefRabatt),
                                     supplierGroupRate(mainWindow, supplier, qvx::TextField(r.get(), k::ArtRabattGrp)));
    // Price and currency must change together, otherwise the supplier's price would be converted
    // from the wrong currency.
    found->currency = supplierCurrency(mainWindow, supplier, documentCurrency);
    return true;
}

// The option bits that are removed when the position keeps its own data.
constexpr LONG kTakeOverCleared = ktabf::kOptionCommission;
// The highest price unit index a position takes over; larger ones become 0.
constexpr LONG kLastPriceUnitIndex = 9;

void copyArticleText(const tagWUXRECORD* article, WORD from, tagWUXRECORD* position, WORD to)
{
    SetFieldValue(position, to, qvx::TextField(article, from).c_str());
}

// A memo field takes the address of its text.
void copyArticleMemo(const tagWUXRECORD* article, WORD from, tagWUXRECORD* position, WORD to)
{
    // The local string must outlive the call, because the field setter receives the address of a
    // pointer into it. A pointer taken from the temporary itself would dangle on the next line.
    const std::string text = qvx::TextField(article, from);
    const char* value = text.c_str();
    SetFieldValue(position, to, &value);
}

void copyArticleMoney(const tagWUXRECORD* article, WORD from, tagWUXRECORD* position, WORD to, int count)
{
    // Both fields must be vectors of at least count elements; nothing here checks their size.
    for (int i = 0; i < count; ++i) {
        const Currency value = ktabf::MoneyElement(article, from, i);
        SetVectorFieldValue(position, to, i, &value.Cy());
    }
}

void copyArticleLong(const tagWUXRECORD* article, WORD from, tagWUXRECORD* position, WORD to)
{
    qvx::SetLongField(position, to, qvx::LongField(article, from));
}

// The article's names in the document's price list, when it has a row.
void priceListNames(HWND mainWindow, const tagWUXRECORD* document, tagWUXRECORD* position, const std::string& number,
                    bool takeOver)
{
    LONG basis = qvx::LongField(document, k::ABFDocPreis);
    // A document without a price basis counts as basis 1, a flat price. Only values from
    // kPriceListBasis on name a list, whose number is the distance from that base.
    if (basis == 0) basis = 1;
    if (basis < ktabf2::kPriceListBasis) return;
    ktabf::ListPrice row;
    if (!ktabf::FindListPrice(mainWindow, basis - ktabf2::kPriceListBasis, number, &row)) return;
    // The first name is left alone when the position keeps its own. The second one is replaced in
    // both cases.
    if (!takeOver) SetFieldValue(position, k::ABFPosName1, row.name1.c_str());
    SetFieldValue(position, k::ABFPosName2, row.name2.c_str());
}

// The quantity texts of the position with its decimals, and the quantity
// in the alternative unit.
void positionQuantities(const tagWUXRECORD* article, tagWUXRECORD* position)
{
    // The decimals are read from the position, not from the article, so they must be settled
    // before this runs.
    const int decimals = int(qvx::LongField(position, k::ABFPosNKS));
    const Currency quantity = qvx::MoneyField(position, k::ABFPosMenge);
    SetFieldValue(position, k::ABFPosMengeStr, quantity.ToStr(decimals, 0).c_str());
    copyArticleText(article, k::ArtAltME, position, k::ABFPosAltEinheit);
    const Currency factor = qvx::MoneyField(article, k::ArtAltFaktor);
    qvx::SetMoneyField(position, k::ABFPosAltFaktor, factor);
    // The quantity times the article's factor, for example 2.5 * 4 = 10. It is rounded before it
    // is stored, so that the amount and its text agree.
    Currency alternative = quantity * factor;
    alternative.Round(decimals, 1);
    qvx::SetMoneyField(position, k::ABFPosAltMenge, alternative);
    SetFieldValue(position, k::ABFPosAltMengeStr, alternative.ToStr(decimals, 1).c_str());
}

// The tax key of the position's tax kind for the customer: none for the
// tax-free kind.
LONG articleTaxKeyFor(HWND mainWindow, const tagWUXRECORD* document, LONG taxKind)
{
    tagWUXRECORD* constants = nullptr;
    // Without the constants the tax-free kind is taken as 0, so a position of kind 0 gets no tax
    // key then.
    const LONG taxFree = KtGetFKAbf(mainWindow, &constants, FALSE) && constants
                             ? qvx::LongField(constants, k::FKAbfStFrei)
                             : 0;
    if (taxKind == taxFree) return 0;
    return ktfibu::ProposedTaxKey(mainWindow, ktfibu::kProposalCustomerArticle,
                                  qvx::LongField(document, k::ABFDocKdUstArt), taxKind);
}

}  // namespace

void ArticleMetalNotations(HWND mainWindow, const tagWUXRECORD* article, tagWUXRECORD* position,
                           LONG documentCurrency)
{
    tagWUXRECORD* constants = nullptr;
    // The article's notations are taken to be in the statistics currency. Without the constants
    // the document's currency stands in, so the loop converts nothing.
    const LONG statistics = KtGetFKAbf(mainWindow, &constants, FALSE) && constants
                                ? qvx::LongField(constants, k::FKAbfStatistikIdx)
                                : documentCurrency;
    for (int i = 0; i < 4; ++i) {
        Currency notation = ktabf::MoneyElement(article, k::ArtNENotierung, i);
        if (statistics != documentCurrency) notation.DoConvert(int(statistics), int(documentCurrency));
        SetVectorFieldValue(position, k::ABFPosNENotierung, i, &notation.Cy());
    }
}

// The second rate applies to what the first leaves, so the rates are not simply added: 10 and 5
// give 100 - 95 * 90 / 100 = 14.5. The order of the two does not matter, and a rate of 0 leaves
// the other unchanged.
Currency CombinedDiscountRate(const Currency& first, const Currency& second)
{
    return Currency(100) - (Currency(100) - second) * (Currency(100) - first) / 100;
}

Currency LessDiscounts(const Currency& price, const Currency& first, const Currency& second)
{
    // For 200 with 10 and 5 this is 200 - 200 * 14.5 / 100 = 171.
    return price - price * CombinedDiscountRate(first, second) / 100;
}

Currency ArticlePurchasePrice(HWND mainWindow, const tagWUXRECORD* article, LONG documentCurrency)
{
    tagWUXRECORD* constants = nullptr;
    // Starts with the article's own price. The steps below may replace its currency, and then
    // price and currency together; the conversion comes once at the end, from whichever currency
    // was left.
    SupplierPurchase found{qvx::MoneyField(article, k::ArtEkQuer), documentCurrency};
    if (KtGetFKAbf(mainWindow, &constants, FALSE) && constants) {
        // This must come before the supplier lookup, which overwrites it when a supplier price is
        // found.
        found.currency = qvx::LongField(constants, k::FKAbfStatistikIdx);
        standardSupplierPrice(mainWindow, constants, qvx::TextField(article, k::ArtNr), documentCurrency, &found);
    }
    if (found.currency != documentCurrency) found.price.DoConvert(int(found.currency), int(documentCurrency));
    return found.price;
}

}  // namespace ktabf2

// With takeOver set the position keeps its own decimals, first name, tax kind and price basis; the
// other fields are still replaced from the article. Document and article are only read, and the
// result is 1 in each case.
LONG ABFPosSetArtikel(HWND mainWindow, const tagWUXRECORD* document, tagWUXRECORD* position,
                      const tagWUXRECORD* article, LONG takeOver)
{
    using namespace ktabf2;
    const bool own = takeOver != 0;
    const std::string number = qvx::TextField(article, k::ArtNr);
    const LONG currency = qvx::LongField(document, k::ABFDocWaehrungIdx);
    SetFieldValue(position, k::ABFPosArtNr, number.c_str());
    copyArticleText(article, k::ArtGruppe, position, k::ABFPosArtGrp);
    copyArticleMemo(article, k::ArtDimText, position, k::ABFPosDimText);
    copyArticleMemo(article, k::ArtLangText, position, k::ABFPosLangText);
    copyArticleText(article, k::ArtME, position, k::ABFPosEinheit);
    if (!own) {
        copyArticleLong(article, k::ArtNKS, position, k::ABFPosNKS);
        copyArticleText(article, k::ArtName1, position, k::ABFPosName1);
    }
    copyArticleText(article, k::ArtName2, position, k::ABFPosName2);
    copyArticleText(article, k::ArtMatchcode, position, k::ABFPosMatchcode);
    copyArticleText(article, k::ArtAltArtNr, position, k::ABFPosAltArtNr);
    // This has to follow the copying of the article's names, which would otherwise overwrite those
    // of the price list.
    priceListNames(mainWindow, document, position, number, own);

    const LONG unit = qvx::LongField(article, k::ArtPE);
    // Index 9 is still kept, 10 becomes 0.
    qvx::SetLongField(position, k::ABFPosPreisEinheit, unit > kLastPriceUnitIndex ? 0 : unit);
    qvx::SetMoneyField(position, k::ABFPosEkPreis, ArticlePurchasePrice(mainWindow, article, currency));

    copyArticleMoney(article, k::ArtVkPreis, position, k::ABFPosVkPreis, 3);
    copyArticleMoney(article, k::ArtVkRabatt, position, k::ABFPosVkRabatt, 3);
    copyArticleText(article, k::ArtGPME, position, k::ABFPosGPME);
    qvx::SetMoneyField(position, k::ABFPosGPFaktor, qvx::MoneyField(article, k::ArtGPFaktor));
    if (!own) copyArticleLong(article, k::ArtUstSatz, position, k::ABFPosUStArt);
    copyArticleMoney(article, k::ArtZeit, position, k::ABFPosZeit, 3);
    copyArticleLong(article, k::ArtErlGrp, position, k::ABFPosErlGrp);
    LONG options = qvx::LongField(article, k::ArtOptionen);
    if (own) options &= ~kTakeOverCleared;
    qvx::SetLongField(position, k::ABFPosArtOption, options);

    copyArticleMoney(article, k::ArtNEGewicht, position, k::ABFPosNEGewicht, 4);
    copyArticleMoney(article, k::ArtNEBasisMenge, position, k::ABFPosNEBasisMenge, 4);
    ArticleMetalNotations(mainWindow, article, position, currency);
    // Needs the decimals set above and the quantity already in the position, which this function
    // does not change.
    positionQuantities(article, position);
    qvx::SetMoneyField(position, k::ABFPosVerschnitt, qvx::MoneyField(article, k::ArtVerschnitt));
    // The tax kind is read back from the position, so a kept one decides the key as well. This
    // must stay behind the copying of the tax kind.
    qvx::SetLongField(position, k::ABFPosUStIdx,
                      articleTaxKeyFor(mainWindow, document, qvx::LongField(position, k::ABFPosUStArt)));
    copyArticleLong(article, k::ArtRabattStaffel, position, k::ABFPosRabattStaffel);
    if (!own) qvx::SetLongField(position, k::ABFPosPreisBasis, 0);
    // Unlike the price basis, the time basis is reset even when the position keeps its own data.
    qvx::SetLongField(position, k::ABFPosZeitBasis, 0);
    // Must stay last: the calculation gets only the document and the position, so what it needs
    // from the article has to be in the position by now.
    ABFPosCalcEPreis(mainWindow, document, position);
    return 1;
}
