/*
 * Works out what an article costs for a quantity and splits the amount into net, tax and gross. In
 * sales, a choice number is first resolved to a price source, either one of the article's flat
 * prices or a price list, which also says whether quantity tiers apply and whether the price
 * contains tax. The tier discount and the contained tax rate are looked up only when that source
 * asks for them, and the result goes to a calculation that reads no records. The purchasing
 * calculation receives its figures ready-made. Nothing is kept between calls.
 */
#include "KtAbf/quick_information.h"

#include "KtAbf/article_record.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/discount_tiers.h"
#include "KtAbf/price_lists.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtUtils/context.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktabf {
namespace {

constexpr LONG kListChoice = 500;
constexpr LONG kLastList = 300;
constexpr LONG kNoListCurrency = 21;  // the currency of a list that has no row

Currency amountFor(const Currency& price, const Currency& quantity, const Currency& priceUnit)
{
    Currency amount = price * quantity;
    // A price unit of 0 means the price is per single unit: 3 pieces at 250 per 100 give 7.50,
    // with unit 0 they give 750.
    if (priceUnit != Currency()) amount = amount / priceUnit;
    return amount;
}

PriceResult withTax(const Currency& net, const Currency& rate)
{
    const Currency vat = net.GetPercent(rate, 1);
    return {net, vat, net + vat};
}

SalesPriceSource flatPrice(HWND mainWindow, const tagWUXRECORD* article, int k)
{
    SalesPriceSource s;
    s.price = MoneyElement(article, ids::KtrWin::ArtVkPreis, k);
    s.discount = MoneyElement(article, ids::KtrWin::ArtVkRabatt, k);
    tagWUXRECORD* constants = nullptr;
    // Without the constants the price and discount are still returned, with tiers and gross off
    // and currency 0.
    if (KtGetFKAbf(mainWindow, &constants, FALSE) && constants) {
        LONG tiers = 0, gross = 0;
        GetVectorFieldValue(constants, k::FKAbfVKStaffel, k, &tiers);
        GetVectorFieldValue(constants, k::FKAbfUSTPauschal, k, &gross);
        GetVectorFieldValue(constants, k::FKAbfCurrencyIdx, k, &s.currency);
        s.tiers = tiers != 0;
        s.gross = gross != 0;
    }
    return s;
}

}  // namespace

PriceResult CalcSalesPrice(const SalesPriceInput& in)
{
    Currency amount = amountFor(in.price, in.quantity, in.priceUnit);
    // The two percentages are added and taken off once: 10 and 5 turn 200 into 170, not the 171
    // that compounding would give.
    amount -= amount.GetPercent(in.discount + in.tier, 1);
    // The tax is already inside this amount, so the call passes 0 instead of 1: 119 at 19 per cent
    // contains 19, not 22.61.
    if (in.grossRate) amount -= amount.GetPercent(*in.grossRate, 0);
    return withTax(amount, in.vatRate);
}

PriceResult CalcPurchasePrice(const Currency& price, const Currency& quantity, const Currency& priceUnit,
                              const Currency& supplierDiscount, const Currency& groupRate, const Currency& vatRate)
{
    Currency amount = amountFor(price, quantity, priceUnit);
    amount -= amount.GetPercent(supplierDiscount, 1);
    // Taken from what the first discount left: 200 less 10 per cent is 180, less 5 per cent is
    // 171.
    amount -= amount.GetPercent(groupRate, 1);
    return withTax(amount, vatRate);
}

LONG PriceChoiceOfGroup(LONG priceGroup)
{
    if (priceGroup >= 1 && priceGroup <= 3) return priceGroup;
    // Both bounds are exclusive: 501 and 999 pass, 500 and 1000 fall through to flat price 1.
    if (priceGroup > kListChoice && priceGroup < 1000) return priceGroup;
    return 1;
}

std::optional<SalesPriceSource> SalesPriceOf(HWND mainWindow, const tagWUXRECORD* article, LONG choice)
{
    // Choices count from 1 but the article's price fields from 0, so choice 3 reads element 2.
    if (choice >= 1 && choice <= 3) return flatPrice(mainWindow, article, int(choice - 1));
    const LONG list = choice - kListChoice;
    // 500 is list 0 and 800 is list 300; choices such as 0, 4 or 801 end here.
    if (list < 0 || list > kLastList) return std::nullopt;
    PriceList priceList;
    if (!ReadPriceList(mainWindow, list, &priceList)) {
        // A missing list still yields a source, so callers can tell it from a choice out of range.
        SalesPriceSource none;
        none.currency = kNoListCurrency;
        return none;
    }
    // Keeps the element index within 0 to 2 whatever the list stores.
    const LONG standard = priceList.standardPrice >= 1 && priceList.standardPrice <= 3 ? priceList.standardPrice : 1;
    SalesPriceSource s = flatPrice(mainWindow, article, int(standard - 1));
    ListPrice row;
    if (FindListPrice(mainWindow, list, qvx::TextField(article, k::ArtNr), &row)) {
        s.price = row.price;
        s.discount = row.discount;
    }
    // These come from the list even when the price stayed the flat one.
    s.tiers = priceList.tiers;
    s.gross = priceList.gross;
    s.currency = priceList.currency;
    return s;
}

Currency ArticleTaxRate(HWND mainWindow, LONG partnerTaxKey, LONG articleTaxKey, bool sales)
{
    LONG key = 0;
    // A failed proposal and a proposed key of 0 both end at tax key 1.
    if (!GetStVorschlag(mainWindow, partnerTaxKey, articleTaxKey, sales ? 3 : 4, &key) || key == 0) key = 1;
    tagKDATE today;
    GetCurDate(&today);
    Currency rate;
    GetUStSatz(mainWindow, key, &today, &rate);
    return rate;
}

std::optional<QuickSalesPrice> QuickSalesPriceOf(HWND mainWindow, const tagWUXRECORD* article, LONG choice,
                                                 const Currency& quantity, const Currency& vatRate)
{
    const std::optional<SalesPriceSource> source = SalesPriceOf(mainWindow, article, choice);
    if (!source) return std::nullopt;
    QuickSalesPrice q{*source, Currency(), {}};
    if (source->tiers) {
        tagCY rate{};
        if (GetStaffelRabatt(mainWindow, qvx::LongField(article, k::ArtRabattStaffel), quantity, &rate))
            q.tier = Currency(rate);
    }
    SalesPriceInput in{source->price, source->discount, q.tier, quantity,
                       PriceUnitFactor(mainWindow, qvx::LongField(article, k::ArtPE)), std::nullopt, vatRate};
    tagWUXRECORD* constants = nullptr;
    // The contained rate follows the tax key in the constants, not the partner's, so it may differ
    // from vatRate. If the constants cannot be read, grossRate stays empty and no tax is taken
    // out.
    if (source->gross && KtGetFKAbf(mainWindow, &constants, FALSE) && constants)
        in.grossRate = ArticleTaxRate(mainWindow, qvx::LongField(constants, k::FKAbfBruttoAuf),
                                      qvx::LongField(article, k::ArtUstSatz), true);
    q.result = CalcSalesPrice(in);
    return q;
}

}  // namespace ktabf
