/*
 * Keeps the price items of an article row consistent when one of them is typed, and works out how
 * a unit price is built up and what margin it leaves. It is plain arithmetic on the values passed
 * in, with no window or database access, and rounding to price steps comes in as a callback. A
 * typed item is compared with what the other items imply; where they differ, total, discount
 * amount and end price are derived again in that order. The functions at the end pass on to the
 * detailrules namespace, whose typed() in turn uses DetailTail.
 */
#include "AuftragDialog/article_detail_rules.h"

#include "ids/KtrWin.h"

namespace auftragdlg {

namespace detailrules {

namespace k = ids::KtrWin;

Currency cents(Currency amount)
{
    amount.Round(2, 0, 1);
    return amount;
}

Currency perUnit(const Currency& amount, const Currency& divisor)
{
    return divisor == Currency() ? amount : amount / divisor;
}

Currency counted(const Currency& quantity) { return quantity == Currency() ? Currency(1) : quantity; }

Currency totalOf(const DetailPrices& v, const Currency& divisor, const PriceStep& priceStep)
{
    return priceStep(perUnit(v.price * counted(v.quantity), divisor));
}

Currency amountOf(const Currency& total, const Currency& rate) { return cents(-(total * rate / Currency(100))); }

void tail(DetailPrices& v, const Currency& divisor, const PriceStep& priceStep)
{
    v.total = totalOf(v, divisor, priceStep);
    v.amount = amountOf(v.total, v.rate);
    v.end = priceStep(v.total + v.amount);
}

DetailChange typed(WORD field, DetailPrices& v, const Currency& divisor, int decimals, const PriceStep& priceStep)
{
    switch (field) {
    case k::ABFPosMengeStr: {
        if (v.price == Currency()) return DetailChange::kNothing;
        const Currency d = divisor == Currency() ? Currency(1) : divisor;
        // The quantity that price and total imply: a total of 50 at a price of 25 per 100 gives 50
        // * 100 / 25 = 200. If the typed quantity says the same, no new price is asked for; a zero
        // price has left above, as it cannot divide.
        Currency implied = v.total * d / v.price;
        implied.Round(decimals, 0, 1);
        return implied == v.quantity ? DetailChange::kNothing : DetailChange::kReprice;
    }
    case k::ABFPosEPreis:
        if (totalOf(v, divisor, priceStep) == v.total) return DetailChange::kNothing;
        v.manual |= 1;
        DetailTail(v, divisor, priceStep);
        return DetailChange::kPriceByHand;
    case k::ABFPosGPreis: {
        if (totalOf(v, divisor, priceStep) == v.total) return DetailChange::kNothing;
        const Currency d = divisor == Currency() ? Currency(1) : divisor;
        // The price is rounded to cents before DetailTail multiplies it out again, so the typed
        // total can move: 10 for a quantity of 3 gives 3.33, then 9.99 before the price steps.
        v.price = cents(v.total * d / counted(v.quantity));
        v.manual |= 1;
        DetailTail(v, divisor, priceStep);
        return DetailChange::kPriceByHand;
    }
    case k::ABFPosRabattSatz: {
        const Currency amount = amountOf(v.total, v.rate);
        if (amount == v.amount) return DetailChange::kNothing;
        v.manual |= 2;
        v.amount = amount;
        DetailTail(v, divisor, priceStep);
        return DetailChange::kItems;
    }
    case k::ABFPosRabatt: {
        const bool positive = v.amount > Currency();
        if (positive) v.amount = -v.amount;
        if (v.total == Currency()) return positive ? DetailChange::kItems : DetailChange::kNothing;
        // The signs are dropped so that the rate comes out positive: -30 on a total of 200 gives
        // 15. DetailTail then derives the amount from this rate again.
        const Currency rate = v.amount.Abs() * Currency(100) / v.total.Abs();
        if (rate == v.rate) return positive ? DetailChange::kItems : DetailChange::kNothing;
        v.manual |= 2;
        v.rate = rate;
        DetailTail(v, divisor, priceStep);
        return DetailChange::kItems;
    }
    default: return DetailChange::kNothing;
    }
}

Currency alternativeQuantity(const Currency& alternative, const Currency& factor, int decimals)
{
    Currency quantity = factor == Currency() ? alternative : alternative / factor;
    quantity.Round(decimals, 0, 1);
    return quantity;
}

Currency netPrice(const Currency& price, const Currency& taxRate, bool inclusive)
{
    if (!inclusive) return price;
    // Takes the tax out of a price that contains it: 119 at 19 per cent is 119 - 119 * 19 / 119 =
    // 100.
    return price - price * taxRate / (Currency(100) + taxRate);
}

ArticleCalcFigures compute(const ArticleCalcInput& in)
{
    ArticleCalcFigures f;
    const Currency hundred(100);
    Currency materialCost = in.purchase;
    const Currency base = in.flatPrice ? in.flat : in.purchase;
    // Waste enlarges the factor: 2 with 10 per cent waste becomes 2.2. A flat price takes neither
    // factor nor waste.
    const Currency factor = in.flatPrice ? Currency(1) : in.factor * (hundred + in.wasteRate) / hundred;
    f.material = cents(base * factor);
    f.materialWithSurcharge = cents(f.material + f.material * in.materialSurcharge / hundred);
    f.unitPrice = f.materialWithSurcharge;
    Currency labourCost;
    if (!in.flatPrice && !in.byHand) {
        f.labourShown = true;
        f.labour = in.minutes * in.labourRate;
        f.labourWithSurcharge = cents(f.labour + f.labour * in.labourSurcharge / hundred);
        f.unitPrice = f.materialWithSurcharge + f.labourWithSurcharge;
        // Without a labour cost factor the minutes themselves stand as the cost, as if each minute
        // cost 1.
        labourCost = in.labourCostFactor ? cents(in.labourCost * in.minutes) : in.minutes;
    }
    if (in.metals) {
        f.metal = in.metalSurcharge;
        f.unitPrice += f.metal;
        materialCost += f.metal;
    }
    // This must come after the metal surcharge, because the entered price replaces the whole sum
    // built so far.
    if (in.byHand) f.unitPrice = in.rowPrice;
    const Currency quantity = counted(in.quantity);
    f.total = cents(perUnit(f.unitPrice * quantity, in.divisor));
    materialCost = perUnit(materialCost * quantity, in.divisor);
    labourCost = perUnit(labourCost * quantity, in.divisor);
    // Both percentages are taken from the total, not one after the other: 200 with 10 off and 5 on
    // is 200 - 20 + 10 = 190, a netPercent of -5.
    f.net = cents(f.total - f.total * in.discountPercent / hundred + f.total * in.surchargePercent / hundred);
    if (f.total != Currency()) f.netPercent = (f.net - f.total) * hundred / f.total;
    f.gross = cents(f.net + f.net * in.taxRate / hundred + in.surchargeTax);
    f.valueAdded = f.net - materialCost;
    if (materialCost != Currency()) f.valueAddedPercent = f.valueAdded * hundred / materialCost;
    f.grossProfit = f.net - materialCost - labourCost;
    if (materialCost + labourCost != Currency())
        f.grossProfitPercent = f.grossProfit * hundred / (materialCost + labourCost);
    return f;
}
}  // namespace detailrules

void DetailTail(DetailPrices& v, const Currency& divisor, const PriceStep& priceStep)
{
    detailrules::tail(v, divisor, priceStep);
}

DetailChange DetailItemTyped(WORD field, DetailPrices& v, const Currency& divisor, int decimals,
                             const PriceStep& priceStep)
{
    return detailrules::typed(field, v, divisor, decimals, priceStep);
}

Currency QuantityOfAlternative(const Currency& alternative, const Currency& factor, int decimals)
{
    return detailrules::alternativeQuantity(alternative, factor, decimals);
}

Currency NetPrice(const Currency& price, const Currency& taxRate, bool inclusive)
{
    return detailrules::netPrice(price, taxRate, inclusive);
}

ArticleCalcFigures ComputeArticleCalc(const ArticleCalcInput& in) { return detailrules::compute(in); }

}  // namespace auftragdlg
